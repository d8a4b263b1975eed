#pragma once

#include "editor/EditorWindowController.h"
#include "support/ui/EditorWindowDriver.h"

#include <QObject>
#include <QTemporaryDir>

#include <memory>

namespace corvelle::test {

// A folder for the copies of the fixtures and the editor window a test drives over them, the
// base of the test classes that share a set-up of such a window. The window is closed after each
// test; a class that has more to undo declares a cleanup() of its own, which closes it too.
class EditorWindowBench : public QObject {
    Q_OBJECT

protected:
    EditorWindowBench();
    ~EditorWindowBench() override;

    QTemporaryDir folder_;
    std::unique_ptr<EditorWindowDriver> window_;

private Q_SLOTS:
    void cleanup();
};

} // namespace corvelle::test
