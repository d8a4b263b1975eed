/*
 * Drives the keyword edit sheet through its own widgets and synonym model, then checks what
 * reached the KeywordItem behind it. A test hands the sheet an item with setKeywordItem, edits
 * fields or rows, and ends the sheet by saving or cancelling. Two states are compared throughout:
 * the sheet's pending values, read from its widgets and synonymModel(), and the item's stored
 * values, which must change on save alone. Each test builds its own sheet and item, so nothing
 * carries over between them.
 */
#include "keywords/KeywordEditItemWindowController.h"
#include "keywords/KeywordSynonymListModel.h"

#include "support/ui/WidgetDriver.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QPushButton>
#include <QtTest>

using corvelle::KeywordEditItemWindowController;
using corvelle::KeywordSynonymListModel;
using halvex::KeywordItem;

namespace {

// A widget of the sheet's form, by its name.
template<class Widget>
Widget* field(const QWidget* sheet, const char* name)
{
    return corvelle::test::WidgetDriver::child<Widget>(sheet, QString::fromLatin1(name));
}

} // namespace

class KeywordEditItemWindowControllerTest : public QObject {
    Q_OBJECT

    static std::shared_ptr<KeywordItem> sampleItem()
    {
        // Rows 0 to 3 are Feline, Kitty, Puss and Mog; row numbers and mid(4) in the tests count
        // on this order. Both flags start false, so a true read later was written by the sheet.
        return std::make_shared<KeywordItem>(QStringLiteral("Cat"), false, false,
                                             QStringList{QStringLiteral("Feline"), QStringLiteral("Kitty"),
                                                         QStringLiteral("Puss"), QStringLiteral("Mog")},
                                             QList<halvex::KeywordItemPtr>{});
    }

private Q_SLOTS:
    void saveWritesEveryFieldAndOnlyThen()
    {
        const auto item = sampleItem();
        KeywordEditItemWindowController sheet;
        sheet.setKeywordItem(item);
        // The spy records only signals sent after it is made, so it has to stand before the click
        // that ends the sheet.
        QSignalSpy finished(&sheet, &QDialog::finished);
        QCOMPARE(field<QLineEdit>(&sheet, "valueTextField")->text(), QStringLiteral("Cat"));
        QCOMPARE(sheet.synonymModel()->synonyms().size(), 4);

        // Leading and trailing spaces are part of the name; each field is written, none is
        // undone by the notes the earlier writes post.
        field<QLineEdit>(&sheet, "valueTextField")->setText(QStringLiteral("  Cat "));
        field<QCheckBox>(&sheet, "isHeaderButton")->setChecked(true);
        field<QCheckBox>(&sheet, "isPersonButton")->setChecked(true);
        field<QLineEdit>(&sheet, "synonymTextField")->setText(QStringLiteral("Tom"));
        field<QPushButton>(&sheet, "synonymAddButton")->click();
        // Everything is edited by now, yet the item still has its old values: the sheet holds
        // edits back until it is validated.
        QCOMPARE(item->name(), QStringLiteral("Cat"));
        QVERIFY(!item->isHeader());
        field<QPushButton>(&sheet, "validateButton")->click();
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.first().first().toInt(), int(QDialog::Accepted));
        QCOMPARE(item->name(), QStringLiteral("  Cat "));
        QVERIFY(item->isHeader());
        QVERIFY(item->isPerson());
        // Synonyms are added at the end, after the four of the sample.
        QCOMPARE(item->synonyms().last(), QStringLiteral("Tom"));
    }

    void blankNamesCannotBeSaved_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("savable");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("spaces") << "   " << false;
        // Any whitespace counts as blank, not just spaces; one visible character, as in the next
        // row, makes the name savable.
        QTest::newRow("tab and line feed") << "\t\n" << false;
        QTest::newRow("a letter") << " x " << true;
    }

    void blankNamesCannotBeSaved()
    {
        QFETCH(QString, name);
        QFETCH(bool, savable);
        const auto item = sampleItem();
        KeywordEditItemWindowController sheet;
        sheet.setKeywordItem(item);
        QSignalSpy finished(&sheet, &QDialog::finished);
        field<QLineEdit>(&sheet, "valueTextField")->setText(name);
        QCOMPARE(field<QPushButton>(&sheet, "validateButton")->isEnabled(), savable);
        // The touch bar's last item has to follow the save button's state.
        QCOMPARE(sheet.touchBar().touchBar().last()->isEnabled(), savable);
        // Called directly, since a disabled button would swallow a click: validate() itself has to
        // refuse a blank name.
        sheet.validate();
        QCOMPARE(finished.count(), savable ? 1 : 0);
        // With " x " the sheet ends once and the item is named " x ", spaces kept; with three
        // spaces nothing ends and the name stays "Cat".
        QCOMPARE(item->name(), savable ? name : QStringLiteral("Cat"));
    }

    void cancelWritesNothing()
    {
        const auto item = sampleItem();
        KeywordEditItemWindowController sheet;
        sheet.setKeywordItem(item);
        QSignalSpy finished(&sheet, &QDialog::finished);
        field<QLineEdit>(&sheet, "valueTextField")->setText(QStringLiteral("Dog"));
        // Takes Feline out of the sheet's model only; after the cancel the item must still have
        // all four synonyms.
        sheet.synonymModel()->remove({0});
        field<QPushButton>(&sheet, "cancelButton")->click();
        QCOMPARE(finished.first().first().toInt(), int(QDialog::Rejected));
        QCOMPARE(item->name(), QStringLiteral("Cat"));
        QCOMPARE(item->synonyms().size(), 4);
    }

    void synonymsAreAddedDeletedAndEditedInPlace()
    {
        KeywordEditItemWindowController sheet;
        sheet.setKeywordItem(sampleItem());
        // Watches the model while rows change and turns a broken model rule, such as a row count
        // that does not match the announced change, into a test failure.
        QAbstractItemModelTester tester(sheet.synonymModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVERIFY(!field<QPushButton>(&sheet, "synonymAddButton")->isEnabled());
        field<QLineEdit>(&sheet, "synonymTextField")->setText(QStringLiteral("  "));
        QVERIFY(!field<QPushButton>(&sheet, "synonymAddButton")->isEnabled());
        field<QLineEdit>(&sheet, "synonymTextField")->setText(QStringLiteral("Tom"));
        // A row is selected before the add so that the checks below can show that adding clears
        // the selection, and with it the delete button.
        field<QListView>(&sheet, "synonymTableView")->selectionModel()->select(sheet.synonymModel()->index(0),
                                                        QItemSelectionModel::Select);
        field<QPushButton>(&sheet, "synonymAddButton")->click();
        QCOMPARE(sheet.synonymModel()->synonyms().last(), QStringLiteral("Tom"));
        QVERIFY(field<QLineEdit>(&sheet, "synonymTextField")->text().isEmpty());
        QVERIFY(!field<QListView>(&sheet, "synonymTableView")->selectionModel()->hasSelection());
        QVERIFY(!field<QPushButton>(&sheet, "synonymDeleteButton")->isEnabled());

        // The rows are now Feline, Kitty, Puss, Mog, Tom. Rows 1 and 3 are picked because they are
        // apart: once Kitty is gone, row 3 is Tom, so a removal going by outdated row numbers
        // would delete the wrong synonym.
        const QModelIndex kitty = sheet.synonymModel()->index(1);
        const QModelIndex mog = sheet.synonymModel()->index(3);
        field<QListView>(&sheet, "synonymTableView")->selectionModel()->select(kitty, QItemSelectionModel::Select);
        field<QListView>(&sheet, "synonymTableView")->selectionModel()->select(mog, QItemSelectionModel::Select);
        QVERIFY(field<QPushButton>(&sheet, "synonymDeleteButton")->isEnabled());
        field<QPushButton>(&sheet, "synonymDeleteButton")->click();
        QCOMPARE(sheet.synonymModel()->synonyms(), QStringList({"Feline", "Puss", "Tom"}));

        // An edited synonym may become empty.
        QVERIFY(sheet.synonymModel()->setData(sheet.synonymModel()->index(1), QString()));
        // Row 1 was Puss; emptied, it stays as a row and is not dropped from the list.
        QCOMPARE(sheet.synonymModel()->synonyms(), QStringList({"Feline", "", "Tom"}));
    }

    // Return in "New synonym" adds it and stays in the sheet (Enter too); Return in the name
    // field saves and ends the sheet.
    void returnAddsASynonymAndStays()
    {
        const auto item = sampleItem();
        QWidget window;
        window.resize(600, 500);
        window.show();
        auto* sheet = new KeywordEditItemWindowController(&window);
        // The sheet deletes itself once closed, so after the Return that saves, only the spy and
        // the item are read.
        sheet->setAttribute(Qt::WA_DeleteOnClose);
        sheet->setKeywordItem(item);
        QSignalSpy finished(sheet, &QDialog::finished);
        sheet->open();
        // Key presses need a sheet that is really on screen and can take the focus.
        QVERIFY(QTest::qWaitForWindowExposed(sheet));
        auto* synonym = field<QLineEdit>(sheet, "synonymTextField");
        synonym->setFocus();
        QTest::keyClicks(synonym, QStringLiteral("Tom"));
        QTest::keyClick(synonym, Qt::Key_Return);
        QTest::keyClicks(synonym, QStringLiteral("Tibbles"));
        // Qt has separate codes for the main Return key and the keypad's Enter, so both are
        // pressed.
        QTest::keyClick(synonym, Qt::Key_Enter);
        QCOMPARE(finished.count(), 0);
        QVERIFY(sheet->isVisible());
        // mid(4) skips the sample's own four synonyms and leaves the added ones, in the order
        // typed.
        QCOMPARE(sheet->synonymModel()->synonyms().mid(4), (QStringList{u"Tom"_qs, u"Tibbles"_qs}));
        QVERIFY(synonym->text().isEmpty());
        QCOMPARE(item->synonyms().size(), 4);
        // Return with nothing typed adds nothing and still stays.
        QTest::keyClick(synonym, Qt::Key_Return);
        QCOMPARE(finished.count(), 0);
        QCOMPARE(sheet->synonymModel()->synonyms().size(), 6);

        auto* value = field<QLineEdit>(sheet, "valueTextField");
        value->setFocus();
        QTest::keyClick(value, Qt::Key_Return);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.first().first().toInt(), int(QDialog::Accepted));
        QCOMPARE(item->synonyms().mid(4), (QStringList{u"Tom"_qs, u"Tibbles"_qs}));
    }

    void synonymDrops_data()
    {
        QTest::addColumn<QList<int>>("dragged");
        QTest::addColumn<int>("row");
        // True drops on the row itself, false drops between rows, in front of the given one.
        QTest::addColumn<bool>("ontoRow");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QStringList>("result");
        const QStringList unchanged{"Feline", "Kitty", "Puss", "Mog"};
        // Feline and Puss leave rows 0 and 2, Kitty and Mog close up, and the two land at the end,
        // since row 4 counts the rows as they were before the move.
        QTest::newRow("two rows down, in their order") << QList<int>{0, 2} << 4 << false << true
                                                       << QStringList{"Kitty", "Mog", "Feline", "Puss"};
        QTest::newRow("one row up") << QList<int>{3} << 1 << false << true << QStringList{"Feline", "Mog", "Kitty", "Puss"};
        // Qt passes row -1 without a parent for a drop on the empty area; it counts as a drop at
        // the end.
        QTest::newRow("below the rows") << QList<int>{0} << -1 << false << true
                                        << QStringList{"Kitty", "Puss", "Mog", "Feline"};
        QTest::newRow("onto a row") << QList<int>{0} << 2 << true << false << unchanged;
    }

    void synonymDrops()
    {
        QFETCH(QList<int>, dragged);
        QFETCH(int, row);
        QFETCH(bool, ontoRow);
        QFETCH(bool, accepted);
        QFETCH(QStringList, result);
        KeywordEditItemWindowController sheet;
        sheet.setKeywordItem(sampleItem());
        KeywordSynonymListModel* model = sheet.synonymModel();
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QModelIndexList indexes;
        for (int at : dragged)
            indexes << model->index(at);
        // Qt keeps a persistent index valid only if the model announces a move. Removing and
        // inserting the row again, or resetting the model, would leave it invalid.
        const QPersistentModelIndex first = indexes.first();
        const QString firstText = first.data().toString();
        // mimeData() hands over a new object that the caller has to delete.
        std::unique_ptr<QMimeData> data(model->mimeData(indexes));
        // Qt tells a drop onto a row by row -1 with that row as parent, and a drop between rows by
        // the row number with no parent.
        const bool dropped = ontoRow ? model->dropMimeData(data.get(), Qt::MoveAction, -1, 0, model->index(row))
                                     : model->dropMimeData(data.get(), Qt::MoveAction, row, 0, {});
        QCOMPARE(dropped, accepted);
        QCOMPARE(model->synonyms(), result);
        // An index kept on a dragged row follows it.
        QCOMPARE(first.data().toString(), firstText);
    }

    void rowsFromAnotherListAreRefused()
    {
        KeywordEditItemWindowController sheet;
        KeywordEditItemWindowController other;
        sheet.setKeywordItem(sampleItem());
        other.setKeywordItem(sampleItem());
        // Both lists hold the same texts, so the refusal can rest only on which list the drag came
        // from.
        std::unique_ptr<QMimeData> data(other.synonymModel()->mimeData({other.synonymModel()->index(0)}));
        QVERIFY(!sheet.synonymModel()->canDropMimeData(data.get(), Qt::MoveAction, 2, 0, {}));
        // A view asks canDropMimeData() while dragging and calls dropMimeData() on release, so
        // both have to refuse.
        QVERIFY(!sheet.synonymModel()->dropMimeData(data.get(), Qt::MoveAction, 2, 0, {}));
    }

    void changesMadeElsewhereReloadTheFields()
    {
        const auto item = sampleItem();
        KeywordEditItemWindowController sheet;
        sheet.setKeywordItem(item);
        field<QLineEdit>(&sheet, "valueTextField")->setText(QStringLiteral("Unsaved"));
        // A change to an unrelated item must leave the sheet's unsaved text alone.
        KeywordItem(QStringLiteral("Other")).setName(QStringLiteral("Another item"));
        QCOMPARE(field<QLineEdit>(&sheet, "valueTextField")->text(), QStringLiteral("Unsaved"));
        item->setSynonyms({QStringLiteral("Only")});
        // Only the synonyms were changed, yet the name is reloaded too: a change to the sheet's
        // own item replaces every pending edit.
        QCOMPARE(field<QLineEdit>(&sheet, "valueTextField")->text(), QStringLiteral("Cat"));
        QCOMPARE(sheet.synonymModel()->synonyms(), QStringList{QStringLiteral("Only")});
    }
};

// The Q_OBJECT class is defined in this source file, so its moc output has to be included after
// the class.
QTEST_MAIN(KeywordEditItemWindowControllerTest)
#include "KeywordEditItemWindowControllerTest.moc"
