/*
 * Works in two halves joined by two files in the signal folder: it opens and edits the share's
 * files, creates "staged", then waits for "save" before it triggers the save command. Each of the
 * two waits has the whole deadline to itself. An empty result means that saving was asked for, not
 * that it has ended.
 */
#include "support/ui/SaveTitleOnShare.h"

#include "app/AppController.h"
#include "editor/EditorWindowController.h"
#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/ostrak/TagName.h"
#include "filemodel/MetadataFile.h"
#include "filemodel/MetadataFileList.h"
#include "sectionkit/EditorFileCommand.h"
#include "support/TaskWaits.h"

#include <QFile>

namespace corvelle::test {

QString saveTitleOnShare(AppController& controller, const QDir& share, const QDir& signalFolder, const QString& title,
                         int deadline)
{
    QStringList paths;
    // Sorted by name, without hidden files or those in subfolders.
    for (const QString& name : share.entryList(QDir::Files, QDir::Name))
        paths << share.filePath(name);
    controller.takeHandOver(paths);
    auto* editor = dynamic_cast<EditorWindowController*>(controller.existingEditorWindowController());
    if (!editor)
        return QStringLiteral("no editor window");
    const auto opened = [editor] { return editor->metadataFileList()->files().size(); };
    // A full list is not enough: the tasks must have ended too before titles are staged.
    if (!waitUntil([&] { return opened() == paths.size() && !halvex::TaskManager::shared().isBusy(); }, deadline))
        return QStringLiteral("%1 of %2 files opened").arg(opened()).arg(paths.size());
    const ostrak::TagName titleTag = ostrak::TagName::fromRawValue(QStringLiteral("ItemList:Title"));
    for (const MetadataFilePointer& file : editor->metadataFileList()->files()) {
        if (!file->editor()->setValue(title, titleTag))
            return QStringLiteral("no title staged on ") + file->filename();
    }
    // The file's existence is the whole message, so it stays empty; the temporary QFile closes it
    // at the end of the statement.
    QFile(signalFolder.filePath(QStringLiteral("staged"))).open(QIODevice::WriteOnly);
    if (!waitUntil([&] { return signalFolder.exists(QStringLiteral("save")); }, deadline))
        return QStringLiteral("not told to save");
    editor->performAction(editor->commandAction(EditorFileCommand::saveAllEditedFiles));
    return {};
}

} // namespace corvelle::test
