#pragma once

#include "engine/ostrak/TagName.h"
#include "engine/ostrak/TagStream.h"
#include "sectionkit/HeldTagsRule.h"

#include <QList>

#include <memory>
#include <optional>

namespace halvex {
class TagEditor;
} // namespace halvex

namespace corvelle {

class EditorWindowController;

// The restore, clear or copy of a group of tags (a block, the chosen streams, every stream, a
// section, the selected or displayed rows) in files, as an edition task over the files given.
class TagGroupEdition {
public:
    enum class Operation { restore, clear, copy };
    using Editors = QList<std::shared_ptr<halvex::TagEditor>>;

    // What the operation over the streams needs a file to hold: a value to clear or copy, an
    // unsaved edit to restore; labelled after the block when there is one stream.
    static std::optional<HeldTagsRule> heldRule(Operation operation, const QList<ostrak::TagStream>& streams);

    // Acts on the tags of `streams` (with `byStreams`) or on the `names`, in every file. A copy
    // with `byStreams` names over the window the files that gave nothing.
    static void queue(EditorWindowController& controller, Operation operation, const Editors& editors,
                      const QList<ostrak::TagStream>& streams, const QList<ostrak::TagName>& names, bool byStreams);
    // Restores or clears the streams' tags in each file that holds something for it, and names
    // each file left over the window. A file ExifTool cannot write is refused tag by tag.
    static void queueReported(EditorWindowController& controller, Operation operation, const Editors& editors,
                              const QList<ostrak::TagStream>& streams);
};

} // namespace corvelle
