#include "editor/EditorWindowController.h"

#include "editionmodel/TagRowContentProvider.h"
#include "editor/EditorCommandOffReasons.h"
#include "editor/EditorCopyCutPasteActions.h"
#include "editor/EditorFileActions.h"
#include "editor/EditorImageActions.h"
#include "editor/EditorImportExportActions.h"
#include "editor/EditorLocationActions.h"
#include "editor/EditorPresetActions.h"
#include "editor/EditorPreviewViewController.h"
#include "editor/EditorRefusedEditsAlert.h"
#include "editor/EditorTagActions.h"
#include "editor/EditorTagBlockActions.h"
#include "editor/EditorTagEditingPresenter.h"
#include "editor/EditorTagPanelActions.h"
#include "editor/EditorTaskReports.h"
#include "editor/EditorViewActions.h"
#include "editor/EditorWelcomeViewController.h"
#include "editor/OpenPanel.h"
#include "editor/TagEditingPresenter.h"
#include "engine/halvex/kit/KitSettings.h"
#include "engine/halvex/libraries/PhotosAppAuthorizer.h"
#include "engine/halvex/libraries/TagSetManager.h"
#include "engine/halvex/tables/TagValueTable.h"
#include "engine/ostrak/TagDatabaseLoader.h"
#include "filebrowser/FileImportOptionsViewController.h"
#include "filebrowser/QuickLookWindowController.h"
#include "filemodel/EditorSession.h"
#include "filemodel/MetadataFileList.h"
#include "filemodel/MetadataFileListModel.h"
#include "filemodel/MetadataFileListSelectionModel.h"
#include "filemodel/settings/EditionSettings.h"
#include "filemodel/settings/FileModelSettings.h"
#include "map/EditorMapViewController.h"
#include "mediainfo/EditorMediaInfoActions.h"
#include "photos/OpenPhotosWindowController.h"
#include "platform/brisa/core/UserDefaults.h"
#include "platform/brisa/ui/DynamicToolbar.h"
#include "platform/brisa/ui/FilledSubview.h"
#include "platform/brisa/ui/MenuMnemonics.h"
#include "platform/brisa/ui/SheetPresenter.h"
#include "platform/brisa/ui/UserKeychain.h"
#include "sectionkit/EditorAlert.h"
#include "sectionkit/EditorFileCommand.h"
#include "sectionkit/EditorFileListBarController.h"
#include "sectionkit/EditorSettings.h"
#include "sectionkit/EditorViewCommand.h"
#include "sectionkit/FileUrlDragData.h"
#include "tags/EditorRawViewController.h"
#include "tags/EditorTagsViewController.h"
#include "widgets/CommandActions.h"
#include "widgets/desktop/DesktopApplication.h"
#include "widgets/FileDialogFolder.h"
#include "widgets/FormTexts.h"
#include "widgets/TextLocalizer.h"
#include "widgets/WindowGeometry.h"

#include "ui_EditorWindow.h"

#include <QApplication>
#include <QDropEvent>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QToolBar>

namespace corvelle {

EditorWindowController::EditorWindowController()
    : metadataFileList_(std::make_unique<MetadataFileList>())
    , copyCutPasteActions_(std::make_unique<EditorCopyCutPasteActions>(*this))
    , fileActions_(std::make_unique<EditorFileActions>(*this))
    , viewActions_(std::make_unique<EditorViewActions>(*this))
    , presetActions_(std::make_unique<EditorPresetActions>(*this))
    , mediaInfoActions_(std::make_unique<EditorMediaInfoActions>(*this))
    , imageActions_(std::make_unique<EditorImageActions>(*this))
    , importExportActions_(std::make_unique<EditorImportExportActions>(*this))
    , locationActions_(std::make_unique<EditorLocationActions>(*this))
    , tagActions_(std::make_unique<EditorTagActions>(*this))
    , tagBlockActions_(std::make_unique<EditorTagBlockActions>(*this))
    , tagPanelActions_(std::make_unique<EditorTagPanelActions>(*this))
    , openFilesMenu_(std::make_unique<QMenu>())
    , fileListModel_(std::make_unique<MetadataFileListModel>(metadataFileList_.get()))
    , fileSelectionModel_(std::make_unique<MetadataFileListSelectionModel>(fileListModel_.get()))
    , session_(std::make_unique<EditorSession>(*metadataFileList_))
    , tagValueTable_(std::make_unique<halvex::TagValueTable>(
          halvex::TagValueTable::Request(halvex::TagSetManager::Domain::chosen, TagRowContentProvider::make())))
{
    // Every column of the window's file tables from the start: the tables show and hide theirs,
    // and the model, with the selection on it, never changes for them. Their titles are the tags'
    // own, from the tag database: a window made before it is there has them as it comes, before
    // any file can open.
    const auto setColumns = [this] {
        fileListModel_->setColumns(EditorFileListBarController::modelColumns(EditorFileListBarController::knownCellTypes()));
    };
    if (ostrak::TagDatabaseLoader::isDatabaseReady()) {
        setColumns();
    } else {
        connect(&ostrak::TagDatabaseLoader::shared(), &ostrak::TagDatabaseLoader::stateChanged, this,
                [this, setColumns, done = std::make_shared<bool>(false)] {
                    if (*done || !ostrak::TagDatabaseLoader::isDatabaseReady())
                        return;
                    *done = true;
                    setColumns();
                });
    }
    window_ = std::make_unique<QMainWindow>();
    ui_ = std::make_unique<Ui::EditorWindow>();
    ui_->setupUi(window_.get());
    FormTexts::localize(window_.get());
    attachToWindow(window_.get());
    window_->setAcceptDrops(true);
    window_->installEventFilter(this);
    commandActions_ = std::make_unique<CommandActions>(window_.get(), CommandActions::Refresh::scheduled);
    // The command families in their order (a command two families list is the earlier one's):
    // copy, cut and paste, the file commands, the Tags menu's, ..., the view commands last.
    for (const EditorCommandFamily* family : std::initializer_list<const EditorCommandFamily*>{
             copyCutPasteActions_.get(), fileActions_.get(), tagActions_.get(), tagBlockActions_.get(),
             tagPanelActions_.get(), mediaInfoActions_.get(), imageActions_.get(), locationActions_.get(),
             importExportActions_.get(), presetActions_.get(), viewActions_.get()}) {
        // Each command that is off says why.
        for (const Command& command : family->commands())
            commandActions_->add(EditorCommandOffReasons::withReasons(*this, command));
    }
    quickLookAction_ = commandAction(EditorViewCommand::toggleQuickLook);
    connect(commandActions_.get(), &CommandActions::refreshed, this, &EditorWindowHost::actionsRefreshed);
    for (const EditorFileCommand command :
         {EditorFileCommand::openFilesFromFinder, EditorFileCommand::openFilesFromPhotos})
        openFilesMenu_->addAction(commandAction(command));
    commandActions_->watch(openFilesMenu_.get());
    fileContextualMenu_ = std::make_unique<QMenu>();
    for (const CommandHandle command : EditorFileActions::contextualMenuCommands()) {
        if (QAction* action = commandAction(command))
            fileContextualMenu_->addAction(action);
    }
    commandActions_->watch(fileContextualMenu_.get());
    // Shown on its own, without the main menu that names the items, it gives them mnemonics.
    connect(fileContextualMenu_.get(), &QMenu::aboutToShow, this,
            [menu = fileContextualMenu_.get()] { brisa::MenuMnemonics::assign(menu->actions()); });
    // Window systems here say nothing of a resize by the user starting or ending: a run of
    // resizes with no pause longer than this is taken as one.
    liveResizeEnd_.setSingleShot(true);
    liveResizeEnd_.setInterval(liveResizePause);
    connect(&liveResizeEnd_, &QTimer::timeout, this, [this] {
        if (editorViewController_)
            editorViewController_->windowDidEndLiveResize();
    });
    containerView_ = ui_->containerView;

    dynamicToolbar_ = new brisa::DynamicToolbar(this);
    dynamicToolbar_->setCenteredItemIdentifier(EditorViewController::centeredItemIdentifier);
    QToolBar* toolbar = dynamicToolbar_->toolbar();
    toolbar->setMovable(false);
    toolbar->setFloatable(false);
    window_->addToolBar(toolbar);
    WindowGeometry::keep(window_.get(), Settings::editorWindowGeometry());

    preferredSection_ = brisa::UserDefaults::standard().value(Settings::lastContentSection());
    editorViewController_ = new EditorWelcomeViewController(this);
    QPointer<EditorWindowController> weakSelf(this);
    dynamicToolbar_->setItemSetProvider([weakSelf]() -> brisa::DynamicToolbarItemSet* {
        if (!weakSelf || !weakSelf->editorViewController_)
            return nullptr;
        return &weakSelf->editorViewController_->toolbarItemSet();
    });
    brisa::FilledSubview::setFilledSubview(containerView_, editorViewController_);
    editorViewController_->focusFileBar();
    editorViewController_->updateInterface();

    connect(metadataFileList_.get(), &MetadataFileList::filesChanged, this, &EditorWindowController::fileListDidChangeFiles);
    session_->setImportOptionsQuestion([this](std::function<void(bool)> answer) { askImportOptions(std::move(answer)); });
    session_->setDecodingPasswordQuestion([this](EditorSession::PasswordAnswer answer) {
        brisa::UserKeychain::standard().readAsync(
            decodingPasswordKeychainName(), this,
            [answer = std::move(answer)](const brisa::KeychainResult& result) { answer(result.password); });
    });
    session_->setPhotosReplaceQuestion([this](std::function<void(bool)> answer) { askToReplacePhotos(std::move(answer)); });
    taskReports_ = new EditorTaskReports(this, this);
    taskReports_->startObserving();
    // An edit that no save could write is not made, and said so at once.
    new EditorRefusedEditsAlert(this, this);
    // How the window's own opens and saves ended, it learns from its session.
    connect(session_.get(), &EditorSession::importFinished, taskReports_, &EditorTaskReports::sessionTaskDidEnd);
    connect(session_.get(), &EditorSession::saveFinished, taskReports_, &EditorTaskReports::sessionTaskDidEnd);
    // The actions' states follow the files and the selection, the tasks and the settings; the
    // section is followed by updateInterface().
    const auto refresh = [this] { scheduleCommandRefresh(); };
    connect(metadataFileList_.get(), &MetadataFileList::filesChanged, this, refresh);
    // A task's start is asked about as it ends, or once it has run for a moment.
    connect(&halvex::TaskManager::shared(), &halvex::TaskManager::taskAdded, this, [this] {
        if (commandActions_)
            commandActions_->taskStarted();
    });
    connect(&halvex::TaskManager::shared(), &halvex::TaskManager::taskRemoved, this, [this] {
        if (commandActions_)
            commandActions_->taskEnded();
    });
    commandSettingsSubscriber_.subscribe(brisa::UserDefaults::didSetKeyNotification, &brisa::UserDefaults::standard(),
                                         [this](const brisa::Notification&) { scheduleCommandRefresh(); });
    // A remote profile is applied to the files selected here.
    halvex::PhotosAppAuthorizer::setSelectionSource([self = QPointer<EditorWindowController>(this)] {
        return self && self->metadataFileList() ? halvex::TagEditorList(self->metadataFileList()->selectedEditors())
                                                : halvex::TagEditorList();
    });
    updateInterface();
    // The actions start in the states their rules give.
    refreshCommandActions();
}

QItemSelectionModel* EditorWindowController::fileSelectionModel() const
{
    return fileSelectionModel_.get();
}

EditorWindowController::~EditorWindowController()
{
    // The window outlives this object's own members: the events of its closing must not reach
    // the filter below, nor the resize timer.
    window_->removeEventFilter(this);
    liveResizeEnd_.stop();
    // No rule is asked while the parts it reads go.
    commandActions_.reset();
    disconnect(metadataFileList_.get(), nullptr, this, nullptr);
    disconnect(&halvex::TaskManager::shared(), nullptr, this, nullptr);
    taskReports_->stopObserving();
    // Its panel goes before the list it shows.
    quickLookWindowController_.reset();
    if (editorViewController_) {
        editorViewController_->stopObserving();
        delete editorViewController_;
    }
}

QWidget* EditorWindowController::window() const
{
    return window_.get();
}

QMainWindow* EditorWindowController::window()
{
    return window_.get();
}

EditorWindowController::InterfaceUpdateBatch::InterfaceUpdateBatch(EditorWindowController* controller)
    : controller_(controller)
{
    if (controller_)
        ++controller_->interfaceBatchDepth_;
}

EditorWindowController::InterfaceUpdateBatch::~InterfaceUpdateBatch()
{
    if (!controller_ || --controller_->interfaceBatchDepth_ > 0)
        return;
    if (std::exchange(controller_->interfaceUpdatePending_, false))
        controller_->updateInterface();
}

void EditorWindowController::updateInterface()
{
    if (interfaceBatchDepth_ > 0) {
        interfaceUpdatePending_ = true;
        return;
    }
    if (!window_ || !editorViewController_)
        return;
    const QString title = editorViewController_->windowTitle();
    const QString subtitle = editorViewController_->windowSubtitle();
    // A window has one title line: a section that hides its title (the application's name) puts
    // its subtitle first, "3 files — Corvelle" as desktops title a document's window.
    if (editorViewController_->windowTitleVisibility() == EditorViewController::WindowTitleVisibility::hidden)
        window_->setWindowTitle(subtitle.isEmpty() ? title : subtitle + QStringLiteral(" — ") + title);
    else
        window_->setWindowTitle(subtitle.isEmpty() ? title : title + QStringLiteral(" — ") + subtitle);
    dynamicToolbar_->reloadDisplayedItems();
    scheduleCommandRefresh();
}

// --- Sections

void EditorWindowController::setContentSection(EditorContentSection section)
{
    // The new section and its parts ask for the window to be updated as they are made: it is,
    // once, when this ends.
    const InterfaceUpdateBatch batch(this);
    // The section switches' check marks follow the choice even when the section stays.
    const auto refresh = qScopeGuard([this] { scheduleCommandRefresh(); });
    // The choice is remembered even while the list is empty: the files that arrive next open in it.
    if ((section == EditorContentSection::preview || section == EditorContentSection::tags
         || section == EditorContentSection::map)
        && section != preferredSection_) {
        preferredSection_ = section;
        brisa::UserDefaults::standard().set(Settings::lastContentSection(), preferredSection_);
    }
    EditorContentSection target = metadataFileList_->hasFiles() ? section : EditorContentSection::welcome;
    // A section whose view is not there is shown as the preview of the files.
    if (!hasSectionView(target))
        target = EditorContentSection::preview;
    if (target == effectiveSection_)
        return;
    effectiveSection_ = target;
    installEditorViewController(effectiveSection_);
}

QHash<EditorContentSection, EditorWindowController::SectionViewFactory>& EditorWindowController::sectionViewFactories()
{
    static QHash<EditorContentSection, SectionViewFactory> factories{
        {EditorContentSection::welcome, [](EditorWindowHost* host) { return new EditorWelcomeViewController(host); }},
        {EditorContentSection::preview, [](EditorWindowHost* host) { return new EditorPreviewViewController(host); }},
        {EditorContentSection::tags, [](EditorWindowHost* host) { return new EditorTagsViewController(host); }},
        {EditorContentSection::map, [](EditorWindowHost* host) { return new EditorMapViewController(host); }},
        {EditorContentSection::raw, [](EditorWindowHost* host) { return new EditorRawViewController(host); }},
    };
    return factories;
}

void EditorWindowController::setSectionViewFactory(EditorContentSection section, SectionViewFactory factory)
{
    if (factory)
        sectionViewFactories().insert(section, std::move(factory));
    else if (section != EditorContentSection::welcome && section != EditorContentSection::preview)
        sectionViewFactories().remove(section);
}

namespace {

std::shared_ptr<EditorTagEditingPresenter>& sharedTagEditingPresenter()
{
    // The tags section's editing windows, unless a caller puts others in their place.
    static std::shared_ptr<EditorTagEditingPresenter> presenter = std::make_shared<TagEditingPresenter>();
    return presenter;
}

} // namespace

void EditorWindowController::setTagEditingPresenter(std::shared_ptr<EditorTagEditingPresenter> presenter)
{
    sharedTagEditingPresenter() = std::move(presenter);
}

EditorTagEditingPresenter* EditorWindowController::tagEditingPresenter()
{
    return sharedTagEditingPresenter().get();
}

bool EditorWindowController::hasSectionView(EditorContentSection section)
{
    return sectionViewFactories().contains(section);
}

void EditorWindowController::installEditorViewController(EditorContentSection section)
{
    if (section == viewSection_)
        return;
    EditorViewController* old = editorViewController_;
    old->saveScrollPosition();
    editorViewController_ = sectionViewFactories().value(section)(this);
    viewSection_ = section;
    brisa::FilledSubview::setFilledSubview(containerView_, editorViewController_);
    old->stopObserving();
    old->deleteLater();
    updateInterface();
    editorViewController_->focusFileBar();
    editorViewController_->updateInterface();
    editorViewController_->restoreScrollPosition();
}

void EditorWindowController::fileListDidChangeFiles()
{
    // The tag rows follow the selected files.
    halvex::TagValueTable::Request request = tagValueTable_->latestRequest();
    request.editors = metadataFileList_->selectedEditors();
    tagValueTable_->reload(request);
    QPointer<EditorWindowController> weakSelf(this);
    QTimer::singleShot(0, this, [weakSelf] {
        if (!weakSelf)
            return;
        weakSelf->setContentSection(weakSelf->preferredSection_);
        // The toolbar's rules follow the files and the selection.
        weakSelf->updateInterface();
    });
}

// --- Opening

void EditorWindowController::openFilesFromFinder()
{
    if (!window_)
        return;
    QStringList patterns;
    for (const QString& type : halvex::KitSettings::shared().supportedFileTypes())
        patterns << QStringLiteral("*.") + type.toLower() << QStringLiteral("*.") + type;
    // One panel for the window, made at its first use and kept: it opens where it was left, and
    // is not deleted while its file system model may still be at work.
    if (!openPanel_) {
        openPanel_ = new OpenPanel(window_.get());
        FileDialogFolder::follow(openPanel_, Settings::openMediaLastFolder());
    }
    OpenPanel* dialog = openPanel_;
    dialog->setNameFilter(localizedString(QStringLiteral("OpenPanelMediaFilesFilter")) + QStringLiteral(" (")
                          + patterns.join(QLatin1Char(' ')) + QLatin1Char(')'));
    QPointer<QFileDialog> weakDialog(dialog);
    brisa::SheetPresenter::presentKeptSheet(window_.get(), dialog, [this, weakDialog](int returnCode) {
        if (!weakDialog)
            return;
        const QList<QUrl> urls = weakDialog->selectedUrls();
        if (returnCode == 1 && !urls.isEmpty())
            addFiles(urls);
    });
}

void EditorWindowController::openFilesFromPhotos()
{
    if (!window_)
        return;
    auto* sheet = new OpenPhotosWindowController(window_.get());
    QPointer<OpenPhotosWindowController> weakSheet(sheet);
    brisa::SheetPresenter::presentSheet(window_.get(), sheet, [this, weakSheet](int returnCode) {
        if (!weakSheet)
            return;
        const QList<halvex::TagStorageSource> chosen = weakSheet->sources();
        // The session opens only the files that are not open yet.
        if (returnCode == 1 && !chosen.isEmpty())
            importFiles(chosen);
    });
}

bool EditorWindowController::canActOnSelectedFiles() const
{
    return fileActions_->canActOnSelectedFiles();
}

bool EditorWindowController::canEditLocations() const
{
    return locationActions_->canEditLocations();
}

void EditorWindowController::addFiles(const QList<QUrl>& urls)
{
    // A drop between rows names where its own files go: taken now, so that it is neither left
    // behind for other files nor used by an import that ends first.
    const std::optional<int> dropIndex = editorViewController_ ? editorViewController_->takePendingDropIndex() : std::nullopt;
    session_->addFiles(urls, dropIndex);
}

void EditorWindowController::askImportOptions(std::function<void(bool)> answer)
{
    // A sheet closed any other way than by its Continue button opens nothing at all.
    auto* options = new FileImportOptionsViewController(this);
    QPointer<FileImportOptionsViewController> weakOptions(options);
    const auto ended = [weakOptions, answer](int returnCode) {
        if (weakOptions)
            weakOptions->deleteLater();
        answer(returnCode == 1);
    };
    if (!brisa::SheetPresenter::presentContentSheet(window_.get(), options->view(), ended))
        ended(0);
}

void EditorWindowController::importFiles(const QList<halvex::TagStorageSource>& sources)
{
    session_->importFiles(sources);
}

void EditorWindowController::addTagEditors(const QList<std::shared_ptr<halvex::TagEditor>>& editors)
{
    session_->addTagEditors(editors);
}

// --- Saving

bool EditorWindowController::hasUnsavedChanges() const
{
    return session_->hasUnsavedChanges();
}

bool EditorWindowController::canSaveAllEditedFiles() const
{
    return effectiveSection_ != EditorContentSection::raw && hasUnsavedChanges();
}

bool EditorWindowController::canSaveSelectedFiles() const
{
    if (effectiveSection_ == EditorContentSection::raw)
        return false;
    for (const std::shared_ptr<halvex::TagEditor>& editor : metadataFileList_->selectedEditors()) {
        if (editor->hasEdits())
            return true;
    }
    return false;
}

void EditorWindowController::saveAllEditedFiles()
{
    if (!canSaveAllEditedFiles())
        return;
    QList<std::shared_ptr<halvex::TagEditor>> editors;
    for (const MetadataFilePointer& file : metadataFileList_->files())
        editors << file->editor();
    saveFiles(editors);
}

void EditorWindowController::saveSelectedFiles()
{
    if (canSaveSelectedFiles())
        saveFiles(metadataFileList_->selectedEditors());
}

void EditorWindowController::saveFiles(const QList<std::shared_ptr<halvex::TagEditor>>& editors)
{
    // A value being typed is committed first: editors commit when they lose the focus.
    if (window_ && window_->focusWidget())
        window_->focusWidget()->clearFocus();
    if (session_->saveFiles(editors) == EditorSession::SaveOutcome::cannotSaveWhileEditing) {
        brisa::SheetPresenter::safeBeginSheetModal(
            EditorAlert::make(QStringLiteral("CannotSaveWhileEditing"), {QStringLiteral("CannotSaveWhileEditingOKButton")}),
            window_.get(), {});
    }
}

void EditorWindowController::askToReplacePhotos(std::function<void(bool)> answer)
{
    QMessageBox* alert = EditorAlert::make(QStringLiteral("ReplacePhotosWarning"), {QStringLiteral("ReplacePhotosWarningContinueButton"),
                                                                           QStringLiteral("ReplacePhotosWarningCancelButton")});
    QAbstractButton* confirm = EditorAlert::firstButton(alert);
    if (!brisa::SheetPresenter::safeBeginSheetModal(alert, window_.get(), [confirm, answer](QAbstractButton* clicked) {
            answer(clicked == confirm);
        }))
        answer(false);
}

// --- Window parts

QuickLookWindowController& EditorWindowController::quickLookWindowController() const
{
    if (!quickLookWindowController_) {
        quickLookWindowController_ = std::make_unique<QuickLookWindowController>(metadataFileList_.get());
        quickLookWindowController_->setAnchorWindow(window_.get());
        // The key that shows it hides it while it has the focus.
        quickLookWindowController_->addWindowAction(quickLookAction_);
    }
    return *quickLookWindowController_;
}

veilcast::MessageOverlay& EditorWindowController::messageOverlay() const
{
    return taskReports_->messageOverlay();
}

void EditorWindowController::showTagAddedOverlay()
{
    taskReports_->showTagAddedOverlay();
}

// --- Predicates

std::optional<bool> EditorWindowController::showsSectionColumnsInFileList() const
{
    if (const Settings::BoolKey* key = Settings::showExtraColumnsInFileListKey(effectiveSection_))
        return brisa::UserDefaults::standard().value(*key);
    return std::nullopt;
}

bool EditorWindowController::canImportExportGeotags() const
{
    return selectionHoldsFolder(true);
}

bool EditorWindowController::canActOnNonFolderSelection() const
{
    return selectionHoldsFolder(false);
}

bool EditorWindowController::selectionHoldsFolder(bool folder) const
{
    const brisa::IndexSet& selection = metadataFileList_->selection();
    if (selection.isEmpty())
        return false;
    if (selection.count() >= largeSelectionCount)
        return true;
    const QList<std::shared_ptr<halvex::TagEditor>> editors = metadataFileList_->selectedEditors();
    return std::any_of(editors.begin(), editors.end(),
                       [folder](const auto& editor) { return editor->isFolder() == folder; });
}

// --- Hand-over

const QStringList EditorWindowController::lindmereDesktopIds{
    QStringLiteral("app.lindmere.Lindmere"),
    QStringLiteral("app.lindmere.LindmerePro"),
    QStringLiteral("app.lindmere.LindmereLite"),
    QStringLiteral("app.lindmere.LindmereBeta"),
};

QUrl EditorWindowController::lindmereApplicationURL()
{
    for (const QString& id : lindmereDesktopIds) {
        if (const QUrl url = DesktopApplication::applicationUrl(id); !url.isEmpty())
            return url;
    }
    return {};
}

void EditorWindowController::openFiles(const QList<QUrl>& urls, const QUrl& applicationUrl,
                                       std::function<void(const std::optional<QString>& error)> completion)
{
    DesktopApplication::openFiles(urls, applicationUrl, this, std::move(completion));
}

void EditorWindowController::showCannotFindLindmereAlert()
{
    if (!window_)
        return;
    QMessageBox* alert = EditorAlert::make(QStringLiteral("CannotFindLindmereAlert"),
                                           {QStringLiteral("CannotFindLindmereAlertOKButton")});
    alert->setIcon(QMessageBox::Critical);
    brisa::SheetPresenter::safeBeginSheetModal(alert, window_.get(), {});
}

// --- Commands

bool EditorWindowController::canApplyPreset(const std::shared_ptr<halvex::PresetItem>& preset) const
{
    return presetActions_->canApplyPreset(preset);
}

void EditorWindowController::applyPreset(const std::shared_ptr<halvex::PresetItem>& preset)
{
    presetActions_->applyPreset(preset);
}

namespace {

EditorTagActions::Operation tagOperation(EditorWindowInterface::SectionCommand command)
{
    switch (command) {
    case EditorWindowInterface::SectionCommand::restoreTags:
        return EditorTagActions::Operation::restore;
    case EditorWindowInterface::SectionCommand::clearTags:
        return EditorTagActions::Operation::clear;
    default:
        return EditorTagActions::Operation::copy;
    }
}

} // namespace

bool EditorWindowController::canApplySection(SectionCommand command, const QList<ostrak::TagName>& names) const
{
    if (command == SectionCommand::exportCSVTable)
        return importExportActions_->canExportCSVTableWithSection(names);
    return tagActions_->canActOnChosenSection(tagOperation(command), names);
}

QString EditorWindowController::sectionOffReason(SectionCommand command, const QList<ostrak::TagName>& names) const
{
    // The reasons every command on the selected files gives, first.
    if (!metadataFileList_->hasFiles())
        return localizedString(QStringLiteral("CommandOffNoFiles"));
    // The table of a section lists every file, selected or not.
    if (!metadataFileList_->hasSelection() && command != SectionCommand::exportCSVTable)
        return localizedString(QStringLiteral("CommandOffNoSelection"));
    if (effectiveSection_ == EditorContentSection::raw)
        return localizedString(QStringLiteral("CommandOffRawSection"));
    if (names.isEmpty())
        return localizedString(QStringLiteral("CommandOffSectionHoldsNoTags"));
    if (command == SectionCommand::exportCSVTable)
        return canApplySection(command, names) ? QString() : localizedString(QStringLiteral("CommandOffSectionHoldsNoTags"));
    return tagActions_->chosenSectionOffReason(tagOperation(command), names);
}

void EditorWindowController::applySection(SectionCommand command, const QList<ostrak::TagName>& names)
{
    if (command == SectionCommand::exportCSVTable)
        importExportActions_->exportCSVTableWithSection(names);
    else
        tagActions_->actOnChosenSection(tagOperation(command), names);
}

bool EditorWindowController::validateAction(QAction* action) const
{
    return commandActions_ && commandActions_->refresh(action);
}

void EditorWindowController::performAction(QAction* action)
{
    if (commandActions_)
        commandActions_->perform(action);
}

QMenu* EditorWindowController::fileContextualMenu() const
{
    return fileContextualMenu_.get();
}

QAction* EditorWindowController::commandAction(CommandHandle command) const
{
    return commandActions_ ? commandActions_->action(command) : nullptr;
}

QList<QAction*> EditorWindowController::commandActions() const
{
    return commandActions_ ? commandActions_->actions() : QList<QAction*>();
}

void EditorWindowController::refreshCommandActions()
{
    if (commandActions_)
        commandActions_->refresh();
}

void EditorWindowController::scheduleCommandRefresh()
{
    if (commandActions_)
        commandActions_->scheduleRefresh();
}

bool EditorWindowController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_.get()) {
        // A window-modal sheet has ended: what it changed shows in the title and toolbar.
        if (event->type() == QEvent::WindowUnblocked) {
            QPointer<EditorWindowController> weakSelf(this);
            QTimer::singleShot(0, this, [weakSelf] {
                if (weakSelf)
                    weakSelf->updateInterface();
            });
        }
        // Quick Look shows this window's files: it goes with it.
        if (event->type() == QEvent::Hide && !event->spontaneous() && quickLookWindowController_)
            quickLookWindowController_->hideWindow();
        if (event->type() == QEvent::Resize && window_->isVisible() && editorViewController_) {
            if (!liveResizeEnd_.isActive())
                editorViewController_->windowWillStartLiveResize();
            liveResizeEnd_.start();
        }
        // The space bar that no view took shows or hides Quick Look.
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier) {
                performAction(quickLookAction_);
                return true;
            }
        }
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            auto* drag = static_cast<QDropEvent*>(event);
            if (canOpenFiles(FileUrlDragData::localFileUrls(drag->mimeData())))
                drag->acceptProposedAction();
            else
                drag->ignore();
            return true;
        }
        if (event->type() == QEvent::Drop) {
            auto* drop = static_cast<QDropEvent*>(event);
            const QList<QUrl> urls = FileUrlDragData::localFileUrls(drop->mimeData());
            if (canOpenFiles(urls)) {
                drop->acceptProposedAction();
                addFiles(urls);
            }
            return true;
        }
    }
    return EditorWindowHost::eventFilter(watched, event);
}

} // namespace corvelle
