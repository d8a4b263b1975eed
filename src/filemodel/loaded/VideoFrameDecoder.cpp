// The movie decoder, in a library of its own that the program loads when it first needs a
// movie's still: libffmpegthumbnailer brings more than a hundred libraries with it, which
// would otherwise all be loaded and bound at every start. Plain C calls, so that the program
// and this library share no C++ types.
#include "filemodel/loaded/VideoFrameDecoder.h"

#include <libffmpegthumbnailer/videothumbnailer.h>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/log.h>
}

#include <exception>
#include <mutex>
#include <string>
#include <vector>

extern "C" __attribute__((visibility("default"))) int
corvelle_video_frame(const char* path, int maximumPixelSize, CorvelleVideoFrameReceiver receive, void* context,
                     CorvelleVideoFrameStop stopped)
{
    // Damaged and odd files are common in a folder of media; they give no frame, and the
    // decoder's complaints about them would only flood the log.
    static std::once_flag quiet;
    std::call_once(quiet, [] { av_log_set_level(AV_LOG_FATAL); });
    try {
        ffmpegthumbnailer::VideoThumbnailer thumbnailer(maximumPixelSize, false, true, 8, false);
        thumbnailer.setLogCallback([](ThumbnailerLogLevel, const std::string&) {});
        // The file is opened here, so that the demuxer asks `stopped` before each read of it: a
        // still nobody waits for any more reads nothing more of a disk that answers late.
        AVFormatContext* format = avformat_alloc_context();
        if (!format)
            return 0;
        struct Stop {
            CorvelleVideoFrameStop stopped;
            void* context;
        } stop {stopped, context};
        if (stopped)
            format->interrupt_callback = {[](void* opaque) {
                                              const auto* given = static_cast<const Stop*>(opaque);
                                              return given->stopped(given->context);
                                          },
                                          &stop};
        if (stopped && stopped(context)) {
            avformat_free_context(format);
            return 0;
        }
        // Freed on failure by the call itself.
        if (avformat_open_input(&format, path, nullptr, nullptr) != 0)
            return 0;
        struct Closing {
            AVFormatContext** format;
            ~Closing() { avformat_close_input(format); }
        } closing {&format};
        std::vector<uint8_t> pixels;
        const ffmpegthumbnailer::VideoFrameInfo frame = thumbnailer.generateThumbnail(std::string(path), Rgb, pixels, format);
        if (stopped && stopped(context))
            return 0;
        const long stride = long(frame.width) * 3;
        if (frame.width < 1 || frame.height < 1 || long(pixels.size()) < stride * frame.height)
            return 0;
        receive(context, pixels.data(), frame.width, frame.height, int(stride));
        return 1;
    } catch (const std::exception&) {
        // Not a movie, or a damaged one.
        return 0;
    }
}
