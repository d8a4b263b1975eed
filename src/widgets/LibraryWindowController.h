#pragma once

#include "platform/brisa/ui/DynamicToolbarItem.h"
#include "platform/brisa/ui/DynamicToolbarItemContainer.h"
#include "platform/brisa/ui/DynamicTouchBar.h"
#include "platform/brisa/ui/DynamicTouchBarItem.h"
#include "widgets/CommandHandle.h"
#include "widgets/settings/SettingsKeyTypes.h"

#include <QDialog>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <functional>

namespace brisa {
class DynamicToolbar;
class DynamicToolbarItemSet;
} // namespace brisa

namespace veilcast {
class ProgressOverlay;
}

class QFileDialog;
class QMenu;

namespace corvelle {

class CommandActions;

// The frame of the windows that keep a library (presets, keywords, remote profiles): a table of
// commands, one QAction each with its rule, held by the window's toolbar, menus and touch bar;
// a title with a subtitle; the file panels of the import and export; and the one sheet that
// edits an item of the library at a time.
class LibraryWindowController : public QMainWindow {
    Q_OBJECT

public:
    // A library's files: their kind's name (a localisation key) and extension, and the settings
    // key of the folder last used for them.
    struct FileKind {
        QString nameKey;
        QString extension;
        const Settings::StringKey& folder;
    };

    explicit LibraryWindowController(QWidget* parent = nullptr);
    ~LibraryWindowController() override;

    // The window's command actions, in the order of its table.
    const QList<QAction*>& commandActions() const;

    brisa::DynamicToolbar& dynamicToolbar() const { return *toolbar_; }
    // Covers the window while a long operation runs (an import, an export, an apply).
    veilcast::ProgressOverlay& progressOverlay() const { return *progressOverlay_; }
    // The Files menu of the toolbar: the import and export commands.
    QMenu* toolbarItemFileMenu() const { return fileMenu_; }
    brisa::DynamicTouchBar& dynamicTouchBar() { return touchBar_; }

    // The title, the placeholder and the commands' states, from the library as it is now; each
    // command that ran calls it.
    virtual void updateInterface() = 0;

protected:
    // The command's action, named after the command and titled by the localised text of
    // `titleKey`; triggering it runs `run` when `isEnabled` agrees, then updates the window.
    QAction* addCommand(CommandHandle handle, const QString& name, const QString& titleKey,
                        std::function<bool()> isEnabled, std::function<void()> run);
    // Places the toolbar at the top of the window, fixed, titles under the icons.
    void installToolbar();
    // Sets every action's state from its rule, and refreshes the toolbar and the touch bar.
    void refreshCommands();
    // The menu (the Files menu, a row's menu) sets the actions' states from their rules just
    // before it opens.
    void watchMenu(QMenu* menu);
    // "Title — subtitle".
    void setTitles(const QString& title, const QString& subtitle);
    // A text shown over an empty list: clicks pass through it, in the placeholder colour.
    static void setUpPlaceholder(QWidget* placeholder);

    // A toolbar button that triggers the command's action and is enabled with it; a
    // navigational one stands at the toolbar's leading edge.
    void addToolbarCommand(brisa::DynamicToolbarItemSet& set, const QString& titleKey, const QString& symbol,
                           QAction* command, bool navigational = false);
    // The toolbar's Files and Help menu buttons, titled by `keyPrefix` + "Files" and "Help".
    void addToolbarMenus(brisa::DynamicToolbarItemSet& set, const QString& keyPrefix);
    // The toolbar of a window whose commands are plain buttons: create and delete; after a space,
    // edit and the menus. Titled by `keyPrefix` + "Create", "Delete", "Edit".
    void setUpToolbar(const QString& keyPrefix, QAction* create, QAction* remove, QAction* edit);
    // A touch-bar button showing the symbol that triggers the command's action, enabled with it.
    void addTouchBarCommand(brisa::DynamicTouchBarItemContainer& set, const QString& symbol, QAction* command);

    // The progress overlay over the window, titled by the two keys, until it is hidden.
    void showProgress(const QString& titleKey, const QString& subtitleKey);

    // The file panel of an import, opened as a sheet in the kind's last folder; `chosen`
    // receives the accepted file.
    QFileDialog* chooseFileToOpen(const QString& titleKey, const FileKind& kind,
                                  std::function<void(const QString& path)> chosen);
    // The same for an export, proposing the file named by `fileNameKey` with the kind's extension.
    QFileDialog* chooseFileToSave(const QString& titleKey, const FileKind& kind, const QString& fileNameKey,
                                  std::function<void(const QString& path)> chosen);

    // The sheet that edits an item while it is open.
    QDialog* editSheet() const { return editSheet_; }
    // Shows the sheet; `accepted` runs when the user confirms it. The window updates as it opens
    // and as it ends.
    void presentEditSheet(QDialog* sheet, std::function<void()> accepted);

private:
    brisa::DynamicToolbar* toolbar_;
    brisa::DynamicTouchBar touchBar_;
    CommandActions* commands_;
    QMenu* fileMenu_;
    veilcast::ProgressOverlay* progressOverlay_;
    QPointer<QDialog> editSheet_;
};

} // namespace corvelle
