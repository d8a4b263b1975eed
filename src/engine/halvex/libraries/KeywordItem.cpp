/*
 * Keeps one node of the keyword tree, where a parent shares ownership of its children and each
 * child points back with a plain pointer, so both ends must change together. Every item has its
 * own mutex, held just long enough to copy or change a member. Edits release it before they emit
 * their signal. The JSON coding recurses through the children and rebuilds a tree with the
 * constructor that emits nothing.
 */
#include "engine/halvex/libraries/KeywordItem.h"

#include "engine/halvex/libraries/KeywordItemSignals.h"
#include "platform/brisa/core/ArrayHelpers.h"
#include "platform/brisa/core/KeyedJson.h"

#include <algorithm>

namespace halvex {

KeywordItem::KeywordItem(const QString& name) : name_(name)
{
}

KeywordItem::KeywordItem(const QString& name, bool isHeader, bool isPerson, const QStringList& synonyms,
                         const QList<KeywordItemPtr>& children)
    : name_(name), isHeader_(isHeader), isPerson_(isPerson), synonyms_(synonyms), children_(children)
{
    for (const KeywordItemPtr& child : std::as_const(children_))
        child->setParent(this);
}

KeywordItem::~KeywordItem()
{
    // Children kept alive elsewhere must not point back at a dead parent.
    for (const KeywordItemPtr& child : std::as_const(children_)) {
        // A child that has since moved under another parent keeps that one.
        if (child->parent() == this)
            child->setParent(nullptr);
    }
}

template<class T>
T KeywordItem::locked(const T& member) const
{
    // The copy is made before the lock is released, so the caller holds a value that later edits
    // leave alone.
    const QMutexLocker lock(&mutex_);
    return member;
}

template<class T>
void KeywordItem::setInfo(T& member, const T& value)
{
    {
        // The inner block frees the mutex before the signal: it is not recursive, so a receiver
        // calling name() inside the emission would deadlock. Writing an equal value still emits.
        const QMutexLocker lock(&mutex_);
        member = value;
    }
    Q_EMIT KeywordItemSignals::shared().infoChanged(this);
}

QString KeywordItem::name() const
{
    return locked(name_);
}

void KeywordItem::setName(const QString& name)
{
    setInfo(name_, name);
}

bool KeywordItem::isHeader() const
{
    return locked(isHeader_);
}

void KeywordItem::setIsHeader(bool isHeader)
{
    setInfo(isHeader_, isHeader);
}

bool KeywordItem::isPerson() const
{
    return locked(isPerson_);
}

void KeywordItem::setIsPerson(bool isPerson)
{
    setInfo(isPerson_, isPerson);
}

QStringList KeywordItem::synonyms() const
{
    return locked(synonyms_);
}

void KeywordItem::setSynonyms(const QStringList& synonyms)
{
    setInfo(synonyms_, synonyms);
}

QList<KeywordItemPtr> KeywordItem::children() const
{
    return locked(children_);
}

KeywordItem* KeywordItem::parent() const
{
    return locked(parent_);
}

void KeywordItem::insertChildren(const QList<KeywordItemPtr>& items, int index)
{
    if (items.isEmpty())
        return;
    // An item placed under its own descendant would make a cycle, in which contains() would
    // recurse without end.
    for (const KeywordItemPtr& item : items)
        Q_ASSERT(!item->parent() && !item->contains(this));
    {
        const QMutexLocker lock(&mutex_);
        // With 3 children, index 9 becomes 3, and two items inserted there are signalled as rows 3
        // and 4.
        index = std::clamp(index, 0, int(children_.size()));
        for (int i = 0; i < items.size(); ++i)
            children_.insert(index + i, items.at(i));
    }
    // Done outside this item's lock, as setParent() takes the child's: no two item locks are held
    // at once.
    for (const KeywordItemPtr& item : items)
        item->setParent(this);
    Q_EMIT KeywordItemSignals::shared().childrenChanged(
        this, ChildrenEdition::insertion(brisa::IndexSet::range(index, int(items.size()))));
}

void KeywordItem::removeChildren(const brisa::IndexSet& indexes)
{
    brisa::IndexSet removed;
    QList<KeywordItemPtr> detached;
    {
        const QMutexLocker lock(&mutex_);
        // With 3 children, {1, 5} removes and signals row 1 alone.
        for (int index : indexes) {
            if (index < children_.size())
                removed.insert(index);
        }
        // Taken before the removal shifts the positions; these copies also keep the items alive
        // until the signal has been handled.
        detached = brisa::at(children_, removed);
        brisa::remove(children_, removed);
    }
    if (removed.isEmpty())
        return;
    for (const KeywordItemPtr& item : std::as_const(detached))
        item->setParent(nullptr);
    Q_EMIT KeywordItemSignals::shared().childrenChanged(this, ChildrenEdition::removal(removed));
}

bool KeywordItem::contains(const KeywordItem* item) const
{
    if (item == this)
        return true;
    // Walks a copy, so this item's lock is not held during the descent.
    const QList<KeywordItemPtr> list = children();
    return std::any_of(list.cbegin(), list.cend(),
                       [item](const KeywordItemPtr& child) { return child->contains(item); });
}

void KeywordItem::setParent(KeywordItem* parent)
{
    const QMutexLocker lock(&mutex_);
    parent_ = parent;
}

} // namespace halvex

using halvex::KeywordItem;
using halvex::KeywordItemPtr;

QJsonValue brisa::JsonCoding<KeywordItemPtr>::encode(const KeywordItemPtr& item)
{
    QJsonObject object;
    KeyedJson::encode(object, QStringLiteral("name"), item->name());
    KeyedJson::encode(object, QStringLiteral("isHeader"), item->isHeader());
    KeyedJson::encode(object, QStringLiteral("isPerson"), item->isPerson());
    KeyedJson::encode(object, QStringLiteral("synonyms"), item->synonyms());
    KeyedJson::encode(object, QStringLiteral("children"), item->children());
    return object;
}

KeywordItemPtr brisa::JsonCoding<KeywordItemPtr>::decode(const QJsonValue& json, const QStringList& codingPath)
{
    // Nested items are decoded first, so the constructor receives finished, detached subtrees.
    // {"name": "Lake"} gives a plain keyword without children.
    const KeyedJson object(json, codingPath);
    return std::make_shared<KeywordItem>(
        object.decode<QString>(QStringLiteral("name")),
        object.decodeIfPresent<bool>(QStringLiteral("isHeader")).value_or(false),
        object.decodeIfPresent<bool>(QStringLiteral("isPerson")).value_or(false),
        object.decodeIfPresent<QStringList>(QStringLiteral("synonyms")).value_or(QStringList()),
        object.decodeIfPresent<QList<KeywordItemPtr>>(QStringLiteral("children")).value_or(QList<KeywordItemPtr>()));
}
