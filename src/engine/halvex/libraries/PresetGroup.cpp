/*
 * Keeps the ordered presets of a group and announces each change of the list with the positions it
 * touched. insertPresets() and removePresets() first reduce their input to what really applies,
 * then change the list, then emit, so observers find the new list in place. The stored form is
 * read and written at the end.
 */
#include "engine/halvex/libraries/PresetGroup.h"

#include "engine/halvex/libraries/PresetLibrarySignals.h"
#include "platform/brisa/core/ArrayHelpers.h"
#include "platform/brisa/core/KeyedJson.h"

#include <algorithm>

namespace halvex {

PresetGroup::PresetGroup(const QString& name, const QString& detail, const QList<PresetItemPtr>& presets)
    : PresetLibraryObject(name, detail), presets_(presets)
{
}

PresetGroup::PresetGroup(const PresetGroup& presetGroup)
    : PresetLibraryObject(presetGroup.name(), presetGroup.detail())
{
    // A preset belongs to one group: the copy gets presets of its own.
    for (const PresetItemPtr& preset : presetGroup.presets_)
        presets_.append(std::make_shared<PresetItem>(*preset));
}

// Compares addresses, so a copy with equal content does not count as contained.
bool PresetGroup::contains(const PresetItem* preset) const
{
    return std::any_of(presets_.cbegin(), presets_.cend(),
                       [preset](const PresetItemPtr& held) { return held.get() == preset; });
}

void PresetGroup::insertPresets(const QList<PresetItemPtr>& presets, int index)
{
    if (presets.isEmpty())
        return;
    // With 3 presets, -1 becomes 0 and 9 becomes 3, the end. Clamped before the loop because the
    // signal must report the positions really used.
    index = std::clamp(index, 0, int(presets_.size()));
    for (int i = 0; i < presets.size(); ++i) {
        // Checked inside the loop, so a preset given twice is caught too: the first is already
        // held when the second comes. The check is absent from builds without assertions.
        Q_ASSERT(presets.at(i) && !contains(presets.at(i).get()));
        // Adding i keeps the given order: A and B inserted at 1 into X, Y give X, A, B, Y.
        presets_.insert(index + i, presets.at(i));
    }
    postPresetsChange(PresetGroupEdition::insertion(brisa::IndexSet::range(index, int(presets.size()))));
}

void PresetGroup::removePresets(const brisa::IndexSet& indexes)
{
    // Collects the positions that exist, so the signal names no others: 1 and 7 asked of 3 presets
    // report only 1.
    brisa::IndexSet removed;
    for (int index : indexes) {
        if (index < presets_.size())
            removed.insert(index);
    }
    if (removed.isEmpty())
        return;
    brisa::remove(presets_, removed);
    // The positions are those before the removal.
    postPresetsChange(PresetGroupEdition::removal(removed));
}

void PresetGroup::postPresetsChange(const PresetGroupEdition& edition)
{
    Q_EMIT PresetLibrarySignals::shared().presetsChanged(this, edition);
}

void PresetGroup::infoDidChange() const
{
    Q_EMIT PresetLibrarySignals::shared().groupInfoChanged(this);
}

} // namespace halvex

using halvex::PresetGroup;
using halvex::PresetGroupPtr;

namespace {

const QString nameKey = QStringLiteral("name");
const QString detailKey = QStringLiteral("detail");
const QString presetsKey = QStringLiteral("presets");

} // namespace

QJsonValue brisa::JsonCoding<PresetGroupPtr>::encode(const PresetGroupPtr& group)
{
    QJsonObject object;
    KeyedJson::encode(object, nameKey, group->name());
    KeyedJson::encode(object, detailKey, group->detail());
    KeyedJson::encode(object, presetsKey, group->presets());
    return object;
}

PresetGroupPtr brisa::JsonCoding<PresetGroupPtr>::decode(const QJsonValue& json, const QStringList& codingPath)
{
    const KeyedJson object(json, codingPath);
    // A missing description or preset list reads as empty; the name has no such fallback.
    return std::make_shared<PresetGroup>(
        object.decode<QString>(nameKey), object.decodeIfPresent<QString>(detailKey).value_or(QString()),
        object.decodeIfPresent<QList<halvex::PresetItemPtr>>(presetsKey).value_or(QList<halvex::PresetItemPtr>()));
}
