/*
 * Operates the preset manager window through its commands, sheets, keys, drags and file panels,
 * and checks what becomes of the library. Apart from the failed-save test, a test seeds its
 * library with start(), which stores it and opens the window, then acts on the window or its
 * models. Results are compared in two forms: shown() describes the groups in memory and stored()
 * those a second manager reads from the file, so a change that was not saved appears as a
 * difference. Folder, manager and window are shared members, renewed around each test.
 */
#include "editing/EditingTestSupport.h"
#include "engine/halvex/libraries/PresetFile.h"
#include "engine/halvex/libraries/PresetManager.h"
#include "engine/halvex/places/Location.h"
#include "engine/halvex/tags/TagPasteboard.h"
#include "presets/PresetEditDescriptionWindowController.h"
#include "presets/PresetEditEditionWindowController.h"
#include "presets/PresetEditNameWindowController.h"
#include "presets/PresetEditionsModel.h"
#include "presets/PresetEditionsViewController.h"
#include "presets/PresetGroupsModel.h"
#include "presets/PresetGroupsViewController.h"
#include "presets/PresetManagerWindowController.h"
#include "presets/PresetsSettings.h"
#include "platform/brisa/core/UserDefaults.h"
#include "support/ui/CommandLookup.h"
#include "support/ui/LookAt.h"
#include "platform/brisa/ui/DynamicTouchBarItem.h"
#include "widgets/TextLocalizer.h"
#include "widgets/content/ContentValue.h"
#include "widgets/controls/RightClickOutlineView.h"
#include "widgets/controls/RightClickTableView.h"
#include "presets/PresetManagerCommand.h"

#include <QAbstractItemModelTester>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScreen>
#include <QtTest>

using namespace corvelle;
using halvex::PresetEdition;
using halvex::PresetGroup;
using halvex::PresetGroupPtr;
using halvex::PresetItem;
using halvex::PresetItemPtr;

namespace {

PresetItem::Entry entry(const char* tag, const QString& value)
{
    return PresetItem::Entry(ostrak::TagName::fromRawValue(QLatin1String(tag)),
                             PresetEdition::useCustomValue({value, halvex::PresetValueInsertion::replace}));
}

PresetItemPtr preset(const QString& name, const QList<PresetItem::Entry>& entries = {})
{
    return std::make_shared<PresetItem>(name, QString(), entries);
}

// Each preset gets one title entry whose value is its own name, so a preset "p" starts with one
// entry, and tests that add more count from there.
PresetGroupPtr group(const QString& name, const QStringList& presets)
{
    QList<PresetItemPtr> items;
    for (const QString& each : presets)
        items << preset(each, {entry("XMP-dc:Title", each)});
    return std::make_shared<PresetGroup>(name, QString(), items);
}

// The library as text: "group[preset,preset]" per group, "|" between groups.
QString describe(const QList<PresetGroupPtr>& groups)
{
    // Missing names print as nothing: "G[p,]" holds a named and an unnamed preset. "[]" can be an
    // empty unnamed group or an unnamed group with one unnamed preset, so where that matters a
    // test has to look at the preset itself.
    QStringList parts;
    for (const PresetGroupPtr& each : groups) {
        QStringList presets;
        for (const PresetItemPtr& item : each->presets())
            presets << item->name();
        parts << each->name() + QLatin1Char('[') + presets.join(QLatin1Char(',')) + QLatin1Char(']');
    }
    return parts.join(QLatin1Char('|'));
}

} // namespace

// The preset manager window over a library stored in a test folder: every command, sheet and
// drag changes the library as the user expects, and the library read back from its file shows
// the same; failing files and saves are reported with their reason.
class PresetManagerWindowControllerTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder_;
    // Members are destroyed in reverse order: the window goes before the manager it was given by
    // reference, and the folder goes last.
    std::unique_ptr<halvex::PresetManager> manager_;
    std::unique_ptr<PresetManagerWindowController> window_;

    // Looks the action up among the window's own, so window_ must exist before this is called.
    QAction* command(CommandHandle name) const
    {
        return corvelle::test::commandAction(window_->commandActions(), name);
    }

    QString libraryPath() const { return folder_->filePath(QStringLiteral("Presets.json")); }

    // The library as its file holds it now.
    QString stored() const
    {
        // A separate manager reads the file, so nothing kept in manager_ can hide a save that did
        // not happen.
        halvex::PresetManager reloaded(libraryPath());
        reloaded.load();
        return describe(reloaded.groups());
    }

    QString shown() const { return describe(manager_->groups()); }

    // Saves before the window opens, so that file and memory agree at the start and later
    // differences come from the test's own actions. A failed QVERIFY here leaves only this helper,
    // not the test that called it.
    void start(const QList<PresetGroupPtr>& groups)
    {
        manager_->insertGroups(groups, 0);
        manager_->save();
        window_ = std::make_unique<PresetManagerWindowController>(*manager_);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }

    PresetGroupPtr groupAt(int index) const { return manager_->groups().at(index); }
    PresetItemPtr presetAt(int groupIndex, int index) const { return groupAt(groupIndex)->presets().at(index); }

    void select(const QList<halvex::EquatableObjectPtr>& objects) { manager_->setSelectedObjects(objects); }

    // Waits for a message box by object name. The retry macro contains a plain return, which a
    // function returning a pointer cannot hold, so it runs inside a lambda; after a timeout the
    // failure is recorded and the result is null.
    QMessageBox* alert(const QString& stem) const
    {
        QMessageBox* box = nullptr;
        [&] { QTRY_VERIFY((box = window_->findChild<QMessageBox*>(stem)) != nullptr); }();
        return box;
    }

    // Finds the sheet by its class and waits until it is visible. The lambda serves the same
    // purpose as in alert().
    template<class Sheet>
    Sheet* openSheet() const
    {
        Sheet* sheet = nullptr;
        [&] { QTRY_VERIFY((sheet = window_->findChild<Sheet*>()) && sheet->isVisible()); }();
        return sheet;
    }

    // A test calls this before it opens another sheet, since the window takes only one at a time
    // and would ignore the next request.
    void waitForNoSheet() const
    {
        QTRY_VERIFY(!window_->editWindowController());
    }

private Q_SLOTS:
    // Runs before every test function and every data row. The folder comes first because
    // libraryPath() reads it; the library file does not exist until something saves.
    void init()
    {
        folder_ = std::make_unique<QTemporaryDir>();
        manager_ = std::make_unique<halvex::PresetManager>(libraryPath());
    }

    // The window refers to the manager, so it has to go first.
    void cleanup()
    {
        window_.reset();
        manager_.reset();
    }

    void modelsPassTheModelTester()
    {
        start({group(QStringLiteral("A"), {QStringLiteral("a1"), QStringLiteral("a2")}), group(QStringLiteral("B"), {})});
        // Both testers listen to their model's signals for the rest of the test, so the commands
        // below need few checks of their own: wrongly announced insertions or removals are
        // reported as test failures.
        QAbstractItemModelTester groups(window_->groupsViewController()->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester editions(window_->editionsViewController()->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        select({presetAt(0, 1)});
        command(PresetManagerCommand::duplicateItem)->trigger();
        command(PresetManagerCommand::createGroup)->trigger();
        command(PresetManagerCommand::deleteItem)->trigger();
        presetAt(0, 0)->setName(QStringLiteral("renamed"));
        // The inner index is the first group and the outer one its first preset, so the rename
        // must reach the model through the tree.
        QCOMPARE(window_->groupsViewController()->model()->index(0, 0, window_->groupsViewController()->model()->index(0, 0)).data().toString(),
                 QStringLiteral("renamed"));
    }

    // Creating, duplicating and deleting, each saved at once.
    void libraryCommands()
    {
        // An empty library shows the placeholder, counts zero presets and has nothing to delete.
        start({});
        QVERIFY(window_->placeholderView()->isVisible());
        QVERIFY(window_->windowTitle().endsWith(localizedString(QStringLiteral("PresetManagerPresetCount"), {0})));
        QVERIFY(!command(PresetManagerCommand::deleteItem)->isEnabled());

        command(PresetManagerCommand::createPreset)->trigger();
        // With no group to put it in, the preset brings an unnamed group along. "[]" alone could
        // also mean an empty group; the next check, which fetches the preset, settles it.
        QCOMPARE(shown(), QStringLiteral("[]"));
        QCOMPARE(manager_->selectedObjects(), QList<halvex::EquatableObjectPtr>{presetAt(0, 0)});
        QVERIFY(!window_->placeholderView()->isVisible());
        // Both get names so that the descriptions below can tell them from the unnamed objects
        // created next.
        presetAt(0, 0)->setName(QStringLiteral("p"));
        groupAt(0)->setName(QStringLiteral("G"));

        command(PresetManagerCommand::createGroup)->trigger();
        // Creating a group leaves the preset selected, and that is why the next preset goes into
        // "G" and not into the new group.
        QCOMPARE(manager_->selectedObjects(), QList<halvex::EquatableObjectPtr>{presetAt(0, 0)});
        // The new preset goes last in the selected preset's group.
        command(PresetManagerCommand::createPreset)->trigger();
        QCOMPARE(shown(), QStringLiteral("G[p,]|[]"));
        QCOMPARE(stored(), shown());

        // The group and a preset inside it are both selected. The preset is copied once, as part
        // of its group: the result is a second "G[p,]" and not a further "p" in the first.
        select({groupAt(0), presetAt(0, 0)});
        command(PresetManagerCommand::duplicateItem)->trigger();
        QCOMPARE(shown(), QStringLiteral("G[p,]|G[p,]|[]"));
        // Selected alone, a preset is copied within its group, right beside the original: "G[p,]"
        // becomes "G[p,p,]".
        select({presetAt(0, 0)});
        command(PresetManagerCommand::duplicateItem)->trigger();
        QCOMPARE(shown(), QStringLiteral("G[p,p,]|G[p,]|[]"));
        // The copy must be an object of its own with equal entries; a shared object would let an
        // edit of one change both.
        QVERIFY(presetAt(0, 0) != presetAt(0, 1));
        QCOMPARE(presetAt(0, 0)->entries(), presetAt(0, 1)->entries());

        // Groups and a preset from another group are deleted in one go: the first group loses its
        // second "p", the other two groups vanish, and "G[p,]" remains.
        select({groupAt(1), groupAt(2), presetAt(0, 1)});
        command(PresetManagerCommand::deleteItem)->trigger();
        QCOMPARE(shown(), QStringLiteral("G[p,]"));
        QCOMPARE(stored(), shown());
        // The unnamed preset counts too, which makes two.
        QVERIFY(window_->windowTitle().endsWith(localizedString(QStringLiteral("PresetManagerPresetCount"), {2})));
    }

    void nameAndDescriptionSheets()
    {
        start({group(QStringLiteral("G"), {QStringLiteral("p")})});
        const PresetItemPtr item = presetAt(0, 0);
        select({item});

        window_->editProperty(PresetEditableProperty::Kind::presetName);
        auto* nameSheet = openSheet<PresetEditNameWindowController>();
        // The sheet opens with the preset's present name in its field.
        QCOMPARE(nameSheet->valueTextField()->text(), QStringLiteral("p"));
        // Only one sheet at a time.
        window_->editProperty(PresetEditableProperty::Kind::presetDescription);
        QVERIFY(!window_->findChild<PresetEditDescriptionWindowController*>());
        // A change made elsewhere shows in the open sheet.
        item->setName(QStringLiteral("elsewhere"));
        QCOMPARE(nameSheet->valueTextField()->text(), QStringLiteral("elsewhere"));
        // Blanks are trimmed on validation, so three spaces leave an empty name. The stored "G[]"
        // is therefore a group holding one unnamed preset, not an empty group.
        nameSheet->valueTextField()->setText(QStringLiteral("   "));
        nameSheet->validateEdition();
        waitForNoSheet();
        QCOMPARE(item->name(), QString());
        QCOMPARE(stored(), QStringLiteral("G[]"));
        // The outline shows a localized substitute for the empty name, while the name itself stays
        // empty.
        const QModelIndex row = window_->groupsViewController()->model()->indexOf(item.get());
        QCOMPARE(row.data().toString(), localizedString(QStringLiteral("PresetItemUntitledName")));

        window_->editProperty(PresetEditableProperty::Kind::presetDescription);
        auto* detailSheet = openSheet<PresetEditDescriptionWindowController>();
        QCOMPARE(detailSheet->valueTextView()->toPlainText(), QString());
        // Text typed by key events enters the editor's undo history, and a single undo has to take
        // back the whole word.
        QTest::keyClicks(detailSheet->valueTextView(), QStringLiteral("first"));
        detailSheet->valueTextView()->undo();
        QCOMPARE(detailSheet->valueTextView()->toPlainText(), QString());
        QTest::keyClicks(detailSheet->valueTextView(), QStringLiteral("kept"));
        // The touch bar's row: Cancel then Save, at its end.
        QList<brisa::DynamicTouchBarItem*> touchRow = detailSheet->dynamicTouchBar().touchBar();
        QCOMPARE(touchRow.size(), 3);
        QVERIFY(touchRow.at(0)->isFlexibleSpace());
        QCOMPARE(touchRow.at(1)->settings().title, localizedString(QStringLiteral("RemoteEditCancelAction")));
        QCOMPARE(touchRow.at(2)->settings().title, localizedString(QStringLiteral("RemoteEditSaveAction")));
        // Item 1 is Cancel: "kept" was typed but must not reach the preset.
        QVERIFY(touchRow.at(1)->perform());
        waitForNoSheet();
        QCOMPARE(item->detail(), QString());

        window_->editProperty(PresetEditableProperty::Kind::groupDescription);
        detailSheet = openSheet<PresetEditDescriptionWindowController>();
        QTest::keyClicks(detailSheet->valueTextView(), QStringLiteral("About"));
        // The row is fetched again because the items above came from the sheet that has just
        // closed.
        touchRow = detailSheet->dynamicTouchBar().touchBar();
        QVERIFY(touchRow.at(2)->perform());
        waitForNoSheet();
        // The first selected object is the preset: the sheet edits it, whatever the row said.
        QCOMPARE(item->detail(), QStringLiteral("About"));
    }

    // The table's rows per object; Return opens the row's sheet, Delete removes the selected
    // entries, a drag reorders them; each change is saved.
    void editionsTable()
    {
        start({group(QStringLiteral("G"), {QStringLiteral("p")})});
        PresetEditionsViewController* table = window_->editionsViewController();
        PresetEditionsModel* model = table->model();
        // With nothing selected the table has no rows and shows its placeholder instead.
        QVERIFY(table->placeholderView()->isVisible());
        QCOMPARE(model->rowCount(), 0);

        select({groupAt(0)});
        // A group has three rows and no entries; the first of them cannot be selected.
        QCOMPARE(model->rowCount(), 3);
        QVERIFY(!(model->flags(model->index(0)) & Qt::ItemIsSelectable));
        const PresetItemPtr item = presetAt(0, 0);
        // Inserted after the preset's own title entry, so the entries are now title, description
        // and unknown tag, in that order.
        item->insertEntries({entry("XMP-dc:Description", QStringLiteral("%1 and %2")), entry("Nowhere:NoSuchTag", QStringLiteral("c"))}, 1);
        select({item});
        // Four rows come before the entries, so three entries make seven rows and occupy rows 4, 5
        // and 6. Every row number further down in this test rests on that layout.
        QCOMPARE(model->rowCount(), 7);
        // The value contains %1 and %2, which QString::arg would take for places to fill. The
        // row's text has to show them unchanged.
        QVERIFY(model->contentValue(5)->item.text().contains(QStringLiteral("%1 and %2")));
        // An empty description still has its row, row 2, with a placeholder text in it.
        item->setDetail(QString());
        QVERIFY(model->contentValue(2)->mode.contains(ContentValue::Mode::placeholder));
        QCOMPARE(model->contentValue(2)->item.text(), localizedString(QStringLiteral("PresetManagerPresetNoDescription")));

        table->tableView()->setFocus();
        // Row 1 holds the preset's name, so Return opens the name sheet and not an entry's.
        table->tableView()->selectionModel()->select(model->index(1), QItemSelectionModel::ClearAndSelect);
        QVERIFY(command(PresetManagerCommand::editEntries)->isEnabled());
        QTest::keyClick(table->tableView(), Qt::Key_Return);
        openSheet<PresetEditNameWindowController>()->cancelEdition();
        waitForNoSheet();

        // Rows 2 and 5: the first is no entry, so Delete does nothing.
        QItemSelection rows;
        rows.select(model->index(2), model->index(2));
        rows.select(model->index(5), model->index(5));
        table->tableView()->selectionModel()->select(rows, QItemSelectionModel::ClearAndSelect);
        QTest::keyClick(table->tableView(), Qt::Key_Delete);
        QCOMPARE(item->entries().size(), 3);

        // Dragging the last entry above the first.
        std::unique_ptr<QMimeData> dragged(model->mimeData({model->index(6), model->index(1)}));
        // A drop at row 3 would land above the first entry's row 4, and row 2 in the next check is
        // no entry, so both are refused. A row of -1 with a valid parent means a drop onto that
        // row and not between rows.
        QVERIFY(!model->canDropMimeData(dragged.get(), Qt::MoveAction, 3, 0, {}));
        QVERIFY(!model->canDropMimeData(dragged.get(), Qt::MoveAction, -1, 0, model->index(2)));
        // A drop onto an entry goes above it.
        QVERIFY(model->canDropMimeData(dragged.get(), Qt::MoveAction, -1, 0, model->index(4)));
        // Table row 4 is entry position 0, so the dragged entry from row 6 becomes the first. Row
        // 1 was part of the drag as well, but it is no entry and does not move.
        QVERIFY(model->dropMimeData(dragged.get(), Qt::MoveAction, 4, 0, {}));
        QCOMPARE(item->entries().first().tagName.rawValue(), QStringLiteral("Nowhere:NoSuchTag"));
        halvex::PresetManager reloaded(libraryPath());
        reloaded.load();
        QCOMPARE(reloaded.groups().first()->presets().first()->entries(), item->entries());

        // Rows 4 and 5 are the first two entries after the move, so one of the three is left.
        rows = QItemSelection(model->index(4), model->index(5));
        table->tableView()->selectionModel()->select(rows, QItemSelectionModel::ClearAndSelect);
        QTest::keyClick(table->tableView(), Qt::Key_Delete);
        QCOMPARE(item->entries().size(), 1);
        reloaded.load();
        QCOMPARE(reloaded.groups().first()->presets().first()->entries(), item->entries());
    }

    // The entry sheet from the table: an entry row opens on that entry; Add Entry on a new one.
    void entrySheetFromTheTable()
    {
        start({group(QStringLiteral("G"), {QStringLiteral("p")})});
        select({presetAt(0, 0)});
        PresetEditionsViewController* table = window_->editionsViewController();
        // Row 4 is the first entry, since the preset's four other rows come before it, and so the
        // sheet's cache must report entry 0.
        table->tableView()->selectionModel()->select(table->model()->index(4), QItemSelectionModel::ClearAndSelect);
        command(PresetManagerCommand::editEntries)->trigger();
        auto* sheet = openSheet<PresetEditEditionWindowController>();
        QCOMPARE(sheet->cache().entryRow, std::optional(0));
        QCOMPARE(sheet->cache().customValueSettings->value, QStringLiteral("p"));
        sheet->closeEdition();
        waitForNoSheet();

        table->createEditionAction()->trigger();
        sheet = openSheet<PresetEditEditionWindowController>();
        // No row means that the sheet would append an entry if it were committed; cancelling
        // leaves the preset as it is.
        QVERIFY(!sheet->cache().entryRow);
        sheet->cancelEdition();
        waitForNoSheet();
    }

    // Drags in the outline move one row and are saved; a preset moved down within its group
    // lands in the gap it was dropped in.
    void outlineDrags_data()
    {
        // A preset of -1 means that the group itself is dragged, a target group of -1 means the
        // top level, a row of -1 means a drop onto the target and not between rows, and an empty
        // expected text means that the drop is refused.
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("preset");
        QTest::addColumn<int>("targetGroup");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("expected");

        // The row counts the gaps before anything moves. Gap 3 lies between a3 and a4; once a1 is
        // taken out of position 0, that gap is position 2, which gives a2, a3, a1, a4.
        QTest::newRow("preset down in its group") << 0 << 0 << 0 << 3 << "A[a2,a3,a1,a4]|B[b1]";
        // Moving up needs no such correction: a4 comes from below gap 1, so the gap keeps its
        // number.
        QTest::newRow("preset up in its group") << 0 << 3 << 0 << 1 << "A[a1,a4,a2,a3]|B[b1]";
        // A preset dropped onto a group goes first in it, ahead of b1.
        QTest::newRow("preset onto a group") << 0 << 2 << 1 << -1 << "A[a1,a2,a4]|B[a3,b1]";
        // Gap 4 is the end of a group of four. "B" loses its only preset but remains as an empty
        // group.
        QTest::newRow("preset into another group") << 1 << 0 << 0 << 4 << "A[a1,a2,a3,a4,b1]|B[]";
        QTest::newRow("group down") << 0 << -1 << -1 << 2 << "B[b1]|A[a1,a2,a3,a4]";
        // A drop on the empty area, with neither row nor parent, puts the group last.
        QTest::newRow("group to the end") << 0 << -1 << -1 << -1 << "B[b1]|A[a1,a2,a3,a4]";
        // Groups do not nest, and in the next row a preset cannot stand outside a group.
        QTest::newRow("group onto a group") << 0 << -1 << 1 << -1 << "";
        QTest::newRow("preset to the top level") << 0 << 0 << -1 << 0 << "";
    }

    void outlineDrags()
    {
        QFETCH(int, group);
        QFETCH(int, preset);
        QFETCH(int, targetGroup);
        QFETCH(int, row);
        QFETCH(QString, expected);
        // The fetched variable named group hides the helper function, so the helper is called with
        // its scope.
        start({::group(QStringLiteral("A"), {QStringLiteral("a1"), QStringLiteral("a2"), QStringLiteral("a3"), QStringLiteral("a4")}),
               ::group(QStringLiteral("B"), {QStringLiteral("b1")})});
        const QString before = shown();
        PresetGroupsModel* model = window_->groupsViewController()->model();
        const QModelIndex groupIndex = model->index(group, 0);
        const QModelIndex dragged = preset < 0 ? groupIndex : model->index(preset, 0, groupIndex);
        std::unique_ptr<QMimeData> data(model->mimeData({dragged}));
        const QModelIndex parent = targetGroup < 0 ? QModelIndex() : model->index(targetGroup, 0);
        // As in a real drag, the drop is tried only once the model has agreed to it. A refusal at
        // either step counts as not accepted, and then the library must be unchanged.
        const bool accepted = model->canDropMimeData(data.get(), Qt::MoveAction, row, 0, parent)
                              && model->dropMimeData(data.get(), Qt::MoveAction, row, 0, parent);
        QCOMPARE(accepted, !expected.isEmpty());
        QCOMPARE(shown(), accepted ? expected : before);
        // Checked for refused drops too: the file must match memory whether or not something
        // moved.
        QCOMPARE(stored(), shown());
    }

    // After a drop the row dragged is the one selected and the keyboard's, so that Delete acts on
    // it; after a delete no row is left for the keyboard that the user does not see selected.
    void theKeysActOnTheSelectedRowAfterADropOrADelete()
    {
        start({::group(QStringLiteral("A"), {QStringLiteral("a1"), QStringLiteral("a2"), QStringLiteral("a3")}),
               ::group(QStringLiteral("B"), {QStringLiteral("b1")})});
        QTreeView* outline = window_->groupsViewController()->outlineView();
        PresetGroupsModel* model = window_->groupsViewController()->model();
        // Holds when there is no current row or when the current row is also selected. A current
        // row without selection would leave the keyboard on a row the user does not see marked.
        const auto keyboardRowIsSelected = [&] {
            const QModelIndex current = outline->currentIndex();
            return !current.isValid() || outline->selectionModel()->isSelected(current);
        };
        // Delete is a shortcut of the outline: the window takes the keys.
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        outline->setFocus();
        // Setting the current index also selects the row, which the manager's selection confirms:
        // position 1 in "A" is a2.
        outline->setCurrentIndex(model->index(1, 0, model->index(0, 0)));
        QCOMPARE(manager_->selectedObjects(), QList<halvex::EquatableObjectPtr>{presetAt(0, 1)});
        QTest::keyClick(outline, Qt::Key_Delete);
        QCOMPARE(shown(), QStringLiteral("A[a1,a3]|B[b1]"));
        // The selection is not passed on to a neighbour, so a second Delete would not remove a
        // preset the user never chose.
        QVERIFY(manager_->selectedObjects().isEmpty());
        QVERIFY(keyboardRowIsSelected());

        // Held by pointer because its place in the tree changes, and the same object has to be
        // found again after the drop.
        const PresetItemPtr a1 = presetAt(0, 0);
        outline->setCurrentIndex(model->index(0, 0, model->index(0, 0)));
        std::unique_ptr<QMimeData> data(model->mimeData({model->index(0, 0, model->index(0, 0))}));
        // Row 0 under "B" puts a1 ahead of b1. The model is called directly, with no mouse
        // involved, so the selection has to follow from the move itself.
        QVERIFY(model->dropMimeData(data.get(), Qt::MoveAction, 0, 0, model->index(1, 0)));
        QCOMPARE(shown(), QStringLiteral("A[a3]|B[a1,b1]"));
        test::lookAt(outline, QStringLiteral("preset-list-after-drop"));
        QCOMPARE(manager_->selectedObjects(), QList<halvex::EquatableObjectPtr>{a1});
        // The current index is compared with the object's new place; an index left at the old one
        // would point to a3.
        QCOMPARE(outline->currentIndex(), model->indexOf(a1.get()));
        QVERIFY(keyboardRowIsSelected());
        // Delete must take a1 out of "B" and leave both a3 and b1.
        QTest::keyClick(outline, Qt::Key_Delete);
        QCOMPARE(shown(), QStringLiteral("A[a3]|B[b1]"));
        QCOMPARE(stored(), shown());
        QVERIFY(keyboardRowIsSelected());
        test::lookAt(outline, QStringLiteral("preset-list-after-delete"));
    }

    // Import and export: a round trip keeps every entry, an unknown tag's too; bad files leave
    // the library alone and say why.
    void importAndExport()
    {
        start({group(QStringLiteral("A"), {QStringLiteral("a1"), QStringLiteral("a2")}), group(QStringLiteral("B"), {QStringLiteral("b1")})});
        // This entry is followed through export and import to show that a tag the database does
        // not know is not lost on the way.
        presetAt(0, 0)->insertEntries({entry("Nowhere:NoSuchTag", QStringLiteral("kept"))}, 0);
        const QString exported = folder_->filePath(QStringLiteral("out"));
        // The path for the export has no suffix, so the export adds ".cvpresets". A file of that
        // name already exists with other content and has to be replaced.
        QFile old(exported + QStringLiteral(".cvpresets"));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();

        // When a group is selected, only groups are exported: b1, selected by itself, is missing
        // from the file.
        select({presetAt(1, 0), groupAt(0)});
        window_->exportPresets(exported);
        halvex::PresetFile file = halvex::PresetFile::from(exported + QStringLiteral(".cvpresets"));
        QCOMPARE(describe(file.groups()), QStringLiteral("A[a1,a2]"));
        QCOMPARE(file.groups().first()->presets().first()->entries(), presetAt(0, 0)->entries());

        // Presets alone travel in one unnamed group, in selection order.
        select({presetAt(1, 0), presetAt(0, 1)});
        // This path already has the suffix and must not get a second one, or the import on the
        // next line would not find the file.
        window_->exportPresets(folder_->filePath(QStringLiteral("loose.cvpresets")));
        window_->importPresets(folder_->filePath(QStringLiteral("loose.cvpresets")));
        window_->importPresets(exported + QStringLiteral(".cvpresets"));
        // Imports are appended in the order they were made and never merged: the loose presets
        // form an unnamed group, and "A" appears a second time although a group of that name
        // exists.
        QCOMPARE(shown(), QStringLiteral("A[a1,a2]|B[b1]|[b1,a2]|A[a1,a2]"));
        QCOMPARE(stored(), shown());
        // Group 3 is the imported "A", so this reads the entry that has been through the file and
        // not the original.
        QCOMPARE(presetAt(3, 0)->entries().first().tagName.rawValue(), QStringLiteral("Nowhere:NoSuchTag"));

        const QString before = shown();
        QFile truncated(folder_->filePath(QStringLiteral("truncated.cvpresets")));
        QVERIFY(truncated.open(QIODevice::WriteOnly));
        // Cut off in the middle of a key, so parsing fails before the content can be judged.
        truncated.write("{\"format\": \"Corvelle presets\", \"groups\": [{\"na");
        truncated.close();
        QFile foreign(folder_->filePath(QStringLiteral("foreign.cvpresets")));
        QVERIFY(foreign.open(QIODevice::WriteOnly));
        // Valid JSON, but without the format name that marks a preset file.
        foreign.write("{\"groups\": []}");
        foreign.close();
        // The leading dash, the spaces and the accent must all appear unchanged in the alert,
        // which has to contain the full path.
        QFile holdsNothing(folder_->filePath(QStringLiteral("-holds nothing é.cvpresets")));
        QVERIFY(holdsNothing.open(QIODevice::WriteOnly));
        holdsNothing.write("{\"format\": \"Corvelle presets\", \"groups\": []}");
        holdsNothing.close();
        // Each file is paired with a part of the reason its alert must give.
        const QList<std::pair<QString, QString>> bad{
            {QStringLiteral("truncated.cvpresets"), QStringLiteral("not valid JSON")},
            {QStringLiteral("foreign.cvpresets"), QStringLiteral("format")},
            {QStringLiteral("-holds nothing é.cvpresets"), QStringLiteral("holds no preset")},
            {QStringLiteral("missing.cvpresets"), QStringLiteral("does not exist")}};
        for (const auto& [name, reason] : bad) {
            const QString path = folder_->filePath(name);
            // A file that does not exist cannot be chosen in the panel, so that one case calls the
            // import directly.
            if (QFile::exists(path)) {
                // Chosen in the open panel, as the user does.
                command(PresetManagerCommand::importPresets)->trigger();
                auto* panel = window_->findChild<QFileDialog*>(QStringLiteral("importPresetsPanel"));
                QVERIFY(panel);
                panel->selectFile(path);
                // accept() is protected in QFileDialog but public in QDialog. The call is virtual,
                // so the file panel's own version still runs.
                static_cast<QDialog*>(panel)->accept();
            } else {
                window_->importPresets(path);
            }
            QMessageBox* box = alert(QStringLiteral("PresetManagerImportDidFail"));
            QVERIFY2(box->informativeText().contains(path), qPrintable(box->informativeText()));
            QVERIFY2(box->informativeText().contains(reason), qPrintable(box->informativeText()));
            // The file to import is not the user's library, which is sound.
            QVERIFY2(!box->informativeText().contains(QStringLiteral("library"), Qt::CaseInsensitive),
                     qPrintable(box->informativeText()));
            box->accept();
            // Box and panel must both be gone before the next round, which looks them up by the
            // same names and could otherwise find the old ones.
            QTRY_VERIFY(!window_->findChild<QMessageBox*>());
            QTRY_VERIFY(!window_->findChild<QFileDialog*>());
        }
        // After four failed imports neither the library in memory nor its file has changed.
        QCOMPARE(shown(), before);
        QCOMPARE(stored(), before);

        // A folder that cannot hold the file: the alert names it.
        QFile blocker(folder_->filePath(QStringLiteral("blocker")));
        // A plain file stands where the export path needs a folder, so writing beneath it fails
        // whatever rights the account has.
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        select({groupAt(0)});
        window_->exportPresets(folder_->filePath(QStringLiteral("blocker/out.cvpresets")));
        QMessageBox* box = alert(QStringLiteral("PresetManagerExportDidFail"));
        QVERIFY2(box->informativeText().contains(QStringLiteral("out.cvpresets")), qPrintable(box->informativeText()));
        box->accept();
    }

    void filePanelsAreSheetsOfTheWindow()
    {
        start({group(QStringLiteral("A"), {QStringLiteral("a1")})});
        command(PresetManagerCommand::importPresets)->trigger();
        auto* panel = window_->findChild<QFileDialog*>(QStringLiteral("importPresetsPanel"));
        // Window-modal is what makes the panel a sheet: it blocks this window and leaves others
        // usable.
        QVERIFY(panel && panel->isVisible() && panel->windowModality() == Qt::WindowModal);
        QVERIFY(panel->nameFilters().join(QString()).contains(QStringLiteral("*.cvpresets")));
        panel->reject();
        // Nothing is selected in this test, so there is nothing to export.
        QVERIFY(!command(PresetManagerCommand::exportPresets)->isEnabled());
    }

    // Stored with its bottom below the screen, or larger than the screen (as at a smaller
    // scale), the window opens within the screen's free area, a preset shown in it.
    void openedWindowFitsTheScreen_data()
    {
        // Where the stored window stood and how large it was, in parts of the free area.
        QTest::addColumn<QPointF>("position");
        QTest::addColumn<QSizeF>("size");
        // The top is at 0.8 of the free height and the window is 0.6 high, so its bottom is at
        // 1.4: on a free height of 1000, 400 below the edge.
        QTest::newRow("bottom below the screen") << QPointF(0.1, 0.8) << QSizeF(0.6, 0.6);
        QTest::newRow("larger than the screen") << QPointF(0, 0) << QSizeF(1.5, 1.5);
    }

    void openedWindowFitsTheScreen()
    {
        QFETCH(QPointF, position);
        QFETCH(QSizeF, size);
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        {
            // A real window is placed and asked for its saved geometry, so the test need not know
            // that format. Its scope ends before the preset manager opens.
            QWidget stored;
            stored.setGeometry(available.x() + int(available.width() * position.x()),
                               available.y() + int(available.height() * position.y()),
                               int(available.width() * size.width()), int(available.height() * size.height()));
            stored.show();
            QVERIFY(QTest::qWaitForWindowExposed(&stored));
            // Has to be stored before start(), because the window takes its place from here when
            // it opens.
            brisa::UserDefaults::standard().set(Settings::presetManagerWindowGeometry(),
                                                QString::fromLatin1(stored.saveGeometry().toBase64()));
        }
        start({group(QStringLiteral("A"), {QStringLiteral("a1")})});
        select({presetAt(0, 0)});
        // The frame includes the title bar and borders, so these must fit in the free area too,
        // not just the content.
        const QRect frame = window_->frameGeometry();
        QVERIFY2(available.contains(frame), qPrintable(QStringLiteral("%1,%2 %3x%4 on %5x%6")
                                                           .arg(frame.x()).arg(frame.y())
                                                           .arg(frame.width()).arg(frame.height())
                                                           .arg(available.width()).arg(available.height())));
        // The defaults are shared and outlive this test's folder, so the geometry is emptied again
        // for the tests that follow.
        brisa::UserDefaults::standard().setObject(Settings::presetManagerWindowGeometry().name(), {});
    }

    // A library that cannot be stored says so, with the reason; the change stays shown.
    void failedSaveShowsAnAlert()
    {
        QFile blocker(folder_->filePath(QStringLiteral("blocker")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // Takes the place of the manager from init(), which no window refers to yet. "blocker" is
        // a file, so nothing can be stored beneath it.
        manager_ = std::make_unique<halvex::PresetManager>(folder_->filePath(QStringLiteral("blocker/Presets.json")));
        // The window is built by hand because start() would save first, and the failure has to
        // come from the command.
        window_ = std::make_unique<PresetManagerWindowController>(*manager_);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        command(PresetManagerCommand::createGroup)->trigger();
        QMessageBox* box = alert(QStringLiteral("PresetManagerSaveDidFail"));
        QVERIFY(box->informativeText().contains(QStringLiteral("Presets.json")));
        // The new group stays in memory although it could not be written.
        QCOMPARE(manager_->groups().size(), 1);
        box->accept();
    }

    // Copied tags and a found location become entries of the first selected preset, saved.
    void pastedTagsAndLocationsBecomeEntries()
    {
        start({group(QStringLiteral("A"), {QStringLiteral("a1")})});
        const PresetItemPtr item = presetAt(0, 0);
        // The pasteboard is shared by the whole process, so it is emptied first to remove what an
        // earlier copy may have left.
        halvex::TagPasteboard::shared().setCopiedTags({});
        select({item});
        QVERIFY(!command(PresetManagerCommand::pasteMultipleTags)->isEnabled());
        QVERIFY(command(PresetManagerCommand::searchLocation)->isEnabled());
        // The title comes first here and the artist has no value; the checks after the paste
        // depend on both.
        halvex::TagPasteboard::shared().setCopiedTags(
            {{ostrak::TagName::fromRawValue(QStringLiteral("XMP-dc:Title")), QStringLiteral("Lake")},
             {ostrak::TagName::fromRawValue(QStringLiteral("IFD0:Artist")), std::nullopt}});
        // With a group selected there is no preset to receive entries, so both commands are off
        // even though tags have been copied.
        select({groupAt(0)});
        QVERIFY(!command(PresetManagerCommand::pasteMultipleTags)->isEnabled());
        QVERIFY(!command(PresetManagerCommand::searchLocation)->isEnabled());
        select({item});
        command(PresetManagerCommand::pasteMultipleTags)->trigger();
        // One entry of its own and two pasted ones. They arrive ordered by tag, so the artist,
        // copied second, comes first, and even a tag without a value gets an entry.
        QCOMPARE(item->entries().size(), 3);
        QCOMPARE(item->entries().at(1).tagName.rawValue(), QStringLiteral("IFD0:Artist"));
        // The preset now has two title entries, its own "a1" at 0 and the pasted "Lake" at 2:
        // pasting adds and does not replace.
        QCOMPARE(item->entries().at(2), entry("XMP-dc:Title", QStringLiteral("Lake")));

        window_->appendLocationEntries(halvex::Location(47.37, 8.54, 408.0));
        const QList<PresetItem::Entry> entries = item->entries();
        // The number of entries a location yields is left open; it only has to be at least one.
        QVERIFY(entries.size() > 3);
        // The location's entries begin at 3, so the first pair compared is 3 and 4. The entries
        // before them are not part of this order.
        for (int index = 4; index < entries.size(); ++index) {
            const ostrak::TagName& previous = entries.at(index - 1).tagName;
            const ostrak::TagName& current = entries.at(index).tagName;
            // Ordered by group, then by name within a group; equal names are allowed.
            QVERIFY(previous.group() < current.group() || (previous.group() == current.group() && previous.name() <= current.name()));
            QCOMPARE(entries.at(index).edition.kind(), PresetEdition::Kind::useCustomValue);
        }
        // Read back from the file to show that the appended entries were saved without a further
        // command.
        halvex::PresetManager reloaded(libraryPath());
        reloaded.load();
        QCOMPARE(reloaded.groups().first()->presets().first()->entries(), entries);
    }
};

// The windows, dialogs and key events here need a full widget application.
QTEST_MAIN(PresetManagerWindowControllerTest)
#include "PresetManagerWindowControllerTest.moc"
