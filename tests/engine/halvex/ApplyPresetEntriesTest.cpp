/*
 * Applies lists of preset entries to editors opened on copies of fixture files, then checks what
 * came of them: the saved file as ExifTool reads it, the values pending in the editor, the
 * problems returned and the history edition recorded. Small builders turn raw strings into
 * entries, so that a table row reads as a short list of edits. The two table-driven tests keep
 * their rows in a shared member list and pass only an index through Qt Test, so a data function
 * has to fill that list before its test reads it. Editors are opened through a pool that lives
 * from init to cleanup, and must be used within that span.
 */
#include "EditionTestSupport.h"
#include "engine/halvex/libraries/ApplyPresetEntries.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tasks/ApplyPresetTask.h"
#include "engine/halvex/tasks/SaveTagEditorsTask.h"
#include "engine/ostrak/ETSettings.h"
#include "engine/ostrak/ExifToolPool.h"
#include "TagEditorTestSupport.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

using namespace halvex;
using ostrak::TagName;
using EditorPtr = std::shared_ptr<TagEditor>;
using Entry = PresetItem::Entry;
using Action = UseCustomActionSettings::Action;
using Formatter = CopyTagValueSettings::Formatter;
using Insertion = PresetValueInsertion;

namespace {

TagName tag(const QString& raw)
{
    return TagName::fromRawValue(raw);
}

Entry action(const QString& tagName, Action action)
{
    return Entry(tag(tagName), PresetEdition::useCustomAction({action}));
}

// The value is passed on as plain text and the tag decides how it is read: the rows below use the
// same string for a single text, for list items separated by commas and for date commands such as
// shift(hour=6,minute=20).
Entry custom(const QString& tagName, const QString& value, Insertion insertion = Insertion::replace)
{
    return Entry(tag(tagName), PresetEdition::useCustomValue({value, insertion}));
}

// The formatter has no default because it changes the result: Orientation copied raw gives 6,
// copied pretty gives "Rotate 90 CW".
Entry copy(const QString& tagName, const QString& source, Formatter formatter, Insertion insertion = Insertion::replace)
{
    return Entry(tag(tagName), PresetEdition::copyTagValue({tag(source), formatter, insertion}));
}

// Options: c ignores case, d diacritics, w width, r makes the search a regular expression.
Entry search(const QString& tagName, const QString& searched, const QString& replacement, const QString& options = {})
{
    // Letters may be combined in any order, so "cd" ignores both case and diacritics; without "r"
    // the search is taken as plain text.
    return Entry(tag(tagName), PresetEdition::searchAndReplace({searched, replacement, options.contains(u'c'),
                                                                options.contains(u'd'), options.contains(u'w'),
                                                                options.contains(u'r')}));
}

// Gives the reason keys one to a line, so that a failed save names its causes in the test output.
QString messagesOf(const AbstractTask& task)
{
    QStringList lines;
    for (const TaskMessage& message : task.messages())
        lines << message.reason.key;
    return lines.join(QLatin1Char('\n'));
}

// One table row. The expected text is what reading the tag back gives, with list items joined by
// "|", which keeps a comma inside an item apart from a break between items.
struct ApplyCase {
    QString fixture;
    QList<Entry> entries;
    QString read;
    QStringList readOptions;
    QString expected;
};

} // namespace

class ApplyPresetEntriesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function and before each row of a table, so every row
    // starts with an empty directory and may copy a fixture to the same name as the row before.
    void init()
    {
        dir_.emplace();
        QVERIFY(dir_->isValid());
        pool_ = std::make_unique<ostrak::ExifToolPool>(2);
        // These settings are shared by the whole process, so the backup folder is set again here
        // instead of relying on what ran earlier.
        ostrak::ETSettings::shared().setBackupFolder(QString());
    }

    void cleanup()
    {
        // The pool is released before the directory, so that it is gone by the time the files it
        // worked on are deleted.
        pool_.reset();
        dir_.reset();
    }

    // Each edition applied to a fixture copy, saved, and read back by ExifTool.
    void savedFileHoldsWhatTheEntriesMade_data()
    {
        QTest::addColumn<int>("index");
        // Both tables use this list; emptying it drops the other table's rows and starts the
        // numbering at 0 again.
        cases_.clear();
        const QString photo = QStringLiteral("photo.jpg");
        auto row = [this](const char* name, const QString& fixture, const QList<Entry>& entries, const QString& read,
                          const QString& expected, const QStringList& readOptions = {}) {
            // The index is taken before the case is appended, so it is the position the case is
            // about to get: 0 for the first row. In the other order each row would point at its
            // successor and the last one past the end.
            QTest::newRow(name) << int(cases_.size());
            cases_.append({fixture, entries, read, readOptions, expected});
        };
        const QString keywords = QStringLiteral("IPTC:Keywords");
        const QString subject = QStringLiteral("XMP-dc:Subject");
        const QString title = QStringLiteral("XMP-dc:Title");
        const QString description = QStringLiteral("IFD0:ImageDescription");
        const QString original = QStringLiteral("ExifIFD:DateTimeOriginal");

        row("keep", photo, {Entry(tag(QStringLiteral("IFD0:Make")), PresetEdition::keepCurrentValue())},
            QStringLiteral("IFD0:Make"), QStringLiteral("Corvelle"));
        // An empty expected value, here and below, means that reading the tag back gives no text.
        row("remove", photo, {action(title, Action::remove)}, title, QString());
        // Entries act in list order, each on what the one before it left: City becomes Bern, and
        // the restore then brings back the Zürich of the file, not an intermediate value.
        row("restore after an earlier entry", photo,
            {custom(QStringLiteral("IPTC:City"), QStringLiteral("Bern")), action(QStringLiteral("IPTC:City"), Action::restoreOriginal)},
            QStringLiteral("IPTC:City"), QStringLiteral("Zürich"));
        row("lowercase a list, comma kept in its item", photo, {action(keywords, Action::lowercase)}, keywords,
            QStringLiteral("café|zürich|lake, evening"));
        row("uppercase", photo, {action(title, Action::uppercase)}, title, QStringLiteral("CAFÉ IN ZÜRICH"));
        row("uppercase a movie title", QStringLiteral("movie.mp4"), {action(QStringLiteral("ItemList:Title"), Action::uppercase)},
            QStringLiteral("ItemList:Title"), QStringLiteral("EIFFEL TOWER AT DUSK"));
        // Each word gets a capital and loses its other ones, so "OLD" gives "Old" and "bY" gives
        // "By". A hyphen starts no new word, the double space stays, and the non-ASCII "ñ" is
        // raised too.
        row("capitalize", photo,
            {custom(QStringLiteral("IPTC:ObjectName"), QStringLiteral("the OLD mill-road  bY ñight")),
             action(QStringLiteral("IPTC:ObjectName"), Action::capitalize)},
            QStringLiteral("IPTC:ObjectName"), QStringLiteral("The Old Mill-road  By Ñight"));
        row("trim", photo, {custom(description, QStringLiteral(" \t padded text \n ")), action(description, Action::trimWhiteSpace)},
            description, QStringLiteral("padded text"));
        // Trimming three spaces leaves an empty text, which takes the tag away instead of storing
        // an empty value.
        row("trim to nothing removes", photo, {custom(description, QStringLiteral("   ")), action(description, Action::trimWhiteSpace)},
            description, QString());
        // The order is not that of character codes, which would put the capital Z of "Zürich"
        // before "café".
        row("sort ascending", photo, {action(subject, Action::sortAscending)}, subject, QStringLiteral("café|lake, evening|Zürich"));
        row("sort descending", photo, {action(keywords, Action::sortDescending)}, keywords,
            QStringLiteral("Zürich|lake, evening|café"));
        // The custom text is first split at its commas into five items. Digits then compare as
        // numbers, so 9 comes before 10 and 100, and case does not decide, so b2 comes before B10;
        // a comparison by character code would reverse both.
        row("sort numbers by value", photo,
            {custom(subject, QStringLiteral("10, 9, 100, b2, B10")), action(subject, Action::sortAscending)}, subject,
            QStringLiteral("9|10|100|b2|B10"));
        row("copy raw", photo, {copy(description, QStringLiteral("IFD0:Orientation"), Formatter::raw)}, description,
            QStringLiteral("6"));
        row("copy pretty", photo, {copy(description, QStringLiteral("IFD0:Orientation"), Formatter::pretty)}, description,
            QStringLiteral("Rotate 90 CW"));
        // The raw 6 has to be stored as the tag's value, not looked up as a label; ExifTool then
        // reads it back as the label that belongs to it.
        row("copy raw into a tag with choices", photo,
            {copy(QStringLiteral("XMP-tiff:Orientation"), QStringLiteral("IFD0:Orientation"), Formatter::raw)},
            QStringLiteral("XMP-tiff:Orientation"), QStringLiteral("Rotate 90 CW"));
        // A copy reads the pending value of its source, not the one on disk. Orientation is staged
        // as the label "Rotate 180", whose raw form is 3, while the file still holds 6.
        row("copy an edited value raw", photo,
            {custom(QStringLiteral("IFD0:Orientation"), QStringLiteral("Rotate 180")),
             copy(description, QStringLiteral("IFD0:Orientation"), Formatter::raw)},
            description, QStringLiteral("3"));
        // From list to list the items stay separate, so "lake, evening" arrives as one item after
        // "sea" and is not split at its comma.
        row("copy a list item by item, appended", photo,
            {custom(subject, QStringLiteral("sea")), copy(subject, keywords, Formatter::pretty, Insertion::append)}, subject,
            QStringLiteral("sea|café|Zürich|lake, evening"));
        // A text tag holds a single value, so the items are joined with a comma and a space; the
        // comma inside "lake, evening" can no longer be told from the joins.
        row("copy a list into a text", photo, {copy(description, keywords, Formatter::pretty)}, description,
            QStringLiteral("café, Zürich, lake, evening"));
        row("copy a list into a language alternative", photo, {copy(title, keywords, Formatter::pretty)}, title,
            QStringLiteral("café, Zürich, lake, evening"));
        // Prepending and appending to a text add no separator, so "Zürich" runs straight into
        // "Café in Zürich".
        row("copy prepended", photo, {copy(QStringLiteral("IPTC:ObjectName"), QStringLiteral("IPTC:City"), Formatter::pretty, Insertion::prepend)},
            QStringLiteral("IPTC:ObjectName"), QStringLiteral("ZürichCafé in Zürich"));
        // A missing source does not count as an empty value: the target keeps what it had instead
        // of being removed.
        row("copy of a missing tag changes nothing", photo,
            {copy(QStringLiteral("IFD0:Model"), QStringLiteral("IFD0:Software"), Formatter::pretty)}, QStringLiteral("IFD0:Model"),
            QStringLiteral("Fixture Cam"));
        row("copy between movie blocks", QStringLiteral("movie.mp4"),
            {copy(QStringLiteral("ItemList:Title"), QStringLiteral("Keys:Title"), Formatter::pretty, Insertion::append)},
            QStringLiteral("ItemList:Title"), QStringLiteral("Eiffel Tower at DuskKeys title"));
        row("custom value", photo, {custom(QStringLiteral("IFD0:Model"), QStringLiteral("Other Cam"))},
            QStringLiteral("IFD0:Model"), QStringLiteral("Other Cam"));
        // The title is not a list, so its comma is plain text; the same kind of value given to the
        // subject further down makes two items.
        row("custom value with a comma stays one text", photo, {custom(title, QStringLiteral("Paris, France"))}, title,
            QStringLiteral("Paris, France"));
        row("custom value prepended", photo, {custom(title, QStringLiteral("Draft: "), Insertion::prepend)}, title,
            QStringLiteral("Draft: Café in Zürich"));
        row("custom value appended", photo,
            {custom(QStringLiteral("IPTC:Caption-Abstract"), QStringLiteral(" (2022)"), Insertion::append)},
            QStringLiteral("IPTC:Caption-Abstract"), QStringLiteral("Café – Zürich (2022)"));
        row("custom value appended to nothing", photo, {custom(description, QStringLiteral("Alone"), Insertion::append)},
            description, QStringLiteral("Alone"));
        // An empty value removes the tag when it replaces, but the next row shows that appending
        // it adds nothing and leaves the tag in place.
        row("empty custom value removes", photo, {custom(QStringLiteral("IPTC:City"), QString())}, QStringLiteral("IPTC:City"),
            QString());
        row("empty custom value appended keeps", photo, {custom(QStringLiteral("IPTC:City"), QString(), Insertion::append)},
            QStringLiteral("IPTC:City"), QStringLiteral("Zürich"));
        row("custom list appended", photo, {custom(subject, QStringLiteral("sunset, boat"), Insertion::append)}, subject,
            QStringLiteral("café|Zürich|lake, evening|sunset|boat"));
        row("custom list prepended", photo, {custom(keywords, QStringLiteral("first"), Insertion::prepend)}, keywords,
            QStringLiteral("first|café|Zürich|lake, evening"));
        // 18:45:12 plus 6 hours 20 minutes is 25:05:12, so the time wraps to 01:05:12 and the day
        // moves from 14 to 15.
        row("date shifted", photo, {custom(original, QStringLiteral("shift(hour=6,minute=20)"))}, original,
            QStringLiteral("2022:07:15 01:05:12"));
        row("date selected", photo,
            {custom(QStringLiteral("ExifIFD:CreateDate"), QStringLiteral("select(day=1,month=2,year=2020,hour=8,minute=0,second=0)"))},
            QStringLiteral("ExifIFD:CreateDate"), QStringLiteral("2020:02:01 08:00:00"));
        // Only the parts named in an update change: the year becomes 1999 while month, day and
        // time stay as the photo has them.
        row("date updated", photo, {custom(original, QStringLiteral("update(year=1999)"))}, original,
            QStringLiteral("1999:07:14 18:45:12"));
        row("date removed", photo, {custom(original, QStringLiteral("remove()"))}, original, QString());
        row("date restored", photo, {custom(original, QStringLiteral("shift(day=3)")), custom(original, QStringLiteral("restore()"))},
            original, QStringLiteral("2022:07:14 18:45:12"));
        // A shift keeps the zone the photo states; a date given with a zone states that one.
        row("date shifted keeps its zone", photo, {custom(original, QStringLiteral("shift(hour=6,minute=20)"))},
            QStringLiteral("ExifIFD:OffsetTimeOriginal"), QStringLiteral("+02:00"));
        // The date tag itself has no room for a zone, so the -03:00 goes to the offset tag beside
        // it and replaces the photo's +02:00.
        row("date given with its zone", photo, {custom(original, QStringLiteral("2021:03:04 05:06:07-03:00"))},
            QStringLiteral("ExifIFD:OffsetTimeOriginal"), QStringLiteral("-03:00"));
        // This tag carries its zone inside the value. A negative amount shifts back, here from
        // 2023 to 2020, and the -04:00 is kept.
        row("movie date shifted", QStringLiteral("movie.mov"), {custom(QStringLiteral("Keys:CreationDate"), QStringLiteral("shift(year=-3)"))},
            QStringLiteral("Keys:CreationDate"), QStringLiteral("2020:08:15 09:30:00-04:00"));
        row("search in each item", photo, {search(keywords, QStringLiteral("Zürich"), QStringLiteral("Zurich"))}, keywords,
            QStringLiteral("café|Zurich|lake, evening"));
        row("search ignoring case", photo, {search(title, QStringLiteral("zÜRICH"), QStringLiteral("ZRH"), QStringLiteral("c"))},
            title, QStringLiteral("Café in ZRH"));
        // Both options are needed for "CAFE" to match "Café"; the accented letter is part of the
        // match and goes with it.
        row("search ignoring diacritics", photo, {search(title, QStringLiteral("CAFE"), QStringLiteral("Tea"), QStringLiteral("cd"))},
            title, QStringLiteral("Tea in Zürich"));
        row("search ignoring width", photo,
            {custom(QStringLiteral("IFD0:Model"), QStringLiteral("ＦＩＸ Cam")),
             search(QStringLiteral("IFD0:Model"), QStringLiteral("FIX"), QStringLiteral("Fixed"), QStringLiteral("w"))},
            QStringLiteral("IFD0:Model"), QStringLiteral("Fixed Cam"));
        // The word class has to match "é" and "ü" as letters, or the anchored pattern would fail
        // on "Café in Zürich". The groups are then put back in swapped order.
        row("search with a regular expression", photo,
            {search(title, QStringLiteral("^(\\w+) in (\\w+)$"), QStringLiteral("$2: $1"), QStringLiteral("r"))}, title,
            QStringLiteral("Zürich: Café"));
        row("search replacing everything removes", photo,
            {search(QStringLiteral("IPTC:City"), QStringLiteral(".*"), QString(), QStringLiteral("r"))}, QStringLiteral("IPTC:City"),
            QString());
        // The pattern is tried on each item by itself, so the anchor matches at the start of
        // "café". An item left empty is dropped from the list, leaving two.
        row("search dropping a list item", photo, {search(keywords, QStringLiteral("^caf.*"), QString(), QStringLiteral("r"))},
            keywords, QStringLiteral("Zürich|lake, evening"));
    }

    void savedFileHoldsWhatTheEntriesMade()
    {
        QFETCH(int, index);
        const ApplyCase& row = cases_.at(index);
        const QString path = test::copyFixture(QDir(dir_->path()), row.fixture, QStringLiteral("edited-") + row.fixture);
        const EditorPtr editor = open(path);

        QCOMPARE(applyPresetEntries({editor}, row.entries), QList<LocalizedText>());
        // Applying the entries only stages values in the editor, so the file has to be saved
        // before ExifTool can read them from it.
        const auto task = std::make_shared<SaveTagEditorsTask>(saveSettings({editor}));
        test::runTask(task);
        QVERIFY2(task->messages().isEmpty(), qPrintable(messagesOf(*task)));
        QCOMPARE(test::exifToolValue(path, row.read, row.readOptions), row.expected);
    }

    // One call edits every editor, each from its own values.
    void everyEditorGetsTheEntries()
    {
        const EditorPtr photo = open(test::copyFixture(QDir(dir_->path()), QStringLiteral("photo.jpg")));
        const EditorPtr sidecar = open(test::copyFixture(QDir(dir_->path()), QStringLiteral("sidecar.xmp")));
        const TagName subject = tag(QStringLiteral("XMP-dc:Subject"));
        const TagName title = tag(QStringLiteral("XMP-dc:Title"));
        // The null editor in the middle must be passed over without stopping the sidecar after it
        // from being edited. The second entry copies the subject the first has just sorted, so
        // both titles below follow the sorted order.
        QCOMPARE(applyPresetEntries({photo, nullptr, sidecar},
                                    {action(QStringLiteral("XMP-dc:Subject"), Action::sortAscending),
                                     copy(QStringLiteral("XMP-dc:Title"), QStringLiteral("XMP-dc:Subject"), Formatter::raw)}),
                 QList<LocalizedText>());
        QCOMPARE(photo->currentValues(subject), QStringList({QStringLiteral("café"), QStringLiteral("lake, evening"),
                                                             QStringLiteral("Zürich")}));
        QCOMPARE(sidecar->currentValues(subject), QStringList({QStringLiteral("boats"), QStringLiteral("dawn, mist"),
                                                               QStringLiteral("harbour")}));
        QCOMPARE(photo->currentValue(title), QStringLiteral("café, lake, evening, Zürich"));
        QCOMPARE(sidecar->currentValue(title), QStringLiteral("boats, dawn, mist, harbour"));
    }

    // Entries that cannot act leave the editor as it was.
    void entriesThatCannotActChangeNothing_data()
    {
        QTest::addColumn<int>("index");
        cases_.clear();
        auto row = [this](const char* name, const QList<Entry>& entries) {
            QTest::newRow(name) << int(cases_.size());
            // Only the entries matter in this table; the test opens the photo itself and reads
            // nothing back from disk.
            cases_.append({QStringLiteral("photo.jpg"), entries, {}, {}, {}});
        };
        const QString thumbnail = QStringLiteral("IFD1:ThumbnailImage");
        row("text action on binary data", {action(thumbnail, Action::uppercase), action(thumbnail, Action::trimWhiteSpace)});
        row("appending to binary data", {custom(thumbnail, QStringLiteral("x"), Insertion::append)});
        row("copying binary data", {copy(QStringLiteral("IFD0:ImageDescription"), thumbnail, Formatter::pretty)});
        // The pattern ".*" also matches an empty text, so this row makes sure a search does not
        // create a value for a tag the photo lacks.
        row("text action on a missing tag", {action(QStringLiteral("IFD0:Software"), Action::uppercase),
                                             search(QStringLiteral("IFD0:Software"), QStringLiteral(".*"), QStringLiteral("x"),
                                                    QStringLiteral("r"))});
        row("a tag that cannot be written", {custom(QStringLiteral("Composite:ImageSize"), QStringLiteral("1x1")),
                                             action(QStringLiteral("File:FileType"), Action::remove)});
        row("sorting a single value", {action(QStringLiteral("XMP-dc:Title"), Action::sortDescending)});
        row("restoring an unedited tag", {action(QStringLiteral("IPTC:City"), Action::restoreOriginal)});
        // April has 30 days and the command names no year, so no date can be made; the tag must
        // stay unedited, not move to a neighbouring day.
        row("a date edition that makes no date", {custom(QStringLiteral("ExifIFD:DateTimeOriginal"), QStringLiteral("select(day=31,month=4)"))});
        row("keep", {Entry(tag(QStringLiteral("IPTC:City")), PresetEdition::keepCurrentValue())});
    }

    void entriesThatCannotActChangeNothing()
    {
        QFETCH(int, index);
        const EditorPtr editor = open(test::copyFixture(QDir(dir_->path()), QStringLiteral("photo.jpg")));
        // These cases are passed over silently: no problem is returned, unlike for a broken search
        // pattern.
        QCOMPARE(applyPresetEntries({editor}, cases_.at(index).entries), QList<LocalizedText>());
        QVERIFY(!editor->hasEdits());
    }

    void invalidPatternIsReportedOnceAndChangesNothing()
    {
        const EditorPtr first = open(test::copyFixture(QDir(dir_->path()), QStringLiteral("photo.jpg")));
        // The second copy gets a name of its own because both lie in the same directory.
        const EditorPtr second = open(test::copyFixture(QDir(dir_->path()), QStringLiteral("photo.jpg"), QStringLiteral("b.jpg")));
        const Entry broken = search(QStringLiteral("XMP-dc:Title"), QStringLiteral("(Café"), QStringLiteral("x"), QStringLiteral("r"));
        // The unclosed group makes the pattern invalid. It stands in two entries applied to two
        // editors, which gives four chances to report it, yet one problem is expected.
        const QList<LocalizedText> problems =
            applyPresetEntries({first, second}, {broken, broken, action(QStringLiteral("IPTC:City"), Action::uppercase)});
        QCOMPARE(problems.size(), 1);
        QCOMPARE(problems.at(0).key, QStringLiteral("PresetSearchPatternError"));
        QCOMPARE(problems.at(0).arguments.at(0).toString(), QStringLiteral("(Café"));
        // The other entries still act.
        for (const EditorPtr& editor : {first, second}) {
            // Comparing the whole list of edited tags also proves that the broken search staged
            // nothing for the title.
            QCOMPARE(editor->editedTags(), QList<TagName>{tag(QStringLiteral("IPTC:City"))});
            QCOMPARE(editor->currentValue(tag(QStringLiteral("IPTC:City"))), QStringLiteral("ZÜRICH"));
        }
    }

    // The task edits what it was given when it was made, as one edition, and reports a broken
    // pattern.
    void presetTaskIsOneEditionOverWhatItWasGiven()
    {
        const EditorPtr photo = open(test::copyFixture(QDir(dir_->path()), QStringLiteral("photo.jpg")));
        const EditorPtr sidecar = open(test::copyFixture(QDir(dir_->path()), QStringLiteral("sidecar.xmp")));
        const TagName subject = tag(QStringLiteral("XMP-dc:Subject"));
        const auto preset = std::make_shared<PresetItem>(
            QStringLiteral("P"), QString(),
            QList<Entry>{action(QStringLiteral("XMP-dc:Subject"), Action::uppercase),
                         search(QStringLiteral("XMP-dc:Title"), QStringLiteral("(x"), QString(), QStringLiteral("r"))});
        QList<EditorPtr> selection{photo, sidecar};
        const auto task = std::make_shared<ApplyPresetTask>(selection, preset->entries());
        // The preset and the selection are emptied after the task is made but before it runs. A
        // task that went back to either of them would find nothing to edit, and the checks below
        // would fail.
        preset->modifyEntries([](QList<Entry>& entries) { entries.clear(); });
        selection.clear();

        // The recorder is created before the task is queued, so that it is there when the task's
        // edition is flushed.
        test::FlushRecorder flushes;
        TaskManager::shared().add(task);
        test::waitForSharedTasks();
        QVERIFY(task->isEdition());
        // A broken pattern does not make the task fail: it finishes, carries one error message,
        // and its other entry has still acted on both editors.
        QCOMPARE(task->status(), AbstractTask::Status::finished);
        QCOMPARE(task->messages().size(), 1);
        QCOMPARE(task->messages().at(0).severity, TaskMessage::Severity::error);
        QCOMPARE(task->messages().at(0).reason.key, QStringLiteral("PresetSearchPatternError"));
        QCOMPARE(photo->currentValues(subject),
                 QStringList({QStringLiteral("CAFÉ"), QStringLiteral("ZÜRICH"), QStringLiteral("LAKE, EVENING")}));
        QCOMPARE(sidecar->currentValues(subject),
                 QStringList({QStringLiteral("HARBOUR"), QStringLiteral("BOATS"), QStringLiteral("DAWN, MIST")}));

        QVERIFY(flushes.allWell());
        QCOMPARE(flushes.editions().size(), 1);
        const HistoryEdition& history = flushes.editions().at(0);
        // One edition covers both files, with an entry for each editor in the order of the
        // selection, identified by the editor's address. The subject is named once although both
        // editors changed it, and the title is absent because its search never acted.
        QCOMPARE(history.entries().size(), 2);
        QCOMPARE(history.entries().at(0).identity, photo.get());
        QCOMPARE(history.entries().at(1).identity, sidecar.get());
        QCOMPARE(history.tagNames({photo, sidecar}), QList<TagName>{subject});
    }

    void directCallFlushesOnce()
    {
        const EditorPtr photo = open(test::copyFixture(QDir(dir_->path()), QStringLiteral("photo.jpg")));
        test::FlushRecorder flushes;
        applyPresetEntries({photo}, {custom(QStringLiteral("XMP-dc:Title"), QStringLiteral("A")),
                                     action(QStringLiteral("IPTC:City"), Action::uppercase),
                                     action(QStringLiteral("IFD0:Make"), Action::restoreOriginal)});
        // Pending events are delivered before the recorder is read, since a call made outside a
        // task has no task to wait for.
        QCoreApplication::processEvents();
        QVERIFY(flushes.allWell());
        QCOMPARE(flushes.editions().size(), 1);
        // Two changed tags make a single edition. Make is not among them, because restoring a tag
        // that was never edited changes nothing.
        QCOMPARE(flushes.editions().at(0).tagNames({photo}),
                 QList<TagName>({tag(QStringLiteral("XMP-dc:Title")), tag(QStringLiteral("IPTC:City"))}));
    }

private:
    // Fails with qFatal because QVERIFY returns without a value and so cannot be used in a
    // function that returns an editor. Stopping here also keeps callers from having to check for
    // null.
    EditorPtr open(const QString& path)
    {
        const auto task = test::importFiles({path}, pool_.get());
        if (task->editors().size() != 1)
            qFatal("could not open %s", qPrintable(path));
        return task->editors().first();
    }

    // The settings are given the pool's plain pointer, so the save has to finish before cleanup
    // releases the pool.
    SaveTagEditorsTask::Settings saveSettings(const QList<EditorPtr>& editors)
    {
        SaveTagEditorsTask::Settings settings;
        settings.editors = editors;
        settings.pool = pool_.get();
        return settings;
    }

    // Held in an optional so that init can build a new directory in place for each run; resetting
    // it deletes the directory with the files in it.
    std::optional<QTemporaryDir> dir_;
    // Declared after the directory and therefore destroyed before it, the same order cleanup uses.
    std::unique_ptr<ostrak::ExifToolPool> pool_;
    // Filled by the data functions, which run before init is called for the first row. Neither
    // init nor cleanup may empty it, because the later rows of the table still look up their case
    // here.
    QList<ApplyCase> cases_;
};

QTEST_GUILESS_MAIN(ApplyPresetEntriesTest)
#include "ApplyPresetEntriesTest.moc"
