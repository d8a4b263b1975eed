#pragma once

#include "engine/ostrak/WriteStop.h"

#include <QStringList>

#include <atomic>
#include <chrono>
#include <memory>

namespace ostrak {

// One ExifTool command: options and tag arguments, then the files it works on.
// Files are kept apart from the options so that each is passed as an absolute path and a
// file name can never be taken for an option.
struct ExifToolRequest {
    QStringList arguments;
    QStringList files;
    // Past this the process is killed and replaced; only this request fails.
    std::chrono::milliseconds timeout = std::chrono::seconds(60);
    // The read of every tag (ETTagStorageReader::readArguments() and files alone): the pool gives
    // it to its tag reader, which answers exactly as ExifTool would, for less.
    bool readsEveryTag = false;
    // A save's write (its options and tag assignments, -overwrite_original, the files): the pool
    // gives it to its tag reader too, which writes through ExifTool's library as ExifTool would,
    // without a second process; a write the reader does not take goes to ExifTool.
    bool writesEdits = false;
    // A trial of a save's write in a sample held in memory (ValueTrial): only the tag reader
    // takes it; without one it fails as an invalid request ("ExifToolTrialUnavailableError").
    bool triesWrite = false;
    // Several of a save's writes, each its own arguments and file (ExifToolWriter::writeApart()):
    // only the tag reader takes it; without one, or refused by it, it fails as an invalid request
    // ("ExifToolWriteApartUnavailableError") before anything was written.
    bool writesApart = false;
    // Set by the caller once no one waits for the answer (the work was cancelled or given up
    // on): a request still queued never runs, and a running one's process is killed at once, so
    // that it changes nothing more (the pool starts a fresh process for the next request). The
    // request then fails as cancelled.
    std::shared_ptr<const std::atomic<bool>> cancelled;
    // A write of copies beside the user's files (ExifToolWriter): cancelled as above once this
    // program stops writing there (WriteStop), its process killed at that moment.
    bool writesFiles = false;

    bool isCancelled() const { return (cancelled && cancelled->load()) || (writesFiles && WriteStop::isStopped()); }
};

} // namespace ostrak
