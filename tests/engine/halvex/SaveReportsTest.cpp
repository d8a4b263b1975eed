/*
 * Drives saves into failure and checks what is left behind: the messages, the bytes on disk and
 * the edits still staged. Tests copy fixtures into the folder behind dir_, open editors on them,
 * stage values with setValue(), run save() and sift the finished task's messages with errorsOf().
 * Obstacles come from the file system, from the backup folder in the shared ETSettings, or from a
 * replacement ExifTool handed to pool_. Locking, removing or replacing a file happens after its
 * bytes are read and its edit is staged, so that the save is what meets the obstacle. Two tests
 * use bash scripts that filter what the real ExifTool reads on its standard input.
 */
#include "engine/halvex/tags/ETTagEditor.h"
#include "engine/halvex/tags/SaveArguments.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tasks/ImportTagEditorsTask.h"
#include "engine/halvex/tasks/SaveTagEditorsTask.h"
#include "engine/ostrak/ETSettings.h"
#include "engine/ostrak/ETTagStorageReader.h"
#include "engine/ostrak/ExifToolPool.h"
#include "engine/ostrak/ExifToolWriter.h"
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

// What a save reports when it cannot write all it was asked: bad input named with its file, a
// value that did not land, ExifTool missing or crashing, and whether it stops or goes on.
class SaveReportsTest : public QObject, private SaveTaskBench {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs init() before and cleanup() after every data row as well as every plain test. A
    // row that leaves early through a failed QVERIFY or a QSKIP therefore still reaches
    // tearDown().
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    // Files that cannot be saved: a message naming the file and the reason, the file as it
    // was, the edits still staged.
    void badInput_data()
    {
        // Each row must stream its values in the order of these columns, and badInput() fetches
        // them by the same names and types.
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("setUp");
        QTest::addColumn<QString>("edited");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("messageKey");
        QTest::addColumn<QString>("reasonPart");

        const QString photo = QStringLiteral("photo.jpg");
        const QString title = QStringLiteral("XMP-dc:Title");
        QTest::newRow("read-only file") << photo << QStringLiteral("read-only file") << title << QStringLiteral("x")
                                        << QStringLiteral("SaveFileReadOnlyError") << QString();
        QTest::newRow("read-only folder") << photo << QStringLiteral("read-only folder") << title << QStringLiteral("x")
                                          << QStringLiteral("SaveFolderReadOnlyError") << QString();
        QTest::newRow("folder in place of the file") << photo << QStringLiteral("folder") << title << QStringLiteral("x")
                                                     << QStringLiteral("SaveNotAFileError") << QString();
        QTest::newRow("vanished file") << photo << QStringLiteral("vanished") << title << QStringLiteral("x")
                                       << QStringLiteral("SaveFileMissingError") << QString();
        QTest::newRow("dangling link") << photo << QStringLiteral("dangling link") << title << QStringLiteral("x")
                                       << QStringLiteral("SaveFileMissingError") << QString();
        QTest::newRow("backup impossible") << photo << QStringLiteral("backup blocked") << title << QStringLiteral("x")
                                           << QStringLiteral("SaveBackupError") << QString();
        QTest::newRow("not really a JPEG") << QStringLiteral("notmedia.jpg") << QString() << title << QStringLiteral("x")
                                           << QStringLiteral("SaveFileError") << QStringLiteral("Not a valid JPG");
        QTest::newRow("truncated movie") << QStringLiteral("corrupt.mp4") << QString() << QStringLiteral("Keys:Title")
                                         << QStringLiteral("x") << QStringLiteral("SaveFileError") << QStringLiteral("Truncated");
        // Staging tries a value in a sample of the file's kind, or of its block; a movie named
        // .3gp, a kind of which no sample is kept, believed to hold a tag of EXIF, passes it (the
        // EXIF sample takes it) and reaches the save, whose own check names it ("fixture>name":
        // the fixture copied under that name). ExifTool reports the file unchanged and says
        // nothing else.
        QTest::newRow("tag the format cannot hold") << QStringLiteral("movie.mp4>movie.3gp") << QStringLiteral("believed held")
                                                    << QStringLiteral("IFD0:Make")
                                                    << QStringLiteral("Maker") << QStringLiteral("SaveTagsNotWrittenError")
                                                    << QStringLiteral("IFD0:Make");
    }

    void badInput()
    {
        QFETCH(QString, fixture);
        // This local hides the inherited setUp() for the rest of the function; here the name means
        // the row's obstacle.
        QFETCH(QString, setUp);
        QFETCH(QString, edited);
        QFETCH(QString, value);
        QFETCH(QString, messageKey);
        QFETCH(QString, reasonPart);

        // "movie.mp4>movie.3gp" splits into the fixture movie.mp4 and the new name movie.3gp. A
        // fixture without '>' comes back whole as the first section, and the second is empty.
        QString path = copy(fixture.section(QLatin1Char('>'), 0, 0), fixture.section(QLatin1Char('>'), 1, 1));
        // Only the obstacles that change the file's path are prepared before the editor opens,
        // because the editor and the expected message must both use the final path. The file moves
        // into a folder of its own, so that locking the folder later leaves the test's main folder
        // writable.
        if (setUp == u"read-only folder") {
            const QString folder = dir_->filePath(QStringLiteral("locked"));
            QVERIFY(QDir().mkpath(folder));
            const QString moved = QDir(folder).filePath(fixture);
            QVERIFY(QFile::rename(path, moved));
            path = moved;
        } else if (setUp == u"dangling link") {
            // From here path names the link and not the photo behind it, so the error below has to
            // name the link the editor was opened on.
            const QString link = dir_->filePath(QStringLiteral("link.jpg"));
            QVERIFY(QFile::link(path, link));
            path = link;
        }
        // Read before any obstacle is in place: some rows remove the file, and the comparison
        // after the save needs the bytes from before it.
        const QByteArray original = bytesOf(path);
        EditorPtr editor = open(path);
        if (setUp == u"believed held")
            editor = believingItHolds(editor, tag(edited));
        // The edit has to be accepted while the file is still intact. Were it refused here, the
        // save would have nothing to fail on.
        QVERIFY(editor->setValue(value, nameIn(*editor, edited)));

        // Locking waits until the edit is staged. Where no way of locking works, the row is
        // skipped, since the save could then succeed and prove nothing about read-only files.
        if (setUp == u"read-only file" && !makeReadOnly(path))
            QSKIP("neither permissions nor the immutable attribute make a file read-only here");
        if (setUp == u"read-only folder" && !makeReadOnly(QFileInfo(path).absolutePath()))
            QSKIP("neither permissions nor the immutable attribute make a folder read-only here");
        // The remaining obstacles swap or remove what the path leads to. For the link it is the
        // target that goes: removing path itself would delete the link and merely repeat the
        // "vanished" row.
        if (setUp == u"folder")
            QVERIFY(QFile::remove(path) && QDir().mkdir(path));
        else if (setUp == u"vanished")
            QVERIFY(QFile::remove(path));
        else if (setUp == u"dangling link")
            QVERIFY(QFile::remove(QFileInfo(path).symLinkTarget()));
        else if (setUp == u"backup blocked") {
            // Opening for writing creates an ordinary file, which the temporary QFile closes at
            // once. With that file set as the backup folder, no backup can be placed inside it.
            const QString blocker = dir_->filePath(QStringLiteral("not a folder"));
            QVERIFY(QFile(blocker).open(QIODevice::WriteOnly));
            ostrak::ETSettings::shared().setBackupFolder(blocker);
        }

        const auto task = save({editor});
        const QList<TaskMessage> errors = errorsOf(*task);
        // A failed QVERIFY2 returns from the test, so the calls to front() below never meet an
        // empty list. The description of the whole task is printed to show what was reported
        // instead.
        QVERIFY2(errors.size() == 1, qPrintable(describe(*task)));
        QCOMPARE(errors.front().reason.key, messageKey);
        QCOMPARE(errors.front().filePath, path);
        QVERIFY2(argumentText(errors.front()).contains(path), qPrintable(describe(*task)));
        QVERIFY2(argumentText(errors.front()).contains(reasonPart), qPrintable(describe(*task)));
        // isFile() follows links and is false for the folder, the vanished file and the dangling
        // link, which have no bytes left to compare. The other rows must find the file unchanged.
        if (QFileInfo(path).isFile())
            QCOMPARE(bytesOf(path), original);
        QVERIFY(editor->isEdited(nameIn(*editor, edited)));
        // Looks beside the file for temporary files of a failed save. QDir::Hidden is needed for
        // the second pattern, because names starting with a dot are otherwise left out of the
        // listing.
        const QStringList leftovers = QDir(QFileInfo(path).absolutePath())
                                          .entryList({QStringLiteral("*_exiftool_tmp"), QStringLiteral(".corvelle-save-*")},
                                                     QDir::Files | QDir::Hidden);
        QVERIFY(leftovers.isEmpty());
    }

    // ExifTool leaves the file unchanged and says nothing, though a new cover was staged (here an
    // ExifTool that drops the cover's assignment): the old cover does not pass for the new one,
    // whatever its size, and the file is reported with the edit kept. A cover the file holds
    // already, byte for byte, is saved.
    void aPictureThatDidNotLandIsReported_data()
    {
        QTest::addColumn<QString>("staged");
        QTest::addColumn<bool>("reported");
        QTest::newRow("another picture") << QStringLiteral("photo") << true;
        // Has the length of the file's own cover, so a check that compared sizes alone would take
        // the old cover for the new one.
        QTest::newRow("same size, other bytes") << QStringLiteral("altered") << true;
        QTest::newRow("the file's own picture") << QStringLiteral("own") << false;
    }

    void aPictureThatDidNotLandIsReported()
    {
        QFETCH(QString, staged);
        QFETCH(bool, reported);
        const QString fake = dir_->filePath(QStringLiteral("coverless-exiftool"));
        {
            // The inner block closes the script, and so flushes it, before it is made executable
            // and run.
            QFile script(fake);
            QVERIFY(script.open(QIODevice::WriteOnly));
            // The shell replaces itself with the real ExifTool, whose standard input is the output
            // of the loop. The loop passes each line on as it came, except one containing
            // "CoverArt<=", which becomes an assignment to IFD0:Make. ExifTool thus still has
            // something to write, but nothing that this file can take. "IFS=" and "-r" keep spaces
            // and backslashes in the lines intact.
            script.write("#!/bin/bash\n"
                         "# ExifTool that writes a tag the file cannot hold in place of the cover.\n"
                         "exec exiftool \"$@\" < <(while IFS= read -r line; do\n"
                         "    case \"$line\" in *CoverArt\\<=*) line=-IFD0:Make=Nobody;; esac\n"
                         "    printf '%s\\n' \"$line\"\n"
                         "done)\n");
        }
        // A newly written file has no execute permission, and the pool could not start the script
        // without it.
        QVERIFY(QFile::setPermissions(fake, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

        const QString path = copy(QStringLiteral("audio.m4a"));
        const QByteArray original = bytesOf(path);
        const TagName cover = tag(QStringLiteral("ItemList:CoverArt"));
        // The cover is taken from the copy itself, so the "own" row stages exactly the bytes the
        // file holds. It must not be empty, since the "altered" row changes a byte in its middle.
        const QByteArray own = open(path)->binaryValue(cover);
        QVERIFY(!own.isEmpty());
        QByteArray picture = own;
        if (staged == u"photo")
            picture = bytesOf(corvelle::test::fixturePath(QStringLiteral("photo.jpg")));
        else if (staged == u"altered")
            picture[picture.size() / 2] = char(~picture[picture.size() / 2]);
        // Guards the rows themselves: the staged picture equals the file's own exactly in the row
        // that expects no report.
        QCOMPARE(picture == own, !reported);

        pool_->setExecutable(fake);
        const EditorPtr editor = open(path);
        // setValue() takes text, so the picture's bytes travel as base64 behind the "base64:"
        // prefix.
        QVERIFY(editor->setValue(QStringLiteral("base64:") + QString::fromLatin1(picture.toBase64()), cover));
        const auto task = save({editor});
        // Holds for every row, the successful one included: the script lets no cover through. What
        // separates the rows is only whether the bytes already in the file match the staged ones.
        QCOMPARE(bytesOf(path), original);
        if (!reported) {
            QVERIFY2(task->messages().isEmpty(), qPrintable(describe(*task)));
            QVERIFY(!editor->hasEdits());
            return;
        }
        const QList<TaskMessage> errors = errorsOf(*task);
        QVERIFY2(errors.size() == 1, qPrintable(describe(*task)));
        QCOMPARE(errors.front().reason.key, QStringLiteral("SaveTagsNotWrittenError"));
        QCOMPARE(errors.front().filePath, path);
        QVERIFY2(argumentText(errors.front()).contains(QStringLiteral("ItemList:CoverArt")), qPrintable(describe(*task)));
        QVERIFY(editor->isEdited(cover));
    }

    // Edits that landed are saved; the one the format cannot hold stays staged and is reported.
    void partlyWritten()
    {
        // A 3GP: staging keeps no sample of the kind, and the EXIF sample takes the edit.
        const QString path = copy(QStringLiteral("movie.mp4"), QStringLiteral("movie.3gp"));
        // Only IFD0:Make needs the editor's false belief; Keys:Title is staged as an ordinary edit
        // of the same file.
        const EditorPtr editor = believingItHolds(open(path), tag(QStringLiteral("IFD0:Make")));
        QVERIFY(editor->setValue(QStringLiteral("Kept"), tag(QStringLiteral("Keys:Title"))));
        QVERIFY(editor->setValue(QStringLiteral("Lost"), tag(QStringLiteral("IFD0:Make"))));

        const auto task = save({editor});
        const QList<TaskMessage> errors = errorsOf(*task);
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.front().reason.key, QStringLiteral("SaveTagsNotWrittenError"));
        // The message may name only the tag that was lost. Naming Keys:Title too would tell the
        // user that a value now in the file had not been written.
        QVERIFY(!argumentText(errors.front()).contains(QStringLiteral("Keys:Title")));
        // Read back from the file and not from the editor, so it shows what was really written.
        QCOMPARE(exifToolValue(path, QStringLiteral("Keys:Title")), QStringLiteral("Kept"));
        QVERIFY(!editor->isEdited(tag(QStringLiteral("Keys:Title"))));
        QVERIFY(editor->isEdited(tag(QStringLiteral("IFD0:Make"))));
    }

    // With no ExifTool to start, every file gets its own error, and both keep their edits for a
    // later save.
    void exifToolMissing()
    {
        const QStringList paths{copy(QStringLiteral("movie.mp4")), copy(QStringLiteral("photo.jpg"))};
        QList<EditorPtr> editors;
        for (const QString& path : paths) {
            editors << open(path);
            QVERIFY(editors.back()->setValue(QStringLiteral("x"), tag(QStringLiteral("XMP-dc:Title"))));
        }
        const QByteArray movie = bytesOf(paths[0]);
        // Set only after both editors are open and staged, so the missing program is met by the
        // save. The path lies in the test's own folder, where nothing of that name was created.
        pool_->setExecutable(dir_->filePath(QStringLiteral("no-exiftool-here")));

        const auto task = save(editors);
        const QList<TaskMessage> errors = errorsOf(*task);
        QCOMPARE(errors.size(), 2);
        for (const TaskMessage& error : errors) {
            // Both files carry SaveFileError and neither SaveStoppedError, so the second was tried
            // as well. The cause sits in the arguments of the message, not in its key.
            QCOMPARE(error.reason.key, QStringLiteral("SaveFileError"));
            QVERIFY(paths.contains(error.filePath));
            QVERIFY2(argumentText(error).contains(QStringLiteral("ExifToolNotStartedError")), qPrintable(describe(*task)));
        }
        QCOMPARE(bytesOf(paths[0]), movie);
        QVERIFY(editors[0]->hasEdits() && editors[1]->hasEdits());
    }

    // ExifTool dies on the second of three files: that file is reported and left as it was, the
    // others are saved by a fresh ExifTool.
    void exifToolCrashesMidBatch()
    {
        const QString fake = dir_->filePath(QStringLiteral("crashing-exiftool"));
        {
            QFile script(fake);
            QVERIFY(script.open(QIODevice::WriteOnly));
            // The file is written under the writer's own second name of it.
            const QByteArray written = ostrak::ExifToolWriter::temporaryName(QStringLiteral("crash-me.mp4")).toUtf8();
            // Inside the loop's subshell, $$ still expands to the process ID of the script's first
            // shell, and exec has turned that process into ExifTool. The KILL signal therefore
            // ends ExifTool itself, without a chance to clean up or answer, and "exit 0" ends the
            // loop. Each new start of the script behaves the same way, so files with other names
            // pass through.
            script.write("#!/bin/bash\n"
                         "# ExifTool that dies as a crash would when it is handed a file named crash-me.\n"
                         "exec exiftool \"$@\" < <(while IFS= read -r line; do\n"
                         "    case \"$line\" in *crash-me*|*" + written + "*) kill -KILL $$; exit 0;; esac\n"
                         "    printf '%s\\n' \"$line\"\n"
                         "done)\n");
        }
        QVERIFY(QFile::setPermissions(fake, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        pool_->setExecutable(fake);

        const QStringList paths{copy(QStringLiteral("movie.mp4"), QStringLiteral("a.mp4")),
                                copy(QStringLiteral("movie.mp4"), QStringLiteral("crash-me.mp4")),
                                copy(QStringLiteral("movie.mp4"), QStringLiteral("c.mp4"))};
        const QByteArray original = bytesOf(paths[1]);
        QList<EditorPtr> editors;
        for (const QString& path : paths) {
            editors << open(path);
            QVERIFY(editors.back()->setValue(QStringLiteral("Saved"), tag(QStringLiteral("Keys:Title"))));
        }

        const auto task = save(editors);
        const QList<TaskMessage> errors = errorsOf(*task);
        QVERIFY2(errors.size() == 1, qPrintable(describe(*task)));
        QCOMPARE(errors.front().filePath, paths[1]);
        QVERIFY2(argumentText(errors.front()).contains(QStringLiteral("ExifToolCrashedError")), qPrintable(describe(*task)));
        QCOMPARE(bytesOf(paths[1]), original);
        QVERIFY(editors[1]->hasEdits());
        // One neighbour on each side of the crash: a.mp4 must not lose its save to it, and c.mp4
        // needs a working ExifTool after it.
        for (int i : {0, 2}) {
            QCOMPARE(exifToolValue(paths[i], QStringLiteral("Keys:Title")), QStringLiteral("Saved"));
            QVERIFY(!editors[i]->hasEdits());
        }
        // A process that was killed cannot remove its own temporary file, so this shows that none
        // remains after the crash either.
        QVERIFY(QDir(dir_->path()).entryList({QStringLiteral("*_exiftool_tmp")}).isEmpty());
    }

    // One bad file among good ones, saved by several processes at once: ignoring errors saves
    // every other file; stopping saves exactly the files before it and leaves each one after it
    // untouched and reported, whatever the timing. A failed file leaves no backup behind.
    void stopOrIgnoreErrors_data()
    {
        QTest::addColumn<bool>("ignoreErrors");
        QTest::addColumn<QString>("bad"); // "corrupt" (ExifTool cannot write it) or "read-only"
        QTest::addColumn<QString>("reason");
        for (const bool ignore : {true, false}) {
            // Both loop passes add two rows, named for instance "ignore, corrupt" and "stop,
            // read-only", four in all.
            const char* mode = ignore ? "ignore" : "stop";
            QTest::addRow("%s, corrupt", mode) << ignore << QStringLiteral("corrupt") << QStringLiteral("SaveFileError");
            QTest::addRow("%s, read-only", mode) << ignore << QStringLiteral("read-only")
                                                 << QStringLiteral("SaveFileReadOnlyError");
        }
    }

    void stopOrIgnoreErrors()
    {
        QFETCH(bool, ignoreErrors);
        QFETCH(QString, bad);
        QFETCH(QString, reason);
        const QString backups = dir_->filePath(QStringLiteral("Backups"));
        ostrak::ETSettings::shared().setBackupFolder(backups);
        // Nine files with the bad one at index 3 leave 0 to 2 before it and 4 to 8 after it, so
        // both sides have files whose fate can be checked.
        constexpr int count = 9;
        constexpr int badIndex = 3;
        QStringList paths;
        QList<QByteArray> originals;
        QList<EditorPtr> editors;
        for (int i = 0; i < count; ++i) {
            // The names run from 0.jpg to 8.jpg. The number in the name is the index into
            // originals, which the backup check at the end relies on.
            const QString name = QStringLiteral("%1.jpg").arg(i);
            paths << copy(i == badIndex && bad == QLatin1String("corrupt") ? QStringLiteral("notmedia.jpg")
                                                                            : QStringLiteral("photo.jpg"),
                          name);
            originals << bytesOf(paths.back());
            editors << open(paths.back());
            QVERIFY(editors.back()->setValue(QStringLiteral("Saved"), tag(QStringLiteral("XMP-dc:Title"))));
        }
        if (bad == QLatin1String("read-only")) {
            // Locked only after every editor is open and staged. The new permissions consist of
            // read bits alone, so nobody is granted write access.
            locked_ << paths[badIndex];
            QVERIFY(QFile::setPermissions(paths[badIndex], QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        }
        SaveTagEditorsTask::Settings settings;
        settings.ignoreErrors = ignoreErrors;
        const auto task = save(editors, settings);

        const QList<TaskMessage> errors = errorsOf(*task);
        // Ignoring errors leaves one error. Stopping gives 9 - 3 = 6: the bad file's own, then one
        // for each of the five files after it.
        QCOMPARE(errors.size(), ignoreErrors ? 1 : count - badIndex);
        QCOMPARE(errors[0].filePath, paths[badIndex]);
        QCOMPARE(errors[0].reason.key, reason);
        QCOMPARE(bytesOf(paths[badIndex]), originals[badIndex]);
        QVERIFY(editors[badIndex]->hasEdits());
        QStringList backedUp;
        for (int i = 0; i < count; ++i) {
            if (i == badIndex)
                continue;
            // When stopping, files 0 to 2 must be saved even if the bad file fails first among the
            // parallel processes; no file after it may be, even if a process was free to take it.
            const bool saved = ignoreErrors || i < badIndex;
            if (saved) {
                QCOMPARE(exifToolValue(paths[i], QStringLiteral("XMP-dc:Title")), QStringLiteral("Saved"));
                QVERIFY(!editors[i]->hasEdits());
                backedUp << QFileInfo(paths[i]).fileName();
            } else {
                // The errors must come in the order of the files, starting with the bad one: file
                // 4 is matched with errors[1] and file 8 with errors[5].
                QCOMPARE(errors[i - badIndex].filePath, paths[i]);
                QCOMPARE(errors[i - badIndex].reason.key, QStringLiteral("SaveStoppedError"));
                QCOMPARE(bytesOf(paths[i]), originals[i]);
                QVERIFY(editors[i]->hasEdits());
            }
        }
        // Backups are expected in a subfolder named after the current date, under the files' own
        // names.
        const QDir day(QDir(backups).filePath(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))));
        QStringList found = day.entryList(QDir::Files, QDir::Name);
        backedUp.sort();
        // Equality works both ways: each saved file has its backup, and neither the failed file
        // nor a stopped one has any. Stopping leaves 0.jpg, 1.jpg and 2.jpg, so a missing folder,
        // which lists as empty, fails here.
        QCOMPARE(found, backedUp);
        // A backup must hold the bytes from before the save. "2.jpg" cut at the dot gives "2", and
        // so originals[2].
        for (const QString& name : std::as_const(backedUp))
            QCOMPARE(bytesOf(day.filePath(name)), originals[name.section(QLatin1Char('.'), 0, 0).toInt()]);
    }
};

// Supplies a main() with a QCoreApplication, so no display is needed. The moc output is included
// below because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(SaveReportsTest)
#include "SaveReportsTest.moc"
