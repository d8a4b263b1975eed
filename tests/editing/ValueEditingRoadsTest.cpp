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
#include "engine/halvex/libraries/PresetItem.h"
#include "engine/halvex/libraries/PresetManager.h"
#include "engine/halvex/libraries/TagSetManager.h"
#include "engine/halvex/tables/TagValueTable.h"
#include "engine/halvex/tags/TagEditor.h"
#include "filemodel/MetadataFile.h"
#include "filemodel/MetadataFileList.h"
#include "platform/brisa/core/UserDefaults.h"
#include "presets/PresetEditStepCopyOtherValueViewController.h"
#include "presets/PresetEditStepEditCurrentValueViewController.h"
#include "sectionkit/EditorCopyCutPasteCommand.h"
#include "sectionkit/EditorImportExportCommand.h"
#include "sectionkit/EditorSettings.h"
#include "support/FileTagsReadBack.h"
#include "support/TaskWaits.h"
#include "support/TestEnvironment.h"
#include "support/ui/ApplicationCommandsStandIn.h"
#include "support/ui/CommandLookup.h"
#include "support/ui/EditorWindowDriver.h"
#include "support/ui/LookAt.h"
#include "tags/EditorTagBarController.h"
#include "tags/EditorTagSidebarController.h"
#include "tags/EditorTagsViewController.h"
#include "tags/TagValueTableModel.h"
#include "widgets/content/ContentValue.h"
#include "widgets/controls/DateTimeTextPicker.h"
#include "widgets/controls/SearchField.h"
#include "widgets/controls/TokenField.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QImageReader>
#include <QtTest>

#include <ctime>
#include <functional>

using namespace corvelle;
using halvex::TagSet;
using halvex::TagSetManager;
using ostrak::TagName;

namespace {

// The computer's clock is UTC, set before any window or ExifTool process starts: a date typed in
// the editor is that instant, written in the value's own zone (03:04 UTC is 05:04+02:00).
const bool onUtc = [] {
    qputenv("TZ", "UTC");
    tzset();
    return true;
}();

// Where the value is entered: the tag editing sheet opened from the tag table, the Tags
// section's editing sidebar, the sheet's custom-value action, or the raw value step of the sheet
// or of the sidebar.
enum class Road { sheet, sidebar, customValue, rawSheet, rawSidebar };

// Every tag the rows edit, so that each has its row in the Tags section.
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

// A tag's items as ExifTool's JSON gives them: one item alone, several as a list, a number as a
// number and "True" or "False" as a boolean.
QJsonValue itemsValue(const QStringList& items)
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
    return values.size() == 1 ? values.at(0) : QJsonValue(values);
}

// The items of a tag read back, as texts; none when the file does not hold it.
QStringList itemsIn(const test::FileTags& tags, const QString& tag)
{
    QStringList items;
    for (const QString& copy : tags.value(tag)) {
        const QJsonValue value = QJsonDocument::fromJson(copy.toUtf8()).array().at(0);
        for (const QJsonValue& item : value.isArray() ? value.toArray() : QJsonArray{value})
            items << item.toVariant().toString();
    }
    return items;
}

// The value each kind of editor is given, entered as a user does: typed, picked in a list or
// a menu, chosen in the file panel. The raw value step takes the input typed at the end of its
// text; no input leaves it as it opened.
void enter(QWidget* page, const QString& input)
{
    if (auto* raw = qobject_cast<EditorEditStepEditRawViewController*>(page)) {
        if (input.isEmpty())
            return;
        QPlainTextEdit* text = raw->valueTextView();
        text->setFocus();
        QTest::keyClick(text, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(text, input);
        return;
    }
    auto* editor = qobject_cast<GenericEditionViewController*>(page);
    QVERIFY(editor);
    if (auto* text = qobject_cast<TextEditionViewController*>(editor)) {
        text->textView()->setFocus();
        text->textView()->selectAll();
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
        list->scrollTo(found);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(found).center());
    } else if (auto* date = qobject_cast<DateTimeEditionViewController*>(editor)) {
        auto* field = date->textDatePicker();
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Home);
        QTest::keyClicks(field, input);
    } else if (auto* speed = qobject_cast<SpeedEditionViewController*>(editor)) {
        QAction* chosen = nullptr;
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
        QTest::keyClicks(typing, input + QLatin1Char(','));
    } else if (auto* image = qobject_cast<ImageB64EditionViewController*>(editor)) {
        QPushButton* choose = image->findChild<QPushButton*>(QStringLiteral("chooseButton"));
        QVERIFY(choose);
        QTest::mouseClick(choose, Qt::LeftButton);
        QFileDialog* panel = nullptr;
        QTRY_VERIFY((panel = image->window()->findChild<QFileDialog*>()) && panel->isVisible());
        panel->selectFile(input);
        QMetaObject::invokeMethod(panel, "accept");
        QTRY_VERIFY(image->image().has_value());
    } else {
        QFAIL(qPrintable(QStringLiteral("no way to enter a value into %1").arg(editor->metaObject()->className())));
    }
    QVERIFY(editor->hasValueChanges());
}

} // namespace

Q_DECLARE_METATYPE(Road)

// Every kind of value entered on each road a user takes (the editing sheet, the editing sidebar,
// the sheet's custom value, a preset, a paste, a CSV table), saved through the window and read
// back by ExifTool: the file holds exactly what was entered, item by item, and nothing else of it
// changed.
class ValueEditingRoadsTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir folder_;
    std::unique_ptr<test::EditorWindowDriver> window_;


    // A window over copies of these fixtures in the Tags section, the editing sidebar shown or
    // not. `prepare` changes the copies before the window opens them.
    QStringList openWindow(const QStringList& fixtures, bool sidebar,
                           const std::function<void(const QStringList&)>& prepare = {})
    {
        defaults().set(Settings::tagEditingSidebarState(),
                       sidebar ? EditingSidebarState::enabled : EditingSidebarState::disabled);
        window_ = std::make_unique<test::EditorWindowDriver>();
        return window_->openCopies(folder_.path(), fixtures, prepare);
    }

    // A window over one copy of `fixture` that holds `assignments` (ExifTool's "-TAG=VALUE").
    QString openSeeded(const QString& fixture, bool sidebar, const QStringList& assignments)
    {
        return openWindow({fixture}, sidebar, [assignments](const QStringList& copies) {
                   test::runExifTool(QStringList{QStringLiteral("-overwrite_original")} + assignments + QStringList{copies.at(0)});
               }).constFirst();
    }

    // A page that cannot apply what it holds: Apply shows off with the reason beside it, and
    // neither a click on it nor Ctrl+Return in `typedIn` stages anything or ends the sheet.
    void expectRefused(QAbstractButton* apply, QLabel* reason, const QString& why, QWidget* typedIn)
    {
        QVERIFY(apply->isVisible());
        QVERIFY(!apply->isEnabled());
        QVERIFY(reason->isVisible());
        QCOMPARE(reason->text(), why);
        QTest::mouseClick(apply, Qt::LeftButton);
        QTest::keyClick(typedIn, Qt::Key_Return, Qt::ControlModifier);
        test::waitForTasks();
        QVERIFY(!window_->controller().hasUnsavedChanges());
        QVERIFY(shownSheet());
    }

    TagEditingWindowController* shownSheet() const
    {
        for (auto* sheet : window_->controller().window()->findChildren<TagEditingWindowController*>()) {
            if (sheet->isVisible())
                return sheet;
        }
        return nullptr;
    }

    // The edit step's value editor on the road, once the tag's row is selected; the raw value
    // step itself on the raw roads.
    QWidget* openPage(Road road)
    {
        if (road == Road::sidebar || road == Road::rawSidebar) {
            EditorTagSidebarController* sidebar = window_->tagsSection()->tagSidebarController();
            if (!sidebar)
                return nullptr;
            // The sidebar follows the selected row once the table's content has reached it.
            EditorEditStepEditValueViewController* page = nullptr;
            [&] {
                QTRY_VERIFY((page = qobject_cast<EditorEditStepEditValueViewController*>(sidebar->currentViewController()))
                            && page->editionViewController());
            }();
            if (road == Road::rawSidebar) {
                QTest::mouseClick(
                    corvelle::test::commandButton(sidebar->actionsSegmentControl(), EditionValueCommand::rawEditValues),
                    Qt::LeftButton);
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
        if (!QTest::qWaitForWindowActive(sheet))
            qWarning("the sheet did not become active");
        if (road == Road::rawSheet) {
            QTest::mouseClick(
                corvelle::test::commandButton(sheet->actionsSegmentControl(), EditionValueCommand::rawEditValues),
                Qt::LeftButton);
            return qobject_cast<EditorEditStepEditRawViewController*>(sheet->currentViewController());
        }
        if (road == Road::customValue) {
            QTest::mouseClick(
                corvelle::test::commandButton(sheet->actionsSegmentControl(), EditionValueCommand::useQuickActions),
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

    GenericEditionViewController* openEditor(Road road)
    {
        return qobject_cast<GenericEditionViewController*>(openPage(road));
    }

    void finish(Road road)
    {
        if (road == Road::sidebar || road == Road::rawSidebar) {
            QTest::mouseClick(window_->tagsSection()->tagSidebarController()->editionContinueButton(), Qt::LeftButton);
        } else {
            TagEditingWindowController* sheet = shownSheet();
            QVERIFY(sheet);
            QSignalSpy finished(sheet, &QDialog::finished);
            QTest::mouseClick(sheet->continueButton(), Qt::LeftButton);
            QCOMPARE(finished.size(), 1);
            QCOMPARE(finished.first().first().toInt(), 1);
        }
        test::waitForTasks();
    }

    // The file holds `expected` in `tag` and every other tag as before.
    static void verifySaved(const QString& path, const test::FileTags& before, const QString& tag, const QJsonValue& expected,
                            test::TagValueForm form = test::TagValueForm::printed)
    {
        CORVELLE_VERIFY_TAGS(before, test::readFileTags(path, form), {{tag, expected}});
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(folder_.isValid());
        TagSetManager::shared().replace(TagSetManager::Domain::chosen, [](const TagSet&) {
            QList<TagSet::FlatEntry> entries{halvex::TagSection(QStringLiteral("Edited"))};
            for (const QString& tag : shownTags)
                entries << TagName::fromRawValue(tag);
            return TagSet(entries);
        });
    }

    void cleanup()
    {
        window_.reset();
        defaults().setObject(Settings::tagEditingSidebarState().name(), {});
        halvex::PresetManager::shared().setGroups({});
    }

    void everyKindOnEveryRoad_data()
    {
        QTest::addColumn<Road>("road");
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("editorClass");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("numeric");

        struct Kind {
            const char* name;
            const char* fixture;
            const char* tag;
            const char* editorClass;
            QString input;
            QStringList expected;
            bool numeric = false;
        };
        const QString cover = QStringLiteral(CORVELLE_FIXTURES_DIR "/photo.jpg");
        const QStringList sidecarWords{"harbour", "boats", "dawn, mist"};
        const QList<Kind> kinds{
            {"text", "sidecar.xmp", "XMP-dc:Title", "TextEditionViewController", "Harbour at noon", {"Harbour at noon"}},
            {"multi-line text", "movie.mp4", "ItemList:Description", "TextEditionViewController", "First line\nSecond line",
             {"First line\nSecond line"}},
            {"number", "sidecar.xmp", "XMP-xmp:Rating", "NumberEditionViewController", "5", {"5"}},
            {"boolean", "sidecar.xmp", "XMP-xmpRights:Marked", "BooleanEditionViewController", "yes", {"True"}},
            {"enumeration", "photo.jpg", "IFD0:ResolutionUnit", "EnumEditionViewController", "3: cm", {"cm"}},
            {"date and time", "photo.jpg", "ExifIFD:DateTimeOriginal", "DateTimeEditionViewController",
             "2022-01-02 03:04:05", {"2022:01:02 03:04:05"}},
            {"date with zone", "sidecar.xmp", "XMP-exif:DateTimeOriginal", "DateTimeEditionViewController",
             "2022-01-02 03:04:05", {"2022:01:02 05:04:05+02:00"}},
            {"country", "photo.jpg", "IPTC:Country-PrimaryLocationCode", "CountryEditionViewController", "France: FRA",
             {"FRA"}},
            {"speed", "photo.jpg", "ExifIFD:ExposureTime", "SpeedEditionViewController", "1 / 250", {"1/250"}},
            {"keywords", "sidecar.xmp", "XMP-dc:Subject", "KeywordEditionViewController", "fog", sidecarWords + QStringList{"fog"}},
            {"keyword holding a comma, in quotes", "sidecar.xmp", "XMP-dc:Subject", "KeywordEditionViewController",
             "\"Biarritz, France\"", sidecarWords + QStringList{"Biarritz, France"}},
            {"cover image", "movie.mp4", "ItemList:CoverArt", "ImageB64EditionViewController", cover, {}},
            // Degrees, minutes and seconds: a sequence of numbers, which the text editor takes.
            {"GPS latitude, a number sequence", "photo.jpg", "GPS:GPSLatitude", "TextEditionViewController", "48.8584",
             {"48.8584"}, true},
        };
        const auto add = [](const char* name, Road road, const char* roadName, const Kind& kind) {
            QTest::addRow("%s in the %s", name, roadName)
                << road << QString::fromLatin1(kind.fixture) << QString::fromLatin1(kind.tag)
                << QStringLiteral("corvelle::%1").arg(QLatin1String(kind.editorClass)) << kind.input << kind.expected
                << kind.numeric;
        };
        for (const Kind& kind : kinds) {
            add(kind.name, Road::sheet, "sheet", kind);
            add(kind.name, Road::sidebar, "sidebar", kind);
        }
        add("keywords", Road::customValue, "sheet's custom value", kinds.at(9));
        add("keyword holding a comma", Road::customValue, "sheet's custom value", kinds.at(10));

        // The raw value step shows a list as ExifTool prints it, its items joined with ", ":
        // continuing without typing stages nothing, and typed items join the file's own, an item
        // holding a comma kept whole.
        const QList<Kind> rawKinds{
            {"text", "sidecar.xmp", "XMP-dc:Title", "EditorEditStepEditRawViewController", " at noon",
             {"Harbour at Dawn at noon"}},
            {"keywords left as they are", "sidecar.xmp", "XMP-dc:Subject", "EditorEditStepEditRawViewController", "",
             sidecarWords},
            {"keywords and one more", "sidecar.xmp", "XMP-dc:Subject", "EditorEditStepEditRawViewController", ", fog",
             sidecarWords + QStringList{"fog"}},
            {"IPTC keywords and two more", "photo.jpg", "IPTC:Keywords", "EditorEditStepEditRawViewController",
             ", fog,quay ", {"café", "Zürich", "lake, evening", "fog", "quay"}},
        };
        for (const Kind& kind : rawKinds) {
            add(kind.name, Road::rawSheet, "sheet's raw value step", kind);
            add(kind.name, Road::rawSidebar, "sidebar's raw value step", kind);
        }
    }

    void everyKindOnEveryRoad()
    {
        QFETCH(Road, road);
        QFETCH(QString, fixture);
        QFETCH(QString, tag);
        QFETCH(QString, editorClass);
        QFETCH(QString, input);
        QFETCH(QStringList, expected);
        QFETCH(bool, numeric);

        const QString path = openWindow({fixture}, road == Road::sidebar || road == Road::rawSidebar).constFirst();
        const test::TagValueForm form = numeric ? test::TagValueForm::numbers : test::TagValueForm::printed;
        const test::FileTags before = test::readFileTags(path, form);
        window_->selectFiles({0});
        window_->selectTag(tag);
        QWidget* page = openPage(road);
        QVERIFY(page);
        QCOMPARE(QString::fromLatin1(page->metaObject()->className()), editorClass);
        enter(page, input);
        if (QTest::currentTestFailed())
            return;
        finish(road);
        if (input.isEmpty()) {
            // Nothing typed, nothing staged.
            QVERIFY(!window_->controller().hasUnsavedChanges());
            QCOMPARE(itemsIn(before, tag), expected);
            verifySaved(path, before, tag, itemsValue(expected), form);
            return;
        }
        // A picture is staged as the JPEG the editor encodes, and written as those bytes.
        const std::optional<halvex::TagEdit> staged =
            window_->list().files().constFirst()->editor()->edit(TagName::fromRawValue(tag));
        QVERIFY(staged && staged->values && !staged->values->isEmpty());
        const QString stagedValue = staged->values->constFirst();
        window_->saveAll();
        // Once saved, the row no longer shows as edited.
        QTRY_VERIFY(!ContentValue::fromVariant(window_->tagModel()->rowContent(window_->rowOf(tag)))
                         ->mode.contains(ContentValue::Mode::edited));
        if (tag.endsWith(QLatin1String("CoverArt"))) {
            // The chosen picture, as the JPEG the editor writes.
            QVERIFY(staged->values->size() == 1 && stagedValue.startsWith(QLatin1String("base64:")));
            QImage written;
            QVERIFY(written.loadFromData(QByteArray::fromBase64(stagedValue.mid(7).toLatin1()), "JPEG"));
            // Turned as its EXIF orientation says, as the photo is shown.
            QImageReader shown(input);
            shown.setAutoTransform(true);
            QCOMPARE(written.size(), shown.read().size());
            verifySaved(path, before, tag, stagedValue);
            return;
        }
        verifySaved(path, before, tag, itemsValue(expected), form);
    }

    // A number typed that the tag cannot hold (beyond its range, a sign alone, a fraction or
    // another notation where it holds whole numbers, nothing) is not taken as applied (nor, as a
    // custom value, as the removal of the tag's value): Apply stays off, the page says why, and
    // the tag keeps its value until a number it holds is typed, which is then written alone.
    void aNumberTheTagCannotHoldIsRefused_data()
    {
        QTest::addColumn<Road>("road");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("reason");
        // ExifTool writes the tag as a 16-bit unsigned integer; its bounds are written as the
        // locale writes numbers.
        const auto outOfRange = [](const QString& input) {
            return QStringLiteral("“%1” cannot be written into ItemList:BeatsPerMinute, which holds whole numbers from %2 to %3.")
                .arg(input, QLocale().toString(0), QLocale().toString(65535));
        };
        const QList<std::pair<Road, const char*>> roads{
            {Road::sheet, "sheet"}, {Road::sidebar, "sidebar"}, {Road::customValue, "sheet's custom value"}};
        for (const auto& [road, roadName] : roads) {
            QTest::addRow("beyond the tag's range, in the %s", roadName)
                << road << QStringLiteral("70000") << outOfRange(QStringLiteral("70000"));
            QTest::addRow("a sign alone, in the %s", roadName) << road << QStringLiteral("-") << outOfRange(QStringLiteral("-"));
            // Kept whole as typed, not cut down to the digits a whole number may have.
            for (const char* notWhole : {"12.5", "1e3", "0x10"})
                QTest::addRow("%s, in the %s", notWhole, roadName)
                    << road << QString::fromLatin1(notWhole) << outOfRange(QString::fromLatin1(notWhole));
            QTest::addRow("emptied, in the %s", roadName)
                << road << QString() << QStringLiteral("Type a number, or remove the value with Clear.");
        }
    }

    void aNumberTheTagCannotHoldIsRefused()
    {
        QFETCH(Road, road);
        QFETCH(QString, input);
        QFETCH(QString, reason);
        const QString tag = QStringLiteral("ItemList:BeatsPerMinute");
        const QString path =
            openSeeded(QStringLiteral("movie.mp4"), road == Road::sidebar, {QStringLiteral("-ItemList:BeatsPerMinute=90")});
        const test::FileTags before = test::readFileTags(path);
        QCOMPARE(itemsIn(before, tag), QStringList{"90"});
        window_->selectFiles({0});
        window_->selectTag(tag);
        auto* editor = qobject_cast<NumberEditionViewController*>(openEditor(road));
        QVERIFY(editor);
        QLineEdit* field = editor->valueTextField();
        QCOMPARE(field->text(), QStringLiteral("90"));
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, input);
        // The field lets it be typed: it may be on its way to a number.
        QCOMPARE(field->text(), input);

        const bool inSidebar = road == Road::sidebar;
        QWidget* page = inSidebar ? window_->tagsSection()->tagSidebarController()->currentViewController()
                                  : shownSheet()->currentViewController();
        QVERIFY(page);
        // The value page says why in its info line; the custom value page above its editor.
        const bool customValue = road == Road::customValue;
        QLabel* info = page->findChild<QLabel*>(customValue ? QStringLiteral("entryProblemLabel")
                                                            : QStringLiteral("tagInfoTextField"));
        QVERIFY(info);
        QAbstractButton* apply
            = inSidebar ? static_cast<QAbstractButton*>(window_->tagsSection()->tagSidebarController()->editionContinueButton())
                        : static_cast<QAbstractButton*>(shownSheet()->continueButton());
        // Shown, and off: the page says what it waits for.
        QVERIFY(apply->isVisible());
        QVERIFY(!apply->isEnabled());
        QVERIFY(info->isVisible());
        QCOMPARE(info->text(), reason);
        // Neither the button nor Ctrl+Return applies it.
        QTest::mouseClick(apply, Qt::LeftButton);
        QTest::keyClick(field, Qt::Key_Return, Qt::ControlModifier);
        test::waitForTasks();
        QVERIFY(!window_->controller().hasUnsavedChanges());
        if (!inSidebar)
            QVERIFY(shownSheet());

        // A number the tag holds is applied and written, and nothing else.
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("120"));
        QVERIFY(apply->isVisible());
        QVERIFY(apply->isEnabled());
        if (customValue)
            QVERIFY(!info->isVisible());
        else
            QCOMPARE(info->text(), QStringLiteral("The value is written into every selected tag of every selected file."));
        finish(road);
        QVERIFY(window_->controller().hasUnsavedChanges());
        window_->saveAll();
        verifySaved(path, before, tag, 120);
    }

    // A track number that ExifTool would write as another one ("12.5" as "12 of 5") is refused
    // when applied: the window says so in plain words, naming the file, the tag, the value and
    // what ExifTool would make of it, and nothing is staged. A number it keeps is written alone.
    void aTrackNumberWrittenOtherwiseIsRefused()
    {
        const QString tag = QStringLiteral("ItemList:TrackNumber");
        const QString path = openWindow({QStringLiteral("audio.m4a")}, false).constFirst();
        const test::FileTags before = test::readFileTags(path);
        window_->selectFiles({0});
        window_->selectTag(tag);
        QWidget* page = openPage(Road::sheet);
        QVERIFY(page);
        enter(page, QStringLiteral("12.5"));
        if (QTest::currentTestFailed())
            return;
        finish(Road::sheet);
        QVERIFY(test::EditorWindowDriver::waitForAlert());
        const QString said = window_->alertTexts().join(QLatin1Char('\n'));
        for (const QString& named : {QFileInfo(path).fileName(), tag, QStringLiteral("“12.5”"), QStringLiteral("12 of 5")})
            QVERIFY2(said.contains(named), qPrintable(said));
        QVERIFY(!window_->controller().hasUnsavedChanges());
        window_->closeAlerts();

        window_->selectTag(tag);
        page = openPage(Road::sheet);
        QVERIFY(page);
        enter(page, QStringLiteral("7"));
        finish(Road::sheet);
        QVERIFY(window_->shownAlerts().isEmpty());
        QVERIFY(window_->controller().hasUnsavedChanges());
        window_->saveAll();
        verifySaved(path, before, tag, 7);
    }

    // The custom value of a country is the country the list shows chosen: before one is chosen,
    // and while the search hides the one chosen, Apply is off and the page says so; neither the
    // button nor Ctrl+Return applies anything. A country chosen among those the search shows is
    // written alone.
    void aCustomCountryNeedsOneTheListShows()
    {
        const QString tag = QStringLiteral("IPTC:Country-PrimaryLocationCode");
        const QString path = openWindow({QStringLiteral("photo.jpg")}, false).constFirst();
        const test::FileTags before = test::readFileTags(path);
        QVERIFY(!before.contains(tag));
        window_->selectFiles({0});
        window_->selectTag(tag);
        auto* countries = qobject_cast<ChoiceListEditionViewController*>(openEditor(Road::customValue));
        QVERIFY(countries);
        auto* settings = qobject_cast<EditorEditStepActionSettingsViewController*>(shownSheet()->currentViewController());
        QVERIFY(settings);
        QLabel* reason = settings->settingsViewController()->findChild<QLabel*>(QStringLiteral("entryProblemLabel"));
        QVERIFY(reason);
        QAbstractButton* apply = shownSheet()->continueButton();
        const auto refused = [&](const QString& why) { expectRefused(apply, reason, why, countries->valuesTableView()); };
        refused(QStringLiteral("Choose a country in the list."));
        enter(countries, QStringLiteral("France: FRA"));
        QVERIFY(apply->isEnabled());
        QVERIFY(!reason->isVisible());
        QTest::keyClicks(countries->searchField(), QStringLiteral("cote"));
        refused(QStringLiteral("No country the list shows is chosen: choose one, or clear the search."));

        enter(countries, QStringLiteral("Côte d'Ivoire: CIV"));
        QVERIFY(apply->isEnabled());
        finish(Road::customValue);
        QVERIFY(window_->controller().hasUnsavedChanges());
        window_->saveAll();
        verifySaved(path, before, tag, QStringLiteral("CIV"));
    }

    // Copying another tag's value over the files at hand proposes no tag: Apply is off until the
    // user picks one that a selected file holds a value in, and the page says what it waits for.
    // The list offers no tag of the file system that no file is read with.
    void theCopyPageWaitsForATagTheFilesHold()
    {
        const QString tag = QStringLiteral("XMP-dc:Title");
        const QString path = openWindow({QStringLiteral("photo.jpg")}, false).constFirst();
        const test::FileTags before = test::readFileTags(path);
        window_->selectFiles({0});
        window_->selectTag(tag);
        window_->tagBar()->valueTableView()->setFocus();
        QTest::keyClick(window_->tagBar()->valueTableView(), Qt::Key_Return);
        TagEditingWindowController* sheet = nullptr;
        QTRY_VERIFY((sheet = shownSheet()) != nullptr);
        QTest::mouseClick(corvelle::test::commandButton(sheet->actionsSegmentControl(), EditionValueCommand::useQuickActions),
                          Qt::LeftButton);
        auto* actions = qobject_cast<EditorEditStepSelectActionViewController*>(sheet->currentViewController());
        QVERIFY(actions);
        actions->chooseEdition(FlatActionEdition::fromPresetEdition(FlatPresetEdition::copyOtherTagValue));
        QTest::mouseClick(sheet->continueButton(), Qt::LeftButton);
        auto* settings = qobject_cast<EditorEditStepActionSettingsViewController*>(sheet->currentViewController());
        auto* copy = settings ? qobject_cast<PresetEditStepCopyOtherValueViewController*>(settings->settingsViewController())
                              : nullptr;
        QVERIFY(copy);
        QLabel* reason = copy->findChild<QLabel*>(QStringLiteral("sourceProblemLabel"));
        QVERIFY(reason);
        QAbstractButton* apply = sheet->continueButton();
        const auto pick = [&](const QString& rawName) {
            copy->findChild<QLineEdit*>(QStringLiteral("searchField"))->setText(rawName.section(QLatin1Char(':'), 1));
            QTableView* list = copy->tableView();
            QTRY_VERIFY(!copy->searchEngine().isSearching() && list->model()->rowCount() > 0);
            for (int row = 0; row < list->model()->rowCount(); ++row) {
                const QModelIndex index = list->model()->index(row, 0);
                if (index.data(Qt::UserRole).value<ostrak::TagItem>().tagName().rawValue() == rawName) {
                    list->scrollTo(index);
                    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
                    return;
                }
            }
            QFAIL(qPrintable(rawName));
        };
        const auto refused = [&](const QString& why) { expectRefused(apply, reason, why, copy->tableView()); };
        QTRY_VERIFY(!copy->searchEngine().isSearching() && copy->tableView()->model()->rowCount() > 0);
        QVERIFY(copy->tableView()->selectionModel()->selectedRows().isEmpty());
        // The page's title asks for the source once; the button says why it is off.
        QVERIFY(!apply->isEnabled());
        QVERIFY(!reason->isVisible());
        QCOMPARE(apply->toolTip(), QStringLiteral("Choose the tag whose value is copied."));
        test::lookAt(sheet, QStringLiteral("copy-value-page"));
        QCOMPARE(copy->findChild<QLabel*>(QStringLiteral("titleField"))->text(), QStringLiteral("Choose the tag whose value is copied:"));
        pick(QStringLiteral("IFD0:ImageDescription"));
        refused(QStringLiteral("None of the selected files holds a value in IFD0:ImageDescription: choose another tag."));
        QCOMPARE(apply->toolTip(), reason->text());

        // The file system's tags that a read never gives a file are not offered; those it gives are.
        QLineEdit* search = copy->findChild<QLineEdit*>(QStringLiteral("searchField"));
        for (const auto& [rawName, offered] : {std::pair{"System:BaseName", false}, std::pair{"System:FileUserID", false},
                                               std::pair{"System:FileName", true}, std::pair{"System:Directory", true}}) {
            search->setText(QString::fromLatin1(rawName).section(QLatin1Char(':'), 1));
            QTRY_VERIFY(!copy->searchEngine().isSearching());
            QStringList shown;
            for (int row = 0; row < copy->tableView()->model()->rowCount(); ++row)
                shown << copy->tableView()->model()->index(row, 0).data(Qt::UserRole).value<ostrak::TagItem>().tagName().rawValue();
            QVERIFY2(shown.contains(QString::fromLatin1(rawName)) == offered, rawName);
        }
        pick(QStringLiteral("System:FileName"));
        QVERIFY(apply->isEnabled());
        QVERIFY(!reason->isVisible());

        pick(QStringLiteral("IFD0:Make"));
        QVERIFY(apply->isEnabled());
        QVERIFY(!reason->isVisible());
        finish(Road::sheet);
        window_->saveAll();
        verifySaved(path, before, tag, QStringLiteral("Corvelle"));
    }

    // Return pressed in a field of the editing sheet, as one does to end what one typed, ends it
    // there and presses no button of the editor: the sheet has no default button. The date typed
    // is the date written (not today's, from the editor's Now button), and a keyword typed is
    // written without the keyword library opening.
    void returnInTheSheetEndsTheTypingAlone_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("date") << QStringLiteral("XMP-exif:DateTimeOriginal") << QStringLiteral("2022-01-02 03:04:05")
                              << QStringList{"2022:01:02 05:04:05+02:00"};
        QTest::newRow("keyword") << QStringLiteral("XMP-dc:Subject") << QStringLiteral("fog")
                                 << QStringList{"harbour", "boats", "dawn, mist", "fog"};
    }

    void returnInTheSheetEndsTheTypingAlone()
    {
        QFETCH(QString, tag);
        QFETCH(QString, input);
        QFETCH(QStringList, expected);
        // The keyword library opens as it does in the application.
        test::ApplicationCommandsStandIn commands({ApplicationCommands::showKeywordManager});
        const QString path = openWindow({QStringLiteral("sidecar.xmp")}, false).constFirst();
        const test::FileTags before = test::readFileTags(path);
        window_->selectFiles({0});
        window_->selectTag(tag);
        GenericEditionViewController* editor = openEditor(Road::sheet);
        QVERIFY(editor);
        QList<QPushButton*> buttons = editor->findChildren<QPushButton*>();
        QVERIFY(!buttons.isEmpty());
        QWidget* field = nullptr;
        if (auto* date = qobject_cast<DateTimeEditionViewController*>(editor)) {
            field = date->textDatePicker();
            field->setFocus();
            QTest::keyClick(field, Qt::Key_Home);
            QTest::keyClicks(field, input);
        } else {
            auto* keywords = qobject_cast<KeywordEditionViewController*>(editor);
            QVERIFY(keywords);
            field = keywords->valueTokenField()->findChild<QLineEdit*>();
            QVERIFY(field);
            field->setFocus();
            QTest::keyClicks(field, input);
            // The first Return makes the keyword; the second, with nothing typed, goes on.
            QTest::keyClick(field, Qt::Key_Return);
        }
        QList<std::shared_ptr<QSignalSpy>> pressed;
        for (QPushButton* button : buttons)
            pressed << std::make_shared<QSignalSpy>(button, &QAbstractButton::clicked);
        QTest::keyClick(field, Qt::Key_Return);
        for (qsizetype i = 0; i < buttons.size(); ++i)
            QVERIFY2(pressed.at(i)->isEmpty(), qPrintable(buttons.at(i)->objectName()));
        QVERIFY(commands.performed.isEmpty());
        finish(Road::sheet);
        window_->saveAll();
        verifySaved(path, before, tag, itemsValue(expected));
    }

    // The date editor opened on a time alone, then on a date and time, shows the file's date and
    // time and writes the one it shows, on each road that opens it.
    void aDateOpenedAfterATimeShowsTheFilesDate_data()
    {
        QTest::addColumn<Road>("road");
        QTest::newRow("sheet") << Road::sheet;
        QTest::newRow("sidebar") << Road::sidebar;
        QTest::newRow("sheet's custom value") << Road::customValue;
    }

    void aDateOpenedAfterATimeShowsTheFilesDate()
    {
        QFETCH(Road, road);
        const QString time = QStringLiteral("GPS:GPSTimeStamp");
        const QString date = QStringLiteral("ExifIFD:DateTimeOriginal");
        const QString path =
            openSeeded(QStringLiteral("photo.jpg"), road == Road::sidebar, {QStringLiteral("-GPS:GPSTimeStamp=06:07:08")});
        const test::FileTags before = test::readFileTags(path);
        QCOMPARE(itemsIn(before, time), QStringList{"06:07:08"});
        QCOMPARE(itemsIn(before, date), QStringList{"2022:07:14 18:45:12"});
        window_->selectFiles({0});
        // The date field of the road's editor: the date editor's, or the date action's.
        const auto dateField = [](GenericEditionViewController* editor) -> QDateTimeEdit* {
            if (auto* dateEditor = qobject_cast<DateTimeEditionViewController*>(editor))
                return dateEditor->textDatePicker();
            return editor ? editor->findChild<QDateTimeEdit*>(QStringLiteral("selectDatePicker")) : nullptr;
        };

        window_->selectTag(time);
        QDateTimeEdit* field = dateField(openEditor(road));
        QVERIFY(field);
        QCOMPARE(field->text(), QStringLiteral("06:07:08"));
        if (road != Road::sidebar) {
            QTest::mouseClick(shownSheet()->cancelButton(), Qt::LeftButton);
            QTRY_VERIFY(!shownSheet());
        }

        window_->selectTag(date);
        GenericEditionViewController* editor = nullptr;
        // The sidebar follows the row once its editor is on the date.
        QTRY_VERIFY((field = dateField(editor = openEditor(road))) && field->displayFormat().contains(QLatin1Char('y')));
        QCOMPARE(field->text(), QStringLiteral("2022-07-14 18:45:12"));
        // The year stepped up from the date shown is the date written.
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Home);
        QTest::keyClick(field, Qt::Key_Up);
        QCOMPARE(field->text(), QStringLiteral("2023-07-14 18:45:12"));
        if (road != Road::customValue)
            QVERIFY(editor->hasValueChanges());
        finish(road);
        window_->saveAll();
        verifySaved(path, before, date, QStringLiteral("2023:07:14 18:45:12"));
    }

    // A list staged and not yet saved shows its own items when the sheet opens again, and the
    // Tags section shows them as they are.
    void anUnsavedListReopensAsItsItems()
    {
        const QString path = openWindow({QStringLiteral("sidecar.xmp")}, false).constFirst();
        const test::FileTags before = test::readFileTags(path);
        window_->selectFiles({0});
        const auto shownWords = [this] {
            return ContentValue::fromVariant(window_->tagModel()->rowContent(window_->rowOf(QStringLiteral("XMP-dc:Subject"))))
                ->item.wordList();
        };
        QCOMPARE(shownWords(), (QStringList{"harbour", "boats", "dawn, mist"}));
        window_->selectTag(QStringLiteral("XMP-dc:Subject"));
        auto* editor = qobject_cast<KeywordEditionViewController*>(openEditor(Road::sheet));
        QVERIFY(editor);
        QCOMPARE(editor->valueTokenField()->tokens(), (QStringList{"harbour", "boats", "dawn, mist"}));
        enter(editor, QStringLiteral("fog"));
        finish(Road::sheet);
        const QStringList items{"harbour", "boats", "dawn, mist", "fog"};
        QTRY_COMPARE(shownWords(), items);
        window_->selectTag(QStringLiteral("XMP-dc:Subject"));
        editor = qobject_cast<KeywordEditionViewController*>(openEditor(Road::sheet));
        QVERIFY(editor);
        QCOMPARE(editor->valueTokenField()->tokens(), items);
        // Cancel leaves the staged items as they were, and the file its own three.
        QTest::mouseClick(shownSheet()->cancelButton(), Qt::LeftButton);
        test::waitForTasks();
        QCOMPARE(window_->tagModel()->content()->editors().constFirst()->currentValues(
                     TagName::fromRawValue(QStringLiteral("XMP-dc:Subject"))),
                 std::optional<QStringList>(items));
        QCOMPARE(shownWords(), items);
        CORVELLE_VERIFY_TAGS(before, test::readFileTags(path), {});
    }

    // Two files whose lists print alike but part their items differently ("dawn, mist" as one
    // item in one, two items in the other) are not one value: the row shows several values, and
    // a keyword entered replaces each file's list with exactly the items entered.
    void listsPartedDifferentlyAreSeveralValues()
    {
        const QStringList paths = openWindow({QStringLiteral("sidecar.xmp"), QStringLiteral("sidecar.xmp")}, false,
                                             [](const QStringList& copies) {
                                                 test::runExifTool({QStringLiteral("-overwrite_original"),
                                                              QStringLiteral("-XMP-dc:Subject=dawn, mist"), copies.at(0)});
                                                 test::runExifTool({QStringLiteral("-overwrite_original"),
                                                              QStringLiteral("-XMP-dc:Subject=dawn"),
                                                              QStringLiteral("-XMP-dc:Subject=mist"), copies.at(1)});
                                             });
        const QList<test::FileTags> before{test::readFileTags(paths.at(0)), test::readFileTags(paths.at(1))};
        QCOMPARE(itemsIn(before.at(0), QStringLiteral("XMP-dc:Subject")), QStringList{"dawn, mist"});
        QCOMPARE(itemsIn(before.at(1), QStringLiteral("XMP-dc:Subject")), (QStringList{"dawn", "mist"}));
        window_->selectFiles({0, 1});
        window_->selectTag(QStringLiteral("XMP-dc:Subject"));
        QCOMPARE(window_->table().content().valueSet().commonValue().kind(), halvex::MultiValuedString::Kind::multiple);
        auto* editor = qobject_cast<KeywordEditionViewController*>(openEditor(Road::sheet));
        QVERIFY(editor);
        QCOMPARE(editor->valueTokenField()->tokens(), QStringList());
        enter(editor, QStringLiteral("fog"));
        finish(Road::sheet);
        window_->saveAll();
        for (int file : {0, 1})
            verifySaved(paths.at(file), before.at(file), QStringLiteral("XMP-dc:Subject"), QStringLiteral("fog"));
    }

    // A list reached another way than an editor: copied from one file and pasted into another,
    // set by a preset from the Presets menu, read from a CSV table.
    void listsFromOtherRoads_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QStringList>("expected");
        const QStringList sidecarItems{"harbour", "boats", "dawn, mist"};
        QTest::newRow("paste") << QStringLiteral("paste") << QStringLiteral("XMP-dc:Subject") << sidecarItems;
        QTest::newRow("paste into IPTC") << QStringLiteral("paste") << QStringLiteral("IPTC:Keywords") << sidecarItems;
        QTest::newRow("preset") << QStringLiteral("preset") << QStringLiteral("XMP-dc:Subject")
                                << QStringList{"fog", "dawn, mist", "quay"};
        QTest::newRow("preset written as text")
            << QStringLiteral("preset text") << QStringLiteral("XMP-dc:Subject") << QStringList{"fog", "dawn", "quay"};
        QTest::newRow("csv") << QStringLiteral("csv") << QStringLiteral("XMP-dc:Subject")
                             << QStringList{"fog", "dawn, mist", "quay"};
    }

    void listsFromOtherRoads()
    {
        QFETCH(QString, road);
        QFETCH(QString, tag);
        QFETCH(QStringList, expected);

        // The first file gives, the second takes.
        const QStringList paths = openWindow({QStringLiteral("sidecar.xmp"), QStringLiteral("photo.jpg")}, false);
        const test::FileTags before = test::readFileTags(paths.at(1));
        if (road == QLatin1String("paste")) {
            window_->selectFiles({0});
            window_->selectTag(QStringLiteral("XMP-dc:Subject"));
            window_->trigger(EditorCopyCutPasteCommand::copy);
            window_->selectFiles({1});
            window_->selectTag(tag);
            window_->trigger(EditorCopyCutPasteCommand::paste);
        } else if (road.startsWith(QLatin1String("preset"))) {
            halvex::UseCustomValueSettings settings{QStringLiteral("fog, dawn, quay"), halvex::PresetValueInsertion::replace};
            if (road == QLatin1String("preset"))
                settings.items = expected;
            const auto preset = std::make_shared<halvex::PresetItem>(
                QStringLiteral("Keywords"), QString(),
                QList<halvex::PresetItem::Entry>{
                    halvex::PresetItem::Entry(TagName::fromRawValue(tag), halvex::PresetEdition::useCustomValue(settings))});
            window_->selectFiles({1});
            window_->applyPreset(preset);
        } else {
            const QString table = folder_.filePath(QStringLiteral("table.csv"));
            QFile file(table);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QStringLiteral("SourceFile,%1\n%2,\"\"\"fog\"\", \"\"dawn, mist\"\", \"\"quay\"\"\"\n")
                           .arg(tag, paths.at(1))
                           .toUtf8());
            file.close();
            window_->selectFiles({1});
            window_->trigger(EditorImportExportCommand::importCSVTable);
            window_->chooseInPanel(table);
        }
        test::waitForTasks();
        window_->saveAll();
        verifySaved(paths.at(1), before, tag, itemsValue(expected));
    }
};

QTEST_MAIN(ValueEditingRoadsTest)
#include "ValueEditingRoadsTest.moc"
