/*
 * Drives a real remote-profiles window with Qt Test and checks what each command leaves behind in
 * the library, the table, the alerts and the JSON file on disk. Each test starts from a fresh
 * temporary folder and manager, fills the manager with named profiles, opens the window over it,
 * selects rows and then triggers actions or calls the window directly. Results are read twice
 * where storage matters: from the live manager and through a second manager that loads the same
 * path. The apply tests also need files opened by the task manager and a selection source or a
 * full editor window, and they wait for the window's finished signal before reading its alert.
 * Teardown runs from the window to the manager, because the window is built on a reference to it.
 */
#include "editor/EditorWindowController.h"
#include "editor/GateTask.h"
#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/libraries/PhotosAppAuthorizer.h"
#include "engine/halvex/libraries/PhotosRemoteManager.h"
#include "engine/halvex/libraries/PhotosRemoteProfileFile.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tasks/ImportTagEditorsTask.h"
#include "filemodel/MetadataFileList.h"
#include "photos/RCEditPropertyWindowController.h"
#include "photos/RCProfileListModel.h"
#include "photos/RCProfilesViewController.h"
#include "photos/RCPropertiesViewController.h"
#include "photos/RCPropertyListModel.h"
#include "photos/RCWindowController.h"
#include "photos/RemoteControlCommand.h"
#include "platform/brisa/ui/DynamicToolbar.h"
#include "sectionkit/EditorFileCommand.h"
#include "support/FileTagsReadBack.h"
#include "support/TestEnvironment.h"
#include "support/ui/CommandLookup.h"
#include "support/ui/SectionViewStandIn.h"
#include "widgets/lists/FileRowDragData.h"
#include "widgets/TextLocalizer.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using corvelle::RCProfileEditableProperty;
using corvelle::RCProfileListModel;
using corvelle::RCWindowController;
using halvex::PhotosRemoteManager;
using halvex::PhotosRemoteProfile;
using halvex::PhotosRemoteProfilePtr;

namespace {

// Only the name and the fourth argument are set; the other optional values stay empty. "Dusk" is
// the value commandsWaitWhileAnApplyRuns later looks for in the movie's ItemList Description, so
// changing it here breaks that check.
PhotosRemoteProfilePtr profile(const QString& name)
{
    return std::make_shared<PhotosRemoteProfile>(name, QString(), std::nullopt, QStringLiteral("Dusk"), std::nullopt,
                                                 std::nullopt, std::nullopt);
}

// Keeps order and duplicates, so comparing the result checks both the order of the profiles and
// how often a name occurs.
QStringList namesOf(const QList<PhotosRemoteProfilePtr>& profiles)
{
    QStringList names;
    for (const PhotosRemoteProfilePtr& profile : profiles)
        names << profile->name();
    return names;
}

// The alert shown over the window now, if any.
QMessageBox* alertOf(QWidget* window)
{
    // Boxes parented to the window are searched first, then top-level ones. Hidden boxes are
    // skipped in both passes, so an alert that was closed but not yet deleted isn't mistaken for a
    // new one.
    for (QMessageBox* box : window->findChildren<QMessageBox*>()) {
        if (box->isVisible())
            return box;
    }
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(top); box && box->isVisible())
            return box;
    }
    // Null means that no alert is visible. Tests that expect one must check the pointer before
    // they read from it or close it.
    return nullptr;
}

// Clicks whichever button the box lists first, so it suits alerts where the choice doesn't matter.
// The alert must be non-null and have at least one button.
void closeAlert(QMessageBox* alert)
{
    QTest::mouseClick(alert->buttons().first(), Qt::LeftButton);
}

// Opens the files through the shared task manager and hands back their editors. After 60 seconds
// it stops waiting and returns whatever the task holds, without failing by itself, so callers
// check the size of the list.
QList<std::shared_ptr<halvex::TagEditor>> openFiles(const QStringList& paths)
{
    QList<halvex::TagStorageSource> sources;
    for (const QString& path : paths)
        sources << halvex::TagStorageSource(QUrl::fromLocalFile(path));
    auto task = std::make_shared<halvex::ImportTagEditorsTask>(halvex::ImportTagEditorsTask::Settings(sources));
    halvex::TaskManager::shared().add(task);
    QElapsedTimer timer;
    timer.start();
    // qWait keeps the event loop running between the polls, so work delivered to this thread can
    // still be handled. A plain sleep would block it.
    while (!task->isDone() && timer.elapsed() < 60000)
        QTest::qWait(20);
    return task->editors();
}

} // namespace

// The remote-profiles window over a library of its own: the commands and their rules, the
// library's changes and storage, the exchange files and the apply to the selected files.
class RCWindowControllerTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder_;
    // Declared before window_ so that it outlives the window even without cleanup(): members are
    // destroyed in reverse order, and the window was given a reference to this object.
    std::unique_ptr<PhotosRemoteManager> manager_;
    std::unique_ptr<RCWindowController> window_;

    // Looks the action up in the current window on each call, so makeWindow() or an equivalent
    // must have run first.
    QAction* command(corvelle::CommandHandle name) const
    {
        return corvelle::test::commandAction(window_->commandActions(), name);
    }

    QString libraryPath() const { return folder_->filePath(QStringLiteral("RemoteProfiles.json")); }
    bool isEnabled(corvelle::CommandHandle name) const { return command(name)->isEnabled(); }
    QTableView* profileTable() const { return window_->profilesViewController()->tableView(); }

    // Loads the library file into a separate manager, so the result shows what was written to disk
    // and not what manager_ holds in memory. A change that was made but never saved shows up as a
    // difference between the two.
    QStringList stored() const
    {
        PhotosRemoteManager stored(libraryPath());
        stored.load();
        return namesOf(stored.profiles());
    }

    // Fills the library before the window is built, so the window starts with these profiles in
    // place. Nothing here calls save(), so a test that needs the starting list on disk must save
    // it itself. The QVERIFY at the end records a failure but returns only from this helper, not
    // from the calling test.
    void makeWindow(const QStringList& names)
    {
        QList<PhotosRemoteProfilePtr> profiles;
        for (const QString& name : names)
            profiles << profile(name);
        manager_->setProfiles(profiles);
        window_ = std::make_unique<RCWindowController>(*manager_);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }

    // Collects the rows into one selection and applies it in a single step, replacing the old one,
    // so the window doesn't pass through partial selections. Columns 0 to 3 are covered because
    // selectedRows() counts a row only when it is selected across all columns. The order of the
    // rows passed in doesn't carry over: {2, 0} on A, B, C gives A, C.
    void selectRows(const QList<int>& rows)
    {
        QItemSelection selection;
        for (int row : rows)
            selection.select(profileTable()->model()->index(row, 0), profileTable()->model()->index(row, 3));
        profileTable()->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    }

private Q_SLOTS:
    // Qt Test calls this before each test function and each data row. The new folder means no
    // library file is left from an earlier test, and the selection source is cleared because it is
    // set through a static call and would otherwise carry over.
    void init()
    {
        folder_ = std::make_unique<QTemporaryDir>();
        manager_ = std::make_unique<PhotosRemoteManager>(libraryPath());
        halvex::PhotosAppAuthorizer::setSelectionSource({});
    }

    void cleanup()
    {
        // The window goes first because it works on the manager's object. The order of these two
        // lines must stay.
        window_.reset();
        manager_.reset();
        // The sources set by tests capture editors by value, so clearing the source also lets go
        // of those shared pointers.
        halvex::PhotosAppAuthorizer::setSelectionSource({});
        // The task manager is shared by the whole process, so a task still running here would leak
        // into the next test.
        QTRY_VERIFY_WITH_TIMEOUT(!halvex::TaskManager::shared().isBusy(), 30000);
    }

    void emptyLibraryShowsThePlaceholderAndOffersOnlyCreateAndImport()
    {
        makeWindow({});
        QVERIFY(window_->placeholderView()->isVisible());
        // The title ends with the localized subtitle filled with the count 0, so an empty library
        // is still counted.
        QVERIFY(window_->windowTitle().endsWith(corvelle::localizedString(QStringLiteral("RemoteProfileWindowSubtitle"), {0})));
        QVERIFY(isEnabled(corvelle::RemoteControlCommand::createProfile)
                && isEnabled(corvelle::RemoteControlCommand::importProfiles));
        for (const corvelle::CommandHandle command : QList<corvelle::CommandHandle>{
                 corvelle::RemoteControlCommand::deleteProfiles, corvelle::RemoteControlCommand::exportProfiles,
                 corvelle::RemoteControlCommand::applyProfile, corvelle::RemoteControlCommand::editProperty})
            QVERIFY(!isEnabled(command));
        QVERIFY(window_->propertiesViewController()->placeholderView()->isVisible());
        QVERIFY(!window_->propertiesViewController()->applyChangesButton()->isEnabled());
        // The property table keeps its nine rows with no profile to show; emptiness is expressed
        // by the placeholder and the disabled button, not by the row count.
        QCOMPARE(window_->propertiesViewController()->model()->rowCount(), 9);
    }

    void createLeavesOnlyTheNewProfileSelectedAndStoresIt()
    {
        makeWindow({"A", "B"});
        // The tester checks the model's signals and indexes on every change. Its parent is the
        // window, so it is deleted together with the window.
        new QAbstractItemModelTester(profileTable()->model(), QAbstractItemModelTester::FailureReportingMode::QtTest,
                                     window_.get());
        // A row is selected beforehand so that the test can tell replacing the selection from
        // adding to it.
        selectRows({0});
        command(corvelle::RemoteControlCommand::createProfile)->trigger();
        const QString untitled = corvelle::localizedString(QStringLiteral("RemoteProfileUntitledConfiguration"));
        QCOMPARE(namesOf(manager_->profiles()), QStringList({"A", "B", untitled}));
        QCOMPARE(namesOf(manager_->selectedProfiles()), QStringList{untitled});
        QCOMPARE(profileTable()->selectionModel()->selectedRows().size(), 1);
        // With A and B in rows 0 and 1, the new profile is appended as row 2.
        QCOMPARE(profileTable()->selectionModel()->selectedRows().first().row(), 2);
        QCOMPARE(stored(), QStringList({"A", "B", untitled}));
        QVERIFY(!window_->placeholderView()->isVisible());
    }

    void tableSelectionIsTheSelectionListAndDeleteRemovesIt()
    {
        makeWindow({"A", "B", "C"});
        // Passed in reverse on purpose: the selection list is expected in library order, A before
        // C, however the rows were picked.
        selectRows({2, 0});
        QCOMPARE(namesOf(manager_->selectedProfiles()), QStringList({"A", "C"}));
        // Only the profile an apply would use carries the mark.
        const QAbstractItemModel* model = profileTable()->model();
        QCOMPARE(model->index(0, RCProfileListModel::SelectionColumn).data().toBool(), true);
        QCOMPARE(model->index(2, RCProfileListModel::SelectionColumn).data().toBool(), false);
        // With several profiles selected, the properties pane shows the first one, which is also
        // the one marked in the table.
        QCOMPARE(window_->propertiesViewController()->profile()->name(), QStringLiteral("A"));

        // The key goes to the table itself, so this covers the keyboard path to deletion. It
        // removes both selected rows at once and leaves B, with nothing selected and no profile in
        // the properties pane.
        QTest::keyClick(profileTable(), Qt::Key_Delete);
        QCOMPARE(namesOf(manager_->profiles()), QStringList{"B"});
        QVERIFY(manager_->selectedProfiles().isEmpty());
        QCOMPARE(stored(), QStringList{"B"});
        QVERIFY(!window_->propertiesViewController()->profile());
    }

    void dropBetweenRowsReordersAndStores_data()
    {
        QTest::addColumn<QList<int>>("dragged");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("onto");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("last to first") << QList<int>{2} << 0 << false << QStringList{"C", "A", "B"};
        // The target row counts positions before the move. Dropping rows 0 and 1 at 3 puts A and B
        // behind C, which gives C, A, B.
        QTest::newRow("two rows to the end") << QList<int>{0, 1} << 3 << false << QStringList{"C", "A", "B"};
        QTest::newRow("onto a row is refused") << QList<int>{0} << 1 << true << QStringList{"A", "B", "C"};
        // Row 1 exists but row 7 doesn't, and the drop is refused as a whole: the valid row isn't
        // moved either.
        QTest::newRow("rows beyond the list are refused") << QList<int>{1, 7} << 0 << false << QStringList{"A", "B", "C"};
    }

    void dropBetweenRowsReordersAndStores()
    {
        QFETCH(QList<int>, dragged);
        QFETCH(int, row);
        QFETCH(bool, onto);
        QFETCH(QStringList, expected);
        makeWindow({"A", "B", "C"});
        // A refused drop isn't expected to write anything, so the starting order must already be
        // on disk for the stored() check below to hold in those cases.
        manager_->save();
        RCProfileListModel* model = window_->profilesViewController()->model();
        new QAbstractItemModelTester(model, QAbstractItemModelTester::FailureReportingMode::QtTest, window_.get());
        // No real drag runs here that would take over the data, so the test owns it.
        std::unique_ptr<QMimeData> data(
            corvelle::FileRowDragData::make(RCProfileListModel::rowMimeType(), brisa::IndexSet(dragged)));
        const QModelIndex parent = onto ? model->index(row, 0) : QModelIndex();
        // Follows Qt's drop convention: onto an item means that item as parent with row -1, while
        // between rows means an invalid parent with the row to insert before.
        const bool accepted = model->dropMimeData(data.get(), Qt::MoveAction, onto ? -1 : row, 0, parent);
        // The refused cases are the ones whose expected order is unchanged, so the return value
        // can be derived from the expected list.
        QCOMPARE(accepted, expected != QStringList({"A", "B", "C"}));
        QCOMPARE(namesOf(manager_->profiles()), expected);
        QCOMPARE(stored(), expected);
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(model->index(i, RCProfileListModel::NameColumn).data().toString(), expected[i]);
    }

    void exportAndImportRoundTrip()
    {
        makeWindow({"A", "B", "C"});
        selectRows({2, 0});
        const QString path = folder_->filePath(QStringLiteral("Chosen.rcprofiles"));
        {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("an older file");
        }
        window_->exportProfiles(path);
        QVERIFY(!alertOf(window_.get()));
        // Only the selected profiles, in selection order, over the older file.
        QCOMPARE(namesOf(halvex::PhotosRemoteProfileFile::from(path).profiles()), QStringList({"A", "C"}));

        window_->importProfiles(path);
        // Import appends and doesn't merge by name: three profiles plus the two from the file make
        // five, with A and C present twice.
        QCOMPARE(namesOf(manager_->profiles()), QStringList({"A", "B", "C", "A", "C"}));
        // Compares the profiles themselves and not the pointers, so the imported A must match the
        // first one in content.
        QVERIFY(*manager_->profiles().at(3) == *manager_->profiles().at(0));
        QCOMPARE(namesOf(manager_->selectedProfiles()), QStringList({"A", "C"}));
        QCOMPARE(stored().size(), 5);
    }

    void unreadableFilesAreReportedAndChangeNothing()
    {
        makeWindow({"A"});
        selectRows({0});
        const QString malformed = folder_->filePath(QStringLiteral("Broken.rcprofiles"));
        {
            QFile file(malformed);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The JSON is well formed, but the name is a number where text is expected, so the
            // failure comes from reading the profile and not from parsing.
            file.write("{\"format\": \"Corvelle remote profiles\", \"profiles\": [{\"name\": 3}]}");
        }
        window_->importProfiles(malformed);
        QMessageBox* alert = alertOf(window_.get());
        QVERIFY(alert);
        QCOMPARE(alert->objectName(), QStringLiteral("RemoteProfilesImportDidFail"));
        // In the user's words: no library file, no place in the reader's terms, the file once.
        const QString told = alert->informativeText();
        // Exactly one mention: the reader's message and the alert's own text must not both name
        // the file.
        QCOMPARE(told.count(QStringLiteral("Broken.rcprofiles")), 1);
        QVERIFY2(!told.contains(QLatin1String("library")) && !told.contains(QLatin1String("Index")), qPrintable(told));
        // Closed before the next step, since alertOf() returns the first visible box and would
        // otherwise find this one again.
        closeAlert(alert);
        QCOMPARE(namesOf(manager_->profiles()), QStringList{"A"});

        // An export that cannot be written is reported with its reason; the file it would have
        // replaced stays as it was (the file's own test shows that).
        const QString notAFolder = folder_->filePath(QStringLiteral("plain"));
        {
            // Creates an empty ordinary file. Using it as a folder in the export path below makes
            // the write fail on any platform without changing permissions.
            QFile file(notAFolder);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        window_->exportProfiles(notAFolder + QStringLiteral("/Chosen.rcprofiles"));
        alert = alertOf(window_.get());
        QVERIFY(alert);
        QCOMPARE(alert->objectName(), QStringLiteral("RemoteProfilesExportDidFail"));
        QVERIFY2(alert->informativeText().contains(QStringLiteral("Chosen.rcprofiles")), qPrintable(alert->informativeText()));
        closeAlert(alert);
        // A folder where the file should go: the file's own message says that what was there is
        // kept, and the alert says it once.
        const QString taken = folder_->filePath(QStringLiteral("Taken.rcprofiles"));
        QVERIFY(QDir().mkpath(taken));
        window_->exportProfiles(taken);
        alert = alertOf(window_.get());
        QVERIFY(alert);
        QCOMPARE(alert->objectName(), QStringLiteral("RemoteProfilesExportDidFail"));
        QVERIFY2(alert->informativeText().contains(QStringLiteral("Taken.rcprofiles")), qPrintable(alert->informativeText()));
        QCOMPARE(alert->informativeText().count(QStringLiteral("left as it was")), 1);
        closeAlert(alert);
        QVERIFY(QFileInfo(taken).isDir());
    }

    void commandsWaitWhileAnApplyRuns()
    {
        QTemporaryDir files;
        const QString movie = corvelle::test::copyFixture(files.path(), QStringLiteral("movie.mp4"));
        const auto editors = openFiles({movie});
        QCOMPARE(editors.size(), 1);
        makeWindow({"A", "B"});
        selectRows({0});

        // Nothing selected in the editor window: the alert asks for a selection.
        command(corvelle::RemoteControlCommand::applyProfile)->trigger();
        QMessageBox* alert = alertOf(window_.get());
        QVERIFY(alert);
        QCOMPARE(alert->objectName(), QStringLiteral("RemoteApplyChangesDidFail"));
        closeAlert(alert);
        QVERIFY(window_->isIdle());

        // The lambda holds its own copies of the shared editor pointers, so the selection stays
        // valid for as long as the source is set.
        halvex::PhotosAppAuthorizer::setSelectionSource([editors] { return halvex::TagEditorList(editors); });
        // The gate is added before the apply and opened only near the end, so the checks in
        // between see the window while the apply is still under way.
        auto gate = corvelle::test::addGateTask();
        command(corvelle::RemoteControlCommand::applyProfile)->trigger();
        alert = alertOf(window_.get());
        QVERIFY(alert);
        QCOMPARE(alert->objectName(), QStringLiteral("RemoteProfileFirstUseAlert"));
        // The order of message box buttons depends on the platform, so the button is picked by its
        // text. If the first isn't Continue, the second is taken.
        QTest::mouseClick(alert->buttons().value(0)->text() == corvelle::localizedString(QStringLiteral("RemoteProfileFirstUseAlertContinueButton"))
                              ? alert->buttons().value(0)
                              : alert->buttons().value(1),
                          Qt::LeftButton);
        QTRY_VERIFY(!window_->isIdle());

        for (const corvelle::CommandHandle command : QList<corvelle::CommandHandle>{
                 corvelle::RemoteControlCommand::createProfile, corvelle::RemoteControlCommand::deleteProfiles,
                 corvelle::RemoteControlCommand::importProfiles, corvelle::RemoteControlCommand::exportProfiles,
                 corvelle::RemoteControlCommand::applyProfile})
            QVERIFY(!isEnabled(command));
        for (brisa::DynamicToolbarItem* item : window_->dynamicToolbar().displayedItems()) {
            if (item->label() == corvelle::localizedString(QStringLiteral("RemoteProfileWindowToolbarCreate"))
                || item->label() == corvelle::localizedString(QStringLiteral("RemoteProfileWindowToolbarDelete")))
                QVERIFY(!item->isEnabled());
        }
        for (brisa::DynamicTouchBarItem* item : window_->dynamicTouchBar().touchBar()) {
            // A flexible space is only a gap in the bar, so its enabled state says nothing about
            // the commands.
            if (!item->isFlexibleSpace())
                QVERIFY(!item->isEnabled());
        }
        QVERIFY(!window_->propertiesViewController()->applyChangesButton()->isEnabled());
        // Commands refuse in themselves too, and a row's own menu still deletes.
        window_->createProfile();
        QCOMPARE(manager_->profiles().size(), 2);
        // Row 1 is B, while the running apply uses A from row 0. The menu's first action deletes
        // the row it was opened for and not the selection, so A is what remains.
        window_->profilesViewController()->contextMenu(1)->actions().first()->trigger();
        QCOMPARE(namesOf(manager_->profiles()), QStringList{"A"});

        // The spy must exist before the gate opens, or the signal could be sent before anything
        // listens for it.
        QSignalSpy finished(window_.get(), &RCWindowController::applyFinished);
        gate->open();
        QVERIFY(finished.wait(60000));
        QVERIFY(window_->isIdle());
        QVERIFY(isEnabled(corvelle::RemoteControlCommand::createProfile)
                && isEnabled(corvelle::RemoteControlCommand::applyProfile));
        alert = alertOf(window_.get());
        QVERIFY(alert);
        QCOMPARE(alert->objectName(), QStringLiteral("RemoteApplyChangesDidFinish"));
        closeAlert(alert);
        // "Dusk" comes from profile() and is read from the open editor. This test doesn't save the
        // movie, so it checks the pending value and not the file.
        QCOMPARE(editors.first()->currentValue(ostrak::TagName(QStringLiteral("ItemList"), QStringLiteral("Description"))),
                 std::optional<QString>(QStringLiteral("Dusk")));
    }

    // Applied from the window to the movie selected in the editor window and saved there, a
    // profile's keywords replace the list of every keyword family the movie holds, not only
    // XMP's; every other tag stays as it was. A family that keeps its keywords as one text
    // separated by commas cannot hold "Paris, France" as one keyword: it keeps its old text,
    // and the alert says so for each such tag.
    void keywordsReplaceEveryFamilyTheMovieHolds_data()
    {
        QTest::addColumn<QStringList>("keywords");
        QTest::addColumn<bool>("textFamiliesTakeThem");
        QTest::newRow("plain keywords") << QStringList{"lake", "evening"} << true;
        QTest::newRow("a keyword with a comma") << QStringList{"alpha", "Paris, France", "beta"} << false;
    }

    void keywordsReplaceEveryFamilyTheMovieHolds()
    {
        QFETCH(QStringList, keywords);
        QFETCH(bool, textFamiliesTakeThem);
        corvelle::test::SectionViewStandIn::registerFor();
        QTemporaryDir files;
        const QString movie = corvelle::test::copyFixture(files.path(), QStringLiteral("movie.mp4"));
        // Both keyword families must be in the movie beforehand, as the profile replaces only the
        // families that it already holds. The first gets two keywords in one text and the second
        // gets one.
        corvelle::test::runExifTool({QStringLiteral("-overwrite_original"), QStringLiteral("-Keys:Keywords=old, older"),
                                     QStringLiteral("-ItemList:Keyword=old"), movie});
        // Taken after the old keywords are written, so the later comparison starts from them and
        // not from the bare fixture.
        const corvelle::test::FileTags before = corvelle::test::readFileTags(movie);
        const QStringList families{"Keys:Keywords", "ItemList:Keyword"};
        for (const QString& family : families)
            QVERIFY2(before.contains(family), qPrintable(family));

        corvelle::EditorWindowController editor;
        editor.window()->show();
        editor.addFiles({QUrl::fromLocalFile(movie)});
        QTRY_COMPARE_WITH_TIMEOUT(editor.metadataFileList()->files().size(), 1, 60000);
        editor.metadataFileList()->selectAllFiles();
        // Waits until loading and selecting have settled, so that the apply doesn't start while
        // the shared task manager is still busy.
        QTRY_VERIFY_WITH_TIMEOUT(!halvex::TaskManager::shared().isBusy(), 60000);

        // Carries a name and keywords and nothing else, so any other tag that changes would be a
        // mistake. The window is built by hand here because makeWindow() would fill the library
        // with "Dusk" profiles instead.
        manager_->setProfiles({std::make_shared<PhotosRemoteProfile>(QStringLiteral("Lake"), QString(), std::nullopt,
                                                                      std::nullopt, std::nullopt,
                                                                      keywords, std::nullopt)});
        window_ = std::make_unique<RCWindowController>(*manager_);
        window_->show();
        selectRows({0});
        QSignalSpy finished(window_.get(), &RCWindowController::applyFinished);
        command(corvelle::RemoteControlCommand::applyProfile)->trigger();
        QMessageBox* alert = alertOf(window_.get());
        QVERIFY(alert);
        for (QAbstractButton* button : alert->buttons()) {
            if (button->text() == corvelle::localizedString(QStringLiteral("RemoteProfileFirstUseAlertContinueButton")))
                QTest::mouseClick(button, Qt::LeftButton);
        }
        QVERIFY(finished.wait(60000));
        alert = alertOf(window_.get());
        QVERIFY(alert);
        if (textFamiliesTakeThem) {
            QCOMPARE(alert->objectName(), QStringLiteral("RemoteApplyChangesDidFinish"));
        } else {
            QCOMPARE(alert->objectName(), QStringLiteral("RemoteApplyChangesDidFinishWithFailures"));
            // Each family must have its own line naming the tag, the comma and the keyword that
            // can't be stored. "alpha" and "beta" would fit, but one unfit keyword holds back the
            // whole list for that family.
            for (const QString& family : families) {
                const QString line = corvelle::localizedString(QStringLiteral("RemoteApplyKeywordSeparatorError"),
                                                               {family, QStringLiteral(","), QStringLiteral("Paris, France")});
                QVERIFY2(alert->detailedText().contains(line), qPrintable(alert->detailedText()));
            }
        }
        closeAlert(alert);

        // The apply changes only the values in the editor, so the movie must be saved before its
        // tags are read back from disk.
        editor.performAction(editor.commandAction(corvelle::EditorFileCommand::saveAllEditedFiles));
        QTRY_VERIFY_WITH_TIMEOUT(!halvex::TaskManager::shared().isBusy() && !editor.hasUnsavedChanges(), 60000);

        QJsonArray subjects;
        for (const QString& keyword : keywords)
            subjects << keyword;
        // XMP keeps keywords as a real list, so Subject takes them in both cases, comma or not.
        QHash<QString, QJsonValue> expected{{QStringLiteral("XMP-dc:Subject"), subjects}};
        if (textFamiliesTakeThem) {
            // The text families hold the list joined with a comma and a space, such as "lake,
            // evening". In the other case they are left out of the expected changes, so their old
            // text must still be there.
            for (const QString& family : families)
                expected.insert(family, keywords.join(QStringLiteral(", ")));
        }
        CORVELLE_VERIFY_TAGS(before, corvelle::test::readFileTags(movie), expected);
        // The editor is a local and ends with this function, while window_ would live on until
        // cleanup(). Resetting it here closes the profiles window while the editor still exists.
        window_.reset();
    }

    // Applies a profile to an MP3, which can't take its value. The run still finishes and sends
    // its signal; the failure appears in the alert's detailed text as the file's full path
    // together with the reason.
    void failedFilesAreNamedWithTheirReason()
    {
        QTemporaryDir files;
        const QString song = corvelle::test::copyFixture(files.path(), QStringLiteral("audio.mp3"));
        const auto editors = openFiles({song});
        QCOMPARE(editors.size(), 1);
        halvex::PhotosAppAuthorizer::setSelectionSource([editors] { return halvex::TagEditorList(editors); });
        makeWindow({"A"});
        selectRows({0});
        QSignalSpy finished(window_.get(), &RCWindowController::applyFinished);
        window_->applyProfile();
        QMessageBox* alert = alertOf(window_.get());
        QVERIFY(alert);
        for (QAbstractButton* button : alert->buttons()) {
            if (button->text() == corvelle::localizedString(QStringLiteral("RemoteProfileFirstUseAlertContinueButton")))
                QTest::mouseClick(button, Qt::LeftButton);
        }
        QVERIFY(finished.wait(60000));
        alert = alertOf(window_.get());
        QVERIFY(alert);
        QCOMPARE(alert->objectName(), QStringLiteral("RemoteApplyChangesDidFinishWithFailures"));
        QVERIFY2(alert->detailedText().contains(song), qPrintable(alert->detailedText()));
        QVERIFY(alert->detailedText().contains(corvelle::localizedString(QStringLiteral("RemoteApplyNotWritableError"))));
        closeAlert(alert);
    }

    void propertySheetsOpenOneAtATimeAndStoreOnSave()
    {
        makeWindow({"A"});
        selectRows({0});
        QTableView* properties = window_->propertiesViewController()->tableView();
        // A heading opens nothing.
        properties->selectRow(0);
        QVERIFY(!isEnabled(corvelle::RemoteControlCommand::editProperty));
        // Row 0 is a heading and row 1 is the profile's name, as the rename below shows.
        properties->selectRow(1);
        QVERIFY(isEnabled(corvelle::RemoteControlCommand::editProperty));
        command(corvelle::RemoteControlCommand::editProperty)->trigger();
        QTRY_VERIFY(window_->editWindowController());
        corvelle::RCEditPropertyWindowController* sheet = window_->editWindowController();
        QTRY_VERIFY(sheet->isVisible());
        // A second request while a sheet is open is ignored even for another property: the same
        // controller must still be there.
        window_->editProperty(RCProfileEditableProperty::imageKeywords);
        QCOMPARE(window_->editWindowController(), sheet);

        sheet->findChild<QLineEdit*>(QStringLiteral("valueTextField"))->setText(QStringLiteral("Renamed"));
        QTest::mouseClick(sheet->validateButton(), Qt::LeftButton);
        // The window drops its controller once the sheet has saved and closed, so the sheet
        // pointer must not be used from here on.
        QTRY_VERIFY(!window_->editWindowController());
        // The new name has to arrive in the library, in the file on disk and in the profile table,
        // so each is checked separately.
        QCOMPARE(manager_->profiles().first()->name(), QStringLiteral("Renamed"));
        QCOMPARE(stored(), QStringList{"Renamed"});
        QCOMPARE(profileTable()->model()->index(0, RCProfileListModel::NameColumn).data().toString(), QStringLiteral("Renamed"));
    }
};

// Supplies main() with a QApplication, which the widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(RCWindowControllerTest)
#include "RCWindowControllerTest.moc"
