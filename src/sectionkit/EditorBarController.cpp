/*
 * Gives a bar its window's objects by walking from the section view to the window controller and
 * on. The walk is made anew on each call and yields null at the first missing link, so callers
 * have to test what they get.
 */
#include "sectionkit/EditorBarController.h"

#include "platform/brisa/core/UserDefaults.h"
#include "sectionkit/EditorViewController.h"
#include "sectionkit/EditorWindowHost.h"

namespace corvelle {

EditorBarController::EditorBarController(EditorViewController* editorViewController)
    : editorViewController_(editorViewController)
{
}

EditorBarController::~EditorBarController() = default;

EditorViewController* EditorBarController::editorViewController() const
{
    return editorViewController_;
}

EditorWindowHost* EditorBarController::editorWindowController() const
{
    return editorViewController_ ? editorViewController_->editorWindowController() : nullptr;
}

MetadataFileList* EditorBarController::metadataFileList() const
{
    EditorWindowHost* window = editorWindowController();
    return window ? window->metadataFileList() : nullptr;
}

halvex::TagValueTable* EditorBarController::tagValueTable() const
{
    EditorWindowHost* window = editorWindowController();
    return window ? window->tagValueTable() : nullptr;
}

brisa::UserDefaults* EditorBarController::userDefaults() const
{
    // The settings object is global; the window is looked up only to decide whether the bar is
    // attached.
    return editorWindowController() ? &brisa::UserDefaults::standard() : nullptr;
}

void EditorBarController::updateInterface()
{
    if (editorViewController_)
        editorViewController_->updateInterface();
}

void EditorBarController::setUpBar()
{
    // These calls are virtual: they reach a bar's overrides from its own constructor, but would
    // reach only the empty versions from this base's.
    setupViews();
    startObserving();
    updateInterface();
}

void EditorBarController::viewDidAppear()
{
    updateInterface();
}

} // namespace corvelle
