#pragma once

#include "engine/halvex/kit/TaskMessage.h"
#include "engine/ostrak/TagName.h"
#include "engine/ostrak/TagStream.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace halvex {
class TagEditor;
} // namespace halvex

namespace corvelle {

// What the selected files hold of one group of tags (a block such as EXIF, a location family)
// for a command that clears, deletes, restores or copies the group. The command is off when no
// selected file holds anything it could act on, and says why; over a selection some files of
// which hold nothing for it, it acts on the others and names each one it left, with the reason.
// Only what the file list read is looked at, never the files again: a rule runs at each
// validation of the menus.
class HeldTagsRule {
public:
    using Editors = QList<std::shared_ptr<halvex::TagEditor>>;
    enum class Use {
        // Stages the deletion of the tags: a value held, or an edit that added one.
        clear,
        // Deletes the block from the file at once: a tag the file holds as read.
        remove,
        // Drops the unsaved edits of the tags.
        restore,
        // Copies the values held.
        copy,
    };
    // Selections this large are not looked at file by file: the command acts and names what it
    // left.
    static constexpr int largeSelection = 100;

    // The tags of the streams (all of them: every stream), named in messages by the text of
    // `labelKey` ("EXIF tags").
    static HeldTagsRule ofStreams(const QList<ostrak::TagStream>& streams, const QString& labelKey, Use use);
    // The named tags.
    static HeldTagsRule ofNames(const QList<ostrak::TagName>& names, const QString& labelKey, Use use);

    Use use() const { return use_; }
    // Whether the editor's file gives the command something to do. A folder row does: its files
    // are for the command to judge.
    bool isHeldBy(const halvex::TagEditor& editor) const;
    // Why the command can act on none of `editors`; empty when one holds something for it, when
    // there are none, or for a large selection.
    QString offReason(const Editors& editors) const;
    // What tells that the command left the editor's file; none when it holds something for it.
    std::optional<halvex::TaskMessage> leftMessage(const halvex::TagEditor& editor) const;
    // What tells of each of `editors` the command leaves, in list order; nothing when none of
    // them holds anything for it (the command had nothing to act on).
    QList<halvex::TaskMessage> leftMessages(const Editors& editors) const;
    // The title of the alert naming the files a copy took nothing from.
    static QString copyLeftFilesText(qsizetype count);

private:
    HeldTagsRule(const QList<ostrak::TagStream>& streams, const QList<ostrak::TagName>& names, const QString& labelKey,
                 Use use);

    QList<ostrak::TagStream> streams_;
    QList<ostrak::TagName> names_;
    bool byStreams_ = true;
    QString labelKey_;
    Use use_;
};

} // namespace corvelle
