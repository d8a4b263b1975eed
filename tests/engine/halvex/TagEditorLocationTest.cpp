/*
 * Checks how GPS positions, altitudes and addresses are read from and written to the EXIF, XMP,
 * IPTC and QuickTime families, on one editor and on several together. Most tests copy a fixture,
 * stage a location, look at the editor's own reading, save, and then let ExifTool read the file to
 * confirm signs, units and absent tags. Lookups go to a fake geocoder that knows a single place,
 * either passed in or installed as the shared one. That shared geocoder is process-wide state, so
 * it is reset before and after each test.
 */
#include "engine/halvex/places/TagEditorLocation.h"
#include "engine/halvex/places/TagEditorLocationList.h"
#include "engine/halvex/tags/LocationTagNames.h"
#include "engine/ostrak/TagDatabase.h"

#include "EditionTestSupport.h"
#include "EndToEndTestSupport.h"

#include <QSet>
#include <QTimeZone>
#include <QTest>

#include <atomic>
#include <cmath>

using namespace halvex;
using ostrak::TagName;
using Editors = QList<std::shared_ptr<TagEditor>>;

namespace {

TagName tag(const QString& raw)
{
    return TagName::fromRawValue(raw);
}

// Compares by absolute difference, the limit included. For degrees of latitude 1e-6 is about 11 cm
// and the 1e-5 used after a save about 1.1 m.
bool near(double a, double b, double tolerance = 1e-6)
{
    return std::abs(a - b) <= tolerance;
}

// ExifTool's combined position of a file (Composite:GPSPosition), signed.
std::optional<Coordinate> position(const QString& path)
{
    // Expects two numbers separated by a space. A file without a position reads as "-", which
    // splits into one part and becomes nullopt.
    const QStringList numbers = test::EndToEnd::read(path, {QStringLiteral("Composite:GPSPosition")}, true).split(QLatin1Char(' '));
    if (numbers.size() != 2)
        return std::nullopt;
    return Coordinate(numbers[0].toDouble(), numbers[1].toDouble());
}

// Fails when there is no coordinate at all, so callers need no separate check for presence.
// Latitude and longitude are compared on their own, so 180 and -180 count as different.
bool near(const std::optional<Coordinate>& a, const Coordinate& b, double tolerance = 1e-6)
{
    return a && near(a->latitude(), b.latitude(), tolerance) && near(a->longitude(), b.longitude(), tolerance);
}

// Eight decimals are finer than the tightest tolerance, so a failure message shows the difference
// that caused it.
QString describe(const std::optional<Coordinate>& coordinate)
{
    return coordinate ? QStringLiteral("%1 %2").arg(coordinate->latitude(), 0, 'f', 8).arg(coordinate->longitude(), 0, 'f', 8)
                      : QStringLiteral("none");
}

// Knows one place: the Limmatquai in Zürich.
class FakeGeocoder : public Geocoder {
public:
    // Answers for positions within 0.01 degrees of the place on each axis, roughly a kilometre in
    // latitude. Anything else, such as -1, -1, gives nullopt, which the autocompletion reports as
    // not found.
    std::optional<Location> reverseGeocode(const Coordinate& coordinate) override
    {
        // Counted before the test of the coordinate, so a lookup without a result counts too.
        ++calls;
        if (!near(coordinate.latitude(), 47.3769, 0.01) || !near(coordinate.longitude(), 8.5417, 0.01))
            return std::nullopt;
        return place();
    }

    // Looks at the city alone and needs the exact text "Zürich"; the rest of the address doesn't
    // matter.
    std::optional<Location> geocode(const TextLocation& address) override
    {
        ++calls;
        if (address.city() != QStringLiteral("Zürich"))
            return std::nullopt;
        return place();
    }

    static Location place()
    {
        // Altitude, date and direction are left empty, so a completion can add a position and an
        // address and nothing more. The country code has two letters here, while the files are
        // expected to end up with "CHE".
        return Location(47.3769, 8.5417, std::nullopt, std::nullopt, std::nullopt,
                        TextLocation(QStringLiteral("Limmatquai"), QStringLiteral("Limmatquai"), QStringLiteral("1"),
                                     QStringLiteral("Zürich"), QStringLiteral("Zürich"), QStringLiteral("8001"),
                                     QStringLiteral("Switzerland"), QStringLiteral("CH")));
    }

    // Totals the lookups in both directions. It shows that a geocoder was really asked, even when
    // the outcome is just "not found".
    std::atomic<int> calls = 0;
};

} // namespace

class TagEditorLocationTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // Builds a fresh set of files for each test and each data row, replacing any earlier one.
        files_.emplace();
        QVERIFY(files_->isValid());
        // The shared geocoder outlives a test object's data, so a test that needs one has to
        // install it itself after this point.
        Geocoder::setShared(nullptr);
    }

    void cleanup()
    {
        // Qt runs cleanup() after a failed test too, so a geocoder installed by one can't serve
        // the next.
        Geocoder::setShared(nullptr);
        files_.reset();
    }

    // Every name of the lists is a tag ExifTool writes; the full list is the families together.
    void tagNameLists()
    {
        // The order of the families matters, since the comparison below checks the full list
        // element by element.
        const QList<QList<TagName>> families{LocationTagNames::exifLocationTagNames(),
                                             LocationTagNames::exifGPSDateStampTagNames(),
                                             LocationTagNames::iptcLocationTagNames(),
                                             LocationTagNames::xmpLocationTagNames(),
                                             LocationTagNames::quicktimeLocationTagNames()};
        QList<TagName> all;
        for (const QList<TagName>& family : families)
            all += family;
        QCOMPARE(LocationTagNames::locationTagNames(), all);
        // A set drops duplicates, so equal sizes prove that no name appears in two families or
        // twice in one.
        QCOMPARE(QSet<TagName>(all.begin(), all.end()).size(), all.size());
        for (const TagName& name : all) {
            const auto item = ostrak::TagDatabase::shared().item(name);
            QVERIFY2(item && item->isWritable(), qPrintable(name.rawValue()));
        }
        // The GPS names must be a subset of the full list without any IPTC tag, as IPTC
        // contributes address texts here and no position.
        for (const TagName& name : LocationTagNames::gpsTagNames())
            QVERIFY2(all.contains(name) && name.group() != u"IPTC", qPrintable(name.rawValue()));
    }

    // One family's position in each hemisphere, saved and read back by ExifTool in the form the
    // family keeps it, then by the engine.
    void familyWritesReadBack_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        // One place in each combination of signs. A lost or swapped hemisphere changes at least
        // one row, where a single north-east place would hide it.
        const QList<std::pair<const char*, Coordinate>> places{{"north east", {35.6762, 139.6503}},
                                                               {"north west", {40.6892, -74.0445}},
                                                               {"south east", {-33.8568, 151.2153}},
                                                               {"south west", {-22.9068, -43.1729}}};
        // Three families by four places gives twelve rows, with names such as "EXIF north west".
        for (const char* family : {"EXIF", "XMP", "QuickTime"}) {
            for (const auto& [name, place] : places) {
                QTest::addRow("%s %s", family, name) << QString::fromLatin1(family) << place.latitude() << place.longitude();
            }
        }
    }

    // Follows one position through three readings: the editor's own while the edit is pending,
    // ExifTool's after the save, and the editor's again on the saved state.
    void familyWritesReadBack()
    {
        QFETCH(QString, family);
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        const Coordinate place(latitude, longitude);
        const TypedValue value(place);

        // Each family is tried on a kind of file that carries it: a photo for EXIF, a sidecar for
        // XMP, a movie for QuickTime.
        const QString fixture = family == u"EXIF" ? QStringLiteral("photo.jpg")
                                : family == u"XMP" ? QStringLiteral("sidecar.xmp")
                                                   : QStringLiteral("movie.mp4");
        const QString path = files_->copy(fixture);
        const auto editor = files_->open(path);
        using Read = std::optional<Coordinate> (*)(const TagEditor&);
        // Starts with the QuickTime reader, and the branches below change it together with the
        // setter. The pointer's type picks the version for one editor where another takes a list,
        // as exifGPSCoordinate does.
        Read read = &quicktimeGPSCoordinate;
        if (family == u"EXIF") {
            QVERIFY(setExifGPSCoordinate(*editor, value));
            read = &exifGPSCoordinate;
        } else if (family == u"XMP") {
            QVERIFY(setXmpGPSCoordinate(*editor, value));
            read = &xmpGPSCoordinate;
        } else {
            QVERIFY(setQuicktimeGPSCoordinate(*editor, value));
        }
        // The pending edit must be readable before anything is written.
        QVERIFY2(near(read(*editor), place), qPrintable(describe(read(*editor))));
        QCOMPARE(files_->save({editor}), QString());

        if (family == u"EXIF") {
            // Unsigned numbers with the hemisphere beside them.
            const QStringList read = test::EndToEnd::read(path, {"GPS:GPSLatitude", "GPS:GPSLatitudeRef", "GPS:GPSLongitude",
                                                                  "GPS:GPSLongitudeRef"},
                                                           true)
                                         .split(QLatin1Char('\n'));
            // The lines come back in the order the tags were requested. For the south-east place,
            // latitude -33.8568 is kept as 33.8568 with "S" beside it.
            QVERIFY2(near(read[0].toDouble(), std::abs(latitude)), qPrintable(read[0]));
            QCOMPARE(read[1], latitude < 0 ? QStringLiteral("S") : QStringLiteral("N"));
            QVERIFY2(near(read[2].toDouble(), std::abs(longitude)), qPrintable(read[2]));
            QCOMPARE(read[3], longitude < 0 ? QStringLiteral("W") : QStringLiteral("E"));
        } else if (family == u"XMP") {
            // Read as signed numbers, so the hemisphere is checked together with the value and
            // needs no tag of its own.
            QVERIFY(near(*test::EndToEnd::number(path, QStringLiteral("XMP-exif:GPSLatitude")), latitude));
            QVERIFY(near(*test::EndToEnd::number(path, QStringLiteral("XMP-exif:GPSLongitude")), longitude));
        } else {
            // Both blocks the movie holds; neither keeps the altitude of the place it held.
            for (const QString& block : {QStringLiteral("Keys"), QStringLiteral("UserData")}) {
                // Latitude, longitude and altitude share one tag in a movie. Exactly two numbers
                // therefore prove that the old altitude didn't stay behind in the block.
                const QStringList numbers
                    = test::EndToEnd::read(path, {block + QStringLiteral(":GPSCoordinates")}, true).split(QLatin1Char(' '));
                QCOMPARE(numbers.size(), 2);
                QVERIFY2(near(numbers[0].toDouble(), latitude, 1e-5) && near(numbers[1].toDouble(), longitude, 1e-5),
                         qPrintable(numbers.join(QLatin1Char(' '))));
            }
        }
        // The signs ExifTool's own combined reading gives.
        QVERIFY(near(position(path), place, 1e-5));
        // The engine reads the saved file alike.
        QVERIFY(!editor->hasEdits());
        QVERIFY2(near(read(*editor), place, 1e-5), qPrintable(describe(read(*editor))));
        // The reader that looks across the families must agree with the one for the family just
        // written.
        QVERIFY(near(gpsCoordinate(*editor), place, 1e-5));
    }

    // The combined setter writes the families the file's type takes, and only those.
    void combinedSetterChoosesFamilies_data()
    {
        // "written" names tags that must hold the new position, "untouched" tags of other families
        // that must read the same before and after.
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QStringList>("written");
        QTest::addColumn<QStringList>("untouched");
        QTest::newRow("image") << QStringLiteral("photo.jpg") << QStringList{"GPS:GPSLatitude"}
                               << QStringList{"XMP-exif:GPSLatitude", "Keys:GPSCoordinates"};
        QTest::newRow("movie") << QStringLiteral("movie.mp4") << QStringList{"Keys:GPSCoordinates", "UserData:GPSCoordinates"}
                               << QStringList{"XMP-exif:GPSLatitude", "GPS:GPSLatitude"};
        QTest::newRow("sidecar") << QStringLiteral("sidecar.xmp") << QStringList{"XMP-exif:GPSLatitude"}
                                 << QStringList{"GPS:GPSLatitude"};
    }

    void combinedSetterChoosesFamilies()
    {
        QFETCH(QString, fixture);
        QFETCH(QStringList, written);
        QFETCH(QStringList, untouched);
        const QString path = files_->copy(fixture);
        const auto editor = files_->open(path);
        // Taken before the edit, because the test asks for no change and not for absence. Tags
        // that don't exist read as "-" both times.
        const QString before = test::EndToEnd::read(path, untouched, true);
        const Coordinate place(-22.9068, -43.1729);
        QVERIFY(setGPSCoordinate(*editor, TypedValue(place)));
        QCOMPARE(files_->save({editor}), QString());
        // Each written tag holds the latitude (unsigned in EXIF), first of its numbers.
        for (const QString& name : written) {
            const QString numbers = test::EndToEnd::read(path, {name}, true);
            // Takes the part before the first space, which is the latitude in both the single tags
            // and the combined QuickTime one. A tag that wasn't written reads "-", converts to 0
            // and fails against 22.9068.
            QVERIFY2(near(std::abs(numbers.section(QLatin1Char(' '), 0, 0).toDouble()), 22.9068, 1e-5),
                     qPrintable(name + QLatin1Char(' ') + numbers));
        }
        QVERIFY(near(position(path), place, 1e-5));
        QCOMPARE(test::EndToEnd::read(path, untouched, true), before);
        QVERIFY(near(gpsCoordinate(*editor), place, 1e-5));
        // Writing the same place again stages nothing.
        QVERIFY(!setGPSCoordinate(*editor, TypedValue(place)));
    }

    // An altitude belongs to its place: a position that moves takes the old altitude away in
    // every family, while the same spot given again keeps it and stages nothing.
    void anAltitudeGoesWithItsPlace_data()
    {
        // The two numbers are the position each fixture already holds; the first half of the test
        // depends on them matching the file.
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QStringList>("altitudeTags");
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::newRow("EXIF") << QStringLiteral("photo.jpg") << QStringList{"GPS:GPSAltitude", "GPS:GPSAltitudeRef"} << 47.3769 << 8.5417;
        QTest::newRow("XMP") << QStringLiteral("sidecar.xmp") << QStringList{"XMP-exif:GPSAltitude", "XMP-exif:GPSAltitudeRef"}
                             << 43.2965 << 5.3698;
        QTest::newRow("QuickTime") << QStringLiteral("movie.mov") << QStringList{"Keys:GPSCoordinates", "UserData:GPSCoordinates"}
                                   << 40.6892 << -74.0445;
    }

    void anAltitudeGoesWithItsPlace()
    {
        QFETCH(QString, fixture);
        QFETCH(QStringList, altitudeTags);
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        const QString path = files_->copy(fixture);
        const auto editor = files_->open(path);
        // The fixture must start with an altitude, otherwise its later absence would prove
        // nothing.
        const std::optional<double> held = location(*editor)->altitude();
        QVERIFY(held);

        // The setter returns whether it changed something. Giving the same spot again must return
        // false, and the altitude stays since the place didn't move.
        QVERIFY(!setGPSCoordinate(*editor, TypedValue(Coordinate(latitude, longitude))));
        QVERIFY(!editor->hasEdits());

        const Coordinate elsewhere(-22.9068, -43.1729);
        QVERIFY(setGPSCoordinate(*editor, TypedValue(elsewhere)));
        // Gone as soon as the move is staged, before the save, so the old height is not shown with
        // the new place.
        QCOMPARE(location(*editor)->altitude(), std::optional<double>());
        QCOMPARE(files_->save({editor}), QString());
        QVERIFY(near(position(path), elsewhere, 1e-5));
        for (const QString& name : altitudeTags) {
            // EXIF and XMP keep the altitude in tags of their own, which must then read as "-". In
            // QuickTime it is the third number of the position tag, which itself remains.
            const QString read = test::EndToEnd::read(path, {name}, true);
            // A QuickTime position keeps two numbers: no third for an altitude.
            if (name.endsWith(u"GPSCoordinates"))
                QVERIFY2(read.split(QLatin1Char(' ')).size() == 2, qPrintable(name + u' ' + read));
            else
                QVERIFY2(read == u"-", qPrintable(name + u' ' + read));
        }
        QCOMPARE(location(*editor)->altitude(), std::optional<double>());
    }

    void readsFamiliesOfFixtures()
    {
        // The order given here fixes the indexes used below: movie, photo, sidecar.
        const Editors editors = files_->open({files_->copy(QStringLiteral("movie.mov")), files_->copy(QStringLiteral("photo.jpg")),
                                              files_->copy(QStringLiteral("sidecar.xmp"))});
        QCOMPARE(editors.size(), 3);
        const TagEditor& movie = *editors[0];
        const TagEditor& photo = *editors[1];
        const TagEditor& sidecar = *editors[2];

        QVERIFY(near(quicktimeGPSCoordinate(movie), {40.6892, -74.0445}));
        // With no EXIF or XMP position in the movie, the combined location that follows can take
        // its coordinate and altitude from QuickTime alone.
        QVERIFY(!exifGPSCoordinate(movie) && !xmpGPSCoordinate(movie));
        const std::optional<Location> movieLocation = location(movie);
        QVERIFY(movieLocation);
        QVERIFY(near(movieLocation->longitude(), -74.0445));
        QCOMPARE(movieLocation->altitude(), std::optional<double>(93));

        QVERIFY(near(exifGPSCoordinate(photo), {47.3769, 8.5417}));
        QCOMPARE(exifGPSLatitude(photo), std::optional<double>(47.3769));
        const std::optional<TextLocation> iptc = iptcTextLocation(photo);
        QVERIFY(iptc);
        QCOMPARE(iptc->city(), QStringLiteral("Zürich"));
        QCOMPARE(iptc->countryName(), QStringLiteral("Switzerland"));
        QCOMPARE(xmpTextLocation(photo)->city(), QStringLiteral("Zürich"));
        // The photo's location joins two sources: position and altitude from the GPS tags, the
        // city from the address texts.
        QCOMPARE(location(photo)->altitude(), std::optional<double>(408));
        QCOMPARE(location(photo)->city(), QStringLiteral("Zürich"));

        QVERIFY(near(xmpGPSCoordinate(sidecar), {43.2965, 5.3698}));
        QCOMPARE(location(sidecar)->altitude(), std::optional<double>(12));
        // Families a file doesn't carry read as nothing, not as empty values, so they can be told
        // apart with a plain truth test.
        QVERIFY(!iptcTextLocation(sidecar) && !xmpTextLocation(sidecar) && !exifGPSStamp(sidecar));
    }

    // A location writes its position, altitude, direction, date and address; texts too long for
    // IPTC are cut to fit there and kept whole in XMP. A later location without address or
    // altitude removes them, and keeps the date.
    void locationOnAnImage()
    {
        const QString path = files_->copy(QStringLiteral("photo.jpg"));
        const auto editor = files_->open(path);
        // 39 characters but 43 bytes in UTF-8, because the dash takes three bytes and the two
        // accented letters two each. That is over the 32 bytes IPTC allows for a sub-location, so
        // the text has to be cut.
        const QString longPlace = QStringLiteral("Tour Eiffel – Champ de Mars, côté Seine");
        const TextLocation address(longPlace, QStringLiteral("Avenue Anatole France"), QStringLiteral("5"),
                                   QStringLiteral("Paris"), QStringLiteral("Île-de-France"), QStringLiteral("75007"),
                                   QStringLiteral("France"), QStringLiteral("FR"));
        // Noon at two hours ahead of UTC. GPS time stamps are in UTC, so the file must hold
        // 10:00:00 on the same day.
        const QDateTime when(QDate(2024, 5, 1), QTime(12, 0), QTimeZone(2 * 3600));
        // Longitude, altitude and direction are all negative, and EXIF stores each of them without
        // a sign, so the three conversions are tried together.
        const Location place(48.8584, -2.2945, -35.5, when, -88.5, address);
        QVERIFY(setLocation(*editor, TypedValue(place)));
        QCOMPARE(files_->save({editor}), QString());

        const QStringList gps = test::EndToEnd::read(path, {"GPS:GPSLatitudeRef", "GPS:GPSLongitudeRef", "GPS:GPSAltitude",
                                                             "GPS:GPSAltitudeRef", "GPS:GPSImgDirection", "GPS:GPSImgDirectionRef",
                                                             "GPS:GPSDateStamp", "GPS:GPSTimeStamp"},
                                                        true)
                                    .split(QLatin1Char('\n'));
        // Longitude -2.2945 gives "W". Altitude -35.5 becomes 35.5 with reference 1, meaning below
        // sea level. Direction -88.5 is turned into the range from 0 to 360: 360 - 88.5 = 271.5,
        // with "T" for true north.
        QCOMPARE(gps, (QStringList{"N", "W", "35.5", "1", "271.5", "T", "2024:05:01", "10:00:00"}));

        const QStringList texts = test::EndToEnd::read(path, {"IPTC:Sub-location", "IPTC:City", "IPTC:Province-State",
                                                               "IPTC:Country-PrimaryLocationName", "IPTC:Country-PrimaryLocationCode",
                                                               "XMP-iptcCore:Location", "XMP-photoshop:City", "XMP-photoshop:State",
                                                               "XMP-photoshop:Country", "XMP-iptcCore:CountryCode"})
                                      .split(QLatin1Char('\n'));
        // The cut text must be a beginning of the original, fit into 32 bytes and still be longer
        // than 20 characters. The exact place of the cut is left open.
        QVERIFY2(longPlace.startsWith(texts[0]) && texts[0].size() > 20 && texts[0].toUtf8().size() <= 32, qPrintable(texts[0]));
        // The code given as "FR" is stored as the three-letter "FRA" in both families, and the XMP
        // location keeps the full text.
        QCOMPARE(texts.mid(1), (QStringList{"Paris", "Île-de-France", "France", "FRA", longPlace, "Paris", "Île-de-France",
                                            "France", "FRA"}));

        const std::optional<Location> read = location(*editor);
        QVERIFY(read);
        QVERIFY(near(read->latitude(), 48.8584) && near(read->longitude(), -2.2945));
        QCOMPARE(read->altitude(), std::optional<double>(-35.5));
        QCOMPARE(read->direction(), std::optional<double>(271.5));
        // QDateTime compares instants, so 10:00 UTC read from the file equals 12:00 at +02:00.
        QCOMPARE(read->date(), std::optional<QDateTime>(when));
        QCOMPARE(read->city(), QStringLiteral("Paris"));

        // This location has a position and nothing else. It takes away the address, altitude and
        // direction of the previous one.
        QVERIFY(setLocation(*editor, TypedValue(Location(47.0, 8.0))));
        QCOMPARE(files_->save({editor}), QString());
        // One line per tag in the order requested, "-" for each absent one. The date stamp is the
        // sole value that survives.
        QCOMPARE(test::EndToEnd::read(path, {"IPTC:City", "XMP-photoshop:City", "IPTC:Country-PrimaryLocationName", "GPS:GPSAltitude",
                                             "GPS:GPSImgDirection", "GPS:GPSDateStamp"}),
                 QStringLiteral("-\n-\n-\n-\n-\n2024:05:01"));
        QVERIFY(!iptcTextLocation(*editor));
    }

    void locationOnAMovie()
    {
        const QString path = files_->copy(QStringLiteral("movie.mp4"));
        const auto editor = files_->open(path);
        // The address carries a city, a country and a code; the parts given as nullopt are simply
        // not there. In a movie the texts go to XMP, since the checks below find them there.
        const Location place(51.50073, -0.12463, 12.0, std::nullopt, std::nullopt,
                             TextLocation(std::nullopt, std::nullopt, std::nullopt, QStringLiteral("London"), std::nullopt,
                                          std::nullopt, QStringLiteral("United Kingdom"), QStringLiteral("GB")));
        QVERIFY(setLocation(*editor, TypedValue(place)));
        QCOMPARE(files_->save({editor}), QString());
        // With an altitude given, the position tags hold a third number. Both blocks of the movie
        // must carry the same three.
        QCOMPARE(test::EndToEnd::read(path, {"Keys:GPSCoordinates", "UserData:GPSCoordinates"}, true),
                 QStringLiteral("51.50073 -0.12463 12\n51.50073 -0.12463 12"));
        QCOMPARE(test::EndToEnd::read(path, {"XMP-photoshop:City", "XMP-photoshop:Country", "XMP-iptcCore:CountryCode"}),
                 QStringLiteral("London\nUnited Kingdom\nGBR"));
    }

    // An editor over no file (the preset library's) takes a location into every family.
    void scratchEditorHoldsEveryFamily()
    {
        // Nothing is saved here. The test looks at the staged edits themselves, which is where
        // such an editor keeps its values.
        TagEditor scratch(TagStorage(TagStorageSource(QUrl::fromLocalFile(QStringLiteral("/")))));
        QVERIFY(setLocation(scratch, TypedValue(Location(-33.8568, 151.2153, 4.0, std::nullopt, std::nullopt,
                                                         TextLocation(QStringLiteral("Opera House"), std::nullopt, std::nullopt,
                                                                      QStringLiteral("Sydney"), QStringLiteral("NSW"),
                                                                      std::nullopt, QStringLiteral("Australia"),
                                                                      QStringLiteral("AUS"))))));
        const QList<TagEdit> edits = scratch.edits();
        // Indexes the edits by tag for the lookups below. An edit without text is stored as an
        // empty string, so deletions are checked separately on the list itself.
        QHash<TagName, QString> written;
        for (const TagEdit& edit : edits)
            written.insert(edit.tagName, edit.text().value_or(QString()));
        QCOMPARE(written.value(tag("GPS:GPSLatitudeRef")), QStringLiteral("S"));
        QCOMPARE(written.value(tag("XMP-exif:GPSLatitude")), QStringLiteral("-33.8568"));
        // The combined form puts a sign before each number: eight decimals for latitude and
        // longitude, three for the altitude, and a closing slash. EXIF splits the same latitude
        // into a number and "S", and XMP keeps it as -33.8568.
        QCOMPARE(written.value(tag("Keys:GPSCoordinates")), QStringLiteral("-33.85680000+151.21530000+4.000/"));
        QCOMPARE(written.value(tag("IPTC:City")), QStringLiteral("Sydney"));
        QCOMPARE(written.value(tag("XMP-iptcCore:Location")), QStringLiteral("Opera House"));
        // Nothing to remove from an empty editor.
        QVERIFY(std::none_of(edits.begin(), edits.end(), [](const TagEdit& edit) { return edit.isDeletion(); }));
    }

    // A list reads a value only when every file has it alike.
    void combinedReads()
    {
        // One fixture is copied three times into the same place, so each copy gets a name of its
        // own.
        const Editors photos = files_->open({files_->copy(QStringLiteral("photo.jpg"), QStringLiteral("a.jpg")),
                                             files_->copy(QStringLiteral("photo.jpg"), QStringLiteral("b.jpg")),
                                             files_->copy(QStringLiteral("photo.jpg"), QStringLiteral("c.jpg"))});
        QCOMPARE(photos.size(), 3);
        QVERIFY(near(gpsCoordinate(photos), {47.3769, 8.5417}));
        QCOMPARE(iptcTextLocation(photos)->city(), QStringLiteral("Zürich"));
        QVERIFY(location(photos));
        // An empty list has no common value and must read as nothing.
        QVERIFY(!gpsCoordinate(Editors()));

        // Flips just the sign of the third photo's longitude. Its latitude still agrees with the
        // others, so that alone can be read for the list, while longitude, coordinate and location
        // can't.
        QVERIFY(setExifGPSCoordinate(*photos[2], TypedValue(Coordinate(47.3769, -8.5417))));
        QVERIFY(!gpsCoordinate(photos) && !exifGPSCoordinate(photos) && !location(photos));
        QCOMPARE(exifGPSLatitude(photos), std::optional<double>(47.3769));
        QVERIFY(!exifGPSLongitude(photos));
        QCOMPARE(iptcTextLocation(photos)->city(), QStringLiteral("Zürich"));
        // One file with a different address is enough to leave the list without a common one.
        QVERIFY(photos[1]->clearValue(tag("IPTC:City")));
        QVERIFY(!iptcTextLocation(photos));

        // Files of three kinds, one place written into each one's own family.
        const Editors mixed{photos[0], files_->open(files_->copy(QStringLiteral("movie.mp4"))),
                            files_->open(files_->copy(QStringLiteral("sidecar.xmp")))};
        QVERIFY(!gpsCoordinate(mixed));
        const Coordinate london(51.50073, -0.12463);
        // A direct call on several files is one edition: one history flush naming all three.
        test::FlushRecorder flushes;
        // The list version stages the position in all three files, each in the family its type
        // takes.
        QVERIFY(setGPSCoordinate(mixed, TypedValue(london)));
        QCOMPARE(flushes.editions().size(), 1);
        QVERIFY(flushes.allWell());
        QCOMPARE(flushes.editions().first().entries().size(), 3);
        // The recorded edition can also tell that it touched location tags of these editors.
        QVERIFY(flushes.editions().first().hasLocationEditions(mixed));
        QVERIFY(near(gpsCoordinate(mixed), london));
        // The common position comes from different families, so asking for EXIF alone finds no
        // value shared by all three.
        QVERIFY(!exifGPSCoordinate(mixed));
        QCOMPARE(files_->save(mixed), QString());
        for (const auto& editor : mixed)
            QVERIFY(near(position(editor->source().url().toLocalFile()), london, 1e-5));
    }

    // Covers the two questions about GPS data, whether a file has some and whether some is edited,
    // on files with a position, without one, and with pending changes.
    void fileFilterQueries()
    {
        const QString bare = files_->copy(QStringLiteral("photo.jpg"), QStringLiteral("bare.jpg"));
        // Removes the whole GPS block outside the engine, so this copy opens without a position
        // and without pending edits.
        test::EndToEnd::exifTool({QStringLiteral("-GPS:all="), bare});
        const Editors editors = files_->open({files_->copy(QStringLiteral("photo.jpg")), files_->copy(QStringLiteral("movie.mp4")),
                                              files_->copy(QStringLiteral("sidecar.xmp")), bare});
        QCOMPARE(editors.size(), 4);
        for (int i = 0; i < 4; ++i) {
            // True for the movie and the sidecar as well, although their positions aren't in EXIF:
            // GPS values of the other families count too. Index 3 is the stripped photo.
            QCOMPARE(hasOneOrMoreExifLocationValues(*editors[i]), i < 3);
            QVERIFY(!oneOrMoreExifLocationTagsAreEdited(*editors[i]));
        }
        TagEditor& bareEditor = *editors[3];
        QVERIFY(setGPSCoordinate(bareEditor, TypedValue(Coordinate(1.5, 2.5))));
        // A pending position already counts as present; it doesn't have to be saved first.
        QVERIFY(oneOrMoreExifLocationTagsAreEdited(bareEditor) && hasOneOrMoreExifLocationValues(bareEditor));
        // An address is no GPS location.
        TagEditor& photo = *editors[0];
        QVERIFY(photo.setValue(QStringLiteral("Bern"), tag("IPTC:City")));
        QVERIFY(!oneOrMoreExifLocationTagsAreEdited(photo));
        // Staged deletions count as edits, yet the values they remove no longer count as present.
        // So the photo is now edited and without a location.
        for (const TagName& name : LocationTagNames::exifLocationTagNames())
            photo.clearValue(name);
        QVERIFY(oneOrMoreExifLocationTagsAreEdited(photo));
        QVERIFY(!hasOneOrMoreExifLocationValues(photo));
    }

    void autocompleteAddressFromPosition()
    {
        auto geocoder = std::make_shared<FakeGeocoder>();
        // The calls below name no geocoder, so they use the one installed here.
        Geocoder::setShared(geocoder);
        const QString path = files_->copy(QStringLiteral("photo.jpg"));
        const auto editor = files_->open(path);

        // The photo lies at 47.3769, 8.5417, exactly the fake's place. A completed run has nothing
        // to report, so it yields no message.
        QCOMPARE(autocompleteUsingEXIFCoordinate(*editor), AutocompleteResult::completed);
        QVERIFY(!autocompleteMessage(*editor, AutocompleteResult::completed));
        QCOMPARE(files_->save({editor}), QString());
        // Only what was missing: the file's city stays, the sub-location, state and code are added.
        QCOMPARE(test::EndToEnd::read(path, {"IPTC:Sub-location", "IPTC:City", "IPTC:Province-State",
                                             "IPTC:Country-PrimaryLocationCode", "XMP-iptcCore:Location",
                                             "XMP-photoshop:State", "XMP-iptcCore:CountryCode"}),
                 QStringLiteral("Limmatquai\nZürich\nZürich\nCHE\nLimmatquai\nZürich\nCHE"));
        // A second run finds the same place but no gap left to fill, which is told apart from not
        // finding a place.
        QCOMPARE(autocompleteUsingEXIFCoordinate(*editor), AutocompleteResult::unchanged);
        // The file has no XMP position to start from.
        QCOMPARE(autocompleteUsingXMPCoordinate(*editor), AutocompleteResult::nothingToComplete);

        // Moves the photo out of the range the fake answers for. The pending position is used,
        // without a save in between.
        QVERIFY(setExifGPSCoordinate(*editor, TypedValue(Coordinate(-1.0, -1.0))));
        QCOMPARE(autocompleteUsingEXIFCoordinate(*editor), AutocompleteResult::notFound);
        const std::optional<TaskMessage> message = autocompleteMessage(*editor, AutocompleteResult::notFound);
        QVERIFY(message);
        QCOMPARE(message->reason.key, QStringLiteral("AutocompleteNotFoundWarning"));
    }

    void autocompletePositionFromAddress()
    {
        // Handed over as an argument in this test and not installed as the shared one.
        auto geocoder = std::make_shared<FakeGeocoder>();
        const QString path = files_->copy(QStringLiteral("photo.jpg"));
        // Without this the photo would already have a position, and there would be nothing for its
        // address to complete.
        test::EndToEnd::exifTool({QStringLiteral("-GPS:all="), path});
        const auto editor = files_->open(path);
        QVERIFY(!gpsCoordinate(*editor));

        // The IPTC address fills in the missing position. The XMP address then leads to the same
        // place, but the pending position is already there, so the second call changes nothing.
        QCOMPARE(autocompleteUsingIPTCAddress(*editor, geocoder), AutocompleteResult::completed);
        QCOMPARE(autocompleteUsingXMPAddress(*editor, geocoder), AutocompleteResult::unchanged);
        QCOMPARE(files_->save({editor}), QString());
        QCOMPARE(test::EndToEnd::read(path, {"GPS:GPSLatitudeRef", "GPS:GPSLongitudeRef"}, true), QStringLiteral("N\nE"));
        QVERIFY(near(*test::EndToEnd::number(path, QStringLiteral("Composite:GPSLatitude")), 47.3769, 1e-5));
        // A sidecar holds no IPTC address.
        const auto sidecar = files_->open(files_->copy(QStringLiteral("sidecar.xmp")));
        QCOMPARE(autocompleteUsingIPTCAddress(*sidecar, geocoder), AutocompleteResult::nothingToComplete);
    }

    // Without a geocoder nothing is asked, nothing changes, and the result says why.
    void autocompleteWithoutGeocoder()
    {
        const auto photo = files_->open(files_->copy(QStringLiteral("photo.jpg")));
        const auto movie = files_->open(files_->copy(QStringLiteral("movie.mp4")));
        QCOMPARE(autocompleteUsingEXIFCoordinate(*photo), AutocompleteResult::noGeocoder);
        QCOMPARE(autocompleteUsingIPTCAddress(*photo), AutocompleteResult::noGeocoder);
        QCOMPARE(autocompleteUsingXMPAddress(*photo), AutocompleteResult::noGeocoder);
        QCOMPARE(autocompleteUsingQuickTimeCoordinate(*movie), AutocompleteResult::noGeocoder);
        // The missing geocoder must be noticed before any edit is staged.
        QVERIFY(!photo->hasEdits() && !movie->hasEdits());
        const std::optional<TaskMessage> message = autocompleteMessage(*photo, AutocompleteResult::noGeocoder);
        QVERIFY(message);
        QCOMPARE(message->severity, TaskMessage::Severity::warning);
        QCOMPARE(message->reason.key, QStringLiteral("AutocompleteNoGeocoderWarning"));
        QCOMPARE(message->filePath, photo->source().url().toLocalFile());

        // Installed, the shared one serves the movie's position.
        auto geocoder = std::make_shared<FakeGeocoder>();
        Geocoder::setShared(geocoder);
        // The movie's position is outside the fake's range, so nothing is found. The single
        // counted call shows that the shared geocoder was asked this time.
        QCOMPARE(autocompleteUsingQuickTimeCoordinate(*movie), AutocompleteResult::notFound);
        QCOMPARE(geocoder->calls.load(), 1);
    }

private:
    // An optional, so that init() can create the files and cleanup() can drop them around each
    // test while the test object itself lives on.
    std::optional<test::EndToEnd> files_;
};

// Gives the test program an event loop without a GUI. As the class is defined in a source file,
// its moc output has to be included after it.
QTEST_GUILESS_MAIN(TagEditorLocationTest)
#include "TagEditorLocationTest.moc"
