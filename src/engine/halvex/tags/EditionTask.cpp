/*
 * Runs one closure, or one closure per editor, under a single edition scope.
 */
#include "engine/halvex/tags/EditionTask.h"

#include "engine/halvex/tags/EditionManager.h"

namespace halvex {

namespace {

const QString titleKey = QStringLiteral("EditionTaskTitle");
const QString labelKey = QStringLiteral("EditionTaskLabel");

} // namespace

EditionTask::EditionTask(Edition edition, std::optional<QString> label)
    : label_(std::move(label)), edition_(std::move(edition))
{
    setTitle({titleKey, {}});
    if (label_)
        setDescription({labelKey, {*label_}});
}

EditionTask::EditionTask(const TagEditorList& editors, EditorEdition edition)
    : editors_(editors), editorEdition_(std::move(edition))
{
    setTitle({titleKey, {}});
}

void EditionTask::run()
{
    // Lives until run() returns by whichever path, so the scopes that the edits open inside it on
    // this thread join it and do not flush one by one.
    EditionManager::Scope edition;
    if (edition_) {
        edition_();
        return;
    }
    // Calling an empty std::function would throw, so a task without a closure ends here.
    if (!editorEdition_)
        return;
    const QList<std::shared_ptr<TagEditor>>& editors = editors_.editors();
    setTotalCount(int(editors.size()));
    forEachItem(int(editors.size()), 1, [&](int index) { editorEdition_(editors.at(index)); });
}

} // namespace halvex
