#include "filemodel/FilePreviewer.h"

#include "filemodel/FileContentRoads.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QFile>
#include <QMediaDevices>
#include <QMediaPlayer>

#include <memory>

namespace corvelle {

namespace {

constexpr FileContentRoads::Sizes sizes{int(FilePreviewer::pictureRequestPointSize * FilePreviewer::requestScale),
                                        FilePreviewer::thumbailerSize,
                                        int(FilePreviewer::iconRequestPointSize * FilePreviewer::requestScale), true};

} // namespace

std::optional<FilePreviewer::Content> FilePreviewer::Content::image(const QImage& picture)
{
    if (picture.isNull())
        return std::nullopt;
    return Content(Kind::image, picture, nullptr);
}

std::optional<FilePreviewer::Content> FilePreviewer::Content::player(const Player& player)
{
    if (!player)
        return std::nullopt;
    return Content(Kind::player, QImage(), player);
}

std::optional<FilePreviewer::Content> FilePreviewer::Content::sound(const Player& player, const QImage& picture)
{
    if (!player)
        return std::nullopt;
    return Content(Kind::sound, picture, player);
}

std::optional<FilePreviewer::Content> FilePreviewer::Content::icon(const QImage& picture)
{
    if (picture.isNull())
        return std::nullopt;
    return Content(Kind::icon, picture, nullptr);
}

FilePreviewer::Content FilePreviewer::Content::oriented(int orientation) const
{
    return kind_ == Kind::image ? Content(kind_, FileContentRoads::oriented(picture_, orientation), nullptr) : *this;
}

FilePreviewer::FilePreviewer(MetadataFilePointer file) : file_(std::move(file)) {}

std::optional<FilePreviewer::Content> FilePreviewer::makeContent() const
{
    const std::optional<halvex::MediaKind> kind = FileContentRoads::mediaKind(*file_);
    if (!kind)
        return std::nullopt;
    std::optional<Content> content;
    switch (*kind) {
    case halvex::MediaKind::audio:
        // The cover art when the file holds one.
        content = Content::sound(makePlayer(file_->url()), FileContentRoads::icon(*file_, sizes));
        break;
    case halvex::MediaKind::movie:
        content = Content::player(makePlayer(file_->url()));
        break;
    case halvex::MediaKind::image:
    case halvex::MediaKind::sidecar:
        content = Content::image(FileContentRoads::stillPicture(*file_, sizes));
        break;
    case halvex::MediaKind::other:
        break;
    }
    return content ? content : Content::icon(FileContentRoads::icon(*file_, sizes));
}

std::optional<FilePreviewer::Content> FilePreviewer::fallbackContent() const
{
    return Content::icon(FileContentRoads::iconByName(*file_, sizes));
}

ThumbnailQueue::Ticket FilePreviewer::makeContentAsync(ThumbnailQueue& queue, QObject* context,
                                                       std::function<void(const std::optional<Content>&)> done) const
{
    const FilePreviewer previewer = *this;
    return queue.add(
        context, [previewer] { return previewer.makeContent(); },
        [previewer] { return previewer.fallbackContent(); },
        [done = std::move(done)](const std::optional<Content>& content) { done(content); });
}

FilePreviewer::Player FilePreviewer::makePlayer(const QUrl& url)
{
    // The media backend opens a URL by its encoded text, in which a letter beyond ASCII or a
    // sign such as % or # stands escaped and names no file: the player reads a local file
    // through a device of its own instead, and keeps the URL as its source. The file is opened
    // here, on the preview's own thread, so that a disk that does not answer holds back only
    // this preview, never the window.
    std::unique_ptr<QFile> opened;
    if (url.isLocalFile() && QCoreApplication::instance()) {
        opened = std::make_unique<QFile>(url.toLocalFile());
        if (opened->open(QIODevice::ReadOnly))
            opened->moveToThread(QCoreApplication::instance()->thread());
        else
            opened.reset();
    }
    std::optional<Player> answer = ThumbnailQueue::onMainThread([&url, &opened]() -> Player {
        // Owned here from now on, so that it is let go on the thread it belongs to.
        std::unique_ptr<QFile> file = std::move(opened);
        if (!QCoreApplication::instance())
            return nullptr;
        Player player(new QMediaPlayer(), [](QMediaPlayer* made) { made->deleteLater(); });
        if (!player->isAvailable())
            return nullptr;
        // Without a sound device the media backend's audio sink has nothing to write to and
        // brings the program down once playback starts: the movie plays silent instead.
        if (!QMediaDevices::defaultAudioOutput().isNull())
            player->setAudioOutput(new QAudioOutput(player.get()));
        if (file) {
            QFile* device = file.release();
            device->setParent(player.get());
            player->setSourceDevice(device, url);
            return player;
        }
        player->setSource(url);
        return player;
    });
    // The queue stopped first: the device, already the main thread's, goes with its next turn.
    if (!answer) {
        if (opened)
            opened.release()->deleteLater();
        return nullptr;
    }
    return std::move(*answer);
}

} // namespace corvelle
