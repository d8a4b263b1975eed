/*
 * Drives the tag picker and the stream picker as a user would, with key presses and mouse clicks
 * on a sheet presented over one host window. A search runs asynchronously, so the tests wait for
 * it to end before they read the list, and they look up rows afresh because each search can move
 * them. A pick is then checked in several places at once: the model's check mark, the table's
 * selection, the picker's own selected item, and the enabled state of the apply controls. The
 * dialog's finished signal tells whether and how the sheet closed.
 */
#include "tagpickers/TagNamePickerWindowController.h"
#include "tagpickers/TagPickerSettings.h"
#include "tagpickers/TagStreamPickerWindowController.h"
#include "tags/TagsSettings.h"

#include "engine/ostrak/TagDatabase.h"
#include "platform/brisa/core/UserDefaults.h"
#include "platform/brisa/ui/SheetPresenter.h"
#include "support/ui/WidgetDriver.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using corvelle::ReducedTagSetUserChoice;
using corvelle::TagNamePickerWindowController;
using corvelle::TagStreamPickerWindowController;
using ostrak::TagItem;
using ostrak::TagStream;
namespace Settings = corvelle::Settings;

namespace {

template<class Widget>
Widget* field(const QWidget* sheet, const char* name)
{
    return corvelle::test::WidgetDriver::child<Widget>(sheet, QString::fromLatin1(name));
}

QStringList titles(const QAbstractItemModel* model)
{
    QStringList shown;
    for (int row = 0; row < model->rowCount(); ++row)
        shown << model->index(row, 0).data().toString();
    return shown;
}

// Reads the check marks from the model, while selectedRows reads the view's selection; the two are
// kept apart so that a test can catch them disagreeing.
QList<int> checkedRows(const QAbstractItemModel* model)
{
    QList<int> rows;
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row, 0).data(corvelle::PickerListModel<TagItem>::CheckedRole).toBool())
            rows << row;
    }
    return rows;
}

QList<int> selectedRows(const QTableView* view)
{
    QList<int> rows;
    for (const QModelIndex& index : view->selectionModel()->selectedRows())
        rows << index.row();
    return rows;
}

// Gives the first row with exactly this title, or -1 when the list has none. Rows are valid only
// until the next search.
int rowOf(const QAbstractItemModel* model, const QString& title)
{
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row, 0).data().toString() == title)
            return row;
    }
    return -1;
}

// Types into the search field as a user does and waits for the list of that search.
template<class Picker>
void typeSearch(Picker& picker, const QString& text)
{
    auto* search = field<QLineEdit>(&picker, "searchField");
    search->clear();
    QTest::keyClicks(search, text);
    // This relies on the picker reporting a search as soon as the text changes; otherwise the wait
    // would end at once on the previous list.
    QTRY_VERIFY(!picker.isSearching());
}

void clickRow(QTableView* view, int row)
{
    // visualRect is in viewport coordinates, so the click has to go to the viewport and not to the
    // table. The row must be scrolled into view, or the point falls outside.
    const QRect rect = view->visualRect(view->model()->index(row, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
}

} // namespace

class TagNamePickerWindowControllerTest : public QObject {
    Q_OBJECT

    QWidget host_;

private Q_SLOTS:
    void initTestCase()
    {
        // The expected lists come from the tag database, so nothing below means anything unless it
        // loaded; the error text is shown when it did not.
        const ostrak::TagDatabase& database = ostrak::TagDatabase::shared();
        QVERIFY2(database.origin() != ostrak::TagDatabase::Origin::Unavailable, qPrintable(database.errorString()));
        host_.resize(800, 700);
        host_.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host_));
    }

    // Runs before each test function. The choice is a stored preference shared by pickers, and one
    // test changes it, so each test starts again from the full list.
    void init() { brisa::UserDefaults::standard().set(Settings::reducedTagSetUserChoice(), ReducedTagSetUserChoice::all); }

    // Search, pick by a click, and apply: nothing can be applied before a pick; the pick carries
    // the check mark, and a search that hides it unpicks it. Typing in the list searches.
    void searchPickAndApply()
    {
        TagNamePickerWindowController picker;
        // Attached before the first list arrives, the tester checks the model's consistency
        // through the later list changes and reports a breach as a test failure.
        QAbstractItemModelTester tester(picker.listModel());
        picker.setInstructions(QStringLiteral("Pick the date tag"));
        QSignalSpy finished(&picker, &QDialog::finished);
        QVERIFY(brisa::SheetPresenter::presentKeptSheet(&host_, &picker, [](int) {}));
        QTRY_COMPARE(picker.listModel()->rowCount(), TagItem::allCases().size());
        QCOMPARE(field<QLabel>(&picker, "instructionsTitleField")->text(), QStringLiteral("Pick the date tag"));

        auto* apply = field<QPushButton>(&picker, "applyButton");
        auto* table = field<QTableView>(&picker, "tableView");
        QVERIFY(!apply->isEnabled());
        QVERIFY(!picker.touchBar().touchBar().at(2)->isEnabled());
        // Called directly, this bypasses the disabled button, so the method itself has to refuse
        // when nothing is picked.
        picker.applySheet();
        QCOMPARE(finished.count(), 0);

        typeSearch(picker, QStringLiteral("gps latitude"));
        const QStringList found = titles(picker.listModel());
        QVERIFY(found.contains(QStringLiteral("GPS Latitude")));
        for (const QString& title : found)
            QVERIFY2(title.contains(QStringLiteral("Latitude"), Qt::CaseInsensitive)
                         || title.contains(QStringLiteral("Lat"), Qt::CaseInsensitive),
                     qPrintable(title));

        const int row = rowOf(picker.listModel(), QStringLiteral("GPS Latitude"));
        clickRow(table, row);
        QVERIFY(picker.selectedTagItem());
        QCOMPARE(picker.selectedTagItem()->title(), QStringLiteral("GPS Latitude"));
        QCOMPARE(checkedRows(picker.listModel()), QList<int>{row});
        QVERIFY(apply->isEnabled());
        QVERIFY(picker.touchBar().touchBar().at(2)->isEnabled());
        // Kept as a value because the pick is dropped further down; the last check compares the
        // tag picked again with this one.
        const TagItem picked = *picker.selectedTagItem();

        // Clicking below the rows keeps the pick.
        typeSearch(picker, QStringLiteral("gps:gpslatitude"));
        // The click below lands two pixels above the viewport's bottom edge, so the last row must
        // end higher than that. With a longer result list the click would hit a row and change the
        // pick.
        QVERIFY(table->visualRect(picker.listModel()->index(picker.listModel()->rowCount() - 1)).bottom()
                < table->viewport()->height() - 2);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, QPoint(10, table->viewport()->height() - 2));
        QCOMPARE(*picker.selectedTagItem(), picked);

        typeSearch(picker, QStringLiteral("camera make"));
        QVERIFY(!titles(picker.listModel()).isEmpty());
        QVERIFY(checkedRows(picker.listModel()).isEmpty());
        QVERIFY(selectedRows(table).isEmpty());
        QVERIFY(!picker.selectedTagItem());
        QVERIFY(!apply->isEnabled());
        // A click on a disabled button has no effect, so the sheet must still be open.
        apply->click();
        QCOMPARE(finished.count(), 0);

        // Typed in the list, the text goes to the search field; the tag shows again unpicked.
        auto* search = field<QLineEdit>(&picker, "searchField");
        search->clear();
        table->setFocus();
        QTest::keyClicks(table, QStringLiteral("gps lat"));
        QCOMPARE(search->text(), QStringLiteral("gps lat"));
        QTRY_VERIFY(!picker.isSearching());
        // The earlier pick is not remembered while hidden: the tag is listed again, but it takes a
        // new click to select it.
        QVERIFY(selectedRows(table).isEmpty());
        QVERIFY(!picker.selectedTagItem());
        clickRow(table, rowOf(picker.listModel(), QStringLiteral("GPS Latitude")));
        QCOMPARE(selectedRows(table), QList<int>{rowOf(picker.listModel(), QStringLiteral("GPS Latitude"))});

        apply->click();
        QCOMPARE(finished.count(), 1);
        // The finished code is 1 for an applied sheet and 0 for a cancelled one, as with QDialog's
        // accepted and rejected results.
        QCOMPARE(finished.first().first().toInt(), 1);
        QCOMPARE(*picker.selectedTagItem(), picked);
    }

    // A preset pick is checked, selected and shown once the first list arrives; double-clicking
    // another row picks it and applies; arrows typed in the search field move the pick.
    void presetPickDoubleClickAndArrows()
    {
        TagNamePickerWindowController picker;
        // Set before the sheet is shown and before any list has been waited for, so the picker has
        // to hold the tag until a list containing it arrives.
        picker.selectTagItem(TagItem::itemEXIFMake());
        QSignalSpy finished(&picker, &QDialog::finished);
        QVERIFY(brisa::SheetPresenter::presentKeptSheet(&host_, &picker, [](int) {}));
        typeSearch(picker, QStringLiteral("make"));
        auto* table = field<QTableView>(&picker, "tableView");
        const int makeRow = int(picker.listModel()->elements().indexOf(TagItem::itemEXIFMake()));
        QVERIFY(makeRow >= 0);
        QCOMPARE(selectedRows(table), QList<int>{makeRow});
        QCOMPARE(checkedRows(picker.listModel()), QList<int>{makeRow});
        // The preset row can lie far down the results, so the table must have scrolled to it; a
        // partly visible row is enough.
        QVERIFY(table->viewport()->rect().intersects(table->visualRect(picker.listModel()->index(makeRow))));

        // Presetting the same tag (equal tag name) changes nothing.
        QSignalSpy reloads(picker.listModel(), &QAbstractItemModel::dataChanged);
        // The fallback item is built from the tag name alone, yet counts as the same pick. No
        // dataChanged signal means that no row was redrawn for it.
        picker.selectTagItem(TagItem::fallback(TagItem::itemEXIFMake().tagName()));
        QCOMPARE(reloads.count(), 0);

        auto* search = field<QLineEdit>(&picker, "searchField");
        search->setFocus();
        // The focus stays in the search field while the pick moves from makeRow to makeRow + 1,
        // and moving it does not apply.
        QTest::keyClick(search, Qt::Key_Down);
        QCOMPARE(selectedRows(table), QList<int>{makeRow + 1});
        QCOMPARE(*picker.selectedTagItem(), picker.listModel()->elements().at(makeRow + 1));
        QCOMPARE(finished.count(), 0);

        // The arrow key may have left the table scrolled, and the clicks need the first row's
        // rectangle inside the viewport.
        table->scrollToTop();
        const QModelIndex first = picker.listModel()->index(0);
        // A double click: the first press and release, then the second press, as the system sends them.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(first).center());
        QCOMPARE(finished.count(), 0);
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(first).center());
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.first().first().toInt(), 1);
        QCOMPARE(*picker.selectedTagItem(), picker.listModel()->elements().first());
    }

    // The restriction narrows the list; each search works on its own copy of it, so a later
    // restriction (or the end of the picker) never changes a search already handed over.
    void additionalFilteringIsCopiedIntoEachSearch()
    {
        auto picker = std::make_unique<TagNamePickerWindowController>();
        // The filter is copied along with each search, so a counter held by value would count in
        // one copy only. The shared pointer gives the copies one counter, and the atomic keeps it
        // correct if a copy runs on another thread.
        auto calls = std::make_shared<std::atomic<int>>(0);
        picker->setAdditionalFiltering([calls](const TagItem& item) {
            ++*calls;
            return item.isWritable();
        });
        typeSearch(*picker, QStringLiteral("gps"));
        QVERIFY(!picker->listModel()->elements().isEmpty());
        for (const TagItem& item : picker->listModel()->elements())
            QVERIFY(item.isWritable());
        QVERIFY(*calls > 0);

        // Takes the filter out of the request as a copy. After the replacement it still accepts
        // the writable EXIF Make tag, while the picker's new request rejects everything.
        const auto handedOver = picker->searchEngine().request().filter;
        picker->setAdditionalFiltering([](const TagItem&) { return false; });
        QVERIFY(handedOver(TagItem::itemEXIFMake()));
        QVERIFY(!picker->searchEngine().request().filter(TagItem::itemEXIFMake()));
        // Changing the restriction starts a search by itself, with the text left as it was; no
        // typing is needed to refresh the list.
        QTRY_VERIFY(!picker->isSearching());
        QVERIFY(picker->listModel()->elements().isEmpty());

        // A picker that goes away with a search under way takes the search with it.
        picker->setAdditionalFiltering({});
        // The event loop has not run since the restriction was cleared, so the picker is destroyed
        // before that search could deliver its result to it.
        picker.reset();
    }

    // The tag-set pop-up stores its choice at once, for every picker, even when the sheet is
    // then cancelled.
    void tagSetChoiceIsSharedAndKeptOnCancel()
    {
        // Stored before the picker is built, since the pop-up is expected to open on the saved
        // choice: index 2 is the popular set and index 0 the whole database.
        brisa::UserDefaults::standard().set(Settings::reducedTagSetUserChoice(), ReducedTagSetUserChoice::popular);
        TagNamePickerWindowController picker;
        QSignalSpy finished(&picker, &QDialog::finished);
        QVERIFY(brisa::SheetPresenter::presentKeptSheet(&host_, &picker, [](int) {}));
        auto* tagSets = field<QComboBox>(&picker, "reducedTagSetPopUpButton");
        QCOMPARE(tagSets->count(), 3);
        QCOMPARE(tagSets->currentIndex(), 2);
        QTRY_VERIFY(!picker.isSearching());
        QVERIFY(picker.listModel()->rowCount() < TagItem::allCases().size());

        QVERIFY(corvelle::test::WidgetDriver::choose(tagSets, 0));
        QCOMPARE(brisa::UserDefaults::standard().value(Settings::reducedTagSetUserChoice()), ReducedTagSetUserChoice::all);
        QTRY_COMPARE(picker.listModel()->rowCount(), TagItem::allCases().size());
        // Escape closes the sheet with 0 and leaves no pick, yet the stored choice stays, because
        // it was written when the pop-up changed and not on apply.
        QTest::keyClick(&picker, Qt::Key_Escape);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.first().first().toInt(), 0);
        QCOMPARE(brisa::UserDefaults::standard().value(Settings::reducedTagSetUserChoice()), ReducedTagSetUserChoice::all);
        QVERIFY(!picker.selectedTagItem());
    }

    // The stream picker follows the same rules as the tag picker, on a list that starts as all
    // streams in their declared order.
    void streamPickerSearchesPicksAndApplies()
    {
        TagStreamPickerWindowController picker;
        QSignalSpy finished(&picker, &QDialog::finished);
        QVERIFY(brisa::SheetPresenter::presentKeptSheet(&host_, &picker, [](int) {}));
        QTRY_COMPARE(picker.listModel()->elements(), TagStream::allCases());
        field<QPushButton>(&picker, "applyButton")->click();
        QCOMPARE(finished.count(), 0);

        typeSearch(picker, QStringLiteral("quick"));
        QVERIFY(picker.listModel()->elements().contains(TagStream::streamQuickTime()));
        QVERIFY(!picker.listModel()->elements().contains(TagStream::streamEXIF()));
        auto* table = field<QTableView>(&picker, "tableView");
        clickRow(table, int(picker.listModel()->elements().indexOf(TagStream::streamQuickTime())));
        QCOMPARE(picker.selectedTagStream(), std::optional<TagStream>(TagStream::streamQuickTime()));

        // Hidden by the next search, the stream is no longer picked: nothing to apply.
        typeSearch(picker, QStringLiteral("exif"));
        QVERIFY(selectedRows(table).isEmpty());
        QVERIFY(!picker.selectedTagStream());
        // The touch bar item is triggered directly here. It must do nothing without a pick, and
        // the same item applies the sheet once a row has been clicked.
        picker.touchBar().touchBar().at(2)->perform();
        QCOMPARE(finished.count(), 0);
        clickRow(table, int(picker.listModel()->elements().indexOf(TagStream::streamEXIF())));
        picker.touchBar().touchBar().at(2)->perform();
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.first().first().toInt(), 1);
        QCOMPARE(picker.selectedTagStream(), std::optional<TagStream>(TagStream::streamEXIF()));
    }
};

// Widgets need a full QApplication, which this macro creates. The moc include after it is required
// because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TagNamePickerWindowControllerTest)
#include "TagNamePickerWindowControllerTest.moc"
