#pragma once

#include "engine/ostrak/ExifToolMessage.h"

#include <QString>

#include <optional>

namespace ostrak {

struct ExifToolResult;

// Why a file could not be read or written, in plain words the user can act on. The reason is a
// message that completes a sentence naming the file ("“a.mov” was not saved: REASON"), so that
// opening, reloading, saving and sidecar work all say the same of the same cause.
//
// The system's error code decides where there is one. ExifTool only says that it could not open,
// read or write a file; its line is looked into (the file and its folder asked again for the
// system's reason) and kept as the reason's detail, never as its text.
class FileFailure {
public:
    enum class Access { reading, writing };

    // The reason an errno gives, for `file` (a full disk names its mount point).
    static ExifToolMessage reasonOfError(int error, const QString& file);
    // The reason of another program's change of the file since it was read.
    static ExifToolMessage changedReason();
    // The reason of a file whose disk or share did not answer in time (FileSystemWait).
    static ExifToolMessage notAnsweringReason();

    // The reason behind one of ExifTool's lines about `file` ("Error: Error opening file - PATH",
    // "Warning: GetFileTime error for 'PATH' - PATH"), with the line as its detail; none when the
    // line is not about reaching or writing the file (a damaged file, a refused value).
    static std::optional<ExifToolMessage> reasonOfLine(const QString& line, const QString& file, Access access);

    // The reason a command failed on `file`: the reason of its first line about the file system,
    // else its error lines in ExifTool's words without their "Error:" prefix and the file's name,
    // else ours when it did not finish.
    static ExifToolMessage reasonOfResult(const ExifToolResult& result, const QString& file, Access access);

    // ExifTool's line without its "Error: " or "Warning: " and without " - FILE" at its end.
    static QString plainLine(const QString& line, const QString& file);

    // The errno the file system gives now for `file` (its folder too when writing); 0 when it
    // gives none.
    static int probe(const QString& file, Access access);
};

} // namespace ostrak
