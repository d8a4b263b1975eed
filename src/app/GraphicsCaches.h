#pragma once

namespace corvelle {

// Keeps the drawing of the program off the disk: a movie's frames are turned into pictures on
// the processor rather than through the graphics driver, and neither the toolkit nor the driver
// keeps its compiled shaders in the user's cache folder. On a full disk a driver's cache file
// mapped into memory takes the program down (SIGBUS) at its first write; a frame on the processor
// needs no cache. Called before the application object is made; a value the user set in the
// environment is kept.
class GraphicsCaches {
public:
    static void keepOffDisk();
};

} // namespace corvelle
