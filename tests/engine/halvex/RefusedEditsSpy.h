#pragma once

#include "engine/halvex/tags/EditionManager.h"

#include <QMutex>
#include <QObject>

namespace halvex::test {

// The edits refused while it lives, whatever thread tells them (a task's edition ends on the
// task's thread).
class RefusedEditsSpy {
public:
    RefusedEditsSpy()
    {
        connection_ = QObject::connect(&EditionManager::shared(), &EditionManager::editsRefused,
                                       [this](const RefusedEdits& refused) {
                                           QMutexLocker locker(&mutex_);
                                           refused_.merge(refused);
                                           ++count_;
                                       });
    }
    ~RefusedEditsSpy() { QObject::disconnect(connection_); }
    RefusedEditsSpy(const RefusedEditsSpy&) = delete;
    RefusedEditsSpy& operator=(const RefusedEditsSpy&) = delete;

    RefusedEdits refused() const
    {
        QMutexLocker locker(&mutex_);
        return refused_;
    }
    // How many times they were told.
    int count() const
    {
        QMutexLocker locker(&mutex_);
        return count_;
    }

private:
    QMetaObject::Connection connection_;
    mutable QMutex mutex_;
    RefusedEdits refused_;
    int count_ = 0;
};

} // namespace halvex::test
