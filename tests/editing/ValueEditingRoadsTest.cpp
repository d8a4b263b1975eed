#include "editing/EditorEditStepEditRawViewController.h"
#include "editing/TagEditingWindowController.h"
#include "editkit/BooleanEditionViewController.h"
#include "editkit/DateTimeEditionViewController.h"
#include "editkit/ImageB64EditionViewController.h"
#include "editkit/KeywordEditionViewController.h"
#include "editkit/NumberEditionViewController.h"
#include "editkit/SpeedEditionViewController.h"
#include "editkit/TextEditionViewController.h"
#include "editor/EditorWindowController.h"
#include "engine/halvex/libraries/PresetItem.h"
#include "engine/halvex/tables/TagValueTable.h"
#include "engine/halvex/tags/TagEditor.h"
#include "filemodel/MetadataFile.h"
#include "filemodel/MetadataFileList.h"
#include "sectionkit/EditorCopyCutPasteCommand.h"
#include "sectionkit/EditorImportExportCommand.h"
#include "support/FileTagsReadBack.h"
#include "support/TaskWaits.h"
#include "support/TestEnvironment.h"
#include "support/ui/ApplicationCommandsStandIn.h"
#include "support/ui/EditorWindowDriver.h"
#include "support/ui/ValueEditingRoads.h"
#include "tags/TagValueTableModel.h"
#include "widgets/content/ContentValue.h"
#include "widgets/controls/DateTimeTextPicker.h"
#include "widgets/controls/TokenField.h"

#include <QDateTimeEdit>
#include <QImageReader>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <functional>

using namespace corvelle;
using ostrak::TagName;

// The computer's clock is UTC before any window or ExifTool process starts.
[[maybe_unused]] static const bool onUtc = corvelle::test::ValueEditingRoads::putClockOnUtc();

// Every kind of value entered on each road a user takes (the editing sheet, the editing sidebar,
// the sheet's custom value, a preset, a paste, a CSV table), saved through the window and read
// back by ExifTool: the file holds exactly what was entered, item by item, and nothing else of it
// changed.
class ValueEditingRoadsTest : public test::ValueEditingRoads {
    Q_OBJECT

private Q_SLOTS:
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
