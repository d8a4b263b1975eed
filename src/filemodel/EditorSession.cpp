#include "filemodel/EditorSession.h"

#include "engine/halvex/kit/MediaType.h"
#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/tags/TagEditor.h"
#include "filemodel/FileIdentity.h"
#include "filemodel/FilesLeftAlone.h"
#include "filemodel/FileNameOrder.h"
#include "filemodel/MetadataFileList.h"
#include "filemodel/settings/EditionSettings.h"
#include "filemodel/settings/FileModelSettings.h"
#include "platform/brisa/core/UserDefaults.h"

#include <QFileInfo>
#include <QPointer>

#include <algorithm>

namespace corvelle {

EditorSession::EditorSession(MetadataFileList& fileList, QObject* parent)
    : QObject(parent)
    , fileList_(fileList)
{
}

EditorSession::~EditorSession() = default;

// --- Opening

QString EditorSession::fileKey(const QUrl& url) const
{
    const QString path = FileIdentity::pathKey(url);
    return canonicalKeys_.value(path, path);
}

QSet<QString> EditorSession::openFileKeys() const
{
    QSet<QString> keys;
    keys.reserve(fileList_.files().size());
    for (const MetadataFilePointer& file : fileList_.files())
        keys.insert(fileKey(file->url()));
    return keys;
}

QList<halvex::TagStorageSource> EditorSession::newSources(const QList<halvex::TagStorageSource>& sources) const
{
    QSet<QString> taken = openFileKeys();
    taken.unite(pendingKeys_);
    QList<halvex::TagStorageSource> result;
    for (const halvex::TagStorageSource& source : sources) {
        const QString key = fileKey(source.url());
        if (!taken.contains(key)) {
            taken.insert(key);
            result << source;
        }
    }
    return result;
}

bool EditorSession::isOpenOrOpening(const QUrl& url) const
{
    return newSources({halvex::TagStorageSource(url)}).isEmpty();
}

void EditorSession::addFiles(const QList<QUrl>& urls, std::optional<int> dropIndex)
{
    QList<halvex::TagStorageSource> sources;
    QSet<QString> asked;
    for (const QUrl& url : urls) {
        sources << halvex::TagStorageSource(url);
        asked.insert(fileKey(url));
    }
    // A file open already is not read again, but the user acts on it: a cancelled save's file
    // among them is taken up again (FilesLeftAlone), as the files of an import are.
    QSet<QString> openAgain;
    for (const MetadataFilePointer& file : fileList_.files()) {
        if (asked.contains(fileKey(file->url())))
            openAgain.insert(file->url().toLocalFile());
    }
    FilesLeftAlone::shared().takeUp(openAgain);
    QList<QUrl> remaining;
    QStringList keys;
    for (const halvex::TagStorageSource& source : newSources(sources)) {
        remaining << source.url();
        keys << fileKey(source.url());
    }
    if (remaining.isEmpty())
        return;
    // Held as on their way in from now on: the options and the password come before the task.
    for (const QString& key : keys)
        pendingKeys_.insert(key);
    const bool hasFolder = std::any_of(remaining.begin(), remaining.end(), [](const QUrl& url) {
        return QFileInfo(url.path()).suffix().isEmpty();
    });
    if (!hasFolder || !importOptionsQuestion_) {
        importWithPassword(remaining, dropIndex);
        return;
    }
    // Folders open as the import options say: they are asked first, and a no opens nothing.
    QPointer<EditorSession> weakSelf(this);
    importOptionsQuestion_([weakSelf, remaining, keys, dropIndex](bool agreed) {
        if (!weakSelf)
            return;
        if (agreed)
            weakSelf->importWithPassword(remaining, dropIndex);
        else
            weakSelf->releasePending(keys);
    });
}

void EditorSession::importWithPassword(const QList<QUrl>& urls, std::optional<int> dropIndex)
{
    QPointer<EditorSession> weakSelf(this);
    const auto import = [weakSelf, urls, dropIndex](const std::optional<QString>& password) {
        if (!weakSelf)
            return;
        QList<halvex::TagStorageSource> sources;
        QStringList keys;
        for (const QUrl& url : urls) {
            sources << halvex::TagStorageSource(url, std::nullopt, password);
            keys << weakSelf->fileKey(url);
        }
        // Handed over to the import, which holds them as its own.
        weakSelf->releasePending(keys);
        weakSelf->importFiles(sources, dropIndex);
    };
    if (decodingPasswordQuestion_)
        decodingPasswordQuestion_(import);
    else
        import(std::nullopt);
}

void EditorSession::releasePending(const QStringList& keys)
{
    for (const QString& key : keys)
        pendingKeys_.remove(key);
}

halvex::ImportTagEditorsTask::Settings EditorSession::importSettings(const QList<halvex::TagStorageSource>& sources)
{
    const brisa::UserDefaults& defaults = brisa::UserDefaults::standard();
    QSet<halvex::MediaType> allowedTypes;
    for (const QString& name : defaults.value(Settings::unfoldImportAllowedTypes())) {
        if (const std::optional<halvex::MediaType> type = halvex::MediaType::type(name))
            allowedTypes.insert(*type);
    }
    halvex::ImportTagEditorsTask::Settings settings(sources);
    settings.errorsIgnored =
        defaults.value(Settings::editionUserChoiceErrorsBehavior()) == ErrorsBehaviorEditionUserChoice::ignore;
    settings.unfoldFolders = defaults.value(Settings::useUnfoldFoldersImport());
    settings.unfoldSubfolders = defaults.value(Settings::useRecursiveUnfoldImport());
    if (!allowedTypes.isEmpty())
        settings.supportedTypes = allowedTypes;
    return settings;
}

std::shared_ptr<halvex::ImportTagEditorsTask> EditorSession::importFiles(const QList<halvex::TagStorageSource>& sources,
                                                                         std::optional<int> dropIndex)
{
    const QList<halvex::TagStorageSource> fresh = newSources(sources);
    if (fresh.isEmpty())
        return nullptr;
    auto task = std::make_shared<halvex::ImportTagEditorsTask>(importSettings(fresh));
    PendingImport& pending = pendingImports_[task.get()];
    pending.dropIndex = dropIndex;
    for (const halvex::TagStorageSource& source : fresh) {
        pending.keys << fileKey(source.url());
        pendingKeys_.insert(pending.keys.last());
    }
    // The files, and the row they go to, are this task's own: no other import can take them.
    QPointer<EditorSession> weakSelf(this);
    std::weak_ptr<halvex::ImportTagEditorsTask> weakTask = task;
    task->setCompletionHandler([weakSelf, weakTask] {
        const std::shared_ptr<halvex::ImportTagEditorsTask> done = weakTask.lock();
        if (weakSelf && done)
            weakSelf->importDidComplete(done);
    });
    halvex::TaskManager::shared().add(task);
    return task;
}

void EditorSession::importDidComplete(const std::shared_ptr<halvex::ImportTagEditorsTask>& task)
{
    const PendingImport pending = pendingImports_.take(task.get());
    releasePending(pending.keys);
    // Links to a file and other spellings of its path are known from now on.
    const QHash<QUrl, QString> canonicalPaths = task->canonicalPaths();
    for (auto it = canonicalPaths.begin(); it != canonicalPaths.end(); ++it) {
        canonicalKeys_.insert(FileIdentity::pathKey(it.key()), it.value());
    }
    addTagEditors(task->editors(), pending.dropIndex);
    Q_EMIT importFinished(task);
}

void EditorSession::addTagEditors(const QList<std::shared_ptr<halvex::TagEditor>>& editors, std::optional<int> dropIndex)
{
    // Two imports of one file may have been queued before either was done (a file inside an
    // unfolded folder and the same file on its own): two editors of one file would overwrite
    // each other's saves, so the later one is dropped.
    QSet<QString> taken = openFileKeys();
    QList<MetadataFilePointer> files;
    for (const std::shared_ptr<halvex::TagEditor>& editor : editors) {
        auto file = std::make_shared<MetadataFile>(editor);
        const QString key = fileKey(file->url());
        if (!taken.contains(key)) {
            taken.insert(key);
            files << file;
        }
    }
    if (files.isEmpty())
        return;
    // Each name's key is made once, not at every comparison.
    const FileNameOrder order;
    struct Named {
        QByteArray key;
        MetadataFilePointer file;
    };
    QList<Named> named;
    named.reserve(files.size());
    for (MetadataFilePointer& file : files)
        named.append(Named{order.sortKey(file->filename()), std::move(file)});
    std::stable_sort(named.begin(), named.end(), [](const Named& a, const Named& b) { return a.key < b.key; });
    for (qsizetype i = 0; i < files.size(); ++i)
        files[i] = std::move(named[i].file);
    // The row was chosen against the list as it was then: files removed since may put it past
    // the end.
    const int count = int(fileList_.files().size());
    const int index = std::clamp(dropIndex.value_or(count), 0, count);
    fileList_.postDidChangeFiles(fileList_.insertWithoutNotifying(files, index));
    fileList_.setSelection(brisa::IndexSet{index});
}

// --- Saving

bool EditorSession::hasUnsavedChanges() const
{
    const QList<MetadataFilePointer>& files = fileList_.files();
    return std::any_of(files.begin(), files.end(), [](const MetadataFilePointer& file) { return file->editor()->hasEdits(); });
}

halvex::SaveTagEditorsTask::Settings EditorSession::saveSettings(const QList<std::shared_ptr<halvex::TagEditor>>& editors)
{
    const brisa::UserDefaults& defaults = brisa::UserDefaults::standard();
    halvex::SaveTagEditorsTask::Settings settings;
    settings.editors = editors;
    settings.fixInvalidOffsets =
        defaults.value(Settings::editionUserChoiceCorrections()) == CorrectionsEditionUserChoice::fixInvalidOffsets;
    settings.ignoreErrors =
        defaults.value(Settings::editionUserChoiceErrorsBehavior()) == ErrorsBehaviorEditionUserChoice::ignore;
    settings.updateFileModifyDate =
        defaults.value(Settings::editionFileModifyDateUpdate()) == FileModifyDateUpdateUserChoice::updateWithEachSave;
    settings.iptcAsUTF8 = defaults.value(Settings::editionUserChoiceIPTCCharSet()) == IPTCCharSetEditionUserChoice::utf8;
    settings.iptcDigestUpdate = defaults.value(Settings::editionUserChoiceIPTCDigest());
    return settings;
}

EditorSession::SaveOutcome EditorSession::saveFiles(const QList<std::shared_ptr<halvex::TagEditor>>& editors)
{
    QList<std::shared_ptr<halvex::TagEditor>> edited;
    for (const std::shared_ptr<halvex::TagEditor>& editor : editors) {
        if (editor->hasEdits())
            edited << editor;
    }
    if (edited.isEmpty())
        return SaveOutcome::nothingToSave;
    if (halvex::TaskManager::shared().isEditing())
        return SaveOutcome::cannotSaveWhileEditing;
    const bool fromPhotos = std::any_of(edited.begin(), edited.end(), [](const auto& editor) {
        return editor->source().photosItem().has_value();
    });
    if (!fromPhotos) {
        addSaveTask(edited);
        return SaveOutcome::queued;
    }
    // Nobody to ask: a photo-library file is never replaced unasked.
    if (!photosReplaceQuestion_)
        return SaveOutcome::askedToReplacePhotos;
    QPointer<EditorSession> weakSelf(this);
    photosReplaceQuestion_([weakSelf, edited](bool agreed) {
        if (weakSelf && agreed)
            weakSelf->addSaveTask(edited);
    });
    return SaveOutcome::askedToReplacePhotos;
}

void EditorSession::addSaveTask(const QList<std::shared_ptr<halvex::TagEditor>>& editors)
{
    halvex::SaveTagEditorsTask::Settings settings = saveSettings(editors);
    // A folder's edits go into files that may be open on their own too: their editors take the
    // values written, so that saving them later does not take this save for another program's.
    if (std::any_of(editors.begin(), editors.end(), [](const auto& editor) { return editor->isFolder(); })) {
        for (const MetadataFilePointer& file : fileList_.files())
            settings.openFileEditors << file->editor();
    }
    auto task = std::make_shared<halvex::SaveTagEditorsTask>(std::move(settings));
    QPointer<EditorSession> weakSelf(this);
    std::weak_ptr<halvex::SaveTagEditorsTask> weakTask = task;
    task->setCompletionHandler([weakSelf, weakTask] {
        const std::shared_ptr<halvex::SaveTagEditorsTask> done = weakTask.lock();
        if (weakSelf && done)
            Q_EMIT weakSelf->saveFinished(done);
    });
    halvex::TaskManager::shared().add(task);
}

} // namespace corvelle
