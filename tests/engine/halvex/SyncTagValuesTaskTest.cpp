#include "EndToEndTestSupport.h"
#include "RefusedEditsSpy.h"
#include "engine/halvex/tags/ETTagEditor.h"
#include "engine/halvex/tags/EditionManager.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tasks/SyncTagValuesTask.h"
#include "engine/ostrak/ETPathFilter.h"
#include "engine/ostrak/ETSettings.h"

#include "support/FileTagsReadBack.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using namespace halvex;
using halvex::test::EndToEnd;
using halvex::test::RefusedEditsSpy;
using ostrak::TagName;

namespace {

QByteArray digest(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// The keys of the task's messages.
QStringList messageKeys(const AbstractTask& task)
{
    QStringList keys;
    for (const TaskMessage& message : task.messages())
        keys << message.reason.key;
    return keys;
}

} // namespace

// Values copied inside each file of an opened folder, read back by ExifTool.
class SyncTagValuesTaskTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { ostrak::ETSettings::shared().setBackupFolder(QString()); }

    void copiesInsideTheFilesTheFolderHolds_data()
    {
        QTest::addColumn<bool>("subfolders");
        QTest::addColumn<QStringList>("filter");
        // a.jpg, b.jpg and sub/c.jpg, in this order.
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("folder") << false << QStringList() << QStringList{"Zürich", "Zürich", "-"};
        QTest::newRow("with subfolders") << true << QStringList() << QStringList{"Zürich", "Zürich", "Zürich"};
        QTest::newRow("filtered") << true << QStringList{"a.jpg"} << QStringList{"Zürich", "-", "-"};
    }

    void copiesInsideTheFilesTheFolderHolds()
    {
        QFETCH(bool, subfolders);
        QFETCH(QStringList, filter);
        QFETCH(QStringList, expected);

        EndToEnd e;
        const QString folder = QFileInfo(e.copy(QStringLiteral("photo.jpg"), QStringLiteral("a.jpg"))).absolutePath();
        e.copy(QStringLiteral("photo.jpg"), QStringLiteral("b.jpg"));
        QVERIFY(QDir(folder).mkpath(QStringLiteral("sub")));
        const QString loose = e.copy(QStringLiteral("photo.jpg"), QStringLiteral("loose.jpg"));
        QVERIFY(QFile::rename(loose, folder + QStringLiteral("/sub/c.jpg")));
        // A file outside the folder, in a folder of its own.
        const QTemporaryDir elsewhere;
        QVERIFY(elsewhere.isValid());
        const QString outside = elsewhere.filePath(QStringLiteral("outside-sync.jpg"));
        QVERIFY(QFile::copy(folder + QStringLiteral("/a.jpg"), outside));

        const auto folderEditor = std::dynamic_pointer_cast<ETTagEditor>(e.open(folder));
        QVERIFY(folderEditor);
        folderEditor->setRecurseSubfolders(subfolders);
        if (!filter.isEmpty())
            folderEditor->setFilePathFilter(ostrak::ETPathFilter(filter));
        const auto fileEditor = e.open(outside);
        QVERIFY(fileEditor);

        // A file editor takes no part.
        SyncTagValuesTask::Settings settings({folderEditor, fileEditor});
        settings.pairs = {{TagName(QStringLiteral("IPTC"), QStringLiteral("City")),
                           TagName(QStringLiteral("XMP-dc"), QStringLiteral("Source"))}};
        auto task = std::make_shared<SyncTagValuesTask>(settings);
        halvex::test::runTask(task);
        QVERIFY(task->messages().isEmpty());

        QStringList values;
        for (const char* name : {"a.jpg", "b.jpg", "sub/c.jpg"})
            values << EndToEnd::read(folder + QLatin1Char('/') + QLatin1String(name), {QStringLiteral("XMP-dc:Source")});
        QCOMPARE(values, expected);
        QCOMPARE(EndToEnd::read(outside, {QStringLiteral("XMP-dc:Source")}), QStringLiteral("-"));
        // The other tags are as they were.
        QCOMPARE(EndToEnd::read(folder + QStringLiteral("/a.jpg"), {QStringLiteral("XMP-dc:Title")}),
                 QStringLiteral("Café in Zürich"));
    }

    // A movie's creation date keeps its instant in the copy; a song's date that was never set is
    // no value to copy, while the song's other copy goes on.
    void copiesDatesThatAreSetOnly()
    {
        EndToEnd e;
        const QString movie = e.copy(QStringLiteral("movie.mp4"), QStringLiteral("clip.mp4"));
        const QString song = e.copy(QStringLiteral("audio.m4a"), QStringLiteral("song.m4a"));
        const auto folderEditor = e.open(QFileInfo(movie).absolutePath());
        QVERIFY(folderEditor && folderEditor->isFolder());

        SyncTagValuesTask::Settings settings({folderEditor});
        settings.pairs = {{TagName(QStringLiteral("QuickTime"), QStringLiteral("CreateDate")),
                           TagName(QStringLiteral("XMP-xmp"), QStringLiteral("CreateDate"))},
                          {TagName(QStringLiteral("ItemList"), QStringLiteral("Title")),
                           TagName(QStringLiteral("XMP-dc"), QStringLiteral("Title"))}};
        auto task = std::make_shared<SyncTagValuesTask>(settings);
        halvex::test::runTask(task);
        QVERIFY(task->messages().isEmpty());
        const QStringList copies{QStringLiteral("XMP-xmp:CreateDate"), QStringLiteral("XMP-dc:Title")};
        QCOMPARE(EndToEnd::read(movie, copies), QStringLiteral("2024:05:01 10:00:00+00:00\nEiffel Tower at Dusk"));
        QCOMPARE(EndToEnd::read(song, copies), QStringLiteral("-\nFixture Tone"));
    }

    // A date copied into an EXIF date keeps its instant: its zone goes into the offset tag beside
    // it, in place of the one the photo stated, whether the date was set, unset (zeros) or absent.
    void copiesADateWithItsZoneIntoEXIF_data()
    {
        // ExifTool's arguments that leave the destination in its state before the copy.
        QTest::addColumn<QStringList>("prepare");
        // The destination and its offset tag as ExifTool reads them before the copy.
        QTest::addColumn<QString>("before");
        QTest::newRow("set") << QStringList() << "2022:07:14 18:45:12\n+02:00";
        QTest::newRow("unset") << QStringList{QStringLiteral("-ExifIFD:DateTimeOriginal#=0000:00:00 00:00:00")}
                               << "0000:00:00 00:00:00\n+02:00";
        QTest::newRow("absent") << QStringList{QStringLiteral("-ExifIFD:DateTimeOriginal="), QStringLiteral("-ExifIFD:OffsetTimeOriginal=")}
                                << "-\n-";
    }

    void copiesADateWithItsZoneIntoEXIF()
    {
        QFETCH(QStringList, prepare);
        QFETCH(QString, before);
        EndToEnd e;
        const QString photo = e.copy(QStringLiteral("photo.jpg"), QStringLiteral("zoned.jpg"));
        EndToEnd::exifTool(QStringList{QStringLiteral("-XMP-xmp:CreateDate=2021:09:03 06:12:00+05:00")} + prepare + QStringList{photo});
        const QStringList destination{QStringLiteral("ExifIFD:DateTimeOriginal"), QStringLiteral("ExifIFD:OffsetTimeOriginal")};
        QCOMPARE(EndToEnd::read(photo, destination), before);
        const corvelle::test::FileTags tagsBefore = corvelle::test::readFileTags(photo);
        const auto folderEditor = e.open(QFileInfo(photo).absolutePath());
        QVERIFY(folderEditor && folderEditor->isFolder());

        SyncTagValuesTask::Settings settings({folderEditor});
        settings.pairs = {{TagName(QStringLiteral("XMP-xmp"), QStringLiteral("CreateDate")),
                           TagName(QStringLiteral("ExifIFD"), QStringLiteral("DateTimeOriginal"))}};
        auto task = std::make_shared<SyncTagValuesTask>(settings);
        halvex::test::runTask(task);
        QVERIFY2(task->messages().isEmpty(), qPrintable(messageKeys(*task).join(u' ')));
        // The date and its zone; nothing else.
        CORVELLE_VERIFY_TAGS(tagsBefore, corvelle::test::readFileTags(photo),
                             {{QStringLiteral("ExifIFD:DateTimeOriginal"), QStringLiteral("2021:09:03 06:12:00")},
                              {QStringLiteral("ExifIFD:OffsetTimeOriginal"), QStringLiteral("+05:00")}});
    }

    // A file of the folder that cannot be written is named; the others take the copies.
    void reportsAFileThatCannotBeWritten()
    {
        EndToEnd e;
        const QString locked = e.copy(QStringLiteral("photo.jpg"), QStringLiteral("a.jpg"));
        const QString other = e.copy(QStringLiteral("photo.jpg"), QStringLiteral("b.jpg"));
        const auto folderEditor = e.open(QFileInfo(locked).absolutePath());
        QVERIFY(folderEditor && folderEditor->isFolder());
        QVERIFY(QFile::setPermissions(locked, QFile::ReadOwner));

        SyncTagValuesTask::Settings settings({folderEditor});
        settings.pairs = {{TagName(QStringLiteral("IFD0"), QStringLiteral("Model")),
                           TagName(QStringLiteral("XMP-dc"), QStringLiteral("Source"))}};
        auto task = std::make_shared<SyncTagValuesTask>(settings);
        halvex::test::runTask(task);
        QCOMPARE(task->messages().size(), 1);
        QCOMPARE(task->messages().first().filePath, locked);
        QCOMPARE(task->messages().first().reason.key, QStringLiteral("ImmediateWriteFileReadOnlyError"));
        QCOMPARE(EndToEnd::read(locked, {QStringLiteral("XMP-dc:Source")}), QStringLiteral("-"));
        QCOMPARE(EndToEnd::read(other, {QStringLiteral("XMP-dc:Source")}), QStringLiteral("Fixture Cam"));
    }

    // Each value judged for the file it is copied in, as a staged edit would be: one its tag
    // cannot hold as shown is named (file, tag, value) to the window and in the task, and the
    // file keeps every byte; one it holds is written, read back whole, every other tag as it was.
    void judgesEachValueForItsFile_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("destination");
        // Empty: refused.
        QTest::addColumn<QString>("written");
        QTest::newRow("text into a season number") << "abc" << "ItemList:TVSeason" << QString();
        QTest::newRow("fraction into a season number") << "12.5" << "ItemList:TVSeason" << QString();
        QTest::newRow("number into a season number") << "7" << "ItemList:TVSeason" << "7";
        QTest::newRow("text into a date") << "abc" << "ItemList:ContentCreateDate" << QString();
        QTest::newRow("date into a date") << "2023:08:15 09:30:00+02:00" << "ItemList:ContentCreateDate"
                                          << "2023:08:15 09:30:00+02:00";
        QTest::newRow("text into a text") << "Harbour at dawn, \"quoted\"" << "Keys:Description"
                                          << "Harbour at dawn, \"quoted\"";
    }

    void judgesEachValueForItsFile()
    {
        QFETCH(QString, title);
        QFETCH(QString, destination);
        QFETCH(QString, written);

        EndToEnd e;
        const QString movie = e.copy(QStringLiteral("movie.mp4"), QStringLiteral("clip -é.mp4"));
        EndToEnd::exifTool({QStringLiteral("-ItemList:Title=") + title, movie});
        const corvelle::test::FileTags before = corvelle::test::readFileTags(movie);
        const QByteArray bytesBefore = digest(movie);
        const QDateTime modifiedBefore = QFileInfo(movie).lastModified();
        const auto folderEditor = e.open(QFileInfo(movie).absolutePath());
        QVERIFY(folderEditor && folderEditor->isFolder());

        RefusedEditsSpy spy;
        SyncTagValuesTask::Settings settings({folderEditor});
        settings.pairs = {{TagName(QStringLiteral("ItemList"), QStringLiteral("Title")), TagName::fromRawValue(destination)}};
        auto task = std::make_shared<SyncTagValuesTask>(settings);
        halvex::test::runTask(task);

        if (written.isEmpty()) {
            QCOMPARE(digest(movie), bytesBefore);
            QCOMPARE(task->messages().size(), 1);
            const TaskMessage& message = task->messages().front();
            QCOMPARE(message.severity, TaskMessage::Severity::warning);
            QCOMPARE(message.filePath, movie);
            QCOMPARE(message.reason.key, QStringLiteral("SyncTagValuesValueRefusedWarning"));
            QCOMPARE(message.reason.arguments.value(1).toString(), destination);
            QCOMPARE(message.reason.arguments.value(2).toString(), title);
            // Told to the window once, with the file inside the folder.
            QCOMPARE(spy.count(), 1);
            const RefusedEdits refused = spy.refused();
            QCOMPARE(refused.values().size(), 1);
            QCOMPARE(refused.values().front().identity, folderEditor.get());
            QCOMPARE(refused.values().front().path, movie);
            QCOMPARE(refused.values().front().problem.item.tagName().rawValue(), destination);
            QCOMPARE(refused.values().front().problem.value, title);
            return;
        }
        QCOMPARE(messageKeys(*task), QStringList());
        QVERIFY(spy.refused().isEmpty());
        CORVELLE_VERIFY_TAGS(before, corvelle::test::readFileTags(movie), {{destination, written}});
        // The file's date is kept, as a save keeps it by default.
        QCOMPARE(QFileInfo(movie).lastModified(), modifiedBefore);
    }

    // Copies between a photo's blocks, as ExifTool's own copy makes them: a list's items stay
    // items, a list into a text is one text, a text into a list is one item; a value the
    // destination would cut is named and the photo keeps every byte.
    void copiesBetweenAPhotosBlocks_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("destination");
        // As ExifTool reads the destination back with -j; empty: refused.
        QTest::addColumn<QString>("written");
        // The hemisphere of the photo's latitude after the copy: EXIF keeps it apart.
        QTest::addColumn<QString>("hemisphere");
        QTest::newRow("a list into a list") << "XMP-dc:Subject" << "IPTC:Keywords" << R"(["alps","lake, evening"])" << "North";
        QTest::newRow("a list into a text") << "XMP-dc:Subject" << "IPTC:Caption-Abstract" << R"("alps, lake, evening")" << "North";
        QTest::newRow("a text into a list") << "IFD0:Artist" << "XMP-dc:Creator" << R"("Ann, Bob")" << "North";
        QTest::newRow("a latitude into EXIF") << "XMP-exif:GPSLatitude" << "GPS:GPSLatitude" << "\"48 deg 51' 30.00\\\"\"" << "North";
        QTest::newRow("a south latitude into EXIF") << "XMP-exif:GPSDestLatitude" << "GPS:GPSLatitude" << "\"33 deg 51' 0.00\\\"\"" << "South";
        QTest::newRow("an altitude into EXIF") << "XMP-exif:GPSAltitude" << "GPS:GPSAltitude" << R"("12.5 m")" << "North";
        QTest::newRow("a text over the destination's length") << "XMP-dc:Description" << "IPTC:Caption-Abstract" << QString() << "North";
    }

    void copiesBetweenAPhotosBlocks()
    {
        QFETCH(QString, source);
        QFETCH(QString, destination);
        QFETCH(QString, written);
        QFETCH(QString, hemisphere);
        EndToEnd e;
        const QString photo = e.copy(QStringLiteral("photo.jpg"), QStringLiteral("blocks.jpg"));
        EndToEnd::exifTool({QStringLiteral("-XMP-dc:Subject="), QStringLiteral("-XMP-dc:Subject=alps"),
                            QStringLiteral("-XMP-dc:Subject=lake, evening"), QStringLiteral("-IFD0:Artist=Ann, Bob"),
                            QStringLiteral("-XMP-exif:GPSLatitude=48.858333"), QStringLiteral("-XMP-exif:GPSAltitude=12.5"),
                            QStringLiteral("-XMP-exif:GPSDestLatitude=-33.85"),
                            QStringLiteral("-XMP-dc:Description=") + QString(2100, QLatin1Char('d')), photo});
        const QByteArray bytesBefore = digest(photo);
        const auto folderEditor = e.open(QFileInfo(photo).absolutePath());
        QVERIFY(folderEditor && folderEditor->isFolder());
        SyncTagValuesTask::Settings settings({folderEditor});
        settings.pairs = {{TagName::fromRawValue(source), TagName::fromRawValue(destination)}};
        auto task = std::make_shared<SyncTagValuesTask>(settings);
        halvex::test::runTask(task);
        if (written.isEmpty()) {
            QCOMPARE(messageKeys(*task), QStringList{QStringLiteral("SyncTagValuesValueRefusedWarning")});
            QCOMPARE(digest(photo), bytesBefore);
            return;
        }
        QCOMPARE(messageKeys(*task), QStringList());
        QProcess exifTool;
        exifTool.start(QStringLiteral("exiftool"), {QStringLiteral("-j"), QStringLiteral("-") + destination, photo});
        QVERIFY(exifTool.waitForFinished(60000));
        const QJsonObject read = QJsonDocument::fromJson(exifTool.readAllStandardOutput()).array().at(0).toObject();
        const QString name = destination.section(u':', 1);
        QCOMPARE(QString::fromUtf8(QJsonDocument(QJsonArray{read.value(name)}).toJson(QJsonDocument::Compact)),
                 QStringLiteral("[%1]").arg(written));
        QCOMPARE(EndToEnd::read(photo, {QStringLiteral("GPS:GPSLatitudeRef")}), hemisphere);
        // Copied again, the value is there already: nothing is said, and the file is as it was.
        const QByteArray bytesAfter = digest(photo);
        auto again = std::make_shared<SyncTagValuesTask>(settings);
        halvex::test::runTask(again);
        QCOMPARE(messageKeys(*again), QStringList());
        QCOMPARE(digest(photo), bytesAfter);
    }

    // A movie's keyword tag holds its keywords as one text: a list item holding a comma could not
    // be told apart there, and is named rather than written as two keywords.
    void refusesAKeywordHoldingACommaForAOneTextTag()
    {
        EndToEnd e;
        const QString movie = e.copy(QStringLiteral("movie.mp4"), QStringLiteral("keywords.mp4"));
        EndToEnd::exifTool({QStringLiteral("-XMP-dc:Subject=alps"), QStringLiteral("-XMP-dc:Subject=lake, evening"), movie});
        const QByteArray bytesBefore = digest(movie);
        const auto folderEditor = e.open(QFileInfo(movie).absolutePath());
        SyncTagValuesTask::Settings settings({folderEditor});
        settings.pairs = {{TagName::fromRawValue(QStringLiteral("XMP-dc:Subject")), TagName::fromRawValue(QStringLiteral("ItemList:Keyword"))}};
        auto task = std::make_shared<SyncTagValuesTask>(settings);
        halvex::test::runTask(task);
        QCOMPARE(messageKeys(*task), QStringList{QStringLiteral("SyncTagValuesValueRefusedWarning")});
        QCOMPARE(task->messages().front().reason.arguments.value(2).toString(), QStringLiteral("lake, evening"));
        QCOMPARE(digest(movie), bytesBefore);
    }

    // With the preference that updates it, the file's modification date is the write's.
    void updatesTheModificationDateWhenAsked()
    {
        EndToEnd e;
        const QString movie = e.copy(QStringLiteral("movie.mp4"), QStringLiteral("clip.mp4"));
        const QDateTime old = QDateTime::currentDateTimeUtc().addDays(-30);
        {
            QFile file(movie);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(old, QFileDevice::FileModificationTime));
        }
        const auto folderEditor = e.open(QFileInfo(movie).absolutePath());
        SyncTagValuesTask::Settings settings({folderEditor});
        settings.updateFileModifyDate = true;
        settings.pairs = {{TagName(QStringLiteral("ItemList"), QStringLiteral("Title")), TagName(QStringLiteral("Keys"), QStringLiteral("Description"))}};
        auto task = std::make_shared<SyncTagValuesTask>(settings);
        halvex::test::runTask(task);
        QVERIFY(task->messages().isEmpty());
        QCOMPARE(EndToEnd::read(movie, {QStringLiteral("Keys:Description")}), QStringLiteral("Eiffel Tower at Dusk"));
        QVERIFY(QFileInfo(movie).lastModified() > old.addDays(29));
    }

    // A folder whose files hold none of the sources: nothing is written, and the task says so
    // rather than ending as if it had copied them.
    void saysWhenNoFileHoldsASource()
    {
        EndToEnd e;
        const QString photo = e.copy(QStringLiteral("photo.jpg"), QStringLiteral("a.jpg"));
        const QByteArray before = digest(photo);
        const auto folderEditor = e.open(QFileInfo(photo).absolutePath());
        SyncTagValuesTask::Settings settings({folderEditor});
        settings.pairs = {{TagName(QStringLiteral("ItemList"), QStringLiteral("Title")), TagName(QStringLiteral("XMP-dc"), QStringLiteral("Source"))}};
        auto task = std::make_shared<SyncTagValuesTask>(settings);
        halvex::test::runTask(task);
        QCOMPARE(task->messages().size(), 1);
        QCOMPARE(task->messages().front().reason.key, QStringLiteral("SyncTagValuesNoSourceWarning"));
        QCOMPARE(digest(photo), before);
    }
};

QTEST_GUILESS_MAIN(SyncTagValuesTaskTest)
#include "SyncTagValuesTaskTest.moc"
