#include "mediainfo/DownloadInfoApplyTask.h"

#include "engine/halvex/tags/TagEditor.h"
#include "engine/ostrak/ValueConverter.h"

namespace corvelle {

DownloadInfoApplyTask::DownloadInfoApplyTask(const halvex::TagEditorList& editors,
                                             const QList<StoreInformationRow>& rows)
    : EditionTask([editors, rows] {
        QList<std::pair<ostrak::TagName, QString>> values;
        for (const StoreInformationRow& row : rows) {
            // A value the tag cannot hold goes in as found, so that the staging rule refuses it
            // in each file, by name, over the window, as any edit; it never deletes what the
            // file has.
            const std::optional<QString> stored = row.tag.converter().stringValueFromTypedValue(row.value);
            values.append({row.tag.tagName(), stored.value_or(row.value)});
        }
        editors.editConcurrently([&values](const std::shared_ptr<halvex::TagEditor>& editor) {
            for (const auto& [tagName, value] : values)
                editor->setValue(value, tagName);
        });
    })
{
}

} // namespace corvelle
