#pragma once

#include "engine/ostrak/TagName.h"
#include "support/ui/EditorWindowBench.h"
#include "support/ui/RecordingTagEditingPresenter.h"
#include "widgets/CommandHandle.h"

#include <QList>
#include <QString>

#include <initializer_list>
#include <memory>

namespace halvex {
class TagEditor;
} // namespace halvex

namespace corvelle::test {

// An editor window on two photos and a movie (rows 0, 1 and 2), its chosen tags in the sections
// Camera, Words and Movie, and a recorder in place of the editing windows, which the tests of
// the Tags menu's commands share. A test class derives from it: each test starts on a new window,
// the commands' stored choices and the pasteboard emptied.
class TagActionsBench : public EditorWindowBench {
    Q_OBJECT

public:
    inline static const QString make = QStringLiteral("IFD0:Make");
    inline static const QString dateTaken = QStringLiteral("ExifIFD:DateTimeOriginal");
    inline static const QString iptcObjectName = QStringLiteral("IPTC:ObjectName");
    inline static const QString dcTitle = QStringLiteral("XMP-dc:Title");
    inline static const QString itemTitle = QStringLiteral("ItemList:Title");

    static ostrak::TagName name(const QString& raw);

protected:
    TagActionsBench();
    ~TagActionsBench() override;

    std::shared_ptr<halvex::TagEditor> editor(int row) const;
    void selectFiles(std::initializer_list<int> rows);
    // The table's entry of the tag; -1 when it has none.
    int entryOf(const QString& raw) const;
    void selectEntries(const QList<int>& indexes);
    bool isEnabled(CommandHandle action);

    std::shared_ptr<RecordingTagEditingPresenter> presenter_;

private Q_SLOTS:
    // The folder is there, and the chosen tags: Camera (Make, date taken), Words (object name,
    // XMP title), Movie (item title).
    void initTestCase();
    // The commands' stored choices and the pasteboard emptied, and a window open on the files.
    void init();
    void cleanup();
};

} // namespace corvelle::test
