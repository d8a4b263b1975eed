#include "editing/TagEditingWindowController.h"
#include "editor/EditorWindowController.h"
#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/tables/TagValueTable.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tags/TagPasteboard.h"
#include "filebrowser/QuickLookWindowController.h"
#include "filemodel/MetadataFile.h"
#include "filemodel/MetadataFileList.h"
#include "filemodel/MetadataFileListModel.h"
#include "platform/brisa/core/UserDefaults.h"
#include "platform/brisa/ui/SheetPresenter.h"
#include "platform/brisa/ui/SymbolIcons.h"
#include "sectionkit/EditorCopyCutPasteCommand.h"
#include "sectionkit/EditorFileGridBarController.h"
#include "sectionkit/EditorFileListBarController.h"
#include "sectionkit/EditorSettings.h"
#include "sectionkit/EditorViewCommand.h"
#include "support/TaskWaits.h"
#include "support/TestEnvironment.h"
#include "support/ui/EditorWindowDriver.h"
#include "support/ui/LookAt.h"
#include "support/ui/TagsSectionBench.h"
#include "tags/EditorTagBarController.h"
#include "tags/EditorTagSidebarController.h"
#include "tags/EditorTagsViewController.h"
#include "tags/TagFilterOptionsWindowController.h"
#include "tags/TagsSettings.h"
#include "tags/TagValueTableModel.h"
#include "widgets/content/ContentValue.h"
#include "widgets/content/ContentStyle.h"
#include "widgets/content/ContentValueTableCellView.h"
#include "widgets/content/StyledText.h"
#include "widgets/settings/GeneralSettings.h"
#include "widgets/TextLocalizer.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QButtonGroup>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QMenu>
#include <QPointer>
#include <QScrollBar>
#include <QSplitter>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <cmath>

using namespace corvelle;

// The Tags section driven as its user drives it: clicks, keys, copy and paste, its filter and
// buttons, and the panes and split it keeps.
class EditorTagsViewControllerTest : public test::TagsSectionBench {
    Q_OBJECT

private:
    // The tag editing sheet that the section opened, on these tags; cancelled.
    void verifySheetEdits(const QStringList& tagNames)
    {
        TagEditingWindowController* sheet = nullptr;
        QTRY_VERIFY(
            (sheet = qobject_cast<TagEditingWindowController*>(brisa::SheetPresenter::attachedSheet(window_->tagsSection()))));
        QStringList edited;
        for (const ostrak::TagItem& item : sheet->cache().valueSet()->tagItems())
            edited << item.tagName().rawValue();
        QCOMPARE(edited, tagNames);
        sheet->cancelEdition();
        QTRY_VERIFY(!brisa::SheetPresenter::attachedSheet(window_->tagsSection()));
    }

private Q_SLOTS:
    // A value drawn in a box, which looks like a field, is edited by a click into it: the field
    // that opens (in the editing sheet, or in the sidebar when it is shown) has the keys, so that
    // Ctrl+A selects its text rather than every tag row, and typing goes into it.
    void clickIntoBoxedValueEditsIt_data()
    {
        QTest::addColumn<bool>("sidebar");
        QTest::newRow("sheet") << false;
        QTest::newRow("sidebar") << true;
    }

    void clickIntoBoxedValueEditsIt()
    {
        QFETCH(bool, sidebar);
        if (sidebar)
            defaults().set(Settings::tagEditingSidebarState(), EditingSidebarState::enabled);
        window_->selectFiles({1});
        const QString genre = QStringLiteral("ItemList:Genre");
        const int row = window_->rowOf(genre);
        QCOMPARE(valueOf(genre).item.kind(), ContentValue::Item::Kind::action);
        QTest::mouseClick(window_->tagBar()->valueTableView()->viewport(), Qt::LeftButton, {}, valuePoint(row));
        QTRY_COMPARE(window_->table().content().selectedEntryIndexes(), brisa::IndexSet{row});
        QPlainTextEdit* field = nullptr;
        QTRY_VERIFY((field = qobject_cast<QPlainTextEdit*>(QApplication::focusWidget())));
        QCOMPARE(field->toPlainText(), QStringLiteral("Documentary"));
        TagEditingWindowController* sheet
            = qobject_cast<TagEditingWindowController*>(brisa::SheetPresenter::attachedSheet(window_->tagsSection()));
        QCOMPARE(sheet != nullptr, !sidebar);
        QVERIFY(sidebar ? window_->tagsSection()->tagSidebarController()->isAncestorOf(field) : sheet->isAncestorOf(field));
        field->moveCursor(QTextCursor::End);
        QTest::keySequence(field, QKeySequence::SelectAll);
        QCOMPARE(field->textCursor().selectedText(), QStringLiteral("Documentary"));
        QCOMPARE(window_->table().content().selectedEntryIndexes(), brisa::IndexSet{row});
        QTest::keyClicks(field, QStringLiteral("Jazz"));
        QCOMPARE(field->toPlainText(), QStringLiteral("Jazz"));
        if (sheet) {
            sheet->cancelEdition();
            QTRY_VERIFY(!brisa::SheetPresenter::attachedSheet(window_->tagsSection()));
        }
    }

    // A selection the user makes goes to the table as its request; one the table makes comes
    // back without a second request.
    void selectionIsHandedToTheTable()
    {
        window_->selectFiles({1});
        QSignalSpy notes(&window_->table(), &halvex::TagValueTable::reloaded);
        const int title = window_->rowOf(QStringLiteral("ItemList:Title"));
        const int genre = window_->rowOf(QStringLiteral("ItemList:Genre"));
        window_->clickTagRow(title);
        QTRY_COMPARE(window_->table().content().selectedEntryIndexes(), brisa::IndexSet{title});
        window_->clickTagRow(genre, Qt::ControlModifier);
        QTRY_COMPARE(window_->table().content().selectedEntryIndexes(), (brisa::IndexSet{title, genre}));
        QCOMPARE(notes.size(), 2);
        // The table's own selection shows, and is not sent back.
        halvex::TagValueTable::Request request = window_->table().latestRequest();
        request.selectedEntryIndexes = brisa::IndexSet{genre};
        window_->table().reload(request);
        QCOMPARE(window_->tagBar()->valueTableView()->selectionModel()->selectedRows().size(), 1);
        QCOMPARE(window_->tagBar()->valueTableView()->selectionModel()->selectedRows().first().row(), genre);
        QCOMPARE(notes.size(), 3);
        QCOMPARE(window_->table().content().selectedEntryIndexes(), brisa::IndexSet{genre});
    }

    // What each kind of reload does to the rows: a new selection only reselects, an edit
    // refreshes its row in place, a filter removes the rows it hides and puts them back when it
    // goes, keeping the selected row selected, and shows on the filter button.
    void reloadKinds()
    {
        window_->selectFiles({1});
        QAbstractItemModelTester tester(window_->tagModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy resets(window_->tagModel(), &QAbstractItemModel::modelReset);
        QSignalSpy removed(window_->tagModel(), &QAbstractItemModel::rowsRemoved);
        QSignalSpy inserted(window_->tagModel(), &QAbstractItemModel::rowsInserted);
        QSignalSpy changes(window_->tagModel(), &QAbstractItemModel::dataChanged);
        const int title = window_->rowOf(QStringLiteral("ItemList:Title"));
        window_->clickTagRow(title);
        QTRY_COMPARE(window_->table().content().selectedEntryIndexes(), brisa::IndexSet{title});
        QCOMPARE(resets.count(), 0);
        QCOMPARE(changes.count(), 0);

        // Backspace clears the selected value: its row alone changes, edited and without value.
        window_->tagBar()->valueTableView()->setFocus();
        QTest::keyClick(window_->tagBar()->valueTableView(), Qt::Key_Backspace);
        QTRY_COMPARE(valueOf(QStringLiteral("ItemList:Title")).mode.rawValue(), 7);
        QCOMPARE(resets.count(), 0);
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes.first().first().value<QModelIndex>().row(), title);

        QVERIFY(!window_->tagBar()->showsActiveFilter());
        halvex::TagValueTable::Request request = window_->table().latestRequest();
        request.filter.valueEdition = halvex::TagValueTableFilter::ValueEditionConstraint::edited;
        const int allRows = window_->tagModel()->rowCount();
        window_->table().reload(request);
        QCOMPARE(resets.count(), 0);
        QVERIFY(removed.count() > 0);
        QVERIFY(window_->tagBar()->showsActiveFilter());
        QCOMPARE(window_->tagModel()->rowCount(), 2);
        const auto selectedTags = [this] {
            QStringList tags;
            for (const QModelIndex& row : window_->tagBar()->valueTableView()->selectionModel()->selectedRows())
                tags << row.data(TagValueTableModel::TagNameRole).toString();
            return tags;
        };
        QCOMPARE(selectedTags(), QStringList{QStringLiteral("ItemList:Title")});
        request = window_->table().latestRequest();
        request.selectedEntryIndexes = window_->table().content().selectedEntryIndexes();
        request.filter = halvex::TagValueTableFilter();
        window_->table().reload(request);
        QCOMPARE(resets.count(), 0);
        QVERIFY(inserted.count() > 0);
        QCOMPARE(window_->tagModel()->rowCount(), allRows);
        QCOMPARE(selectedTags(), QStringList{QStringLiteral("ItemList:Title")});
        QCOMPARE(window_->tagBar()->valueTableView()->selectionModel()->selectedRows().first().row(), title);
        QVERIFY(!window_->tagBar()->showsActiveFilter());
    }

    // The filter button shows a set filter for each kind of constraint chosen in the filter
    // sheet, alone or together, and none once the sheet is reset; a blank text constrains nothing.
    void filterButtonShowsEveryConstraint_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("nameMatch"); // pop-up item: 0 plain text, 1 regular expression
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("valueMatch");
        QTest::addColumn<int>("edition"); // segment: 0 ignore, 1 edited, 2 unedited
        QTest::addColumn<int>("state");   // segment: 0 ignore, 1 with a value, 2 without a value
        QTest::addColumn<bool>("active");
        QTest::newRow("nothing") << "" << 0 << "" << 0 << 0 << 0 << false;
        QTest::newRow("blank texts") << "  " << 1 << " " << 0 << 0 << 0 << false;
        QTest::newRow("name") << "title" << 0 << "" << 0 << 0 << 0 << true;
        QTest::newRow("name expression") << "^Item" << 1 << "" << 0 << 0 << 0 << true;
        QTest::newRow("value") << "" << 0 << "Dusk" << 0 << 0 << 0 << true;
        QTest::newRow("value expression") << "" << 0 << "D.sk" << 1 << 0 << 0 << true;
        QTest::newRow("edited") << "" << 0 << "" << 0 << 1 << 0 << true;
        QTest::newRow("unedited") << "" << 0 << "" << 0 << 2 << 0 << true;
        QTest::newRow("with a value") << "" << 0 << "" << 0 << 0 << 1 << true;
        QTest::newRow("without a value") << "" << 0 << "" << 0 << 0 << 2 << true;
        QTest::newRow("together") << "title" << 1 << "Dusk" << 0 << 2 << 1 << true;
    }

    void filterButtonShowsEveryConstraint()
    {
        QFETCH(QString, name);
        QFETCH(int, nameMatch);
        QFETCH(QString, value);
        QFETCH(int, valueMatch);
        QFETCH(int, edition);
        QFETCH(int, state);
        QFETCH(bool, active);
        defaults().set(Settings::lastTagFilter(), halvex::TagValueTableFilter());
        window_->selectFiles({0, 1, 2});
        QToolButton* button = window_->tagBar()->filterTagsButton();
        const auto shows = [button](const char* symbol) {
            const QSize size = button->iconSize();
            return button->icon().pixmap(size).toImage() == brisa::SymbolIcons::icon(QString::fromLatin1(symbol)).pixmap(size).toImage();
        };
        const char* const setSymbol = "line.3.horizontal.decrease.circle.fill";
        const char* const unsetSymbol = "line.3.horizontal.decrease.circle";
        QVERIFY(!shows(setSymbol) && shows(unsetSymbol));

        // The sheet the filter button opens.
        const auto openSheet = [this, button]() -> TagFilterOptionsWindowController* {
            if (!QTest::qWaitFor([this] { return !brisa::SheetPresenter::attachedSheet(window_->controller().window()); }))
                return nullptr;
            if (!button->isEnabled())
                return nullptr;
            QTest::mouseClick(button, Qt::LeftButton);
            return window_->sheet<TagFilterOptionsWindowController>();
        };
        // Applied, the sheet is gone once the window has taken its filter.
        const auto apply = [](TagFilterOptionsWindowController* sheet) {
            const QPointer<TagFilterOptionsWindowController> applied(sheet);
            QTest::mouseClick(sheet->findChild<QAbstractButton*>(QStringLiteral("applyButton")), Qt::LeftButton);
            QTRY_VERIFY(!applied);
        };

        TagFilterOptionsWindowController* sheet = openSheet();
        QVERIFY(sheet);
        QTest::keyClicks(sheet->tagNameTextField(), name);
        sheet->tagNameMatchPopUp()->setCurrentIndex(nameMatch);
        QTest::keyClicks(sheet->tagValueTextField(), value);
        sheet->tagValueMatchPopUp()->setCurrentIndex(valueMatch);
        QTest::mouseClick(sheet->valueEditionSegmentControl()->button(edition), Qt::LeftButton);
        QTest::mouseClick(sheet->valueStateSegmentControl()->button(state), Qt::LeftButton);
        apply(sheet);
        QCOMPARE(window_->table().content().request().filter, defaults().value(Settings::lastTagFilter()));
        QCOMPARE(window_->table().content().request().filter == halvex::TagValueTableFilter(), !active);
        QCOMPARE(window_->tagBar()->showsActiveFilter(), active);
        QVERIFY(shows(active ? setSymbol : unsetSymbol));

        QVERIFY((sheet = openSheet()));
        QTest::mouseClick(sheet->findChild<QAbstractButton*>(QStringLiteral("resetButton")), Qt::LeftButton);
        apply(sheet);
        QVERIFY(!window_->tagBar()->showsActiveFilter());
        QVERIFY(shows(unsetSymbol));
    }

    // Keys of the table: Space shows Quick Look, Backspace clears, Return asks the window to
    // edit; without a selection nothing is cleared.
    void keys()
    {
        window_->selectFiles({1});
        window_->tagBar()->valueTableView()->setFocus();
        QTest::keyClick(window_->tagBar()->valueTableView(), Qt::Key_Space);
        QTRY_VERIFY(window_->controller().hasQuickLookWindowController()
                    && window_->controller().quickLookWindowController().isShown());
        QTest::keyClick(window_->tagBar()->valueTableView(), Qt::Key_Space);
        QTRY_VERIFY(!window_->controller().quickLookWindowController().isShown());

        QTest::keyClick(window_->tagBar()->valueTableView(), Qt::Key_Backspace);
        test::waitForTasks();
        QCOMPARE(valueOf(QStringLiteral("ItemList:Genre")).item.text(), QStringLiteral("Documentary"));
        window_->clickTagRow(window_->rowOf(QStringLiteral("ItemList:Genre")));
        QTRY_VERIFY(!window_->table().content().selectedEntryIndexes().isEmpty());
        QTest::keyClick(window_->tagBar()->valueTableView(), Qt::Key_Return);
        QTest::keyClick(window_->tagBar()->valueTableView(), Qt::Key_Backspace);
        QTRY_COMPARE(valueOf(QStringLiteral("ItemList:Genre")).mode.rawValue(), 7);
    }

    // Backspace clears the selected value; forward delete and Left give it back, Right edits it,
    // as Return does.
    void arrowsAndForwardDelete_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("forward delete restores the tags") << int(Qt::Key_Delete);
        QTest::newRow("left restores the value") << int(Qt::Key_Left);
        QTest::newRow("right edits") << int(Qt::Key_Right);
    }

    void arrowsAndForwardDelete()
    {
        QFETCH(int, key);
        window_->selectFiles({1});
        const QString genre = QStringLiteral("ItemList:Genre");
        window_->clickTagRow(window_->rowOf(genre));
        QTRY_COMPARE(window_->table().content().selectedEntryIndexes(), brisa::IndexSet{window_->rowOf(genre)});
        window_->tagBar()->valueTableView()->setFocus();
        QTest::keyClick(window_->tagBar()->valueTableView(), Qt::Key_Backspace);
        QTRY_COMPARE(valueOf(genre).mode.rawValue(), 7);
        QTest::keyClick(window_->tagBar()->valueTableView(), Qt::Key(key));
        if (key == Qt::Key_Right) {
            verifySheetEdits({genre});
            QCOMPARE(valueOf(genre).mode.rawValue(), 7);
            return;
        }
        QTRY_COMPARE(valueOf(genre).mode.rawValue(), 0);
        QCOMPARE(valueOf(genre).item.text(), QStringLiteral("Documentary"));
        // The selection stays on the tag.
        QCOMPARE(window_->table().content().selectedEntryIndexes(), brisa::IndexSet{window_->rowOf(genre)});
    }

    // Typing on the table never moves to another tag by its first letters: Return then edits the
    // tag that was selected. A double click on a tag edits it.
    void typingKeepsTheSelectedTag()
    {
        window_->selectFiles({1});
        const QString genre = QStringLiteral("ItemList:Genre");
        window_->clickTagRow(window_->rowOf(genre));
        QTRY_COMPARE(window_->table().content().selectedEntryIndexes(), brisa::IndexSet{window_->rowOf(genre)});
        window_->tagBar()->valueTableView()->setFocus();
        // "Title" and "Artist" are rows of the table.
        QTest::keyClicks(window_->tagBar()->valueTableView(), QStringLiteral("Ti"));
        QTest::keyClicks(window_->tagBar()->valueTableView(), QStringLiteral("A"), Qt::ShiftModifier);
        QCOMPARE(window_->tagBar()->valueTableView()->selectionModel()->selectedRows().size(), 1);
        QCOMPARE(window_->tagBar()->valueTableView()->selectionModel()->selectedRows().first().row(), window_->rowOf(genre));
        QCOMPARE(window_->table().content().selectedEntryIndexes(), brisa::IndexSet{window_->rowOf(genre)});
        QTest::keyClick(window_->tagBar()->valueTableView(), Qt::Key_Return);
        verifySheetEdits({genre});

        const QString artist = QStringLiteral("ItemList:Artist");
        const QModelIndex row = window_->tagModel()->index(window_->rowOf(artist), 0);
        window_->tagBar()->valueTableView()->scrollTo(row);
        QTest::mouseDClick(window_->tagBar()->valueTableView()->viewport(), Qt::LeftButton, {},
                           window_->tagBar()->valueTableView()->visualRect(row).center());
        verifySheetEdits({artist});
        // A heading is no tag to edit.
        const QModelIndex heading = window_->tagModel()->index(0, 0);
        QVERIFY(window_->tagModel()->isSection(0));
        window_->tagBar()->valueTableView()->scrollTo(heading);
        QTest::mouseDClick(window_->tagBar()->valueTableView()->viewport(), Qt::LeftButton, {},
                           window_->tagBar()->valueTableView()->visualRect(heading).center());
        QTest::qWait(50);
        QVERIFY(!brisa::SheetPresenter::attachedSheet(window_->tagsSection()));
    }

    // The window's copy and paste reach the selected values: a single value is copied, and
    // pasted into another tag of the same files as an edit.
    void copyAndPaste()
    {
        window_->selectFiles({1});
        window_->clickTagRow(window_->rowOf(QStringLiteral("ItemList:Artist")));
        QTRY_VERIFY(window_->tagsSection()->canCopy());
        window_->controller().performAction(window_->controller().commandAction(EditorCopyCutPasteCommand::copy));
        QCOMPARE(halvex::TagPasteboard::shared().text(), std::optional<QString>(QStringLiteral("Corvelle Fixtures")));
        window_->clickTagRow(window_->rowOf(QStringLiteral("ItemList:Album")));
        QTRY_VERIFY(window_->tagsSection()->canPaste());
        window_->controller().performAction(window_->controller().commandAction(EditorCopyCutPasteCommand::paste));
        QTRY_COMPARE_WITH_TIMEOUT(valueOf(QStringLiteral("ItemList:Album")).item.text(), QStringLiteral("Corvelle Fixtures"),
                                  test::waitDeadline);
        QCOMPARE(valueOf(QStringLiteral("ItemList:Album")).mode.rawValue(), 1);
        // Several values cannot be copied.
        window_->selectFiles({1, 2});
        window_->clickTagRow(window_->rowOf(QStringLiteral("ItemList:Title")));
        QTRY_COMPARE(window_->table().content().selectedEntryIndexes().count(), 1);
        QVERIFY(!window_->tagsSection()->canCopy());
    }

    // The buttons send the window's commands; one the window does not act on stays disabled.
    // The placeholder stands in for an empty table and says why: no file selected, or a filter
    // that lets no tag through; the buttons keep their places.
    void buttonsAndPlaceholder()
    {
        window_->selectFiles({0});
        for (const auto& [button, command] :
             {std::pair{window_->tagBar()->selectTagsButton(), EditorTagBarController::selectTagsCommand},
              std::pair{window_->tagBar()->filterTagsButton(), EditorTagBarController::filterTagsCommand},
              std::pair{window_->tagBar()->manageTagsButton(), EditorTagBarController::manageTagsCommand},
              std::pair{window_->tagBar()->selectDatesButton(), EditorTagBarController::selectDatesCommand}})
            QCOMPARE(button->isEnabled(), window_->controller().validateAction(window_->controller().commandAction(command)));
        QVERIFY(window_->tagBar()->valueTableView()->isVisible());
        QVERIFY(!window_->tagBar()->placeholderView()->isVisible());
        const QList<QToolButton*> buttons{window_->tagBar()->selectTagsButton(), window_->tagBar()->selectDatesButton(),
                                          window_->tagBar()->filterTagsButton(), window_->tagBar()->manageTagsButton()};
        const auto places = [&buttons, this] {
            QList<QRect> rects;
            for (QToolButton* button : buttons)
                rects << QRect(button->mapTo(window_->tagBar(), QPoint(0, 0)), button->size());
            return rects;
        };
        const QList<QRect> shown = places();
        auto* text = window_->tagBar()->placeholderView()->findChild<QLabel*>();
        QVERIFY(text);

        halvex::TagValueTable::Request request = window_->table().latestRequest();
        request.filter.nameConstraint = halvex::TagValueTableFilter::StringConstraint::plainText(QStringLiteral("no such tag"));
        window_->table().reload(request);
        QTRY_VERIFY(window_->tagBar()->placeholderView()->isVisible());
        QVERIFY(!window_->tagBar()->valueTableView()->isVisible());
        QCOMPARE(text->text(), localizedString("EditorTagBarFilteredPlaceholderTitle"));
        QVERIFY(window_->tagBar()->filterTagsButton()->isEnabled());
        // Once laid out again.
        QTest::qWait(600);
        QCOMPARE(places(), shown);

        request.filter = halvex::TagValueTableFilter();
        window_->table().reload(request);
        QTRY_VERIFY(window_->tagBar()->valueTableView()->isVisible());
        window_->list().setSelection({});
        QTRY_VERIFY(window_->tagBar()->placeholderView()->isVisible());
        QVERIFY(!window_->tagBar()->valueTableView()->isVisible());
        QVERIFY(!window_->tagBar()->jumpPopUpButton()->isVisible());
        QCOMPARE(text->text(), localizedString("EditorTagBarPlaceholderTitle"));
        QTest::qWait(600);
        QCOMPARE(places(), shown);
    }

    // The file pane follows the settings: grid or list, the tag columns of the list, and the
    // sidebar pane that takes the right and splits the rest in two.
    void paneSettings()
    {
        QVERIFY(qobject_cast<EditorFileGridBarController*>(window_->tagsSection()->fileBarController()));
        defaults().set(Settings::tagsSectionFileViewMode(), FileViewModeUserChoice::list);
        auto* listBar = qobject_cast<EditorFileListBarController*>(window_->tagsSection()->fileBarController());
        QVERIFY(listBar);
        QCOMPARE(listBar->tableCellTypes().size(), 5);
        defaults().set(Settings::tagsSectionShowTagsInFileList(), false);
        QCOMPARE(window_->tagsSection()->fileBarController(), listBar);
        QCOMPARE(listBar->tableCellTypes().size(), 3);

        QVERIFY(window_->tagsSection()->sidebarContainerView()->isHidden());
        defaults().set(Settings::tagEditingSidebarState(), EditingSidebarState::enabled);
        QVERIFY(!window_->tagsSection()->sidebarContainerView()->isHidden());
        const QList<int> sizes = window_->tagsSection()->splitView()->sizes();
        QVERIFY(sizes[2] > 0);
        QVERIFY(qAbs(sizes[0] - sizes[1]) <= 1);
        QCOMPARE(defaults().value(Settings::tagsSectionFileViewSplitRatio()), double(sizes[0]) / window_->tagsSection()->width());
    }

    // The file pane keeps its share of the width however the window is sized, before and after
    // the section is first shown.
    void splitRatioFollowsTheWindow()
    {
        window_->controller().setContentSection(EditorContentSection::preview);
        QTRY_VERIFY(!window_->tagsSection());
        defaults().set(Settings::tagsSectionFileViewSplitRatio(), 0.3);
        window_->controller().window()->resize(700, 500);
        window_->controller().setContentSection(EditorContentSection::tags);
        QTRY_VERIFY(window_->tagBar());
        for (const int width : {1400, 900, 1600}) {
            window_->controller().window()->resize(width, 600);
            QTRY_VERIFY2(qAbs(window_->tagsSection()->splitView()->sizes().value(0) - 0.3 * window_->tagsSection()->width()) <= 2,
                         qPrintable(QStringLiteral("window %1: file pane %2 of %3")
                                        .arg(width)
                                        .arg(window_->tagsSection()->splitView()->sizes().value(0))
                                        .arg(window_->tagsSection()->width())));
        }
    }

    // The divider where the user dragged it is where the next window puts it.
    void draggedSplitComesBackInANewWindow()
    {
        QSplitter* split = window_->tagsSection()->splitView();
        QSplitterHandle* handle = split->handle(1);
        const int target = window_->tagsSection()->width() / 4;
        const QPoint from = handle->rect().center();
        QTest::mousePress(handle, Qt::LeftButton, {}, from);
        QTest::mouseMove(handle, handle->mapFrom(split, QPoint(target + handle->width() / 2, from.y())));
        QTest::mouseRelease(handle, Qt::LeftButton, {}, handle->mapFrom(split, QPoint(target + handle->width() / 2, from.y())));
        QTRY_VERIFY(qAbs(split->sizes().value(0) - target) <= 2);
        const double ratio = double(split->sizes().value(0)) / window_->tagsSection()->width();
        QTRY_COMPARE(defaults().value(Settings::tagsSectionFileViewSplitRatio()), ratio);

        window_.reset();
        openWindow();
        QTRY_VERIFY2(qAbs(window_->tagsSection()->splitView()->sizes().value(0) - ratio * window_->tagsSection()->width()) <= 2,
                     qPrintable(QStringLiteral("file pane %1 of %2, stored share %3")
                                    .arg(window_->tagsSection()->splitView()->sizes().value(0))
                                    .arg(window_->tagsSection()->width())
                                    .arg(ratio)));
    }

    // A stored share that is no share of the width is ignored: the file pane takes half the
    // width, as with nothing stored, and neither pane is squeezed away.
    void unusableStoredSplitIsIgnored_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("more than the whole") << QVariant(5.0);
        QTest::newRow("negative") << QVariant(-0.4);
        QTest::newRow("zero") << QVariant(0.0);
        QTest::newRow("not a number") << QVariant(qQNaN());
        QTest::newRow("infinite") << QVariant(qInf());
        QTest::newRow("text") << QVariant(QStringLiteral("wide"));
    }

    void unusableStoredSplitIsIgnored()
    {
        QFETCH(QVariant, stored);
        window_.reset();
        defaults().setObject(Settings::tagsSectionFileViewSplitRatio().name(), stored);
        openWindow();
        QTRY_VERIFY(window_->tagsSection()->splitView()->sizes().value(0) > 0);
        const QList<int> sizes = window_->tagsSection()->splitView()->sizes();
        QVERIFY2(qAbs(sizes.value(0) - 0.5 * window_->tagsSection()->width()) <= 2,
                 qPrintable(QStringLiteral("panes %1 and %2").arg(sizes.value(0)).arg(sizes.value(1))));
    }

    // Leaving and coming back keeps the table's scroll position.
    void scrollPositionSurvivesSections()
    {
        window_->selectFiles({0, 1, 2});
        window_->controller().window()->resize(1100, 420);
        QTRY_VERIFY(window_->tagBar()->valueTableView()->verticalScrollBar()->maximum() > 40);
        window_->tagBar()->valueTableView()->verticalScrollBar()->setValue(40);
        window_->controller().setContentSection(EditorContentSection::preview);
        QTRY_VERIFY(!window_->tagsSection());
        window_->controller().setContentSection(EditorContentSection::tags);
        QTRY_VERIFY(window_->tagBar());
        QTRY_COMPARE(window_->tagBar()->valueTableView()->verticalScrollBar()->value(), 40);
    }
};

QTEST_MAIN(EditorTagsViewControllerTest)
#include "EditorTagsViewControllerTest.moc"
