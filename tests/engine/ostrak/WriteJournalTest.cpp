#include "engine/ostrak/ExifToolPool.h"
#include "engine/ostrak/ExifToolWriter.h"
#include "engine/ostrak/WriteJournal.h"
#include "support/FuseMount.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>
#include <optional>

#include <unistd.h>

using namespace ostrak;

namespace {

QStringList journalLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QStringList namesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

} // namespace

// A run that ends while its saves still have hidden copies beside the files (a quit during a
// slow save, a crash) leaves the folders listed, and the next run clears them of what is ours.
class WriteJournalTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        dir_.emplace();
        QVERIFY(dir_->isValid());
        journal_ = dir_->filePath(QStringLiteral("data/SavesUnderWay"));
        WriteJournal::shared().setPath(journal_);
    }

    void cleanup()
    {
        WriteJournal::shared().setPath(QString());
        dir_.reset();
    }

    // While a write runs on a slow share its folder is listed, and no longer once it ended.
    void aWriteUnderWayIsListed()
    {
        corvelle::test::FuseMount mount;
        QFile movie(corvelle::test::fixturePath(QStringLiteral("movie.mp4")));
        QVERIFY(movie.open(QIODevice::ReadOnly));
        mount.addFile(QStringLiteral("clip.mp4"), movie.readAll());
        QString why;
        if (!mount.mount(&why))
            QSKIP(qPrintable(QStringLiteral("no FUSE mount on this machine: ") + why));
        mount.setDelay(200);
        ExifToolPool pool(1);
        ExifToolResult result;
        std::unique_ptr<QThread> writer(QThread::create([&] {
            result = ExifToolWriter(pool).write(mount.filePath(QStringLiteral("clip.mp4")),
                                                {QStringLiteral("-ItemList:Title=Listed")});
        }));
        writer->start();
        QTRY_COMPARE_WITH_TIMEOUT(journalLines(journal_), QStringList{mount.path()}, 60000);
        QVERIFY(writer->wait(120000));
        QCOMPARE(result.updated, 1);
        QVERIFY(!QFile::exists(journal_));
        QCOMPARE(mount.fileNames(), QStringList{QStringLiteral("clip.mp4")});
    }

    // The folders an earlier run listed lose the hidden copies of its writes, ours only; each
    // leaves the list once looked through, and the list goes with the last.
    void anEarlierRunsFoldersAreCleared()
    {
        const QString folder = dir_->filePath(QStringLiteral("share"));
        QVERIFY(QDir().mkpath(folder));
        const QString file = corvelle::test::copyFixture(folder, QStringLiteral("movie.mp4"), QStringLiteral("clip.mp4"));
        const QString link = QDir(folder).filePath(ExifToolWriter::temporaryName(QStringLiteral("clip.mp4")));
        QVERIFY(::link(QFile::encodeName(file).constData(), QFile::encodeName(link).constData()) == 0);
        QVERIFY(QFile::copy(file, link + QStringLiteral("_exiftool_tmp")));
        // A hidden file of the user's that only looks like ours: no file of the folder gives it.
        const QString users = QDir(folder).filePath(QStringLiteral(".corvelle-save-0123456789abcdef.mp4"));
        QVERIFY(QFile::copy(file, users));
        const QString gone = dir_->filePath(QStringLiteral("gone"));
        QVERIFY(QDir().mkpath(QFileInfo(journal_).absolutePath()));
        {
            QFile list(journal_);
            QVERIFY(list.open(QIODevice::WriteOnly));
            list.write((folder + QLatin1Char('\n') + gone + QLatin1Char('\n')).toUtf8());
        }

        WriteJournal::shared().clearEarlierRuns();
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(journal_), 30000);
        QCOMPARE(WriteJournal::shared().listed(), QStringList());
        QCOMPARE(namesIn(folder), (QStringList{QStringLiteral(".corvelle-save-0123456789abcdef.mp4"), QStringLiteral("clip.mp4")}));
    }

private:
    std::optional<QTemporaryDir> dir_;
    QString journal_;
};

QTEST_GUILESS_MAIN(WriteJournalTest)
#include "WriteJournalTest.moc"
