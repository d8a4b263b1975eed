#pragma once

#include "engine/ostrak/ExifToolResult.h"
#include "engine/ostrak/TagRecordSet.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace ostrak {

class ExifToolPool;

// A save's write tried in a small file of the same kind held in memory by the tag reader, and the
// written tags read back at once as a read of the file shows them: ExifTool's own answer to what
// a value becomes in that kind of file, with nothing written to disk. The samples (a few KB each,
// made by resources/engine/samples/make-samples.sh) hold the blocks a save writes into.
//
// A write of short plain ASCII texts into text tags (dates, positions, titles) the tag reader
// answers from ExifTool's own conversions, without writing the sample: the new values set up,
// the values the file would hold read through the tag's read conversions. It does so for a kind
// of write (sample, options, tags) only once it has found that answer equal to the written one.
//
// Safe to use from any thread.
class ValueTrial {
public:
    struct Outcome {
        // False when nothing could be tried: no sample of the kind, or no tag reader to try it
        // (ExifToolTrialUnavailableError) or it did not answer. Then nothing below is known.
        bool tried = false;
        // ExifTool's "Error:" and "Warning:" lines, without their prefix and the sample's name.
        QStringList errors;
        QStringList warnings;
        // The written tags as read back; none when the write failed.
        std::optional<TagRecordSet> readBack;
    };

    // `pool` null: ExifToolPool::shared().
    explicit ValueTrial(ExifToolPool* pool = nullptr);

    // Whether a file type (ExifTool's name: "MP4", "JPEG", "XMP") has a sample, its own or that
    // of a kind holding the same blocks (sampleTypeFor).
    static bool hasSample(const QString& fileType);
    // The type whose sample judges files of the type: its own, or one of a kind that holds the
    // same blocks (an EXV sidecar or a Photoshop file holds a JPEG's EXIF, IPTC and XMP; a raw
    // EXIF file a TIFF's IFDs; an M4V the atoms of an MP4). Empty when none does.
    static QString sampleTypeFor(const QString& fileType);
    // The sample's bytes; empty for a type without one.
    static QByteArray sample(const QString& fileType);

    // Tries `writeArguments` (a save's options and tag assignments, no files) in the type's sample.
    Outcome run(const QString& fileType, const QStringList& writeArguments) const;
    // Tries each write of `writes` on its own in the type's sample, all in one request to the tag
    // reader (the sample sent once): an outcome per write, in order.
    QList<Outcome> runMany(const QString& fileType, const QList<QStringList>& writes) const;

private:
    // The sample's resource name ("sample.mp4"); empty for a type without one.
    static QString sampleName(const QString& fileType);

    ExifToolPool* pool_;
};

} // namespace ostrak
