#pragma once

#include "engine/halvex/kit/MediaType.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/ostrak/ETPathFilter.h"

#include <QDeadlineTimer>
#include <QMutex>
#include <QSet>

#include <optional>

namespace halvex {

// An opened folder. Its edits are written to the files in it when saved: those directly in it,
// or in its subfolders too with recurseSubfolders, and only those the file-path filter takes.
//
// TagEditorSignals::recurseSubfoldersChanged and filePathFilterChanged are emitted with the
// editor when the value changes.
class ETTagEditor : public TagEditor {
public:
    explicit ETTagEditor(TagStorage storage, ostrak::ExifToolPool* pool = nullptr);

    bool isFolder() const override { return true; }

    bool recurseSubfolders() const;
    void setRecurseSubfolders(bool recurse);

    // None takes every file.
    std::optional<ostrak::ETPathFilter> filePathFilter() const;
    void setFilePathFilter(const std::optional<ostrak::ETPathFilter>& filter);

    // The types of the files a save writes to (those the engine opens, past the filter), by
    // their names, so that an edit none of them can hold is refused as it would be for each
    // file. Looked up again after a few seconds, or when the subfolders or the filter change.
    QSet<MediaType> fileTypes() const;

private:
    mutable QMutex mutex_;
    bool recurseSubfolders_ = false;
    std::optional<ostrak::ETPathFilter> filePathFilter_;
    mutable QSet<MediaType> fileTypes_;
    mutable QDeadlineTimer fileTypesValid_;
};

} // namespace halvex
