#include "engine/halvex/tags/ETTagEditor.h"
#include "engine/halvex/tags/SaveArguments.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tasks/ImportTagEditorsTask.h"
#include "engine/halvex/tasks/SaveTagEditorsTask.h"
#include "engine/ostrak/ETSettings.h"
#include "engine/ostrak/ETTagStorageReader.h"
#include "engine/ostrak/ExifToolPool.h"
#include "engine/ostrak/ExifToolWriter.h"
#include "support/FullDisk.h"
#include "support/LargeMovie.h"
#include "support/quota/QuotaExceeded.h"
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
#include <thread>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace halvex;
using ostrak::TagName;
using corvelle::test::SaveTaskBench;
using EditorPtr = SaveTaskBench::EditorPtr;

// A save on a file system that turns against it: a file changed behind the editor's back or
// while it saves, a full disk or quota, a mount detached, a killed save, a read-only file. The
// file is never left half written, and what is left of a cut save goes at the next one.
class SaveOnFailingDisksTest : public QObject, private SaveTaskBench {
    Q_OBJECT

private Q_SLOTS:
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    // Another program wrote the file, or put another in its place, between opening and saving:
    // nothing is written over it, the edits stay staged, and a reload shows the file's new values
    // with the edits that still differ from them. The next save writes them beside the other
    // program's changes.
    void changedBehindOurBack_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("rewritten by another ExifTool") << "rewrite";
        QTest::newRow("written in place") << "in place";
        QTest::newRow("swapped for another movie") << "swap";
    }

    void changedBehindOurBack()
    {
        QFETCH(QString, change);
        const QString path = copy(QStringLiteral("movie.mp4"));
        const EditorPtr editor = open(path);
        const TagName title = nameIn(*editor, QStringLiteral("Keys:Title"));
        const TagName artist = nameIn(*editor, QStringLiteral("UserData:Artist"));
        QVERIFY(editor->setValue(QStringLiteral("Mine"), title));
        QVERIFY(editor->setValue(QStringLiteral("Them"), artist));

        const QStringList theirs{QStringLiteral("-Keys:Title=Theirs"), QStringLiteral("-UserData:Artist=Them")};
        if (change == QLatin1String("swap")) {
            const QString other = copy(QStringLiteral("movie.mov"), QStringLiteral("elsewhere/other.mov"));
            runExifTool(QStringList{QStringLiteral("-overwrite_original")} << theirs << other);
            QVERIFY(::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()) == 0);
        } else {
            const QString how = change == QLatin1String("rewrite") ? QStringLiteral("-overwrite_original")
                                                                   : QStringLiteral("-overwrite_original_in_place");
            runExifTool(QStringList{how} << theirs << path);
        }
        const QByteArray changed = bytesOf(path);

        const auto refused = save({editor});
        const QList<TaskMessage> errors = errorsOf(*refused);
        QVERIFY2(errors.size() == 1 && refused->messages().size() == 1, qPrintable(describe(*refused)));
        QCOMPARE(errors.front().reason.key, QStringLiteral("SaveFileChangedError"));
        QCOMPARE(errors.front().filePath, path);
        QCOMPARE(argumentText(errors.front()), path);
        QCOMPARE(bytesOf(path), changed);
        QCOMPARE(editor->currentValue(title), QStringLiteral("Mine"));
        QCOMPARE(editor->edits().size(), 2);
        QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("movie.mp4")});

        // The reload road of the window: the editor read again in place.
        ImportTagEditorsTask::Settings reload(QList<TagStorageSource>{editor->source()});
        reload.editorsToReload = {editor};
        reload.pool = pool_.get();
        const auto reloaded = test::importFiles(reload);
        QVERIFY2(reloaded->messages().isEmpty(), qPrintable(describe(*reloaded)));
        QCOMPARE(editor->originalValue(nameIn(*editor, QStringLiteral("Keys:Title")))->text(), QStringLiteral("Theirs"));
        QCOMPARE(editor->currentValue(nameIn(*editor, QStringLiteral("Keys:Title"))), QStringLiteral("Mine"));
        // Their value is the one staged: nothing is left to write.
        QVERIFY(!editor->isEdited(nameIn(*editor, QStringLiteral("UserData:Artist"))));
        QCOMPARE(editor->edits().size(), 1);

        const auto saved = save({editor});
        QVERIFY2(saved->messages().isEmpty(), qPrintable(describe(*saved)));
        QCOMPARE(exifToolValue(path, QStringLiteral("Keys:Title")), QStringLiteral("Mine"));
        QCOMPARE(exifToolValue(path, QStringLiteral("UserData:Artist")), QStringLiteral("Them"));
        QVERIFY(!editor->hasEdits());
    }

    // Another program deletes or replaces the file while ExifTool writes its new copy: a deleted
    // file is not made again, a replaced one keeps the other program's data, and nothing of the
    // save is left beside it.
    void changedWhileSaving_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("messageKey");
        QTest::newRow("deleted") << "rm -f" << "SaveFileMissingError";
        QTest::newRow("replaced") << "cp OTHER TARGET.new && mv TARGET.new" << "SaveFileChangedError";
    }

    void changedWhileSaving()
    {
        QFETCH(QString, change);
        QFETCH(QString, messageKey);
        const QString folder = dir_->filePath(QStringLiteral("clips"));
        const QString path = copy(QStringLiteral("movie.mp4"), QStringLiteral("clips/movie.mp4"));
        const QString other = copy(QStringLiteral("movie.mov"), QStringLiteral("other.mov"));
        const QString command = QString(change).replace(QStringLiteral("OTHER"), other).replace(QStringLiteral("TARGET"), path);
        // ExifTool as another program acts on the file just as ExifTool starts writing its copy.
        const QString fake = dir_->filePath(QStringLiteral("acting-exiftool"));
        {
            QFile script(fake);
            QVERIFY(script.open(QIODevice::WriteOnly));
            script.write(QStringLiteral("#!/bin/bash\n"
                                        "exec exiftool \"$@\" < <(while IFS= read -r line; do\n"
                                        "    if [ \"$previous\" = -overwrite_original ] && [ -f \"$line\" ]; then\n"
                                        "        %1 '%2'\n"
                                        "    fi\n"
                                        "    previous=$line; printf '%s\\n' \"$line\"\n"
                                        "done)\n")
                             .arg(command, path)
                             .toUtf8());
        }
        QVERIFY(QFile::setPermissions(fake, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        const EditorPtr editor = open(path);
        QVERIFY(editor->setValue(QStringLiteral("Mine"), tag(QStringLiteral("Keys:Title"))));

        pool_->setExecutable(fake);
        const auto task = save({editor});
        pool_->setExecutable(QStringLiteral("exiftool"));
        const QList<TaskMessage> errors = errorsOf(*task);
        QVERIFY2(errors.size() == 1, qPrintable(describe(*task)));
        QCOMPARE(errors.front().reason.key, messageKey);
        QCOMPARE(errors.front().filePath, path);
        if (messageKey == QLatin1String("SaveFileMissingError")) {
            QVERIFY(!QFileInfo::exists(path));
            QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());
        } else {
            QCOMPARE(bytesOf(path), bytesOf(other));
            QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("movie.mp4")});
        }
        QVERIFY(editor->isEdited(tag(QStringLiteral("Keys:Title"))));
    }

    // A file system with no room left: the save says the disk is full, naming the file and the
    // disk, and leaves the file, its folder and the edits as they were; once there is room it
    // saves. The same for the disk of the backup folder. A small file system of its own is
    // mounted for it, which needs root.
    void fullDisk_data()
    {
        QTest::addColumn<bool>("backupOnIt");
        QTest::newRow("the file's disk") << false;
        QTest::newRow("the backup folder's disk") << true;
    }

    void fullDisk()
    {
        QFETCH(bool, backupOnIt);
        const QString disk = dir_->filePath(QStringLiteral("card"));
        QVERIFY(QDir().mkpath(disk));
        if (::mount("tmpfs", QFile::encodeName(disk).constData(), "tmpfs", 0, "size=256k,mode=0755") != 0)
            QSKIP("Mounting a small file system needs root");
        mounted_ << disk;

        const QString path = backupOnIt ? copy(QStringLiteral("movie.mp4"), QStringLiteral("clips/movie.mp4"))
                                        : test::copyFixture(QDir(disk), QStringLiteral("movie.mp4"));
        const QString folder = QFileInfo(path).absolutePath();
        if (backupOnIt) {
            const QString backups = QDir(disk).filePath(QStringLiteral("Backups"));
            QVERIFY(QDir().mkpath(backups));
            ostrak::ETSettings::shared().setBackupFolder(backups);
        }
        const QByteArray original = bytesOf(path);
        const EditorPtr editor = open(path);
        QVERIFY(editor->setValue(QStringLiteral("Mine"), tag(QStringLiteral("Keys:Title"))));
        const QString filler = QDir(disk).filePath(QStringLiteral("filler"));
        QVERIFY(corvelle::test::FullDisk::fill(filler));
        const auto entries = [](const QString& where) {
            return QDir(where).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        };
        const QStringList inFolder = entries(folder);
        const QStringList onDisk = entries(disk);

        const auto task = save({editor});
        const QList<TaskMessage> errors = errorsOf(*task);
        QVERIFY2(errors.size() == 1 && task->messages().size() == 1, qPrintable(describe(*task)));
        QCOMPARE(errors.front().reason.key, backupOnIt ? QStringLiteral("SaveBackupDiskFullError") : QStringLiteral("SaveDiskFullError"));
        QCOMPARE(errors.front().filePath, path);
        QCOMPARE(errors.front().reason.arguments, (QVariantList{path, disk}));
        QCOMPARE(bytesOf(path), original);
        QCOMPARE(entries(folder), inFolder);
        QCOMPARE(entries(disk), onDisk);
        QVERIFY(editor->isEdited(tag(QStringLiteral("Keys:Title"))));

        QVERIFY(QFile::remove(filler));
        const auto again = save({editor});
        QVERIFY2(again->messages().isEmpty(), qPrintable(describe(*again)));
        QCOMPARE(exifToolValue(path, QStringLiteral("Keys:Title")), QStringLiteral("Mine"));
    }

    // The mount that holds the folder is detached while ExifTool starts on its copy: the save
    // names the file and the hidden copies stay behind in the folder, out of reach. Once the
    // folder is there again, the next open or save of it removes them, and only them: the user's
    // own file named as ExifTool names its copies stays.
    void leftoversOfASaveCutByADetachedMountGoNextTime_data()
    {
        QTest::addColumn<bool>("savedAgain");
        QTest::newRow("opened again") << false;
        QTest::newRow("saved again") << true;
    }

    void leftoversOfASaveCutByADetachedMountGoNextTime()
    {
        QFETCH(bool, savedAgain);
        const QString real = dir_->filePath(QStringLiteral("real"));
        const QString view = dir_->filePath(QStringLiteral("view"));
        QVERIFY(QDir().mkpath(real) && QDir().mkpath(view));
        const QString original = copy(QStringLiteral("movie.mp4"), QStringLiteral("real/clip.mp4"));
        const QString users = copy(QStringLiteral("photo.jpg"), QStringLiteral("real/holiday.jpg_exiftool_tmp"));
        const QByteArray bytes = bytesOf(original);
        const QByteArray usersBytes = bytesOf(users);
        if (::mount(QFile::encodeName(real).constData(), QFile::encodeName(view).constData(), nullptr, MS_BIND, nullptr) != 0)
            QSKIP("Mounting a folder on another needs root");
        mounted_ << view;
        const QString path = QDir(view).filePath(QStringLiteral("clip.mp4"));
        const QString fake = dir_->filePath(QStringLiteral("detaching-exiftool"));
        {
            QFile script(fake);
            QVERIFY(script.open(QIODevice::WriteOnly));
            script.write(QStringLiteral("#!/bin/bash\n"
                                        "exec exiftool \"$@\" < <(while IFS= read -r line; do\n"
                                        "    if [ \"$previous\" = -overwrite_original ] && [ -f \"$line\" ]; then\n"
                                        "        umount -l '%1'\n"
                                        "    fi\n"
                                        "    previous=$line; printf '%s\\n' \"$line\"\n"
                                        "done)\n")
                             .arg(view)
                             .toUtf8());
        }
        QVERIFY(QFile::setPermissions(fake, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        const EditorPtr editor = open(path);
        QVERIFY(editor->setValue(QStringLiteral("Mine"), tag(QStringLiteral("Keys:Title"))));

        pool_->setExecutable(fake);
        const auto cut = save({editor});
        pool_->setExecutable(QStringLiteral("exiftool"));
        const QList<TaskMessage> errors = errorsOf(*cut);
        QVERIFY2(errors.size() == 1 && errors.front().filePath == path, qPrintable(describe(*cut)));
        QVERIFY(editor->isEdited(tag(QStringLiteral("Keys:Title"))));
        const auto hidden = [&real] { return QDir(real).entryList(QDir::Files | QDir::Hidden | QDir::System); };
        QVERIFY2(hidden().size() > 2, qPrintable(hidden().join(QLatin1Char(' '))));

        QVERIFY(::mount(QFile::encodeName(real).constData(), QFile::encodeName(view).constData(), nullptr, MS_BIND, nullptr) == 0);
        if (savedAgain) {
            const auto again = save({editor});
            QVERIFY2(again->messages().isEmpty(), qPrintable(describe(*again)));
            QCOMPARE(exifToolValue(path, QStringLiteral("Keys:Title")), QStringLiteral("Mine"));
        } else {
            const auto opened = halvex::test::importFiles(QStringList{path}, pool_.get());
            QVERIFY2(opened->messages().isEmpty(), qPrintable(describe(*opened)));
            QCOMPARE(bytesOf(original), bytes);
        }
        QCOMPARE(hidden(), (QStringList{QStringLiteral("clip.mp4"), QStringLiteral("holiday.jpg_exiftool_tmp")}));
        QCOMPARE(bytesOf(users), usersBytes);
    }

    // Several files saved at once onto a full disk, which has room again by the time ExifTool's
    // failure is looked into (another program, or another writer, freed some as soon as the first
    // write failed): each file that did not fit is named with a full disk, as the system said when
    // it was written, and each other file holds its edit. The movies are mostly a hole, which
    // takes no room until a new copy writes it out.
    void severalWritersShareAFullDisk()
    {
        const QString disk = dir_->filePath(QStringLiteral("card"));
        QVERIFY(QDir().mkpath(disk));
        if (::mount("tmpfs", QFile::encodeName(disk).constData(), "tmpfs", 0, "size=8m,mode=0755") != 0)
            QSKIP("Mounting a small file system needs root");
        mounted_ << disk;
        pool_ = std::make_unique<ostrak::ExifToolPool>(4);

        QList<EditorPtr> editors;
        QStringList paths;
        QList<QByteArray> originals;
        for (int index = 0; index < 4; ++index) {
            const QString path = QDir(disk).filePath(QStringLiteral("clip%1.mp4").arg(index));
            QCOMPARE(corvelle::test::makeLargeMovie(corvelle::test::fixturePath(QStringLiteral("movie.mp4")), path, 2 * 1024 * 1024),
                     QString());
            paths << path;
            originals << bytesOf(path);
            editors << open(path);
            QVERIFY(editors.last()->setValue(QStringLiteral("Mine"), tag(QStringLiteral("Keys:Title"))));
        }
        const QString filler = QDir(disk).filePath(QStringLiteral("filler"));
        QVERIFY(corvelle::test::FullDisk::fill(filler));
        // The filler goes the moment a failed copy of ExifTool's is removed.
        const int watch = ::inotify_init1(IN_CLOEXEC);
        QVERIFY(watch >= 0 && ::inotify_add_watch(watch, QFile::encodeName(disk).constData(), IN_DELETE) >= 0);
        std::thread freer([watch, filler] {
            alignas(inotify_event) char buffer[4096];
            for (;;) {
                const ssize_t size = ::read(watch, buffer, sizeof buffer);
                if (size <= 0)
                    return;
                for (ssize_t at = 0; at < size;) {
                    const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                    if (event->len > 0 && QByteArray(event->name).endsWith("_exiftool_tmp")) {
                        ::unlink(QFile::encodeName(filler).constData());
                        return;
                    }
                    at += ssize_t(sizeof(inotify_event) + event->len);
                }
            }
        });

        SaveTagEditorsTask::Settings settings;
        settings.ignoreErrors = true;
        const auto task = save(editors, settings);
        ::unlink(QFile::encodeName(filler).constData());
        ::close(watch);
        freer.join();
        const QList<TaskMessage> errors = errorsOf(*task);
        QVERIFY2(!errors.isEmpty(), qPrintable(describe(*task)));
        QCOMPARE(task->messages().size(), errors.size());
        QStringList failed;
        for (const TaskMessage& error : errors) {
            QVERIFY2(error.reason.key == QLatin1String("SaveDiskFullError"), qPrintable(describe(*task)));
            QCOMPARE(error.reason.arguments, (QVariantList{error.filePath, disk}));
            failed << error.filePath;
        }
        for (qsizetype index = 0; index < paths.size(); ++index) {
            if (failed.contains(paths[index])) {
                QVERIFY(bytesOf(paths[index]) == originals[index]);
                QVERIFY(editors[index]->isEdited(tag(QStringLiteral("Keys:Title"))));
            } else {
                QCOMPARE(exifToolValue(paths[index], QStringLiteral("Keys:Title")), QStringLiteral("Mine"));
            }
        }
        // Nothing of the failed writes is left on the disk.
        const QStringList left = QDir(disk).entryList(QDir::Files | QDir::Hidden);
        QVERIFY2(std::none_of(left.begin(), left.end(), [](const QString& name) { return name.startsWith(QLatin1Char('.')); }),
                 qPrintable(left.join(QLatin1Char(' '))));
    }

    // The user's disk quota is used up: the save says so, naming the file and the disk, and leaves
    // the file, its folder and the edits as they were; once there is room it saves. The same for
    // a backup folder on another disk. A small library stands in for the quota: it makes every
    // write into one folder fail as a spent quota does, in this program and in ExifTool's.
    void quotaExceeded_data()
    {
        QTest::addColumn<bool>("backupOnIt");
        QTest::newRow("the file's folder") << false;
        QTest::newRow("the backup folder, on another disk") << true;
    }

    void quotaExceeded()
    {
        QFETCH(bool, backupOnIt);
        const QString path = copy(QStringLiteral("movie.mp4"), QStringLiteral("clips/movie.mp4"));
        const QString folder = QFileInfo(path).absolutePath();
        QString overQuota = folder;
        std::optional<QTemporaryDir> backups;
        if (backupOnIt) {
            // A backup on the file's own disk is a second name of it, which takes no room.
            backups.emplace(QStringLiteral("/dev/shm/corvelle-backups-XXXXXX"));
            struct stat backupDisk = {};
            struct stat fileDisk = {};
            if (!backups->isValid() || ::stat(QFile::encodeName(backups->path()).constData(), &backupDisk) != 0
                || ::stat(QFile::encodeName(path).constData(), &fileDisk) != 0 || backupDisk.st_dev == fileDisk.st_dev)
                QSKIP("No second disk for the backup folder");
            ostrak::ETSettings::shared().setBackupFolder(backups->path());
            overQuota = backups->path();
        }
        const QByteArray original = bytesOf(path);
        const EditorPtr editor = open(path);
        QVERIFY(editor->setValue(QStringLiteral("Mine"), tag(QStringLiteral("Keys:Title"))));
        const auto entries = [](const QString& where) {
            return QDir(where).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        };
        // A backup goes into a folder of the day, made for it: files are what counts there.
        const auto files = [](const QString& where) {
            QStringList found;
            QDirIterator it(where, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
            while (it.hasNext())
                found << it.next();
            found.sort();
            return found;
        };
        const QStringList inFolder = entries(folder);
        const QStringList inQuota = files(overQuota);

        std::shared_ptr<SaveTagEditorsTask> task;
        {
            const auto quota = corvelle::test::quotaExceededIn(QFileInfo(overQuota).canonicalFilePath());
            // Processes that start now take the library.
            pool_ = std::make_unique<ostrak::ExifToolPool>(2);
            task = save({editor});
            pool_ = std::make_unique<ostrak::ExifToolPool>(2);
        }
        const QList<TaskMessage> errors = errorsOf(*task);
        QVERIFY2(errors.size() == 1 && task->messages().size() == 1, qPrintable(describe(*task)));
        QCOMPARE(errors.front().reason.key,
                 backupOnIt ? QStringLiteral("SaveBackupQuotaExceededError") : QStringLiteral("SaveQuotaExceededError"));
        QCOMPARE(errors.front().filePath, path);
        QCOMPARE(errors.front().reason.arguments, (QVariantList{path, mountPointOf(overQuota)}));
        QCOMPARE(bytesOf(path), original);
        QCOMPARE(entries(folder), inFolder);
        QCOMPARE(files(overQuota), inQuota);
        QVERIFY(editor->isEdited(tag(QStringLiteral("Keys:Title"))));

        const auto again = save({editor});
        QVERIFY2(again->messages().isEmpty(), qPrintable(describe(*again)));
        QCOMPARE(exifToolValue(path, QStringLiteral("Keys:Title")), QStringLiteral("Mine"));
    }

    // A killed save leaves a hidden second name of its file and a partial copy, under names only
    // the writer makes. They go when their folder is next opened or saved, whichever file of it
    // they belong to; a name that only looks like theirs stays, and so does everything while a
    // write in the folder runs.
    void leftoversOfKilledSaves()
    {
        const QString folder = dir_->filePath(QStringLiteral("clips"));
        const QString path = copy(QStringLiteral("movie.mp4"), QStringLiteral("clips/movie.mp4"));
        const QString other = copy(QStringLiteral("photo.jpg"), QStringLiteral("clips/other.jpg"));
        const QDir dir(folder);
        const QString link = dir.filePath(ostrak::ExifToolWriter::temporaryName(QStringLiteral("other.jpg")));
        const QString decoy = dir.filePath(QStringLiteral(".corvelle-save-of-the-user.jpg"));
        // Named as a copy of ours is, but for no file of the folder: the user's.
        const QString lookalike = dir.filePath(QStringLiteral(".corvelle-save-0123456789abcdef.jpg_exiftool_tmp"));
        const QString named = dir.filePath(ostrak::ExifToolWriter::temporaryName(QStringLiteral("folder")));
        const QString linked = dir.filePath(ostrak::ExifToolWriter::temporaryName(QStringLiteral("elsewhere.mov")));
        const auto leaveBehind = [&] {
            QVERIFY(::link(QFile::encodeName(other).constData(), QFile::encodeName(link).constData()) == 0);
            QFile partial(link + QStringLiteral("_exiftool_tmp"));
            QVERIFY(partial.open(QIODevice::WriteOnly));
            partial.write(bytesOf(other).left(100));
        };
        leaveBehind();
        for (const QString& users : {decoy, lookalike}) {
            QFile file(users);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QVERIFY(dir.mkdir(QFileInfo(named).fileName()));
        QVERIFY(QFile::link(other, linked));
        const QStringList kept{QFileInfo(decoy).fileName(), QFileInfo(lookalike).fileName(), QFileInfo(named).fileName(), QFileInfo(linked).fileName(),
                               QStringLiteral("movie.mp4"), QStringLiteral("other.jpg")};
        const auto entries = [&] {
            QStringList names = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            names.sort();
            return names;
        };
        QStringList sortedKept = kept;
        sortedKept.sort();

        // A write in the folder, in this program or another, holds it.
        {
            const int descriptor = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            QVERIFY(descriptor >= 0);
            QVERIFY(::flock(descriptor, LOCK_SH) == 0);
            test::importFiles({path}, pool_.get());
            ::close(descriptor);
            QVERIFY(entries().contains(QFileInfo(link).fileName()));
        }

        // Opening a file of the folder clears it.
        QCOMPARE(test::importFiles({path}, pool_.get())->editors().size(), 1);
        QCOMPARE(entries(), sortedKept);

        // So does saving one.
        leaveBehind();
        const EditorPtr editor = open(path);
        QVERIFY(editor->setValue(QStringLiteral("Mine"), tag(QStringLiteral("Keys:Title"))));
        const auto task = save({editor});
        QVERIFY2(task->messages().isEmpty(), qPrintable(describe(*task)));
        QCOMPARE(entries(), sortedKept);
        QCOMPARE(bytesOf(other), bytesOf(corvelle::test::fixturePath(QStringLiteral("photo.jpg"))));
    }

    // A file whose permission bits allow no writing is read-only, and so is a folder, even for
    // root, whom the bits do not stop.
    void readOnlyByPermissionBits_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::newRow("file") << false;
        QTest::newRow("folder") << true;
    }

    void readOnlyByPermissionBits()
    {
        QFETCH(bool, folder);
        const QString locked = dir_->filePath(QStringLiteral("locked"));
        QVERIFY(QDir().mkpath(locked));
        const QString path = test::copyFixture(QDir(locked), QStringLiteral("photo.jpg"));
        const QByteArray original = bytesOf(path);
        const EditorPtr editor = open(path);
        QVERIFY(editor->setValue(QStringLiteral("x"), tag(QStringLiteral("XMP-dc:Title"))));
        const QString lockedPath = folder ? locked : path;
        locked_ << lockedPath;
        QVERIFY(QFile::setPermissions(lockedPath, folder ? QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup
                                                      | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther
                                                        : QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));

        const auto task = save({editor});
        const QList<TaskMessage> errors = errorsOf(*task);
        QVERIFY2(errors.size() == 1, qPrintable(describe(*task)));
        QCOMPARE(errors.front().reason.key, folder ? QStringLiteral("SaveFolderReadOnlyError") : QStringLiteral("SaveFileReadOnlyError"));
        QCOMPARE(bytesOf(path), original);
        QVERIFY(editor->hasEdits());
    }

    // ExifTool killed as it writes the new copy: the file stays as it was, the half-written
    // copy goes, and the next save works. A copy left by a save killed with the whole program
    // (our own name, hidden, beside the file) is never opened with its folder and goes with the
    // next save of its file.
    void killedSave()
    {
        const QString fake = dir_->filePath(QStringLiteral("killed-exiftool"));
        {
            QFile script(fake);
            QVERIFY(script.open(QIODevice::WriteOnly));
            script.write("#!/bin/bash\n"
                         "# ExifTool killed as it writes: what it wrote so far is left beside the file it writes.\n"
                         "exec exiftool \"$@\" < <(while IFS= read -r line; do\n"
                         "    if [ \"$previous\" = -overwrite_original ] && [ -f \"$line\" ]; then\n"
                         "        head -c 100 \"$line\" > \"${line}_exiftool_tmp\"; kill -KILL $$; exit 0\n"
                         "    fi\n"
                         "    previous=$line; printf '%s\\n' \"$line\"\n"
                         "done)\n");
        }
        QVERIFY(QFile::setPermissions(fake, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

        const QString folder = dir_->filePath(QStringLiteral("clips"));
        QVERIFY(QDir().mkpath(folder));
        const QString path = test::copyFixture(QDir(folder), QStringLiteral("movie.mp4"));
        const QByteArray original = bytesOf(path);
        const EditorPtr editor = open(path);
        QVERIFY(editor->setValue(QStringLiteral("Saved"), tag(QStringLiteral("Keys:Title"))));
        const auto besideTheFile = [&] {
            return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
        };

        pool_->setExecutable(fake);
        const auto killed = save({editor});
        const QList<TaskMessage> errors = errorsOf(*killed);
        QVERIFY2(errors.size() == 1, qPrintable(describe(*killed)));
        QVERIFY2(argumentText(errors.front()).contains(QStringLiteral("ExifToolCrashedError")), qPrintable(describe(*killed)));
        QCOMPARE(bytesOf(path), original);
        QCOMPARE(besideTheFile(), QStringList{QStringLiteral("movie.mp4")});
        QVERIFY(editor->hasEdits());

        // What a save killed with the program leaves: the second name of the file, and the new
        // copy half written.
        const QString leftover = QDir(folder).filePath(ostrak::ExifToolWriter::temporaryName(QStringLiteral("movie.mp4")));
        QVERIFY(QFile::copy(path, leftover));
        QVERIFY(QFile::copy(path, leftover + QStringLiteral("_exiftool_tmp")));
        QVERIFY(QFile::resize(leftover + QStringLiteral("_exiftool_tmp"), 100));
        ImportTagEditorsTask::Settings unfolded(test::sourcesOf({folder}));
        unfolded.unfoldFolders = true;
        unfolded.pool = pool_.get();
        pool_->setExecutable(QStringLiteral("exiftool"));
        const auto opened = test::importFiles(unfolded);
        QCOMPARE(opened->editors().size(), 1);
        QCOMPARE(opened->editors().front()->source().url().toLocalFile(), path);

        const auto again = save({editor});
        QVERIFY2(again->messages().isEmpty(), qPrintable(describe(*again)));
        QCOMPARE(exifToolValue(path, QStringLiteral("Keys:Title")), QStringLiteral("Saved"));
        QCOMPARE(besideTheFile(), QStringList{QStringLiteral("movie.mp4")});
        QVERIFY(!editor->hasEdits());
    }
};

QTEST_GUILESS_MAIN(SaveOnFailingDisksTest)
#include "SaveOnFailingDisksTest.moc"
