#include "engine/halvex/tags/ETTagEditor.h"

#include "engine/halvex/tags/TagEditorSignals.h"

#include <QCoreApplication>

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
    }
    postChange(&TagEditorSignals::filePathFilterChanged, this);
}

} // namespace halvex
