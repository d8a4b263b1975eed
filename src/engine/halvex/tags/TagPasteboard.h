#pragma once

#include "engine/halvex/kit/Coordinate.h"
#include "engine/ostrak/TagItem.h"
#include "engine/ostrak/TagName.h"

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace halvex {

class TagValueTableValueSet;

// The engine's store of copied tags (tag name to value) and of one copied text value, shared by
// the tag views, the Tags menu and the location actions.
//
// Thread-safe: copies write it inside tasks on the task thread while menus read it on the main
// thread; every read sees one whole copy.
//
// Ordering: a paste must read the pasteboard when its task runs, never when the paste action
// builds the task. Tasks run in the order they were added, so a copy queued before the paste has
// written the pasteboard by then, while a value read when the action runs may predate that copy
// (a cut queues its copy as a task too). pasteTextWhenRun() and pasteTagsWhenRun() make such a
// deferred read; the plain reads are for menu validation and for code already inside a task.
class TagPasteboard {
public:
    // A value is the tag's text, none for a tag without value, or a TagValueRestore or
    // TagValueClear marker.
    using CopiedTags = QHash<ostrak::TagName, std::optional<QString>>;

    // The one copied value: its text and, when it was copied from a list tag, its items kept
    // apart (an item may hold ", ", which the text cannot tell from two items). A picture
    // (cover art and the like) travels as "base64:" text of its bytes, marked as a picture: it
    // goes into picture tags only, as a text never goes into one.
    struct CopiedText {
        QString text;
        std::optional<QStringList> items;
        bool isPicture = false;
    };

    static TagPasteboard& shared();

    TagPasteboard() = default;
    TagPasteboard(const TagPasteboard&) = delete;
    TagPasteboard& operator=(const TagPasteboard&) = delete;

    // Replaces the copied tags as a whole.
    void setCopiedTags(const CopiedTags& tags);
    CopiedTags copiedTags() const;
    bool hasCopiedTags() const;

    // Replaces the copied text; the empty text is a text.
    void setText(const QString& text);
    // Replaces the copied text with a list's items; the text is the items joined with ", ".
    void setItems(const QStringList& items);
    // Replaces the copied text with a picture's bytes; no bytes is no picture (pasted, it
    // deletes one).
    void setPicture(const QByteArray& bytes);
    // The value a set of tags has in common: its items when a list tag gives them, else its
    // text, and the empty text when it has no value. Picture tags give their picture, read from
    // the files (or from a staged edit), when every file holds the same one. Several values
    // leave the pasteboard as it is and answer false.
    bool setCommonValue(const TagValueTableValueSet& valueSet);
    // Every tag is a picture tag (none when the list is empty).
    static bool arePictureTags(const QList<ostrak::TagItem>& tagItems);
    // A value is held and each tag takes it: a picture every picture tag, a text every other.
    bool canPasteInto(const QList<ostrak::TagItem>& tagItems) const;
    // The tags among `tagItems` that take the copied value.
    static QList<ostrak::TagItem> tagsTaking(const CopiedText& copied, const QList<ostrak::TagItem>& tagItems);
    // None until a text is copied.
    std::optional<QString> text() const;
    std::optional<CopiedText> copiedText() const;

    // A closure for an edition task: when it runs, it reads the copied text and hands it to
    // `paste`, or does nothing when no text is held. The pasteboard must outlive it.
    std::function<void()> pasteTextWhenRun(std::function<void(const CopiedText& copied)> paste) const;
    // The same for the copied tags; nothing happens when none are held.
    std::function<void()> pasteTagsWhenRun(std::function<void(const CopiedTags& tags)> paste) const;

    // The one copied GPS coordinate of the location actions; none until one is copied.
    void setCoordinate(const Coordinate& coordinate);
    std::optional<Coordinate> coordinate() const;

private:
    mutable QMutex mutex_;
    CopiedTags copiedTags_;
    std::optional<CopiedText> text_;
    std::optional<Coordinate> coordinate_;
};

} // namespace halvex
