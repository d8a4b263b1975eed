#pragma once

#include "engine/halvex/places/PlaceTags.h"
#include "engine/ostrak/TagName.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace halvex {

class TagEditor;

// The edits a write of a place decides on, from the place the file holds (read once, as
// PlaceTags), in the order decided; staged into the file's editor at once.
class PlaceEdits {
public:
    explicit PlaceEdits(const PlaceTags& held) : held_(held) {}

    const PlaceTags& held() const { return held_; }

    // The value, or the deletion for none. A value the file holds already (the same text, or the
    // same number) drops the tag's staged edit instead, as StagedValues::stage() does.
    void stage(const ostrak::TagName& tagName, const std::optional<QString>& value);
    // The value as it is (a marker restores or clears the tag), as TagEditor::setValue() takes it.
    void set(const ostrak::TagName& tagName, const std::optional<QString>& value);
    // Drops the tag's staged edit.
    void restore(const ostrak::TagName& tagName);

    // Stages every edit into the editor, in order, as one edition; whether the editor changed.
    bool stageInto(TagEditor& editor) const;

private:
    const PlaceTags& held_;
    QList<std::pair<ostrak::TagName, std::optional<QString>>> edits_;
};

} // namespace halvex
