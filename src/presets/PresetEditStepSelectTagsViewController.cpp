/*
 * Lets the user search for a tag and makes it the tag of the preset entry. The search list reports
 * a pick by the user and a new set of rows. A pick is stored into the cache before the sheet
 * refreshes, so that the sheet sees the new tag; new rows lead to the same steps only when they no
 * longer hold the chosen tag. The page keeps just the tag's name and looks the item up from it
 * when storing.
 */
#include "presets/PresetEditStepSelectTagsViewController.h"

#include "editionmodel/EditionKindTraits.h"
#include "presets/PresetEditEditionWindowController.h"
#include "presets/PresetPageKeys.h"
#include "presets/PresetTagSearchList.h"
#include "widgets/FormTexts.h"

#include "ui_PresetEditStepSelectTagsView.h"

#include <QKeyEvent>


namespace corvelle {

PresetEditStepSelectTagsViewController::PresetEditStepSelectTagsViewController(QWidget* parent)
    : PresetEditStepViewController(parent)
    , ui_(std::make_unique<Ui::PresetEditStepSelectTagsView>())
{
    ui_->setupUi(this);
    FormTexts::localize(this);
    tags_ = std::make_unique<PresetTagSearchList>(ui_->tableView, ui_->searchField, ui_->progressIndicator,
                                                 ui_->tagDatabaseStatusLabel, this);
    connect(ui_->tableView, &QAbstractItemView::doubleClicked, this, [this] {
        if (PresetEditEditionWindowController* sheet = presetWindowController())
            sheet->continueEdition();
    });
    connect(tags_.get(), &PresetTagSearchList::userSelected, this, &PresetEditStepSelectTagsViewController::selectionDidChange);
    connect(tags_.get(), &PresetTagSearchList::tagItemsChanged, this, &PresetEditStepSelectTagsViewController::tagItemsDidChange);
    // The first search starts after the signals are connected, so that its tagItemsChanged reaches
    // the page even if it is emitted at once.
    searchTagItems();
}

PresetEditStepSelectTagsViewController::~PresetEditStepSelectTagsViewController() = default;

QTableView* PresetEditStepSelectTagsViewController::tableView() const
{
    return ui_->tableView;
}

void PresetEditStepSelectTagsViewController::attachToPresetSheet(PresetEditEditionWindowController* sheet)
{
    PresetEditStepViewController::attachToPresetSheet(sheet);
    const PresetEditionCache* cache = sheetCache();
    selectedTagName_ = cache && cache->tagItem ? std::optional(cache->tagItem->tagName()) : std::nullopt;
    reloadSelection();
    focus();
}

void PresetEditStepSelectTagsViewController::attachToEditorHost(EditorEditValuesInterfaceController*)
{
    // An editor host has steps of its own for this: the page stays empty rather than guess.
    qWarning("PresetEditStepSelectTagsViewController is shown only by the preset sheet.");
}

void PresetEditStepSelectTagsViewController::applyToEditorHost(bool)
{
    // Nothing of an editor host's values is this page's to change.
}

void PresetEditStepSelectTagsViewController::focus()
{
    if (window())
        ui_->tableView->setFocus();
}

halvex::TagItemSearchEngine& PresetEditStepSelectTagsViewController::searchEngine()
{
    return tags_->searchEngine();
}

void PresetEditStepSelectTagsViewController::searchTagItems()
{
    tags_->search();
}

void PresetEditStepSelectTagsViewController::tagItemsDidChange()
{
    // The choice follows the list: a tag the search hides is no longer chosen, so that Save
    // never writes a tag the user cannot see.
    const bool hidden = selectedTagName_ && !tags_->contains(*selectedTagName_);
    // With tag A chosen and only B left in the list, the choice is cleared here and the cached tag
    // below. With A still listed, just the marking is redone, and neither the cache nor the sheet
    // is touched.
    if (hidden)
        selectedTagName_.reset();
    reloadSelection();
    if (hidden) {
        storeIntoCache(false);
        if (PresetEditEditionWindowController* sheet = presetWindowController())
            sheet->updateInterface();
    }
}

void PresetEditStepSelectTagsViewController::reloadSelection()
{
    tags_->showChosen(selectedTagName_);
}

void PresetEditStepSelectTagsViewController::selectionDidChange(const std::optional<ostrak::TagItem>& item)
{
    selectedTagName_ = item ? std::optional(item->tagName()) : std::nullopt;
    reloadSelection();
    storeIntoCache(false);
    if (PresetEditEditionWindowController* sheet = presetWindowController())
        sheet->updateInterface();
}

void PresetEditStepSelectTagsViewController::storeIntoCache(bool commit)
{
    // commit is ignored, because the operation is still to be chosen on the page after this one.
    Q_UNUSED(commit);
    PresetEditionCache* cache = sheetCache();
    if (!cache)
        return;
    // Without a name, or when the name yields no item, the cached tag is cleared and the cached
    // operation is left as it is.
    const std::optional<ostrak::TagItem> item = selectedTagName_ ? selectedTagName_->item() : std::nullopt;
    if (item) {
        const EditionKind kind = EditionKindTraits::actionEditionViewControllerKind(*item);
        // A cached operation survives a change of tag only if the new tag's action editor supports
        // it; otherwise it becomes keepCurrentValue, which also stands in when nothing is cached.
        // The entry thus does not carry over an operation picked for another kind of tag.
        const FlatPresetEdition current = cache->flatEdition.value_or(FlatPresetEdition::keepCurrentValue);
        cache->flatEdition = EditionKindTraits::of(kind).supportedPresetEditions().contains(current)
                                 ? current
                                 : FlatPresetEdition(FlatPresetEdition::keepCurrentValue);
    }
    cache->tagItem = item;
}

void PresetEditStepSelectTagsViewController::keyPressEvent(QKeyEvent* event)
{
    // Only keys that forward() does not handle reach the base class.
    if (!PresetPageKeys::forward(ui_->tableView, event))
        PresetEditStepViewController::keyPressEvent(event);
}

} // namespace corvelle
