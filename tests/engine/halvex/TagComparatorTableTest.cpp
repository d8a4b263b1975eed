/*
 * Compares tags of several files side by side and checks the order of the rows, the look of single
 * cells, narrowing by a search, and export to text, CSV and RTF. provider() fakes a file's column
 * from a list of values, TagComparatorTable merges such columns into heading and entry rows,
 * TagComparatorSource filters a table, and TagComparatorExporter writes one to disk. layout() and
 * describe() flatten rows and cells into strings, so that a mismatch prints readably. The tests
 * share one temporary folder, and fixtureFiles() alone reads real media through ExifTool.
 */
#include "engine/halvex/kit/LibraryError.h"
#include "engine/halvex/tags/TagComparatorExporter.h"
#include "engine/halvex/tags/TagComparatorSource.h"
#include "engine/halvex/tags/TagComparatorTable.h"
#include "engine/halvex/tags/TagStorageValueProvider.h"
#include "engine/ostrak/ExifToolPool.h"
#include "engine/ostrak/TagDatabase.h"

#include "TagEditorTestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace halvex;
using ostrak::TagName;
using Providers = QList<std::shared_ptr<const TagComparatorProvider>>;
using Range = std::optional<std::pair<qsizetype, qsizetype>>;

// QTest keeps data columns as variants, so this type has to be declared before rangeOf_data() can
// use it. The alias also hides the pair's comma, which the macro would take for a second argument.
Q_DECLARE_METATYPE(Range)

namespace {

// Column data without a file on disk: the path only serves as a URL, and the filename becomes the
// column's title. The values are set in the order given, and the tests of row order depend on
// that.
std::shared_ptr<const TagComparatorProvider> provider(const QString& filename,
                                                      const QList<std::pair<QString, QString>>& values)
{
    TagStorage storage(TagStorageSource(QUrl::fromLocalFile(QStringLiteral("/nowhere/") + filename)));
    for (const auto& [name, value] : values)
        storage.setValue(TagName::fromRawValue(name), TagValue(value));
    return std::make_shared<TagStorageValueProvider>(filename, std::move(storage));
}

// "[Heading]" for a heading, the tag's full name for a tag.
QStringList layout(const QList<TagComparatorRow>& rows)
{
    QStringList lines;
    for (const auto& row : rows)
        lines << (row.isHeading() ? u'[' + row.heading() + u']' : row.entry().tagName().rawValue());
    return lines;
}

// Goes through numberOfRows() and row(), so it shows what the search has left and not the table
// behind it.
QStringList layout(const TagComparatorSource& source)
{
    QList<TagComparatorRow> rows;
    for (int i = 0; i < source.numberOfRows(); ++i)
        rows << source.row(i);
    return layout(rows);
}

// Flags, text and search text of a cell, in the struct's order.
QString describe(const TagComparatorSearchValue& cell)
{
    return QStringLiteral("%1|%2|%3|%4|%5|%6")
        .arg(cell.isBold ? "bold" : "")
        .arg(cell.text.value_or(QStringLiteral("<none>")))
        .arg(cell.searchText.value_or(QStringLiteral("<none>")))
        .arg(cell.keepsLeftAlignment ? "left" : "")
        .arg(cell.isFaded ? "faded" : "")
        .arg(cell.isAccented ? "accent" : "");
}

// Two files: groups and tags met first in the first file come first, a later file's own tags
// after them in their group, a group only the later file has last.
Providers orderingFixture()
{
    // The first file sets ItemList before Keys. The second adds Artist to ItemList, Make to Keys
    // and the group UserData, although Keys:Make is its very first tag. Genre is equal in both
    // files and Keys:Title differs, which cells() needs for its accent cases.
    return {provider("first.mp4", {{"ItemList:Title", "Eiffel Tower at Dusk"},
                                   {"Keys:Title", "Keys title"},
                                   {"ItemList:Genre", "Documentary"}}),
            provider("second.mov", {{"Keys:Make", "Corvelle"},
                                    {"ItemList:Artist", "Corvelle Ensemble"},
                                    {"Keys:Title", "Keys title (mov)"},
                                    {"UserData:Title", "UserData title"},
                                    {"ItemList:Genre", "Documentary"}})};
}

} // namespace

// QTest runs a test slot once for each row that the slot of the same name with _data has added.
// Apart from dir_, which is deleted with the object, the tests share no state.
class TagComparatorTableTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

private Q_SLOTS:
    // If this check fails, QTest runs none of the tests, so nothing is written to a folder that
    // was not created.
    void initTestCase() { QVERIFY(dir_.isValid()); }

    void ordering()
    {
        const TagComparatorTable grouped(orderingFixture(), true);
        // Column 0 belongs to the tags, so two files make three columns and their titles start at
        // 1. Column 0 and a column past the end both have an empty title.
        QCOMPARE(grouped.numberOfColumns(), 3);
        QCOMPARE(grouped.columnTitle(0), QString());
        QCOMPARE(grouped.columnTitle(1), QStringLiteral("first.mp4"));
        QCOMPARE(grouped.columnTitle(2), QStringLiteral("second.mov"));
        QCOMPARE(grouped.columnTitle(3), QString());
        QCOMPARE(layout(grouped.rows()),
                 (QStringList{"[ItemList]", "ItemList:Title", "ItemList:Genre", "ItemList:Artist", "[Keys]", "Keys:Title",
                              "Keys:Make", "[UserData]", "UserData:Title"}));

        // Without headings the entries still stay grouped: ItemList:Artist, which only the second
        // file has, comes before Keys:Title. The three heading rows are the whole difference, six
        // rows against nine.
        const TagComparatorTable flat(orderingFixture(), false);
        QCOMPARE(layout(flat.rows()), (QStringList{"ItemList:Title", "ItemList:Genre", "ItemList:Artist", "Keys:Title",
                                                   "Keys:Make", "UserData:Title"}));

        // The files' order decides.
        const Providers fixture = orderingFixture();
        // With second.mov first, Keys leads because Keys:Make is that file's first tag.
        // ItemList:Title moves to the end of its group, as only the later file has it.
        const TagComparatorTable reversed({fixture.at(1), fixture.at(0)}, true);
        QCOMPARE(layout(reversed.rows()),
                 (QStringList{"[Keys]", "Keys:Make", "Keys:Title", "[ItemList]", "ItemList:Artist", "ItemList:Genre",
                              "ItemList:Title", "[UserData]", "UserData:Title"}));
        QCOMPARE(reversed.columnTitle(1), QStringLiteral("second.mov"));
    }

    // Each row names a cell by tag and column and gives the string describe() must return.
    // hidesStream is handed on as the table's second argument, where true means rows with
    // headings. That matters to the tag column, which leaves the group out of a name standing
    // under its heading.
    void cells_data()
    {
        QTest::addColumn<QString>("tagName");
        QTest::addColumn<bool>("hidesStream");
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("showName");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("expected");

        const QString title = ostrak::TagItem::itemEXIFDateTimeOriginal().title();
        // If title and name were the same text, the first two rows could not tell whether showName
        // has any effect.
        QVERIFY(title != u"DateTimeOriginal");
        QTest::newRow("tag column: the title")
            << "ExifIFD:DateTimeOriginal" << true << 0 << false << "" << "bold|" + title + "|<none>|||";
        QTest::newRow("tag column: the name under its heading")
            << "ExifIFD:DateTimeOriginal" << true << 0 << true << "" << "bold|DateTimeOriginal|<none>|||";
        QTest::newRow("tag column: the full name without headings")
            << "ExifIFD:DateTimeOriginal" << false << 0 << true << "" << "bold|ExifIFD:DateTimeOriginal|<none>|||";
        QTest::newRow("a tag the database does not list is titled by its name")
            << "Other:NoSuchTag" << true << 0 << false << "" << "bold|NoSuchTag|<none>|||";
        // Both files say Documentary, so there is no accent. Cells of the file columns are left
        // aligned, those of the tag column bold.
        QTest::newRow("a value every file shares") << "ItemList:Genre" << true << 2 << false << ""
                                                   << "|Documentary|<none>|left||";
        QTest::newRow("a value that differs") << "Keys:Title" << true << 1 << false << ""
                                              << "|Keys title|<none>|left||accent";
        // The cell has no text at all, and no accent either, although second.mov does have a value
        // for this tag.
        QTest::newRow("a file lacking the tag") << "UserData:Title" << true << 1 << false << ""
                                                << "|<none>|<none>|left||";
        // The search text is handed back beside the full value. Where it matches is worked out
        // separately by rangeOf().
        QTest::newRow("the search text goes along") << "Keys:Title" << true << 2 << false << "mov"
                                                    << "|Keys title (mov)|mov|left||accent";
        QTest::newRow("a column past the files") << "Keys:Title" << true << 3 << false << "" << "|<none>|<none>|left||";
    }

    void cells()
    {
        QFETCH(QString, tagName);
        QFETCH(bool, hidesStream);
        QFETCH(int, column);
        QFETCH(bool, showName);
        QFETCH(QString, search);
        QFETCH(QString, expected);

        // The tag column's cases read a file of their own.
        const Providers providers = column == 0 ? Providers{provider("photo.jpg", {{tagName, "2022:07:14 18:45:12"}})}
                                                : orderingFixture();
        const TagComparatorTable table(providers, hidesStream);
        // The loop returns at the matching entry, so reaching its end means the table lacks the
        // tag. A misspelt tag in the data therefore fails instead of passing unchecked.
        for (const auto& row : table.rows()) {
            if (!row.isHeading() && row.entry().tagName() == TagName::fromRawValue(tagName)) {
                QCOMPARE(describe(row.entry().search(column, search.isEmpty() ? std::nullopt : std::optional(search),
                                                     showName)),
                         expected);
                return;
            }
        }
        QFAIL("no such row");
    }

    // A range is the start and length of the first match, and an empty Range means there is none.
    void rangeOf_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("text");
        QTest::addColumn<Range>("expected");

        // Dusk follows "Eiffel " with 7 characters, "Tower " with 6 and "at " with 3, so it starts
        // at 16.
        QTest::newRow("in any case") << "DUSK" << "Eiffel Tower at Dusk" << Range(std::pair(16, 4));
        QTest::newRow("the first of two") << "a" << "banana" << Range(std::pair(1, 1));
        // The emoji takes two UTF-16 units and the space one, so the word starts at 3 and not at
        // 2. The accented letter has to match across case as well.
        QTest::newRow("counted in UTF-16 units") << QString::fromUtf8("caf\u00E9") << QString::fromUtf8("\U0001F600 Caf\u00C9")
                                                 << Range(std::pair(3, 4));
        QTest::newRow("not there") << "dawn" << "Eiffel Tower at Dusk" << Range();
        // A plain indexOf() would find an empty string at 0; here it must count as no match.
        QTest::newRow("empty search") << "" << "Eiffel Tower at Dusk" << Range();
    }

    void rangeOf()
    {
        QFETCH(QString, search);
        QFETCH(QString, text);
        QFETCH(Range, expected);
        QCOMPARE(TagComparatorSearchValue::rangeOf(search, text), expected);
    }

    // Leads one source through a fixed series of states, in which later steps build on earlier
    // ones: the search survives a change of table, and the table survives a change of search.
    void sourceNarrowsBySearch()
    {
        TagComparatorSource source;
        QVERIFY(source.isEmpty());
        QCOMPARE(source.numberOfRows(), 0);
        QCOMPARE(source.numberOfColumns(), 0);
        QVERIFY(!source.exportTable());
        // A row index out of range is answered with a heading row. That holds without a table and,
        // further down, for index 9 of nine rows.
        QVERIFY(source.row(0).isHeading());
        source.setSearch(QStringLiteral("title"));
        QCOMPARE(source.numberOfRows(), 0);

        // The search for "title" was set while there was no table, and it narrows this one at
        // once, from nine rows to six.
        source.setTable(std::make_shared<const TagComparatorTable>(orderingFixture(), true));
        QVERIFY(!source.isEmpty());
        QVERIFY(!source.table()->disablesSearch());
        QCOMPARE(source.numberOfColumns(), 3);
        // In names and titles; headings only above kept rows.
        QCOMPARE(layout(source), (QStringList{"[ItemList]", "ItemList:Title", "[Keys]", "Keys:Title", "[UserData]",
                                              "UserData:Title"}));
        // In values, in any case.
        source.setSearch(QStringLiteral("CORVELLE"));
        // One matching value is enough to keep a row: both of these tags have a value in
        // second.mov only.
        QCOMPARE(layout(source), (QStringList{"[ItemList]", "ItemList:Artist", "[Keys]", "Keys:Make"}));
        // A heading keeps its group.
        source.setSearch(QStringLiteral("userdata"));
        QCOMPARE(layout(source), (QStringList{"[UserData]", "UserData:Title"}));
        // The export takes the narrowed rows, not the full table.
        QCOMPARE(layout(source.exportTable()->rows()), layout(source));
        // Nothing found: no rows and nothing to export, but the comparison is not empty.
        source.setSearch(QStringLiteral("nowhere to be found"));
        QCOMPARE(source.numberOfRows(), 0);
        QVERIFY(!source.exportTable());
        QVERIFY(!source.isEmpty());
        // A search of blanks counts as no search and brings back three headings and six entries.
        source.setSearch(QStringLiteral("  "));
        QCOMPARE(source.numberOfRows(), 9);
        QVERIFY(source.row(9).isHeading());

        // A table without files still has its tag column, so it reports one column where a source
        // without a table reports none.
        source.setTable(std::make_shared<const TagComparatorTable>(Providers{}, true));
        QVERIFY(source.isEmpty());
        QVERIFY(source.table()->disablesSearch());
        QCOMPARE(source.numberOfColumns(), 1);
        QCOMPARE(source.numberOfRows(), 0);
    }

    // Stored values of real files, read by ExifTool: binary data is faded, differing values
    // accented.
    void fixtureFiles()
    {
        const QDir dir(dir_.path());
        const QStringList paths{test::copyFixture(dir, QStringLiteral("movie.mp4")),
                                test::copyFixture(dir, QStringLiteral("audio.m4a"))};
        // Declared before the task that is given its address, so it is destroyed after it.
        ostrak::ExifToolPool pool(2);
        const auto task = test::importFiles(paths, &pool);
        QCOMPARE(task->editors().size(), 2);
        Providers providers;
        for (const auto& editor : task->editors())
            providers << std::make_shared<TagStorageValueProvider>(editor->fileName(), editor->storage());
        const TagComparatorTable table(providers, true);
        QCOMPARE(table.columnTitle(1), QStringLiteral("movie.mp4"));
        QCOMPARE(table.columnTitle(2), QStringLiteral("audio.m4a"));

        // The hash does not own the entries it points to, so the table has to stay in scope for
        // the checks below.
        QHash<QString, const TagComparatorGroupEntry*> entries;
        QStringList headings;
        for (const auto& row : table.rows()) {
            if (row.isHeading())
                headings << row.heading();
            else
                entries.insert(row.entry().tagName().rawValue(), &row.entry());
        }
        // Just the first two groups are pinned by position. Of the others, ItemList has to be
        // there somewhere.
        QCOMPARE(headings.mid(0, 2), (QStringList{"ExifTool", "System"}));
        QVERIFY(headings.contains(QStringLiteral("ItemList")));
        // A set drops duplicates, so equal sizes prove that a group found in both files has a
        // single heading.
        QCOMPARE(headings.size(), QSet<QString>(headings.begin(), headings.end()).size());

        // value() returns a null pointer for an unknown key, so these checks count on the fixtures
        // having the tag.
        QCOMPARE(describe(entries.value("ItemList:Title")->search(1, std::nullopt, false)),
                 QStringLiteral("|Eiffel Tower at Dusk|<none>|left||accent"));
        QCOMPARE(describe(entries.value("ItemList:Title")->search(2, std::nullopt, false)),
                 QStringLiteral("|Fixture Tone|<none>|left||accent"));
        // Only audio.m4a has cover art. Its cell describes the binary data in words, and the cell
        // of movie.mp4 has no text.
        const TagComparatorSearchValue coverArt = entries.value("ItemList:CoverArt")->search(2, std::nullopt, false);
        QVERIFY(coverArt.isFaded && coverArt.text->contains(QStringLiteral("Binary data")));
        QVERIFY(!entries.value("ItemList:CoverArt")->search(1, std::nullopt, false).text);
    }

    void exports()
    {
        // Between them the values hold line breaks, tabs, quotes, commas, braces, backslashes,
        // characters beyond ASCII and texts starting with an equals, minus or at sign, so the
        // formats have to treat them differently.
        const Providers providers{
            provider("first, \"one\".mp4", {{"ItemList:Title", "Line one\nline two"},
                                              {"ItemList:Comment", "=HYPERLINK(\"http://x\")"},
                                              {"Keys:GPSCoordinates", "-74.0445"},
                                              {"Keys:Description", "-2+3+cmd"}}),
            provider("second.mov", {{"ItemList:Title", "Z\u00FCrich {caf\u00E9}\t\\ \U0001F600"}, {"Keys:Description", "@sum"}}),
        };
        const auto table = std::make_shared<const TagComparatorTable>(providers, true);
        const TagComparatorExporter exporter(table);
        // The marker text turns a missing file into a visible mismatch instead of an empty result.
        const auto read = [](const QString& path) {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
        };

        // Tabs part the columns and line feeds the rows, so either one inside a value becomes a
        // space. Nothing is quoted, and a missing value leaves an empty field.
        const QString txt = dir_.filePath(QStringLiteral("table.txt"));
        exporter.exportAsTXT(txt);
        QCOMPARE(QString::fromUtf8(read(txt)),
                 QStringLiteral("\tfirst, \"one\".mp4\tsecond.mov\n"
                                "[ItemList]\n"
                                "ItemList:Title\tLine one line two\tZ\u00FCrich {caf\u00E9} \\ \U0001F600\n"
                                "ItemList:Comment\t=HYPERLINK(\"http://x\")\t\n"
                                "[Keys]\n"
                                "Keys:GPSCoordinates\t-74.0445\t\n"
                                "Keys:Description\t-2+3+cmd\t@sum\n"));

        // CSV has no heading rows and ends lines with CR and LF. A comma, quote or line break puts
        // a field in quotes, with inner quotes doubled. A text that a spreadsheet would take for a
        // formula gets an apostrophe in front: -2+3+cmd does, while the plain number -74.0445
        // stays as it is.
        const QString csv = dir_.filePath(QStringLiteral("table.csv"));
        exporter.exportAsCSV(csv);
        QCOMPARE(QString::fromUtf8(read(csv)),
                 QStringLiteral(",\"first, \"\"one\"\".mp4\",second.mov\r\n"
                                "ItemList:Title,\"Line one\nline two\",Z\u00FCrich {caf\u00E9}\t\\ \U0001F600\r\n"
                                "ItemList:Comment,\"'=HYPERLINK(\"\"http://x\"\")\",\r\n"
                                "Keys:GPSCoordinates,-74.0445,\r\n"
                                "Keys:Description,'-2+3+cmd,'@sum\r\n"));

        const QString rtf = dir_.filePath(QStringLiteral("table.rtf"));
        exporter.exportAsRTF(rtf);
        const QByteArray document = read(rtf);
        QVERIFY(document.startsWith("{\\rtf1\\ansi"));
        QVERIFY(document.endsWith("}\n"));
        QVERIFY(document.contains("{\\b \\tab first, \"one\".mp4\\tab second.mov}\\par\n"));
        // RTF marks a heading by bold type and drops the brackets of the text export.
        QVERIFY(document.contains("{\\b ItemList}\\par\n"));
        // Characters beyond ASCII are written as signed 16-bit UTF-16 units, followed by a
        // question mark for readers without Unicode. The emoji is the pair 55357 and 56832; less
        // 65536 these give -10179 and -8704.
        QVERIFY(document.contains("{ItemList:Title\\tab Line one\\line line two\\tab "
                                  "Z\\u252?rich \\{caf\\u233?\\}\\tab \\\\ \\u-10179?\\u-8704?}\\par\n"));
        // Plain ASCII only: every other character is escaped.
        QVERIFY(std::all_of(document.begin(), document.end(), [](char c) { return c > 0; }));
    }

    void exportFailureNamesTheFile()
    {
        // A regular file stands where the export path needs a folder, so opening that path for
        // writing has to fail.
        const QString blocker = dir_.filePath(QStringLiteral("not-a-folder"));
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        const QString path = blocker + QStringLiteral("/table.csv");
        const TagComparatorExporter exporter(std::make_shared<const TagComparatorTable>(orderingFixture(), true));
        // Pointers to members send the three formats through the same checks, which requires them
        // to share one signature.
        for (const auto& write : {&TagComparatorExporter::exportAsTXT, &TagComparatorExporter::exportAsRTF,
                                  &TagComparatorExporter::exportAsCSV}) {
            try {
                (exporter.*write)(path);
                // Reached only if the export did not throw; QFAIL then ends the test.
                QFAIL("written");
            } catch (const LibraryError& error) {
                // first() needs a non-empty list, so this check has to come before it.
                QVERIFY(!error.texts().isEmpty());
                QVERIFY(error.texts().first().arguments.contains(path));
            }
        }
        // The exports must not have replaced the file in the way with a folder.
        QVERIFY(QFileInfo(blocker).isFile());
    }
};

// Runs the tests with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TagComparatorTableTest)
#include "TagComparatorTableTest.moc"
