#pragma once

#include "engine/ostrak/TagName.h"

#include <optional>

namespace halvex {

class TagEditor;

// The one rule of what an editor may stage: an edit that a save can write into its file. The
// file's kind must hold the tag (TagFamilies: a sidecar holds no QuickTime atoms, a movie no JFIF
// header) and ExifTool must write it there: not into a kind of file it only reads (an MP3), nor a
// tag it only reads (a movie's major brand). TagEditor asks it of every edit, whatever the road
// (an import, a paste, a clear, a preset, a typed value), and names the edits it refuses to the
// edition (EditionManager::refuse), so that they are told at once rather than left unsaved by
// every save.
class StagingRule {
public:
    enum class Refusal { fileNotWritable, tagNotWritable, notHeld };

    // Why an edit of the tag could not be saved into the editor's file; none when it can. A
    // folder takes every tag ExifTool writes, for the files in it.
    static std::optional<Refusal> refusal(const TagEditor& editor, const ostrak::TagName& tagName);
    static bool allows(const TagEditor& editor, const ostrak::TagName& tagName) { return !refusal(editor, tagName); }

    // ExifTool writes the tag: the tag database (ExifTool's own list) says so, or, for a
    // QuickTime tag named without its block ("QuickTime:Title"), one of the blocks a save writes
    // it into takes it. A tag the database does not know, ExifTool refuses to write.
    static bool isWritableTag(const ostrak::TagName& tagName);
};

} // namespace halvex
