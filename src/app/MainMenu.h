#pragma once

#include "widgets/ApplicationCommands.h"

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>

class QAction;
class QMenu;
class QMenuBar;

namespace corvelle {

class EditorWindowInterface;

// The application's main menu: its top-level menus in menu-bar order, shown in the menu bar of
// the editor window. Each command item is an action of the application (ApplicationCommands) or
// of the editor window, placed by its command's handle when the menu is built
// (EditorTagCommand::copyEXIFTags), titled and keyed by its row. The actions act and follow their
// rules by themselves: the menu only holds them. The menus belong to this object.
class MainMenu : public QObject {
    Q_OBJECT

public:
    // Identifiers (object names) of the menus that start-up fills.
    static const QString copyTagsSectionMenuIdentifier;
    static const QString restoreTagsSectionMenuIdentifier;
    static const QString clearTagsSectionMenuIdentifier;
    static const QString csvExportTagsSectionMenuIdentifier;
    static const QString presetsMenuIdentifier;

    // The application's own commands are the actions of `application`, the others those of
    // `editor`, each looked up once, as it is placed; both outlive the menu.
    MainMenu(const ApplicationCommands& application, const EditorWindowInterface& editor, QObject* parent = nullptr);
    ~MainMenu() override;

    const QList<QMenu*>& menus() const { return menus_; }
    void attach(QMenuBar* bar) const;

    // The first item of `command`; null when there is none.
    QAction* item(CommandHandle command) const;
    // Every command item, in menu order (depth first).
    QList<QAction*> items() const;
    // The menu with this identifier; null when there is none.
    QMenu* menu(const QString& identifier) const;

    QAction* aboutAppMenuItem() const { return aboutAppMenuItem_; }
    QAction* quitAppMenuItem() const { return quitAppMenuItem_; }
    QAction* helpAppMenuItem() const { return helpAppMenuItem_; }
    // The editor window's save-as-preset action, titled for the Presets menu, which shows it at
    // its top once launched; null when the window has none.
    QAction* savePresetMenuItem() const { return savePresetMenuItem_; }

    // Alt mnemonics for the menu bar's titles and every item without one, unique within each
    // menu; the items that have one keep it.
    void assignMnemonics();

private:
    // A new plain menu unless `menu` is given; the main menu owns it.
    QMenu* addMenu(const QString& titleKey, QMenu* menu = nullptr);
    // A new plain submenu unless `menu` is given (made as a child of `parent`).
    QMenu* addSubmenu(QMenu* parent, const QString& titleKey, const QString& identifier = {}, QMenu* menu = nullptr);
    // Places the editor window's action of the command, with the title and shortcut of its row;
    // none when the window has no action of the command.
    QAction* addItem(QMenu* menu, CommandHandle command);
    // The action of a command of the application as a whole.
    QAction* addApplicationAction(QMenu* menu, ApplicationCommands::Id command);
    void watch(QMenu* menu);

    void buildFileMenu();
    void buildEditMenu();
    void buildTagsMenu();
    void buildImageMenu();
    void buildDateMenu();
    void buildLocationMenu();
    void buildPresetsMenu();
    void buildViewMenu();
    void buildWindowMenu();
    void buildHelpMenu();

    const ApplicationCommands& application_;
    const EditorWindowInterface& editor_;
    QList<QMenu*> menus_;
    QAction* aboutAppMenuItem_ = nullptr;
    QAction* quitAppMenuItem_ = nullptr;
    QAction* helpAppMenuItem_ = nullptr;
    QAction* preferencesMenuItem_ = nullptr;
    QAction* savePresetMenuItem_ = nullptr;
};

} // namespace corvelle
