#include "engine/halvex/tags/ETTagEditor.h"
#include "engine/ostrak/ExifToolPool.h"
#include "support/FuseMount.h"
#include "TagEditorTestSupport.h"

#include <QtTest>

#include <atomic>
#include <thread>

using namespace halvex;
using ostrak::TagName;

namespace {

const TagName exifArtist(QStringLiteral("IFD0"), QStringLiteral("Artist"));
const TagName movieTitle = TagName::fromRawValue(QStringLiteral("Keys:Title"));
// A listing made again only once what was known is three seconds old, on a loaded machine.
constexpr int listingTimeout = 60000;

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// A folder opened as one row takes what one of its files has room for: the kinds of its files are
// learnt as it is opened, or in the background, and staging only reads what is known. It never
// lists the folder itself: on a share that stopped answering it would wait with it.
class FolderStagingTest : public QObject {
    Q_OBJECT

private:
    ostrak::ExifToolPool pool_{2};
    std::unique_ptr<corvelle::test::FuseMount> mount_;

    // A share of two movies; false when the machine cannot mount (then skipped).
    bool mountMovies()
    {
        mount_ = std::make_unique<corvelle::test::FuseMount>();
        const QByteArray movie = bytesOf(corvelle::test::fixturePath(QStringLiteral("movie.mp4")));
        mount_->addFile(QStringLiteral("harbour.mp4"), movie);
        mount_->addFile(QStringLiteral("quay.mp4"), movie);
        if (!mount_->mountOrSkip(__FILE__, __LINE__)) {
            mount_.reset();
            return false;
        }
        return true;
    }

    std::shared_ptr<ETTagEditor> openFolder(const QString& path)
    {
        ImportTagEditorsTask::Settings settings(test::sourcesOf({path}));
        settings.unfoldFolders = false;
        settings.pool = &pool_;
        const auto task = test::importFiles(std::move(settings));
        return task->editors().isEmpty() ? nullptr : std::dynamic_pointer_cast<ETTagEditor>(task->editors().constFirst());
    }

    // Stages the value on a thread of its own, as the staging thread does, and waits for it
    // while the share keeps still; true when it returned.
    static bool stageReturns(const std::shared_ptr<ETTagEditor>& folder, const TagName& tag, std::thread& thread)
    {
        auto done = std::make_shared<std::atomic_bool>(false);
        thread = std::thread([folder, tag, done] {
            folder->setValue(QStringLiteral("Ann"), tag);
            *done = true;
        });
        return QTest::qWaitFor([&] { return done->load(); }, corvelle::test::waitDeadline);
    }

private Q_SLOTS:
    void cleanup()
    {
        // Ends the connection: whatever still waits on the share fails now.
        mount_.reset();
    }

    // Opened, the folder knows its files are movies: an EXIF tag is refused, a movie's staged.
    void theOpenLearnsTheKindsOfItsFiles()
    {
        if (!mountMovies())
            return;
        const auto folder = openFolder(mount_->path());
        QVERIFY(folder);
        const std::optional<QSet<MediaType>> types = folder->fileTypes();
        QVERIFY(types && *types == QSet<MediaType>{*MediaType::type(QStringLiteral("mp4"))});
        QVERIFY(!folder->setValue(QStringLiteral("Ann"), exifArtist));
        QVERIFY(!folder->isEdited(exifArtist));
        QVERIFY(folder->setValue(QStringLiteral("Harbour"), movieTitle));
        QVERIFY(folder->isEdited(movieTitle));
    }

    // The share stops answering after the folder was opened: staging returns at once, long after
    // the kinds were learnt, by what is known; the listing again waits in the background.
    void stagingOnAHangingShareReturnsAtOnce()
    {
        if (!mountMovies())
            return;
        const auto folder = openFolder(mount_->path());
        QVERIFY(folder);
        mount_->setBehaviour(corvelle::test::FuseMount::Behaviour::hang);
        // Once what was known is due to be listed again, the listing waits on the share.
        QTRY_VERIFY_WITH_TIMEOUT((folder->fileTypes(), mount_->waitingRequests() > 0), listingTimeout);
        std::thread thread;
        const bool returned = stageReturns(folder, exifArtist, thread);
        mount_->setBehaviour(corvelle::test::FuseMount::Behaviour::answer);
        thread.join();
        QVERIFY2(returned, "staging waited on the share");
        // Refused by what was known.
        QVERIFY(!folder->isEdited(exifArtist));
    }

    // Nothing is known of a folder whose share hung before it was ever listed: the edit is staged
    // at once, as it was before the rule knew of folders, and the save names what it refuses.
    // Once the share answers, the listing begun meanwhile is kept.
    void aFolderNeverListedStagesAsBefore()
    {
        if (!mountMovies())
            return;
        auto folder = std::make_shared<ETTagEditor>(TagStorage(TagStorageSource(QUrl::fromLocalFile(mount_->path()))), &pool_);
        mount_->setBehaviour(corvelle::test::FuseMount::Behaviour::hang);
        std::thread thread;
        const bool returned = stageReturns(folder, exifArtist, thread);
        mount_->setBehaviour(corvelle::test::FuseMount::Behaviour::answer);
        thread.join();
        QVERIFY2(returned, "staging waited on the share");
        QVERIFY(folder->isEdited(exifArtist));
        QTRY_VERIFY_WITH_TIMEOUT(folder->fileTypes().has_value(), listingTimeout);
        QVERIFY(!folder->setValue(QStringLiteral("Ann"), TagName(QStringLiteral("IFD0"), QStringLiteral("Copyright"))));
    }
};

QTEST_GUILESS_MAIN(FolderStagingTest)
#include "FolderStagingTest.moc"
