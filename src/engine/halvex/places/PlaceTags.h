#pragma once

#include "engine/halvex/kit/MediaType.h"
#include "engine/halvex/tags/TagEdit.h"
#include "engine/halvex/tags/TagValue.h"
#include "engine/ostrak/TagName.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <optional>

namespace halvex {

class TagEditor;

// The tags of a file's place (every location tag and the camera's direction), with its staged
// edits, read from its editor at once: the one value that the reads of a place and the decisions
// of a write are made from, so that a write reads the file once and stages once (PlaceEdits).
class PlaceTags {
public:
    // The place the editor holds now. With `withHoldable`, also which of the location tags a
    // write can reach the file with (TagFamilies::canHold()), for a copy of another file's tags.
    static PlaceTags read(const TagEditor& editor, bool withHoldable = false);

    // The staged text when the tag is edited (none for a staged deletion), else the stored
    // printed value; none when absent. As TagEditor::currentValue().
    std::optional<QString> current(const ostrak::TagName& tagName) const;
    // The same in the stored form, before print conversion (StagedValues::numericValue()).
    std::optional<QString> numeric(const ostrak::TagName& tagName) const;
    // The value the file holds, edits aside.
    std::optional<TagValue> stored(const ostrak::TagName& tagName) const;
    bool isEdited(const ostrak::TagName& tagName) const;

    // The file's type; none for a folder or a file of unknown type.
    const std::optional<MediaType>& mediaType() const { return mediaType_; }
    bool isFolder() const { return folder_; }
    // The file keeps its orientation in QuickTime (a movie): its position is read there first.
    bool prefersQuicktime() const { return prefersQuicktime_; }
    // Whether a write of the location tag can reach the file; read with `withHoldable` only.
    bool canHold(const ostrak::TagName& tagName) const { return holdable_.contains(tagName); }

private:
    std::optional<MediaType> mediaType_;
    bool folder_ = false;
    bool prefersQuicktime_ = false;
    QHash<ostrak::TagName, TagEdit> edits_;
    QHash<ostrak::TagName, TagValue> stored_;
    QSet<ostrak::TagName> holdable_;
};

} // namespace halvex
