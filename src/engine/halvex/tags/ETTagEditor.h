#pragma once

#include "engine/halvex/kit/MediaType.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/ostrak/ETPathFilter.h"

#include <QDeadlineTimer>
#include <QMutex>
#include <QSet>

#include <chrono>
#include <functional>
#include <memory>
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

    // What is known of the types of the files a save writes to (those the engine opens, past the
    // filter), by their names, so that an edit none of them can hold is refused as it would be for
    // each file; none while no listing of the folder has ended. Never waits on the folder: it is
    // read on the staging thread, and a share may stop answering. A listing a few seconds old is
    // given while the folder is listed again in the background; a change of the subfolders or the
    // filter forgets what was known.
    std::optional<QSet<MediaType>> fileTypes() const;
    // The files in it of kinds ExifTool only reads (an MP3), as the listing of fileTypes() found
    // them: a save leaves them, whatever it writes. Empty while no listing has ended.
    QStringList unwritableFiles() const;
    // Lists the folder now, as it is opened, waiting for the listing as long as `deadline` (none:
    // no deadline) and until `cancelled` answers true; a listing given up on is left to end in the
    // background, and kept when it does.
    void listFileTypes(std::optional<std::chrono::milliseconds> deadline, const std::function<bool()>& cancelled = {}) const;

private:
    struct KnownTypes;

    // The listing to run on a thread of its own; it owns what it uses.
    std::function<void()> listing() const;

    mutable QMutex mutex_;
    bool recurseSubfolders_ = false;
    std::optional<ostrak::ETPathFilter> filePathFilter_;
    std::shared_ptr<KnownTypes> known_;
};

} // namespace halvex
