#pragma once

namespace corvelle {

// The end of the process once main()'s objects are gone.
//
// Threads may still be inside a call on a share that answers late: the save's hidden copies,
// a picture read for a thumbnail. Each goes on when its call returns, at any moment. A normal
// exit would now destroy the toolkit's shared state and unload the libraries under them, so a
// late return could crash the program it just left. Nothing is destroyed instead: the settings
// still on their way reach their files, buffered output is written, and the system ends the
// process with the threads still in it.
class ProgramEnd {
public:
    [[noreturn]] static void leave(int code);
};

} // namespace corvelle
