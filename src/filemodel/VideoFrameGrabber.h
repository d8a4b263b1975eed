#pragma once

#include <QImage>
#include <QString>

namespace corvelle {

// A still of a movie through libffmpegthumbnailer: a frame a tenth of the way in (the first
// frame when seeking fails), turned upright as the movie's track asks to be shown, with the
// movie's proportions. A file that carries an attached picture instead of video (an audio
// file's cover art) gives that picture.
class VideoFrameGrabber {
public:
    // The longer side is maximumPixelSize. Null when the file is not a regular file or holds
    // nothing to decode. Made for a job of a thumbnail queue, the file is read no further once
    // the job is no longer waited for (ThumbnailQueue::currentJobStopped()), and null then.
    static QImage frame(const QString& path, int maximumPixelSize);

    // Loads the decoder's library now, on a thread of its own, unless that was done already.
    // While a library loads, every thread the program starts waits for it (the system's loader
    // lock): a tenth of a second on an idle machine, seconds on a loaded one. Loaded as the first
    // movie is listed, it is there when the first still is asked for, and neither a save nor the
    // program's end waits for it then.
    static void loadDecoder();
};

} // namespace corvelle
