#pragma once

#include <QString>
#include <QStringList>

namespace corvelle::test {

class FuseMount;

// Movie files on a share of the test's own, as a user keeps clips on a network share.

// `count` copies of the fixture, named "clip-01.mp4", "clip-02.mp4"..., added to the share before
// it is mounted; their names, in order (none when the fixture cannot be read).
QStringList addClips(FuseMount& share, const QString& fixture, int count);

// Until the share has received no request for `quietMilliseconds` (what still works on it has
// ended), for `milliseconds` at the most, the events delivered meanwhile; whether it went quiet.
bool waitUntilQuiet(const FuseMount& share, int quietMilliseconds, int milliseconds);

} // namespace corvelle::test
