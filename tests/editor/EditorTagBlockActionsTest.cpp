/*
 * Runs the commands that delete tag blocks, copy tags within folders and remove a movie's property
 * list, driving a real editor window and then checking the files on disk. A test copies or creates
 * its files in a temporary folder, opens and selects them, triggers a command, answers the alert
 * through answer() and waits for the tasks before it reads. Written results are compared through
 * read(), which asks ExifTool; files that must stay as they were are compared through digest().
 * The stored defaults and the tag editing presenter are shared beyond one window, so init() resets
 * both before each test and cleanup() clears the presenter again.
 */
#include "editor/EditorTagBlockActions.h"
#include "editor/EditorTagEditingPresenter.h"
#include "editor/EditorWindowController.h"
#include "engine/halvex/kit/AbstractTask.h"
#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/tags/TagEditor.h"
#include "filemodel/MetadataFile.h"
#include "filemodel/MetadataFileList.h"
#include "filemodel/settings/EditionSettings.h"
#include "filemodel/settings/FileModelSettings.h"
#include "platform/brisa/core/UserDefaults.h"
#include "sectionkit/EditorAlert.h"
#include "sectionkit/EditorSettings.h"
#include "sectionkit/EditorTagBlockCommand.h"
#include "support/FileTagsReadBack.h"
#include "support/TaskWaits.h"
#include "support/TestEnvironment.h"
#include "support/ui/EditorWindowDriver.h"
#include "support/ui/LookAt.h"
#include "tagpickers/TagStreamsPickerWindowController.h"
#include "tags/TagsSettings.h"
#include "widgets/DetailsAlert.h"
#include "widgets/TextLocalizer.h"

#include <QAbstractButton>
#include <QAction>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QScopeGuard>
#include <QMainWindow>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvelle;
using ostrak::TagName;
using ostrak::TagStream;

namespace {

// Milliseconds, the upper limit for waits that depend on a running task. The QTRY macros return as
// soon as the condition holds, so a large value costs time only when a test fails.
constexpr int taskTimeout = 60000;

// The printed values of the tags, one a line, "-" for a missing one.
QString read(const QString& path, const QStringList& tags)
{
    // -s3 prints bare values without tag names and -f keeps a place for a missing tag, so the
    // result has one field per requested tag, in the order asked. Make, ObjectName and Title of a
    // photo without EXIF come back as "-|Café in Zürich|Café in Zürich".
    QStringList arguments{QStringLiteral("-s3"), QStringLiteral("-f")};
    for (const QString& tag : tags)
        arguments << QLatin1Char('-') + tag;
    arguments << path;
    return test::exifToolText(arguments).split(QLatin1Char('\n')).join(QLatin1Char('|'));
}

// SHA-256 of the whole content, so a rewrite that keeps all tag values but moves a byte still
// shows. A file that cannot be opened gives an empty array, which never equals the 32 bytes of a
// real digest.
QByteArray digest(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Hands back the answer of the tag copies sheet, which the editing area supplies.
class CopiesSheetStandIn : public EditorTagEditingPresenter {
public:
    // No value stands for a cancelled sheet, a list for the pairs the user agreed to. Read at the
    // moment the sheet is presented, so a test can change it between two triggers.
    std::optional<QList<halvex::TagSyncPair>> answer;
    // The pairs each presentation was opened with, oldest first; last() belongs to the latest
    // trigger.
    QList<QList<halvex::TagSyncPair>> presets;

    // The five members up to the copies sheet are inert: they present nothing and report that
    // there is no sidebar.
    void presentEditingSheet(EditorWindowController&, const ValueSet&, std::optional<Step>) override {}
    bool hasSidebar(EditorWindowController&) const override { return false; }
    void focusSidebarStep(EditorWindowController&) override {}
    std::optional<ValueSet> sidebarValueSet(EditorWindowController&) const override { return std::nullopt; }
    void showSidebarStep(EditorWindowController&, Step) override {}
    // Calls the completion before returning, so no sheet is left open and no event loop is needed
    // for the answer. folderSync() relies on this when it checks the stored pairs directly after
    // trigger().
    void presentTagCopiesSheet(EditorWindowController&, const QList<halvex::TagSyncPair>& copies,
                               TagCopiesCompletion completion) override
    {
        presets << copies;
        completion(answer);
    }
};

} // namespace

// The Tags menu's commands that write into the files at once, after the user agreed, read back
// with ExifTool.
class EditorTagBlockActionsTest : public QObject {
    Q_OBJECT

private:
    // Replaced only in the next init(), after cleanup() has destroyed the window, so the files
    // outlive the window that has them open. The order of the two members gives the same sequence
    // when the test object itself is destroyed.
    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<test::EditorWindowDriver> window_;

    // Refreshes the commands before looking, so the answer follows the selection and presenter set
    // just before and not the state left by an earlier refresh.
    bool isEnabled(CommandHandle action)
    {
        window_->controller().refreshCommandActions();
        return window_->controller().commandAction(action)->isEnabled();
    }

    void open(const QStringList& paths)
    {
        window_->importFiles(paths);
    }

    // Looks among the top-level widgets first and then among the window's descendants, so an alert
    // is found whether it stands alone or is embedded in the window. Hidden boxes are passed over
    // because a closed one can still exist as an object. Returns null when none is visible.
    QMessageBox* shownAlert() const
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
                return box;
        }
        for (auto* box : window_->controller().window()->findChildren<QMessageBox*>()) {
            if (box->isVisible())
                return box;
        }
        return nullptr;
    }

    // Answers the alert on screen, which must be the one of `stem`.
    void answer(const QString& stem, bool confirm)
    {
        // The check macros return from this helper only; after a failure here the calling test
        // goes on with its next statement.
        QMessageBox* alert = nullptr;
        QTRY_VERIFY((alert = shownAlert()) != nullptr);
        QCOMPARE(alert->objectName(), stem);
        QAbstractButton* first = EditorAlert::firstButton(alert);
        for (QAbstractButton* button : alert->buttons()) {
            // With confirm true this picks the first button, with false the first button that is
            // not it. An alert with a single button must therefore be answered with true: false
            // would click nothing and the wait below would run out.
            if ((button == first) == confirm) {
                button->click();
                // One click answers the alert and may close it, so the remaining buttons are not
                // touched.
                break;
            }
        }
        QTRY_VERIFY(!shownAlert());
        // The answer is handled once the alert is gone; the task it adds is then waited for.
        QTest::qWait(50);
    }

private Q_SLOTS:
    void init()
    {
        folder_ = std::make_unique<QTemporaryDir>();
        brisa::UserDefaults& defaults = brisa::UserDefaults::standard();
        // Clears what an earlier test or run stored. folderSync() needs the last tag copies to be
        // absent at its start, because it checks that a cancelled sheet stores nothing.
        for (const QString& key : {Settings::lastContentSection().name(), Settings::deleteBlocksChosenStreams().name(),
                                   Settings::lastTagCopies().name()})
            defaults.setObject(key, {});
        // The folder tests count on an opened folder staying a row of its own:
        // folderSyncOverOpenFiles() opens one folder and two files and expects exactly three rows.
        defaults.set(Settings::useUnfoldFoldersImport(), false);
        // Set on the class, not on a window, so it is cleared before the new window exists and a
        // test starts without any presenter.
        EditorWindowController::setTagEditingPresenter(nullptr);
        window_ = std::make_unique<test::EditorWindowDriver>();
        window_->show();
        // Alerts are recognised by being visible, so the window has to be on screen before a
        // command is triggered.
        QVERIFY(QTest::qWaitForWindowExposed(window_->controller().window()));
    }

    // Drops the window while its files still exist, then the presenter, which would otherwise stay
    // set for windows made later.
    void cleanup()
    {
        window_.reset();
        EditorWindowController::setTagEditingPresenter(nullptr);
    }

    // Deleting tag streams from the selected photo, the other photo left as it was. Values read:
    // EXIF make, IPTC object name, XMP title.
    void streamBlocks_data()
    {
        QTest::addColumn<CommandHandle>("action");
        // Chosen in the picker, for the chosen-streams command.
        QTest::addColumn<QStringList>("chosen");
        // Whether a question is to appear at all; "confirmed" has an effect only when this is
        // true.
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("confirmed");
        // Empty: the file is byte for byte as it was.
        QTest::addColumn<QString>("after");
        // The three fields of "after" are make, object name and title. Removing EXIF empties only
        // the first, so the row also proves that the IPTC and XMP values survive.
        QTest::newRow("EXIF") << CommandHandle(EditorTagBlockCommand::deleteEXIFStreamBlock) << QStringList() << true
                              << true << "-|Café in Zürich|Café in Zürich";
        QTest::newRow("EXIF cancelled") << CommandHandle(EditorTagBlockCommand::deleteEXIFStreamBlock) << QStringList()
                                        << true << false << QString();
        QTest::newRow("XMP") << CommandHandle(EditorTagBlockCommand::deleteXMPStreamBlock) << QStringList() << true
                             << true << "Corvelle|Café in Zürich|-";
        QTest::newRow("every stream") << CommandHandle(EditorTagBlockCommand::deleteAllStreamBlocks) << QStringList()
                                      << true << true << "-|-|-";
        // IPTC and XMP go and EXIF stays, hence "Corvelle|-|-". Leaving one stream in place tells
        // this command apart from the one that deletes every stream.
        QTest::newRow("chosen IPTC and XMP") << CommandHandle(EditorTagBlockCommand::deleteChosenStreamBlock)
                                             << QStringList{"IPTC", "XMP"} << true << true << "Corvelle|-|-";
        QTest::newRow("chosen, cancelled") << CommandHandle(EditorTagBlockCommand::deleteChosenStreamBlock)
                                           << QStringList{"XMP"} << true << false << QString();
        // Accepting the picker with no stream selected must end the command quietly: no question,
        // no write.
        QTest::newRow("chosen nothing") << CommandHandle(EditorTagBlockCommand::deleteChosenStreamBlock)
                                        << QStringList() << false << false << QString();
    }

    // Both photos are copies of one fixture and only the first row is selected, so any change to
    // the second would show that the command reached beyond the selection.
    void streamBlocks()
    {
        QFETCH(CommandHandle, action);
        QFETCH(QStringList, chosen);
        QFETCH(bool, asked);
        QFETCH(bool, confirmed);
        QFETCH(QString, after);
        const QString first = test::copyFixture(folder_->path(), QStringLiteral("photo.jpg"), QStringLiteral("a.jpg"));
        const QString second = test::copyFixture(folder_->path(), QStringLiteral("photo.jpg"), QStringLiteral("b.jpg"));
        // Taken before the file is opened, so a write caused by opening it would be caught as
        // well.
        const QByteArray before = digest(first);
        open({first, second});
        window_->list().setSelection(brisa::IndexSet{0});
        QVERIFY(isEnabled(action));
        window_->controller().commandAction(action)->trigger();

        // Only this command puts a picker in front of the question. It is looked up by type among
        // the window's descendants and waited for, since it need not exist yet when trigger()
        // returns.
        if (action == EditorTagBlockCommand::deleteChosenStreamBlock) {
            TagStreamsPickerWindowController* picker = nullptr;
            QTRY_VERIFY((picker = window_->controller().window()->findChild<TagStreamsPickerWindowController*>()) != nullptr);
            QList<TagStream> streams;
            for (const QString& name : chosen)
                streams << TagStream(name);
            picker->selectTagStreams(streams);
            picker->done(QDialog::Accepted);
            // The choice is kept before anything is asked.
            QTRY_COMPARE(brisa::UserDefaults::standard().value(Settings::deleteBlocksChosenStreams()), streams);
        }
        // When no question is expected, the short wait gives an unwanted alert time to appear
        // before the check that none is shown.
        if (asked)
            answer(QStringLiteral("ImmediateActionAlert"), confirmed);
        else
            QTest::qWait(50);
        QVERIFY(!shownAlert());
        test::waitForTasks();

        const QStringList tags{QStringLiteral("IFD0:Make"), QStringLiteral("IPTC:ObjectName"),
                               QStringLiteral("XMP-dc:Title")};
        // A row with an empty "after" demands identical bytes, which is stricter than equal tags.
        // The other rows compare values, because deleting a stream necessarily changes the file.
        if (after.isEmpty())
            QCOMPARE(digest(first), before);
        else
            QTRY_COMPARE_WITH_TIMEOUT(read(first, tags), after, taskTimeout);
        QCOMPARE(read(second, tags), QStringLiteral("Corvelle|Café in Zürich|Café in Zürich"));
    }

    // A file that cannot be written is named in the task's messages and left as it was; the
    // errors setting, read when the user agrees, says whether the other files go on.
    void unwritableFiles_data()
    {
        // Carried as an int so that the test can also compute the opposite choice from it.
        QTest::addColumn<int>("behavior");
        QTest::addColumn<QString>("goodAfter");
        // The locked file comes first. Stopping there leaves the good file's make as "Corvelle";
        // going on removes it, which reads as "-".
        QTest::newRow("stop at the first error") << int(ErrorsBehaviorEditionUserChoice::stop) << "Corvelle";
        QTest::newRow("go on") << int(ErrorsBehaviorEditionUserChoice::ignore) << "-";
    }

    void unwritableFiles()
    {
        QFETCH(int, behavior);
        QFETCH(QString, goodAfter);
        brisa::UserDefaults& defaults = brisa::UserDefaults::standard();
        // A failed check returns from the test at once; the guard clears the setting on that path
        // too.
        const auto restoreSetting =
            qScopeGuard([&] { defaults.setObject(Settings::editionUserChoiceErrorsBehavior().name(), {}); });
        // The locked file leads in the opened list and by name. If the good file came first, it
        // would be written before the error and the two behaviours would look the same.
        const QString locked = test::copyFixture(folder_->path(), QStringLiteral("photo.jpg"), QStringLiteral("a-locked.jpg"));
        const QString good = test::copyFixture(folder_->path(), QStringLiteral("photo.jpg"), QStringLiteral("b-good.jpg"));
        open({locked, good});
        // Made read-only after opening, so the refusal is met by the command and not by the
        // import. Reading stays allowed because digest() needs it.
        QVERIFY(QFile::setPermissions(locked, QFile::ReadOwner));
        const QByteArray lockedBefore = digest(locked);
        window_->list().setSelection(brisa::IndexSet{0, 1});
        // The opposite choice is stored while the question is opened, and the wanted one just
        // before it is answered. If the command read the setting too early, the "stop" row would
        // run as "go on" and the good file would read "-" instead of "Corvelle". The subtraction
        // relies on the two choices having the values 0 and 1.
        defaults.set(Settings::editionUserChoiceErrorsBehavior(),
                     ErrorsBehaviorEditionUserChoice(1 - behavior));
        window_->controller().commandAction(EditorTagBlockCommand::deleteEXIFStreamBlock)->trigger();
        defaults.set(Settings::editionUserChoiceErrorsBehavior(), ErrorsBehaviorEditionUserChoice(behavior));
        answer(QStringLiteral("ImmediateActionAlert"), true);
        test::waitForTasks();

        // The newest task in the manager is taken as the one this command added, so nothing else
        // may add a task between the answer and this line.
        const std::shared_ptr<halvex::AbstractTask> task = halvex::TaskManager::shared().tasks().last();
        QStringList named;
        for (const halvex::TaskMessage& message : task->messages())
            named << QFileInfo(message.filePath).fileName();
        // Asks for the locked file among the messages without demanding that it be the only one;
        // the names found are printed if it is absent.
        QVERIFY2(named.contains(QStringLiteral("a-locked.jpg")), qPrintable(named.join(QLatin1Char(','))));
        QCOMPARE(digest(locked), lockedBefore);
        QCOMPARE(read(good, {QStringLiteral("IFD0:Make")}), goodAfter);
        // Gives write permission back because some systems will not delete a read-only file when
        // the temporary folder is removed.
        QVERIFY(QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner));
    }

    // Files that refuse the write are told in one alert over the window, counted in files (one
    // file in the singular), naming each file and the reason; a file written is not counted, and
    // each refused one is left as it was. The same whether the settings list every task's
    // messages or not.
    void refusedFilesAreCountedInOneAlert_data()
    {
        // Number of read-only files. One writable file is always added, so the row for 2 opens and
        // selects three.
        QTest::addColumn<int>("locked");
        QTest::addColumn<bool>("everyTaskListed");
        QTest::newRow("1 file") << 1 << false;
        QTest::newRow("2 files") << 2 << false;
        QTest::newRow("4 files") << 4 << false;
        QTest::newRow("2 files, every task's messages listed") << 2 << true;
    }

    void refusedFilesAreCountedInOneAlert()
    {
        QFETCH(int, locked);
        QFETCH(bool, everyTaskListed);
        brisa::UserDefaults& defaults = brisa::UserDefaults::standard();
        const auto restoreSettings = qScopeGuard([&] {
            defaults.setObject(Settings::editionUserChoiceErrorsBehavior().name(), {});
            defaults.setObject(Settings::editionUserChoiceErrorAlert().name(), {});
        });
        // With "stop" the task would end at the first refusal and the count could not reach 2 or
        // 4.
        defaults.set(Settings::editionUserChoiceErrorsBehavior(), ErrorsBehaviorEditionUserChoice::ignore);
        defaults.set(Settings::editionUserChoiceErrorAlert(),
                     everyTaskListed ? ErrorAlertEditionUserChoice::display : ErrorAlertEditionUserChoice::ignore);
        QStringList paths;
        // Digest of each locked file by its path, taken while the file is still writable.
        QHash<QString, QByteArray> before;
        for (int i = 1; i <= locked; ++i) {
            const QString path = test::copyFixture(folder_->path(), QStringLiteral("photo.jpg"), QStringLiteral("locked-%1.jpg").arg(i));
            paths << path;
            before.insert(path, digest(path));
        }
        const QString good = test::copyFixture(folder_->path(), QStringLiteral("photo.jpg"), QStringLiteral("writable.jpg"));
        open(paths + QStringList{good});
        // Placed before the permissions change, so the files become writable again even if a check
        // below returns early.
        const auto unlock = qScopeGuard([&] {
            for (const QString& path : paths)
                QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        });
        for (const QString& path : paths)
            QVERIFY(QFile::setPermissions(path, QFile::ReadOwner));
        // The upper bound is included: for two locked files, rows 0, 1 and 2 are selected, the
        // last position being that of the writable file.
        brisa::IndexSet all;
        for (int row = 0; row <= locked; ++row)
            all.insert(row);
        window_->list().setSelection(all);
        window_->controller().commandAction(EditorTagBlockCommand::deleteEXIFStreamBlock)->trigger();
        answer(QStringLiteral("ImmediateActionAlert"), true);
        test::waitForTasks();

        // One alert, whichever form it takes.
        QList<QWidget*> alerts;
        // Unlike shownAlert(), this collects every visible alert and accepts both alert classes. A
        // dialog with a parent can turn up among the top-level widgets and among the window's
        // children; without the contains() test one alert would be counted twice.
        const auto shownAlerts = [this] {
            QList<QWidget*> shown;
            QList<QWidget*> candidates = QApplication::topLevelWidgets();
            for (QDialog* dialog : window_->controller().window()->findChildren<QDialog*>())
                candidates << dialog;
            for (QWidget* widget : candidates) {
                if (widget->isVisible() && !shown.contains(widget)
                    && (qobject_cast<QMessageBox*>(widget) || qobject_cast<DetailsAlert*>(widget)))
                    shown << widget;
            }
            return shown;
        };
        QTRY_VERIFY_WITH_TIMEOUT(!(alerts = shownAlerts()).isEmpty(), taskTimeout);
        // A second alert could follow the first, so the list is taken again after a pause and only
        // then counted.
        QTest::qWait(200);
        alerts = shownAlerts();
        QCOMPARE(alerts.size(), 1);
        QString text;
        QString told;
        // The two classes offer the same parts under different calls. The headline goes into
        // "text", everything that may name a file into "told", so the checks below need not know
        // which form was shown.
        if (auto* box = qobject_cast<QMessageBox*>(alerts.first())) {
            text = box->text();
            told = box->informativeText() + QLatin1Char('\n') + box->detailedText();
        } else {
            auto* details = qobject_cast<DetailsAlert*>(alerts.first());
            text = details->text();
            told = details->informativeText() + QLatin1Char('\n') + details->detailLines().join(QLatin1Char('\n'));
        }
        // The number counts refused files only: with two locked and one writable the text must say
        // 2, not 3.
        QCOMPARE(text, locked == 1 ? QStringLiteral("1 file could not be processed.")
                                   : QStringLiteral("%1 files could not be processed.").arg(locked));
        for (const QString& path : paths) {
            // Each file named with its reason.
            const QString refusal = QStringLiteral("“%1” was not changed: the file is read-only.").arg(path);
            QVERIFY2(told.contains(refusal), qPrintable(told));
            QCOMPARE(digest(path), before.value(path));
        }
        QVERIFY2(!told.contains(QStringLiteral("writable.jpg")), qPrintable(told));
        // The name is built from the row's values, for example "refused-files-2-listed", so no row
        // shares a name with another.
        test::lookAt(alerts.first(), QStringLiteral("refused-files-%1%2").arg(locked).arg(everyTaskListed ? "-listed" : ""));
        QCOMPARE(read(good, {QStringLiteral("IFD0:Make")}), QStringLiteral("-"));
        window_->closeAlerts();
        for (QWidget* alert : alerts) {
            if (auto* details = qobject_cast<DetailsAlert*>(alert))
                details->reject();
        }
    }

    // Tag values copied inside the files of the selected folder, after the question; a selected
    // file that is not a folder takes no part, and without a folder nothing is asked.
    void folderSync()
    {
        auto sheet = std::make_shared<CopiesSheetStandIn>();
        // The first tag of a pair is the source, the second the target: the object name "Café in
        // Zürich" is to arrive in XMP-dc:Source, which the fixture does not have.
        const QList<halvex::TagSyncPair> pairs{{TagName(QStringLiteral("IPTC"), QStringLiteral("ObjectName")),
                                                TagName(QStringLiteral("XMP-dc"), QStringLiteral("Source"))}};
        sheet->answer = pairs;
        const QString shots = folder_->filePath(QStringLiteral("shots"));
        QVERIFY(QDir().mkpath(shots));
        const QString inFolder = test::copyFixture(shots, QStringLiteral("photo.jpg"), QStringLiteral("a.jpg"));
        const QString alsoInFolder = test::copyFixture(shots, QStringLiteral("photo.jpg"), QStringLiteral("b.jpg"));
        const QString loose = test::copyFixture(folder_->path(), QStringLiteral("photo.jpg"), QStringLiteral("loose.jpg"));
        open({shots, loose});
        // The row of the folder is looked up instead of assumed. With two entries the other row is
        // one minus it; the two checks that follow confirm both.
        const int folderRow = window_->list().files().at(0)->editor()->isFolder() ? 0 : 1;
        const int looseRow = 1 - folderRow;
        QVERIFY(window_->list().files().at(folderRow)->editor()->isFolder());
        QVERIFY(!window_->list().files().at(looseRow)->editor()->isFolder());
        window_->list().setSelection(brisa::IndexSet{0, 1});

        // The sheet is the editing area's: without it the command waits.
        QVERIFY(!isEnabled(EditorTagBlockCommand::showSyncFolderTagsPanel));
        EditorWindowController::setTagEditingPresenter(sheet);
        QVERIFY(isEnabled(EditorTagBlockCommand::showSyncFolderTagsPanel));

        // Cancelled, nothing is kept or written.
        sheet->answer.reset();
        window_->controller().commandAction(EditorTagBlockCommand::showSyncFolderTagsPanel)->trigger();
        QVERIFY(!shownAlert());
        QVERIFY(!brisa::UserDefaults::standard().object(Settings::lastTagCopies().name()).isValid());

        sheet->answer = pairs;
        window_->controller().commandAction(EditorTagBlockCommand::showSyncFolderTagsPanel)->trigger();
        // The pairs are stored once the sheet is accepted, while the question is still open, so
        // they are kept whatever the user answers next.
        QCOMPARE(brisa::UserDefaults::standard().value(Settings::lastTagCopies()), pairs);
        answer(QStringLiteral("ImmediateActionAlert"), true);
        test::waitForTasks();
        const QStringList source{QStringLiteral("XMP-dc:Source")};
        QTRY_COMPARE_WITH_TIMEOUT(read(inFolder, source), QStringLiteral("Café in Zürich"), taskTimeout);
        QCOMPARE(read(alsoInFolder, source), QStringLiteral("Café in Zürich"));
        // The loose file was selected together with the folder, so its missing value shows that
        // being selected is not enough.
        QCOMPARE(read(loose, source), QStringLiteral("-"));

        // The sheet opens with the pairs used last.
        window_->controller().commandAction(EditorTagBlockCommand::showSyncFolderTagsPanel)->trigger();
        // Checked against the list the sheet received, not against the stored setting, so it
        // covers the way from the defaults back into the sheet. The question is then declined and
        // nothing more is written.
        QCOMPARE(sheet->presets.last(), pairs);
        answer(QStringLiteral("ImmediateActionAlert"), false);

        // Only a file: a message says so and the question is not asked.
        const QByteArray looseBefore = digest(loose);
        window_->list().setSelection(brisa::IndexSet{looseRow});
        // Called directly with the pairs, past the command and its sheet, to reach the answer for
        // a selection without a folder.
        window_->controller().tagBlockActions().syncFolderTags(pairs);
        answer(QStringLiteral("TagSyncWithoutFolderAlert"), true);
        test::waitForTasks();
        QCOMPARE(digest(loose), looseBefore);
    }

    // A folder synchronised while its files are open on their own too: the file whose source
    // tag has an edit not saved is named and left as it was (it would take the value it still
    // holds, not the one its row shows); the other file takes the copy, its row reads it at
    // once, and saving both is not refused as if another program had changed them.
    void folderSyncOverOpenFiles()
    {
        auto sheet = std::make_shared<CopiesSheetStandIn>();
        const TagName objectName(QStringLiteral("IPTC"), QStringLiteral("ObjectName"));
        const TagName source(QStringLiteral("XMP-dc"), QStringLiteral("Source"));
        sheet->answer = QList<halvex::TagSyncPair>{{objectName, source}};
        EditorWindowController::setTagEditingPresenter(sheet);
        const QString shots = folder_->filePath(QStringLiteral("shots"));
        QVERIFY(QDir().mkpath(shots));
        const QString edited = test::copyFixture(shots, QStringLiteral("photo.jpg"), QStringLiteral("a-edited.jpg"));
        const QString plain = test::copyFixture(shots, QStringLiteral("photo.jpg"), QStringLiteral("b-plain.jpg"));
        const QByteArray editedBefore = digest(edited);
        open({shots, edited, plain});
        // The folder's files are also entries of their own, so two files can be reached both
        // through the folder and through their rows.
        QCOMPARE(window_->list().files().size(), 3);
        // The edit lives in the editor only. The file on disk still holds "Café in Zürich", which
        // is why its digest is later compared with the one taken before.
        QVERIFY(window_->editor(edited)->setValue(QStringLiteral("Harbour"), objectName));
        // Only the folder is selected; the conflict with the open rows has to be found through the
        // files inside it.
        window_->selectFile(shots);
        QVERIFY(isEnabled(EditorTagBlockCommand::showSyncFolderTagsPanel));

        window_->controller().commandAction(EditorTagBlockCommand::showSyncFolderTagsPanel)->trigger();
        answer(QStringLiteral("ImmediateActionAlert"), true);
        // This is a second alert, raised after the question was agreed to, so it is waited for
        // separately.
        QMessageBox* alert = test::EditorWindowDriver::waitForAlert();
        QVERIFY(alert);
        const QString text = alert->informativeText() + u'\n' + alert->detailedText();
        // Built from the same localized text as the alert, so the check follows the wording; the
        // file name and the tag are what it pins down.
        QVERIFY2(text.contains(localizedString(QStringLiteral("ImmediateWriteUnsavedEditError"),
                                               {QStringLiteral("a-edited.jpg"), objectName.rawValue(), QStringLiteral("a-edited.jpg")})),
                 qPrintable(text));
        alert->accept();
        test::waitForTasks();
        QCOMPARE(digest(edited), editedBefore);
        QCOMPARE(read(plain, {source.rawValue()}), QStringLiteral("Café in Zürich"));
        // Asks the open row, not the file, and waits because the row may be refreshed a little
        // after the write.
        QTRY_COMPARE(window_->editor(plain)->currentValue(source), std::optional<QString>(QStringLiteral("Café in Zürich")));

        window_->saveAll();
        QCOMPARE(window_->saveMessages(), QStringList());
        // Saving writes the pending edit, giving "Harbour", while the source tag stays "-": the
        // refused copy is not made up for later.
        QCOMPARE(read(edited, {objectName.rawValue(), source.rawValue()}), QStringLiteral("Harbour|-"));
        QCOMPARE(read(plain, {source.rawValue()}), QStringLiteral("Café in Zürich"));
    }

    // Title -> a whole-number tag over a folder whose movie's title the tag does not take: the
    // value is refused over the window, naming the file, the tag and the value; the movie keeps
    // every byte. Letters are refused by the type's own rules; a decimal number only ExifTool's
    // verdict refuses, which would write it into a track number as "12 of 5". A title the tag
    // takes is written and read back.
    void folderSyncRefusesAValueByName_data()
    {
        // The item-list tag that receives the title; the second column is both the title written
        // into the movie and the value the alert must name.
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("refused");
        QTest::newRow("letters into a season") << QStringLiteral("TVSeason") << QStringLiteral("abc");
        QTest::newRow("decimal into a track number") << QStringLiteral("TrackNumber") << QStringLiteral("12.5");
        QTest::newRow("exponent into a track number") << QStringLiteral("TrackNumber") << QStringLiteral("1e3");
    }

    void folderSyncRefusesAValueByName()
    {
        QFETCH(QString, target);
        QFETCH(QString, refused);
        auto sheet = std::make_shared<CopiesSheetStandIn>();
        const TagName title(QStringLiteral("ItemList"), QStringLiteral("Title"));
        // Holds whichever target the row names, so it is the track number in two of the three
        // rows.
        const TagName season(QStringLiteral("ItemList"), target);
        sheet->answer = QList<halvex::TagSyncPair>{{title, season}};
        EditorWindowController::setTagEditingPresenter(sheet);
        const QString shows = folder_->filePath(QStringLiteral("shows"));
        QVERIFY(QDir().mkpath(shows));
        // The comma, space and quotes in the name test that the path reaches the message
        // unaltered, since the full path is searched for below.
        const QString movie = test::copyFixture(shows, QStringLiteral("movie.mp4"), QStringLiteral("episode, \"one\".mp4"));
        test::runExifTool({QStringLiteral("-q"), QStringLiteral("-overwrite_original"), QStringLiteral("-ItemList:Title=") + refused, movie});
        // Taken after ExifTool has set the title, so it is the state the refused copy must
        // preserve.
        const QByteArray before = digest(movie);
        open({shows});
        window_->selectFile(shows);
        QVERIFY(isEnabled(EditorTagBlockCommand::showSyncFolderTagsPanel));

        window_->controller().commandAction(EditorTagBlockCommand::showSyncFolderTagsPanel)->trigger();
        answer(QStringLiteral("ImmediateActionAlert"), true);
        // Waits for both conditions together: an idle manager alone could mean that the task has
        // not started, an alert alone that it is still running.
        QTRY_VERIFY_WITH_TIMEOUT(!halvex::TaskManager::shared().isBusy() && !window_->shownAlerts().isEmpty(), taskTimeout);
        QMessageBox* refusal = nullptr;
        // Found by object name, so another box on screen cannot be mistaken for the refusal.
        QTRY_VERIFY((refusal = window_->controller().window()->findChild<QMessageBox*>(QStringLiteral("EditsRefusedAlert"))) != nullptr
                    && refusal->isVisible());
        const QString text = refusal->informativeText() + u'\n' + refusal->detailedText();
        for (const QString& word : {movie, season.rawValue(), refused})
            QVERIFY2(text.contains(word), qPrintable(word + QLatin1String(" not in: ") + text));
        window_->closeAlerts();
        test::waitForTasks();
        QCOMPARE(digest(movie), before);

        // Second round with the same folder, selection and pairs. The whole number 4 suits both
        // target tags, so the refusal above is shown to come from the value and not from the tag
        // or the file.
        test::runExifTool({QStringLiteral("-q"), QStringLiteral("-overwrite_original"), QStringLiteral("-ItemList:Title=4"), movie});
        window_->controller().commandAction(EditorTagBlockCommand::showSyncFolderTagsPanel)->trigger();
        answer(QStringLiteral("ImmediateActionAlert"), true);
        test::waitForTasks();
        QTRY_COMPARE_WITH_TIMEOUT(read(movie, {season.rawValue()}), QStringLiteral("4"), taskTimeout);
        QVERIFY(window_->shownAlerts().isEmpty());
    }

    // The movie's property list removed after the question, its other item-list tags kept.
    void moviePropertyList()
    {
        // A fixture of its own, because the command needs a movie that carries the property list.
        const QString movie =
            test::copyFixture(folder_->path(), QStringLiteral("movie-itunmovi.mp4"), QStringLiteral("movie.mp4"));
        const QStringList kept{QStringLiteral("ItemList:Title"), QStringLiteral("ItemList:Artist"),
                               QStringLiteral("ItemList:Comment"), QStringLiteral("ItemList:Genre"),
                               QStringLiteral("Keys:Title")};
        // All five values in one string, so a change to any of them fails the comparison at the
        // end.
        const QString keptBefore = read(movie, kept);
        const QByteArray before = digest(movie);
        // Makes sure the list is there to begin with; otherwise the "-" expected after the
        // deletion would prove nothing.
        QCOMPARE(read(movie, {QStringLiteral("XML:Cast")}), QStringLiteral("Fixture Actor"));
        open({movie});
        window_->list().setSelection(brisa::IndexSet{0});
        QVERIFY(isEnabled(EditorTagBlockCommand::deleteItunMoviPlist));

        // Declined first and checked byte for byte, then triggered again on the same untouched
        // movie and confirmed.
        window_->controller().commandAction(EditorTagBlockCommand::deleteItunMoviPlist)->trigger();
        answer(QStringLiteral("ImmediateActionAlert"), false);
        test::waitForTasks();
        QCOMPARE(digest(movie), before);

        window_->controller().commandAction(EditorTagBlockCommand::deleteItunMoviPlist)->trigger();
        answer(QStringLiteral("ImmediateActionAlert"), true);
        test::waitForTasks();
        QTRY_COMPARE_WITH_TIMEOUT(read(movie, {QStringLiteral("XML:Cast"), QStringLiteral("XML:Directors")}),
                                  QStringLiteral("-|-"), taskTimeout);
        QCOMPARE(read(movie, kept), keptBefore);
    }

    // Up to 99 selected entries are looked at one by one; from 100 on the selection is taken to
    // hold folders and files alike. Folders alone: the property list command tells there is no
    // file and asks nothing.
    void largeSelections()
    {
        QStringList folders;
        // Names are padded to three digits, f000 to f099, so sorting by name and creation order
        // agree.
        for (int i = 0; i < 100; ++i) {
            const QString path = folder_->filePath(QStringLiteral("f%1").arg(i, 3, 10, QLatin1Char('0')));
            QVERIFY(QDir().mkpath(path));
            folders << path;
        }
        open(folders);
        // The folder command is disabled without a presenter, whatever is selected.
        EditorWindowController::setTagEditingPresenter(std::make_shared<CopiesSheetStandIn>());
        // 99 rows, 0 to 98, the largest selection still examined entry by entry. All are seen to
        // be folders, so the command that needs a file is off.
        window_->list().setSelection(brisa::IndexSet::range(0, 99));
        QVERIFY(isEnabled(EditorTagBlockCommand::showSyncFolderTagsPanel));
        QVERIFY(!isEnabled(EditorTagBlockCommand::deleteItunMoviPlist));
        // One row more and the same command is enabled, although the entries are still only
        // folders. The command itself must then find that there is no file, and it does so without
        // adding a task.
        window_->list().setSelection(brisa::IndexSet::range(0, 100));
        QVERIFY(isEnabled(EditorTagBlockCommand::deleteItunMoviPlist));
        window_->controller().commandAction(EditorTagBlockCommand::deleteItunMoviPlist)->trigger();
        answer(QStringLiteral("ItunMoviDeletionWithoutFileAlert"), true);
        QVERIFY(!halvex::TaskManager::shared().isBusy());
    }
};

// Supplies main() with a QApplication and runs the private slots. The moc include below is needed
// because a class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(EditorTagBlockActionsTest)
#include "EditorTagBlockActionsTest.moc"
