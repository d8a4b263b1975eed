#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <sys/stat.h>

namespace ostrak {

// The second file a write works on beside the user's: made as a plain copy where the file
// system has no second names, given what the file had before it takes the file's name, and found
// under the name the folder holds when the file was renamed in case only.
class CopiedFile {
public:
    // A plain copy of `from` as `to`, a name that must not exist yet, readable by the user alone
    // until it takes over. False with errno set when it could not be made whole.
    static bool copy(const QByteArray& from, const QByteArray& to);
    // The written copy takes what the file had: its owner where the user may give it, its
    // permission bits, and with `keepDate` its modification date, nanoseconds included. `copied`
    // is the copy as written; what it has already is left alone. True when anything was changed.
    static bool takeOver(const QByteArray& copy, const struct stat& copied, const struct stat& original, bool keepDate);
    // On a disk that does not tell upper from lower case, the name its folder holds for the file
    // when it differs from `path`'s in case only (the file was renamed so since it was opened);
    // none elsewhere. A name without letters, and a disk that tells case apart, cost one look.
    static std::optional<QString> nameHeldInCase(const QString& path);
};

} // namespace ostrak
