#include "engine/ostrak/ETTagStorageReader.h"
#include "engine/ostrak/ExifToolPool.h"
#include "engine/ostrak/ExifToolWriter.h"

#include "ExifToolTestFiles.h"
#include "support/FuseMount.h"
#include "support/TestEnvironment.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <unistd.h>

using namespace ostrak;

class ExifToolWriterTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(dir_.isValid()); }

    // Any text survives the trip to ExifTool and back: newlines, quotes, backslashes, "$" and
    // "@" next to control characters, leading white space, text that looks like a comment,
    // an option or a protocol marker.
    void valueRoundTrip_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("newline and quotes") << QStringLiteral("line1\nline2 \"quoted\"");
        QTest::newRow("carriage return") << QStringLiteral("a\r\nb");
        QTest::newRow("tab") << QStringLiteral("a\tb");
        QTest::newRow("two leading spaces") << QStringLiteral("  two");
        QTest::newRow("one leading space") << QStringLiteral(" one");
        QTest::newRow("comment-like") << QStringLiteral("#not a comment");
        QTest::newRow("dollar with newline") << QStringLiteral("price $5\nnext");
        QTest::newRow("at sign with newline") << QStringLiteral("mail@host\r\n");
        QTest::newRow("dollar alone") << QStringLiteral("$HOME stays");
        QTest::newRow("trailing backslash") << QStringLiteral("ends\\");
        QTest::newRow("escape-like text") << QStringLiteral("back\\slash \\n \\\"literal\\\"");
        QTest::newRow("option-like") << QStringLiteral("-execute1");
        QTest::newRow("marker-like") << QStringLiteral("{ready1}\n{ready1 0}");
        QTest::newRow("non-ASCII") << QStringLiteral("Ünïcødé 日本 🎞");
    }

    void valueRoundTrip()
    {
        QFETCH(QString, value);
        ExifToolPool pool(1);
        const QString file = test::makeJpeg(QDir(dir_.path()), QStringLiteral("round-trip.jpg"));
        const ExifToolResult result = ExifToolWriter(pool).write(
            file, {QStringLiteral("-overwrite_original"), QStringLiteral("-XMP-dc:Description=") + value,
                   QStringLiteral("-XMP-dc:Subject+=") + value, QStringLiteral("-XMP-dc:Subject+=second")});
        QVERIFY2(result.succeeded(), qPrintable(result.errorText()));
        QCOMPARE(result.updated, 1);

        const TagRecordSet set = ETTagStorageReader(pool).read({file}).front();
        QVERIFY2(set.isRead(), qPrintable(set.error.text()));
        const TagRecord* description = set.find(QStringLiteral("XMP-dc"), QStringLiteral("Description"));
        QVERIFY(description);
        QCOMPARE(description->value, value);
        const TagRecord* subject = set.find(QStringLiteral("XMP-dc"), QStringLiteral("Subject"));
        QVERIFY(subject);
        QCOMPARE(subject->values, QStringList({value, QStringLiteral("second")}));
    }

    void summaryCounts_data()
    {
        QTest::addColumn<QString>("contents"); // of the file; empty for a JPEG
        QTest::addColumn<QString>("argument");
        QTest::addColumn<int>("exitStatus");
        QTest::addColumn<int>("updated");
        QTest::addColumn<int>("unchanged");
        QTest::addColumn<int>("failed");
        QTest::addColumn<QString>("errorPart");
        QTest::newRow("written") << QString() << QStringLiteral("-XMP-dc:Title=x") << 0 << 1 << 0 << 0 << QString();
        QTest::newRow("deleted") << QString() << QStringLiteral("-JFIF:all=") << 0 << 1 << 0 << 0 << QString();
        // The format cannot hold the tag: nothing changes, and that must show.
        QTest::newRow("not held by the format") << QString() << QStringLiteral("-QuickTime:Title=x") << 0 << 0 << 1 << 0
                                                << QString();
        QTest::newRow("not really a JPEG") << QStringLiteral("hello") << QStringLiteral("-XMP-dc:Title=x") << 1 << 0 << 0
                                           << 1 << QStringLiteral("Not a valid JPG");
    }

    void summaryCounts()
    {
        QFETCH(QString, contents);
        QFETCH(QString, argument);
        QFETCH(int, exitStatus);
        QFETCH(int, updated);
        QFETCH(int, unchanged);
        QFETCH(int, failed);
        QFETCH(QString, errorPart);

        const QString file = test::makeJpeg(QDir(dir_.path()), QStringLiteral("counts.jpg"));
        if (!contents.isEmpty()) {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(contents.toUtf8());
        }
        ExifToolPool pool(1);
        const ExifToolResult result = ExifToolWriter(pool).write(file, {QStringLiteral("-overwrite_original"), argument});
        QCOMPARE(result.state, ExifToolResult::State::Finished);
        QCOMPARE(result.exitStatus, exitStatus);
        QCOMPARE(result.updated, updated);
        QCOMPARE(result.unchanged, unchanged);
        QCOMPARE(result.failed, failed);
        if (!errorPart.isEmpty()) {
            QVERIFY(result.errorText().contains(errorPart));
            QVERIFY(result.errorText().contains(file));
        }
        QVERIFY(!QFile::exists(file + QStringLiteral("_original")));
    }

    // The new copy is written beside the file whatever its folder is called, ExifTool's own codes
    // for file names ("%d", "%c") included, takes the file's permission bits and leaves nothing.
    void copyBesideTheFile_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("plain") << QStringLiteral("plain");
        QTest::newRow("name codes") << QStringLiteral("100%d %f%e %-2c");
    }

    void copyBesideTheFile()
    {
        QFETCH(QString, folder);
        QDir dir(dir_.path());
        QVERIFY(dir.mkpath(folder));
        QVERIFY(dir.cd(folder));
        // Made outside: ImageMagick reads codes of its own in names.
        const QString file = dir.filePath(QStringLiteral("photo.jpg"));
        QFile::remove(file);
        QVERIFY(QFile::copy(test::makeJpeg(QDir(dir_.path()), QStringLiteral("made.jpg")), file));
        QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        ExifToolPool pool(1);
        const ExifToolResult result = ExifToolWriter(pool).write(file, {QStringLiteral("-XMP-dc:Title=beside")});
        QVERIFY2(result.succeeded(), qPrintable(result.errorText()));
        QCOMPARE(result.updated, 1);
        const TagRecordSet set = ETTagStorageReader(pool).read({file}).front();
        QVERIFY(set.find(QStringLiteral("XMP-dc"), QStringLiteral("Title")));
        const QFile::Permissions userBits = QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
        QCOMPARE(QFile::permissions(file) & ~userBits, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
        QCOMPARE(dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{QStringLiteral("photo.jpg")});
        // No folder made from a code read in the name.
        for (const QString& made : QDir(dir_.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            QVERIFY2(made == u"plain" || made == u"100%d %f%e %-2c", qPrintable(made));
    }

    // The names of the file's folder as a listing just before found them, and the folder still
    // open from it, answer the writer's looks beside the file, on a share that hears every
    // request: the file's name listed as it is and no copy's, nothing is looked up before the
    // copy is made but the file itself (no copy's name on its own, no name in another case), and
    // the folder is not opened again for its lock. A copy that a killed write left since the
    // listing holds the copy's name all the same: it goes, and the file is written.
    void aListingAnswersTheLooksBesideTheFile_data()
    {
        QTest::addColumn<bool>("leftSince");
        QTest::newRow("nothing left") << false;
        QTest::newRow("a copy left since the listing") << true;
    }

    void aListingAnswersTheLooksBesideTheFile()
    {
        QFETCH(bool, leftSince);
        QFile movie(corvelle::test::fixturePath(QStringLiteral("movie.mp4")));
        QVERIFY(movie.open(QIODevice::ReadOnly));
        const QByteArray original = movie.readAll();
        corvelle::test::FuseMount share;
        const QString name = QStringLiteral("clip.mp4");
        const QString copyName = ExifToolWriter::temporaryName(name);
        share.addFile(name, original);
        if (leftSince)
            share.addFile(copyName, "cut short");
        if (!share.mountOrSkip(__FILE__, __LINE__))
            return;
        ExifToolPool pool(1);
        ExifToolWriter::Options options;
        QStringList listedFolders;
        options.listedNames = [&](const QString& folder) -> std::optional<QSet<QString>> {
            listedFolders << folder;
            return QSet<QString>{name};
        };
        int opened = ::open(QFile::encodeName(share.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        QVERIFY(opened >= 0);
        options.takeOpenedFolder = [&opened](const QString&) { return std::exchange(opened, -1); };
        const auto closeUntaken = qScopeGuard([&opened] {
            if (opened >= 0)
                ::close(opened);
        });
        const auto since = std::chrono::steady_clock::now();
        const ExifToolResult result = ExifToolWriter(pool, options).write(share.filePath(name), {QStringLiteral("-ItemList:Title=Listed")});
        QVERIFY2(result.succeeded(), qPrintable(result.errorText()));
        QCOMPARE(result.updated, 1);
        QCOMPARE(listedFolders, QStringList{share.path()});
        QCOMPARE(share.fileNames(), QStringList{name});
        QVERIFY(share.fileBytes(name).contains("Listed"));
        QCOMPARE(opened, -1);
        if (leftSince)
            return;
        QStringList lookedUp;
        for (const corvelle::test::FuseMount::Request& request : share.everySince(since)) {
            if (request.kind == corvelle::test::FuseMount::Asked::making)
                break;
            if (request.kind == corvelle::test::FuseMount::Asked::lookingUp || request.what.startsWith(QLatin1String("opendir")))
                lookedUp << request.what;
        }
        // The file looked at, then its second name made: the link looks up both names.
        QCOMPARE(lookedUp, QStringList({QStringLiteral("lookup ") + name, QStringLiteral("lookup ") + name,
                                        QStringLiteral("lookup ") + copyName}));
    }

    // A caller that stops waiting while the new file takes the name gets the old file back
    // under it, byte for byte, and nothing beside it; one still waiting is told the outcome.
    void aWriteGivenUpAtTheRenameLeavesTheFile_data()
    {
        QTest::addColumn<bool>("stillWaiting");
        QTest::newRow("given up") << false;
        QTest::newRow("still waiting") << true;
    }

    void aWriteGivenUpAtTheRenameLeavesTheFile()
    {
        QFETCH(bool, stillWaiting);
        const QString folderName = stillWaiting ? QStringLiteral("waiting") : QStringLiteral("given-up");
        const QDir dir = folderOfItsOwn(folderName);
        const QString file = dir.filePath(QStringLiteral("photo.jpg"));
        QVERIFY(QFile::copy(test::makeJpeg(QDir(dir_.path()), folderName + QStringLiteral(".jpg")), file));
        QFile original(file);
        QVERIFY(original.open(QIODevice::ReadOnly));
        const QByteArray before = original.readAll();
        original.close();

        ExifToolPool pool(1);
        std::optional<ExifToolWriter::Replacement> told;
        ExifToolWriter::Options options;
        options.replaces = [&](qsizetype, const ExifToolResult& result, const ExifToolWriter::Replacement& replacement) {
            // The new file holds the name now; the old one waits beside it.
            if (result.updated == 1 && QFileInfo(file).size() != before.size())
                told = replacement;
            return stillWaiting;
        };
        ExifToolWriter::Replacement replacement;
        const ExifToolResult result = ExifToolWriter(pool, options).write(file, {QStringLiteral("-XMP-dc:Title=late")},
                                                                          std::nullopt, &replacement);
        QVERIFY2(told.has_value(), "asked before the new file held the name");
        QCOMPARE(dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{QStringLiteral("photo.jpg")});
        QFile after(file);
        QVERIFY(after.open(QIODevice::ReadOnly));
        if (stillWaiting) {
            QVERIFY2(result.succeeded(), qPrintable(result.errorText()));
            QCOMPARE(result.updated, 1);
            QVERIFY(after.readAll() != before);
            QVERIFY(told->after == replacement.after && told->before == replacement.before);
        } else {
            QCOMPARE(result.updated, 0);
            QCOMPARE(result.failed, 1);
            QCOMPARE(result.error.key(), QStringLiteral("ExifToolWriteError"));
            QCOMPARE(after.readAll(), before);
        }
    }

    // Files written by one command are each told apart, by ExifTool run as a command and by the
    // tag reader: a file written, one the format of which cannot hold the tag (unchanged), one
    // that is no JPEG (its error alone), one gone and one changed since it was read (neither
    // handed to ExifTool). A warning about a value concerns every file; the files not written
    // keep their bytes, and nothing is left beside them.
    void severalFilesInOneCommand_data()
    {
        QTest::addColumn<bool>("byTagReader");
        QTest::newRow("ExifTool") << false;
        QTest::newRow("tag reader") << true;
    }

    void severalFilesInOneCommand()
    {
        QFETCH(bool, byTagReader);
        const QDir dir = folderOfItsOwn(byTagReader ? QStringLiteral("together-reader") : QStringLiteral("together-exiftool"));
        const QString folder = dir.path();
        const QString written = test::makeJpeg(dir, QStringLiteral("written.jpg"));
        const QString movie = corvelle::test::copyFixture(folder, QStringLiteral("movie.mp4"));
        const QString notJpeg = dir.filePath(QStringLiteral("not a jpeg.jpg"));
        {
            QFile out(notJpeg);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write("hello");
        }
        const QString gone = test::makeJpeg(dir, QStringLiteral("gone.jpg"));
        const QString changed = test::makeJpeg(dir, QStringLiteral("changed.jpg"));
        const QString alsoWritten = test::makeJpeg(dir, QStringLiteral("ünïcødé 'also'.jpg"));
        const auto bytesOf = [](const QString& path) {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        const QByteArray movieBytes = bytesOf(movie);
        const QByteArray notJpegBytes = bytesOf(notJpeg);
        const QByteArray changedBytes = bytesOf(changed);
        std::optional<FileIdentity> changedAsRead = FileIdentity::of(changed);
        QVERIFY(changedAsRead);
        changedAsRead->modifiedSeconds -= 60;
        QVERIFY(QFile::remove(gone));

        ExifToolPool pool(1);
        ExifToolWriter::Options options;
        options.byTagReader = byTagReader;
        QList<qsizetype> asked;
        options.replaces = [&](qsizetype index, const ExifToolResult&, const ExifToolWriter::Replacement&) {
            asked.append(index);
            return true;
        };
        // The files to be replaced are told of together, and before any of them is (-1: one was
        // replaced already).
        QList<QList<qsizetype>> told;
        options.replacing = [&](const QList<std::pair<qsizetype, ExifToolWriter::Replacement>>& files) {
            QList<qsizetype> indices;
            for (const auto& [index, replacement] : files) {
                indices.append(index);
                if (FileIdentity::of(index == 0 ? written : index == 5 ? alsoWritten : QString()) != replacement.before)
                    indices.append(-1);
            }
            told.append(indices);
        };
        const QList<ExifToolWriter::Outcome> outcomes = ExifToolWriter(pool, options).writeEach(
            {{written, FileIdentity::of(written)}, {movie, std::nullopt}, {notJpeg, std::nullopt}, {gone, std::nullopt},
             {changed, changedAsRead}, {alsoWritten, std::nullopt}},
            {QStringLiteral("-P"), QStringLiteral("-IFD0:Artist=Writer"), QStringLiteral("-XMP-dc:NoSuchTag=x"),
             QStringLiteral("-overwrite_original")});
        QCOMPARE(outcomes.size(), 6);
        QCOMPARE(asked, (QList<qsizetype>{0, 5}));
        QCOMPARE(told, (QList<QList<qsizetype>>{{0, 5}}));

        const auto counts = [](const ExifToolResult& result) {
            return QList<int>{result.updated, result.unchanged, result.failed};
        };
        for (const qsizetype index : {0, 5}) {
            const ExifToolWriter::Outcome& outcome = outcomes.at(index);
            const QString file = index == 0 ? written : alsoWritten;
            QVERIFY2(outcome.result.errorText().isEmpty(), qPrintable(outcome.result.errorText()));
            QCOMPARE(counts(outcome.result), (QList<int>{1, 0, 0}));
            QVERIFY(outcome.result.errorOutput.contains(QStringLiteral("NoSuchTag")));
            QVERIFY(!outcome.result.errorOutput.contains(QStringLiteral("Not a valid JPG")));
            QVERIFY(outcome.replacement && outcome.replacement->after == FileIdentity::of(file));
            const TagRecordSet set = ETTagStorageReader(pool).read({file}).front();
            const TagRecord* artist = set.find(QStringLiteral("IFD0"), QStringLiteral("Artist"));
            QVERIFY2(artist && artist->value == u"Writer", qPrintable(file));
        }
        QCOMPARE(counts(outcomes.at(1).result), (QList<int>{0, 1, 0}));
        QVERIFY(outcomes.at(1).result.errorOutput.contains(QStringLiteral("NoSuchTag")));
        QVERIFY(!outcomes.at(1).replacement);
        QCOMPARE(bytesOf(movie), movieBytes);

        QCOMPARE(counts(outcomes.at(2).result), (QList<int>{0, 0, 1}));
        QVERIFY(outcomes.at(2).result.errorText().contains(QStringLiteral("Not a valid JPG")));
        QVERIFY2(outcomes.at(2).result.errorText().contains(notJpeg), qPrintable(outcomes.at(2).result.errorText()));
        QCOMPARE(bytesOf(notJpeg), notJpegBytes);

        QCOMPARE(outcomes.at(3).result.error.key(), QStringLiteral("ExifToolFileGoneError"));
        QVERIFY(!QFile::exists(gone));
        QCOMPARE(outcomes.at(4).result.error.key(), QStringLiteral("ExifToolFileChangedError"));
        QCOMPARE(bytesOf(changed), changedBytes);
        for (const qsizetype index : {1, 2, 3, 4})
            QVERIFY(!outcomes.at(index).replacement);

        QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        left.sort();
        QStringList expected{QFileInfo(written).fileName(), QFileInfo(movie).fileName(), QFileInfo(notJpeg).fileName(),
                             QFileInfo(changed).fileName(), QFileInfo(alsoWritten).fileName(),
                             QStringLiteral("source-8x8.jpg")};
        expected.sort();
        QCOMPARE(left, expected);
    }

    // Files given values of their own are written by one request to the tag reader, and by
    // ExifTool's own process one command a file, each as a write of its own: every written file
    // holds its own value and no other's; a file that is no JPEG, a value ExifTool refuses (an
    // invalid date) and a warning of one write (a tag that does not exist) are told of that
    // file alone; a file gone is not handed over. A request the reader does not take whole (one
    // write through the metadata working group) is written a file at a time all the same.
    void severalWritesInOneRequest_data()
    {
        QTest::addColumn<bool>("byTagReader");
        QTest::addColumn<bool>("oneRefused");
        QTest::newRow("ExifTool") << false << false;
        QTest::newRow("tag reader") << true << false;
        QTest::newRow("tag reader, one write it does not take") << true << true;
    }

    void severalWritesInOneRequest()
    {
        QFETCH(bool, byTagReader);
        QFETCH(bool, oneRefused);
        const QDir dir = folderOfItsOwn(QStringLiteral("apart-%1-%2").arg(byTagReader).arg(oneRefused));
        const QString folder = dir.path();
        const auto bytesOf = [](const QString& path) {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        const QString notJpeg = dir.filePath(QStringLiteral("not a jpeg.jpg"));
        {
            QFile out(notJpeg);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write("hello");
        }
        const QString gone = test::makeJpeg(dir, QStringLiteral("gone.jpg"));
        QVERIFY(QFile::remove(gone));
        struct Case {
            QString file;
            QStringList arguments;
            // The tag written and its value; none where nothing is written.
            QString group, tag, value;
        };
        const QList<Case> cases{
            {test::makeJpeg(dir, QStringLiteral("first.jpg")), {QStringLiteral("-IFD0:Artist=First"), QStringLiteral("-XMP-dc:NoSuchTag=x")},
             QStringLiteral("IFD0"), QStringLiteral("Artist"), QStringLiteral("First")},
            {test::makeJpeg(dir, QStringLiteral("second.jpg")), {QStringLiteral("-IFD0:Artist=Second\nline")},
             QStringLiteral("IFD0"), QStringLiteral("Artist"), QStringLiteral("Second\nline")},
            {corvelle::test::copyFixture(folder, QStringLiteral("movie.mp4")), {QStringLiteral("-XMP-dc:Title=Third")},
             QStringLiteral("XMP-dc"), QStringLiteral("Title"), QStringLiteral("Third")},
            {notJpeg, {QStringLiteral("-IFD0:Artist=Fourth")}, {}, {}, {}},
            {test::makeJpeg(dir, QStringLiteral("refused.jpg")), {QStringLiteral("-XMP-xmp:CreateDate=not a date")}, {}, {}, {}},
            {gone, {QStringLiteral("-IFD0:Artist=Gone")}, {}, {}, {}},
            {test::makeJpeg(dir, QStringLiteral("ünïcødé 'last'.jpg")),
             QStringList{QStringLiteral("-IFD0:Artist=Last")} + (oneRefused ? QStringList{QStringLiteral("-MWG:Copyright=Mine")} : QStringList()),
             QStringLiteral("IFD0"), QStringLiteral("Artist"), QStringLiteral("Last")},
        };
        QList<ExifToolWriter::File> files;
        QList<QStringList> arguments;
        QList<QByteArray> before;
        for (const Case& one : cases) {
            files.append({one.file, std::nullopt});
            arguments.append(QStringList{QStringLiteral("-P")} + one.arguments + QStringList{QStringLiteral("-overwrite_original")});
            before.append(bytesOf(one.file));
        }

        ExifToolPool pool(1);
        ExifToolWriter::Options options;
        options.byTagReader = byTagReader;
        const QList<ExifToolWriter::Outcome> outcomes = ExifToolWriter(pool, options).writeApart(files, arguments);
        QCOMPARE(outcomes.size(), cases.size());

        // What only one file's write gives: the text, and the file's place.
        const QList<std::pair<QString, qsizetype>> ownMessages{
            {QStringLiteral("NoSuchTag"), 0}, {QStringLiteral("Not a valid JPG"), 3}, {QStringLiteral("Invalid date"), 4}};
        for (qsizetype i = 0; i < cases.size(); ++i) {
            const Case& one = cases.at(i);
            const ExifToolWriter::Outcome& outcome = outcomes.at(i);
            const QString name = QFileInfo(one.file).fileName();
            for (const auto& [text, owner] : ownMessages)
                QVERIFY2(outcome.result.errorOutput.contains(text) == (owner == i), qPrintable(name + u": " + outcome.result.errorOutput));
            if (one.value.isEmpty()) {
                QVERIFY2(!outcome.replacement && outcome.result.updated == 0, qPrintable(name));
                QCOMPARE(bytesOf(one.file), before.at(i));
                continue;
            }
            QVERIFY2(outcome.result.errorText().isEmpty(), qPrintable(name + u": " + outcome.result.errorText()));
            QCOMPARE(outcome.result.updated, 1);
            QVERIFY(outcome.replacement && outcome.replacement->after == FileIdentity::of(one.file));
            const TagRecordSet set = ETTagStorageReader(pool).read({one.file}).front();
            const TagRecord* record = set.find(one.group, one.tag);
            QVERIFY2(record && record->value == one.value, qPrintable(name));
        }
        QCOMPARE(outcomes.at(3).result.failed, 1);
        QVERIFY(outcomes.at(3).result.errorText().contains(notJpeg));
        QCOMPARE(outcomes.at(5).result.error.key(), QStringLiteral("ExifToolFileGoneError"));

        QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        QVERIFY2(std::none_of(left.begin(), left.end(), [](const QString& name) { return name.startsWith(QLatin1Char('.')) || name.contains(QStringLiteral("_exiftool_tmp")); }),
                 qPrintable(left.join(QLatin1Char(' '))));
    }

private:
    // A folder for one row, so that what a row leaves beside its files is its own.
    QDir folderOfItsOwn(const QString& name) const
    {
        QDir dir(dir_.path());
        if (!dir.mkpath(name) || !dir.cd(name))
            qFatal("could not make a folder for the test");
        return dir;
    }

    QTemporaryDir dir_;
};

QTEST_GUILESS_MAIN(ExifToolWriterTest)
#include "ExifToolWriterTest.moc"
