/*
 * Fills a menu with the stored presets and leads a chosen item back to its preset. A change in the
 * library or in the grouping setting runs reloadItems(), which empties presetItems_ and the menu
 * together and fills both again, since an item finds its preset only through the index it carries.
 * Enabling is a separate step, taken as a menu opens: it goes through canApplyPreset(), which
 * applyPreset() asks again before it runs the owner's function.
 */
#include "widgets/menus/PresetPopUpMenu.h"

#include "engine/halvex/libraries/PresetLibrarySignals.h"
#include "engine/halvex/libraries/PresetManager.h"
#include "platform/brisa/core/StringHelpers.h"
#include "platform/brisa/core/UserDefaults.h"
#include "platform/brisa/ui/MenuMnemonics.h"
#include "platform/brisa/ui/MenuTree.h"
#include "widgets/TextLocalizer.h"
#include "widgets/settings/GeneralSettings.h"

#include <QAction>

namespace corvelle {

namespace {

// Marks the items made by makePresetItem(), so that a fixed item whose data happens to be a number
// is not taken for a preset.
const char* const presetItemProperty = "corvellePresetItem";

} // namespace

PresetPopUpMenu::PresetPopUpMenu(const QString& title, QWidget* parent)
    : QMenu(title, parent)
{
    const auto reload = [this] { reloadItems(); };
    const halvex::PresetLibrarySignals& library = halvex::PresetLibrarySignals::shared();
    connect(&halvex::PresetManager::shared(), &halvex::PresetManager::groupsChanged, this, reload);
    connect(&library, &halvex::PresetLibrarySignals::groupInfoChanged, this, reload);
    connect(&library, &halvex::PresetLibrarySignals::presetsChanged, this, reload);
    connect(&library, &halvex::PresetLibrarySignals::presetInfoChanged, this, reload);
    connect(&library, &halvex::PresetLibrarySignals::entriesChanged, this, reload);
    userSettingsDidSetKeySubscriber_.subscribe(
        brisa::UserDefaults::didSetKeyNotification, &brisa::UserDefaults::standard(),
        [this](const brisa::Notification& note) {
            if (brisa::UserDefaults::editedKeyName(note) == Settings::generalUserChoicePresetGroups().name())
                reloadItems();
        });
    connect(this, &QMenu::aboutToShow, this, [this] { validatePresetItems(this); });
    // This first build has no fixed items and no completion to call, as the owner can set those
    // only after construction.
    reloadItems();
}

PresetPopUpMenu::~PresetPopUpMenu()
{
    // QObject drops its connections only in its own destructor, after presetItems_ and the other
    // members are gone; cutting them here keeps a late signal from rebuilding a half-destroyed
    // menu.
    disconnect(&halvex::PresetManager::shared(), nullptr, this, nullptr);
    disconnect(&halvex::PresetLibrarySignals::shared(), nullptr, this, nullptr);
    userSettingsDidSetKeySubscriber_.unsubscribe();
}

int PresetPopUpMenu::tag(const QAction* item)
{
    bool isNumber = false;
    const int value = item ? item->data().toInt(&isNumber) : -1;
    return isNumber ? value : -1;
}

halvex::PresetItemPtr PresetPopUpMenu::presetItem(int index) const
{
    if (index < 0 || index >= presetItems_.size())
        return nullptr;
    return presetItems_.at(index);
}

halvex::PresetItemPtr PresetPopUpMenu::presetItem(const QAction* sender)
{
    if (!sender || !sender->property(presetItemProperty).toBool())
        return nullptr;
    // A preset item sits in the menu or in one of its group submenus.
    for (QObject* owner = sender->parent(); owner; owner = owner->parent()) {
        if (auto* menu = qobject_cast<PresetPopUpMenu*>(owner))
            return menu->presetItem(tag(sender));
    }
    return nullptr;
}

void PresetPopUpMenu::reloadItems()
{
    presetItems_.clear();
    removeAllItems();
    addActions(topItems_);
    appendSeparatorIfNeeded();
    addPresetItems();
    appendSeparatorIfNeeded();
    addActions(bottomItems_);
    if (reloadCompletion_)
        reloadCompletion_();
}

void PresetPopUpMenu::removeAllItems()
{
    brisa::MenuTree::removeAllItems(this, topItems_ + bottomItems_);
}

void PresetPopUpMenu::appendSeparatorIfNeeded()
{
    brisa::MenuTree::appendSeparatorIfNeeded(this);
}

void PresetPopUpMenu::addPresetItems()
{
    const bool grouped = brisa::UserDefaults::standard().value(Settings::generalUserChoicePresetGroups())
                         == PresetGroupsGeneralUserChoice::showGroups;
    const QString untitled = localizedString(QStringLiteral("PresetItemUntitledName"));
    for (const halvex::PresetGroupPtr& group : halvex::PresetManager::shared().groups()) {
        // Without grouping, the presets land directly in this menu, group after group, and no
        // group name is shown.
        QMenu* menu = this;
        if (grouped) {
            menu = new QMenu(this);
            // A name is shown as written: its "&" is no mnemonic.
            brisa::MenuMnemonics::setUserTitle(menu, brisa::nonBlank(group->name()).value_or(untitled));
            // -1 is also what tag() gives for an item without a number, so it is no valid index
            // into presetItems().
            menu->menuAction()->setData(-1);
            // The handler on the top menu checks only that menu's own actions, so each submenu has
            // its items checked when it opens itself.
            connect(menu, &QMenu::aboutToShow, this, [this, menu] { validatePresetItems(menu); });
            addMenu(menu);
        }
        for (const halvex::PresetItemPtr& preset : group->presets())
            menu->addAction(makePresetItem(preset, menu, untitled));
    }
}

QAction* PresetPopUpMenu::makePresetItem(const halvex::PresetItemPtr& preset, QMenu* menu, const QString& untitled)
{
    // The size before the append is the position the preset is about to take. Numbering runs on
    // across groups: with groups of 2 and 3 presets, the second group's first item gets index 2.
    const int index = int(presetItems_.size());
    presetItems_.append(preset);
    auto* item = new QAction(menu);
    brisa::MenuMnemonics::setUserText(item, brisa::nonBlank(preset->name()).value_or(untitled));
    item->setData(index);
    item->setProperty(presetItemProperty, true);
    connect(item, &QAction::triggered, this, [this, item] { applyPreset(item); });
    return item;
}

// Existing items are left as they are; the new functions take effect when a menu next opens or an
// item is chosen.
void PresetPopUpMenu::setApplyPreset(CanApply canApply, Apply apply)
{
    canApply_ = std::move(canApply);
    apply_ = std::move(apply);
}

bool PresetPopUpMenu::canApplyPreset(const QAction* item) const
{
    const halvex::PresetItemPtr preset = presetItem(item);
    return preset && canApply_ && apply_ && canApply_(preset);
}

void PresetPopUpMenu::applyPreset(const QAction* item)
{
    // The rule is asked again: an item enabled when its menu opened may be stale.
    if (canApplyPreset(item))
        apply_(presetItem(item));
}

void PresetPopUpMenu::validatePresetItems(QMenu* menu)
{
    // Fixed items and submenu entries lack the mark and keep the state they have.
    for (QAction* item : menu->actions()) {
        if (item->property(presetItemProperty).toBool())
            item->setEnabled(canApplyPreset(item));
    }
}

} // namespace corvelle
