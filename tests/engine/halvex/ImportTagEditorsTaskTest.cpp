/*
 * Runs import tasks over files copied into temporary directories and checks which editors come
 * out, in what order, and which messages name the files that failed. A test copies fixtures,
 * builds sources or a settings object, runs the task against an ExifTool pool, then reads editors,
 * messages and counts from the finished task. Tests that need a crash, a pause or a record of what
 * was sent put a Perl wrapper in ExifTool's place and talk to it through files in one shared
 * directory. The wrapper must be written before those tests run, and its log is cleared before
 * each run so that a test reads its own requests.
 */
#include "engine/halvex/kit/KitSettings.h"
#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/tags/ETTagEditor.h"
#include "engine/halvex/tasks/ImportTagEditorsTask.h"
#include "engine/ostrak/ExifToolPool.h"
#include "engine/ostrak/ExifToolWriter.h"
#include "platform/brisa/core/NotificationCenter.h"

#include "support/LargeMovie.h"
#include "TagEditorTestSupport.h"

#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace halvex;
using ostrak::TagName;
using Status = AbstractTask::Status;

namespace {

// Stored inside the picture, so a right value for it shows that the content was read, which a tag
// taken from the file system would not.
const TagName makeTag(QStringLiteral("IFD0"), QStringLiteral("Make"));
const TagName fileNameTag(QStringLiteral("System"), QStringLiteral("FileName"));

// Keeps the order of the editors, so comparing the result with a literal list checks the order of
// opening as well as the set of files.
QStringList fileNames(const QList<std::shared_ptr<TagEditor>>& editors)
{
    QStringList names;
    for (const auto& editor : editors)
        names.append(editor->fileName());
    return names;
}

// Gives one line per message, the reason's key followed by its arguments, as failure text for
// checks on the message list. Without it a failed check would show a wrong count but not the
// reasons behind it.
QString messagesText(const QList<TaskMessage>& messages)
{
    QStringList lines;
    for (const TaskMessage& message : messages) {
        QStringList arguments;
        for (const QVariant& argument : message.reason.arguments)
            arguments.append(argument.toString());
        lines.append(message.reason.key + QLatin1Char(' ') + arguments.join(QLatin1String(" | ")));
    }
    return lines.join(QLatin1Char('\n'));
}

// A one-page PDF with a title, its cross-reference table at the right offsets.
QByteArray minimalPdf()
{
    const QList<QByteArray> objects{"<</Type/Catalog/Pages 2 0 R>>", "<</Type/Pages/Kids[3 0 R]/Count 1>>",
                                    "<</Type/Page/Parent 2 0 R/MediaBox[0 0 10 10]>>", "<</Title(Fixture)>>"};
    QByteArray pdf = "%PDF-1.4\n";
    // Byte offset of each object from the start of the file, noted just before the object is
    // appended. The header takes 9 bytes, so the first entry is 9.
    QList<qsizetype> offsets;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        offsets.append(pdf.size());
        // PDF object numbers start at 1 here, so the list's index 0 becomes object 1. The
        // references written inside the objects, such as 2 0 R for the page tree and 4 0 R for the
        // title, depend on this order.
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    // The table has one entry more than there are objects, because entry 0 heads the free list.
    // Four objects give a count of 5, and the trailer's Size must say the same.
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    // Each entry must be exactly 20 bytes, since readers find an entry by multiplying. Ten padded
    // digits and the ten characters after them make 20, and the blank before the newline is part
    // of that.
    for (qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<</Size " + QByteArray::number(objects.size() + 1) + "/Root 1 0 R/Info 4 0 R>>\nstartxref\n"
        + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

} // namespace

// Qt Test runs the private slots as tests in the order they are declared. initTestCase runs once
// at the start, init before each test function and again before each row of its table, and a slot
// ending in _data fills the table for the test of the same name.
class ImportTagEditorsTaskTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Child processes inherit the environment as it is when they start, so the zone is set
        // before the first import. Dates without a zone then read the same on any machine.
        qputenv("TZ", "UTC");
        QVERIFY(dir_.isValid());
        // Stands in for ExifTool: passes every line on, logs it, and on cue dies with its
        // ExifTool or waits until the test lets it go on.
        wrapper_ = QDir(dir_.path()).filePath(QStringLiteral("exiftool-wrapper"));
        QFile script(wrapper_);
        QVERIFY(script.open(QIODevice::WriteOnly));
        // The wrapper logs a line before acting on it, so the line that triggers a crash or a
        // pause is in the log too. Replies do not pass through it: the child keeps the wrapper's
        // standard output and answers the pool directly. The getppid check covers a wrapper that
        // died before the child asked to die with it. The log is opened for appending, so a
        // wrapper started after a crash adds to the same file. The directory replaces the one %1
        // in the text.
        script.write(QStringLiteral(R"(#!/usr/bin/perl
use strict; use warnings; use IO::Handle; use Time::HiRes qw(sleep);
my $dir = '%1';
require 'sys/syscall.ph';
# Its ExifTool dies with it, however it ends, and leaves no process behind.
my $parent = $$;
pipe(my $reader, my $child) or die "pipe: $!";
my $pid = fork() // die "fork: $!";
if ($pid == 0) {
    syscall(&SYS_prctl, 1, 9);
    exit 0 if getppid() != $parent;
    close $child;
    open(STDIN, '<&', $reader) or die;
    exec('exiftool', @ARGV) or die "exiftool: $!";
}
close $reader;
$child->autoflush(1);
open(my $log, '>>', "$dir/exiftool.log") or die; $log->autoflush(1);
while (my $line = <STDIN>) {
    print $log $line;
    if ($line =~ /crash-me/) { kill 'KILL', $pid; kill 'KILL', $$; }
    if ($line =~ /gate-file/ && !-e "$dir/gate-open") {
        open(my $f, '>', "$dir/gate-reached"); close $f;
        sleep 0.02 until -e "$dir/gate-open";
    }
    print $child $line;
}
close $child;
waitpid($pid, 0);
)").arg(dir_.path()).toUtf8());
        script.close();
        QVERIFY(script.setPermissions(script.permissions() | QFile::ExeOwner));
    }

    void init()
    {
        // The wrapper only ever appends, so lines of an earlier test or row would otherwise be
        // counted in this one.
        QFile::remove(logPath());
        // Each row gets a fresh directory inside the shared one. The assignment destroys the
        // previous object, which removes its directory and the files left in it.
        work_ = std::make_unique<QTemporaryDir>(dir_.filePath(QStringLiteral("work-XXXXXX")));
        QVERIFY(work_->isValid());
    }

    void opensFilesAndFolders_data()
    {
        QTest::addColumn<bool>("unfold");
        QTest::addColumn<bool>("subfolders");
        QTest::addColumn<QStringList>("types");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("folder editor") << false << false << QStringList() << QStringList{"movie.mp4", "clips", "photo.jpg"};
        QTest::newRow("unfolded") << true << false << QStringList()
                                  << QStringList{"movie.mp4", "a.mov", "b.MP4", "photo.jpg"};
        QTest::newRow("with subfolders") << true << true << QStringList()
                                         << QStringList{"movie.mp4", "a.mov", "b.MP4", "c.m4a", "photo.jpg"};
        // The type filter applies to what is found in folders, not to sources named directly: with
        // only mov allowed, b.MP4 and c.m4a drop out of the folder, while movie.mp4 and photo.jpg
        // stay.
        QTest::newRow("movies only") << true << true << QStringList{"mov"} << QStringList{"movie.mp4", "a.mov", "photo.jpg"};
    }

    void opensFilesAndFolders()
    {
        QFETCH(bool, unfold);
        QFETCH(bool, subfolders);
        QFETCH(QStringList, types);
        QFETCH(QStringList, expected);
        QDir dir(work_->path());
        const QString movie = test::copyFixture(dir, QStringLiteral("movie.mp4"));
        const QString photo = test::copyFixture(dir, QStringLiteral("photo.jpg"));
        // The folder holds two movies, a text file, a hidden picture and a subfolder with one
        // audio file. The text file and the hidden picture appear in no expected list and must be
        // passed over without a message, unlike an unsupported file opened by name.
        QVERIFY(dir.mkpath(QStringLiteral("clips/sub")));
        QDir clips(dir.filePath(QStringLiteral("clips")));
        test::copyFixture(clips, QStringLiteral("movie.mov"), QStringLiteral("a.mov"));
        test::copyFixture(clips, QStringLiteral("movie.mp4"), QStringLiteral("b.MP4"));
        test::copyFixture(clips, QStringLiteral("notmedia.jpg"), QStringLiteral("notes.txt"));
        test::copyFixture(clips, QStringLiteral("photo.jpg"), QStringLiteral(".hidden.jpg"));
        test::copyFixture(QDir(clips.filePath(QStringLiteral("sub"))), QStringLiteral("audio.m4a"), QStringLiteral("c.m4a"));

        // The folder stands between two files, so the expected lists also show that its contents
        // take the folder's own place in the order rather than going to the end.
        ImportTagEditorsTask::Settings settings(test::sourcesOf({movie, clips.path(), photo}));
        settings.unfoldFolders = unfold;
        settings.unfoldSubfolders = subfolders;
        // An empty list in the row means that the setting keeps its default, not that no type is
        // allowed.
        if (!types.isEmpty()) {
            QSet<MediaType> allowed;
            // The result of the lookup is dereferenced without a check, so a row may only use type
            // names that MediaType knows.
            for (const QString& type : types)
                allowed.insert(*MediaType::type(type));
            settings.supportedTypes = allowed;
        }
        settings.pool = &pool_;
        const auto task = test::importFiles(settings);
        QVERIFY2(task->messages().isEmpty(), qPrintable(messagesText(task->messages())));
        QCOMPARE(task->status(), Status::finished);
        const auto editors = task->editors();
        QCOMPARE(fileNames(editors), expected);
        // The counts follow the editors, not the sources. Three sources unfolded with subfolders
        // give five editors, and both counts must then be 5.
        QCOMPARE(task->completedCount(), expected.size());
        QCOMPARE(task->totalCount(), expected.size());

        for (const auto& editor : editors) {
            QCOMPARE(editor->isFolder(), editor->fileName() == QLatin1String("clips"));
            QCOMPARE(editor->currentValue(fileNameTag), editor->fileName());
        }
        // Without unfolding, the folder itself is the second editor, because it is the second
        // source.
        if (!unfold) {
            const auto folder = std::dynamic_pointer_cast<ETTagEditor>(editors.at(1));
            QVERIFY(folder);
            QCOMPARE(folder->source().url(), QUrl::fromLocalFile(clips.path()));
            QVERIFY(!folder->recurseSubfolders());
        }
    }

    // One file that cannot be opened is a message naming it; the files around it open.
    void badInput_data()
    {
        // The name is a byte array rather than a string because one row uses bytes that are not
        // valid UTF-8, which a QString could not carry unchanged.
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("reasonKey");
        // The reason's words after the file's name, as its message shows them; none: not fixed here.
        QTest::addColumn<QStringList>("reasonWords");
        const QString readError = QStringLiteral("ExifToolFileReadError");
        const QString truncated = QStringLiteral("ImportTruncatedFileError");
        const QString mismatch = QStringLiteral("ImportFileTypeMismatchError");
        const QStringList cut{QStringLiteral("Truncated 'moov' data (missing 1600 bytes)")};
        // The type the content has, then the one its name gives.
        const QStringList textAsPicture{QStringLiteral("TXT"), QStringLiteral("JPEG")};
        QTest::newRow("truncated movie") << QByteArray("corrupt.mp4") << "corrupt.mp4" << truncated << cut;
        QTest::newRow("text named jpg") << QByteArray("notmedia.jpg") << "notmedia.jpg" << mismatch << textAsPicture;
        QTest::newRow("text named mp4") << QByteArray("notes.mp4") << "notmedia.jpg" << mismatch
                                        << QStringList{QStringLiteral("TXT"), QStringLiteral("MP4")};
        // An empty fixture name means that no file is written, so the path handed to the task
        // leads nowhere.
        QTest::newRow("missing file") << QByteArray("gone.mov") << QString() << readError << QStringList();
        QTest::newRow("newline in name") << QByteArray("line\nbreak.mp4") << "corrupt.mp4" << truncated << cut;
        QTest::newRow("leading dash") << QByteArray("-corrupt.mp4") << "corrupt.mp4" << truncated << cut;
        QTest::newRow("option as name") << QByteArray("-execute.jpg") << "notmedia.jpg" << mismatch << textAsPicture;
        QTest::newRow("not UTF-8") << QByteArray("bad-\xff\xfe-name.jpg") << "photo.jpg" << QStringLiteral("ImportUnreadableNameError")
                                   << QStringList();
        // 304 bytes, over the 255 that Linux file systems commonly allow for one name. The file
        // cannot be created at all, and the task is given its path all the same.
        QTest::newRow("name too long") << QByteArray(300, 'n') + ".jpg" << "photo.jpg" << readError << QStringList();
        QTest::newRow("unreadable") << QByteArray("locked.jpg") << "photo.jpg" << readError << QStringList();
        QTest::newRow("unsupported type") << QByteArray("notes.txt") << "notmedia.jpg" << "ImportUnsupportedFileTypeError"
                                          << QStringList();
    }

    void badInput()
    {
        QFETCH(QByteArray, name);
        QFETCH(QString, fixture);
        QFETCH(QString, reasonKey);
        const QDir dir(work_->path());
        const QByteArray rawPath = QFile::encodeName(dir.path()) + '/' + name;
        // Qt cannot remove a file whose name it cannot decode.
        const auto removeFile = qScopeGuard([&] { ::unlink(rawPath.constData()); });
        if (!fixture.isEmpty()) {
            // Written through the raw bytes: some of these names have no QString form.
            QFile source(corvelle::test::fixturePath(fixture));
            QVERIFY(source.open(QIODevice::ReadOnly));
            const QByteArray content = source.readAll();
            const int fd = ::open(rawPath.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            // A failed open is accepted here because the row with the overlong name cannot create
            // its file. That row goes on without one.
            if (fd >= 0) {
                QCOMPARE(::write(fd, content.constData(), content.size()), content.size());
                ::close(fd);
            }
        }
        // Permissions are taken away after the content is written, as the order cannot be turned
        // round. Removing the file later still works, since that depends on the directory's
        // permissions and not on the file's.
        if (QTest::currentDataTag() == QLatin1String("unreadable")) {
            if (::geteuid() == 0)
                QSKIP("running as root: permissions do not keep a file from being read");
            QVERIFY(::chmod(rawPath.constData(), 0) == 0);
        }
        // For the name that is not UTF-8 this decoding loses information, so the string no longer
        // leads to the file. The message is still expected to carry this same string as its path.
        const QString path = QFile::decodeName(rawPath);
        // Good files on both sides of the bad one show that the failure neither stops the task nor
        // disturbs the order of the other editors.
        const QString before = test::copyFixture(dir, QStringLiteral("photo.jpg"), QStringLiteral("before.jpg"));
        const QString after = test::copyFixture(dir, QStringLiteral("movie.mp4"), QStringLiteral("after.mp4"));

        const auto task = test::importFiles({before, path, after}, &pool_);
        QCOMPARE(task->status(), Status::finished);
        QCOMPARE(fileNames(task->editors()), (QStringList{"before.jpg", "after.mp4"}));
        const QList<TaskMessage> messages = task->messages();
        QVERIFY2(messages.size() == 1, qPrintable(messagesText(messages)));
        QCOMPARE(messages.front().severity, TaskMessage::Severity::error);
        QCOMPARE(messages.front().filePath, path);
        QCOMPARE(messages.front().reason.key, reasonKey);
        QCOMPARE(messages.front().reason.arguments.value(0).toString(), path);
        QFETCH(QStringList, reasonWords);
        // The first argument is the path, checked above, so the comparison starts at the second.
        // For a text file named as a picture that leaves TXT and JPEG.
        if (!reasonWords.isEmpty()) {
            QStringList words;
            for (const QVariant& argument : messages.front().reason.arguments.mid(1))
                words << argument.toString();
            QCOMPARE(words, reasonWords);
        }
        // The file that failed counts as completed too: two editors and one message make 3.
        QCOMPARE(task->completedCount(), 3);
    }

    // Linux names are bytes; one that is not UTF-8 has no QString form. Opening its folder says
    // so, naming the folder and the bytes, and opens the other files.
    void namesThatAreNotUTF8()
    {
        const QDir dir(work_->path());
        QVERIFY(dir.mkpath(QStringLiteral("mixed")));
        const QString folder = dir.filePath(QStringLiteral("mixed"));
        test::copyFixture(QDir(folder), QStringLiteral("photo.jpg"), QStringLiteral("good.jpg"));
        // The name mixes a lone byte E9, which is not valid UTF-8, with the pair C3 A9, which is a
        // proper é. The message must escape the first and show the second as a letter.
        const QByteArray raw = QFile::encodeName(folder) + "/caf\xe9-\xc3\xa9.jpg";
        // QFile::copy takes its target as a QString, which cannot express this name. The copy is
        // made under a plain name first and then renamed through the raw bytes.
        QVERIFY(QFile::copy(corvelle::test::fixturePath(QStringLiteral("photo.jpg")), folder + QStringLiteral("/staging")));
        QVERIFY(::rename(QFile::encodeName(folder + QStringLiteral("/staging")).constData(), raw.constData()) == 0);
        const auto removeFile = qScopeGuard([&] { ::unlink(raw.constData()); });

        ImportTagEditorsTask::Settings settings(test::sourcesOf({folder}));
        settings.unfoldFolders = true;
        settings.pool = &pool_;
        const auto task = test::importFiles(settings);
        QCOMPARE(fileNames(task->editors()), QStringList{QStringLiteral("good.jpg")});
        const QList<TaskMessage> messages = task->messages();
        QVERIFY2(messages.size() == 1, qPrintable(messagesText(messages)));
        QCOMPARE(messages.front().reason.key, QStringLiteral("ImportUnreadableNameError"));
        QCOMPARE(messages.front().reason.arguments.value(1).toString(), folder);
        QCOMPARE(messages.front().reason.arguments.value(2).toString(), QStringLiteral("caf\\xE9-é.jpg"));
    }

    // Names ExifTool could take for options or split apart open like any other.
    void oddNamesOpen_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("newline") << QStringLiteral("two\nlines.jpg");
        QTest::newRow("leading dash") << QStringLiteral("-photo.jpg");
        QTest::newRow("option") << QStringLiteral("-execute");
        QTest::newRow("accents and spaces") << QStringLiteral("odd name -é.jpg");
        // 251 letters and the four characters of the extension make 255 bytes, the longest name
        // that common Linux file systems accept.
        QTest::newRow("longest name") << QString(251, QLatin1Char('x')) + QStringLiteral(".jpg");
    }

    void oddNamesOpen()
    {
        QFETCH(QString, name);
        const QString path = test::copyFixture(QDir(work_->path()), QStringLiteral("photo.jpg"), name);
        const auto task = test::importFiles({path}, &pool_);
        QVERIFY2(task->messages().isEmpty(), qPrintable(messagesText(task->messages())));
        QCOMPARE(task->editors().size(), 1);
        QCOMPARE(task->editors().front()->fileName(), name);
        // Reading a tag from inside the picture shows that the path reached the reader whole. A
        // name split at its newline or taken as an option would not give this value.
        QCOMPARE(task->editors().front()->currentValue(makeTag), QStringLiteral("Corvelle"));
    }

    void exifToolMissing()
    {
        // A pool of its own, because the shared one must keep its working executable for the other
        // tests.
        ostrak::ExifToolPool pool(2);
        pool.setExecutable(QDir(work_->path()).filePath(QStringLiteral("no-such-exiftool")));
        const QDir dir(work_->path());
        const QStringList paths{test::copyFixture(dir, QStringLiteral("photo.jpg")),
                                test::copyFixture(dir, QStringLiteral("movie.mp4")),
                                test::copyFixture(dir, QStringLiteral("audio.m4a"))};
        const auto task = test::importFiles(paths, &pool);
        // A program that cannot be started does not make the task itself fail: it finishes, and
        // each file gets its own message in the order of the sources.
        QCOMPARE(task->status(), Status::finished);
        QVERIFY(task->editors().isEmpty());
        const QList<TaskMessage> messages = task->messages();
        QCOMPARE(messages.size(), paths.size());
        for (qsizetype i = 0; i < paths.size(); ++i) {
            QCOMPARE(messages[i].filePath, paths[i]);
            QCOMPARE(messages[i].reason.key, QStringLiteral("ExifToolFileReadError"));
            QVERIFY(!messages[i].reason.arguments.value(1).toString().isEmpty());
        }
    }

    void exifToolCrashes()
    {
        // With one process the three files share the ExifTool that dies. The files before and
        // after the fatal one must still open, so the crash may cost no more than the file that
        // caused it.
        ostrak::ExifToolPool pool(1);
        pool.setExecutable(wrapper_);
        const QDir dir(work_->path());
        const QStringList paths{test::copyFixture(dir, QStringLiteral("photo.jpg"), QStringLiteral("a.jpg")),
                                test::copyFixture(dir, QStringLiteral("photo.jpg"), QStringLiteral("crash-me.jpg")),
                                test::copyFixture(dir, QStringLiteral("movie.mp4"), QStringLiteral("b.mp4"))};
        const auto task = test::importFiles(paths, &pool);
        QCOMPARE(fileNames(task->editors()), (QStringList{"a.jpg", "b.mp4"}));
        QCOMPARE(task->messages().size(), 1);
        QCOMPARE(task->messages().front().filePath, paths[1]);
        QCOMPARE(task->messages().front().reason.key, QStringLiteral("ExifToolFileReadError"));
        // The log exists only if the wrapper ran. Without this check the test could pass for
        // another reason than a crash.
        QVERIFY(QFile::exists(logPath()));
    }

    void cancelStopsBetweenBatches()
    {
        ostrak::ExifToolPool pool(1);
        pool.setExecutable(wrapper_);
        const QDir dir(work_->path());
        QStringList paths;
        // The checks below count in batches of 16: files 0 to 15 are held at the gate because
        // number 3 is among them, 16 to 31 wait for the same process, and 32 to 63 are the batches
        // that must not start.
        for (int i = 0; i < 64; ++i)
            paths.append(test::copyFixture(dir, QStringLiteral("photo.jpg"),
                                           i == 3 ? QStringLiteral("gate-file.jpg") : QStringLiteral("%1.jpg").arg(i)));
        ImportTagEditorsTask::Settings settings(test::sourcesOf(paths));
        settings.pool = &pool;
        auto task = std::make_shared<ImportTagEditorsTask>(settings);
        // The task is handed to a manager directly because the test has to act while it is still
        // running, and importFiles gives it back when it is done.
        TaskManager manager;
        manager.add(task);
        // The wrapper creates this file once it has read the gate's name and stopped. Cancelling
        // earlier could end the task before anything was sent, and the test would prove nothing.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(dir_.filePath(QStringLiteral("gate-reached"))), 60000);
        // Cancelled while ExifTool is held on the gate's batch: the open ends without it, and
        // without the batch beside it, which waits behind it in the pool's one process.
        task->cancel();
        QTRY_VERIFY_WITH_TIMEOUT(task->isDone(), 60000);
        // Lets the wrapper go on, but only after the task is known to be done. Opened earlier, the
        // gate could let the batch finish and hide a cancel that waits for it.
        QFile gate(dir_.filePath(QStringLiteral("gate-open")));
        QVERIFY(gate.open(QIODevice::WriteOnly));
        gate.close();
        // Both files lie in the directory shared by the whole run, so they are removed for the
        // gate to be shut and unreached the next time the wrapper is used.
        const auto reopen = qScopeGuard([&] {
            QFile::remove(dir_.filePath(QStringLiteral("gate-reached")));
            QFile::remove(gate.fileName());
        });

        QCOMPARE(task->status(), Status::cancelled);
        QVERIFY(task->messages().isEmpty());
        // Nothing of the gate's batch is opened, and whatever was counted was opened.
        const QStringList names = fileNames(task->editors());
        QCOMPARE(task->completedCount(), int(names.size()));
        for (int i = 0; i < 16; ++i)
            QVERIFY2(!names.contains(QFileInfo(paths.at(i)).fileName()), qPrintable(paths.at(i)));
        // No batch was begun after the cancel: ExifTool never hears of the last two.
        QFile log(logPath());
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString asked = QString::fromUtf8(log.readAll());
        for (int i = 32; i < paths.size(); ++i) {
            QVERIFY2(!asked.contains(paths.at(i)), qPrintable(paths.at(i)));
            QVERIFY2(!names.contains(QFileInfo(paths.at(i)).fileName()), qPrintable(paths.at(i)));
        }
    }

    void stopsAfterErrorUnlessIgnored()
    {
        ostrak::ExifToolPool pool(1);
        const QDir dir(work_->path());
        QStringList paths;
        // The bad file is the third of 40, early enough that files remain unread when the task
        // stops.
        for (int i = 0; i < 40; ++i)
            paths.append(i == 2 ? test::copyFixture(dir, QStringLiteral("corrupt.mp4"))
                                : test::copyFixture(dir, QStringLiteral("photo.jpg"), QStringLiteral("%1.jpg").arg(i)));
        ImportTagEditorsTask::Settings settings(test::sourcesOf(paths));
        settings.pool = &pool;
        settings.errorsIgnored = false;
        const auto task = test::importFiles(settings);
        const QList<TaskMessage> messages = task->messages();
        // Exactly two messages: the error of the bad file, then the notice that the import stopped
        // because of it.
        QCOMPARE(messages.size(), 2);
        QCOMPARE(messages[0].filePath, paths[2]);
        QCOMPARE(messages[1].reason.key, QStringLiteral("ImportStoppedAfterErrorMessage"));
        // The batch holding the bad file was read to its end.
        QVERIFY(!task->editors().isEmpty());
        // 39 of the 40 files are good. Reaching 39 editors would mean that the task had read on to
        // the end despite the error.
        QVERIFY(task->editors().size() < paths.size() - 1);
    }

    void reloadInPlace()
    {
        QDir dir(work_->path());
        const QString photo = test::copyFixture(dir, QStringLiteral("photo.jpg"));
        QVERIFY(dir.mkdir(QStringLiteral("album")));
        const QString album = dir.filePath(QStringLiteral("album"));
        const auto opened = test::importFiles({photo, album}, &pool_);
        QCOMPARE(opened->editors().size(), 2);
        const auto editor = opened->editors().at(0);
        const auto folder = opened->editors().at(1);
        const TagName title(QStringLiteral("XMP-dc"), QStringLiteral("Title"));
        const TagName city(QStringLiteral("XMP-photoshop"), QStringLiteral("City"));
        // An edit not yet written to the file. It must survive both reloads, the one that succeeds
        // and the one that fails.
        QVERIFY(editor->setValue(QStringLiteral("Bern"), city));

        // Changes the title on disk behind the editor's back, which gives the reload something new
        // to find. The overwrite option keeps ExifTool from leaving a backup copy beside the
        // photo.
        const ostrak::ExifToolResult written = ostrak::ExifToolWriter(pool_).write(
            photo, {QStringLiteral("-overwrite_original"), QStringLiteral("-XMP-dc:Title=Changed elsewhere")});
        QVERIFY2(written.succeeded(), qPrintable(written.errorText()));

        auto reload = [&] {
            // Sources and editors to reload are listed in the same order, the photo first and the
            // album second, so that each source stands with the editor it belongs to.
            ImportTagEditorsTask::Settings settings(QList<TagStorageSource>{editor->source(), folder->source()});
            settings.editorsToReload = {editor, folder};
            settings.pool = &pool_;
            return test::importFiles(settings);
        };
        const auto reloaded = reload();
        QVERIFY(reloaded->messages().isEmpty());
        // Compares the pointers themselves: a reload must fill the existing editors and give them
        // back, not create new ones, so whoever holds them sees the new values.
        QCOMPARE(reloaded->editors(), (QList<std::shared_ptr<TagEditor>>{editor, folder}));
        // The original value follows the disk while the edited city keeps the user's text, so a
        // reload refreshes what edits are measured against without dropping them.
        QCOMPARE(editor->originalValue(title)->text(), QStringLiteral("Changed elsewhere"));
        QCOMPARE(editor->currentValue(city), QStringLiteral("Bern"));
        QVERIFY(editor->hasEdits());

        // Gone since, or a file in the folder's place: a message each, and the editors keep what
        // they held.
        QVERIFY(QFile::remove(photo));
        // rmdir works only on an empty directory, which the album still is. The picture copied
        // next takes over its exact path, without an extension.
        QVERIFY(dir.rmdir(QStringLiteral("album")));
        test::copyFixture(dir, QStringLiteral("photo.jpg"), QStringLiteral("album"));
        const auto failed = reload();
        QVERIFY(failed->editors().isEmpty());
        QCOMPARE(failed->messages().size(), 2);
        QCOMPARE(failed->messages().at(0).filePath, photo);
        QCOMPARE(failed->messages().at(1).filePath, album);
        QCOMPARE(failed->messages().at(1).reason.key, QStringLiteral("ImportFileNotFoundError"));
        // A picture now lies at the album's path, yet the editor still describes a folder. The
        // failed reload must not turn it into a file's editor.
        QVERIFY(folder->isFolder());
        QCOMPARE(editor->originalValue(title)->text(), QStringLiteral("Changed elsewhere"));
        QCOMPARE(editor->currentValue(city), QStringLiteral("Bern"));
    }

    // A camera clip over 4 GB keeps its metadata after its media: it opens with every tag, on the
    // tag reader's road and on ExifTool's own alike. Read without large-file support, ExifTool
    // stops at the media and warns: the file is refused by name rather than opened with its
    // file-system tags alone.
    void largeMovieOpensWhole_data()
    {
        QTest::addColumn<bool>("byReader");
        QTest::addColumn<bool>("largeFiles");
        QTest::newRow("tag reader") << true << true;
        QTest::newRow("ExifTool") << false << true;
        QTest::newRow("tag reader, without large files") << true << false;
        QTest::newRow("ExifTool, without large files") << false << false;
    }

    void largeMovieOpensWhole()
    {
        QFETCH(bool, byReader);
        QFETCH(bool, largeFiles);
        const QString fixture = corvelle::test::fixturePath(QStringLiteral("movie.mp4"));
        const QString movie = QDir(work_->path()).filePath(QStringLiteral("A001C002.mp4"));
        // 9 shifted left by 29 is 4,831,838,208 bytes, or 4.5 GiB, which is past the 4 GiB that a
        // 32-bit size can express. The 64-bit type is needed for the shift itself, as the result
        // does not fit an int.
        const QString made = corvelle::test::makeLargeMovie(fixture, movie, qint64(9) << 29);
        QVERIFY2(made.isEmpty(), qPrintable(made));

        ostrak::ExifToolPool pool(1);
        // Any program but "exiftool" by name is run for every request.
        if (!byReader)
            pool.setExecutable(QStandardPaths::findExecutable(QStringLiteral("exiftool")));
        // These settings are shared by the whole process, so the options are saved here and put
        // back straight after the import. The checks come later because a failed one returns from
        // the function at once.
        KitSettings& settings = KitSettings::shared();
        const EngineOption options = settings.engineOptions();
        if (!largeFiles)
            settings.setEngineOptions(EngineOption::quickTimeUTC);
        const auto task = test::importFiles({movie, fixture}, &pool);
        settings.setEngineOptions(options);

        if (!largeFiles) {
            // The small movie is opened under the same options and must still succeed, so the
            // refusal concerns the large file and not the changed settings.
            QCOMPARE(fileNames(task->editors()), QStringList{"movie.mp4"});
            QCOMPARE(task->messages().size(), 1);
            const TaskMessage& message = task->messages().front();
            QCOMPARE(message.filePath, movie);
            QCOMPARE(message.reason.key, QStringLiteral("ImportPartlyReadFileError"));
            QCOMPARE(message.reason.arguments.value(1).toString(),
                     QStringLiteral("End of processing at large atom (LargeFileSupport not enabled)"));
            return;
        }
        QVERIFY2(task->messages().isEmpty(), qPrintable(messagesText(task->messages())));
        QCOMPARE(task->editors().size(), 2);
        const auto large = task->editors().at(0);
        const auto small = task->editors().at(1);
        // Every tag of the movie itself, its tracks' included; only where the media lie differs.
        QStringList missing;
        // The small movie sets the measure: each tag it has must exist in the large one. Values
        // are compared just for the groups that describe the movie and its tracks, since others,
        // such as the file's name and size, differ by design.
        for (const TagName& name : small->originalTags()) {
            if (!large->originalValue(name))
                missing << name.rawValue();
            else if (name.group() == QLatin1String("Keys") || name.group() == QLatin1String("UserData")
                     || name.group() == QLatin1String("ItemList") || name.group().startsWith(QLatin1String("Track")))
                QCOMPARE(large->currentValue(name), small->currentValue(name));
        }
        QCOMPARE(missing, QStringList());
        QCOMPARE(large->currentValue(TagName(QStringLiteral("Keys"), QStringLiteral("Title"))),
                 small->currentValue(TagName(QStringLiteral("Keys"), QStringLiteral("Title"))));
        // The size is compared as a number and not as displayed text, which proves that it was not
        // cut to 32 bits on the way.
        QCOMPARE(large->originalValue(TagName(QStringLiteral("System"), QStringLiteral("FileSize")))->numericText(),
                 QString::number(qint64(9) << 29));
    }

    // ExifTool only knows passwords of PDF files: no other file's read carries it.
    void passwordOnlyForPdf()
    {
        ostrak::ExifToolPool pool(1);
        pool.setExecutable(wrapper_);
        const QDir dir(work_->path());
        const QString photo = test::copyFixture(dir, QStringLiteral("photo.jpg"));
        const QString pdf = dir.filePath(QStringLiteral("document.pdf"));
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(minimalPdf());
        file.close();

        // The blank is deliberate: the password must reach ExifTool as one argument on one line,
        // not as two.
        const QString password = QStringLiteral("pass word");
        // Both sources carry the password, so its absence from the photo's request has to come
        // from the import and not from the input.
        ImportTagEditorsTask::Settings settings({TagStorageSource(QUrl::fromLocalFile(photo), std::nullopt, password),
                                                 TagStorageSource(QUrl::fromLocalFile(pdf), std::nullopt, password)});
        settings.pool = &pool;
        const auto task = test::importFiles(settings);
        QVERIFY2(task->messages().isEmpty(), qPrintable(messagesText(task->messages())));
        QCOMPARE(fileNames(task->editors()), (QStringList{"photo.jpg", "document.pdf"}));
        QCOMPARE(task->editors().at(1)->currentValue(TagName(QStringLiteral("PDF"), QStringLiteral("Title"))),
                 QStringLiteral("Fixture"));
        QCOMPARE(task->editors().at(1)->source().password(), password);

        QFile log(logPath());
        QVERIFY(log.open(QIODevice::ReadOnly));
        // ExifTool takes one argument per line here, so each log line is a whole argument. An
        // option's value is the line after it.
        const QStringList lines = QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'));
        QCOMPARE(lines.count(QStringLiteral("-password")), 1);
        const qsizetype at = lines.indexOf(QStringLiteral("-password"));
        QCOMPARE(lines.value(at + 1), password);
        // A numbered execute line ends a request. The lines from the password up to it belong to
        // one request, which must name the PDF and not the photo.
        const qsizetype end = lines.indexOf(QRegularExpression(QStringLiteral("-execute\\d+")), at);
        QVERIFY(end > at);
        QVERIFY(lines.mid(at, end - at).contains(pdf));
        QVERIFY(!lines.mid(at, end - at).contains(photo));
    }

private:
    // The name must match the one the wrapper's script opens for its log.
    QString logPath() const { return dir_.filePath(QStringLiteral("exiftool.log")); }

    // Lives for the whole run and holds the wrapper, its log, the gate's files and the working
    // directories of the single tests.
    QTemporaryDir dir_;
    std::unique_ptr<QTemporaryDir> work_;
    QString wrapper_;
    // Shared by the tests that need nothing special of ExifTool. Those that swap the program or
    // depend on a single process build their own. Declared last, it is destroyed first, while the
    // directories still exist.
    ostrak::ExifToolPool pool_{4};
};

// Starts the tests with a core application and no GUI, so they need no display. The generated moc
// file is included after it because the class with Q_OBJECT is declared in a source file and not
// in a header.
QTEST_GUILESS_MAIN(ImportTagEditorsTaskTest)
#include "ImportTagEditorsTaskTest.moc"
