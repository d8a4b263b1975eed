/*
 * Checks, with the ExifTool installed on the machine, how the tag list is built, looked up, cached
 * and reported when it fails. initTestCase builds one database without a cache; later tests only
 * read it, to look up tags or to compare with what load returns. Tests of caching and failure call
 * load with their own cache file in the shared temporary folder and, where needed, a shell script
 * in ExifTool's place, then judge the result by origin and errorString. A cache file name belongs
 * to one test, since a leftover file would change what load does in another.
 */
#include "engine/ostrak/TagDatabase.h"
#include "engine/ostrak/TagDatabaseCache.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using ostrak::TagDatabase;
using ostrak::TagDatabaseCache;
using ostrak::TagItem;
using ostrak::TagName;
using ostrak::TagStream;
using ostrak::TagType;

namespace {

// A stand-in for ExifTool that reports another version and forwards everything else.
void writeExifToolWrapper(const QString& path, const QString& version, const QString& listCommand = QString())
{
    QFile file(path);
    // QVERIFY expands to a plain return on failure, so it can only stand in a function that
    // returns void; that is why the helper gives no path or success flag back.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    const QString exifTool = QStandardPaths::findExecutable(QStringLiteral("exiftool"));
    // The version lands unquoted after echo, so a caller can append shell commands that run on
    // -ver only: "12.57; sleep 0.4; exit 5" prints the version, waits and leaves with 5 before the
    // script's own exit 0. Both texts are filled in by one arg call, so a percent sign inside the
    // list command is not taken for a placeholder.
    file.write(QStringLiteral("#!/bin/sh\nif [ \"$1\" = \"-ver\" ]; then echo %1; exit 0; fi\n%2\n")
                   .arg(version, listCommand.isEmpty() ? QStringLiteral("exec '%1' \"$@\"").arg(exifTool) : listCommand)
                   .toUtf8());
    // Closed before anyone runs it: closing flushes the buffered text, and Linux refuses to
    // execute a file that is still open for writing.
    file.close();
    QVERIFY(file.setPermissions(file.permissions() | QFileDevice::ExeOwner));
}

} // namespace

class TagDatabaseTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Assigned once in initTestCase and only read after that, so the tests can share it and still
    // run singly or in another order.
    TagDatabase fresh_;

    // Ties a cache file in the temporary folder to the program to ask. By default that is the bare
    // name exiftool, which has to be found through the search path; tests that replace ExifTool
    // pass a full path instead.
    TagDatabase::Options options(const QString& cacheName, const QString& program = QStringLiteral("exiftool")) const
    {
        TagDatabase::Options options;
        options.exifToolProgram = program;
        options.cacheFilePath = dir_.filePath(cacheName);
        return options;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        // build is given a cache path all the same, so that the check below can show that it
        // leaves no file there; storing the list is the business of load.
        fresh_ = TagDatabase::build(options(QStringLiteral("unused.bin")));
        QVERIFY2(fresh_.origin() == TagDatabase::Origin::ExifTool, qPrintable(fresh_.errorString()));
        QVERIFY(!QFile::exists(dir_.filePath(QStringLiteral("unused.bin"))));
    }

    void freshBuildHoldsExifToolsWholeTagList()
    {
        QVERIFY(fresh_.tableCount() > 1000);
        QVERIFY(fresh_.allItems().size() > 20000);
        // Ties the run to one ExifTool release. The counts above are lower bounds, but a different
        // installed version fails here and needs this text changed.
        QCOMPARE(fresh_.exifToolVersion(), QStringLiteral("12.57"));
        // A set drops repeated names, so equal sizes prove that no name occurs twice. Two entries
        // for one group and name would leave the set one short.
        QSet<TagName> names;
        for (const TagItem& item : fresh_.allItems())
            names.insert(item.tagName());
        QCOMPARE(names.size(), fresh_.allItems().size()); // one item per group and name
    }

    // Each row gives a tag and the type, flags and title expected for it. The types are the
    // database's own, finer than text or number: a date may be datetime, datetimez, date,
    // partialdate or digitsdate, depending on the tag.
    void knownItemsHaveTheirTypeAndFlags_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("writable");
        QTest::addColumn<bool>("sequence");
        QTest::addColumn<QString>("title");

        QTest::newRow("orientation") << "IFD0" << "Orientation" << "int16u" << true << false << "Orientation";
        QTest::newRow("date original") << "ExifIFD" << "DateTimeOriginal" << "datetime" << true << false << "Date/Time Original";
        QTest::newRow("gps date stamp") << "GPS" << "GPSDateStamp" << "partialdate" << true << false << "GPS Date Stamp";
        QTest::newRow("gps time stamp") << "GPS" << "GPSTimeStamp" << "partialtime" << true << false << "GPS Time Stamp";
        QTest::newRow("gps speed") << "GPS" << "GPSSpeed" << "real" << true << false << "GPS Speed";
        // The type called speed belongs to exposure times; GPSSpeed in the row above is a plain
        // real.
        QTest::newRow("exposure time") << "ExifIFD" << "ExposureTime" << "speed" << true << false << "Exposure Time";
        QTest::newRow("gps latitude, three numbers") << "GPS" << "GPSLatitude" << "string" << true << false << "GPS Latitude";
        QTest::newRow("image description") << "IFD0" << "ImageDescription" << "longstring" << true << false << "Image Description";
        QTest::newRow("iptc date") << "IPTC" << "DateCreated" << "digitsdate" << true << false << "Date Created";
        QTest::newRow("iptc time") << "IPTC" << "TimeCreated" << "digitstime" << true << false << "Time Created";
        QTest::newRow("iptc keywords") << "IPTC" << "Keywords" << "string" << true << true << "Keywords";
        // The hyphen is part of the listed name. The lookup must not cut it off as a language
        // suffix, as it has to for ItemList:Title-fra-FR further down.
        QTest::newRow("iptc country") << "IPTC" << "Country-PrimaryLocationCode" << "country" << true << false << "Country-Primary Location Code";
        QTest::newRow("xmp subject") << "XMP-dc" << "Subject" << "string" << true << true << "Subject";
        QTest::newRow("xmp date") << "XMP-xmp" << "CreateDate" << "date" << true << false << "Create Date";
        QTest::newRow("xmp boolean") << "XMP-xmpRights" << "Marked" << "boolean" << true << false << "Marked";
        QTest::newRow("keys gps") << "Keys" << "GPSCoordinates" << "string" << true << false << "GPS Coordinates";
        QTest::newRow("keys creation date") << "Keys" << "CreationDate" << "datetimez" << true << false << "Creation Date";
        QTest::newRow("movie create date") << "QuickTime" << "CreateDate" << "datetimez" << true << false << "Create Date";
        QTest::newRow("cover art") << "ItemList" << "CoverArt" << "base64image" << true << false << "Cover Art";
        QTest::newRow("item list title, writable variant kept") << "ItemList" << "Title" << "string" << true << false << "Title";
        QTest::newRow("item list free date") << "ItemList" << "ContentCreateDate" << "date" << true << false << "Content Create Date";
        QTest::newRow("item list season") << "ItemList" << "TVSeason" << "int32u" << true << false << "TV Season";
        QTest::newRow("file name") << "System" << "FileName" << "string" << true << false << "File Name";
        QTest::newRow("file path") << "System" << "FilePath" << "string" << false << false << "File Path";
        // The title cannot be derived from the name: FileModifyDate would not give "File
        // Modification Date/Time".
        QTest::newRow("file date") << "System" << "FileModifyDate" << "datetimez" << true << false << "File Modification Date/Time";
        // The two flags are independent: this tag holds several values yet cannot be written,
        // while Keywords and Subject above are both in sequence and writable.
        QTest::newRow("movie credits") << "XML" << "Cast" << "string" << false << true << "Cast";
    }

    void knownItemsHaveTheirTypeAndFlags()
    {
        QFETCH(QString, group);
        QFETCH(QString, name);
        QFETCH(QString, type);
        QFETCH(bool, writable);
        QFETCH(bool, sequence);
        QFETCH(QString, title);
        const auto item = fresh_.item(TagName(group, name));
        // Has to come before the accesses below, which need an item to be there; a failed check
        // leaves the function at once.
        QVERIFY(item);
        QCOMPARE(item->tagName(), TagName(group, name));
        QCOMPARE(item->type().rawValue(), type);
        QCOMPARE(item->isWritable(), writable);
        QCOMPARE(item->isInSequence(), sequence);
        QCOMPARE(item->title(), title);
        // Guards against a made-up item passing for a listed one: a fallback carries the name
        // asked for too, so the name check alone would not tell them apart.
        QVERIFY(!item->isFallback());
    }

    void enumeratedValuesKeepExifToolsOrder()
    {
        const auto orientation = fresh_.item(TagName(QStringLiteral("IFD0"), QStringLiteral("Orientation")));
        QVERIFY(orientation);
        QCOMPARE(orientation->choices().size(), 8);
        // Values start at 1 and indexes at 0, so index i holds value i + 1: index 0 is "1" and
        // index 7 is "8".
        for (int i = 0; i < 8; ++i)
            QCOMPARE(orientation->choices()[i].first, QString::number(i + 1));
        QCOMPARE(orientation->descriptionOfValue(QStringLiteral("1")), QStringLiteral("Horizontal (normal)"));
        // Index 2 is the third choice, value "3"; index and value must not be mixed up here.
        QCOMPARE(orientation->descriptionAtIndex(2), QStringLiteral("Rotate 180"));
        QCOMPARE(orientation->indexOfValue(QStringLiteral("8")), 7);
        // Descriptions are matched without regard to case: the lower-case text still finds value
        // "6".
        QCOMPARE(orientation->valueOfDescription(QStringLiteral("rotate 90 cw")), QStringLiteral("6"));
        // Just past either end of the range the answer is nullopt: "9" follows the last value "8",
        // and index 8 follows the last index 7.
        QCOMPARE(orientation->indexOfValue(QStringLiteral("9")), std::nullopt);
        QCOMPARE(orientation->descriptionAtIndex(8), std::nullopt);

        // ExifTool lists some tags with two value lists (one per variant): each value once.
        for (const TagItem& item : fresh_.allItems()) {
            QSet<QString> values;
            for (const auto& choice : item.choices())
                values.insert(choice.first);
            QVERIFY2(values.size() == item.choices().size(), qPrintable(item.tagName().rawValue()));
        }
    }

    // Names as ExifTool reports them for a file, which the list does not hold in this form:
    // numbered tracks, further image directories, copies and language variants. The type expected
    // is that of the listed tag they repeat.
    void reportedGroupsFindTheItemTheyRepeat_data()
    {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("type");
        QTest::newRow("numbered track, template group") << "Track1:MediaCreateDate" << "datetimez";
        QTest::newRow("numbered track, movie group") << "Track2:HandlerType" << "string";
        QTest::newRow("thumbnail directory") << "IFD1:Orientation" << "int16u";
        QTest::newRow("duplicate copy") << "Track1:Copy1:TrackCreateDate" << "datetimez";
        QTest::newRow("language variant") << "ItemList:Title-fra-FR" << "string";
        QTest::newRow("xmp language variant") << "XMP-dc:Description-de" << "longstring";
    }

    void reportedGroupsFindTheItemTheyRepeat()
    {
        QFETCH(QString, raw);
        QFETCH(QString, type);
        // Parsed from the raw text, because a name such as Track1:Copy1:TrackCreateDate has more
        // parts than the group and name that the two-argument constructor takes.
        const TagName name = TagName::fromRawValue(raw);
        const auto item = fresh_.item(name);
        QVERIFY(item);
        // The item comes back under the name that was asked for, not under that of the listed tag
        // it was found through, so a caller can keep using it as a key for the reported tag.
        QCOMPARE(item->tagName(), name);
        QCOMPARE(item->type().rawValue(), type);
    }

    void unknownTagsFallBack()
    {
        const TagName unknown(QStringLiteral("Keys"), QStringLiteral("NoSuchTag"));
        QVERIFY(!fresh_.item(unknown));
        // A numbered track is mapped to listed groups, but that must not turn an unknown name into
        // a hit.
        QVERIFY(!fresh_.item(TagName(QStringLiteral("Track1"), QStringLiteral("NoSuchTag"))));
        // Where item gives nothing, itemOrFallback makes an item up: a read-only string under the
        // name asked for, with the tag's name as its title.
        const TagItem fallback = fresh_.itemOrFallback(unknown);
        QVERIFY(fallback.isFallback());
        QCOMPARE(fallback.tagName(), unknown);
        QCOMPARE(fallback.type(), TagType(TagType::String));
        QVERIFY(!fallback.isWritable());
        QCOMPARE(fallback.title(), QStringLiteral("NoSuchTag"));
    }

    void streamsGatherTheirFamilies()
    {
        const QList<TagItem> keys = fresh_.items(TagStream(QStringLiteral("Keys")));
        QVERIFY(keys.size() > 50);
        // The Keys stream is a single group, so the group itself is compared. The QuickTime stream
        // below spans several groups, Keys and QuickTime among them, and is held together by the
        // family 0 group instead.
        for (const TagItem& item : keys)
            QCOMPARE(item.tagName().group(), QStringLiteral("Keys"));

        const QList<TagItem> quickTime = fresh_.items(TagStream::streamQuickTime());
        // contains compares by tag name only, so the fallback variant is enough here: even a
        // made-up item would match only if the stream lists that name.
        QVERIFY(quickTime.contains(fresh_.itemOrFallback(TagName(QStringLiteral("Keys"), QStringLiteral("Title")))));
        QVERIFY(quickTime.contains(fresh_.itemOrFallback(TagName(QStringLiteral("QuickTime"), QStringLiteral("CreateDate")))));
        for (const TagItem& item : quickTime)
            QCOMPARE(item.family0Group(), QStringLiteral("QuickTime"));

        const QList<TagItem> xmp = fresh_.items(TagStream::streamXMP());
        QVERIFY(xmp.size() > 1000);
        QVERIFY(xmp.contains(fresh_.itemOrFallback(TagName(QStringLiteral("XMP-dc"), QStringLiteral("Subject")))));
        QVERIFY(fresh_.items(TagStream(QStringLiteral("NoSuchStream"))).isEmpty());
        // A stream added to allCases without tags behind it fails here, and the message names it.
        for (const TagStream& stream : TagStream::allCases())
            QVERIFY2(!fresh_.items(stream).isEmpty(), qPrintable(stream.name()));
    }

    void cacheReadsBackWhatWasBuilt()
    {
        const TagDatabase::Options cached = options(QStringLiteral("round-trip.bin"));
        // No cache file exists yet under this name, so the first load must ask ExifTool and store
        // the list; the second, with equal options, must find it.
        const TagDatabase first = TagDatabase::load(cached);
        QCOMPARE(first.origin(), TagDatabase::Origin::ExifTool);
        QVERIFY(first.errorString().isEmpty());
        const TagDatabase second = TagDatabase::load(cached);
        QCOMPARE(second.origin(), TagDatabase::Origin::Cache);
        QCOMPARE(second.exifToolVersion(), fresh_.exifToolVersion());
        QCOMPARE(second.tableCount(), fresh_.tableCount());
        // The sizes are compared first because the loop below uses one index for both lists; a
        // shorter second list would be read past its end.
        QCOMPARE(second.allItems().size(), fresh_.allItems().size());
        // isIdenticalTo rather than ==, since == looks at the tag name only and would miss a type,
        // title or choice lost on the way through the file. The order of the items has to survive
        // too.
        for (qsizetype i = 0; i < fresh_.allItems().size(); ++i)
            QVERIFY2(second.allItems()[i].isIdenticalTo(fresh_.allItems()[i]),
                     qPrintable(fresh_.allItems()[i].tagName().rawValue()));
    }

    // The number in each row selects a case of the switch in the test function; a new row needs
    // its own case there, or the file stays whole and the read succeeds.
    void damagedCacheIsRejected_data()
    {
        QTest::addColumn<int>("damage");
        QTest::newRow("empty file") << 0;
        QTest::newRow("cut in half") << 1;
        QTest::newRow("one byte changed") << 2;
        QTest::newRow("other file") << 3;
        QTest::newRow("other format version") << 4;
    }

    void damagedCacheIsRejected()
    {
        QFETCH(int, damage);
        const QString path = dir_.filePath(QStringLiteral("damaged.bin"));
        // Written directly through the cache class, without load or ExifTool: a stamp, a version,
        // a table count and the first 500 items. These need not agree with each other, as only
        // reading back matters here.
        QVERIFY(TagDatabaseCache::write(path, {QStringLiteral("stamp"), {QStringLiteral("12.57"), 3, fresh_.allItems().mid(0, 500)}}, nullptr));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray bytes = file.readAll();
        file.close();
        // Shows that the file is good before it is harmed, so a refusal later can only come from
        // the damage.
        QVERIFY(TagDatabaseCache::read(path, nullptr));
        switch (damage) {
        case 0: bytes.clear(); break;
        case 1: bytes.truncate(bytes.size() / 2); break;
        // Flips a single bit in the middle and leaves the length as it was, so neither a size
        // check nor a look at the start of the file would notice it.
        case 2: bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x20); break;
        case 3: bytes = QByteArrayLiteral("<?xml version='1.0'?><taginfo/>"); break;
        // The index is bound to the layout of the cache file: if the header changes, this row has
        // to follow, or it no longer tests a different format version.
        case 4: bytes[8] = char(bytes[8] + 1); break;
        }
        // The same QFile is opened again, which works only because it was closed after reading.
        // Truncating matters for the shorter variants, whose old tail would otherwise remain
        // behind the new bytes.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        QString error;
        QVERIFY(!TagDatabaseCache::read(path, &error));
        // A refusal has to come with a reason; callers that do not want it pass nullptr, as above.
        QVERIFY(!error.isEmpty());
    }

    void damagedCacheIsRebuilt()
    {
        const TagDatabase::Options cached = options(QStringLiteral("rebuilt.bin"));
        QFile file(cached.cacheFilePath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 4096 bytes that are no cache at all, lying where load looks first.
        file.write(QByteArray(4096, 'x'));
        file.close();
        const TagDatabase rebuilt = TagDatabase::load(cached);
        QCOMPARE(rebuilt.origin(), TagDatabase::Origin::ExifTool);
        QCOMPARE(rebuilt.allItems().size(), fresh_.allItems().size());
        // The load succeeded, yet errorString is not empty: it names the cache file that could not
        // be used. A filled errorString therefore does not mean there is no database; origin tells
        // that.
        QVERIFY2(rebuilt.errorString().contains(cached.cacheFilePath), qPrintable(rebuilt.errorString()));
        // The rebuilt list has replaced the damaged file, so the next load needs no ExifTool list.
        QCOMPARE(TagDatabase::load(cached).origin(), TagDatabase::Origin::Cache);
    }

    // Both sets of options share one cache file and differ in the program. The steps build on each
    // other: the real ExifTool fills the cache, version 99.01 replaces it, a newer date alone
    // keeps it, and 99.02 replaces it again. Moving a step changes the origin expected from the
    // ones after it.
    void newExifToolVersionRebuilds()
    {
        const QString wrapper = dir_.filePath(QStringLiteral("exiftool-wrapper"));
        const TagDatabase::Options real = options(QStringLiteral("versions.bin"));
        const TagDatabase::Options wrapped = options(QStringLiteral("versions.bin"), wrapper);
        QCOMPARE(TagDatabase::load(real).origin(), TagDatabase::Origin::ExifTool);

        writeExifToolWrapper(wrapper, QStringLiteral("99.01"));
        const TagDatabase upgraded = TagDatabase::load(wrapped);
        QCOMPARE(upgraded.origin(), TagDatabase::Origin::ExifTool);
        QCOMPARE(upgraded.exifToolVersion(), QStringLiteral("99.01"));
        QCOMPARE(TagDatabase::load(wrapped).origin(), TagDatabase::Origin::Cache);

        // Reinstalled with the same version: the cache stays, under the program's new date.
        QFile program(wrapper);
        // setFileTime needs an open file, and ReadWrite opens it without emptying it; WriteOnly
        // would wipe the script.
        QVERIFY(program.open(QIODevice::ReadWrite));
        // A minute ahead, so the date surely differs from the one the script got when written
        // moments ago, even where file times are coarse.
        QVERIFY(program.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
        program.close();
        const TagDatabase reinstalled = TagDatabase::load(wrapped);
        QCOMPARE(reinstalled.origin(), TagDatabase::Origin::Cache);
        QCOMPARE(reinstalled.exifToolVersion(), QStringLiteral("99.01"));

        writeExifToolWrapper(wrapper, QStringLiteral("99.02"));
        const TagDatabase again = TagDatabase::load(wrapped);
        QCOMPARE(again.origin(), TagDatabase::Origin::ExifTool);
        QCOMPARE(again.exifToolVersion(), QStringLiteral("99.02"));
    }

    void missingOrBrokenExifToolIsNeverFatal()
    {
        const QString missing = dir_.filePath(QStringLiteral("no-such-exiftool"));
        const TagDatabase none = TagDatabase::load(options(QStringLiteral("missing.bin"), missing));
        QCOMPARE(none.origin(), TagDatabase::Origin::Unavailable);
        QVERIFY(none.allItems().isEmpty());
        QVERIFY(none.errorString().contains(QStringLiteral("ExifTool")));
        QVERIFY(none.itemOrFallback(TagName(QStringLiteral("IFD0"), QStringLiteral("Make"))).isFallback());
        // Nothing was listed, so nothing may be stored: an empty cache would later pass for
        // ExifTool's answer.
        QVERIFY(!QFile::exists(dir_.filePath(QStringLiteral("missing.bin"))));

        // A list cut short is refused, not half used.
        const QString broken = dir_.filePath(QStringLiteral("broken-exiftool"));
        // In a shell pipeline the exit status is that of the last command, here head, which ends
        // well. The missing rest can thus be noticed only in the list itself, not from an exit
        // code.
        writeExifToolWrapper(broken, QStringLiteral("12.57"),
                             QStringLiteral("exec '%1' \"$@\" | head -c 100000").arg(QStandardPaths::findExecutable(QStringLiteral("exiftool"))));
        const TagDatabase cut = TagDatabase::load(options(QStringLiteral("broken.bin"), broken));
        QCOMPARE(cut.origin(), TagDatabase::Origin::Unavailable);
        QVERIFY2(cut.errorString().contains(QStringLiteral("ends early")), qPrintable(cut.errorString()));

        // With a cache at hand, the last list ExifTool gave is used.
        const TagDatabase::Options cached = options(QStringLiteral("kept.bin"));
        QCOMPARE(TagDatabase::load(cached).origin(), TagDatabase::Origin::ExifTool);
        // Only the program differs from the load before, so the cache file just written is the one
        // at hand.
        TagDatabase::Options gone = cached;
        gone.exifToolProgram = missing;
        const TagDatabase kept = TagDatabase::load(gone);
        QCOMPARE(kept.origin(), TagDatabase::Origin::Cache);
        QCOMPARE(kept.allItems().size(), fresh_.allItems().size());
        // The old list is usable, but the caller still learns that ExifTool could not be asked.
        QVERIFY(!kept.errorString().isEmpty());
    }

    void failuresSayWhy_data()
    {
        QTest::addColumn<QString>("version");     // what the stand-in gives for -ver; empty: no stand-in
        QTest::addColumn<QString>("listCommand"); // how it answers -listx
        QTest::addColumn<QString>("program");     // without a stand-in: the program asked for
        QTest::addColumn<int>("failure");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("shown"); // in the message's arguments or detail
        QTest::addColumn<bool>("watched");  // asked every tenth of a second whether the list is still wanted

        using F = TagDatabase::Failure;
        QTest::newRow("not installed") << QString() << QString() << u"corvelle-no-such-exiftool"_qs
                                       << int(F::NotInstalled) << u"TagDatabaseNotInstalledReason"_qs << QString() << false;
        QTest::newRow("cannot start") << QString() << QString() << u"not-executable"_qs << int(F::NotStarted)
                                      << u"TagDatabaseNotStartedReason"_qs << u"not-executable"_qs << false;
        QTest::newRow("too old") << u"9.51"_qs << QString() << QString() << int(F::TooOld)
                                 << u"TagDatabaseTooOldReason"_qs << u"9.51"_qs << false;
        // The script sends itself the signal: $$ is the shell's own process number. It ends
        // without an exit code, so the message has to say killed instead.
        QTest::newRow("killed") << u"12.57"_qs << u"kill -KILL $$"_qs << QString() << int(F::Stopped)
                                << u"TagDatabaseStoppedReason"_qs << u"killed"_qs << false;
        // What the program wrote to its error channel must reach the message behind the exit code,
        // as "exit code 4: Cannot read the tables".
        QTest::newRow("error") << u"12.57"_qs << u"echo 'Cannot read the tables' >&2; exit 4"_qs << QString()
                               << int(F::Stopped) << u"TagDatabaseStoppedReason"_qs << u"exit code 4: Cannot read the tables"_qs << false;
        QTest::newRow("no version") << u"unknown"_qs << QString() << QString() << int(F::BadOutput)
                                    << u"TagDatabaseBadOutputReason"_qs << u"unknown"_qs << false;
        // A program that fails only after a while, with the list's loader watching: the short waits
        // that ran out before it ended do not make its failure a silence.
        QTest::newRow("slow version error") << u"12.57; sleep 0.4; echo 'Bad tables' >&2; exit 5"_qs << QString() << QString()
                                            << int(F::Stopped) << u"TagDatabaseStoppedReason"_qs
                                            << u"exit code 5: Bad tables"_qs << true;
    }

    void failuresSayWhy()
    {
        QFETCH(QString, version);
        QFETCH(QString, listCommand);
        QFETCH(QString, program);
        QFETCH(int, failure);
        QFETCH(QString, key);
        QFETCH(QString, shown);
        QFETCH(bool, watched);
        QString path = program;
        if (!version.isEmpty()) {
            path = dir_.filePath(QStringLiteral("stand-in-") + QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')));
            writeExifToolWrapper(path, version, listCommand);
        } else if (program == u"not-executable") {
            // A newly created file has no execute permission, and none is added here, so the
            // program is found but cannot be started. The QFile closes at the end of this block,
            // before load runs.
            path = dir_.filePath(program);
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("#!/bin/sh\n");
        }
        TagDatabase::Options given = options(QStringLiteral("failing.bin"), path);
        if (watched)
            given.abandoned = [] { return false; };
        const TagDatabase database = TagDatabase::load(given);
        QCOMPARE(database.origin(), TagDatabase::Origin::Unavailable);
        QCOMPARE(int(database.failure()), failure);
        const ostrak::ExifToolMessage message = database.failureMessage();
        QCOMPARE(message.key(), key);
        // Detail and arguments are searched together, so a row need not say which of the two
        // carries its text.
        QStringList said{message.detail()};
        for (const QVariant& argument : message.arguments())
            said << argument.toString();
        QVERIFY2(said.join(QLatin1Char('|')).contains(shown), qPrintable(said.join(QLatin1Char('|'))));
        // All rows use this one cache file. If a failed load left something there, the next row
        // could be answered from the cache and would no longer see its failure.
        QVERIFY(!QFile::exists(dir_.filePath(QStringLiteral("failing.bin"))));
    }

    void unwritableCacheFolderStillGivesTheDatabase()
    {
        // A file where the cache folder should be: no folder can be made there, not even by root.
        const QString blocker = dir_.filePath(QStringLiteral("not-a-folder"));
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // The program is left at the default of Options; only the cache path is out of reach.
        TagDatabase::Options readOnly;
        readOnly.cacheFilePath = blocker + QStringLiteral("/tag-database.bin");
        const TagDatabase database = TagDatabase::load(readOnly);
        // Failing to store the list must not cost the caller the list: origin and size are those
        // of a normal load, and the failure is reported beside them.
        QCOMPARE(database.origin(), TagDatabase::Origin::ExifTool);
        QCOMPARE(database.allItems().size(), fresh_.allItems().size());
        QVERIFY2(database.errorString().contains(readOnly.cacheFilePath), qPrintable(database.errorString()));
        // The interface tells the user which file and why; a cache that was stored is no failure.
        const auto failure = database.cacheWriteFailure();
        QVERIFY(failure);
        QCOMPARE(failure->path, readOnly.cacheFilePath);
        QVERIFY(!failure->reason.isEmpty());
        QVERIFY(!TagDatabase::load(options(QStringLiteral("stored.bin"))).cacheWriteFailure());
    }
};

// A core application without a graphical interface is enough, so the tests need no display.
QTEST_GUILESS_MAIN(TagDatabaseTest)
#include "TagDatabaseTest.moc"
