/*
 * Lists the actions that the editor of the selected tags supports and keeps the choice in step
 * between the list's selection, the model's chosen mark and the host's cache. configure() fills
 * the model and takes the choice from the cache; a change of selection by the user goes the other
 * way and refreshes the host. Leaving stores the choice once more, and finishing here queues a
 * task when the choice is a preset that needs no further input.
 */
#include "editing/EditorEditStepSelectActionViewController.h"

#include "editing/EditorSelectActionListModel.h"
#include "editing/EditorSelectActionTableCellView.h"
#include "editionmodel/EditionKindTraits.h"
#include "editkit/EditorEditValuesInterfaceController.h"
#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/libraries/ApplyPresetEntries.h"
#include "engine/halvex/tags/EditionTask.h"
#include "widgets/FormTexts.h"

#include "ui_EditorEditStepSelectActionView.h"

namespace corvelle {

EditorEditStepSelectActionViewController::EditorEditStepSelectActionViewController(QWidget* parent)
    : EditionEditStepViewController(parent)
{
    ui_ = std::make_unique<Ui::EditorEditStepSelectActionView>();
    ui_->setupUi(this);
    FormTexts::localize(this);
    model_ = new EditorSelectActionListModel(this);
    ui_->tableView->setModel(model_);
    ui_->tableView->setItemDelegate(new EditorSelectActionTableCellView(ui_->tableView));
    // setModel() gives the view a new selection model, so this connection has to come after it.
    connect(ui_->tableView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &EditorEditStepSelectActionViewController::tableViewSelectionDidChange);
    connect(ui_->tableView, &QAbstractItemView::doubleClicked, this, [this] {
        if (EditorEditValuesInterfaceController* host = valuesInterfaceController())
            host->continueEdition();
    });
    setUpPage();
}

EditorEditStepSelectActionViewController::~EditorEditStepSelectActionViewController() = default;

QListView* EditorEditStepSelectActionViewController::tableView() const
{
    return ui_->tableView;
}

void EditorEditStepSelectActionViewController::setupViews()
{
    selectCurrentEdition();
}

void EditorEditStepSelectActionViewController::configure(EditorEditValuesInterfaceController* host)
{
    EditionEditStepViewController::configure(host);
    const std::optional<EditorEditionCache::ValueSet> valueSet = hostValueSet();
    QList<FlatActionEdition> editions;
    // The first tag's kind decides the list for all the tags. With no tags the list stays empty.
    if (valueSet && !valueSet->tagItems().isEmpty()) {
        const EditionKind kind = EditionKindTraits::editionViewControllerKind(valueSet->tagItems().first());
        editions = EditionKindTraits::of(kind).supportedActionEditions();
    }
    // The rows must be in the model before selectCurrentEdition() looks for the row of the current
    // choice.
    model_->setActionEditions(editions);
    flatActionEdition_ = host ? std::optional<FlatActionEdition>(host->cache().flatEdition()) : std::nullopt;
    selectCurrentEdition();
    const QModelIndexList selected = ui_->tableView->selectionModel()->selectedIndexes();
    if (!selected.isEmpty())
        ui_->tableView->scrollTo(selected.first(), QAbstractItemView::PositionAtCenter);
}

void EditorEditStepSelectActionViewController::selectCurrentEdition()
{
    // Selecting in code also fires selectionChanged. Without this flag the handler would write to
    // the cache and refresh the host in the middle of loading, and a choice that is not in the
    // list could be lost, because a cleared selection reads as no choice.
    isSelecting_ = true;
    model_->setChosenEdition(flatActionEdition_);
    const int row = model_->rowOf(flatActionEdition_);
    if (row >= 0) {
        ui_->tableView->selectionModel()->setCurrentIndex(model_->index(row), QItemSelectionModel::ClearAndSelect);
    } else {
        ui_->tableView->selectionModel()->clearSelection();
    }
    isSelecting_ = false;
}

void EditorEditStepSelectActionViewController::tableViewSelectionDidChange()
{
    if (isSelecting_)
        return;
    const QModelIndexList selected = ui_->tableView->selectionModel()->selectedIndexes();
    const int row = selected.isEmpty() ? -1 : selected.first().row();
    const QList<FlatActionEdition>& editions = model_->actionEditions();
    // With three actions, rows 0 to 2 give a choice; the -1 of an empty selection gives none.
    flatActionEdition_ = row >= 0 && row < editions.size() ? std::optional<FlatActionEdition>(editions.at(row)) : std::nullopt;
    model_->setChosenEdition(flatActionEdition_);
    if (EditorEditValuesInterfaceController* host = valuesInterfaceController()) {
        // Stored before the host refreshes, because nextStep() reads the cache and not this page's
        // own field. No choice is stored as a default edition.
        host->cache().setFlatEdition(flatActionEdition_.value_or(FlatActionEdition()));
        host->updateInterface();
    }
}

void EditorEditStepSelectActionViewController::chooseEdition(const std::optional<FlatActionEdition>& edition)
{
    // The selecting flag is left alone here on purpose of the flow: the change runs through
    // tableViewSelectionDidChange() and so reaches the cache and the host. Choosing the row that
    // is already selected changes no selection and therefore triggers nothing.
    const int row = model_->rowOf(edition);
    if (row >= 0)
        ui_->tableView->selectionModel()->setCurrentIndex(model_->index(row), QItemSelectionModel::ClearAndSelect);
    else
        ui_->tableView->selectionModel()->clearSelection();
}

void EditorEditStepSelectActionViewController::focus()
{
    ui_->tableView->setFocus(Qt::OtherFocusReason);
}

std::optional<EditionEditStepViewController::Step> EditorEditStepSelectActionViewController::nextStep() const
{
    EditorEditValuesInterfaceController* host = valuesInterfaceController();
    if (!host)
        return std::nullopt;
    const FlatActionEdition& edition = host->cache().flatEdition();
    if (edition.kind() != FlatActionEdition::Kind::presetEdition)
        return Step::actionEdition;
    // The dereference counts on the test above having left only presets. The three cases listed go
    // on to the settings page; any other preset has no next step, so the edition can finish here.
    switch (edition.flatPresetEdition()->value()) {
    case FlatPresetEdition::copyOtherTagValue:
    case FlatPresetEdition::editCurrentValue:
    case FlatPresetEdition::searchAndReplace:
        return Step::actionEdition;
    default:
        return std::nullopt;
    }
}

bool EditorEditStepSelectActionViewController::hasValueChanges() const
{
    if (!flatActionEdition_)
        return false;
    const std::optional<FlatPresetEdition> flat = flatActionEdition_->flatPresetEdition();
    // An action that is no preset counts as a change, and so does each preset except the one that
    // keeps the current value.
    return !flat || flat->value() != FlatPresetEdition::keepCurrentValue;
}

void EditorEditStepSelectActionViewController::leave(bool finishing)
{
    EditorEditValuesInterfaceController* host = valuesInterfaceController();
    if (!host)
        return;
    host->cache().setFlatEdition(flatActionEdition_.value_or(FlatActionEdition()));
    if (finishing)
        applySelectedEdition();
}

void EditorEditStepSelectActionViewController::applySelectedEdition()
{
    const std::optional<EditorEditionCache::ValueSet> valueSet = hostValueSet();
    if (!valueSet || !flatActionEdition_)
        return;
    const std::optional<FlatPresetEdition> flat = flatActionEdition_->flatPresetEdition();
    // A choice that yields no preset edition by itself stops here and nothing is queued.
    const std::optional<halvex::PresetEdition> edition = flat ? flat->presetEdition() : std::nullopt;
    if (!edition)
        return;
    // Each tag gets an entry with the same edition. Three tags in two files make one task with
    // three entries and two editors.
    QList<halvex::PresetItem::Entry> entries;
    for (const ostrak::TagItem& item : valueSet->tagItems())
        entries.append(halvex::PresetItem::Entry(item.tagName(), *edition));
    // Behind any edition already queued, so that it applies to the values those leave.
    const QList<std::shared_ptr<halvex::TagEditor>> editors = valueSet->editors();
    // The task holds its own copies of both lists. The shared pointers keep the editors alive
    // until it runs, even if this page is gone by then.
    halvex::TaskManager::shared().add(std::make_shared<halvex::EditionTask>(
        [editors, entries] { halvex::applyPresetEntries(editors, entries); }));
}

} // namespace corvelle
