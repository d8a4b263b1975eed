/*
 * Exercises TagValueTable over in-memory editors and copies of fixture files: row values, filters
 * and their JSON, selection, value sets, reload notes and locking. Most tests choose the tags to
 * show, build a table from a request, then copy latestRequest(), alter the copy and hand it to
 * reload(). The fixture editors are imported once and shared, so edits have to be dropped after
 * each test, while the tag sets are made anew before it. Tables and reloads are turned into short
 * strings such as "#Movie" or "changed: 1,2", so that a whole state is compared at once.
 */
#include "engine/halvex/kit/AbstractTask.h"
#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/libraries/TagSetManager.h"
#include "engine/halvex/tables/TagValueTable.h"
#include "engine/halvex/tags/ETTagEditor.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/ostrak/ExifToolPool.h"
#include "platform/brisa/core/KeyedJson.h"

#include "TagEditorTestSupport.h"

#include "support/DropEdits.h"

#include <QSemaphore>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

using namespace halvex;
using ostrak::TagName;
using Domain = TagSetManager::Domain;
using Editors = QList<std::shared_ptr<TagEditor>>;
using Filter = TagValueTable::Filter;
using Constraint = Filter::StringConstraint;
using Kind = MultiValuedString::Kind;

// These let test columns carry the types inside QVariant. The macro has to stand at global scope,
// outside the anonymous namespace, and ahead of the first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(Filter::ValueEditionConstraint)
Q_DECLARE_METATYPE(Filter::ValueStateConstraint)
Q_DECLARE_METATYPE(brisa::DecodingError::Kind)
Q_DECLARE_METATYPE(MultiValuedString::Kind)

namespace {

TagName tag(const QString& raw)
{
    return TagName::fromRawValue(raw);
}

// An editor over values held in memory, for a file that need not exist.
std::shared_ptr<TagEditor> memoryEditor(const QString& fileName, const QList<std::pair<QString, QString>>& values = {})
{
    // The storage is filled before the editor takes it over, so these values count as stored and
    // leave the row unedited. A setValue() on the finished editor is what counts as an edit.
    TagStorage storage(TagStorageSource(QUrl::fromLocalFile(QStringLiteral("/nowhere/") + fileName)));
    for (const auto& [name, value] : values)
        storage.setValue(tag(name), TagValue(value));
    return std::make_shared<TagEditor>(std::move(storage));
}

// Builds a set from the notation layout() writes: "#Movie" becomes a section titled Movie, while
// text without the leading # is parsed as a raw tag name.
TagSet tagSet(const QStringList& entries)
{
    QList<TagSet::FlatEntry> flat;
    for (const QString& entry : entries) {
        if (entry.startsWith(u'#'))
            flat.append(TagSection(entry.mid(1)));
        else
            flat.append(tag(entry));
    }
    return TagSet(flat);
}

// Replaces the whole chosen set, since the callback ignores the set it is given. Tables built by
// requestFor() show this domain, so the entries here decide their rows and the indexes the tests
// expect.
void setChosenTags(TagSetManager& tagSets, const QStringList& entries)
{
    tagSets.replace(Domain::chosen, [&entries](const TagSet&) { return tagSet(entries); });
}

// "#Section" for a heading, the tag name for a row.
QStringList layout(const TagValueTable::Content& content)
{
    QStringList lines;
    for (const auto& entry : content.entries())
        lines << (entry.isSection() ? u'#' + entry.section().title() : entry.tagName()->rawValue());
    return lines;
}

// Position among the shown entries with headings counted, so the first tag under a leading heading
// is at 1. Gives -1 when the tag is not shown, which a caller must not pass on as an index.
int indexOf(const TagValueTable::Content& content, const QString& tagName)
{
    return int(layout(content).indexOf(tagName));
}

// The reference must not be used after the content is gone, so callers keep the content in a
// variable or read the row within the same expression. A missing row ends the whole test program,
// because there is nothing to refer to.
const TagValueTable::RowValue& row(const TagValueTable::Content& content, const QString& tagName)
{
    const int index = indexOf(content, tagName);
    if (index < 0)
        qFatal("no row %s", qPrintable(tagName));
    return content.entries().at(index).rowValue();
}

// A single value is put in quotes, so a tag whose text is the word none reads "none" with its
// quotes and is not confused with a row that has no value. The value is dereferenced for the
// single kind alone.
QString describe(const MultiValuedString& value)
{
    switch (value.kind()) {
    case Kind::single:
        return QStringLiteral("\"%1\"").arg(*value.value());
    case Kind::multiple:
        return QStringLiteral("several");
    case Kind::none:
        break;
    }
    return QStringLiteral("none");
}

// Missing indexes and an empty set of indexes are kept apart: the first gives "changed: all", the
// second "changed: " with nothing behind it, which is what a reload without any difference
// reports.
QString describe(const TagValueTable::ReloadType& type)
{
    switch (type.kind()) {
    case TagValueTable::ReloadType::Kind::reloadAll:
        return QStringLiteral("reload all");
    case TagValueTable::ReloadType::Kind::reselect:
        return QStringLiteral("reselect");
    case TagValueTable::ReloadType::Kind::changedEntries:
        break;
    }
    if (!type.changedEntryIndexes())
        return QStringLiteral("changed: all");
    QStringList indexes;
    for (int index : *type.changedEntryIndexes())
        indexes << QString::number(index);
    return QStringLiteral("changed: ") + indexes.join(u',');
}

// The reloads of one table, as a receiver on the main thread gets them.
class ReloadRecorder : public QObject {
public:
    explicit ReloadRecorder(const TagValueTable& table)
    {
        // Passing this as context runs the lambda in the recorder's thread and ends the connection
        // with either object. For a reload on that same thread the call is direct, so kinds is
        // filled by the time reload() returns, and tests read it at once.
        connect(&table, &TagValueTable::reloaded, this, [this](const TagValueTable::ReloadType& type) {
            kinds << describe(type);
            onMainThread << (QThread::currentThread() == QCoreApplication::instance()->thread());
        });
    }

    QStringList kinds;
    QList<bool> onMainThread;
};

// An edition task that runs until released.
class HeldEdition : public AbstractTask {
public:
    // A handshake with the test: started tells that run() has been entered, and release keeps it
    // there. The test has to release it, or the task never finishes.
    QSemaphore started;
    QSemaphore release;

    bool isEdition() const override { return true; }

protected:
    void run() override
    {
        started.release();
        release.acquire();
    }
};

// Names the chosen domain, the one setChosenTags() fills. The optional provider goes in through
// the constructor and the editors are set afterwards.
TagValueTable::Request requestFor(const Editors& editors, std::optional<Identified<TagValueTable::RowContentProvider>> provider = std::nullopt)
{
    TagValueTable::Request request(Domain::chosen, std::move(provider));
    request.editors = editors;
    return request;
}

} // namespace

class TagValueTableTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Declared before files_ and therefore destroyed after the editors imported through it. The
    // temporary folder, declared earlier still, outlasts both.
    ostrak::ExifToolPool pool_{2};
    // Imported editors by a short key, for example mp4b for the second copy of movie.mp4. They are
    // filled in once and shared by the tests, so an edit is visible to later users until it is
    // dropped.
    QHash<QString, std::shared_ptr<TagEditor>> files_;
    // Replaced before each test and each data row, so nothing built on the manager it points to
    // may be kept from one test to the next.
    std::unique_ptr<TagSetManager> tagSets_;
    TaskManager tasks_;

    // Starts unfiltered and applies the filter through a reload, so filter cases go the way a
    // changed request goes. The content is returned by value and can be read after the table has
    // been destroyed.
    TagValueTable::Content contentFor(const Editors& editors, const Filter& filter = {})
    {
        TagValueTable table(requestFor(editors), *tagSets_, tasks_);
        TagValueTable::Request request = table.latestRequest();
        request.filter = filter;
        table.reload(request);
        return table.content();
    }

    // The editors come in the order of the keys. An unknown key puts a null pointer in the list,
    // because QHash::value() returns a default value for it.
    Editors filesNamed(const QStringList& keys) const
    {
        Editors editors;
        for (const QString& key : keys)
            editors << files_.value(key);
        return editors;
    }

    // Two files: a title they share, a genre they do not, an artist neither has, a keys title
    // edited in one so that both show the same, and a date.
    Editors filterFixture()
    {
        // The section Empty has no tag under it on purpose: it shows whether headings without rows
        // are kept or removed.
        setChosenTags(*tagSets_, {"#Movie", "ItemList:Title", "ItemList:Genre", "ItemList:Artist", "#Empty", "#Other",
                                  "Keys:Title", "ExifIFD:DateTimeOriginal"});
        auto first = memoryEditor("first.mp4", {{"ItemList:Title", "Eiffel Tower at Dusk"},
                                                {"ItemList:Genre", "Documentary"},
                                                {"Keys:Title", "Keys title"},
                                                {"ExifIFD:DateTimeOriginal", "2022:07:14 18:45:12"}});
        auto second = memoryEditor("second.mp4", {{"ItemList:Title", "Eiffel Tower at Dusk"},
                                                  {"ItemList:Genre", "Drama"},
                                                  {"Keys:Title", "Old title"},
                                                  {"ExifIFD:DateTimeOriginal", "2022:07:14 18:45:12"}});
        // The stored titles differ, "Keys title" against "Old title", but the edit makes the
        // current ones equal. The row is thus single and edited at once, and the only edited one
        // in this fixture.
        second->setValue(QStringLiteral("Keys title"), tag("Keys:Title"));
        return {first, second};
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        const QDir dir(dir_.path());
        // Three copies of one movie give editors that agree on their stored values, while the mov
        // and m4a files bring different values and missing tags. The key becomes the file name, so
        // copies of one fixture do not overwrite each other.
        const QList<std::pair<QString, QString>> copies{{"mp4", "movie.mp4"}, {"mp4b", "movie.mp4"}, {"mp4c", "movie.mp4"},
                                                        {"mov", "movie.mov"}, {"m4a", "audio.m4a"}};
        QStringList paths;
        for (const auto& [key, fixture] : copies)
            paths << test::copyFixture(dir, fixture, key + u'.' + fixture.section(u'.', -1));
        const auto task = test::importFiles(paths, &pool_);
        QVERIFY(task->messages().isEmpty());
        QCOMPARE(task->editors().size(), copies.size());
        // Editors are matched to keys by position, which relies on the task returning them in the
        // order of the paths. The size check above keeps the index in range, since a failed
        // QCOMPARE leaves the function.
        for (qsizetype i = 0; i < copies.size(); ++i)
            files_.insert(copies.at(i).first, task->editors().at(i));
    }

    void init()
    {
        // The folder is emptied before a manager is made on the same path, so no tag set of the
        // previous test is there to be found. On the first run there is nothing to remove, and the
        // result is not looked at.
        QDir(dir_.filePath(QStringLiteral("library"))).removeRecursively();
        tagSets_ = std::make_unique<TagSetManager>(dir_.filePath(QStringLiteral("library")));
        setChosenTags(*tagSets_, {"#Movie", "ItemList:Title", "ItemList:Genre", "ItemList:Artist", "Keys:Title",
                                  "UserData:Title", "ItemList:TVNetworkName", "System:FileSize", "#XMP", "XMP-dc:Title"});
    }

    void cleanup()
    {
        // QtTest calls this after failed tests as well, so edits of a test that stopped halfway do
        // not reach the next one through the shared editors.
        for (const auto& editor : std::as_const(files_))
            dropEdits(*editor);
    }

    // A row is single only when the files agree on one value. A value in some files and a lack in
    // others counts as multiple, as ItemList:Artist shows for two copies and a mov. The text is
    // empty both for none and for multiple, so the state is what tells those two apart.
    void rowsOfFixtureFiles_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("tagName");
        QTest::addColumn<Kind>("state");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("writable");

        const QStringList copies{"mp4", "mp4b", "mp4c"};
        const QStringList three{"mp4", "mov", "m4a"};
        QTest::newRow("one file: its value") << QStringList{"mp4"} << "ItemList:Title" << Kind::single
                                             << "Eiffel Tower at Dusk" << true;
        QTest::newRow("one file: a tag it lacks") << QStringList{"mov"} << "ItemList:Title" << Kind::none << "" << true;
        QTest::newRow("one file: a printed value ExifTool cannot write")
            << QStringList{"mp4"} << "System:FileSize" << Kind::single << "11 kB" << false;
        QTest::newRow("three copies: their common value") << copies << "ItemList:Genre" << Kind::single << "Documentary" << true;
        QTest::newRow("three files, two values and a lack") << three << "Keys:Title" << Kind::multiple << "" << true;
        QTest::newRow("two copies and a file lacking the tag")
            << QStringList{"mp4", "mp4b", "mov"} << "ItemList:Artist" << Kind::multiple << "" << true;
        QTest::newRow("a tag no file has") << three << "ItemList:TVNetworkName" << Kind::none << "" << true;
    }

    void rowsOfFixtureFiles()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, tagName);
        QFETCH(Kind, state);
        QFETCH(QString, text);
        QFETCH(bool, writable);

        const auto content = contentFor(filesNamed(files));
        // Rows come from the chosen tag set and not from what the files hold, so the same layout
        // is expected for every data row, even for tags that no file has.
        QCOMPARE(layout(content), (QStringList{"#Movie", "ItemList:Title", "ItemList:Genre", "ItemList:Artist", "Keys:Title",
                                               "UserData:Title", "ItemList:TVNetworkName", "System:FileSize", "#XMP",
                                               "XMP-dc:Title"}));
        const auto& rowValue = row(content, tagName);
        QCOMPARE(rowValue.valueState(), state);
        QCOMPARE(rowValue.valueText(), text);
        QCOMPARE(rowValue.isEdited(), false);
        QCOMPARE(rowValue.isWritable(), writable);
        QCOMPARE(rowValue.tagItem().tagName(), tag(tagName));
    }

    // Edits count as the current value, and mark the row edited in whichever file they are.
    void editsShowInRows()
    {
        const Editors copies = filesNamed({"mp4", "mp4b", "mp4c"});
        TagValueTable table(requestFor(copies), *tagSets_, tasks_);
        // Reloads with an unchanged request before reading, then gives title value, title edited,
        // genre value and genre edited. The flags are booleans printed as numbers, so "1" means
        // edited.
        const auto current = [&table] {
            table.reload(table.latestRequest());
            const auto content = table.content();
            return QStringList{describe(row(content, "ItemList:Title").value()),
                               QString::number(row(content, "ItemList:Title").isEdited()),
                               describe(row(content, "ItemList:Genre").value()),
                               QString::number(row(content, "ItemList:Genre").isEdited())};
        };
        QCOMPARE(current(), (QStringList{"\"Eiffel Tower at Dusk\"", "0", "\"Documentary\"", "0"}));

        // One copy out of three now differs, which makes the title "several", and that one edit is
        // enough to mark the row. The genre row keeps its "0": the mark belongs to a row and not
        // to the file.
        copies.at(1)->setValue(QStringLiteral("Other title"), tag("ItemList:Title"));
        QCOMPARE(current(), (QStringList{"several", "1", "\"Documentary\"", "0"}));

        for (const auto& editor : copies)
            editor->setValue(QStringLiteral("Other title"), tag("ItemList:Title"));
        QCOMPARE(current(), (QStringList{"\"Other title\"", "1", "\"Documentary\"", "0"}));

        // Clearing is an edit too. The row reads none although the files still store a genre, and
        // it counts as edited.
        for (const auto& editor : copies)
            editor->clearValue(tag("ItemList:Genre"));
        QCOMPARE(current(), (QStringList{"\"Other title\"", "1", "none", "1"}));

        for (const auto& editor : copies)
            dropEdits(*editor);
        QCOMPARE(current(), (QStringList{"\"Eiffel Tower at Dusk\"", "0", "\"Documentary\"", "0"}));
    }

    // A row is writable when there is at least one file, the database knows the tag as writable,
    // and every file is of a type that can be written. The avi beside the mp4 is enough to turn
    // ItemList:Title off.
    void writableRows_data()
    {
        QTest::addColumn<QStringList>("fileNames");
        QTest::addColumn<QString>("tagName");
        QTest::addColumn<bool>("writable");

        QTest::newRow("a movie's writable tag") << QStringList{"clip.mp4"} << "ItemList:Title" << true;
        QTest::newRow("a tag ExifTool only reads") << QStringList{"clip.mp4"} << "System:FileSize" << false;
        QTest::newRow("a tag the database does not know") << QStringList{"clip.mp4"} << "ItemList:NoSuchTag" << false;
        QTest::newRow("one file of a type ExifTool cannot write")
            << QStringList{"clip.mp4", "clip.avi"} << "ItemList:Title" << false;
        QTest::newRow("extension in capitals") << QStringList{"CLIP.MOV"} << "ItemList:Title" << true;
        QTest::newRow("a folder takes edits into its files") << QStringList{"/folder"} << "ItemList:Title" << true;
        QTest::newRow("no file") << QStringList{} << "ItemList:Title" << false;
    }

    void writableRows()
    {
        QFETCH(QStringList, fileNames);
        QFETCH(QString, tagName);
        QFETCH(bool, writable);

        setChosenTags(*tagSets_, {tagName});
        Editors editors;
        for (const QString& name : fileNames) {
            // The slash only marks the case: the editor is given the test's temporary folder,
            // which exists on disk, whereas memoryEditor() names files that need not exist.
            if (name.startsWith(u'/'))
                editors << std::make_shared<ETTagEditor>(TagStorage(TagStorageSource(QUrl::fromLocalFile(dir_.path()))));
            else
                editors << memoryEditor(name, {{tagName, "value"}});
        }
        const auto content = contentFor(editors);
        QCOMPARE(row(content, tagName).isWritable(), writable);
    }

    void filter_data()
    {
        QTest::addColumn<Filter>("filter");
        QTest::addColumn<QStringList>("expected");

        const auto filter = [](Constraint name, Constraint value, Filter::ValueEditionConstraint edition,
                               Filter::ValueStateConstraint state) { return Filter{name, value, edition, state}; };
        using E = Filter::ValueEditionConstraint;
        using S = Filter::ValueStateConstraint;
        const QStringList all{"#Movie", "ItemList:Title", "ItemList:Genre", "ItemList:Artist", "#Empty", "#Other",
                              "Keys:Title", "ExifIFD:DateTimeOriginal"};

        // A heading goes away once a constraint leaves no row under it. That is why the section
        // Empty appears in the first two cases, where nothing is constrained, and in none of the
        // others.
        QTest::newRow("nothing constrained, empty sections kept") << Filter{} << all;
        QTest::newRow("an empty plain text constrains nothing")
            << filter(Constraint::plainText(""), Constraint::plainText(""), E::ignore, S::ignore) << all;
        QTest::newRow("name text in any case")
            << filter(Constraint::plainText("TITLE"), {}, E::ignore, S::ignore)
            << QStringList{"#Movie", "ItemList:Title", "#Other", "Keys:Title"};
        // No name in the table contains a slash: DateTimeOriginal writes the words together. A
        // match therefore proves that the name constraint also searches the tag's title.
        QTest::newRow("name text found in the title only")
            << filter(Constraint::plainText("date/time"), {}, E::ignore, S::ignore)
            << QStringList{"#Other", "ExifIFD:DateTimeOriginal"};
        // The pattern is anchored at both ends and includes the group, so it is tried on the raw
        // name as a whole. ItemList:Genre falls out because it is neither of the two alternatives.
        QTest::newRow("name pattern in any case")
            << filter(Constraint::regularExpression("^itemlist:(title|artist)$"), {}, E::ignore, S::ignore)
            << QStringList{"#Movie", "ItemList:Title", "ItemList:Artist"};
        // The headings go as well, so the table is empty and the broken pattern is not treated as
        // no constraint.
        QTest::newRow("a broken pattern matches nothing")
            << filter(Constraint::regularExpression("(title"), {}, E::ignore, S::ignore) << QStringList{};
        QTest::newRow("value text") << filter({}, Constraint::plainText("dusk"), E::ignore, S::ignore)
                                    << QStringList{"#Movie", "ItemList:Title"};
        QTest::newRow("value pattern") << filter({}, Constraint::regularExpression("^keys\\s"), E::ignore, S::ignore)
                                       << QStringList{"#Other", "Keys:Title"};
        // The genres are Documentary and Drama, so the row holds several values and its text is
        // empty. The text of a single file is not searched.
        QTest::newRow("one file's value is not the row's value")
            << filter({}, Constraint::plainText("Drama"), E::ignore, S::ignore) << QStringList{};
        QTest::newRow("edited") << filter({}, {}, E::edited, S::ignore) << QStringList{"#Other", "Keys:Title"};
        QTest::newRow("unedited") << filter({}, {}, E::unedited, S::ignore)
                                  << QStringList{"#Movie", "ItemList:Title", "ItemList:Genre", "ItemList:Artist",
                                                 "#Other", "ExifIFD:DateTimeOriginal"};
        // ItemList:Genre has no common text but still counts as having a value. ItemList:Artist,
        // which neither file has, is the one row left out.
        QTest::newRow("with a value, several values included")
            << filter({}, {}, E::ignore, S::withValue)
            << QStringList{"#Movie", "ItemList:Title", "ItemList:Genre", "#Other", "Keys:Title", "ExifIFD:DateTimeOriginal"};
        QTest::newRow("without a value") << filter({}, {}, E::ignore, S::withoutValue)
                                         << QStringList{"#Movie", "ItemList:Artist"};
        // The constraints are joined by "and": title leaves ItemList:Title and Keys:Title, then
        // KEYS leaves the second, whose value is "Keys title" and which is also edited and has a
        // value.
        QTest::newRow("every constraint at once")
            << filter(Constraint::plainText("title"), Constraint::plainText("KEYS"), E::edited, S::withValue)
            << QStringList{"#Other", "Keys:Title"};
    }

    void filter()
    {
        QFETCH(Filter, filter);
        QFETCH(QStringList, expected);
        // The "date/time" case rests on this title, so a database that words it differently is
        // reported here and not as a filter failure.
        QVERIFY(ostrak::TagItem::itemEXIFDateTimeOriginal().title().contains(QStringLiteral("Date/Time")));
        // Made here and not in the data function, because QtTest runs that one before init() has
        // replaced the tag sets for the data row.
        const Editors editors = filterFixture();

        const auto content = contentFor(editors, filter);
        QCOMPARE(layout(content), expected);
        QCOMPARE(content.request().filter, filter);
        // The select command applies the filter to the rows of an unfiltered table.
        const auto unfiltered = contentFor(editors);
        // Filter::filter() on a single row and the table's own filtering have to agree: a row
        // passes exactly when its name is in the filtered layout. Headings have no row value and
        // are passed over.
        for (const auto& entry : unfiltered.entries()) {
            if (entry.isRow())
                QCOMPARE(filter.filter(entry.rowValue()), expected.contains(entry.tagName()->rawValue()));
        }
    }

    void filterJsonRoundTrip_data()
    {
        QTest::addColumn<Filter>("filter");
        QTest::addColumn<QByteArray>("json");

        // The bytes are compared exactly, so key order and the absence of spaces matter. A
        // constraint is an object with one key naming its case: none holds an empty object, and a
        // text sits under "_0". Edition and state are plain words.
        QTest::newRow("constrains nothing")
            << Filter{}
            << QByteArray(R"({"nameConstraint":{"none":{}},"valueConstraint":{"none":{}},"valueEdition":"ignore","valueState":"ignore"})");
        // Raw literals do not read escapes, so the UTF-8 bytes of ü and é stand in ordinary
        // literals between them. The encoder is expected to write such letters as they are and not
        // as escape sequences.
        QTest::newRow("every part set")
            << Filter{Constraint::plainText("Title"), Constraint::regularExpression("^Z\u00FCrich|caf\u00E9$"),
                      Filter::ValueEditionConstraint::unedited, Filter::ValueStateConstraint::withoutValue}
            << QByteArray(R"({"nameConstraint":{"plainText":{"_0":"Title"}},"valueConstraint":{"regularExpression":{"_0":"^Z)"
                          "\xC3\xBC" R"(rich|caf)" "\xC3\xA9" R"($"}},"valueEdition":"unedited","valueState":"withoutValue"})");
        QTest::newRow("an empty plain text stays itself")
            << Filter{Constraint::plainText(""), {}, Filter::ValueEditionConstraint::edited, Filter::ValueStateConstraint::withValue}
            << QByteArray(R"({"nameConstraint":{"plainText":{"_0":""}},"valueConstraint":{"none":{}},"valueEdition":"edited","valueState":"withValue"})");
    }

    void filterJsonRoundTrip()
    {
        QFETCH(Filter, filter);
        QFETCH(QByteArray, json);
        QCOMPARE(brisa::encodeJson(filter), json);
        QCOMPARE(brisa::decodeJson<Filter>(json), filter);
    }

    void filterJsonWrongShapes_data()
    {
        // The path ends where decoding failed. A number as text fails at its own key, so the path
        // goes down to "_0". A missing "_0" cannot be named that way, so the path stops at the
        // object that lacks it, regularExpression.
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<brisa::DecodingError::Kind>("kind");
        QTest::addColumn<QStringList>("codingPath");

        using K = brisa::DecodingError::Kind;
        const QByteArray none = R"({"none":{}})";
        // The value constraint and the value state are fixed to valid content, so an error in
        // these cases can come only from the name constraint or the edition passed in.
        const auto filter = [&none](const QByteArray& name, const QByteArray& edition) -> QByteArray {
            return "{\"nameConstraint\":" + name + ",\"valueConstraint\":" + none + ",\"valueEdition\":" + edition
                 + ",\"valueState\":\"ignore\"}";
        };
        QTest::newRow("an array") << QByteArray("[]") << K::TypeMismatch << QStringList{};
        QTest::newRow("null") << QByteArray("null") << K::ValueNotFound << QStringList{};
        QTest::newRow("value state missing")
            << QByteArray(R"({"nameConstraint":{"none":{}},"valueConstraint":{"none":{}},"valueEdition":"ignore"})")
            << K::KeyNotFound << QStringList{};
        // A constraint has to have exactly one known case. An unknown key and two keys at once are
        // both type mismatches, reported at the constraint itself and not at a key inside it.
        QTest::newRow("a constraint of no known case")
            << filter(R"({"contains":{"_0":"x"}})", R"("ignore")") << K::TypeMismatch << QStringList{"nameConstraint"};
        QTest::newRow("a constraint of two cases")
            << filter(R"({"none":{},"plainText":{"_0":"x"}})", R"("ignore")") << K::TypeMismatch
            << QStringList{"nameConstraint"};
        QTest::newRow("a text that is a number")
            << filter(R"({"plainText":{"_0":3}})", R"("ignore")") << K::TypeMismatch
            << QStringList{"nameConstraint", "plainText", "_0"};
        QTest::newRow("a text without its payload")
            << filter(R"({"regularExpression":{}})", R"("ignore")") << K::KeyNotFound
            << QStringList{"nameConstraint", "regularExpression"};
        // A string that names no case is corrupted data, while a number in the same place is
        // already the wrong type. The position of a case is thus not accepted in place of its
        // name.
        QTest::newRow("an edition of no known case")
            << filter(none, R"("sometimes")") << K::DataCorrupted << QStringList{"valueEdition"};
        QTest::newRow("an edition by its position") << filter(none, "1") << K::TypeMismatch << QStringList{"valueEdition"};
        // Text that breaks off is not JSON at all, so there is no key to report and the path is
        // empty.
        QTest::newRow("broken text") << QByteArray(R"({"nameConstraint":)") << K::DataCorrupted << QStringList{};
    }

    void filterJsonWrongShapes()
    {
        QFETCH(QByteArray, json);
        QFETCH(brisa::DecodingError::Kind, kind);
        QFETCH(QStringList, codingPath);
        // Decoding has to throw: a result that comes back runs into QFAIL. Kind and path are both
        // compared, so a failure for some other reason does not pass for the expected one.
        try {
            brisa::decodeJson<Filter>(json);
            QFAIL("decoded");
        } catch (const brisa::DecodingError& error) {
            QCOMPARE(error.kind(), kind);
            QCOMPARE(error.codingPath(), codingPath);
        }
    }

    void valueSetOfSelectedRows_data()
    {
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<QString>("common");
        QTest::addColumn<bool>("edited");
        QTest::addColumn<bool>("writable");

        // An empty selection has no value and cannot be written, although the table itself has two
        // editors.
        QTest::newRow("nothing selected") << QStringList{} << "none" << false << false;
        QTest::newRow("one row") << QStringList{"ItemList:Title"} << "\"Eiffel Tower at Dusk\"" << false << true;
        QTest::newRow("one row of several values") << QStringList{"ItemList:Genre"} << "several" << false << true;
        QTest::newRow("two rows sharing their value")
            << QStringList{"ItemList:Title", "UserData:Title"} << "\"Eiffel Tower at Dusk\"" << false << true;
        // The rule for files holds across rows as well: a value beside a lack makes several, while
        // two rows that both lack a value, as in the next case, agree on none.
        QTest::newRow("a value and none") << QStringList{"ItemList:Title", "ItemList:Artist"} << "several" << false << true;
        QTest::newRow("none and none") << QStringList{"ItemList:Artist", "ItemList:Album"} << "none" << false << true;
        // One edited file in one selected row is enough to mark the whole set as edited. In the
        // same way, one row that cannot be written, as in the next case, makes the whole set not
        // writable.
        QTest::newRow("an edited row") << QStringList{"ItemList:Title", "Keys:Title"} << "several" << true << true;
        QTest::newRow("a row ExifTool cannot write")
            << QStringList{"ItemList:Title", "System:FileSize"} << "several" << false << false;
    }

    void valueSetOfSelectedRows()
    {
        QFETCH(QStringList, selected);
        QFETCH(QString, common);
        QFETCH(bool, edited);
        QFETCH(bool, writable);

        setChosenTags(*tagSets_, {"#Movie", "ItemList:Title", "UserData:Title", "ItemList:Genre", "ItemList:Artist",
                                  "ItemList:Album", "Keys:Title", "System:FileSize"});
        const QList<std::pair<QString, QString>> shared{{"ItemList:Title", "Eiffel Tower at Dusk"},
                                                        {"UserData:Title", "Eiffel Tower at Dusk"},
                                                        {"Keys:Title", "Keys title"},
                                                        {"System:FileSize", "11 kB"}};
        // The files share their other stored values and differ in the genre, so ItemList:Genre is
        // several even when it is selected alone.
        auto first = memoryEditor("first.mp4", shared + QList<std::pair<QString, QString>>{{"ItemList:Genre", "Documentary"}});
        auto second = memoryEditor("second.mp4", shared + QList<std::pair<QString, QString>>{{"ItemList:Genre", "Drama"}});
        second->setValue(QStringLiteral("Other"), tag("Keys:Title"));
        const Editors editors{first, second};

        TagValueTable table(requestFor(editors), *tagSets_, tasks_);
        TagValueTable::Request request = table.latestRequest();
        // A section heading is never selected.
        request.selectedEntryIndexes.insert(0);
        // The indexes refer to the content the table shows now, where the heading takes 0 and
        // ItemList:Title is at 1. Each selected name has to be in the chosen set above, or
        // indexOf() would give -1.
        for (const QString& name : selected)
            request.selectedEntryIndexes.insert(indexOf(table.content(), name));
        table.reload(request);

        const auto valueSet = table.content().valueSet();
        // The heading's index was in the request, so the table has to take it out and not just
        // ignore it when it collects the values.
        QVERIFY(!table.content().selectedEntryIndexes().contains(0));
        QCOMPARE(describe(valueSet.commonValue()), common);
        QCOMPARE(valueSet.isEdited(), edited);
        QCOMPARE(valueSet.isWritable(), writable);
        QCOMPARE(valueSet.editors(), editors);
        QList<ostrak::TagItem> items;
        // The items are compared in order, so the data rows name their tags in the order of the
        // chosen set.
        for (const QString& name : selected)
            items << TagEditor::tagItem(tag(name));
        QCOMPARE(valueSet.tagItems(), items);
        // The same set as one made of the editors and the items.
        QVERIFY(valueSet == TagValueTable::ValueSet(editors, items));
    }

    // Equal sets hold the same tags and the same editors, in the same order.
    void valueSetEquality()
    {
        const auto a = memoryEditor("a.mp4", {{"ItemList:Title", "Same"}});
        const auto b = memoryEditor("b.mp4", {{"ItemList:Title", "Same"}});
        // Same path and same value as the first editor, yet a separate object. It shows that value
        // sets compare editors by identity and not by what they contain.
        const auto aTwin = memoryEditor("a.mp4", {{"ItemList:Title", "Same"}});
        const ostrak::TagItem title = TagEditor::tagItem(tag("ItemList:Title"));
        const ostrak::TagItem genre = TagEditor::tagItem(tag("ItemList:Genre"));
        using ValueSet = TagValueTable::ValueSet;

        QVERIFY(ValueSet({a, b}, {title, genre}) == ValueSet({a, b}, {title, genre}));
        QVERIFY(!(ValueSet({a, b}, {title}) == ValueSet({aTwin, b}, {title})));
        QVERIFY(!(ValueSet({a, b}, {title}) == ValueSet({b, a}, {title})));
        // The order of the tags counts as well as that of the editors, so the same two tags the
        // other way round make a different set.
        QVERIFY(!(ValueSet({a}, {title, genre}) == ValueSet({a}, {genre, title})));
        b->setValue(QStringLiteral("Other"), tag("ItemList:Title"));
        QVERIFY(!(ValueSet({a, b}, {title}) == ValueSet({a, aTwin}, {title})));
    }

    void valueSetChoices()
    {
        const auto editor = memoryEditor("photo.jpg");
        const ostrak::TagItem orientation = TagEditor::tagItem(tag("IFD0:Orientation"));
        const ostrak::TagItem metering = TagEditor::tagItem(tag("ExifIFD:MeteringMode"));
        const ostrak::TagItem make = TagEditor::tagItem(tag("IFD0:Make"));
        // Without choices on both sides the comparisons below would compare empty lists and prove
        // nothing.
        QVERIFY(!orientation.choices().isEmpty() && !metering.choices().isEmpty());

        QCOMPARE(TagValueTable::ValueSet({editor}, {orientation}).choices(), orientation.choices());
        // Only the stored values every tag takes, with the first tag's descriptions.
        ostrak::TagItem::Choices common;
        // Works out the expected list independently: it goes through the first tag's choices in
        // their order and keeps those whose stored value the second tag also has.
        for (const auto& choice : orientation.choices()) {
            if (metering.indexOfValue(choice.first))
                common << choice;
        }
        // The common part has to be a real part, neither empty nor the full list. Otherwise a
        // choices() that looked at the first tag alone would pass as well.
        QVERIFY(!common.isEmpty() && common.size() < orientation.choices().size());
        QCOMPARE(TagValueTable::ValueSet({editor}, {orientation, metering}).choices(), common);
        // One tag that shares no choice with the others empties the list, and a set without tags
        // offers none either.
        QVERIFY(TagValueTable::ValueSet({editor}, {orientation, make}).choices().isEmpty());
        QVERIFY(TagValueTable::ValueSet({editor}, QList<ostrak::TagItem>()).choices().isEmpty());
    }

    // The selection names places in the content shown; when the entries change, the same tags
    // stay selected.
    void selectionFollowsTags()
    {
        const Editors editors = filterFixture();
        TagValueTable table(requestFor(editors), *tagSets_, tasks_);
        TagValueTable::Request request = table.latestRequest();
        // Keys:Title is at 6 here. The 0 is a heading and 99 lies past the last entry, and both
        // are dropped without an error, leaving one selected tag.
        request.selectedEntryIndexes = brisa::IndexSet{indexOf(table.content(), "Keys:Title"), 0, 99};
        table.reload(request);
        QCOMPARE(table.content().names(table.content().selectedEntryIndexes()), QList<TagName>{tag("Keys:Title")});

        request = table.latestRequest();
        request.filter.valueEdition = Filter::ValueEditionConstraint::edited;
        table.reload(request);
        QCOMPARE(layout(table.content()), (QStringList{"#Other", "Keys:Title"}));
        // The filter leaves one heading above the tag, so its index moves from 6 to 1. The moved
        // index is also written to latestRequest(), so the next copy of the request does not bring
        // back the old place.
        QCOMPARE(table.content().selectedEntryIndexes(), brisa::IndexSet{1});
        QCOMPARE(table.latestRequest().selectedEntryIndexes, brisa::IndexSet{1});
        QCOMPARE(table.content().valueSet().tagItems(), QList<ostrak::TagItem>{TagEditor::tagItem(tag("Keys:Title"))});

        // A tag the filter hides is no longer selected, and stays unselected when shown again.
        request = table.latestRequest();
        request.filter.valueEdition = Filter::ValueEditionConstraint::unedited;
        table.reload(request);
        QVERIFY(table.content().selectedEntryIndexes().isEmpty());
        request = table.latestRequest();
        // The copy comes from latestRequest(), whose selection was emptied when the tag was
        // hidden. Lifting the filter shows the row again but has no selection to restore.
        request.filter = {};
        table.reload(request);
        QVERIFY(table.content().selectedEntryIndexes().isEmpty());
    }

    void reissueWithNewEditors()
    {
        // A table without editors still lists the chosen tags, each without a value, and can be
        // given files later.
        TagValueTable table(requestFor({}), *tagSets_, tasks_);
        QVERIFY(table.content().editors().isEmpty());
        QCOMPARE(row(table.content(), "ItemList:Title").valueState(), Kind::none);

        TagValueTable::Request request = table.latestRequest();
        request.editors = filesNamed({"mp4", "mp4b"});
        table.reload(request);
        QCOMPARE(table.content().editors(), filesNamed({"mp4", "mp4b"}));
        QCOMPARE(table.latestRequest().editors, filesNamed({"mp4", "mp4b"}));
        QCOMPARE(row(table.content(), "ItemList:Title").valueText(), QStringLiteral("Eiffel Tower at Dusk"));

        // A second change of editors on the same table: the title has to come from the new file
        // alone. A value kept from the mp4 files would make it several or show the wrong text.
        request = table.latestRequest();
        request.editors = filesNamed({"m4a"});
        table.reload(request);
        QCOMPARE(table.content().editors(), filesNamed({"m4a"}));
        QCOMPARE(row(table.content(), "ItemList:Title").valueText(), QStringLiteral("Fixture Tone"));
    }

    // Each reload says what changed, and the row provider makes again only what changed.
    void reloadKinds()
    {
        // With the heading at 0, the tags have the indexes 1, 2 and 3 used in the expected strings
        // below.
        setChosenTags(*tagSets_, {"#Movie", "ItemList:Title", "ItemList:Genre", "Keys:Title"});
        const auto first = memoryEditor("first.mp4", {{"ItemList:Title", "One"}, {"ItemList:Genre", "Drama"}});
        const auto second = memoryEditor("second.mp4", {{"ItemList:Title", "One"}, {"ItemList:Genre", "Drama"}});
        QStringList made;
        // Notes each row it is asked for, so the test sees which contents were made again and
        // which were reused. It fills a local list by reference and must not outlive it.
        const TagValueTable::RowContentProvider provider = [&made](const TagValueTable::RowValue& row) {
            made << row.tagItem().tagName().rawValue();
            return QVariant(row.tagItem().tagName().rawValue() + u'=' + row.valueText());
        };
        TagValueTable table(requestFor({first, second}, Identified(provider)), *tagSets_, tasks_);
        // The contents are already made during construction, one for each tag in table order. The
        // heading gets none, as the invalid content at index 0 shows below.
        QCOMPARE(made, (QStringList{"ItemList:Title", "ItemList:Genre", "Keys:Title"}));
        QCOMPARE(table.content().entries().at(1).content().toString(), QStringLiteral("ItemList:Title=One"));
        QVERIFY(!table.content().entries().at(0).content().isValid());
        ReloadRecorder recorder(table);
        // Expects exactly one note for each change and takes it off the list. With none waiting,
        // takeLast() would run on an empty list, so a change that sends no note cannot be tested
        // through this helper.
        const auto reload = [&](const std::function<void(TagValueTable::Request&)>& change) -> QString {
            made.clear();
            TagValueTable::Request request = table.latestRequest();
            change(request);
            table.reload(request);
            return recorder.kinds.takeLast() + QStringLiteral(" / made: ") + made.join(u',');
        };

        QCOMPARE(reload([](auto& request) { request.selectedEntryIndexes = {1}; }), QStringLiteral("reselect / made: "));
        // Reloading with the same request still sends a note. Its set of changed indexes is empty,
        // which leaves the two spaces in the expected string.
        QCOMPARE(reload([](auto&) {}), QStringLiteral("changed:  / made: "));
        // An edit of a shown editor is an edition: its history flush reloads the table.
        const auto edited = [&](const std::function<void()>& edit) -> QString {
            made.clear();
            edit();
            return recorder.kinds.takeLast() + QStringLiteral(" / made: ") + made.join(u',');
        };
        // The second file now says Two against One. The row becomes several and its text empty, so
        // the content made for it ends right after the equals sign.
        QCOMPARE(edited([&] { second->setValue(QStringLiteral("Two"), tag("ItemList:Title")); }),
                 QStringLiteral("changed: 1 / made: ItemList:Title"));
        QCOMPARE(table.content().entries().at(1).content().toString(), QStringLiteral("ItemList:Title="));
        // The provider does the same work as before, but renewed() gives it a new identity. That
        // alone has the contents of all three tags made again although no value changed.
        QCOMPARE(reload([](auto& request) { request.rowContentProvider = request.rowContentProvider->renewed(); }),
                 QStringLiteral("changed: 1,2,3 / made: ItemList:Title,ItemList:Genre,Keys:Title"));
        QCOMPARE(edited([&] { first->setValue(QStringLiteral("Rock"), tag("ItemList:Genre")); }),
                 QStringLiteral("changed: 2 / made: ItemList:Genre"));
        QCOMPARE(reload([](auto& request) { request.selectedEntryIndexes = {2}; }), QStringLiteral("reselect / made: "));
        // Keys:Title has no value and is hidden, so the entries themselves change and everything
        // is reloaded. The two rows that stay keep their contents, hence nothing is made.
        QCOMPARE(reload([](auto& request) { request.filter.valueState = Filter::ValueStateConstraint::withValue; }),
                 QStringLiteral("reload all / made: "));
        // Without the second file the title goes from several to One and the genre from several to
        // Rock, so both contents are made again. The same rows stay visible, so this is not a full
        // reload.
        QCOMPARE(reload([&](auto& request) { request.editors = {first}; }),
                 QStringLiteral("changed: 1,2 / made: ItemList:Title,ItemList:Genre"));
        // Under a filter an edition can show a row that was hidden: every row is read again.
        QVERIFY(!layout(table.content()).contains(QStringLiteral("Keys:Title")));
        // The layout changes, so the note is a full one, but only the row that has just come into
        // view needs its content made.
        QCOMPARE(edited([&] { first->setValue(QStringLiteral("Heading"), tag("Keys:Title")); }),
                 QStringLiteral("reload all / made: Keys:Title"));
        QVERIFY(layout(table.content()).contains(QStringLiteral("Keys:Title")));
        // Nine changes were made above and nine notes came. This list is not emptied by the
        // helpers, so it also checks that no change sent a second note.
        QCOMPARE(recorder.onMainThread, QList<bool>(9, true));
    }

    // After an edit of the shown tag set, and after an edition of shown editors, the table
    // reloads by itself; every note reaches the main thread, whichever thread the change came from.
    void reloadsByItself()
    {
        const Editors editors = filesNamed({"mp4", "mov"});
        TagValueTable table(requestFor(editors), *tagSets_, tasks_);
        ReloadRecorder recorder(table);

        // Position 1 is right below the heading. The note arrives within the call, since the
        // change is made on the main thread, so no waiting is needed.
        tagSets_->insert(Domain::chosen, {tag("ItemList:Album")}, 1);
        QCOMPARE(recorder.kinds, QStringList{"reload all"});
        QCOMPARE(layout(table.content()).at(1), QStringLiteral("ItemList:Album"));
        // The table shows the chosen domain, so a change of another domain must not reload it.
        tagSets_->insert(Domain::popular, {tag("ItemList:Album")}, 0);
        QCOMPARE(recorder.kinds.size(), 1);

        // An editor that is not among the table's own is passed over, even when the table is told
        // of its edition directly.
        const auto foreign = memoryEditor("foreign.mp4");
        table.reloadAfterEdition({foreign.get()});
        QCOMPARE(recorder.kinds.size(), 1);

        QThread* worker = QThread::create([&] {
            editors.at(1)->setValue(QStringLiteral("Edited"), tag("Keys:Title"));
        });
        worker->start();
        // The main thread stands still in wait(), so the worker's note stays undelivered until
        // QTRY_COMPARE runs the event loop. Waiting also keeps the locals captured by reference
        // alive while the worker uses them.
        QVERIFY(worker->wait(10000));
        delete worker;
        QTRY_COMPARE(recorder.kinds.size(), 2);
        // The index is worked out from the present content, because the inserted album has moved
        // Keys:Title from 4 to 5.
        QCOMPARE(recorder.kinds.last(), QStringLiteral("changed: %1").arg(indexOf(table.content(), "Keys:Title")));
        QVERIFY(row(table.content(), "Keys:Title").isEdited());

        // The worker reads the table and asks for the reload itself. The main thread is meanwhile
        // blocked in wait(), so the two do not use the table at the same time.
        worker = QThread::create([&] {
            TagValueTable::Request request = table.latestRequest();
            request.selectedEntryIndexes = {indexOf(table.content(), "Keys:Title")};
            table.reload(request);
        });
        worker->start();
        QVERIFY(worker->wait(10000));
        delete worker;
        QTRY_COMPARE(recorder.kinds.size(), 3);
        QCOMPARE(recorder.kinds.last(), QStringLiteral("reselect"));
        QCOMPARE(recorder.onMainThread, QList<bool>(3, true));
    }

    // A table destroyed before a reload asked from another thread arrives is left alone.
    void reloadAfterTheTableIsGone()
    {
        // The order matters: the worker asks for the reload while the main thread is blocked, the
        // table is destroyed next, and only then are events processed. The pending reload thus
        // meets no table.
        auto table = std::make_unique<TagValueTable>(requestFor({}), *tagSets_, tasks_);
        QThread* worker = QThread::create([&] { table->reload(table->latestRequest()); });
        worker->start();
        QVERIFY(worker->wait(10000));
        delete worker;
        table.reset();
        QCoreApplication::processEvents();
    }

    void lockedWhileAnEditionIsPending()
    {
        // The lock concerns tables that show files: one without editors stays unlocked while the
        // same edition is running.
        TagValueTable empty(requestFor({}), *tagSets_, tasks_);
        TagValueTable shown(requestFor(filesNamed({"mp4"})), *tagSets_, tasks_);
        QVERIFY(!shown.isLocked());

        const auto edition = std::make_shared<HeldEdition>();
        tasks_.add(edition);
        // Waits until run() has been entered, so the lock is asked for during a running edition
        // and not before it has started. After ten seconds the test fails instead of hanging.
        QVERIFY(edition->started.tryAcquire(1, 10000));
        QVERIFY(shown.isLocked());
        QVERIFY(!empty.isLocked());
        edition->release.release();
        QTRY_VERIFY(edition->isDone());
        // Polled separately from isDone(), since the end of the task and the release of the lock
        // need not be seen at the same moment.
        QTRY_VERIFY(!shown.isLocked());
    }

    // Values alike within each run of editors read together and different between runs still
    // make several values.
    void thousandEditors()
    {
        // There is no heading in this set, so each entry below can be read as a row without asking
        // first.
        setChosenTags(*tagSets_, {"ItemList:Title", "ItemList:Genre", "ItemList:Artist", "ItemList:Album",
                                  "ItemList:Composer", "ItemList:Comment", "ItemList:Grouping"});
        Editors editors;
        for (int i = 0; i < 1000; ++i) {
            // The differences lie in different places: the genre in the last editor, the artist
            // between editors 255 and 256, the comment in editor 600. Reading that stops early, or
            // compares only neighbours within a part, would miss one of them.
            QList<std::pair<QString, QString>> values{
                {"ItemList:Title", "Shared"},
                {"ItemList:Genre", i == 999 ? "Last" : "Same"},
                {"ItemList:Artist", i < 256 ? "First run" : "Later runs"},
                {"ItemList:Comment", i == 600 ? "Odd" : "Even"},
            };
            // Held by one editor out of a thousand: the 999 that lack the tag still make the row
            // several.
            if (i == 700)
                values << std::pair<QString, QString>{"ItemList:Composer", "Only one"};
            if (i == 999)
                values << std::pair<QString, QString>{"ItemList:Grouping", "Grouped"};
            editors << memoryEditor(QStringLiteral("clip-%1.mp4").arg(i), values);
        }
        // The edit turns the one odd comment into the common one, so the row is single again but
        // marked as edited. Clearing the only grouping leaves no value anywhere, and that row is
        // marked too.
        editors.at(600)->setValue(QStringLiteral("Even"), tag("ItemList:Comment"));
        editors.at(999)->clearValue(tag("ItemList:Grouping"));

        const auto content = contentFor(editors);
        QStringList rows;
        for (const auto& entry : content.entries())
            rows << entry.tagName()->name() + u' ' + describe(entry.rowValue().value())
                        + (entry.rowValue().isEdited() ? QStringLiteral(" edited") : QString());
        QCOMPARE(rows, (QStringList{"Title \"Shared\"", "Genre several", "Artist several", "Album none",
                                    "Composer several", "Comment \"Even\" edited", "Grouping none edited"}));
        QVERIFY(row(content, "ItemList:Title").isWritable());
    }
};

// Starts a QCoreApplication without any display. The tests need it for delivering events between
// threads and for naming the main thread. The .moc include belongs to it, because the Q_OBJECT
// class is defined in a source file.
QTEST_GUILESS_MAIN(TagValueTableTest)
#include "TagValueTableTest.moc"
