/*
 * Applies profile edits to copies of real media files and checks what arrives in them. Small
 * builders make an Edits with a single edition set; the task stages it in the tag editors, a save
 * writes it, and readBack has the exiftool program print the resulting tags. Edits that a file
 * cannot take must come back as task messages naming the file and the reason. The last two tests
 * cover the way from a profile through its description map, first back into Edits, then through
 * the remote, which works on the selected files.
 */
#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/libraries/PhotosAppAuthorizer.h"
#include "engine/halvex/libraries/PhotosAppRemote.h"
#include "engine/halvex/libraries/PhotosRemoteEditionTask.h"
#include "engine/halvex/tags/TagEditor.h"

#include "EndToEndTestSupport.h"

#include <QProcess>
#include <QtTest>

using namespace halvex;

namespace {

using Edits = PhotosRemoteEditionTask::Edits;

// ExifTool's reading of the tags, one line each ("-" when absent), list items joined by "|".
QString readBack(const QString& path, const QStringList& tags, bool numeric)
{
    // The options print bare values, a "-" for a missing tag, and "|" between list items. Since a
    // missing tag still prints its line, the output lines match the requested tags one to one.
    QStringList arguments{QStringLiteral("-s3"), QStringLiteral("-f"), QStringLiteral("-sep"), QStringLiteral("|")};
    if (numeric)
        arguments << QStringLiteral("-n");
    for (const QString& tag : tags)
        arguments << QLatin1Char('-') + tag;
    arguments << path;
    QProcess exiftool;
    // The arguments go to the program as a list without a shell, so a path with blanks such as
    // "Lake Evening.jpg" needs no quoting.
    exiftool.start(QStringLiteral("exiftool"), arguments);
    // Ends the whole test program, because this helper has no way to fail a single test.
    if (!exiftool.waitForFinished(60000))
        qFatal("exiftool did not finish");
    return QString::fromUtf8(exiftool.readAllStandardOutput()).trimmed();
}

// No name asks for the file's current name to be kept as title; a given name is used as it is, and
// an empty one erases the title.
Edits title(const std::optional<QString>& name)
{
    Edits edits;
    edits.fileName = name ? PhotosRemoteFileNameEdition::customName(*name) : PhotosRemoteFileNameEdition::keepCurrentName();
    return edits;
}

// The other fields stay as Edits creates them, so a row built with this helper exercises a single
// edition. The helpers below work the same way.
Edits description(const QString& text)
{
    Edits edits;
    edits.photoDescription = text;
    return edits;
}

Edits keywords(const QStringList& list)
{
    Edits edits;
    edits.keywords = list;
    return edits;
}

Edits dated(const QDateTime& date)
{
    Edits edits;
    edits.date = date;
    return edits;
}

Edits located(double latitude, double longitude)
{
    Edits edits;
    edits.location = Coordinate(latitude, longitude);
    return edits;
}

} // namespace

// Needed to carry Edits through a table column.
Q_DECLARE_METATYPE(Edits)

// A profile's edits given to real files: staged in memory by the task, written by a save, and
// read back by ExifTool from the files themselves.
class PhotosRemoteEditionTaskTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void editionsReachTheFiles_data()
    {
        // The name the copy is given, not the name of the source file; the test picks the source
        // by the suffix.
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<Edits>("edits");
        QTest::addColumn<QStringList>("tags");
        QTest::addColumn<bool>("numeric");
        QTest::addColumn<QString>("expected");

        const QStringList jpegTitles{"XMP-dc:Title", "IPTC:ObjectName"};
        const QStringList movieTitles{"ItemList:Title", "Keys:Title", "UserData:Title"};
        QTest::newRow("jpeg title") << "photo.jpg" << title(QStringLiteral("Harbour")) << jpegTitles << false
                                    << "Harbour\nHarbour";
        QTest::newRow("movie title in every family it holds")
            << "movie.mp4" << title(QStringLiteral("Harbour")) << movieTitles << false << "Harbour\nHarbour\nHarbour";
        // The title becomes the file name without its extension, so "Lake Evening.jpg" gives "Lake
        // Evening" in both tags.
        QTest::newRow("jpeg keeps its file name") << "Lake Evening.jpg" << title(std::nullopt) << jpegTitles << false
                                                  << "Lake Evening\nLake Evening";
        QTest::newRow("movie keeps its file name")
            << "Pier.mp4" << title(std::nullopt) << QStringList{"ItemList:Title"} << false << "Pier";
        QTest::newRow("empty title erases") << "movie.mp4" << title(QString()) << movieTitles << false << "-\n-\n-";
        QTest::newRow("jpeg description")
            << "photo.jpg" << description(QStringLiteral("Dusk – lake"))
            << QStringList{"XMP-dc:Description", "IPTC:Caption-Abstract", "IFD0:ImageDescription"} << false
            << "Dusk – lake\nDusk – lake\nDusk – lake";
        QTest::newRow("empty description erases")
            << "movie.mp4" << description(QString()) << QStringList{"ItemList:Description", "Keys:Description"} << false
            << "-\n-";
        // Made without a zone, so it is local time. The movie row below converts it to two hours
        // east of UTC: on a computer set to UTC, 05:06:07 is expected as 07:06:07+02:00.
        const QDateTime date(QDate(2021, 3, 4), QTime(5, 6, 7));
        QTest::newRow("jpeg creation dates") << "photo.jpg" << dated(date)
                                             << QStringList{"ExifIFD:DateTimeOriginal", "ExifIFD:CreateDate"} << false
                                             << "2021:03:04 05:06:07\n2021:03:04 05:06:07";
        // The profile's date is a time on this computer's clock: the movie keeps its own zone and
        // is given the same instant in it.
        QTest::newRow("movie creation date keeps its zone")
            << "movie.mp4" << dated(date) << QStringList{"Keys:CreationDate"} << false
            << date.toOffsetFromUtc(2 * 3600).toString(QStringLiteral("yyyy:MM:dd HH:mm:ss")) + QStringLiteral("+02:00");
        // A keyword holding a comma stays one keyword.
        QTest::newRow("jpeg keywords") << "photo.jpg" << keywords({"Paris, France", "tower"})
                                       << QStringList{"XMP-dc:Subject", "IPTC:Keywords"} << false
                                       << "Paris, France|tower\nParis, France|tower";
        // The movie's Keys keywords, one text, take them too.
        QTest::newRow("movie keywords") << "movie.mp4" << keywords({"Lyon", "tower"})
                                        << QStringList{"XMP-dc:Subject", "Keys:Keywords"} << false << "Lyon|tower\nLyon, tower";
        // An empty list is an edition that removes the keywords, unlike an Edits without any
        // keyword list.
        QTest::newRow("empty keywords erase") << "photo.jpg" << keywords({}) << QStringList{"XMP-dc:Subject", "IPTC:Keywords"}
                                              << false << "-\n-";
        // Read with numeric output, so the coordinates come as signed decimals instead of degrees,
        // minutes and seconds.
        QTest::newRow("jpeg location") << "photo.jpg" << located(-33.8568, 151.2153)
                                       << QStringList{"GPSLatitude", "GPSLongitude"} << true << "-33.8568\n151.2153";
        // The altitude of the place the movie held (35 m) is not this place's.
        QTest::newRow("movie location") << "movie.mp4" << located(-33.8568, 151.2153)
                                        << QStringList{"Keys:GPSCoordinates"} << true << "-33.8568 151.2153";
    }

    void editionsReachTheFiles()
    {
        QFETCH(QString, fixture);
        QFETCH(Edits, edits);
        QFETCH(QStringList, tags);
        QFETCH(bool, numeric);
        QFETCH(QString, expected);

        test::EndToEnd files;
        // "Pier.mp4" is thus a copy of movie.mp4 under another name, which lets the rows that keep
        // the file name expect different titles.
        const QString source = fixture.endsWith(QLatin1String(".jpg")) ? QStringLiteral("photo.jpg") : QStringLiteral("movie.mp4");
        const QString path = files.copy(source, fixture);
        const std::shared_ptr<TagEditor> editor = files.open(path);
        QVERIFY(editor);
        auto task = std::make_shared<PhotosRemoteEditionTask>(TagEditorList{editor}, edits);
        test::runTask(task);
        // A message would mean that a file or tag refused an edit, even if the tags read below
        // happened to match.
        QVERIFY(task->messages().isEmpty());
        // An empty string is the result of a successful save. The save has to come before the
        // reading, as ExifTool sees the file and not the edits staged in memory.
        QCOMPARE(files.save({editor}), QString());
        QCOMPARE(readBack(path, tags, numeric), expected);
    }

    // A keyword holding a comma cannot go into a movie's Keys keywords, one text separated by
    // commas: that tag is left as it was and named; the list of the XMP family takes it whole.
    void aKeywordTheOneTextFamilyCannotHoldIsNamed()
    {
        test::EndToEnd files;
        const QString path = files.copy(QStringLiteral("movie.mp4"));
        const std::shared_ptr<TagEditor> editor = files.open(path);
        QVERIFY(editor);
        auto task = std::make_shared<PhotosRemoteEditionTask>(TagEditorList{editor}, keywords({"Paris, France", "tower"}));
        test::runTask(task);
        // Two keywords were given and one tag could not take them, which makes one message for the
        // tag, not one for each keyword.
        QCOMPARE(task->messages().size(), 1);
        const TaskMessage message = task->messages().constFirst();
        QCOMPARE(message.reason.key, QString::fromLatin1(PhotosRemoteEditionTask::keywordSeparatorKey));
        // The arguments are the tag, its separator and the offending keyword, in that order;
        // "tower" is not blamed.
        QCOMPARE(message.reason.arguments,
                 (QVariantList{QStringLiteral("Keys:Keywords"), QStringLiteral(","), QStringLiteral("Paris, France")}));
        QCOMPARE(files.save({editor}), QString());
        // The XMP list shows the two new keywords, while the Keys text still shows the three the
        // movie came with. The tag is left whole, not filled with the one keyword that would fit.
        QCOMPARE(readBack(path, {QStringLiteral("XMP-dc:Subject"), QStringLiteral("Keys:Keywords")}, false),
                 QStringLiteral("Paris, France|tower\nParis, tower, dusk"));
    }

    void filesThatCannotTakeTheEditsAreNamedAndLeftAlone()
    {
        test::EndToEnd files;
        const QString song = files.copy(QStringLiteral("audio.mp3"));
        const QString movie = files.copy(QStringLiteral("movie.mp4"));
        const QList<std::shared_ptr<TagEditor>> editors = files.open(QStringList{song, movie});
        QCOMPARE(editors.size(), 2);
        Edits edits = title(QStringLiteral("Harbour"));
        // A latitude ends at 90 degrees, so 95 makes the location invalid while the title in the
        // same edits stays usable.
        edits.location = Coordinate(95, 0);
        auto task = std::make_shared<PhotosRemoteEditionTask>(TagEditorList(editors), edits);
        test::runTask(task);

        const QList<TaskMessage> messages = task->messages();
        // One message for each file, in the order of the editors. The song is reported as not
        // writable and gets no second message about the location.
        QCOMPARE(messages.size(), 2);
        QCOMPARE(messages[0].filePath, song);
        QCOMPARE(messages[0].reason.key, QString::fromLatin1(PhotosRemoteEditionTask::notWritableKey));
        QCOMPARE(messages[1].filePath, movie);
        QCOMPARE(messages[1].reason.key, QString::fromLatin1(PhotosRemoteEditionTask::invalidLocationKey));
        QVERIFY(!editors[0]->hasEdits());
        // The rest of the profile still reaches the movie.
        QCOMPARE(editors[1]->currentValue(ostrak::TagName(QStringLiteral("ItemList"), QStringLiteral("Title"))),
                 std::optional<QString>(QStringLiteral("Harbour")));
    }

    void editsOfAProfileSurviveItsDescription()
    {
        // Covers values that are easily lost on the way: an empty file name, which still is an
        // edition, and a keyword with a comma, which must not be split in two.
        PhotosRemoteProfile profile(QStringLiteral("P"), QString(), PhotosRemoteFileNameEdition::customName(QString()),
                                    QStringLiteral("text"), PhotosRemoteDateTimeValue(QDateTime(QDate(2020, 1, 2), QTime(3, 4))),
                                    QStringList{QStringLiteral("a, b")}, Coordinate(1.5, -2.5));
        const Edits edits = Edits::fromDescription(profile.editionsDescription());
        QCOMPARE(edits.fileName, profile.fileNameEdition());
        QCOMPARE(edits.photoDescription, profile.photoDescriptionEdition());
        QCOMPARE(edits.date, profile.dateTimeEdition()->date());
        QCOMPARE(edits.keywords, profile.keywordEdition());
        // Exact comparison works here because 1.5 and 2.5 have exact binary forms.
        QVERIFY(edits.location && edits.location->latitude() == 1.5 && edits.location->longitude() == -2.5);
    }

    void remoteAppliesToTheSelectedFilesAndReportsEachFailure()
    {
        test::EndToEnd files;
        const QString song = files.copy(QStringLiteral("audio.mp3"));
        const QString movie = files.copy(QStringLiteral("movie.mp4"));
        const QList<std::shared_ptr<TagEditor>> editors = files.open(QStringList{song, movie});
        // The selection source is shared by the whole process. Clearing it first shows that
        // authorization is refused without one, whatever an earlier test left behind.
        PhotosAppAuthorizer::setSelectionSource({});
        QVERIFY(!PhotosAppAuthorizer::perform());
        PhotosAppAuthorizer::setSelectionSource([editors] { return TagEditorList(editors); });
        QVERIFY(PhotosAppAuthorizer::perform());

        PhotosRemoteProfile profile(QStringLiteral("P"), QString(), std::nullopt, QStringLiteral("Dusk"), std::nullopt,
                                    std::nullopt, std::nullopt);
        std::optional<QVariantMap> result;
        // The remote is a temporary that is gone after this statement, yet the result arrives
        // later. The callback writes to a local by reference, so the test has to wait for it
        // before returning.
        PhotosAppRemote(1, profile.editionsDescription()).performInBackground([&](const std::optional<QVariantMap>& received) {
            // On failure this returns from the callback alone, leaving the result unset, and the
            // wait below then runs into its timeout.
            QCOMPARE(QThread::currentThread(), QCoreApplication::instance()->thread());
            result = received;
        });
        // Waiting this way keeps the event loop running, which the delivery on the main thread
        // depends on.
        QTRY_VERIFY_WITH_TIMEOUT(result.has_value(), 60000);
        // Counts the files the remote worked on, including the song that failed.
        QCOMPARE(result->value(QStringLiteral("fileCount")).toInt(), 2);
        const QVariantList failures = result->value(QStringLiteral("failures")).toList();
        QCOMPARE(failures.size(), 1);
        QCOMPARE(failures[0].toMap().value(QStringLiteral("path")).toString(), song);
        // Read from the editor, not the file: the remote stages the edits and nothing has been
        // saved here.
        QCOMPARE(editors[1]->currentValue(ostrak::TagName(QStringLiteral("ItemList"), QStringLiteral("Description"))),
                 std::optional<QString>(QStringLiteral("Dusk")));
        // Drops the source, which holds a copy of the editor list and would otherwise keep the
        // editors alive after the test.
        PhotosAppAuthorizer::setSelectionSource({});
    }
};

QTEST_GUILESS_MAIN(PhotosRemoteEditionTaskTest)
#include "PhotosRemoteEditionTaskTest.moc"
