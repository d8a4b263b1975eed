#include "editor/EditorPreviewViewController.h"
#include "editor/EditorWelcomeViewController.h"
#include "editor/EditorWindowController.h"
#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/tables/TagValueTable.h"
#include "engine/halvex/tasks/SaveTagEditorsTask.h"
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
#include "sectionkit/EditorAlert.h"
#include "sectionkit/EditorFileCommand.h"
#include "sectionkit/EditorFileListBarController.h"
#include "sectionkit/EditorSettings.h"
#include "sectionkit/EditorViewCommand.h"
#include "sectionkit/FileSourceTableCellView.h"
#include "support/TaskWaits.h"
#include "support/TestEnvironment.h"
#include "support/ui/EditorWindowDriver.h"
#include "support/ui/SectionViewStandIn.h"
#include "widgets/cells/FileButtonTableCellView.h"
#include "widgets/cells/FileTextTableCellView.h"
#include "widgets/TextLocalizer.h"

#include "GateTask.h"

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
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace corvelle;
using corvelle::test::fixturePath;

namespace {

constexpr int taskTimeout = 60000;

QString exiftoolValue(const QString& path, const QString& tag)
{
    QProcess exiftool;
    exiftool.start(QStringLiteral("exiftool"), {QStringLiteral("-s3"), QStringLiteral("-") + tag, path});
    exiftool.waitForFinished(30000);
    return QString::fromUtf8(exiftool.readAllStandardOutput()).trimmed();
}

bool runExiftool(const QStringList& arguments)
{
    QProcess exiftool;
    exiftool.start(QStringLiteral("exiftool"), arguments);
    return exiftool.waitForFinished(30000) && exiftool.exitCode() == 0;
}

const ostrak::TagName iptcObjectName(QStringLiteral("IPTC"), QStringLiteral("ObjectName"));
const ostrak::TagName artist(QStringLiteral("IFD0"), QStringLiteral("Artist"));

// The save task queued last.
std::shared_ptr<halvex::SaveTagEditorsTask> lastSaveTask()
{
    const auto tasks = halvex::TaskManager::shared().tasks();
    for (auto it = tasks.rbegin(); it != tasks.rend(); ++it) {
        if (auto save = std::dynamic_pointer_cast<halvex::SaveTagEditorsTask>(*it))
            return save;
    }
    return nullptr;
}

// The settings saved under, and what to restore after.
struct SaveDefaults {
    std::optional<CorrectionsEditionUserChoice> corrections;
    std::optional<ErrorsBehaviorEditionUserChoice> errors;
    std::optional<FileModifyDateUpdateUserChoice> modifyDate;
    std::optional<IPTCCharSetEditionUserChoice> charSet;
    std::optional<halvex::IPTCDigestUpdate> digest;

    void apply() const
    {
        auto& defaults = brisa::UserDefaults::standard();
        const auto put = [&defaults](const auto& key, const auto& value) {
            if (value)
                defaults.set(key, *value);
            else
                defaults.setObject(key.name(), {});
        };
        put(Settings::editionUserChoiceCorrections(), corrections);
        put(Settings::editionUserChoiceErrorsBehavior(), errors);
        put(Settings::editionFileModifyDateUpdate(), modifyDate);
        put(Settings::editionUserChoiceIPTCCharSet(), charSet);
        put(Settings::editionUserChoiceIPTCDigest(), digest);
    }
};

} // namespace

Q_DECLARE_METATYPE(SaveDefaults)
Q_DECLARE_METATYPE(halvex::IPTCDigestUpdate)

// A section view that counts what the window asks of it.
class CountingSectionView : public corvelle::test::SectionViewStandIn {
public:
    using SectionViewStandIn::SectionViewStandIn;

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

class EditorWindowControllerTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir folder_;
    std::unique_ptr<test::EditorWindowDriver> window_;


    QString copy(const QString& fixture, const QString& name = {}) const
    {
        return test::copyFixture(folder_.path(), fixture, name);
    }

    EditorFileListBarController* fileBar() const
    {
        auto* preview = qobject_cast<EditorPreviewViewController*>(window_->controller().editorViewController());
        return preview ? preview->fileBarController() : nullptr;
    }

    QString cellText(int row, const char* column) const
    {
        auto* cell = qobject_cast<FileTextTableCellView*>(fileBar()->cellDelegate(QString::fromLatin1(column)));
        return cell ? cell->text(fileBar()->cellIndex(row, QString::fromLatin1(column))) : QString();
    }

    // A folder holding a copy of a sound file.
    QString album()
    {
        const QString path = folder_.filePath("album");
        QDir().mkpath(path);
        QFile::copy(fixturePath("audio.m4a"), path + "/audio.m4a");
        return path;
    }

    QList<QDialog*> importOptionsSheets() const
    {
        QList<QDialog*> shown;
        for (QDialog* sheet : window_->controller().window()->findChildren<QDialog*>()) {
            if (sheet->isVisible() && sheet->findChild<QWidget*>("FileImportOptionsView"))
                shown << sheet;
        }
        return shown;
    }

    // Nothing is imported while the options are asked.
    void verifyNothingOpening() const
    {
        QCoreApplication::processEvents();
        QVERIFY(!halvex::TaskManager::shared().isBusy());
        QVERIFY(window_->list().files().isEmpty());
    }

    QString fileName(int row) const
    {
        return FileSourceTableCellView::filenameText(fileBar()->cellIndex(row, QStringLiteral("FileSourceTableColumn")));
    }

    // The files opened through the window, in list order.
    QList<std::shared_ptr<halvex::TagEditor>> open(const QStringList& paths)
    {
        window_->addFiles(paths);
        if (QTest::currentTestFailed())
            return {};
        QList<std::shared_ptr<halvex::TagEditor>> editors;
        for (const MetadataFilePointer& file : window_->list().files())
            editors << file->editor();
        return editors;
    }

    QMessageBox* shownAlert() const
    {
        for (QMessageBox* box : window_->controller().window()->findChildren<QMessageBox*>()) {
            if (box->isVisible())
                return box;
        }
        return nullptr;
    }

    // Clicks the alert's button at `index`, the first being the one that goes on.
    static void answer(QMessageBox* alert, int index)
    {
        QAbstractButton* chosen = index == 0 ? EditorAlert::firstButton(alert) : nullptr;
        for (QAbstractButton* button : alert->buttons()) {
            if (!chosen && button != EditorAlert::firstButton(alert))
                chosen = button;
        }
        chosen->click();
    }

private Q_SLOTS:
    // The tags, map and raw sections are offered as in the finished window.
    void initTestCase() { corvelle::test::SectionViewStandIn::registerFor(); }

    void init()
    {
        window_ = test::EditorWindowDriver::showNew();
    }

    void cleanup()
    {
        window_.reset();
        SaveDefaults().apply();
    }

    // An empty window shows the welcome section whatever section was chosen last.
    void welcomeWhileEmpty()
    {
        brisa::UserDefaults::standard().set(Settings::lastContentSection(), EditorContentSection::tags);
        window_ = std::make_unique<test::EditorWindowDriver>();
        QVERIFY(qobject_cast<EditorWelcomeViewController*>(window_->controller().editorViewController()));
        QCOMPARE(window_->controller().effectiveSection(), EditorContentSection::welcome);
        QCOMPARE(window_->controller().preferredSection(), EditorContentSection::tags);
        QVERIFY(window_->controller().window()->windowTitle().startsWith(localizedString("EditorWelcomeCorvelleWindowTitle")));
    }

    void openedFilesAreRowsInNameOrder()
    {
        const QString movie = copy("movie.mov");
        const QString photo = copy("photo.jpg");
        window_->controller().addFiles({QUrl::fromLocalFile(photo), QUrl::fromLocalFile(movie)});
        QTRY_COMPARE_WITH_TIMEOUT(window_->list().files().size(), 2, taskTimeout);
        QTRY_COMPARE(window_->controller().effectiveSection(), EditorContentSection::preview);
        QVERIFY(fileBar());
        QTableView* table = fileBar()->fileTableView();
        QCOMPARE(table->model()->rowCount(), 2);
        QCOMPARE(fileName(0), QString("movie.mov"));
        QCOMPARE(fileName(1), QString("photo.jpg"));
        const auto& files = window_->list().files();
        for (int row = 0; row < 2; ++row) {
            const qsizetype original = files[row]->editor()->originalTags().size();
            QVERIFY(original > 0);
            QCOMPARE(cellText(row, "FileOriginalTagsTableColumn"), localizedString("TableCellTitleTagsCount", {qlonglong(original)}));
            QCOMPARE(cellText(row, "FileEditedTagsTableColumn"), localizedString("TableCellTitleTagsCount", {0}));
        }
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
        const QUrl otherSpelling = QUrl::fromLocalFile(folder_.path() + "/./movie.mov");
        window_->controller().addFiles({url, url});
        window_->controller().addFiles({otherSpelling});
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
        QTRY_COMPARE(importOptionsSheets().size(), 1);
        verifyNothingOpening();
        QCOMPARE(importOptionsSheets().size(), 1);
        QTest::mouseClick(importOptionsSheets().first()->findChild<QPushButton*>("continueButton"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(window_->list().files().size(), names.size(), taskTimeout);
        QVERIFY(importOptionsSheets().isEmpty());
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
        QTest::keyClick(importOptionsSheets().first(), Qt::Key_Escape);
        QTRY_VERIFY(importOptionsSheets().isEmpty());
        verifyNothingOpening();

        window_->controller().addFiles(urls);
        QTRY_COMPARE(importOptionsSheets().size(), 1);
        QTest::mouseClick(importOptionsSheets().first()->findChild<QPushButton*>("continueButton"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(window_->list().files().size(), 3, taskTimeout);
    }

    void openDialogOpensTheChosenFilesAndFolders()
    {
        copy("movie.mov");
        copy("photo.jpg");
        QVERIFY(
            window_->controller().validateAction(window_->controller().commandAction(EditorFileCommand::openFilesFromFinder)));
        window_->controller().commandAction(EditorFileCommand::openFilesFromFinder)->trigger();
        QFileDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = window_->controller().window()->findChild<QFileDialog*>()) && dialog->isVisible());
        QCOMPARE(dialog->windowModality(), Qt::WindowModal);
        album();
        dialog->setDirectory(folder_.path());
        // A folder is taken as it is, not gone into.
        dialog->selectFile("\"movie.mov\" \"album\" \"photo.jpg\"");
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open)->click();
        QTRY_COMPARE(importOptionsSheets().size(), 1);
        QTest::mouseClick(importOptionsSheets().first()->findChild<QPushButton*>("continueButton"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(window_->list().files().size(), 3, taskTimeout);
        QCOMPARE(window_->list().files()[0]->filename(), QString("album"));
        QCOMPARE(window_->list().files()[1]->filename(), QString("movie.mov"));
        QCOMPARE(window_->list().files()[2]->filename(), QString("photo.jpg"));

        // A cancelled dialog opens nothing.
        window_->list().removeAllFiles();
        window_->controller().openFilesFromFinder();
        QTRY_VERIFY((dialog = window_->controller().window()->findChild<QFileDialog*>()) && dialog->isVisible());
        dialog->selectFile("movie.mov");
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
        verifyNothingOpening();
    }

    // A path typed (or pasted) into the file name and Return at once: the dialog closes and the
    // file opens, and the dialog's completion list, whose folder is read only afterwards, is not
    // left on screen to take the user's next click.
    void openDialogLeavesNoCompletionListBehind()
    {
        const QString path = corvelle::test::copyFixture(folder_.filePath("Typed"), "movie.mov", "Nested/typed.mov");
        window_->controller().openFilesFromFinder();
        QFileDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = window_->controller().window()->findChild<QFileDialog*>()) && dialog->isVisible());
        auto* nameField = dialog->findChild<QLineEdit*>("fileNameEdit");
        QVERIFY(nameField);
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        nameField->setFocus();
        QTRY_VERIFY(nameField->hasFocus());
        auto* folderModel = dialog->findChild<QFileSystemModel*>();
        QVERIFY(folderModel);
        QSignalSpy listed(folderModel, &QFileSystemModel::directoryLoaded);
        QTest::keyClicks(nameField, path);
        QTest::keyClick(nameField, Qt::Key_Return);
        QTRY_VERIFY(!dialog->isVisible());
        QTRY_COMPARE_WITH_TIMEOUT(window_->list().files().size(), 1, taskTimeout);
        QCOMPARE(window_->list().files()[0]->filename(), QString("typed.mov"));
        // The folder's listing comes in on a thread of its own, after the dialog has gone.
        const QString typedFolder = QFileInfo(path).path();
        QTRY_VERIFY(std::any_of(listed.cbegin(), listed.cend(),
                                [&](const QList<QVariant>& call) { return call.value(0).toString() == typedFolder; }));
        QTest::qWait(0);
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
        if (QCompleter* completer = nameField->completer())
            QVERIFY(!completer->popup()->isVisible());

        // The next time the dialog shows, the file name completes again.
        window_->controller().openFilesFromFinder();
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
        brisa::UserDefaults::standard().set(Settings::photoLibraryFolder(), library);
        window_->controller().addFiles({QUrl::fromLocalFile(first)});
        QTRY_COMPARE_WITH_TIMEOUT(window_->list().files().size(), 1, taskTimeout);

        QVERIFY(
            window_->controller().validateAction(window_->controller().commandAction(EditorFileCommand::openFilesFromPhotos)));
        window_->controller().commandAction(EditorFileCommand::openFilesFromPhotos)->trigger();
        OpenPhotosWindowController* sheet = nullptr;
        QTRY_VERIFY((sheet = window_->controller().window()->findChild<OpenPhotosWindowController*>()) && sheet->isVisible());
        QCOMPARE(sheet->windowModality(), Qt::WindowModal);
        QTRY_COMPARE_WITH_TIMEOUT(sheet->assetModel()->rowCount(), 2, taskTimeout);
        sheet->collectionView()->selectAll();
        sheet->chooseButton()->click();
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
        brisa::UserDefaults::standard().set(Settings::editionUserChoiceErrorAlert(), ErrorAlertEditionUserChoice::display);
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
        auto* data = new QMimeData;
        data->setUrls({QUrl::fromLocalFile(movie)});
        QWidget* window = window_->controller().window();
        const QPoint centre = window->rect().center();
        QDragEnterEvent enter(centre, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window, &enter);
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
        const QString a = copy("movie.mp4", "a.mp4"), c = copy("movie.mp4", "c.mp4"), e = copy("movie.mp4", "e.mp4");
        window_->controller().addFiles({QUrl::fromLocalFile(a), QUrl::fromLocalFile(c), QUrl::fromLocalFile(e)});
        QTRY_COMPARE_WITH_TIMEOUT(window_->list().files().size(), 3, taskTimeout);
        QTRY_VERIFY(fileBar());
        QTableView* table = fileBar()->fileTableView();
        const auto dropOnRow = [table](int row, const QString& path) {
            QMimeData data;
            data.setUrls({QUrl::fromLocalFile(path)});
            const QPoint point(table->viewport()->width() / 2, table->rowViewportPosition(row) + 5);
            QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(table->viewport(), &enter);
            QDropEvent drop(QPointF(point), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(table->viewport(), &drop);
        };

        dropOnRow(1, copy("movie.mp4", "b.mp4"));
        QTRY_COMPARE_WITH_TIMEOUT(window_->list().files().size(), 4, taskTimeout);
        QCOMPARE(window_->list().files().at(1)->filename(), QStringLiteral("b.mp4"));

        dropOnRow(0, a);
        const QString z = copy("movie.mp4", "z.mp4");
        window_->controller().addFiles({QUrl::fromLocalFile(z)});
        QTRY_COMPARE_WITH_TIMEOUT(window_->list().files().size(), 5, taskTimeout);
        QCOMPARE(window_->list().files().last()->filename(), QStringLiteral("z.mp4"));
    }

    void saveButtonWritesTheFile()
    {
        const QString movie = copy("movie.mov");
        window_->controller().addFiles({QUrl::fromLocalFile(movie)});
        QTRY_COMPARE_WITH_TIMEOUT(window_->list().files().size(), 1, taskTimeout);
        QTRY_VERIFY(fileBar());
        const auto editor = window_->list().files().first()->editor();
        QVERIFY(editor->setValue(QStringLiteral("Harbour at dawn"), ostrak::TagItem::itemQuickTimeName().tagName()));
        QVERIFY(window_->controller().canSaveAllEditedFiles());
        window_->controller().window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_->controller().window()));
        auto* saveCell = qobject_cast<FileButtonTableCellView*>(fileBar()->cellDelegate("FileSaveTableColumn"));
        QVERIFY(saveCell);
        const QModelIndex saveIndex = fileBar()->cellIndex(0, "FileSaveTableColumn");
        QVERIFY(saveCell->isButtonEnabled(saveIndex));
        QTableView* table = fileBar()->fileTableView();
        const QPoint button = FileButtonTableCellView::buttonRect(table->visualRect(saveIndex)).center();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, button);
        test::waitForTasks();
        QTRY_VERIFY(!editor->hasEdits());
        QCOMPARE(exiftoolValue(movie, "ItemList:Title"), QString("Harbour at dawn"));
        QTRY_COMPARE(cellText(0, "FileEditedTagsTableColumn"), localizedString("TableCellTitleTagsCount", {0}));
        QVERIFY(!saveCell->isButtonEnabled(saveIndex));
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
        QCOMPARE(table->model(), window_->controller().fileListModel());
        QCOMPARE(table->selectionModel(), window_->controller().fileSelectionModel());
        table->setFocus();
        QTest::keyClick(table, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(window_->list().selection(), (brisa::IndexSet{0, 1}));
        window_->list().deselectAllFiles();
        QVERIFY(window_->list().selection().isEmpty());
        QVERIFY(!table->selectionModel()->hasSelection());
        window_->list().selectAllFiles();
        QCOMPARE(table->selectionModel()->selectedRows().size(), 2);
    }

    void sectionChoiceIsRemembered()
    {
        window_->controller().setContentSection(EditorContentSection::map);
        QCOMPARE(window_->controller().effectiveSection(), EditorContentSection::welcome);
        QCOMPARE(brisa::UserDefaults::standard().value(Settings::lastContentSection()), EditorContentSection::map);
        const QString movie = copy("movie.mov");
        window_->controller().addFiles({QUrl::fromLocalFile(movie)});
        QTRY_COMPARE_WITH_TIMEOUT(window_->controller().effectiveSection(), EditorContentSection::map, taskTimeout);
        window_->controller().setContentSection(EditorContentSection::preview);
        QCOMPARE(brisa::UserDefaults::standard().value(Settings::lastContentSection()), EditorContentSection::preview);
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
        EditorWindowController::setSectionViewFactory(
            EditorContentSection::map, [](EditorWindowHost* host) { return new CountingSectionView(host); });
        const auto restore = qScopeGuard([] { corvelle::test::SectionViewStandIn::registerFor(); });
        window_->controller().addFiles({QUrl::fromLocalFile(copy("movie.mov"))});
        QTRY_COMPARE_WITH_TIMEOUT(window_->list().files().size(), 1, taskTimeout);
        test::waitForTasks();
        window_->controller().setContentSection(EditorContentSection::map);
        QTRY_VERIFY(dynamic_cast<CountingSectionView*>(window_->controller().editorViewController()));
        QTest::qWait(EditorWindowController::liveResizePause * 2);

        CountingSectionView::resizeStarts = CountingSectionView::resizeEnds = 0;
        QMainWindow* window = window_->controller().window();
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
        CountingSectionView::titles = 0;
        alert->button(QMessageBox::Ok)->click();
        QTRY_VERIFY(CountingSectionView::titles > 0);
    }

    // Until a section has its view it is not offered, and a choice of it stored earlier shows
    // the preview: the window never claims to show a section it cannot.
    void sectionsWithoutAViewAreNotOffered()
    {
        for (EditorContentSection section : {EditorContentSection::tags, EditorContentSection::raw})
            EditorWindowController::setSectionViewFactory(section, {});
        const auto restore = qScopeGuard([] { corvelle::test::SectionViewStandIn::registerFor(); });
        brisa::UserDefaults::standard().set(Settings::lastContentSection(), EditorContentSection::tags);
        window_ = std::make_unique<test::EditorWindowDriver>();
        window_->show();
        const QString movie = copy("movie.mov");
        window_->controller().addFiles({QUrl::fromLocalFile(movie)});
        QTRY_COMPARE_WITH_TIMEOUT(window_->controller().effectiveSection(), EditorContentSection::preview, taskTimeout);
        QCOMPARE(window_->controller().preferredSection(), EditorContentSection::tags);
        QVERIFY(
            !window_->controller().validateAction(window_->controller().commandAction(EditorViewCommand::switchToTagsSection)));
        QVERIFY(
            !window_->controller().validateAction(window_->controller().commandAction(EditorViewCommand::switchToRawSection)));
        QVERIFY(window_->controller().validateAction(window_->controller().commandAction(EditorViewCommand::switchToMapSection)));
        window_->list().selectAllFiles();
        QVERIFY(
            !window_->controller().validateAction(window_->controller().commandAction(EditorFileCommand::inspectSelectedFiles)));
        window_->controller().commandAction(EditorViewCommand::switchToRawSection)->trigger();
        QCOMPARE(window_->controller().effectiveSection(), EditorContentSection::preview);
        // Edits can still be saved: the window is not in the raw section.
        QVERIFY(window_->list().files().first()->editor()->setValue(
            QStringLiteral("Harbour"), ostrak::TagItem::itemQuickTimeName().tagName()));
        QVERIFY(window_->controller().validateAction(window_->controller().commandAction(EditorFileCommand::saveAllEditedFiles)));

        // The switcher offers the sections that have a view.
        QTRY_VERIFY(window_->controller().window()->findChild<QButtonGroup*>());
        const QList<QAbstractButton*> segments = window_->controller().window()->findChild<QButtonGroup*>()->buttons();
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
        QCOMPARE(static_cast<EditorWindowHost*>(&window_->controller())->tagValueTable(), table);
        QVERIFY(table->content().editors().isEmpty());
        const auto editors = open({copy("movie.mov"), copy("photo.jpg"), copy("movie.mp4")});
        MetadataFileList& list = *window_->controller().metadataFileList();
        QCOMPARE(table->content().editors(), list.selectedEditors());
        list.setSelection(brisa::IndexSet{0, 2});
        QCOMPARE(table->content().editors(), (QList<std::shared_ptr<halvex::TagEditor>>{editors[0], editors[2]}));
        QCOMPARE(table->latestRequest().editors, table->content().editors());
        list.selectAllFiles();
        QCOMPARE(table->content().editors(), editors);
        list.removeSelectedFiles();
        QVERIFY(table->content().editors().isEmpty());
    }

    // A value still being typed is part of the save: the focused field commits first.
    void saveCommitsTheValueBeingTyped()
    {
        const QString photo = copy("photo.jpg");
        const auto opened = open({photo});
        QCOMPARE(opened.size(), 1);
        const auto editor = opened.first();
        QVERIFY(editor->setValue(QStringLiteral("Someone"), artist));
        auto* field = new QLineEdit(window_->controller().window());
        connect(field, &QLineEdit::editingFinished, field,
                [field, editor] { editor->setValue(field->text(), iptcObjectName); });
        field->show();
        QApplication::setActiveWindow(window_->controller().window());
        QVERIFY(QTest::qWaitForWindowActive(window_->controller().window()));
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
        QTest::keyClicks(field, QStringLiteral("Typed caption"));
        QVERIFY(window_->controller().validateAction(window_->controller().commandAction(EditorFileCommand::saveAllEditedFiles)));
        window_->controller().performAction(window_->controller().commandAction(EditorFileCommand::saveAllEditedFiles));
        test::waitForTasks();
        QTRY_VERIFY(!editor->hasEdits());
        QCOMPARE(exiftoolValue(photo, "IFD0:Artist"), QString("Someone"));
        QCOMPARE(exiftoolValue(photo, "IPTC:ObjectName"), QString("Typed caption"));
    }

    // While an edition is queued or running the values are about to change: saving says so and
    // writes nothing, and the edits wait for the next save.
    void cannotSaveWhileEditing()
    {
        const QString photo = copy("photo.jpg");
        const QString before = exiftoolValue(photo, "IFD0:Artist");
        const auto opened = open({photo});
        QCOMPARE(opened.size(), 1);
        const auto editor = opened.first();
        QVERIFY(editor->setValue(QStringLiteral("Someone"), artist));
        const auto edition = corvelle::test::addGateTask({}, true);
        QCOMPARE(window_->controller().session().saveFiles({editor}), EditorSession::SaveOutcome::cannotSaveWhileEditing);
        window_->controller().saveAllEditedFiles();
        QMessageBox* alert = nullptr;
        QTRY_VERIFY((alert = shownAlert()) != nullptr);
        QCOMPARE(alert->text(), localizedString("CannotSaveWhileEditingMessageText"));
        QVERIFY(!lastSaveTask() || lastSaveTask()->settings().editors != QList{editor});
        answer(alert, 0);
        QVERIFY(corvelle::test::finishAll({edition}));
        QVERIFY(editor->hasEdits());
        QCOMPARE(exiftoolValue(photo, "IFD0:Artist"), before);

        window_->controller().saveAllEditedFiles();
        test::waitForTasks();
        QCOMPARE(exiftoolValue(photo, "IFD0:Artist"), QString("Someone"));
    }

    // A save that fails reaches the window from its session: one alert names the file that is
    // gone, whatever the alert setting, and none follows when the manager lets the task go.
    void aFailedSaveIsToldOnceByTheSession()
    {
        const QString gone = copy("photo.jpg", "gone.jpg");
        const auto opened = open({gone});
        QCOMPARE(opened.size(), 1);
        QVERIFY(opened.first()->setValue(QStringLiteral("Someone"), artist));
        window_->controller().window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_->controller().window()));
        QVERIFY(QFile::remove(gone));
        QStringList told;
        QObject receiver;
        connect(&window_->controller().session(), &EditorSession::saveFinished, &receiver,
                [&told](const std::shared_ptr<halvex::SaveTagEditorsTask>& task) {
                    for (const halvex::TaskMessage& message : task->messages())
                        told << QFileInfo(message.filePath).fileName();
                });
        window_->controller().saveAllEditedFiles();
        test::waitForTasks();
        QCOMPARE(told, QStringList{"gone.jpg"});
        QMessageBox* alert = nullptr;
        QTRY_VERIFY((alert = shownAlert()) != nullptr);
        QVERIFY(alert->informativeText().contains(QStringLiteral("gone.jpg")));
        answer(alert, 0);
        QTest::qWait(50);
        QVERIFY(!shownAlert());
        QVERIFY(opened.first()->hasEdits());
    }

    // A file of the photo library is replaced only once the user agrees, and then the whole
    // batch is saved; cancelling saves none of it.
    void photoLibraryFilesAskBeforeTheyAreReplaced()
    {
        const QString plain = copy("photo.jpg", "plain.jpg");
        const QString library = copy("photo.jpg", "library.jpg");
        window_->controller().addFiles({QUrl::fromLocalFile(plain)});
        window_->controller().importFiles(
            {halvex::TagStorageSource(QUrl::fromLocalFile(library), QStringLiteral("library-item-1"))});
        QTRY_COMPARE_WITH_TIMEOUT(window_->list().files().size(), 2, taskTimeout);
        test::waitForTasks();
        QList<std::shared_ptr<halvex::TagEditor>> editors;
        // The photo-library file first.
        for (const MetadataFilePointer& file : window_->list().files()) {
            if (file->editor()->source().photosItem())
                editors.prepend(file->editor());
            else
                editors.append(file->editor());
        }
        QCOMPARE(editors[0]->source().photosItem(), std::optional<QString>(QStringLiteral("library-item-1")));
        for (const auto& editor : editors)
            QVERIFY(editor->setValue(QStringLiteral("Someone"), artist));

        for (const int button : {1, 0}) {
            window_->controller().saveAllEditedFiles();
            QMessageBox* alert = nullptr;
            QTRY_VERIFY((alert = shownAlert()) != nullptr);
            QCOMPARE(alert->text(), localizedString("ReplacePhotosWarningMessageText"));
            answer(alert, button);
            QTRY_VERIFY(!shownAlert());
            // The answer is taken on the next turn of the event loop.
            if (button == 0)
                QTRY_VERIFY_WITH_TIMEOUT(!editors[0]->hasEdits() && !editors[1]->hasEdits(), taskTimeout);
            test::waitForTasks();
            const QString expected = button == 0 ? QStringLiteral("Someone") : exiftoolValue(fixturePath("photo.jpg"), "IFD0:Artist");
            QCOMPARE(exiftoolValue(plain, "IFD0:Artist"), expected);
            QCOMPARE(exiftoolValue(library, "IFD0:Artist"), expected);
            QCOMPARE(editors[0]->hasEdits(), button != 0);
        }
    }

    // The five save settings reach the task, and the file shows them: the first file of the
    // batch is gone, so whether the second is written follows the errors setting.
    void saveSettingsReachTheWrittenFile_data()
    {
        using Digest = halvex::IPTCDigestUpdate;
        QTest::addColumn<SaveDefaults>("defaults");
        QTest::addColumn<bool>("fixInvalidOffsets");
        QTest::addColumn<bool>("ignoreErrors");
        QTest::addColumn<bool>("updateFileModifyDate");
        QTest::addColumn<bool>("iptcAsUTF8");
        QTest::addColumn<Digest>("digest");
        QTest::newRow("nothing set") << SaveDefaults{} << true << true << false << true << Digest::updateIfExists;
        QTest::newRow("every other choice")
            << SaveDefaults{CorrectionsEditionUserChoice::noCorrection, ErrorsBehaviorEditionUserChoice::ignore,
                            FileModifyDateUpdateUserChoice::updateWithEachSave, IPTCCharSetEditionUserChoice::none,
                            Digest::update}
            << false << true << true << false << Digest::update;
        QTest::newRow("stop at the first error")
            << SaveDefaults{CorrectionsEditionUserChoice::fixInvalidOffsets, ErrorsBehaviorEditionUserChoice::stop,
                            FileModifyDateUpdateUserChoice::updateManually, IPTCCharSetEditionUserChoice::utf8,
                            Digest::delete_}
            << true << false << false << true << Digest::delete_;
    }

    void saveSettingsReachTheWrittenFile()
    {
        QFETCH(SaveDefaults, defaults);
        QFETCH(bool, fixInvalidOffsets);
        QFETCH(bool, ignoreErrors);
        QFETCH(bool, updateFileModifyDate);
        QFETCH(bool, iptcAsUTF8);
        QFETCH(halvex::IPTCDigestUpdate, digest);
        defaults.apply();
        const QString gone = copy("photo.jpg", "a.jpg");
        const QString kept = copy("photo.jpg", "b.jpg");
        // No IPTC yet: whether the character set is marked shows.
        QVERIFY(runExiftool({"-IPTC:all=", "-overwrite_original", kept}));
        // Dated before it is opened: a file whose date changes after is another program's.
        const QDateTime old(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::UTC);
        {
            QFile file(kept);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(old, QFileDevice::FileModificationTime));
        }
        const auto editors = open({gone, kept});
        QCOMPARE(editors.size(), 2);
        for (const auto& editor : editors)
            QVERIFY(editor->setValue(QStringLiteral("Harbour"), iptcObjectName));
        QVERIFY(QFile::remove(gone));

        window_->controller().saveAllEditedFiles();
        QTRY_VERIFY(lastSaveTask() && lastSaveTask()->settings().editors == editors);
        const halvex::SaveTagEditorsTask::Settings settings = lastSaveTask()->settings();
        QCOMPARE(settings.fixInvalidOffsets, fixInvalidOffsets);
        QCOMPARE(settings.ignoreErrors, ignoreErrors);
        QCOMPARE(settings.updateFileModifyDate, updateFileModifyDate);
        QCOMPARE(settings.iptcAsUTF8, iptcAsUTF8);
        QCOMPARE(settings.iptcDigestUpdate, digest);
        test::waitForTasks();
        // The failure is told whatever the alert setting.
        QTRY_VERIFY(shownAlert());
        answer(shownAlert(), 0);

        QCOMPARE(exiftoolValue(kept, "IPTC:ObjectName"), ignoreErrors ? QString("Harbour") : QString());
        if (!ignoreErrors)
            return;
        QCOMPARE(exiftoolValue(kept, "IPTC:CodedCharacterSet"), iptcAsUTF8 ? QString("UTF8") : QString());
        QCOMPARE(!exiftoolValue(kept, "Photoshop:IPTCDigest").isEmpty(), digest == halvex::IPTCDigestUpdate::update);
        QCOMPARE(QFileInfo(kept).lastModified().toUTC() == old, !updateFileModifyDate);
    }
};

QTEST_MAIN(EditorWindowControllerTest)
#include "EditorWindowControllerTest.moc"
