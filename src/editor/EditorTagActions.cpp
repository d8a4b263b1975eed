/*
 * Decides which tag commands of the editor window are on, words the reason when one is off, and
 * carries them out. The constructor builds one table of commands from predicates, reasons and
 * actions; groupCommands() supplies its restore, clear and copy part. Predicates read the window
 * controller's value table and selected files when asked, so no copy of the selection is kept
 * here. Actions test their rule again, then pass the files and tags concerned to a queued task,
 * the pasteboard, the editing sheet or the table. An empty reason does not mean that a command is
 * on: the predicates decide that.
 */
#include "editor/EditorTagActions.h"
#include "sectionkit/EditorTagCommand.h"

#include "editor/EditorFileActions.h"
#include "editor/EditorTagEditingPresenter.h"
#include "editor/EditorWindowController.h"
#include "editor/TagGroupEdition.h"
#include "editor/TagRowSelection.h"
#include "engine/halvex/kit/DateText.h"
#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/tags/EditionTask.h"
#include "engine/halvex/tags/TagEditorList.h"
#include "engine/halvex/tags/TagPasteboard.h"
#include "engine/halvex/tags/TagValueMarker.h"
#include "filemodel/MetadataFileList.h"
#include "platform/brisa/core/IndexSet.h"
#include "platform/brisa/core/UserDefaults.h"
#include "platform/brisa/ui/WindowControl.h"
#include "sectionkit/SelectedFileRules.h"
#include "tagpickers/TagPickerSheet.h"
#include "tagpickers/TagStreamsPickerWindowController.h"
#include "tags/EditorTagBarController.h"
#include "tags/EditorTagsViewController.h"
#include "tags/TagsSettings.h"
#include "widgets/TextLocalizer.h"

#include <QAction>
#include <QMainWindow>
#include <QPointer>
#include <QTableView>
#include <QTimer>

namespace corvelle {

namespace {

using Editors = QList<std::shared_ptr<halvex::TagEditor>>;

// The pause before the table takes the focus after a new selection, so that it shows the
// selection first.
constexpr int focusDelay = 300;

// Returns once the task is added, without waiting for the edit. What the closure needs must
// therefore be captured by value beforehand: reading the table from inside it could find another
// selection than the one the user acted on.
void queue(std::function<void()> edition)
{
    halvex::TaskManager::shared().add(std::make_shared<halvex::EditionTask>(std::move(edition)));
}

QList<ostrak::TagName> tagNamesOf(const QList<ostrak::TagItem>& items)
{
    QList<ostrak::TagName> names;
    for (const ostrak::TagItem& item : items)
        names << item.tagName();
    return names;
}

// Gives an empty list for a scope that is not a single family. heldRule() and actOnGroup() call it
// under the four family cases alone, so they do not meet that list; a new family scope needs a
// case here as well as in both of those switches.
QList<ostrak::TagStream> familyStreams(EditorTagActions::Scope scope)
{
    switch (scope) {
    case EditorTagActions::Scope::exif:
        return {ostrak::TagStream::streamEXIF()};
    case EditorTagActions::Scope::iptc:
        return {ostrak::TagStream::streamIPTC()};
    case EditorTagActions::Scope::xmp:
        return {ostrak::TagStream::streamXMP()};
    case EditorTagActions::Scope::quicktime:
        return {ostrak::TagStream::streamQuickTime()};
    default:
        return {};
    }
}

} // namespace

// The order of statements matters: a reason is attached through rows.last(), so it must directly
// follow the row it belongs to, and setCommands() comes after the last of them. The stored lambdas
// hold `this`, so the commands must not be run after this object is gone. Small lambdas shared by
// several rows, such as canOpenEditing, are copied into the lambdas that use them and so outlive
// the constructor.
EditorTagActions::EditorTagActions(EditorWindowController& controller)
    : controller_(controller)
{
    QList<Command> rows;
    // Command is filled by position, the empty braces leaving a field at its default; a field
    // added to or moved in Command has to be matched here and in the group loop below.
    const auto row = [&rows](CommandHandle handle, const QString& name, std::function<bool()> isEnabled,
                             std::function<void()> run, const QKeySequence& shortcut = {}) {
        rows << Command{handle, name,          Command::menuTextKey(name), shortcut, {}, std::move(isEnabled),
                        {},     std::move(run)};
    };
    for (const GroupCommand& command : groupCommands()) {
        // The chosen-section commands are the section items' own, each standing for its
        // section: they have no action.
        if (command.scope == Scope::chosenSection)
            continue;
        rows << Command{command.handle,
                        command.name,
                        Command::menuTextKey(command.name),
                        {},
                        {},
                        [this, command] { return canActOnGroup(command); },
                        {},
                        [this, command] { actOnGroup(command); }};
        // Set apart from the predicate, though canActOnGroup() asks the same groupOffReason(): a
        // group command with a reason to be off is thereby off.
        rows.last().offReason = [this, command] { return groupOffReason(command); };
    }
    // These commands open the editing sheet or the sidebar, which must exist.
    row(
        EditorTagCommand::syncSelectedDateTags, QStringLiteral("syncSelectedDateTags:"),
        [this] { return canSyncSelectedDateTags() && EditorWindowController::tagEditingPresenter(); },
        [this] { syncDateTags(true); });
    row(
        EditorTagCommand::syncDisplayedDateTags, QStringLiteral("syncDisplayedDateTags:"),
        [this] { return canSyncDisplayedDateTags() && EditorWindowController::tagEditingPresenter(); },
        [this] { syncDateTags(false); });
    // Edit... shows a value no selected file can take (each an MP3) read-only; the quick actions
    // and the raw value only change it, and are off over such files, saying why.
    const auto canOpenEditing = [this] { return canEditTableValue() && EditorWindowController::tagEditingPresenter(); };
    const auto canChangeInEditing = [this, canOpenEditing] { return canOpenEditing() && noneWritableReason().isEmpty(); };
    // Empty when no row is selected, the table is locked or another section is shown: the command
    // is then off without a stated reason. A text appears when the value could be opened but no
    // selected file can be written.
    const auto editingOffReason = [this] { return canEditTableValue() ? noneWritableReason() : QString(); };
    row(
        EditorTagCommand::editSelectedTableValue, QStringLiteral("editSelectedTableValue:"), canOpenEditing,
        [this] { editSelectedTableValue(EditEntry::edit); }, QKeySequence(QStringLiteral("Ctrl+E")));
    row(EditorTagCommand::quickActionSelectedTableValue, QStringLiteral("quickActionSelectedTableValue:"),
        canChangeInEditing, [this] { editSelectedTableValue(EditEntry::quickAction); });
    rows.last().offReason = editingOffReason;
    row(EditorTagCommand::rawEditSelectedTableValue, QStringLiteral("rawEditSelectedTableValue:"), canChangeInEditing,
        [this] { editSelectedTableValue(EditEntry::rawEdit); });
    rows.last().offReason = editingOffReason;
    row(
        EditorTagCommand::restoreSelectedTableValue, QStringLiteral("restoreSelectedTableValue:"),
        [this] { return canRestoreTableValue(); }, [this] { restoreSelectedTableValue(); });
    // An unset date is no value: nothing to copy, cut or clear.
    const auto unsetDateReason = [this] {
        return inTagsSection() && isUnsetDateValue() ? localizedString(QStringLiteral("CommandOffUnsetDate")) : QString();
    };
    // A tag none of the selected files holds has no value to clear or to write again.
    const auto valueReason = [this, unsetDateReason] {
        if (!inTagsSection() || controller_.tagValueTable()->content().selectedEntryIndexes().isEmpty())
            return QString();
        // The reasons go from the widest to the narrowest: files that cannot be written, then a
        // date never set, then a tag no file holds. An unset date has to be tested before
        // holdsSelectedValue(), which counts a zero date as held and would give no reason for it.
        if (const QString reason = noneWritableReason(); !reason.isEmpty())
            return reason;
        if (const QString reason = unsetDateReason(); !reason.isEmpty())
            return reason;
        return holdsSelectedValue() ? QString() : localizedString(QStringLiteral("CommandOffValueNotHeld"));
    };
    row(
        EditorTagCommand::clearSelectedTableValue, QStringLiteral("clearSelectedTableValue:"),
        [this] { return canForceOrClearTableValue() && holdsSelectedValue() && !isUnsetDateValue(); },
        [this] { clearSelectedTableValue(); });
    rows.last().offReason = valueReason;
    // Unlike clear, this stays on over an unset date that a file holds, since its predicate leaves
    // isUnsetDateValue() out.
    row(
        EditorTagCommand::forceSelectedTableValue, QStringLiteral("forceSelectedTableValue:"),
        [this] { return canForceOrClearTableValue() && holdsSelectedValue(); }, [this] { forceSelectedTableValue(); });
    rows.last().offReason = valueReason;
    // Several values: those of the selected tags of one file, or of the selected files.
    const auto severalValuesReason = [this] {
        // The text depends on where the differing values can come from. One file with two selected
        // rows differs between tags; three files with two rows can differ between tags or files;
        // three files with a single row differ between files.
        const halvex::TagValueTable::Content content = controller_.tagValueTable()->content();
        if (content.valueSet().commonValue().kind() != halvex::MultiValuedString::Kind::multiple)
            return QString();
        if (content.editors().size() == 1)
            return localizedString(QStringLiteral("CommandOffSeveralTagValues"));
        if (content.selectedEntryIndexes().count() > 1)
            return localizedString(QStringLiteral("CommandOffSeveralTagOrFileValues"));
        return localizedString(QStringLiteral("CommandOffSeveralValues"));
    };
    row(
        EditorTagCommand::copySelectedTableValue, QStringLiteral("copySelectedTableValue:"),
        [this] { return canCopyTableValues(); }, [this] { copySelectedTableValue(); });
    rows.last().offReason = [this, unsetDateReason, severalValuesReason] {
        // A locked table or an empty selection turns the copy off with no text, so these are ruled
        // out before the value itself is looked at.
        if (!inTagsSection() || controller_.tagValueTable()->content().selectedEntryIndexes().isEmpty() || !isTableFree())
            return QString();
        if (const QString reason = unsetDateReason(); !reason.isEmpty())
            return reason;
        return severalValuesReason();
    };
    row(
        EditorTagCommand::cutSelectedTableValue, QStringLiteral("cutSelectedTableValue:"),
        [this] { return canCutTableValues(); }, [this] { cutSelectedTableValue(); });
    // A cut takes the value away: there must be one, and the files must let it go.
    rows.last().offReason = [this, unsetDateReason, severalValuesReason] {
        const halvex::TagValueTable::Content content = controller_.tagValueTable()->content();
        if (!inTagsSection() || content.selectedEntryIndexes().isEmpty() || !isTableFree())
            return QString();
        if (const QString reason = unsetDateReason(); !reason.isEmpty())
            return reason;
        const halvex::TagValueTable::ValueSet valueSet = content.valueSet();
        if (const QString reason = severalValuesReason(); !reason.isEmpty())
            return reason;
        // The steps follow canCutTableValues(): that predicate accepts a single common value, so
        // after the check for several values this one covers the case of none.
        if (valueSet.commonValue().kind() == halvex::MultiValuedString::Kind::none)
            return localizedString(QStringLiteral("CommandOffNoValueToCut"));
        // The value set can refuse writing although noneWritableReason() finds nothing to say
        // about the selected files as a whole; the general text covers that case, so the command
        // is not off in silence.
        if (!valueSet.isWritable()) {
            const QString reason = noneWritableReason();
            return reason.isEmpty() ? localizedString(QStringLiteral("CommandOffValueNotWritableToCut")) : reason;
        }
        return QString();
    };
    row(
        EditorTagCommand::pasteSelectedTableValue, QStringLiteral("pasteSelectedTableValue:"),
        [this] { return canPasteTableValues(); }, [this] { pasteSelectedTableValue(); });
    // Before asking whether the selected tags take the copied value, there must be one.
    rows.last().offReason = [this] {
        if (!inTagsSection() || controller_.tagValueTable()->content().selectedEntryIndexes().isEmpty() || !isTableFree())
            return QString();
        if (const QString reason = noneWritableReason(); !reason.isEmpty())
            return reason;
        // A copied value that the selected tags do not take leaves the command off with an empty
        // reason, because canPasteInto() is not asked here.
        return halvex::TagPasteboard::shared().copiedText() ? QString()
                                                             : localizedString(QStringLiteral("CommandOffNoValueCopied"));
    };
    // With nothing copied (a copy that found only unset tags), the pastes say so.
    const auto nothingCopiedReason = [this] {
        return canActOnSelectedFiles() && !halvex::TagPasteboard::shared().hasCopiedTags()
                   ? localizedString(QStringLiteral("PasteTagsNothingCopiedReason"))
                   : QString();
    };
    row(
        EditorTagCommand::clearAndPasteTags, QStringLiteral("clearAndPasteTags:"), [this] { return canPasteTags(); },
        [this] { pasteTags(true); });
    rows.last().offReason = nothingCopiedReason;
    row(
        EditorTagCommand::pasteAndMergeTags, QStringLiteral("pasteAndMergeTags:"), [this] { return canPasteTags(); },
        [this] { pasteTags(false); }, QKeySequence(QStringLiteral("Ctrl+Shift+V")));
    rows.last().offReason = nothingCopiedReason;
    struct SelectionRow {
        CommandHandle handle;
        const char* name;
        TagSelection selection;
    };
    const QList<SelectionRow> selections{
        {EditorTagCommand::selectPreviousTags, "selectPreviousTags:", TagSelection::previous},
        {EditorTagCommand::selectNextTags, "selectNextTags:", TagSelection::next},
        {EditorTagCommand::selectAllTags, "selectAllTags:", TagSelection::all},
        {EditorTagCommand::deselectAllTags, "deselectAllTags:", TagSelection::none},
        {EditorTagCommand::invertTagSelection, "invertTagSelection:", TagSelection::invert},
        {EditorTagCommand::selectDateTags, "selectDateTags:", TagSelection::dates},
    };
    // A change of the selection that would select the rows selected now is off.
    for (const auto& [handle, name, selection] : selections) {
        row(
            handle, QString::fromLatin1(name),
            [this, selection] {
                return canChangeTagSelection()
                    && TagRowSelection::rows(selection, controller_.tagValueTable()->content())
                    != controller_.tagValueTable()->content().selectedEntryIndexes();
            },
            [this, selection] { changeTagSelection(selection); });
        // The dates' own reason (none shown) comes from the window's table.
        if (selection != TagSelection::dates) {
            // The rows are not compared again here: the text is given whenever the selection could
            // be changed at all, so it suits a command whose predicate has already said no. An
            // empty table or another section gives no text.
            rows.last().offReason = [this] {
                return canChangeTagSelection() ? localizedString(QStringLiteral("CommandOffTagSelectionStays")) : QString();
            };
        }
    }
    setCommands(rows);
}

// Built on the first call and shared by reference after that. It crosses three operations with
// nine scopes, 27 rows, of which the constructor turns 24 into commands, leaving out the three for
// the chosen section. A row's operation and scope are what canActOnGroup(), groupOffReason() and
// actOnGroup() work from, so a new scope has to be handled in their switches too.
const QList<EditorTagActions::GroupCommand>& EditorTagActions::groupCommands()
{
    using C = EditorTagCommand;
    const auto row = [](CommandHandle handle, const char* name, Operation operation, Scope scope) {
        return GroupCommand{handle, QString::fromLatin1(name), operation, scope};
    };
    static const QList<GroupCommand> commands{
        row(C::restoreEXIFTags, "restoreEXIFTags:", Operation::restore, Scope::exif),
        row(C::restoreIPTCTags, "restoreIPTCTags:", Operation::restore, Scope::iptc),
        row(C::restoreXMPTags, "restoreXMPTags:", Operation::restore, Scope::xmp),
        row(C::restoreQuicktimeTags, "restoreQuicktimeTags:", Operation::restore, Scope::quicktime),
        row(C::restoreSelectedTags, "restoreSelectedTags:", Operation::restore, Scope::selectedRows),
        row(C::restoreDisplayedTags, "restoreDisplayedTags:", Operation::restore, Scope::displayedRows),
        row(C::restoreChosenSection, "restoreChosenSection:", Operation::restore, Scope::chosenSection),
        row(C::restoreChosenStreams, "restoreChosenStreams:", Operation::restore, Scope::chosenStreams),
        row(C::restoreAllStreams, "restoreAllStreams:", Operation::restore, Scope::allStreams),
        row(C::clearEXIFTags, "clearEXIFTags:", Operation::clear, Scope::exif),
        row(C::clearIPTCTags, "clearIPTCTags:", Operation::clear, Scope::iptc),
        row(C::clearXMPTags, "clearXMPTags:", Operation::clear, Scope::xmp),
        row(C::clearQuicktimeTags, "clearQuicktimeTags:", Operation::clear, Scope::quicktime),
        row(C::clearSelectedTags, "clearSelectedTags:", Operation::clear, Scope::selectedRows),
        row(C::clearDisplayedTags, "clearDisplayedTags:", Operation::clear, Scope::displayedRows),
        row(C::clearChosenSection, "clearChosenSection:", Operation::clear, Scope::chosenSection),
        row(C::clearChosenStreams, "clearChosenStreams:", Operation::clear, Scope::chosenStreams),
        row(C::clearAllStreams, "clearAllStreams:", Operation::clear, Scope::allStreams),
        row(C::copyEXIFTags, "copyEXIFTags:", Operation::copy, Scope::exif),
        row(C::copyIPTCTags, "copyIPTCTags:", Operation::copy, Scope::iptc),
        row(C::copyXMPTags, "copyXMPTags:", Operation::copy, Scope::xmp),
        row(C::copyQuicktimeTags, "copyQuicktimeTags:", Operation::copy, Scope::quicktime),
        row(C::copySelectedTags, "copySelectedTags:", Operation::copy, Scope::selectedRows),
        row(C::copyDisplayedTags, "copyDisplayedTags:", Operation::copy, Scope::displayedRows),
        row(C::copyChosenSection, "copyChosenSection:", Operation::copy, Scope::chosenSection),
        row(C::copyChosenStreams, "copyChosenStreams:", Operation::copy, Scope::chosenStreams),
        row(C::copyAllStreams, "copyAllStreams:", Operation::copy, Scope::allStreams),
    };
    return commands;
}

// Restore, clear and copy remember their stream choices separately, so picking streams to copy
// does not change those offered for a clear. The result is a reference that chooseStreams() holds
// until its picker is applied.
const Settings::TagStreamsKey& EditorTagActions::chosenStreamsKey(Operation operation)
{
    switch (operation) {
    case Operation::restore:
        return Settings::restoreTagsChosenStreams();
    case Operation::clear:
        return Settings::eraseTagsChosenStreams();
    case Operation::copy:
        break;
    }
    return Settings::copyTagsChosenStreams();
}

// --- Rules

bool EditorTagActions::inTagsSection() const
{
    return controller_.effectiveSection() == EditorContentSection::tags;
}

// Required by the commands on the selected table value: edit, restore, clear, force, copy, cut and
// paste. The commands on groups of rows, the date syncs and the changes of selection do not ask
// for it.
bool EditorTagActions::isTableFree() const
{
    return !controller_.tagValueTable()->isLocked();
}

bool EditorTagActions::canActOnSelectedFiles() const
{
    return controller_.fileActions().canActOnSelectedFiles();
}

// Wider than its name: canActOnGroup() uses it for the selected rows whether the operation is
// restore, clear or copy. Writability is not part of it; for a clear, groupOffReason() looks at
// that first.
bool EditorTagActions::canClearTableValues() const
{
    const halvex::TagValueTable::Content content = controller_.tagValueTable()->content();
    return inTagsSection() && !content.editors().isEmpty() && !content.selectedEntryIndexes().isEmpty();
}

bool EditorTagActions::canActOnDisplayedTags() const
{
    const halvex::TagValueTable::Content content = controller_.tagValueTable()->content();
    return inTagsSection() && !content.editors().isEmpty() && !content.entries().isEmpty();
}

// With `selectedRowsOnly` one date among the selected rows is enough, and other kinds of rows
// beside it do no harm, since syncDateTags() filters the rows again with the same test.
bool EditorTagActions::hasDateRow(bool selectedRowsOnly) const
{
    const halvex::TagValueTable::Content content = controller_.tagValueTable()->content();
    if (!inTagsSection() || content.editors().isEmpty())
        return false;
    const QList<halvex::TagValueTable::Entry>& entries = content.entries();
    if (selectedRowsOnly) {
        for (int index : content.selectedEntryIndexes()) {
            // A selected index can lie past the entries, and QList::at() must not be given one.
            // With 3 entries and rows 1 and 4 selected, row 1 is tested and row 4 skipped.
            if (index < entries.size() && TagRowSelection::isDateRow(entries.at(index)))
                return true;
        }
        return false;
    }
    return std::any_of(entries.begin(), entries.end(), TagRowSelection::isDateRow);
}

bool EditorTagActions::canSyncSelectedDateTags() const
{
    return hasDateRow(true);
}

bool EditorTagActions::canSyncDisplayedDateTags() const
{
    return hasDateRow(false);
}

// Writability is left out because Edit also opens on a value that cannot be changed. The quick
// action and the raw edit add that test in the constructor.
bool EditorTagActions::canEditTableValue() const
{
    return inTagsSection() && isTableFree() && !controller_.tagValueTable()->content().selectedEntryIndexes().isEmpty();
}

// Adds one condition to those of force and clear: some edit of the value must exist, or there is
// nothing to take back.
bool EditorTagActions::canRestoreTableValue() const
{
    const halvex::TagValueTable::Content content = controller_.tagValueTable()->content();
    return canForceOrClearTableValue() && content.valueSet().isEdited();
}

// The common ground of restore, clear and force. It does not ask whether a value is held or
// whether a date is unset; the clear and force commands add such tests in their own predicates, so
// a direct call of their methods is checked less strictly than the menu item.
bool EditorTagActions::canForceOrClearTableValue() const
{
    const halvex::TagValueTable::Content content = controller_.tagValueTable()->content();
    return inTagsSection() && isTableFree() && !content.selectedEntryIndexes().isEmpty()
        && content.valueSet().isWritable();
}

// A single or a multiple common value settles it at once. With none, one file and one tag are
// enough, and the original value counts as well as the current one: a tag whose current value was
// cleared is still held, so it can be cleared or forced again.
bool EditorTagActions::holdsSelectedValue() const
{
    const halvex::TagValueTable::Content content = controller_.tagValueTable()->content();
    const halvex::TagValueTable::ValueSet valueSet = content.valueSet();
    if (valueSet.commonValue().kind() != halvex::MultiValuedString::Kind::none)
        return true;
    // A date never set shows no value, yet the file holds it (zero).
    for (const auto& editor : content.editors()) {
        for (const ostrak::TagItem& item : valueSet.tagItems()) {
            if (editor && (editor->originalValue(item.tagName()) || editor->currentValue(item.tagName())))
                return true;
        }
    }
    return false;
}

bool EditorTagActions::isUnsetDateValue() const
{
    const halvex::TagValueTable::Content content = controller_.tagValueTable()->content();
    const halvex::TagValueTable::ValueSet valueSet = content.valueSet();
    const QList<ostrak::TagItem>& items = valueSet.tagItems();
    // The test for no items is needed because std::all_of is true over an empty list. Dates
    // selected together with a text tag are not an unset date, whatever they hold.
    if (content.selectedEntryIndexes().isEmpty() || items.isEmpty()
        || !std::all_of(items.begin(), items.end(), [](const ostrak::TagItem& item) { return item.type().isDateTimeOrPartial(); }))
        return false;
    // The rows show a date never set ("0000:00:00 00:00:00") as no value.
    const halvex::MultiValuedString& common = valueSet.commonValue();
    // Date tags with no common value count as unset even when no file holds them, so copy, cut and
    // clear are off in both cases. Differing dates, of kind multiple, do not count as unset.
    return common.kind() == halvex::MultiValuedString::Kind::none
        || (common.kind() == halvex::MultiValuedString::Kind::single
            && halvex::DateText::isUnsetText(common.value().value_or(QString())));
}

// A tag other than a date passes even with no value, which copies as the empty text.
// canCutTableValues() builds on this rule and narrows it to a single value, as a cut of nothing
// would have nothing to take away.
bool EditorTagActions::canCopyTableValues() const
{
    const halvex::TagValueTable::Content content = controller_.tagValueTable()->content();
    // The value is that of the selected rows: without one there is nothing to copy.
    return inTagsSection() && isTableFree() && !content.selectedEntryIndexes().isEmpty()
        && content.valueSet().commonValue().kind() != halvex::MultiValuedString::Kind::multiple && !isUnsetDateValue();
}

bool EditorTagActions::canCutTableValues() const
{
    // A tag no selected file holds has no value to take away.
    const halvex::TagValueTable::ValueSet valueSet = controller_.tagValueTable()->content().valueSet();
    return canCopyTableValues() && valueSet.isWritable()
        && valueSet.commonValue().kind() == halvex::MultiValuedString::Kind::single;
}

bool EditorTagActions::canPasteTableValues() const
{
    // In the tags section only: elsewhere the selected rows are not on screen.
    const halvex::TagValueTable::Content content = controller_.tagValueTable()->content();
    // No value needs to be held here, unlike for a cut: a paste can fill a tag that is still
    // empty.
    return inTagsSection() && isTableFree() && !content.selectedEntryIndexes().isEmpty()
        && content.valueSet().isWritable() && halvex::TagPasteboard::shared().canPasteInto(content.valueSet().tagItems());
}

bool EditorTagActions::canPasteTags() const
{
    return canActOnSelectedFiles() && halvex::TagPasteboard::shared().hasCopiedTags();
}

bool EditorTagActions::canChangeTagSelection() const
{
    return inTagsSection() && !controller_.tagValueTable()->content().entries().isEmpty();
}

// The names and the files are tested here although chosenSectionOffReason() looks at them too: it
// returns an empty reason when they fail, which on its own would read as permission to act.
bool EditorTagActions::canActOnChosenSection(Operation operation, const QList<ostrak::TagName>& names) const
{
    return !names.isEmpty() && canActOnSelectedFiles() && chosenSectionOffReason(operation, names).isEmpty();
}

QString EditorTagActions::chosenSectionOffReason(Operation operation, const QList<ostrak::TagName>& names) const
{
    if (operation == Operation::copy || names.isEmpty() || !canActOnSelectedFiles())
        return {};
    // A clear or a restore that no selected file can take (each one an MP3) says why.
    if (const QString reason = noneWritableReason(); !reason.isEmpty())
        return reason;
    // A restore needs an edit of the section to take back.
    const Editors editors = controller_.metadataFileList()->selectedEditors();
    // One edited tag in one selected file is enough. With three files and a section of ten tags, a
    // single edit in the third file leaves the restore on; the other files have nothing to take
    // back.
    const bool edited = std::any_of(editors.begin(), editors.end(), [&names](const auto& editor) {
        return editor && std::any_of(names.begin(), names.end(), [&](const ostrak::TagName& name) { return editor->isEdited(name); });
    });
    if (operation == Operation::restore && !edited)
        return localizedString(QStringLiteral("CommandOffNothingInSectionToRestore"));
    return {};
}

QString EditorTagActions::noneWritableReason() const
{
    return SelectedFileRules::noneWritableReason(controller_.metadataFileList()->selectedEditors());
}

// No rule comes back for the selected rows, the displayed rows and the chosen section.
// groupOffReason() then goes on to its own test of the rows, and chosenSectionOffReason() covers
// the section.
std::optional<HeldTagsRule> EditorTagActions::heldRule(const GroupCommand& command)
{
    switch (command.scope) {
    case Scope::exif:
    case Scope::iptc:
    case Scope::xmp:
    case Scope::quicktime:
        return TagGroupEdition::heldRule(command.operation, familyStreams(command.scope));
    // Whatever streams are chosen, there must be something in one of them.
    case Scope::chosenStreams:
    case Scope::allStreams:
        return TagGroupEdition::heldRule(command.operation, ostrak::TagStream::allCases());
    default:
        return std::nullopt;
    }
}

// The first reason found wins, so the order of the tests decides what the user reads. The opening
// test returns no reason when the ground for the command is missing, such as another section for a
// command on rows; canActOnGroup() still turns the command off through its own switch.
QString EditorTagActions::groupOffReason(const GroupCommand& command) const
{
    // Commands on rows work on the table's content and need the tags section; the others work on
    // the selected files and do not.
    const bool onFiles = command.scope != Scope::selectedRows && command.scope != Scope::displayedRows;
    if (onFiles ? !canActOnSelectedFiles() : !inTagsSection())
        return {};
    // A command on the selected rows, with none selected, says so before what the rows hold.
    if (command.scope == Scope::selectedRows && controller_.tagValueTable()->content().selectedEntryIndexes().isEmpty())
        return localizedString(QStringLiteral("CommandOffNoTagSelected"));
    // A clear that no selected file can take (each one an MP3) says why.
    if (command.operation == Operation::clear)
        if (const QString reason = noneWritableReason(); !reason.isEmpty())
            return reason;
    // When a rule exists its answer is final, even an empty one. The test of the rows' edits below
    // is thus reached by scopes without a rule.
    if (const std::optional<HeldTagsRule> rule = heldRule(command))
        return rule->offReason(controller_.metadataFileList()->selectedEditors());
    if (!onFiles && command.operation == Operation::restore && !hasEditsInRows(command.scope == Scope::selectedRows)) {
        return localizedString(command.scope == Scope::selectedRows ? QStringLiteral("CommandOffNothingToRestore")
                                                                    : QStringLiteral("CommandOffNothingShownToRestore"));
    }
    return {};
}

// Looks at the files the table shows, the same ones actOnGroup() passes on for rows, and not at
// the file list's selection. The range from 0 to the number of entries takes in the whole table.
bool EditorTagActions::hasEditsInRows(bool selectedRowsOnly) const
{
    const halvex::TagValueTable::Content content = controller_.tagValueTable()->content();
    const QList<ostrak::TagName> names =
        content.names(selectedRowsOnly ? content.selectedEntryIndexes() : brisa::IndexSet::range(0, int(content.entries().size())));
    for (const auto& editor : content.editors()) {
        if (editor && std::any_of(names.begin(), names.end(), [&](const ostrak::TagName& name) { return editor->isEdited(name); }))
            return true;
    }
    return false;
}

// Both parts are needed. The reason rules out a command with a text to show, while the switch
// rules out those that are off with an empty reason, such as a row command with no files in the
// table.
bool EditorTagActions::canActOnGroup(const GroupCommand& command) const
{
    // A command that none of the selected files can take (each one an MP3, or none holding
    // what it acts on) is off, and says why.
    if (!groupOffReason(command).isEmpty())
        return false;
    switch (command.scope) {
    case Scope::selectedRows:
        return canClearTableValues();
    case Scope::displayedRows:
        return canActOnDisplayedTags();
    case Scope::chosenSection:
        // Its items act through actOnChosenSection().
        return false;
    default:
        return canActOnSelectedFiles();
    }
}

// --- Restore, clear and copy

void EditorTagActions::actOnChosenSection(Operation operation, const QList<ostrak::TagName>& names)
{
    // The rule is tested again because the selection may have changed since the item was offered.
    // A field still being edited has to close first: if endEditing() reports false, nothing is
    // queued.
    if (!canActOnChosenSection(operation, names) || !controller_.window() || !brisa::WindowControl::endEditing(controller_.window()))
        return;
    TagGroupEdition::queue(controller_, operation, controller_.metadataFileList()->selectedEditors(), {}, names, false);
}

// Two ways of naming the tags meet here. Families and streams pass a list of streams and the file
// list's selected editors; rows pass tag names with an empty stream list and the editors the table
// shows. Over streams, restore and clear go through queueReported() and copy through queue(); over
// rows, the three operations share queue(). Content and editors are read before the switch, except
// that chosen streams read the files again once the picker is applied.
void EditorTagActions::actOnGroup(const GroupCommand& command)
{
    if (!canActOnGroup(command))
        return;
    const halvex::TagValueTable::Content content = controller_.tagValueTable()->content();
    const Editors selectedEditors = controller_.metadataFileList()->selectedEditors();
    switch (command.scope) {
    case Scope::exif:
    case Scope::iptc:
    case Scope::xmp:
    case Scope::quicktime:
        if (command.operation == Operation::copy)
            TagGroupEdition::queue(controller_, command.operation, selectedEditors, familyStreams(command.scope), {}, true);
        else
            TagGroupEdition::queueReported(controller_, command.operation, selectedEditors, familyStreams(command.scope));
        return;
    case Scope::selectedRows:
        TagGroupEdition::queue(controller_, command.operation, content.editors(), {}, content.names(content.selectedEntryIndexes()), false);
        return;
    case Scope::displayedRows:
        // The names come from the table as it stands now, so rows that appear after the call are
        // not included.
        TagGroupEdition::queue(controller_, command.operation, content.editors(), {},
                          content.names(brisa::IndexSet::range(0, int(content.entries().size()))), false);
        return;
    case Scope::chosenSection:
        return;
    case Scope::chosenStreams: {
        QPointer<EditorWindowController> weakController(&controller_);
        const Operation operation = command.operation;
        chooseStreams(controller_, chosenStreamsKey(operation),
                      [this, weakController, operation](const QList<ostrak::TagStream>& streams) {
                          // The picker stays open while the window lives on, so the controller may
                          // be gone by the time the choice arrives; it is tested before
                          // controller_ is used. An empty choice does nothing to the files.
                          if (!weakController || streams.isEmpty())
                              return;
                          // The files selected when the choice is applied.
                          const Editors editors = weakController->metadataFileList()->selectedEditors();
                          if (operation == Operation::copy)
                              TagGroupEdition::queue(controller_, operation, editors, streams, {}, true);
                          else
                              TagGroupEdition::queueReported(controller_, operation, editors, streams);
                      });
        return;
    }
    case Scope::allStreams:
        if (command.operation == Operation::copy)
            TagGroupEdition::queue(controller_, command.operation, selectedEditors, ostrak::TagStream::allCases(), {}, true);
        else
            TagGroupEdition::queueReported(controller_, command.operation, selectedEditors, ostrak::TagStream::allCases());
        return;
    }
}

// The callback keeps `key` by reference until the picker is applied, so a caller must pass a key
// that lives at least that long; `applied` is moved into the callback and has no such limit.
// Without a window nothing is presented and `applied` is not called.
void EditorTagActions::chooseStreams(EditorWindowController& controller, const Settings::TagStreamsKey& key,
                                     std::function<void(const QList<ostrak::TagStream>& streams)> applied)
{
    QWidget* window = controller.window();
    if (!window)
        return;
    auto* picker = new TagStreamsPickerWindowController;
    // A stored list that does not decode reads as the key's default.
    picker->selectTagStreams(brisa::UserDefaults::standard().value(key));
    picker->setInstructions(localizedString(QStringLiteral("SelectSeveralTagStreamsPickerTitle")));
    QPointer<TagStreamsPickerWindowController> weakPicker(picker);
    TagPickerSheet::presentOnce(window, picker, [weakPicker, &key, applied = std::move(applied)] {
        if (!weakPicker)
            return;
        const QList<ostrak::TagStream> streams = weakPicker->selectedTagStreams();
        // Stored before `applied` runs, so the choice is remembered even if the caller then
        // ignores it, as actOnGroup() does with an empty list.
        brisa::UserDefaults::standard().set(key, streams);
        applied(streams);
    });
}

// --- The selected table value

void EditorTagActions::restoreSelectedTableValue()
{
    if (!canRestoreTableValue())
        return;
    // The value set names the files and tags of the present selection. The closure holds its own
    // copy, so selecting other rows before the task runs does not redirect the restore.
    const halvex::TagValueTable::ValueSet valueSet = controller_.tagValueTable()->content().valueSet();
    queue([valueSet] {
        // The same marker is set for the tags of the set and applied to its files in one
        // setValues() call. The marker stands for the restore: no earlier value is read here.
        halvex::TagEditorList::Values values;
        for (const ostrak::TagItem& item : valueSet.tagItems())
            values.insert(item.tagName(), halvex::TagValueRestore);
        halvex::TagEditorList(valueSet.editors()).setValues(values);
    });
}

void EditorTagActions::clearSelectedTableValue()
{
    // Whether the files hold a value, and whether it is an unset date, was settled by the
    // command's predicate; only the section, the lock, the selection and writability are tested
    // again.
    if (!canForceOrClearTableValue())
        return;
    const halvex::TagValueTable::ValueSet valueSet = controller_.tagValueTable()->content().valueSet();
    queue([valueSet] {
        halvex::TagEditorList::Values values;
        for (const ostrak::TagItem& item : valueSet.tagItems())
            values.insert(item.tagName(), halvex::TagValueClear);
        halvex::TagEditorList(valueSet.editors()).setValues(values);
    });
}

// Passes tag names without values, because forcing writes what the files already have. That is why
// the command asks holdsSelectedValue() first.
void EditorTagActions::forceSelectedTableValue()
{
    if (!canForceOrClearTableValue())
        return;
    const halvex::TagValueTable::ValueSet valueSet = controller_.tagValueTable()->content().valueSet();
    queue([valueSet] { halvex::TagEditorList(valueSet.editors()).forceValues(tagNamesOf(valueSet.tagItems())); });
}

void EditorTagActions::copySelectedTableValue()
{
    const halvex::TagValueTable::Content content = controller_.tagValueTable()->content();
    if (!canCopyTableValues() || content.selectedEntryIndexes().isEmpty())
        return;
    // Several values leave the pasteboard as it was; no value is the empty text.
    halvex::TagPasteboard::shared().setCommonValue(content.valueSet());
}

// The value goes to the pasteboard before the clear is queued. In the other order the clear could
// empty the tags first, and the cut would lose the value. Both steps use the same value set, so
// what is cleared is what was copied.
void EditorTagActions::cutSelectedTableValue()
{
    const halvex::TagValueTable::Content content = controller_.tagValueTable()->content();
    if (!canCutTableValues() || content.selectedEntryIndexes().isEmpty())
        return;
    const halvex::TagValueTable::ValueSet valueSet = content.valueSet();
    // Pictures that differ cannot be copied as one: nothing is cleared then.
    if (!halvex::TagPasteboard::shared().setCommonValue(valueSet))
        return;
    queue([valueSet] {
        halvex::TagEditorList(valueSet.editors()).setValue(halvex::TagValueClear, tagNamesOf(valueSet.tagItems()));
    });
}

void EditorTagActions::pasteSelectedTableValue()
{
    if (!canPasteTableValues())
        return;
    // The target files and tags are fixed now, but which of the tags take the value is worked out
    // inside the task, since that depends on the copied text or picture found there.
    const halvex::TagValueTable::ValueSet valueSet = controller_.tagValueTable()->content().valueSet();
    // The text is read when the task runs: a cut or copy queued before it is seen.
    queue(halvex::TagPasteboard::shared().pasteTextWhenRun([valueSet](const halvex::TagPasteboard::CopiedText& copied) {
        // A picture goes into picture tags alone, a text into the others.
        halvex::TagEditorList(valueSet.editors())
            .setEnteredValue(copied.text, copied.items, halvex::TagPasteboard::tagsTaking(copied, valueSet.tagItems()));
    }));
}

// --- Pasting copied tags

void EditorTagActions::pasteTags(bool clearOther)
{
    // With `clearOther` true this serves the clear-and-paste command, with false the merge; the
    // two share one predicate and differ by that flag alone.
    if (!canPasteTags())
        return;
    // Built before queueing, so the paste goes to the files selected at the time of the command.
    const halvex::TagEditorList editors(controller_.metadataFileList()->selectedEditors());
    queue([editors, clearOther] { editors.pasteTags(clearOther); });
}

// --- The tag rows' selection

void EditorTagActions::changeTagSelection(TagSelection selection)
{
    if (!canChangeTagSelection())
        return;
    halvex::TagValueTable* table = controller_.tagValueTable();
    const halvex::TagValueTable::Content content = table->content();
    // Starting from the content's own request keeps what the table shows; the selected rows are
    // the one thing replaced. They are computed from the same content, so the indexes match the
    // entries they were chosen from.
    halvex::TagValueTable::Request request = content.request();
    request.selectedEntryIndexes = TagRowSelection::rows(selection, content);
    table->reload(request);
    // Moves the focus for the dates alone; the other selection commands leave it where it is.
    if (selection == TagSelection::dates)
        focusTagTableLater();
}

// Much can change in the 300 ms before the timer fires: the window may close or show another
// section. The controller is therefore looked up again through a weak pointer, and the cast gives
// null for any other section's view, in which case nothing happens. The focus is set before the
// selected row is centred.
void EditorTagActions::focusTagTableLater()
{
    QPointer<EditorWindowController> weakController(&controller_);
    QTimer::singleShot(focusDelay, &controller_, [weakController] {
        if (!weakController)
            return;
        auto* tagsView = qobject_cast<EditorTagsViewController*>(weakController->editorViewController());
        if (!tagsView || !tagsView->tagBarController())
            return;
        tagsView->tagBarController()->valueTableView()->setFocus(Qt::OtherFocusReason);
        tagsView->centreSelectedTagRow();
    });
}

// --- Opening the tag editing

void EditorTagActions::syncDateTags(bool selectedRowsOnly)
{
    // The presenter is shared and may be missing, in which case nothing opens.
    EditorTagEditingPresenter* presenter = EditorWindowController::tagEditingPresenter();
    if (!presenter || !hasDateRow(selectedRowsOnly))
        return;
    const halvex::TagValueTable::Content content = controller_.tagValueTable()->content();
    const QList<halvex::TagValueTable::Entry>& entries = content.entries();
    QList<ostrak::TagItem> items;
    const brisa::IndexSet rows =
        selectedRowsOnly ? content.selectedEntryIndexes() : brisa::IndexSet::range(0, int(entries.size()));
    // Rows that are not dates are dropped, so the sheet gets a value set of dates alone. With four
    // displayed rows of which 1 and 3 are dates, the set holds those two tags, whatever rows are
    // selected.
    for (int index : rows) {
        if (index < entries.size() && TagRowSelection::isDateRow(entries.at(index)))
            items << entries.at(index).rowValue().tagItem();
    }
    if (content.editors().isEmpty() || items.isEmpty())
        return;
    presenter->presentEditingSheet(controller_, halvex::TagValueTable::ValueSet(content.editors(), items), std::nullopt);
}

// Three entries share this path, and whether the window has a sidebar decides where it leads.
// Without one, the sheet opens on the selected value, at the given step if there is one. With one,
// a plain edit moves the focus to the sidebar, and the other two ask it to show their step.
void EditorTagActions::editSelectedTableValue(EditEntry entry)
{
    EditorTagEditingPresenter* presenter = EditorWindowController::tagEditingPresenter();
    if (!presenter || !canEditTableValue())
        return;
    const halvex::TagValueTable::ValueSet valueSet = controller_.tagValueTable()->content().valueSet();
    if (valueSet.editors().isEmpty())
        return;
    // A plain edit names no step, and the code below relies on that: `step` is dereferenced after
    // the empty case has returned.
    const std::optional<EditorTagEditingPresenter::Step> step =
        entry == EditEntry::quickAction ? std::optional(EditorTagEditingPresenter::Step::actionSelection)
        : entry == EditEntry::rawEdit   ? std::optional(EditorTagEditingPresenter::Step::rawEdition)
                                        : std::nullopt;
    if (!presenter->hasSidebar(controller_)) {
        presenter->presentEditingSheet(controller_, valueSet, step);
        return;
    }
    if (!step) {
        presenter->focusSidebarStep(controller_);
        return;
    }
    // The sidebar's own value set is asked here, not the table's, because the step is shown for
    // what the sidebar holds. If it holds none, or one that cannot be written, the quick action
    // and the raw edit do nothing.
    const std::optional<halvex::TagValueTable::ValueSet> sidebarValues = presenter->sidebarValueSet(controller_);
    if (sidebarValues && sidebarValues->isWritable())
        presenter->showSidebarStep(controller_, *step);
}

} // namespace corvelle
