/*
 * Works out the sentence that explains why a command is off, and switches off the commands that
 * write files when no selected file can take the edit. Static tables keyed by command handle hold
 * the sets and the text keys; stateReason() goes through them from the widest obstacle to the
 * narrowest and returns the first that applies. withReasons() wraps the closures a command already
 * has, so its enabled state and its reason are both worked out when asked, from the controller's
 * state at that moment.
 */
#include "editor/EditorCommandOffReasons.h"

#include "editor/EditorWindowController.h"
#include "engine/halvex/tables/TagValueTable.h"
#include "filemodel/MetadataFileList.h"
#include "sectionkit/EditorCopyCutPasteCommand.h"
#include "sectionkit/EditorFileCommand.h"
#include "sectionkit/EditorImageCommand.h"
#include "sectionkit/EditorImportExportCommand.h"
#include "sectionkit/EditorLocationCommand.h"
#include "sectionkit/EditorPresetCommand.h"
#include "sectionkit/EditorTagBlockCommand.h"
#include "sectionkit/EditorTagCommand.h"
#include "sectionkit/EditorViewCommand.h"
#include "sectionkit/SelectedFileRules.h"
#include "widgets/TextLocalizer.h"

#include <QHash>
#include <QSet>

namespace corvelle {

namespace {

// Commands by handle.
using Names = QSet<CommandHandle>;

// Being in this set has two effects, both through writesSelectedFiles(): withReasons() adds the
// test for a writable file to the command's rule, and the reason given can be that of
// noneWritable(). A command left out gets neither.
const Names& selectedFileWriters()
{
    // Filled on the first call and returned by reference from then on, so a look-up does not build
    // the set again.
    static const Names names{
        CommandHandle(EditorImageCommand::updateAllDates), CommandHandle(EditorImageCommand::syncAllDates), CommandHandle(EditorImportExportCommand::importTagsWithFastOptions), CommandHandle(EditorImportExportCommand::importTagsWithTagOptions),
        CommandHandle(EditorImportExportCommand::importTagsWithStreamOptions), CommandHandle(EditorImportExportCommand::importEXIFSidecar), CommandHandle(EditorImportExportCommand::importMIESidecar), CommandHandle(EditorImportExportCommand::importEXVSidecar),
        CommandHandle(EditorImportExportCommand::importICCSidecar), CommandHandle(EditorImportExportCommand::importVRDSidecar), CommandHandle(EditorImportExportCommand::importXMPSidecar), CommandHandle(EditorImportExportCommand::importCopiesSidecar),
        CommandHandle(EditorLocationCommand::importEXIFGPSCoordinate), CommandHandle(EditorLocationCommand::pasteEXIFGPSLocationTags), CommandHandle(EditorLocationCommand::clearEXIFGPSLocation), CommandHandle(EditorLocationCommand::pasteEXIFGPSStampTags),
        CommandHandle(EditorLocationCommand::clearEXIFGPSStamp), CommandHandle(EditorLocationCommand::syncEXIFGPSStamp), CommandHandle(EditorLocationCommand::pasteIPTCLocationTags), CommandHandle(EditorLocationCommand::clearIPTCLocation),
        CommandHandle(EditorLocationCommand::importXMPCoordinate), CommandHandle(EditorLocationCommand::pasteXMPLocationTags), CommandHandle(EditorLocationCommand::clearXMPLocation), CommandHandle(EditorLocationCommand::importQuicktimeCoordinate),
        CommandHandle(EditorLocationCommand::pasteQuicktimeLocationTags), CommandHandle(EditorLocationCommand::clearQuicktimeLocation), CommandHandle(EditorLocationCommand::pasteEXIFGPSCoordinate),
        CommandHandle(EditorLocationCommand::pasteXMPCoordinate), CommandHandle(EditorLocationCommand::pasteQuicktimeCoordinate), CommandHandle(EditorPresetCommand::savePreset),
        CommandHandle(EditorLocationCommand::clearLocation)};
    return names;
}

// The commands on the tag rows selected in the Tags section.
const Names& tagRowCommands()
{
    // savePreset is here as well as among the writers, so stateReason() first wants the Tags
    // section and a selected row for it, and only then looks at whether the files can be written.
    static const Names names{CommandHandle(EditorTagCommand::restoreSelectedTags), CommandHandle(EditorTagCommand::clearSelectedTags), CommandHandle(EditorTagCommand::copySelectedTags),
                             CommandHandle(EditorTagCommand::syncSelectedDateTags), CommandHandle(EditorTagCommand::editSelectedTableValue), CommandHandle(EditorTagCommand::quickActionSelectedTableValue),
                             CommandHandle(EditorTagCommand::rawEditSelectedTableValue), CommandHandle(EditorTagCommand::restoreSelectedTableValue), CommandHandle(EditorTagCommand::clearSelectedTableValue),
                             CommandHandle(EditorTagCommand::forceSelectedTableValue), CommandHandle(EditorTagCommand::cutSelectedTableValue), CommandHandle(EditorTagCommand::copySelectedTableValue),
                             CommandHandle(EditorTagCommand::pasteSelectedTableValue), CommandHandle(EditorPresetCommand::savePreset)};
    return names;
}

// Reasons that hold whatever the selection.
const QHash<CommandHandle, QString>& standingReasons()
{
    // These are looked up before the file list is, so undo with no file open gives
    // CommandOffNothingToUndo and not CommandOffNoFiles. A handle listed here never gets as far as
    // the later checks of stateReason().
    static const QHash<CommandHandle, QString> reasons{
        {CommandHandle(EditorCopyCutPasteCommand::undo), "CommandOffNothingToUndo"},
        {CommandHandle(EditorCopyCutPasteCommand::redo), "CommandOffNothingToRedo"},
        {CommandHandle(EditorCopyCutPasteCommand::copy), "CommandOffFocusTakesNone"},
        {CommandHandle(EditorCopyCutPasteCommand::cut), "CommandOffFocusTakesNone"},
        {CommandHandle(EditorCopyCutPasteCommand::paste), "CommandOffFocusTakesNone"},
        {CommandHandle(EditorCopyCutPasteCommand::del), "CommandOffFocusTakesNone"},
        {CommandHandle(EditorFileCommand::selectAll), "CommandOffFocusTakesNone"},
        {CommandHandle(EditorFileCommand::saveSelectedFiles), "CommandOffNothingToSaveSelected"},
        {CommandHandle(EditorFileCommand::saveAllEditedFiles), "CommandOffNothingToSave"},
        {CommandHandle(EditorViewCommand::hideQuicklook), "CommandOffNotShown"},
        {CommandHandle(EditorViewCommand::disableEditingSidebar), "CommandOffNotShown"},
        {CommandHandle(EditorFileCommand::uninspectSelectedFiles), "CommandOffNotShown"},
        {CommandHandle(EditorFileCommand::selectPreviousFile), "CommandOffNoFileThatWay"},
        {CommandHandle(EditorFileCommand::selectNextFile), "CommandOffNoFileThatWay"},
        {CommandHandle(EditorFileCommand::selectAllFiles), "CommandOffAllFilesSelected"},
    };
    return reasons;
}

// Reasons once files are selected.
const QHash<CommandHandle, QString>& selectionReasons()
{
    // Read only when files are selected, the section is not Raw, and noneWritable() has nothing to
    // say about a command that writes. pasteXMPCoordinate, for one, gives
    // CommandOffNothingCopiedToPaste only after its files have passed that test.
    static const QHash<CommandHandle, QString> reasons{
        {CommandHandle(EditorFileCommand::showFolderSettingsPanel), "CommandOffNoFolderRow"},
        {CommandHandle(EditorTagBlockCommand::showSyncFolderTagsPanel), "CommandOffNoFolderRow"},
        {CommandHandle(EditorFileCommand::exportFilesToPhotosApp), "CommandOffFolderRowsOnly"},
        {CommandHandle(EditorFileCommand::transferFilesToLindmere), "CommandOffFolderRowsOnly"},
        {CommandHandle(EditorTagCommand::syncSelectedDateTags), "CommandOffNoDateSelected"},
        {CommandHandle(EditorTagCommand::syncDisplayedDateTags), "CommandOffNoDateShown"},
        {CommandHandle(EditorTagCommand::selectDateTags), "CommandOffNoDateShown"},
        {CommandHandle(EditorFileCommand::restoreSelectedFiles), "CommandOffNothingToRestoreSelected"},
        {CommandHandle(EditorTagCommand::restoreSelectedTags), "CommandOffNothingToRestore"},
        {CommandHandle(EditorTagCommand::restoreSelectedTableValue), "CommandOffNothingToRestore"},
        {CommandHandle(EditorTagCommand::copySelectedTableValue), "CommandOffSeveralValues"},
        {CommandHandle(EditorTagCommand::cutSelectedTableValue), "CommandOffSeveralValues"},
        {CommandHandle(EditorTagCommand::pasteSelectedTableValue), "CommandOffNothingFitsSelectedTags"},
        {CommandHandle(EditorLocationCommand::copyEXIFGPSCoordinate), "CommandOffNoLocationValue"},
        {CommandHandle(EditorLocationCommand::copyXMPCoordinate), "CommandOffNoLocationValue"},
        {CommandHandle(EditorLocationCommand::copyQuicktimeCoordinate), "CommandOffNoLocationValue"},
        {CommandHandle(EditorLocationCommand::copyIPTCLocationAddress), "CommandOffNoLocationValue"},
        {CommandHandle(EditorLocationCommand::copyEXIFGPSStampTags), "CommandOffNoLocationValue"},
        {CommandHandle(EditorLocationCommand::copyCoordinates), "CommandOffNoLocationValue"},
        {CommandHandle(EditorLocationCommand::copyCoordinatesDDddddd), "CommandOffNoLocationValue"},
        {CommandHandle(EditorLocationCommand::copyCoordinatesPreDDMMmmm), "CommandOffNoLocationValue"},
        {CommandHandle(EditorLocationCommand::copyCoordinatesPostDDMMSSs), "CommandOffNoLocationValue"},
        {CommandHandle(EditorLocationCommand::copyCoordinatesISO6709), "CommandOffNoLocationValue"},
        {CommandHandle(EditorLocationCommand::autocompleteUsingEXIFCoordinate), "CommandOffNoLocationValue"},
        {CommandHandle(EditorLocationCommand::autocompleteUsingIPTCAddress), "CommandOffNoLocationValue"},
        {CommandHandle(EditorLocationCommand::autocompleteUsingXMPCoordinate), "CommandOffNoLocationValue"},
        {CommandHandle(EditorLocationCommand::autocompleteUsingXMPAddress), "CommandOffNoLocationValue"},
        {CommandHandle(EditorLocationCommand::autocompleteUsingQuickTimeCoordinate), "CommandOffNoLocationValue"},
        {CommandHandle(EditorLocationCommand::pasteEXIFGPSCoordinate), "CommandOffNothingCopiedToPaste"},
        {CommandHandle(EditorLocationCommand::pasteXMPCoordinate), "CommandOffNothingCopiedToPaste"},
        {CommandHandle(EditorLocationCommand::pasteQuicktimeCoordinate), "CommandOffNothingCopiedToPaste"},
        {CommandHandle(EditorLocationCommand::pasteLocationTags), "CommandOffNothingCopiedToPaste"},
        {CommandHandle(EditorLocationCommand::pasteCoordinates), "CommandOffNothingCopiedToPaste"},
        {CommandHandle(EditorLocationCommand::restoreLocation), "CommandOffNoLocationHeld"},
        {CommandHandle(EditorLocationCommand::clearLocation), "CommandOffNoLocationHeld"},
        {CommandHandle(EditorLocationCommand::pasteEXIFGPSLocationTags), "CommandOffNothingCopiedToPaste"},
        {CommandHandle(EditorLocationCommand::pasteEXIFGPSStampTags), "CommandOffNothingCopiedToPaste"},
        {CommandHandle(EditorLocationCommand::pasteIPTCLocationTags), "CommandOffNothingCopiedToPaste"},
        {CommandHandle(EditorLocationCommand::pasteXMPLocationTags), "CommandOffNothingCopiedToPaste"},
        {CommandHandle(EditorLocationCommand::pasteQuicktimeLocationTags), "CommandOffNothingCopiedToPaste"},
    };
    return reasons;
}

// The text serves as the sentence to show and also as a yes or no: empty means that the files are
// no obstacle. The file list is read without a null check here, so it must exist by the time this
// is called.
QString noneWritable(const EditorWindowController& controller)
{
    return SelectedFileRules::noneWritableReason(controller.metadataFileList()->selectedEditors());
}

} // namespace

bool EditorCommandOffReasons::writesSelectedFiles(CommandHandle command)
{
    return selectedFileWriters().contains(command);
}

// The first check that hits wins, because a narrower reason makes sense only when the wider ones
// are out of the way: with no file open, clearSelectedTags gives CommandOffNoFiles, not
// CommandOffNoTagSelected. The method does not test whether the command is off at all; it is meant
// for one already known to be, and can return a sentence for one that is on.
QString EditorCommandOffReasons::stateReason(const EditorWindowController& controller, CommandHandle name)
{
    // value() gives an empty string for a handle the table does not hold, which is how the search
    // goes on to the next check.
    if (const QString key = standingReasons().value(name); !key.isEmpty())
        return localizedString(key);
    const MetadataFileList* list = controller.metadataFileList();
    // A missing list counts as an empty one. Past this point the pointer is valid, which the
    // selection test and noneWritable() below rely on.
    if (!list || list->files().isEmpty())
        return localizedString(QStringLiteral("CommandOffNoFiles"));
    if (!list->hasSelection())
        return localizedString(QStringLiteral("CommandOffNoSelection"));
    // In the Raw section the section itself is the reason, whatever the command, unless a standing
    // reason was found above.
    if (controller.effectiveSection() == EditorContentSection::raw)
        return localizedString(QStringLiteral("CommandOffRawSection"));
    if (tagRowCommands().contains(name)) {
        // The section is tested before the table's selection is read, so in the Map section the
        // answer is CommandOffNotInTagsSection, even if the table still has rows selected.
        if (controller.effectiveSection() != EditorContentSection::tags)
            return localizedString(QStringLiteral("CommandOffNotInTagsSection"));
        if (controller.tagValueTable()->content().selectedEntryIndexes().isEmpty())
            return localizedString(QStringLiteral("CommandOffNoTagSelected"));
    }
    // This comes before the table of narrower reasons: clearLocation over files that cannot be
    // written says so, and gives CommandOffNoLocationHeld only when noneWritable() returns an
    // empty text.
    if (writesSelectedFiles(name)) {
        if (const QString reason = noneWritable(controller); !reason.isEmpty())
            return reason;
    }
    if (const QString key = selectionReasons().value(name); !key.isEmpty())
        return localizedString(key);
    // The last resort for a tag row command that has files and rows selected but no sentence of
    // its own in the tables above. clearSelectedTags ends up here, while restoreSelectedTags has
    // already returned CommandOffNothingToRestore.
    if (tagRowCommands().contains(name))
        return localizedString(QStringLiteral("CommandOffSelectedTagsTakeNone"));
    return {};
}

// The command comes in by value; its old closures are copied into the new ones, which then take
// their place. The new closures hold a reference to the controller, so the returned command must
// not be used after the controller is gone.
Command EditorCommandOffReasons::withReasons(const EditorWindowController& controller, Command command)
{
    const CommandHandle name = command.handle;
    // A command without a rule is left without one. Wrapping an empty std::function would throw
    // std::bad_function_call as soon as the new rule was asked.
    if (writesSelectedFiles(name) && command.isEnabled) {
        command.isEnabled = [&controller, isEnabled = command.isEnabled] {
            // The row's own rule goes first, so that the selected files are not looked through
            // when it already says no.
            return isEnabled() && noneWritable(controller).isEmpty();
        };
    }
    command.offReason = [&controller, name, own = command.offReason] {
        // Over files none of which ExifTool writes, that comes before any reason of the row:
        // whatever else would be wanted, no file could take the edit.
        if (writesSelectedFiles(name) && controller.metadataFileList() && controller.metadataFileList()->hasSelection()) {
            // savePreset shows what this order changes: with unwritable files selected in the Map
            // section it gives the files as the reason here, whereas stateReason() alone would
            // name the section.
            if (const QString reason = noneWritable(controller); !reason.isEmpty())
                return reason;
        }
        // A row may have no reason function, hence the test before the call.
        if (own) {
            if (const QString reason = own(); !reason.isEmpty())
                return reason;
        }
        // Reached also when the row's own function returned an empty text, so a row can answer for
        // some states and leave the others to the tables.
        return stateReason(controller, name);
    };
    return command;
}

} // namespace corvelle
