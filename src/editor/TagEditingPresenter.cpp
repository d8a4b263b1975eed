/*
 * Connects tag commands to the editing interface of one editor window. The sidebar methods all go
 * through one lookup, which runs afresh at each call, so nothing is remembered between calls and a
 * window without the tag sidebar gets an empty answer or no action. The two sheets are placed over
 * the window instead, and the tag copies sheet reports back through a completion.
 */
#include "editor/TagEditingPresenter.h"

#include "editing/TagEditingWindowController.h"
#include "editing/TagValueSyncWindowController.h"
#include "editor/EditorWindowController.h"
#include "platform/brisa/ui/SheetPresenter.h"
#include "platform/brisa/ui/WindowControl.h"
#include "tags/EditorTagSidebarController.h"
#include "tags/EditorTagsViewController.h"

#include <QMainWindow>
#include <QPointer>

namespace corvelle {

EditorTagSidebarController* TagEditingPresenter::sidebar(const EditorWindowController& window)
{
    auto* section = qobject_cast<EditorTagsViewController*>(window.editorViewController());
    // The section may have a tag sidebar that is not its current one, so existing is not enough:
    // the two pointers must match. The cast gives null both for no section and for one of another
    // class.
    if (!section || !section->tagSidebarController() || section->sidebarController() != section->tagSidebarController())
        return nullptr;
    return section->tagSidebarController();
}

void TagEditingPresenter::presentEditingSheet(EditorWindowController& window, const ValueSet& valueSet,
                                              std::optional<Step> step)
{
    QWidget* host = window.editorViewController();
    if (!host)
        host = window.window();
    TagEditingWindowController::present(host, EditorEditionCache(valueSet), step);
}

bool TagEditingPresenter::hasSidebar(EditorWindowController& window) const
{
    return sidebar(window) != nullptr;
}

void TagEditingPresenter::focusSidebarStep(EditorWindowController& window)
{
    if (EditorTagSidebarController* controller = sidebar(window))
        controller->focus();
}

std::optional<TagEditingPresenter::ValueSet> TagEditingPresenter::sidebarValueSet(EditorWindowController& window) const
{
    EditorTagSidebarController* controller = sidebar(window);
    if (!controller)
        return std::nullopt;
    return controller->cache().valueSet();
}

void TagEditingPresenter::showSidebarStep(EditorWindowController& window, Step step)
{
    EditorTagSidebarController* controller = sidebar(window);
    if (!controller)
        return;
    // The open edit is ended while its own step is still showing, before the step changes.
    brisa::WindowControl::forceEndEditing(controller);
    controller->showStep(step, true);
}

void TagEditingPresenter::presentTagCopiesSheet(EditorWindowController& window, const QList<halvex::TagSyncPair>& copies,
                                                TagCopiesCompletion completion)
{
    QWidget* host = window.window();
    // Without a window the completion is not called.
    if (!host)
        return;
    auto* sheet = new TagValueSyncWindowController(host);
    sheet->setTagCopies(copies);
    // The sheet may be destroyed before the handler runs; the pointer is then null and the
    // completion is not called.
    QPointer<TagValueSyncWindowController> weakSheet(sheet);
    brisa::SheetPresenter::presentSheet(host, sheet, [weakSheet, completion](int returnCode) {
        if (!weakSheet)
            return;
        const QList<halvex::TagSyncPair> chosen = weakSheet->tagCopies();
        // Only code 1 hands over the list, even an empty one; any other code gives nullopt.
        if (completion)
            completion(returnCode == 1 ? std::optional<QList<halvex::TagSyncPair>>(chosen) : std::nullopt);
    });
}

} // namespace corvelle
