/*
 * Wraps a view in a QWidgetAction, which holds the item's label, enabled state and visibility, so
 * that the toolbar shows changes to them without being rebuilt. The toolbar takes the action when
 * it reloads and then calls update(), which hands the item and its view to the closure.
 */
#include "platform/brisa/ui/DynamicToolbarItem.h"

#include <QWidget>
#include <QWidgetAction>

namespace brisa {

const QString DynamicToolbarItem::flexibleSpaceIdentifier = QStringLiteral("FlexibleSpaceItemIdentifier");

// The action has no parent and belongs to this item alone; as its default widget, the view is
// deleted with it.
DynamicToolbarItem::DynamicToolbarItem(const QString& identifier, bool isNavigational,
                                       const QString& displayName, QWidget* view, Update update)
    : identifier_(identifier)
    , isNavigational_(isNavigational)
    , update_(std::move(update))
    , action_(std::make_unique<QWidgetAction>(nullptr))
{
    action_->setObjectName(identifier);
    action_->setText(displayName);
    action_->setIconText(displayName);
    if (view)
        action_->setDefaultWidget(view);
}

// Defined here because the header only declares QWidgetAction, and deleting it needs the full
// type.
DynamicToolbarItem::~DynamicToolbarItem() = default;

std::unique_ptr<DynamicToolbarItem> DynamicToolbarItem::makeFlexibleSpace()
{
    auto* spacer = new QWidget;
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return std::make_unique<DynamicToolbarItem>(flexibleSpaceIdentifier, false, QString(), spacer);
}

QWidget* DynamicToolbarItem::view() const
{
    return action_->defaultWidget();
}

QAction* DynamicToolbarItem::action() const
{
    return action_.get();
}

bool DynamicToolbarItem::isEnabled() const
{
    return action_->isEnabled();
}

void DynamicToolbarItem::setEnabled(bool enabled)
{
    // The widget action passes the state on to its view.
    action_->setEnabled(enabled);
}

// A hidden item keeps its action in the toolbar, so hiding it does not change the list that a
// reload compares.
bool DynamicToolbarItem::isHidden() const
{
    return !action_->isVisible();
}

void DynamicToolbarItem::setHidden(bool hidden)
{
    action_->setVisible(!hidden);
}

QString DynamicToolbarItem::label() const
{
    return action_->text();
}

void DynamicToolbarItem::setLabel(const QString& label)
{
    action_->setText(label);
    // Once set, the icon text no longer follows the text, so both must change together.
    action_->setIconText(label);
}

void DynamicToolbarItem::update()
{
    // The closure gets a null view if the item was made without one.
    if (update_)
        update_(*this, view());
}

} // namespace brisa
