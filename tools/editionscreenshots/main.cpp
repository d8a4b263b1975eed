// Pictures of the step-by-step tag edition for reviewing its look: the tag editing sheet on each
// of its steps, the update-dates and tag value synchronisation sheets, and the Tags section's
// editing sidebar. Run through scripts/make-edition-screenshots.sh, which gives it a private X
// server and home.

#include "editing/TagEditingWindowController.h"
#include "editing/TagValueSyncWindowController.h"
#include "editing/UpdateDatesWindowController.h"
#include "editkit/EditionEditStepViewController.h"
#include "editor/EditorWindowController.h"
#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/libraries/TagSetManager.h"
#include "engine/halvex/tables/TagValueTable.h"
#include "filemodel/MetadataFileList.h"
#include "platform/brisa/core/IndexSet.h"
#include "platform/brisa/core/UserDefaults.h"
#include "platform/brisa/ui/SheetPresenter.h"
#include "sectionkit/EditorSettings.h"
#include "tags/EditorTagBarController.h"
#include "tags/EditorTagSidebarController.h"
#include "tags/EditorTagsViewController.h"
#include "tags/TagValueTableModel.h"
#include "widgets/content/ContentValue.h"

#include "ScreenshotSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QUrl>

#include <cstdio>

namespace {

using corvelle::EditorEditionCache;
using Step = corvelle::EditorEditionCacheStep;
using screenshots::save;
using screenshots::settle;
using screenshots::waitFor;

// Null while another section is shown, since the cast then fails; the wait in main relies on this
// to poll for the Tags section.
corvelle::EditorTagsViewController* tagsSection(corvelle::EditorWindowController* editor)
{
    return qobject_cast<corvelle::EditorTagsViewController*>(editor->editorViewController());
}

// Selects the rows of these tags in the tag table.
bool selectTags(corvelle::EditorWindowController* editor, const QStringList& tagNames)
{
    // The rows come from the tag bar's model, so without the section or its bar nothing is
    // selected and the answer is false.
    corvelle::EditorTagsViewController* section = tagsSection(editor);
    if (!section || !section->tagBarController())
        return false;
    corvelle::TagValueTableModel* model = section->tagBarController()->model();
    brisa::IndexSet rows;
    for (int row = 0; row < model->rowCount(); ++row) {
        const auto value = corvelle::ContentValue::fromVariant(model->rowContent(row));
        // Rows are matched by alternateTitle, compared with full names such as "IPTC:Keywords";
        // rows whose content is no ContentValue are passed over.
        if (value && tagNames.contains(value->alternateTitle))
            rows.insert(row);
    }
    // The latest request is reused so that only its selection changes and its other fields stay as
    // they were.
    halvex::TagValueTable::Request request = editor->tagValueTable()->latestRequest();
    request.selectedEntryIndexes = rows;
    editor->tagValueTable()->reload(request);
    // The reload gets time in the event loop, because callers read the table's content or take a
    // picture next.
    settle(300);
    // One row per name is expected. For two names with one row found, this prints "1 of 2 tags
    // listed" with the names, and the caller stops; the shorter selection has been applied by
    // then.
    if (rows.count() != tagNames.size())
        std::fprintf(stderr, "%d of %d tags listed: %s\n", rows.count(), int(tagNames.size()), qPrintable(tagNames.join(u' ')));
    return rows.count() == tagNames.size();
}

// Prints the reason, then the class and title of each visible top-level window, which shows
// whether an unexpected dialog or sheet was open when the run stopped. Returns 1 as main's exit
// code.
int fail(const char* what)
{
    std::fprintf(stderr, "stopped: %s\n", what);
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible())
            std::fprintf(stderr, "shown: %s %s\n", widget->metaObject()->className(), qPrintable(widget->windowTitle()));
    }
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // Every window within the screen, as in the application.
    brisa::ScreenFit::watchWindows();
    QApplication::setApplicationName(QStringLiteral("Corvelle"));
    QApplication::setOrganizationName(QStringLiteral("Corvelle"));
    // The first argument names the output folder; the default is relative to the working
    // directory.
    const QDir output(app.arguments().value(1, QStringLiteral("screenshots")));
    if (!QDir().mkpath(output.path()))
        return fail("no output folder");
    // Removed with the copies when main returns, also through fail.
    QTemporaryDir files;
    QStringList paths;
    // One photo under three names. The prefixes a to d, with the movie below, give the order that
    // the selections count on: 0, 1 and 2 for the photos, 3 for the movie.
    for (const char* name : {"a-2021-07-04-13-05-59.jpg", "b-2021-07-05-09-30-00.jpg", "c-2021-07-06-18-45-12.jpg"}) {
        const QString target = QDir(files.path()).filePath(QString::fromLatin1(name));
        if (!QFile::copy(QStringLiteral(CORVELLE_FIXTURES_DIR "/photo.jpg"), target))
            return fail("the fixture could not be copied");
        // The copy takes over the fixture's permissions, which may be read-only, so the owner's
        // write access is set explicitly.
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        paths << target;
    }
    // A movie, last in the list, for the cover image editor.
    const QString movie = QDir(files.path()).filePath(QStringLiteral("d-movie.mp4"));
    if (!QFile::copy(QStringLiteral(CORVELLE_FIXTURES_DIR "/movie.mp4"), movie))
        return fail("the fixture could not be copied");
    QFile::setPermissions(movie, QFile::ReadOwner | QFile::WriteOwner);
    paths << movie;

    corvelle::EditorWindowController editorWindow;
    corvelle::EditorWindowController* editor = &editorWindow;
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(path);
    QMainWindow* window = editor->window();
    screenshots::resizeWithinScreen(window, 1300, 760);
    window->move(0, 0);
    window->show();
    editor->addFiles(urls);
    // Files open while the event loop runs. After a minute with only three of the four open, the
    // run stops with "3 files open"; the temporary string lives until fail has returned, so its
    // pointer stays valid.
    if (!waitFor([&] { return editor->metadataFileList()->files().size() == paths.size(); }, 60000))
        return fail(qPrintable(QStringLiteral("%1 files open").arg(editor->metadataFileList()->files().size())));
    // Only gives running tasks time: when they take longer than a minute, the run goes on.
    waitFor([] { return !halvex::TaskManager::shared().isBusy(); }, 60000);
    using halvex::TagSetManager;
    TagSetManager::shared().replace(TagSetManager::Domain::chosen, [](const halvex::TagSet&) {
        // A section heading comes first, then the tags. Every tag that the shots and editors below
        // select is in this list; a new one there belongs here too, as selectTags answers false
        // for a tag without a row.
        QList<halvex::TagSet::FlatEntry> entries{halvex::TagSection(QStringLiteral("Photo"))};
        for (const char* tag : {"XMP-dc:Title", "IPTC:ObjectName", "IPTC:Keywords", "IFD0:Make", "IFD0:XResolution",
                                "ExifIFD:DateTimeOriginal", "ExifIFD:CreateDate", "XMP-xmpRights:Marked", "ExifIFD:ExposureTime",
                                "IFD0:Orientation", "IPTC:Country-PrimaryLocationCode", "Composite:ImageSize", "ItemList:CoverArt"})
            entries.append(ostrak::TagName::fromRawValue(QString::fromLatin1(tag)));
        return halvex::TagSet(entries);
    });
    // The photos alone; the movie joins only for the editor that needs it.
    editor->metadataFileList()->setSelection(brisa::IndexSet({0, 1, 2}));
    editor->setContentSection(corvelle::EditorContentSection::tags);
    // Both are awaited, as selectTags gives up at once when the tag bar is missing.
    if (!waitFor([&] { return tagsSection(editor) && tagsSection(editor)->tagBarController(); }, 10000))
        return fail("the tags section did not show");
    settle(800);
    bool saved = true;

    // The sheet on each step, over the tags that step suits.
    struct Shot {
        // Every one of these must have its row, or the run stops.
        QStringList tags;
        // Passed to present as it is for the sheet; for the sidebar, an empty step means showStep
        // is not called.
        std::optional<Step> step;
        // Put into the edition cache before the step is shown; when empty, the cache stays as it
        // was built.
        std::optional<corvelle::FlatActionEdition> action;
        // Has to begin with "sheet-", because the sidebar pictures get their names by replacing
        // that part.
        const char* file;
    };
    // Used twice: for the sheet here and for the sidebar at the end, so an entry added here gives
    // two pictures.
    const QList<Shot> shots{
        {{"XMP-dc:Title", "IPTC:ObjectName"}, std::nullopt, std::nullopt, "sheet-edit-value.png"},
        {{"XMP-dc:Title", "IFD0:XResolution", "ExifIFD:DateTimeOriginal"}, std::nullopt, std::nullopt, "sheet-select-tags.png"},
        {{"XMP-dc:Title", "IPTC:ObjectName"}, Step::rawEdition, std::nullopt, "sheet-raw-value.png"},
        {{"IPTC:Keywords"}, Step::actionSelection, std::nullopt, "sheet-select-action.png"},
        {{"XMP-dc:Title"}, Step::actionEdition,
         corvelle::FlatActionEdition::fromPresetEdition(corvelle::FlatPresetEdition::searchAndReplace), "sheet-action-settings.png"},
        {{"ExifIFD:DateTimeOriginal", "ExifIFD:CreateDate"}, Step::actionEdition,
         corvelle::FlatActionEdition::dateDistribution(), "sheet-date-distribution.png"},
        {{"ExifIFD:DateTimeOriginal", "ExifIFD:CreateDate"}, Step::actionEdition,
         corvelle::FlatActionEdition::dateParsing(), "sheet-date-parsing.png"},
        {{"XMP-dc:Title"}, Step::actionEdition,
         corvelle::FlatActionEdition::fromPresetEdition(corvelle::FlatPresetEdition::copyOtherTagValue), "sheet-copy-value.png"},
        {{"ExifIFD:DateTimeOriginal"}, Step::actionEdition,
         corvelle::FlatActionEdition::fromPresetEdition(corvelle::FlatPresetEdition::editCurrentValue), "sheet-date-action.png"},
    };
    for (const Shot& shot : shots) {
        if (!selectTags(editor, shot.tags))
            return fail("the tags to edit are not listed");
        // Built anew after each selection from the values the table then holds, so neither values
        // nor an action carry over from the previous picture.
        EditorEditionCache cache(editor->tagValueTable()->content().valueSet());
        if (shot.action)
            cache.setFlatEdition(*shot.action);
        auto* sheet = corvelle::TagEditingWindowController::present(window, cache, shot.step);
        if (!sheet)
            return fail("the tag editing sheet did not open");
        settle(900);
        // save comes before && so that later pictures are still taken after one has failed, while
        // the result stays false.
        saved = save({window, sheet}, output.filePath(QString::fromLatin1(shot.file))) && saved;
        // The sheet must be gone before the next selection and picture; the pause lets its closing
        // be processed.
        sheet->cancelEdition();
        settle(300);
    }

    // Each kind of value editor, in the sheet and then in the sidebar.
    // The photos, or the movie alone for the editors of a movie's tags.
    const auto selectFiles = [editor](bool movie) {
        const brisa::IndexSet files = movie ? brisa::IndexSet({3}) : brisa::IndexSet({0, 1, 2});
        // Most editors in a row use the photos, so an unchanged selection returns without the
        // wait.
        if (editor->metadataFileList()->selection() == files)
            return;
        editor->metadataFileList()->setSelection(files);
        // Another file selection changes the tag table's values, and selectTags should search the
        // new rows.
        settle(800);
    };
    // The kind only goes into the file name, and the movie flag defaults to false, so an entry
    // names it only when its tag needs the movie.
    struct EditorShot {
        const char* kind;
        const char* tag;
        bool movie = false;
    };
    const QList<EditorShot> editors{
        {"text", "XMP-dc:Title"},       {"number", "IFD0:XResolution"},
        {"yes-no", "XMP-xmpRights:Marked"}, {"speed", "ExifIFD:ExposureTime"},
        {"choices", "IFD0:Orientation"}, {"keywords", "IPTC:Keywords"},
        {"date", "ExifIFD:DateTimeOriginal"}, {"country", "IPTC:Country-PrimaryLocationCode"},
        {"not-writable", "Composite:ImageSize"}, {"image", "ItemList:CoverArt", true},
    };
    // For "text" this selects XMP-dc:Title on the photos and writes editor-text-sheet.png; the
    // last entry, "image", switches to the movie first.
    for (const auto& [kind, tag, onMovie] : editors) {
        selectFiles(onMovie);
        if (!selectTags(editor, {QString::fromLatin1(tag)}))
            return fail("the tag of an editor is not listed");
        auto* sheet = corvelle::TagEditingWindowController::present(
            window, EditorEditionCache(editor->tagValueTable()->content().valueSet()));
        if (!sheet)
            return fail("the tag editing sheet did not open");
        settle(700);
        saved = save({window, sheet}, output.filePath(QStringLiteral("editor-%1-sheet.png").arg(QString::fromLatin1(kind)))) && saved;
        sheet->cancelEdition();
        settle(300);
    }
    // The loop ends on the movie, while the sheets below are pictured over the photos.
    selectFiles(false);

    auto* dates = new corvelle::UpdateDatesWindowController;
    // A sheet that is not presented only leaves out its picture; the run goes on.
    if (brisa::SheetPresenter::presentSheet(window, dates, {})) {
        settle(800);
        saved = save({window, dates}, output.filePath(QStringLiteral("update-dates-sheet.png"))) && saved;
        dates->cancelSheet();
        settle(300);
    }

    auto* sync = new corvelle::TagValueSyncWindowController;
    // The copies and the source are set before the sheet is presented, so it opens with them
    // filled in. It is cancelled after the picture.
    sync->setTagCopies({{ostrak::TagName::fromRawValue(QStringLiteral("XMP-dc:Title")),
                         ostrak::TagName::fromRawValue(QStringLiteral("IPTC:ObjectName"))},
                        {ostrak::TagName::fromRawValue(QStringLiteral("IFD0:Make")),
                         ostrak::TagName::fromRawValue(QStringLiteral("IFD0:Artist"))}});
    sync->setTagSource(ostrak::TagName::fromRawValue(QStringLiteral("IPTC:City")));
    if (brisa::SheetPresenter::presentSheet(window, sync, {})) {
        settle(800);
        saved = save({window, sync}, output.filePath(QStringLiteral("tag-value-sync-sheet.png"))) && saved;
        sync->cancelSheet();
        settle(300);
    }

    // The sidebar beside the tag table.
    brisa::UserDefaults::standard().set(corvelle::Settings::tagEditingSidebarState(), corvelle::EditingSidebarState::enabled);
    // The sidebar is turned on through the stored setting, not through the section itself, so the
    // open section gets time to follow it.
    settle(500);
    // Selected again, because the file selection has changed since these tags were last chosen.
    if (!selectTags(editor, {"XMP-dc:Title", "IPTC:ObjectName"}))
        return fail("the tags to edit are not listed");
    settle(800);
    saved = save({window}, output.filePath(QStringLiteral("sidebar-edit-value.png"))) && saved;
    // Works on the selection made just above, so it has to come after selectTags.
    tagsSection(editor)->editSelectedTagValues(Step::actionSelection);
    settle(800);
    saved = save({window}, output.filePath(QStringLiteral("sidebar-select-action.png"))) && saved;
    // The same editors as in the sheet, written as editor-text-sidebar.png and so on. There is
    // nothing to cancel between pictures: the next selection takes the place of the last.
    for (const auto& [kind, tag, onMovie] : editors) {
        selectFiles(onMovie);
        if (!selectTags(editor, {QString::fromLatin1(tag)}))
            return fail("the tag of an editor is not listed");
        settle(700);
        saved = save({window}, output.filePath(QStringLiteral("editor-%1-sidebar.png").arg(QString::fromLatin1(kind)))) && saved;
    }
    // Back from the movie to the photos, whose tags the shots name.
    selectFiles(false);
    // The sidebar on each step the sheet was shown on.
    for (const Shot& shot : shots) {
        if (!selectTags(editor, shot.tags))
            return fail("the tags to edit are not listed");
        // Null when the section has no sidebar, which stops the run before the cache is touched.
        corvelle::EditorTagSidebarController* sidebar = tagsSection(editor)->tagSidebarController();
        if (!sidebar)
            return fail("the sidebar did not show");
        // Same order as for the sheet: the action is in the sidebar's own cache before its step is
        // shown. With neither given, the sidebar is pictured as the selection left it.
        if (shot.action)
            sidebar->cache().setFlatEdition(*shot.action);
        if (shot.step)
            sidebar->showStep(*shot.step, false);
        settle(700);
        // "sheet-raw-value.png" becomes "sidebar-raw-value.png", which keeps the sheet's pictures
        // from being overwritten.
        saved = save({window}, output.filePath(QString::fromLatin1(shot.file).replace(QStringLiteral("sheet-"), QStringLiteral("sidebar-"))))
                && saved;
    }
    // One failed save anywhere above makes the exit code 1, even though the remaining pictures
    // were taken.
    return saved ? 0 : 1;
}
