#pragma once

#include "engine/halvex/kit/MediaType.h"
#include "engine/ostrak/TagName.h"

#include <QString>

#include <optional>

namespace halvex {

class TagEditor;

// The metadata blocks a tag lives in, as far as which files can hold it goes: EXIF, XMP,
// QuickTime atoms and IPTC. A write into a block the file's format has no room for would change
// nothing in the file.
class TagFamilies {
public:
    enum class Family { exif, xmp, quicktime, iptc };

    // The block of a tag, by its group; none for the groups no format question applies to
    // (the file system's, composite tags, ...).
    static std::optional<Family> familyOf(const ostrak::TagName& tagName);
    // Whether files of the type can hold the block; none for a type not known.
    static std::optional<bool> typeCanHold(const MediaType& type, Family family);
    // Whether a write of the tag can reach the editor's file: its type can hold the tag's
    // block, or the file holds the tag already. A folder takes what one of the files a save
    // writes to takes (everything when it holds none); unknown types take everything. A
    // movie, a song or an XMP sidecar holds no block but those four: not a photo's JFIF header,
    // Photoshop resources, ICC profile or maker notes.
    static bool canHold(const TagEditor& editor, const ostrak::TagName& tagName);
    // The type of the editor's file as the editor judged it when it was made, read or moved (by
    // its name's extension, else by its content): no look at the disk. None for a folder editor.
    static std::optional<MediaType> typeOf(const TagEditor& editor);
    // Whether the group is one of a movie's tracks ("Track2").
    static bool isTrackGroup(const QString& group);
    // Whether the tag is one of the fields of a movie's header or of its tracks' headers
    // ("QuickTime:CreateDate", "Track2:MediaCreateDate"), whatever ExifTool's copy number.
    static bool isMovieHeader(const ostrak::TagName& tagName);
    // A deletion of the tag is what the file holds: the tag is absent, or it is a movie header's
    // or track's date, a field every such file has, which ExifTool clears by writing zero (an
    // unset date) rather than by removing it, and it is unset.
    static bool holdsDeletion(const ostrak::TagName& tagName, const std::optional<QString>& storedText);
};

} // namespace halvex
