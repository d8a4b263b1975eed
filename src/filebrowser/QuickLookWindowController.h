#pragma once

#include "filemodel/FilePreviewer.h"
#include "filemodel/MetadataFile.h"
#include "filemodel/ThumbnailQueue.h"
#include "platform/brisa/core/NoteSubscriber.h"

#include <QFileSystemWatcher>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class QAbstractButton;
class QKeyEvent;
class QLabel;
class QMessageBox;
class QProgressBar;

namespace Ui {
class QuickLookWindow;
} // namespace Ui

namespace halvex {
class ExifOrientation;
class HistoryEdition;
} // namespace halvex

namespace corvelle {

class MetadataFileList;
class QuickLookPlayerControls;
class QuickLookPlayerView;
class QuickLookWindow;

// The floating preview of the first selected file of a file list: a picture turned by the file's
// EXIF orientation, a looping player for movies and sounds with floating controls (a sound shows
// its cover, made to fill the window), or a text saying there is none. It
// follows the list's selection while shown, steps through the files with the arrow keys and its
// buttons, and closes when another window becomes active unless "QuickLookIsPinned" is set.
//
// Previews are made on a queue of their own, one at a time; a newer selection cancels the loads
// that have not started. Closing forgets the preview, so that the next showing loads afresh.
class QuickLookWindowController : public QObject {
    Q_OBJECT

public:
    using FileViewerCall = std::function<void(const QList<QUrl>& urls)>;

    // The list is the caller's and must outlive the controller.
    explicit QuickLookWindowController(MetadataFileList* fileList, QObject* parent = nullptr);
    ~QuickLookWindowController() override;

    MetadataFileList* fileList() const { return fileList_; }
    // The panel, made with its form on first request.
    QuickLookWindow* window();
    bool isShown() const;

    // Brings the panel to the front, loads the selected file and plays it; nothing when shown.
    void showWindow();
    void hideWindow();
    void toggleWindow();
    // Loads the first selected file unless it is the one loaded; nothing while hidden.
    void reloadSelectedFile();
    void updateInterface();

    // --- Actions

    void selectPreviousFile();
    void selectNextFile();
    void pinWindow();
    void unpinWindow();
    void exifHorizontalFlip();
    void exifVerticalFlip();
    void exifRotateLeft();
    void exifRotateRight();
    void revealFileInFinder();
    // Escape, space and Ctrl+W close, the arrows step through the files; false for any other key.
    bool keyDown(QKeyEvent* event);
    // The commands' rules: a file before or after the first selected one; the panel not pinned
    // yet; a file selected, for the orientation commands and the reveal.
    bool canSelectPreviousFile() const;
    bool canSelectNextFile() const;
    bool canPinWindow() const { return !isPinned(); }
    bool hasSelection() const;

    // The file manager call of revealFileInFinder(); FileViewer::activateSelecting by default.
    void setFileViewer(FileViewerCall call) { fileViewer_ = std::move(call); }
    // The window the panel first opens over (the active window when none is set).
    void setAnchorWindow(QWidget* window) { anchorWindow_ = window; }
    // A command of the window that shows the panel whose key also acts while the panel has the
    // focus: the key that shows Quick Look hides it from there too. It stays out of the panel's
    // context menu.
    void addWindowAction(QAction* action);

    // --- State

    const MetadataFilePointer& loadedFile() const { return loadedFile_; }
    int processingCount() const { return processingCount_; }
    const std::optional<FilePreviewer::Content>& orientedContent() const { return orientedContent_; }
    QLabel* filenameTextField() const { return filenameTextField_; }
    QLabel* noPreviewTextField() const { return noPreviewTextField_; }
    QLabel* imageView() const { return imageView_; }
    QAbstractButton* previousButton() const { return previousButton_; }
    QAbstractButton* nextButton() const { return nextButton_; }
    QAbstractButton* pinButton() const { return pinButton_; }
    QAbstractButton* unpinButton() const { return unpinButton_; }
    QuickLookPlayerView* playerView() const { return playerView_; }
    // Over the movie, or over a sound's picture, while one plays.
    QuickLookPlayerControls* playerControls() const { return playerControls_; }
    // The player of the movie or sound shown; null for the others.
    const FilePreviewer::Player& activePlayer() const { return activePlayer_; }
    // How many times the active player went back to its start.
    int loopCount() const { return loopCount_; }
    // Stands for the player's error where the file is no longer where it was opened.
    static constexpr int missingFileError = -1;
    // The panel's words for a file the player cannot play, with the player's error.
    static QString cannotPlayText(const QString& fileName, int error);

    static constexpr int animationMilliseconds = 250;
    // Space left around the picture.
    static constexpr int imageInset = 20;

private:
    void windowDidLoad();
    void load(const MetadataFilePointer& file);
    void loadDidEnd(const MetadataFilePointer& file, const std::optional<FilePreviewer::Content>& content);
    void orientContent();
    void showImage();
    void playPlayer();
    // Pauses the former player and makes `player` loop.
    void setActivePlayer(const FilePreviewer::Player& player);
    // The active player cannot play its file: the panel says so in place of the player.
    void playerDidFail();
    // Watches the loaded file alone, and forgets that a file was gone.
    void watchLoadedFile();
    // The loaded file changed on disk: when it is gone, the panel says so at once, in place of
    // its preview.
    void watchedFileDidChange(const QString& path);
    // The orientation a movie's frames are shown in: its track's rotation where the file keeps it.
    int playerOrientation() const;
    void placeOverAnchorWindow();
    void windowWillClose();
    void windowDidResignKey();
    void historyDidFlush(const halvex::HistoryEdition& history);
    // The EXIF orientation changed as `change` says, in one task over the selected files; the
    // files it leaves (no EXIF block) are named in an alert over the panel once it is done.
    void queueOrientationChange(halvex::ExifOrientation (halvex::ExifOrientation::*change)() const);
    bool isPinned() const;
    bool eventFilter(QObject* watched, QEvent* event) override;

    MetadataFileList* fileList_;
    QPointer<QuickLookWindow> window_;
    std::unique_ptr<Ui::QuickLookWindow> ui_;
    QLabel* filenameTextField_ = nullptr;
    QLabel* noPreviewTextField_ = nullptr;
    QLabel* imageView_ = nullptr;
    QProgressBar* progressIndicator_ = nullptr;
    QAbstractButton* closeButton_ = nullptr;
    QAbstractButton* previousButton_ = nullptr;
    QAbstractButton* nextButton_ = nullptr;
    QAbstractButton* pinButton_ = nullptr;
    QAbstractButton* unpinButton_ = nullptr;
    QuickLookPlayerView* playerView_ = nullptr;
    QuickLookPlayerControls* playerControls_ = nullptr;
    // The context menu's commands; each acts on the selected files.
    QList<QAction*> selectionActions_;
    // Those that turn or mirror the picture: off, saying why, when no selected file holds EXIF.
    QList<QAction*> orientationActions_;
    // The alert naming the files a command left; the panel stays while it is up.
    QPointer<QMessageBox> leftFilesAlert_;
    // The form's widget that fills the panel; it carries the window actions.
    QPointer<QWidget> content_;
    QList<QPointer<QAction>> windowActions_;

    ThumbnailQueue loadingQueue_;
    std::optional<ThumbnailQueue::Ticket> loadingTicket_;
    MetadataFilePointer loadedFile_;
    int processingCount_ = 0;
    std::optional<FilePreviewer::Content> thumbnailContent_;
    std::optional<FilePreviewer::Content> orientedContent_;
    FileViewerCall fileViewer_;
    QMetaObject::Connection playerEndConnection_;
    QMetaObject::Connection playerErrorConnection_;
    QMetaObject::Connection playerProgressConnection_;
    // The active player got past its start since it last started.
    bool playedSinceStart_ = false;
    // Why the active player cannot play its file; empty while it can.
    QString playerFailure_;
    // The loaded file is gone from the disk since it was shown: what the panel says of it.
    QString fileFailure_;
    QFileSystemWatcher fileWatcher_;
    FilePreviewer::Player activePlayer_;
    int loopCount_ = 0;
    QPointer<QWidget> anchorWindow_;
    bool placed_ = false;

    brisa::NoteSubscriber userDefaultsDidSetKeySubscriber_;
};

} // namespace corvelle
