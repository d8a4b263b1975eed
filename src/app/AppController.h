#pragma once

#include "app/DocumentOpener.h"
#include "app/InterruptedSaveAlert.h"
#include "app/MainMenu.h"
#include "app/SharedWindow.h"
#include "app/StorageFailureAlerts.h"
#include "editor/EditorWindowInterface.h"
#include "platform/brisa/core/NoteSubscriber.h"
#include "widgets/ApplicationCommands.h"
#include "widgets/desktop/UserNotificationCenterDelegate.h"

#include <QHash>
#include <QKeySequence>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>

class QMenu;
class QSessionManager;

namespace corvelle {

class CommandActions;
class LaunchLibrary;

// The application's controller: it starts the application (settings, engines, the five stored
// libraries, the Alt key), makes the application's commands (one QAction each with its rule,
// held by the main menu and reached by the windows through ApplicationCommands), owns the main
// menu, which it builds with the editor window and its actions, shows and toggles the shared
// windows, routes the documents handed over by the desktop or by a later launch, and asks
// before the application ends. Closing the last of its windows ends the application after the
// same questions as Quit; closing any other leaves it running. It tells the user of settings and
// caches that could not be stored (StorageFailureAlerts).
class AppController : public QObject, public UserNotificationCenterDelegate, public ApplicationCommands {
    Q_OBJECT

public:
    // What differs from one run to another: tests inject their own.
    struct Environment {
        // The keyboard modifiers held now; empty reads the keyboard.
        std::function<Qt::KeyboardModifiers()> keyboardModifiers;
        // Makes the editor window; empty makes the EditorWindowController.
        std::function<std::unique_ptr<EditorWindowInterface>()> makeEditorWindow;
    };

    explicit AppController(Environment environment = {}, QObject* parent = nullptr);
    ~AppController() override;

    // Both launch stages; true. The libraries arrive later (halvex::LibraryLoader), each with its
    // alert when it cannot be read: quitting there ends the application (terminated()) and the
    // later libraries are not handed over.
    bool launch();
    // Statistics, scroll positions, menu titles, engines, notification delegate, the loading of
    // the libraries begun, Alt key.
    bool applicationWillFinishLaunching();
    // The section submenus, the presets submenu, then the editor window.
    void applicationDidFinishLaunching();
    bool hasFinishedLaunching() const { return finishedLaunching_; }

    // Preset and tag-set files are imported after confirmation, remote-profile files in the
    // remote-profile window; other files and folders go to the editor window.
    void openDocuments(const QList<QUrl>& urls);
    void openFiles(const QStringList& paths);
    // Brings the editor window to the front.
    bool applicationOpenUntitledFile();
    // What a later launch handed over: its documents, or none, which brings the editor window
    // back. Kept until launching has finished.
    void takeHandOver(const QStringList& absolutePaths);

    // Asks about running tasks, then about unsaved changes. True when the application may end.
    bool applicationShouldTerminate();
    // Ends the application after applicationShouldTerminate() agreed.
    void terminate();
    bool isTerminating() const { return terminating_; }

    // The main menu, made with the editor window (made now when it is not yet).
    MainMenu& mainMenu();
    QMenu* toolbarItemHelpMenu() const override { return toolbarItemHelpMenu_.get(); }
    // The application's own command actions (ApplicationCommands), in the order of its table.
    const QList<QAction*>& commandActions() const;

    void showMetadataEditor();
    void toggleMetadataEditor();
    void showPhotosRemoteControl();
    void togglePhotosRemoteControl();
    void showPresetManager();
    void togglePresetManager();
    void showKeywordManager();
    void toggleKeywordManager();
    void openPreferences();

    // The editor window, made on first use, and with it the main menu that holds its actions.
    EditorWindowInterface* editorWindowController();
    EditorWindowInterface* existingEditorWindowController() const { return editorWindow_.get(); }

    void userNotificationCenterDidActivate() override;

    // The windows whose closing leaves the application without a window when no other is open:
    // main windows and dialogs of their own, shown; not sheets, alerts, panels or menus.
    static bool isOpenWindow(const QWidget* window);

Q_SIGNALS:
    // The application is to end now.
    void terminated();

protected:
    // The launch steps, in their order.
    virtual void updateLaunchStatistics();
    virtual void resetScrollPositions();
    virtual void setMainMenuTitles();
    virtual void configureEngines();
    virtual void becomeNotificationDelegate();
    // Runs, on the main thread, the hand-over of a library that was read. False when it could
    // not be read and the user chose to quit.
    virtual bool loadLibrary(const LaunchLibrary& library, const std::function<void()>& handOver);
    virtual void checkOptionKey();
    virtual void attachSectionMenus();
    virtual void attachPresetsMenu();

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // False when the user cancelled the quit that closing `window`, the last one, asks for.
    bool windowMayClose(QWidget* window);

    // The application's commands, each with its rule, made once.
    void makeCommandActions();
    // The application's actions whose key is pressed: their rules are asked before it is matched.
    void refreshShortcutActions(const QKeySequence& pressed);
    void commitData(QSessionManager& manager);
    // Unless told otherwise, waits for the libraries still being read, which then save what was
    // added to them meanwhile.
    void terminateNow(bool waitForLibraries = true);
    void startLoadingLibraries();
    void finishLibraryLoading();
    void saveKeywordLibrary();
    void showAbout();

    Environment environment_;
    CommandActions* commands_ = nullptr;
    std::unique_ptr<QMenu> toolbarItemHelpMenu_;
    std::unique_ptr<EditorWindowInterface> editorWindow_;
    // The editor window's actions that the open commands run, once it is made.
    QHash<Id, QPointer<QAction>> editorOpeners_;
    // Holds the editor window's actions: it goes before the window.
    std::unique_ptr<MainMenu> mainMenu_;
    brisa::NoteSubscriber tagReaderSettingSubscriber_;
    StorageFailureAlerts storageFailureAlerts_;
    // What a save of an earlier run that ended first came to, told over the editor window.
    InterruptedSaveAlert interruptedSaveAlert_;
    SharedWindow remoteControlWindow_;
    SharedWindow presetManagerWindow_;
    SharedWindow keywordManagerWindow_;
    DocumentOpener documentOpener_;
    QList<QStringList> pendingHandOvers_;
    QPointer<QAction> presetsSeparatorItem_;
    bool finishedLaunching_ = false;
    bool terminating_ = false;
    bool finishingLibraries_ = false;
};

} // namespace corvelle
