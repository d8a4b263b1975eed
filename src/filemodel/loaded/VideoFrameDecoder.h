#pragma once

// The calls of the movie decoder library (libcorvelle_videoframes.so), loaded on first use.
extern "C" {

// Handed the still's RGB pixels, rows `stride` bytes apart; they are the caller's only during
// the call.
typedef void (*CorvelleVideoFrameReceiver)(void* context, const unsigned char* rgb, int width, int height, int stride);

// Answers non-zero once the decoder is to read no more of the file.
typedef int (*CorvelleVideoFrameStop)(void* context);

// Decodes a still of the movie at `path` (a local path in the file system's encoding), its
// longer side `maximumPixelSize`, and hands it to `receive`: 1 then, 0 when the file gives none.
// `stopped` (may be null) is asked before each read of the file: once it answers non-zero the
// file is read no further and the call gives none.
typedef int (*CorvelleVideoFrameFunction)(const char* path, int maximumPixelSize, CorvelleVideoFrameReceiver receive,
                                          void* context, CorvelleVideoFrameStop stopped);

#define CORVELLE_VIDEO_FRAME_LIBRARY "libcorvelle_videoframes.so"
#define CORVELLE_VIDEO_FRAME_FUNCTION "corvelle_video_frame"
}
