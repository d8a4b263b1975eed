// Pictures of one movie's date as the editor window shows it, for reviewing that it reads alike
// everywhere: the file list's content-date column, the Tags rows, the date editor of the tag
// editing sheet and its step pages, and a second movie whose header date was never set. The
// computer's clock is Paris's, the movie's date is kept in New York's zone. Run through
// scripts/make-date-screenshots.sh, which gives it a private X server and home.

#include "editing/TagEditingWindowController.h"
#include "editor/EditorWindowController.h"
#include "engine/halvex/kit/KitSettings.h"
#include "engine/halvex/kit/MediaType.h"
#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/libraries/TagSetManager.h"
#include "engine/halvex/tables/TagValueTable.h"
#include "filemodel/MetadataFileList.h"
#include "platform/brisa/core/IndexSet.h"
#include "tags/EditorTagBarController.h"
#include "tags/EditorTagsViewController.h"
#include "tags/TagValueTableModel.h"
#include "widgets/content/ContentValue.h"

#include "support/MovieHeaderDates.h"

#include "ScreenshotSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QUrl>

#include <cstdio>
#include <ctime>

namespace {

using screenshots::save;
using screenshots::settle;
using screenshots::waitFor;
using Step = corvelle::EditorEditionCacheStep;

// Null while the editor shows another section, because the cast fails then; callers poll it or
// check it.
corvelle::EditorTagsViewController* tagsSection(corvelle::EditorWindowController* editor)
{
    return qobject_cast<corvelle::EditorTagsViewController*>(editor->editorViewController());
}

// Selects the one row whose alternateTitle is this tag, by reloading the tag table with new
// selected indexes. True only for exactly one match: with none or two the answer is false,
// although the table has been reloaded with that selection all the same.
bool selectTag(corvelle::EditorWindowController* editor, const QString& tagName)
{
    corvelle::EditorTagsViewController* section = tagsSection(editor);
    if (!section || !section->tagBarController())
        return false;
    corvelle::TagValueTableModel* model = section->tagBarController()->model();
    brisa::IndexSet rows;
    for (int row = 0; row < model->rowCount(); ++row) {
        const auto value = corvelle::ContentValue::fromVariant(model->rowContent(row));
        if (value && value->alternateTitle == tagName)
            rows.insert(row);
    }
    // Starting from the latest request keeps its other fields, so only the selection changes.
    halvex::TagValueTable::Request request = editor->tagValueTable()->latestRequest();
    request.selectedEntryIndexes = rows;
    editor->tagValueTable()->reload(request);
    // Callers read the table's content right after this returns, so the reload gets time in the
    // event loop first.
    settle(300);
    return rows.count() == 1;
}

// Returns the exit code, so main can leave with one statement and its locals, the temporary folder
// among them, are still destroyed.
int fail(const char* what)
{
    std::fprintf(stderr, "stopped: %s\n", what);
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    // Set before the application object exists, and tzset makes the C library take it up, so local
    // times do not depend on the machine's own zone.
    qputenv("TZ", "Europe/Paris");
    tzset();
    QApplication app(argc, argv);
    // Every window within the screen, as in the application.
    brisa::ScreenFit::watchWindows();
    QApplication::setApplicationName(QStringLiteral("Corvelle"));
    QApplication::setOrganizationName(QStringLiteral("Corvelle"));
    // The first argument names the output folder; without one it is "screenshots" under the
    // working directory.
    const QDir output(app.arguments().value(1, QStringLiteral("screenshots")));
    if (!QDir().mkpath(output.path()))
        return fail("no output folder");
    // Holds copies, since one movie is rewritten below and the fixtures must stay as they are. It
    // is removed with its content when main returns, on failure too.
    QTemporaryDir files;
    QStringList paths;
    // The order matters: the selections below take index 0 for the New York movie and index 1 for
    // the one without a date.
    for (const auto& [fixture, name] : {std::pair{"movie.mov", "a-new-york.mov"}, std::pair{"movie.mp4", "b-never-set.mp4"}}) {
        const QString target = QDir(files.path()).filePath(QString::fromLatin1(name));
        if (!QFile::copy(QStringLiteral(CORVELLE_FIXTURES_DIR "/") + QString::fromLatin1(fixture), target))
            return fail("the fixture could not be copied");
        // QFile::copy carries the source's permissions over, so a read-only fixture would give a
        // copy that cannot be rewritten.
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        paths << target;
    }
    if (!corvelle::test::unsetMovieCreation(paths.last()))
        return fail("the movie's date could not be unset");
    // Movies and sounds only: the file list shows their content date.
    using K = halvex::MediaKind;
    halvex::KitSettings::shared().setSupportedMediaTypes(halvex::MediaType::types({K::movie, K::audio, K::sidecar}));

    corvelle::EditorWindowController editorWindow;
    corvelle::EditorWindowController* editor = &editorWindow;
    QMainWindow* window = editor->window();
    screenshots::resizeWithinScreen(window, 1300, 760);
    // Pictures are grabbed from the screen at the frame's position, so the window has to be shown
    // and lie on the screen.
    window->move(0, 0);
    window->show();
    editor->addFiles({QUrl::fromLocalFile(paths.at(0)), QUrl::fromLocalFile(paths.at(1))});
    // Files arrive while the event loop runs, so their number is polled for up to a minute.
    if (!waitFor([&] { return editor->metadataFileList()->files().size() == paths.size(); }, 60000))
        return fail("the movies did not open");
    // The answer is not used: if work still runs after a minute, the pictures are taken anyway.
    waitFor([] { return !halvex::TaskManager::shared().isBusy(); }, 60000);
    using halvex::TagSetManager;
    // Puts these four tags in place of whatever set was chosen before. Keys:CreationDate and
    // QuickTime:CreateDate are looked up by selectTag later, so they have to stay in the list.
    TagSetManager::shared().replace(TagSetManager::Domain::chosen, [](const halvex::TagSet&) {
        QList<halvex::TagSet::FlatEntry> entries;
        for (const char* tag : {"Keys:CreationDate", "QuickTime:CreateDate", "QuickTime:ModifyDate", "Track#:TrackCreateDate"})
            entries.append(ostrak::TagName::fromRawValue(QString::fromLatin1(tag)));
        return halvex::TagSet(entries);
    });
    bool saved = true;
    editor->metadataFileList()->setSelection(brisa::IndexSet({0}));
    editor->setContentSection(corvelle::EditorContentSection::preview);
    settle(1500);
    // save stands left of && so that it runs even after an earlier failure; the other way round,
    // one failed picture would skip all later ones. Once false, the result stays false.
    saved = save({window}, output.filePath(QStringLiteral("date-list-column.png"))) && saved;

    editor->setContentSection(corvelle::EditorContentSection::tags);
    // The section can exist before its tag bar does, and selectTag needs both.
    if (!waitFor([&] { return tagsSection(editor) && tagsSection(editor)->tagBarController(); }, 10000))
        return fail("the tags section did not show");
    settle(800);
    saved = save({window}, output.filePath(QStringLiteral("date-rows.png"))) && saved;

    // One picture of the sheet. The step goes to present as it is, and without an action the cache
    // keeps what it was built with.
    struct Shot {
        std::optional<Step> step;
        std::optional<corvelle::FlatActionEdition> action;
        const char* file;
    };
    const QList<Shot> shots{
        {std::nullopt, std::nullopt, "date-editor.png"},
        {Step::actionEdition, corvelle::FlatActionEdition::fromPresetEdition(corvelle::FlatPresetEdition::editCurrentValue),
         "date-components.png"},
        {Step::actionEdition, corvelle::FlatActionEdition::dateDistribution(), "date-spread.png"},
    };
    // Each turn selects the tag again and builds a new cache, so an action set for one picture
    // does not reach the next.
    for (const Shot& shot : shots) {
        if (!selectTag(editor, QStringLiteral("Keys:CreationDate")))
            return fail("the date is not listed");
        // Has to follow selectTag, as it is built from the values the table holds for the current
        // selection.
        corvelle::EditorEditionCache cache(editor->tagValueTable()->content().valueSet());
        if (shot.action)
            cache.setFlatEdition(*shot.action);
        auto* sheet = corvelle::TagEditingWindowController::present(window, cache, shot.step);
        if (!sheet)
            return fail("the tag editing sheet did not open");
        settle(900);
        saved = save({window, sheet}, output.filePath(QString::fromLatin1(shot.file))) && saved;
        // Closed and settled before the next turn, so that no picture shows the sheet of the one
        // before.
        sheet->cancelEdition();
        settle(300);
    }

    // The movie whose header date was never set, and its date editor.
    editor->metadataFileList()->setSelection(brisa::IndexSet({1}));
    // The second movie's rows have to replace the first one's before selectTag searches the model.
    settle(800);
    if (!selectTag(editor, QStringLiteral("QuickTime:CreateDate")))
        return fail("the header date is not listed");
    saved = save({window}, output.filePath(QStringLiteral("date-never-set-rows.png"))) && saved;
    auto* sheet = corvelle::TagEditingWindowController::present(
        window, corvelle::EditorEditionCache(editor->tagValueTable()->content().valueSet()));
    if (!sheet)
        return fail("the tag editing sheet did not open");
    settle(900);
    saved = save({window, sheet}, output.filePath(QStringLiteral("date-never-set-editor.png"))) && saved;
    sheet->cancelEdition();
    settle(300);
    // Zero only when every picture was written, which lets a calling script notice a partial set.
    return saved ? 0 : 1;
}
