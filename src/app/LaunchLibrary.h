#pragma once

#include "engine/halvex/kit/LibraryError.h"
#include "engine/halvex/libraries/LibraryLoader.h"

#include <QList>
#include <QString>

#include <functional>

namespace corvelle {

// One stored library of the tag engine as start-up loads it: how it is read (away from the
// window) and handed over to its manager (with what goes before and after), the key family of
// the alert shown when it cannot be read, and how it starts afresh. The hand-over and reset()
// throw halvex::LibraryError naming the file and the reason.
class LaunchLibrary {
public:
    QString identifier;
    QString alertStem;
    // On the main thread, before reading: the manager waits for the stored library, and keeps
    // what is added meanwhile.
    std::function<void()> beginLoading;
    // Reads the stored file, on any thread; answers its hand-over to the manager, to run on
    // the main thread.
    halvex::LibraryLoader::Read read;
    // Empties the library and stores it; the unreadable file is kept aside first, never lost.
    std::function<void()> reset;

    // Thrown by a hand-over when the library loaded but the save asked for while it loaded
    // failed: what was added meanwhile stays in the library, unsaved.
    struct SaveFailure {
        halvex::LibraryError error;
    };

    // Reads and hands over at once, on the main thread.
    void load() const { read()(); }

    // Tag sets, presets, keywords, remote profiles, locations.
    static QList<LaunchLibrary> inLaunchOrder();
};

} // namespace corvelle
