/*
 * Changes dates through the tag editing sheet in three ways: typed into a picker, distributed over
 * several files, and parsed from file names. Sheet tests open copied fixtures, put the chosen tags
 * in a cache, build the sheet from it and act on the page it shows. Continuing the sheet may queue
 * edition tasks on the shared task manager, so the tests wait for those before they save or look
 * at the editors. The time zone and locale are process-wide state, set before the sheet is built
 * and restored by scope objects. The last test works on the parsing settings alone, without a
 * sheet or a file.
 */
#include "editing/DateParsingSettings.h"
#include "editing/EditorEditStepDateDistributionViewController.h"
#include "editing/EditorEditStepDateParsingViewController.h"
#include "editing/EditorEditStepEditValueViewController.h"
#include "editing/TagEditingWindowController.h"
#include "editkit/DateTimeEditionViewController.h"
#include "engine/halvex/EndToEndTestSupport.h"
#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/kit/TaskMessage.h"
#include "engine/halvex/tags/TagEditor.h"
#include "platform/brisa/ui/SheetPresenter.h"
#include "support/TimeZoneScope.h"
#include "support/ui/TagEditingSheets.h"
#include "tagpickers/TagNamePickerWindowController.h"
#include "widgets/controls/DateTimeTextPicker.h"
#include "widgets/TextLocalizer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScopeGuard>
#include <QtTest>

using namespace corvelle;
using corvelle::test::cacheOf;
using corvelle::test::sheetOn;
using corvelle::test::TimeZoneScope;
using halvex::test::EndToEnd;
using Editors = QList<std::shared_ptr<halvex::TagEditor>>;
using Step = EditorEditionCacheStep;

// Dates through the tag editing sheet on copies of the fixtures: typed into the date field,
// distributed over files, or read from the files' names; what the sheet queued is saved and
// read back by ExifTool.
class TagEditingDatesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function and each data row. The task manager is shared
    // by the whole process, so a test that expects an empty task list relies on earlier tasks
    // being forgotten here.
    void init() { test::forgetEditionTasks(); }

    // A date typed whole into the date field, from its start or over its text, or into one
    // section, is the date written; a date with a zone is shown and written in its own zone.
    void datesAreWrittenAsTyped_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<int>("cursor"); // -1: the whole text selected
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shownBefore");
        QTest::addColumn<QString>("pickedBefore"); // on the computer's clock
        QTest::addColumn<QString>("expected");
        QTest::newRow("whole date after Home") << "photo.jpg"
                                               << "ExifIFD:DateTimeOriginal" << 0 << "2022-01-02 03:04:05"
                                               << "2022:07:14 18:45:12" << "2022-07-14 18:45:12"
                                               << "2022:01:02 03:04:05";
        QTest::newRow("whole date over the text") << "photo.jpg"
                                                  << "ExifIFD:DateTimeOriginal" << -1 << "2021-12-31 23:59:58"
                                                  << "2022:07:14 18:45:12" << "2022-07-14 18:45:12"
                                                  << "2021:12:31 23:59:58";
        // In "2022-07-14 18:45:12" the hour takes positions 11 and 12 and the colon 13, so cursor
        // 14 stands before the minutes. Typing 04 turns 45 into 04 and must leave the other
        // sections alone.
        QTest::newRow("the minutes") << "photo.jpg"
                                     << "ExifIFD:DateTimeOriginal" << 14 << "04"
                                     << "2022:07:14 18:45:12" << "2022-07-14 18:45:12"
                                     << "2022:07:14 18:04:12";
        // 09:30 in New York is 15:30 in Paris; the minutes typed there are the same instant's.
        QTest::newRow("zone of the value kept") << "movie.mov"
                                                << "Keys:CreationDate" << 14 << "45"
                                                << "2023:08:15 09:30:00" << "2023-08-15 15:30:00"
                                                << "2023:08:15 09:45:00-04:00";
    }

    // Two clocks show one instant: the result field uses the zone kept with the value, the picker
    // uses Paris. For the movie that is 09:30 against 15:30, so typing 45 makes 15:45 in the
    // picker and 09:45:00-04:00 in the file.
    void datesAreWrittenAsTyped()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, tag);
        QFETCH(int, cursor);
        QFETCH(QString, typed);
        QFETCH(QString, shownBefore);
        QFETCH(QString, pickedBefore);
        QFETCH(QString, expected);
        // A zone of the user other than the value's.
        const TimeZoneScope zone("Europe/Paris");
        EndToEnd e;
        const QString path = e.copy(fixture);
        const Editors editors{e.open(path)};
        const auto sheet = sheetOn(cacheOf(editors, {tag}));
        auto* page = qobject_cast<EditorEditStepEditValueViewController*>(sheet->currentViewController());
        auto* editor = qobject_cast<DateTimeEditionViewController*>(page->editionViewController());
        // The cast gives null when the tag was handed to some other kind of editor, so this must
        // pass before the editor is used.
        QVERIFY(editor);
        QCOMPARE(editor->resultTextField()->text(), shownBefore);
        DateTimeTextPicker* picker = editor->textDatePicker();
        QCOMPARE(picker->text(), pickedBefore);
        // The keys below are sent without a click or a setFocus first, as a user would type, so
        // the picker has to own the focus as soon as the sheet is shown.
        QVERIFY(picker->hasFocus());
        // The cursor and the selection belong to the line edit inside the picker, while the key
        // events go to the picker itself.
        auto* field = picker->findChild<QLineEdit*>();
        if (cursor < 0)
            field->selectAll();
        else
            field->setCursorPosition(cursor);
        QTest::keyClicks(picker, typed);
        // Ended with the keyboard: the field keeps the focus until the sheet ends.
        QTest::keyClick(picker, Qt::Key_Return, Qt::ControlModifier);
        // The typed date reaches the file by way of a queued task. Saving before that task has run
        // could write the old date.
        test::waitForEditionTasks();
        // Comparing with an empty string, not with a flag, makes a failure print the text that
        // save returned.
        QCOMPARE(e.save(editors), QString());
        QCOMPARE(EndToEnd::read(path, {tag}), expected);
    }

    // The tag name picker tells what each caller wants the tag for.
    void tagPickerOfDateParsingSaysWhatFor()
    {
        EndToEnd e;
        EditorEditionCache cache = cacheOf({e.open(e.copy(QStringLiteral("photo.jpg")))}, {QStringLiteral("ExifIFD:DateTimeOriginal")});
        // The cache has to hold date parsing before the sheet is built from it. The action edition
        // step shows a different page for each kind of edition, so the cast below depends on this
        // choice.
        cache.setFlatEdition(FlatActionEdition::dateParsing());
        const auto sheet = sheetOn(cache);
        sheet->showStep(Step::actionEdition, false);
        auto* page = qobject_cast<EditorEditStepDateParsingViewController*>(sheet->currentViewController());
        QVERIFY(page);
        QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("searchTagButton")), Qt::LeftButton);
        // Nothing waits between the click and this lookup, so the picker must be attached to the
        // page by the time the click returns.
        auto* picker = qobject_cast<TagNamePickerWindowController*>(brisa::SheetPresenter::attachedSheet(page));
        QVERIFY(picker);
        QCOMPARE(picker->instructions(), localizedString(QStringLiteral("SelectDateParsingTagNamePickerTitle")));
        // The comparison above would still pass if the text behind the key were worded for
        // coordinates, so the wording itself is checked too.
        QVERIFY(!picker->instructions().contains(QStringLiteral("GPS")));
        picker->cancelSheet();
    }

    // Split and increment over three files, and a split over one file. The photo's date is kept
    // at +02:00 (its EXIF offset): the instants picked on the computer's clock (UTC here) are
    // written two hours on.
    void dateDistribution_data()
    {
        QTest::addColumn<int>("files");
        // Index in the method pop-up button: 0 splits a span between a start and an end, 1 adds a
        // fixed amount from file to file.
        QTest::addColumn<int>("method");
        QTest::addColumn<QStringList>("expected");
        // The span runs from 10:00 to 12:00 UTC. Three files leave two gaps, so the step is 2 h /
        // 2 = 1 h: 10:00, 11:00 and 12:00 UTC, written as 12:00, 13:00 and 14:00 at +02:00.
        QTest::newRow("split over three")
            << 3 << 0 << QStringList{"2024:03:05 12:00:00", "2024:03:05 13:00:00", "2024:03:05 14:00:00"};
        // One file leaves no gap to divide the span by; it gets the start, 10:00 UTC, and the end
        // goes unused.
        QTest::newRow("split over one") << 1 << 0 << QStringList{"2024:03:05 12:00:00"};
        // The step is 26 hours: 10:00 on the 5th, 12:00 on the 6th and 14:00 on the 7th in UTC,
        // each written two hours later on the clock.
        QTest::newRow("increment of a day and two hours")
            << 3 << 1 << QStringList{"2024:03:05 12:00:00", "2024:03:06 14:00:00", "2024:03:07 16:00:00"};
    }

    void dateDistribution()
    {
        QFETCH(int, files);
        QFETCH(int, method);
        QFETCH(QStringList, expected);

        EndToEnd e;
        QStringList paths;
        // The copies need distinct names to stand side by side, and their order matters: the date
        // expected at index i belongs to the file copied at index i.
        for (int i = 0; i < files; ++i)
            paths << e.copy(QStringLiteral("photo.jpg"), QStringLiteral("file%1.jpg").arg(i));
        const Editors editors = e.open(paths);
        EditorEditionCache cache = cacheOf(editors, {QStringLiteral("ExifIFD:DateTimeOriginal")});
        cache.setFlatEdition(FlatActionEdition::dateDistribution());
        const auto sheet = sheetOn(cache);
        sheet->showQuickActions();
        QVERIFY(sheet->currentViewController()->nextStep() == Step::actionEdition);
        // An action with settings is chosen, so this continue turns to the settings page. The same
        // call further down, made from that page, ends the edition.
        sheet->continueEdition();
        auto* page = qobject_cast<EditorEditStepDateDistributionViewController*>(sheet->currentViewController());
        QVERIFY(page);
        QCOMPARE(page->previousStep(), std::optional<Step>(Step::actionSelection));
        // A QDateTime built without a zone is local time, the clock the pickers work on. The
        // photo's own offset comes in when the value is written.
        const QDateTime start(QDate(2024, 3, 5), QTime(10, 0));
        page->methodPopUpButton()->setCurrentIndex(method);
        QCOMPARE(page->splitMethodContainer()->isVisible(), method == 0);
        QCOMPARE(page->incrementMethodContainer()->isVisible(), method == 1);
        if (method == 0) {
            page->distributeStartPicker()->setDateTime(start);
            page->distributeEndPicker()->setDateTime(start.addSecs(2 * 3600));
        } else {
            page->incrementStartPicker()->setDateTime(start);
            // Editing an amount ticks its unit.
            page->unitFields().at(2)->setValue(1);
            page->unitFields().at(3)->setValue(2);
            QVERIFY(page->unitButtons().at(2)->isChecked() && page->unitButtons().at(3)->isChecked());
            // Unit 0 was not edited, so it has to stay unticked and add nothing to the sum.
            QVERIFY(!page->unitButtons().at(0)->isChecked());
            // Field 2 counts days and field 3 hours: 1 x 24 + 2 = 26 hours, or 93600 seconds.
            QCOMPARE(page->incrementSeconds(), 26 * 3600.0);
        }
        sheet->continueEdition();
        test::waitForEditionTasks();
        QCOMPARE(e.save(editors), QString());
        for (int i = 0; i < files; ++i)
            QCOMPARE(EndToEnd::read(paths.at(i), {QStringLiteral("ExifIFD:DateTimeOriginal")}), expected.at(i));
    }

    // Dates read out of dated file names; a file whose name holds none, or no real date (31
    // February), keeps its date, and the task names it. The preview reads the date on the
    // computer's clock, as the file name gives it, not in UTC.
    void dateParsingFromFileNames()
    {
        // New York is four hours behind UTC in July, so a preview converted to UTC would read
        // 17:05:59 for 13:05:59. The check for "17:05" below depends on this zone.
        const TimeZoneScope zone("America/New_York");
        const QLocale locale;
        // British English writes times on the 24-hour clock, which lets the preview be searched
        // for "13:05:59". A 12-hour locale would show 1:05:59 instead.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        // A failed QVERIFY returns from the function at once; the guard puts the old default
        // locale back on that path too, so later tests are not affected.
        const auto restoreLocale = qScopeGuard([&locale] { QLocale::setDefault(locale); });
        EndToEnd e;
        const QStringList paths{e.copy(QStringLiteral("photo.jpg"), QStringLiteral("2021-07-04-13-05-59.jpg")),
                                e.copy(QStringLiteral("photo.jpg"), QStringLiteral("holiday.jpg")),
                                e.copy(QStringLiteral("photo.jpg"), QStringLiteral("2021-02-31-13-05-59.jpg"))};
        const Editors editors = e.open(paths);
        const QStringList tags{QStringLiteral("ExifIFD:DateTimeOriginal"), QStringLiteral("XMP-xmp:CreateDate")};
        EditorEditionCache cache = cacheOf(editors, tags);
        cache.setFlatEdition(FlatActionEdition::dateParsing());
        const auto sheet = sheetOn(cache);
        sheet->showStep(Step::actionEdition, false);
        auto* page = qobject_cast<EditorEditStepDateParsingViewController*>(sheet->currentViewController());
        QVERIFY(page);
        // The expression is tried on the name of the first file, extension included, which is why
        // the dated file comes first in the list.
        QCOMPARE(page->testingValueTextField()->text(), QStringLiteral("2021-07-04-13-05-59.jpg"));
        const QString preview = page->testingResultTextField()->text();
        QVERIFY2(preview.contains(QLatin1String("2021")) && preview.contains(QLatin1String("13:05:59")), qPrintable(preview));
        QVERIFY2(!preview.contains(QLatin1String("17:05")) && !preview.contains(QLatin1String("UTC")), qPrintable(preview));

        // An invalid expression shows no date; a valid one again shows it.
        page->regexField()->setFocus();
        page->regexField()->selectAll();
        QTest::keyClicks(page->regexField(), QStringLiteral("(\\d+"));
        QCOMPARE(page->testingResultTextField()->text(), QStringLiteral("-"));
        page->regexField()->selectAll();
        // The default expression is typed key by key, so the preview also has to recover after
        // passing through unfinished patterns.
        QTest::keyClicks(page->regexField(), DateParsingSettings().regexPattern);
        QVERIFY(page->testingResultTextField()->text() != QStringLiteral("-"));

        // Clearing finished tasks before continuing keeps old ones out of the list; last() below
        // is then read as the task this sheet queued.
        halvex::TaskManager::shared().clearFinishedTasks();
        sheet->continueEdition();
        test::waitForEditionTasks();
        QVERIFY(!halvex::TaskManager::shared().tasks().isEmpty());
        const QList<halvex::TaskMessage> messages = halvex::TaskManager::shared().tasks().last()->messages();
        QCOMPARE(messages.size(), 2);
        for (int i = 0; i < messages.size(); ++i) {
            QCOMPARE(messages.at(i).severity, halvex::TaskMessage::Severity::warning);
            // File 0 has a real date and gets no message, so message i belongs to file i + 1: the
            // first to holiday.jpg, the second to the 31 February name.
            QCOMPARE(messages.at(i).filePath, paths.at(i + 1));
            QCOMPARE(messages.at(i).reason.key, QStringLiteral("DateParsingNoDateWarning"));
        }
        QVERIFY(!editors.at(1)->hasEdits());
        QVERIFY(!editors.at(2)->hasEdits());
        QCOMPARE(e.save(editors), QString());
        QCOMPARE(EndToEnd::read(paths.at(0), tags).section(QLatin1Char('\n'), 0, 0), QStringLiteral("2021:07:04 13:05:59"));
        QVERIFY(EndToEnd::read(paths.at(0), tags).section(QLatin1Char('\n'), 1, 1).startsWith(QStringLiteral("2021:07:04 13:05:59")));
        for (int i : {1, 2})
            QCOMPARE(EndToEnd::read(paths.at(i), {tags.first()}), QStringLiteral("2022:07:14 18:45:12"));
    }

    // An invalid expression writes nothing at all.
    void dateParsingWithAnInvalidExpressionQueuesNothing()
    {
        EndToEnd e;
        const Editors editors{e.open(e.copy(QStringLiteral("photo.jpg"), QStringLiteral("2021-07-04-13-05-59.jpg")))};
        EditorEditionCache cache = cacheOf(editors, {QStringLiteral("ExifIFD:DateTimeOriginal")});
        cache.setFlatEdition(FlatActionEdition::dateParsing());
        const auto sheet = sheetOn(cache);
        sheet->showStep(Step::actionEdition, false);
        auto* page = qobject_cast<EditorEditStepDateParsingViewController*>(sheet->currentViewController());
        page->regexField()->setText(QStringLiteral("[unclosed"));
        // QLineEdit's setText does not emit textEdited as typing does, so changeRegex is called
        // directly to make the page take up the new text.
        page->changeRegex();
        sheet->continueEdition();
        test::waitForEditionTasks();
        // This differs from a file name without a date: there a task runs and leaves a warning,
        // here no task may be queued at all.
        QVERIFY(halvex::TaskManager::shared().tasks().empty());
        QVERIFY(!editors.first()->hasEdits());
    }

    // The components read out of a text: the captured texts of the first match, groups that took
    // no part left out, and only plain signed decimal numbers.
    void dateParsingComponents_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("text");
        // Group numbers for year, month, day, hour, minute and second, in that order. Counting
        // starts at 0 with the first captured group, not with the whole match, and -1 means that
        // the part has no group.
        QTest::addColumn<QList<int>>("numbers");
        QTest::addColumn<QString>("expected");
        const QList<int> defaults{0, 1, 2, 3, 4, 5};
        const QString regex = DateParsingSettings().regexPattern;
        QTest::newRow("file name") << regex << "2021-07-04-13-05-59.jpg" << defaults << "2021-07-04 13:05:59";
        QTest::newRow("first match only")
            << regex << "2021-07-04-13-05-59 2020-01-01-00-00-00" << defaults << "2021-07-04 13:05:59";
        // Each emoji takes two UTF-16 units in a QString, so the date starts at unit 5, not at
        // character 3. Mixing the two counts would cut the captured texts in the wrong place.
        QTest::newRow("beyond the basic plane") << regex << "😀😀 2021-07-04-13-05-59" << defaults << "2021-07-04 13:05:59";
        // "+7" counts as a number and gives July. The time parts have no group and become 0.
        QTest::newRow("plus sign") << "(\\d+)/(\\+?\\d+)/(\\d+)"
                                   << "2021/+7/4" << QList<int>{0, 1, 2, -1, -1, -1} << "2021-07-04 00:00:00";
        // " 7" is captured with its space and is no plain number, so the month is missing and
        // there is no date at all.
        QTest::newRow("leading space") << "(\\d+)/( ?\\d+)/(\\d+)" << "2021/ 7/4" << QList<int>{0, 1, 2, -1, -1, -1} << "";
        // The group (x)? takes no part in the match and is left out, so the year becomes number 0.
        // If it were kept as an empty text, the year would be number 1 and the date would fail.
        QTest::newRow("optional group absent")
            << "(x)?(\\d{4})(\\d\\d)(\\d\\d)"
            << "20210704" << QList<int>{0, 1, 2, -1, -1, -1} << "2021-07-04 00:00:00";
        // The pattern has no group number 9, so the seconds fall back to 0 and the rest of the
        // date stands.
        QTest::newRow("match number beyond")
            << regex << "2021-07-04-13-05-59" << QList<int>{0, 1, 2, 3, 4, 9} << "2021-07-04 13:05:00";
        // Twenty digits do not fit an int. The year is then missing, not cut down to some other
        // number, and no date comes out.
        QTest::newRow("overflow") << "(\\d+)-(\\d+)-(\\d+)" << "99999999999999999999-7-4" << QList<int>{0, 1, 2, -1, -1, -1} << "";
        QTest::newRow("no groups") << "\\d+" << "2021" << defaults << "";
        QTest::newRow("invalid expression") << "(\\d+" << "2021" << defaults << "";
    }

    void dateParsingComponents()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, text);
        QFETCH(QList<int>, numbers);
        QFETCH(QString, expected);
        DateParsingSettings settings;
        settings.regexPattern = pattern;
        settings.yearMatchNumber = numbers.at(0);
        settings.monthMatchNumber = numbers.at(1);
        settings.dayMatchNumber = numbers.at(2);
        settings.hourMatchNumber = numbers.at(3);
        settings.minuteMatchNumber = numbers.at(4);
        settings.secondMatchNumber = numbers.at(5);
        const std::optional<QDateTime> date = settings.date(text);
        // A missing date becomes an empty string, so the rows that expect "" check that date()
        // returned no value.
        QCOMPARE(date ? date->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString(), expected);
    }
};

QTEST_MAIN(TagEditingDatesTest)
#include "TagEditingDatesTest.moc"
