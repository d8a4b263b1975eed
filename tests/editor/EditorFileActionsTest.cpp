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

namespace {

constexpr int taskTimeout = 60000;

const ostrak::TagName artist(QStringLiteral("IFD0"), QStringLiteral("Artist"));

// The commands of the stand-in families.
enum class StandInCommand { shared, other, unknown };
constexpr bool isCommandEnum(StandInCommand)
{
    return true;
}

// A family of one command, enabled or not as told, that counts its runs.
class StandInFamily : public EditorCommandFamily {
public:
    StandInFamily(StandInCommand command, bool enabled)
        : enabled(enabled)
    {
        setCommands({Command{command,
                             QStringLiteral("standIn"),
                             QStringLiteral("MainMenuCopy"),
                             {},
                             {},
                             [this] { return this->enabled; },
                             {},
                             [this] { ++performed; }}});
    }
    bool enabled;
    int performed = 0;
};

} // namespace

class EditorFileActionsTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir folder_;
    std::unique_ptr<test::EditorWindowDriver> window_;


    QString copy(const QString& fixture, const QString& name = {}) const
    {
        return test::copyFixture(folder_.path(), fixture, name);
    }
    // Four photos, a.jpg to d.jpg, opened through the window.
    void openFour()
    {
        QStringList paths;
        for (const char* name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg"})
            paths << copy(QStringLiteral("photo.jpg"), QString::fromLatin1(name));
        window_->addFiles(paths);
    }

    QMessageBox* shownAlert() const
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
                return box;
        }
        return window_->controller().window()->findChild<QMessageBox*>();
    }

    // Removes the selection, which asks about its unsaved edits, and cancels the question.
    void removeSelectionAndCancelTheQuestion()
    {
        QVERIFY(window_->perform(EditorFileCommand::removeSelectedFiles));
        QMessageBox* alert = nullptr;
        QTRY_VERIFY((alert = shownAlert()) != nullptr);
        QCOMPARE(alert->text(), localizedString("RemovingUnsavedFilesMessageText"));
        for (QAbstractButton* button : alert->buttons()) {
            if (button != EditorAlert::firstButton(alert))
                button->click();
        }
        QTRY_VERIFY(!shownAlert());
    }

private Q_SLOTS:
    // The tags, map and raw sections are offered as in the finished window.
    void initTestCase() { corvelle::test::SectionViewStandIn::registerFor(); }

    void init()
    {
        window_ = test::EditorWindowDriver::showNew();
    }

    // The file selection sheet starts from the last filter applied, selects the files that pass
    // it and keeps it; cancelled, it changes neither.
    void fileSelectionSheetSelectsAndRemembers()
    {
        openFour();
        QVERIFY(window_->list().files().at(2)->editor()->setValue(QStringLiteral("Someone"), artist));
        window_->list().setSelection(brisa::IndexSet{0});
        brisa::UserDefaults::standard().setObject(Settings::lastFileSelection().name(), {});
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
        sheet->fileEditionSegmentControl()->button(1)->click();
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
        sheet->resetButton()->click();
        QCOMPARE(sheet->fileEditionSegmentControl()->checkedId(), 0);
        sheet->cancelButton()->click();
        QTRY_VERIFY(!window_->controller().window()->findChild<FileFilterOptionsWindowController*>());
        QCOMPARE(window_->list().selection(), brisa::IndexSet{2});
        QCOMPARE(brisa::UserDefaults::standard().value(Settings::lastFileSelection()), stored);

        // A file name as a regular expression that matches none selects nothing.
        QVERIFY((sheet = openSheet()));
        sheet->resetButton()->click();
        sheet->filenameMatchPopUp()->setCurrentIndex(1);
        sheet->filenameTextField()->setText(QStringLiteral("^z"));
        sheet->validateButton()->click();
        QTRY_VERIFY(window_->list().selection().isEmpty());
    }

    // The file sort sheet starts from the last sort applied there (file name, ascending, at
    // first), sorts the list by the tag and order chosen, and keeps them; a search that hides the
    // tag keeps it; Cancel keeps the list and the sort, but not the tag set chosen meanwhile.
    void fileSortSheetSortsAndRemembers()
    {
        QVERIFY(!window_->perform(EditorFileCommand::showFileSortPanel));
        openFour();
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
        brisa::UserDefaults::standard().set(Settings::reducedTagSetUserChoice(), ReducedTagSetUserChoice::all);
        const auto openSheet = [this]() -> FileSortOptionsWindowController* {
            FileSortOptionsWindowController* sheet = nullptr;
            if (window_->perform(EditorFileCommand::showFileSortPanel))
                (void)QTest::qWaitFor([&] {
                    return (sheet = window_->controller().window()->findChild<FileSortOptionsWindowController*>())
                           && sheet->isVisible() && !sheet->isSearching() && sheet->listModel()->rowCount() > 0;
                });
            return sheet && sheet->isVisible() ? sheet : nullptr;
        };
        const auto checkedTags = [](const FileSortOptionsWindowController* sheet) {
            QList<ostrak::TagName> checked;
            const QAbstractItemModel* model = sheet->tableView()->model();
            for (int row = 0; row < model->rowCount(); ++row) {
                if (FileSortOptionsTableCellView::isSelected(model->index(row, 0)))
                    checked << FileSortOptionsTableCellView::displayedTagItem(model->index(row, 0))->tagName();
            }
            return checked;
        };
        const auto selectedTags = [](const FileSortOptionsWindowController* sheet) {
            QList<ostrak::TagName> selected;
            for (const QModelIndex& index : sheet->tableView()->selectionModel()->selectedRows())
                selected << FileSortOptionsTableCellView::displayedTagItem(index)->tagName();
            return selected;
        };
        const auto typeSearch = [](FileSortOptionsWindowController* sheet, const QString& text) {
            sheet->searchField()->clear();
            QTest::keyClicks(sheet->searchField(), text);
            QTRY_VERIFY(!sheet->isSearching());
        };
        const auto chooseOrder = [](FileSortOptionsWindowController* sheet, int index) {
            sheet->sortOrderPopUpButton()->setCurrentIndex(index);
            Q_EMIT sheet->sortOrderPopUpButton()->activated(index);
        };
        const ostrak::TagName fileName = ostrak::TagItem::itemFileFileName().tagName();

        // First shown: the file name, ascending, checked and selected; nothing searching.
        FileSortOptionsWindowController* sheet = openSheet();
        QVERIFY(sheet);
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
        typeSearch(sheet, QStringLiteral("ifd0:artist"));
        QVERIFY(checkedTags(sheet).isEmpty());
        QVERIFY(selectedTags(sheet).isEmpty());
        QCOMPARE(sheet->fileSort(), descendingNames);
        int artistRow = -1;
        for (int row = 0; row < sheet->listModel()->rowCount(); ++row) {
            if (sheet->listModel()->elements().at(row).tagName() == artist)
                artistRow = row;
        }
        QVERIFY(artistRow >= 0);
        const QRect rect = sheet->tableView()->visualRect(sheet->listModel()->index(artistRow));
        // A double click: the first press and release, then the second press, as the system sends them.
        QTest::mouseClick(sheet->tableView()->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(sheet->tableView()->viewport(), Qt::LeftButton, {}, rect.center());
        QTRY_VERIFY(!window_->controller().window()->findChild<FileSortOptionsWindowController*>());
        QCOMPARE(names(), QStringLiteral("c.jpg,a.jpg,d.jpg,b.jpg"));
        const MetadataFileListSort descendingArtists(artist, MetadataFileListSort::SortOrder::descending);
        QCOMPARE(brisa::UserDefaults::standard().value(Settings::lastFileSort()), descendingArtists);

        // Cancel keeps the list and the sort, but the tag set chosen on the way is kept for
        // every tag picker.
        QVERIFY((sheet = openSheet()));
        QCOMPARE(checkedTags(sheet), QList<ostrak::TagName>{artist});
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
        QTRY_VERIFY((options = window_->controller().findChild<FileImportOptionsViewController*>()) != nullptr);
        QVERIFY(!options->unfoldFoldersRadioButton()->isChecked());
        options->continueButton()->click();
        QTRY_COMPARE_WITH_TIMEOUT(window_->list().files().size(), 2, taskTimeout);
        test::waitForTasks();
        const int folderRow = window_->list().files().at(0)->url().fileName() == QLatin1String("clips") ? 0 : 1;
        const auto folder = std::dynamic_pointer_cast<halvex::ETTagEditor>(window_->list().files().at(folderRow)->editor());
        QVERIFY(folder);

        window_->list().setSelection(brisa::IndexSet{1 - folderRow});
        QVERIFY(!window_->perform(EditorFileCommand::showFolderSettingsPanel));
        window_->list().setSelection(brisa::IndexSet{0, 1});
        QVERIFY(!window_->perform(EditorFileCommand::showFolderSettingsPanel));

        window_->list().setSelection(brisa::IndexSet{folderRow});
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
        const QList<QUrl> urls{QUrl::fromLocalFile(copy(QStringLiteral("photo.jpg"), QStringLiteral("b/a.jpg"))),
                               QUrl::fromLocalFile(copy(QStringLiteral("photo.jpg"), QStringLiteral("a/z.jpg"))),
                               QUrl::fromLocalFile(copy(QStringLiteral("photo.jpg"), QStringLiteral("a/c.jpg")))};
        window_->controller().addFiles(urls);
        QTRY_COMPARE_WITH_TIMEOUT(window_->list().files().size(), 3, taskTimeout);
        test::waitForTasks();
        const auto order = [this] {
            QStringList names;
            for (const MetadataFilePointer& file : window_->list().files())
                names << QDir(folder_.path()).relativeFilePath(file->url().toLocalFile());
            return names.join(QLatin1Char(' '));
        };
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
        QCOMPARE(arrived, (QStringList{"a1.jpg", "B2.jpg", "b10.jpg", "\u00C9cluse.jpg", "zed.jpg"}));
        QVERIFY(window_->perform(EditorFileCommand::sortFilesUsingDescendingFilename));
        QStringList reversed = arrived;
        std::reverse(reversed.begin(), reversed.end());
        QCOMPARE(order(), reversed);
        QVERIFY(window_->perform(EditorFileCommand::sortFilesUsingAscendingFilename));
        QCOMPARE(order(), arrived);
    }

    void cleanup()
    {
        window_.reset();
    }

    // The first family that lists a command owns its action (its rule, its run); a command none
    // lists has no action in the window.
    void chainAsksInOrder()
    {
        StandInFamily first(StandInCommand::shared, false);
        StandInFamily second(StandInCommand::shared, true);
        StandInFamily other(StandInCommand::other, true);
        // As the window lists its families.
        CommandActions actions(nullptr, CommandActions::Refresh::scheduled);
        for (const StandInFamily* family : {&first, &second, &other})
            actions.add(family->commands());
        QCOMPARE(actions.actions().size(), 2);
        QAction* shared = actions.action(StandInCommand::shared);
        // The first family's rule, and its run.
        QVERIFY(!actions.refresh(shared));
        actions.perform(shared);
        QCOMPARE(first.performed, 0);
        first.enabled = true;
        actions.perform(shared);
        QCOMPARE(first.performed, 1);
        QCOMPARE(second.performed, 0);
        QVERIFY(actions.refresh(actions.action(StandInCommand::other)));
        QVERIFY(!actions.action(StandInCommand::unknown));

        // The application's commands are not the window's.
        QVERIFY(!window_->controller().commandAction(ApplicationCommands::preferences));
        QVERIFY(!window_->controller().validateAction(window_->controller().commandAction(ApplicationCommands::preferences)));
        // Copy is the first family's even while it cannot copy.
        QVERIFY(window_->controller().commandAction(EditorCopyCutPasteCommand::copy));
        QVERIFY(!window_->controller().commandAction(EditorCopyCutPasteCommand::copy)->isEnabled());
    }

    void validation_data()
    {
        QTest::addColumn<CommandHandle>("action");
        QTest::addColumn<QString>("expected"); // enabled state with: empty list, none selected, first, last, all, raw
        // e = enabled, d = disabled, per state in that order
        QTest::newRow("open") << CommandHandle(EditorFileCommand::openFilesFromFinder) << "eeeeee";
        QTest::newRow("open from photos") << CommandHandle(EditorFileCommand::openFilesFromPhotos) << "eeeeee";
        QTest::newRow("reload") << CommandHandle(EditorFileCommand::reloadSelectedFiles) << "ddeeed";
        // Nothing is edited: there is nothing to restore, as nothing to save.
        QTest::newRow("restore") << CommandHandle(EditorFileCommand::restoreSelectedFiles) << "dddddd";
        QTest::newRow("remove") << CommandHandle(EditorFileCommand::removeSelectedFiles) << "ddeeee";
        QTest::newRow("remove all") << CommandHandle(EditorFileCommand::removeAllFiles) << "deeeee";
        QTest::newRow("save selected") << CommandHandle(EditorFileCommand::saveSelectedFiles) << "dddddd";
        QTest::newRow("save all") << CommandHandle(EditorFileCommand::saveAllEditedFiles) << "dddddd";
        QTest::newRow("previous") << CommandHandle(EditorFileCommand::selectPreviousFile) << "dddede";
        QTest::newRow("next") << CommandHandle(EditorFileCommand::selectNextFile) << "ddedde";
        QTest::newRow("all") << CommandHandle(EditorFileCommand::selectAllFiles) << "deeede";
        QTest::newRow("none") << CommandHandle(EditorFileCommand::deselectAllFiles) << "ddeeee";
        QTest::newRow("invert") << CommandHandle(EditorFileCommand::invertFileSelection) << "deeeee";
        QTest::newRow("reveal") << CommandHandle(EditorFileCommand::revealSelectedFilesInFinder) << "ddeeee";
        QTest::newRow("inspect") << CommandHandle(EditorFileCommand::inspectSelectedFiles) << "ddeeed";
        QTest::newRow("uninspect") << CommandHandle(EditorFileCommand::uninspectSelectedFiles) << "ddddde";
    }

    void validation()
    {
        QFETCH(CommandHandle, action);
        QFETCH(QString, expected);
        QString seen;
        auto record
            = [&] { seen += window_->controller().validateAction(window_->controller().commandAction(action)) ? u'e' : u'd'; };
        record();
        openFour();
        window_->list().deselectAllFiles();
        record();
        window_->list().setSelection(brisa::IndexSet{0});
        record();
        window_->list().setSelection(brisa::IndexSet{3});
        record();
        window_->list().selectAllFiles();
        record();
        window_->list().setSelection(brisa::IndexSet{1, 2});
        window_->controller().setContentSection(EditorContentSection::raw);
        QCOMPARE(window_->controller().effectiveSection(), EditorContentSection::raw);
        record();
        QCOMPARE(seen, expected);
    }

    void saveCommandsFollowEdits()
    {
        openFour();
        window_->list().setSelection(brisa::IndexSet{1});
        window_->list().files()[3]->editor()->setValue(QStringLiteral("Someone"), artist);
        QVERIFY(window_->controller().validateAction(window_->controller().commandAction(EditorFileCommand::saveAllEditedFiles)));
        QVERIFY(!window_->controller().validateAction(window_->controller().commandAction(EditorFileCommand::saveSelectedFiles)));
        window_->list().setSelection(brisa::IndexSet{3});
        QVERIFY(window_->controller().validateAction(window_->controller().commandAction(EditorFileCommand::saveSelectedFiles)));
        dropEdits(*window_->list().files()[3]->editor());
    }

    void selectionCommands()
    {
        openFour();
        window_->list().setSelection(brisa::IndexSet{1, 2});
        QVERIFY(window_->perform(EditorFileCommand::selectPreviousFile));
        QCOMPARE(window_->list().selection(), brisa::IndexSet{0});
        QVERIFY(!window_->perform(EditorFileCommand::selectPreviousFile));
        window_->controller().fileActions().selectPreviousFile();
        QCOMPARE(window_->list().selection(), brisa::IndexSet{0});

        window_->list().setSelection(brisa::IndexSet{0, 2});
        QVERIFY(window_->perform(EditorFileCommand::selectNextFile));
        QCOMPARE(window_->list().selection(), brisa::IndexSet{3});
        window_->controller().fileActions().selectNextFile();
        QCOMPARE(window_->list().selection(), brisa::IndexSet{3});

        window_->list().setSelection(brisa::IndexSet{0, 2});
        QVERIFY(window_->perform(EditorFileCommand::invertFileSelection));
        QCOMPARE(window_->list().selection(), (brisa::IndexSet{1, 3}));
        QVERIFY(window_->perform(EditorFileCommand::invertFileSelection));
        QCOMPARE(window_->list().selection(), (brisa::IndexSet{0, 2}));
        QVERIFY(window_->perform(EditorFileCommand::selectAllFiles));
        QCOMPARE(window_->list().selection().count(), 4);
        QVERIFY(window_->perform(EditorFileCommand::deselectAllFiles));
        QVERIFY(window_->list().selection().isEmpty());
    }

    // A removal leaves the files on disk; edits ask first, and only the first button removes.
    void removeAsksForUnsavedEdits()
    {
        openFour();
        const QString removedPath = window_->list().files()[0]->url().toLocalFile();
        window_->list().setSelection(brisa::IndexSet{0});
        QVERIFY(window_->perform(EditorFileCommand::removeSelectedFiles));
        QCOMPARE(window_->list().files().size(), 3);
        QVERIFY(QFile::exists(removedPath));

        window_->list().files()[1]->editor()->setValue(QStringLiteral("Someone"), artist);
        window_->list().setSelection(brisa::IndexSet{0, 1});
        removeSelectionAndCancelTheQuestion();
        if (QTest::currentTestFailed())
            return;
        QMessageBox* alert = nullptr;
        QCOMPARE(window_->list().files().size(), 3);
        QVERIFY(window_->list().files()[1]->editor()->hasEdits());

        // The files asked about are removed, not the selection as it is when the alert ends.
        QVERIFY(window_->perform(EditorFileCommand::removeSelectedFiles));
        QTRY_VERIFY((alert = shownAlert()) != nullptr);
        window_->list().setSelection(brisa::IndexSet{2});
        const MetadataFilePointer kept = window_->list().files()[2];
        EditorAlert::firstButton(alert)->click();
        QTRY_COMPARE(window_->list().files().size(), 1);
        QCOMPARE(window_->list().files().first(), kept);

        // A file that arrives while the question is open stays.
        window_->list().files()[0]->editor()->setValue(QStringLiteral("Someone"), artist);
        QVERIFY(window_->perform(EditorFileCommand::removeAllFiles));
        QTRY_VERIFY((alert = shownAlert()) != nullptr);
        const MetadataFilePointer arrived = std::make_shared<MetadataFile>(
            std::make_shared<halvex::TagEditor>(halvex::TagStorage(halvex::TagStorageSource(QUrl::fromLocalFile(QStringLiteral("/late.jpg"))))));
        window_->list().appendFiles({arrived});
        EditorAlert::firstButton(alert)->click();
        QTRY_COMPARE(window_->list().files(), QList<MetadataFilePointer>{arrived});
        window_->list().removeAllFiles();
        QTRY_COMPARE(window_->controller().effectiveSection(), EditorContentSection::welcome);
    }

    // Any edited file of the selection asks, wherever it stands in it.
    void removeAsksWhereverTheEditedFileStands_data()
    {
        QTest::addColumn<int>("edited");
        QTest::newRow("first") << 0;
        QTest::newRow("middle") << 1;
        QTest::newRow("last") << 2;
    }

    void removeAsksWhereverTheEditedFileStands()
    {
        QFETCH(int, edited);
        openFour();
        QVERIFY(window_->list().files()[edited]->editor()->setValue(QStringLiteral("Someone"), artist));
        window_->list().setSelection(brisa::IndexSet{0, 1, 2});
        removeSelectionAndCancelTheQuestion();
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(window_->list().files().size(), 4);
    }

    // A reload reads the file again into the same editor, keeping the list as it is.
    void reloadReadsExternalChanges()
    {
        openFour();
        const MetadataFilePointer file = window_->list().files()[2];
        const QString path = file->url().toLocalFile();
        QProcess exiftool;
        exiftool.start(QStringLiteral("exiftool"),
                       {QStringLiteral("-overwrite_original"), QStringLiteral("-IFD0:Artist=Outside"), path});
        QVERIFY(exiftool.waitForFinished(30000));
        QCOMPARE(exiftool.exitCode(), 0);
        QVERIFY(file->editor()->currentValue(artist) != QStringLiteral("Outside"));
        window_->list().setSelection(brisa::IndexSet{2});
        QVERIFY(window_->perform(EditorFileCommand::reloadSelectedFiles));
        test::waitForTasks();
        QCOMPARE(window_->list().files().size(), 4);
        QCOMPARE(window_->list().files()[2], file);
        QCOMPARE(file->editor()->currentValue(artist), QStringLiteral("Outside"));
    }

    void restoreDropsEditsWithoutWriting()
    {
        openFour();
        const QString path = window_->list().files()[1]->url().toLocalFile();
        const QByteArray before = [&] { QFile f(path); f.open(QIODevice::ReadOnly); return f.readAll(); }();
        window_->list().files()[1]->editor()->setValue(QStringLiteral("Someone"), artist);
        window_->list().setSelection(brisa::IndexSet{1});
        QVERIFY(window_->perform(EditorFileCommand::restoreSelectedFiles));
        test::waitForTasks();
        QVERIFY(!window_->list().files()[1]->editor()->hasEdits());
        QFile after(path);
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), before);
    }

    void revealHandsOverSelectedFiles()
    {
        openFour();
        QList<QUrl> shown;
        window_->controller().fileActions().setFileViewer([&shown](const QList<QUrl>& urls) { shown = urls; });
        window_->list().setSelection(brisa::IndexSet{1, 3});
        QVERIFY(window_->perform(EditorFileCommand::revealSelectedFilesInFinder));
        QCOMPARE(shown, (QList<QUrl>{window_->list().files()[1]->url(), window_->list().files()[3]->url()}));
        shown.clear();
        window_->list().deselectAllFiles();
        window_->controller().fileActions().revealSelectedFilesInFinder();
        QVERIFY(shown.isEmpty());
    }

    void inspectAndUninspect()
    {
        openFour();
        QTRY_COMPARE(window_->controller().effectiveSection(), EditorContentSection::preview);
        QVERIFY(!window_->perform(EditorFileCommand::uninspectSelectedFiles));
        window_->list().selectAllFiles();
        QVERIFY(window_->perform(EditorFileCommand::inspectSelectedFiles));
        QCOMPARE(window_->controller().effectiveSection(), EditorContentSection::raw);
        QVERIFY(window_->perform(EditorFileCommand::uninspectSelectedFiles));
        QCOMPARE(window_->controller().effectiveSection(), EditorContentSection::preview);
    }

    // Up to twenty selected files are inspected; more raise an alert and the section stays.
    void inspectIsLimitedToTwentyFiles()
    {
        QList<QUrl> urls;
        for (int i = 1; i <= 21; ++i)
            urls << QUrl::fromLocalFile(copy(QStringLiteral("photo.jpg"), QStringLiteral("photo%1.jpg").arg(i)));
        window_->controller().addFiles(urls);
        QTRY_COMPARE_WITH_TIMEOUT(window_->list().files().size(), 21, taskTimeout);
        QTRY_COMPARE(window_->controller().effectiveSection(), EditorContentSection::preview);
        brisa::IndexSet twenty;
        for (int row = 0; row < 20; ++row)
            twenty.insert(row);
        window_->list().setSelection(twenty);
        QVERIFY(window_->perform(EditorFileCommand::inspectSelectedFiles));
        QCOMPARE(window_->controller().effectiveSection(), EditorContentSection::raw);
        QVERIFY(!shownAlert());
        QVERIFY(window_->perform(EditorFileCommand::uninspectSelectedFiles));

        window_->list().selectAllFiles();
        QVERIFY(window_->perform(EditorFileCommand::inspectSelectedFiles));
        QMessageBox* alert = nullptr;
        QTRY_VERIFY((alert = shownAlert()) != nullptr);
        QCOMPARE(alert->text(), localizedString("EditorInspectIsLimitedTo20FilesMessageText"));
        QCOMPARE(window_->controller().effectiveSection(), EditorContentSection::preview);
        EditorAlert::firstButton(alert)->click();
        QTRY_VERIFY(!shownAlert());
        QCOMPARE(window_->controller().effectiveSection(), EditorContentSection::preview);
        QCOMPARE(window_->list().selection().count(), 21);
    }

    // One action per command, named after it, held by the window (for its shortcut), the open
    // menu and the context menu alike.
    void oneActionPerCommand()
    {
        QAction* open = window_->controller().commandAction(EditorFileCommand::openFilesFromFinder);
        QVERIFY(open);
        QCOMPARE(CommandHandle::of(open), CommandHandle(EditorFileCommand::openFilesFromFinder));
        QVERIFY(window_->controller().openFilesMenu()->actions().contains(open));
        QVERIFY(window_->controller().window()->actions().contains(open));
        QAction* save = window_->controller().commandAction(EditorFileCommand::saveSelectedFiles);
        QCOMPARE(save->shortcut(), QKeySequence(QKeySequence::Save));
        QVERIFY(window_->controller().fileContextualMenu()->actions().contains(save));
        QStringList names;
        QList<CommandHandle> commands;
        for (QAction* action : window_->controller().commandActions()) {
            names << action->objectName();
            commands << CommandHandle::of(action);
        }
        QCOMPARE(names.removeDuplicates(), qsizetype(0));
        QCOMPARE(QSet<CommandHandle>(commands.begin(), commands.end()).size(), commands.size());
        QVERIFY(commands.contains(EditorViewCommand::switchToMapSection)
                && commands.contains(EditorCopyCutPasteCommand::copy));
        // A preset item stands for its preset: the command has no action of its own.
        QVERIFY(!names.contains(QStringLiteral("applyPreset:")));
    }

    // Until the actions have followed the changes of this turn.
    void settle() { QTRY_VERIFY(!window_->controller().commandActionSet().isRefreshScheduled()); }

    // The states follow the selection, the section and the settings once the changes of a turn
    // are in, and are right again when a menu opens after a change nothing announced (an edit).
    void statesFollowChanges()
    {
        openFour();
        QAction* saveSelected = window_->controller().commandAction(EditorFileCommand::saveSelectedFiles);
        QAction* removeSelected = window_->controller().commandAction(EditorFileCommand::removeSelectedFiles);
        QAction* reload = window_->controller().commandAction(EditorFileCommand::reloadSelectedFiles);
        QAction* enableSidebar = window_->controller().commandAction(EditorViewCommand::enableEditingSidebar);
        window_->list().files()[2]->editor()->setValue(QStringLiteral("Someone"), artist);
        window_->list().setSelection(brisa::IndexSet{0});
        settle();
        QVERIFY(!saveSelected->isEnabled());
        QVERIFY(removeSelected->isEnabled());
        window_->list().setSelection(brisa::IndexSet{2});
        settle();
        QVERIFY(saveSelected->isEnabled());
        window_->list().deselectAllFiles();
        settle();
        QVERIFY(!saveSelected->isEnabled());
        QVERIFY(!removeSelected->isEnabled());

        window_->list().setSelection(brisa::IndexSet{1});
        settle();
        QVERIFY(reload->isEnabled());
        window_->controller().setContentSection(EditorContentSection::raw);
        settle();
        QVERIFY(!reload->isEnabled());
        window_->controller().setContentSection(EditorContentSection::tags);
        settle();
        QVERIFY(reload->isEnabled());
        brisa::UserDefaults::standard().set(Settings::tagEditingSidebarState(), EditingSidebarState::disabled);
        settle();
        QVERIFY(enableSidebar->isEnabled());
        brisa::UserDefaults::standard().set(Settings::tagEditingSidebarState(), EditingSidebarState::enabled);
        settle();
        QVERIFY(!enableSidebar->isEnabled());
        QVERIFY(window_->controller().commandAction(EditorViewCommand::toggleEditingSidebar)->isChecked());

        // An edit posts nothing: the context menu sets the states as it opens.
        window_->controller().setContentSection(EditorContentSection::preview);
        settle();
        QVERIFY(!saveSelected->isEnabled());
        window_->list().files()[1]->editor()->setValue(QStringLiteral("Someone else"), artist);
        Q_EMIT window_->controller().fileContextualMenu()->aboutToShow();
        QVERIFY(saveSelected->isEnabled());
        for (int index : {1, 2})
            dropEdits(*window_->list().files()[index]->editor());
        brisa::UserDefaults::standard().setObject(Settings::tagEditingSidebarState().name(), {});
    }

    // Ctrl+A and Ctrl+Shift+A select and deselect every file, unless a text field has the focus:
    // then Select All selects its text.
    void selectAllActsOnTheFileTable()
    {
        openFour();
        QMainWindow* window = window_->controller().window();
        QVERIFY(QTest::qWaitForWindowActive(window));
        window_->list().setSelection(brisa::IndexSet{1});
        window->setFocus();
        QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(window_->list().selection().count(), 4);
        QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(window_->list().selection().isEmpty());

        auto* field = new QLineEdit(QStringLiteral("Harbour"), window);
        field->show();
        field->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), field);
        QAction* selectAll = window_->controller().commandAction(EditorFileCommand::selectAll);
        window_->controller().refreshCommandActions();
        QVERIFY(selectAll->isEnabled());
        selectAll->trigger();
        QCOMPARE(field->selectedText(), QStringLiteral("Harbour"));
        QVERIFY(window_->list().selection().isEmpty());
        delete field;
    }
};

QTEST_MAIN(EditorFileActionsTest)
#include "EditorFileActionsTest.moc"
