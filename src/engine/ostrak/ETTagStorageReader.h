#pragma once

#include "engine/ostrak/ExifToolMessage.h"
#include "engine/ostrak/TagName.h"
#include "engine/ostrak/TagRecordSet.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <atomic>
#include <memory>

namespace ostrak {

class ExifToolPool;

// Reads the tags of files through the ExifTool pool: every tag with its family-1 group and
// copy number, printed and numeric value and description (duplicates kept, QuickTime dates
// as UTC, XMP structures whole). Binary values are left out and fetched on demand.
//
// Safe to use from any thread.
class ETTagStorageReader {
public:
    explicit ETTagStorageReader(ExifToolPool& pool);
    ETTagStorageReader();
    // Reads whose caller may stop waiting: once `cancelled` is set, the requests still queued
    // never run and those running are stopped (ExifToolRequest::cancelled).
    ETTagStorageReader(ExifToolPool& pool, std::shared_ptr<const std::atomic<bool>> cancelled);

    // The options of a read.
    static QStringList readArguments();
    // Whether a read gives files a value in this tag of the file system (System:FileName): ExifTool
    // gives the others of that group (System:BaseName, System:FileUserID) only when asked by name.
    // True for every tag of another group.
    static bool readsSystemTag(const TagName& tagName);

    // One set per path, in the order given. Files are read in chunks spread over the pool's
    // processes. A file that cannot be read gets an error naming it and the reason; the others
    // are read all the same.
    QList<TagRecordSet> read(const QStringList& paths) const;
    // The same in one request to one process, for a caller that spreads its own batches over
    // the pool (a request per file costs ExifTool more than a file more in a request).
    QList<TagRecordSet> readTogether(const QStringList& paths) const;

    // The bytes of one binary tag ("PreviewImage", "ThumbnailImage", "CoverArt", or with a
    // group: "IFD1:ThumbnailImage"). Empty when the file has no such tag; `error` is set when
    // the file could not be read.
    QByteArray readBinary(const QString& path, const QString& tagName, ExifToolMessage* error = nullptr) const;

private:
    // One set per path of `paths`, read in `chunks` of their absolute paths, each path once.
    QList<TagRecordSet> readInChunks(const QStringList& paths, const QList<QStringList>& chunks) const;
    // Each path once, made absolute, in the order first given.
    static QStringList distinctFiles(const QStringList& paths);
    QList<TagRecordSet> readChunks(const QList<QStringList>& chunks) const;

    ExifToolPool& pool_;
    std::shared_ptr<const std::atomic<bool>> cancelled_;
};

} // namespace ostrak
