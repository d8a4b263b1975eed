#include "engine/halvex/tasks/FolderNames.h"
#include "support/FuseMount.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace halvex;

namespace {

// A folder "real" in `folder`, holding a folder "sub" and an empty "movie.mp4".
bool makeRealFolder(const QDir& folder)
{
    if (!folder.mkpath(QStringLiteral("real/sub")))
        return false;
    QFile file(folder.filePath(QStringLiteral("real/movie.mp4")));
    return file.open(QIODevice::WriteOnly);
}

} // namespace

// What a task learns of its files from their folders' listings: each folder listed once, each
// name then told without a look of its own, and the same answers as a look at the name gives.
class FolderNamesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Forty files on a share that sees every request: the folder is listed once, and no file's
    // name is looked up on its own, however many times it is asked about.
    void aShareIsListedOnceForAllItsFiles()
    {
        corvelle::test::FuseMount share;
        QStringList names;
        for (int number = 1; number <= 40; ++number) {
            names << QStringLiteral("clip-%1.mp4").arg(number, 2, 10, QLatin1Char('0'));
            share.addFile(names.last(), QByteArrayLiteral("movie"));
        }
        if (!share.mountOrSkip(__FILE__, __LINE__))
            return;
        const QString canonicalShare = QFileInfo(share.path()).canonicalFilePath();
        const auto since = std::chrono::steady_clock::now();
        FolderNames folderNames;
        int listingRequests = -1;
        for (int round = 0; round < 2; ++round) {
            for (const QString& name : std::as_const(names)) {
                const FolderNames::Look look = folderNames.look(share.filePath(name));
                QCOMPARE(look.kind, FolderNames::Kind::file);
                QCOMPARE(look.canonicalPath, canonicalShare + QLatin1Char('/') + name);
                if (listingRequests < 0)
                    listingRequests = int(share.askedSince(corvelle::test::FuseMount::Asked::lookingUp, since).count(QStringLiteral("list")));
            }
        }
        QCOMPARE(folderNames.look(share.filePath(QStringLiteral("clip-41.mp4"))).kind, FolderNames::Kind::none);
        const QStringList asked = share.askedSince(corvelle::test::FuseMount::Asked::lookingUp, since);
        QVERIFY(listingRequests > 0);
        QCOMPARE(asked.count(QStringLiteral("list")), listingRequests);
        QStringList namesLookedUp = asked.filter(QStringLiteral("lookup clip-"));
        QVERIFY2(namesLookedUp.isEmpty(), qPrintable(namesLookedUp.join(QStringLiteral(", "))));
        QCOMPARE(folderNames.listedFolders(), 1);
    }

    // A task stopped while a folder is listed: the listing asks the share nothing after the step
    // under way, is not kept, and no name is looked at on its own instead.
    void aStoppedListingAsksNothingMore_data()
    {
        QTest::addColumn<int>("stopAtAsk"); // the question to `stopped` that first says yes
        QTest::addColumn<bool>("opened");   // whether the folder was opened before
        QTest::newRow("stopped before the listing") << 1 << false;
        QTest::newRow("stopped once the folder is open") << 2 << true;
        QTest::newRow("stopped while its names are read") << 4 << true;
    }

    void aStoppedListingAsksNothingMore()
    {
        QFETCH(int, stopAtAsk);
        QFETCH(bool, opened);
        corvelle::test::FuseMount share;
        for (int number = 1; number <= 3; ++number)
            share.addFile(QStringLiteral("clip-%1.mp4").arg(number), QByteArrayLiteral("movie"));
        if (!share.mountOrSkip(__FILE__, __LINE__))
            return;
        const auto since = std::chrono::steady_clock::now();
        int asks = 0;
        FolderNames folderNames([&asks, stopAtAsk] { return ++asks >= stopAtAsk; });
        QCOMPARE(folderNames.look(share.filePath(QStringLiteral("clip-1.mp4"))).kind, FolderNames::Kind::none);
        QCOMPARE(folderNames.listedFolders(), 0);
        const QStringList asked = share.askedSince(corvelle::test::FuseMount::Asked::lookingUp, since);
        QVERIFY2(asked.filter(QStringLiteral("clip-")).isEmpty(), qPrintable(asked.join(QStringLiteral(", "))));
        if (!opened)
            QVERIFY2(asked.isEmpty(), qPrintable(asked.join(QStringLiteral(", "))));
        // The names come in one request here: stopped before it, the listing never asks for them.
        if (stopAtAsk <= 3)
            QVERIFY2(!asked.contains(QStringLiteral("list")), qPrintable(asked.join(QStringLiteral(", "))));
    }

    // Every kind of name answers as a look at the name itself does: links followed (to a file, to
    // a folder, broken), folders, missing names, a name whose folder is missing.
    void eachNameAnswersAsALookAtIt()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QDir folder(dir.path());
        QVERIFY(makeRealFolder(folder));
        QVERIFY(QFile::link(folder.filePath(QStringLiteral("real/movie.mp4")), folder.filePath(QStringLiteral("real/link.mp4"))));
        QVERIFY(QFile::link(folder.filePath(QStringLiteral("real/sub")), folder.filePath(QStringLiteral("real/sublink"))));
        QVERIFY(QFile::link(folder.filePath(QStringLiteral("real/gone.mp4")), folder.filePath(QStringLiteral("real/broken.mp4"))));
        // The folder reached through a link to it: names are told with the link resolved.
        QVERIFY(QFile::link(folder.filePath(QStringLiteral("real")), folder.filePath(QStringLiteral("linked"))));

        FolderNames folderNames;
        for (const QString& relative : {QStringLiteral("real/movie.mp4"), QStringLiteral("real/link.mp4"), QStringLiteral("real/sub"),
                                        QStringLiteral("real/sublink"), QStringLiteral("real/broken.mp4"), QStringLiteral("real/none.mp4"),
                                        QStringLiteral("linked/movie.mp4"), QStringLiteral("linked/sub"), QStringLiteral("missing/movie.mp4"),
                                        QStringLiteral("real/sub/../movie.mp4"), QStringLiteral("real")}) {
            const QString path = folder.filePath(relative);
            const QFileInfo info(path);
            const FolderNames::Look look = folderNames.look(path);
            QCOMPARE(look.kind != FolderNames::Kind::none, info.exists());
            QCOMPARE(look.kind == FolderNames::Kind::folder, info.exists() && info.isDir());
            QCOMPARE(look.kind == FolderNames::Kind::file, info.exists() && info.isFile());
            QCOMPARE(look.canonicalPath, info.canonicalFilePath());
        }
        // The real folder and the one through the link are listed apart, each once.
        const auto names = folderNames.namesIn(folder.filePath(QStringLiteral("real")));
        QVERIFY(names);
        QCOMPARE(names->value(QStringLiteral("movie.mp4")), FolderNames::Kind::file);
        QCOMPARE(names->value(QStringLiteral("link.mp4")), FolderNames::Kind::file);
        QCOMPARE(names->value(QStringLiteral("sublink")), FolderNames::Kind::folder);
        QCOMPARE(names->value(QStringLiteral("broken.mp4"), FolderNames::Kind::file), FolderNames::Kind::none);
        QVERIFY(!folderNames.namesIn(folder.filePath(QStringLiteral("missing"))));
    }

    // What a write in a listed folder takes from its listing: the names as listed, and the folder
    // still open, handed over once; a folder not listed (or reached by another path than its
    // own) is neither listed nor opened for it.
    void aListedFolderGivesItsNamesAndItsOpening()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QDir folder(dir.path());
        QVERIFY(makeRealFolder(folder));
        QVERIFY(QFile::link(folder.filePath(QStringLiteral("real")), folder.filePath(QStringLiteral("linked"))));
        const QString real = QFileInfo(folder.filePath(QStringLiteral("real"))).canonicalFilePath();

        FolderNames folderNames;
        QCOMPARE(folderNames.look(folder.filePath(QStringLiteral("linked/movie.mp4"))).kind, FolderNames::Kind::file);
        QCOMPARE(folderNames.namesListedIn(real), (QSet<QString>{QStringLiteral("movie.mp4"), QStringLiteral("sub")}));
        QVERIFY(!folderNames.namesListedIn(real + QStringLiteral("/sub")));
        QVERIFY(!folderNames.namesListedIn(folder.filePath(QStringLiteral("linked"))));
        QCOMPARE(folderNames.listedFolders(), 1);

        QCOMPARE(folderNames.takeOpenedFolder(folder.filePath(QStringLiteral("linked"))), -1);
        const int opened = folderNames.takeOpenedFolder(real);
        QVERIFY(opened >= 0);
        struct stat held = {};
        struct stat there = {};
        QVERIFY(::fstat(opened, &held) == 0);
        QVERIFY(::stat(QFile::encodeName(real).constData(), &there) == 0);
        ::close(opened);
        QCOMPARE(held.st_ino, there.st_ino);
        QCOMPARE(held.st_dev, there.st_dev);
        QCOMPARE(folderNames.takeOpenedFolder(real), -1);
    }

    // A task over many folders holds a few open from their listings, not one for each: the
    // program may open only so many files at once.
    void manyFoldersAreNotAllHeldOpen()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QDir folder(dir.path());
        const auto openFiles = [] { return QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(); };
        const qsizetype before = openFiles();
        FolderNames folderNames;
        for (int number = 0; number < 100; ++number) {
            const QString name = QStringLiteral("folder-%1").arg(number);
            QVERIFY(folder.mkpath(name));
            QCOMPARE(folderNames.look(folder.filePath(name + QStringLiteral("/movie.mp4"))).kind, FolderNames::Kind::none);
        }
        QCOMPARE(folderNames.listedFolders(), 100);
        QVERIFY2(openFiles() - before <= 16, qPrintable(QString::number(openFiles() - before)));
    }
};

QTEST_GUILESS_MAIN(FolderNamesTest)
#include "FolderNamesTest.moc"
