/*
 * Reads the tags of one source file once and stages them in the editors of the settings. The
 * source must be an existing local file, must come back from ExifTool without damage and must not
 * be of an unknown media type; each failed check leaves a message and returns before an edition is
 * opened. After that one stager and one storage serve all the editors, and an editor that could
 * take none of the values is told so through EditionManager.
 */
#include "engine/halvex/tasks/ImportTagValuesTask.h"

#include "engine/halvex/kit/MediaType.h"
#include "engine/halvex/tags/EditionManager.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tasks/ImportTagEditorsTask.h"
#include "engine/halvex/tasks/TagValueStager.h"
#include "engine/ostrak/ETTagStorageReader.h"
#include "engine/ostrak/ExifToolPool.h"

#include <QFileInfo>

namespace halvex {

ImportTagValuesTask::ImportTagValuesTask(Settings settings) : settings_(std::move(settings))
{
    setTitle({QStringLiteral("ImportTagValuesTaskTitle"), {}});
}

QSet<MediaType> ImportTagValuesTask::supportedSourceTypes()
{
    // Built on what can be opened, so a type that becomes openable is accepted as a source too.
    QSet<MediaType> types = ImportTagEditorsTask::supportedTypes();
    types.remove(MediaType::typeFolder());
    return types;
}

void ImportTagValuesTask::run()
{
    const QString source = settings_.source ? settings_.source->url().toLocalFile() : QString();
    setDescription({QStringLiteral("ImportTagValuesTaskDescription"), {source, qlonglong(settings_.editors.size())}});
    if (source.isEmpty() || !QFileInfo(source).isFile()) {
        addMessage(TaskMessage::error(source, QStringLiteral("ImportSourceMissingError"), {source}));
        return;
    }
    ostrak::ExifToolPool& pool = settings_.pool ? *settings_.pool : ostrak::ExifToolPool::shared();
    const ostrak::TagRecordSet records = ostrak::ETTagStorageReader(pool).read({source}).front();
    if (const auto damage = TagValueStager::damage(records)) {
        addMessage(TaskMessage::error(source, QStringLiteral("ImportSourceReadError"), {source, *damage}));
        return;
    }
    const TagStorage storage(*settings_.source, records);
    // A file ExifTool reads as no media (a text file named .jpg) has no tags to bring: said,
    // rather than an import that does nothing.
    const std::optional<TagValue> fileType = storage.value(ostrak::TagName(QStringLiteral("File"), QStringLiteral("FileType")));
    const std::optional<TagValue> extension
        = storage.value(ostrak::TagName(QStringLiteral("File"), QStringLiteral("FileTypeExtension")));
    // Both tags have to be there for a refusal; a source lacking either goes on to the import.
    if (fileType && extension && !MediaType::type(extension->text())) {
        addMessage(TaskMessage::error(source, QStringLiteral("ImportSourceNotMediaError"), {source, fileType->text()}));
        return;
    }
    TagValueStager stager;
    stager.excludedNames = settings_.excludedNames;
    stager.excludedStreams = settings_.excludedStreams;

    // Depends on the source alone, so it is counted once and compared with what each editor leaves
    // out.
    const qsizetype offered = stager.namesToStage(storage).size();

    EditionManager::Scope edition;
    forEachItem(int(settings_.editors.size()), 1, [&](int index) {
        TagEditor& editor = *settings_.editors.at(index);
        const QString path = editor.source().url().toLocalFile();
        // A file is not its own source: its values are already its own.
        if (QFileInfo(path).canonicalFilePath() == QFileInfo(source).canonicalFilePath())
            return;
        // With 12 names offered, 12 left out means nothing was staged and the editor is told; 11
        // left out passes without a word. Asking for more than zero offered keeps a source without
        // tags, where 0 equals 0, from counting as refused.
        int leftOut = 0;
        stager.stage(editor, storage, &leftOut);
        // Told where the user looks, with the edits of the window.
        if (offered > 0 && leftOut == offered)
            EditionManager::refuseTransfer(editor, source);
    });
}

} // namespace halvex
