/*
 * Keeps the ordered entries of a preset and announces their changes. The three editing methods
 * each detect in their own way whether anything changed and then meet in postEntriesChange(),
 * while the base class calls infoDidChange() for the name and the description. The stored forms of
 * an entry and of a whole preset follow.
 */
#include "engine/halvex/libraries/PresetItem.h"

#include "engine/halvex/libraries/PresetLibrarySignals.h"
#include "platform/brisa/core/ArrayHelpers.h"
#include "platform/brisa/core/KeyedJson.h"

#include <algorithm>

namespace halvex {

PresetItem::PresetItem(const QString& name, const QString& detail, const QList<Entry>& entries)
    : PresetLibraryObject(name, detail), entries_(entries)
{
}

// Entries are values, so copying the list is enough to make the new preset independent, unlike a
// group, which must copy each preset.
PresetItem::PresetItem(const PresetItem& presetItem)
    : PresetLibraryObject(presetItem.name(), presetItem.detail()), entries_(presetItem.entries_)
{
}

void PresetItem::insertEntries(const QList<Entry>& entries, int index)
{
    if (entries.isEmpty())
        return;
    // With 2 entries, 5 becomes 2 and the new ones go to the end. Equal entries are accepted, as
    // nothing here looks for duplicates.
    index = std::clamp(index, 0, int(entries_.size()));
    for (int i = 0; i < entries.size(); ++i)
        entries_.insert(index + i, entries.at(i));
    postEntriesChange();
}

void PresetItem::removeEntries(const brisa::IndexSet& indexes)
{
    // Removal can only shorten the list, so comparing the sizes tells whether any position
    // applied.
    const qsizetype count = entries_.size();
    brisa::remove(entries_, indexes);
    if (entries_.size() != count)
        postEntriesChange();
}

void PresetItem::modifyEntries(const std::function<void(QList<Entry>&)>& change)
{
    // Taken before the change runs, to compare against. QList shares its data until one side is
    // written, so this costs little when nothing is modified. The comparison is by value: swapping
    // two equal entries emits nothing.
    const QList<Entry> before = entries_;
    change(entries_);
    if (entries_ != before)
        postEntriesChange();
}

void PresetItem::postEntriesChange()
{
    // Carries the preset but no positions, unlike the signal of a group, so an observer has to
    // read the entries again.
    Q_EMIT PresetLibrarySignals::shared().entriesChanged(this);
}

void PresetItem::infoDidChange() const
{
    Q_EMIT PresetLibrarySignals::shared().presetInfoChanged(this);
}

} // namespace halvex

using halvex::PresetItem;
using halvex::PresetItemPtr;

namespace {

const QString tagNameKey = QStringLiteral("tagName");
const QString editionKey = QStringLiteral("edition");
const QString nameKey = QStringLiteral("name");
const QString detailKey = QStringLiteral("detail");
const QString entriesKey = QStringLiteral("entries");

} // namespace

QJsonValue brisa::JsonCoding<PresetItem::Entry>::encode(const PresetItem::Entry& entry)
{
    QJsonObject object;
    KeyedJson::encode(object, tagNameKey, entry.tagName);
    KeyedJson::encode(object, editionKey, entry.edition);
    return object;
}

PresetItem::Entry brisa::JsonCoding<PresetItem::Entry>::decode(const QJsonValue& json, const QStringList& codingPath)
{
    const KeyedJson object(json, codingPath);
    // Both members are required, so an entry lacking its tag name or its edition fails the
    // decoding.
    return PresetItem::Entry(object.decode<ostrak::TagName>(tagNameKey),
                             object.decode<halvex::PresetEdition>(editionKey));
}

QJsonValue brisa::JsonCoding<PresetItemPtr>::encode(const PresetItemPtr& preset)
{
    QJsonObject object;
    KeyedJson::encode(object, nameKey, preset->name());
    KeyedJson::encode(object, detailKey, preset->detail());
    KeyedJson::encode(object, entriesKey, preset->entries());
    return object;
}

PresetItemPtr brisa::JsonCoding<PresetItemPtr>::decode(const QJsonValue& json, const QStringList& codingPath)
{
    const KeyedJson object(json, codingPath);
    return std::make_shared<PresetItem>(
        object.decode<QString>(nameKey), object.decodeIfPresent<QString>(detailKey).value_or(QString()),
        object.decodeIfPresent<QList<PresetItem::Entry>>(entriesKey).value_or(QList<PresetItem::Entry>()));
}
