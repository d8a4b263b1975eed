#pragma once

#include "engine/halvex/tags/SaveArguments.h"
#include "engine/halvex/tags/TagEdit.h"
#include "engine/halvex/tasks/BackupStore.h"
#include "engine/halvex/tasks/SaveTagEditorsTask.h"
#include "engine/ostrak/ExifToolWriter.h"
#include "engine/ostrak/FileIdentity.h"

#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QWaitCondition>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace halvex {

// What a save knows of each file on its way: the file asked for, then checked and backed up,
// then written. The save's steps share them across its files.

struct SaveTagEditorsTask::Written {
    // The file written: the target's path with links resolved.
    QString file;
    QList<SaveArguments::Destination> destinations;
    QStringList warnings;
    // The file before and after: none when ExifTool left it unchanged.
    std::optional<ostrak::ExifToolWriter::Replacement> replacement;
};

struct SaveTagEditorsTask::Target {
    std::shared_ptr<TagEditor> editor;
    QString path;
    QList<TagEdit> edits;
    // A file of a folder editor: the editor holds the folder's values, not this file's.
    bool inFolder = false;
    // The file as the editor read it; none for a folder's file.
    std::optional<ostrak::FileIdentity> identity;
};

// A file checked and backed up, to be written.
struct SaveTagEditorsTask::Prepared {
    const Target* target = nullptr;
    // The target's path with links resolved.
    QString file;
    SaveArguments arguments;
    BackupStore::Outcome backup;
    // The file the write is only into; none for a folder's file.
    std::optional<ostrak::FileIdentity> expected;
};

namespace savefiles {

// How long a cancelled save still waits for a write or a read under way: on a disk that answers,
// long enough for a small file to end; on a share far away, short enough that Cancel is felt.
inline constexpr auto cancelGrace = std::chrono::milliseconds(500);

// Takes back a backup, copy or link, made for a save given up before it rewrote the file, on a
// thread nobody waits for: a backup on a slow share goes as the share answers.
void discardApart(const BackupStore::Outcome& backup);

// Open once the save's first file has its copy beside it, or is done with: until then the other
// files of its folder wait. Shared with the write, which may end after the save.
struct FirstCopy {
    QMutex mutex;
    QWaitCondition made;
    bool open = false;
};
void openFirstCopy(FirstCopy& first);
// Waits until the first copy is made or `cancelled` says so.
void waitForFirstCopy(FirstCopy& first, const std::function<bool()>& cancelled);

} // namespace savefiles

} // namespace halvex
