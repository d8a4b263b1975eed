#include "editor/EditorWelcomeViewController.h"
#include "sectionkit/EditorFileCommand.h"

#include "engine/ostrak/TagDatabaseLoader.h"
#include "platform/brisa/ui/DynamicTouchBarItemSet.h"
#include "platform/brisa/ui/SymbolIcons.h"
#include "sectionkit/EditorTouchBarItems.h"
#include "sectionkit/EditorWindowHost.h"
#include "widgets/FormTexts.h"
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
    setUpSection();
}

EditorWelcomeViewController::~EditorWelcomeViewController() = default;

QString EditorWelcomeViewController::windowTitle() const
{
    return localizedString(QStringLiteral("EditorWelcomeCorvelleWindowTitle"));
}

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
    connect(&ostrak::TagDatabaseLoader::shared(), &ostrak::TagDatabaseLoader::stateChanged, this,
            &EditorWelcomeViewController::updateTagDatabaseStatus);
    updateTagDatabaseStatus();
    titleTextField_->setText(localizedString(QStringLiteral("EditorWelcomeCorvelleViewTitle")));
    subtitleTextField_->setText(localizedString(QStringLiteral("EditorWelcomeCorvelleViewSubtitle")));
    placeholderImageView_->setPixmap(brisa::SymbolIcons::icon(QStringLiteral("film")).pixmap(96, 96));

    // The form holds a plain area where the drop area goes: forms know no custom widgets.
    QWidget* area = ui_->dropFilesView;
    dropFilesView_ = new DropFilesView;
    dropFilesView_->setObjectName(QStringLiteral("dropFilesView"));
    area->setObjectName(QStringLiteral("dropFilesArea"));
    area->setAttribute(Qt::WA_StyledBackground);
    area->setStyleSheet(QStringLiteral("#dropFilesArea { border: 2px dashed palette(mid); border-radius: 14px; }"));
    auto* areaLayout = new QVBoxLayout(area);
    areaLayout->setContentsMargins(0, 0, 0, 0);
    areaLayout->addWidget(dropFilesView_);
    auto* dropLayout = new QVBoxLayout(dropFilesView_);
    dropLayout->addWidget(placeholderImageView_, 0, Qt::AlignCenter);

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
    brisa::DynamicTouchBarItemSet& items = dynamicTouchBar().addItemSet({});
    items.addItem(brisa::DynamicTouchBarItem::flexibleSpace());
    EditorTouchBarItems::addWelcomeItems(items, editorWindowController());
    items.addItem(brisa::DynamicTouchBarItem::flexibleSpace());
}

void EditorWelcomeViewController::updateInterface()
{
    EditorViewController::updateInterface();
    if (openFinderButton_)
        openFinderButton_->setEnabled(canOpenFilesFromFinder());
    if (openPhotosButton_)
        openPhotosButton_->setEnabled(canOpenFilesFromPhotos());
}

void EditorWelcomeViewController::updateTagDatabaseStatus()
{
    using ostrak::TagDatabase;
    using ostrak::TagDatabaseLoader;
    const TagDatabaseLoader& loader = TagDatabaseLoader::shared();
    ostrak::ExifToolMessage reason;
    QString text;
    if (!TagDatabaseLoader::isDatabaseReady()) {
        if (loader.state() == TagDatabaseLoader::State::Retrying) {
            reason = loader.failedAttempt().failureMessage();
            text = localizedString(QStringLiteral("TagDatabaseRetryingStatus"), {reason.text()});
        } else {
            text = localizedString(QStringLiteral("TagDatabaseLoadingStatus"));
        }
    } else if (const TagDatabase& database = TagDatabase::shared(); database.origin() == TagDatabase::Origin::Unavailable) {
        reason = database.failureMessage();
        text = localizedString(QStringLiteral("TagDatabaseFailedStatus"), {reason.text()});
    }
    tagDatabaseStatusLabel_->setText(text);
    // ExifTool's own words, for whoever looks closer.
    tagDatabaseStatusLabel_->setToolTip(reason.detail());
    tagDatabaseStatusLabel_->setVisible(!text.isEmpty());
}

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
