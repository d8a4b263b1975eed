#pragma once

#include <QList>
#include <QString>

#include <memory>

namespace halvex {
class TagEditor;
} // namespace halvex

namespace corvelle {

// What the selected files let a command do: a file ExifTool cannot write (an MP3, a WAV, ...)
// takes no edit, a file of a kind without an EXIF block (a movie, a song, a sidecar) no EXIF
// edit. A command that none of the selection can take is off, and says why with these reasons.
// A folder takes both: its files are acted on.
class SelectedFileRules {
public:
    using Editors = QList<std::shared_ptr<halvex::TagEditor>>;

    static bool isWritable(const halvex::TagEditor& editor);
    static bool holdsExif(const halvex::TagEditor& editor);

    // The editors of `editors` that are writable, in order.
    static Editors writable(const Editors& editors);

    // Why a command that writes can act on none of `editors`, naming their kinds of file; empty
    // when one is writable, or when there are none.
    static QString noneWritableReason(const Editors& editors);
    // Why an EXIF command can act on none of `editors`; empty when one holds EXIF, or when there
    // are none.
    static QString noExifReason(const Editors& editors);
};

} // namespace corvelle
