/*
 * Copies values from one tag to another within the same file, for the files that the chosen
 * folders give, and writes them at once. run() lists the targets and has writeEach() call
 * copyInto(), which reads a file, lets copiesOf() turn the tag pairs into checked values, writes
 * those the file does not show yet, then reads it again to report what did not land. Refused
 * values gather in one edition shared by all targets, and the `found` flag climbs from copiesOf()
 * to run(), which warns when no file had a value to copy.
 */
#include "engine/halvex/tasks/SyncTagValuesTask.h"

#include "engine/halvex/kit/DateText.h"
#include "engine/halvex/kit/KitSettings.h"
#include "engine/halvex/kit/MediaType.h"
#include "engine/halvex/tags/EditionManager.h"
#include "engine/halvex/tags/SameValueText.h"
#include "engine/halvex/tags/SaveArguments.h"
#include "engine/halvex/tags/StagingRule.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tags/TagFamilies.h"
#include "engine/halvex/tags/WrittenEditCheck.h"
#include "engine/ostrak/ETSettings.h"
#include "engine/ostrak/ETTagStorageReader.h"
#include "engine/ostrak/ExifToolPool.h"
#include "engine/ostrak/TagDatabase.h"
#include "engine/ostrak/TagItem.h"
#include "engine/ostrak/ValueConverter.h"

#include <atomic>

namespace halvex {

// One pair worked out for one file: `shown` serves comparisons and messages, `values` is what gets
// written.
struct SyncTagValuesTask::Copy {
    ostrak::TagName destination;
    // As the window shows the source's value, and as the destination stores it.
    QStringList shown;
    QStringList values;
    // The destination shows that value already: nothing to write.
    bool held = false;
};

SyncTagValuesTask::Settings::Settings(QList<std::shared_ptr<TagEditor>> editors)
{
    for (const std::shared_ptr<TagEditor>& editor : editors) {
        if (editor && editor->isFolder())
            this->editors.append(editor);
    }
}

// The base class is initialised before settings_, so the parameter is still whole when its pool
// and ignoreErrors are read.
SyncTagValuesTask::SyncTagValuesTask(Settings settings)
    : ImmediateWriteTask(settings.pool, settings.ignoreErrors), settings_(std::move(settings))
{
    setTitle({QStringLiteral("SyncTagValuesTaskTitle"), {}});
}

namespace {

// Marks bytes carried as text, so that a binary value fits the same string lists as other values.
const QString base64Prefix = QStringLiteral("base64:");

bool isCopy(const TagSyncPair& pair)
{
    // A pair with only one side filled in is passed over without a message.
    return !pair.source.rawValue().isEmpty() && !pair.destination.rawValue().isEmpty();
}

// The value as the task's messages name it: a picture by its size.
QString shownText(const QStringList& shown)
{
    // "base64:AAEC" decodes to three bytes and is shown as "(3 bytes)". A list of several values
    // is joined as text instead.
    if (shown.size() == 1 && shown.front().startsWith(base64Prefix))
        return QStringLiteral("(%1 bytes)").arg(QByteArray::fromBase64(shown.front().mid(base64Prefix.size()).toLatin1()).size());
    return ostrak::ValueConverter::listText(shown);
}

} // namespace

// The run copies what the files hold, so an unsaved edit of a source tag would not be what is
// copied. The first such source in pair order is returned; its pair counts even while its
// destination is empty.
std::optional<ostrak::TagName> SyncTagValuesTask::contradictedEdit(const TagEditor& editor) const
{
    for (const TagSyncPair& pair : settings_.pairs) {
        if (!pair.source.rawValue().isEmpty() && editor.isEdited(pair.source))
            return pair.source;
    }
    return std::nullopt;
}

// Appends to `messages` and only ever sets `found` to true, so the caller must start it at false.
// Held copies are returned too, marked as such, and left for the caller to drop.
QList<SyncTagValuesTask::Copy> SyncTagValuesTask::copiesOf(const Target& target, const TagEditor& file,
                                                           QList<TaskMessage>& messages, bool& found) const
{
    const TagStorage storage = file.storage();
    QList<Copy> copies;
    for (const TagSyncPair& pair : settings_.pairs) {
        if (!isCopy(pair))
            continue;
        const std::optional<ostrak::TagName> source = WrittenEditCheck::storedName(storage, pair.source, false);
        const std::optional<TagValue> value = source ? storage.value(*source) : std::nullopt;
        // A tag that is absent or a structure is skipped silently and does not count as found.
        if (!value || value->isStructure())
            continue;
        QStringList shown;
        if (value->isBinary()) {
            ostrak::ExifToolMessage error;
            const QByteArray bytes = file.binaryValue(*source, &error);
            // Empty bytes with an error are a failed read and are reported; empty bytes without
            // one are treated as no value.
            if (bytes.isEmpty()) {
                if (!error.isEmpty())
                    messages << TaskMessage::error(target.path, QStringLiteral("SyncTagValuesSourceReadError"),
                                                   {target.path, pair.source.rawValue(), error.toVariant()});
                continue;
            }
            shown = {base64Prefix + QString::fromLatin1(bytes.toBase64())};
        } else {
            // A date that was never set (zeros, or a movie's 1904 epoch) is no value to copy.
            if (TagEditor::tagItem(*source).type().hasDateComponents() && DateText::isUnsetText(value->text()))
                continue;
            shown = value->values();
        }
        // Set before the destination is judged: a refused copy still had a source, and its own
        // warning tells why, so run() must not add that no source was found.
        found = true;

        // Judged as an edit staged into this file would be.
        const ostrak::TagName& destination = pair.destination;
        // Told twice on purpose: the edition gathers refusals for the alert at the end, the
        // message stays with this file.
        if (const std::optional<StagingRule::Refusal> refusal = StagingRule::refusal(file, destination)) {
            EditionManager::refuse(*target.editor, destination, *refusal, target.path);
            messages << TaskMessage::warning(target.path, QStringLiteral("SyncTagValuesTagRefusedWarning"),
                                             {target.path, destination.rawValue(), shownText(shown)});
            continue;
        }
        // ExifTool's own conversion for the tag in this kind of file has the last word.
        const std::optional<MediaType> type = TagFamilies::typeOf(file);
        // With the file's media type known, the value is judged for that type alone; otherwise the
        // file itself is the basis.
        const std::optional<ValueProblem> problem = type ? StagingRule::judge(QList<MediaType>{*type}, destination, shown)
                                                         : StagingRule::judge(file, destination, shown);
        const std::optional<ostrak::TagItem> item = StagingRule::writtenItem(destination);
        // The conversion is not tried after a problem or without a writable item, and may itself
        // give nothing. All three cases end in the refusal below.
        std::optional<QStringList> values =
            problem || !item ? std::nullopt : ostrak::ValueConverter(*item).storedItemsFromItems(shown);
        // A date copied into an EXIF date keeps its instant: its zone goes into the offset tag beside it.
        if (values && values->size() == 1 && shown.size() == 1)
            values->front() = SaveArguments::keepingZone(destination, shown.front(), values->front(), ostrak::TagDatabase::shared());
        if (problem || !values) {
            if (problem)
                EditionManager::refuseValue(*target.editor, *problem, target.path);
            // Names the one value at fault when judging found it, and the whole list when only the
            // conversion failed.
            messages << TaskMessage::warning(target.path, QStringLiteral("SyncTagValuesValueRefusedWarning"),
                                             {target.path, destination.rawValue(), problem ? problem->value : shownText(shown)});
            continue;
        }
        const std::optional<ostrak::TagName> held = WrittenEditCheck::storedName(storage, destination, false);
        const std::optional<TagValue> heldValue = held ? storage.value(*held) : std::nullopt;
        Copy copy{destination, shown, *values, false};
        // Compared in the shown form, by the destination's own rules. A binary value already there
        // is not compared and so never counts as held: it is written again.
        copy.held = heldValue && !heldValue->isBinary() && SameValueText::same(*item, shown, heldValue->values());
        // A later pair into the same tag takes its place, as a later edit would.
        copies.removeIf([&](const Copy& earlier) { return earlier.destination == destination; });
        // Only a copy that passed every check gets this far. With pairs A to C and B to C, B wins;
        // but if the file has no B, the earlier copy from A stands.
        copies.append(copy);
    }
    return copies;
}

// The result tells of the write alone: failed when the file could not be read, prepared or
// written, unchanged when there was nothing to write. Differences found afterwards are added as
// messages and leave the result as it is.
ImmediateFileWriter::Result SyncTagValuesTask::copyInto(const Target& target, const ImmediateFileWriter& writer,
                                                        QList<TaskMessage>& messages, bool& found) const
{
    ostrak::ExifToolPool& pool = settings_.pool ? *settings_.pool : ostrak::ExifToolPool::shared();
    const ostrak::ETTagStorageReader reader(pool);
    const QUrl url = QUrl::fromLocalFile(target.path);
    const ostrak::TagRecordSet read = reader.read({target.path}).front();
    if (!read.isRead()) {
        messages << TaskMessage::error(target.path, QStringLiteral("SyncTagValuesReadError"), {target.path, read.error.toVariant()});
        return ImmediateFileWriter::Result::failed;
    }
    // A separate editor built from the fresh read, so that values are judged by what is on disk
    // and not by edits shown in a window.
    const auto file = std::make_shared<TagEditor>(TagStorage(TagStorageSource(url), read), &pool);
    const QList<Copy> copies = copiesOf(target, *file, messages, found);
    QList<TagEdit> edits;
    QList<Copy> written;
    for (const Copy& copy : copies) {
        // `edits` and `written` grow in step, so an index means the same copy in both; the check
        // after the write relies on it.
        if (!copy.held) {
            edits.append(TagEdit{copy.destination, copy.values, 0});
            written.append(copy);
        }
    }
    // Reached when every copy is held or none was left: the file is not touched.
    if (edits.isEmpty())
        return ImmediateFileWriter::Result::unchanged;

    SaveArguments::Options options;
    options.fixInvalidOffsets = settings_.fixInvalidOffsets;
    options.updateFileModifyDate = settings_.updateFileModifyDate;
    options.engineOptions = KitSettings::shared().engineOptions();
    options.xmpToolkit = KitSettings::shared().xmpToolkit();
    const SaveArguments arguments(edits, options, SaveArguments::FileState::of(read), ostrak::ETSettings::shared(),
                                  ostrak::TagDatabase::shared());
    if (!arguments.error().isEmpty()) {
        messages << TaskMessage::error(target.path, QStringLiteral("ImmediateWriteFileError"), {target.path, arguments.error()});
        return ImmediateFileWriter::Result::failed;
    }
    QStringList list = arguments.arguments();
    // -m has ExifTool go on past minor errors, in keeping with a run that ignores errors.
    if (settings_.ignoreErrors)
        list << QStringLiteral("-m");
    const ImmediateFileWriter::Result result = writer.write(target.path, list, messages);
    if (result == ImmediateFileWriter::Result::failed)
        return result;

    // What the file holds now, tag by tag, against what was copied.
    const ostrak::TagRecordSet reread = reader.read({target.path}).front();
    // The write has gone through by now, so its result stands even though it could not be checked.
    if (!reread.isRead()) {
        messages << TaskMessage::error(target.path, QStringLiteral("ImmediateWriteRereadError"), {target.path, reread.error.toVariant()});
        return result;
    }
    // Compared as a save compares what it wrote: ExifTool's other printed forms of the same value
    // are that value, and a date's zone is in the offset tag beside it.
    const TagStorage after(TagStorageSource(url), reread);
    // The values from before the write, which compare() gets beside the new ones.
    const TagStorage before = file->storage();
    for (qsizetype i = 0; i < written.size(); ++i) {
        const Copy& copy = written.at(i);
        // Entry i belongs to edit i, so destinations() has to keep the order in which the edits
        // were given.
        const SaveArguments::Destination& destination = arguments.destinations().at(i);
        const QString shown = shownText(copy.shown);
        // With no tags for this copy, nothing was written for it: that is reported here, and the
        // loop over tags does not run.
        bool landed = !destination.tags.isEmpty();
        if (!landed)
            messages << TaskMessage::error(target.path, QStringLiteral("SyncTagValuesNotWrittenError"),
                                           {target.path, copy.destination.rawValue(), shown});
        for (const ostrak::TagName& tag : destination.tags) {
            // Empty when the file did not have the tag before the write; compare() is then given
            // no earlier value.
            const std::optional<ostrak::TagName> held = WrittenEditCheck::storedName(before, tag, false);
            const WrittenEditCheck::Result check =
                WrittenEditCheck::compare(after, tag, destination, held ? before.value(*held) : std::nullopt, false);
            // Only a missing tag clears `landed`. One that differs is reported but is still there,
            // so its zone is checked as well.
            if (check.outcome == WrittenEditCheck::Outcome::missing) {
                landed = false;
                messages << TaskMessage::error(target.path, QStringLiteral("SyncTagValuesNotWrittenError"),
                                               {target.path, tag.rawValue(), shown});
            } else if (check.outcome == WrittenEditCheck::Outcome::differs) {
                messages << TaskMessage::error(target.path, QStringLiteral("SyncTagValuesWrittenOtherwiseError"),
                                               {target.path, tag.rawValue(), shown, check.held});
            }
        }
        // The zone is looked at only when every tag landed, to avoid a second error for the same
        // loss. zoneTag is dereferenced on the strength of otherZone() having returned a zone.
        if (const std::optional<QString> zone = landed ? WrittenEditCheck::otherZone(after, destination) : std::nullopt)
            messages << TaskMessage::error(target.path, QStringLiteral("SyncTagValuesWrittenOtherwiseError"),
                                           {target.path, destination.zoneTag->rawValue(), destination.zone, *zone});
    }
    return result;
}

void SyncTagValuesTask::run()
{
    const bool anyCopy = std::any_of(settings_.pairs.begin(), settings_.pairs.end(), isCopy);
    QList<std::shared_ptr<TagEditor>> folders;
    for (const std::shared_ptr<TagEditor>& editor : settings_.editors) {
        // Filters again as the constructor of Settings does, which covers a list changed after it
        // was built.
        if (editor && editor->isFolder())
            folders.append(editor);
    }
    // Leaves before the folders are searched for files when no pair is complete.
    if (!anyCopy || folders.isEmpty())
        return;
    const QList<Target> targets = targetsOf(folders);
    setDescription({QStringLiteral("SyncTagValuesTaskDescription"), {qlonglong(targets.size())}});
    // The values refused in every file are told together when the task ends: one alert.
    EditionManager::Scope edition;
    // Handed to the callback, where each target joins it, so that refusals from all files meet in
    // one edition.
    const std::shared_ptr<EditionManager::Recording> recording = EditionManager::currentEdition();
    std::atomic<bool> anyFound = false;
    writeEach(targets, [&](const Target& target, const ImmediateFileWriter& writer, QList<TaskMessage>& messages) {
        const EditionManager::Scope joined(recording);
        // Each target has its own plain flag, and only a true one is passed on: one file with a
        // source value among many is enough to hold back the warning below.
        bool found = false;
        const ImmediateFileWriter::Result result = copyInto(target, writer, messages, found);
        if (found)
            anyFound = true;
        return result;
    });
    // Without a word the task would end as if it had copied them.
    if (!anyFound && !targets.isEmpty() && !isCancelled()) {
        // Not reached after a cancel, when files may not have been looked at, nor when the folders
        // gave no file. The message has no path, as it concerns the whole run, and lists the
        // sources of complete pairs only.
        QStringList sources;
        for (const TagSyncPair& pair : settings_.pairs) {
            if (isCopy(pair))
                sources << pair.source.rawValue();
        }
        addMessage(TaskMessage::warning(QString(), QStringLiteral("SyncTagValuesNoSourceWarning"),
                                        {sources.join(QStringLiteral(", "))}));
    }
}

} // namespace halvex
