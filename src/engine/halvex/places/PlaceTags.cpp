/*
 * Takes a snapshot of a file's place tags from its editor and answers from that alone. read()
 * keeps staged edits and stored values in separate maps; current() and numeric() let an edit win
 * over the stored value, while stored() passes over edits. Edits staged after read() do not show
 * in the snapshot.
 */
#include "engine/halvex/places/PlaceTags.h"

#include "engine/halvex/places/LocationFamilies.h"
#include "engine/halvex/tags/LocationTagNames.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tags/TagFamilies.h"

namespace halvex {

PlaceTags PlaceTags::read(const TagEditor& editor, bool withHoldable)
{
    PlaceTags place;
    place.folder_ = editor.isFolder();
    if (!place.folder_) {
        // By the name's extension first: the window asks this of every selected file to enable
        // its commands, and a look at the file would wait on a slow share.
        const std::optional<MediaType> type = TagFamilies::typeOf(editor);
        // For a folder the media type stays unset, which families() treats like an unknown type.
        if (type && !type->isFolder())
            place.mediaType_ = type;
    }
    place.prefersQuicktime_ = editor.prefersQuicktime();
    QList<ostrak::TagName> names = LocationTagNames::locationTagNames();
    // location() also reads this tag, and a tag not gathered here looks as if it had no value.
    names << locationfamilies::cameraDirection();
    for (const ostrak::TagName& name : std::as_const(names)) {
        if (std::optional<TagEdit> edit = editor.edit(name))
            place.edits_.insert(name, *edit);
        if (std::optional<TagValue> stored = editor.originalValue(name))
            place.stored_.insert(name, *stored);
        // Without withHoldable the set stays empty, which then says nothing about what the file
        // can hold.
        if (withHoldable && TagFamilies::canHold(editor, name))
            place.holdable_.insert(name);
    }
    return place;
}

std::optional<QString> PlaceTags::current(const ostrak::TagName& tagName) const
{
    // A staged edit answers even when it has no text, so a deletion hides the stored value instead
    // of falling through to it.
    if (const auto edit = edits_.constFind(tagName); edit != edits_.constEnd())
        return edit->text();
    if (const auto value = stored_.constFind(tagName); value != stored_.constEnd())
        return value->text();
    return std::nullopt;
}

std::optional<QString> PlaceTags::numeric(const ostrak::TagName& tagName) const
{
    // An edit gives its text as staged and only a stored value its numeric form, so callers such
    // as angle() may get either.
    if (const auto edit = edits_.constFind(tagName); edit != edits_.constEnd())
        return edit->text();
    if (const auto value = stored_.constFind(tagName); value != stored_.constEnd())
        return value->numericText();
    return std::nullopt;
}

std::optional<TagValue> PlaceTags::stored(const ostrak::TagName& tagName) const
{
    if (const auto value = stored_.constFind(tagName); value != stored_.constEnd())
        return *value;
    return std::nullopt;
}

bool PlaceTags::isEdited(const ostrak::TagName& tagName) const
{
    return edits_.contains(tagName);
}

} // namespace halvex
