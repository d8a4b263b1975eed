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

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <exception>
#include <mutex>
#include <string>
#include <string_view>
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
        // Looked up by its name once, here: the demuxer and the thumbnailer (which looks at the
        // file once more when it is done, stopped or not) reach it through the descriptor's own
        // name, which asks the file's disk for no name again.
        // Not held up by a pipe put under the name since it was looked at.
        const int descriptor = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (descriptor < 0) {
            avformat_free_context(format);
            return 0;
        }
        struct Descriptor {
            int descriptor;
            ~Descriptor() { ::close(descriptor); }
        } opened {descriptor};
        const std::string byDescriptor = "/proc/self/fd/" + std::to_string(descriptor);
        struct stat status {};
        const std::string name = ::lstat(byDescriptor.c_str(), &status) == 0 ? byDescriptor : std::string(path);
        // Freed on failure by the call itself.
        if (avformat_open_input(&format, name.c_str(), nullptr, nullptr) != 0)
            return 0;
        struct Closing {
            AVFormatContext** format;
            ~Closing() { avformat_close_input(format); }
        } closing {&format};
        // A picture under a movie's name (another program may have put one there since the file
        // was read) is no movie: the thumbnailer's look for its streams crashes on it.
        const char* demuxer = format->iformat ? format->iformat->name : "";
        const std::string_view kind(demuxer ? demuxer : "");
        if (kind == "image2" || (kind.size() > 5 && kind.substr(kind.size() - 5) == "_pipe"))
            return 0;
        std::vector<uint8_t> pixels;
        const ffmpegthumbnailer::VideoFrameInfo frame = thumbnailer.generateThumbnail(name, Rgb, pixels, format);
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
