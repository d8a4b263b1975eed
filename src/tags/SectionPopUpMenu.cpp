/*
 * Keeps a menu in step with the chosen tag set: reload() clears it, reads the set again and makes
 * one action per section, whose stored number is an index into sectionNames_. Opening the menu or
 * choosing an item leads back from the action through that index to the names, which go to the
 * owner's functions. Items and sectionNames_ therefore have to be rebuilt together.
 */
#include "tags/SectionPopUpMenu.h"

#include "engine/halvex/libraries/TagSetManager.h"
#include "platform/brisa/ui/MenuMnemonics.h"
#include "platform/brisa/ui/MenuTree.h"
#include "widgets/TextLocalizer.h"

#include <QAction>

namespace corvelle {

namespace {

const char* const sectionItemProperty = "corvelleSectionItem";

// Gives -1 for a null item and for data that is not a number; tagNamesOfSection() turns that into
// no names.
int tagOf(const QAction* item)
{
    bool isNumber = false;
    const int value = item ? item->data().toInt(&isNumber) : -1;
    return isNumber ? value : -1;
}

} // namespace

SectionPopUpMenu::SectionPopUpMenu(const QString& title, QWidget* parent)
    : QMenu(title, parent)
{
    connect(&halvex::TagSetManager::shared(), &halvex::TagSetManager::setsEdited, this, [this] { reload(); });
    connect(this, &QMenu::aboutToShow, this, [this] { validateSectionItems(); });
    // As a submenu, it is offered only while one of its sections can be acted on.
    if (auto* parentMenu = qobject_cast<QMenu*>(parent))
        connect(parentMenu, &QMenu::aboutToShow, this, [this] { menuAction()->setEnabled(validateSectionItems()); });
    // No completion is set yet at this point, so the owner is not told of this first build.
    reload();
}

SectionPopUpMenu::~SectionPopUpMenu()
{
    // Cut here, while the members still exist: QObject would drop the connection only in its own
    // destructor, after sectionNames_ is gone.
    disconnect(&halvex::TagSetManager::shared(), nullptr, this, nullptr);
}

QList<QList<ostrak::TagName>> SectionPopUpMenu::sectionsOf(const halvex::TagSet& tagSet)
{
    QList<QList<ostrak::TagName>> sections;
    for (const halvex::TagSet::FlatEntry& entry : tagSet.entries()) {
        // Entries a, section, b, c, section give [[b, c], []]. The empty list stays, so that
        // positions still match the section items.
        if (entry.isSection())
            sections.append(QList<ostrak::TagName>());
        else if (const auto name = entry.tagName(); name && !sections.isEmpty())
            sections.last().append(*name);
    }
    return sections;
}

void SectionPopUpMenu::reload()
{
    removeAllSectionItems();
    addSectionItems();
    brisa::MenuTree::appendSeparatorIfNeeded(this);
    // Looks at the actions the menu holds by now, so it has to follow addSectionItems().
    addEmptyItemIfNeeded();
    if (reloadCompletion_)
        reloadCompletion_();
}

std::optional<QList<ostrak::TagName>> SectionPopUpMenu::tagNamesOfSection(int index) const
{
    if (index < 0 || index >= sectionNames_.size())
        return std::nullopt;
    return sectionNames_.at(index);
}

std::optional<QList<ostrak::TagName>> SectionPopUpMenu::tagNamesOfSection(const QAction* sender)
{
    if (!sender || !sender->property(sectionItemProperty).toBool())
        return std::nullopt;
    // Climbs from the action's parent to the nearest section menu, because the index has a meaning
    // only in the list of the menu that made the item.
    for (QObject* owner = sender->parent(); owner; owner = owner->parent()) {
        if (auto* menu = qobject_cast<SectionPopUpMenu*>(owner))
            return menu->tagNamesOfSection(tagOf(sender));
    }
    return std::nullopt;
}

void SectionPopUpMenu::removeAllSectionItems()
{
    sectionNames_.clear();
    brisa::MenuTree::removeAllItems(this, {});
}

void SectionPopUpMenu::addSectionItems()
{
    // One copy of the set serves both the names and the items, so section item n and
    // sectionNames_[n] stand for the same section.
    const halvex::TagSet tagSet = halvex::TagSetManager::shared().chosenTagSet();
    sectionNames_ = sectionsOf(tagSet);
    int index = 0;
    for (const halvex::TagSet::FlatEntry& entry : tagSet.entries()) {
        if (!entry.isSection())
            continue;
        // The menu owns the item, and that parent link is also how tagNamesOfSection() finds the
        // menu again.
        auto* item = new QAction(this);
        brisa::MenuMnemonics::setUserText(item, entry.section().title());
        item->setData(index++);
        item->setProperty(sectionItemProperty, true);
        connect(item, &QAction::triggered, this, [this, item] { applySection(item); });
        addAction(item);
    }
}

void SectionPopUpMenu::addEmptyItemIfNeeded()
{
    if (!actions().isEmpty())
        return;
    auto* item = new QAction(localizedString(QStringLiteral("NoDefinedSectionTitle")), this);
    // It does not get the section property, so validateSectionItems() passes over it and it stays
    // disabled.
    item->setData(-1);
    item->setEnabled(false);
    addAction(item);
}

void SectionPopUpMenu::setApplySection(CanApply canApply, Apply apply)
{
    canApply_ = std::move(canApply);
    apply_ = std::move(apply);
}

bool SectionPopUpMenu::canApplySection(const QAction* item) const
{
    const std::optional<Names> names = tagNamesOfSection(item);
    // Both functions are checked before the rule is called, since calling an empty std::function
    // throws. This also lets applySection() call apply_ without a check.
    return names && canApply_ && apply_ && canApply_(*names);
}

void SectionPopUpMenu::applySection(const QAction* item)
{
    // The rule is asked again: an item enabled when the menu opened may be stale.
    if (canApplySection(item))
        apply_(*tagNamesOfSection(item));
}

bool SectionPopUpMenu::validateSectionItems()
{
    bool anyEnabled = false;
    for (QAction* item : actions()) {
        if (!item->property(sectionItemProperty).toBool())
            continue;
        item->setEnabled(canApplySection(item));
        anyEnabled = anyEnabled || item->isEnabled();
        if (offReason_) {
            const std::optional<Names> names = tagNamesOfSection(item);
            // An enabled item gets an empty reason, which clears a tip left from an earlier
            // opening.
            const QString reason = item->isEnabled() || !names ? QString() : offReason_(*names);
            item->setToolTip(reason);
            item->setStatusTip(reason);
        }
    }
    return anyEnabled;
}

} // namespace corvelle
