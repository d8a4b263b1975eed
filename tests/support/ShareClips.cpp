/*
 * Fills a share with numbered copies of one fixture and tells when requests to it have died down.
 */
#include "support/ShareClips.h"

#include "support/FuseMount.h"
#include "support/TaskWaits.h"
#include "support/TestEnvironment.h"

#include <QElapsedTimer>
#include <QFile>

namespace corvelle::test {

QStringList addClips(FuseMount& share, const QString& fixture, int count)
{
    QFile file(fixturePath(fixture));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    QStringList names;
    for (int number = 1; number <= count; ++number) {
        // Padded to two digits: 3 gives "clip-03.mp4", 100 gives "clip-100.mp4".
        names << QStringLiteral("clip-%1.mp4").arg(number, 2, 10, QLatin1Char('0'));
        share.addFile(names.last(), bytes);
    }
    return names;
}

bool waitUntilQuiet(const FuseMount& share, int quietMilliseconds, int milliseconds)
{
    QElapsedTimer quiet;
    quiet.start();
    int received = share.receivedRequests();
    return waitUntil(
        [&] {
            // Each look that finds the count changed starts the quiet time again, so only an
            // unbroken pause longer than `quietMilliseconds` ends the wait with true.
            if (share.receivedRequests() != received) {
                received = share.receivedRequests();
                quiet.restart();
            }
            return quiet.elapsed() > quietMilliseconds;
        },
        milliseconds);
}

} // namespace corvelle::test
