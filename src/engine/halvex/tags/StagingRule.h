#pragma once

#include "engine/halvex/kit/MediaType.h"
#include "engine/halvex/tags/ValueProblem.h"
#include "engine/ostrak/TagName.h"

#include <QStringList>

#include <optional>

namespace halvex {

class TagEditor;

// The one rule of what an editor may stage: an edit that a save can write into its file. The
// file's kind must hold the tag (TagFamilies: a sidecar holds no QuickTime atoms, a movie no JFIF
// header) and ExifTool must write it there: not into a kind of file it only reads (an MP3), nor a
// tag it only reads (a movie's major brand). TagEditor asks it of every edit, whatever the road
// (an import, a paste, a clear, a preset, a typed value), and names the edits it refuses to the
// edition (EditionManager::refuse), so that they are told at once rather than left unsaved by
// every save. The value is judged too (ValueProblem): one that the tag's type cannot hold exactly as
// shown is refused the same way, whatever the road brought it.
class StagingRule {
public:
    enum class Refusal { fileNotWritable, tagNotWritable, notHeld };

    // Why an edit of the tag could not be saved into the editor's file; none when it can. A
    // folder takes the tags ExifTool writes that one of the files in it has room for, and none
    // when every file in it is of a kind ExifTool only reads.
    static std::optional<Refusal> refusal(const TagEditor& editor, const ostrak::TagName& tagName);
    static bool allows(const TagEditor& editor, const ostrak::TagName& tagName) { return !refusal(editor, tagName); }
    // The files of a folder editor that no edit of it reaches, as far as they are known: those of
    // kinds ExifTool does not write (an MP3). A save leaves them; staging names each at once, as
    // it names such a file opened alone. None for a file's editor.
    static QStringList filesLeft(const TagEditor& editor);

    // ExifTool writes the tag: the tag database (ExifTool's own list) says so, or, for a
    // QuickTime tag named without its block ("QuickTime:Title"), one of the blocks a save writes
    // it into takes it. A tag the database does not know, ExifTool refuses to write.
    static bool isWritableTag(const ostrak::TagName& tagName);

    // A tag of a group ExifTool numbers per occurrence (Track1:TrackCreateDate, Track2:...): the
    // window shows all its occurrences in one row (Track#:TrackCreateDate) that cannot be edited,
    // so the roads that carry a file's tags into others (a copy and paste, an import from another
    // file) leave it where it is, as they leave every other tag that cannot be edited. Changes
    // made to every occurrence at once (a shift of all dates) still reach it.
    static bool isNumberedOccurrence(const ostrak::TagName& tagName);

    // Why `values` (an edit's items; none deletes) cannot be staged into the tag of the editor's
    // file: the type's rules first, then ExifTool itself for the file's kind (ValueJudge). A
    // folder's editor is judged for each kind of file that can hold the tag.
    static std::optional<ValueProblem> judge(const TagEditor& editor, const ostrak::TagName& tagName,
                                             const std::optional<QStringList>& values);
    // The same for files of the given types (a write at once into several files). Types without a
    // sample of their kind keep the type's rules alone.
    static std::optional<ValueProblem> judge(const QList<MediaType>& types, const ostrak::TagName& tagName,
                                             const std::optional<QStringList>& values);

    // An edit a road is about to stage into an editor's file.
    struct Planned {
        const TagEditor* editor = nullptr;
        ostrak::TagName tagName;
        QStringList values;
    };
    // Has ExifTool judge at once the values a road is about to stage into many files (one request
    // per sample, not one per value, and the edits of one editor in one write: ValueJudge::prepare),
    // so that each staging then finds its verdict made. Edits that the rule refuses before any trial, and values the file already
    // shows, are left out. Only the speed of the staging that follows depends on it.
    static void judgeAtOnce(const QList<Planned>& edits);

    // The values as they are staged: a number, date or choice without the spaces around it, as
    // the row shows it (" 7 " is "7").
    static std::optional<QStringList> staged(const ostrak::TagName& tagName, const std::optional<QStringList>& values);

    // Why `values` (an edit's items; none deletes) cannot be staged into the tag, judged by the
    // type of the tag a save writes; none when they can.
    static std::optional<ValueProblem> valueProblem(const ostrak::TagName& tagName, const std::optional<QStringList>& values);
    // The database's item for the tag as a save writes it: for a QuickTime tag named without its
    // block, the first block that takes it. None for a tag the database does not know.
    static std::optional<ostrak::TagItem> writtenItem(const ostrak::TagName& tagName);
};

} // namespace halvex
