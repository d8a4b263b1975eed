#include "editing/EditionValueCommand.h"
#include "editing/EditorEditStepActionSettingsViewController.h"
#include "editing/EditorEditStepSelectActionViewController.h"
#include "editing/TagEditingWindowController.h"
#include "editionmodel/FlatActionEdition.h"
#include "editkit/ChoiceListEditionViewController.h"
#include "editkit/NumberEditionViewController.h"
#include "editor/EditorWindowController.h"
#include "presets/PresetEditStepCopyOtherValueViewController.h"
#include "support/FileTagsReadBack.h"
#include "support/TaskWaits.h"
#include "support/TestEnvironment.h"
#include "support/ui/CommandLookup.h"
#include "support/ui/EditorWindowDriver.h"
#include "support/ui/LookAt.h"
#include "support/ui/ValueEditingRoads.h"
#include "tags/EditorTagBarController.h"
#include "tags/EditorTagSidebarController.h"
#include "tags/EditorTagsViewController.h"
#include "widgets/controls/SearchField.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace corvelle;
using ostrak::TagName;

// The computer's clock is UTC before any window or ExifTool process starts.
[[maybe_unused]] static const bool onUtc = corvelle::test::ValueEditingRoads::putClockOnUtc();

// A value that the tag cannot hold, or that the page still waits for, is refused on each road a
// user takes (the editing sheet, the editing sidebar, the sheet's custom value and copy pages):
// Apply is off or the window says why, nothing is staged, and the value then entered is written
// alone.
class RefusedValueRoadsTest : public test::ValueEditingRoads {
    Q_OBJECT

private:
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

private Q_SLOTS:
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
};

QTEST_MAIN(RefusedValueRoadsTest)
#include "RefusedValueRoadsTest.moc"
