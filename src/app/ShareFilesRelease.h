#pragma once

namespace corvelle {

// Files that the program still reads on a network share, or on another file system served by a
// program of its own (FUSE), when it ends: a thumbnail being made of a movie far away. The
// system closes such files one after another as the process ends, each close a round trip to
// the share, and a slow share would hold the end of the program for seconds a file. They are
// let go of here at once, all together: each is replaced by an empty file that reads as its end,
// so that whatever still reads it stops, and the round trips of their closing run side by side
// on threads nobody waits for. Files opened for writing are left alone.
class ShareFilesRelease {
public:
    // Meant for the last moments of the program.
    static void letGo();
};

} // namespace corvelle
