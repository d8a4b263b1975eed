#include "engine/halvex/tags/TagPasteboard.h"

#include "engine/halvex/tags/TagValueTableValueSet.h"

namespace halvex {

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
    text_ = CopiedText{text, std::nullopt};
}

void TagPasteboard::setItems(const QStringList& items)
{
    QMutexLocker lock(&mutex_);
    text_ = CopiedText{items.join(QStringLiteral(", ")), items};
}

void TagPasteboard::setCommonValue(const TagValueTableValueSet& valueSet)
{
    const MultiValuedString& common = valueSet.commonValue();
    if (common.kind() == MultiValuedString::Kind::multiple)
        return;
    if (valueSet.commonItems())
        setItems(*valueSet.commonItems());
    else
        setText(common.value().value_or(QString()));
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
    return [this, paste = std::move(paste)] {
        if (const std::optional<CopiedText> copied = copiedText())
            paste(*copied);
    };
}

std::function<void()> TagPasteboard::pasteTagsWhenRun(std::function<void(const CopiedTags& tags)> paste) const
{
    return [this, paste = std::move(paste)] {
        const CopiedTags copied = copiedTags();
        if (!copied.isEmpty())
            paste(copied);
    };
}

} // namespace halvex
