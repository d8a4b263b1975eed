/*
 * Runs the keyword manager window against a real library file in a temporary folder: commands,
 * edit sheet, outline, row menus, import, export and saving. Tests act through the window's
 * QActions, widgets or drag data, then compare three places that have to agree: the KeywordManager
 * in memory, the outline model and the stored JSON, which a second KeywordManager reads back.
 * Trees are written as text, "A(A1),B" being A with child A1, followed by B. Adding, renaming,
 * moving and importing store at once; deleting only marks the library, which is stored when the
 * window is deactivated or closed.
 */
#include "keywordmodel/KeywordOutlineModel.h"
#include "keywords/KeywordEditItemWindowController.h"
#include "keywords/KeywordManagerWindowController.h"
#include "support/ui/CommandLookup.h"
#include "keywords/KeywordOutlineViewController.h"
#include "platform/brisa/ui/DynamicToolbar.h"
#include "support/TestEnvironment.h"
#include "widgets/TextLocalizer.h"
#include "widgets/cells/FileButtonTableCellView.h"
#include "widgets/cells/FileTextTableCellView.h"
#include "keywords/KeywordManagerCommand.h"

#include "KeywordTestSupport.h"
#include "support/ui/WidgetDriver.h"
#include "support/ui/LookAt.h"

#include <QAction>
#include <QCheckBox>
#include <QFileDialog>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTreeView>
#include <QtTest>

using corvelle::KeywordEditItemWindowController;
using corvelle::KeywordManagerWindowController;
using corvelle::KeywordOutlineModel;
using halvex::KeywordItemPtr;
using halvex::KeywordManager;
using keywordtest::describe;
using keywordtest::find;
using keywordtest::tree;

namespace {

// A widget of the sheet's form, by its name.
template<class Widget>
Widget* field(const QWidget* sheet, const char* name)
{
    return corvelle::test::WidgetDriver::child<Widget>(sheet, QString::fromLatin1(name));
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, just like an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The alert shown over the window now, if any.
QMessageBox* alertOf(QWidget* window)
{
    // A dismissed box may remain a child until it is deleted, so only visible ones count.
    for (QMessageBox* box : window->findChildren<QMessageBox*>()) {
        if (box->isVisible())
            return box;
    }
    // A box made without the window as parent is not among its children, so the application's
    // top-level widgets are searched as well.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(top); box && box->isVisible())
            return box;
    }
    return nullptr;
}

} // namespace

// Holds a folder, a manager and a window made anew for each test or data row. Helpers find
// commands, keywords and toolbar items by name, and run the edit sheet from opening to closing.
class KeywordManagerWindowControllerTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder_;
    // The window is built on the manager, whose file lies in the folder. Members are destroyed in
    // reverse order, so the window goes first and the folder last.
    std::unique_ptr<KeywordManager> manager_;
    std::unique_ptr<KeywordManagerWindowController> window_;

    QAction* command(corvelle::CommandHandle name) const
    {
        // Gives the window's own QAction, so enabled states and triggers are those of its menus.
        return corvelle::test::commandAction(window_->commandActions(), name);
    }

    // The file does not exist until the first save; some tests check for its absence to show that
    // nothing was stored.
    QString libraryPath() const { return folder_->filePath(QStringLiteral("Keywords.json")); }
    KeywordItemPtr item(const QString& name) const { return find(manager_->items(), name); }

    bool isEnabled(corvelle::CommandHandle name) const { return command(name)->isEnabled(); }

    bool toolbarItemEnabled(const QString& label) const
    {
        for (brisa::DynamicToolbarItem* item : window_->dynamicToolbar().displayedItems()) {
            if (item->label() == label)
                return item->isEnabled();
        }
        // Ends the whole run, so that a label that is not found cannot pass for a disabled item.
        // As qFatal does not return, no value is needed after it.
        qFatal("no toolbar item %s", qPrintable(label));
    }

    // Opens the sheet with the command, fills its name, and ends it with Save or Cancel.
    void runSheet(corvelle::CommandHandle command, const QString& name, bool save)
    {
        // The parameter hides the member function of the same name, hence this->.
        this->command(command)->trigger();
        KeywordEditItemWindowController* sheet = window_->editItemWindowController();
        // In a helper QVERIFY leaves only the helper: the failure is recorded, but the calling
        // test goes on.
        QVERIFY(sheet);
        QTRY_VERIFY(sheet->isVisible());
        field<QLineEdit>(sheet, "valueTextField")->setText(name);
        QTest::mouseClick(save ? field<QPushButton>(sheet, "validateButton") : field<QPushButton>(sheet, "cancelButton"), Qt::LeftButton);
        // Waits until the window has let go of the sheet; while one is open, creating and editing
        // are disabled, so a second call right away would find no sheet of its own.
        QTRY_VERIFY(!window_->editItemWindowController());
    }

    // What the library's file holds once the window lost the focus (and saved what was marked).
    QString storedAfterDeactivation()
    {
        // The event is sent straight to the window, so the save has run when sendEvent returns,
        // and no real focus change is needed.
        QEvent deactivate(QEvent::WindowDeactivate);
        QApplication::sendEvent(window_.get(), &deactivate);
        // A second manager on the same path shows what is on disk, not what the window's manager
        // holds. With no file the result is an empty string.
        KeywordManager stored(libraryPath());
        stored.load();
        return describe(stored.items());
    }

private Q_SLOTS:
    void init()
    {
        folder_ = std::make_unique<QTemporaryDir>();
        manager_ = std::make_unique<KeywordManager>(libraryPath());
        // Set before the window exists, so it is the starting state and not an edit:
        // cancelledCreationAddsNothing expects no library file even after deactivation.
        manager_->setItems(tree(QStringLiteral("A(A1),B")));
        window_ = std::make_unique<KeywordManagerWindowController>(*manager_);
        window_->show();
        window_->activateWindow();
        // Key presses and focus, as in the Delete key test, need an active window.
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    }

    void cleanup()
    {
        // The same order as the members' destruction: the window may still use the manager while
        // it is being torn down.
        window_.reset();
        manager_.reset();
        folder_.reset();
    }

    void createsUnderTheCurrentItemOrAtTheTop()
    {
        // Nothing is current yet, so the keyword goes to the end of the top level.
        runSheet(corvelle::KeywordManagerCommand::createKeyword, QStringLiteral("Top"), true);
        QCOMPARE(describe(manager_->items()), QStringLiteral("A(A1),B,Top"));
        QCOMPARE(storedAfterDeactivation(), QStringLiteral("A(A1),B,Top"));

        // With A current the new keyword becomes A's last child, after A1.
        manager_->setCurrentItem(item(QStringLiteral("A")));
        runSheet(corvelle::KeywordManagerCommand::createKeyword, QStringLiteral("A2"), true);
        QCOMPARE(describe(manager_->items()), QStringLiteral("A(A1,A2),B,Top"));
        // The outline's model has to show the same tree as the manager.
        QCOMPARE(describe(*window_->outlineViewController()->model()), QStringLiteral("A(A1,A2),B,Top"));
    }

    void keywordMadeUnderADeletedParentIsKept()
    {
        // The sheet is opened to make a child of B, and B is deleted before it is saved.
        manager_->setCurrentItem(item(QStringLiteral("B")));
        command(corvelle::KeywordManagerCommand::createKeyword)->trigger();
        KeywordEditItemWindowController* sheet = window_->editItemWindowController();
        QVERIFY(sheet);
        // Deleting stays possible while the sheet is open.
        window_->deleteItem(item(QStringLiteral("B")));
        field<QLineEdit>(sheet, "valueTextField")->setText(QStringLiteral("Orphan"));
        sheet->validate();
        QTRY_VERIFY(!window_->editItemWindowController());
        // With its parent gone the keyword goes to the end of the top level and is not lost.
        QCOMPARE(describe(manager_->items()), QStringLiteral("A(A1),Orphan"));
    }

    void cancelledCreationAddsNothing()
    {
        runSheet(corvelle::KeywordManagerCommand::createKeyword, QStringLiteral("Never"), false);
        QCOMPARE(describe(manager_->items()), QStringLiteral("A(A1),B"));
        // Deactivation would have stored any marked change, so an absent file afterwards shows
        // that cancelling marked nothing.
        QCOMPARE(storedAfterDeactivation(), QString());
        QVERIFY(!QFile::exists(libraryPath()));
    }

    void editingRenamesTheRowInPlace()
    {
        manager_->setCurrentItem(item(QStringLiteral("B")));
        // A model reset would make the view forget its expanded rows and selection, so a rename
        // has to be announced as a change of its row.
        QSignalSpy resets(window_->outlineViewController()->model(), &QAbstractItemModel::modelReset);
        runSheet(corvelle::KeywordManagerCommand::editKeyword, QStringLiteral("Bee"), true);
        QCOMPARE(describe(manager_->items()), QStringLiteral("A(A1),Bee"));
        QCOMPARE(manager_->currentItem()->name(), QStringLiteral("Bee"));
        QCOMPARE(storedAfterDeactivation(), QStringLiteral("A(A1),Bee"));
        QCOMPARE(resets.count(), 0);
    }

    void deletingTheCurrentItemDisablesWhatNeedsOne()
    {
        manager_->setCurrentItem(item(QStringLiteral("A")));
        const QString edit = corvelle::localizedString(QStringLiteral("KeywordManagerWindowToolbarEdit"));
        const QString remove = corvelle::localizedString(QStringLiteral("KeywordManagerWindowToolbarDelete"));
        for (const corvelle::CommandHandle command : QList<corvelle::CommandHandle>{
                 corvelle::KeywordManagerCommand::editKeyword, corvelle::KeywordManagerCommand::deleteKeywords,
                 corvelle::KeywordManagerCommand::exportKeywords})
            QVERIFY(isEnabled(command));
        QVERIFY(toolbarItemEnabled(edit) && toolbarItemEnabled(remove));
        // Making A current through the manager also selects its row in the outline.
        QCOMPARE(window_->outlineViewController()->outlineView()->selectionModel()->selectedRows().size(), 1);

        // The Delete key, as the user presses it in the outline.
        window_->outlineViewController()->outlineView()->setFocus();
        QTest::keyClick(window_->outlineViewController()->outlineView(), Qt::Key_Delete);
        // Deleting A takes its child A1 along, and no neighbour becomes current in its place.
        QCOMPARE(describe(manager_->items()), QStringLiteral("B"));
        QCOMPARE(manager_->currentItem(), nullptr);
        // The deletion is only marked here; it is stored at the next deactivation or close.
        QVERIFY(window_->itemsShouldBeSaved());
        for (const corvelle::CommandHandle command : QList<corvelle::CommandHandle>{
                 corvelle::KeywordManagerCommand::editKeyword, corvelle::KeywordManagerCommand::deleteKeywords,
                 corvelle::KeywordManagerCommand::exportKeywords})
            QVERIFY(!isEnabled(command));
        QVERIFY(!toolbarItemEnabled(edit) && !toolbarItemEnabled(remove));
        // These two need no current keyword and stay available.
        QVERIFY(isEnabled(corvelle::KeywordManagerCommand::createKeyword)
                && isEnabled(corvelle::KeywordManagerCommand::importKeywords));
    }

    void outlineSelectionIsTheCurrentItem()
    {
        QTreeView* view = window_->outlineViewController()->outlineView();
        KeywordOutlineModel* model = window_->outlineViewController()->model();
        // A1 has to be visible to be selected and made current; collapsing A further down shows
        // what happens when it is hidden.
        view->expandAll();
        corvelle::test::lookAt(view, QStringLiteral("keyword-outline"));
        // Several rows selected: the first in the outline is current.
        view->selectionModel()->select(model->indexOf(item(QStringLiteral("B")).get()),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
        view->selectionModel()->select(model->indexOf(item(QStringLiteral("A1")).get()),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // B was selected first and A1 second, but A1 stands above B in the outline, so position
        // decides and not the order of selecting.
        QCOMPARE(manager_->currentItem(), item(QStringLiteral("A1")));

        // Made current elsewhere: its row is selected.
        manager_->setCurrentItem(item(QStringLiteral("B")));
        // The two rows selected before are replaced by B's row, not added to.
        QCOMPARE(view->selectionModel()->selectedRows(), QModelIndexList{model->indexOf(item(QStringLiteral("B")).get())});

        // A collapse that hides the current item clears it.
        manager_->setCurrentItem(item(QStringLiteral("A1")));
        view->collapse(model->indexOf(item(QStringLiteral("A")).get()));
        // The selection does not move up to A; nothing is current.
        QCOMPARE(manager_->currentItem(), nullptr);
        QVERIFY(view->selectionModel()->selectedRows().isEmpty());

        // A removal made through the manager takes the row and the current item with it.
        manager_->setCurrentItem(item(QStringLiteral("B")));
        // Goes round the window's delete command, so the outline has to follow the manager's own
        // notice of the removal.
        manager_->removeItem(item(QStringLiteral("B")).get());
        QCOMPARE(manager_->currentItem(), nullptr);
        QVERIFY(view->selectionModel()->selectedRows().isEmpty());
    }

    void rowMenuActsOnItsOwnRow()
    {
        manager_->setCurrentItem(item(QStringLiteral("B")));
        const KeywordItemPtr a1 = item(QStringLiteral("A1"));
        // Preparing the menu for A1 points the shared commands at A1, although B is current.
        QMenu* menu = window_->contextMenu(a1);
        QAction* remove = command(corvelle::KeywordManagerCommand::deleteKeywords);
        QVERIFY(menu->actions().contains(remove));
        remove->trigger();
        QCOMPARE(describe(manager_->items()), QStringLiteral("A,B"));
        // The row's command leaves the current keyword alone.
        QCOMPARE(manager_->currentItem(), item(QStringLiteral("B")));

        // Back to the current item once the menu is done.
        QVERIFY(isEnabled(corvelle::KeywordManagerCommand::exportKeywords));
        // A menu over no row offers nothing to delete, even though B is still current.
        window_->contextMenu(nullptr);
        QVERIFY(!isEnabled(corvelle::KeywordManagerCommand::deleteKeywords));
        QVERIFY(isEnabled(corvelle::KeywordManagerCommand::createKeyword));

        // With a sheet open, creating and editing wait; deleting does not.
        window_->contextMenu(item(QStringLiteral("A")));
        command(corvelle::KeywordManagerCommand::editKeyword)->trigger();
        QVERIFY(window_->editItemWindowController());
        window_->contextMenu(item(QStringLiteral("B")));
        QVERIFY(!isEnabled(corvelle::KeywordManagerCommand::createKeyword));
        QVERIFY(!isEnabled(corvelle::KeywordManagerCommand::editKeyword));
        QVERIFY(isEnabled(corvelle::KeywordManagerCommand::deleteKeywords));
        // Ends the sheet opened for A, and the next line waits until it is gone, so that cleanup
        // does not meet an open sheet.
        window_->editItemWindowController()->cancel();
        QTRY_VERIFY(!window_->editItemWindowController());
    }

    // Each column's cell reads its own row's keyword, and follows a change of that keyword.
    void cellsShowTheirRowsKeyword()
    {
        QTreeView* view = window_->outlineViewController()->outlineView();
        KeywordOutlineModel* model = window_->outlineViewController()->model();
        const KeywordItemPtr b = item(QStringLiteral("B"));
        // Asks each column's delegate for its text without painting anything; b is captured by
        // reference and read anew at each call.
        const auto texts = [view, model, &b] {
            QStringList shown;
            // The columns before MoreColumn show text; MoreColumn holds the action button.
            for (int column = 0; column < KeywordOutlineModel::MoreColumn; ++column) {
                auto* cell = qobject_cast<corvelle::FileTextTableCellView*>(view->itemDelegateForColumn(column));
                // A column with another kind of delegate gives a text that fails the comparison,
                // in place of a null pointer being used.
                shown << (cell ? cell->text(model->indexOf(b.get(), column)) : QStringLiteral("no text cell"));
            }
            return shown;
        };
        const QString yes = corvelle::localizedString(QStringLiteral("KeywordStateYes"));
        const QString no = corvelle::localizedString(QStringLiteral("KeywordStateNo"));
        // The first column is the name, the third follows isPerson and the fourth counts the
        // synonyms, as the second comparison shows.
        QCOMPARE(texts(), QStringList({QStringLiteral("B"), no, no, QStringLiteral("0")}));

        QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
        QSignalSpy resets(model, &QAbstractItemModel::modelReset);
        b->setName(QStringLiteral("Bee"));
        b->setIsPerson(true);
        b->setSynonyms({QStringLiteral("bumble"), QStringLiteral("honey")});
        QCOMPARE(texts(), QStringList({QStringLiteral("Bee"), no, yes, QStringLiteral("2")}));
        QCOMPARE(resets.count(), 0);
        QVERIFY(!changed.isEmpty());
        // Every change announced has to start at B's row; touching other rows would mean needless
        // redrawing or a wrong index.
        for (const QList<QVariant>& change : changed)
            QCOMPARE(KeywordOutlineModel::itemOf(change.first().toModelIndex()), b);
    }

    // The row's action button opens the outline's menu for that row: its Delete removes that
    // row's keyword, not the current one.
    void actionButtonActsOnItsOwnRow()
    {
        QTreeView* view = window_->outlineViewController()->outlineView();
        KeywordOutlineModel* model = window_->outlineViewController()->model();
        manager_->setCurrentItem(item(QStringLiteral("A")));
        const QModelIndex button = model->indexOf(item(QStringLiteral("B")).get(), KeywordOutlineModel::MoreColumn);
        // The row has to be in view, or its rectangle would lie outside the area that can be
        // clicked.
        view->scrollTo(button);
        const QRect cell = view->visualRect(button);
        QVERIFY(cell.isValid());
        // Item rectangles are in the viewport's coordinates, so the click goes to the viewport and
        // not to the view.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          corvelle::FileButtonTableCellView::buttonRect(cell).center());
        QMenu* shown = nullptr;
        // The window owns hidden menus too, so the visible one is looked for. This runs after the
        // click has returned, so the menu must open without blocking.
        for (QMenu* candidate : window_->findChildren<QMenu*>()) {
            if (candidate->isVisible())
                shown = candidate;
        }
        QVERIFY(shown);
        QVERIFY(shown->actions().contains(command(corvelle::KeywordManagerCommand::deleteKeywords)));
        // Triggered before the menu is hidden, while the command still stands for B's row.
        command(corvelle::KeywordManagerCommand::deleteKeywords)->trigger();
        shown->hide();
        QCOMPARE(describe(manager_->items()), QStringLiteral("A(A1)"));
        QCOMPARE(manager_->currentItem(), item(QStringLiteral("A")));
        QVERIFY(window_->itemsShouldBeSaved());
    }

    // Each edit of a row is stored as soon as it ends, with the window still active: what the
    // list shows survives a crash.
    void rowEditsAreStoredWhenTheyEnd_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("stored");
        QTest::newRow("add") << "add" << "A(A1),B,Top";
        QTest::newRow("rename") << "rename" << "A(A1),Bee";
        // B dropped on A becomes A's first child, ahead of A1.
        QTest::newRow("move") << "move" << "A(B,A1)";
    }

    void rowEditsAreStoredWhenTheyEnd()
    {
        QFETCH(QString, edit);
        QFETCH(QString, stored);
        if (edit == QLatin1String("add")) {
            runSheet(corvelle::KeywordManagerCommand::createKeyword, QStringLiteral("Top"), true);
        } else if (edit == QLatin1String("rename")) {
            manager_->setCurrentItem(item(QStringLiteral("B")));
            runSheet(corvelle::KeywordManagerCommand::editKeyword, QStringLiteral("Bee"), true);
        } else {
            KeywordOutlineModel* model = window_->outlineViewController()->model();
            std::unique_ptr<QMimeData> data(model->mimeData({model->indexOf(item(QStringLiteral("B")).get())}));
            // Row -1 with A as parent is Qt's form for a drop onto A itself.
            QVERIFY(model->dropMimeData(data.get(), Qt::MoveAction, -1, 0, model->indexOf(item(QStringLiteral("A")).get())));
        }
        QCOMPARE(describe(manager_->items()), stored);
        // Reads the file with a new manager at each call, so that repeated tries see the latest
        // state on disk.
        const auto onDisk = [this] {
            KeywordManager library(libraryPath());
            library.load();
            return describe(library.items());
        };
        // No deactivation is sent, so the write can come only from the edit itself. It may follow
        // a little later, hence the repeated tries.
        QTRY_COMPARE(onDisk(), stored);
        // The mark is polled separately, as it may be cleared only after the file can be read.
        QTRY_VERIFY(!window_->itemsShouldBeSaved());
    }

    // A library that cannot be stored is told once while its alert is up, however many edits
    // end meanwhile; it stays marked, and the edit after the alert stores it.
    void failedStoreIsToldOnceAndTriedAgain()
    {
        const QString blocked = folder_->filePath(QStringLiteral("blocked"));
        QFile blocker(blocked);
        // An empty file takes the place of the folder the library needs, so storing below it fails
        // until the file is removed.
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        KeywordManager manager(blocked + QStringLiteral("/Keywords.json"));
        manager.setItems(tree(QStringLiteral("X,Y")));
        // Declared after its manager, so it is destroyed before it.
        KeywordManagerWindowController window(manager);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const auto drop = [&](const QString& moved, const QString& onto) {
            KeywordOutlineModel* model = window.outlineViewController()->model();
            std::unique_ptr<QMimeData> data(model->mimeData({model->indexOf(find(manager.items(), moved).get())}));
            // Onto a keyword, as its first child; onto nothing, as the first top-level keyword.
            const QModelIndex parent = onto.isEmpty() ? QModelIndex() : model->indexOf(find(manager.items(), onto).get());
            return model->dropMimeData(data.get(), Qt::MoveAction, 0, 0, parent);
        };
        // Counts by object name over all widgets, whatever their parent, so a second alert could
        // not go unnoticed.
        const auto shownAlerts = [&] {
            int shown = 0;
            for (QWidget* widget : QApplication::allWidgets())
                shown += widget->isVisible() && widget->objectName() == QLatin1String("KeywordSaveDidFail");
            return shown;
        };
        // Makes X(Y), the first edit that cannot be stored.
        QVERIFY(drop(QStringLiteral("Y"), QStringLiteral("X")));
        QTRY_COMPARE(shownAlerts(), 1);
        // Moves Y back to the top level as its first keyword, giving Y,X; this second failure
        // happens while the alert is still up.
        QVERIFY(drop(QStringLiteral("Y"), QString()));
        QCOMPARE(describe(manager.items()), QStringLiteral("Y,X"));
        // That no second alert appears cannot be polled for, so it is given time to show up.
        QTest::qWait(100);
        QCOMPARE(shownAlerts(), 1);
        // The failed stores must not clear the mark, or later occasions would skip the unsaved
        // edits.
        QVERIFY(window.itemsShouldBeSaved());
        QMessageBox* alert = alertOf(&window);
        QVERIFY(alert);
        QVERIFY2(alert->informativeText().contains(blocked), qPrintable(alert->informativeText()));
        alert->accept();
        QTRY_COMPARE(shownAlerts(), 0);

        QVERIFY(QFile::remove(blocked));
        // Both failed edits and this one reach the disk together, since the whole tree is stored:
        // X(Y).
        QVERIFY(drop(QStringLiteral("Y"), QStringLiteral("X")));
        QTRY_VERIFY(!window.itemsShouldBeSaved());
        KeywordManager stored(blocked + QStringLiteral("/Keywords.json"));
        stored.load();
        QCOMPARE(describe(stored.items()), QStringLiteral("X(Y)"));
        QCOMPARE(shownAlerts(), 0);
    }

    // A file imported through the window's open panel is stored as soon as it is in, with no
    // change of focus to prompt it; exported again it gives the same file.
    void importIsStoredAtOnceAndExportGivesTheSameFile()
    {
        const QString fixture = corvelle::test::fixturePath(QStringLiteral("keywords.txt"));
        // Made before the command is triggered, as the import reports its end by signal.
        QSignalSpy imported(window_.get(), &KeywordManagerWindowController::importFinished);
        command(corvelle::KeywordManagerCommand::importKeywords)->trigger();
        QFileDialog* panel = nullptr;
        // The panel may appear only after some turns of the event loop, so it is looked up again
        // at each try; the null check comes before isVisible().
        QTRY_VERIFY((panel = window_->findChild<QFileDialog*>()) && panel->isVisible());
        panel->selectFile(fixture);
        // QFileDialog makes accept() protected while QDialog has it public; the call is virtual,
        // so the file dialog's own version still runs.
        static_cast<QDialog*>(panel)->accept();
        QVERIFY(imported.wait());
        QCOMPARE(manager_->items().size(), 3);
        // Checked without waiting: the store has to be done by the time importFinished is sent.
        QVERIFY(!window_->itemsShouldBeSaved());
        {
            KeywordManager stored(libraryPath());
            stored.load();
            QCOMPARE(stored.items().size(), 3);
            QCOMPARE(stored.items().last()->children().size(), manager_->items().last()->children().size());
        }
        const KeywordItemPtr places = manager_->items().last();
        QVERIFY(places->isHeader());
        // Synonyms outside ASCII have to survive both the import and the export compared below.
        QCOMPARE(places->children().at(2)->synonyms(), QStringList({QStringLiteral("Tōkyō"), QStringLiteral("Токио")}));

        // The export replaces an earlier file.
        const QString path = folder_->filePath(QStringLiteral("export.txt"));
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // Old content is put there so that an export adding to the file, and not replacing it,
        // would fail the comparison.
        old.write("an earlier export, longer than nothing\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n");
        old.close();
        // The export command needs a current keyword, so the imported header is made current
        // first.
        manager_->setCurrentItem(places);
        QSignalSpy exported(window_.get(), &KeywordManagerWindowController::exportFinished);
        window_->exportKeywords(path);
        QVERIFY(exported.wait());
        QVERIFY(!alertOf(window_.get()));
        // Compared byte for byte, so line ends and indentation count as well.
        QCOMPARE(contents(path), contents(fixture));
    }

    void badFilesAreReportedAndChangeNothing_data()
    {
        // No value means that no file is made; an empty array means a file of zero bytes. The two
        // have different reasons.
        QTest::addColumn<std::optional<QByteArray>>("bytes");
        QTest::addColumn<QString>("reason");
        QTest::newRow("malformed") << std::optional(QByteArray("Top\n\t\tToo deep\n")) << "Line 2";
        QTest::newRow("not UTF-8") << std::optional(QByteArray("Caf\xe9\n")) << "UTF-8";
        // The length is given because the bytes include a zero: without it the array would end
        // after 8 of the 12.
        QTest::newRow("random bytes") << std::optional(QByteArray("\x89PNG\r\n\x1a\n\0\xff\xfe\x80", 12)) << "UTF-8";
        QTest::newRow("empty") << std::optional(QByteArray()) << "holds no keyword";
        // Lines of nothing but whitespace make no keyword, so this counts as empty too.
        QTest::newRow("blank lines") << std::optional(QByteArray("\n\t\n   \r\n")) << "holds no keyword";
        QTest::newRow("missing") << std::optional<QByteArray>() << "No such file";
    }

    // Chosen in the window's open panel (a missing file, which the panel refuses, is handed
    // over as the desktop would): an alert names the file and the reason, and the library stays.
    void badFilesAreReportedAndChangeNothing()
    {
        QFETCH(std::optional<QByteArray>, bytes);
        QFETCH(QString, reason);
        // A leading dash, spaces and a letter outside ASCII have to reach both the file system and
        // the alert unchanged.
        const QString path = folder_->filePath(QStringLiteral("-bad import é.txt"));
        QSignalSpy imported(window_.get(), &KeywordManagerWindowController::importFinished);
        if (bytes) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(*bytes);
            file.close();
            command(corvelle::KeywordManagerCommand::importKeywords)->trigger();
            QFileDialog* panel = nullptr;
            QTRY_VERIFY((panel = window_->findChild<QFileDialog*>()) && panel->isVisible());
            panel->selectFile(path);
            static_cast<QDialog*>(panel)->accept();
        } else {
            window_->importKeywords(path);
        }
        // importFinished is sent after a failure too, so a single wait serves every row.
        QVERIFY(imported.wait());
        QMessageBox* alert = alertOf(window_.get());
        QVERIFY(alert);
        QCOMPARE(alert->objectName(), QStringLiteral("KeywordImportDidFail"));
        QVERIFY2(alert->informativeText().contains(path), qPrintable(alert->informativeText()));
        QVERIFY2(alert->informativeText().contains(reason), qPrintable(alert->informativeText()));
        alert->accept();
        QCOMPARE(describe(manager_->items()), QStringLiteral("A(A1),B"));
        // A failed import must not even mark the library, or the next deactivation would write it
        // for nothing.
        QVERIFY(!window_->itemsShouldBeSaved());
    }

    void failedExportKeepsTheOldFile()
    {
        // Where a folder is expected stands a file: nothing can be written below it.
        const QString notAFolder = folder_->filePath(QStringLiteral("exports"));
        QFile blocker(notAFolder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.write("old");
        blocker.close();
        manager_->setCurrentItem(item(QStringLiteral("A")));
        QSignalSpy exported(window_.get(), &KeywordManagerWindowController::exportFinished);
        // The path runs through an ordinary file, so nothing can be created there.
        window_->exportKeywords(notAFolder + QStringLiteral("/keywords.txt"));
        QVERIFY(exported.wait());
        QMessageBox* alert = alertOf(window_.get());
        QVERIFY(alert);
        QCOMPARE(alert->objectName(), QStringLiteral("KeywordExportDidFail"));
        QVERIFY(alert->informativeText().contains(notAFolder));
        alert->accept();
        // The file standing in the way keeps its content.
        QCOMPARE(contents(notAFolder), QByteArray("old"));

        // A name that cannot be replaced by a file (a folder holds it): the alert says once that
        // what was there is kept, and it is.
        const QString taken = folder_->filePath(QStringLiteral("taken.txt"));
        // A folder already has the target's name, so writing may get far, but the last step of
        // putting the file in place cannot succeed.
        QVERIFY(QDir().mkdir(taken));
        window_->exportKeywords(taken);
        // wait() sees only signals that arrive during the call, so the export has to finish from
        // the event loop and not within exportKeywords().
        QVERIFY(exported.wait());
        alert = alertOf(window_.get());
        QVERIFY(alert);
        QCOMPARE(alert->objectName(), QStringLiteral("KeywordExportDidFail"));
        QVERIFY2(alert->informativeText().contains(taken), qPrintable(alert->informativeText()));
        // Counted, not just searched for, so that the same assurance given twice would fail.
        QCOMPARE(alert->informativeText().count(QStringLiteral("left as it was")), 1);
        alert->accept();
        QVERIFY(QFileInfo(taken).isDir());
    }

    void savesOnDeactivationAndClose()
    {
        manager_->setCurrentItem(item(QStringLiteral("B")));
        command(corvelle::KeywordManagerCommand::deleteKeywords)->trigger();
        // Unlike the other row edits, a deletion is not written at once.
        QVERIFY(!QFile::exists(libraryPath()));
        QEvent deactivate(QEvent::WindowDeactivate);
        QApplication::sendEvent(window_.get(), &deactivate);
        QVERIFY(!window_->itemsShouldBeSaved());
        KeywordManager stored(libraryPath());
        stored.load();
        QCOMPARE(describe(stored.items()), QStringLiteral("A(A1)"));

        // Needs no current keyword: the one to delete is passed in.
        window_->deleteItem(item(QStringLiteral("A1")));
        window_->close();
        // Read directly after close(), so closing has to save before it returns. Loading again
        // replaces what this manager held.
        stored.load();
        QCOMPARE(describe(stored.items()), QStringLiteral("A"));
    }

    void failedSaveIsReportedAndKeepsTheChanges()
    {
        // A library whose folder cannot be made: a file stands in its place.
        const QString blocked = folder_->filePath(QStringLiteral("blocked"));
        QFile blocker(blocked);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        KeywordManager manager(blocked + QStringLiteral("/Keywords.json"));
        manager.setItems(tree(QStringLiteral("X")));
        KeywordManagerWindowController window(manager);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The delete command works on the current keyword, so X is made current first; the library
        // is empty afterwards.
        manager.setCurrentItem(manager.items().first());
        corvelle::test::commandAction(window.commandActions(), corvelle::KeywordManagerCommand::deleteKeywords)
            ->trigger();

        QEvent deactivate(QEvent::WindowDeactivate);
        QApplication::sendEvent(&window, &deactivate);
        // Looked for without waiting: the save is tried, and its failure shown, while the event is
        // being handled.
        QMessageBox* alert = alertOf(&window);
        QVERIFY(alert);
        QCOMPARE(alert->objectName(), QStringLiteral("KeywordSaveDidFail"));
        QVERIFY2(alert->informativeText().contains(blocked), qPrintable(alert->informativeText()));
        QVERIFY(window.itemsShouldBeSaved());
        alert->accept();

        // Once the folder can be made, the next occasion saves.
        QVERIFY(QFile::remove(blocked));
        // A result that tests false goes with a save that went through, as the checks below
        // confirm.
        QVERIFY(!window.saveItemsIfNeeded());
        KeywordManager stored(blocked + QStringLiteral("/Keywords.json"));
        stored.load();
        QVERIFY(stored.items().isEmpty());
        // An absent file would load as an empty library too, so the file itself has to be checked.
        QVERIFY(QFile::exists(blocked + QStringLiteral("/Keywords.json")));
    }
};

// Runs the private slots in turn, with init and cleanup around each test and each data row.
QTEST_MAIN(KeywordManagerWindowControllerTest)
#include "KeywordManagerWindowControllerTest.moc"
