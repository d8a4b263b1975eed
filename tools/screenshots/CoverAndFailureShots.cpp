/*
 * Drives a running editor window through three scenes and saves one picture of each, returning how
 * many could not be made. Fixtures are copied in under chosen names, selected by name, and the
 * cover sheet is opened by command, with each step polled until the window shows its result. The
 * scenes share the window and the standard user defaults, so their order matters: the first leaves
 * a cover deletion pending, and the last two run with the editing sidebar disabled. A wait that
 * times out does not stop the run; a missing sheet or alert is reported and counted, and the next
 * scene starts.
 */
#include "screenshots/CoverAndFailureShots.h"

#include "ScreenshotSupport.h"
#include "editing/EditorEditStepEditValueViewController.h"
#include "editing/TagEditingWindowController.h"
#include "editkit/ImageB64EditionViewController.h"
#include "editor/EditorWindowController.h"
#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/libraries/TagSetManager.h"
#include "filemodel/MetadataFileList.h"
#include "filemodel/settings/EditionSettings.h"
#include "platform/brisa/core/UserDefaults.h"
#include "platform/brisa/ui/SheetPresenter.h"
#include "sectionkit/EditorImageCommand.h"
#include "sectionkit/EditorSettings.h"
#include "tags/EditorTagBarController.h"
#include "tags/EditorTagsViewController.h"
#include "tags/TagValueTableModel.h"
#include "widgets/DetailsAlert.h"
#include "widgets/content/ContentValue.h"

#include <QFile>
#include <QMainWindow>
#include <QPushButton>
#include <QTableView>

#include <cstdio>

using screenshots::save;
using screenshots::settle;
using screenshots::waitFor;

namespace {

// Compared with each table row's alternateTitle to find the cover row, so it must match the name
// put in the tag set below.
const QString coverTag = QStringLiteral("ItemList:CoverArt");

QString copyFixture(const QDir& folder, const char* fixture, const QString& name)
{
    const QString path = folder.filePath(name);
    // QFile::copy refuses to overwrite, so a file left under that name would otherwise stay in
    // place of the fixture.
    QFile::remove(path);
    QFile::copy(QStringLiteral(CORVELLE_FIXTURES_DIR "/") + QString::fromLatin1(fixture), path);
    // A copy takes over the permissions of its source. The owner's write bit is added so that a
    // copy of a read-only fixture can still be edited.
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
    return path;
}

// Collects the row of each file whose name is listed: for files A, B, C and the names A and C, the
// selection is {0, 2}. Names not found are skipped, and with no match the selection is set to
// empty.
void selectFilesNamed(corvelle::EditorWindowController& editor, const QStringList& names)
{
    brisa::IndexSet selection;
    const auto files = editor.metadataFileList()->files();
    for (int i = 0; i < files.size(); ++i) {
        if (names.contains(files.at(i)->url().fileName()))
            selection.insert(i);
    }
    editor.metadataFileList()->setSelection(selection);
}

// Gives null when no sheet of this type is attached within ten seconds. The command runs on the
// current selection, so callers select their files first.
corvelle::TagEditingWindowController* coverSheet(corvelle::EditorWindowController& editor)
{
    editor.performAction(editor.commandAction(corvelle::EditorImageCommand::editQuicktimeCovertArt));
    corvelle::TagEditingWindowController* sheet = nullptr;
    waitFor([&] {
        sheet = qobject_cast<corvelle::TagEditingWindowController*>(brisa::SheetPresenter::attachedSheet(editor.window()));
        return sheet != nullptr;
    }, 10000);
    return sheet;
}

// Accepts a null sheet and gives null when the current page or its editor is of another type, so
// callers can pass on the result of coverSheet() and test once.
corvelle::ImageB64EditionViewController* pictureEditor(corvelle::TagEditingWindowController* sheet)
{
    auto* page = sheet ? qobject_cast<corvelle::EditorEditStepEditValueViewController*>(sheet->currentViewController()) : nullptr;
    return page ? qobject_cast<corvelle::ImageB64EditionViewController*>(page->editionViewController()) : nullptr;
}

} // namespace

int takeCoverAndFailureShots(corvelle::EditorWindowController& editor, const QDir& files, const QDir& output)
{
    // Each scene adds at most one, for a picture not saved or for a sheet or alert that did not
    // appear, so the result lies between 0 and 3.
    int failures = 0;
    QMainWindow* window = editor.window();
    halvex::TagSetManager::shared().replace(halvex::TagSetManager::Domain::chosen, [](const halvex::TagSet&) {
        const auto name = [](const char* raw) { return halvex::TagSet::FlatEntry(ostrak::TagName::fromRawValue(QString::fromLatin1(raw))); };
        return halvex::TagSet(QList<halvex::TagSet::FlatEntry>{
            halvex::TagSection(QStringLiteral("Song")), name("ItemList:Title"), name("ItemList:Artist"),
            name("ItemList:CoverArt"), name("QuickTime:Duration")});
    });
    const QString withCover = QStringLiteral("Bell buoy.m4a");
    const QString withoutCover = QStringLiteral("Night ferry.m4a");
    // Later waits count from here: with 11 files already open, the two songs make 13 and the third
    // makes 14.
    const int before = int(editor.metadataFileList()->files().size());
    editor.addFiles({QUrl::fromLocalFile(copyFixture(files, "audio.m4a", withCover)),
                     QUrl::fromLocalFile(copyFixture(files, "audio-noart.m4a", withoutCover))});
    waitFor([&] { return editor.metadataFileList()->files().size() == before + 2; }, 60000);
    waitFor([] { return !halvex::TaskManager::shared().isBusy(); }, 60000);
    brisa::UserDefaults::standard().set(corvelle::Settings::tagEditingSidebarState(), corvelle::EditingSidebarState::enabled);
    // The tags section must be current, because the row lookup below casts the editor's view
    // controller to the tags one.
    editor.setContentSection(corvelle::EditorContentSection::tags);

    // 17. The cover of one song deleted and not saved yet: its row reads no value, marked as
    // edited, and the editing sidebar shows no picture and says the save deletes it.
    selectFilesNamed(editor, {withCover});
    settle(800);
    corvelle::TagEditingWindowController* sheet = coverSheet(editor);
    if (corvelle::ImageB64EditionViewController* picture = pictureEditor(sheet)) {
        picture->removeImage();
        sheet->continueButton()->click();
        // Asks the presenter instead of testing `sheet`, which may no longer be valid once the
        // sheet has closed.
        waitFor([&] { return !brisa::SheetPresenter::attachedSheet(window); }, 10000);
        waitFor([] { return !halvex::TaskManager::shared().isBusy(); }, 30000);
        if (auto* tags = qobject_cast<corvelle::EditorTagsViewController*>(editor.editorViewController())) {
            corvelle::EditorTagBarController* bar = tags->tagBarController();
            for (int row = 0; bar && row < bar->model()->rowCount(); ++row) {
                const auto value = corvelle::ContentValue::fromVariant(bar->model()->rowContent(row));
                // Rows whose content does not convert to a ContentValue are passed over.
                if (value && value->alternateTitle == coverTag) {
                    bar->valueTableView()->setFocus();
                    bar->valueTableView()->selectRow(row);
                }
            }
        }
        settle(1500);
        failures += !save({window}, output.filePath(QStringLiteral("17-cover-deletion-staged.png")));
    } else {
        std::fprintf(stderr, "the cover sheet did not open\n");
        ++failures;
    }
    brisa::UserDefaults::standard().set(corvelle::Settings::tagEditingSidebarState(), corvelle::EditingSidebarState::disabled);

    // 18. The song without a cover and one with a cover selected together: the sheet says their
    // pictures differ, and Delete Image deletes every one.
    const QString secondWithCover = QStringLiteral("Harbour bells.m4a");
    // A fresh copy is needed: the first song's cover now awaits deletion, so it would no longer
    // differ from the song without one.
    editor.addFiles({QUrl::fromLocalFile(copyFixture(files, "audio.m4a", secondWithCover))});
    waitFor([&] { return editor.metadataFileList()->files().size() == before + 3; }, 60000);
    waitFor([] { return !halvex::TaskManager::shared().isBusy(); }, 60000);
    editor.setContentSection(corvelle::EditorContentSection::tags);
    selectFilesNamed(editor, {withoutCover, secondWithCover});
    settle(1000);
    sheet = coverSheet(editor);
    // A picture editor is found only through a non-null sheet, so `sheet` needs no test of its own
    // here.
    if (pictureEditor(sheet)) {
        settle(800);
        failures += !save({window, sheet}, output.filePath(QStringLiteral("18-cover-mixed-selection.png")));
        sheet->cancelEdition();
        waitFor([&] { return !brisa::SheetPresenter::attachedSheet(window); }, 10000);
    } else {
        std::fprintf(stderr, "the cover sheet did not open on two songs\n");
        ++failures;
    }

    // 19. Twenty-nine files named that do not exist: the alert counts them and lists each, in the
    // order of their names, in a list that scrolls and grows with the alert.
    brisa::UserDefaults::standard().set(corvelle::Settings::editionUserChoiceErrorAlert(),
                                        corvelle::ErrorAlertEditionUserChoice::display);
    QList<QUrl> missing;
    // Counts down from 29 to 1, so that a list in name order cannot simply be the order in which
    // the files were passed.
    for (int i = 29; i >= 1; --i)
        missing << QUrl::fromLocalFile(files.filePath(QStringLiteral("Lost clip %1.mov").arg(i)));
    editor.addFiles(missing);
    corvelle::DetailsAlert* alert = nullptr;
    // Looks the alert up again at each poll, since it may not exist yet, and waits on until it is
    // visible.
    waitFor([&] { return (alert = window->findChild<corvelle::DetailsAlert*>()) && alert->isVisible(); }, 60000);
    if (alert) {
        settle(800);
        failures += !save({window, alert}, output.filePath(QStringLiteral("19-failure-alert-29-files.png")));
        alert->accept();
        settle(500);
    } else {
        std::fprintf(stderr, "the alert of the files not found did not show\n");
        ++failures;
    }
    // Replaces the forced display choice with an empty object, so that it does not outlast this
    // scene.
    brisa::UserDefaults::standard().setObject(corvelle::Settings::editionUserChoiceErrorAlert().name(), {});
    return failures;
}
