#pragma once

#include "engine/halvex/kit/AbstractTask.h"
#include "engine/halvex/tasks/ImmediateFileWriter.h"
#include "engine/ostrak/TagName.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace ostrak {
class ExifToolPool;
} // namespace ostrak

namespace halvex {

class TagEditor;

// Base of the tasks that write into the files at once, outside any save (ImmediateFileWriter):
// each file is backed up, written, and read again into its editor in place, the editor's unsaved
// edits kept. A folder editor stands for the files its folder holds (its recursion and path
// filter honoured); its own values are the folder's and are not read again.
//
// A folder's file that the window also holds open on its own (setOpenFileEditors()) is read again
// into that editor too, so that its own save does not take this write for another program's; a
// file whose edits not saved yet the write would contradict (contradictedEdit(), asked of its own
// editor and of its folder's) is left as it was and named with that edit.
//
// A file that cannot be written ends as a message naming it and the reason and stays as it was.
// With ignoreErrors the other files go on; without, the first failure stops the batch and each
// file left is reported as not written.
class ImmediateWriteTask : public AbstractTask {
public:
    // The editors of every file the window holds open.
    void setOpenFileEditors(const QList<std::shared_ptr<TagEditor>>& editors);

protected:
    struct Target {
        std::shared_ptr<TagEditor> editor;
        QString path;
        bool inFolder = false;
        // The editor the window holds open on a folder's file, if any.
        std::shared_ptr<TagEditor> own;
    };
    // Writes one file: the writer's result, its problems added to `messages`.
    using Write = std::function<ImmediateFileWriter::Result(const Target& target, const ImmediateFileWriter& writer,
                                                            QList<TaskMessage>& messages)>;

    // `pool` null: ExifToolPool::shared().
    ImmediateWriteTask(ostrak::ExifToolPool* pool, bool ignoreErrors);

    // The files of the editors, each once: a file editor's own file, a folder editor's files.
    // A folder that is gone or holds no file is reported.
    QList<Target> targetsOf(const QList<std::shared_ptr<TagEditor>>& editors);
    // The tag whose edit, staged in `editor` and not saved, the write would contradict; none by
    // default.
    virtual std::optional<ostrak::TagName> contradictedEdit(const TagEditor& editor) const;
    void writeEach(const QList<Target>& targets, const Write& write);

private:
    ostrak::ExifToolPool* pool_;
    QList<std::shared_ptr<TagEditor>> openFileEditors_;
    const bool ignoreErrors_;
};

} // namespace halvex
