/*
 * Collects the changes and refusals made on a thread into a shared recording and emits them
 * together at the end. The thread's current recording sits in a thread-local pointer, which each
 * scope sets and then puts back. The scope that created the recording owns it and emits what was
 * gathered; scopes that joined it only add to it. With no recording open, the static calls build
 * one holding a single item and emit it at once.
 */
#include "engine/halvex/tags/EditionManager.h"

#include <QMutex>

namespace halvex {

// Shared by the threads that join one edition (editConcurrently's workers).
class EditionManager::Recording {
public:
    void add(const TagEditor& editor, const QList<ostrak::TagName>& tagNames)
    {
        QMutexLocker lock(&mutex_);
        edition_.add(editor, tagNames);
    }

    void refuse(const TagEditor& editor, const ostrak::TagName& tagName, StagingRule::Refusal reason, const QString& path)
    {
        QMutexLocker lock(&mutex_);
        refused_.add(editor, tagName, reason, path);
    }

    void refuseTransfer(const TagEditor& editor, const QString& source)
    {
        QMutexLocker lock(&mutex_);
        refused_.addTransfer(editor, source);
    }

    void refuseValue(const TagEditor& editor, const ValueProblem& problem, const QString& path)
    {
        QMutexLocker lock(&mutex_);
        refused_.addValue(editor, problem, path);
    }

    // Moves the edition out and leaves an empty one, so a second call gives nothing. The mutex is
    // released on return, before the signal is emitted, so a receiver never runs under it.
    HistoryEdition take()
    {
        QMutexLocker lock(&mutex_);
        return std::exchange(edition_, HistoryEdition());
    }

    RefusedEdits takeRefused()
    {
        QMutexLocker lock(&mutex_);
        return std::exchange(refused_, RefusedEdits());
    }

private:
    QMutex mutex_;
    HistoryEdition edition_;
    RefusedEdits refused_;
};

namespace {

// A new thread starts with null here, whatever its creator has open; it joins only through a Scope
// given the creator's currentEdition().
thread_local std::shared_ptr<EditionManager::Recording> openEdition;

} // namespace

EditionManager& EditionManager::shared()
{
    static EditionManager manager;
    return manager;
}

EditionManager::Scope::Scope() : Scope(nullptr) {}

// previous_ must be read before openEdition is replaced below. Scopes of a thread have to end in
// the reverse order of their opening, or the pointer put back is the wrong one.
EditionManager::Scope::Scope(std::shared_ptr<Recording> edition) : previous_(openEdition)
{
    if (edition) {
        recording_ = std::move(edition);
    } else if (openEdition) {
        recording_ = openEdition;
    } else {
        recording_ = std::make_shared<Recording>();
        owns_ = true;
    }
    openEdition = recording_;
}

EditionManager::Scope::~Scope()
{
    // Put back before the flush: a receiver called directly that edits tags then opens an edition
    // of its own, where otherwise it would add to a recording already emptied. For the same reason
    // threads that joined must be done by now, as what they add after take() is not emitted.
    openEdition = previous_;
    if (owns_) {
        flush(recording_->take());
        flush(recording_->takeRefused());
    }
}

std::shared_ptr<EditionManager::Recording> EditionManager::currentEdition()
{
    return openEdition;
}

void EditionManager::record(const TagEditor& editor, const QList<ostrak::TagName>& tagNames)
{
    // An empty list would still make an entry for the editor, and hasEditions() would then count
    // it as changed.
    if (tagNames.isEmpty())
        return;
    if (openEdition) {
        openEdition->add(editor, tagNames);
        return;
    }
    HistoryEdition edition;
    edition.add(editor, tagNames);
    flush(edition);
}

void EditionManager::refuse(const TagEditor& editor, const ostrak::TagName& tagName, StagingRule::Refusal reason,
                            const QString& path)
{
    if (openEdition) {
        openEdition->refuse(editor, tagName, reason, path);
        return;
    }
    RefusedEdits refused;
    refused.add(editor, tagName, reason, path);
    flush(refused);
}

void EditionManager::refuseTransfer(const TagEditor& editor, const QString& source)
{
    if (openEdition) {
        openEdition->refuseTransfer(editor, source);
        return;
    }
    RefusedEdits refused;
    refused.addTransfer(editor, source);
    flush(refused);
}

void EditionManager::refuseValue(const TagEditor& editor, const ValueProblem& problem, const QString& path)
{
    if (openEdition) {
        openEdition->refuseValue(editor, problem, path);
        return;
    }
    RefusedEdits refused;
    refused.addValue(editor, problem, path);
    flush(refused);
}

void EditionManager::flush(const RefusedEdits& refused)
{
    if (!refused.isEmpty())
        Q_EMIT shared().editsRefused(refused);
}

void EditionManager::flush(const HistoryEdition& edition)
{
    if (!edition.isEmpty())
        Q_EMIT shared().historyFlushed(edition);
}

} // namespace halvex
