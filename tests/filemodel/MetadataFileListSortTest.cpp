/*
 * Checks how a file list is ordered by the value of one tag, and how the setting that picks the
 * tag and direction is written to and read from JSON. The table-driven tests store texts under a
 * tag in in-memory files, sort the list and read the result back as a string of digits, so an
 * expected order such as "102" fits in one table cell. The sorted list is held against the
 * pairwise predicate, and the text keys against QString::compare, so that the different routes to
 * an order cannot drift apart unnoticed. The decoding tests feed in malformed JSON and compare the
 * kind, path and wording of the error.
 */
#include "filemodel/FileModelTestSupport.h"
#include "filemodel/MetadataFileList.h"
#include "filemodel/MetadataFileListSort.h"
#include "engine/ostrak/TagItem.h"

#include <QtTest>

using namespace corvelle;
using Order = MetadataFileListSort::SortOrder;
using corvelle::test::describe;
using corvelle::test::memoryFile;

namespace {

const ostrak::TagName rating("XMP-xmp", "Rating");
const ostrak::TagName make("IFD0", "Make");
const ostrak::TagName dateTimeOriginal("ExifIFD", "DateTimeOriginal");
const ostrak::TagName fileName = ostrak::TagItem::itemFileFileName().tagName();
// Stands for a tag without a tag item; initTestCase checks that this holds, because the "nothing
// moves" row depends on it.
const ostrak::TagName unknownTag("NoSuchGroup", "NoSuchTag");

// File i is named "i.mov" and holds values[i] under `tagName`; "~" holds no value.
QList<MetadataFilePointer> filesWithValues(const ostrak::TagName& tagName, const QStringList& values)
{
    QList<MetadataFilePointer> files;
    for (int i = 0; i < values.size(); ++i) {
        QList<std::pair<ostrak::TagName, QString>> stored;
        // A "~" leaves the stored list empty, so the file has no value for the tag at all, which
        // is a different case from an empty text.
        if (values.at(i) != QLatin1String("~"))
            stored.append({tagName, values.at(i)});
        files.append(memoryFile(QStringLiteral("/media/%1.mov").arg(i), stored));
    }
    return files;
}

// Takes one character per file name, so lists read this way must stay at ten files or fewer:
// "10.mov" would show as 1. The digit comes from the name given by filesWithValues, not from the
// tag value, which is why rows that sort by the file name tag can still be told apart.
QString order(const MetadataFileList& list)
{
    QString digits;
    for (const MetadataFilePointer& file : list.files())
        digits.append(file->filename().at(0));
    return digits;
}

// Decodes the text and expects it to throw. QFAIL and QCOMPARE return only from this helper, so a
// caller should do nothing after it that relies on the checks having passed.
void expectDecodingError(const QByteArray& json, brisa::DecodingError::Kind kind, const QStringList& path,
                         const QString& description)
{
    try {
        brisa::decodeJson<MetadataFileListSort>(json);
        QFAIL("decoded");
    } catch (const brisa::DecodingError& error) {
        QCOMPARE(int(error.kind()), int(kind));
        QCOMPARE(error.codingPath(), path);
        QCOMPARE(error.description(), description);
    }
}

} // namespace

// Lets QTest columns and QFETCH carry these enum types.
Q_DECLARE_METATYPE(Order)
Q_DECLARE_METATYPE(brisa::DecodingError::Kind)

class MetadataFileListSortTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this before the other tests and skips them if it fails, so a missing tag
    // database shows up here once and not as many wrong orders.
    void initTestCase()
    {
        // The tag database comes from ExifTool on first use.
        QVERIFY(rating.item());
        QVERIFY(!unknownTag.item());
    }

    // Files by the digit of their name, in list order before and after the sort. File 0 is
    // selected: its flag travels with it into the reload edition.
    void sortsByTagValue_data()
    {
        QTest::addColumn<ostrak::TagName>("tagName");
        QTest::addColumn<Order>("sortOrder");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("sorted");

        // The two 5s tie and keep their list order in both directions: ascending gives 1, 0, 2 and
        // descending gives 0, 2, 1. Descending is therefore not the ascending result reversed,
        // which would be 2, 0, 1.
        QTest::newRow("5, 3, 5 ascending") << rating << Order::ascending << QStringList{"5", "3", "5"} << "102";
        QTest::newRow("5, 3, 5 descending") << rating << Order::descending << QStringList{"5", "3", "5"} << "021";
        // As text, "10" and "100" would both come before "9"; by value the order is -1, 9, 10,
        // 100, which are files 3, 1, 0, 2.
        QTest::newRow("numbers by value") << rating << Order::ascending << QStringList{"10", "9", "100", "-1"} << "3102";
        // Files 1 and 3 have no value and lead in both directions, in the order they came; only
        // the files with values, 0 and 2, change places between this row and the next.
        QTest::newRow("missing first, ascending") << rating << Order::ascending << QStringList{"2", "~", "1", "~"} << "1320";
        QTest::newRow("missing first, descending") << rating << Order::descending << QStringList{"2", "~", "1", "~"} << "1302";
        // "high" is no number for this tag, so file 1 goes first as if it had no value, followed
        // by 2 and then 1.
        QTest::newRow("unconvertible counts as missing") << rating << Order::descending << QStringList{"1", "high", "2"} << "120";
        QTest::newRow("equal values keep their order") << rating << Order::descending << QStringList{"4", "4", "4"} << "012";
        QTest::newRow("texts ignore case") << make << Order::ascending << QStringList{"banana", "Apple", "cherry"} << "102";
        QTest::newRow("texts ignore case, descending") << make << Order::descending << QStringList{"banana", "Apple", "cherry"} << "201";
        // Accents count here: é sorts after the plain e, so file 0 comes last. The other two
        // differ only by case, and the capital goes first.
        QTest::newRow("accented letters after plain ones") << make << Order::ascending << QStringList{"éclair", "eclair", "Eclair"} << "210";
        // Ignoring case, "apple" is a prefix of the longer "Apple, with..." and the shorter text
        // goes first, whatever the case of its first letter.
        QTest::newRow("long and short texts") << make << Order::ascending
                                              << QStringList{"zebra crossing, a long name indeed", "apple",
                                                             "Apple, with a name longer than most"}
                                              << "120";
        QTest::newRow("dates by moment") << dateTimeOriginal << Order::ascending
                                         << QStringList{"2022:07:14 18:45:12", "2021:01:01 00:00:00", "2022:07:14 18:45:13"} << "102";
        // Case decides only once the folded texts are equal. Capitals have the lower character
        // values, which gives IMG, Img, img.
        QTest::newRow("names differing only by case: capitals first") << make << Order::ascending
                                                                  << QStringList{"img.jpg", "IMG.jpg", "Img.jpg"} << "120";
        // "img10" precedes "img9" because the character 1 is below 9. The file name rows further
        // down treat numbers differently.
        QTest::newRow("digits by character, not by number") << make << Order::ascending
                                                        << QStringList{"img9", "img10", "IMG1"} << "210";
        // Descending turns the case tie-break round as well: holiday, Holiday, HOLIDAY.
        QTest::newRow("long names equal but for case") << make << Order::descending
                                                   << QStringList{"Holiday at the lake, morning 01.jpg",
                                                                  "holiday at the lake, morning 01.jpg",
                                                                  "HOLIDAY AT THE LAKE, MORNING 01.jpg"}
                                                   << "102";
        QTest::newRow("file names") << fileName << Order::ascending << QStringList{"b.mov", "A.mov", "c.mov"} << "102";
        // Only the file name tag is ordered this way: B2 precedes b10 because 2 is below 10, and É
        // is placed as E, between b and z. By character, b10 would come before B2 and É after z.
        QTest::newRow("file names: numbers by value, case and accents ignored")
            << fileName << Order::ascending << QStringList{"zed.mov", "b10.mov", "\u00C9cluse.mov", "B2.mov"} << "3120";
        QTest::newRow("file names, descending")
            << fileName << Order::descending << QStringList{"zed.mov", "b10.mov", "\u00C9cluse.mov", "B2.mov"} << "0213";
        // Both names ending in 9 precede the one ending in 10. They differ only by case, so the
        // capital goes first although it stands later in the list; a mere tie would have given
        // "120".
        QTest::newRow("long file names by number")
            << fileName << Order::ascending
            << QStringList{"Holiday at the lake, morning 10.jpg", "holiday at the lake, morning 9.jpg",
                           "Holiday at the lake, morning 9.jpg"}
            << "210";
        QTest::newRow("no tag item: nothing moves") << unknownTag << Order::ascending << QStringList{"3", "2", "1"} << "012";
    }

    // Sorts twice with the same setting and then asks the predicate about every pair of files in
    // the result, so an error in either the sort or the predicate shows up as a disagreement.
    void sortsByTagValue()
    {
        QFETCH(ostrak::TagName, tagName);
        QFETCH(Order, sortOrder);
        QFETCH(QStringList, values);
        QFETCH(QString, sorted);

        MetadataFileList list;
        list.setFiles(filesWithValues(tagName, values));
        list.setSelection({0});
        QStringList posts;
        // Made after what it writes to, so gone before it, even when a check fails on the way.
        QObject receiver;
        connect(&list, &MetadataFileList::filesChanged, &receiver,
                [&](const brisa::SelectableArrayEdition& edition) { posts.append(describe(edition)); });
        const MetadataFileListSort sort(tagName, sortOrder);
        list.sort(sort);
        QCOMPARE(order(list), sorted);
        // Sorting again changes nothing.
        list.sort(sort);
        QCOMPARE(order(list), sorted);
        // File 0 was selected, so the reload must name its new position: for "102" that is 1. The
        // same post is expected twice, because a sort announces a reload even when no file moves,
        // as on the second run or with the unknown tag.
        const QString reload = QStringLiteral("reload {%1}").arg(sorted.indexOf('0'));
        QCOMPARE(posts, (QStringList{reload, reload}));

        // The predicate alone agrees with the sort: a strict ordering.
        for (int i = 0; i < list.files().size(); ++i) {
            for (int j = 0; j < list.files().size(); ++j) {
                const bool before = sort.compareTagValues(*list.files().at(i), *list.files().at(j));
                // Two files may never each come before the other. With i equal to j this also
                // rules out a file coming before itself.
                QVERIFY(!(before && sort.compareTagValues(*list.files().at(j), *list.files().at(i))));
                // In a sorted list a file must not come before one that stands earlier, which is
                // why the pair is checked only for j up to i. Pairs with j above i may be equal,
                // so nothing is demanded of them.
                if (j <= i)
                    QVERIFY2(!before, qPrintable(QStringLiteral("%1 before %2").arg(j).arg(i)));
            }
        }
    }

    // Texts keep the order of QString::compare ignoring case, then by case, whatever their
    // script: folded letters, characters beyond the basic plane and their folded forms, a
    // lone surrogate.
    void textsKeepTheirOrder()
    {
        // The texts hold pairs that a shortcut could confuse: the composed é and "e" with a
        // combining accent, the ligature and "fi", an empty text. U+E000 and U+FFFD are below
        // U+1F600 as characters but above its surrogates as UTF-16 units, so the two ways of
        // comparing would order them differently.
        const QStringList texts{
            "a", "A", "b", "ab", "aB", "straße", "STRASSE", "Straße", "ǅ", "ǆ", "Ǆ", "İstanbul", "istanbul",
            "ı", "I", "Σίσυφος", "ΣΊΣΥΦΟΣ", "σίσυφοσ", "é", "É", "e\u0301", "\uFB01", "fi",
            QString::fromUcs4(U"\U00010400x"), QString::fromUcs4(U"\U00010428x"), QString::fromUcs4(U"\U0001F600"),
            QString(QChar(0xE000)), QString(QChar(0xFFFD)), QString(QChar(0xD800)) + "a", "", " ", "_", "0", "10", "9",
            "A very long name that does not fit inside the key at all.jpg",
            "a very long name that does not fit inside the key at all.jpg",
            "A very long name that does not fit inside the key at all.JPG",
        };
        // The reference order: folded texts first, and the exact texts only when those are equal,
        // so that 0 is left for identical texts alone.
        const auto expected = [](const QString& a, const QString& b) {
            const int folded = QString::compare(a, b, Qt::CaseInsensitive);
            return folded != 0 ? folded : QString::compare(a, b, Qt::CaseSensitive);
        };
        // Reduces a comparison to -1, 0 or 1, since only the sign of QString::compare carries
        // meaning, not its size.
        const auto sign = [](int value) { return (value > 0) - (value < 0); };
        for (const QString& a : texts) {
            // Goes through both (a, b) and (b, a) and each text against itself, so symmetry and
            // equality are covered too.
            for (const QString& b : texts) {
                const auto order = MetadataFileListSort::Key::compareTexts(MetadataFileListSort::Key(a),
                                                                           MetadataFileListSort::Key(b));
                QVERIFY(order);
                QVERIFY2(sign(*order) == sign(expected(a, b)), qPrintable(a + QStringLiteral(" | ") + b));
            }
        }
        // A key made from a number and one made from text have no text order between them: the
        // result is empty, not 0, and so cannot be taken for a tie.
        QVERIFY(!MetadataFileListSort::Key::compareTexts(MetadataFileListSort::Key(QVariant(3)),
                                                         MetadataFileListSort::Key(QStringLiteral("3"))));
    }

    // A list large enough to be read in several parts at once, with texts that tie in their
    // first units, equal names and names equal but for case: the sort agrees with the pairwise
    // order of the keys, and equal files keep the order they came in.
    void largeListsAgreeWithThePairwiseOrder_data()
    {
        QTest::addColumn<ostrak::TagName>("tagName");
        QTest::addColumn<Order>("sortOrder");
        QTest::newRow("file names, ascending") << fileName << Order::ascending;
        QTest::newRow("file names, descending") << fileName << Order::descending;
        QTest::newRow("texts, ascending") << make << Order::ascending;
        QTest::newRow("texts, descending") << make << Order::descending;
    }

    void largeListsAgreeWithThePairwiseOrder()
    {
        QFETCH(ostrak::TagName, tagName);
        QFETCH(Order, sortOrder);
        // The stems begin alike, differ by case or accent, or are empty, so many comparisons
        // cannot be settled by the first characters.
        const QStringList stems{"IMG_", "img_", "Img ", "\u00C9t\u00E9 ", "ete ", "Holiday at the lake ", "holiday at the lake ", ""};
        QList<MetadataFilePointer> files;
        for (int i = 0; i < 9000; ++i) {
            // There are 8 stems and 1500 numbers, and the pair repeats every 3000 files: files 0,
            // 3000 and 6000 all hold "IMG_0.jpg". Each value thus occurs three times, far apart in
            // the list, which puts the order of equal files to the test. The product stays below
            // 72 million and fits an int.
            const QString value = stems.at(i % stems.size()) + QString::number((i * 7919) % 1500) + QStringLiteral(".jpg");
            files.append(memoryFile(QStringLiteral("/media/%1.jpg").arg(i), {{tagName, value}}));
        }
        const MetadataFileListSort sort(tagName, sortOrder);
        QList<MetadataFilePointer> expected = files;
        // A stable sort is needed for the reference, because the predicate says nothing about the
        // order of equal files.
        std::stable_sort(expected.begin(), expected.end(), [&sort](const MetadataFilePointer& a, const MetadataFilePointer& b) {
            return sort.compareTagValues(*a, *b);
        });
        MetadataFileList list;
        list.setFiles(files);
        list.sort(sort);
        QCOMPARE(list.files().size(), expected.size());
        // Compares the file pointers and not the values, so two files with equal names that
        // changed places are noticed.
        for (int i = 0; i < expected.size(); ++i)
            QVERIFY2(list.files().at(i) == expected.at(i), qPrintable(QStringLiteral("at %1: %2, expected %3")
                                                                         .arg(i)
                                                                         .arg(list.files().at(i)->url().path(),
                                                                              expected.at(i)->url().path())));
    }

    // With no files to order, the list posts no reload, unlike the repeated sort of a filled list.
    void emptyListIsNotSorted()
    {
        MetadataFileList list;
        QSignalSpy posts(&list, &MetadataFileList::filesChanged);
        list.sort(MetadataFileListSort());
        QCOMPARE(posts.size(), 0);
    }

    // The test stores no tag values of its own here, so the names must come from the opened files
    // themselves.
    void realFilesByName()
    {
        MetadataFileList list;
        list.setFiles(corvelle::test::openedFixtures({"sidecar.xmp", "audio.m4a", "photo.jpg", "movie.mov"}));
        list.sort(MetadataFileListSort(fileName, Order::descending));
        QStringList names;
        for (const MetadataFilePointer& file : list.files())
            names.append(file->filename());
        QCOMPARE(names, (QStringList{"sidecar.xmp", "photo.jpg", "movie.mov", "audio.m4a"}));
    }

    void defaultsEqualityAndTitles()
    {
        const MetadataFileListSort sort;
        QCOMPARE(sort.tagName, fileName);
        QVERIFY(sort.order == Order::ascending);
        QVERIFY(MetadataFileListSort(rating, Order::ascending) != MetadataFileListSort(rating, Order::descending));
        QVERIFY(MetadataFileListSort(rating, Order::ascending) == MetadataFileListSort(rating, Order::ascending));
        // The list of cases follows the order ascending, descending, which this pins down.
        QVERIFY(brisa::allCases<Order>() == (QList<Order>{Order::ascending, Order::descending}));
        QCOMPARE(MetadataFileListSort::title(Order::ascending), QString("Ascending"));
        QCOMPARE(MetadataFileListSort::title(Order::descending), QString("Descending"));
    }

    // The order is stored as an object whose one key names the case and whose value is an empty
    // object, {"ascending": {}}, not as a plain string. Saved settings rely on this shape, so a
    // change to it breaks reading them back.
    void storedForm()
    {
        QCOMPARE(brisa::JsonCoding<MetadataFileListSort>::encode(MetadataFileListSort()),
                 QJsonValue(QJsonObject{{"tagName", QJsonObject{{"group", "System"}, {"name", "FileName"}}},
                                        {"order", QJsonObject{{"ascending", QJsonObject()}}}}));
        const MetadataFileListSort sort(dateTimeOriginal, Order::descending);
        QVERIFY(brisa::decodeJson<MetadataFileListSort>(brisa::encodeJson(sort)) == sort);
        // Keys that name no case are not looked at.
        QVERIFY(brisa::decodeJson<MetadataFileListSort>(
                    R"({"tagName": {"group": "IFD0", "name": "Make"}, "order": {"descending": {}, "upward": {}}})")
                == MetadataFileListSort(make, Order::descending));
    }

    // A wrong type is reported with the path of the offending value, whereas a missing key is
    // reported with the path of the object that lacks it, here the empty root path, and the key
    // appears only in the description.
    void wrongShapesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<brisa::DecodingError::Kind>("kind");
        QTest::addColumn<QStringList>("path");
        QTest::addColumn<QString>("description");

        using Kind = brisa::DecodingError::Kind;
        const QString tag = R"("tagName": {"group": "IFD0", "name": "Make"})";
        const QString invalidKeys = "Invalid number of keys found, expected one.";
        // Puts the given order text next to a valid tag name, so that the order alone can cause
        // the error.
        const auto json = [&](const QString& order) { return QStringLiteral("{%1, \"order\": %2}").arg(tag, order).toUtf8(); };
        QTest::newRow("both orders") << json(R"({"ascending": {}, "descending": {}})") << Kind::TypeMismatch
                                     << QStringList{"order"} << invalidKeys;
        QTest::newRow("no order") << json("{}") << Kind::TypeMismatch << QStringList{"order"} << invalidKeys;
        // Only keys that name a case are counted, so "upward" alone counts as none and gives the
        // same error as an empty object, while two known cases give it for being too many.
        QTest::newRow("unknown order only") << json(R"({"upward": {}})") << Kind::TypeMismatch << QStringList{"order"}
                                            << invalidKeys;
        QTest::newRow("order as a string") << json(R"("ascending")") << Kind::TypeMismatch << QStringList{"order"}
                                           << "Expected to decode Dictionary<String, Any> but found a string instead.";
        // The key is valid and the fault is in its value, so the path goes one step deeper than in
        // the rows above.
        QTest::newRow("case value not an object") << json(R"({"ascending": true})") << Kind::TypeMismatch
                                                  << QStringList{"order", "ascending"}
                                                  << "Expected to decode Dictionary<String, Any> but found a bool instead.";
        QTest::newRow("order missing") << QStringLiteral("{%1}").arg(tag).toUtf8() << Kind::KeyNotFound << QStringList{}
                                       << R"(No value associated with key "order".)";
        QTest::newRow("tag name missing") << QByteArray(R"({"order": {"ascending": {}}})") << Kind::KeyNotFound
                                          << QStringList{} << R"(No value associated with key "tagName".)";
        QTest::newRow("an array") << QByteArray("[]") << Kind::TypeMismatch << QStringList{}
                                  << "Expected to decode Dictionary<String, Any> but found an array instead.";
    }

    void wrongShapesAreRefused()
    {
        QFETCH(QByteArray, json);
        QFETCH(brisa::DecodingError::Kind, kind);
        QFETCH(QStringList, path);
        QFETCH(QString, description);
        expectDecodingError(json, kind, path, description);
    }
};

// Runs the tests with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(MetadataFileListSortTest)

#include "MetadataFileListSortTest.moc"
