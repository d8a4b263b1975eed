/*
 * Builds the section that the window shows while its file list is empty, and passes the user's
 * wish to open files on to that window. The constructor sets up the compiled form, then starts the
 * inherited setup, which relies on the overrides here. Files come in by two paths: a button runs
 * one of the window's own open actions, and a drop hands its URLs to the window's addFiles().
 * Without a window neither path opens anything.
 */
#include "editor/EditorWelcomeViewController.h"
#include "sectionkit/EditorFileCommand.h"

#include "engine/halvex/libraries/LibraryLoader.h"
#include "platform/brisa/ui/DynamicTouchBarItemSet.h"
#include "platform/brisa/ui/SymbolIcons.h"
#include "sectionkit/EditorTouchBarItems.h"
#include "sectionkit/EditorWindowHost.h"
#include "widgets/FormTexts.h"
#include "widgets/TagDatabaseStatusLine.h"
#include "widgets/TextLocalizer.h"
#include "widgets/controls/DropFilesView.h"

#include "ui_EditorWelcomeView.h"

#include <QAction>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvelle {

EditorWelcomeViewController::EditorWelcomeViewController(EditorWindowHost* editorWindowController)
    : EditorViewController(editorWindowController)
{
    ui_ = std::make_unique<Ui::EditorWelcomeView>();
    ui_->setupUi(this);
    FormTexts::localize(this);
    // Started here and not in the base constructor, because virtual calls made there would not
    // reach this class's overrides. The form must be set up first: setupViews() takes its widgets
    // from ui_.
    setUpSection();
}

// Defined here, where the form's full type is known; the header only declares it, and unique_ptr
// needs the full type to delete it.
EditorWelcomeViewController::~EditorWelcomeViewController() = default;

QString EditorWelcomeViewController::windowTitle() const
{
    return localizedString(QStringLiteral("EditorWelcomeCorvelleWindowTitle"));
}

// As this section's title is visible, the window shows it first: title, dash, subtitle. An empty
// subtitle would leave the title alone, without the dash.
QString EditorWelcomeViewController::windowSubtitle() const
{
    return localizedString(QStringLiteral("EditorWelcomeWindowSubtitle"));
}

void EditorWelcomeViewController::setupViews()
{
    titleTextField_ = ui_->titleTextField;
    subtitleTextField_ = ui_->subtitleTextField;
    placeholderImageView_ = ui_->placeholderImageView;
    openFinderButton_ = ui_->openFinderButton;
    openPhotosButton_ = ui_->openPhotosButton;
    tagDatabaseStatusLabel_ = ui_->tagDatabaseStatusLabel;
    tagDatabaseStatusLabel_->setObjectName(QStringLiteral("tagDatabaseStatusLabel"));
    new TagDatabaseStatusLine(tagDatabaseStatusLabel_, TagDatabaseStatusLine::Waiting::files);
    libraryLoadingStatusLabel_ = ui_->libraryLoadingStatusLabel;
    const auto showLibraryLoading = [this] {
        libraryLoadingStatusLabel_->setVisible(halvex::LibraryLoader::shared().isLoading());
    };
    // The signal reports later changes only, so the label's first state is set by the direct call
    // that follows. With this section as context, the connection ends when the section is
    // destroyed.
    connect(&halvex::LibraryLoader::shared(), &halvex::LibraryLoader::loadingChanged, this, showLibraryLoading);
    showLibraryLoading();
    titleTextField_->setText(localizedString(QStringLiteral("EditorWelcomeCorvelleViewTitle")));
    subtitleTextField_->setText(localizedString(QStringLiteral("EditorWelcomeCorvelleViewSubtitle")));
    placeholderImageView_->setPixmap(brisa::SymbolIcons::icon(QStringLiteral("film")).pixmap(96, 96));

    // The form holds a plain area where the drop area goes: forms know no custom widgets.
    QWidget* area = ui_->dropFilesView;
    // Made without a parent; adding it to the area's layout below gives it one, and with that an
    // owner.
    dropFilesView_ = new DropFilesView;
    dropFilesView_->setObjectName(QStringLiteral("dropFilesView"));
    area->setObjectName(QStringLiteral("dropFilesArea"));
    // A plain QWidget needs this attribute to paint a style sheet's background and border. The
    // rule selects by object name, so the dashed frame is not repeated on the widgets inside.
    area->setAttribute(Qt::WA_StyledBackground);
    area->setStyleSheet(QStringLiteral("#dropFilesArea { border: 2px dashed palette(mid); border-radius: 14px; }"));
    auto* areaLayout = new QVBoxLayout(area);
    areaLayout->setContentsMargins(0, 0, 0, 0);
    areaLayout->addWidget(dropFilesView_);
    auto* dropLayout = new QVBoxLayout(dropFilesView_);
    // This moves the image out of its place in the form: the layout makes it a child of the drop
    // view.
    dropLayout->addWidget(placeholderImageView_, 0, Qt::AlignCenter);

    // The handlers look up the window at each call instead of keeping it, so they follow a later
    // setEditorWindowController(). If the section or its window is gone, the first handler refuses
    // the files and the second adds none.
    QPointer<EditorWelcomeViewController> weakSelf(this);
    dropFilesView_->setCanImportHandler([weakSelf](const QList<QUrl>& urls) {
        EditorWindowHost* controller = weakSelf ? weakSelf->editorWindowController() : nullptr;
        return controller && controller->canOpenFiles(urls);
    });
    dropFilesView_->setImportHandler([weakSelf](const QList<QUrl>& urls) {
        if (EditorWindowHost* controller = weakSelf ? weakSelf->editorWindowController() : nullptr)
            controller->addFiles(urls);
        return true;
    });
    // The actions are looked up once, here, so the window must have its commands before it makes
    // this section: until then EditorWindowController::commandAction() returns null.
    if (EditorWindowHost* controller = editorWindowController()) {
        openFinderAction_ = controller->commandAction(EditorFileCommand::openFilesFromFinder);
        openPhotosAction_ = controller->commandAction(EditorFileCommand::openFilesFromPhotos);
    }
    connect(openFinderButton_, &QPushButton::clicked, this, &EditorWelcomeViewController::openFilesFromFinder);
    connect(openPhotosButton_, &QPushButton::clicked, this, &EditorWelcomeViewController::openFilesFromPhotos);
}

void EditorWelcomeViewController::addToolbarItems()
{
    addOpenFilesToolbarItem();
    addFlexibleSpaceToolbarItem();
    addTasksToolbarItem();
    addToolbarItem(ToolbarCommand::photosRemote);
    addToolbarItem(ToolbarCommand::managePresets);
    addHelpToolbarItem();
}

void EditorWelcomeViewController::addTouchBarItems()
{
    // Kept as a reference, so that the items go into the set that addItemSet() returned and not
    // into a copy. The flexible spaces on both sides keep the welcome items in the middle.
    brisa::DynamicTouchBarItemSet& items = dynamicTouchBar().addItemSet({});
    items.addItem(brisa::DynamicTouchBarItem::flexibleSpace());
    EditorTouchBarItems::addWelcomeItems(items, editorWindowController());
    items.addItem(brisa::DynamicTouchBarItem::flexibleSpace());
}

void EditorWelcomeViewController::updateInterface()
{
    EditorViewController::updateInterface();
    // The button pointers are null until setupViews() has run, so an earlier call skips them.
    // Afterwards both buttons are enabled exactly while there is a window.
    if (openFinderButton_)
        openFinderButton_->setEnabled(canOpenFilesFromFinder());
    if (openPhotosButton_)
        openPhotosButton_->setEnabled(canOpenFilesFromPhotos());
}

// Goes through the window's command action instead of calling its open method directly, so the
// button takes the same path as that action in the window's open files menu. The Photos button
// does likewise.
void EditorWelcomeViewController::openFilesFromFinder()
{
    if (EditorWindowHost* controller = editorWindowController())
        controller->performAction(openFinderAction_);
}

void EditorWelcomeViewController::openFilesFromPhotos()
{
    if (EditorWindowHost* controller = editorWindowController())
        controller->performAction(openPhotosAction_);
}

} // namespace corvelle
