#pragma once

#include "engine/halvex/tags/TagEditorList.h"
#include "engine/ostrak/TagName.h"
#include "engine/ostrak/TagStream.h"
#include "sectionkit/HeldTagsRule.h"

#include <QList>

#include <optional>

namespace corvelle {

class EditorWindowController;

// A copy of a group of tags (a block, the chosen streams, a section, the selected or displayed
// rows) from the files onto the tag pasteboard, as an edition task. Once done it tells over the
// window what the copy could not take: that it found no value at all, the binary tags it left
// (a cover, a thumbnail), and, for a group with a held-tags rule, each file that gave nothing.
class TagGroupCopy {
public:
    // Copies the tags of `streams` (with `byStreams`) or the `names`.
    static void queue(EditorWindowController& controller, const halvex::TagEditorList& editors,
                      const QList<ostrak::TagStream>& streams, const QList<ostrak::TagName>& names, bool byStreams,
                      const std::optional<HeldTagsRule>& rule);
};

} // namespace corvelle
