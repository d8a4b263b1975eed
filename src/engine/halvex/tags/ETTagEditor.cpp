#include "engine/halvex/tags/ETTagEditor.h"

#include "engine/halvex/kit/KitSettings.h"
#include "engine/halvex/tags/TagEditorSignals.h"
#include "engine/ostrak/DetachedThreads.h"
#include "engine/ostrak/FileSystemWait.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>

namespace halvex {

namespace {

void postChange(void (TagEditorSignals::*signal)(const TagEditor*), const ETTagEditor* editor)
{
    if (QCoreApplication::instance())
        Q_EMIT(TagEditorSignals::shared().*signal)(editor);
}

struct Listed {
    // The types of the files a save of the folder writes to.
    QSet<MediaType> types;
    // The files of kinds ExifTool only reads, which a save leaves.
    QStringList unwritable;
};

Listed typesIn(const QString& root, bool recurse, const std::optional<ostrak::ETPathFilter>& filter,
               const QSet<QString>& opened)
{
    const QDir rootFolder(root);
    Listed listed;
    QDirIterator files(root, QDir::Files | QDir::NoDotAndDotDot,
                       recurse ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    while (files.hasNext()) {
        const QFileInfo file(files.next());
        if (!opened.contains(file.suffix().toUpper()))
            continue;
        if (filter && !filter->matches(rootFolder.relativeFilePath(file.filePath())))
            continue;
        // A kind ExifTool only reads takes nothing from a save.
        if (const std::optional<MediaType> type = MediaType::type(file.suffix()); type && type->isWritable())
            listed.types.insert(*type);
        else if (type)
            listed.unwritable.append(file.filePath());
    }
    listed.unwritable.sort();
    return listed;
}

} // namespace

// What the listings found, shared with the listings still running: one may outlive the editor.
struct ETTagEditor::KnownTypes {
    QMutex mutex;
    std::optional<QSet<MediaType>> types;
    QStringList unwritable;
    // Until then the types are current; after it they are still given while listed again.
    QDeadlineTimer fresh;
    bool listing = false;
    // Counts the changes of what is listed: a listing of an older count is dropped.
    quint64 generation = 0;
};

ETTagEditor::ETTagEditor(TagStorage storage, ostrak::ExifToolPool* pool)
    : TagEditor(std::move(storage), pool), known_(std::make_shared<KnownTypes>())
{
}

bool ETTagEditor::recurseSubfolders() const
{
    QMutexLocker locker(&mutex_);
    return recurseSubfolders_;
}

void ETTagEditor::setRecurseSubfolders(bool recurse)
{
    {
        QMutexLocker locker(&mutex_);
        if (recurseSubfolders_ == recurse)
            return;
        recurseSubfolders_ = recurse;
    }
    {
        QMutexLocker known(&known_->mutex);
        known_->types.reset();
        known_->unwritable.clear();
        known_->listing = false;
        ++known_->generation;
    }
    // Learnt again in the background; until then staging knows nothing of the files.
    ostrak::DetachedThreads::run(listing());
    postChange(&TagEditorSignals::recurseSubfoldersChanged, this);
}

std::optional<ostrak::ETPathFilter> ETTagEditor::filePathFilter() const
{
    QMutexLocker locker(&mutex_);
    return filePathFilter_;
}

void ETTagEditor::setFilePathFilter(const std::optional<ostrak::ETPathFilter>& filter)
{
    {
        QMutexLocker locker(&mutex_);
        if (filePathFilter_ == filter)
            return;
        filePathFilter_ = filter;
    }
    {
        QMutexLocker known(&known_->mutex);
        known_->types.reset();
        known_->unwritable.clear();
        known_->listing = false;
        ++known_->generation;
    }
    // Learnt again in the background; until then staging knows nothing of the files.
    ostrak::DetachedThreads::run(listing());
    postChange(&TagEditorSignals::filePathFilterChanged, this);
}

std::optional<QSet<MediaType>> ETTagEditor::fileTypes() const
{
    std::optional<QSet<MediaType>> types;
    {
        QMutexLocker known(&known_->mutex);
        types = known_->types;
        if ((types && !known_->fresh.hasExpired()) || known_->listing)
            return types;
    }
    ostrak::DetachedThreads::run(listing());
    return types;
}

QStringList ETTagEditor::unwritableFiles() const
{
    QMutexLocker known(&known_->mutex);
    return known_->types ? known_->unwritable : QStringList();
}

void ETTagEditor::listFileTypes(std::optional<std::chrono::milliseconds> deadline, const std::function<bool()>& cancelled) const
{
    ostrak::FileSystemWait::run(listing(), deadline, cancelled);
}

std::function<void()> ETTagEditor::listing() const
{
    const QString root = source().url().toLocalFile();
    const QSet<QString> opened = KitSettings::shared().supportedFileTypes();
    bool recurse = false;
    std::optional<ostrak::ETPathFilter> filter;
    {
        QMutexLocker locker(&mutex_);
        recurse = recurseSubfolders_;
        filter = filePathFilter_;
    }
    quint64 generation = 0;
    {
        QMutexLocker known(&known_->mutex);
        known_->listing = true;
        generation = known_->generation;
    }
    return [known = known_, root, recurse, filter, opened, generation] {
        Listed listed = typesIn(root, recurse, filter, opened);
        QMutexLocker locker(&known->mutex);
        if (known->generation != generation)
            return;
        known->types = std::move(listed.types);
        known->unwritable = std::move(listed.unwritable);
        known->fresh.setRemainingTime(3000);
        known->listing = false;
    };
}

} // namespace halvex
