/*
 * Saves staged edits into copies of fixture files and lets ExifTool read the result, so the proof
 * of a write is what reached the disk. A test copies a fixture, opens an editor on the copy,
 * stages values, runs save, and then checks the task's messages and the file. Where runExifTool
 * prepares the copy, it does so before the editor is opened, because the editor has to start from
 * the prepared file. Tables filled by the _data functions reach the function of the same name
 * through QFETCH, one run per row, and column names and types must match on both sides.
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

// What a save writes: values ExifTool reads back as staged, binary values as their bytes, IPTC
// with its digest and character set, and every other tag as it was.
class SaveTagEditorsTaskTest : public QObject, private SaveTaskBench {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init before and cleanup after each data row, not once per function, so a row
    // does not start from the state the row before it left.
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    // What is written is what ExifTool reads back, and the editor then holds it unedited.
    void writtenValuesReadBack_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("edited");
        QTest::addColumn<QStringList>("values"); // empty: deleted
        QTest::addColumn<QString>("read");
        // Extra ExifTool arguments for the read. With -n it prints plain numbers instead of
        // formatted text. QuickTimeUTC=0 returns the stored digits without turning them into local
        // time, so the movie date staged as 08:00:00+02:00 is expected as 06:00:00 whatever the
        // zone of the machine.
        QTest::addColumn<QStringList>("readOptions");
        QTest::addColumn<QString>("expected");

        const QString movie = QStringLiteral("movie.mp4");
        const QString photo = QStringLiteral("photo.jpg");
        // Builds a row that reads the very tag it edits, without options. Several values are
        // expected joined by "|", since some of them contain commas; an empty list joins to the
        // empty text.
        auto same = [](const char* name, const QString& fixture, const QString& tagName, const QStringList& values) {
            QTest::newRow(name) << fixture << tagName << values << tagName << QStringList()
                                << values.join(QLatin1Char('|'));
        };
        same("Keys title", movie, QStringLiteral("Keys:Title"), {QStringLiteral("Tour Eiffel – été")});
        same("ItemList title", movie, QStringLiteral("ItemList:Title"), {QStringLiteral("Ιστορία")});
        same("UserData title", movie, QStringLiteral("UserData:Title"), {QStringLiteral("Quai d’Orsay")});
        // This date is expected back with its offset of -04:00 untouched, unlike
        // QuickTime:CreateDate in the next row, where the offset is worked into the time.
        same("Keys date with zone", movie, QStringLiteral("Keys:CreationDate"), {QStringLiteral("2023:08:15 09:30:00-04:00")});
        // Movie dates are stored as UTC.
        QTest::newRow("movie date from a zoned time") << movie << QStringLiteral("QuickTime:CreateDate")
                                                      << QStringList{QStringLiteral("2024:06:01 08:00:00+02:00")}
                                                      << QStringLiteral("QuickTime:CreateDate")
                                                      << QStringList{QStringLiteral("-api"), QStringLiteral("QuickTimeUTC=0")}
                                                      << QStringLiteral("2024:06:01 06:00:00");
        // The staged text parts its numbers with commas, while the read with -n gives them parted
        // by spaces, so the expected text differs from the edited one although the numbers are
        // equal.
        QTest::newRow("Keys GPS") << movie << QStringLiteral("Keys:GPSCoordinates")
                                  << QStringList{QStringLiteral("40.6892, -74.0445, 93")} << QStringLiteral("Keys:GPSCoordinates")
                                  << QStringList{QStringLiteral("-n")} << QStringLiteral("40.6892 -74.0445 93");
        // South and east here, north and west in the row above: between them the two rows show a
        // sign that is dropped or put on the wrong coordinate.
        QTest::newRow("UserData GPS") << movie << QStringLiteral("UserData:GPSCoordinates")
                                      << QStringList{QStringLiteral("-33.8568, 151.2153, 4")}
                                      << QStringLiteral("UserData:GPSCoordinates") << QStringList{QStringLiteral("-n")}
                                      << QStringLiteral("-33.8568 151.2153 4");
        // Without a block the tag goes to the preferred ones: Keys, then UserData.
        QTest::newRow("QuickTime tag into Keys") << QStringLiteral("movie.mov") << QStringLiteral("QuickTime:Artist")
                                                 << QStringList{QStringLiteral("Ensemble")} << QStringLiteral("Keys:Artist")
                                                 << QStringList() << QStringLiteral("Ensemble");
        // Same edit as the row above, read from the other block. A row reads one tag only, so it
        // takes two rows to show that both blocks got the value.
        QTest::newRow("QuickTime tag into UserData") << QStringLiteral("movie.mov") << QStringLiteral("QuickTime:Artist")
                                                     << QStringList{QStringLiteral("Ensemble")}
                                                     << QStringLiteral("UserData:Artist") << QStringList()
                                                     << QStringLiteral("Ensemble");
        same("ItemList in audio", QStringLiteral("audio.m4a"), QStringLiteral("ItemList:Album"), {QStringLiteral("Neue Töne")});
        // The number 3 is staged, but the read has no -n, so ExifTool answers with its wording for
        // that number.
        QTest::newRow("EXIF orientation by its choice") << photo << QStringLiteral("IFD0:Orientation")
                                                        << QStringList{QStringLiteral("3")} << QStringLiteral("IFD0:Orientation")
                                                        << QStringList() << QStringLiteral("Rotate 180");
        same("EXIF text", photo, QStringLiteral("IFD0:Model"), {QStringLiteral("Fixture Cam II")});
        same("IPTC UTF-8 caption", photo, QStringLiteral("IPTC:Caption-Abstract"), {QStringLiteral("Crème brûlée – Zürich")});
        // The second of the three values holds a comma. If the list were split at commas on its
        // way to the file, four keywords would come back instead of three.
        same("IPTC keywords with a comma", photo, QStringLiteral("IPTC:Keywords"),
             {QStringLiteral("Zürich"), QStringLiteral("lake, evening"), QStringLiteral("nuit d’été")});
        same("XMP language-alternative title", photo, QStringLiteral("XMP-dc:Title"), {QStringLiteral("Château d’If")});
        same("XMP subject list", QStringLiteral("sidecar.xmp"), QStringLiteral("XMP-dc:Subject"),
             {QStringLiteral("harbour"), QStringLiteral("dawn, mist"), QStringLiteral("quai")});
        // The empty list sends the test to clearValue instead of setValues, and the empty text is
        // what the read has to give once the tag is gone.
        same("IPTC tag deleted", photo, QStringLiteral("IPTC:City"), {});
        same("QuickTime tag deleted", movie, QStringLiteral("Keys:Description"), {});
    }

    void writtenValuesReadBack()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, edited);
        QFETCH(QStringList, values);
        QFETCH(QString, read);
        QFETCH(QStringList, readOptions);
        QFETCH(QString, expected);

        const QString path = copy(fixture);
        const EditorPtr editor = open(path);
        if (values.isEmpty())
            QVERIFY(editor->clearValue(nameIn(*editor, edited)));
        else
            QVERIFY(editor->setValues(values, nameIn(*editor, edited)));

        const auto task = save({editor});
        // A save that wrote all values as staged has nothing to report, so any message fails the
        // row, and its text is shown, before the file is looked at.
        QVERIFY2(task->messages().isEmpty(), qPrintable(describe(*task)));
        QCOMPARE(exifToolValue(path, read, readOptions), expected);
        QVERIFY(!editor->hasEdits());
        // The editor is compared with ExifTool's default output, without the row's options: for
        // the GPS rows that is the formatted position and not the -n numbers. The tag asked for is
        // the one read, so after an edit of QuickTime:Artist the editor must know Keys:Artist too.
        // A cleared tag may have no value at all, which value_or turns into the empty text.
        QCOMPARE(editor->currentValues(nameIn(*editor, read)).value_or(QStringList()).join(QLatin1Char('|')),
                 exifToolValue(path, read));
    }

    // Cover art and other binary values travel as "base64:" text; the file gets the picture's
    // bytes, in a movie or audio file without art as in one that has some.
    void binaryValuesAreWrittenAsBytes_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("edited");
        QTest::newRow("replacing an audio file's art") << QStringLiteral("audio.m4a") << QStringLiteral("ItemList:CoverArt");
        QTest::newRow("adding a movie's art") << QStringLiteral("movie.mp4") << QStringLiteral("ItemList:CoverArt");
    }

    void binaryValuesAreWrittenAsBytes()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, edited);
        // The whole photo fixture serves as the cover, so the value is a real JPEG file with bytes
        // of all kinds in it.
        const QByteArray picture = bytesOf(corvelle::test::fixturePath(QStringLiteral("photo.jpg")));
        // Without this check an unreadable fixture would give an empty picture, and that would
        // equal the empty output for a tag that was not written.
        QVERIFY(!picture.isEmpty());
        const QString path = copy(fixture);
        const EditorPtr editor = open(path);
        // Base64 text is pure ASCII, so fromLatin1 changes nothing in it.
        QVERIFY(editor->setValues({QStringLiteral("base64:") + QString::fromLatin1(picture.toBase64())},
                                  nameIn(*editor, edited)));

        const auto task = save({editor});
        QVERIFY2(task->messages().isEmpty(), qPrintable(describe(*task)));
        // ExifTool is run directly here because the comparison is between raw bytes: -b prints the
        // value undressed, and a QString, as exifToolValue gives, could not carry a JPEG
        // unchanged.
        QProcess exifTool;
        exifTool.start(QStringLiteral("exiftool"), {QStringLiteral("-b"), QLatin1Char('-') + edited, path});
        // This is also false when the program cannot be started or needs more than 60 seconds, so
        // the output below comes from a finished run.
        QVERIFY(exifTool.waitForFinished(60000));
        QCOMPARE(exifTool.readAllStandardOutput(), picture);
    }

    // Opening and saving a file keeps every tag ExifTool reads but the one edited, and the file
    // keeps its modification date.
    void everyOtherTagSurvives_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("edited");
        QTest::newRow("mp4") << QStringLiteral("movie.mp4") << QStringLiteral("Keys:Title");
        QTest::newRow("mov") << QStringLiteral("movie.mov") << QStringLiteral("UserData:Title");
        QTest::newRow("m4a") << QStringLiteral("audio.m4a") << QStringLiteral("ItemList:Album");
        QTest::newRow("jpeg") << QStringLiteral("photo.jpg") << QStringLiteral("IPTC:ObjectName");
        QTest::newRow("xmp") << QStringLiteral("sidecar.xmp") << QStringLiteral("XMP-dc:Title");
    }

    void everyOtherTagSurvives()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, edited);
        const QString path = copy(fixture);
        // Has to be read before the save, which changes this same path.
        const QJsonObject before = allTags(path);
        const EditorPtr editor = open(path);
        QVERIFY(editor->setValue(QStringLiteral("Édité"), nameIn(*editor, edited)));

        const auto task = save({editor});
        QVERIFY2(task->messages().isEmpty(), qPrintable(describe(*task)));
        const QStringList changed = differences(before, allTags(path));
        // The list must be exactly the edited tag. An empty one would mean that the edit did not
        // land, a longer one that the save touched something else.
        QVERIFY2(changed == QStringList{edited}, qPrintable(changed.join(QLatin1Char(' '))));
        QCOMPARE(exifToolValue(path, edited), QStringLiteral("Édité"));
    }

    // The mark of UTF-8 IPTC set by an edit (typed, from a preset or pasted) recodes the Latin
    // text the file holds, as the setting's own mark does.
    void iptcMarkedByAnEdit_data()
    {
        // The iptcAsUTF8 setting of the save. Both rows expect the same file, because the staged
        // character set decides and not the setting.
        QTest::addColumn<bool>("utf8");
        QTest::newRow("UTF-8 asked") << true;
        QTest::newRow("Latin asked") << false;
    }

    void iptcMarkedByAnEdit()
    {
        QFETCH(bool, utf8);
        const QString path = copy(QStringLiteral("photo.jpg"));
        // Two runs on purpose: the first removes the whole IPTC block together with its character
        // set, the second starts a new block that has no mark, which ExifTool then writes as Latin
        // text. Naming Keywords twice adds two entries to the list.
        runExifTool({QStringLiteral("-overwrite_original"), QStringLiteral("-IPTC:all="), path});
        runExifTool({QStringLiteral("-overwrite_original"), QStringLiteral("-IPTC:City=Zürich"),
                     QStringLiteral("-IPTC:Keywords=café"), QStringLiteral("-IPTC:Keywords=crème"), path});
        const EditorPtr editor = open(path);
        QVERIFY(editor->setValue(QStringLiteral("UTF8"), tag(QStringLiteral("IPTC:CodedCharacterSet"))));
        // The last two characters have no Latin form, so the caption comes back whole only if the
        // block really is written in UTF-8.
        QVERIFY(editor->setValue(QStringLiteral("Genève – 日本"), nameIn(*editor, QStringLiteral("IPTC:Caption-Abstract"))));
        SaveTagEditorsTask::Settings settings;
        settings.iptcAsUTF8 = utf8;
        const auto task = save({editor}, settings);
        QVERIFY2(task->messages().isEmpty(), qPrintable(describe(*task)));

        QCOMPARE(exifToolValue(path, QStringLiteral("IPTC:CodedCharacterSet")), QStringLiteral("UTF8"));
        // City and Keywords were not edited, yet their bytes must change with the mark: the "ü" is
        // FC in Latin and C3 BC in UTF-8. Left as they were under the new mark, they would read
        // back garbled.
        QCOMPARE(exifToolValue(path, QStringLiteral("IPTC:City")), QStringLiteral("Zürich"));
        QCOMPARE(exifToolValue(path, QStringLiteral("IPTC:Keywords")), QStringLiteral("café|crème"));
        QCOMPARE(exifToolValue(path, QStringLiteral("IPTC:Caption-Abstract")), QStringLiteral("Genève – 日本"));
    }

    // A signed coordinate set as a plain value lands in its hemisphere.
    void signedCoordinatesAsPlainValues()
    {
        const QString path = copy(QStringLiteral("photo.jpg"));
        const EditorPtr editor = open(path);
        // EXIF keeps a coordinate without its sign and the hemisphere in a separate Ref tag, so
        // the minus staged here has to end up in GPSLatitudeRef.
        QVERIFY(editor->setValue(QStringLiteral("-33.8568"), nameIn(*editor, QStringLiteral("GPS:GPSLatitude"))));
        QVERIFY(editor->setValue(QStringLiteral("-70.25"), nameIn(*editor, QStringLiteral("GPS:GPSLongitude"))));
        const auto task = save({editor});
        QVERIFY2(task->messages().isEmpty(), qPrintable(describe(*task)));
        // The Composite tag joins the number with its Ref: 33.8568 and South read as -33.8568 with
        // -n. Reading GPS:GPSLatitude alone would give 33.8568 and not tell whether the hemisphere
        // is right.
        QCOMPARE(exifToolValue(path, QStringLiteral("Composite:GPSLatitude"), {QStringLiteral("-n")}), QStringLiteral("-33.8568"));
        QCOMPARE(exifToolValue(path, QStringLiteral("Composite:GPSLongitude"), {QStringLiteral("-n")}), QStringLiteral("-70.25"));
        // The test did not stage the Ref tag itself, so the editor must have picked it up through
        // the save.
        QCOMPARE(editor->currentValue(nameIn(*editor, QStringLiteral("GPS:GPSLatitudeRef"))), QStringLiteral("South"));
    }

    // Photoshop:IPTCDigest is a checksum of the IPTC block, by which programs notice that the
    // block was changed without them. The table crosses the update modes with files that have a
    // digest and files that have none.
    void iptcDigest_data()
    {
        // The enum goes through the table as an int and is cast back when the settings are filled.
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("fileHasDigest");
        QTest::addColumn<QString>("expected"); // "absent", "stale" or "current"
        const int ignore = int(IPTCDigestUpdate::ignore);
        const int remove = int(IPTCDigestUpdate::delete_);
        const int update = int(IPTCDigestUpdate::update);
        const int ifExists = int(IPTCDigestUpdate::updateIfExists);
        QTest::newRow("ignore leaves it stale") << ignore << true << QStringLiteral("stale");
        QTest::newRow("ignore adds none") << ignore << false << QStringLiteral("absent");
        QTest::newRow("delete") << remove << true << QStringLiteral("absent");
        QTest::newRow("update") << update << true << QStringLiteral("current");
        QTest::newRow("update adds one") << update << false << QStringLiteral("current");
        QTest::newRow("update if exists") << ifExists << true << QStringLiteral("current");
        QTest::newRow("update if exists adds none") << ifExists << false << QStringLiteral("absent");
    }

    // The edit of City changes the IPTC block, so a digest stored before the save matches
    // afterwards only if the save renewed it.
    void iptcDigest()
    {
        QFETCH(int, mode);
        QFETCH(bool, fileHasDigest);
        QFETCH(QString, expected);
        const QString path = copy(QStringLiteral("photo.jpg"));
        // For the value "new" ExifTool computes the digest of the block itself, so the file starts
        // with a digest that is right until the edit.
        if (fileHasDigest)
            runExifTool({QStringLiteral("-overwrite_original"), QStringLiteral("-Photoshop:IPTCDigest=new"), path});
        const QString oldDigest = exifToolValue(path, QStringLiteral("Photoshop:IPTCDigest"));
        // Pins the starting state: the fixture must have no digest of its own, or the rows that
        // expect none to be added would prove nothing.
        QCOMPARE(oldDigest.isEmpty(), !fileHasDigest);

        const EditorPtr editor = open(path);
        QVERIFY(editor->setValue(QStringLiteral("Genève"), nameIn(*editor, QStringLiteral("IPTC:City"))));
        SaveTagEditorsTask::Settings settings;
        settings.iptcDigestUpdate = IPTCDigestUpdate(mode);
        const auto task = save({editor}, settings);
        QVERIFY2(task->messages().isEmpty(), qPrintable(describe(*task)));

        const QString digest = exifToolValue(path, QStringLiteral("Photoshop:IPTCDigest"));
        // ExifTool computes this one from the IPTC block as it now stands; it is not stored in the
        // file.
        const QString current = exifToolValue(path, QStringLiteral("CurrentIPTCDigest"));
        if (expected == u"absent") {
            QCOMPARE(digest, QString());
        } else if (expected == u"stale") {
            QCOMPARE(digest, oldDigest);
            // Both checks are needed: an unchanged digest is stale only if the block itself did
            // change.
            QVERIFY(digest != current);
        } else {
            QCOMPARE(digest, current);
        }
    }

    // UTF-8 IPTC is marked so, and Latin values already in the file are carried over, not garbled.
    void iptcCharacterSet_data()
    {
        QTest::addColumn<bool>("utf8");
        // When true, the test rebuilds the IPTC block without a character set; otherwise the
        // fixture's own block is used.
        QTest::addColumn<bool>("latinFile");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("expectedCharacterSet");
        // Whether the caption survives the save as staged; false leads to the checks on the
        // reported error.
        QTest::addColumn<bool>("held");
        QTest::newRow("Latin file becomes UTF-8") << true << true << QStringLiteral("Café – Zürich 日本") << QStringLiteral("UTF8") << true;
        // The accents and the dash all exist in the Latin set ExifTool uses, Windows code page
        // 1252, so nothing is lost without UTF-8.
        QTest::newRow("Latin file stays Latin") << false << true << QStringLiteral("Café – Zürich") << QString() << true;
        QTest::newRow("UTF-8 file") << true << false << QStringLiteral("Café – Zürich 日本") << QStringLiteral("UTF8") << true;
        // The file's existing mark outweighs the setting. The last row stages the same text with
        // the same setting in a Latin file, and there it is lost.
        QTest::newRow("UTF-8 file, no character set asked") << false << false << QStringLiteral("日本") << QStringLiteral("UTF8") << true;
        // Characters Latin lacks are lost: the edit is reported as written otherwise.
        QTest::newRow("beyond Latin") << false << true << QStringLiteral("日本") << QString() << false;
    }

    void iptcCharacterSet()
    {
        QFETCH(bool, utf8);
        QFETCH(bool, latinFile);
        QFETCH(QString, caption);
        QFETCH(QString, expectedCharacterSet);
        QFETCH(bool, held);
        const QString path = copy(QStringLiteral("photo.jpg"));
        if (latinFile) {
            runExifTool({QStringLiteral("-overwrite_original"), QStringLiteral("-IPTC:all="), path});
            runExifTool({QStringLiteral("-overwrite_original"), QStringLiteral("-IPTC:City=Zürich"),
                         QStringLiteral("-IPTC:Keywords=café"), QStringLiteral("-IPTC:Keywords=crème"), path});
            // Makes sure the prepared block carries no mark, since the Latin rows rest on that.
            QCOMPARE(exifToolValue(path, QStringLiteral("IPTC:CodedCharacterSet")), QString());
        }
        const EditorPtr editor = open(path);
        const TagName captionTag = nameIn(*editor, QStringLiteral("IPTC:Caption-Abstract"));
        QVERIFY(editor->setValue(caption, captionTag));
        SaveTagEditorsTask::Settings settings;
        settings.iptcAsUTF8 = utf8;
        // Messages are not checked at once as in the other tests, because one row expects an
        // error.
        const auto task = save({editor}, settings);

        QCOMPARE(exifToolValue(path, QStringLiteral("IPTC:CodedCharacterSet")), expectedCharacterSet);
        // City is not edited in any row: it is the text written above for a Latin file and the
        // fixture's own value otherwise. Keywords are compared only where the test wrote them.
        QCOMPARE(exifToolValue(path, QStringLiteral("IPTC:City")), QStringLiteral("Zürich"));
        if (latinFile)
            QCOMPARE(exifToolValue(path, QStringLiteral("IPTC:Keywords")), QStringLiteral("café|crème"));
        if (held) {
            QVERIFY2(task->messages().isEmpty(), qPrintable(describe(*task)));
            QCOMPARE(exifToolValue(path, QStringLiteral("IPTC:Caption-Abstract")), caption);
        } else {
            // Written otherwise, and named so with what the file holds; the editor shows it.
            const QList<TaskMessage> errors = errorsOf(*task);
            // Exactly one error: the untouched City and Keywords must not be reported along with
            // the caption.
            QVERIFY2(errors.size() == 1, qPrintable(describe(*task)));
            QCOMPARE(errors.front().reason.key, QStringLiteral("SaveTagWrittenOtherwiseError"));
            // This text hides the bool column of the same name until the end of the block.
            const QString held = exifToolValue(path, QStringLiteral("IPTC:Caption-Abstract"));
            QVERIFY(held != caption);
            // The order of the arguments matters: path, tag, text staged, text found in the file.
            QCOMPARE(argumentText(errors.front()),
                     QStringList({path, QStringLiteral("IPTC:Caption-Abstract"), caption, held}).join(QLatin1Char('\n')));
            // The edit counts as finished even though its text was lost, so the editor does not go
            // on offering the staged caption as pending.
            QVERIFY(!editor->isEdited(captionTag));
        }
    }
};

// Supplies a main with a QCoreApplication, which needs no display. The moc include below it is
// required because a class with Q_OBJECT is declared in a .cpp file.
QTEST_GUILESS_MAIN(SaveTagEditorsTaskTest)
#include "SaveTagEditorsTaskTest.moc"
