/*
 * Performs file commands on an editor window and checks the resulting selection, order or folder
 * settings. The sheet tests find each sheet by type among the window's children, work its
 * controls, and wait until it is gone before reading results, since a later lookup could otherwise
 * find the old sheet. The last filter and sort live in user defaults, so those tests reset them
 * first and then follow them from one opening to the next. Tests that add their own files wait for
 * the expected count and then for running tasks before they rely on the list.
 */
#include "editor/EditorFileActions.h"
#include "editor/EditorWindowController.h"
#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/tags/ETTagEditor.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/ostrak/TagName.h"
#include "filebrowser/FileFilterOptionsWindowController.h"
#include "filebrowser/FileImportOptionsViewController.h"
#include "filebrowser/FileSortOptionsTableCellView.h"
#include "filebrowser/FileSortOptionsWindowController.h"
#include "filebrowser/FolderSettingsWindowController.h"
#include "filemodel/MetadataFileList.h"
#include "filemodel/settings/FileModelSettings.h"
#include "platform/brisa/core/UserDefaults.h"
#include "sectionkit/EditorAlert.h"
#include "sectionkit/EditorCommandFamily.h"
#include "sectionkit/EditorCopyCutPasteCommand.h"
#include "sectionkit/EditorFileCommand.h"
#include "sectionkit/EditorSettings.h"
#include "sectionkit/EditorViewCommand.h"
#include "support/DropEdits.h"
#include "support/TaskWaits.h"
#include "support/TestEnvironment.h"
#include "support/ui/EditorWindowDriver.h"
#include "support/ui/FileActionsBench.h"
#include "support/ui/SectionViewStandIn.h"
#include "tagpickers/TagPickerSettings.h"
#include "tags/TagsSettings.h"
#include "widgets/ApplicationCommands.h"
#include "widgets/CommandActions.h"
#include "widgets/CommandHandle.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QButtonGroup>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

using namespace corvelle;
using corvelle::test::fixturePath;

// The file selection, file sort and folder settings sheets and the fixed sorts: what each does to
// the file list, and what each keeps for the next time.
class EditorFileSheetsAndSortsTest : public test::FileActionsBench {
    Q_OBJECT

private Q_SLOTS:
    // The file selection sheet starts from the last filter applied, selects the files that pass
    // it and keeps it; cancelled, it changes neither.
    void fileSelectionSheetSelectsAndRemembers()
    {
        openFour();
        // Only row 2 is edited, which is what lets the edition constraint single it out. The
        // selection starts at row 0, so the {2} expected later cannot be left over from before.
        QVERIFY(window_->list().files().at(2)->editor()->setValue(QStringLiteral("Someone"), artist));
        window_->list().setSelection(brisa::IndexSet{0});
        // Clears whatever an earlier run stored under this name; the sheet must then open with an
        // empty filter.
        brisa::UserDefaults::standard().setObject(Settings::lastFileSelection().name(), {});
        // Returns null when the command is refused or no visible sheet turns up in time, so
        // callers wrap it in QVERIFY. The result of the wait can be dropped because the return
        // line tests visibility again.
        const auto openSheet = [this]() -> FileFilterOptionsWindowController* {
            FileFilterOptionsWindowController* sheet = nullptr;
            if (window_->perform(EditorFileCommand::showFileSelectPanel))
                (void)QTest::qWaitFor([&] {
                    return (sheet = window_->controller().window()->findChild<FileFilterOptionsWindowController*>())
                           && sheet->isVisible();
                });
            return sheet && sheet->isVisible() ? sheet : nullptr;
        };
        FileFilterOptionsWindowController* sheet = openSheet();
        QVERIFY(sheet);
        QVERIFY(sheet->fileFilter().isEmpty());
        // Button 1 stands for edited files, as the stored constraint below confirms.
        sheet->fileEditionSegmentControl()->button(1)->click();
        // Blanks alone count as no name constraint: the edited file is still selected and the
        // stored kind is none.
        sheet->filenameTextField()->setText(QStringLiteral("   "));
        sheet->validateButton()->click();
        QTRY_VERIFY(!window_->controller().window()->findChild<FileFilterOptionsWindowController*>());
        QCOMPARE(window_->list().selection(), brisa::IndexSet{2});
        const MetadataFileListFilter stored = brisa::UserDefaults::standard().value(Settings::lastFileSelection());
        QCOMPARE(stored.fileEditionConstraint, MetadataFileListFilter::FileEditionConstraint::edited);
        QCOMPARE(stored.filenameConstraint.kind(), MetadataFileListFilter::StringConstraint::Case::none);

        // Shown again with that filter; Reset empties the controls, Cancel keeps everything.
        QVERIFY((sheet = openSheet()));
        QCOMPARE(sheet->fileEditionSegmentControl()->checkedId(), 1);
        // Reset acts on the controls only. The stored filter and the selection are compared after
        // Cancel to show that neither followed the emptied controls.
        sheet->resetButton()->click();
        QCOMPARE(sheet->fileEditionSegmentControl()->checkedId(), 0);
        sheet->cancelButton()->click();
        QTRY_VERIFY(!window_->controller().window()->findChild<FileFilterOptionsWindowController*>());
        QCOMPARE(window_->list().selection(), brisa::IndexSet{2});
        QCOMPARE(brisa::UserDefaults::standard().value(Settings::lastFileSelection()), stored);

        // A file name as a regular expression that matches none selects nothing.
        QVERIFY((sheet = openSheet()));
        // The sheet opens with the edited constraint still stored, so Reset comes first to leave
        // the name as the only condition.
        sheet->resetButton()->click();
        sheet->filenameMatchPopUp()->setCurrentIndex(1);
        // The files are a.jpg to d.jpg, so none begins with z. The selection was {2} until now,
        // which makes its emptying a visible change to wait for.
        sheet->filenameTextField()->setText(QStringLiteral("^z"));
        sheet->validateButton()->click();
        QTRY_VERIFY(window_->list().selection().isEmpty());
    }

    // The file sort sheet starts from the last sort applied there (file name, ascending, at
    // first), sorts the list by the tag and order chosen, and keeps them; a search that hides the
    // tag keeps it; Cancel keeps the list and the sort, but not the tag set chosen meanwhile.
    void fileSortSheetSortsAndRemembers()
    {
        // With no files open yet, the command must be refused.
        QVERIFY(!window_->perform(EditorFileCommand::showFileSortPanel));
        openFour();
        // By row: a.jpg gets Zed, b.jpg Amy, d.jpg Max. The empty entry is skipped rather than
        // written, so c.jpg stands for a file without the tag.
        const QStringList artists{QStringLiteral("Zed"), QStringLiteral("Amy"), QString(), QStringLiteral("Max")};
        for (int row = 0; row < 4; ++row) {
            if (!artists.at(row).isEmpty())
                QVERIFY(window_->list().files().at(row)->editor()->setValue(artists.at(row), artist));
        }
        const auto names = [this] {
            QStringList names;
            for (const MetadataFilePointer& file : window_->list().files())
                names << file->url().fileName();
            return names.join(u',');
        };
        brisa::UserDefaults::standard().setObject(Settings::lastFileSort().name(), {});
        // Starts from a known tag set, because a later step switches it to popular and checks that
        // the change lasts.
        brisa::UserDefaults::standard().set(Settings::reducedTagSetUserChoice(), ReducedTagSetUserChoice::all);
        // Besides being visible, the sheet must have finished searching and have rows; before
        // that, the checked and selected tags would be read from an unfinished list.
        const auto openSheet = [this]() -> FileSortOptionsWindowController* {
            FileSortOptionsWindowController* sheet = nullptr;
            if (window_->perform(EditorFileCommand::showFileSortPanel))
                (void)QTest::qWaitFor([&] {
                    return (sheet = window_->controller().window()->findChild<FileSortOptionsWindowController*>())
                           && sheet->isVisible() && !sheet->isSearching() && sheet->listModel()->rowCount() > 0;
                });
            return sheet && sheet->isVisible() ? sheet : nullptr;
        };
        // Reads the check marks from the rows of the table's model, not from the sheet's own
        // fileSort(). The two can differ: a search may hide the row of the tag that is still the
        // sort.
        const auto checkedTags = [](const FileSortOptionsWindowController* sheet) {
            QList<ostrak::TagName> checked;
            const QAbstractItemModel* model = sheet->tableView()->model();
            for (int row = 0; row < model->rowCount(); ++row) {
                if (FileSortOptionsTableCellView::isSelected(model->index(row, 0)))
                    checked << FileSortOptionsTableCellView::displayedTagItem(model->index(row, 0))->tagName();
            }
            return checked;
        };
        // The table selection is separate from the check mark, so it is read on its own and
        // compared alongside it.
        const auto selectedTags = [](const FileSortOptionsWindowController* sheet) {
            QList<ostrak::TagName> selected;
            for (const QModelIndex& index : sheet->tableView()->selectionModel()->selectedRows())
                selected << FileSortOptionsTableCellView::displayedTagItem(index)->tagName();
            return selected;
        };
        // Clears the field first, because typed keys would be added to the text already there, and
        // returns once the search has ended so that the rows can be read at once.
        const auto typeSearch = [](FileSortOptionsWindowController* sheet, const QString& text) {
            sheet->searchField()->clear();
            QTest::keyClicks(sheet->searchField(), text);
            QTRY_VERIFY(!sheet->isSearching());
        };
        // QComboBox emits activated only when a user chooses an entry, not on setCurrentIndex(),
        // so the signal is sent by hand to act as a real choice.
        const auto chooseOrder = [](FileSortOptionsWindowController* sheet, int index) {
            sheet->sortOrderPopUpButton()->setCurrentIndex(index);
            Q_EMIT sheet->sortOrderPopUpButton()->activated(index);
        };
        const ostrak::TagName fileName = ostrak::TagItem::itemFileFileName().tagName();

        // First shown: the file name, ascending, checked and selected; nothing searching.
        FileSortOptionsWindowController* sheet = openSheet();
        QVERIFY(sheet);
        // A default-constructed sort is what the sheet falls back to with nothing stored; the
        // checks below show it as the file name with order index 0, ascending.
        QCOMPARE(sheet->fileSort(), MetadataFileListSort());
        QCOMPARE(sheet->sortOrderPopUpButton()->currentIndex(), 0);
        QCOMPARE(checkedTags(sheet), QList<ostrak::TagName>{fileName});
        QCOMPARE(selectedTags(sheet), QList<ostrak::TagName>{fileName});
        QVERIFY(sheet->progressIndicator()->isHidden());
        QCOMPARE(sheet->touchBar().touchBar().at(2)->settings().title, localizedString("EditorPanelSortTouchButton"));

        // Descending by file name.
        chooseOrder(sheet, 1);
        sheet->applyButton()->click();
        QTRY_VERIFY(!window_->controller().window()->findChild<FileSortOptionsWindowController*>());
        QCOMPARE(names(), QStringLiteral("d.jpg,c.jpg,b.jpg,a.jpg"));
        const MetadataFileListSort descendingNames(fileName, MetadataFileListSort::SortOrder::descending);
        QCOMPARE(brisa::UserDefaults::standard().value(Settings::lastFileSort()), descendingNames);

        // Shown again with that sort. A search that hides the tag keeps it; a double click on the
        // artist picks it and applies, in the order kept: a file without the tag first.
        QVERIFY((sheet = openSheet()));
        QCOMPARE(sheet->fileSort(), descendingNames);
        QCOMPARE(sheet->sortOrderPopUpButton()->currentIndex(), 1);
        // The search leaves out the file name row, so nothing is checked or selected, yet
        // fileSort() still gives the earlier choice. Applying now would therefore not lose the
        // sort.
        typeSearch(sheet, QStringLiteral("ifd0:artist"));
        QVERIFY(checkedTags(sheet).isEmpty());
        QVERIFY(selectedTags(sheet).isEmpty());
        QCOMPARE(sheet->fileSort(), descendingNames);
        // The row is looked up by tag name, since the search may list other tags too. If it is
        // missing, -1 remains and the check below stops the test before the index is used.
        int artistRow = -1;
        for (int row = 0; row < sheet->listModel()->rowCount(); ++row) {
            if (sheet->listModel()->elements().at(row).tagName() == artist)
                artistRow = row;
        }
        QVERIFY(artistRow >= 0);
        // visualRect() answers in viewport coordinates, which is why the mouse events go to the
        // viewport and not to the table itself.
        const QRect rect = sheet->tableView()->visualRect(sheet->listModel()->index(artistRow));
        // A double click: the first press and release, then the second press, as the system sends them.
        QTest::mouseClick(sheet->tableView()->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(sheet->tableView()->viewport(), Qt::LeftButton, {}, rect.center());
        QTRY_VERIFY(!window_->controller().window()->findChild<FileSortOptionsWindowController*>());
        // Descending by artist: c.jpg has none and leads, then a.jpg with Zed, d.jpg with Max and
        // b.jpg with Amy. The order was never chosen again, so descending came from the stored
        // sort.
        QCOMPARE(names(), QStringLiteral("c.jpg,a.jpg,d.jpg,b.jpg"));
        const MetadataFileListSort descendingArtists(artist, MetadataFileListSort::SortOrder::descending);
        QCOMPARE(brisa::UserDefaults::standard().value(Settings::lastFileSort()), descendingArtists);

        // Cancel keeps the list and the sort, but the tag set chosen on the way is kept for
        // every tag picker.
        QVERIFY((sheet = openSheet()));
        QCOMPARE(checkedTags(sheet), QList<ostrak::TagName>{artist});
        // Index 0 is ascending. This change must be lost on Cancel, while the tag set picked next,
        // index 2 for popular, must survive it.
        chooseOrder(sheet, 0);
        sheet->reducedTagSetPopUpButton()->setCurrentIndex(2);
        Q_EMIT sheet->reducedTagSetPopUpButton()->activated(2);
        sheet->cancelButton()->click();
        QTRY_VERIFY(!window_->controller().window()->findChild<FileSortOptionsWindowController*>());
        QCOMPARE(names(), QStringLiteral("c.jpg,a.jpg,d.jpg,b.jpg"));
        QCOMPARE(brisa::UserDefaults::standard().value(Settings::lastFileSort()), descendingArtists);
        QCOMPARE(brisa::UserDefaults::standard().value(Settings::reducedTagSetUserChoice()), ReducedTagSetUserChoice::popular);

        // A tag no list offers is shown unselected and applied as it was.
        const MetadataFileListSort unknown(ostrak::TagName(QStringLiteral("XMP-none"), QStringLiteral("Nothing")),
                                           MetadataFileListSort::SortOrder::ascending);
        brisa::UserDefaults::standard().set(Settings::lastFileSort(), unknown);
        QVERIFY((sheet = openSheet()));
        QVERIFY(checkedTags(sheet).isEmpty());
        QVERIFY(sheet->applyButton()->isEnabled());
        sheet->applyButton()->click();
        QTRY_VERIFY(!window_->controller().window()->findChild<FileSortOptionsWindowController*>());
        QCOMPARE(brisa::UserDefaults::standard().value(Settings::lastFileSort()), unknown);
        // None of the files has this tag, so all four compare alike, and the earlier order has to
        // remain. A sort that shuffled equal files would fail here.
        QCOMPARE(names(), QStringLiteral("c.jpg,a.jpg,d.jpg,b.jpg"));

        // An unreadable stored sort counts as the default.
        brisa::UserDefaults::standard().setObject(Settings::lastFileSort().name(), QStringLiteral("{broken"));
        QVERIFY((sheet = openSheet()));
        QCOMPARE(sheet->fileSort(), MetadataFileListSort());
        sheet->cancelButton()->click();
        QTRY_VERIFY(!window_->controller().window()->findChild<FileSortOptionsWindowController*>());
    }

    // The folder settings sheet opens over one selected folder only, and its settings reach the
    // folder when applied, never when cancelled.
    void folderSettingsGoBackToTheFolder()
    {
        QDir(folder_.path()).mkpath(QStringLiteral("clips"));
        copy(QStringLiteral("photo.jpg"), QStringLiteral("clips/one.jpg"));
        window_->controller().addFiles({QUrl::fromLocalFile(folder_.filePath(QStringLiteral("clips"))),
                               QUrl::fromLocalFile(copy(QStringLiteral("photo.jpg"), QStringLiteral("single.jpg")))});
        // A folder is opened as one entry, the import options say so.
        FileImportOptionsViewController* options = nullptr;
        // Adding a folder brings up the import options, and the test has to press Continue there.
        // The count of two would not tell whether the folder stayed whole, since clips holds a
        // single file and would also give one entry unfolded; the radio button check covers that.
        QTRY_VERIFY((options = window_->controller().findChild<FileImportOptionsViewController*>()) != nullptr);
        QVERIFY(!options->unfoldFoldersRadioButton()->isChecked());
        options->continueButton()->click();
        QTRY_COMPARE_WITH_TIMEOUT(window_->list().files().size(), 2, taskTimeout);
        test::waitForTasks();
        // The arrival order of the two entries is not assumed. With exactly two rows, 1 -
        // folderRow below is the row of the single file.
        const int folderRow = window_->list().files().at(0)->url().fileName() == QLatin1String("clips") ? 0 : 1;
        // The cast gives null if the entry has another kind of editor, and the settings checked
        // below are reached through ETTagEditor.
        const auto folder = std::dynamic_pointer_cast<halvex::ETTagEditor>(window_->list().files().at(folderRow)->editor());
        QVERIFY(folder);

        window_->list().setSelection(brisa::IndexSet{1 - folderRow});
        QVERIFY(!window_->perform(EditorFileCommand::showFolderSettingsPanel));
        window_->list().setSelection(brisa::IndexSet{0, 1});
        QVERIFY(!window_->perform(EditorFileCommand::showFolderSettingsPanel));

        window_->list().setSelection(brisa::IndexSet{folderRow});
        // Cancel has to come first. The second opening then finds the box unticked, which shows
        // that the cancelled tick was not kept; after an apply the folder would already recurse
        // and that check would fail.
        for (const bool apply : {false, true}) {
            QVERIFY(window_->perform(EditorFileCommand::showFolderSettingsPanel));
            FolderSettingsWindowController* sheet = nullptr;
            QTRY_VERIFY((sheet = window_->controller().window()->findChild<FolderSettingsWindowController*>())
                        && sheet->isVisible());
            QVERIFY(!sheet->recurseSearchButton()->isChecked());
            sheet->recurseSearchButton()->setChecked(true);
            apply ? sheet->applyButton()->click() : sheet->cancelButton()->click();
            QTRY_VERIFY(!window_->controller().window()->findChild<FolderSettingsWindowController*>());
            QCOMPARE(folder->recurseSubfolders(), apply);
            if (apply) {
                // Applying also gives the folder a path filter, though only the recurse box was
                // changed; after Cancel there is still none.
                QVERIFY(folder->filePathFilter().has_value());
                break;
            }
            QVERIFY(!folder->filePathFilter());
        }
    }

    // The four fixed sorts: by name, or by the whole path, so two folders' files go apart.
    void fixedSortsReorderTheFiles()
    {
        QDir(folder_.path()).mkpath(QStringLiteral("a"));
        QDir(folder_.path()).mkpath(QStringLiteral("b"));
        // The names are picked so that the two kinds of sort disagree: b/a.jpg comes last by path
        // but first by name.
        const QList<QUrl> urls{QUrl::fromLocalFile(copy(QStringLiteral("photo.jpg"), QStringLiteral("b/a.jpg"))),
                               QUrl::fromLocalFile(copy(QStringLiteral("photo.jpg"), QStringLiteral("a/z.jpg"))),
                               QUrl::fromLocalFile(copy(QStringLiteral("photo.jpg"), QStringLiteral("a/c.jpg")))};
        window_->controller().addFiles(urls);
        QTRY_COMPARE_WITH_TIMEOUT(window_->list().files().size(), 3, taskTimeout);
        test::waitForTasks();
        // Paths are given relative to the test folder, so the expected text does not depend on
        // where that folder lies and still shows the subfolder.
        const auto order = [this] {
            QStringList names;
            for (const MetadataFilePointer& file : window_->list().files())
                names << QDir(folder_.path()).relativeFilePath(file->url().toLocalFile());
            return names.join(QLatin1Char(' '));
        };
        // The commands run one after the other on the same list. Each expected order after the
        // first differs from the one before it, so a command that did nothing would be noticed.
        QVERIFY(window_->perform(EditorFileCommand::sortFilesUsingAscendingPath));
        QCOMPARE(order(), QStringLiteral("a/c.jpg a/z.jpg b/a.jpg"));
        QVERIFY(window_->perform(EditorFileCommand::sortFilesUsingDescendingPath));
        QCOMPARE(order(), QStringLiteral("b/a.jpg a/z.jpg a/c.jpg"));
        QVERIFY(window_->perform(EditorFileCommand::sortFilesUsingAscendingFilename));
        QCOMPARE(order(), QStringLiteral("b/a.jpg a/c.jpg a/z.jpg"));
        QVERIFY(window_->perform(EditorFileCommand::sortFilesUsingDescendingFilename));
        QCOMPARE(order(), QStringLiteral("a/z.jpg a/c.jpg b/a.jpg"));
    }

    // Sorting by name, either way, gives the order files arrive in: numbers by value, case and
    // accents ignored.
    void nameSortIsTheOrderOfArrival()
    {
        // Added out of order, so the order read afterwards is the work of the import and not of
        // this list.
        QList<QUrl> urls;
        for (const QString& name : {QStringLiteral("zed.jpg"), QStringLiteral("b10.jpg"), QStringLiteral("\u00C9cluse.jpg"),
                                    QStringLiteral("B2.jpg"), QStringLiteral("a1.jpg")})
            urls << QUrl::fromLocalFile(copy(QStringLiteral("photo.jpg"), name));
        window_->controller().addFiles(urls);
        QTRY_COMPARE_WITH_TIMEOUT(window_->list().files().size(), 5, taskTimeout);
        test::waitForTasks();
        const auto order = [this] {
            QStringList names;
            for (const MetadataFilePointer& file : window_->list().files())
                names << file->filename();
            return names;
        };
        const QStringList arrived = order();
        // B2 precedes b10 because 2 is less than 10, where plain text order would compare "1" with
        // "2"; Écluse sorts as an e, between b and z, not after z. The extra parentheses keep the
        // macro from splitting the list at its commas.
        QCOMPARE(arrived, (QStringList{"a1.jpg", "B2.jpg", "b10.jpg", "\u00C9cluse.jpg", "zed.jpg"}));
        QVERIFY(window_->perform(EditorFileCommand::sortFilesUsingDescendingFilename));
        // An exact mirror image can be expected because no two of these names compare as equal;
        // ties could keep their places in both directions.
        QStringList reversed = arrived;
        std::reverse(reversed.begin(), reversed.end());
        QCOMPARE(order(), reversed);
        // Starts from the reversed list, so the command has to move files to bring back the order
        // of arrival.
        QVERIFY(window_->perform(EditorFileCommand::sortFilesUsingAscendingFilename));
        QCOMPARE(order(), arrived);
    }
};

// Supplies main() with the application object widgets need. The moc file is included after it
// because a Q_OBJECT class declared in a .cpp needs its generated code in the same source; the
// test slots are found through it.
QTEST_MAIN(EditorFileSheetsAndSortsTest)
#include "EditorFileSheetsAndSortsTest.moc"
