/*
 * Drives the editor window's preset commands on temporary copies of a photo and checks the outcome
 * outside the window, by running exiftool on the saved files or loading the stored preset library
 * from disk. A test opens copies, selects files or tag rows, triggers a command and waits for
 * background tasks before it looks at results. The preset library is shared by the whole process,
 * so it is emptied before each test, and the window is built and destroyed around each one. The
 * temporary folder, by contrast, lives as long as the test object and is common to all tests.
 */
#include "editor/EditorWindowController.h"
#include "engine/halvex/kit/LibraryFile.h"
#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/libraries/PresetManager.h"
#include "engine/halvex/tables/TagValueTable.h"
#include "engine/halvex/tags/TagEditor.h"
#include "filemodel/MetadataFile.h"
#include "filemodel/MetadataFileList.h"
#include "platform/brisa/core/UserDefaults.h"
#include "platform/brisa/ui/DynamicTouchBarItem.h"
#include "presets/SavePresetWindowController.h"
#include "sectionkit/EditorFileCommand.h"
#include "sectionkit/EditorPresetCommand.h"
#include "sectionkit/EditorSettings.h"
#include "support/TaskWaits.h"
#include "support/TestEnvironment.h"
#include "support/ui/EditorWindowDriver.h"
#include "support/ui/SectionViewStandIn.h"
#include "widgets/menus/PresetPopUpMenu.h"
#include "widgets/TextLocalizer.h"

#include <QAction>
#include <QLineEdit>
#include <QMainWindow>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using namespace corvelle;
using halvex::PresetEdition;
using halvex::PresetItem;
using Action = halvex::UseCustomActionSettings::Action;

namespace {

// In milliseconds, so a single exiftool run may take up to one minute.
constexpr int taskTimeout = 60000;

ostrak::TagName name(const char* raw)
{
    return ostrak::TagName::fromRawValue(QLatin1String(raw));
}

PresetItem::Entry entry(const char* tag, const PresetEdition& edition)
{
    return PresetItem::Entry(name(tag), edition);
}

PresetEdition action(Action code)
{
    return PresetEdition::useCustomAction({code});
}

PresetEdition custom(const QString& value, halvex::PresetValueInsertion insertion = halvex::PresetValueInsertion::replace)
{
    return PresetEdition::useCustomValue({value, insertion});
}

// Asks exiftool for bare values, one line per tag in the order of `tags`. With -f a missing tag
// prints as "-" and so keeps its line, and -sep joins list items with ", ". Callers can therefore
// split the result on newlines and compare by position. The final trim removes the closing
// newline, but also outer white space of the first and last value.
QString read(const QString& path, const QStringList& tags)
{
    QStringList arguments{QStringLiteral("-s3"), QStringLiteral("-f"), QStringLiteral("-sep"), QStringLiteral(", ")};
    for (const QString& tag : tags)
        arguments << QLatin1Char('-') + tag;
    arguments << path;
    QProcess exiftool;
    exiftool.start(QStringLiteral("exiftool"), arguments);
    // waitForFinished() also returns false when the program could not be started. The helper
    // returns a string and cannot use QVERIFY, so it ends the whole run.
    if (!exiftool.waitForFinished(taskTimeout))
        qFatal("exiftool did not finish");
    return QString::fromUtf8(exiftool.readAllStandardOutput()).trimmed();
}

} // namespace

// The editor window's preset commands over copies of the fixtures: a preset chosen in a preset
// menu applies all its entries as one task, and the selected tags are saved as a new preset.
class ApplyingAndSavingPresetsTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;
    // Owned by one test at a time: init() creates it and cleanup() resets it, so pointers taken
    // from it must not outlive the test function.
    std::unique_ptr<test::EditorWindowDriver> window_;


    // `prepare` changes the copies before the window opens them.
    QStringList openPhotos(const QStringList& names, const std::function<void(const QStringList&)>& prepare = {})
    {
        QStringList paths;
        for (const QString& each : names)
            paths << test::copyFixture(folder_.path(), QStringLiteral("photo.jpg"), each);
        // The default argument is an empty std::function, and calling that would throw, hence the
        // check.
        if (prepare)
            prepare(paths);
        window_->addFiles(paths);
        window_->list().selectAllFiles();
        return paths;
    }

private Q_SLOTS:
    // Qt Test runs this once, before the first init(), so the registration is in place when the
    // first window is built.
    void initTestCase() { test::SectionViewStandIn::registerFor(); }

    void init()
    {
        // Clears what an earlier test left in the shared library. selectedTagsBecomeAPreset()
        // relies on it: it expects no groups after a cancel and exactly one after a save.
        halvex::PresetManager::shared().setGroups({});
        window_ = std::make_unique<test::EditorWindowDriver>();
        window_->show();
    }

    void cleanup()
    {
        // Qt Test calls cleanup() after a failed test too, so a window never carries over into the
        // next one.
        window_.reset();
    }

    // Every kind of entry, chosen from a grouped preset menu, in one task; the saved files read
    // back what the entries did, in their order.
    void presetFromTheMenuAppliesEveryEditionKind()
    {
        halvex::CopyTagValueSettings copy;
        copy.tagName = name("IFD0:Model");
        halvex::SearchAndReplaceSettings search;
        search.searchString = QStringLiteral("–");
        search.replaceString = QStringLiteral("-");
        const auto preset = std::make_shared<PresetItem>(
            QStringLiteral("Everything"), QString(),
            QList<PresetItem::Entry>{
                entry("IFD0:Model", PresetEdition::keepCurrentValue()),
                entry("IFD0:Make", action(Action::remove)),
                entry("XMP-photoshop:City", action(Action::restoreOriginal)),
                entry("XMP-dc:Title", action(Action::lowercase)),
                entry("IPTC:ObjectName", action(Action::uppercase)),
                entry("IFD0:Artist", custom(QStringLiteral("hello world"))),
                entry("IFD0:Artist", action(Action::capitalize)),
                entry("IFD0:Software", custom(QStringLiteral("  tool  "))),
                entry("IFD0:Software", action(Action::trimWhiteSpace)),
                entry("XMP-dc:Subject", action(Action::sortAscending)),
                entry("IPTC:Keywords", action(Action::sortDescending)),
                entry("XMP-dc:Rights", PresetEdition::copyTagValue(copy)),
                entry("XMP-dc:Description", PresetEdition::searchAndReplace(search)),
                entry("IFD0:Copyright", custom(QStringLiteral("(c) "), halvex::PresetValueInsertion::prepend)),
                entry("IFD0:Copyright", custom(QStringLiteral("Me"), halvex::PresetValueInsertion::append)),
            });
        // The group "First" with its one preset stands ahead of the tested preset, so that the
        // menu tag checked below differs from the preset's position in its own group.
        auto& library = halvex::PresetManager::shared();
        library.insertGroups({std::make_shared<halvex::PresetGroup>(QStringLiteral("First"), QString(),
                                                                     QList{std::make_shared<PresetItem>(QStringLiteral("Other"), QString(), QList<PresetItem::Entry>{})}),
                              std::make_shared<halvex::PresetGroup>(QStringLiteral("Second"), QString(), QList{preset})},
                             0);

        // The city is changed in the editor only, to "Bern", so the restoreOriginal entry has an
        // edit to undo. The read-back must show the "Zürich" stored in the file.
        const QStringList paths = openPhotos({QStringLiteral("a.jpg"), QStringLiteral("b.jpg")});
        for (const auto& file : window_->list().files())
            file->editor()->setValue(QStringLiteral("Bern"), name("XMP-photoshop:City"));

        PresetPopUpMenu menu;
        EditorWindowController* window = &window_->controller();
        // Both callbacks hold a plain pointer to the controller. That works because the menu is
        // local and is gone before cleanup() destroys the window.
        menu.setApplyPreset([window](const halvex::PresetItemPtr& chosen) { return window->canApplyPreset(chosen); },
                            [window](const halvex::PresetItemPtr& chosen) { window->applyPreset(chosen); });
        menu.reloadItems();
        QAction* item = nullptr;
        // value(0) yields null for an empty submenu, so a missing group and an empty group both
        // end at the QVERIFY below.
        for (QAction* group : menu.actions()) {
            if (group->menu() && group->text() == QLatin1String("Second"))
                item = group->menu()->actions().value(0);
        }
        QVERIFY(item);
        // Tags count on across groups: "Other" in the first group takes 0, and this preset, first
        // in the second group, takes 1.
        QCOMPARE(PresetPopUpMenu::tag(item), 1);

        // Finished tasks are dropped before the count is taken, and the count is read again
        // straight after trigger(). A rise of exactly one shows that fifteen entries on two files
        // share a single task.
        halvex::TaskManager::shared().clearFinishedTasks();
        const int before = int(halvex::TaskManager::shared().tasks().size());
        item->trigger();
        QCOMPARE(int(halvex::TaskManager::shared().tasks().size()), before + 1);
        // The task holds the entries it was given: a later change of the preset does not reach it.
        preset->removeEntries(brisa::IndexSet::range(0, int(preset->entries().size())));
        test::waitForTasks();

        // Saving starts only after the preset's task has finished, and the second wait lets the
        // files reach the disk before exiftool reads them.
        window_->controller().performAction(window_->controller().commandAction(EditorFileCommand::saveSelectedFiles));
        test::waitForTasks();
        const QStringList tags{
            QStringLiteral("IFD0:Model"),   QStringLiteral("IFD0:Make"),      QStringLiteral("XMP-photoshop:City"),
            QStringLiteral("XMP-dc:Title"), QStringLiteral("IPTC:ObjectName"), QStringLiteral("IFD0:Artist"),
            QStringLiteral("IFD0:Software"), QStringLiteral("XMP-dc:Subject"), QStringLiteral("IPTC:Keywords"),
            QStringLiteral("XMP-dc:Rights"), QStringLiteral("XMP-dc:Description"), QStringLiteral("IFD0:Copyright")};
        // One value per tag, in the order of `tags`. The "-" for Make is exiftool's mark for a
        // missing tag. The keyword lines are sorted by item, not by printed word: "lake, evening"
        // is a single keyword, so ascending order is café, then "lake, evening", then Zürich, and
        // descending order is the reverse.
        const QStringList expected{QStringLiteral("Fixture Cam"),
                                   QStringLiteral("-"),
                                   QStringLiteral("Zürich"),
                                   QStringLiteral("café in zürich"),
                                   QStringLiteral("CAFÉ IN ZÜRICH"),
                                   QStringLiteral("Hello World"),
                                   QStringLiteral("tool"),
                                   QStringLiteral("café, lake, evening, Zürich"),
                                   QStringLiteral("Zürich, lake, evening, café"),
                                   QStringLiteral("Fixture Cam"),
                                   QStringLiteral("Café - Zürich"),
                                   QStringLiteral("(c) Me")};
        for (const QString& path : paths)
            QCOMPARE(read(path, tags).split(QLatin1Char('\n')), expected);
    }

    // The rule of each command by section: presets apply wherever files are selected but in the
    // raw section; saving needs the tags section and selected rows.
    void commandsFollowTheSection()
    {
        openPhotos({QStringLiteral("a.jpg")});
        // Asks whether the window would allow the command at this moment, without performing it.
        const auto state = [this](CommandHandle command) {
            return window_->controller().validateAction(window_->controller().commandAction(command));
        };
        window_->controller().setContentSection(EditorContentSection::map);
        QVERIFY(!state(EditorPresetCommand::savePreset));
        window_->controller().setContentSection(EditorContentSection::raw);
        QVERIFY(!state(EditorPresetCommand::savePreset));
        window_->controller().setContentSection(EditorContentSection::tags);
        QVERIFY(!state(EditorPresetCommand::savePreset));
        // Selects the entry at index 1 by changing a copy of the latest request and reloading with
        // it, which keeps the request's other settings. The section alone was not enough one check
        // earlier; the selected row makes the difference.
        halvex::TagValueTable::Request request = window_->controller().tagValueTable()->latestRequest();
        request.selectedEntryIndexes = brisa::IndexSet{1};
        window_->controller().tagValueTable()->reload(request);
        QVERIFY(state(EditorPresetCommand::savePreset));
    }

    // One entry per selected tag whose files agree (a tag no file has agrees on the empty
    // value); cancelling the sheet adds nothing, saving adds the preset to the stored library.
    // Keywords keep their items, one holding a comma whole; keywords that print alike but part
    // their items differently in the two files ("lake, evening" as one keyword or two) disagree,
    // and get no entry. The first row answers the sheet with its buttons, the second with its
    // touch bar.
    void selectedTagsBecomeAPreset_data()
    {
        QTest::addColumn<bool>("partedApart");
        QTest::addColumn<QList<PresetItem::Entry>>("expected");
        const QList<PresetItem::Entry> texts{entry("XMP-dc:Description", custom(QStringLiteral("Café – Zürich"))),
                                             entry("XMP-dc:Creator", custom(QString()))};
        // The joined text alone cannot tell three keywords from four, since "lake, evening"
        // contains the separator. The items list carries the real division, and the comparison of
        // entries covers it.
        halvex::UseCustomValueSettings keywords{QStringLiteral("café, Zürich, lake, evening"),
                                                halvex::PresetValueInsertion::replace};
        keywords.items = QStringList{QStringLiteral("café"), QStringLiteral("Zürich"), QStringLiteral("lake, evening")};
        QTest::newRow("same keywords") << false
                                       << texts
                + QList{entry("XMP-dc:Subject", PresetEdition::useCustomValue(keywords))};
        QTest::newRow("keywords parted apart") << true << texts;
    }

    void selectedTagsBecomeAPreset()
    {
        QFETCH(bool, partedApart);
        QFETCH(QList<PresetItem::Entry>, expected);
        // Both data rows share the temporary folder, so the prefix "0" or "1" keeps their copies
        // apart.
        const QString prefix = QString::number(int(partedApart));
        // Rewrites the second copy only, with four keywords in place of three, before the window
        // reads it. The QVERIFY inside returns from the lambda alone: a failure is recorded, but
        // the caller goes on.
        const auto partApart = [partedApart](const QStringList& copies) {
            if (!partedApart)
                return;
            QProcess exiftool;
            exiftool.start(QStringLiteral("exiftool"),
                           {QStringLiteral("-overwrite_original"), QStringLiteral("-XMP-dc:Subject=café"),
                            QStringLiteral("-XMP-dc:Subject=Zürich"), QStringLiteral("-XMP-dc:Subject=lake"),
                            QStringLiteral("-XMP-dc:Subject=evening"), copies.at(1)});
            QVERIFY(exiftool.waitForFinished(taskTimeout));
        };
        const QStringList paths = openPhotos({prefix + QStringLiteral("-a.jpg"), prefix + QStringLiteral("-b.jpg")}, partApart);
        // Holds for both data rows: three items and four items print the same text once joined
        // with ", ". This confirms that the files differ in division only.
        QCOMPARE(read(paths.at(1), {QStringLiteral("XMP-dc:Subject")}), QStringLiteral("café, Zürich, lake, evening"));
        // Gives the second file a different title, so the title row is selected below but must
        // yield no entry.
        window_->list().files().at(1)->editor()->setValue(QStringLiteral("Other"), name("XMP-dc:Title"));
        window_->controller().setContentSection(EditorContentSection::tags);
        test::waitForTasks();
        const halvex::TagValueTable::Content content = window_->controller().tagValueTable()->content();
        const QList<ostrak::TagName> wanted{name("XMP-dc:Title"), name("XMP-dc:Description"), name("XMP-dc:Creator"),
                                            name("XMP-dc:Subject")};
        brisa::IndexSet rows;
        // Indexes count all table entries, including those that are not tag rows, because the
        // selection request uses the same numbering. isRow() is tested before rowValue() is read.
        for (int row = 0; row < content.entries().size(); ++row) {
            const halvex::TagValueTableEntry& each = content.entries().at(row);
            if (each.isRow() && wanted.contains(each.rowValue().tagItem().tagName()))
                rows.insert(row);
        }
        QVERIFY2(rows.count() == 4, "the default tag set shows the title, the description, the creator and the subject");
        halvex::TagValueTable::Request request = window_->controller().tagValueTable()->latestRequest();
        request.selectedEntryIndexes = rows;
        window_->controller().tagValueTable()->reload(request);

        // Pass 0 cancels and pass 1 saves, with the same selection. Cancelling has to come first,
        // while the library is still empty.
        for (int answer : {0, 1}) {
            window_->controller().performAction(window_->controller().commandAction(EditorPresetCommand::savePreset));
            SavePresetWindowController* sheet = nullptr;
            // The sheet may appear only after events are processed, so each try looks it up again.
            QTRY_VERIFY((sheet = window_->controller().window()->findChild<SavePresetWindowController*>()) && sheet->isVisible());
            sheet->findChild<QLineEdit*>(QStringLiteral("nameTextField"))->setText(QStringLiteral("Saved"));
            sheet->findChild<QLineEdit*>(QStringLiteral("detailTextField"))->setText(QStringLiteral("From two files"));
            if (partedApart) {
                // The touch bar's Cancel and Save answer as the sheet's buttons do.
                const QList<brisa::DynamicTouchBarItem*> row = sheet->dynamicTouchBar().touchBar();
                QCOMPARE(row.size(), 4);
                QCOMPARE(row.at(answer ? 2 : 1)->settings().title,
                         localizedString(QString::fromLatin1(answer ? "EditorPanelSaveTouchButton" : "EditorPanelCancelTouchButton")));
                QVERIFY(row.at(answer ? 2 : 1)->perform());
            } else {
                sheet->findChild<QPushButton*>(QLatin1String(answer ? "saveButton" : "cancelButton"))->click();
            }
            // Waits until the sheet object is gone and not merely hidden; otherwise the lookup in
            // the next pass could find the old one.
            QTRY_VERIFY(!window_->controller().window()->findChild<SavePresetWindowController*>());
            if (answer == 0)
                QVERIFY(halvex::PresetManager::shared().groups().isEmpty());
        }

        // A second manager loads the file itself, so the checks cover what was written to disk and
        // not the shared object in memory.
        halvex::PresetManager stored(halvex::LibraryFile::dataPath(QStringLiteral("Presets.json")));
        stored.load();
        QCOMPARE(stored.groups().size(), 1);
        const halvex::PresetItemPtr saved = stored.groups().first()->presets().value(0);
        QVERIFY(saved);
        QCOMPARE(saved->name(), QStringLiteral("Saved"));
        QCOMPARE(saved->detail(), QStringLiteral("From two files"));
        // List equality includes order: description, creator, then subject where the files agree
        // on it.
        QCOMPARE(saved->entries(), expected);
    }
};

QTEST_MAIN(ApplyingAndSavingPresetsTest)
#include "ApplyingAndSavingPresetsTest.moc"
