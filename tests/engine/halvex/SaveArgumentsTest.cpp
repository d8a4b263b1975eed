/*
 * Checks the ExifTool argument list that SaveArguments builds from a set of tag edits, comparing
 * lists rather than saving a file. Each data row gives edits as short text specs, the save
 * options, what the file already holds and the QuickTime block levels, together with the exact
 * arguments expected. The row's specs go through parseEdits, and options() supplies the arguments
 * that open each expected list. A separate test checks the destinations, the tags in which a save
 * later looks for the written values. Both tests resolve names through the shared tag database, so
 * its availability is checked first.
 */
#include "engine/halvex/tags/SaveArguments.h"
#include "engine/ostrak/ETSettings.h"
#include "engine/ostrak/TagDatabase.h"

#include <QTest>

using namespace halvex;

namespace {

// "Group:Name" deletes; "Group:Name=a|b" sets the items a and b ("Group:Name=a" one value).
QList<TagEdit> parseEdits(const QStringList& specs)
{
    QList<TagEdit> edits;
    for (const QString& spec : specs) {
        // Only the first equals sign splits, so a value may hold more of them: "XMP-dc:Title=a=b"
        // gives the value "a=b". Without one, indexOf returns -1 and the whole spec is the tag
        // name.
        const qsizetype equals = spec.indexOf(QLatin1Char('='));
        TagEdit edit;
        edit.tagName = ostrak::TagName::fromRawValue(equals < 0 ? spec : spec.left(equals));
        // split keeps empty parts: "Group:Name=" gives one empty value and "Group:Name=|" gives
        // two. A deletion leaves the values as TagEdit starts them, so the three cases stay
        // distinct input.
        if (equals >= 0)
            edit.values = spec.mid(equals + 1).split(QLatin1Char('|'));
        edits.append(edit);
    }
    return edits;
}

// The arguments that open each expected list. preserveDate is the reverse of the
// updateFileModifyDate column: a row that updates the date expects no -P, which tells ExifTool to
// keep the file's modification date.
QStringList options(bool preserveDate = true, bool fixOffsets = true)
{
    QStringList arguments;
    if (preserveDate)
        arguments << QStringLiteral("-P");
    if (fixOffsets)
        arguments << QStringLiteral("-F");
    // ExifTool takes -api and its setting as two separate arguments, so each pair must stay
    // adjacent and in this order.
    return arguments << QStringLiteral("-api") << QStringLiteral("QuickTimeUTC=1") << QStringLiteral("-api")
                     << QStringLiteral("LargeFileSupport=1");
}

// "new" is a word ExifTool understands for this tag: it computes the digest from the IPTC being
// written, so no hash appears in the expected list.
const QString digestNew = QStringLiteral("-Photoshop:IPTCDigest=new");
const QString markUTF8 = QStringLiteral("-IPTC:CodedCharacterSet=UTF8");

} // namespace

class SaveArgumentsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // When initTestCase fails, Qt Test runs none of the other tests, so a missing database
        // shows up as one clear error instead of a failure in each row.
        QVERIFY2(ostrak::TagDatabase::shared().origin() != ostrak::TagDatabase::Origin::Unavailable,
                 qPrintable(ostrak::TagDatabase::shared().errorString()));
    }

    void arguments_data()
    {
        // Rows stream their values in the order of these columns, and QFETCH finds them by name
        // and type, so a change here must be repeated in the row helpers, in the rows written out
        // in full and in arguments().
        QTest::addColumn<QStringList>("edits");
        QTest::addColumn<bool>("updateFileModifyDate");
        QTest::addColumn<bool>("fixInvalidOffsets");
        QTest::addColumn<bool>("iptcAsUTF8");
        QTest::addColumn<int>("digest");
        QTest::addColumn<QString>("fileCharacterSet"); // "-" when the file has no IPTC
        QTest::addColumn<bool>("fileHasDigest");
        // With "2,0,1" a QuickTime title goes to Keys and UserData but not to ItemList, whose
        // level is 0.
        QTest::addColumn<QString>("levels"); // Keys, ItemList, UserData
        QTest::addColumn<QString>("xmpToolkit");
        QTest::addColumn<QStringList>("expected");

        const int ignore = int(IPTCDigestUpdate::ignore);
        const int remove = int(IPTCDigestUpdate::delete_);
        const int update = int(IPTCDigestUpdate::update);
        const int ifExists = int(IPTCDigestUpdate::updateIfExists);
        const QString defaultLevels = QStringLiteral("2,0,1");
        // For rows where only the edits matter: date kept, offsets fixed, UTF-8 asked for, no IPTC
        // or digest in the file and no toolkit. Their expected list therefore starts with
        // options() in its default form.
        auto row = [&](const char* name, const QStringList& edits, const QStringList& expected) {
            QTest::newRow(name) << edits << false << true << true << ifExists << QStringLiteral("-") << false
                                << defaultLevels << QString() << expected;
        };

        row("printed value", {QStringLiteral("XMP-dc:Title=Café – Zürich")},
            options() << QStringLiteral("-XMP-dc:Title=Café – Zürich"));
        QTest::newRow("modify date updated, offsets left")
            << QStringList{QStringLiteral("IFD0:Make=X")} << true << false << true << ifExists << QStringLiteral("-")
            << false << defaultLevels << QString() << (options(false, false) << QStringLiteral("-IFD0:Make=X"));
        // The # suffix makes ExifTool take the value as stored, without converting it from printed
        // text. 3 is the stored code of "Rotate 180", which the next row passes without the
        // suffix.
        row("choice as stored value", {QStringLiteral("IFD0:Orientation=3")},
            options() << QStringLiteral("-IFD0:Orientation#=3"));
        row("choice as printed text", {QStringLiteral("IFD0:Orientation=Rotate 180")},
            options() << QStringLiteral("-IFD0:Orientation=Rotate 180"));
        // Each item becomes its own argument, so the comma in "dawn, mist" does not split it. The
        // spec gives four values, and the empty one between the double bars is dropped, leaving
        // three arguments.
        row("list items stay whole", {QStringLiteral("XMP-dc:Subject=harbour|dawn, mist||boats")},
            options() << QStringLiteral("-XMP-dc:Subject=harbour") << QStringLiteral("-XMP-dc:Subject=dawn, mist")
                      << QStringLiteral("-XMP-dc:Subject=boats"));
        // A tag of one text takes its items joined: ExifTool would keep only the last assignment.
        row("items into one-text keyword tags", {QStringLiteral("ItemList:Keyword=alps|lake"), QStringLiteral("Keys:Keywords=a|b||c")},
            options() << QStringLiteral("-ItemList:Keyword=alps, lake") << QStringLiteral("-Keys:Keywords=a, b, c"));
        // An EXIF date holds no zone: a zone staged goes into its offset tag, unless that is edited too.
        row("dates with zones into EXIF",
            {QStringLiteral("ExifIFD:DateTimeOriginal=2024:05:01 10:00:00+02:00"),
             QStringLiteral("IFD0:ModifyDate=2024:05:01 10:00:00Z"), QStringLiteral("ExifIFD:CreateDate=2024:05:01 10:00:00-0430"),
             QStringLiteral("XMP-exif:DateTimeOriginal=2024:05:01 10:00:00+02:00")},
            options() << QStringLiteral("-ExifIFD:DateTimeOriginal=2024:05:01 10:00:00+02:00")
                      << QStringLiteral("-IFD0:ModifyDate=2024:05:01 10:00:00Z")
                      << QStringLiteral("-ExifIFD:CreateDate=2024:05:01 10:00:00-0430")
                      << QStringLiteral("-XMP-exif:DateTimeOriginal=2024:05:01 10:00:00+02:00")
                      << QStringLiteral("-ExifIFD:OffsetTimeOriginal=+02:00") << QStringLiteral("-ExifIFD:OffsetTime=+00:00")
                      << QStringLiteral("-ExifIFD:OffsetTimeDigitized=-04:30"));
        // The offset edited by hand, +05:00, wins over the +02:00 in the date, and no second
        // assignment is added. ModifyDate has no zone, so no OffsetTime is written.
        row("EXIF dates without a zone, or with the offset edited too",
            {QStringLiteral("ExifIFD:DateTimeOriginal=2024:05:01 10:00:00+02:00"),
             QStringLiteral("ExifIFD:OffsetTimeOriginal=+05:00"), QStringLiteral("IFD0:ModifyDate=2024:05:01 10:00:00")},
            options() << QStringLiteral("-ExifIFD:DateTimeOriginal=2024:05:01 10:00:00+02:00")
                      << QStringLiteral("-ExifIFD:OffsetTimeOriginal=+05:00")
                      << QStringLiteral("-IFD0:ModifyDate=2024:05:01 10:00:00"));
        // No values, one empty value and a list of empty items all end as a bare "-Tag=", which
        // ExifTool takes as a deletion.
        row("deletion, empty value, empty list",
            {QStringLiteral("Keys:Title"), QStringLiteral("UserData:Title="), QStringLiteral("XMP-dc:Subject=|")},
            options() << QStringLiteral("-Keys:Title=") << QStringLiteral("-UserData:Title=")
                      << QStringLiteral("-XMP-dc:Subject="));
        row("QuickTime tag goes to the preferred blocks", {QStringLiteral("QuickTime:Title=T")},
            options() << QStringLiteral("-Keys:Title=T") << QStringLiteral("-UserData:Title=T"));
        // A deletion ignores the levels: ItemList is cleared too although its level is 0, so no
        // old title is left behind in a block that writes would skip.
        row("QuickTime tag deleted from every block", {QStringLiteral("QuickTime:Title")},
            options() << QStringLiteral("-ItemList:Title=") << QStringLiteral("-UserData:Title=")
                      << QStringLiteral("-Keys:Title="));
        // This date lives in the movie header and not in the three blocks, so the levels do not
        // apply. Its zone stays in the value, and no offset tag is added as for EXIF.
        row("movie header tag keeps its group", {QStringLiteral("QuickTime:CreateDate=2024:05:01 12:00:00+02:00")},
            options() << QStringLiteral("-QuickTime:CreateDate=2024:05:01 12:00:00+02:00"));
        QTest::newRow("other block levels")
            << QStringList{QStringLiteral("QuickTime:Artist=A")} << false << true << true << ifExists
            << QStringLiteral("-") << false << QStringLiteral("0,2,0") << QString()
            << (options() << QStringLiteral("-ItemList:Artist=A"));

        // IPTC character set and digest.
        auto iptcRow = [&](const char* name, const QStringList& edits, bool utf8, int digest,
                           const QString& characterSet, bool hasDigest, const QStringList& expected) {
            // Keeps the date and fixes the offsets as row() does, but lets a row choose the
            // character set, the digest mode and what the file already holds.
            QTest::newRow(name) << edits << false << true << utf8 << digest << characterSet << hasDigest
                                << defaultLevels << QString() << expected;
        };
        const QString keywords = QStringLiteral("IPTC:Keywords=café|lake, evening");
        const QStringList keywordArguments{QStringLiteral("-IPTC:Keywords=café"),
                                           QStringLiteral("-IPTC:Keywords=lake, evening")};
        // Copying the file's IPTC onto itself rewrites its old text in the new character set; a
        // mark alone would leave Latin bytes labelled as UTF-8. The double-dash arguments keep the
        // edited tags out of the copy, so the old keywords and city do not come back with it.
        iptcRow("Latin IPTC recoded as UTF-8", {keywords, QStringLiteral("IPTC:City")}, true, ignore, QString(),
                false,
                options() << QStringLiteral("-tagsFromFile") << QStringLiteral("@") << QStringLiteral("-IPTC:all")
                          << QStringLiteral("--IPTC:Keywords") << QStringLiteral("--IPTC:City") << markUTF8
                          << keywordArguments << QStringLiteral("-IPTC:City="));
        // With no IPTC in the file there is nothing to recode, so the mark is enough.
        iptcRow("first IPTC marked UTF-8", {keywords}, true, ignore, QStringLiteral("-"), false,
                options() << markUTF8 << keywordArguments);
        iptcRow("UTF-8 IPTC stays as it is", {keywords}, true, ignore, QStringLiteral("UTF8"), false,
                options() << keywordArguments);
        iptcRow("no character set asked for", {keywords}, false, ignore, QString(), false,
                options() << keywordArguments);
        // A deletion writes no text, so the file's character set is left alone even though UTF-8
        // is asked for.
        iptcRow("deleting needs no character set", {QStringLiteral("IPTC:City")}, true, ignore, QString(), false,
                options() << QStringLiteral("-IPTC:City="));
        // However the mark arrives, the Latin values the file holds are recoded with it.
        const QStringList recodedBesideEdits{QStringLiteral("-tagsFromFile"), QStringLiteral("@"), QStringLiteral("-IPTC:all"),
                                             QStringLiteral("--IPTC:CodedCharacterSet"), QStringLiteral("--IPTC:Keywords")};
        for (const bool utf8 : {true, false}) {
            // The edit itself brings the mark, so the result is the same whether the option asks
            // for UTF-8 or not, and the mark appears once. Excluding CodedCharacterSet keeps the
            // old mark out of the copy.
            iptcRow(utf8 ? "character set edited itself" : "character set edited, none asked",
                    {QStringLiteral("IPTC:CodedCharacterSet=UTF8"), keywords}, utf8, ignore, QString(), false,
                    options() << recodedBesideEdits << markUTF8 << keywordArguments);
        }
        iptcRow("character set edited in a UTF-8 file", {QStringLiteral("IPTC:CodedCharacterSet=UTF8"), keywords}, true,
                ignore, QStringLiteral("UTF8"), false, options() << markUTF8 << keywordArguments);

        // A signed EXIF coordinate takes its hemisphere into the Ref tag, unless that is edited too.
        row("signed coordinates", {QStringLiteral("GPS:GPSLatitude=-33.8568"), QStringLiteral("GPS:GPSLongitude=-70.25 ")},
            options() << QStringLiteral("-GPS:GPSLatitude=-33.8568") << QStringLiteral("-GPS:GPSLongitude=-70.25 ")
                      << QStringLiteral("-GPS:GPSLatitudeRef#=S") << QStringLiteral("-GPS:GPSLongitudeRef#=W"));
        // A plain positive decimal counts as signed, so 48.8584 gives N. A letter in the text
        // decides as well: "2 17 40 W" gives W, while the coordinate itself is passed on
        // unchanged.
        row("plain decimal and letters", {QStringLiteral("GPS:GPSLatitude=48.8584"), QStringLiteral("GPS:GPSLongitude=2 17 40 W")},
            options() << QStringLiteral("-GPS:GPSLatitude=48.8584") << QStringLiteral("-GPS:GPSLongitude=2 17 40 W")
                      << QStringLiteral("-GPS:GPSLatitudeRef#=N") << QStringLiteral("-GPS:GPSLongitudeRef#=W"));
        // The minus sign would give S, but the Ref edited by hand stands and is written only once.
        row("Ref edited too", {QStringLiteral("GPS:GPSLatitude=-33.8568"), QStringLiteral("GPS:GPSLatitudeRef=N")},
            options() << QStringLiteral("-GPS:GPSLatitude=-33.8568") << QStringLiteral("-GPS:GPSLatitudeRef#=N"));
        // Degrees with neither sign nor letter do not tell the hemisphere, so no Ref is guessed.
        row("degrees without a hemisphere", {QStringLiteral("GPS:GPSLatitude=33 deg 51' 24.48\"")},
            options() << QStringLiteral("-GPS:GPSLatitude=33 deg 51' 24.48\""));
        iptcRow("digest deleted", {keywords}, true, remove, QStringLiteral("UTF8"), true,
                options() << keywordArguments << QStringLiteral("-Photoshop:IPTCDigest="));
        // update writes a digest even where the file has none; the next two rows show that
        // updateIfExists depends on fileHasDigest.
        iptcRow("digest updated", {keywords}, true, update, QStringLiteral("UTF8"), false,
                options() << keywordArguments << digestNew);
        iptcRow("digest updated where it exists", {keywords}, true, ifExists, QStringLiteral("UTF8"), true,
                options() << keywordArguments << digestNew);
        iptcRow("no digest to update", {keywords}, true, ifExists, QStringLiteral("UTF8"), false,
                options() << keywordArguments);
        // The digest describes the IPTC data, which an XMP edit does not change, so even update
        // adds nothing.
        iptcRow("digest untouched without IPTC edits", {QStringLiteral("XMP-dc:Title=T")}, true, update,
                QStringLiteral("UTF8"), true, options() << QStringLiteral("-XMP-dc:Title=T"));

        // The toolkit is added after the edits, and only when one of them goes into XMP; the next
        // row sets it without an XMP edit and expects no trace of it.
        QTest::newRow("XMP toolkit with XMP")
            << QStringList{QStringLiteral("XMP-dc:Title=T")} << false << true << true << ifExists << QStringLiteral("-")
            << false << defaultLevels << QStringLiteral("Corvelle 1")
            << (options() << QStringLiteral("-XMP-dc:Title=T") << QStringLiteral("-XMP-x:XMPToolkit=Corvelle 1"));
        QTest::newRow("no XMP toolkit without XMP")
            << QStringList{QStringLiteral("IFD0:Make=X")} << false << true << true << ifExists << QStringLiteral("-")
            << false << defaultLevels << QStringLiteral("Corvelle 1") << (options() << QStringLiteral("-IFD0:Make=X"));
    }

    void arguments()
    {
        QFETCH(QStringList, edits);
        QFETCH(bool, updateFileModifyDate);
        QFETCH(bool, fixInvalidOffsets);
        QFETCH(bool, iptcAsUTF8);
        QFETCH(int, digest);
        QFETCH(QString, fileCharacterSet);
        QFETCH(bool, fileHasDigest);
        QFETCH(QString, levels);
        QFETCH(QString, xmpToolkit);
        QFETCH(QStringList, expected);

        SaveArguments::Options options;
        options.updateFileModifyDate = updateFileModifyDate;
        options.fixInvalidOffsets = fixInvalidOffsets;
        options.iptcAsUTF8 = iptcAsUTF8;
        options.iptcDigestUpdate = IPTCDigestUpdate(digest);
        options.xmpToolkit = xmpToolkit;
        SaveArguments::FileState file;
        // "-" means no IPTC at all. An empty column value means IPTC without a stated character
        // set, the case that leads to recoding.
        file.hasIPTC = fileCharacterSet != u"-";
        file.iptcCharacterSet = file.hasIPTC ? fileCharacterSet : QString();
        file.hasIPTCDigest = fileHasDigest;
        // A local settings object, so the levels of one row do not carry over to the next or into
        // the shared settings.
        ostrak::ETSettings settings;
        // The string must hold three numbers in the order Keys, ItemList, UserData, since level[2]
        // is read without a check.
        const QStringList level = levels.split(QLatin1Char(','));
        settings.setQuickTimeKeysLevel(level[0].toInt());
        settings.setQuickTimeItemListLevel(level[1].toInt());
        settings.setQuickTimeUserDataLevel(level[2].toInt());

        const SaveArguments built(parseEdits(edits), options, file, settings, ostrak::TagDatabase::shared());
        // The comparison covers order as well as content: the copy from the file has to come
        // before the assignments that follow it.
        QCOMPARE(built.arguments(), expected);
    }

    // The tags that must hold each edit after the write; a QuickTime tag that no block can hold
    // has none, so the save can report it. A picture's bytes go with it, for the save to look for
    // in the file.
    void destinations()
    {
        ostrak::ETSettings settings;
        const SaveArguments built(parseEdits({QStringLiteral("IPTC:City=Zürich"), QStringLiteral("QuickTime:Title=T"),
                                              QStringLiteral("QuickTime:NoSuchTag=x"), QStringLiteral("QuickTime:Title="),
                                              QStringLiteral("ItemList:CoverArt=base64:aGVsbG8=")}),
                                  {}, {}, settings, ostrak::TagDatabase::shared());
        using ostrak::TagName;
        // One entry per edit, in the order of the edits, even for NoSuchTag, which has no tags but
        // keeps its value. The empty title counts as a deletion: its values are empty and ItemList
        // joins the tags. The cover keeps its base64 text beside the decoded bytes.
        const QList<SaveArguments::Destination> expected{
            {{TagName(QStringLiteral("IPTC"), QStringLiteral("City"))}, {QStringLiteral("Zürich")}, std::nullopt},
            {{TagName(QStringLiteral("Keys"), QStringLiteral("Title")),
              TagName(QStringLiteral("UserData"), QStringLiteral("Title"))}, {QStringLiteral("T")}, std::nullopt},
            {{}, {QStringLiteral("x")}, std::nullopt},
            {{TagName(QStringLiteral("ItemList"), QStringLiteral("Title")),
              TagName(QStringLiteral("UserData"), QStringLiteral("Title")),
              TagName(QStringLiteral("Keys"), QStringLiteral("Title"))}, {}, std::nullopt},
            {{TagName(QStringLiteral("ItemList"), QStringLiteral("CoverArt"))}, {QStringLiteral("base64:aGVsbG8=")},
             QByteArray("hello")}};
        QCOMPARE(built.destinations(), expected);
        QVERIFY(built.writesIPTC());

        // A date's zone written beside it is named with the edit, for the save to look for.
        const SaveArguments dated(parseEdits({QStringLiteral("ExifIFD:DateTimeOriginal=2024:05:01 10:00:00+02:00")}), {},
                                  {}, settings, ostrak::TagDatabase::shared());
        // The offset is a second assignment but not an edit of its own, so there is still one
        // destination, which carries the zone and its tag.
        QCOMPARE(dated.destinations().size(), 1);
        QCOMPARE(dated.destinations().constFirst().zoneTag,
                 std::optional(TagName(QStringLiteral("ExifIFD"), QStringLiteral("OffsetTimeOriginal"))));
        QCOMPARE(dated.destinations().constFirst().zone, QStringLiteral("+02:00"));
    }
};

QTEST_GUILESS_MAIN(SaveArgumentsTest)
#include "SaveArgumentsTest.moc"
