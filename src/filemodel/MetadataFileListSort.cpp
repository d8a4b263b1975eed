#include "filemodel/MetadataFileListSort.h"

#include "filemodel/FileNameOrder.h"
#include "engine/ostrak/TagItem.h"
#include "engine/ostrak/ValueConverter.h"
#include "platform/brisa/core/KeyedJson.h"
#include "widgets/TextLocalizer.h"

#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <memory>

namespace corvelle {

namespace {

MetadataFileListSort::Key keyOf(const ostrak::ValueConverter& converter, const ostrak::TagName& tagName,
                                const MetadataFile& file, const FileNameOrder* names)
{
    return MetadataFileListSort::Key(converter.objectValueFromStringValue(file.editor()->currentValue(tagName)), names);
}

// Names and paths go in the order newly opened files arrive in: numbers by value, case and
// accents ignored. Other texts keep their own order.
std::unique_ptr<FileNameOrder> nameOrderFor(const ostrak::TagName& tagName)
{
    if (tagName == ostrak::TagItem::itemFileFileName().tagName() || tagName == ostrak::TagItem::itemFileFilePath().tagName())
        return std::make_unique<FileNameOrder>();
    return nullptr;
}

} // namespace

QString MetadataFileListSort::title(SortOrder order)
{
    switch (order) {
    case SortOrder::ascending:
        return localizedString(QStringLiteral("EditionFileSortAscendingTitle"));
    case SortOrder::descending:
        return localizedString(QStringLiteral("EditionFileSortDescendingTitle"));
    }
    return {};
}

MetadataFileListSort::MetadataFileListSort() : tagName(ostrak::TagItem::itemFileFileName().tagName()) {}

MetadataFileListSort::MetadataFileListSort(ostrak::TagName tagName, SortOrder order)
    : tagName(std::move(tagName)), order(order)
{
}

MetadataFileListSort::Key::Key(const QVariant& value, const FileNameOrder* names) : value_(value)
{
    if (value.typeId() != QMetaType::QString || value.isNull())
        return;
    const QString& text = *static_cast<const QString*>(value.constData());
    if (names) {
        setCollated(names->sortKey(text));
        return;
    }
    // Folded unit by unit as a case-insensitive QString::compare() folds: a low surrogate
    // becomes that of its folded character, a high one stays.
    char16_t* folded = folded_;
    if (text.size() > foldedCapacity) {
        longFolded_.resize(text.size());
        folded = reinterpret_cast<char16_t*>(longFolded_.data());
        foldedLength_ = -2;
    } else {
        foldedLength_ = qint8(text.size());
    }
    const char16_t* units = reinterpret_cast<const char16_t*>(text.utf16());
    char16_t last = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = units[i];
        if (QChar::isLowSurrogate(unit) && QChar::isHighSurrogate(last))
            folded[i] = QChar::lowSurrogate(QChar::toCaseFolded(QChar::surrogateToUcs4(last, unit)));
        else
            folded[i] = char16_t(QChar::toCaseFolded(char32_t(unit)));
        last = unit;
    }
}

void MetadataFileListSort::Key::setCollated(const QByteArray& key)
{
    // Two bytes to a unit, the first one high, so that units compare as the bytes do; an odd last
    // byte is followed by a zero, which no collation key holds, so that a key ordered before a
    // longer one it begins stays so.
    const qsizetype length = (key.size() + 1) / 2;
    char16_t* units = folded_;
    if (length > foldedCapacity) {
        longFolded_.resize(length);
        units = reinterpret_cast<char16_t*>(longFolded_.data());
        foldedLength_ = -2;
    } else {
        foldedLength_ = qint8(length);
    }
    const auto* bytes = reinterpret_cast<const uchar*>(key.constData());
    for (qsizetype i = 0; i < length; ++i) {
        const qsizetype at = 2 * i;
        units[i] = char16_t((bytes[at] << 8) | (at + 1 < key.size() ? bytes[at + 1] : 0));
    }
}

QStringView MetadataFileListSort::Key::folded() const
{
    if (foldedLength_ == -2)
        return longFolded_;
    return QStringView(folded_, foldedLength_);
}

bool MetadataFileListSort::Key::copyPrefix(Prefix& prefix) const
{
    prefix = Prefix();
    if (foldedLength_ == -1)
        return false;
    const QStringView text = folded();
    const char16_t* units = text.utf16();
    const qsizetype length = std::min<qsizetype>(text.size(), 8);
    for (qsizetype i = 0; i < length; ++i) {
        quint64& word = i < 4 ? prefix.high : prefix.low;
        word |= quint64(units[i]) << (16 * (3 - i % 4));
    }
    return true;
}

std::optional<int> MetadataFileListSort::Key::compareTexts(const Key& first, const Key& second)
{
    if (first.foldedLength_ == -1 || second.foldedLength_ == -1)
        return std::nullopt;
    const QStringView a = first.folded();
    const QStringView b = second.folded();
    const qsizetype common = std::min(a.size(), b.size());
    const char16_t* x = a.utf16();
    const char16_t* y = b.utf16();
    for (qsizetype i = 0; i < common; ++i) {
        if (x[i] != y[i])
            return x[i] < y[i] ? -1 : 1;
    }
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    // Equal but for case: rare, so the texts themselves are compared.
    return QString::compare(*static_cast<const QString*>(first.value_.constData()),
                            *static_cast<const QString*>(second.value_.constData()), Qt::CaseSensitive);
}

std::optional<QList<MetadataFileListSort::Key>> MetadataFileListSort::sortKeys(const QList<MetadataFilePointer>& files) const
{
    const std::optional<ostrak::TagItem> item = tagName.item();
    if (!item)
        return std::nullopt;
    const ostrak::ValueConverter converter = item->converter();
    const qsizetype count = files.size();
    QList<Key> keys(count);
    Key* const out = keys.data();
    // Reading each file's value waits mostly on memory: a large list is read in parts at once,
    // each part with its own name order, as one collator serves one thread.
    constexpr qsizetype partSize = 4096;
    QList<std::pair<qsizetype, qsizetype>> parts;
    for (qsizetype start = 0; start < count; start += partSize)
        parts.append({start, std::min(count, start + partSize)});
    const auto readPart = [&](const std::pair<qsizetype, qsizetype>& part) {
        const std::unique_ptr<FileNameOrder> names = nameOrderFor(tagName);
        // Each file's value lies behind a chain of objects, each elsewhere in memory: the files
        // further on are asked for ahead, so that their first links arrive while this one is read.
        constexpr qsizetype fileDistance = 16;
        constexpr qsizetype editorDistance = 8;
        const auto [start, end] = part;
        for (qsizetype i = start; i < end; ++i) {
            if (i + fileDistance < end)
                __builtin_prefetch(files[i + fileDistance].get());
            if (i + editorDistance < end)
                __builtin_prefetch(files[i + editorDistance]->editor().get());
            out[i] = keyOf(converter, tagName, *files[i], names.get());
        }
    };
    if (parts.size() == 1)
        readPart(parts.first());
    else
        QtConcurrent::blockingMap(parts, readPart);
    return keys;
}

bool MetadataFileListSort::comesBefore(const Key& firstKey, const Key& secondKey) const
{
    if (const std::optional<int> texts = Key::compareTexts(firstKey, secondKey))
        return order == SortOrder::ascending ? *texts < 0 : *texts > 0;
    const QVariant first = firstKey.value();
    const QVariant second = secondKey.value();
    if (!first.isValid())
        return second.isValid();
    if (!second.isValid())
        return false;
    if (order == SortOrder::ascending)
        return !ostrak::ValueConverter::isLessThanOrEqualTo(second, first);
    return !ostrak::ValueConverter::isLessThanOrEqualTo(first, second);
}

bool MetadataFileListSort::compareTagValues(const MetadataFile& first, const MetadataFile& second) const
{
    const std::optional<ostrak::TagItem> item = tagName.item();
    if (!item)
        return false;
    const ostrak::ValueConverter converter = item->converter();
    const std::unique_ptr<FileNameOrder> names = nameOrderFor(tagName);
    return comesBefore(keyOf(converter, tagName, first, names.get()), keyOf(converter, tagName, second, names.get()));
}

} // namespace corvelle

using corvelle::MetadataFileListSort;

const QList<std::pair<MetadataFileListSort::SortOrder, QString>>&
brisa::EnumStrings<MetadataFileListSort::SortOrder>::table()
{
    using O = MetadataFileListSort::SortOrder;
    static const QList<std::pair<O, QString>> entries{
        {O::ascending, QStringLiteral("ascending")},
        {O::descending, QStringLiteral("descending")},
    };
    return entries;
}

QJsonValue brisa::JsonCoding<MetadataFileListSort>::encode(const MetadataFileListSort& value)
{
    QJsonObject object;
    KeyedJson::encode(object, QStringLiteral("tagName"), value.tagName);
    KeyedJson::encode(object, QStringLiteral("order"), value.order);
    return object;
}

MetadataFileListSort brisa::JsonCoding<MetadataFileListSort>::decode(const QJsonValue& json,
                                                                     const QStringList& codingPath)
{
    const KeyedJson object(json, codingPath);
    return MetadataFileListSort(object.decode<ostrak::TagName>(QStringLiteral("tagName")),
                                object.decode<MetadataFileListSort::SortOrder>(QStringLiteral("order")));
}
