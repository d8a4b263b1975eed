/*
 * Drives a real editor window over copies of fixture files and checks what saving leaves on disk.
 * A case copies its fixtures, opens them in the window, sets tag values through the files'
 * editors, and saves by the cell button, the command or a direct call. It then waits for the
 * queued tasks and reads the tags back with ExifTool. The task manager and the user defaults are
 * shared by the whole process, so save tasks are matched by their editors and the save settings
 * are cleared after each case.
 */
#include "editor/EditorWindowController.h"
#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/kit/TaskMessage.h"
#include "engine/halvex/tasks/SaveTagEditorsTask.h"
#include "engine/ostrak/TagItem.h"
#include "filemodel/EditorSession.h"
#include "filemodel/MetadataFile.h"
#include "filemodel/MetadataFileList.h"
#include "filemodel/settings/EditionSettings.h"
#include "platform/brisa/core/UserDefaults.h"
#include "sectionkit/EditorAlert.h"
#include "sectionkit/EditorFileCommand.h"
#include "sectionkit/EditorFileListBarController.h"
#include "sectionkit/EditorSettings.h"
#include "support/TaskWaits.h"
#include "support/TestEnvironment.h"
#include "support/ui/EditorWindowDriver.h"
#include "support/ui/EditorWindowTestCase.h"
#include "widgets/cells/FileButtonTableCellView.h"
#include "widgets/TextLocalizer.h"

#include "GateTask.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QProcess>
#include <QTableView>
#include <QtTest>

using namespace corvelle;
using corvelle::test::fixturePath;

namespace {

// Blocks until ExifTool ends. A program that cannot be started, a run longer than 30 seconds and a
// nonzero exit code all give false. The arguments go over as a list without a shell, so paths with
// spaces need no quoting.
bool runExiftool(const QStringList& arguments)
{
    QProcess exiftool;
    exiftool.start(QStringLiteral("exiftool"), arguments);
    return exiftool.waitForFinished(30000) && exiftool.exitCode() == 0;
}

// The group and name pairs match the keys read back later: `IFD0:Artist` and `IPTC:ObjectName`.
const ostrak::TagName iptcObjectName(QStringLiteral("IPTC"), QStringLiteral("ObjectName"));
const ostrak::TagName artist(QStringLiteral("IFD0"), QStringLiteral("Artist"));

// The save task queued last.
std::shared_ptr<halvex::SaveTagEditorsTask> lastSaveTask()
{
    // Walks a local copy of the task list from its end; the cast skips tasks of other kinds, such
    // as a gate task queued after the save.
    const auto tasks = halvex::TaskManager::shared().tasks();
    for (auto it = tasks.rbegin(); it != tasks.rend(); ++it) {
        if (auto save = std::dynamic_pointer_cast<halvex::SaveTagEditorsTask>(*it))
            return save;
    }
    // Null until a save has been queued, so callers test the result before they look at its
    // settings.
    return nullptr;
}

// The settings saved under, and what to restore after.
struct SaveDefaults {
    // An empty member means the user made no choice, which differs from choosing the value that
    // happens to be the default.
    std::optional<CorrectionsEditionUserChoice> corrections;
    std::optional<ErrorsBehaviorEditionUserChoice> errors;
    std::optional<FileModifyDateUpdateUserChoice> modifyDate;
    std::optional<IPTCCharSetEditionUserChoice> charSet;
    std::optional<halvex::IPTCDigestUpdate> digest;

    // Writes all five keys each time, the empty ones too, so nothing from an earlier `apply` shows
    // through. A default-constructed `SaveDefaults` therefore clears the lot.
    void apply() const
    {
        auto& defaults = brisa::UserDefaults::standard();
        // Generic because each key takes a value of its own type; an empty choice goes through the
        // untyped `setObject` with the key's name instead.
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

// Lets QtTest carry these types in data columns and hand them to `QFETCH`. The macro has to stand
// at global scope, outside the unnamed namespace, and ahead of the `addColumn` calls that use the
// types.
Q_DECLARE_METATYPE(SaveDefaults)
Q_DECLARE_METATYPE(halvex::IPTCDigestUpdate)

// Saves from the editor window over copies of the fixtures: what the user asks to save, and
// under which settings, is what ExifTool reads back from the files; what cannot be saved is told.
class EditorWindowSavesTest : public test::EditorWindowTestCase {
    Q_OBJECT

private:
    // Searches the window's whole tree of children and skips hidden boxes, since an answered alert
    // can remain a child for a while. Null when none is up, so callers poll it with `QTRY_VERIFY`.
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
        // Index 0 takes the button `EditorAlert` calls first; any other index takes the first of
        // the remaining buttons, so 1 and 2 choose the same one. A nonzero index needs an alert
        // with a second button.
        QAbstractButton* chosen = index == 0 ? EditorAlert::firstButton(alert) : nullptr;
        for (QAbstractButton* button : alert->buttons()) {
            if (!chosen && button != EditorAlert::firstButton(alert))
                chosen = button;
        }
        chosen->click();
    }

private Q_SLOTS:
    // In place of the window's own: the save settings as a first start has them, too.
    void cleanup()
    {
        // The window goes first, so none is open while the settings change.
        window_.reset();
        // QtTest runs this after each data row as well, so the choices of one row do not reach the
        // next.
        SaveDefaults().apply();
    }

    // Follows the save button through its states: enabled while the editor has an edit, clicked,
    // then disabled once the edit is written and the count of edited tags is back to 0.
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
        // The delegate paints the button, so there is no widget to click. Its rectangle is worked
        // out from the cell's, in viewport coordinates, and the click goes to the viewport for the
        // same reason.
        const QPoint button = FileButtonTableCellView::buttonRect(table->visualRect(saveIndex)).center();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, button);
        test::waitForTasks();
        QTRY_VERIFY(!editor->hasEdits());
        QCOMPARE(exiftoolValue(movie, "ItemList:Title"), QString("Harbour at dawn"));
        QTRY_COMPARE(cellText(0, "FileEditedTagsTableColumn"), localizedString("TableCellTitleTagsCount", {0}));
        QVERIFY(!saveCell->isButtonEnabled(saveIndex));
    }

    // A value still being typed is part of the save: the focused field commits first.
    void saveCommitsTheValueBeingTyped()
    {
        const QString photo = copy("photo.jpg");
        const auto opened = open({photo});
        QCOMPARE(opened.size(), 1);
        const auto editor = opened.first();
        // This edit is already committed, so the command has something to save while the caption
        // is still only text in the field.
        QVERIFY(editor->setValue(QStringLiteral("Someone"), artist));
        auto* field = new QLineEdit(window_->controller().window());
        // `editingFinished` comes on Return or on loss of focus. No Return is typed below, so the
        // caption reaches the editor only if the save makes the field give up its focus first.
        connect(field, &QLineEdit::editingFinished, field,
                [field, editor] { editor->setValue(field->text(), iptcObjectName); });
        field->show();
        // A field has keyboard focus only in an active window; without this the wait for
        // `hasFocus` would run out.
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
        // Stands for an edition in progress and stays with the manager until `finishAll` below,
        // which keeps the refusal in force for both save attempts.
        const auto edition = corvelle::test::addGateTask({}, true);
        // The session reports the refusal as a return value; the window's own save, called next,
        // turns it into an alert.
        QCOMPARE(window_->controller().session().saveFiles({editor}), EditorSession::SaveOutcome::cannotSaveWhileEditing);
        window_->controller().saveAllEditedFiles();
        QMessageBox* alert = nullptr;
        QTRY_VERIFY((alert = shownAlert()) != nullptr);
        QCOMPARE(alert->text(), localizedString("CannotSaveWhileEditingMessageText"));
        // The manager may still hold a save from an earlier case, so the last one only has to be
        // about other editors than this one.
        QVERIFY(!lastSaveTask() || lastSaveTask()->settings().editors != QList{editor});
        answer(alert, 0);
        QVERIFY(corvelle::test::finishAll({edition}));
        QVERIFY(editor->hasEdits());
        QCOMPARE(exiftoolValue(photo, "IFD0:Artist"), before);

        // No value is set again: what gets written now is the edit that outlived the refused save.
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
        // Removed only after it was opened and edited, so the failure comes from the save and not
        // from the opening.
        QVERIFY(QFile::remove(gone));
        QStringList told;
        // Declared after `told`, so it is destroyed first and takes the connection with it before
        // the list the lambda writes to is gone.
        QObject receiver;
        connect(&window_->controller().session(), &EditorSession::saveFinished, &receiver,
                [&told](const std::shared_ptr<halvex::SaveTagEditorsTask>& task) {
                    for (const halvex::TaskMessage& message : task->messages())
                        told << QFileInfo(message.filePath).fileName();
                });
        window_->controller().saveAllEditedFiles();
        test::waitForTasks();
        // Compares the whole list: a second `saveFinished` or a second message would add another
        // entry and fail here.
        QCOMPARE(told, QStringList{"gone.jpg"});
        QMessageBox* alert = nullptr;
        QTRY_VERIFY((alert = shownAlert()) != nullptr);
        QVERIFY(alert->informativeText().contains(QStringLiteral("gone.jpg")));
        answer(alert, 0);
        // Gives the event loop 50 ms in which a second alert could appear.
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
        // Sorted by source rather than by place in the window's list, so the checks do not depend
        // on the order in which the two files arrived.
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

        // Cancelling comes first, because agreeing clears the edits and would leave nothing to ask
        // about. After button 1 both files still hold the fixture's artist and both editors their
        // edits; after button 0 both files read "Someone" and no edits remain.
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
        // The first column is what is stored, the other five are what the task must carry. They
        // are written out by hand, so the rows also pin down what an unset choice means.
        QTest::addColumn<SaveDefaults>("defaults");
        QTest::addColumn<bool>("fixInvalidOffsets");
        QTest::addColumn<bool>("ignoreErrors");
        QTest::addColumn<bool>("updateFileModifyDate");
        QTest::addColumn<bool>("iptcAsUTF8");
        QTest::addColumn<Digest>("digest");
        // With nothing stored, offsets are fixed, errors ignored, the modification date kept, IPTC
        // marked as UTF-8 and the digest updated only if there is one.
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
        // The missing file is opened ahead of the good one, so the error is met before `b.jpg` has
        // its turn.
        const QString gone = copy("photo.jpg", "a.jpg");
        const QString kept = copy("photo.jpg", "b.jpg");
        // No IPTC yet: whether the character set is marked shows.
        QVERIFY(runExiftool({"-IPTC:all=", "-overwrite_original", kept}));
        // Dated before it is opened: a file whose date changes after is another program's.
        const QDateTime old(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::UTC);
        {
            // `setFileTime` works only on an open file; the block closes it again before the
            // window opens the same path.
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
        // Waits for the task with exactly these editors in this order, which rules out a save left
        // over from an earlier row.
        QTRY_VERIFY(lastSaveTask() && lastSaveTask()->settings().editors == editors);
        // Copied before the wait below, as the manager may let a finished task go.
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

        // When errors stop the batch, `b.jpg` is left unwritten; its IPTC was removed above, so
        // the name reads back empty.
        QCOMPARE(exiftoolValue(kept, "IPTC:ObjectName"), ignoreErrors ? QString("Harbour") : QString());
        // An unwritten file has nothing more to show, so for the "stop at the first error" row the
        // digest choice `delete_` is checked in the task's settings alone.
        if (!ignoreErrors)
            return;
        QCOMPARE(exiftoolValue(kept, "IPTC:CodedCharacterSet"), iptcAsUTF8 ? QString("UTF8") : QString());
        // Only `update` is expected to leave a digest here; the row with `updateIfExists` expects
        // none.
        QCOMPARE(!exiftoolValue(kept, "Photoshop:IPTCDigest").isEmpty(), digest == halvex::IPTCDigestUpdate::update);
        // With nothing set the file keeps its date of 2001 although its content was rewritten;
        // with `updateWithEachSave` the date has to move.
        QCOMPARE(QFileInfo(kept).lastModified().toUTC() == old, !updateFileModifyDate);
    }
};

// Creates the `QApplication` the windows need before any slot runs. The moc output is included
// below because the `Q_OBJECT` class is declared in a source file, not in a header.
QTEST_MAIN(EditorWindowSavesTest)
#include "EditorWindowSavesTest.moc"
