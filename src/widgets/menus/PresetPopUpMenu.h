#pragma once

#include "engine/halvex/libraries/PresetItem.h"
#include "platform/brisa/core/NoteSubscriber.h"

#include <QList>
#include <QMenu>

#include <functional>

class QAction;

namespace corvelle {

// A menu of the stored presets, one item per preset, inside one submenu per preset group or as
// one flat list ("GeneralUserChoicePresetGroups"), between the owner's fixed top and bottom
// items. It rebuilds itself whenever the preset library or the grouping setting changes.
//
// A preset item carries its index in presetItems() as its tag (QAction::data). Its owner says
// what the items do with their preset: whether it can be applied now, which enables each item as
// its menu opens, and applying it, which a chosen item runs after asking the rule again.
class PresetPopUpMenu : public QMenu {
    Q_OBJECT

public:
    // Whether the preset can be applied now.
    using CanApply = std::function<bool(const halvex::PresetItemPtr& preset)>;
    // Applies the preset.
    using Apply = std::function<void(const halvex::PresetItemPtr& preset)>;

    explicit PresetPopUpMenu(const QString& title = {}, QWidget* parent = nullptr);
    ~PresetPopUpMenu() override;

    const QList<halvex::PresetItemPtr>& presetItems() const { return presetItems_; }

    // The fixed items are not owned unless the owner parents them to the menu; setting them
    // does not rebuild the menu: call reloadItems() afterwards.
    void setTopItems(const QList<QAction*>& items) { topItems_ = items; }
    void setBottomItems(const QList<QAction*>& items) { bottomItems_ = items; }
    // What the preset items do; without it they stay disabled. An owner that may go first keeps
    // its functions from reaching it once it is gone.
    void setApplyPreset(CanApply canApply, Apply apply);
    // Called at the end of every rebuild.
    void setReloadCompletion(std::function<void()> completion) { reloadCompletion_ = std::move(completion); }

    void reloadItems();
    // None for an index outside presetItems().
    halvex::PresetItemPtr presetItem(int index) const;
    // The preset that a preset item of some preset menu stands for; none for any other item.
    static halvex::PresetItemPtr presetItem(const QAction* sender);

    // The tag of an item: its data as a number, -1 when it has none.
    static int tag(const QAction* item);

protected:
    void appendSeparatorIfNeeded();
    void addPresetItems();

private:
    QAction* makePresetItem(const halvex::PresetItemPtr& preset, QMenu* menu, const QString& untitled);
    void removeAllItems();
    bool canApplyPreset(const QAction* item) const;
    void applyPreset(const QAction* item);
    void validatePresetItems(QMenu* menu);

    QList<halvex::PresetItemPtr> presetItems_;
    QList<QAction*> topItems_;
    QList<QAction*> bottomItems_;
    CanApply canApply_;
    Apply apply_;
    std::function<void()> reloadCompletion_;
    brisa::NoteSubscriber userSettingsDidSetKeySubscriber_;
};

} // namespace corvelle
