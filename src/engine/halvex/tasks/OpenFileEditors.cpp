/*
 * Indexes editors by the resolved path of their file, so that a lookup through a link finds the
 * same editor.
 */
#include "engine/halvex/tasks/OpenFileEditors.h"

#include "engine/halvex/tags/TagEditor.h"

#include <QFileInfo>

namespace halvex {

namespace {

QString keyOf(const QString& path)
{
    // Empty for a file that does not exist; the absolute path is the key then.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QFileInfo(path).absoluteFilePath() : canonical;
}

} // namespace

OpenFileEditors::OpenFileEditors(const QList<std::shared_ptr<TagEditor>>& editors)
{
    for (const std::shared_ptr<TagEditor>& editor : editors) {
        if (!editor || editor->isFolder())
            continue;
        const QString path = editor->source().url().toLocalFile();
        // Of two editors on one file, the later replaces the earlier.
        if (!path.isEmpty())
            byPath_.insert(keyOf(path), editor);
    }
}

std::shared_ptr<TagEditor> OpenFileEditors::editorOf(const QString& path) const
{
    if (byPath_.isEmpty() || path.isEmpty())
        return nullptr;
    return byPath_.value(keyOf(path));
}

} // namespace halvex
