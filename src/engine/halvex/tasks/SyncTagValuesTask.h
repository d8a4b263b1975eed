#pragma once

#include "engine/halvex/editions/TagSyncPair.h"
#include "engine/halvex/tasks/ImmediateWriteTask.h"

#include <QList>

#include <memory>

namespace halvex {

class TagEditor;

// Copies tag values inside each file of the folder editors at once (ImmediateWriteTask): for
// each pair, the file's value of the source tag goes into its destination tag. Only folder
// editors take part, each over the files its folder holds, its recursion and path filter
// honoured; a file lacking every source is left untouched.
//
// Each file is read first and each value judged for that file, as an edit staged into it would
// be (StagingRule): a value its destination cannot hold as shown ("abc" into a season number), or
// a tag the file has no room for, is not written; it is named (file, tag, value, reason) to the
// edition, which tells the window once the task ends, and as a warning of the task. The others are
// written as a save writes staged edits (SaveArguments), the file's modification date kept
// unless the settings say otherwise, and the file is read again: a destination that does not
// hold the value copied is an error naming the file, the tag and the value. A run that copies
// nothing into any file says so.
class SyncTagValuesTask : public ImmediateWriteTask {
public:
    struct Settings {
        // Editors that are not folders are passed over.
        explicit Settings(QList<std::shared_ptr<TagEditor>> editors = {});

        QList<std::shared_ptr<TagEditor>> editors;
        bool ignoreErrors = true;
        // As a save's (SaveTagEditorsTask::Settings).
        bool fixInvalidOffsets = false;
        bool updateFileModifyDate = false;
        QList<TagSyncPair> pairs;
        // Null: ExifToolPool::shared().
        ostrak::ExifToolPool* pool = nullptr;
    };

    explicit SyncTagValuesTask(Settings settings);

protected:
    void run() override;
    // A source tag with an edit not saved: the file would take the value it still holds, not
    // the one the window shows.
    std::optional<ostrak::TagName> contradictedEdit(const TagEditor& editor) const override;

private:
    struct Copy;

    // Reads, judges, writes and checks one file; `found` is set when it holds some source.
    ImmediateFileWriter::Result copyInto(const Target& target, const ImmediateFileWriter& writer,
                                         QList<TaskMessage>& messages, bool& found) const;
    // The values of the pairs the file holds, each judged; refusals are told.
    QList<Copy> copiesOf(const Target& target, const TagEditor& file, QList<TaskMessage>& messages, bool& found) const;

    const Settings settings_;
};

} // namespace halvex
