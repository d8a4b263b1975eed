#pragma once

#include "support/ui/EditorWindowDriver.h"

#include <QObject>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace halvex {
class TagEditor;
}

namespace corvelle {
class EditorFileListBarController;
}

namespace corvelle::test {

// What the tests of an editor window over copies of the fixtures share: a folder of their own
// for the copies, a new window before each test, and looks at its file table.
class EditorWindowTestCase : public QObject {
    Q_OBJECT

protected:
    static constexpr int taskTimeout = 60000;

    // A tag's value in the file as ExifTool prints it alone (-s3).
    static QString exiftoolValue(const QString& path, const QString& tag);

    QString copy(const QString& fixture, const QString& name = {}) const;

    // The preview section's file bar, when the window shows it.
    EditorFileListBarController* fileBar() const;
    // The text of a cell of the file table.
    QString cellText(int row, const char* column) const;

    // The files opened through the window, in list order.
    QList<std::shared_ptr<halvex::TagEditor>> open(const QStringList& paths);

    QTemporaryDir folder_;
    std::unique_ptr<EditorWindowDriver> window_;

private Q_SLOTS:
    // The tags, map and raw sections are offered as in the finished window.
    void initTestCase();
    void init();
    void cleanup();
};

} // namespace corvelle::test
