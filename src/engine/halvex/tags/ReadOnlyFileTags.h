#pragma once

#include "engine/ostrak/TagName.h"

#include <QHash>
#include <QString>

#include <optional>

namespace halvex {

class TagEditor;

// The tags of a file ExifTool reads but cannot write (an MP3): such a file rarely holds the tags
// the window names (ItemList:Title), but holds the same values in tags of its own kind
// (ID3v2_3:Title). Its tag stands in for a named one when it has the same name, or the name its
// kind gives the same thing (an ID3 Picture for a Cover Art). What stands in is only shown.
class ReadOnlyFileTags {
public:
    // No tags: nothing stands in.
    ReadOnlyFileTags() = default;
    // The tags of the editor's file when ExifTool cannot write its type; none for a folder, a
    // writable file, or a file of no known type.
    static ReadOnlyFileTags of(const TagEditor& editor);
    // The tags of the editor's file, whatever its type.
    explicit ReadOnlyFileTags(const TagEditor& editor);

    bool isEmpty() const { return tags_.isEmpty(); }
    // The file's tag that stands in for `tagName`: the first one of the file, in storage order,
    // of the same name or of a name of the same thing. Tags that describe the file (its size,
    // ExifTool's own, those ExifTool works out) never stand in. None when there is no such tag.
    std::optional<ostrak::TagName> standIn(const ostrak::TagName& tagName) const;

private:
    QHash<QString, ostrak::TagName> tags_;
};

} // namespace halvex
