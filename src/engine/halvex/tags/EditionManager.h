#pragma once

#include "engine/halvex/tags/HistoryEdition.h"
#include "engine/halvex/tags/RefusedEdits.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace halvex {

class TagEditor;

// Gathers the changes of each applied edition and announces them.
//
// An edition is open on a thread while a Scope lives there; scopes nest, and the outermost one
// is the edition. Every mutating TagEditor call opens a scope of its own and records the tag
// names it changed into the edition open on its thread, so:
// - an EditionTask is one edition (it opens a scope around its closure);
// - a list operation called directly (TagEditorList) is one edition;
// - a lone TagEditor call made outside any scope is an edition by itself.
// editConcurrently() carries the edition into its worker threads with currentEdition().
//
// When the edition ends and it changed something, shared() emits historyFlushed with the
// HistoryEdition (its editors and the tag names each changed), on the thread that made the
// edition, after the values are in the editors: a receiver living on the main thread (connect with
// a context object there) gets it queued there, or at once when the edition was made on the main
// thread. An edition that changed nothing emits nothing.
//
// The edits StagingRule refused during the edition, and the transfers a file took nothing of, are
// gathered the same way and emitted with editsRefused when it ends, on the same terms.
class EditionManager : public QObject {
    Q_OBJECT

public:
    static EditionManager& shared();

    class Recording;

    class Scope {
    public:
        // Joins the edition open on this thread, or opens one that flushes when this scope ends.
        Scope();
        // Joins `edition` (from currentEdition() on another thread) for the scope's life; never
        // flushes it. A null edition opens one of this thread's own, as above.
        explicit Scope(std::shared_ptr<Recording> edition);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        std::shared_ptr<Recording> recording_;
        std::shared_ptr<Recording> previous_;
        bool owns_ = false;
    };

    // The edition open on this thread, or null.
    static std::shared_ptr<Recording> currentEdition();

    // Records changed names into the edition open on this thread (TagEditor calls this inside
    // its own scope). Outside any scope it is an edition by itself and flushes at once.
    static void record(const TagEditor& editor, const QList<ostrak::TagName>& tagNames);

    // Records an edit refused, or a transfer of tags the editor took nothing of (`source`: the
    // file they came from, empty when pasted), into the edition open on this thread; outside any
    // scope, emitted at once.
    // `path`: the file of a folder editor that refused it, empty for the editor's own.
    static void refuse(const TagEditor& editor, const ostrak::TagName& tagName, StagingRule::Refusal reason,
                       const QString& path = {});
    static void refuseTransfer(const TagEditor& editor, const QString& source);
    // Records a value the tag cannot hold, the same way.
    static void refuseValue(const TagEditor& editor, const ValueProblem& problem, const QString& path = {});

Q_SIGNALS:
    void historyFlushed(const halvex::HistoryEdition& edition);
    void editsRefused(const halvex::RefusedEdits& refused);

private:
    EditionManager() = default;
    static void flush(const HistoryEdition& edition);
    static void flush(const RefusedEdits& refused);
};

} // namespace halvex
