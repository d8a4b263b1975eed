/*
 * Drives a whole editor window through its controller and checks what reaches the file list, the
 * file table, the sheets and the section on show. Files go in by addFiles, the file dialog, the
 * photo library's sheet or a drop, and are imported by tasks in the background, so the cases poll
 * or wait for the tasks before they look at the list. Choices pass through the stored user
 * defaults, which some cases write before they make a window or open a sheet. The section view
 * factories and the counters of the counting view are shared by all windows, so a case that
 * replaces a factory puts it back by a scope guard and zeroes the counters before it measures.
 */
#include "editor/EditorWelcomeViewController.h"
#include "editor/EditorWindowController.h"
#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/tables/TagValueTable.h"
#include "engine/ostrak/TagItem.h"
#include "filemodel/EditorSession.h"
#include "filemodel/MetadataFileList.h"
#include "filemodel/MetadataFileListModel.h"
#include "filemodel/settings/EditionSettings.h"
#include "photos/OpenPhotosWindowController.h"
#include "photos/PhotoAssetListModel.h"
#include "photos/PhotoCollectionView.h"
#include "photos/PhotosSettings.h"
#include "platform/brisa/core/UserDefaults.h"
#include "platform/brisa/ui/SheetPresenter.h"
#include "sectionkit/EditorFileCommand.h"
#include "sectionkit/EditorFileListBarController.h"
#include "sectionkit/EditorSettings.h"
#include "sectionkit/EditorViewCommand.h"
#include "sectionkit/FileSourceTableCellView.h"
#include "support/TaskWaits.h"
#include "support/TestEnvironment.h"
#include "support/ui/EditorWindowDriver.h"
#include "support/ui/EditorWindowTestCase.h"
#include "support/ui/SectionViewStandIn.h"
#include "widgets/TextLocalizer.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCompleter>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

using namespace corvelle;
using corvelle::test::fixturePath;

// A section view that counts what the window asks of it.
class CountingSectionView : public corvelle::test::SectionViewStandIn {
public:
    using SectionViewStandIn::SectionViewStandIn;

    // Static, so that the test can read them without asking the view that the factory made for the
    // window. They keep their values from one view to the next, so set them to zero just before
    // the step to be measured.
    static inline int titles = 0;
    static inline int resizeStarts = 0;
    static inline int resizeEnds = 0;

    QString windowTitle() const override
    {
        ++titles;
        return SectionViewStandIn::windowTitle();
    }
    void windowWillStartLiveResize() override { ++resizeStarts; }
    void windowDidEndLiveResize() override { ++resizeEnds; }
};

// The window (window_) and the folder for copies (folder_) come from the base class. Qt Test runs
// the private slots as cases, and a slot whose name ends in _data supplies the rows for the case
// of the same name.
class EditorWindowControllerTest : public test::EditorWindowTestCase {
    Q_OBJECT

private:
    // A folder holding a copy of a sound file.
    QString album()
    {
        // A second call is harmless: mkpath accepts a folder that exists, and QFile::copy does not
        // overwrite, so the first copy stays and the same path is returned.
        const QString path = folder_.filePath("album");
        QDir().mkpath(path);
        QFile::copy(fixturePath("audio.m4a"), path + "/audio.m4a");
        return path;
    }

    QList<QDialog*> importOptionsSheets() const
    {
        QList<QDialog*> shown;
        // The sheet is known by the options view inside it. Hidden dialogs are passed over,
        // because a closed sheet can remain a child of the window until it is deleted.
        for (QDialog* sheet : window_->controller().window()->findChildren<QDialog*>()) {
            if (sheet->isVisible() && sheet->findChild<QWidget*>("FileImportOptionsView"))
                shown << sheet;
        }
        return shown;
    }

    // Nothing is imported while the options are asked.
    void verifyNothingOpening() const
    {
        // Events are handled first, so that an import started by a queued event shows up in the
        // checks below instead of being missed.
        QCoreApplication::processEvents();
        // By default a failed check in a helper leaves the helper only: the case is marked as
        // failed, but its caller runs on.
        QVERIFY(!halvex::TaskManager::shared().isBusy());
        QVERIFY(window_->list().files().isEmpty());
    }

    QString fileName(int row) const
    {
        // Reads the text of the table's cell, not the file list, so it tests what the user sees.
        // The file bar must exist by now; callers check fileBar() first.
        return FileSourceTableCellView::filenameText(fileBar()->cellIndex(row, QStringLiteral("FileSourceTableColumn")));
    }

private Q_SLOTS:
    // An empty window shows the welcome section whatever section was chosen last.
    void welcomeWhileEmpty()
    {
        // Stored before the new window is made, so that the window starts out with tags as the
        // remembered section.
        brisa::UserDefaults::standard().set(Settings::lastContentSection(), EditorContentSection::tags);
        window_ = std::make_unique<test::EditorWindowDriver>();
        QVERIFY(qobject_cast<EditorWelcomeViewController*>(window_->controller().editorViewController()));
        // The two answers differ on purpose: the effective section is the one on show, the
        // preferred one is the remembered choice, which being empty must not overwrite.
        QCOMPARE(window_->controller().effectiveSection(), EditorContentSection::welcome);
        QCOMPARE(window_->controller().preferredSection(), EditorContentSection::tags);
        QVERIFY(window_->controller().window()->windowTitle().startsWith(localizedString("EditorWelcomeCorvelleWindowTitle")));
    }

    void openedFilesAreRowsInNameOrder()
    {
        const QString movie = copy("movie.mov");
        const QString photo = copy("photo.jpg");
        // The photo is given first, so movie.mov in row 0 shows ordering by name and not just the
        // order of the request.
        window_->controller().addFiles({QUrl::fromLocalFile(photo), QUrl::fromLocalFile(movie)});
        QTRY_COMPARE_WITH_TIMEOUT(window_->list().files().size(), 2, taskTimeout);
        // Polled separately, as a full list does not yet mean that the section has changed. The
        // file bar is looked for only after that.
        QTRY_COMPARE(window_->controller().effectiveSection(), EditorContentSection::preview);
        QVERIFY(fileBar());
        QTableView* table = fileBar()->fileTableView();
        QCOMPARE(table->model()->rowCount(), 2);
        QCOMPARE(fileName(0), QString("movie.mov"));
        QCOMPARE(fileName(1), QString("photo.jpg"));
        const auto& files = window_->list().files();
        for (int row = 0; row < 2; ++row) {
            const qsizetype original = files[row]->editor()->originalTags().size();
            // With no original tags both columns would show a count of 0, and the checks below
            // could not tell the original column from the edited one.
            QVERIFY(original > 0);
            QCOMPARE(cellText(row, "FileOriginalTagsTableColumn"), localizedString("TableCellTitleTagsCount", {qlonglong(original)}));
            QCOMPARE(cellText(row, "FileEditedTagsTableColumn"), localizedString("TableCellTitleTagsCount", {0}));
        }
        // Nothing was selected by the test: opening files into an empty list selects the first row
        // alone.
        QCOMPARE(window_->list().selection(), brisa::IndexSet{0});
        // The application's name is in the title: "2 file(s) — Corvelle".
        QCOMPARE(window_->controller().window()->windowTitle(), localizedString("EditorMetadataWindowSubtitle", {2})
                                                                    + QStringLiteral(" — ")
                                                                    + localizedString("PreviewMetadataCorvelleWindowTitle"));
    }

    // A file is never open twice: not when it is open already, not when it is asked for again
    // before its import is done, not under another spelling of its path.
    void sameFileOpensOnce()
    {
        const QString movie = copy("movie.mov");
        const QUrl url = QUrl::fromLocalFile(movie);
        // The added "/./" leads to the same file through a different string, so comparing the
        // strings as they stand would take it for a second file.
        const QUrl otherSpelling = QUrl::fromLocalFile(folder_.path() + "/./movie.mov");
        // Two kinds of repeat: the same URL twice within one request, then a second request made
        // without waiting for the first.
        window_->controller().addFiles({url, url});
        window_->controller().addFiles({otherSpelling});
        // The tasks must finish before the count means anything: the list could hold one file for
        // a moment while a second import of it was still running.
        test::waitForTasks();
        QTRY_COMPARE_WITH_TIMEOUT(window_->list().files().size(), 1, taskTimeout);
        window_->controller().addFiles({url});
        test::waitForTasks();
        QCOMPARE(window_->list().files().size(), 1);
        QTRY_COMPARE(fileBar()->fileTableView()->model()->rowCount(), 1);
    }

    // A folder, or a file without an extension, asks for the import options once; Continue
    // opens every file given, the folder as one item while unfolding is off.
    void foldersAskForImportOptionsFirst_data()
    {
        // Each name also says how its item is made: "album" becomes a folder, "picture" is the
        // photo copied under a name without an extension, and other names are fixtures copied as
        // they are.
        QTest::addColumn<QStringList>("names");
        QTest::newRow("folder and two files") << QStringList{"album", "movie.mov", "photo.jpg"};
        QTest::newRow("file without extension") << QStringList{"picture"};
    }

    void foldersAskForImportOptionsFirst()
    {
        QFETCH(QStringList, names);
        QList<QUrl> urls;
        for (const QString& name : names) {
            if (name == "album")
                urls << QUrl::fromLocalFile(album());
            else if (name == "picture")
                urls << QUrl::fromLocalFile(copy("photo.jpg", name));
            else
                urls << QUrl::fromLocalFile(copy(name));
        }
        window_->controller().addFiles(urls);
        // The sheet appears some time after the request, so it is polled for.
        QTRY_COMPARE(importOptionsSheets().size(), 1);
        verifyNothingOpening();
        // Counted again after verifyNothingOpening has handled events, so that a second sheet
        // arriving late, say one for each file, would be caught.
        QCOMPARE(importOptionsSheets().size(), 1);
        QTest::mouseClick(importOptionsSheets().first()->findChild<QPushButton*>("continueButton"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(window_->list().files().size(), names.size(), taskTimeout);
        QVERIFY(importOptionsSheets().isEmpty());
        // The count alone cannot show that the folder stayed whole. Unfolded, album would give
        // audio.m4a, and with movie.mov and photo.jpg that is three files as well. The names tell
        // the two apart, and sorting both lists keeps the order out of the comparison.
        QStringList opened;
        for (const MetadataFilePointer& file : window_->list().files())
            opened << file->filename();
        QStringList expected = names;
        std::sort(expected.begin(), expected.end());
        std::sort(opened.begin(), opened.end());
        QCOMPARE(opened, expected);
    }

    // Closing the options opens none of the files, and holds none back from a later opening.
    void closedImportOptionsOpenNothing()
    {
        const QList<QUrl> urls{QUrl::fromLocalFile(album()), QUrl::fromLocalFile(copy("movie.mov")),
                               QUrl::fromLocalFile(copy("photo.jpg"))};
        window_->controller().addFiles(urls);
        QTRY_COMPARE(importOptionsSheets().size(), 1);
        // Escape rejects a QDialog, which stands here for every way of closing the sheet without
        // Continue.
        QTest::keyClick(importOptionsSheets().first(), Qt::Key_Escape);
        QTRY_VERIFY(importOptionsSheets().isEmpty());
        verifyNothingOpening();

        // The same three URLs are given again on purpose. Repeated requests for one file are
        // dropped, as sameFileOpensOnce checks, so URLs still noted as pending from the closed
        // sheet would keep the count below 3.
        window_->controller().addFiles(urls);
        QTRY_COMPARE(importOptionsSheets().size(), 1);
        QTest::mouseClick(importOptionsSheets().first()->findChild<QPushButton*>("continueButton"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(window_->list().files().size(), 3, taskTimeout);
    }

    void openDialogOpensTheChosenFilesAndFolders()
    {
        // The returned paths are not needed: the copies only have to lie in folder_, where the
        // dialog picks them by name.
        copy("movie.mov");
        copy("photo.jpg");
        QVERIFY(
            window_->controller().validateAction(window_->controller().commandAction(EditorFileCommand::openFilesFromFinder)));
        // The dialog must open without blocking. If trigger() waited for it to close, the lines
        // below, which operate the dialog, would never be reached.
        window_->controller().commandAction(EditorFileCommand::openFilesFromFinder)->trigger();
        QFileDialog* dialog = nullptr;
        // The search is repeated with each poll, so the pointer is set once the dialog exists, and
        // the wait goes on until it is visible too.
        QTRY_VERIFY((dialog = window_->controller().window()->findChild<QFileDialog*>()) && dialog->isVisible());
        QCOMPARE(dialog->windowModality(), Qt::WindowModal);
        album();
        // The folder comes first, because the names selected next are relative to it. Quoted names
        // with spaces between them are how the file name field holds several files at once.
        dialog->setDirectory(folder_.path());
        // A folder is taken as it is, not gone into.
        dialog->selectFile("\"movie.mov\" \"album\" \"photo.jpg\"");
        // The button box is a child of Qt's own widget dialog. A native dialog of the platform
        // would offer no such child to click.
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open)->click();
        // The folder among the chosen items brings up the import options, just as it does for
        // files given to addFiles.
        QTRY_COMPARE(importOptionsSheets().size(), 1);
        QTest::mouseClick(importOptionsSheets().first()->findChild<QPushButton*>("continueButton"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(window_->list().files().size(), 3, taskTimeout);
        // The folder is sorted by name among the files and gets no place of its own: album,
        // movie.mov, photo.jpg.
        QCOMPARE(window_->list().files()[0]->filename(), QString("album"));
        QCOMPARE(window_->list().files()[1]->filename(), QString("movie.mov"));
        QCOMPARE(window_->list().files()[2]->filename(), QString("photo.jpg"));

        // A cancelled dialog opens nothing.
        window_->list().removeAllFiles();
        window_->controller().openFilesFromFinder();
        QTRY_VERIFY((dialog = window_->controller().window()->findChild<QFileDialog*>()) && dialog->isVisible());
        // A file is named before Cancel, so the empty list afterwards shows that a choice was
        // dropped, not that there was none.
        dialog->selectFile("movie.mov");
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
        verifyNothingOpening();
    }

    // A path typed (or pasted) into the file name and Return at once: the dialog closes and the
    // file opens, and the dialog's completion list, whose folder is read only afterwards, is not
    // left on screen to take the user's next click.
    void openDialogLeavesNoCompletionListBehind()
    {
        // The file gets a new folder of its own, so that typing its path makes the dialog's model
        // read that folder, and the end of that reading can be waited for below.
        const QString path = corvelle::test::copyFixture(folder_.filePath("Typed"), "movie.mov", "Nested/typed.mov");
        window_->controller().openFilesFromFinder();
        QFileDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = window_->controller().window()->findChild<QFileDialog*>()) && dialog->isVisible());
        auto* nameField = dialog->findChild<QLineEdit*>("fileNameEdit");
        QVERIFY(nameField);
        dialog->activateWindow();
        // A widget has the focus only while its window is active, so without this wait the check
        // of hasFocus() below could fail.
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        nameField->setFocus();
        QTRY_VERIFY(nameField->hasFocus());
        auto* folderModel = dialog->findChild<QFileSystemModel*>();
        QVERIFY(folderModel);
        // The spy must be in place before the first key, as the folders named by the path may be
        // read at any time from then on.
        QSignalSpy listed(folderModel, &QFileSystemModel::directoryLoaded);
        QTest::keyClicks(nameField, path);
        QTest::keyClick(nameField, Qt::Key_Return);
        QTRY_VERIFY(!dialog->isVisible());
        QTRY_COMPARE_WITH_TIMEOUT(window_->list().files().size(), 1, taskTimeout);
        QCOMPARE(window_->list().files()[0]->filename(), QString("typed.mov"));
        // The folder's listing comes in on a thread of its own, after the dialog has gone.
        const QString typedFolder = QFileInfo(path).path();
        // The model may report other folders as well, such as parents of the typed one, so all
        // recorded calls are searched for the folder that holds the file.
        QTRY_VERIFY(std::any_of(listed.cbegin(), listed.cend(),
                                [&](const QList<QVariant>& call) { return call.value(0).toString() == typedFolder; }));
        // One more turn of the event loop lets whatever the listing has queued, such as a popup,
        // take effect before the test looks for it.
        QTest::qWait(0);
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
        // A missing completer is accepted here, since without one there is no list to show. It has
        // to be back when the dialog shows again.
        if (QCompleter* completer = nameField->completer())
            QVERIFY(!completer->popup()->isVisible());

        // The next time the dialog shows, the file name completes again.
        window_->controller().openFilesFromFinder();
        // The old pointers are used on purpose: the controller is expected to show the same dialog
        // again, not a new one, so nameField is still its field.
        QTRY_VERIFY(dialog->isVisible());
        QVERIFY(nameField->completer());
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    }

    // The photo library's sheet opens the chosen movies; one open already is not opened twice.
    void photoLibrarySheetOpensTheChosenMovies()
    {
        const QString library = folder_.filePath("Library");
        const QString first = corvelle::test::copyFixture(library, "movie.mov", "Album/first.mov");
        corvelle::test::copyFixture(library, "movie.mp4", "Album/second.mp4");
        // Has to be stored before the sheet is opened, as the sheet lists the movies found under
        // this folder.
        brisa::UserDefaults::standard().set(Settings::photoLibraryFolder(), library);
        window_->controller().addFiles({QUrl::fromLocalFile(first)});
        QTRY_COMPARE_WITH_TIMEOUT(window_->list().files().size(), 1, taskTimeout);

        QVERIFY(
            window_->controller().validateAction(window_->controller().commandAction(EditorFileCommand::openFilesFromPhotos)));
        window_->controller().commandAction(EditorFileCommand::openFilesFromPhotos)->trigger();
        OpenPhotosWindowController* sheet = nullptr;
        QTRY_VERIFY((sheet = window_->controller().window()->findChild<OpenPhotosWindowController*>()) && sheet->isVisible());
        QCOMPARE(sheet->windowModality(), Qt::WindowModal);
        // Both movies are listed, including the one that is open already. The rows arrive some
        // time after the sheet shows, so selecting before this wait could miss some.
        QTRY_COMPARE_WITH_TIMEOUT(sheet->assetModel()->rowCount(), 2, taskTimeout);
        sheet->collectionView()->selectAll();
        sheet->chooseButton()->click();
        // One file was open and two are chosen, first.mov among them. The result must be 2, not 3.
        QTRY_COMPARE_WITH_TIMEOUT(window_->list().files().size(), 2, taskTimeout);
        QStringList opened;
        for (const MetadataFilePointer& file : window_->list().files())
            opened << file->filename();
        std::sort(opened.begin(), opened.end());
        QCOMPARE(opened, (QStringList{"first.mov", "second.mp4"}));
    }

    // A file that cannot be read is named in an alert; the others open.
    void unreadableFileIsReportedByName()
    {
        // Whether errors are shown in an alert is a stored choice, so it is set here instead of
        // relying on its default.
        brisa::UserDefaults::standard().set(Settings::editionUserChoiceErrorAlert(), ErrorAlertEditionUserChoice::display);
        // The unreadable file comes first, so that the two others show that a failure does not end
        // the rest of the request.
        window_->controller().addFiles({QUrl::fromLocalFile(copy("corrupt.mp4")), QUrl::fromLocalFile(copy("movie.mov")),
                               QUrl::fromLocalFile(copy("photo.jpg"))});
        QTRY_COMPARE_WITH_TIMEOUT(window_->list().files().size(), 2, taskTimeout);
        QMessageBox* alert = nullptr;
        QTRY_VERIFY((alert = window_->controller().window()->findChild<QMessageBox*>()) && alert->isVisible());
        QVERIFY2(alert->informativeText().contains("corrupt.mp4"), qPrintable(alert->informativeText()));
        QVERIFY(!alert->informativeText().contains("movie.mov"));
        alert->buttons().first()->click();
        QTRY_VERIFY(!alert || !alert->isVisible());
        QCOMPARE(window_->list().files()[0]->filename(), QString("movie.mov"));
        QCOMPARE(window_->list().files()[1]->filename(), QString("photo.jpg"));
    }

    void droppedFilesOpen()
    {
        const QString movie = copy("movie.mp4");
        // The drag and drop events only borrow the data and never delete it, so it has to outlive
        // both of them and is deleted at the end.
        auto* data = new QMimeData;
        data->setUrls({QUrl::fromLocalFile(movie)});
        QWidget* window = window_->controller().window();
        const QPoint centre = window->rect().center();
        QDragEnterEvent enter(centre, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window, &enter);
        // In a real drag a widget gets the drop only if it accepted the drag before. sendEvent
        // does not enforce this, so it is checked here.
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(centre), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window, &drop);
        QTRY_COMPARE_WITH_TIMEOUT(window_->list().files().size(), 1, taskTimeout);
        QCOMPARE(window_->list().files().first()->filename(), QString("movie.mp4"));
        delete data;
    }

    // Files dropped between rows go there; a drop that opens nothing leaves no row behind for
    // the files opened next.
    void droppedFilesGoWhereTheyLand()
    {
        // The letters leave gaps for the later files: a, c and e fill rows 0 to 2, b is dropped
        // before c, and z is opened last.
        const QString a = copy("movie.mp4", "a.mp4"), c = copy("movie.mp4", "c.mp4"), e = copy("movie.mp4", "e.mp4");
        window_->controller().addFiles({QUrl::fromLocalFile(a), QUrl::fromLocalFile(c), QUrl::fromLocalFile(e)});
        QTRY_COMPARE_WITH_TIMEOUT(window_->list().files().size(), 3, taskTimeout);
        QTRY_VERIFY(fileBar());
        QTableView* table = fileBar()->fileTableView();
        // The events go to the viewport, where an item view receives its drops, and
        // rowViewportPosition gives coordinates in that same widget. The point is 5 pixels below
        // the row's top edge, so the drop is meant to land before that row. sendEvent returns only
        // when the event is handled, so the data can live on the stack.
        const auto dropOnRow = [table](int row, const QString& path) {
            QMimeData data;
            data.setUrls({QUrl::fromLocalFile(path)});
            const QPoint point(table->viewport()->width() / 2, table->rowViewportPosition(row) + 5);
            QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(table->viewport(), &enter);
            QDropEvent drop(QPointF(point), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(table->viewport(), &drop);
        };

        // Dropped at the top of row 1, b.mp4 must take index 1 and push c.mp4 to 2, giving a, b,
        // c, e.
        dropOnRow(1, copy("movie.mp4", "b.mp4"));
        QTRY_COMPARE_WITH_TIMEOUT(window_->list().files().size(), 4, taskTimeout);
        QCOMPARE(window_->list().files().at(1)->filename(), QStringLiteral("b.mp4"));

        // a.mp4 is open already, so this drop adds nothing. If its target, row 0, were kept for
        // the next opening, z.mp4 would come in at the top. It has to be the last of the five.
        dropOnRow(0, a);
        const QString z = copy("movie.mp4", "z.mp4");
        window_->controller().addFiles({QUrl::fromLocalFile(z)});
        QTRY_COMPARE_WITH_TIMEOUT(window_->list().files().size(), 5, taskTimeout);
        QCOMPARE(window_->list().files().last()->filename(), QStringLiteral("z.mp4"));
    }

    // The file table shows the window's model and selection: Ctrl+A in the table reaches the
    // list, and the list's selection shows in the table.
    void theFileTableSelectsAllAndNone()
    {
        window_->controller().addFiles({QUrl::fromLocalFile(copy("movie.mov")), QUrl::fromLocalFile(copy("photo.jpg"))});
        QTRY_COMPARE_WITH_TIMEOUT(window_->list().files().size(), 2, taskTimeout);
        QTRY_VERIFY(fileBar());
        window_->controller().window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_->controller().window()));
        QTableView* table = fileBar()->fileTableView();
        // The table uses the very objects of the controller, not copies, and that is what keeps
        // the rows and the selection in step in both directions.
        QCOMPARE(table->model(), window_->controller().fileListModel());
        QCOMPARE(table->selectionModel(), window_->controller().fileSelectionModel());
        table->setFocus();
        QTest::keyClick(table, Qt::Key_A, Qt::ControlModifier);
        // Compared at once, without polling: a change in the table has to reach the list before
        // the key event returns.
        QCOMPARE(window_->list().selection(), (brisa::IndexSet{0, 1}));
        window_->list().deselectAllFiles();
        QVERIFY(window_->list().selection().isEmpty());
        QVERIFY(!table->selectionModel()->hasSelection());
        window_->list().selectAllFiles();
        QCOMPARE(table->selectionModel()->selectedRows().size(), 2);
    }

    void sectionChoiceIsRemembered()
    {
        // Chosen while no file is open: the window stays on welcome, but the choice is stored and
        // takes effect when the first file arrives.
        window_->controller().setContentSection(EditorContentSection::map);
        QCOMPARE(window_->controller().effectiveSection(), EditorContentSection::welcome);
        QCOMPARE(brisa::UserDefaults::standard().value(Settings::lastContentSection()), EditorContentSection::map);
        const QString movie = copy("movie.mov");
        window_->controller().addFiles({QUrl::fromLocalFile(movie)});
        QTRY_COMPARE_WITH_TIMEOUT(window_->controller().effectiveSection(), EditorContentSection::map, taskTimeout);
        window_->controller().setContentSection(EditorContentSection::preview);
        QCOMPARE(brisa::UserDefaults::standard().value(Settings::lastContentSection()), EditorContentSection::preview);
        // The raw section is the exception: it is shown when chosen but not stored, so the
        // remembered section is still preview.
        window_->controller().setContentSection(EditorContentSection::raw);
        QCOMPARE(window_->controller().effectiveSection(), EditorContentSection::raw);
        QCOMPARE(brisa::UserDefaults::standard().value(Settings::lastContentSection()), EditorContentSection::preview);
        window_->list().removeAllFiles();
        QTRY_COMPARE(window_->controller().effectiveSection(), EditorContentSection::welcome);
        QVERIFY(qobject_cast<EditorWelcomeViewController*>(window_->controller().editorViewController()));
    }

    // The section hears of the user resizing the window as one run, and the window's title
    // and toolbar are brought up to date once a sheet has ended.
    void resizesAndSheetsReachTheSection()
    {
        // The factory is set for the class, not for one window, and has to be in place before the
        // map section is chosen below, which is when the view is needed.
        EditorWindowController::setSectionViewFactory(
            EditorContentSection::map, [](EditorWindowHost* host) { return new CountingSectionView(host); });
        // Runs however the case ends, also when a failed check returns early, so that later cases
        // do not get the counting view.
        const auto restore = qScopeGuard([] { corvelle::test::SectionViewStandIn::registerFor(); });
        window_->controller().addFiles({QUrl::fromLocalFile(copy("movie.mov"))});
        QTRY_COMPARE_WITH_TIMEOUT(window_->list().files().size(), 1, taskTimeout);
        test::waitForTasks();
        window_->controller().setContentSection(EditorContentSection::map);
        QTRY_VERIFY(dynamic_cast<CountingSectionView*>(window_->controller().editorViewController()));
        // Opening the file and changing the section may resize things too. Waiting for twice the
        // pause lets such a run end before the counters are zeroed.
        QTest::qWait(EditorWindowController::liveResizePause * 2);

        CountingSectionView::resizeStarts = CountingSectionView::resizeEnds = 0;
        QMainWindow* window = window_->controller().window();
        // The three steps follow each other faster than the pause that ends a run. So the first
        // one gives the single start, and the end comes only once the window has kept still, which
        // is why it is 0 right after the loop and polled for afterwards.
        for (int step = 1; step <= 3; ++step) {
            window->resize(window->width() + 20, window->height() + 10);
            QCoreApplication::processEvents();
        }
        QCOMPARE(CountingSectionView::resizeStarts, 1);
        QCOMPARE(CountingSectionView::resizeEnds, 0);
        QTRY_COMPARE(CountingSectionView::resizeEnds, 1);

        CountingSectionView::titles = 0;
        auto* alert = new QMessageBox(QMessageBox::Information, QStringLiteral("Note"), QStringLiteral("Note"), QMessageBox::Ok);
        QVERIFY(brisa::SheetPresenter::safeBeginSheetModal(alert, window, {}));
        QTRY_VERIFY(alert->isVisible());
        QCoreApplication::processEvents();
        // Zeroed once the sheet is up, so that titles asked for while it was opening do not count
        // as the update that must follow its end.
        CountingSectionView::titles = 0;
        alert->button(QMessageBox::Ok)->click();
        QTRY_VERIFY(CountingSectionView::titles > 0);
    }

    // Until a section has its view it is not offered, and a choice of it stored earlier shows
    // the preview: the window never claims to show a section it cannot.
    void sectionsWithoutAViewAreNotOffered()
    {
        // An empty factory is how a section is marked as having no view.
        for (EditorContentSection section : {EditorContentSection::tags, EditorContentSection::raw})
            EditorWindowController::setSectionViewFactory(section, {});
        const auto restore = qScopeGuard([] { corvelle::test::SectionViewStandIn::registerFor(); });
        brisa::UserDefaults::standard().set(Settings::lastContentSection(), EditorContentSection::tags);
        // Made after the factories and the stored choice have changed, so that the window starts
        // with both.
        window_ = std::make_unique<test::EditorWindowDriver>();
        window_->show();
        const QString movie = copy("movie.mov");
        window_->controller().addFiles({QUrl::fromLocalFile(movie)});
        QTRY_COMPARE_WITH_TIMEOUT(window_->controller().effectiveSection(), EditorContentSection::preview, taskTimeout);
        // The fallback to preview changes only what is shown. The stored choice of tags stays the
        // preferred one.
        QCOMPARE(window_->controller().preferredSection(), EditorContentSection::tags);
        QVERIFY(
            !window_->controller().validateAction(window_->controller().commandAction(EditorViewCommand::switchToTagsSection)));
        QVERIFY(
            !window_->controller().validateAction(window_->controller().commandAction(EditorViewCommand::switchToRawSection)));
        QVERIFY(window_->controller().validateAction(window_->controller().commandAction(EditorViewCommand::switchToMapSection)));
        // With files selected, an empty selection cannot be the reason why the inspect action is
        // refused below.
        window_->list().selectAllFiles();
        QVERIFY(
            !window_->controller().validateAction(window_->controller().commandAction(EditorFileCommand::inspectSelectedFiles)));
        // Triggered although validation refuses it: the controller itself must ignore the switch,
        // not just the menu.
        window_->controller().commandAction(EditorViewCommand::switchToRawSection)->trigger();
        QCOMPARE(window_->controller().effectiveSection(), EditorContentSection::preview);
        // Edits can still be saved: the window is not in the raw section.
        QVERIFY(window_->list().files().first()->editor()->setValue(
            QStringLiteral("Harbour"), ostrak::TagItem::itemQuickTimeName().tagName()));
        QVERIFY(window_->controller().validateAction(window_->controller().commandAction(EditorFileCommand::saveAllEditedFiles)));

        // The switcher offers the sections that have a view.
        QTRY_VERIFY(window_->controller().window()->findChild<QButtonGroup*>());
        const QList<QAbstractButton*> segments = window_->controller().window()->findChild<QButtonGroup*>()->buttons();
        // A section without a view keeps its button in the switcher, disabled, instead of being
        // taken out, so the number and order of the buttons stay the same.
        QCOMPARE(segments.size(), 3);
        QVERIFY(segments[0]->isEnabled());
        QVERIFY(!segments[1]->isEnabled());
        QVERIFY(segments[2]->isEnabled());
    }

    // The tag rows are those of the selected files, after every change of the selection.
    void tagValueTableFollowsTheSelection()
    {
        halvex::TagValueTable* table = window_->controller().tagValueTable();
        QVERIFY(table);
        // Section views are made with an EditorWindowHost, so the table has to be the same object
        // when reached through that interface.
        QCOMPARE(static_cast<EditorWindowHost*>(&window_->controller())->tagValueTable(), table);
        QVERIFY(table->content().editors().isEmpty());
        // The editors are used in the order of the list's rows, not in the order of the copies
        // named here: selecting rows 0 and 2 must give editors[0] and editors[2].
        const auto editors = open({copy("movie.mov"), copy("photo.jpg"), copy("movie.mp4")});
        MetadataFileList& list = *window_->controller().metadataFileList();
        // Here and below the table is compared without waiting, so it has to follow the selection
        // within the call that changes it.
        QCOMPARE(table->content().editors(), list.selectedEditors());
        list.setSelection(brisa::IndexSet{0, 2});
        QCOMPARE(table->content().editors(), (QList<std::shared_ptr<halvex::TagEditor>>{editors[0], editors[2]}));
        QCOMPARE(table->latestRequest().editors, table->content().editors());
        list.selectAllFiles();
        QCOMPARE(table->content().editors(), editors);
        // All files are selected, so this empties the list, and the table must let go of the
        // removed files' editors too.
        list.removeSelectedFiles();
        QVERIFY(table->content().editors().isEmpty());
    }
};

// Supplies main() with the application object that widgets need. The include after it is required
// because a class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(EditorWindowControllerTest)
#include "EditorWindowControllerTest.moc"
