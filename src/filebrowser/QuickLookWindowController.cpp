/*
 * Runs the Quick Look panel: it previews the first selected file of a list, and plays it when it
 * is a movie or a sound. The panel is built at first use. A change in the list leads through
 * reloadSelectedFile() and load() to an asynchronous preview, whose result loadDidEnd() keeps,
 * orients and shows. updateInterface() derives every widget from the stored state, so a method
 * that changes this state calls it afterwards. A flushed edit of the orientation turns the kept
 * content again without a new load, and closing the panel drops file, content and player.
 */
#include "filebrowser/QuickLookWindowController.h"
#include "filebrowser/QuickLookCommand.h"
#include "widgets/CommandHandle.h"

#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/tags/EditionManager.h"
#include "engine/halvex/tags/EditionTask.h"
#include "engine/halvex/tags/TagEditorList.h"
#include "engine/halvex/tags/TagEditorOrientation.h"
#include "engine/halvex/tasks/ReportingEditionTask.h"
#include "engine/ostrak/TagItem.h"
#include "filebrowser/FileBrowserSettings.h"
#include "filebrowser/QuickLookPlayerControls.h"
#include "filebrowser/QuickLookPlayerView.h"
#include "filebrowser/QuickLookWindow.h"
#include "filemodel/FileContentRoads.h"
#include "filemodel/MetadataFileList.h"
#include "platform/brisa/core/UserDefaults.h"
#include "platform/brisa/ui/FilledSubview.h"
#include "platform/brisa/ui/SheetPresenter.h"
#include "sectionkit/LocalizedTaskText.h"
#include "sectionkit/SelectedFileRules.h"
#include "widgets/desktop/FileViewer.h"
#include "widgets/FormTexts.h"
#include "widgets/TextLocalizer.h"
#include "widgets/WindowGeometry.h"

#include "ui_QuickLookWindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMediaPlayer>
#include <QPixmap>
#include <QProgressBar>
#include <QScreen>

#include <algorithm>

namespace corvelle {

namespace {

} // namespace

QuickLookWindowController::QuickLookWindowController(MetadataFileList* fileList, QObject* parent)
    : QObject(parent)
    , fileList_(fileList)
    , loadingQueue_(1)
    , fileViewer_(&FileViewer::activateSelecting)
{
    connect(&halvex::EditionManager::shared(), &halvex::EditionManager::historyFlushed, this,
            &QuickLookWindowController::historyDidFlush);
    connect(&fileWatcher_, &QFileSystemWatcher::fileChanged, this, &QuickLookWindowController::watchedFileDidChange);
}

QuickLookWindowController::~QuickLookWindowController()
{
    // The sources of callbacks are cut first, so none of them reaches a half-destroyed controller;
    // a running load is cancelled for the same reason. Then the players are paused and released,
    // and the window, which has no parent, is deleted here.
    userDefaultsDidSetKeySubscriber_.unsubscribe();
    disconnect(&halvex::EditionManager::shared(), nullptr, this, nullptr);
    if (loadingTicket_)
        loadingQueue_.cancel(*loadingTicket_);
    setActivePlayer(nullptr);
    if (playerView_)
        playerView_->setPlayer(nullptr);
    delete window_.data();
}

// Builds the panel at the first call and returns the same one afterwards. content_ and window_
// must be set before windowDidLoad(), which adds actions to both and calls updateInterface(), a
// method that does nothing without a window.
QuickLookWindow* QuickLookWindowController::window()
{
    if (!window_) {
        auto* content = new QWidget;
        ui_ = std::make_unique<Ui::QuickLookWindow>();
        ui_->setupUi(content);
        FormTexts::localize(content);
        content_ = content;
        window_ = new QuickLookWindow(content);
        // Where the user left it last time; else centred over the editor window when first shown.
        placed_ = WindowGeometry::keep(window_, Settings::quickLookWindowGeometry());
        windowDidLoad();
    }
    return window_;
}

// Takes the widgets out of the form, adds the video view, connects everything that can change the
// panel, builds the context menu and fills in the first state.
void QuickLookWindowController::windowDidLoad()
{
    filenameTextField_ = ui_->filenameTextField;
    noPreviewTextField_ = ui_->noPreviewTextField;
    imageView_ = ui_->imageView;
    progressIndicator_ = ui_->progressIndicator;
    closeButton_ = ui_->closeButton;
    previousButton_ = ui_->previousButton;
    nextButton_ = ui_->nextButton;
    pinButton_ = ui_->pinButton;
    unpinButton_ = ui_->unpinButton;
    playerView_ = new QuickLookPlayerView;
    brisa::FilledSubview::setFilledSubview(ui_->playerView, playerView_);
    playerControls_ = ui_->playerControls;
    progressIndicator_->hide();
    playerView_->parentWidget()->hide();
    playerControls_->hide();
    // The label holds a picture already scaled to its size, so eventFilter() has to scale it anew
    // when the label is resized.
    imageView_->installEventFilter(this);

    connect(closeButton_, &QAbstractButton::clicked, this, &QuickLookWindowController::hideWindow);
    connect(previousButton_, &QAbstractButton::clicked, this, &QuickLookWindowController::selectPreviousFile);
    connect(nextButton_, &QAbstractButton::clicked, this, &QuickLookWindowController::selectNextFile);
    connect(pinButton_, &QAbstractButton::clicked, this, &QuickLookWindowController::pinWindow);
    connect(unpinButton_, &QAbstractButton::clicked, this, &QuickLookWindowController::unpinWindow);
    connect(window_, &QuickLookWindow::spaceKeyPressed, this, &QuickLookWindowController::hideWindow);
    // Accepting the event tells the panel that the key was taken; otherwise it goes on to
    // QWidget's own handling.
    connect(window_, &QuickLookWindow::keyPressed, this, [this](QKeyEvent* event) {
        if (keyDown(event))
            event->accept();
    });
    connect(window_, &QuickLookWindow::willClose, this, &QuickLookWindowController::windowWillClose);
    connect(window_, &QuickLookWindow::didResignKey, this, &QuickLookWindowController::windowDidResignKey);
    // A floating panel of an application the user left would stand over the other one's windows.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationInactive || state == Qt::ApplicationHidden)
            hideWindow();
    });

    // The orientation commands and the reveal, on the panel's context menu.
    struct MenuAction {
        QuickLookCommand handle;
        const char* action;
        const char* titleKey;
        void (QuickLookWindowController::*method)();
    };
    const QList<MenuAction> menuActions{
        {QuickLookCommand::exifHorizontalFlip, "exifHorizontalFlip:", "QuickLookWindowHorizontalFlipMenuItem",
         &QuickLookWindowController::exifHorizontalFlip},
        {QuickLookCommand::exifVerticalFlip, "exifVerticalFlip:", "QuickLookWindowVerticalFlipMenuItem",
         &QuickLookWindowController::exifVerticalFlip},
        {QuickLookCommand::exifRotateLeft, "exifRotateLeft:", "QuickLookWindowRotateLeftMenuItem",
         &QuickLookWindowController::exifRotateLeft},
        {QuickLookCommand::exifRotateRight, "exifRotateRight:", "QuickLookWindowRotateRightMenuItem",
         &QuickLookWindowController::exifRotateRight},
        {QuickLookCommand::revealFileInFinder, "revealFileInFinder:", "QuickLookWindowRevealMenuItem",
         &QuickLookWindowController::revealFileInFinder},
    };
    for (const MenuAction& entry : menuActions) {
        auto* item = new QAction(localizedString(QString::fromLatin1(entry.titleKey)), window_);
        CommandHandle::nameAction(item, entry.handle, entry.action);
        // The method pointer is copied into the lambda, because entry refers to a list that is
        // gone when the item is chosen.
        connect(item, &QAction::triggered, this, [this, method = entry.method] {
            // A stale state never acts.
            if (hasSelection())
                (this->*method)();
        });
        window_->addAction(item);
        selectionActions_ << item;
        // Revealing a file needs no EXIF block, so that item depends on the selection alone; the
        // other four are in both lists.
        if (entry.handle != QuickLookCommand::revealFileInFinder)
            orientationActions_ << item;
    }
    window_->setContextMenuPolicy(Qt::ActionsContextMenu);
    // On the content, not the panel: their keys act over it, their items stay out of its menu.
    for (const QPointer<QAction>& action : std::as_const(windowActions_)) {
        // Actions handed in before the window existed are added now; one deleted in the meantime
        // has become null and is skipped.
        if (action)
            content_->addAction(action);
    }

    userDefaultsDidSetKeySubscriber_.subscribe(
        brisa::UserDefaults::didSetKeyNotification, &brisa::UserDefaults::standard(), [this](const brisa::Notification& note) {
            // The pin state lives in the user defaults, so a change made there by any part of the
            // program swaps the two pin buttons.
            if (note.userInfo.value(brisa::UserDefaults::keyNameUserInfoKey).toString()
                == Settings::quickLookIsPinned().name())
                updateInterface();
        });
    // Made with the window, and gone with it.
    connect(fileList_, &MetadataFileList::filesChanged, window_, [this] {
        // The name and the buttons are refreshed even when the first selected file is still the
        // same and reloadSelectedFile() has nothing to do.
        updateInterface();
        reloadSelectedFile();
    });
    updateInterface();
    reloadSelectedFile();
}

void QuickLookWindowController::addWindowAction(QAction* action)
{
    // Null and repeated actions are ignored. Before the window is built the action is only
    // remembered, and windowDidLoad() adds it; later it joins the content at once.
    if (!action || windowActions_.contains(action))
        return;
    windowActions_ << action;
    if (content_)
        content_->addAction(action);
}

bool QuickLookWindowController::isShown() const
{
    return window_ && window_->isVisible();
}

void QuickLookWindowController::showWindow()
{
    if (isShown())
        return;
    // The order matters: the panel is built, then placed while still hidden so that it does not
    // jump, then shown. Loading comes last, because reloadSelectedFile() does nothing for a hidden
    // panel.
    window();
    placeOverAnchorWindow();
    window_->show();
    window_->raise();
    window_->activateWindow();
    reloadSelectedFile();
    // Starts a player that is already at hand; for a file still loading, loadDidEnd() starts it.
    playPlayer();
}

void QuickLookWindowController::hideWindow()
{
    // Closed, not just hidden: the close event leads to windowWillClose(), which lets go of the
    // file and its player.
    if (isShown())
        window_->close();
}

void QuickLookWindowController::toggleWindow()
{
    if (isShown())
        hideWindow();
    else
        showWindow();
}

// --- Loading

void QuickLookWindowController::reloadSelectedFile()
{
    if (!isShown())
        return;
    // Of several selected files the first is previewed. A file that is already loaded is left
    // alone, so a change elsewhere in the list does not interrupt its playback.
    const MetadataFilePointer file = fileList_->firstSelectedFile();
    if (file == loadedFile_)
        return;
    load(file);
}

// Starts the preview of a file in place of the one before; null empties the panel. Going from A to
// B while A still loads takes the count from 1 to 0 and back to 1, and the end of B brings it to
// 0, which hides the progress indicator.
void QuickLookWindowController::load(const MetadataFilePointer& file)
{
    if (loadingTicket_) {
        // A cancelled load never ends: it no longer counts.
        loadingQueue_.cancel(*loadingTicket_);
        --processingCount_;
        loadingTicket_.reset();
    }
    // Set before the load starts: loadDidEnd() compares its file with this one to see whether the
    // result is still wanted.
    loadedFile_ = file;
    watchLoadedFile();
    // With no file the old content goes at once. With a new one it stays on show beside the
    // progress indicator until loadDidEnd() replaces it.
    if (!file) {
        thumbnailContent_.reset();
        orientedContent_.reset();
        updateInterface();
        return;
    }
    ++processingCount_;
    updateInterface();
    loadingTicket_ = FilePreviewer(file).makeContentAsync(
        loadingQueue_, this, [this, file](const std::optional<FilePreviewer::Content>& content) {
            loadDidEnd(file, content);
        });
}

void QuickLookWindowController::loadDidEnd(const MetadataFilePointer& file,
                                           const std::optional<FilePreviewer::Content>& content)
{
    loadingTicket_.reset();
    // Held at 0 or above, since closing the panel sets the count to 0 without waiting for a load.
    processingCount_ = std::max(0, processingCount_ - 1);
    if (file != loadedFile_)
        return;
    // No content means that the file has no preview, which updateInterface() tells in words.
    thumbnailContent_ = content;
    orientContent();
    // Comes before playPlayer(), because it is updateInterface() that makes the new content's
    // player the active one.
    updateInterface();
    playPlayer();
}

// Turns from the content as it was loaded, not from the one on show, so turns do not add up: after
// an edit from orientation 6 to 3 the untouched picture is turned by 3 alone.
void QuickLookWindowController::orientContent()
{
    if (!thumbnailContent_ || !loadedFile_) {
        orientedContent_ = thumbnailContent_;
        return;
    }
    // Content::oriented() keeps the picture as it is when it cannot be turned.
    orientedContent_ = thumbnailContent_->oriented(FileContentRoads::currentOrientation(*loadedFile_->editor()));
}

void QuickLookWindowController::playPlayer()
{
    // A file found missing is not started again; fileFailure_ stays until watchLoadedFile() clears
    // it.
    if (activePlayer_ && isShown() && fileFailure_.isEmpty())
        activePlayer_->play();
}

// Call it after each change of loadedFile_: it forgets the failure of the former file and moves
// the watch to the new one. With no file, or one that is not local, nothing is watched.
void QuickLookWindowController::watchLoadedFile()
{
    fileFailure_.clear();
    // QFileSystemWatcher warns when it is given an empty list to remove.
    if (const QStringList watched = fileWatcher_.files(); !watched.isEmpty())
        fileWatcher_.removePaths(watched);
    if (loadedFile_ && loadedFile_->url().isLocalFile())
        fileWatcher_.addPath(loadedFile_->url().toLocalFile());
}

void QuickLookWindowController::watchedFileDidChange(const QString& path)
{
    // Reports about a former file are dropped, and so are further ones once the loss of this file
    // has been told.
    if (!loadedFile_ || loadedFile_->url().toLocalFile() != path || !fileFailure_.isEmpty())
        return;
    if (QFileInfo::exists(path)) {
        // Written anew (a save renames a new copy over it): the new file is watched from now on.
        if (!fileWatcher_.files().contains(path))
            fileWatcher_.addPath(path);
        return;
    }
    // A player reads on from a file deleted under it, and a picture stays: either would show a
    // file that is no longer there as if it were.
    const QString name = loadedFile_->url().fileName();
    // A file lost while its preview still loads has no content yet. It counts as an icon here and
    // gets the text for a file that cannot be shown, not the one for a file that cannot be played.
    const auto kind = orientedContent_ ? orientedContent_->kind() : FilePreviewer::Content::Kind::icon;
    const bool played = kind == FilePreviewer::Content::Kind::player || kind == FilePreviewer::Content::Kind::sound;
    fileFailure_ = played ? cannotPlayText(name, missingFileError)
                          : localizedString(QStringLiteral("QuickLookWindowCannotShowTitle"),
                                            {name, localizedString(QStringLiteral("QuickLookPlayerFileMissingError"))});
    if (activePlayer_)
        activePlayer_->pause();
    updateInterface();
}

// Moves the connections that loop the player and report its failures to another player, and pauses
// the old one. updateInterface() calls this at each refresh; the same player returns at once,
// which keeps its connections, its playback and its failure text. Null just releases the old
// player.
void QuickLookWindowController::setActivePlayer(const FilePreviewer::Player& player)
{
    if (player == activePlayer_)
        return;
    disconnect(playerEndConnection_);
    disconnect(playerErrorConnection_);
    disconnect(playerProgressConnection_);
    // The failure belongs to the former player.
    playerFailure_.clear();
    if (activePlayer_)
        activePlayer_->pause();
    activePlayer_ = player;
    if (!player)
        return;
    // Loops: back to the start each time the end is reached.
    QMediaPlayer* raw = player.get();
    playedSinceStart_ = false;
    // A file whose data is cut off jumps from its start to its end, without a frame between.
    playerProgressConnection_ = connect(raw, &QMediaPlayer::positionChanged, this, [this, raw](qint64 position) {
        // For a 3-second sound, a report at 1200 ms counts as progress, while reports at 0 and
        // 3000 do not. raw tells whether this player is still the active one.
        if (position > 0 && position < raw->duration() && activePlayer_.get() == raw)
            playedSinceStart_ = true;
    });
    playerEndConnection_ = connect(raw, &QMediaPlayer::mediaStatusChanged, this, [this, raw](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::EndOfMedia && activePlayer_.get() == raw) {
            // Started over, such a file would end again at once, for ever.
            if (!playedSinceStart_ && playerView_->frame().isNull()) {
                playerDidFail();
                return;
            }
            // Each round has to show progress of its own before the next one starts.
            playedSinceStart_ = false;
            ++loopCount_;
            raw->setPosition(0);
            raw->play();
        }
        if (status == QMediaPlayer::InvalidMedia && activePlayer_.get() == raw)
            playerDidFail();
    });
    playerErrorConnection_ = connect(raw, &QMediaPlayer::errorOccurred, this, [this, raw] {
        if (activePlayer_.get() == raw)
            playerDidFail();
    });
    // The backend may have given up on the file already, while the player was made.
    if (raw->error() != QMediaPlayer::NoError || raw->mediaStatus() == QMediaPlayer::InvalidMedia)
        QMetaObject::invokeMethod(this, [this, raw] {
            // Queued, because setActivePlayer() runs inside updateInterface() and playerDidFail()
            // calls that method again. Another player may be active by the time this runs, hence
            // the check.
            if (activePlayer_.get() == raw)
                playerDidFail();
        }, Qt::QueuedConnection);
}

void QuickLookWindowController::playerDidFail()
{
    // One broken file can report both an error and invalid media; the first report is kept. The
    // refresh below leaves the text in place, since setActivePlayer() returns early for the same
    // player.
    if (!activePlayer_ || !playerFailure_.isEmpty())
        return;
    const QUrl url = loadedFile_ ? loadedFile_->url() : activePlayer_->source();
    // A file moved or deleted since it was opened is not damaged: the user is told where it went.
    // The player has just tried to read it, so its disk answers.
    const bool missing = url.isLocalFile() && !QFileInfo::exists(url.toLocalFile());
    playerFailure_ = cannotPlayText(url.fileName(), missing ? missingFileError : activePlayer_->error());
    activePlayer_->pause();
    updateInterface();
}

// The error is an int so that it can hold a QMediaPlayer error or missingFileError, this class's
// own addition. A failure found without an error from the player, such as a file that ends at
// once, takes the default text.
QString QuickLookWindowController::cannotPlayText(const QString& fileName, int error)
{
    QString reason;
    switch (error) {
    case missingFileError:
        reason = QStringLiteral("QuickLookPlayerFileMissingError");
        break;
    case QMediaPlayer::AccessDeniedError:
        reason = QStringLiteral("QuickLookPlayerAccessDeniedError");
        break;
    case QMediaPlayer::FormatError:
        reason = QStringLiteral("QuickLookPlayerFormatError");
        break;
    default:
        // The backend's own words are seldom plain; a file it cannot read is damaged or not
        // what its name says, as far as the user can act on it.
        reason = QStringLiteral("QuickLookPlayerResourceError");
        break;
    }
    return localizedString(QStringLiteral("QuickLookWindowCannotPlayTitle"), {fileName, localizedString(reason)});
}

// Movie frames are turned by the view while they play, so the view needs the number itself; 1
// means no turn.
int QuickLookWindowController::playerOrientation() const
{
    if (!loadedFile_)
        return 1;
    return FileContentRoads::currentOrientation(*loadedFile_->editor());
}

void QuickLookWindowController::placeOverAnchorWindow()
{
    // Once: afterwards the panel stays where the user leaves it.
    if (placed_)
        return;
    // Without a chosen anchor the active window serves. If there is none to be seen, placed_ stays
    // false and the next showing tries again.
    QWidget* anchor = anchorWindow_ ? anchorWindow_.data() : QApplication::activeWindow();
    if (!anchor || anchor == window_ || !anchor->isVisible())
        return;
    placed_ = true;
    QRect frame = window_->frameGeometry();
    frame.moveCenter(anchor->frameGeometry().center());
    // Whole on the anchor's screen.
    if (const QScreen* screen = anchor->screen()) {
        const QRect room = screen->availableGeometry();
        // The last place that still fits is room.right() - width + 1: on a screen from 0 to 1919 a
        // panel 600 wide may start at 1320 at most, and ends at 1919. For a panel larger than the
        // screen the inner max makes both bounds equal, so it starts at the screen's left or top
        // edge, and std::clamp keeps its bounds in order.
        frame.moveLeft(std::clamp(frame.left(), room.left(), std::max(room.left(), room.right() - frame.width() + 1)));
        frame.moveTop(std::clamp(frame.top(), room.top(), std::max(room.top(), room.bottom() - frame.height() + 1)));
    }
    window_->move(frame.topLeft());
}

// --- Interface

bool QuickLookWindowController::isPinned() const
{
    return brisa::UserDefaults::standard().value(Settings::quickLookIsPinned());
}

// Brings every widget in line with the selection, the content, the failures and the pin state. It
// can be called at any time and as often as needed; before the window is built it does nothing.
void QuickLookWindowController::updateInterface()
{
    if (!window_)
        return;
    const bool pinned = isPinned();
    previousButton_->setEnabled(canSelectPreviousFile());
    nextButton_->setEnabled(canSelectNextFile());
    pinButton_->setHidden(pinned);
    unpinButton_->setHidden(!pinned);

    // The name comes from the list's selection, not from the loaded file, so it changes before the
    // new preview is there.
    const MetadataFilePointer selected = fileList_->firstSelectedFile();
    filenameTextField_->setText(selected ? selected->url().fileName()
                                         : localizedString(QStringLiteral("QuickLookWindowNoFileTitle")));
    progressIndicator_->setVisible(processingCount_ != 0);

    // A movie shows in the player view; a sound plays behind its picture.
    const bool isPlayer = orientedContent_ && orientedContent_->kind() == FilePreviewer::Content::Kind::player;
    // Must come before playerFailure_ is read below, since a change of player clears that text.
    setActivePlayer(orientedContent_ ? orientedContent_->player() : nullptr);
    // A file the player cannot play is told, in place of a black frame or a silent picture; so
    // is a file gone from the disk.
    const QString failure = fileFailure_.isEmpty() ? playerFailure_ : fileFailure_;
    const bool failed = !failure.isEmpty();
    noPreviewTextField_->setText(failed ? failure : localizedString(QStringLiteral("QuickLookWindowNoPreviewTitle")));
    // One label serves three cases: no preview, a player that failed and a file gone from the
    // disk.
    noPreviewTextField_->setVisible(!orientedContent_ || failed);
    imageView_->setVisible(orientedContent_ && !isPlayer && !failed);
    // The view sits in a container from the form, and it is the container that is shown or hidden.
    playerView_->parentWidget()->setVisible(isPlayer && !failed);
    // Null for a sound or a picture, which also pauses the movie shown before and frees its last
    // frame.
    playerView_->setPlayer(isPlayer ? orientedContent_->player() : nullptr);
    playerView_->setOrientation(isPlayer ? playerOrientation() : 1);
    playerControls_->setPlayer(activePlayer_);
    playerControls_->setVisible(activePlayer_ != nullptr && !failed);
    // The controls overlap the picture and the video, so they have to lie on top.
    playerControls_->raise();
    showImage();
    for (QAction* item : std::as_const(selectionActions_))
        item->setEnabled(selected != nullptr);
    // Turning needs an EXIF block: with none in the selection the items are off and say why.
    const QString noExif = selected ? SelectedFileRules::noExifReason(fileList_->selectedEditors()) : QString();
    for (QAction* item : std::as_const(orientationActions_)) {
        // The reason is also empty when nothing is selected, so the selection is tested as well.
        item->setEnabled(selected != nullptr && noExif.isEmpty());
        item->setToolTip(noExif);
        item->setStatusTip(noExif);
    }
}

// Scales the oriented picture to the label's present size. Movies and empty pictures clear the
// label instead. Each call starts from the full picture, so repeated resizing does not wear it
// down.
void QuickLookWindowController::showImage()
{
    if (!imageView_)
        return;
    if (!orientedContent_ || orientedContent_->kind() == FilePreviewer::Content::Kind::player
        || orientedContent_->picture().isNull()) {
        imageView_->clear();
        return;
    }
    const bool isSound = orientedContent_->kind() == FilePreviewer::Content::Kind::sound;
    // A sound's picture leaves room for the controls floating over the bottom.
    const int controls = isSound && playerControls_ ? playerControls_->sizeHint().height() : 0;
    // The height of the controls is taken off twice, so that a centred picture clears them at the
    // bottom. The lower limit of 1 by 1 keeps a tiny label from giving a size of zero or less.
    const QSize room = (imageView_->size() - QSize(2 * imageInset, 2 * imageInset + 2 * controls)).expandedTo(QSize(1, 1));
    const QImage& picture = orientedContent_->picture();
    // A cover is often small: it is made to fill the window, to be seen. Other pictures are
    // shown no larger than they are.
    const bool fits = picture.width() <= room.width() && picture.height() <= room.height();
    // In a room of 640 by 400, a cover of 300 by 300 grows to 400 by 400 and a photo of that size
    // stays as it is; a photo of 1600 by 1200 shrinks to 533 by 400.
    const QImage fitted = fits && !isSound ? picture : picture.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    imageView_->setPixmap(QPixmap::fromImage(fitted));
}

bool QuickLookWindowController::eventFilter(QObject* watched, QEvent* event)
{
    // The label has its new size when this event arrives. The event is passed on, so the label
    // still handles it itself.
    if (watched == imageView_ && event->type() == QEvent::Resize)
        showImage();
    return QObject::eventFilter(watched, event);
}

// --- Window

void QuickLookWindowController::windowWillClose()
{
    // The load's result is no longer wanted. The count is set to 0 below, since a cancelled load
    // does not report its end.
    if (loadingTicket_) {
        loadingQueue_.cancel(*loadingTicket_);
        loadingTicket_.reset();
    }
    processingCount_ = 0;
    // Forgotten, so that the same file is loaded afresh when the panel opens again;
    // watchLoadedFile() then finds no file and only ends the watch.
    loadedFile_.reset();
    watchLoadedFile();
    thumbnailContent_.reset();
    orientedContent_.reset();
    // With the content gone, this pauses and releases the player in the view, in the controls and
    // here.
    updateInterface();
}

// An unpinned panel closes when another window becomes active; a pinned one stays.
void QuickLookWindowController::windowDidResignKey()
{
    // The alert over the panel takes the keys from it: the panel stays for it.
    if (!isPinned() && isShown() && !leftFilesAlert_)
        window_->close();
}

void QuickLookWindowController::historyDidFlush(const halvex::HistoryEdition& history)
{
    if (!loadedFile_)
        return;
    // The EXIF orientation of a picture, the track's rotation of a movie.
    static const ostrak::TagName rotation(QStringLiteral("Composite"), QStringLiteral("Rotation"));
    const QList<ostrak::TagName> edited = history.tagNames({loadedFile_->editor()});
    // Edits of other files or other tags leave the preview as it is.
    if (!edited.contains(ostrak::TagItem::itemEXIFOrientation().tagName()) && !edited.contains(rotation))
        return;
    // A picture is turned here from the kept content; a movie gets its new orientation through
    // updateInterface(). Neither is loaded again.
    orientContent();
    updateInterface();
}

// --- Actions

void QuickLookWindowController::selectPreviousFile()
{
    // Tested here too, because the arrow keys arrive without regard to the button's state.
    if (canSelectPreviousFile())
        fileList_->selectPreviousFile(1);
}

void QuickLookWindowController::selectNextFile()
{
    if (canSelectNextFile())
        fileList_->selectNextFile(1);
}

void QuickLookWindowController::pinWindow()
{
    // Writes the setting and nothing else; the defaults' notification then refreshes the buttons.
    brisa::UserDefaults::standard().set(Settings::quickLookIsPinned(), true);
}

void QuickLookWindowController::unpinWindow()
{
    brisa::UserDefaults::standard().set(Settings::quickLookIsPinned(), false);
}

// Queues one task for the whole selection. change computes a new orientation from an old one, and
// it is applied to each file's own value, so files that stand differently are each turned from
// where they are.
void QuickLookWindowController::queueOrientationChange(halvex::ExifOrientation (halvex::ExifOrientation::*change)() const)
{
    const QList<std::shared_ptr<halvex::TagEditor>> editors = fileList_->selectedEditors();
    if (editors.isEmpty())
        return;
    // A file that holds no EXIF orientation (a movie, a song, an MP3, a sidecar) is named in the
    // task's report, and in an alert over the panel, where the user gave the command.
    auto task = std::make_shared<halvex::ReportingEditionTask>(
        halvex::TagEditorList(editors), [change](halvex::TagEditor& editor) {
            return halvex::orientationMessage(editor, halvex::setExifOrientation(editor, (halvex::exifOrientation(editor).*change)()));
        });
    // The controller may be gone when the task ends. The task is held weakly because it owns this
    // handler, and a strong pointer in it would keep the task alive for ever.
    QPointer<QuickLookWindowController> self(this);
    std::weak_ptr<halvex::AbstractTask> weakTask = task;
    task->setCompletionHandler([self, weakTask] {
        const std::shared_ptr<halvex::AbstractTask> done = weakTask.lock();
        if (!self || !done || done->messages().isEmpty() || !self->isShown())
            return;
        QStringList lines;
        for (const halvex::TaskMessage& message : done->messages())
            lines << localizedDescription(message);
        // An alert still open takes the new lines below its old ones, so two commands in a row do
        // not stack two alerts.
        if (self->leftFilesAlert_) {
            self->leftFilesAlert_->setInformativeText(self->leftFilesAlert_->informativeText() + u'\n' + lines.join(u'\n'));
            return;
        }
        auto* alert = new QMessageBox;
        alert->setObjectName(QStringLiteral("QuickLookFilesLeftAlert"));
        alert->setIcon(QMessageBox::Warning);
        alert->setText(localizedString(QStringLiteral("TaskErrorAlertMessageText")));
        alert->setInformativeText(lines.join(u'\n'));
        alert->addButton(localizedString(QStringLiteral("TaskErrorAlertOKButton")), QMessageBox::AcceptRole);
        // Set before the alert opens: the alert takes the activation from the panel, and
        // windowDidResignKey() would close an unpinned panel if it did not find the alert here.
        self->leftFilesAlert_ = alert;
        brisa::SheetPresenter::safeBeginSheetModal(alert, self->window_, {});
    });
    halvex::TaskManager::shared().add(task);
}

// This command and the three after it differ in the change they pass on. They act on all selected
// files, although the panel shows just the first.
void QuickLookWindowController::exifHorizontalFlip()
{
    queueOrientationChange(&halvex::ExifOrientation::horizontalFlip);
}

void QuickLookWindowController::exifVerticalFlip()
{
    queueOrientationChange(&halvex::ExifOrientation::verticalFlip);
}

void QuickLookWindowController::exifRotateLeft()
{
    queueOrientationChange(&halvex::ExifOrientation::rotateLeft);
}

void QuickLookWindowController::exifRotateRight()
{
    queueOrientationChange(&halvex::ExifOrientation::rotateRight);
}

void QuickLookWindowController::revealFileInFinder()
{
    // Reveals the file on show, not the whole selection.
    if (loadedFile_ && fileViewer_)
        fileViewer_({loadedFile_->url()});
}

// Returns true when the key was taken; the caller then accepts the event.
bool QuickLookWindowController::keyDown(QKeyEvent* event)
{
    // Ctrl+W closes it as it closes every window (its actions are its context menu's).
    if (event->key() == Qt::Key_W && event->modifiers() == Qt::ControlModifier) {
        hideWindow();
        return true;
    }
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Space:
        hideWindow();
        return true;
    // Taken even at the end of the list, where the selection stays put, so the key does not travel
    // on.
    case Qt::Key_Up:
    case Qt::Key_Left:
        selectPreviousFile();
        return true;
    case Qt::Key_Down:
    case Qt::Key_Right:
        selectNextFile();
        return true;
    default:
        return false;
    }
}

bool QuickLookWindowController::canSelectPreviousFile() const
{
    // Indexes start at 0: a selection of rows 2 to 4 can move back because row 1 lies before it,
    // while one that includes row 0 cannot.
    const brisa::IndexSet& selection = fileList_->selection();
    return !selection.isEmpty() && selection.first() >= 1;
}

bool QuickLookWindowController::canSelectNextFile() const
{
    const brisa::IndexSet& selection = fileList_->selection();
    // In a list of 5 files the last index is 4, so a selection ending at row 3 can move on and one
    // ending at row 4 cannot.
    return !selection.isEmpty() && selection.last() < fileList_->files().size() - 1;
}

bool QuickLookWindowController::hasSelection() const
{
    return !fileList_->selection().isEmpty();
}

} // namespace corvelle
