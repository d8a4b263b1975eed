/*
 * Builds the table of view commands and carries them out. Each entry pairs a command's name,
 * shortcut and symbol with closures that tell whether it is enabled, whether it is ticked and what
 * it does. The section commands ask Settings for the key of the section now in effect, where a
 * null key means the section has no such setting, and read or write its value in the standard user
 * defaults. Nothing is cached, so each answer reflects the section and settings at the moment of
 * the call.
 */
#include "editor/EditorViewActions.h"
#include "sectionkit/EditorViewCommand.h"

#include "editor/EditorWindowController.h"
#include "filebrowser/QuickLookWindowController.h"
#include "filemodel/MetadataFileList.h"
#include "platform/brisa/core/UserDefaults.h"
#include "platform/brisa/ui/SheetPresenter.h"
#include "sectionkit/EditorSettings.h"
#include "sectionkit/EditorViewController.h"
#include "sectionkit/TasksPopoverController.h"
#include "widgets/TextLocalizer.h"

#include <QList>
#include <QMainWindow>

namespace corvelle {

namespace {

// Asks for the controller only once there is one; without it the answer is false, so drawing a
// menu tick needs no Quick Look window.
bool isQuickLookShown(const EditorWindowController& c)
{
    return c.hasQuickLookWindowController() && c.quickLookWindowController().isShown();
}

brisa::UserDefaults& defaults()
{
    return brisa::UserDefaults::standard();
}

} // namespace

// The closures below capture this object's address, so they are valid only while it lives, and the
// controller, held by reference, must outlive it. A copy of this object would carry commands that
// still act on the original.
EditorViewActions::EditorViewActions(EditorWindowController& controller)
    : controller_(controller)
{
    // Builds one table entry; the menu text key is derived from the command name, so renaming a
    // command also changes the text it looks up. An entry without an isChecked closure carries an
    // empty function, as against one that answers false.
    const auto row = [](CommandHandle handle, const char* name, std::function<bool()> isEnabled,
                        std::function<void()> run, std::function<std::optional<bool>()> isChecked = {},
                        const QKeySequence& shortcut = {}, const char* symbol = "") {
        const QString command = QString::fromLatin1(name);
        return Command{handle,
                       command,
                       Command::menuTextKey(command),
                       shortcut,
                       QString::fromLatin1(symbol),
                       std::move(isEnabled),
                       std::move(isChecked),
                       std::move(run)};
    };
    // Makes a section's entry, with the digit giving its key: 3 becomes Ctrl+3. Taking row by
    // reference is enough because this helper runs only inside the constructor, while the closures
    // it stores take the section by value.
    const auto sectionSwitch
        = [this, &row](CommandHandle handle, const char* name, EditorContentSection section, int digit) {
              return row(
                  handle, name,
                  [this, section] {
                      // The raw section shows ExifTool's output for files there are, and is not
                      // kept as the choice for files to come: without files it has nothing to do.
                      return EditorWindowController::hasSectionView(section)
                          && (section != EditorContentSection::raw || controller_.metadataFileList()->hasFiles());
                  },
                  [this, section] { controller_.setContentSection(section); },
                  // The mark follows the section the user chose, which the welcome section only hides.
                  [this, section]() -> std::optional<bool> { return controller_.preferredSection() == section; },
                  QKeySequence(QStringLiteral("Ctrl+%1").arg(digit)));
          };
    // The columns are those of the file list: files shown as a grid have none.
    Command allColumns = row(
        EditorViewCommand::toggleAllColumnsInFileList, "toggleAllColumnsInFileList:",
        [this] { return hasSectionSettings() && showsFileList(); }, [this] { toggleAllColumnsInFileList(); });
    // Set apart because row has no parameter for it. In a section with settings that shows a grid,
    // the reason is the localized text; in one without settings the command is off as well, but
    // the reason stays empty.
    allColumns.offReason = [this] {
        return hasSectionSettings() && !showsFileList() ? localizedString(QStringLiteral("CommandOffFilesShownAsGrid"))
                                                        : QString();
    };
    // The list takes a copy of allColumns, so its offReason has to be set before this call.
    setCommands({
        sectionSwitch(EditorViewCommand::switchToPreviewSection,
                      "switchToPreviewSection:", EditorContentSection::preview, 1),
        sectionSwitch(EditorViewCommand::switchToTagsSection, "switchToTagsSection:", EditorContentSection::tags, 2),
        sectionSwitch(EditorViewCommand::switchToMapSection, "switchToMapSection:", EditorContentSection::map, 3),
        sectionSwitch(EditorViewCommand::switchToRawSection, "switchToRawSection:", EditorContentSection::raw, 4),
        row(
            EditorViewCommand::toggleFileViewMode, "toggleFileViewMode:", [this] { return hasSectionSettings(); },
            [this] { toggleFileViewMode(); }, {}, QKeySequence(QStringLiteral("Ctrl+Shift+G"))),
        allColumns,
        row(
            EditorViewCommand::toggleEditingSidebar, "toggleEditingSidebar:", [this] { return hasSectionSettings(); },
            [this] { toggleEditingSidebar(); }, [this]() -> std::optional<bool> { return isEditingSidebarEnabled(); }),
        row(
            EditorViewCommand::enableEditingSidebar,
            "enableEditingSidebar:", [this] { return isEditingSidebarDisabled(); }, [this] { enableEditingSidebar(); }),
        row(
            EditorViewCommand::disableEditingSidebar, "disableEditingSidebar:",
            [this] { return isEditingSidebarEnabled(); }, [this] { disableEditingSidebar(); }),
        row(
            EditorViewCommand::toggleQuickLook, "toggleQuickLook:", [] { return true; }, [this] { toggleQuickLook(); },
            [this]() -> std::optional<bool> { return isQuickLookShown(controller_); },
            QKeySequence(QStringLiteral("Ctrl+Y")), "eye"),
        row(
            EditorViewCommand::showQuicklook, "showQuicklook:", [this] { return !isQuickLookShown(controller_); },
            [this] { showQuicklook(); }),
        row(
            EditorViewCommand::hideQuicklook, "hideQuicklook:", [this] { return isQuickLookShown(controller_); },
            [this] { hideQuicklook(); }),
        // Ticked while the list is shown; the key shows and hides it.
        row(
            EditorViewCommand::showTaskManager, "showTaskManager:", [this] { return canShowTaskManager(); },
            [this] { showTaskManager(); },
            []() -> std::optional<bool> { return TasksPopoverController::isSharedShown(); },
            QKeySequence(QStringLiteral("Ctrl+Shift+T"))),
    });
}

// --- Rules

bool EditorViewActions::canShowTaskManager() const
{
    // The window is tested first, since the sheet lookup needs one. Serves both as the command's
    // enabling rule and as the guard in showTaskManager().
    return controller_.window() && !brisa::SheetPresenter::attachedSheet(controller_.window());
}

bool EditorViewActions::hasSectionSettings() const
{
    // The presence of a sidebar key stands for the section having settings at all, and also
    // enables the file view command, which still checks its own key before writing.
    return Settings::editingSidebarStateKey(controller_.effectiveSection()) != nullptr;
}

bool EditorViewActions::showsFileList() const
{
    // False for a grid and equally for a section without this key; offReason tells the two apart
    // by asking hasSectionSettings() as well.
    const auto* key = Settings::fileViewModeKey(controller_.effectiveSection());
    return key && defaults().value(*key) == FileViewModeUserChoice::list;
}

bool EditorViewActions::isEditingSidebarEnabled() const
{
    const auto* key = Settings::editingSidebarStateKey(controller_.effectiveSection());
    return key && defaults().value(*key) == EditingSidebarState::enabled;
}

bool EditorViewActions::isEditingSidebarDisabled() const
{
    // Not the negation of isEditingSidebarEnabled(): without a key both are false, so neither the
    // enable nor the disable command is offered there.
    const auto* key = Settings::editingSidebarStateKey(controller_.effectiveSection());
    return key && defaults().value(*key) == EditingSidebarState::disabled;
}

// --- Actions

void EditorViewActions::showTaskManager()
{
    // The rule is checked again here for callers that bypass the menu. As the call toggles, a
    // second one closes the popover.
    if (canShowTaskManager() && controller_.editorViewController())
        controller_.editorViewController()->toggleTasksPopover();
}

void EditorViewActions::showQuicklook()
{
    controller_.quickLookWindowController().showWindow();
}

void EditorViewActions::hideQuicklook()
{
    // With no controller there is nothing to hide, so none is asked for.
    if (controller_.hasQuickLookWindowController())
        controller_.quickLookWindowController().hideWindow();
}

void EditorViewActions::toggleQuickLook()
{
    controller_.quickLookWindowController().toggleWindow();
}

void EditorViewActions::toggleFileViewMode()
{
    // The section makes its new bar at once; the window is updated once, after.
    const EditorWindowController::InterfaceUpdateBatch batch(&controller_);
    if (const auto* key = Settings::fileViewModeKey(controller_.effectiveSection())) {
        // List becomes grid, and whatever else is stored becomes list.
        const bool list = defaults().value(*key) == FileViewModeUserChoice::list;
        defaults().set(*key, list ? FileViewModeUserChoice::grid : FileViewModeUserChoice::list);
    }
}

void EditorViewActions::toggleAllColumnsInFileList()
{
    // The batch needs its name: an unnamed one would end on this line, before the setting is
    // written.
    const EditorWindowController::InterfaceUpdateBatch batch(&controller_);
    // Each section flips its own value; one without the key is left untouched.
    if (const auto* key = Settings::showExtraColumnsInFileListKey(controller_.effectiveSection()))
        defaults().set(*key, !defaults().value(*key));
}

void EditorViewActions::toggleEditingSidebar()
{
    // Whatever is not enabled, an unexpected value included, becomes enabled.
    if (const auto* key = Settings::editingSidebarStateKey(controller_.effectiveSection()))
        defaults().set(*key, isEditingSidebarEnabled() ? EditingSidebarState::disabled : EditingSidebarState::enabled);
}

void EditorViewActions::enableEditingSidebar()
{
    // Writes a fixed state, so repeating the call changes nothing, unlike the toggle.
    if (const auto* key = Settings::editingSidebarStateKey(controller_.effectiveSection()))
        defaults().set(*key, EditingSidebarState::enabled);
}

void EditorViewActions::disableEditingSidebar()
{
    if (const auto* key = Settings::editingSidebarStateKey(controller_.effectiveSection()))
        defaults().set(*key, EditingSidebarState::disabled);
}

} // namespace corvelle
