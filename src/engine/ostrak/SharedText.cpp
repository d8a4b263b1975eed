#include "engine/ostrak/SharedText.h"

#include <QMutex>
#include <QSet>

namespace ostrak {

QString SharedText::shared(const QString& text)
{
    thread_local QSet<QString> known;
    const auto seen = known.constFind(text);
    if (seen != known.constEnd())
        return *seen;
    // Never destroyed: a read given up on may still parse its answer while the program ends.
    static QMutex& mutex = *new QMutex;
    static QSet<QString>& texts = *new QSet<QString>;
    QString copy;
    {
        QMutexLocker locker(&mutex);
        const auto found = texts.constFind(text);
        copy = found != texts.constEnd() ? *found : *texts.insert(text);
    }
    known.insert(copy);
    return copy;
}

} // namespace ostrak
