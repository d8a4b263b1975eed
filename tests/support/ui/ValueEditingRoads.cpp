/*
 * Enters tag values in an editor window with simulated keys and clicks, then checks what the file
 * holds. A test first builds window_ with openWindow or openSeeded, selects a row and asks
 * openPage for the page of its road. That page goes to enter, finish applies it and waits for the
 * tasks, and verifySaved compares the tags read back with those from before. The steps share
 * window_, so none of the page functions works until a window is open, and cleanup drops it after
 * each test.
 */
#include "support/ui/ValueEditingRoads.h"

#include "editing/EditionValueCommand.h"
#include "editing/EditorEditStepActionSettingsViewController.h"
#include "editing/EditorEditStepEditRawViewController.h"
#include "editing/EditorEditStepEditValueViewController.h"
#include "editing/EditorEditStepSelectActionViewController.h"
#include "editing/TagEditingWindowController.h"
#include "editionmodel/FlatActionEdition.h"
#include "editkit/BooleanEditionViewController.h"
#include "editkit/ChoiceListEditionViewController.h"
#include "editkit/DateTimeEditionViewController.h"
#include "editkit/ImageB64EditionViewController.h"
#include "editkit/KeywordEditionViewController.h"
#include "editkit/NumberEditionViewController.h"
#include "editkit/SpeedEditionViewController.h"
#include "editkit/TextEditionViewController.h"
#include "editor/EditorWindowController.h"
#include "engine/halvex/libraries/PresetManager.h"
#include "engine/halvex/libraries/TagSetManager.h"
#include "platform/brisa/core/UserDefaults.h"
#include "presets/PresetEditStepEditCurrentValueViewController.h"
#include "sectionkit/EditorSettings.h"
#include "support/ChosenTagSet.h"
#include "support/TaskWaits.h"
#include "support/TestEnvironment.h"
#include "support/ui/CommandLookup.h"
#include "tags/EditorTagBarController.h"
#include "tags/EditorTagSidebarController.h"
#include "tags/EditorTagsViewController.h"
#include "widgets/controls/DateTimeTextPicker.h"
#include "widgets/controls/TokenField.h"

#include <QComboBox>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QListView>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include <ctime>

namespace corvelle::test {

using halvex::TagSet;
using halvex::TagSetManager;
using ostrak::TagName;

namespace {

// Every tag the tests edit, so that each has its row in the Tags section.
const QStringList shownTags{
    "XMP-dc:Title",          "ItemList:Description", "XMP-xmp:Rating",      "XMP-xmpRights:Marked",
    "IFD0:ResolutionUnit",   "ExifIFD:DateTimeOriginal", "XMP-exif:DateTimeOriginal",
    "IPTC:Country-PrimaryLocationCode", "ExifIFD:ExposureTime", "XMP-dc:Subject", "IPTC:Keywords",
    "ItemList:CoverArt",     "GPS:GPSLatitude",     "Keys:Keywords",       "ItemList:BeatsPerMinute",
    "ItemList:TrackNumber",  "GPS:GPSTimeStamp"};

brisa::UserDefaults& defaults()
{
    return brisa::UserDefaults::standard();
}


} // namespace

// tzset makes the C library read TZ again; processes started later inherit the variable. The
// constant result lets a program make the call in a variable's initializer.
bool ValueEditingRoads::putClockOnUtc()
{
    qputenv("TZ", "UTC");
    tzset();
    return true;
}

ValueEditingRoads::ValueEditingRoads() = default;
ValueEditingRoads::~ValueEditingRoads() = default;

// Numbers are tried first, so "007" becomes 7. {"lake", "3"} gives ["lake", 3], {"True"} gives
// true.
QJsonValue ValueEditingRoads::itemsValue(const QStringList& items)
{
    QJsonArray values;
    for (const QString& item : items) {
        bool isNumber = false;
        const double number = item.toDouble(&isNumber);
        if (isNumber)
            values << number;
        else if (item == QLatin1String("True") || item == QLatin1String("False"))
            values << (item == QLatin1String("True"));
        else
            values << item;
    }
    // A single item is unwrapped; an empty list stays an empty array.
    return values.size() == 1 ? values.at(0) : QJsonValue(values);
}

// Each copy is the text of a JSON array whose first element is the value: [["lake","evening"]]
// gives two items, [5] gives "5". A boolean comes back as "true" in lower case, not as the "True"
// that itemsValue takes.
QStringList ValueEditingRoads::itemsIn(const FileTags& tags, const QString& tag)
{
    QStringList items;
    for (const QString& copy : tags.value(tag)) {
        const QJsonValue value = QJsonDocument::fromJson(copy.toUtf8()).array().at(0);
        for (const QJsonValue& item : value.isArray() ? value.toArray() : QJsonArray{value})
            items << item.toVariant().toString();
    }
    return items;
}

// Picks the way of entering by the page's class. A failed check returns from this function but not
// from its caller, which goes on unless it asks whether the test has failed. The raw step returns
// early, so the check for changes at the end covers the value editors alone.
void ValueEditingRoads::enter(QWidget* page, const QString& input)
{
    if (auto* raw = qobject_cast<EditorEditStepEditRawViewController*>(page)) {
        if (input.isEmpty())
            return;
        QPlainTextEdit* text = raw->valueTextView();
        text->setFocus();
        // Control+End reaches the end of the whole text, where End alone would stop at the end of
        // the line.
        QTest::keyClick(text, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(text, input);
        return;
    }
    auto* editor = qobject_cast<GenericEditionViewController*>(page);
    QVERIFY(editor);
    if (auto* text = qobject_cast<TextEditionViewController*>(editor)) {
        text->textView()->setFocus();
        // With the old text selected, the first key replaces it. An empty input presses no key and
        // so deletes nothing.
        text->textView()->selectAll();
        // Line breaks are pressed as Return between the lines: "a\nb" is typed as a, Return, b.
        const QStringList lines = input.split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i)
                QTest::keyClick(text->textView(), Qt::Key_Return);
            QTest::keyClicks(text->textView(), lines.at(i));
        }
    } else if (auto* number = qobject_cast<NumberEditionViewController*>(editor)) {
        number->valueTextField()->setFocus();
        number->valueTextField()->selectAll();
        QTest::keyClicks(number->valueTextField(), input);
    } else if (auto* boolean = qobject_cast<BooleanEditionViewController*>(editor)) {
        QComboBox* box = boolean->valuePopUpButton();
        const int wanted = box->findText(input);
        QVERIFY2(wanted >= 0, qPrintable(input));
        box->setFocus();
        // Each press should move one item, so count() presses suffice even from no selection (-1)
        // to the last item. The bound ends the loop when the keys do not move the box, and the
        // comparison below then reports it.
        for (int guard = 0; box->currentIndex() != wanted && guard < box->count(); ++guard)
            QTest::keyClick(box, box->currentIndex() < wanted ? Qt::Key_Down : Qt::Key_Up);
        QCOMPARE(box->currentIndex(), wanted);
    } else if (auto* choices = qobject_cast<ChoiceListEditionViewController*>(editor)) {
        QListView* list = choices->valuesTableView();
        QModelIndex found;
        for (int row = 0; row < list->model()->rowCount() && !found.isValid(); ++row) {
            const QModelIndex index = list->model()->index(row, 0);
            if (index.data().toString() == input)
                found = index;
        }
        QVERIFY2(found.isValid(), qPrintable(input));
        // visualRect is in viewport coordinates, and a row scrolled out of view lies outside the
        // viewport, where the click would miss it.
        list->scrollTo(found);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(found).center());
    } else if (auto* date = qobject_cast<DateTimeEditionViewController*>(editor)) {
        auto* field = date->textDatePicker();
        field->setFocus();
        // Home puts the cursor at the start, so that the input is typed from the date's beginning.
        QTest::keyClick(field, Qt::Key_Home);
        QTest::keyClicks(field, input);
    } else if (auto* speed = qobject_cast<SpeedEditionViewController*>(editor)) {
        QAction* chosen = nullptr;
        // The search covers the menus of several buttons and does not stop at a match: if two
        // actions share the text, the last one is triggered.
        for (auto* button : speed->speedPopUpButtons()) {
            for (QAction* action : button->menu()->actions()) {
                if (action->text() == input)
                    chosen = action;
            }
        }
        QVERIFY2(chosen, qPrintable(input));
        chosen->trigger();
    } else if (auto* keywords = qobject_cast<KeywordEditionViewController*>(editor)) {
        TokenField* field = keywords->valueTokenField();
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(field->width() - 4, field->height() / 2));
        // The click gives the field's line the keyboard.
        QWidget* typing = field->findChild<QLineEdit*>();
        QVERIFY(typing);
        // The added comma closes the last keyword as a comma closes those before it:
        // "lake,evening" is typed as "lake,evening,".
        QTest::keyClicks(typing, input + QLatin1Char(','));
    } else if (auto* image = qobject_cast<ImageB64EditionViewController*>(editor)) {
        QPushButton* choose = image->findChild<QPushButton*>(QStringLiteral("chooseButton"));
        QVERIFY(choose);
        QTest::mouseClick(choose, Qt::LeftButton);
        QFileDialog* panel = nullptr;
        // The condition looks the panel up anew at each poll, since it may not exist yet when the
        // click returns.
        QTRY_VERIFY((panel = image->window()->findChild<QFileDialog*>()) && panel->isVisible());
        panel->selectFile(input);
        // QFileDialog declares accept as protected, so it is invoked by name through the
        // meta-object.
        QMetaObject::invokeMethod(panel, "accept");
        QTRY_VERIFY(image->image().has_value());
    } else {
        QFAIL(qPrintable(QStringLiteral("no way to enter a value into %1").arg(editor->metaObject()->className())));
    }
    // An entry the editor did not take as a change is reported here, rather than later as a wrong
    // value in the file.
    QVERIFY(editor->hasValueChanges());
}

// `before` has to be read in the same form, because the other tags are compared with it as they
// were read.
void ValueEditingRoads::verifySaved(const QString& path, const FileTags& before, const QString& tag, const QJsonValue& expected,
                                    TagValueForm form)
{
    CORVELLE_VERIFY_TAGS(before, readFileTags(path, form), {{tag, expected}});
}

// When this fails, Qt Test runs none of the class's test functions.
void ValueEditingRoads::initTestCase()
{
    QVERIFY(folder_.isValid());
    chooseTagSet(QStringList{QStringLiteral("#Edited")} + shownTags);
}

// Qt Test calls this after a failed test too, so the next one starts without the window, sidebar
// state or presets left behind.
void ValueEditingRoads::cleanup()
{
    window_.reset();
    defaults().setObject(Settings::tagEditingSidebarState().name(), {});
    halvex::PresetManager::shared().setGroups({});
}

QStringList ValueEditingRoads::openWindow(const QStringList& fixtures, bool sidebar,
                                          const std::function<void(const QStringList&)>& prepare)
{
    // Set before the window is built, so that it opens with the sidebar in the wanted state.
    defaults().set(Settings::tagEditingSidebarState(),
                   sidebar ? EditingSidebarState::enabled : EditingSidebarState::disabled);
    window_ = std::make_unique<EditorWindowDriver>();
    return window_->openCopies(folder_.path(), fixtures, prepare);
}

QString ValueEditingRoads::openSeeded(const QString& fixture, bool sidebar, const QStringList& assignments)
{
    // ExifTool gets the options, the assignments and then the file. -overwrite_original keeps it
    // from leaving a backup beside the copy.
    return openWindow({fixture}, sidebar, [assignments](const QStringList& copies) {
               runExifTool(QStringList{QStringLiteral("-overwrite_original")} + assignments + QStringList{copies.at(0)});
           }).constFirst();
}

// Sheets that are closed but not yet deleted can still be children of the window, so visibility
// decides. Null when none is shown, which openPage uses to poll.
TagEditingWindowController* ValueEditingRoads::shownSheet() const
{
    for (auto* sheet : window_->controller().window()->findChildren<TagEditingWindowController*>()) {
        if (sheet->isVisible())
            return sheet;
    }
    return nullptr;
}

// Returns null when a step does not lead to the expected page, so callers check the result before
// using it.
QWidget* ValueEditingRoads::openPage(Road road)
{
    if (road == Road::sidebar || road == Road::rawSidebar) {
        EditorTagSidebarController* sidebar = window_->tagsSection()->tagSidebarController();
        if (!sidebar)
            return nullptr;
        // The sidebar follows the selected row once the table's content has reached it.
        EditorEditStepEditValueViewController* page = nullptr;
        // QTRY_VERIFY returns without a value on failure, which a function returning a pointer
        // cannot do; the lambda gives it a void function to leave. Execution continues after it,
        // so the result is checked again below.
        [&] {
            QTRY_VERIFY((page = qobject_cast<EditorEditStepEditValueViewController*>(sidebar->currentViewController()))
                        && page->editionViewController());
        }();
        if (road == Road::rawSidebar) {
            QTest::mouseClick(
                commandButton(sidebar->actionsSegmentControl(), EditionValueCommand::rawEditValues),
                Qt::LeftButton);
            // Read straight after the click, without waiting: the command has to change the page
            // while the click is handled, or the cast gives null.
            return qobject_cast<EditorEditStepEditRawViewController*>(sidebar->currentViewController());
        }
        return page ? page->editionViewController() : nullptr;
    }
    // Return on the selected row opens the sheet, as a double click does.
    window_->tagBar()->valueTableView()->setFocus();
    QTest::keyClick(window_->tagBar()->valueTableView(), Qt::Key_Return);
    TagEditingWindowController* sheet = nullptr;
    [&] { QTRY_VERIFY((sheet = shownSheet()) != nullptr); }();
    if (!sheet)
        return nullptr;
    sheet->activateWindow();
    // An inactive sheet gives a warning and does not end the road.
    if (!QTest::qWaitForWindowActive(sheet))
        qWarning("the sheet did not become active");
    if (road == Road::rawSheet) {
        QTest::mouseClick(
            commandButton(sheet->actionsSegmentControl(), EditionValueCommand::rawEditValues),
            Qt::LeftButton);
        return qobject_cast<EditorEditStepEditRawViewController*>(sheet->currentViewController());
    }
    // Goes through the quick actions to the settings of the chosen action, whose own page holds
    // the editor. The sheet's continue button is pressed once here and again by finish.
    if (road == Road::customValue) {
        QTest::mouseClick(
            commandButton(sheet->actionsSegmentControl(), EditionValueCommand::useQuickActions),
            Qt::LeftButton);
        auto* actions = qobject_cast<EditorEditStepSelectActionViewController*>(sheet->currentViewController());
        if (!actions)
            return nullptr;
        actions->chooseEdition(FlatActionEdition::fromPresetEdition(FlatPresetEdition::editCurrentValue));
        QTest::mouseClick(sheet->continueButton(), Qt::LeftButton);
        auto* settings = qobject_cast<EditorEditStepActionSettingsViewController*>(sheet->currentViewController());
        auto* page = settings ? qobject_cast<PresetEditStepEditCurrentValueViewController*>(settings->settingsViewController())
                              : nullptr;
        return page ? page->editionViewController() : nullptr;
    }
    auto* page = qobject_cast<EditorEditStepEditValueViewController*>(sheet->currentViewController());
    return page ? page->editionViewController() : nullptr;
}

// Gives null for a page that is no GenericEditionViewController, as well as for no page.
GenericEditionViewController* ValueEditingRoads::openEditor(Road road)
{
    return qobject_cast<GenericEditionViewController*>(openPage(road));
}

// Expects the page openPage opened on the same road to be still there.
void ValueEditingRoads::finish(Road road)
{
    if (road == Road::sidebar || road == Road::rawSidebar) {
        QTest::mouseClick(window_->tagsSection()->tagSidebarController()->editionContinueButton(), Qt::LeftButton);
    } else {
        TagEditingWindowController* sheet = shownSheet();
        QVERIFY(sheet);
        // The spy has to exist before the click, as the sheet emits finished while the click is
        // handled.
        QSignalSpy finished(sheet, &QDialog::finished);
        QTest::mouseClick(sheet->continueButton(), Qt::LeftButton);
        QCOMPARE(finished.size(), 1);
        // 1 is QDialog::Accepted; a sheet that was cancelled would give 0.
        QCOMPARE(finished.first().first().toInt(), 1);
    }
    // The file is read back after this, once the tasks started by applying the value are done.
    waitForTasks();
}

} // namespace corvelle::test
