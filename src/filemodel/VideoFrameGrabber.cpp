#include "filemodel/VideoFrameGrabber.h"

#include "filemodel/ThumbnailQueue.h"
#include "filemodel/loaded/VideoFrameDecoder.h"

#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

#include <atomic>
#include <thread>

#include <dlfcn.h>

namespace corvelle {

namespace {

// The decoder's call, its library loaded at the first still asked for; null when it cannot be
// loaded (said once in the log). dlopen() is called from here so that it searches this
// library's own run path, where the program's libraries are.
CorvelleVideoFrameFunction decoder()
{
    static const CorvelleVideoFrameFunction function = [] {
        void* library = dlopen(CORVELLE_VIDEO_FRAME_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        void* symbol = library ? dlsym(library, CORVELLE_VIDEO_FRAME_FUNCTION) : nullptr;
        if (!symbol)
            qWarning("Movie stills are not shown: %s", dlerror());
        return reinterpret_cast<CorvelleVideoFrameFunction>(symbol);
    }();
    return function;
}

} // namespace

QImage VideoFrameGrabber::frame(const QString& path, int maximumPixelSize)
{
    // A still no longer waited for asks nothing more of the file's disk.
    if (ThumbnailQueue::currentJobStopped())
        return {};
    // A pipe or a device would block the demuxer, or never end.
    const QFileInfo info(path);
    if (maximumPixelSize < 1 || !info.isFile())
        return {};
    const CorvelleVideoFrameFunction decode = decoder();
    if (!decode)
        return {};
    QImage image;
    const auto receive = [](void* context, const unsigned char* rgb, int width, int height, int stride) {
        *static_cast<QImage*>(context) = QImage(rgb, width, height, stride, QImage::Format_RGB888).copy();
    };
    // Absolute, so that no part of the name can pass for a protocol ("clip:1.mp4").
    const auto stopped = [](void*) { return int(ThumbnailQueue::currentJobStopped()); };
    if (stopped(nullptr))
        return {};
    if (!decode(QFile::encodeName(info.absoluteFilePath()).constData(), maximumPixelSize, receive, &image, stopped))
        return {};
    return image;
}

void VideoFrameGrabber::loadDecoder()
{
    static std::atomic_flag started;
    if (started.test_and_set())
        return;
    std::thread([] { decoder(); }).detach();
}

} // namespace corvelle
