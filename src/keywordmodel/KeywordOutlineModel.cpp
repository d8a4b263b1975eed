/*
 * Shows the keyword library as a tree to Qt's item views through a mirror of nodes, so that a view
 * keeps seeing the rows it was last told of even when the library has already changed. Changes
 * travel one way round: a drop calls moveItem(), which edits the library alone, and the library's
 * signals then lead to insertRows(), removeRows() or reloadChildren(), which alter the mirror. The
 * map nodes_ leads from an item to its node and must stay in step with the tree: makeNode() adds
 * to it and forget() takes away.
 */
#include "keywordmodel/KeywordOutlineModel.h"

#include "engine/halvex/libraries/KeywordItemSignals.h"
#include "widgets/LocalizerString.h"
#include "widgets/TextLocalizer.h"

#include <QDataStream>
#include <QIODevice>
#include <QMimeData>
#include <QUuid>

#include <algorithm>

namespace corvelle {

using halvex::KeywordEdition;
using halvex::KeywordItem;
using halvex::KeywordItemPtr;
using halvex::KeywordItemSignals;
using halvex::KeywordManager;

// The model's own picture of the tree, brought in line with the library inside each change
// notification, between the matching begin and end calls.
struct KeywordOutlineModel::Node {
    KeywordItemPtr item; // null for the root
    Node* parent = nullptr;
    std::vector<std::unique_ptr<Node>> children;

    int row() const
    {
        if (!parent)
            return -1;
        // Searched for among the siblings instead of stored, so that inserting or erasing rows
        // leaves nothing to renumber. The answer holds only once the node is in its parent's list,
        // which it is not yet while makeNode() builds it.
        const auto found = std::find_if(parent->children.cbegin(), parent->children.cend(),
                                        [this](const std::unique_ptr<Node>& child) { return child.get() == this; });
        return int(found - parent->children.cbegin());
    }
};

namespace {

// Compares addresses, so two keywords with the same name stay apart; -1 when the item is not in
// the list.
int positionIn(const QList<KeywordItemPtr>& items, const KeywordItem* item)
{
    const auto found = std::find_if(items.cbegin(), items.cend(),
                                    [item](const KeywordItemPtr& candidate) { return candidate.get() == item; });
    return found == items.cend() ? -1 : int(found - items.cbegin());
}

// The contiguous runs of a set, first to last.
QList<std::pair<int, int>> runs(const brisa::IndexSet& indexes)
{
    QList<std::pair<int, int>> out;
    for (int index : indexes) {
        // Joining neighbours relies on the indexes coming in ascending order: 2, 3, 4, 7 gives (2,
        // 4) and (7, 7).
        if (!out.isEmpty() && out.last().second + 1 == index)
            out.last().second = index;
        else
            out.append({index, index});
    }
    return out;
}

} // namespace

KeywordOutlineModel::KeywordOutlineModel(KeywordManager& manager, QObject* parent)
    : QAbstractItemModel(parent), manager_(manager), root_(std::make_unique<Node>())
{
    for (const KeywordItemPtr& item : manager_.items())
        root_->children.push_back(makeNode(item, root_.get()));
    connect(&manager_, &KeywordManager::itemsChanged, this, &KeywordOutlineModel::managerDidChangeItems);
    // One shared object signals for keyword items in general, so the two slots below look the item
    // up first and ignore one that has no node here.
    connect(&KeywordItemSignals::shared(), &KeywordItemSignals::childrenChanged, this,
            &KeywordOutlineModel::itemDidChangeChildren);
    connect(&KeywordItemSignals::shared(), &KeywordItemSignals::infoChanged, this,
            &KeywordOutlineModel::itemDidChangeInfo);
}

// Defined here, where Node is a complete type, because destroying root_ has to destroy a Node.
KeywordOutlineModel::~KeywordOutlineModel() = default;


QString KeywordOutlineModel::rowMimeType()
{
    // Made once per run of the program and shared by its models. The payload holds a memory
    // address, which means nothing in another process, and the random part keeps another running
    // copy from accepting the drag.
    static const QString type = QStringLiteral("application/x-corvelle-keyword-row-")
                                + QUuid::createUuid().toString(QUuid::WithoutBraces);
    return type;
}

// Tree structure

KeywordOutlineModel::Node* KeywordOutlineModel::nodeOf(const QModelIndex& index) const
{
    // Qt stands for the top of the tree with an invalid index, hence the root. A valid index
    // carries its Node in the internal pointer, so it must come from this model and its node must
    // still exist.
    return index.isValid() ? static_cast<Node*>(index.internalPointer()) : root_.get();
}

QModelIndex KeywordOutlineModel::indexOfNode(const Node* node, int column) const
{
    if (!node || node == root_.get())
        return {};
    return createIndex(node->row(), column, const_cast<Node*>(node));
}

KeywordOutlineModel::Node* KeywordOutlineModel::nodeOfItem(const KeywordItem* item) const
{
    return nodes_.value(item, nullptr);
}

KeywordItemPtr KeywordOutlineModel::itemOf(const QModelIndex& index)
{
    if (!index.isValid())
        return nullptr;
    return static_cast<Node*>(index.internalPointer())->item;
}

KeywordItemPtr KeywordOutlineModel::keywordItem(const QModelIndex& index)
{
    // Asks through data() instead of reading the internal pointer, so an index of a proxy model
    // that passes roles on works as well; itemOf() takes this model's own indexes only.
    return index.data(ItemRole).value<KeywordItemPtr>();
}

QModelIndex KeywordOutlineModel::indexOf(const KeywordItem* item, int column) const
{
    const Node* node = nodeOfItem(item);
    return node ? indexOfNode(node, column) : QModelIndex();
}

QList<KeywordItemPtr> KeywordOutlineModel::itemsOf(const Node* node) const
{
    // The root has no item, so its children are the manager's top-level items. This is the
    // library's present state, which can be ahead of node->children during a notification.
    return node->item ? node->item->children() : manager_.items();
}

std::unique_ptr<KeywordOutlineModel::Node> KeywordOutlineModel::makeNode(const KeywordItemPtr& item, Node* parent)
{
    auto node = std::make_unique<Node>();
    node->item = item;
    node->parent = parent;
    // Registers the whole subtree, one call per item. The node lives on the heap, so this raw
    // pointer and those inside indexes stay good when the list of children that owns it moves its
    // elements.
    nodes_.insert(item.get(), node.get());
    for (const KeywordItemPtr& child : item->children())
        node->children.push_back(makeNode(child, node.get()));
    return node;
}

void KeywordOutlineModel::forget(const Node* node)
{
    for (const std::unique_ptr<Node>& child : node->children)
        forget(child.get());
    // An item may have been given a newer node in the meantime, as when it was inserted elsewhere
    // before this node went; its entry then belongs to that node and stays.
    if (nodes_.value(node->item.get()) == node)
        nodes_.remove(node->item.get());
}

QModelIndex KeywordOutlineModel::index(int row, int column, const QModelIndex& parent) const
{
    // Only the name column has rows beneath it; under the other columns there are none, and
    // rowCount() and hasChildren() must answer likewise.
    if (column < 0 || column >= ColumnCount || row < 0 || (parent.isValid() && parent.column() != NameColumn))
        return {};
    const Node* node = nodeOf(parent);
    if (row >= int(node->children.size()))
        return {};
    return createIndex(row, column, node->children[size_t(row)].get());
}

QModelIndex KeywordOutlineModel::parent(const QModelIndex& child) const
{
    if (!child.isValid())
        return {};
    // For a top-level row the parent is the root node, which indexOfNode() turns into the invalid
    // index Qt expects.
    return indexOfNode(nodeOf(child)->parent);
}

int KeywordOutlineModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() && parent.column() != NameColumn)
        return 0;
    return int(nodeOf(parent)->children.size());
}

int KeywordOutlineModel::columnCount(const QModelIndex&) const
{
    return ColumnCount;
}

bool KeywordOutlineModel::hasChildren(const QModelIndex& parent) const
{
    // A keyword shows its disclosure once it holds children; a leaf still takes a drop onto it.
    if (parent.isValid() && parent.column() != NameColumn)
        return false;
    return !nodeOf(parent)->children.empty();
}

QVariant KeywordOutlineModel::data(const QModelIndex& index, int role) const
{
    const KeywordItemPtr item = itemOf(index);
    if (!item)
        return {};
    // Answered in every column, so a caller need not go to the name column to get the item.
    if (role == ItemRole)
        return QVariant::fromValue(item);
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    // The texts of the cells, also read by accessibility.
    return textOf(item.get(), index.column());
}

QString KeywordOutlineModel::textOf(const halvex::KeywordItem* item, int column)
{
    // A null item reads as yes in both state columns, with an empty name and 0 synonyms. data()
    // does not get here with one.
    const auto stateText = [](bool on) {
        return localizedString((on ? LocalizerString::keywordStateYes() : LocalizerString::keywordStateNo()).rawValue);
    };
    switch (column) {
    case NameColumn:
        return item ? item->name() : QString();
    case HeaderColumn:
        return stateText(!item || item->isHeader());
    case PersonColumn:
        return stateText(!item || item->isPerson());
    case SynonymsColumn:
        return QString::number(item ? item->synonyms().size() : 0);
    }
    return {};
}

QVariant KeywordOutlineModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ColumnCount
        || section == MoreColumn)
        return {};
    // Looked up by column number, so the order must follow that of the columns. MoreColumn has no
    // title here and has been turned away above.
    static const QStringList keys{
        QStringLiteral("KeywordNameColumnTitle"),
        QStringLiteral("KeywordHeaderColumnTitle"),
        QStringLiteral("KeywordPersonColumnTitle"),
        QStringLiteral("KeywordSynonymsColumnTitle"),
    };
    return localizedString(keys.at(section));
}

Qt::ItemFlags KeywordOutlineModel::flags(const QModelIndex& index) const
{
    // The invalid index stands for the empty room around the rows, where a drop is allowed unless
    // the model is read-only.
    if (!index.isValid())
        return readOnly_ ? Qt::NoItemFlags : Qt::ItemIsDropEnabled;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!readOnly_)
        flags |= Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
    return flags;
}

// Following the library

void KeywordOutlineModel::managerDidChangeItems(const KeywordEdition& edition)
{
    switch (edition.kind()) {
    case KeywordEdition::Kind::insertion:
        insertRows(root_.get(), edition.indexes());
        break;
    case KeywordEdition::Kind::removal:
        removeRows(root_.get(), edition.indexes());
        break;
    case KeywordEdition::Kind::reload:
        reloadChildren(root_.get());
        break;
    // A change of selection moves no rows.
    case KeywordEdition::Kind::selection:
        break;
    }
}

void KeywordOutlineModel::itemDidChangeChildren(const KeywordItem* item, const KeywordEdition& edition)
{
    Node* node = nodeOfItem(item);
    if (!node)
        return;
    switch (edition.kind()) {
    case KeywordEdition::Kind::insertion:
        insertRows(node, edition.indexes());
        break;
    case KeywordEdition::Kind::removal:
        removeRows(node, edition.indexes());
        break;
    // Differs from the top level: whatever is neither an insertion nor a removal reloads the
    // children, a selection edition included.
    default:
        reloadChildren(node);
        break;
    }
}

void KeywordOutlineModel::itemDidChangeInfo(const KeywordItem* item)
{
    const Node* node = nodeOfItem(item);
    if (!node)
        return;
    // The whole row is announced, since the signal does not tell which of the item's texts
    // changed.
    Q_EMIT dataChanged(indexOfNode(node, 0), indexOfNode(node, ColumnCount - 1));
}

void KeywordOutlineModel::insertRows(Node* node, const brisa::IndexSet& indexes)
{
    const QList<KeywordItemPtr> items = itemsOf(node);
    const QModelIndex parent = indexOfNode(node);
    // The indexes are positions in the list after the insertion. With A, B in the mirror and A, X,
    // Y, B, Z in the library, the runs are (1, 2) and (4, 4); once the first is in, the mirror has
    // 4 rows and Z goes in at row 4.
    for (const auto& [first, last] : runs(indexes)) {
        // A run that does not fit means that mirror and library have drifted apart. It is checked
        // before beginInsertRows(), which must not announce rows that cannot follow, and the
        // reload also replaces the runs already put in.
        if (last >= items.size() || first > int(node->children.size())) {
            reloadChildren(node);
            return;
        }
        beginInsertRows(parent, first, last);
        for (int row = first; row <= last; ++row)
            node->children.insert(node->children.begin() + row, makeNode(items.at(row), node));
        endInsertRows();
    }
}

void KeywordOutlineModel::removeRows(Node* node, const brisa::IndexSet& indexes)
{
    const QModelIndex parent = indexOfNode(node);
    const QList<std::pair<int, int>> removed = runs(indexes);
    // From the last run back, so that the earlier positions still hold.
    for (auto run = removed.crbegin(); run != removed.crend(); ++run) {
        const auto [first, last] = *run;
        if (last >= int(node->children.size())) {
            reloadChildren(node);
            return;
        }
        beginRemoveRows(parent, first, last);
        // Before the erase, because forget() reads the nodes that the erase destroys.
        for (int row = first; row <= last; ++row)
            forget(node->children[size_t(row)].get());
        node->children.erase(node->children.begin() + first, node->children.begin() + last + 1);
        endRemoveRows();
    }
}

void KeywordOutlineModel::reloadChildren(Node* node)
{
    // The node itself stays, so this index serves for both halves. Views drop what they kept about
    // the rows below it, such as selection and expansion, even for items that come back, but the
    // rest of the tree is untouched, which a model reset would not grant.
    const QModelIndex parent = indexOfNode(node);
    if (!node->children.empty()) {
        beginRemoveRows(parent, 0, int(node->children.size()) - 1);
        for (const std::unique_ptr<Node>& child : node->children)
            forget(child.get());
        node->children.clear();
        endRemoveRows();
    }
    const QList<KeywordItemPtr> items = itemsOf(node);
    // An empty list would announce the rows 0 to -1, which Qt does not accept.
    if (items.isEmpty())
        return;
    beginInsertRows(parent, 0, int(items.size()) - 1);
    for (const KeywordItemPtr& item : items)
        node->children.push_back(makeNode(item, node));
    endInsertRows();
}

// Moving

bool KeywordOutlineModel::moveItem(const KeywordItem* item, const KeywordItem* parent, int row)
{
    Node* node = nodeOfItem(item);
    // Both ends must be in this tree, and an item cannot go beneath one of its own descendants,
    // which would cut the branch off from the top. A null parent means the top level.
    if (!node || (parent && (!nodeOfItem(parent) || item->contains(parent))))
        return false;
    KeywordItem* oldParent = item->parent();
    const int oldPosition = positionIn(oldParent ? oldParent->children() : manager_.items(), item);
    if (oldPosition < 0)
        return false;
    // A negative row is a drop onto the parent itself, and the item becomes its first child.
    if (row < 0) {
        row = 0;
    } else if (oldParent == parent && row > oldPosition) {
        // The row was counted with the item still in place above it.
        --row;
    }
    // With A, B, C, dragging A between B and C asks for row 2, which becomes 1 and gives B, A, C.
    // Dragging it to just above B asks for row 1, which becomes 0, its present place, so nothing
    // is changed.
    if (oldParent == parent && row == oldPosition)
        return false;
    // Keeps the item alive between removal and insertion. The removal's notification destroys the
    // node, so node must not be used after it.
    const KeywordItemPtr moved = node->item;
    // Noted before the removal, which may disturb the current item, and set again once the moved
    // item is back in the library.
    const KeywordItemPtr current = manager_.currentItem();
    if (oldParent)
        oldParent->removeChildren({oldPosition});
    else
        manager_.removeItems({oldPosition});
    // The library sees a removal and an insertion, not a move; row already counts without the
    // item.
    if (parent)
        const_cast<KeywordItem*>(parent)->insertChildren({moved}, row);
    else
        manager_.insertItems({moved}, row);
    manager_.setCurrentItem(current);
    Q_EMIT itemMoved();
    return true;
}

QStringList KeywordOutlineModel::mimeTypes() const
{
    return {rowMimeType()};
}

QMimeData* KeywordOutlineModel::mimeData(const QModelIndexList& indexes) const
{
    if (readOnly_ || indexes.isEmpty() || !indexes.first().isValid())
        return nullptr;
    // The path of rows from the top to the dragged row, and the item that stood there.
    QList<int> path;
    // Only the first index counts: a drag carries one keyword, however many are selected.
    const Node* node = nodeOf(indexes.first());
    const KeywordItem* item = node->item.get();
    for (; node && node != root_.get(); node = node->parent)
        path.prepend(node->row());
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // For the third child of the first top-level keyword the path is 0, 2. The address goes along
    // as a plain number, to be compared later and not followed.
    stream << path << quintptr(item);
    auto* data = new QMimeData;
    data->setData(rowMimeType(), bytes);
    return data;
}

KeywordItemPtr KeywordOutlineModel::draggedItem(const QMimeData* data) const
{
    if (!data || !data->hasFormat(rowMimeType()))
        return nullptr;
    QByteArray bytes = data->data(rowMimeType());
    QDataStream stream(&bytes, QIODevice::ReadOnly);
    QList<int> path;
    quintptr item = 0;
    stream >> path >> item;
    // An empty path would end at the root, which has no item to drag.
    if (stream.status() != QDataStream::Ok || path.isEmpty())
        return nullptr;
    // Rows that no longer lead to the item that was dragged: the tree changed under the drag.
    const Node* node = root_.get();
    for (int row : path) {
        if (row < 0 || row >= int(node->children.size()))
            return nullptr;
        node = node->children[size_t(row)].get();
    }
    // The item returned is the mirror's own; the address from the drag only confirms that the same
    // one still stands there.
    return quintptr(node->item.get()) == item ? node->item : nullptr;
}

Qt::DropActions KeywordOutlineModel::supportedDragActions() const
{
    return readOnly_ ? Qt::IgnoreAction : Qt::MoveAction;
}

Qt::DropActions KeywordOutlineModel::supportedDropActions() const
{
    return readOnly_ ? Qt::IgnoreAction : Qt::MoveAction;
}

bool KeywordOutlineModel::canDropMimeData(const QMimeData* data, Qt::DropAction action, int, int,
                                          const QModelIndex& parent) const
{
    if (readOnly_ || action != Qt::MoveAction)
        return false;
    const KeywordItemPtr dragged = draggedItem(data);
    // Null for a drop at the top level, where no cycle can arise. The row and column do not affect
    // the answer.
    const KeywordItemPtr target = itemOf(parent);
    return dragged && !(target && dragged->contains(target.get()));
}

bool KeywordOutlineModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                                       const QModelIndex& parent)
{
    // Checked again at the drop itself, since the tree may have changed since the last hover; past
    // this point draggedItem() is known to give an item.
    if (!canDropMimeData(data, action, row, column, parent))
        return false;
    const KeywordItemPtr target = itemOf(parent);
    // A drop on the empty room below the rows goes to the end of the top level.
    if (!target && row < 0)
        row = int(manager_.items().size());
    // The rows follow the library's notifications; the model removes no rows of its own after
    // the drop (it has no removeRows()), so the view's clean-up of a move leaves them alone.
    return moveItem(draggedItem(data).get(), target.get(), row);
}

} // namespace corvelle
