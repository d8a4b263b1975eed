// Pictures of the Tags menu for reviewing its look: the menu over the tags section with a row
// selected, each of its submenus beside it, the stream picker of the chosen-stream deletion and
// the question asked before a deletion. Run through scripts/make-tags-menu-screenshots.sh, which
// gives it a private X server and home.

#include "app/AppController.h"
#include "app/MainMenu.h"
#include "editor/EditorWindowController.h"
#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/tables/TagValueTable.h"
#include "filemodel/MetadataFileList.h"
#include "platform/brisa/core/IndexSet.h"
#include "platform/brisa/ui/SheetPresenter.h"
#include "widgets/TextLocalizer.h"
#include "sectionkit/EditorTagBlockCommand.h"

#include "ScreenshotSupport.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QTemporaryDir>

#include <cstdio>

namespace {

using screenshots::save;
using screenshots::settle;
using screenshots::waitFor;

// The title comes in by value, so the removal edits a copy and the menu keeps its own text. Every
// ampersand goes, not just the first.
QString plain(QString title)
{
    // Mnemonics put an ampersand into the titles.
    return title.remove(QLatin1Char('&'));
}

// Returns the first visible message box among the top-level windows, or null while there is none,
// so it serves both as the condition to wait on and as the way to fetch the box.
QMessageBox* shownAlert()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
            return box;
    }
    return nullptr;
}

} // namespace

// Setup problems end the run at once with 1. Once the Tags menu is found, a failed picture or a
// dialog that doesn't appear is only counted, so the remaining pictures are still taken.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // Every window within the screen, as in the application.
    brisa::ScreenFit::watchWindows();
    // Set before the controller launches, because Qt builds settings and standard data paths from
    // these names when they are asked for.
    QApplication::setApplicationName(QStringLiteral("Corvelle"));
    QApplication::setOrganizationName(QStringLiteral("Corvelle"));
    const QDir output(app.arguments().value(1, QStringLiteral("screenshots")));
    if (!QDir().mkpath(output.path()))
        return 1;
    // Deletes the copies when it is destroyed. Declared before the controller, it is destroyed
    // after it, so the files outlast the application objects that have them open.
    QTemporaryDir files;
    QStringList paths;
    for (const char* name : {"movie.mp4", "movie.mov", "movie-itunmovi.mp4"}) {
        const QString target = QDir(files.path()).filePath(QString::fromLatin1(name));
        QFile::copy(QStringLiteral(CORVELLE_FIXTURES_DIR "/") + QString::fromLatin1(name), target);
        // QFile::copy carries the permissions over, so a read-only fixture would give a read-only
        // copy; this makes it writable for the owner.
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        paths << target;
    }

    corvelle::AppController controller;
    if (!controller.launch()) {
        std::fprintf(stderr, "the application did not launch\n");
        return 1;
    }
    controller.takeHandOver(paths);
    // The cast gives null both when there is no editor window controller and when it is of another
    // type, so one check covers both.
    auto* editor = dynamic_cast<corvelle::EditorWindowController*>(controller.existingEditorWindowController());
    if (!editor)
        return 1;
    QMainWindow* window = editor->window();
    screenshots::resizeWithinScreen(window, 1300, 760);
    window->move(0, 0);
    if (!waitFor([&] { return editor->metadataFileList()->files().size() == paths.size(); }, 60000)) {
        std::fprintf(stderr, "the files did not open\n");
        return 1;
    }
    waitFor([] { return !halvex::TaskManager::shared().isBusy(); }, 60000);
    editor->setContentSection(corvelle::EditorContentSection::tags);
    editor->metadataFileList()->setSelection(brisa::IndexSet({0}));
    settle(300);
    // The first tag row selected.
    halvex::TagValueTable* table = editor->tagValueTable();
    const auto entries = table->content().entries();
    // The index counts all entries, not only rows: if entry 0 is no row and entry 1 is, 1 gets
    // selected. The latest request is copied and only its selection changed, so the reload keeps
    // the rest. Without a row, the table stays as it is.
    for (int index = 0; index < entries.size(); ++index) {
        if (entries.at(index).isRow()) {
            halvex::TagValueTable::Request request = table->latestRequest();
            request.selectedEntryIndexes = brisa::IndexSet({index});
            table->reload(request);
            break;
        }
    }
    settle(800);

    QMenu* tags = nullptr;
    for (QMenu* menu : controller.mainMenu().menus()) {
        // Only the menu's title is stripped, so the localized text must itself hold no ampersand
        // to match.
        if (plain(menu->title()) == corvelle::localizedString(QStringLiteral("MainMenuTagsMenu")))
            tags = menu;
    }
    if (!tags) {
        std::fprintf(stderr, "no Tags menu\n");
        return 1;
    }
    int failures = 0;
    const QPoint origin = window->mapToGlobal(QPoint(160, 30));
    // Unlike exec(), popup() returns at once, which lets the code go on to take pictures while the
    // menu is open. It needs global coordinates, hence the mapping above.
    tags->popup(origin);
    settle(500);
    failures += !save({window, tags}, output.filePath(QStringLiteral("tags-menu.png")));

    // Each submenu beside the menu, level with its item.
    int shot = 1;
    // A flat list in picture order, with a nested submenu right after the one that holds it: items
    // A and B, where B is the copy menu containing C, give A, B, C and shots 1, 2, 3.
    QList<std::pair<QMenu*, QAction*>> submenus;
    for (QAction* item : tags->actions()) {
        if (QMenu* submenu = item->menu()) {
            submenus << std::pair{submenu, item};
            // The section submenu of the copy menu, one level down.
            for (QAction* inner : submenu->actions()) {
                if (inner->menu() && plain(item->text()) == corvelle::localizedString(QStringLiteral("MainMenuCopyTagsMenu")))
                    submenus << std::pair{inner->menu(), inner};
            }
        }
    }
    for (const auto& [submenu, item] : submenus) {
        QMenu* parent = tags;
        // An item directly in the Tags menu is found in none of the listed submenus, so its parent
        // stays the Tags menu.
        for (const auto& [outer, outerItem] : submenus) {
            if (outer->actions().contains(item))
                parent = outer;
        }
        // Each round ends by hiding the menu, so from the second on it has to be opened again, at
        // the same origin.
        if (!tags->isVisible()) {
            tags->popup(origin);
            settle(300);
        }
        if (parent != tags && !parent->isVisible()) {
            // The section menu lies one level down: its own menu opens first.
            for (QAction* outerItem : tags->actions()) {
                if (outerItem->menu() == parent) {
                    tags->setActiveAction(outerItem);
                    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
                    QApplication::sendEvent(tags, &right);
                }
            }
            settle(300);
        }
        // Opened from the keyboard, as the menu opens it beside the item.
        parent->setActiveAction(item);
        QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
        QApplication::sendEvent(parent, &right);
        settle(500);
        QList<const QWidget*> shown{window, tags, submenu};
        // Added only when it differs, as the Tags menu is already in the list.
        if (parent != tags)
            shown << parent;
        // As shot 2, a title "&Save As..." becomes "tags-submenu-2-save-as.png". The number
        // advances even if saving then fails.
        const QString name = QStringLiteral("tags-submenu-%1-%2.png")
                                 .arg(shot++)
                                 .arg(plain(item->text()).toLower().replace(QLatin1Char(' '), QLatin1Char('-')).remove(QLatin1Char('.')));
        failures += !save(shown, output.filePath(name));
        tags->hide();
        settle(300);
    }
    // The stream picker of the chosen-stream deletion.
    editor->performAction(editor->commandAction(corvelle::EditorTagBlockCommand::deleteChosenStreamBlock));
    // A sheet that doesn't show in time counts as one failure, and the run goes on to the alert.
    if (waitFor([window] { return brisa::SheetPresenter::attachedSheet(window) != nullptr; }, 5000)) {
        QDialog* sheet = brisa::SheetPresenter::attachedSheet(window);
        settle(800);
        failures += !save({window, sheet}, output.filePath(QStringLiteral("tags-delete-chosen-streams.png")));
        // Dismisses the sheet with the rejected result, and the wait after it lets it close before
        // the next command runs.
        sheet->reject();
        settle(400);
    } else {
        ++failures;
    }

    // The question asked before the files are written.
    editor->performAction(editor->commandAction(corvelle::EditorTagBlockCommand::deleteXMPStreamBlock));
    if (waitFor([] { return shownAlert() != nullptr; }, 5000)) {
        QMessageBox* alert = shownAlert();
        settle(800);
        failures += !save({window, alert}, output.filePath(QStringLiteral("tags-immediate-action-alert.png")));
        alert->reject();
        settle(400);
    } else {
        ++failures;
    }
    // The count is reduced to 0 or 1, since a POSIX exit status keeps only the low eight bits and
    // a count of 256 would read as success.
    return failures == 0 ? 0 : 1;
}
