#include "app/AppController.h"

#include "app/ApplicationAlert.h"
#include "app/EngineConfigurator.h"
#include "app/LaunchLibrary.h"
#include "app/preferences/PreferencesController.h"
#include "app/QuitController.h"
#include "app/ShareFilesRelease.h"
#include "app/settings/AdvancedSettings.h"
#include "app/UserGuide.h"
#include "editor/EditorWindowController.h"
#include "engine/halvex/kit/KitDebugger.h"
#include "engine/halvex/kit/LibraryError.h"
#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/libraries/LibraryLoader.h"
#include "engine/ostrak/WriteStop.h"
#include "filemodel/ThumbnailQueue.h"
#include "keywords/KeywordManagerWindowController.h"
#include "photos/RCWindowController.h"
#include "platform/brisa/core/UserDefaults.h"
#include "platform/brisa/ui/MenuMnemonics.h"
#include "platform/brisa/ui/ScreenFit.h"
#include "platform/brisa/ui/WindowControl.h"
#include "presets/PresetManagerWindowController.h"
#include "sectionkit/EditorFileCommand.h"
#include "sectionkit/EditorSettings.h"
#include "tags/SectionPopUpMenu.h"
#include "widgets/CommandActions.h"
#include "widgets/desktop/UserNotificationCenter.h"
#include "widgets/LibraryErrorText.h"
#include "widgets/menus/PresetPopUpMenu.h"
#include "widgets/TextLocalizer.h"

#include <QAction>
#include <QEventLoop>
#include <QScopedValueRollback>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSessionManager>

#include <algorithm>

namespace corvelle {

namespace {

brisa::UserDefaults& defaults()
{
    return brisa::UserDefaults::standard();
}

QString applicationName()
{
    const QString name = QGuiApplication::applicationDisplayName();
    return name.isEmpty() ? QStringLiteral("Application") : name;
}

void bringForward(QWidget* window)
{
    if (!window)
        return;
    window->show();
    if (window->isMinimized())
        window->showNormal();
    window->raise();
    window->activateWindow();
}

void toggle(QWidget* window)
{
    if (window)
        brisa::WindowControl::toggleWindow(window);
}

// The editor window's commands that the application's open commands run.
const QList<std::pair<ApplicationCommands::Id, CommandHandle>> editorOpenCommands{
    {ApplicationCommands::openFiles, EditorFileCommand::openFilesFromFinder},
    {ApplicationCommands::openPhotos, EditorFileCommand::openFilesFromPhotos},
};

} // namespace

AppController::AppController(Environment environment, QObject* parent)
    : QObject(parent),
      environment_(std::move(environment)),
      documentOpener_([this] {
          showMetadataEditor();
          return editorWindowController();
      }, [this](const QStringList& paths) {
          showPhotosRemoteControl();
          for (const QString& path : paths)
              RCWindowController::shared().importProfiles(path);
      })
{
    if (!environment_.keyboardModifiers)
        environment_.keyboardModifiers = &QGuiApplication::queryKeyboardModifiers;
    if (!environment_.makeEditorWindow)
        environment_.makeEditorWindow = [] { return std::make_unique<EditorWindowController>(); };
    keywordManagerWindow_ = SharedWindow([] { return &KeywordManagerWindowController::shared(); });
    remoteControlWindow_ = SharedWindow([] { return &RCWindowController::shared(); });
    presetManagerWindow_ = SharedWindow([] { return &PresetManagerWindowController::shared(); });

    makeCommandActions();
    // The Help buttons of the windows' toolbars show the help and the about commands.
    toolbarItemHelpMenu_ = std::make_unique<QMenu>();
    toolbarItemHelpMenu_->setObjectName(QStringLiteral("ToolbarItemHelpMenu"));
    toolbarItemHelpMenu_->addAction(commandAction(help));
    toolbarItemHelpMenu_->addSeparator();
    toolbarItemHelpMenu_->addAction(commandAction(about));
    commands_->watch(toolbarItemHelpMenu_.get());
    connect(toolbarItemHelpMenu_.get(), &QMenu::aboutToShow, this,
            [menu = toolbarItemHelpMenu_.get()] { brisa::MenuMnemonics::assign(menu->actions()); });
    setCurrent(this);
    // Qt would end the application as the last window closes, without a question: the close
    // of that window asks first (eventFilter), and a window hidden some other way keeps it.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    qApp->installEventFilter(this);
    connect(qApp, &QGuiApplication::commitDataRequest, this, &AppController::commitData, Qt::DirectConnection);
}

AppController::~AppController()
{
    if (UserNotificationCenter::current().delegate() == this)
        UserNotificationCenter::current().setDelegate(nullptr);
}

// Launching

bool AppController::launch()
{
    if (!applicationWillFinishLaunching())
        return false;
    applicationDidFinishLaunching();
    return true;
}

bool AppController::applicationWillFinishLaunching()
{
    // Every window, from the first, opens within its screen whatever the scale.
    brisa::ScreenFit::watchWindows();
    updateLaunchStatistics();
    resetScrollPositions();
    setMainMenuTitles();
    configureEngines();
    becomeNotificationDelegate();
    startLoadingLibraries();
    checkOptionKey();
    return true;
}

// The libraries are read away from the window, which shows meanwhile; each is handed over to its
// manager as it arrives, in launch order, with its alert when it cannot be read.
void AppController::startLoadingLibraries()
{
    const QList<LaunchLibrary> libraries = LaunchLibrary::inLaunchOrder();
    QList<halvex::LibraryLoader::Read> reads;
    for (const LaunchLibrary& library : libraries) {
        library.beginLoading();
        reads << library.read;
    }
    halvex::LibraryLoader::shared().start(
        reads, [self = QPointer<AppController>(this), libraries](int index, const std::function<void()>& handOver) {
            if (self)
                return self->loadLibrary(libraries.at(index), handOver);
            // No one left to ask: the library is taken as it is.
            try {
                handOver();
            } catch (const halvex::LibraryError& error) {
                halvex::KitDebugger::shared().log(libraryErrorText(error));
            }
            return true;
        });
}

void AppController::applicationDidFinishLaunching()
{
    attachSectionMenus();
    attachPresetsMenu();
    showMetadataEditor();
    if (editorWindow_)
        interruptedSaveAlert_.windowShown(editorWindow_->window());
    finishedLaunching_ = true;
    const QList<QStringList> handOvers = std::exchange(pendingHandOvers_, {});
    for (const QStringList& paths : handOvers)
        takeHandOver(paths);
}

void AppController::updateLaunchStatistics()
{
    defaults().updateStatisticsAtLaunch();
}

void AppController::resetScrollPositions()
{
    defaults().set(Settings::fileSectionListScrollY(), -1.0);
    defaults().set(Settings::fileSectionGridScrollY(), -1.0);
}

void AppController::setMainMenuTitles()
{
    const QString name = applicationName();
    commandAction(about)->setText(localizedString(QStringLiteral("AboutGenericMenuItem"), {name}));
    commandAction(quit)->setText(localizedString(QStringLiteral("QuitGenericMainMenuItem"), {name}));
    commandAction(help)->setText(localizedString(QStringLiteral("HelpGenericMainMenuItem"), {name}));
    // A main menu made later gives them their mnemonics as it is built.
    if (mainMenu_)
        mainMenu_->assignMnemonics();
}

void AppController::configureEngines()
{
    EngineConfigurator::configure(defaults());
    // What saves of an earlier run left beside the files, when it ended before they did.
    interruptedSaveAlert_.lookThroughEarlierRuns();
    storageFailureAlerts_.watchTagDatabase();
    tagReaderSettingSubscriber_.subscribe(brisa::UserDefaults::didSetKeyNotification, &defaults(),
                                          [](const brisa::Notification& note) {
                                              if (brisa::UserDefaults::editedKeyName(note)
                                                  == Settings::tagReaderIdleSeconds().name())
                                                  EngineConfigurator::configureTagReaders(defaults());
                                              if (EngineConfigurator::judgesWith(brisa::UserDefaults::editedKeyName(note)))
                                                  EngineConfigurator::configureValueJudge(defaults());
                                          });
}

void AppController::becomeNotificationDelegate()
{
    UserNotificationCenter::current().setDelegate(this);
}

bool AppController::loadLibrary(const LaunchLibrary& library, const std::function<void()>& handOver)
{
    try {
        handOver();
        return true;
    } catch (const LaunchLibrary::SaveFailure& failure) {
        // The library is in; what was added while it loaded is kept, and saved by a later save.
        const QString reason = libraryErrorText(failure.error);
        halvex::KitDebugger::shared().log(reason);
        ApplicationAlert::run({QStringLiteral("LibrarySaveFailedAlert"), {QStringLiteral("OKButton")}, {}, reason},
                              QMessageBox::Warning, 0);
        return true;
    } catch (const halvex::LibraryError& error) {
        const QString reason = libraryErrorText(error);
        halvex::KitDebugger::shared().log(reason);
        const int quitButton = 0;
        const int answer = ApplicationAlert::run(
            {library.alertStem, {QStringLiteral("QuitButton"), QStringLiteral("ResetButton")}, {}, reason},
            QMessageBox::Warning);
        if (answer == quitButton) {
            // The libraries after this one are not read: nothing to wait for.
            terminateNow(false);
            return false;
        }
    }
    try {
        library.reset();
    } catch (const halvex::LibraryError& error) {
        // The library is empty for this run; its file stays as it was and is kept aside by the
        // next save. The user hears why, rather than finding it empty without a word.
        const QString reason = libraryErrorText(error);
        halvex::KitDebugger::shared().log(reason);
        ApplicationAlert::run({QStringLiteral("LibraryResetFailedAlert"), {QStringLiteral("OKButton")}, {}, reason},
                              QMessageBox::Warning, 0);
    }
    return true;
}

void AppController::checkOptionKey()
{
    if (!(environment_.keyboardModifiers() & Qt::AltModifier))
        return;
    defaults().set(Settings::enableDebuggingMode(), true);
    halvex::KitDebugger::shared().start();
}

// The section items of the Tags menu's restore, clear and copy submenus and of the CSV export
// submenu act on their section through the editor window, which outlives the menus.
void AppController::attachSectionMenus()
{
    using Section = EditorWindowInterface::SectionCommand;
    const QList<std::pair<QString, Section>> pairs{
        {MainMenu::copyTagsSectionMenuIdentifier, Section::copyTags},
        {MainMenu::restoreTagsSectionMenuIdentifier, Section::restoreTags},
        {MainMenu::clearTagsSectionMenuIdentifier, Section::clearTags},
        {MainMenu::csvExportTagsSectionMenuIdentifier, Section::exportCSVTable},
    };
    EditorWindowInterface* editor = editorWindowController();
    for (const auto& [identifier, command] : pairs) {
        auto* sections = qobject_cast<SectionPopUpMenu*>(mainMenu_->menu(identifier));
        if (!sections)
            continue;
        sections->setApplySection(
            [editor, command](const QList<ostrak::TagName>& names) { return editor->canApplySection(command, names); },
            [editor, command](const QList<ostrak::TagName>& names) { editor->applySection(command, names); });
        sections->setOffReason(
            [editor, command](const QList<ostrak::TagName>& names) { return editor->sectionOffReason(command, names); });
        sections->reload();
    }
}

// The preset manager and saving as a preset above the presets, which apply to the editor
// window's selected files.
void AppController::attachPresetsMenu()
{
    EditorWindowInterface* editor = editorWindowController();
    if (!presetsSeparatorItem_) {
        presetsSeparatorItem_ = new QAction(mainMenu_.get());
        presetsSeparatorItem_->setSeparator(true);
    }
    QList<QAction*> topItems{commandAction(ApplicationCommands::showPresetManager), presetsSeparatorItem_};
    if (QAction* save = mainMenu_->savePresetMenuItem())
        topItems << save;
    for (QMenu* menu : mainMenu_->menus()) {
        auto* presets = qobject_cast<PresetPopUpMenu*>(menu);
        if (!presets)
            continue;
        presets->setTopItems(topItems);
        presets->setApplyPreset([editor](const halvex::PresetItemPtr& preset) { return editor->canApplyPreset(preset); },
                                [editor](const halvex::PresetItemPtr& preset) { editor->applyPreset(preset); });
        presets->reloadItems();
    }
}

// Documents

void AppController::openDocuments(const QList<QUrl>& urls)
{
    documentOpener_.openDocuments(urls);
}

void AppController::openFiles(const QStringList& paths)
{
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(path);
    openDocuments(urls);
}

bool AppController::applicationOpenUntitledFile()
{
    showMetadataEditor();
    return true;
}

void AppController::takeHandOver(const QStringList& absolutePaths)
{
    if (!finishedLaunching_) {
        pendingHandOvers_ << absolutePaths;
        return;
    }
    if (absolutePaths.isEmpty())
        applicationOpenUntitledFile();
    else
        openFiles(absolutePaths);
}

void AppController::userNotificationCenterDidActivate()
{
    showMetadataEditor();
}

// Quitting

bool AppController::applicationShouldTerminate()
{
    return QuitController::shouldTerminate([] { return halvex::TaskManager::shared().isBusy(); },
                                           [this] {
                                               // A window never made holds no files.
                                               return editorWindow_ && editorWindow_->hasUnsavedChanges();
                                           });
}

bool AppController::isOpenWindow(const QWidget* window)
{
    if (!window || !window->isWindow() || !window->isVisible() || window->testAttribute(Qt::WA_DontShowOnScreen))
        return false;
    switch (window->windowType()) {
    case Qt::Window:
        return true;
    case Qt::Dialog:
        return window->windowModality() == Qt::NonModal && !window->parentWidget();
    default:
        return false;
    }
}

bool AppController::windowMayClose(QWidget* window)
{
    if (terminating_ || !finishedLaunching_ || !isOpenWindow(window))
        return true;
    const QWidgetList windows = QApplication::topLevelWidgets();
    const bool othersOpen =
        std::any_of(windows.cbegin(), windows.cend(), [window](const QWidget* other) {
            return other != window && isOpenWindow(other);
        });
    if (othersOpen)
        return true;
    if (!applicationShouldTerminate())
        return false;
    terminateNow();
    return true;
}

bool AppController::eventFilter(QObject* watched, QEvent* event)
{
    // Sent before a key press is matched against the shortcuts.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            refreshShortcutActions(QKeySequence(key->keyCombination()));
    }
    if (event->type() == QEvent::Close && watched->isWidgetType()) {
        if (!windowMayClose(static_cast<QWidget*>(watched))) {
            event->ignore();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void AppController::terminate()
{
    if (applicationShouldTerminate())
        terminateNow();
}

void AppController::terminateNow(bool waitForLibraries)
{
    if (finishingLibraries_)
        return;
    // From the moment the user said Quit nothing more is made, written or renamed beside their
    // files: a save under way stops where it is, each file keeping its old data or its new
    // whole, and what it made there goes now or at the next start.
    ostrak::WriteStop::stopAll();
    halvex::TaskManager::shared().cancelAll();
    // Nor does a picture still to be made, or a file still read on a slow share, hold the
    // program's end; and no picture asked for on the way out (a list repainted as its window
    // closes) starts a look at a file. The application object's end waits for what still runs.
    ThumbnailQueue::shared().stop(std::chrono::milliseconds(0));
    // What is still open for reading on a slow share is let go of now rather than as the
    // process ends: each close waits a round trip to the share, and here they run beside the
    // rest of the way out instead of after it. What opens meanwhile goes at the end.
    ShareFilesRelease::letGo();
    static const bool releasesShareFiles = [] {
        qAddPostRoutine(ShareFilesRelease::letGo);
        return true;
    }();
    Q_UNUSED(releasesShareFiles);
    if (waitForLibraries)
        finishLibraryLoading();
    saveKeywordLibrary();
    terminating_ = true;
    Q_EMIT terminated();
}

// What the user added to a library while it was read is written once the stored entries have
// arrived: quitting meanwhile waits for them, or it would be lost.
void AppController::finishLibraryLoading()
{
    halvex::LibraryLoader& loader = halvex::LibraryLoader::shared();
    if (!loader.isLoading())
        return;
    const QScopedValueRollback finishing(finishingLibraries_, true);
    QEventLoop wait;
    connect(&loader, &halvex::LibraryLoader::loadingChanged, &wait, [&wait](bool loading) {
        if (!loading)
            wait.quit();
    });
    if (loader.isLoading())
        wait.exec();
}

// The keyword window saves its changes as it loses the focus or closes; what it holds when the
// application ends is saved here.
void AppController::saveKeywordLibrary()
{
    KeywordManagerWindowController* keywords = KeywordManagerWindowController::existing();
    if (!keywords)
        return;
    if (const std::optional<QString> failure = keywords->saveItemsIfNeeded()) {
        halvex::KitDebugger::shared().log(*failure);
        ApplicationAlert::run({QStringLiteral("KeywordSaveDidFail"), {QStringLiteral("OKButton")}, {*failure}},
                              QMessageBox::Warning, 0);
    }
}

// The desktop's logout: the same questions; a refusal keeps the session open.
void AppController::commitData(QSessionManager& manager)
{
    if (!manager.allowsInteraction())
        return;
    const bool agreed = applicationShouldTerminate();
    manager.release();
    if (!agreed)
        manager.cancel();
}

// Windows

EditorWindowInterface* AppController::editorWindowController()
{
    if (!editorWindow_) {
        editorWindow_ = environment_.makeEditorWindow();
        for (const auto& [id, command] : editorOpenCommands)
            editorOpeners_.insert(id, editorWindow_->commandAction(command));
        // The main menu holds the window's actions and the application's, placed as it is built.
        mainMenu_ = std::make_unique<MainMenu>(*this, *editorWindow_);
        for (QMenu* menu : mainMenu_->menus())
            commands_->watch(menu);
        mainMenu_->attach(editorWindow_->window()->menuBar());
        // The open commands follow the window's from now on.
        commands_->refresh();
    }
    return editorWindow_.get();
}

MainMenu& AppController::mainMenu()
{
    editorWindowController();
    return *mainMenu_;
}

void AppController::showMetadataEditor()
{
    bringForward(editorWindowController()->window());
}

void AppController::toggleMetadataEditor()
{
    toggle(editorWindowController()->window());
}

void AppController::showPhotosRemoteControl()
{
    bringForward(remoteControlWindow_.window());
}

void AppController::togglePhotosRemoteControl()
{
    toggle(remoteControlWindow_.window());
}

void AppController::showPresetManager()
{
    bringForward(presetManagerWindow_.window());
}

void AppController::togglePresetManager()
{
    toggle(presetManagerWindow_.window());
}

void AppController::showKeywordManager()
{
    bringForward(keywordManagerWindow_.window());
}

void AppController::toggleKeywordManager()
{
    toggle(keywordManagerWindow_.window());
}

void AppController::openPreferences()
{
    PreferencesController::shared().showPreferences();
}

void AppController::showAbout()
{
    const QString name = applicationName();
    QWidget* parent = QApplication::activeWindow();
    QMessageBox::about(parent, localizedString(QStringLiteral("AboutGenericMenuItem"), {name}),
                       localizedString(QStringLiteral("AboutAppInformativeText"),
                                       {name, QStringLiteral(CORVELLE_VERSION)})
                           + QStringLiteral("\n\n") + localizedString(QStringLiteral("AboutAppPlacesCredit"))
                           + QStringLiteral("\n") + localizedString(QStringLiteral("AboutAppBaseMapCredit")));
}

// Commands

void AppController::makeCommandActions()
{
    commands_ = new CommandActions(this);
    // After a command has run, its check mark and the others' states follow.
    connect(commands_, &CommandActions::performed, commands_, [this] { commands_->refresh(); });
    const auto add = [this](Id id, const char* name, std::function<bool()> isEnabled, std::function<void()> run,
                            const QKeySequence& shortcut = {}, Qt::ShortcutContext context = Qt::ApplicationShortcut,
                            const QString& titleKey = {}, std::function<std::optional<bool>()> isChecked = {}) {
        Command command;
        command.handle = id;
        command.name = QString::fromLatin1(name);
        command.textKey = titleKey.isEmpty() ? Command::menuTextKey(command.name) : titleKey;
        command.shortcut = shortcut;
        command.isEnabled = std::move(isEnabled);
        command.isChecked = std::move(isChecked);
        command.run = std::move(run);
        QAction* action = commands_->add(std::move(command));
        action->setShortcutContext(context);
        setCommandAction(id, action);
        return action;
    };
    const auto always = [] { return true; };
    const auto hasActiveWindow = [] { return QApplication::activeWindow() != nullptr; };
    // The open commands run the editor window's action of the command (editorOpenCommands),
    // after bringing the window forward. It exists from the end of launching on; a shortcut
    // pressed before that does not make it ahead of the libraries.
    const auto opener = [this, &add](Id id, const char* name, const QKeySequence& shortcut) {
        add(id, name,
            [this, id] {
                QAction* open = editorOpeners_.value(id);
                return editorWindow_ && open && editorWindow_->validateAction(open);
            },
            [this, id] {
                QAction* open = editorOpeners_.value(id);
                if (!editorWindow_ || !open)
                    return;
                showMetadataEditor();
                editorWindow_->performAction(open);
            },
            shortcut, Qt::WindowShortcut);
    };
    using App = ApplicationCommands;
    opener(App::openFiles, "openFilesInFinder:", QKeySequence::Open);
    opener(App::openPhotos, "openFilesInPhotos:", QKeySequence(QStringLiteral("Ctrl+Shift+O")));
    // The editor window's own: every other window closes with the same key by itself, and two
    // actions of one key would leave it to neither.
    add(App::closeWindow, "performClose:", hasActiveWindow, [] { QApplication::activeWindow()->close(); },
        QKeySequence(QStringLiteral("Ctrl+W")), Qt::WindowShortcut);
    // Spelled out: the platform's own Quit key may be empty.
    add(App::quit, "terminate:", always, [this] { terminate(); }, QKeySequence(Qt::CTRL | Qt::Key_Q));
    add(App::preferences, "openPreferences:", always, [this] { openPreferences(); },
        QKeySequence(QStringLiteral("Ctrl+,")));
    add(App::minimizeWindow, "performMiniaturize:", hasActiveWindow,
        [] { QApplication::activeWindow()->showMinimized(); }, QKeySequence(QStringLiteral("Ctrl+M")));

    // Each shared window: a show command for the toolbars and buttons of the other windows, and
    // a toggle ticked while the window is shown, for the Window menu.
    const auto window = [&add](Id show, const char* showName, const char* showTitleKey, Id toggle,
                               const char* toggleName, std::function<bool()> isAvailable,
                               std::function<bool()> isVisible, std::function<void()> doShow,
                               std::function<void()> doToggle, const QKeySequence& toggleShortcut = {}) {
        add(show, showName, isAvailable, std::move(doShow), {}, Qt::WindowShortcut, QString::fromLatin1(showTitleKey));
        add(toggle, toggleName, std::move(isAvailable), std::move(doToggle), toggleShortcut, Qt::ApplicationShortcut, {},
            [isVisible]() -> std::optional<bool> { return isVisible(); });
    };
    window(App::showEditor, "showMetadataEditor:", "MainMenuShowMetadataEditor", App::toggleEditor,
           "toggleMetadataEditor:", always, [this] { return editorWindow_ && editorWindow_->window()->isVisible(); },
           [this] { showMetadataEditor(); }, [this] { toggleMetadataEditor(); }, QKeySequence(QStringLiteral("Ctrl+0")));
    window(App::showPresetManager, "showPresetManager:", "ShowPresetManagerTitle", App::togglePresetManager,
           "togglePresetManager:", [this] { return presetManagerWindow_.isAvailable(); },
           [this] { return presetManagerWindow_.isVisible(); }, [this] { showPresetManager(); },
           [this] { togglePresetManager(); });
    window(App::showKeywordManager, "showKeywordManager:", "MainMenuShowKeywordManager", App::toggleKeywordManager,
           "toggleKeywordManager:", [this] { return keywordManagerWindow_.isAvailable(); },
           [this] { return keywordManagerWindow_.isVisible(); }, [this] { showKeywordManager(); },
           [this] { toggleKeywordManager(); });
    window(App::showRemoteControl, "showPhotosRemoteControl:", "MainMenuShowPhotosRemoteControl",
           App::toggleRemoteControl, "togglePhotosRemoteControl:", [this] { return remoteControlWindow_.isAvailable(); },
           [this] { return remoteControlWindow_.isVisible(); }, [this] { showPhotosRemoteControl(); },
           [this] { togglePhotosRemoteControl(); });

    add(App::help, "showHelp:", always, [] { UserGuide::open(); }, QKeySequence::HelpContents);
    add(App::about, "orderFrontStandardAboutPanel:", always, [this] { showAbout(); });
    // Their titles, with the application's name, come at launch.
    for (const Id titledAtLaunch : {App::help, App::about, App::quit})
        commandAction(titledAtLaunch)->setText(QString());
    commands_->refresh();
}

const QList<QAction*>& AppController::commandActions() const
{
    return commands_->actions();
}

void AppController::refreshShortcutActions(const QKeySequence& pressed)
{
    for (QAction* action : commands_->actions()) {
        const QList<QKeySequence> shortcuts = action->shortcuts();
        if (std::any_of(shortcuts.cbegin(), shortcuts.cend(), [&pressed](const QKeySequence& shortcut) {
                return shortcut.matches(pressed) != QKeySequence::NoMatch;
            }))
            commands_->refresh(action);
    }
}

} // namespace corvelle
