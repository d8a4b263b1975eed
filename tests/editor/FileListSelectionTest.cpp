#include "app/AppController.h"
#include "editor/EditorFileActions.h"
#include "editor/EditorWindowController.h"
#include "engine/halvex/kit/TaskManager.h"
#include "filebrowser/FileFilterOptionsWindowController.h"
#include "filebrowser/FileSortOptionsWindowController.h"
#include "filemodel/MetadataFileList.h"
#include "filemodel/MetadataFileListModel.h"
#include "map/MapSettings.h"
#include "platform/brisa/core/UserDefaults.h"
#include "sectionkit/EditorFileGridBarController.h"
#include "sectionkit/EditorFileListBarController.h"
#include "sectionkit/EditorSettings.h"
#include "sectionkit/EditorViewCommand.h"
#include "sectionkit/EditorViewController.h"
#include "sectionkit/FileViewModeUserChoice.h"
#include "support/TestEnvironment.h"
#include "support/ui/TileServerStandIn.h"
#include "widgets/cells/FileItemTableCellView.h"
#include "widgets/views/ImageCollectionView.h"

#include <QAbstractButton>
#include <QAction>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QMainWindow>
#include <QScrollBar>
#include <QTableView>
#include <QtTest>

using namespace corvelle;

namespace {

constexpr int taskTimeout = 60000;
constexpr int fileCount = 30;

brisa::UserDefaults& defaults()
{
    return brisa::UserDefaults::standard();
}

// The rows a view shows highlighted, and whether each highlight spans the view's whole row.
struct Highlight {
    brisa::IndexSet rows;
    bool wholeRows = true;
};

Highlight highlightOf(const QAbstractItemView* view)
{
    Highlight highlight;
    const int lastColumn = view->model()->columnCount() - 1;
    for (const QItemSelectionRange& range : view->selectionModel()->selection()) {
        if (range.left() != 0 || range.right() != lastColumn)
            highlight.wholeRows = false;
        for (int row = range.top(); row <= range.bottom(); ++row)
            highlight.rows.insert(row);
    }
    return highlight;
}

} // namespace

Q_DECLARE_METATYPE(corvelle::FileViewModeUserChoice)

// The file table and grid of the real window show the file list's selection highlighted after
// every change of section, of list or grid form, of columns, and after a restart; the first
// selected file is brought into sight.
class FileListSelectionTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir folder_;
    QList<QUrl> urls_;
    std::unique_ptr<test::TileServerStandIn> server_;
    // The program's controller when the window was made as a launch makes it.
    std::unique_ptr<AppController> app_;
    std::unique_ptr<EditorWindowController> ownWindow_;
    EditorWindowController* controller_ = nullptr;

    MetadataFileList& list() const { return *controller_->metadataFileList(); }

    void waitForTasks() { QTRY_VERIFY_WITH_TIMEOUT(!halvex::TaskManager::shared().isBusy(), taskTimeout); }

    void openWindow()
    {
        ownWindow_ = std::make_unique<EditorWindowController>();
        controller_ = ownWindow_.get();
        controller_->window()->resize(1100, 700);
        controller_->window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(controller_->window()));
    }

    void closeWindow()
    {
        controller_ = nullptr;
        ownWindow_.reset();
        app_.reset();
    }

    void openFiles()
    {
        controller_->addFiles(urls_);
        QTRY_COMPARE_WITH_TIMEOUT(list().files().size(), qsizetype(fileCount), taskTimeout);
        waitForTasks();
    }

    // The bar of the section on screen (the one made last: a replaced bar goes later).
    EditorFileBarController* fileBar() const
    {
        EditorViewController* section = controller_->editorViewController();
        if (!section)
            return nullptr;
        const QList<EditorFileBarController*> bars = section->findChildren<EditorFileBarController*>();
        for (auto it = bars.rbegin(); it != bars.rend(); ++it) {
            if ((*it)->isVisible())
                return *it;
        }
        return nullptr;
    }

    QAbstractItemView* fileView() const
    {
        EditorFileBarController* bar = fileBar();
        if (auto* table = qobject_cast<EditorFileListBarController*>(bar))
            return table->fileTableView();
        if (auto* grid = qobject_cast<EditorFileGridBarController*>(bar))
            return grid->fileCollectionView();
        return nullptr;
    }

    bool isGrid() const { return qobject_cast<EditorFileGridBarController*>(fileBar()) != nullptr; }

    void trigger(CommandHandle command)
    {
        QAction* action = controller_->commandAction(command);
        QVERIFY(action);
        controller_->performAction(action);
    }

    // The highlighted rows are the list's selection, whole rows, and the first selected row is
    // in sight.
    void verifyHighlight()
    {
        QTRY_VERIFY(fileView() && fileView()->isVisible());
        QAbstractItemView* view = fileView();
        QTRY_COMPARE(highlightOf(view).rows, list().selection());
        QVERIFY(highlightOf(view).wholeRows);
        if (list().selection().isEmpty())
            return;
        const QModelIndex first = view->model()->index(list().selection().first(), 0);
        QTRY_VERIFY(view->viewport()->rect().intersects(view->visualRect(first)));
    }

private Q_SLOTS:
    void initTestCase()
    {
        for (int i = 0; i < fileCount; ++i) {
            const QString path = test::copyFixture(folder_.path(), QStringLiteral("movie.mp4"),
                                                   QStringLiteral("clip%1.mp4").arg(i, 2, 10, QLatin1Char('0')));
            urls_ << QUrl::fromLocalFile(path);
        }
    }

    void init()
    {
        server_ = std::make_unique<test::TileServerStandIn>();
        defaults().set(Settings::mapStandardTileURLTemplate(), server_->urlTemplate());
        defaults().set(Settings::mapImageryTileURLTemplate(), QString());
        defaults().setObject(Settings::lastContentSection().name(), {});
        defaults().set(Settings::tagsSectionFileViewMode(), FileViewModeUserChoice::list);
        defaults().set(Settings::mapSectionFileViewMode(), FileViewModeUserChoice::list);
        defaults().set(Settings::tagsSectionShowTagsInFileList(), false);
        defaults().set(Settings::mapSectionShowGPSInFileList(), true);
        openWindow();
        openFiles();
    }

    void cleanup()
    {
        waitForTasks();
        closeWindow();
        server_.reset();
    }

    // Each switch the user makes keeps the rows highlighted; a selection far down the list is
    // scrolled to.
    void everySwitchKeepsTheHighlightedRows_data()
    {
        QTest::addColumn<QList<CommandHandle>>("commands");
        QTest::addColumn<QList<int>>("selection");
        const QList<int> near{2, 4, 5};
        const QList<int> far{22, 23, 27};
        QTest::newRow("preview to tags") << QList<CommandHandle>{EditorViewCommand::switchToTagsSection} << far;
        QTest::newRow("tags to map to preview")
            << QList<CommandHandle>{EditorViewCommand::switchToTagsSection, EditorViewCommand::switchToMapSection,
                                    EditorViewCommand::switchToPreviewSection}
            << far;
        QTest::newRow("tags list to grid and back")
            << QList<CommandHandle>{EditorViewCommand::switchToTagsSection, EditorViewCommand::toggleFileViewMode,
                                    EditorViewCommand::toggleFileViewMode}
            << far;
        QTest::newRow("map grid to list")
            << QList<CommandHandle>{EditorViewCommand::switchToMapSection, EditorViewCommand::toggleFileViewMode,
                                    EditorViewCommand::toggleFileViewMode}
            << near;
        QTest::newRow("tags columns on and off") << QList<CommandHandle>{EditorViewCommand::switchToTagsSection,
                                                                         EditorViewCommand::toggleAllColumnsInFileList,
                                                                         EditorViewCommand::toggleAllColumnsInFileList}
                                                 << far;
        QTest::newRow("map GPS column off and on")
            << QList<CommandHandle>{EditorViewCommand::switchToMapSection,
                                    EditorViewCommand::toggleAllColumnsInFileList,
                                    EditorViewCommand::toggleAllColumnsInFileList}
            << far;
        QTest::newRow("grid to another section")
            << QList<CommandHandle>{EditorViewCommand::switchToTagsSection, EditorViewCommand::toggleFileViewMode,
                                    EditorViewCommand::switchToMapSection, EditorViewCommand::switchToTagsSection}
            << near;
    }

    void everySwitchKeepsTheHighlightedRows()
    {
        QFETCH(QList<CommandHandle>, commands);
        QFETCH(QList<int>, selection);
        verifyHighlight();
        QCOMPARE(list().selection(), brisa::IndexSet{0});
        // Chosen in the table as the user does: a click, then clicks with Ctrl held.
        QAbstractItemView* view = fileView();
        for (int at = 0; at < selection.size(); ++at) {
            const QModelIndex index = view->model()->index(selection[at], 1);
            view->scrollTo(index);
            QTest::mouseClick(view->viewport(), Qt::LeftButton, at == 0 ? Qt::NoModifier : Qt::ControlModifier,
                              view->visualRect(index).center());
        }
        QCOMPARE(list().selection(), brisa::IndexSet(selection));
        view->scrollToTop();
        for (const CommandHandle command : commands) {
            const bool wasGrid = isGrid();
            trigger(command);
            QTRY_COMPARE(list().selection(), brisa::IndexSet(selection));
            verifyHighlight();
            if (command == EditorViewCommand::toggleFileViewMode)
                QCOMPARE(isGrid(), !wasGrid);
            // The next switch starts at the top of the list again.
            fileView()->scrollToTop();
        }
    }

    // The layout buttons of the bar switch the form too, and the selection stays.
    void layoutButtonsKeepTheHighlightedRows()
    {
        trigger(EditorViewCommand::switchToTagsSection);
        list().setSelection(brisa::IndexSet{7, 8});
        verifyHighlight();
        QTRY_VERIFY(fileBar() && fileBar()->gridLayoutButton()->isVisible());
        controller_->window()->activateWindow();
        fileView()->setFocus();
        QTRY_VERIFY(fileView()->hasFocus());
        QTest::mouseClick(fileBar()->gridLayoutButton(), Qt::LeftButton);
        QTRY_VERIFY(isGrid());
        verifyHighlight();
        // The keys go on to the files in their new form.
        QTRY_VERIFY(fileView()->hasFocus());
        QTest::mouseClick(fileBar()->columnLayoutButton(), Qt::LeftButton);
        QTRY_VERIFY(!isGrid());
        verifyHighlight();
    }

    // In the table, Home and End go to the first and last file, Shift widening the selection from
    // the file clicked, as they do in the grid.
    void homeAndEndKeysGoToTheEnds()
    {
        trigger(EditorViewCommand::switchToTagsSection);
        QTRY_VERIFY(fileView() && fileView()->isVisible() && !isGrid());
        QAbstractItemView* view = fileView();
        controller_->window()->activateWindow();
        const QModelIndex clicked = view->model()->index(5, 1);
        view->scrollTo(clicked);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(clicked).center());
        QCOMPARE(list().selection(), brisa::IndexSet{5});
        QTRY_VERIFY(view->hasFocus());
        const int last = fileCount - 1;
        const struct {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            brisa::IndexSet selection;
        } steps[] = {
            {Qt::Key_End, Qt::ShiftModifier, brisa::IndexSet::range(5, last - 4)},
            {Qt::Key_Home, Qt::ShiftModifier, brisa::IndexSet::range(0, 6)},
            {Qt::Key_End, Qt::NoModifier, brisa::IndexSet{last}},
            {Qt::Key_Home, Qt::NoModifier, brisa::IndexSet{0}},
        };
        for (const auto& step : steps) {
            QTest::keyClick(view, step.key, step.modifiers);
            QCOMPARE(list().selection(), step.selection);
            verifyHighlight();
        }
    }

    // The bar's buttons are the window's commands: select files by a filter (the first one
    // chosen is centred), sort them, show the selected ones in the file manager; a double click
    // on a row of the table shows its file there too, one on the grid does nothing. The preview
    // has no layout buttons; the tags section has both, the one of its form checked.
    void barButtonsAndDoubleClickActOnTheFiles_data()
    {
        QTest::addColumn<bool>("grid");
        QTest::newRow("preview list") << false;
        QTest::newRow("tags grid") << true;
    }

    void barButtonsAndDoubleClickActOnTheFiles()
    {
        QFETCH(bool, grid);
        QList<QUrl> shown;
        controller_->fileActions().setFileViewer([&shown](const QList<QUrl>& urls) { shown = urls; });
        if (grid) {
            trigger(EditorViewCommand::switchToTagsSection);
            QTRY_VERIFY(fileBar() && fileBar()->gridLayoutButton()->isVisible());
            QTest::mouseClick(fileBar()->gridLayoutButton(), Qt::LeftButton);
            QTRY_VERIFY(isGrid() && fileView()->isVisible());
        }
        QTRY_VERIFY(fileView() && fileView()->isVisible());
        EditorFileBarController* bar = fileBar();
        QCOMPARE(isGrid(), grid);
        for (QAbstractButton* button : {bar->selectFilesButton(), bar->sortFilesButton(), bar->showFilesButton()}) {
            QVERIFY(button->isVisible());
            // The buttons follow the window's commands once it has refreshed them, which a busy
            // machine may do after the section has switched.
            QTRY_VERIFY(button->isEnabled());
            QVERIFY(!button->icon().isNull());
        }
        if (grid) {
            QVERIFY(bar->columnLayoutButton()->isVisible() && bar->gridLayoutButton()->isVisible());
            QVERIFY(!bar->columnLayoutButton()->isChecked() && bar->gridLayoutButton()->isChecked());
        } else {
            QVERIFY(!bar->columnLayoutButton()->isVisible() && !bar->gridLayoutButton()->isVisible());
        }

        QTest::mouseClick(bar->showFilesButton(), Qt::LeftButton);
        QCOMPARE(shown, QList<QUrl>{urls_.first()});
        list().deselectAllFiles();
        QTRY_VERIFY(!bar->showFilesButton()->isEnabled());

        QAbstractItemView* view = fileView();
        const QModelIndex third = view->model()->index(2, grid ? 0 : 1);
        shown.clear();
        // The grid comes back where it was last scrolled to; an item without its picture yet
        // takes no click.
        view->scrollTo(third);
        if (grid)
            QTRY_VERIFY_WITH_TIMEOUT(third.data(MetadataFileListModel::ThumbnailMadeRole).toBool(), taskTimeout);
        // A double click: the first click selects the file, the second shows it (in the table).
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(third).center());
        QTRY_COMPARE(list().selection(), brisa::IndexSet{2});
        QVERIFY(shown.isEmpty());
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(third).center());
        QCOMPARE(shown, grid ? QList<QUrl>{} : QList<QUrl>{urls_[2]});

        QTest::mouseClick(bar->sortFilesButton(), Qt::LeftButton);
        QWidget* sortSheet = nullptr;
        QTRY_VERIFY((sortSheet = controller_->window()->findChild<FileSortOptionsWindowController*>()) && sortSheet->isVisible());
        static_cast<FileSortOptionsWindowController*>(sortSheet)->cancelButton()->click();
        QTRY_VERIFY(!controller_->window()->findChild<FileSortOptionsWindowController*>());

        QTest::mouseClick(bar->selectFilesButton(), Qt::LeftButton);
        FileFilterOptionsWindowController* sheet = nullptr;
        QTRY_VERIFY((sheet = controller_->window()->findChild<FileFilterOptionsWindowController*>()) && sheet->isVisible());
        sheet->resetButton()->click();
        sheet->filenameTextField()->setText(QStringLiteral("clip2"));
        sheet->validateButton()->click();
        QTRY_VERIFY(!controller_->window()->findChild<FileFilterOptionsWindowController*>());
        QCOMPARE(list().selection().first(), 20);
        // The first file chosen stands in the middle of the view, which scrolls that far.
        QVERIFY(view->verticalScrollBar()->maximum() > 0);
        const QRect first = view->visualRect(view->model()->index(20, 0));
        QTRY_VERIFY(std::abs(view->visualRect(view->model()->index(20, 0)).center().y() - view->viewport()->height() / 2)
                    <= first.height());
        verifyHighlight();

        if (!grid) {
            trigger(EditorViewCommand::switchToTagsSection);
            QTRY_VERIFY(fileBar() && fileBar() != bar);
            QTRY_VERIFY(fileBar()->columnLayoutButton()->isVisible() && fileBar()->gridLayoutButton()->isVisible());
            QVERIFY(fileBar()->columnLayoutButton()->isChecked() && !fileBar()->gridLayoutButton()->isChecked());
        }
    }

    // Giving a list bar the cells it shows already rebuilds nothing.
    void theSameCellsAgainRebuildNothing()
    {
        QTRY_VERIFY(fileView() && fileView()->isVisible());
        auto* bar = qobject_cast<EditorFileListBarController*>(fileBar());
        QVERIFY(bar);
        const QString source = QStringLiteral("FileSourceTableColumn");
        FileItemTableCellView* before = bar->cellDelegate(source);
        QSignalSpy removed(bar->fileListModel(), &QAbstractItemModel::columnsRemoved);
        bar->setTableCellTypes(QList<FileTableCellType>(bar->tableCellTypes()));
        QCOMPARE(bar->cellDelegate(source), before);
        QVERIFY(removed.isEmpty());
    }

    // Started again with files handed over, the window shows the first of them highlighted in the
    // section and form chosen last.
    void restartWithFilesHandedOver_data()
    {
        QTest::addColumn<FileViewModeUserChoice>("mode");
        QTest::newRow("list") << FileViewModeUserChoice::list;
        QTest::newRow("grid") << FileViewModeUserChoice::grid;
    }

    void restartWithFilesHandedOver()
    {
        QFETCH(FileViewModeUserChoice, mode);
        trigger(EditorViewCommand::switchToTagsSection);
        defaults().set(Settings::tagsSectionFileViewMode(), mode);
        closeWindow();
        // The program starts again and is handed the files, as a launch with files does.
        app_ = std::make_unique<AppController>();
        QVERIFY(app_->launch());
        controller_ = dynamic_cast<EditorWindowController*>(app_->existingEditorWindowController());
        QVERIFY(controller_);
        controller_->window()->resize(1100, 700);
        QVERIFY(QTest::qWaitForWindowExposed(controller_->window()));
        QStringList paths;
        for (const QUrl& url : urls_)
            paths << url.toLocalFile();
        app_->takeHandOver(paths);
        QTRY_COMPARE_WITH_TIMEOUT(list().files().size(), qsizetype(fileCount), taskTimeout);
        waitForTasks();
        QTRY_COMPARE(controller_->effectiveSection(), EditorContentSection::tags);
        QCOMPARE(isGrid(), mode == FileViewModeUserChoice::grid);
        verifyHighlight();
        QCOMPARE(list().selection(), brisa::IndexSet{0});
        list().setSelection(brisa::IndexSet{26});
        verifyHighlight();
    }
};

QTEST_MAIN(FileListSelectionTest)
#include "FileListSelectionTest.moc"
