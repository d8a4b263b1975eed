/*
 * Holds the preset groups and the selected objects, and hands group operations on to a list that
 * loads, saves and edits them and calls back with an edition. That callback brings the selection
 * in line with the groups and then emits groupsChanged. A change of the selection alone is posted
 * through the same list, so receivers have one signal to follow. The calls that load, save or
 * modify assert the main thread first.
 */
#include "engine/halvex/libraries/PresetManager.h"

#include "platform/brisa/core/MainThread.h"

namespace halvex {

PresetManager& PresetManager::shared()
{
    static PresetManager manager(LibraryFile::dataPath(QStringLiteral("Presets.json")));
    return manager;
}

PresetManager::PresetManager(const QString& filePath)
    : list_(filePath, [this](const GroupEdition& edition) {
        // Exporting, applying or editing an object that left the library must not be possible.
        selectedObjects_ = inLibrary(selectedObjects_);
        // The selection is already pruned here, so a receiver that reads selectedObjects() finds
        // no object of a removed group.
        Q_EMIT groupsChanged(edition);
    })
{
}

PresetManager::~PresetManager() = default;

void PresetManager::load()
{
    BRISA_ASSERT_MAIN_THREAD("PresetManager::load");
    list_.load();
}

void PresetManager::beginLoading()
{
    BRISA_ASSERT_MAIN_THREAD("PresetManager::beginLoading");
    list_.beginLoading();
}

std::optional<LibraryError> PresetManager::load(Stored stored)
{
    BRISA_ASSERT_MAIN_THREAD("PresetManager::load");
    return list_.load(std::move(stored));
}

void PresetManager::save()
{
    BRISA_ASSERT_MAIN_THREAD("PresetManager::save");
    list_.save();
}

void PresetManager::setGroups(const QList<PresetGroupPtr>& groups)
{
    BRISA_ASSERT_MAIN_THREAD("PresetManager::setGroups");
    list_.set(groups);
}

void PresetManager::insertGroups(const QList<PresetGroupPtr>& groups, int index)
{
    BRISA_ASSERT_MAIN_THREAD("PresetManager::insertGroups");
    list_.insert(groups, index);
}

void PresetManager::removeGroups(const brisa::IndexSet& indexes)
{
    BRISA_ASSERT_MAIN_THREAD("PresetManager::removeGroups");
    list_.remove(indexes);
}

void PresetManager::addPreset(const PresetItemPtr& preset)
{
    BRISA_ASSERT_MAIN_THREAD("PresetManager::addPreset");
    // last() needs a group to exist, so an empty library takes the other path and gets a group
    // that already holds the preset.
    if (groups().isEmpty())
        insertGroups({std::make_shared<PresetGroup>(QString(), QString(), QList<PresetItemPtr>{preset})}, 0);
    else
        groups().last()->insertPresets({preset}, int(groups().last()->presets().size()));
    save();
}

void PresetManager::setSelectedObjects(const QList<EquatableObjectPtr>& objects)
{
    BRISA_ASSERT_MAIN_THREAD("PresetManager::setSelectedObjects");
    const QList<EquatableObjectPtr> selected = inLibrary(objects);
    if (selected == selectedObjects_)
        return;
    // Stored before the post, because receivers run inside it and may read the selection.
    selectedObjects_ = selected;
    list_.post(GroupEdition::selection());
}

bool PresetManager::contains(const EquatableObject* object) const
{
    if (!object)
        return false;
    // The cast gives null for a group, which leaves the pointer comparison to decide.
    const auto* preset = dynamic_cast<const PresetItem*>(object);
    for (const PresetGroupPtr& group : groups()) {
        if (group.get() == object || (preset && group->contains(preset)))
            return true;
    }
    return false;
}

QList<EquatableObjectPtr> PresetManager::inLibrary(const QList<EquatableObjectPtr>& objects) const
{
    // Keeps the order given, which setSelectedObjects() relies on when it compares the lists.
    QList<EquatableObjectPtr> kept;
    for (const EquatableObjectPtr& object : objects) {
        if (contains(object.get()))
            kept.append(object);
    }
    return kept;
}

} // namespace halvex
