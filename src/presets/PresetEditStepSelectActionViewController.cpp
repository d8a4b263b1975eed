/*
 * Lists the operations supported for the entry's tag and records the one picked. Attaching fills
 * the model from the cached tag and restores the cached choice; a later change of selection goes
 * into flatPresetEdition_, then into the cache, and then the sheet is told to update. That order
 * matters, since nextStep() reads the cache and not the member. isReloading_ separates selection
 * changes made by this code from the user's, so that a reload does not count as a choice.
 */
#include "presets/PresetEditStepSelectActionViewController.h"

#include "editionmodel/EditionKindTraits.h"
#include "presets/PresetEditEditionWindowController.h"
#include "presets/PresetPageKeys.h"
#include "presets/PresetSelectActionTableCellView.h"
#include "widgets/FormTexts.h"

#include "ui_PresetEditStepSelectActionView.h"

#include <QKeyEvent>

namespace corvelle {

PresetEditStepSelectActionViewController::PresetEditStepSelectActionViewController(QWidget* parent)
    : PresetEditStepViewController(parent)
    , ui_(std::make_unique<Ui::PresetEditStepSelectActionView>())
    , model_(new PickerListModel<FlatPresetEdition>([](const FlatPresetEdition& edition) { return edition.title(); },
                                                   QString(), this))
{
    ui_->setupUi(this);
    FormTexts::localize(this);
    model_->setCheckedElement(std::nullopt);
    model_->showIn(ui_->tableView);
    ui_->tableView->setItemDelegate(new PresetSelectActionTableCellView(ui_->tableView));
    connect(ui_->tableView, &QAbstractItemView::doubleClicked, this, [this] {
        if (PresetEditEditionWindowController* sheet = presetWindowController())
            sheet->continueEdition();
    });
    // A view gets a new selection model when a model is set on it, so this connection has to come
    // after showIn().
    connect(ui_->tableView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { selectionDidChange(); });
}

PresetEditStepSelectActionViewController::~PresetEditStepSelectActionViewController() = default;

QTableView* PresetEditStepSelectActionViewController::tableView() const
{
    return ui_->tableView;
}

void PresetEditStepSelectActionViewController::attachToPresetSheet(PresetEditEditionWindowController* sheet)
{
    PresetEditStepViewController::attachToPresetSheet(sheet);
    const PresetEditionCache* cache = sheetCache();
    QList<FlatPresetEdition> editions;
    if (cache && cache->tagItem)
        editions = EditionKindTraits::of(EditionKindTraits::editionViewControllerKind(*cache->tagItem))
                       .supportedPresetEditions();
    // A selection change while the elements are replaced must be ignored: selectionDidChange()
    // could otherwise write keepCurrentValue into the cache before the stored choice is read from
    // it below.
    isReloading_ = true;
    model_->setElements(editions);
    isReloading_ = false;
    flatPresetEdition_ = cache ? cache->flatEdition : std::nullopt;
    reloadSelection();
    focus();
}

void PresetEditStepSelectActionViewController::attachToEditorHost(EditorEditValuesInterfaceController*)
{
    // An editor host has steps of its own for this: the page stays empty rather than guess.
    qWarning("PresetEditStepSelectActionViewController is shown only by the preset sheet.");
}

void PresetEditStepSelectActionViewController::applyToEditorHost(bool)
{
    // Nothing of an editor host's values is this page's to change.
}

std::optional<PresetEditStepViewController::Step> PresetEditStepSelectActionViewController::nextStep() const
{
    const PresetEditionCache* cache = sheetCache();
    if (cache && cache->flatEdition && cache->flatEdition->hasSettings())
        return Step::actionEdition;
    return std::nullopt;
}

void PresetEditStepSelectActionViewController::focus()
{
    if (window())
        ui_->tableView->setFocus();
}

void PresetEditStepSelectActionViewController::reloadSelection()
{
    model_->setCheckedElement(flatPresetEdition_);
    QItemSelection rows;
    // With no choice the condition fails before the first pass, so the empty optional is not
    // dereferenced. rows then stays empty, and ClearAndSelect with it just clears the selection.
    for (int row = 0; flatPresetEdition_ && row < model_->elements().size(); ++row) {
        if (model_->elements().at(row) == *flatPresetEdition_)
            rows.select(model_->index(row), model_->index(row));
    }
    // The earlier flag is put back rather than false, so a call made during another reload does
    // not switch the flag off too soon.
    const bool wasReloading = std::exchange(isReloading_, true);
    ui_->tableView->selectionModel()->select(rows, QItemSelectionModel::ClearAndSelect);
    isReloading_ = wasReloading;
    if (!rows.isEmpty())
        PresetPageKeys::centreSelection(ui_->tableView);
}

void PresetEditStepSelectActionViewController::selectionDidChange()
{
    if (isReloading_)
        return;
    const QModelIndexList selected = ui_->tableView->selectionModel()->selectedRows();
    // An empty selection leaves the page without a choice, so canContinue() turns false, while the
    // cache gets keepCurrentValue in its place.
    flatPresetEdition_ = selected.isEmpty() ? std::nullopt : model_->elementAt(selected.first().row());
    reloadSelection();
    if (PresetEditionCache* cache = sheetCache())
        cache->flatEdition = flatPresetEdition_.value_or(FlatPresetEdition::keepCurrentValue);
    if (PresetEditEditionWindowController* sheet = presetWindowController())
        sheet->updateInterface();
}

void PresetEditStepSelectActionViewController::storeIntoCache(bool commit)
{
    PresetEditionCache* cache = sheetCache();
    if (!cache)
        return;
    cache->flatEdition = flatPresetEdition_.value_or(FlatPresetEdition::keepCurrentValue);
    if (commit)
        cache->commit();
}

void PresetEditStepSelectActionViewController::keyPressEvent(QKeyEvent* event)
{
    // A key that forward() does not take goes on to the base page.
    if (!PresetPageKeys::forward(ui_->tableView, event))
        PresetEditStepViewController::keyPressEvent(event);
}

} // namespace corvelle
