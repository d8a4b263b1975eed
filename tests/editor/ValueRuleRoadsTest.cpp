#include "editing/EditionValueCommand.h"
#include "editing/EditorEditStepActionSettingsViewController.h"
#include "editing/EditorEditStepEditRawViewController.h"
#include "editing/EditorEditStepEditValueViewController.h"
#include "editing/EditorEditStepSelectActionViewController.h"
#include "editing/TagEditingWindowController.h"
#include "editionmodel/FlatActionEdition.h"
#include "editkit/SpeedEditionViewController.h"
#include "editor/EditorWindowController.h"
#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/libraries/PresetItem.h"
#include "engine/halvex/libraries/TagSetManager.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tags/TagPasteboard.h"
#include "filemodel/settings/EditionSettings.h"
#include "filemodel/settings/FileModelSettings.h"
#include "platform/brisa/core/UserDefaults.h"
#include "presets/PresetEditStepCopyOtherValueViewController.h"
#include "presets/PresetEditStepSearchAndReplaceViewController.h"
#include "sectionkit/EditorCopyCutPasteCommand.h"
#include "sectionkit/EditorImportExportCommand.h"
#include "sectionkit/EditorSettings.h"
#include "sectionkit/EditorTagCommand.h"
#include "support/ChosenTagSet.h"
#include "support/FileTagsReadBack.h"
#include "support/TaskWaits.h"
#include "support/TestEnvironment.h"
#include "support/ui/CommandLookup.h"
#include "support/ui/EditorWindowDriver.h"
#include "support/ui/LookAt.h"
#include "tags/EditorTagBarController.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace corvelle;
using ostrak::TagName;

namespace {

// How a value reaches the tag.
enum class Road {
    // Tags > Selected Value > Edit Raw Value..., the text typed.
    rawValue,
    // The editing sheet's Quick Actions: find and replace, copy another tag's value.
    findReplace,
    copyValue,
    // A preset entry that sets the value, or replaces the value held with it.
    presetSet,
    presetReplace,
    // File > Import > CSV Table...
    csvImport,
    // Selected Value > Copy on another tag's row, then Paste on the tag's row.
    paste,
    // File > Import > Tags from Another File, from a movie whose tag holds the value.
    importFromFile,
    // Selected Value > Write Again, on the value the file holds.
    writeAgain,
};

// The tag the value goes into: a movie's, or, for the tags of several numbers in one text, a
// photo's.
enum class Target { wholeNumber, date, movieDate, keywords, text, latitude, altitude };

struct Value {
    const char* name;
    QString text;
    // An item of a list (XMP-dc:Subject) rather than a text, on the roads that copy it.
    bool item = false;
};

QString tagOf(Target target)
{
    switch (target) {
    case Target::wholeNumber:
        return QStringLiteral("ItemList:TVSeason");
    case Target::date:
        return QStringLiteral("Keys:CreationDate");
    case Target::movieDate:
        return QStringLiteral("QuickTime:CreateDate");
    case Target::keywords:
        return QStringLiteral("Keys:Keywords");
    case Target::latitude:
        return QStringLiteral("GPS:GPSLatitude");
    case Target::altitude:
        return QStringLiteral("GPS:GPSAltitude");
    case Target::text:
        break;
    }
    return QStringLiteral("ItemList:Title");
}

bool inPhoto(Target target)
{
    return target == Target::latitude || target == Target::altitude;
}

const QString sourceText = QStringLiteral("XMP-dc:Title");
const QString sourceItems = QStringLiteral("XMP-dc:Subject");
const QString exposureTime = QStringLiteral("XMP-exif:ExposureTime");
const QString unsetDate = QStringLiteral("0000:00:00 00:00:00");
const QString validDate = QStringLiteral("2023:08:15 09:30:00+02:00");
// The same date with spaces around it, which every road drops.
const QString spacedDate = QLatin1Char(' ') + validDate + QLatin1Char(' ');
const QString validLatitude = QStringLiteral("48 deg 51' 30\"");
// The latitude the photo holds, as it is shown.
const QString heldLatitude = QStringLiteral("47 deg 22' 36.84\"");

// Whether the tag holds the value exactly as shown.
bool takes(Target target, const Value& value)
{
    switch (target) {
    case Target::wholeNumber:
        return value.text == u"7" || value.text == u"3";
    case Target::date:
    case Target::movieDate:
        return value.text.trimmed() == validDate;
    case Target::keywords:
        return !(value.item && value.text.contains(QLatin1Char(',')));
    case Target::latitude:
        return value.text == validLatitude || value.text == u"48.8584" || value.text == heldLatitude;
    case Target::altitude:
        return value.text == u"12.5 m";
    case Target::text:
        break;
    }
    return true;
}

} // namespace

Q_DECLARE_METATYPE(Road)
Q_DECLARE_METATYPE(Target)

// Every road that brings a value into a tag, crossed with tags of each kind of value and with
// values each kind takes or not, driven through the editor window on copies of a movie, saved
// through it and read back whole by ExifTool. A value the tag holds exactly as shown is written
// as ExifTool alone writes it, every other tag as the pristine copy had it; any other is refused
// at once, named with its file, tag and value, and nothing of it is staged or saved: never a
// number the user did not type ("abc" read as hexadecimal), never an edit that every save
// refuses.
class ValueRuleRoadsTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir folder_;
    std::unique_ptr<test::EditorWindowDriver> window_;

    void openWindow(const QStringList& paths)
    {
        QStringList shown{QStringLiteral("#Values")};
        for (Target target : {Target::wholeNumber, Target::date, Target::movieDate, Target::keywords, Target::text, Target::latitude,
                              Target::altitude})
            shown << tagOf(target);
        test::chooseTagSet(shown << sourceText << sourceItems << exposureTime);
        brisa::UserDefaults::standard().set(Settings::tagEditingSidebarState(), EditingSidebarState::disabled);
        window_ = std::make_unique<test::EditorWindowDriver>();
        window_->open(paths);
    }

    TagEditingWindowController* openSheet(const QString& tag)
    {
        window_->selectTag(tag);
        window_->tagBar()->valueTableView()->setFocus();
        QTest::keyClick(window_->tagBar()->valueTableView(), Qt::Key_Return);
        TagEditingWindowController* sheet = nullptr;
        [&] { QTRY_VERIFY((sheet = window_->sheet<TagEditingWindowController>()) != nullptr); }();
        return sheet;
    }

    // The settings page of the quick action, in the sheet on the tag.
    template <class Page>
    Page* openQuickAction(TagEditingWindowController* sheet, FlatPresetEdition edition)
    {
        QTest::mouseClick(test::commandButton(sheet->actionsSegmentControl(), EditionValueCommand::useQuickActions),
                          Qt::LeftButton);
        auto* actions = qobject_cast<EditorEditStepSelectActionViewController*>(sheet->currentViewController());
        if (!actions)
            return nullptr;
        actions->chooseEdition(FlatActionEdition::fromPresetEdition(edition));
        QTest::mouseClick(sheet->continueButton(), Qt::LeftButton);
        auto* settings = qobject_cast<EditorEditStepActionSettingsViewController*>(sheet->currentViewController());
        return settings ? qobject_cast<Page*>(settings->settingsViewController()) : nullptr;
    }

    void finishSheet(TagEditingWindowController* sheet)
    {
        QVERIFY(sheet->continueButton()->isEnabled());
        QTest::mouseClick(sheet->continueButton(), Qt::LeftButton);
        QTRY_VERIFY(!window_->attachedSheet());
    }

    void drive(Road road, const QString& path, const QString& tag, const Value& value, const QString& source)
    {
        test::EditorWindowDriver& window = *window_;
        window.selectFile(path);
        switch (road) {
        case Road::rawValue: {
            TagEditingWindowController* sheet = openSheet(tag);
            QVERIFY(sheet);
            QTest::mouseClick(test::commandButton(sheet->actionsSegmentControl(), EditionValueCommand::rawEditValues),
                              Qt::LeftButton);
            auto* page = qobject_cast<EditorEditStepEditRawViewController*>(sheet->currentViewController());
            QVERIFY(page);
            page->valueTextView()->setFocus();
            page->valueTextView()->selectAll();
            QTest::keyClicks(page->valueTextView(), value.text);
            finishSheet(sheet);
            break;
        }
        case Road::findReplace: {
            const QString held = window.editor(path)->currentValue(TagName::fromRawValue(tag)).value_or(QString());
            QVERIFY(!held.isEmpty());
            TagEditingWindowController* sheet = openSheet(tag);
            QVERIFY(sheet);
            auto* page = openQuickAction<PresetEditStepSearchAndReplaceViewController>(sheet, FlatPresetEdition::searchAndReplace);
            QVERIFY(page);
            QTest::keyClicks(page->findChild<QLineEdit*>(QStringLiteral("findTextField")), held);
            QTest::keyClicks(page->findChild<QLineEdit*>(QStringLiteral("replaceTextField")), value.text);
            finishSheet(sheet);
            break;
        }
        case Road::copyValue: {
            TagEditingWindowController* sheet = openSheet(tag);
            QVERIFY(sheet);
            auto* page = openQuickAction<PresetEditStepCopyOtherValueViewController>(sheet, FlatPresetEdition::copyOtherTagValue);
            QVERIFY(page);
            page->findChild<QLineEdit*>(QStringLiteral("searchField"))->setText(source.section(QLatin1Char(':'), 1));
            QTableView* list = page->tableView();
            QTRY_VERIFY(!page->searchEngine().isSearching() && list->model()->rowCount() > 0);
            bool picked = false;
            for (int row = 0; row < list->model()->rowCount() && !picked; ++row) {
                const QModelIndex index = list->model()->index(row, 0);
                if (index.data(Qt::UserRole).value<ostrak::TagItem>().tagName().rawValue() == source) {
                    list->scrollTo(index);
                    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
                    picked = true;
                }
            }
            QVERIFY2(picked, qPrintable(source));
            finishSheet(sheet);
            break;
        }
        case Road::presetSet:
        case Road::presetReplace: {
            const halvex::PresetEdition edition =
                road == Road::presetSet
                    ? halvex::PresetEdition::useCustomValue(halvex::UseCustomValueSettings{value.text, halvex::PresetValueInsertion::replace})
                    : halvex::PresetEdition::searchAndReplace(
                          halvex::SearchAndReplaceSettings{QStringLiteral("^.*$"), value.text, false, false, false, true});
            window.applyPreset(std::make_shared<halvex::PresetItem>(
                QStringLiteral("Value"), QString(),
                QList<halvex::PresetItem::Entry>{halvex::PresetItem::Entry(TagName::fromRawValue(tag), edition)}));
            break;
        }
        case Road::csvImport: {
            const QString table = folder_.filePath(QStringLiteral("table.csv"));
            QFile file(table);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QString cell = value.text;
            cell.replace(QLatin1Char('"'), QStringLiteral("\"\""));
            file.write(QStringLiteral("SourceFile,%1\n%2,\"%3\"\n").arg(tag, path, cell).toUtf8());
            file.close();
            window.trigger(EditorImportExportCommand::importCSVTable);
            window.chooseInPanel(table);
            break;
        }
        case Road::paste:
            window.selectTag(source);
            window.trigger(EditorCopyCutPasteCommand::copy);
            test::waitForTasks();
            window.selectTag(tag);
            window.trigger(EditorCopyCutPasteCommand::paste);
            break;
        case Road::importFromFile:
            window.trigger(EditorImportExportCommand::importTagsWithFastOptions);
            window.chooseInPanel(source);
            break;
        case Road::writeAgain:
            window.selectTag(tag);
            window.trigger(EditorTagCommand::forceSelectedTableValue);
            break;
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(folder_.isValid());
        // A failed save shows its alert, which the rows look for.
        brisa::UserDefaults::standard().set(Settings::editionUserChoiceErrorAlert(), ErrorAlertEditionUserChoice::display);
    }

    void cleanup()
    {
        window_.reset();
        halvex::TaskManager::shared().clearFinishedTasks();
        halvex::TagPasteboard::shared().setCopiedTags({});
    }

    void everyValueIsOneItsTagTakes_data()
    {
        QTest::addColumn<Road>("road");
        QTest::addColumn<Target>("target");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("item");

        const QList<std::pair<Target, QList<Value>>> typed{
            {Target::wholeNumber, {{"valid", "7"}, {"abc", "abc"}, {"1e3", "1e3"}, {"12.5", "12.5"}}},
            {Target::date, {{"valid", validDate}, {"text", "next tuesday"}, {"unset", unsetDate}, {"spaces around", spacedDate}}},
            {Target::keywords, {{"valid", "dawn"}}},
            {Target::text, {{"abc", "abc"}}},
            // ExifTool picks numbers out of any text for these, or fails at every save.
            {Target::latitude, {{"valid", validLatitude}, {"abc", "abc"}, {"north", "north"}, {"1e3", "1e3"}, {"91", "91"}}},
            {Target::altitude, {{"valid", "12.5 m"}, {"negative", "-12"}, {"1e3", "1e3"}}},
        };
        const QList<std::pair<Target, QList<Value>>> copied{
            {Target::wholeNumber, {{"valid", "7"}, {"abc", "abc"}, {"1e3", "1e3"}, {"12.5", "12.5"}}},
            {Target::date, {{"valid", validDate}, {"text", "A short test clip"}, {"spaces around", spacedDate}}},
            {Target::keywords, {{"valid", "dawn"}, {"item with a comma", "dawn, mist", true}}},
            {Target::text, {{"abc", "abc"}, {"item with a comma", "dawn, mist", true}}},
            {Target::latitude, {{"valid", "48.8584"}, {"north", "north"}}},
        };
        const QList<std::pair<Target, QList<Value>>> replaced{
            {Target::wholeNumber, {{"valid", "7"}, {"abc", "ab"}, {"ff", "ff"}}},
            {Target::date, {{"valid", validDate}, {"text", "x"}, {"spaces around", spacedDate}}},
            {Target::text, {{"abc", "abc"}}},
            {Target::latitude, {{"valid", "48.8584"}, {"north", "north"}, {"1e3", "1e3"}}},
        };
        const QList<std::pair<Road, const QList<std::pair<Target, QList<Value>>>*>> roads{
            {Road::rawValue, &typed},      {Road::presetSet, &typed},     {Road::csvImport, &typed},
            {Road::copyValue, &copied},    {Road::paste, &copied},        {Road::findReplace, &replaced},
            {Road::presetReplace, &replaced},
        };
        const QStringList roadNames{"raw value", "find and replace", "copy a value", "preset set", "preset replace",
                                    "CSV import", "paste", "import", "write again"};
        for (const auto& [road, table] : roads) {
            for (const auto& [target, values] : *table) {
                for (const Value& value : values) {
                    QTest::addRow("%s, %s, %s", qPrintable(roadNames.at(int(road))), qPrintable(tagOf(target)), value.name)
                        << road << target << value.text << value.item;
                }
            }
        }
        // A number read from another movie, and its header date that was never set: no value,
        // which nothing copies.
        QTest::addRow("import, whole number, valid") << Road::importFromFile << Target::wholeNumber << QStringLiteral("7") << false;
        QTest::addRow("import, unset movie date") << Road::importFromFile << Target::movieDate << unsetDate << false;
        QTest::addRow("write again, whole number") << Road::writeAgain << Target::wholeNumber << QStringLiteral("3") << false;
        QTest::addRow("write again, unset movie date") << Road::writeAgain << Target::movieDate << unsetDate << false;
        QTest::addRow("write again, latitude") << Road::writeAgain << Target::latitude << heldLatitude << false;
    }

    void everyValueIsOneItsTagTakes()
    {
        QFETCH(Road, road);
        QFETCH(Target, target);
        QFETCH(QString, value);
        QFETCH(bool, item);
        const QString tag = tagOf(target);
        const QString path = inPhoto(target)
                                 ? test::copyFixture(folder_.path(), QStringLiteral("photo.jpg"), QStringLiteral("photo.jpg"))
                                 : test::copyFixture(folder_.path(), QStringLiteral("movie.mp4"), QStringLiteral("clip.mp4"));
        // The movie holds a season and, on the roads that copy a value, that value in another tag.
        QStringList prepare;
        if (!inPhoto(target))
            prepare << QStringLiteral("-ItemList:TVSeason=3");
        const bool copies = road == Road::copyValue || road == Road::paste;
        QString source = item ? sourceItems : sourceText;
        if (copies)
            prepare << QStringLiteral("-%1=%2").arg(source, value);
        // A movie header's date is unset by clearing it: ExifTool writes zero.
        const QString unsetArgument = QStringLiteral("-%1=").arg(tag);
        if (road == Road::writeAgain && target == Target::movieDate)
            prepare << unsetArgument;
        if (!prepare.isEmpty())
            test::runExifTool(QStringList{QStringLiteral("-q"), QStringLiteral("-overwrite_original")} + prepare + QStringList{path});
        if (road == Road::importFromFile) {
            source = test::copyFixture(folder_.path(), QStringLiteral("movie.mp4"), QStringLiteral("source.mp4"));
            test::runExifTool({QStringLiteral("-q"), QStringLiteral("-overwrite_original"), QStringLiteral("-ItemList:TVSeason=3"),
                               value == unsetDate ? unsetArgument : QStringLiteral("-%1=%2").arg(tag, value), source});
        }
        if (road == Road::importFromFile || road == Road::writeAgain) {
            const QString held = QString::fromUtf8(
                test::runExifTool({QStringLiteral("-s3"), QLatin1Char('-') + tag, road == Road::importFromFile ? source : path}));
            // Zero seconds, as ExifTool prints a movie's date never set when it reads it on UTC.
            QCOMPARE(held.trimmed(), value == unsetDate ? QStringLiteral("1904:01:01 00:00:00+00:00") : value);
        }
        const test::FileTags before = test::readFileTags(path);

        openWindow(road == Road::importFromFile ? QStringList{path, source} : QStringList{path});
        drive(road, path, tag, Value{"", value, item}, source);
        if (QTest::currentTestFailed())
            return;
        test::waitForTasks();

        const auto editor = window_->editor(path);
        const bool unsetImport = road == Road::importFromFile && value == unsetDate;
        const bool accepted = takes(target, Value{"", value, item}) && !unsetImport;
        if (!accepted) {
            QVERIFY2(!editor->isEdited(TagName::fromRawValue(tag)), qPrintable(editor->currentValue(TagName::fromRawValue(tag)).value_or(QString())));
            QVERIFY(!window_->controller().hasUnsavedChanges());
            CORVELLE_VERIFY_TAGS(before, test::readFileTags(path), {});
            if (unsetImport) {
                // Nothing to name: the other movie holds no date there.
                QCOMPARE(window_->alertTexts(), QStringList());
                return;
            }
            // Named at once, where the user is looking: the file, the tag and the value.
            QTRY_VERIFY(!window_->shownAlerts().isEmpty());
            const QString text = window_->alertTexts().join(QLatin1Char('\n'));
            for (const QString& word : {path, tag, value.trimmed()})
                QVERIFY2(text.contains(word), qPrintable(word + QLatin1String(" not in: ") + text));
            window_->closeAlerts();
            return;
        }

        QCOMPARE(window_->alertTexts(), QStringList());
        QVERIFY(editor->isEdited(TagName::fromRawValue(tag)));
        // A date is staged without the spaces around it.
        if (target == Target::date)
            QCOMPARE(editor->currentValue(TagName::fromRawValue(tag)), value.trimmed());
        window_->saveAll();
        QCOMPARE(window_->saveMessages(), QStringList());
        QCOMPARE(window_->alertTexts(), QStringList());
        QVERIFY(!editor->hasEdits());
        // Exactly as ExifTool alone writes the value shown, and nothing else changed.
        const test::FileTags expected = test::tagsWrittenByExifToolAlone(path, {QStringLiteral("-%1=%2").arg(tag, value.trimmed())});
        CORVELLE_VERIFY_TAGS(expected, test::readFileTags(path), {});
    }

    // An exposure time is typed as a number or as the fraction the sheet itself gives as an
    // example, spaces around it dropped, and written as ExifTool alone writes that time; one
    // typed as no time is said in the sheet, which applies nothing.
    void anExposureTimeIsTakenAsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written"); // empty: refused
        QTest::newRow("no number") << QStringLiteral("abc") << QString();
        QTest::newRow("a fraction in spaces") << QStringLiteral(" 1/250 ") << QStringLiteral("1/250");
        QTest::newRow("a spaced fraction") << QStringLiteral("1 / 250") << QStringLiteral("1/250");
        QTest::newRow("a decimal number") << QStringLiteral("0.5") << QStringLiteral("1/2");
        QTest::newRow("over nought") << QStringLiteral("1/0") << QString();
    }

    void anExposureTimeIsTakenAsTyped()
    {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        const QString path = test::copyFixture(folder_.path(), QStringLiteral("sidecar.xmp"), QStringLiteral("clip.xmp"));
        const test::FileTags before = test::readFileTags(path);
        openWindow({path});
        window_->selectFile(path);
        TagEditingWindowController* sheet = openSheet(exposureTime);
        QVERIFY(sheet);
        auto* page = qobject_cast<EditorEditStepEditValueViewController*>(sheet->currentViewController());
        QVERIFY(page);
        auto* speed = qobject_cast<SpeedEditionViewController*>(page->editionViewController());
        QVERIFY(speed);
        speed->speedValueField()->setFocus();
        QTest::keyClicks(speed->speedValueField(), typed);
        test::lookAt(sheet, QStringLiteral("speed-") + QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')));
        if (written.isEmpty()) {
            QTRY_VERIFY(!sheet->continueButton()->isEnabled());
            const QString said = page->findChild<QLabel*>(QStringLiteral("tagInfoTextField"))->text();
            QVERIFY2(said.contains(QStringLiteral("“%1”").arg(typed.trimmed())) && said.contains(exposureTime), qPrintable(said));
            QTest::mouseClick(sheet->continueButton(), Qt::LeftButton);
            test::waitForTasks();
            QVERIFY(!window_->controller().hasUnsavedChanges());
            return;
        }
        finishSheet(sheet);
        test::waitForTasks();
        QCOMPARE(window_->alertTexts(), QStringList());
        window_->saveAll();
        QCOMPARE(window_->saveMessages(), QStringList());
        const test::FileTags expected = test::tagsWrittenByExifToolAlone(path, {QStringLiteral("-%1=%2").arg(exposureTime, written)});
        CORVELLE_VERIFY_TAGS(expected, test::readFileTags(path), {});
        QVERIFY(expected != before);
        // Read back, the sheet shows the time written.
        sheet = openSheet(exposureTime);
        QVERIFY(sheet);
        page = qobject_cast<EditorEditStepEditValueViewController*>(sheet->currentViewController());
        speed = page ? qobject_cast<SpeedEditionViewController*>(page->editionViewController()) : nullptr;
        QVERIFY(speed);
        const QStringList fraction = written.split(QLatin1Char('/'));
        QCOMPARE(QLocale().toDouble(speed->speedValueField()->text()), fraction.at(0).toDouble() / fraction.at(1).toDouble());
    }

    // A preset none of whose tags a file has room for names the file and the tags, rather than
    // saying "0 tags" and nothing more.
    void aPresetAFileHasNoRoomForIsNamed()
    {
        const QString path = test::copyFixture(folder_.path(), QStringLiteral("sidecar.xmp"), QStringLiteral("clip.xmp"));
        const test::FileTags before = test::readFileTags(path);
        openWindow({path});
        window_->selectFile(path);
        window_->applyPreset(std::make_shared<halvex::PresetItem>(
            QStringLiteral("Movie title"), QString(),
            QList<halvex::PresetItem::Entry>{halvex::PresetItem::Entry(
                TagName::fromRawValue(tagOf(Target::text)),
                halvex::PresetEdition::useCustomValue(
                    halvex::UseCustomValueSettings{QStringLiteral("Harbour"), halvex::PresetValueInsertion::replace}))}));
        test::waitForTasks();
        QTRY_VERIFY(!window_->shownAlerts().isEmpty());
        const QString text = window_->alertTexts().join(QLatin1Char('\n'));
        QVERIFY2(text.contains(path) && text.contains(tagOf(Target::text)), qPrintable(text));
        window_->closeAlerts();
        QVERIFY(!window_->controller().hasUnsavedChanges());
        CORVELLE_VERIFY_TAGS(before, test::readFileTags(path), {});
    }

    // A folder opened as one row takes what one of the files in it has room for: a photo's XMP
    // goes into its movie, the photo's EXIF, IPTC and JFIF header stay out, and the save writes
    // every edit staged.
    void aFolderTakesWhatItsFilesHold()
    {
        const QString folder = folder_.filePath(QStringLiteral("movies"));
        QVERIFY(QDir().mkpath(folder));
        const QString movie = test::copyFixture(folder, QStringLiteral("movie.mp4"), QStringLiteral("harbour.mp4"));
        const QString photo = test::copyFixture(folder_.path(), QStringLiteral("photo.jpg"), QStringLiteral("source.jpg"));
        const test::FileTags before = test::readFileTags(movie);
        const QHash<QString, QJsonValue> photoXmp = test::xmpValuesOf(test::readFileTags(photo));
        QVERIFY(!photoXmp.isEmpty());

        brisa::UserDefaults::standard().set(Settings::useUnfoldFoldersImport(), false);
        window_ = std::make_unique<test::EditorWindowDriver>();
        window_->show();
        window_->importFiles({folder});
        window_->selectFile(folder);
        window_->trigger(EditorImportExportCommand::importTagsWithFastOptions);
        window_->chooseInPanel(photo);
        test::waitForTasks();
        brisa::UserDefaults::standard().setObject(Settings::useUnfoldFoldersImport().name(), {});

        const auto editor = window_->editor(folder);
        QVERIFY(editor->isFolder());
        QVERIFY(editor->hasEdits());
        for (const TagName& name : editor->editedTags())
            QVERIFY2(name.group().startsWith(QLatin1String("XMP")), qPrintable(name.rawValue()));
        QCOMPARE(window_->alertTexts(), QStringList());
        window_->saveAll();
        QCOMPARE(window_->saveMessages(), QStringList());
        QCOMPARE(window_->alertTexts(), QStringList());
        QVERIFY(!editor->hasEdits());
        CORVELLE_VERIFY_TAGS(before, test::readFileTags(movie), photoXmp);
    }
};

QTEST_MAIN(ValueRuleRoadsTest)
#include "ValueRuleRoadsTest.moc"
