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

#include <cerrno>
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
        struct Stop {
            CorvelleVideoFrameStop stopped;
            void* context;
        } stop {stopped, context};
        if (stopped && stopped(context))
            return 0;
        // Looked up by its name and opened once, here: the demuxer reads through this descriptor
        // and the thumbnailer (which looks at the file once more when it is done, stopped or not)
        // reaches it through the descriptor's own name, so neither asks the file's disk for the
        // name again, nor opens the file anew after the still was given up on.
        // Not held up by a pipe put under the name since it was looked at.
        const int descriptor = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (descriptor < 0)
            return 0;
        struct Descriptor {
            int descriptor;
            ~Descriptor() { ::close(descriptor); }
        } opened {descriptor};
        struct stat status {};
        if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) || (stopped && stopped(context)))
            return 0;
        struct Source {
            int descriptor;
            off_t size;
            const Stop* stop;
        } source {descriptor, status.st_size, &stop};
        // The demuxer's reads and seeks, each asking `stopped` first: a still nobody waits for
        // any more reads nothing more of a disk that answers late.
        const auto read = [](void* opaque, uint8_t* buffer, int size) -> int {
            const auto* given = static_cast<const Source*>(opaque);
            if (given->stop->stopped && given->stop->stopped(given->stop->context))
                return AVERROR_EXIT;
            ssize_t count = 0;
            do
                count = ::read(given->descriptor, buffer, size_t(size));
            while (count < 0 && errno == EINTR);
            if (count < 0)
                return AVERROR(errno);
            return count == 0 ? AVERROR_EOF : int(count);
        };
        const auto seek = [](void* opaque, int64_t offset, int whence) -> int64_t {
            const auto* given = static_cast<const Source*>(opaque);
            if (whence & AVSEEK_SIZE)
                return given->size;
            const off_t position = ::lseek(given->descriptor, off_t(offset), whence & ~AVSEEK_FORCE);
            return position < 0 ? AVERROR(errno) : int64_t(position);
        };
        constexpr int bufferSize = 64 * 1024;
        auto* buffer = static_cast<unsigned char*>(av_malloc(bufferSize));
        AVIOContext* input = buffer ? avio_alloc_context(buffer, bufferSize, 0, &source, read, nullptr, seek) : nullptr;
        if (!input) {
            av_free(buffer);
            return 0;
        }
        // Freed last: the demuxer reads through it until it is closed.
        struct Input {
            AVIOContext* context;
            ~Input()
            {
                av_freep(&context->buffer);
                avio_context_free(&context);
            }
        } reading {input};
        AVFormatContext* format = avformat_alloc_context();
        if (!format)
            return 0;
        if (stopped)
            format->interrupt_callback = {[](void* opaque) {
                                              const auto* given = static_cast<const Stop*>(opaque);
                                              return given->stopped(given->context);
                                          },
                                          &stop};
        format->pb = input;
        format->flags |= AVFMT_FLAG_CUSTOM_IO;
        const std::string byDescriptor = "/proc/self/fd/" + std::to_string(descriptor);
        struct stat link {};
        const std::string name = ::lstat(byDescriptor.c_str(), &link) == 0 ? byDescriptor : std::string(path);
        // Freed on failure by the call itself; the name only names the file to the demuxer.
        if (avformat_open_input(&format, path, nullptr, nullptr) != 0)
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
