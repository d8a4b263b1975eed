#pragma once

#include "engine/halvex/kit/AbstractTask.h"
#include "engine/ostrak/TagItem.h"

#include <QList>
#include <QUrl>

#include <memory>
#include <optional>

namespace halvex {

class TagEditor;

// Writes one table of the editors' values: a "SourceFile" column with each file's path, then
// one column per tag item named "Group:Name", one row per editor in order. The values are
// those the editors show, unsaved edits included: for a file ExifTool cannot write (an MP3),
// its own tag that the window shows in the tag's place (ReadOnlyFileTags). List items are
// joined by ", ", every item of a column quoted when one needs it (CSVTable::listCell). Binary
// data stays in the file: its cell says what it is and its size ("Image (2263 bytes)").
// ImportCSVTableTask reads the table back.
//
// The table is written whole or not at all. A file already at the destination is backed up
// first (ETSettings' backup folder), or kept and reported when no backup can be made.
class ExportCSVTableTask : public AbstractTask {
public:
    struct Settings {
        explicit Settings(QList<std::shared_ptr<TagEditor>> editors) : editors(std::move(editors)) {}

        QList<std::shared_ptr<TagEditor>> editors;
        QList<ostrak::TagItem> tagItems;
        std::optional<QUrl> destination;
    };

    static const QString sourceFileColumn;
    static const QString listSeparator;

    explicit ExportCSVTableTask(Settings settings);

    // The values a cell of the editor's row holds for the tag; none when the file has none.
    static std::optional<QStringList> cellValues(const TagEditor& editor, const ostrak::TagItem& item);
    // Whether a cell stands for binary data (this table's words, or ExifTool's placeholder).
    static bool isBinaryCell(const QString& cell);

    const Settings& settings() const { return settings_; }

protected:
    void run() override;

private:
    const Settings settings_;
};

} // namespace halvex
