#include "editing/DateParsingSettings.h"
#include "editing/EditingTestSupport.h"
#include "editing/EditionValueActions.h"
#include "editing/EditionValueCommand.h"
#include "editing/EditorEditStepActionSettingsViewController.h"
#include "editing/EditorEditStepDateDistributionViewController.h"
#include "editing/EditorEditStepDateParsingViewController.h"
#include "editing/EditorEditStepEditRawViewController.h"
#include "editing/EditorEditStepEditValueViewController.h"
#include "editing/EditorEditStepSelectActionViewController.h"
#include "editing/EditorEditStepSelectTagsViewController.h"
#include "editing/EditorSelectActionListModel.h"
#include "editing/TagEditingWindowController.h"
#include "editkit/DateTimeEditionViewController.h"
#include "editkit/NumberEditionViewController.h"
#include "editkit/SpeedEditionViewController.h"
#include "editkit/TextEditionViewController.h"
#include "engine/halvex/EndToEndTestSupport.h"
#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/tags/EditionTask.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tags/TagPasteboard.h"
#include "platform/brisa/ui/SheetPresenter.h"
#include "support/ui/CommandLookup.h"
#include "tagpickers/TagNamePickerWindowController.h"
#include "widgets/controls/DateTimeTextPicker.h"
#include "widgets/TextLocalizer.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QToolButton>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include "presets/PresetEditStepSearchAndReplaceViewController.h"

#include <QLineEdit>
#include <QtTest>

#include <ctime>

using namespace corvelle;
using corvelle::test::tagItem;
using halvex::test::EndToEnd;
using Editors = QList<std::shared_ptr<halvex::TagEditor>>;
using Step = EditorEditionCacheStep;

Q_DECLARE_METATYPE(std::optional<EditorEditionCacheStep>)

namespace {

constexpr int taskTimeout = 60000;

void waitForTasks()
{
    QTRY_VERIFY_WITH_TIMEOUT(!halvex::TaskManager::shared().isBusy(), taskTimeout);
}

QList<ostrak::TagItem> itemsOf(const QStringList& tags)
{
    QList<ostrak::TagItem> items;
    for (const QString& tag : tags)
        items.append(tagItem(tag.toUtf8().constData()));
    return items;
}

EditorEditionCache cacheOf(const Editors& editors, const QStringList& tags)
{
    return EditorEditionCache(EditorEditionCache::ValueSet(editors, itemsOf(tags)));
}

// A sheet on the edition, shown as the window's sheet shows.
std::unique_ptr<TagEditingWindowController> sheetOn(const EditorEditionCache& cache)
{
    auto sheet = std::make_unique<TagEditingWindowController>();
    sheet->setCache(cache);
    sheet->resize(700, 480);
    sheet->show();
    sheet->activateWindow();
    if (!QTest::qWaitForWindowActive(sheet.get()))
        qWarning("the sheet did not become active");
    return sheet;
}

QList<bool> segmentStates(const EditionValueActions& actions)
{
    QList<bool> states;
    for (QAction* action : actions.segments())
        states << action->isEnabled();
    return states;
}

// Sets the process's time zone for a while, and back.
class TimeZoneScope {
public:
    explicit TimeZoneScope(const QByteArray& zone)
        : previous_(qgetenv("TZ"))
        , hadOne_(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~TimeZoneScope()
    {
        if (hadOne_)
            qputenv("TZ", previous_);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    QByteArray previous_;
    bool hadOne_;
};

// Each control shows its whole text: as wide as its text needs, and a menu button its title
// beside its arrow.
void verifyUnclipped(const QList<QWidget*>& controls)
{
    for (QWidget* control : controls) {
        int needed = control->sizeHint().width();
        auto* button = qobject_cast<QAbstractButton*>(control);
        if (button && control->findChild<QMenu*>()) {
            needed = std::max(needed, button->fontMetrics().horizontalAdvance(button->text())
                                          + button->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, button));
        }
        QVERIFY2(control->width() >= needed,
                 qPrintable(QStringLiteral("%1 is %2 wide of %3").arg(control->objectName()).arg(control->width()).arg(needed)));
    }
}

const QList<bool> allEnabled(8, true);
const QList<bool> noneEnabled(8, false);

} // namespace

// The tag editing sheet on copies of the fixtures, driven as a user does; what a continue or a
// one-click action queued is saved and read back by ExifTool.
class TagEditingWindowControllerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        waitForTasks();
        halvex::TaskManager::shared().clearFinishedTasks();
    }

    // The first page, its buttons and the segments, by what the selection holds.
    void firstStepButtonsAndSegments_data()
    {
        QTest::addColumn<QStringList>("tags");
        QTest::addColumn<int>("files");
        QTest::addColumn<int>("firstStep");
        QTest::addColumn<bool>("segmentsShown");
        QTest::addColumn<bool>("canContinue");
        QTest::addColumn<QList<bool>>("segments");

        const QStringList titles{QStringLiteral("XMP-dc:Title"), QStringLiteral("IPTC:ObjectName")};
        QTest::newRow("one value") << titles << 1 << int(Step::tagEdition) << true << true << allEnabled;
        QTest::newRow("several values") << QStringList{QStringLiteral("IFD0:Make"), QStringLiteral("IFD0:Model")} << 1
                                        << int(Step::tagEdition) << true << true
                                        << QList<bool>{false, false, true, true, true, true, true, true};
        QTest::newRow("not writable") << QStringList{QStringLiteral("Composite:ImageSize")} << 1
                                      << int(Step::tagEdition) << true << false
                                      << QList<bool>{true, false, false, false, false, false, false, false};
        QTest::newRow("mixed kinds") << QStringList{QStringLiteral("XMP-dc:Title"), QStringLiteral("IFD0:XResolution")}
                                     << 1 << int(Step::tagSelection) << true << false
                                     << QList<bool>{false, false, true, true, true, true, true, true};
        QTest::newRow("no value set") << QStringList() << 0 << int(Step::tagEdition) << true << true << noneEnabled;
    }

    void firstStepButtonsAndSegments()
    {
        QFETCH(QStringList, tags);
        QFETCH(int, files);
        QFETCH(int, firstStep);
        QFETCH(bool, segmentsShown);
        QFETCH(bool, canContinue);
        QFETCH(QList<bool>, segments);

        EndToEnd e;
        const Editors editors = files ? Editors{e.open(e.copy(QStringLiteral("photo.jpg")))} : Editors{};
        const EditorEditionCache cache = tags.isEmpty() ? EditorEditionCache() : cacheOf(editors, tags);
        // A text to paste: Paste is on where the values can take it.
        halvex::TagPasteboard::shared().setText(QStringLiteral("copied"));
        const auto sheet = sheetOn(cache);

        QCOMPARE(int(*sheet->currentViewController()->step()), firstStep);
        QCOMPARE(sheet->actionsSegmentControl()->isVisible(), segmentsShown);
        QCOMPARE(segmentStates(sheet->actions()), segments);
        QCOMPARE(sheet->continueButton()->isEnabled(), canContinue);
        QCOMPARE(sheet->continueButton()->isVisible(), canContinue);
        // The first page has no way back.
        QVERIFY(!sheet->goBackButton()->isVisible());
        if (canContinue) {
            QCOMPARE(sheet->continueButton()->text(), localizedString(QStringLiteral("PresetManagerEditContentAction")));
            QVERIFY(sheet->actions().continueAction()->shortcut().isEmpty());
        }
    }

    // Each step's place in the machine, and the continue title and key it gives the host.
    void stepMachine_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("action");
        QTest::addColumn<std::optional<Step>>("previous");
        QTest::addColumn<std::optional<Step>>("next");
        QTest::addColumn<QString>("continueTitle");

        const std::optional<Step> none;
        const QString apply = QStringLiteral("PresetManagerApplyEditAction");
        const QString next = QStringLiteral("PresetManagerContinueAction");
        // The raw text as loaded is no change yet: "Done", without a key.
        const QString done = QStringLiteral("PresetManagerEditContentAction");
        QTest::newRow("raw") << int(Step::rawEdition) << "" << std::optional<Step>(Step::tagEdition) << none << done;
        QTest::newRow("trim chosen") << int(Step::actionSelection) << "trim_whitespaces_text"
                                     << std::optional<Step>(Step::tagEdition) << none << apply;
        QTest::newRow("copy chosen") << int(Step::actionSelection) << "copy_other_value"
                                     << std::optional<Step>(Step::tagEdition)
                                     << std::optional<Step>(Step::actionEdition) << next;
        QTest::newRow("search chosen") << int(Step::actionSelection) << "search_and_replace"
                                       << std::optional<Step>(Step::tagEdition)
                                       << std::optional<Step>(Step::actionEdition) << next;
        QTest::newRow("settings") << int(Step::actionEdition) << "edit_current_value"
                                  << std::optional<Step>(Step::actionSelection) << none << apply;
    }

    void stepMachine()
    {
        QFETCH(int, step);
        QFETCH(QString, action);
        QFETCH(std::optional<Step>, previous);
        QFETCH(std::optional<Step>, next);
        QFETCH(QString, continueTitle);

        EndToEnd e;
        EditorEditionCache cache = cacheOf({e.open(e.copy(QStringLiteral("photo.jpg")))}, {QStringLiteral("XMP-dc:Title")});
        if (!action.isEmpty())
            cache.setFlatEdition(FlatActionEdition::fromPresetEdition(*FlatPresetEdition::fromRawValue(action)));
        const auto sheet = sheetOn(cache);
        sheet->showStep(Step(step), false);
        EditionEditStepViewController* page = sheet->currentViewController();
        QCOMPARE(page->previousStep(), previous);
        QCOMPARE(page->nextStep(), next);
        QVERIFY(page->canContinue());
        QCOMPARE(sheet->continueButton()->text(), localizedString(continueTitle));
        QCOMPARE(sheet->actions().continueAction()->shortcut(),
                 continueTitle == u"PresetManagerEditContentAction" ? QKeySequence() : QKeySequence(Qt::CTRL | Qt::Key_Return));
        // The segments show only while the value is picked or edited.
        QVERIFY(!sheet->actionsSegmentControl()->isVisible());
        QVERIFY(sheet->goBackButton()->isVisible());
        sheet->goBackEdition();
        QCOMPARE(sheet->currentViewController()->step(), previous);
    }

    // A text tag, two number tags and a date tag: three groups; the number group's button leads
    // to the number editor over both number tags, and back again.
    void mixedSelectionLeadsEachGroupToItsEditor()
    {
        EndToEnd e;
        const Editors editors = e.open({e.copy(QStringLiteral("photo.jpg"), QStringLiteral("a.jpg")),
                                        e.copy(QStringLiteral("photo.jpg"), QStringLiteral("b.jpg"))});
        const auto sheet = sheetOn(cacheOf(editors, {QStringLiteral("XMP-dc:Title"), QStringLiteral("IFD0:XResolution"),
                                                     QStringLiteral("IFD0:YResolution"),
                                                     QStringLiteral("ExifIFD:DateTimeOriginal")}));
        auto* page = qobject_cast<EditorEditStepSelectTagsViewController*>(sheet->currentViewController());
        QVERIFY(page);
        QStringList shown;
        for (const auto& component : page->components()) {
            if (component.field->parentWidget()->isVisible())
                shown << component.field->text();
        }
        QCOMPARE(shown.size(), 3);
        QCOMPARE(shown.at(1).count(QStringLiteral("- ")), 2);
        QVERIFY(!sheet->continueButton()->isVisible());

        QTest::mouseClick(page->components().at(2).button, Qt::LeftButton);
        auto* value = qobject_cast<EditorEditStepEditValueViewController*>(sheet->currentViewController());
        QVERIFY(value);
        QVERIFY(qobject_cast<NumberEditionViewController*>(value->editionViewController()));
        QCOMPARE(value->title(), localizedString(QStringLiteral("EditSeveralTagsTitle"), {2}));
        QCOMPARE(sheet->cache().valueSet()->editors().size(), 2);
        QCOMPARE(value->previousStep(), std::optional<Step>(Step::tagSelection));
        QVERIFY(sheet->goBackButton()->isVisible());
        QTest::mouseClick(sheet->goBackButton(), Qt::LeftButton);
        QVERIFY(qobject_cast<EditorEditStepSelectTagsViewController*>(sheet->currentViewController()));
    }

    // Typing a value and continuing writes it into every tag of every file; continuing over
    // several values left alone writes nothing.
    void editValueWritesOnlyAChangedValue()
    {
        EndToEnd e;
        const QStringList paths{e.copy(QStringLiteral("photo.jpg"), QStringLiteral("a.jpg")),
                                e.copy(QStringLiteral("photo.jpg"), QStringLiteral("b.jpg"))};
        const Editors editors = e.open(paths);
        QVERIFY(editors.at(1)->setValue(QStringLiteral("Other"), tagItem("XMP-dc:Title").tagName()));
        const QStringList tags{QStringLiteral("XMP-dc:Title"), QStringLiteral("IPTC:ObjectName")};

        {
            const auto sheet = sheetOn(cacheOf(editors, tags));
            QSignalSpy finished(sheet.get(), &QDialog::finished);
            // Without a change there is no key to finish with; the button ends the edition.
            QVERIFY(sheet->actions().continueAction()->shortcut().isEmpty());
            QTest::mouseClick(sheet->continueButton(), Qt::LeftButton);
            QCOMPARE(finished.size(), 1);
            QCOMPARE(finished.first().first().toInt(), 1);
            waitForTasks();
            QVERIFY(halvex::TaskManager::shared().tasks().empty());
        }

        const auto sheet = sheetOn(cacheOf(editors, tags));
        auto* page = qobject_cast<EditorEditStepEditValueViewController*>(sheet->currentViewController());
        auto* editor = qobject_cast<TextEditionViewController*>(page->editionViewController());
        QVERIFY(editor);
        editor->textView()->setFocus();
        QTest::keyClicks(editor->textView(), QStringLiteral("Harbour"));
        QCOMPARE(sheet->continueButton()->text(), localizedString(QStringLiteral("PresetManagerApplyEditAction")));
        QCOMPARE(sheet->actions().continueAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Return));
        QSignalSpy finished(sheet.get(), &QDialog::finished);
        QTest::mouseClick(sheet->continueButton(), Qt::LeftButton);
        QCOMPARE(finished.size(), 1);
        waitForTasks();
        QCOMPARE(e.save(editors), QString());
        for (const QString& path : paths)
            QCOMPARE(EndToEnd::read(path, tags), QStringLiteral("Harbour\nHarbour"));
    }

    // The raw text goes in unchanged; an empty text over several values, untouched, is no value.
    void rawValueIsWrittenUnchanged()
    {
        EndToEnd e;
        const QString path = e.copy(QStringLiteral("photo.jpg"));
        const Editors editors{e.open(path)};
        const QStringList several{QStringLiteral("IFD0:Make"), QStringLiteral("IFD0:Model")};
        {
            const auto sheet = sheetOn(cacheOf(editors, several));
            QTest::mouseClick(
                corvelle::test::commandButton(sheet->actionsSegmentControl(), EditionValueCommand::rawEditValues),
                Qt::LeftButton);
            auto* raw = qobject_cast<EditorEditStepEditRawViewController*>(sheet->currentViewController());
            QVERIFY(raw);
            QVERIFY(raw->valueTextView()->toPlainText().isEmpty());
            sheet->continueEdition();
            waitForTasks();
            QVERIFY(!editors.first()->hasEdits());
        }
        const auto sheet = sheetOn(cacheOf(editors, {QStringLiteral("IFD0:XResolution")}));
        sheet->rawEditValues();
        auto* raw = qobject_cast<EditorEditStepEditRawViewController*>(sheet->currentViewController());
        QCOMPARE(raw->valueTextView()->toPlainText(), QStringLiteral("72"));
        raw->valueTextView()->selectAll();
        QTest::keyClicks(raw->valueTextView(), QStringLiteral("300"));
        // The text keeps its own undo history.
        QVERIFY(raw->valueTextView()->document()->isUndoAvailable());
        sheet->continueEdition();
        waitForTasks();
        QCOMPARE(e.save(editors), QString());
        QCOMPARE(EndToEnd::read(path, {QStringLiteral("IFD0:XResolution")}), QStringLiteral("300"));
    }

    // Each action without settings, chosen in the list after the quick-actions segment, runs as
    // one edition task when the sheet continues.
    void actionsWithoutSettings_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("expected");
        QTest::newRow("uppercase") << "uppercase_text" << "XMP-dc:Title" << "" << "CAFÉ IN ZÜRICH";
        QTest::newRow("lowercase") << "lowercase_text" << "XMP-dc:Title" << "" << "café in zürich";
        QTest::newRow("capitalize") << "capitalize_text" << "XMP-dc:Title" << "a quiet lake" << "A Quiet Lake";
        QTest::newRow("trim") << "trim_whitespaces_text" << "XMP-dc:Title" << "  spaced  " << "spaced";
        QTest::newRow("remove") << "remove_current_value" << "XMP-dc:Title" << "" << "-";
        QTest::newRow("restore") << "restore_original_value" << "XMP-dc:Title" << "staged" << "Café in Zürich";
        QTest::newRow("keep") << "keep_current_value" << "XMP-dc:Title" << "" << "Café in Zürich";
        QTest::newRow("sort ascending") << "sort_in_ascending_order"
                                        << "IPTC:Keywords"
                                        << "pear, apple, fig"
                                        << "apple, fig, pear";
        QTest::newRow("sort descending") << "sort_in_descending_order"
                                         << "IPTC:Keywords"
                                         << ""
                                         << "Zürich, lake, evening, café";
    }

    void actionsWithoutSettings()
    {
        QFETCH(QString, action);
        QFETCH(QString, tag);
        QFETCH(QString, before);
        QFETCH(QString, expected);

        EndToEnd e;
        const QString path = e.copy(QStringLiteral("photo.jpg"));
        const Editors editors{e.open(path)};
        if (!before.isEmpty())
            QVERIFY(editors.first()->setValues(before.split(QStringLiteral(", ")), tagItem(tag.toUtf8().constData()).tagName()));
        const auto sheet = sheetOn(cacheOf(editors, {tag}));
        sheet->actions().segment(EditionValueActions::quickActions)->trigger();
        auto* page = qobject_cast<EditorEditStepSelectActionViewController*>(sheet->currentViewController());
        QVERIFY(page);
        QAbstractItemModelTester tester(page->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        const FlatActionEdition chosen = FlatActionEdition::fromPresetEdition(*FlatPresetEdition::fromRawValue(action));
        const int row = page->model()->rowOf(chosen);
        QVERIFY(row >= 0);
        const QModelIndex index = page->model()->index(row);
        page->tableView()->scrollTo(index);
        QTest::mouseClick(page->tableView()->viewport(), Qt::LeftButton, {}, page->tableView()->visualRect(index).center());
        QCOMPARE(sheet->cache().flatEdition(), chosen);
        QVERIFY(page->model()->data(index, EditorSelectActionListModel::CheckedRole).toBool());
        QVERIFY(!sheet->continueButton()->text().isEmpty());

        QSignalSpy finished(sheet.get(), &QDialog::finished);
        // Keeping the value changes nothing: the button reads "Done" and has no key.
        if (action == u"keep_current_value") {
            QCOMPARE(sheet->continueButton()->text(), localizedString(QStringLiteral("PresetManagerEditContentAction")));
            QTest::mouseClick(sheet->continueButton(), Qt::LeftButton);
        } else {
            QTest::keyClick(sheet.get(), Qt::Key_Return, Qt::ControlModifier);
        }
        QCOMPARE(finished.size(), 1);
        // The action waits for its turn on the task manager.
        const auto tasks = halvex::TaskManager::shared().tasks();
        QVERIFY(!tasks.empty());
        QVERIFY(std::dynamic_pointer_cast<halvex::EditionTask>(tasks.back()));
        waitForTasks();
        QCOMPARE(e.save(editors), QString());
        QCOMPARE(EndToEnd::read(path, {tag}), expected);
    }

    // Search and replace goes through its settings page, hosted by the sheet: typed there, the
    // settings are applied once, as one edition task, when the sheet finishes.
    void searchAndReplaceThroughItsSettingsPage()
    {
        EndToEnd e;
        const QString path = e.copy(QStringLiteral("photo.jpg"));
        const Editors editors{e.open(path)};
        EditorEditionCache cache = cacheOf(editors, {QStringLiteral("XMP-dc:Title")});
        cache.setFlatEdition(FlatActionEdition::fromPresetEdition(FlatPresetEdition::searchAndReplace));
        const auto sheet = sheetOn(cache);
        sheet->showQuickActions();
        QTest::keyClick(sheet.get(), Qt::Key_Return, Qt::ControlModifier);
        auto* step = qobject_cast<EditorEditStepActionSettingsViewController*>(sheet->currentViewController());
        QVERIFY(step);
        auto* page = qobject_cast<PresetEditStepSearchAndReplaceViewController*>(step->settingsViewController());
        QVERIFY(page);
        QTest::keyClicks(page->findChild<QLineEdit*>(QStringLiteral("findTextField")), QStringLiteral(" in "));
        QTest::keyClicks(page->findChild<QLineEdit*>(QStringLiteral("replaceTextField")), QStringLiteral(" near "));

        const qsizetype queued = halvex::TaskManager::shared().tasks().size();
        QSignalSpy finished(sheet.get(), &QDialog::finished);
        QTest::keyClick(sheet.get(), Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(finished.size(), 1);
        const auto tasks = halvex::TaskManager::shared().tasks();
        QCOMPARE(tasks.size(), queued + 1);
        waitForTasks();
        QCOMPARE(e.save(editors), QString());
        QCOMPARE(EndToEnd::read(path, {QStringLiteral("XMP-dc:Title")}), QStringLiteral("Café near Zürich"));
    }

    // Deselecting every action stores keep-the-value while the page itself can no longer go on.
    void deselectingTheActionKeepsTheValue()
    {
        EndToEnd e;
        EditorEditionCache cache = cacheOf({e.open(e.copy(QStringLiteral("photo.jpg")))}, {QStringLiteral("XMP-dc:Title")});
        cache.setFlatEdition(FlatActionEdition::fromPresetEdition(FlatPresetEdition::uppercaseText));
        const auto sheet = sheetOn(cache);
        sheet->showQuickActions();
        auto* page = qobject_cast<EditorEditStepSelectActionViewController*>(sheet->currentViewController());
        QCOMPARE(page->flatActionEdition(), std::optional<FlatActionEdition>(cache.flatEdition()));
        page->chooseEdition(std::nullopt);
        QVERIFY(!page->canContinue());
        QVERIFY(!sheet->continueButton()->isEnabled());
        QCOMPARE(sheet->cache().flatEdition(), FlatActionEdition());
    }

    // Whatever action was chosen before, the date editor's shift request opens the custom
    // value settings; without a date tag nothing happens.
    void shiftingDatesOpensTheCustomValueSettings()
    {
        EndToEnd e;
        const Editors editors{e.open(e.copy(QStringLiteral("photo.jpg")))};
        EditorEditionCache dates = cacheOf(editors, {QStringLiteral("ExifIFD:DateTimeOriginal")});
        dates.setFlatEdition(FlatActionEdition::fromPresetEdition(FlatPresetEdition::searchAndReplace));
        auto sheet = sheetOn(dates);
        sheet->shiftDateComponents();
        QVERIFY(qobject_cast<EditorEditStepActionSettingsViewController*>(sheet->currentViewController()));
        QCOMPARE(sheet->cache().flatEdition(), FlatActionEdition::fromPresetEdition(FlatPresetEdition::editCurrentValue));

        sheet = sheetOn(cacheOf(editors, {QStringLiteral("XMP-dc:Title")}));
        sheet->shiftDateComponents();
        QCOMPARE(sheet->currentViewController()->step(), std::optional<Step>(Step::tagEdition));
    }

    // One-click actions end the sheet with 1 once they queued their edition; cancel ends with 0
    // and writes nothing of the page shown.
    void oneClickActionsAndCancel()
    {
        EndToEnd e;
        const QString path = e.copy(QStringLiteral("photo.jpg"));
        const Editors editors{e.open(path)};
        const QStringList tags{QStringLiteral("XMP-dc:Title")};
        {
            const auto sheet = sheetOn(cacheOf(editors, tags));
            QSignalSpy finished(sheet.get(), &QDialog::finished);
            sheet->useQuickActions();
            QTest::mouseClick(sheet->cancelButton(), Qt::LeftButton);
            QCOMPARE(finished.size(), 1);
            QCOMPARE(finished.first().first().toInt(), 0);
        }
        {
            // Escape in the value editor, with a value typed, cancels as the button does.
            const auto sheet = sheetOn(cacheOf(editors, tags));
            auto* page = qobject_cast<EditorEditStepEditValueViewController*>(sheet->currentViewController());
            QVERIFY(page);
            auto* editor = qobject_cast<TextEditionViewController*>(page->editionViewController());
            QVERIFY(editor);
            editor->textView()->setFocus();
            QTest::keyClicks(editor->textView(), QStringLiteral("Harbour"));
            QSignalSpy finished(sheet.get(), &QDialog::finished);
            QTest::keyClick(editor->textView(), Qt::Key_Escape);
            QCOMPARE(finished.size(), 1);
            QCOMPARE(finished.first().first().toInt(), 0);
            waitForTasks();
            QVERIFY(halvex::TaskManager::shared().tasks().empty());
        }
        const auto sheet = sheetOn(cacheOf(editors, tags));
        QSignalSpy finished(sheet.get(), &QDialog::finished);
        sheet->segmentActions(EditionValueActions::clear);
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.first().first().toInt(), 1);
        waitForTasks();
        QCOMPARE(e.save(editors), QString());
        QCOMPARE(EndToEnd::read(path, tags), QStringLiteral("-"));
    }

    // A shutter speed is chosen among the common speeds, a travel speed typed as a number; the
    // file holds what was chosen or typed. The field and the menu titles show whole.
    void speedsGetTheirEditors_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("input"); // a menu item's title, or the text typed
        QTest::addColumn<QString>("expected");
        QTest::newRow("exposure time") << "ExifIFD:ExposureTime" << "1 / 250" << "1/250";
        QTest::newRow("exposure time in XMP") << "XMP-exif:ExposureTime" << "1 / 2000" << "1/2000";
        QTest::newRow("shutter speed value") << "ExifIFD:ShutterSpeedValue" << "1 / 60" << "1/60";
        QTest::newRow("travel speed") << "GPS:GPSSpeed" << "42.5" << "42.5";
    }

    void speedsGetTheirEditors()
    {
        QFETCH(QString, tag);
        QFETCH(QString, input);
        QFETCH(QString, expected);
        EndToEnd e;
        const QString path = e.copy(QStringLiteral("photo.jpg"));
        const Editors editors{e.open(path)};
        const auto sheet = sheetOn(cacheOf(editors, {tag}));
        // The size the sheet opens with.
        sheet->resize(sheet->minimumSize());
        QTest::qWait(0);
        auto* page = qobject_cast<EditorEditStepEditValueViewController*>(sheet->currentViewController());
        QVERIFY(page);
        if (auto* speed = qobject_cast<SpeedEditionViewController*>(page->editionViewController())) {
            QVERIFY(input.startsWith(QStringLiteral("1 / ")));
            QList<QWidget*> controls{speed->speedValueField()};
            QAction* chosen = nullptr;
            for (auto* button : speed->speedPopUpButtons()) {
                controls << button;
                for (QAction* item : button->menu()->actions()) {
                    if (item->text() == input)
                        chosen = item;
                }
            }
            verifyUnclipped(controls);
            QVERIFY(speed->speedValueField()->width()
                    > speed->speedValueField()->fontMetrics().horizontalAdvance(QStringLiteral("0.00025")) + 8);
            QVERIFY(chosen);
            chosen->trigger();
        } else {
            auto* number = qobject_cast<NumberEditionViewController*>(page->editionViewController());
            QVERIFY2(number, "a travel speed is a number");
            QVERIFY(!input.startsWith(QStringLiteral("1 / ")));
            number->valueTextField()->setFocus();
            QTest::keyClicks(number->valueTextField(), input);
        }
        QTest::keyClick(sheet.get(), Qt::Key_Return, Qt::ControlModifier);
        waitForTasks();
        QCOMPARE(e.save(editors), QString());
        QCOMPARE(EndToEnd::read(path, {tag}), expected);
    }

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
        QVERIFY(editor);
        QCOMPARE(editor->resultTextField()->text(), shownBefore);
        DateTimeTextPicker* picker = editor->textDatePicker();
        QCOMPARE(picker->text(), pickedBefore);
        QVERIFY(picker->hasFocus());
        auto* field = picker->findChild<QLineEdit*>();
        if (cursor < 0)
            field->selectAll();
        else
            field->setCursorPosition(cursor);
        QTest::keyClicks(picker, typed);
        // Ended with the keyboard: the field keeps the focus until the sheet ends.
        QTest::keyClick(picker, Qt::Key_Return, Qt::ControlModifier);
        waitForTasks();
        QCOMPARE(e.save(editors), QString());
        QCOMPARE(EndToEnd::read(path, {tag}), expected);
    }

    // The tag name picker tells what each caller wants the tag for.
    void tagPickerOfDateParsingSaysWhatFor()
    {
        EndToEnd e;
        EditorEditionCache cache = cacheOf({e.open(e.copy(QStringLiteral("photo.jpg")))}, {QStringLiteral("ExifIFD:DateTimeOriginal")});
        cache.setFlatEdition(FlatActionEdition::dateParsing());
        const auto sheet = sheetOn(cache);
        sheet->showStep(Step::actionEdition, false);
        auto* page = qobject_cast<EditorEditStepDateParsingViewController*>(sheet->currentViewController());
        QVERIFY(page);
        QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("searchTagButton")), Qt::LeftButton);
        auto* picker = qobject_cast<TagNamePickerWindowController*>(brisa::SheetPresenter::attachedSheet(page));
        QVERIFY(picker);
        QCOMPARE(picker->instructions(), localizedString(QStringLiteral("SelectDateParsingTagNamePickerTitle")));
        QVERIFY(!picker->instructions().contains(QStringLiteral("GPS")));
        picker->cancelSheet();
    }

    // Split and increment over three files, and a split over one file. The photo's date is kept
    // at +02:00 (its EXIF offset): the instants picked on the computer's clock (UTC here) are
    // written two hours on.
    void dateDistribution_data()
    {
        QTest::addColumn<int>("files");
        QTest::addColumn<int>("method");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("split over three")
            << 3 << 0 << QStringList{"2024:03:05 12:00:00", "2024:03:05 13:00:00", "2024:03:05 14:00:00"};
        QTest::newRow("split over one") << 1 << 0 << QStringList{"2024:03:05 12:00:00"};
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
        for (int i = 0; i < files; ++i)
            paths << e.copy(QStringLiteral("photo.jpg"), QStringLiteral("file%1.jpg").arg(i));
        const Editors editors = e.open(paths);
        EditorEditionCache cache = cacheOf(editors, {QStringLiteral("ExifIFD:DateTimeOriginal")});
        cache.setFlatEdition(FlatActionEdition::dateDistribution());
        const auto sheet = sheetOn(cache);
        sheet->showQuickActions();
        QVERIFY(sheet->currentViewController()->nextStep() == Step::actionEdition);
        sheet->continueEdition();
        auto* page = qobject_cast<EditorEditStepDateDistributionViewController*>(sheet->currentViewController());
        QVERIFY(page);
        QCOMPARE(page->previousStep(), std::optional<Step>(Step::actionSelection));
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
            QVERIFY(!page->unitButtons().at(0)->isChecked());
            QCOMPARE(page->incrementSeconds(), 26 * 3600.0);
        }
        sheet->continueEdition();
        waitForTasks();
        QCOMPARE(e.save(editors), QString());
        for (int i = 0; i < files; ++i)
            QCOMPARE(EndToEnd::read(paths.at(i), {QStringLiteral("ExifIFD:DateTimeOriginal")}), expected.at(i));
    }

    // Dates read out of dated file names; a file whose name holds none, or no real date (31
    // February), keeps its date, and the task names it. The preview reads the date on the
    // computer's clock, as the file name gives it, not in UTC.
    void dateParsingFromFileNames()
    {
        const TimeZoneScope zone("America/New_York");
        const QLocale locale;
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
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
        QTest::keyClicks(page->regexField(), DateParsingSettings().regexPattern);
        QVERIFY(page->testingResultTextField()->text() != QStringLiteral("-"));

        halvex::TaskManager::shared().clearFinishedTasks();
        sheet->continueEdition();
        waitForTasks();
        QVERIFY(!halvex::TaskManager::shared().tasks().isEmpty());
        const QList<halvex::TaskMessage> messages = halvex::TaskManager::shared().tasks().last()->messages();
        QCOMPARE(messages.size(), 2);
        for (int i = 0; i < messages.size(); ++i) {
            QCOMPARE(messages.at(i).severity, halvex::TaskMessage::Severity::warning);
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
        page->changeRegex();
        sheet->continueEdition();
        waitForTasks();
        QVERIFY(halvex::TaskManager::shared().tasks().empty());
        QVERIFY(!editors.first()->hasEdits());
    }

    // The components read out of a text: the captured texts of the first match, groups that took
    // no part left out, and only plain signed decimal numbers.
    void dateParsingComponents_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("numbers");
        QTest::addColumn<QString>("expected");
        const QList<int> defaults{0, 1, 2, 3, 4, 5};
        const QString regex = DateParsingSettings().regexPattern;
        QTest::newRow("file name") << regex << "2021-07-04-13-05-59.jpg" << defaults << "2021-07-04 13:05:59";
        QTest::newRow("first match only")
            << regex << "2021-07-04-13-05-59 2020-01-01-00-00-00" << defaults << "2021-07-04 13:05:59";
        QTest::newRow("beyond the basic plane") << regex << "😀😀 2021-07-04-13-05-59" << defaults << "2021-07-04 13:05:59";
        QTest::newRow("plus sign") << "(\\d+)/(\\+?\\d+)/(\\d+)"
                                   << "2021/+7/4" << QList<int>{0, 1, 2, -1, -1, -1} << "2021-07-04 00:00:00";
        QTest::newRow("leading space") << "(\\d+)/( ?\\d+)/(\\d+)" << "2021/ 7/4" << QList<int>{0, 1, 2, -1, -1, -1} << "";
        QTest::newRow("optional group absent")
            << "(x)?(\\d{4})(\\d\\d)(\\d\\d)"
            << "20210704" << QList<int>{0, 1, 2, -1, -1, -1} << "2021-07-04 00:00:00";
        QTest::newRow("match number beyond")
            << regex << "2021-07-04-13-05-59" << QList<int>{0, 1, 2, 3, 4, 9} << "2021-07-04 13:05:00";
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
        QCOMPARE(date ? date->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString(), expected);
    }
};

QTEST_MAIN(TagEditingWindowControllerTest)
#include "TagEditingWindowControllerTest.moc"
