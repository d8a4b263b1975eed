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
    // Why a command that reads the files' EXIF thumbnails, or raw images' previews, can act on
    // none of `editors` (a folder row is none of them); empty when one can, or when there are none.
    static QString noExifThumbnailReason(const Editors& editors);
    static QString noRawPreviewReason(const Editors& editors);
    // Why a command that works on the files themselves, not on a folder row, can act on none of
    // `editors`; empty when one is a file, or when there are none.
    static QString onlyFoldersReason(const Editors& editors);
    // Why a command that writes the files themselves can act on none of `editors`: each a folder
    // row, or of a kind ExifTool does not write.
    static QString noWritableFileReason(const Editors& editors);
};

} // namespace corvelle
