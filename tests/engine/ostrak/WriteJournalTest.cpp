#include "engine/ostrak/ExifToolPool.h"
#include "engine/ostrak/ExifToolWriter.h"
#include "engine/ostrak/WriteJournal.h"
#include "support/FuseMount.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>
#include <optional>

#include <unistd.h>

using namespace ostrak;

namespace {

QStringList journalFolders(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList folders;
    // The list as written whole is its first line; lines added since name files.
    for (const QJsonValue& folder : QJsonDocument::fromJson(file.readAll().split('\n').value(0)).object().value(QStringLiteral("folders")).toArray())
        folders << folder.toString();
    return folders;
}

// A copy of `file` under the hidden name a write gives it, holding other bytes: what a write
// makes before the names trade.
QString writtenCopy(const QString& file, const QByteArray& bytes)
{
    const QString copy = QFileInfo(file).dir().filePath(ExifToolWriter::temporaryName(QFileInfo(file).fileName()));
    QFile out(copy);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
        return {};
    return copy;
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
        if (!mount.mountOrSkip(__FILE__, __LINE__))
            return;
        mount.setDelay(200);
        ExifToolPool pool(1);
        ExifToolResult result;
        std::unique_ptr<QThread> writer(QThread::create([&] {
            result = ExifToolWriter(pool).write(mount.filePath(QStringLiteral("clip.mp4")),
                                                {QStringLiteral("-ItemList:Title=Listed")});
        }));
        writer->start();
        QTRY_COMPARE_WITH_TIMEOUT(journalFolders(journal_), QStringList{mount.path()}, 60000);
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

    // A write whose folder goes out of reach before the new file takes the name cannot remove its
    // hidden copy: the folder stays listed. Once it is back, the next write into it, or the next
    // run, removes what is ours there (a hidden file of the user's stays) and tells it once.
    void copiesAWriteCouldNotRemoveAreClearedLater_data()
    {
        QTest::addColumn<bool>("byTheNextRun");
        QTest::newRow("next write") << false;
        QTest::newRow("next run") << true;
    }

    void copiesAWriteCouldNotRemoveAreClearedLater()
    {
        QFETCH(bool, byTheNextRun);
        const QString folder = dir_->filePath(QStringLiteral("share"));
        const QString away = dir_->filePath(QStringLiteral("away"));
        QVERIFY(QDir().mkpath(folder));
        const QString file = corvelle::test::copyFixture(folder, QStringLiteral("movie.mp4"), QStringLiteral("clip.mp4"));
        const QString users = QDir(folder).filePath(QStringLiteral(".corvelle-save-0123456789abcdef.mp4"));
        QVERIFY(QFile::copy(file, users));
        const QStringList untouched = namesIn(folder);
        QFile original(file);
        QVERIFY(original.open(QIODevice::ReadOnly));
        const QByteArray before = original.readAll();
        original.close();

        ExifToolPool pool(1);
        ExifToolWriter::Options options;
        // The folder goes away just before the names would trade.
        options.replacing = [&](const QList<std::pair<qsizetype, ExifToolWriter::Replacement>>&) { QVERIFY(QDir().rename(folder, away)); };
        const ExifToolResult lost = ExifToolWriter(pool, options).write(file, {QStringLiteral("-ItemList:Title=Lost")});
        QCOMPARE(lost.updated, 0);
        QCOMPARE(WriteJournal::shared().leftCopyFolders(), QStringList{folder});
        QFile list(journal_);
        QVERIFY(list.open(QIODevice::ReadOnly));
        QCOMPARE(QJsonDocument::fromJson(list.readAll().split('\n').first()).object().value(QStringLiteral("leftCopies")).toArray(),
                 QJsonArray{folder});
        list.close();
        // Back, with the write's copy beside the file.
        QVERIFY(QDir().rename(away, folder));
        QVERIFY2(namesIn(folder).size() > untouched.size(), qPrintable(namesIn(folder).join(u',')));
        QFile kept(file);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), before);
        kept.close();

        std::atomic<int> told = 0;
        if (byTheNextRun) {
            WriteJournal::shared().setPath(QString());
            WriteJournal next;
            next.setPath(journal_);
            next.setLeftCopiesRemovedHandler([&told] { ++told; });
            std::atomic<bool> lookedThrough = false;
            next.clearEarlierRuns([&lookedThrough] { lookedThrough = true; });
            QTRY_VERIFY_WITH_TIMEOUT(lookedThrough, 30000);
            QCOMPARE(next.takeRemovedLeftCopies(), QStringList{folder});
            QCOMPARE(next.leftCopyFolders(), QStringList());
        } else {
            WriteJournal::shared().setLeftCopiesRemovedHandler([&told] { ++told; });
            const ExifToolResult written = ExifToolWriter(pool).write(file, {QStringLiteral("-ItemList:Title=Written")});
            WriteJournal::shared().setLeftCopiesRemovedHandler({});
            QVERIFY2(written.succeeded(), qPrintable(written.errorText()));
            QCOMPARE(WriteJournal::shared().takeRemovedLeftCopies(), QStringList{folder});
            QCOMPARE(WriteJournal::shared().leftCopyFolders(), QStringList());
        }
        QCOMPARE(told.load(), 1);
        QCOMPARE(namesIn(folder), untouched);
        QVERIFY(!QFile::exists(journal_));
    }

    // A share that fails every request from just before the names would trade (pulled away)
    // keeps the write's copies; once it answers again, the next run removes them, and only those.
    void copiesLeftOnAFailingShareAreClearedOnceItAnswers()
    {
        corvelle::test::FuseMount mount;
        QFile movie(corvelle::test::fixturePath(QStringLiteral("movie.mp4")));
        QVERIFY(movie.open(QIODevice::ReadOnly));
        const QByteArray bytes = movie.readAll();
        mount.addFile(QStringLiteral("clip.mp4"), bytes);
        mount.addFile(QStringLiteral("take.mp4"), bytes);
        if (!mount.mountOrSkip(__FILE__, __LINE__))
            return;
        ExifToolPool pool(1);
        ExifToolWriter::Options options;
        options.replacing = [&](const QList<std::pair<qsizetype, ExifToolWriter::Replacement>>&) {
            mount.setBehaviour(corvelle::test::FuseMount::Behaviour::fail);
        };
        const ExifToolResult lost =
            ExifToolWriter(pool, options).write(mount.filePath(QStringLiteral("clip.mp4")), {QStringLiteral("-ItemList:Title=Lost")});
        QCOMPARE(lost.updated, 0);
        QCOMPARE(WriteJournal::shared().leftCopyFolders(), QStringList{mount.path()});
        mount.setBehaviour(corvelle::test::FuseMount::Behaviour::answer);
        QVERIFY2(mount.fileNames().size() > 2, qPrintable(mount.fileNames().join(u',')));

        WriteJournal::shared().setPath(QString());
        WriteJournal next;
        next.setPath(journal_);
        std::atomic<bool> lookedThrough = false;
        next.clearEarlierRuns([&lookedThrough] { lookedThrough = true; });
        QTRY_VERIFY_WITH_TIMEOUT(lookedThrough, 60000);
        QCOMPARE(next.takeRemovedLeftCopies(), QStringList{mount.path()});
        QCOMPARE(mount.fileNames(), (QStringList{QStringLiteral("clip.mp4"), QStringLiteral("take.mp4")}));
        QCOMPARE(mount.fileBytes(QStringLiteral("clip.mp4")), bytes);
        QVERIFY(!QFile::exists(journal_));
    }

    // The next run finds the share of a killed save out of reach (every request fails): its
    // files are not looked at yet and its folder stays listed, not taken for gone. Looked at
    // again once the share answers, each file is told as it is and the save's copy removed.
    void filesOutOfReachAreLookedAtAgain()
    {
        corvelle::test::FuseMount mount;
        QFile movie(corvelle::test::fixturePath(QStringLiteral("movie.mp4")));
        QVERIFY(movie.open(QIODevice::ReadOnly));
        const QByteArray bytes = movie.readAll();
        const QStringList names{QStringLiteral("clip.mp4"), QStringLiteral("take.mp4")};
        for (const QString& name : names)
            mount.addFile(name, bytes);
        if (!mount.mountOrSkip(__FILE__, __LINE__))
            return;
        {
            WriteJournal run;
            run.setPath(journal_);
            run.enter(mount.path());
            QList<WriteJournal::SavedFile> files;
            for (const QString& name : names)
                files.append({mount.filePath(name), {WriteJournal::editOf(QStringLiteral("ItemList:Title"), QStringList{QStringLiteral("New")})}});
            const quint64 save = run.beginSave(files);
            const QString copy = writtenCopy(files[0].path, "our write");
            QVERIFY(!copy.isEmpty());
            run.replacing(save, {{files[0].path, *FileIdentity::of(files[0].path), *FileIdentity::of(copy)}});
        }
        QCOMPARE(mount.fileNames().size(), 3);

        mount.setBehaviour(corvelle::test::FuseMount::Behaviour::fail);
        WriteJournal next;
        next.setPath(journal_);
        std::atomic<bool> lookedThrough = false;
        std::atomic<int> lookedAgain = 0;
        next.clearEarlierRuns([&] { lookedThrough = true; }, [&] { ++lookedAgain; });
        QTRY_VERIFY_WITH_TIMEOUT(lookedThrough.load(), 30000);
        WriteJournal::EarlierRuns found = next.earlierRuns();
        QCOMPARE(found.files.size(), 2);
        for (const WriteJournal::InterruptedFile& file : std::as_const(found.files))
            QVERIFY2(file.state == WriteJournal::FileState::unknown, qPrintable(file.path));
        QCOMPARE(found.pendingFolders, QStringList{mount.path()});
        QVERIFY(next.isLookingThrough());
        QCOMPARE(journalFolders(journal_), QStringList{mount.path()});

        mount.setBehaviour(corvelle::test::FuseMount::Behaviour::answer);
        QTRY_VERIFY_WITH_TIMEOUT(!next.isLookingThrough(), 60000);
        QVERIFY(lookedAgain > 0);
        found = next.earlierRuns();
        for (const WriteJournal::InterruptedFile& file : std::as_const(found.files))
            QVERIFY2(file.state == WriteJournal::FileState::oldValues, qPrintable(file.path));
        QCOMPARE(found.clearedFolders, QStringList{mount.path()});
        QCOMPARE(found.pendingFolders, QStringList());
        QCOMPARE(mount.fileNames(), names);
        QCOMPARE(journalFolders(journal_), QStringList());
    }

    // A run that ends during a save (killed) leaves its files listed with their edits, and what
    // each was before and becomes just before it is replaced. The next run tells each file as it
    // finds it, with the edits, and clears the folder of the save's hidden copies.
    void anEarlierSaveIsToldFileByFile()
    {
        const QString folder = dir_->filePath(QStringLiteral("clips"));
        QVERIFY(QDir().mkpath(folder));
        const QDir clips(folder);
        QStringList paths;
        for (const char* name : {"changed.mp4", "written.mp4", "kept.mp4", "gone.mp4"})
            paths << corvelle::test::copyFixture(folder, QStringLiteral("movie.mp4"), QString::fromLatin1(name));
        const QList<WriteJournal::Edit> edits{WriteJournal::editOf(QStringLiteral("ItemList:Title"), QStringList{QStringLiteral("New")}),
                                              WriteJournal::editOf(QStringLiteral("ItemList:CoverArt"), QStringList{QStringLiteral("base64:AAAAAAAA")}),
                                              WriteJournal::editOf(QStringLiteral("ItemList:Artist"), std::nullopt)};
        {
            WriteJournal run;
            run.setPath(journal_);
            run.enter(folder);
            QList<WriteJournal::SavedFile> files;
            for (const QString& path : std::as_const(paths))
                files.append({path, edits});
            const quint64 save = run.beginSave(files);
            // Replaced: the written copy takes the name.
            const auto before = FileIdentity::of(paths[1]);
            const QString copy = writtenCopy(paths[1], "new bytes");
            run.replacing(save, {{paths[1], *before, *FileIdentity::of(copy)}});
            QVERIFY(::rename(QFile::encodeName(copy).constData(), QFile::encodeName(paths[1]).constData()) == 0);
            // Told, then killed before the names traded: the copy stays beside the file.
            const QString left = writtenCopy(paths[2], "never took the name");
            run.replacing(save, {{paths[2], *FileIdentity::of(paths[2]), *FileIdentity::of(left)}});
            // Written by another program since.
            const QString ours = writtenCopy(paths[0], "our write");
            run.replacing(save, {{paths[0], *FileIdentity::of(paths[0]), *FileIdentity::of(ours)}});
            QVERIFY(QFile::remove(ours) && QFile::remove(paths[0]));
            QFile other(paths[0]);
            QVERIFY(other.open(QIODevice::WriteOnly) && other.write("another program's") > 0);
            QVERIFY(QFile::remove(paths[3]));
        }
        // The power went as one more file's line was being added: the part that reached the
        // disk names nothing.
        {
            QFile list(journal_);
            QVERIFY(list.open(QIODevice::Append));
            QVERIFY(list.write("\n{\"save\":1,\"path\":\"") > 0);
        }

        WriteJournal next;
        next.setPath(journal_);
        std::atomic<bool> lookedThrough = false;
        next.clearEarlierRuns([&] { lookedThrough = true; });
        QTRY_VERIFY_WITH_TIMEOUT(lookedThrough.load(), 30000);
        const WriteJournal::EarlierRuns found = next.earlierRuns();
        QCOMPARE(found.unreadableReason, QString());
        QCOMPARE(found.clearedFolders, QStringList{folder});
        QCOMPARE(found.pendingFolders, QStringList());
        const QList<WriteJournal::FileState> states{WriteJournal::FileState::changed, WriteJournal::FileState::newValues,
                                                    WriteJournal::FileState::oldValues, WriteJournal::FileState::missing};
        QCOMPARE(found.files.size(), paths.size());
        for (qsizetype i = 0; i < paths.size(); ++i) {
            const WriteJournal::InterruptedFile& file = found.files.at(i);
            QCOMPARE(file.path, paths.at(i));
            QVERIFY2(file.state == states.at(i), qPrintable(file.path));
            QCOMPARE(file.edits.size(), 3);
            QCOMPARE(file.edits[0].tag, QStringLiteral("ItemList:Title"));
            QCOMPARE(file.edits[0].value, QStringLiteral("New"));
            QCOMPARE(file.edits[1].pictureBytes, 6);
            QCOMPARE(file.edits[2].value, std::nullopt);
        }
        QCOMPARE(clips.entryList(QDir::Files | QDir::Hidden, QDir::Name),
                 (QStringList{QStringLiteral("changed.mp4"), QStringLiteral("kept.mp4"), QStringLiteral("written.mp4")}));
        // Told once: the list then goes.
        QVERIFY(QFile::exists(journal_));
        next.forgetEarlierSaves();
        QVERIFY(!QFile::exists(journal_));
    }

    // A list that is not one the program wrote stops nothing: it is set aside, and said to be
    // unreadable.
    void anUnreadableListIsSetAside()
    {
        QVERIFY(QDir().mkpath(QFileInfo(journal_).absolutePath()));
        {
            QFile list(journal_);
            QVERIFY(list.open(QIODevice::WriteOnly));
            list.write(QByteArray("{\"folders\": [\"/a\"", 16) + QByteArray("\0\x01garbled\n", 10));
        }
        WriteJournal next;
        next.setPath(journal_);
        std::atomic<bool> lookedThrough = false;
        next.clearEarlierRuns([&] { lookedThrough = true; });
        QTRY_VERIFY_WITH_TIMEOUT(lookedThrough.load(), 30000);
        const WriteJournal::EarlierRuns found = next.earlierRuns();
        QVERIFY(!found.unreadableReason.isEmpty());
        QVERIFY(found.files.isEmpty());
        QVERIFY(QFile::exists(found.setAsidePath));
        QVERIFY(!QFile::exists(journal_));
    }

private:
    std::optional<QTemporaryDir> dir_;
    QString journal_;
};

QTEST_GUILESS_MAIN(WriteJournalTest)
#include "WriteJournalTest.moc"
