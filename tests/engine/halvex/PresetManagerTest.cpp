/*
 * Checks with QtTest that a preset library survives saving, loading, exporting and importing, and
 * that edits and selection changes post just the signals they should. Sample groups built by the
 * helpers at the top go through a PresetManager or a PresetFile into a temporary folder and are
 * compared with what comes back. Change signals land in a Recorder, which a test empties with
 * take() or expectOne() between steps, so the order of those calls matters. Failures are compared
 * as text from errorOf, next to the bytes of files that must stay as they were. The folder and the
 * library path are renewed before each test.
 */
#include "engine/halvex/libraries/PresetFile.h"
#include "engine/halvex/libraries/PresetLibrarySignals.h"
#include "engine/halvex/libraries/PresetManager.h"

#include "LibraryTestSupport.h"

#include <QJsonArray>
#include <QtTest>

using namespace halvex;
using librarytest::contents;
using librarytest::errorOf;
using librarytest::ListRecorder;
using librarytest::put;
using ostrak::TagName;

namespace {

using Edition = LibraryListEdition;
using Entry = PresetItem::Entry;
using Action = UseCustomActionSettings::Action;

// These strings serve twice: a test passes them to Recorder to choose what is watched, and
// compares them with the name under which a signal was recorded.
const QString groupsChanged = QStringLiteral("groupsChanged");
const QString presetsChanged = QStringLiteral("presetsChanged");
const QString groupInfo = QStringLiteral("groupInfoChanged");
const QString presetInfo = QStringLiteral("presetInfoChanged");
const QString entriesChanged = QStringLiteral("entriesChanged");

// Records the signals of those names: the manager's (when there is one), and those of every group
// and preset.
struct Recorder : ListRecorder {
    // Signals left out of the names are not recorded at all, so an empty recorder says nothing
    // about them. Group and preset signals come from the shared PresetLibrarySignals, so objects
    // that belong to no manager are heard too.
    Recorder(const PresetManager* manager, const QStringList& names)
    {
        const PresetLibrarySignals& library = PresetLibrarySignals::shared();
        // Without a manager groupsChanged is skipped even when it is named, which lets a test on
        // loose groups pass nullptr.
        if (manager && names.contains(groupsChanged))
            watch(groupsChanged, *manager, &PresetManager::groupsChanged);
        if (names.contains(presetsChanged))
            watch(presetsChanged, library, &PresetLibrarySignals::presetsChanged);
        if (names.contains(groupInfo))
            watch(groupInfo, library, &PresetLibrarySignals::groupInfoChanged);
        if (names.contains(presetInfo))
            watch(presetInfo, library, &PresetLibrarySignals::presetInfoChanged);
        if (names.contains(entriesChanged))
            watch(entriesChanged, library, &PresetLibrarySignals::entriesChanged);
    }
};
using Formatter = CopyTagValueSettings::Formatter;
using Insertion = PresetValueInsertion;

// Every edition case, with every setting away from its default somewhere, texts outside ASCII,
// quotes, commas and line breaks.
QList<Entry> everyEdition()
{
    const TagName keywords(QStringLiteral("XMP-dc"), QStringLiteral("Subject"));
    // The order of this list is part of the tests: savedLibraryLoadsBackUnchanged picks entries by
    // index. This one takes index 0, so the eight actions take 1 to 8; an entry added in front
    // would shift them all.
    QList<Entry> entries{Entry(TagName(QStringLiteral("Keys"), QStringLiteral("Title")), PresetEdition::keepCurrentValue())};
    for (Action action : brisa::allCases<Action>())
        entries.append(Entry(keywords, PresetEdition::useCustomAction({action})));
    // The formatter is the outer loop and the insertion the inner one, starting at index 9. With
    // three insertions, index 14 is 9 + 3 + 2: the second formatter with the third insertion,
    // which the loading test expects to be pretty and append.
    for (Formatter formatter : CopyTagValueSettings::allFormatterCases()) {
        for (Insertion insertion : CopyTagValueSettings::allInsertionCases()) {
            entries.append(Entry(TagName(QStringLiteral("IFD0"), QStringLiteral("ImageDescription")),
                                 PresetEdition::copyTagValue(
                                     {TagName(QStringLiteral("Track1:Copy1"), QStringLiteral("HandlerType")), formatter,
                                      insertion})));
        }
    }
    // The text holds a quote, a comma, a line break, a backslash and an emoji, all of which the
    // JSON encoding has to escape or carry over and give back unchanged.
    for (Insertion insertion : UseCustomValueSettings::allInsertionCases()) {
        entries.append(Entry(TagName(QStringLiteral("ItemList"), QStringLiteral("Comment")),
                             PresetEdition::useCustomValue(
                                 {QStringLiteral("Zürich, \"the lake\"\nsecond line 👪 \\ /"), insertion})));
    }
    // Settings left at their defaults must come back as well, not only those that were filled in.
    entries.append(Entry(TagName(QStringLiteral("ItemList"), QStringLiteral("Genre")), PresetEdition::useCustomValue({})));
    entries.append(Entry(TagName(QStringLiteral("ExifIFD"), QStringLiteral("DateTimeOriginal")),
                         PresetEdition::useCustomValue({QStringLiteral("shift(day=-1,hour=2)"), Insertion::replace})));
    // Over the three search entries each of the four flags is true at least once and false at
    // least once, so a flag that is dropped or stuck at one value makes a comparison fail. The
    // loading test finds this entry at size - 3, so these three have to stay last.
    entries.append(Entry(keywords, PresetEdition::searchAndReplace({QStringLiteral("(\\w+), (\\w+)"),
                                                                    QStringLiteral("$2 \\$ $1"), true, true, true, true})));
    entries.append(Entry(keywords, PresetEdition::searchAndReplace({QStringLiteral("É"), QString(), false, true, false, false})));
    // An empty search string is kept as it is; storing an entry does not depend on whether its
    // search could find something.
    entries.append(Entry(keywords, PresetEdition::searchAndReplace({QString(), QStringLiteral("x"), true, false, true, false})));
    return entries;
}

// Builds new objects on each call, so two calls never share a preset. Tests rely on the shape:
// group 0 has two presets, group 1 has none, and group 2 has one.
QList<PresetGroupPtr> sample()
{
    auto everything = std::make_shared<PresetItem>(QStringLiteral("Tout, « vraiment » 🏖"),
                                                    QStringLiteral("Sur deux\nlignes"), everyEdition());
    // A preset with no name, detail or entries must not be dropped or merged when the library is
    // stored.
    auto empty = std::make_shared<PresetItem>(QString(), QString(), QList<Entry>());
    // The detail is a single space, which shows up in the comparison if some step trims texts.
    auto sort = std::make_shared<PresetItem>(
        QStringLiteral("Sort"), QStringLiteral(" "),
        QList<Entry>{Entry(TagName(QStringLiteral("IPTC"), QStringLiteral("Keywords")),
                           PresetEdition::useCustomAction({Action::sortDescending}))});
    return {
        std::make_shared<PresetGroup>(QStringLiteral("Vidéos d’été"), QStringLiteral("Group, with \"quotes\""),
                                      QList<PresetItemPtr>{everything, empty}),
        std::make_shared<PresetGroup>(QString(), QString(), QList<PresetItemPtr>()),
        std::make_shared<PresetGroup>(QStringLiteral("東京"), QString(), QList<PresetItemPtr>{sort}),
    };
}

// The whole content of a library, so that two compare (and print) as text.
QString describe(const QList<PresetGroupPtr>& groups)
{
    return QString::fromUtf8(QJsonDocument(brisa::JsonCoding<QList<PresetGroupPtr>>::encode(groups).toArray())
                                 .toJson(QJsonDocument::Indented));
}

// Equal content, field by field, in new objects.
void verifySameGroups(const QList<PresetGroupPtr>& actual, const QList<PresetGroupPtr>& expected)
{
    // The text goes first because a failure then prints the differing content. A failed check
    // returns from this helper only: the test is marked as failed, but its caller carries on with
    // the next line.
    QCOMPARE(describe(actual), describe(expected));
    QCOMPARE(actual.size(), expected.size());
    // Comparing the objects themselves as well catches a field that the encoding leaves out, since
    // such a field would be absent from both texts above.
    for (int g = 0; g < expected.size(); ++g) {
        // Compares the pointers, not the content: a group handed back as the same object would
        // pass the other checks without having been read or copied.
        QVERIFY(actual.at(g) != expected.at(g));
        QCOMPARE(actual.at(g)->name(), expected.at(g)->name());
        QCOMPARE(actual.at(g)->detail(), expected.at(g)->detail());
        QCOMPARE(actual.at(g)->presets().size(), expected.at(g)->presets().size());
        for (int p = 0; p < expected.at(g)->presets().size(); ++p) {
            const PresetItem& preset = *actual.at(g)->presets().at(p);
            const PresetItem& original = *expected.at(g)->presets().at(p);
            QVERIFY(&preset != &original);
            QCOMPARE(preset.name(), original.name());
            QCOMPARE(preset.detail(), original.detail());
            QVERIFY(preset.entries() == original.entries());
        }
    }
}

// The presets are shared with the new group, not copied, so a test can keep its own pointer to one
// and later select it or look for it in the group.
PresetGroupPtr group(const QString& name, const QList<PresetItemPtr>& presets = {})
{
    return std::make_shared<PresetGroup>(name, QString(), presets);
}

// Two calls with the same name give two distinct objects of equal content, which the selection
// test uses to tell identity from equality.
PresetItemPtr preset(const QString& name)
{
    return std::make_shared<PresetItem>(name, QString(), QList<Entry>());
}

} // namespace

// QtTest runs the private slots as tests. A slot ending in _data is no test itself: it fills the
// table for the slot of the same name, which then runs once for each row and reads its columns
// with QFETCH.
class PresetManagerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls init() before each test and before each data row, so a file written by one of
    // them cannot be seen by the next.
    void init() { path_ = librarytest::renewFolder(folder_, QStringLiteral("Presets.json")); }

    void sharedManagerStoresInTheDataFolder()
    {
        librarytest::verifySharedManagerStoresInTheDataFolder<PresetManager>(
            QStringLiteral("Presets.json"), [](PresetManager& shared) { shared.setGroups({group(QStringLiteral("Shared"))}); });
    }

    // While the stored groups are read, a preset added (and saved) waits for them: the file is
    // not replaced by the one preset, and the preset follows the stored groups once they are in.
    void presetAddedWhileLoadingJoinsTheStoredGroups()
    {
        PresetManager saved(path_);
        // Saved by a separate manager, so that the one under test knows these groups from the file
        // alone.
        saved.setGroups({group(QStringLiteral("Stored"))});
        saved.save();
        const QByteArray stored = contents(path_);

        PresetManager manager(path_);
        manager.beginLoading();
        // reader() returns a function and the second pair of parentheses runs it at once. The
        // content is thus read before the preset is added and handed over after it, which puts the
        // add in the middle of a load without needing a thread.
        const PresetManager::Stored read = manager.reader()();
        manager.addPreset(std::make_shared<PresetItem>(QStringLiteral("Added"), QString(), QList<Entry>{}));
        // addPreset stores the library by itself, so unchanged bytes here mean that this save was
        // held back while loading.
        QCOMPARE(contents(path_), stored);
        QVERIFY(manager.isLoading());

        manager.load(read);
        QVERIFY(!manager.isLoading());
        // The library was still empty when the preset was added, so it got a group of its own.
        // That group comes after the stored one; the preset does not move into it.
        QCOMPARE(manager.groups().size(), 2);
        QCOMPARE(manager.groups().at(0)->name(), QStringLiteral("Stored"));
        QCOMPARE(manager.groups().at(1)->presets().first()->name(), QStringLiteral("Added"));
        // No save() was called since the load, so reading the file again shows that load(read)
        // carried out the save that was waiting.
        PresetManager reloaded(path_);
        reloaded.load();
        verifySameGroups(reloaded.groups(), manager.groups());
    }

    void savedLibraryLoadsBackUnchanged()
    {
        PresetManager saved(path_);
        const QList<PresetGroupPtr> groups = sample();
        saved.setGroups(groups);
        saved.save();
        const QByteArray file = contents(path_);

        PresetManager loaded(path_);
        loaded.load();
        // Compares with the groups that were saved, not with a new sample(), so this also fails if
        // saving altered them.
        verifySameGroups(loaded.groups(), groups);
        const QList<Entry>& entries = loaded.groups().at(0)->presets().at(0)->entries();
        QCOMPARE(entries.size(), everyEdition().size());
        // The fixed indexes follow the order in everyEdition(): the actions take 1 to 8, so index
        // 1 is the first of them and index 8 the last, whose code is 7 as codes count from 0.
        QCOMPARE(entries.at(1).edition.customActionSettings()->action, Action::remove);
        QCOMPARE(entries.at(8).edition.customActionSettings()->code(), 7);
        const CopyTagValueSettings copy = *entries.at(14).edition.copyTagValueSettings();
        QCOMPARE(copy.tagName, TagName(QStringLiteral("Track1:Copy1"), QStringLiteral("HandlerType")));
        QCOMPARE(copy.formatter, Formatter::pretty);
        QCOMPARE(copy.insertion, Insertion::append);
        const SearchAndReplaceSettings search = *entries.at(entries.size() - 3).edition.searchAndReplaceSettings();
        QCOMPARE(search.replaceString, QStringLiteral("$2 \\$ $1"));
        QVERIFY(search.ignoreCase && search.ignoreDiacritic && search.ignoreWidth && search.useRegex);

        // Saving what was loaded must give the same bytes, so a library that is opened and saved
        // without a change leaves its file as it was.
        loaded.save();
        QCOMPARE(contents(path_), file);
        // A person can read what each entry does.
        for (const char* text : {"\"sortDescending\"", "\"capitalize\"", "\"pretty\"", "\"prepend\"",
                                 "\"shift(day=-1,hour=2)\"", "\"ignoreDiacritic\": true", "\"name\": \"東京\""})
            QVERIFY2(file.contains(text), text);
    }

    void missingLibraryStartsEmpty()
    {
        PresetManager manager(path_);
        manager.load();
        // A missing file is no error, unlike an empty one, and loading does not create it.
        QVERIFY(manager.groups().isEmpty());
        QVERIFY(!QFile::exists(path_));
    }

    void unreadableLibraryThrowsAndResetKeepsItAside_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("error"); // %1: the file

        // The numbers are line and column. The text has 30 characters, so column 31 is the place
        // just after its end, where the array should have gone on.
        QTest::newRow("not JSON") << QByteArray("[{\"name\": \"Trip\", \"presets\": [")
                                  << QStringLiteral("LibraryFileJSONError(%1, unterminated array, 1, 31)");
        // White space alone counts as empty and is reported as such, not as a JSON error.
        QTest::newRow("empty") << QByteArray("  \n") << QStringLiteral("LibraryFileEmptyError(%1)");
        // This is valid JSON, but an object, while the library file has an array at its top. The
        // two kinds of file cannot be mistaken for each other; the import test has the opposite
        // case.
        QTest::newRow("a preset file")
            << QByteArray("{\"format\": \"Corvelle presets\", \"groups\": []}")
            << QStringLiteral("LibraryFileTopContentError(%1)");
        // The path in the error leads down to the value that was refused. An unknown case name is
        // reported at the edition that holds it, since no case is there to descend into.
        QTest::newRow("unknown edition")
            << QByteArray("[{\"name\": \"G\", \"presets\": [{\"name\": \"P\", \"entries\": [{\"tagName\": "
                          "{\"group\": \"IPTC\", \"name\": \"City\"}, \"edition\": {\"shuffle\": {}}}]}]}]")
            << QStringLiteral("LibraryFileWrongValueError(%1, Index 0 / presets / Index 0 / entries / Index 0 / edition)");
        // Here the case is known, so the path goes on to the action itself, and the message lists
        // the accepted names in the order of their cases.
        QTest::newRow("unknown action")
            << QByteArray("[{\"name\": \"G\", \"presets\": [{\"name\": \"P\", \"entries\": [{\"tagName\": "
                          "{\"group\": \"IPTC\", \"name\": \"City\"}, \"edition\": {\"useCustomAction\": "
                          "{\"_0\": {\"action\": \"shuffle\"}}}}]}]}]")
            << QStringLiteral("LibraryFileInvalidValueError(%1, Index 0 / presets / Index 0 / entries / Index 0 / edition / "
                              "useCustomAction / _0 / action, Expected one of \"remove\", \"restoreOriginal\", "
                              "\"lowercase\", \"uppercase\", \"capitalize\", \"trimWhiteSpace\", \"sortAscending\", "
                              "\"sortDescending\" but found \"shuffle\" instead.)");
    }

    void unreadableLibraryThrowsAndResetKeepsItAside()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, error);
        // arg() fills in the path only now, since the folder is new for each row and the table
        // cannot know it.
        librarytest::verifyUnreadableLibraryIsKeptAside(path_, bytes, error.arg(path_), sample(),
                                                        &PresetManager::setGroups, &PresetManager::groups);
    }

    void failedSaveIsReportedAndTheOldFileStays()
    {
        PresetManager manager(path_);
        manager.setGroups(sample());
        librarytest::verifyFailedSaveKeepsTheOldFile(manager, path_, [&manager] {
            // Puts a copy of the preset with all editions into the group that was empty, so the
            // library to be saved becomes larger than the sample. The copy is a new object, so no
            // preset sits in two groups.
            manager.groups().at(1)->insertPresets({std::make_shared<PresetItem>(*manager.groups().at(0)->presets().at(0))}, 0);
        });
    }

    void exportedFileImportsAsEqualItems()
    {
        const QList<PresetGroupPtr> groups = sample();
        // The extension chooses the form of the file: this one holds groups, while .cvpreset, in
        // capitals or not, holds a single preset.
        const QString exported = folder_->filePath(QStringLiteral("Library.cvpresets"));
        PresetFile(groups).exportTo(exported);
        verifySameGroups(PresetFile::from(exported).groups(), groups);
        const QByteArray text = contents(exported);
        QVERIFY(text.contains("\"format\": \"Corvelle presets\""));
        QVERIFY(text.contains("\"name\": \"Vidéos d’été\""));

        // One preset alone, in a file of its own form, comes back in a group without a name.
        const QString single = folder_->filePath(QStringLiteral("One.CVPRESET"));
        const PresetItemPtr everything = groups.at(0)->presets().at(0);
        // The single form stores the preset without its group, so the name given here is lost and
        // the import makes a group with an empty name around the preset.
        PresetFile({std::make_shared<PresetGroup>(QStringLiteral("Ignored"), QString(),
                                                  QList<PresetItemPtr>{everything})})
            .exportTo(single);
        // The closing quote matters: without it the text would also be found in a file of the
        // other form, whose format is "Corvelle presets".
        QVERIFY(contents(single).contains("\"format\": \"Corvelle preset\""));
        verifySameGroups(PresetFile::from(single).groups(),
                         {std::make_shared<PresetGroup>(QString(), QString(), QList<PresetItemPtr>{everything})});

        // Exporting over a file replaces it.
        PresetFile({groups.at(2)}).exportTo(exported);
        // The new content is shorter than the old, so remains of the old file after it would make
        // the import fail. The extension, not the number of presets, decides the form: this one
        // preset keeps its group and the group's name.
        verifySameGroups(PresetFile::from(exported).groups(), {groups.at(2)});
    }

    void singlePresetFileRefusesSeveralPresets()
    {
        const QString single = folder_->filePath(QStringLiteral("Two.cvpreset"));
        put(single, "old");
        // The first sample group has two presets and the group below has none; the error gives
        // that count. A single-preset file needs exactly one.
        QCOMPARE(errorOf([&] { PresetFile({sample().at(0)}).exportTo(single); }),
                 QStringLiteral("PresetFileSinglePresetError(%1, 2)").arg(single));
        QCOMPARE(errorOf([&] { PresetFile({group(QStringLiteral("None"))}).exportTo(single); }),
                 QStringLiteral("PresetFileSinglePresetError(%1, 0)").arg(single));
        // Both refusals must come before the file is touched, since the old content is still
        // there.
        QCOMPARE(contents(single), QByteArray("old"));
    }

    void malformedImportThrowsAndChangesNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("error"); // %1: the file

        const QString context = QStringLiteral("PresetFileError(%1) ");
        // Opens the JSON down to the list of entries, and tail closes it again, so a row gives
        // just one entry. The place of that entry is always the path in where.
        const QByteArray head = "{\"format\": \"Corvelle presets\", \"groups\": [{\"name\": \"G\", \"presets\": "
                                "[{\"name\": \"P\", \"entries\": [";
        const QByteArray tail = "]}]}]}";
        const QString where = QStringLiteral("groups / Index 0 / presets / Index 0 / entries / Index 0");
        // The second line has 12 characters, the last being the stray brace, so column 13 is the
        // place just after it.
        QTest::newRow("not JSON") << QByteArray("{\"format\": \"Corvelle presets\",\n\"groups\": [}")
                                  << context + QStringLiteral("PresetFileJSONError(%1, object is missing after a comma, 2, 13)");
        QTest::newRow("empty") << QByteArray() << context + QStringLiteral("PresetFileEmptyError(%1)");
        QTest::newRow("the library file")
            << QByteArray("[{\"name\": \"G\"}]")
            << context + QStringLiteral("PresetFileTopContentError(%1)");
        QTest::newRow("another format")
            << QByteArray("{\"format\": \"Corvelle remote profiles\", \"profiles\": []}")
            << context + QStringLiteral("PresetFileInvalidValueError(%1, format, Expected \"Corvelle presets\" or \"Corvelle "
                                        "preset\" but found \"Corvelle remote profiles\" instead: this is not a preset file.)");
        QTest::newRow("no format")
            << QByteArray("{\"groups\": []}")
            << context + QStringLiteral("PresetFileMissingValueError(%1, format)");
        // The format decides which key is read: a one-preset file needs "preset", and a "groups"
        // list does not stand in for it.
        QTest::newRow("one-preset file without its preset")
            << QByteArray("{\"format\": \"Corvelle preset\", \"groups\": []}")
            << context + QStringLiteral("PresetFileMissingValueError(%1, preset)");
        // The first group has a name only and the error still points to index 1, so a group needs
        // its name but may go without detail and presets.
        QTest::newRow("group without name")
            << QByteArray("{\"format\": \"Corvelle presets\", \"groups\": [{\"name\": \"A\"}, {\"detail\": \"B\"}]}")
            << context + QStringLiteral("PresetFileMissingValueError(%1, groups / Index 1 / name)");
        // The two-argument arg() replaces both markers in one pass. Giving %1 itself as the first
        // argument leaves that marker in the text for the path, which the test fills in later.
        // Since arg() binds to the literal and not to the sum, the marker in context stays as
        // well.
        QTest::newRow("tag name not a tag")
            << head + "{\"tagName\": \"IPTC:City\", \"edition\": {\"keepCurrentValue\": {}}}" + tail
            << context + QStringLiteral("PresetFileWrongValueError(%1, %2 / tagName)").arg(QStringLiteral("%1"), where);
        // Both cases are valid by themselves; an edition must hold one case, so neither is picked.
        QTest::newRow("two edition cases")
            << head + "{\"tagName\": {\"group\": \"IPTC\", \"name\": \"City\"}, \"edition\": {\"keepCurrentValue\": {}, "
                      "\"useCustomValue\": {\"_0\": {\"value\": \"x\"}}}}" + tail
            << context + QStringLiteral("PresetFileWrongValueError(%1, %2 / edition)").arg(QStringLiteral("%1"), where);
        // Names are compared with their case: "Append" is not "append".
        QTest::newRow("unknown insertion")
            << head + "{\"tagName\": {\"group\": \"IPTC\", \"name\": \"City\"}, \"edition\": {\"useCustomValue\": "
                      "{\"_0\": {\"value\": \"x\", \"insertion\": \"Append\"}}}}" + tail
            << context + QStringLiteral("PresetFileInvalidValueError(%1, %2 / edition / useCustomValue / _0 / insertion, "
                                        "Expected one of \"replace\", \"prepend\", \"append\" but found \"Append\" "
                                        "instead.)").arg(QStringLiteral("%1"), where);
        // Only a real JSON bool is accepted for a flag; a text is not converted.
        QTest::newRow("option not a bool")
            << head + "{\"tagName\": {\"group\": \"IPTC\", \"name\": \"City\"}, \"edition\": {\"searchAndReplace\": "
                      "{\"_0\": {\"searchString\": \"a\", \"useRegex\": \"yes\"}}}}" + tail
            << context + QStringLiteral("PresetFileWrongValueError(%1, %2 / edition / searchAndReplace / _0 / useRegex)").arg(QStringLiteral("%1"), where);
        QTest::newRow("copy without its tag")
            << head + "{\"tagName\": {\"group\": \"IPTC\", \"name\": \"City\"}, \"edition\": {\"copyTagValue\": "
                      "{\"_0\": {\"formatter\": \"raw\"}}}}" + tail
            << context + QStringLiteral("PresetFileMissingValueError(%1, %2 / edition / copyTagValue / _0 / tagName)").arg(QStringLiteral("%1"), where);
    }

    void malformedImportThrowsAndChangesNothing()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, error);
        PresetManager manager(path_);
        manager.setGroups(sample());
        manager.save();
        const QByteArray library = contents(path_);
        // Kept as text because groups() gives pointers to the live objects: a kept list would
        // change along with them and hide an edit made in place.
        const QString before = describe(manager.groups());

        const QString path = folder_->filePath(QStringLiteral("Broken.cvpresets"));
        put(path, bytes);
        Recorder recorder(&manager, {groupsChanged});
        // The file is decoded while the arguments are worked out, so an error is thrown before
        // insertGroups is entered. That is why a broken import adds none of its groups, not even
        // those before the fault.
        QCOMPARE(errorOf([&] { manager.insertGroups(PresetFile::from(path).groups(), int(manager.groups().size())); }),
                 error.arg(path));
        QVERIFY(recorder.take().isEmpty());
        QCOMPARE(describe(manager.groups()), before);
        QCOMPARE(contents(path_), library);
        QCOMPARE(contents(path), bytes);
    }

    void unreadableImportNamesTheFile()
    {
        const QString missing = folder_->filePath(QStringLiteral("Missing.cvpresets"));
        // The outer error names the import and the inner one its cause. Both use %1, and a single
        // arg() replaces each place where it occurs.
        QCOMPARE(errorOf([&missing] { PresetFile::from(missing); }),
                 QStringLiteral("PresetFileError(%1) FileMissingError(%1)").arg(missing));
        const QString folder = folder_->filePath(QStringLiteral("Folder.cvpreset"));
        QVERIFY(QDir().mkpath(folder));
        QCOMPARE(errorOf([&folder] { PresetFile::from(folder); }),
                 QStringLiteral("PresetFileError(%1) FileFolderError(%1)").arg(folder));
    }

    void failedExportLeavesTheOldFile()
    {
        const QString exported = folder_->filePath(QStringLiteral("Presets.cvpresets"));
        PresetFile({sample().at(2)}).exportTo(exported);
        const QByteArray old = contents(exported);

        QString error;
        {
            // The limit is the size of the one-preset export. The full sample contains that group
            // and more, so it cannot fit and the write fails partway. The block ends the limit
            // before the files are looked at.
            const librarytest::FileSizeLimit limit(old.size());
            error = errorOf([&] { PresetFile(sample()).exportTo(exported); });
        }
        QVERIFY2(librarytest::isWriteError(error, exported), qPrintable(error));
        QCOMPARE(contents(exported), old);
        // The old export must be the only entry, so a failed export may not leave a temporary file
        // behind. No manager saves in this test, so there is no library file either.
        QCOMPARE(librarytest::folderEntries(folder_->path()), QStringList{QStringLiteral("Presets.cvpresets")});
    }

    void selectionPostsOnlyRealChanges()
    {
        PresetManager manager(path_);
        const PresetItemPtr p = preset(QStringLiteral("P"));
        const PresetItemPtr twin = preset(QStringLiteral("P")); // equal content, another preset
        const PresetGroupPtr a = group(QStringLiteral("A"), {p, twin});
        const PresetGroupPtr b = group(QStringLiteral("B"));
        const PresetItemPtr stranger = preset(QStringLiteral("Not in the library"));
        manager.setGroups({a, b});
        Recorder recorder(&manager, {groupsChanged});
        using List = QList<EquatableObjectPtr>;

        // (objects to select, selection afterwards, notes)
        const QList<std::tuple<List, List, int>> steps{
            {{a}, {a}, 1},         {{a}, {a}, 0},         {{a, p}, {a, p}, 1}, {{p, a}, {p, a}, 1},
            {{p, a}, {p, a}, 0},   {{twin}, {twin}, 1},   {{p}, {p}, 1},       {{}, {}, 1},
            {{}, {}, 0},           {{stranger}, {}, 0},   {{stranger, b}, {b}, 1},
        };
        for (const auto& [selected, expected, posts] : steps) {
            manager.setSelectedObjects(selected);
            QCOMPARE(manager.selectedObjects(), expected);
            recorder.expectSelections(posts, &manager);
        }

        // A removed group leaves the selection with its presets before the removal is told.
        manager.setSelectedObjects({b, p, a});
        recorder.take();
        List seenSelection;
        QObject::connect(&manager, &PresetManager::groupsChanged, &manager,
                         [&] { seenSelection = manager.selectedObjects(); });
        manager.removeGroups({0});
        recorder.expectOne(groupsChanged, &manager, Edition::removal({0}));
        QCOMPARE(seenSelection, List{b});

        // A preset removed from its group leaves the selection when the selection is set again,
        // as the outline does after each change.
        manager.insertGroups({a}, 0);
        manager.setSelectedObjects({a, p});
        recorder.take();
        a->removePresets({0});
        manager.setSelectedObjects({a, p});
        recorder.expectOne(groupsChanged, &manager, Edition::selection());
        QCOMPARE(manager.selectedObjects(), List{a});
        manager.setGroups({b});
        QCOMPARE(manager.selectedObjects(), List());
    }

    void editsPostTheirChange()
    {
        PresetManager manager(path_);
        Recorder recorder(&manager, {groupsChanged, presetsChanged, groupInfo, presetInfo, entriesChanged});
        manager.load();
        recorder.expectOne(groupsChanged, &manager, Edition::reload());

        const QList<PresetGroupPtr> groups = sample();
        manager.insertGroups(groups, 5);
        recorder.expectOne(groupsChanged, &manager, Edition::insertion({0, 1, 2}));
        manager.removeGroups({1, 7});
        recorder.expectOne(groupsChanged, &manager, Edition::removal({1}));
        manager.removeGroups({7});
        QVERIFY(recorder.take().isEmpty());

        const PresetGroupPtr g = groups.at(0);
        const PresetItemPtr added = preset(QStringLiteral("Added"));
        g->insertPresets({added}, 1);
        recorder.expectOne(presetsChanged, g.get(), Edition::insertion({1}));
        QCOMPARE(g->presets().at(1), added);
        g->removePresets({0, 2, 3});
        recorder.expectOne(presetsChanged, g.get(), Edition::removal({0, 2}));
        QCOMPARE(g->presets(), QList<PresetItemPtr>{added});

        const Entry entry(TagName(QStringLiteral("IPTC"), QStringLiteral("City")), PresetEdition::useCustomValue({}));
        const QList<std::tuple<std::function<void()>, QString, const void*>> writes{
            {[&] { g->setName(QStringLiteral("Renamed")); }, groupInfo, g.get()},
            {[&] { g->setDetail(QStringLiteral("Described")); }, groupInfo, g.get()},
            {[&] { added->setName(QStringLiteral("Renamed")); }, presetInfo, added.get()},
            {[&] { added->setDetail(QStringLiteral("Described")); }, presetInfo, added.get()},
            {[&] { added->insertEntries({entry, entry}, 9); }, entriesChanged, added.get()},
            {[&] { added->modifyEntries([](QList<Entry>& entries) { entries.move(0, 1); }); }, entriesChanged, nullptr},
            {[&] { added->modifyEntries([&](QList<Entry>& entries) { entries.append(entry); }); }, entriesChanged, added.get()},
            {[&] { added->removeEntries({5}); }, entriesChanged, nullptr},
            {[&] { added->removeEntries({0, 2}); }, entriesChanged, added.get()},
            {[&] { g->setName(QStringLiteral("Renamed")); }, groupInfo, nullptr},
            {[&] { added->setDetail(QStringLiteral("Described")); }, presetInfo, nullptr},
        };
        // A write that changes nothing (an equal entry moved, nothing at that place, the same
        // text) posts nothing.
        for (const auto& [write, name, object] : writes) {
            write();
            if (object)
                recorder.expectOne(name, object, std::nullopt);
            else
                QVERIFY(recorder.take().isEmpty());
        }
        QCOMPARE(added->entries(), QList<Entry>{entry});
    }

    void copiesAreNewObjectsWithEqualContent()
    {
        const PresetGroupPtr original = sample().at(0);
        Recorder recorder(nullptr, {presetsChanged, entriesChanged});
        const PresetGroup copy(*original);
        verifySameGroups({std::make_shared<PresetGroup>(copy)}, {original});
        for (int i = 0; i < copy.presets().size(); ++i)
            QVERIFY(copy.presets().at(i) != original->presets().at(i));
        const PresetItem presetCopy(*original->presets().at(0));
        QCOMPARE(presetCopy.name(), original->presets().at(0)->name());
        QVERIFY(presetCopy.entries() == original->presets().at(0)->entries());
        QVERIFY(recorder.take().isEmpty());
    }

    void addedPresetGoesLastAndIsStored()
    {
        PresetManager manager(path_);
        Recorder recorder(&manager, {groupsChanged, presetsChanged});
        const PresetItemPtr first = preset(QStringLiteral("First"));
        manager.addPreset(first);
        recorder.expectOne(groupsChanged, &manager, Edition::insertion({0}));
        QCOMPARE(manager.groups().size(), 1);
        QCOMPARE(manager.groups().at(0)->name(), QString());
        QCOMPARE(manager.groups().at(0)->presets(), QList<PresetItemPtr>{first});

        const PresetGroupPtr last = group(QStringLiteral("Last"), {preset(QStringLiteral("Old"))});
        manager.insertGroups({last}, 1);
        recorder.take();
        const PresetItemPtr second = preset(QStringLiteral("Second"));
        manager.addPreset(second);
        recorder.expectOne(presetsChanged, last.get(), Edition::insertion({1}));

        PresetManager stored(path_);
        stored.load();
        QCOMPARE(stored.groups().size(), 2);
        QCOMPARE(stored.groups().at(1)->presets().at(1)->name(), QStringLiteral("Second"));
    }

private:
    std::unique_ptr<QTemporaryDir> folder_;
    QString path_;
};

QTEST_GUILESS_MAIN(PresetManagerTest)
#include "PresetManagerTest.moc"
