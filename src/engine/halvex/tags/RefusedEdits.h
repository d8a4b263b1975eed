#pragma once

#include "engine/halvex/tags/StagingRule.h"
#include "engine/halvex/tags/ValueProblem.h"
#include "engine/ostrak/TagName.h"

#include <QList>
#include <QMetaType>
#include <QString>

#include <memory>

namespace halvex {

class TagEditor;

// The edits one edition could not stage (StagingRule): for each file, the tags refused and why;
// and the files that took nothing of a transfer of tags (an import, a paste) because they have
// room for none of them. A value: copies are independent and may cross threads.
class RefusedEdits {
public:
    struct Entry {
        // Identity only; `editor` keeps it alive (null for an editor not held by a shared_ptr).
        const TagEditor* identity = nullptr;
        std::shared_ptr<const TagEditor> editor;
        // The file, as the editor named it when the edit was refused, or the file of a folder
        // editor that refused it.
        QString path;
        StagingRule::Refusal reason = StagingRule::Refusal::notHeld;
        QList<ostrak::TagName> tagNames;
    };
    struct Transfer {
        const TagEditor* identity = nullptr;
        std::shared_ptr<const TagEditor> editor;
        QString path;
        // The file the tags came from; empty for tags pasted.
        QString source;
    };
    // A value the tag cannot hold (ValueProblem), as it was given.
    struct Value {
        const TagEditor* identity = nullptr;
        std::shared_ptr<const TagEditor> editor;
        QString path;
        ValueProblem problem;
    };

    bool isEmpty() const { return entries_.isEmpty() && transfers_.isEmpty() && values_.isEmpty(); }
    // By file, then reason, in the order first refused.
    const QList<Entry>& entries() const { return entries_; }
    const QList<Transfer>& transfers() const { return transfers_; }
    const QList<Value>& values() const { return values_; }

    // Adds the tag to the file's entry of that reason (each tag once). `path`: the file of a
    // folder editor that refused it (a write into the folder's files at once); empty for the
    // editor's own.
    void add(const TagEditor& editor, const ostrak::TagName& tagName, StagingRule::Refusal reason, const QString& path = {});
    // The file took none of the tags of `source` (each file and source once).
    void addTransfer(const TagEditor& editor, const QString& source);
    // The value refused for the file's tag (each file, tag and value once); `path` as for add().
    void addValue(const TagEditor& editor, const ValueProblem& problem, const QString& path = {});
    // Those of `other` after these.
    void merge(const RefusedEdits& other);
    // Only what befell one of the editors.
    RefusedEdits of(const QList<std::shared_ptr<TagEditor>>& editors) const;

private:
    QList<Entry> entries_;
    QList<Transfer> transfers_;
    QList<Value> values_;
};

} // namespace halvex

Q_DECLARE_METATYPE(halvex::RefusedEdits)
