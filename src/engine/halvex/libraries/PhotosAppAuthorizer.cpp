/*
 * Answers the selected tag editors through a function installed at run time, and derives from them
 * whether work may go ahead: perform() is true when that selection is not empty.
 */
#include "engine/halvex/libraries/PhotosAppAuthorizer.h"

#include "platform/brisa/core/MainThread.h"

namespace halvex {

namespace {

PhotosAppAuthorizer::SelectionSource& selectionSource()
{
    static PhotosAppAuthorizer::SelectionSource source;
    return source;
}

} // namespace

void PhotosAppAuthorizer::setSelectionSource(SelectionSource source)
{
    BRISA_ASSERT_MAIN_THREAD("PhotosAppAuthorizer::setSelectionSource");
    selectionSource() = std::move(source);
}

TagEditorList PhotosAppAuthorizer::selectedEditors()
{
    BRISA_ASSERT_MAIN_THREAD("PhotosAppAuthorizer::selectedEditors");
    // With no source installed the list is empty, so perform() answers false.
    return selectionSource() ? selectionSource()() : TagEditorList();
}

bool PhotosAppAuthorizer::perform()
{
    return !selectedEditors().isEmpty();
}

LocalizedText PhotosAppAuthorizer::refusalReason()
{
    return {QStringLiteral("RemoteApplyNoSelectionError"), {}};
}

} // namespace halvex
