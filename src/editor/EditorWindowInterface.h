#pragma once

#include "engine/ostrak/TagName.h"
#include "widgets/CommandHandle.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <memory>

class QAction;
class QMainWindow;

namespace halvex {
class PresetItem;
} // namespace halvex

namespace corvelle {

// What the shell needs of the editor window: the window that carries the application's menu
// bar, its actions (which the main menu holds), the preset and section commands that the
// Presets menu and the section menus send, its unsaved changes and its file list.
class EditorWindowInterface {
public:
    virtual ~EditorWindowInterface() = default;

    virtual QMainWindow* window() = 0;
    // True when a file of the list has edited tags that are not saved.
    virtual bool hasUnsavedChanges() const = 0;
    // Adds the files and folders that are not in the list yet.
    virtual void addFiles(const QList<QUrl>& urls) = 0;

    // --- Actions: one per command, each acting and following its rule by itself

    // The window's action of a command (EditorFileCommand::saveSelectedFiles); null for a
    // command it has none of. Asked while a menu is built, which holds the action from then on.
    virtual QAction* commandAction(CommandHandle command) const = 0;
    // Every action of the window.
    virtual QList<QAction*> commandActions() const = 0;
    // Whether one of the window's actions may run: its rule is asked now.
    virtual bool validateAction(QAction* action) const = 0;
    // Runs one of the window's actions when its rule, asked now, allows it.
    virtual void performAction(QAction* action) = 0;

    // --- The items that stand for something of their own

    // Whether the preset can be applied to the selected files now; applying it, when it can.
    virtual bool canApplyPreset(const std::shared_ptr<halvex::PresetItem>& preset) const = 0;
    virtual void applyPreset(const std::shared_ptr<halvex::PresetItem>& preset) = 0;

    // What a section item of the main menu does with the tags of its section of the chosen tag
    // set: restore, clear or copy them in the selected files, or export them as a CSV table of
    // every listed file.
    enum class SectionCommand { restoreTags, clearTags, copyTags, exportCSVTable };
    // Whether the command can act on the section's tags now; acting, when it can.
    virtual bool canApplySection(SectionCommand command, const QList<ostrak::TagName>& names) const = 0;
    virtual void applySection(SectionCommand command, const QList<ostrak::TagName>& names) = 0;
    // Why the command cannot act on the section's tags now; empty when it can, or has nothing to
    // say.
    virtual QString sectionOffReason(SectionCommand command, const QList<ostrak::TagName>& names) const
    {
        Q_UNUSED(command);
        Q_UNUSED(names);
        return {};
    }
};

} // namespace corvelle
