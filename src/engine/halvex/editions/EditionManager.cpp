/*
 * Collects tag changes in a recording that a thread-local pointer makes current, and announces
 * them when the scope that created it ends. Scopes opened while a recording is current share it,
 * and other threads join by constructing a scope with the pointer from currentEdition().
 */
#include "engine/halvex/editions/EditionManager.h"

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

    HistoryEdition take()
    {
        QMutexLocker lock(&mutex_);
        return std::exchange(edition_, HistoryEdition());
    }

private:
    QMutex mutex_;
    HistoryEdition edition_;
};

namespace {

thread_local std::shared_ptr<EditionManager::Recording> openEdition;

} // namespace

EditionManager& EditionManager::shared()
{
    static EditionManager manager;
    return manager;
}

EditionManager::Scope::Scope() : Scope(nullptr) {}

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
    // The earlier pointer goes back before the flush: a change recorded by code that the flush
    // runs then starts an edition of its own, instead of being added to a recording already
    // emptied and so lost.
    openEdition = previous_;
    if (owns_)
        flush(recording_->take());
}

std::shared_ptr<EditionManager::Recording> EditionManager::currentEdition()
{
    return openEdition;
}

void EditionManager::record(const TagEditor& editor, const QList<ostrak::TagName>& tagNames)
{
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

void EditionManager::flush(const HistoryEdition& edition)
{
    if (!edition.isEmpty())
        Q_EMIT shared().historyFlushed(edition);
}

} // namespace halvex
