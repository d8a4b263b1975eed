#include "engine/halvex/tags/ETTagEditor.h"

#include "engine/halvex/kit/KitSettings.h"
#include "engine/halvex/tags/TagEditorSignals.h"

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

} // namespace

ETTagEditor::ETTagEditor(TagStorage storage, ostrak::ExifToolPool* pool) : TagEditor(std::move(storage), pool) {}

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
        fileTypesValid_ = QDeadlineTimer();
    }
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
        fileTypesValid_ = QDeadlineTimer();
    }
    postChange(&TagEditorSignals::filePathFilterChanged, this);
}

QSet<MediaType> ETTagEditor::fileTypes() const
{
    QMutexLocker locker(&mutex_);
    if (!fileTypesValid_.hasExpired())
        return fileTypes_;
    const QString root = source().url().toLocalFile();
    const QSet<QString> opened = KitSettings::shared().supportedFileTypes();
    const QDir rootFolder(root);
    QSet<MediaType> types;
    QDirIterator files(root, QDir::Files | QDir::NoDotAndDotDot,
                       recurseSubfolders_ ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    while (files.hasNext()) {
        const QFileInfo file(files.next());
        if (!opened.contains(file.suffix().toUpper()))
            continue;
        if (filePathFilter_ && !filePathFilter_->matches(rootFolder.relativeFilePath(file.filePath())))
            continue;
        // A kind ExifTool only reads takes nothing from a save.
        if (const std::optional<MediaType> type = MediaType::type(file.suffix()); type && type->isWritable())
            types.insert(*type);
    }
    fileTypes_ = types;
    fileTypesValid_.setRemainingTime(3000);
    return fileTypes_;
}

} // namespace halvex
