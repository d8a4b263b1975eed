/*
 * Keeps the copied tags, the copied value and the coordinate behind one mutex; each is replaced
 * whole and handed out as a copy, so no caller holds a reference into the store. A value copied
 * from a table goes through setCommonValue(), which ends in one of the three text setters. All
 * three fill the same slot, so a new picture, list or text replaces whichever was there. Pastes
 * read that slot through copiedText(), and tagsTaking() uses its picture flag to pick the tags it
 * may enter.
 */
#include "engine/halvex/tags/TagPasteboard.h"

#include "engine/halvex/tags/ReadOnlyFileTags.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tags/TagValueTableValueSet.h"

#include <algorithm>

namespace halvex {

namespace {

// The picture a tag holds for the user: a staged one, else the file's bytes, else those of the
// file's own tag that stands in for it (an MP3's ID3 picture for its cover art); empty for none.
QByteArray pictureOf(const TagEditor& editor, const ostrak::TagName& name)
{
    // A staged edit wins even when it holds no picture: a staged value without the prefix gives
    // empty bytes, not the file's old picture.
    if (editor.isEdited(name)) {
        const QString staged = editor.currentValue(name).value_or(QString());
        const QLatin1String prefix("base64:");
        return staged.startsWith(prefix) ? QByteArray::fromBase64(staged.mid(prefix.size()).toLatin1()) : QByteArray();
    }
    QByteArray bytes = editor.binaryValue(name);
    if (bytes.isEmpty() && !editor.currentValue(name)) {
        if (const std::optional<ostrak::TagName> own = ReadOnlyFileTags::of(editor).standIn(name))
            bytes = editor.binaryValue(*own);
    }
    return bytes;
}

} // namespace

TagPasteboard& TagPasteboard::shared()
{
    static TagPasteboard pasteboard;
    return pasteboard;
}

void TagPasteboard::setCopiedTags(const CopiedTags& tags)
{
    QMutexLocker lock(&mutex_);
    copiedTags_ = tags;
}

TagPasteboard::CopiedTags TagPasteboard::copiedTags() const
{
    QMutexLocker lock(&mutex_);
    return copiedTags_;
}

bool TagPasteboard::hasCopiedTags() const
{
    QMutexLocker lock(&mutex_);
    return !copiedTags_.isEmpty();
}

void TagPasteboard::setText(const QString& text)
{
    QMutexLocker lock(&mutex_);
    text_ = CopiedText{text, std::nullopt, false};
}

void TagPasteboard::setItems(const QStringList& items)
{
    QMutexLocker lock(&mutex_);
    text_ = CopiedText{items.join(QStringLiteral(", ")), items, false};
}

void TagPasteboard::setPicture(const QByteArray& bytes)
{
    QMutexLocker lock(&mutex_);
    // The flag is set for empty bytes too, so an empty picture still enters picture tags only; its
    // text is then empty, not a bare prefix.
    text_ = CopiedText{bytes.isEmpty() ? QString() : QStringLiteral("base64:") + QString::fromLatin1(bytes.toBase64()),
                       std::nullopt, true};
}

bool TagPasteboard::setCommonValue(const TagValueTableValueSet& valueSet)
{
    const MultiValuedString& common = valueSet.commonValue();
    if (common.kind() == MultiValuedString::Kind::multiple)
        return false;
    if (arePictureTags(valueSet.tagItems()) && common.kind() == MultiValuedString::Kind::none) {
        setPicture({});
        return true;
    }
    if (arePictureTags(valueSet.tagItems())) {
        // The table shows a picture by its size alone: the bytes tell whether the files share it.
        std::optional<QByteArray> shared;
        // Every editor and tag pair must give the same bytes, and an empty result counts as a
        // difference too. Two pictures of equal size but different content stop here, before the
        // pasteboard is touched.
        for (const std::shared_ptr<TagEditor>& editor : valueSet.editors()) {
            for (const ostrak::TagItem& item : valueSet.tagItems()) {
                const QByteArray bytes = pictureOf(*editor, item.tagName());
                if (shared && *shared != bytes)
                    return false;
                shared = bytes;
            }
        }
        setPicture(shared.value_or(QByteArray()));
        return true;
    }
    if (valueSet.commonItems())
        setItems(*valueSet.commonItems());
    else
        setText(common.value().value_or(QString()));
    return true;
}

bool TagPasteboard::arePictureTags(const QList<ostrak::TagItem>& tagItems)
{
    // all_of is true for an empty list, so emptiness is ruled out first.
    return !tagItems.isEmpty() && std::all_of(tagItems.cbegin(), tagItems.cend(), [](const ostrak::TagItem& item) {
        return item.type() == ostrak::TagType::Base64Image;
    });
}

bool TagPasteboard::canPasteInto(const QList<ostrak::TagItem>& tagItems) const
{
    const std::optional<CopiedText> copied = copiedText();
    // The sizes agree only when tagsTaking() dropped nothing: a text offered to two text tags and
    // one picture tag gives 2 against 3, so false.
    return copied && tagsTaking(*copied, tagItems).size() == tagItems.size();
}

QList<ostrak::TagItem> TagPasteboard::tagsTaking(const CopiedText& copied, const QList<ostrak::TagItem>& tagItems)
{
    QList<ostrak::TagItem> taking;
    for (const ostrak::TagItem& item : tagItems) {
        // True for a picture tag with a picture and for any other tag with a text; the mixed pairs
        // are left out.
        if ((item.type() == ostrak::TagType::Base64Image) == copied.isPicture)
            taking << item;
    }
    return taking;
}

std::optional<QString> TagPasteboard::text() const
{
    QMutexLocker lock(&mutex_);
    return text_ ? std::optional<QString>(text_->text) : std::nullopt;
}

std::optional<TagPasteboard::CopiedText> TagPasteboard::copiedText() const
{
    QMutexLocker lock(&mutex_);
    return text_;
}

void TagPasteboard::setCoordinate(const Coordinate& coordinate)
{
    QMutexLocker lock(&mutex_);
    coordinate_ = coordinate;
}

std::optional<Coordinate> TagPasteboard::coordinate() const
{
    QMutexLocker lock(&mutex_);
    return coordinate_;
}

std::function<void()> TagPasteboard::pasteTextWhenRun(std::function<void(const CopiedText& copied)> paste) const
{
    // copiedText() has released the mutex before `paste` runs, so `paste` may use the pasteboard
    // itself without deadlocking on the non-recursive lock.
    return [this, paste = std::move(paste)] {
        if (const std::optional<CopiedText> copied = copiedText())
            paste(*copied);
    };
}

std::function<void()> TagPasteboard::pasteTagsWhenRun(std::function<void(const CopiedTags& tags)> paste) const
{
    return [this, paste = std::move(paste)] {
        // Checks and pastes the same copy; asking hasCopiedTags() first would let another thread
        // replace the tags in between.
        const CopiedTags copied = copiedTags();
        if (!copied.isEmpty())
            paste(copied);
    };
}

} // namespace halvex
