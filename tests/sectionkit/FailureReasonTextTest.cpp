/*
 * Checks the sentences a user gets for a file that could not be saved or read, together with the
 * detail kept beside them. A reason is made from an errno value, from a line of ExifTool's error
 * output plus what lies on the disk, or by a real read of a missing file. It then goes through a
 * TaskMessage into localizedDescription, whose result is compared word for word. The two table
 * tests get their rows from the slots with the same name and the ending _data.
 */
#include "engine/halvex/kit/TaskMessage.h"
#include "engine/ostrak/DiskSpace.h"
#include "engine/ostrak/ETTagStorageReader.h"
#include "engine/ostrak/ExifToolResult.h"
#include "engine/ostrak/FileFailure.h"
#include "sectionkit/LocalizedTaskText.h"
#include "support/TestEnvironment.h"

#include <QtTest>

#include <cerrno>

using namespace corvelle;
using ostrak::FileFailure;

// What the user reads when a file cannot be reached, read or written: the file and a plain
// reason from the system, the same on every road, with ExifTool's words only as the detail.
class FailureReasonTextTest : public QObject {
    Q_OBJECT

private:
    // Shared by the rows of a run and deleted with the test object. Rows stay apart by using
    // different file names.
    QTemporaryDir folder_;

    // The path goes in twice: as the file the message is about and as the first argument of its
    // sentence. The reason follows as the second argument, in variant form.
    static QString saveText(const QString& path, const ostrak::ExifToolMessage& reason)
    {
        return localizedDescription(halvex::TaskMessage::error(path, QStringLiteral("SaveFileError"), {path, reason.toVariant()}));
    }
    // Takes the same arguments as saveText under another key, so the two sentences differ only
    // through the key.
    static QString openText(const QString& path, const ostrak::ExifToolMessage& reason)
    {
        return localizedDescription(
            halvex::TaskMessage::error(path, QStringLiteral("ExifToolFileReadError"), {path, reason.toVariant()}));
    }

private Q_SLOTS:
    void systemErrorsReadAsPlainReasons_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("reason");
        // Asked for at run time, because the disk that holds this folder differs between machines.
        // The test passes a file in the same folder, so both must come to the same mount point.
        const QString mount = ostrak::DiskSpace::mountPoint(QStringLiteral("/tmp/shows"));
        QTest::newRow("ENOENT") << ENOENT << "the file is not there any more (it was moved, renamed or deleted)";
        QTest::newRow("ENOTCONN") << ENOTCONN << "the disk or network share that holds it cannot be reached any more (it was disconnected)";
        QTest::newRow("EIO") << EIO << "the disk reported an input/output error, which may mean it is failing or was disconnected";
        QTest::newRow("EACCES") << EACCES << "you do not have permission to access it";
        // EPERM and EACCES are two errors to the system but share one sentence for the user.
        QTest::newRow("EPERM") << EPERM << "you do not have permission to access it";
        QTest::newRow("ENOSPC") << ENOSPC << QStringLiteral("the disk is full (the disk mounted at %1)").arg(mount);
        QTest::newRow("EDQUOT") << EDQUOT << QStringLiteral("your disk quota is used up (on the disk mounted at %1)").arg(mount);
        QTest::newRow("EROFS") << EROFS << "the disk that holds it is read-only";
        QTest::newRow("ESTALE") << ESTALE << "the network share that holds it lost track of it; connect the share again and retry";
        // No failed call reports 0 as its errno, so the test uses it to ask for changedReason() in
        // place of an error's reason.
        QTest::newRow("changed") << 0 << "another program changed it since it was opened";
        // An error without a sentence of its own is quoted in the system's words, so this row
        // depends on the system's English text for ENAMETOOLONG.
        QTest::newRow("other") << ENAMETOOLONG << "the system reported “File name too long”";
    }

    void systemErrorsReadAsPlainReasons()
    {
        QFETCH(int, error);
        QFETCH(QString, reason);
        const QString path = QStringLiteral("/tmp/shows/pilot.mov");
        // The error number is handed over directly and the test never creates the file. The path
        // serves to find the disk that the full-disk and quota sentences name.
        const ostrak::ExifToolMessage message = error == 0 ? FileFailure::changedReason() : FileFailure::reasonOfError(error, path);
        // With EROFS, for example, the text must be “/tmp/shows/pilot.mov” was not saved: the disk
        // that holds it is read-only.
        QCOMPARE(saveText(path, message), QStringLiteral("“/tmp/shows/pilot.mov” was not saved: %1").arg(reason));
        QCOMPARE(openText(path, message), QStringLiteral("“/tmp/shows/pilot.mov” could not be read: %1").arg(reason));
    }

    // Each of ExifTool's lines about a file a save or an opening can meet: the file system is
    // asked again why, and the line stays only as the detail.
    void exifToolLinesReadAsPlainReasons_data()
    {
        // PATH stands for the row's real file path, which is known only when the row runs. The
        // test puts it into line, reason and detail alike.
        QTest::addColumn<QString>("line");
        // What lies at the path when the reason is worked out: "file" puts a readable movie there,
        // "folder" makes a folder, and "missing" leaves the place empty.
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("detail");
        const QString gone = QStringLiteral("the file is not there any more (it was moved, renamed or deleted)");
        QTest::newRow("file not found") << "Error: File not found - PATH" << "missing" << gone << "File not found";
        // This row and the next two share one ExifTool line and differ in what is on the disk.
        // Their three different reasons show that the state of the path decides, not the line.
        QTest::newRow("opening, missing") << "Error: Error opening file - PATH" << "missing" << gone << "Error opening file";
        QTest::newRow("opening, a folder") << "Error: Error opening file - PATH" << "folder"
                                           << "it is a folder, not a file" << "Error opening file";
        // The file can be read by now, so the disk gives no cause and the reason falls back to a
        // general sentence.
        QTest::newRow("opening, readable now") << "Error: Error opening file - PATH" << "file" << "ExifTool could not open it"
                                               << "Error opening file";
        // This line holds the path twice, in quotes and after the dash. The detail must lose both,
        // along with the prefix, which is Warning here and not Error.
        QTest::newRow("file times") << "Warning: GetFileTime error for 'PATH' - PATH" << "missing" << gone << "GetFileTime error";
        QTest::newRow("file times, readable now") << "Warning: GetFileTime error for 'PATH' - PATH" << "file"
                                                  << "its file dates could not be read" << "GetFileTime error";
        // With the file itself in place, a failed output file is blamed on its folder. The next
        // row has the same line without the file, and there the missing file is the reason.
        QTest::newRow("writing output") << "Error: Error writing output file - PATH" << "file"
                                        << "no new copy of it could be written in its folder" << "Error writing output file";
        QTest::newRow("writing output, gone") << "Error: Error writing output file - PATH" << "missing" << gone
                                              << "Error writing output file";
        QTest::newRow("renaming") << "Error: Error renaming temporary file - PATH" << "file"
                                  << "no new copy of it could be written in its folder" << "Error renaming temporary file";
        // ExifTool's copy is named by the file it stands for, another of its copies not at all.
        QTest::newRow("creating") << "Error: Error creating PATH_exiftool_tmp" << "file"
                                  << "no new copy of it could be written in its folder" << "Error creating PATH";
        // This copy belongs to another file, in another folder and with a space in its name. Its
        // whole path is dropped from the detail, whereas PATH_exiftool_tmp in the row before is
        // cut back to PATH.
        QTest::newRow("creating another copy") << "Error: Error creating file: /elsewhere/a b.mov_exiftool_tmp" << "file"
                                               << "no new copy of it could be written in its folder" << "Error creating file";
        // The cause the system gave when the copy could not be made, in plain words.
        QTest::newRow("creating, input/output error")
            << "Error: Error creating file: PATH_exiftool_tmp (Input/output error)" << "file"
            << "the disk reported an input/output error, which may mean it is failing or was disconnected"
            << "Error creating file: PATH (Input/output error)";
        // The cause in brackets goes before the general sentence about the folder, and it gives
        // the same words as ENOTCONN in the errno table.
        QTest::newRow("writing, not answering")
            << "Error: Error writing output file (Connection timed out) - PATH" << "file"
            << "the disk or network share that holds it cannot be reached any more (it was disconnected)"
            << "Error writing output file (Connection timed out)";
        // Two things happen to this line: the bracketed cause becomes the reason, and the detail
        // keeps the brackets but loses the _exiftool_tmp ending.
        QTest::newRow("creating, read-only disk") << "Error: Error creating file: PATH_exiftool_tmp (Read-only file system)"
                                                  << "file" << "the disk that holds it is read-only"
                                                  << "Error creating file: PATH (Read-only file system)";
        // A disk formatted for other systems refuses the name (the tag is in the file's name).
        QTest::newRow("creating:a?name") << "Error: Error creating PATH" << "file"
                                         << "its disk does not accept the name (disks formatted for other systems, such as memory "
                                            "cards, refuse names with : ? * \" < > | or \\ in them, or ending with a dot or a space)"
                                         << "Error creating PATH";
        // No word at all: the answer was garbled or cut short.
        QTest::newRow("no answer") << "" << "file" << "ExifTool’s answer for it was garbled or cut short, so it was left as it was" << "";
        // Not about the file system: ExifTool's words are the reason, without its prefix.
        QTest::newRow("damaged") << "Error: Not a valid JPG (looks more like a MOV) - PATH" << "file"
                                 << "Not a valid JPG (looks more like a MOV)" << "";
        // A kind of file ExifTool cannot write, in the program's words; ExifTool's as the detail.
        QTest::newRow("type not writable") << "Error: Writing of MP3 files is not yet supported - PATH" << "file"
                                           << "ExifTool cannot write the tags of MP3 files"
                                           << "Writing of MP3 files is not yet supported";
    }

    void exifToolLinesReadAsPlainReasons()
    {
        QFETCH(QString, line);
        QFETCH(QString, state);
        QFETCH(QString, reason);
        QFETCH(QString, detail);
        // The row's name becomes the file name, with dashes for spaces: "file times" gives
        // clip-file-times.mov. No row thus finds what another left behind. The name also matters
        // in the row "creating:a?name", whose reason depends on the : and ? that reach the path
        // this way, so renaming that row would change what it tests.
        const QString path = folder_.filePath(QStringLiteral("clip-%1.mov").arg(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')));
        // The disk has to be prepared before reasonOfResult is called below, because the answer
        // depends on what is found at the path.
        if (state == QLatin1String("file"))
            test::copyFixture(folder_.path(), QStringLiteral("movie.mov"), QFileInfo(path).fileName());
        else if (state == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(path));
        // A result filled in by hand, so ExifTool does not run for these rows. In the row "no
        // answer" the error output is nothing but the line break.
        ostrak::ExifToolResult result;
        result.exitStatus = 1;
        result.errorOutput = QString(line).replace(QStringLiteral("PATH"), path) + QLatin1Char('\n');
        reason.replace(QStringLiteral("PATH"), path);
        detail.replace(QStringLiteral("PATH"), path);

        const halvex::TaskMessage message = halvex::TaskMessage::error(
            path, QStringLiteral("SaveFileError"),
            {path, FileFailure::reasonOfResult(result, path, FileFailure::Access::writing).toVariant()});
        const QString text = localizedDescription(message);
        QCOMPARE(text, QStringLiteral("“%1” was not saved: %2").arg(path, reason));
        // The detail is empty when ExifTool's words already serve as the reason, as in the row
        // "damaged", and when it printed nothing.
        QCOMPARE(message.detail, detail);
        QVERIFY(!text.contains(QLatin1String("Error:")) && !text.contains(QLatin1String("Warning:")));
    }

    // Opening a file that is not there, through ExifTool itself.
    void aMissingFileReadsAsGone()
    {
        const QString path = folder_.filePath(QStringLiteral("never-made.mov"));
        // One path in gives one record set to look at. It is copied, as the list returned by read
        // is gone after this statement.
        const ostrak::TagRecordSet set = ostrak::ETTagStorageReader().read({path}).front();
        QVERIFY(!set.isRead());
        // Key and arguments come from the reader's own error, so the sentence below also proves
        // that the reader chose the right key.
        const halvex::TaskMessage message = halvex::TaskMessage::error(path, set.error.key(), set.error.arguments());
        QCOMPARE(localizedDescription(message),
                 QStringLiteral("“%1” could not be read: the file is not there any more (it was moved, renamed or deleted)").arg(path));
        QCOMPARE(message.detail, QStringLiteral("File not found"));
    }
};

QTEST_MAIN(FailureReasonTextTest)
#include "FailureReasonTextTest.moc"
