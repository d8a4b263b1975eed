#include "engine/halvex/tags/ETTagEditor.h"
#include "engine/halvex/tags/SaveArguments.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tasks/ImportTagEditorsTask.h"
#include "engine/halvex/tasks/SaveTagEditorsTask.h"
#include "engine/ostrak/ETSettings.h"
#include "engine/ostrak/ETTagStorageReader.h"
#include "engine/ostrak/ExifToolPool.h"
#include "engine/ostrak/ExifToolWriter.h"
#include "support/FuseMount.h"
#include "support/SaveTaskBench.h"
#include "support/TestEnvironment.h"
#include "TagEditorTestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace halvex;
using ostrak::TagName;
using corvelle::test::SaveTaskBench;
using EditorPtr = SaveTaskBench::EditorPtr;

// A save leaves the file where and as it was beside its tags: its name, its date, a link as a
// link, a backup before its first rewrite; files of one folder are written together, and an
// editor of a folder writes its files.
class SaveFilesAndFoldersTest : public QObject, private SaveTaskBench {
    Q_OBJECT

private Q_SLOTS:
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void modificationDate_data()
    {
        QTest::addColumn<bool>("update");
        QTest::newRow("kept") << false;
        QTest::newRow("updated") << true;
    }

    void modificationDate()
    {
        QFETCH(bool, update);
        const QString path = copy(QStringLiteral("movie.mp4"));
        // With its sub-second part, which file systems keep too.
        const QDateTime old(QDate(2020, 1, 1), QTime(12, 0, 0, 123), Qt::UTC);
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(old, QFileDevice::FileModificationTime));
        }
        const EditorPtr editor = open(path);
        QVERIFY(editor->setValue(QStringLiteral("New"), tag(QStringLiteral("Keys:Title"))));
        SaveTagEditorsTask::Settings settings;
        settings.updateFileModifyDate = update;
        const auto task = save({editor}, settings);
        QVERIFY2(task->messages().isEmpty(), qPrintable(describe(*task)));
        QCOMPARE(QFileInfo(path).lastModified() == old, !update);
    }

    // Any name the file system holds saves, and backs up beside an earlier backup of the day:
    // up to 255 bytes, where ExifTool's own copy name would be too long.
    void longNames_data()
    {
        QTest::addColumn<QString>("name");
        for (const int length : {243, 250, 255}) {
            QTest::addRow("%d bytes", length) << QString(length - 4, QLatin1Char('n')) + QStringLiteral(".jpg");
        }
        QTest::newRow("255 bytes, accented") << QStringLiteral("x") + QString(125, QChar(0xe9)) + QStringLiteral(".jpg");
    }

    void longNames()
    {
        QFETCH(QString, name);
        QCOMPARE(QFile::encodeName(name).size() <= 255, true);
        const QString backups = dir_->filePath(QStringLiteral("Backups"));
        ostrak::ETSettings::shared().setBackupFolder(backups);
        const QString path = copy(QStringLiteral("photo.jpg"), name);
        const QByteArray original = bytesOf(path);
        const QDir day(QDir(backups).filePath(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))));
        QVERIFY(day.mkpath(QStringLiteral(".")));
        QVERIFY(QFile::copy(path, day.filePath(name)));

        const EditorPtr editor = open(path);
        QVERIFY(editor->setValue(QStringLiteral("Long"), tag(QStringLiteral("XMP-dc:Title"))));
        const auto task = save({editor});
        QVERIFY2(task->messages().isEmpty(), qPrintable(describe(*task)));
        QCOMPARE(exifToolValue(path, QStringLiteral("XMP-dc:Title")), QStringLiteral("Long"));
        QCOMPARE(day.entryList(QDir::Files).size(), 2);
        for (const QString& backup : day.entryList(QDir::Files))
            QCOMPARE(bytesOf(day.filePath(backup)), original);
        QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});
    }

    // The original goes to "<backup folder>/<today>/<name>" before the first rewrite only.
    void backupBeforeFirstRewrite()
    {
        const QString backups = dir_->filePath(QStringLiteral("Backups"));
        ostrak::ETSettings::shared().setBackupFolder(backups);
        const QString path = copy(QStringLiteral("photo.jpg"));
        const QByteArray original = bytesOf(path);
        const EditorPtr editor = open(path);

        QVERIFY(editor->setValue(QStringLiteral("First"), tag(QStringLiteral("XMP-dc:Title"))));
        auto task = save({editor});
        QVERIFY2(task->messages().isEmpty(), qPrintable(describe(*task)));
        QVERIFY(editor->setValue(QStringLiteral("Second"), tag(QStringLiteral("XMP-dc:Title"))));
        task = save({editor});
        QVERIFY2(task->messages().isEmpty(), qPrintable(describe(*task)));

        const QDir day(QDir(backups).filePath(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))));
        QCOMPARE(day.entryList(QDir::Files), QStringList{QStringLiteral("photo.jpg")});
        QCOMPARE(bytesOf(day.filePath(QStringLiteral("photo.jpg"))), original);
        QCOMPARE(exifToolValue(path, QStringLiteral("XMP-dc:Title")), QStringLiteral("Second"));
    }

    // Movies of one folder on a share that hears every request, saved with their backups on this
    // disk: the folder is asked once whether it may be written, each file on its own; each file
    // is backed up and written all the same.
    void aFolderIsAskedOnceWhetherItMayBeWritten()
    {
        corvelle::test::FuseMount share;
        const QByteArray movie = bytesOf(corvelle::test::fixturePath(QStringLiteral("movie.mp4")));
        const QStringList names{QStringLiteral("clip-1.mp4"), QStringLiteral("clip-2.mp4"), QStringLiteral("clip-3.mp4")};
        for (const QString& name : names)
            share.addFile(name, movie);
        if (!share.mountOrSkip(__FILE__, __LINE__))
            return;
        const QString backups = dir_->filePath(QStringLiteral("Backups"));
        ostrak::ETSettings::shared().setBackupFolder(backups);
        QList<EditorPtr> editors;
        for (const QString& name : names) {
            editors << open(share.filePath(name));
            QVERIFY(editors.last()->setValue(QStringLiteral("Shared"), tag(QStringLiteral("ItemList:Title"))));
        }
        const auto since = std::chrono::steady_clock::now();
        const auto task = save(editors);
        QVERIFY2(task->messages().isEmpty(), qPrintable(describe(*task)));
        const QStringList asked = share.askedSince(corvelle::test::FuseMount::Asked::other, since);
        QCOMPARE(asked.count(QStringLiteral("access /")), 1);
        const QDir day(QDir(backups).filePath(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))));
        for (const QString& name : names) {
            QCOMPARE(asked.count(QStringLiteral("access ") + name), 1);
            QCOMPARE(exifToolValue(share.filePath(name), QStringLiteral("ItemList:Title")), QStringLiteral("Shared"));
            QCOMPARE(bytesOf(day.filePath(name)), movie);
        }
    }

    // A link is followed: the file behind it is written and the link stays a link.
    void symbolicLinkStaysALink()
    {
        const QString target = copy(QStringLiteral("movie.mp4"));
        const QString link = dir_->filePath(QStringLiteral("link.mp4"));
        QVERIFY(QFile::link(target, link));
        const EditorPtr editor = open(link);
        QVERIFY(editor->setValue(QStringLiteral("Through the link"), tag(QStringLiteral("Keys:Title"))));

        const auto task = save({editor});
        QVERIFY2(task->messages().isEmpty(), qPrintable(describe(*task)));
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(exifToolValue(target, QStringLiteral("Keys:Title")), QStringLiteral("Through the link"));
    }

    // Many files are read back a few per request: each editor then holds exactly what opening
    // the file afresh gives, value for value, and not a neighbour's values.
    void readBackAsOpeningReads()
    {
        const QStringList fixtures{QStringLiteral("movie.mp4"), QStringLiteral("movie.mov"), QStringLiteral("audio.m4a"),
                                   QStringLiteral("photo.jpg")};
        QStringList paths;
        QList<EditorPtr> editors;
        for (int i = 0; i < 12; ++i) {
            const QString fixture = fixtures[i % fixtures.size()];
            paths << copy(fixture, QStringLiteral("%1-%2").arg(i).arg(fixture));
            editors << open(paths.back());
            QVERIFY(editors.back()->setValue(QStringLiteral("Title %1").arg(i), tag(QStringLiteral("XMP-dc:Title"))));
        }
        const auto task = save(editors);
        QVERIFY2(task->messages().isEmpty(), qPrintable(describe(*task)));

        for (int i = 0; i < paths.size(); ++i) {
            QVERIFY(!editors[i]->hasEdits());
            const EditorPtr fresh = open(paths[i]);
            const TagStorage freshStorage = fresh->storage();
            QCOMPARE(editors[i]->storage().tagNames(), freshStorage.tagNames());
            for (const ostrak::TagName& name : freshStorage.tagNames()) {
                // Reading may set the access date itself.
                if (name.name() == QLatin1String("FileAccessDate"))
                    continue;
                QVERIFY2(editors[i]->storage().value(name) == freshStorage.value(name),
                         qPrintable(paths[i] + QStringLiteral(": ") + name.rawValue()));
            }
            QCOMPARE(fresh->currentValue(tag(QStringLiteral("XMP-dc:Title"))), QStringLiteral("Title %1").arg(i));
        }
    }

    // Files of one folder are written a few at a time by one request, by one command where their
    // edits are the same, and still each on its own: the files that cannot be written (no JPEG,
    // a truncated movie, one another program wrote since it was read, one gone, one read-only)
    // are each named alone with their own reason and keep their bytes, their edits and no backup;
    // every other file holds exactly its own value, every other tag as it was, and its backup.
    void filesOfOneFolderWrittenTogether_data()
    {
        QTest::addColumn<bool>("valuesOfTheirOwn");
        QTest::newRow("two values, files alternating") << false;
        QTest::newRow("a value for each file") << true;
    }

    void filesOfOneFolderWrittenTogether()
    {
        QFETCH(bool, valuesOfTheirOwn);
        const QString backups = dir_->filePath(QStringLiteral("Backups"));
        ostrak::ETSettings::shared().setBackupFolder(backups);
        const QList<std::pair<QString, QString>> kinds{{QStringLiteral("movie.mp4"), QStringLiteral("Keys:Title")},
                                                       {QStringLiteral("movie.mov"), QStringLiteral("UserData:Title")},
                                                       {QStringLiteral("audio.m4a"), QStringLiteral("ItemList:Album")},
                                                       {QStringLiteral("photo.jpg"), QStringLiteral("IPTC:ObjectName")}};
        // By the file's place: what makes it fail, and the message it gets.
        const QHash<int, std::pair<QString, QString>> bad{
            {3, {QStringLiteral("not a JPEG"), QStringLiteral("SaveFileError")}},
            {4, {QStringLiteral("truncated"), QStringLiteral("SaveFileError")}},
            {8, {QStringLiteral("changed"), QStringLiteral("SaveFileChangedError")}},
            {15, {QStringLiteral("gone"), QStringLiteral("SaveFileMissingError")}},
            {19, {QStringLiteral("read-only"), QStringLiteral("SaveFileReadOnlyError")}}};
        constexpr int count = 24;
        QStringList paths;
        QList<QByteArray> originals;
        QList<QJsonObject> pristine;
        QList<EditorPtr> editors;
        QStringList values;
        for (int i = 0; i < count; ++i) {
            const auto& [fixture, edited] = kinds[i % kinds.size()];
            const QString setUp = bad.value(i).first;
            const QString source = setUp == u"not a JPEG" ? QStringLiteral("notmedia.jpg")
                                   : setUp == u"truncated" ? QStringLiteral("corrupt.mp4")
                                                           : fixture;
            paths << copy(source, QStringLiteral("clips/%1 – %2").arg(i, 2, 10, QLatin1Char('0')).arg(fixture));
            originals << bytesOf(paths.back());
            pristine << (bad.contains(i) ? QJsonObject() : allTags(paths.back()));
            editors << open(paths.back());
            values << QStringLiteral("Première %1").arg(valuesOfTheirOwn ? QString::number(i) : i % 2 ? QStringLiteral("B") : QStringLiteral("A"));
            QVERIFY(editors.back()->setValue(values.back(), nameIn(*editors.back(), edited)));
            if (setUp == u"changed") {
                QVERIFY(runExifTool({QStringLiteral("-overwrite_original"), QStringLiteral("-Keys:Artist=Them"), paths.back()})
                            .contains(QStringLiteral("1 image files updated")));
                originals.back() = bytesOf(paths.back());
            } else if (setUp == u"gone") {
                QVERIFY(QFile::remove(paths.back()));
            } else if (setUp == u"read-only") {
                locked_ << paths.back();
                QVERIFY(QFile::setPermissions(paths.back(), QFile::ReadOwner | QFile::ReadGroup));
            }
        }

        const auto task = save(editors);
        QCOMPARE(task->completedCount(), count);
        QStringList named;
        for (const TaskMessage& message : task->messages()) {
            const qsizetype index = paths.indexOf(message.filePath);
            QVERIFY2(bad.contains(int(index)) && !named.contains(message.filePath), qPrintable(describe(*task)));
            QCOMPARE(message.reason.key, bad.value(int(index)).second);
            named << message.filePath;
        }
        QCOMPARE(named.size(), bad.size());
        const QDir day(QDir(backups).filePath(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))));
        for (int i = 0; i < count; ++i) {
            const QString edited = kinds[i % kinds.size()].second;
            const QString name = QFileInfo(paths[i]).fileName();
            if (bad.contains(i)) {
                QVERIFY(editors[i]->hasEdits());
                QVERIFY2(!day.exists(name), qPrintable(name));
                if (bad.value(i).first != u"gone")
                    QVERIFY2(bytesOf(paths[i]) == originals[i], qPrintable(name));
                continue;
            }
            QVERIFY2(!editors[i]->hasEdits(), qPrintable(name));
            QCOMPARE(exifToolValue(paths[i], edited), values[i]);
            const QStringList changed = differences(pristine[i], allTags(paths[i]));
            QVERIFY2(changed == QStringList{edited}, qPrintable(name + QStringLiteral(": ") + changed.join(QLatin1Char(' '))));
            QCOMPARE(bytesOf(day.filePath(name)), originals[i]);
        }
        const QStringList left = QDir(dir_->filePath(QStringLiteral("clips"))).entryList(QDir::Files | QDir::Hidden);
        QVERIFY2(std::none_of(left.begin(), left.end(), [](const QString& name) { return name.startsWith(QLatin1Char('.')); }),
                 qPrintable(left.join(QLatin1Char(' '))));
    }

    // A folder editor's edits go into the files its folder holds, as its settings choose, never
    // into hidden files or backups.
    void folderEditorWritesItsFiles()
    {
        const QString root = dir_->filePath(QStringLiteral("clips"));
        QVERIFY(QDir().mkpath(root + QStringLiteral("/sub")));
        QVERIFY(QDir().mkpath(root + QStringLiteral("/Backups")));
        ostrak::ETSettings::shared().setBackupFolder(root + QStringLiteral("/Backups"));
        const QString fixture = corvelle::test::fixturePath(QStringLiteral("movie.mp4"));
        for (const char* name : {"a.mp4", "b.mp4", "skip.mp4", ".hidden.mp4", "sub/c.mp4", "Backups/old.mp4"})
            QVERIFY(QFile::copy(fixture, root + QLatin1Char('/') + QLatin1String(name)));

        auto folder = std::make_shared<ETTagEditor>(TagStorage(TagStorageSource(QUrl::fromLocalFile(root))), pool_.get());
        folder->setRecurseSubfolders(true);
        folder->setFilePathFilter(ostrak::ETPathFilter({QStringLiteral("a.mp4"), QStringLiteral("b.mp4"),
                                                        QStringLiteral("sub/*"), QStringLiteral("*hidden*"),
                                                        QStringLiteral("Backups/*")}));
        QVERIFY(folder->setValue(QStringLiteral("Folder title"), tag(QStringLiteral("Keys:Title"))));

        const auto task = save({folder});
        QVERIFY2(task->messages().isEmpty(), qPrintable(describe(*task)));
        for (const char* name : {"a.mp4", "b.mp4", "sub/c.mp4"})
            QCOMPARE(exifToolValue(root + QLatin1Char('/') + QLatin1String(name), QStringLiteral("Keys:Title")),
                     QStringLiteral("Folder title"));
        for (const char* name : {"skip.mp4", ".hidden.mp4", "Backups/old.mp4"})
            QCOMPARE(exifToolValue(root + QLatin1Char('/') + QLatin1String(name), QStringLiteral("Keys:Title")),
                     QStringLiteral("Keys title"));
        QVERIFY(!folder->hasEdits());

        // A folder that holds no file to write: nothing written is no success.
        const QString empty = dir_->filePath(QStringLiteral("notes"));
        QVERIFY(QDir().mkpath(empty));
        QVERIFY(QFile(empty + QStringLiteral("/notes.txt")).open(QIODevice::WriteOnly));
        auto emptyFolder = std::make_shared<ETTagEditor>(TagStorage(TagStorageSource(QUrl::fromLocalFile(empty))), pool_.get());
        QVERIFY(emptyFolder->setValue(QStringLiteral("Nowhere"), tag(QStringLiteral("Keys:Title"))));
        const auto nothing = save({emptyFolder});
        QCOMPARE(errorsOf(*nothing).size(), 1);
        QCOMPARE(errorsOf(*nothing).front().reason.key, QStringLiteral("SaveFolderHasNoFilesError"));
        QCOMPARE(errorsOf(*nothing).front().filePath, empty);
        QVERIFY(emptyFolder->hasEdits());

        // A folder that is gone: reported, its edits kept.
        QVERIFY(folder->setValue(QStringLiteral("Later"), tag(QStringLiteral("Keys:Title"))));
        QVERIFY(QDir(root).removeRecursively());
        const auto gone = save({folder});
        const QList<TaskMessage> errors = errorsOf(*gone);
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.front().reason.key, QStringLiteral("SaveFileMissingError"));
        QCOMPARE(errors.front().filePath, root);
        QVERIFY(folder->hasEdits());
    }

    // A folder editor and the file's own editor both write one file: in one save, in either
    // order, or in two saves with the file's editor open meanwhile. Our own write is not another
    // program's: both edits are in the file, and the file's editor then holds the values written
    // and saves again. A file that another program changed before the folder's write is still
    // refused to the file's editor.
    void folderAndFileEditorsOfOneFile_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("one save, folder first") << "folder first";
        QTest::newRow("one save, file first") << "file first";
        QTest::newRow("one save, in parallel") << "parallel";
        QTest::newRow("folder saved, then the file") << "two saves";
        QTest::newRow("changed by another program, folder saved, then the file") << "changed first";
    }

    void folderAndFileEditorsOfOneFile()
    {
        QFETCH(QString, how);
        const QString root = dir_->filePath(QStringLiteral("clips"));
        const QString path = copy(QStringLiteral("movie.mp4"), QStringLiteral("clips/a.mp4"));
        const QString other = copy(QStringLiteral("movie.mp4"), QStringLiteral("clips/b.mp4"));
        const EditorPtr file = open(path);
        const TagName artist = nameIn(*file, QStringLiteral("UserData:Artist"));
        QVERIFY(file->setValue(QStringLiteral("Mine"), artist));
        auto folder = std::make_shared<ETTagEditor>(TagStorage(TagStorageSource(QUrl::fromLocalFile(root))), pool_.get());
        QVERIFY(folder->setValue(QStringLiteral("Folder title"), tag(QStringLiteral("Keys:Title"))));

        if (how == QLatin1String("two saves") || how == QLatin1String("changed first")) {
            if (how == QLatin1String("changed first"))
                runExifTool({QStringLiteral("-overwrite_original"), QStringLiteral("-UserData:Artist=Them"), path});
            SaveTagEditorsTask::Settings settings;
            settings.openFileEditors = {file};
            const auto folderSave = save({folder}, settings);
            QVERIFY2(folderSave->messages().isEmpty(), qPrintable(describe(*folderSave)));
            const auto fileSave = save({file});
            if (how == QLatin1String("changed first")) {
                const QList<TaskMessage> errors = errorsOf(*fileSave);
                QVERIFY2(errors.size() == 1, qPrintable(describe(*fileSave)));
                QCOMPARE(errors.front().reason.key, QStringLiteral("SaveFileChangedError"));
                QCOMPARE(errors.front().filePath, path);
                QCOMPARE(exifToolValue(path, QStringLiteral("UserData:Artist")), QStringLiteral("Them"));
                QCOMPARE(exifToolValue(path, QStringLiteral("Keys:Title")), QStringLiteral("Folder title"));
                QVERIFY(file->isEdited(artist));
                return;
            }
            QVERIFY2(fileSave->messages().isEmpty(), qPrintable(describe(*fileSave)));
        } else {
            SaveTagEditorsTask::Settings settings;
            // Stopping at the first error saves one file after another, in the editors' order.
            settings.ignoreErrors = how == QLatin1String("parallel");
            const auto both = save(how == QLatin1String("file first") ? QList<EditorPtr>{file, folder}
                                                                      : QList<EditorPtr>{folder, file},
                                   settings);
            QVERIFY2(both->messages().isEmpty(), qPrintable(describe(*both)));
        }
        QCOMPARE(exifToolValue(path, QStringLiteral("Keys:Title")), QStringLiteral("Folder title"));
        QCOMPARE(exifToolValue(path, QStringLiteral("UserData:Artist")), QStringLiteral("Mine"));
        QCOMPARE(exifToolValue(other, QStringLiteral("Keys:Title")), QStringLiteral("Folder title"));
        QVERIFY(!folder->hasEdits());
        QVERIFY(!file->hasEdits());
        QCOMPARE(file->originalValue(nameIn(*file, QStringLiteral("Keys:Title")))->text(), QStringLiteral("Folder title"));

        // The file's editor expects the file as the last write left it.
        QVERIFY(file->setValue(QStringLiteral("Again"), artist));
        const auto again = save({file});
        QVERIFY2(again->messages().isEmpty(), qPrintable(describe(*again)));
        QCOMPARE(exifToolValue(path, QStringLiteral("UserData:Artist")), QStringLiteral("Again"));
        QCOMPARE(exifToolValue(path, QStringLiteral("Keys:Title")), QStringLiteral("Folder title"));
    }
};

QTEST_GUILESS_MAIN(SaveFilesAndFoldersTest)
#include "SaveFilesAndFoldersTest.moc"
