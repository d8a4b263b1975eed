#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tasks/SaveTagEditorsTask.h"
#include "engine/ostrak/ETSettings.h"
#include "support/FuseMount.h"
#include "support/LargeMovie.h"
#include "support/SaveTaskBench.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTest>

#include <algorithm>
#include <chrono>

using namespace halvex;
using corvelle::test::FuseMount;
using corvelle::test::SaveTaskBench;

namespace {

constexpr int taskTimeout = 60000;
// How late the share answers each request while the backup is copied from it.
constexpr int slowAnswer = 200;
// A read of the copy under way at Cancel may still reach the share this long after: the system
// splits it in a few requests, each answered late.
constexpr int readUnderWay = 5 * slowAnswer;
// How long the share is watched after Cancel: the rest of the movie, a read at a time, takes longer.
constexpr int copyWatched = 3000;

// Every file under `folder`, temporary ones included, by its path inside it.
QStringList filesUnder(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

} // namespace

// A save of a movie on a share that answers late, cancelled while the backup of the movie is
// copied from it into the backup folder on the local disk: the copy reads no more of the movie
// than the read under way; the save never happened, so nothing of the copy is kept there (a
// restore from the folder would offer it as the original of a save), and the next save backs
// the movie up afresh.
class CancelledSaveBackupTest : public QObject, private SaveTaskBench {
    Q_OBJECT

private Q_SLOTS:
    void init() { setUp(); }
    void cleanup()
    {
        ostrak::ETSettings::shared().setBackupFolder(QString());
        tearDown();
    }

    void noBackupIsKeptForACancelledSave()
    {
        // A movie large enough that its copy takes many reads of the share.
        const QString local = dir_->filePath(QStringLiteral("clip.mp4"));
        QCOMPARE(corvelle::test::makeLargeMovie(corvelle::test::fixturePath(QStringLiteral("movie.mp4")), local, 2 * 1024 * 1024),
                 QString());
        const QByteArray movie = bytesOf(local);
        FuseMount share;
        share.addFile(QStringLiteral("clip.mp4"), movie);
        if (!share.mountOrSkip(__FILE__, __LINE__))
            return;
        const QString path = share.filePath(QStringLiteral("clip.mp4"));
        const QString backups = dir_->filePath(QStringLiteral("Backups"));
        ostrak::ETSettings::shared().setBackupFolder(backups);
        const EditorPtr editor = open(path);
        const ostrak::TagName title = tag(QStringLiteral("Keys:Title"));
        QVERIFY(editor->setValue(QStringLiteral("Far away"), title));

        share.setDelay(slowAnswer);
        SaveTagEditorsTask::Settings settings;
        settings.editors = {editor};
        settings.pool = pool_.get();
        const auto task = std::make_shared<SaveTagEditorsTask>(settings);
        TaskManager manager;
        manager.add(task);
        // The copy has begun: its temporary file is in the backup folder.
        QTRY_VERIFY_WITH_TIMEOUT(!filesUnder(backups).isEmpty() || task->isDone(), taskTimeout);
        QVERIFY2(!task->isDone(), qPrintable(describe(*task)));
        const auto cancelled = std::chrono::steady_clock::now();
        task->cancel();
        QTRY_VERIFY_WITH_TIMEOUT(task->isDone(), taskTimeout);
        QCOMPARE(task->status(), AbstractTask::Status::cancelled);

        // The copy stops at its next read: the share, still slow, is asked for no more of the
        // movie than the read under way at Cancel, while the rest would take seconds more.
        QTest::qWait(std::max(0, copyWatched - int(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                       std::chrono::steady_clock::now() - cancelled).count())));
        QStringList lateReads;
        for (const FuseMount::Request& read : share.requests(FuseMount::Asked::reading)) {
            if (read.came >= cancelled + std::chrono::milliseconds(readUnderWay))
                lateReads << QStringLiteral("%1 at +%2 ms").arg(read.what).arg(
                        std::chrono::duration_cast<std::chrono::milliseconds>(read.came - cancelled).count());
        }
        QVERIFY2(lateReads.isEmpty(), qPrintable(lateReads.join(QStringLiteral(", "))));

        // The share answers at once again; the copy given up on ends, and goes.
        share.setDelay(0);
        QTRY_COMPARE_WITH_TIMEOUT(filesUnder(backups), QStringList(), taskTimeout);
        QCOMPARE(share.fileBytes(QStringLiteral("clip.mp4")), movie);
        QVERIFY(editor->hasEdits());

        // The save done later keeps the one backup, of the movie as it was.
        const auto later = save({editor});
        QVERIFY2(later->messages().isEmpty(), qPrintable(describe(*later)));
        QCOMPARE(exifToolValue(path, title.rawValue()), QStringLiteral("Far away"));
        const QStringList kept = filesUnder(backups);
        QCOMPARE(kept.size(), 1);
        QVERIFY2(kept.constFirst().endsWith(QLatin1String("/clip.mp4")), qPrintable(kept.constFirst()));
        QCOMPARE(bytesOf(QDir(backups).filePath(kept.constFirst())), movie);
    }
};

QTEST_GUILESS_MAIN(CancelledSaveBackupTest)
#include "CancelledSaveBackupTest.moc"
