#pragma once

#include "engine/ostrak/TagName.h"
#include "support/ui/EditorWindowBench.h"

#include <QString>

namespace corvelle::test {

// An editor window and a folder of fixture copies to open in it, which the tests of the File
// menu's commands share. A test class derives from it: each test starts on a new empty window.
class FileActionsBench : public EditorWindowBench {
    Q_OBJECT

protected:
    FileActionsBench();
    ~FileActionsBench() override;

    static constexpr int taskTimeout = 60000;
    inline static const ostrak::TagName artist{QStringLiteral("IFD0"), QStringLiteral("Artist")};

    // A copy of the fixture in the folder, under `name` when one is given.
    QString copy(const QString& fixture, const QString& name = {}) const;
    // Four photos, a.jpg to d.jpg, opened through the window.
    void openFour();

private Q_SLOTS:
    // The tags, map and raw sections are offered as in the finished window.
    void initTestCase();
    void init();
};

} // namespace corvelle::test
