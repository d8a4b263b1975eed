#include "engine/halvex/tasks/SyncTagValuesTask.h"

#include "engine/halvex/tags/TagEditor.h"
#include "engine/ostrak/TagItem.h"

namespace halvex {

SyncTagValuesTask::Settings::Settings(QList<std::shared_ptr<TagEditor>> editors)
{
    for (const std::shared_ptr<TagEditor>& editor : editors) {
        if (editor && editor->isFolder())
            this->editors.append(editor);
    }
}

SyncTagValuesTask::SyncTagValuesTask(Settings settings)
    : ImmediateWriteTask(settings.pool, settings.ignoreErrors), settings_(std::move(settings))
{
    setTitle({QStringLiteral("SyncTagValuesTaskTitle"), {}});
}

namespace {

// ExifTool's copy of one pair. A date that was never set is no value to copy: ExifTool shows it
// as zeros, or a movie's as its 1904 epoch (read in UTC, printed in the computer's zone), and the
// expression then gives nothing, so that this pair is skipped in that file and the others go on.
QString copyArgument(const TagSyncPair& pair)
{
    const QString source = pair.source.rawValue();
    const QString head = QLatin1Char('-') + pair.destination.rawValue() + QLatin1Char('<');
    if (!TagEditor::tagItem(pair.source).type().hasDateComponents())
        return head + source;
    return head + QStringLiteral("${") + source
           + QStringLiteral(";$_=undef if /^0000:/ or abs(Image::ExifTool::GetUnixTime($_,1)+2082844800)<60}");
}

} // namespace

std::optional<ostrak::TagName> SyncTagValuesTask::contradictedEdit(const TagEditor& editor) const
{
    for (const TagSyncPair& pair : settings_.pairs) {
        if (!pair.source.rawValue().isEmpty() && editor.isEdited(pair.source))
            return pair.source;
    }
    return std::nullopt;
}

void SyncTagValuesTask::run()
{
    QStringList copies;
    for (const TagSyncPair& pair : settings_.pairs) {
        if (!pair.source.rawValue().isEmpty() && !pair.destination.rawValue().isEmpty())
            copies << copyArgument(pair);
    }
    QList<std::shared_ptr<TagEditor>> folders;
    for (const std::shared_ptr<TagEditor>& editor : settings_.editors) {
        if (editor && editor->isFolder())
            folders.append(editor);
    }
    if (copies.isEmpty() || folders.isEmpty())
        return;
    QStringList arguments = ImmediateFileWriter::options(false, settings_.ignoreErrors);
    arguments << QStringLiteral("-tagsFromFile") << QStringLiteral("@") << copies;
    const QList<Target> targets = targetsOf(folders);
    setDescription({QStringLiteral("SyncTagValuesTaskDescription"), {qlonglong(targets.size())}});
    writeEach(targets, [&arguments](const Target& target, const ImmediateFileWriter& writer, QList<TaskMessage>& messages) {
        return writer.write(target.path, arguments, messages);
    });
}

} // namespace halvex
