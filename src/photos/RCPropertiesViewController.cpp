/*
 * Shows the first selected profile's properties and answers whether it can be applied and which
 * property can be edited. A note from the manager picks the profile again, and a profile's own
 * notes reload the values; both paths then measure the rows and update the button. The shown
 * profile is held by the list model, so there is no second copy to keep in step. Editing goes from
 * the selected row to the window controller, which opens the sheet.
 */
#include "photos/RCPropertiesViewController.h"

#include "engine/halvex/libraries/PhotosRemoteProfileSignals.h"
#include "photos/RCPropertyListModel.h"
#include "photos/RCWindowController.h"
#include "widgets/FormTexts.h"
#include "widgets/content/ContentHeaderTableCellView.h"
#include "widgets/content/ContentTableRowView.h"
#include "widgets/content/ContentTableViewStyle.h"
#include "widgets/content/ContentValueTableCellView.h"

#include "ui_RCPropertiesView.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace corvelle {

namespace {

// Headings have this fixed height; value rows are measured from their content.
constexpr int headerRowHeight = 38;

} // namespace

RCPropertiesViewController::RCPropertiesViewController(RCWindowController& windowController,
                                                       halvex::PhotosRemoteManager& manager, QWidget* parent)
    : QWidget(parent)
    , windowController_(windowController)
    , manager_(manager)
    , ui_(std::make_unique<Ui::RCPropertiesView>())
    , model_(new RCPropertyListModel(this))
    , rowView_(new ContentTableRowView(this))
{
    ui_->setupUi(this);
    FormTexts::localize(this);
    ui_->placeholderView->setForegroundRole(QPalette::PlaceholderText);
    QTableView* table = ui_->tableView;
    // The model names one of these two cells for each row through cellIdentifierRole, so a new
    // kind of row needs its cell registered here as well.
    rowView_->registerCell(new ContentHeaderTableCellView(rowView_));
    rowView_->registerCell(new ContentValueTableCellView(rowView_));
    table->setModel(model_);
    table->setItemDelegate(rowView_);
    table->setStyle(new ContentTableViewStyle(this));
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setMinimumSectionSize(0);
    table->setContentsMargins(4, 0, 4, 0);
    table->installEventFilter(this);
    connect(table, &QTableView::doubleClicked, this, [this] { editSelectedProperty(); });
    connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { windowController_.updateInterface(); });
    // The button triggers the window's action instead of applying by itself, so that action has to
    // exist before this view is built.
    connect(ui_->applyChangesButton, &QPushButton::clicked, windowController_.applyAction(), &QAction::trigger);

    connect(&manager_, &halvex::PhotosRemoteManager::profilesChanged, this, [this] { pickProfile(); });
    // The signals are shared by all profiles, so notes about others are filtered out by pointer.
    // The null test matters when no profile is shown: a null note would otherwise match the
    // model's null profile.
    const auto refresh = [this](const halvex::PhotosRemoteProfile* profile) {
        if (profile && profile == model_->profile().get()) {
            model_->reloadValues();
            resizeRowHeights();
            updateInterface();
        }
    };
    connect(&halvex::PhotosRemoteProfileSignals::shared(), &halvex::PhotosRemoteProfileSignals::infoChanged, this, refresh);
    connect(&halvex::PhotosRemoteProfileSignals::shared(), &halvex::PhotosRemoteProfileSignals::valuesChanged, this, refresh);
    // Set directly, not through pickProfile: with nothing selected, value(0) is null and equals
    // the model's initial profile, so pickProfile would return before the placeholder and the
    // button were set up.
    model_->setProfile(manager_.selectedProfiles().value(0));
    resizeRowHeights();
    updateInterface();
}

RCPropertiesViewController::~RCPropertiesViewController() = default;

QTableView* RCPropertiesViewController::tableView() const
{
    return ui_->tableView;
}

QPushButton* RCPropertiesViewController::applyChangesButton() const
{
    return ui_->applyChangesButton;
}

QWidget* RCPropertiesViewController::placeholderView() const
{
    return ui_->placeholderView;
}

const halvex::PhotosRemoteProfilePtr& RCPropertiesViewController::profile() const
{
    return model_->profile();
}

bool RCPropertiesViewController::canApplyChanges() const
{
    return profile() && !profile()->hasNoEdition();
}

bool RCPropertiesViewController::canEditProperty() const
{
    return selectedProperty().has_value();
}

std::optional<RCProfileEditableProperty> RCPropertiesViewController::selectedProperty() const
{
    if (!profile())
        return std::nullopt;
    const QModelIndexList rows = ui_->tableView->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return std::nullopt;
    const RCProfileEditableProperty property = RCPropertyListModel::property(rows.first().row());
    // The model already makes headings unselectable; this keeps a heading from reaching the sheets
    // even if one were current in the selection.
    if (RCProfileEditableProperties::isHeader(property))
        return std::nullopt;
    return property;
}

void RCPropertiesViewController::editSelectedProperty()
{
    // The property is copied into the queued call, so a selection that changes before it runs does
    // not change which property opens.
    if (const std::optional<RCProfileEditableProperty> property = selectedProperty()) {
        // After the click or key that asked for it is done with.
        QMetaObject::invokeMethod(
            this, [this, property = *property] { windowController_.editProperty(property); }, Qt::QueuedConnection);
    }
}

void RCPropertiesViewController::updateInterface()
{
    const bool shown = profile() != nullptr;
    ui_->placeholderView->setVisible(!shown);
    ui_->contentView->setVisible(shown);
    // The window's own updateInterface calls this method, which is how the button follows the
    // start and the end of an apply.
    ui_->applyChangesButton->setEnabled(canApplyChanges() && windowController_.isIdle());
}

void RCPropertiesViewController::pickProfile()
{
    const halvex::PhotosRemoteProfilePtr selected = manager_.selectedProfiles().value(0);
    // Many notes leave the first selected profile as it was. Changes to its values arrive through
    // the refresh connections instead.
    if (selected == profile())
        return;
    model_->setProfile(selected);
    resizeRowHeights();
    updateInterface();
}

void RCPropertiesViewController::resizeRowHeights()
{
    QTableView* table = ui_->tableView;
    // Before the first layout the column may have no width yet; the viewport's width then stands
    // in, so that values are not measured against zero.
    const qreal width = table->columnWidth(0) > 0 ? table->columnWidth(0) : table->viewport()->width();
    for (int row = 0; row < model_->rowCount(); ++row) {
        const QModelIndex index = model_->index(row);
        const int height = RCProfileEditableProperties::isHeader(RCPropertyListModel::property(row))
                               ? headerRowHeight
                               : int(ContentValueTableCellView::heightForObjectValue(
                                   index.data(ContentItemTableCellView::objectValueRole), width));
        table->verticalHeader()->resizeSection(row, height);
    }
}

void RCPropertiesViewController::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A value's height is measured for the column's width, so a new width calls for new heights.
    resizeRowHeights();
}

bool RCPropertiesViewController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui_->tableView && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // The key is consumed even when no property is selected, so Right does not move the
        // table's current cell either.
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Right) {
            editSelectedProperty();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace corvelle
