#pragma once

#include "engine/halvex/kit/AbstractTask.h"
#include "engine/halvex/tags/ValueJudge.h"
#include "engine/ostrak/TagItem.h"
#include "engine/ostrak/TagName.h"

#include <QList>
#include <QUrl>

#include <memory>
#include <optional>

namespace halvex {

class TagEditor;

// Reads a table written by ExportCSVTableTask (or by ExifTool's -csv with family-1 groups) and
// stages its values in the editors, as if typed in: nothing is written before the user saves,
// unsaved edits of other tags stay, and the import is one undo step.
//
// Rows are matched to editors by their "SourceFile" cell: the file's path, absolute or
// relative to the table's folder. An empty cell changes nothing, nor does a value the file holds
// already, written another way. Where several rows name one file, each tag takes the last of
// their cells that holds a value, as ExifTool's own import does; the cells before it are not
// looked at. Each problem of the table is a message naming it, the row and the
// reason: a row matching no file, a row with more or fewer cells than the header (its values
// would go into the wrong tags), a column whose tag is unknown or read-only. A value its tag
// cannot take is staged as the table has it, so that the staging rule refuses it by name (file,
// tag, value, reason) to the edition, as for a value typed in. The other cells go on; a table
// that cannot be read or has no "SourceFile" column stages nothing.
class ImportCSVTableTask : public AbstractTask {
public:
    struct Settings {
        QList<std::shared_ptr<TagEditor>> editors;
        std::optional<QUrl> table;
    };

    explicit ImportCSVTableTask(Settings settings);

    const Settings& settings() const { return settings_; }
    bool isEdition() const override { return true; }

protected:
    void run() override;

private:
    // Stages one cell's value into the editor, or tells why not; with `asks`, only adds there the
    // value the staging rule would judge, staging and telling nothing.
    void importCell(TagEditor& editor, const ostrak::TagItem& item, const ostrak::TagName& name, const QString& cell,
                    const QString& tablePath, int rowNumber, const QString& source,
                    QList<ValueJudge::Ask>* asks = nullptr);

    const Settings settings_;
};

} // namespace halvex
