#pragma once

#include "widgets/CommandHandle.h"

#include <QHash>

class QAbstractButton;
class QAction;
class QMenu;

namespace corvelle {

// The commands of the application as a whole (opening files, the shared windows, the
// preferences, help, quitting), one QAction each, made once by the application with its rule.
// The windows and their buttons reach these actions here without knowing the application
// object, and hold them: a button triggers the action and follows its enabled state.
class ApplicationCommands {
public:
    enum Id {
        openFiles,
        openPhotos,
        closeWindow,
        quit,
        preferences,
        minimizeWindow,
        showEditor,
        toggleEditor,
        showPresetManager,
        togglePresetManager,
        showKeywordManager,
        toggleKeywordManager,
        showRemoteControl,
        toggleRemoteControl,
        help,
        about,
    };
    // Its values are command handles.
    friend constexpr bool isCommandEnum(Id) { return true; }

    virtual ~ApplicationCommands();

    // The running application's commands; null when there is none (a window under test).
    static ApplicationCommands* current();
    // The running application's action of the command; null without one.
    static QAction* action(Id command);
    // The button triggers the running application's action of the command and is enabled with
    // it; without an application it stays disabled.
    static void bindButton(QAbstractButton* button, Id command);

    QAction* commandAction(Id command) const { return actions_.value(command); }
    // The menu that the Help buttons of the windows' toolbars show.
    virtual QMenu* toolbarItemHelpMenu() const = 0;

protected:
    // The application registers itself once it is made, and leaves when it ends.
    static void setCurrent(ApplicationCommands* commands);
    // Each command's action, set once as the application makes it.
    void setCommandAction(Id command, QAction* action) { actions_.insert(command, action); }

private:
    QHash<Id, QAction*> actions_;
};

} // namespace corvelle
