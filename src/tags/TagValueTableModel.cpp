/*
 * Keeps a one-column list of rows in step with a tag value table. Observing connects to the
 * table's reload signal and applies the current content; each later reload either announces
 * changed values, passes on a reselection, or goes through a comparison of old and new entry keys
 * that yields row removals and insertions, or a reset. The rows are a separate copy of the
 * content's entries, because they must match what the views have been told at every step in
 * between. Reading a row builds its text on demand, adding the tag's group where titles in a
 * section collide.
 */
#include "tags/TagValueTableModel.h"

#include "sectionkit/LocalizedTaskText.h"
#include "widgets/TextLocalizer.h"
#include "widgets/content/ContentHeaderTableCellView.h"
#include "widgets/content/ContentTableRowView.h"
#include "widgets/content/ContentValue.h"
#include "widgets/content/ContentValueTableCellView.h"

#include <QHash>
#include <QScopedValueRollback>

namespace corvelle {

// The content cells draw a row from these roles.
static_assert(TagValueTableModel::ObjectValueRole == ContentItemTableCellView::objectValueRole);
static_assert(TagValueTableModel::CellIdentifierRole == ContentTableRowView::cellIdentifierRole);
static_assert(TagValueTableModel::IsSectionRole == ContentTableRowView::isHeaderRole);

namespace {

// What tells an entry apart from the others of its content.
QString entryKey(const halvex::TagValueTableEntry& entry)
{
    // The prefixes keep a section and a tag apart even when the section's title equals the tag's
    // raw name.
    return entry.isSection() ? QStringLiteral("section:") + entry.section().title()
                             : QStringLiteral("tag:") + entry.tagName()->rawValue();
}

// The keys of the entries in order; none when two entries share a key.
std::optional<QStringList> entryKeys(const QList<halvex::TagValueTableEntry>& entries)
{
    QStringList keys;
    QSet<QString> seen;
    for (const halvex::TagValueTableEntry& entry : entries) {
        const QString key = entryKey(entry);
        // With a repeated key, a row could not be matched to a single entry, so the caller gets no
        // keys and resets the model instead.
        if (seen.contains(key))
            return std::nullopt;
        seen.insert(key);
        keys << key;
    }
    return keys;
}

} // namespace

TagValueTableModel::TagValueTableModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

TagValueTableModel::~TagValueTableModel() = default;

void TagValueTableModel::setTable(halvex::TagValueTable* table)
{
    // Observation must stop before the table is swapped: setObserving(true) returns early while a
    // connection exists, so the new table would otherwise never be connected or read.
    const bool observing = reloadObservation_.isObserving();
    setObserving(false);
    table_ = table;
    if (observing)
        setObserving(true);
}

void TagValueTableModel::setObserving(bool observing)
{
    if (!observing || !table_) {
        reloadObservation_.stop();
        return;
    }
    if (reloadObservation_.isObserving())
        return;
    reloadObservation_ << connect(table_, &halvex::TagValueTable::reloaded, this, &TagValueTableModel::tableDidReload);
    // Catches up with whatever changed while the model was not following; rows whose keys are
    // still present stay in place.
    applyContent(tableContent());
}

std::optional<TagValueTableModel::Content> TagValueTableModel::tableContent() const
{
    return table_ ? std::optional<Content>(table_->content()) : std::nullopt;
}

void TagValueTableModel::tableDidReload(const halvex::TagValueTableReloadType& type)
{
    // Stays true through the tableReloaded signal too, so slots connected directly can ask
    // isReloading(); the earlier value comes back on every return.
    const QScopedValueRollback guard(reloading_, true);
    const std::optional<Content> content = tableContent();
    if (!content)
        return;
    brisa::IndexSet changedRows;
    // The reported indexes are used only when the entry count is unchanged. Otherwise, or when no
    // indexes came with the reload, control falls through to applyContent, which works out the
    // differences itself.
    if (type.kind() == ReloadKind::changedEntries && type.changedEntryIndexes() && content_
        && content_->entries().size() == content->entries().size()) {
        changedRows = *type.changedEntryIndexes();
        content_ = content;
        rows_ = content->entries();
        for (int row : changedRows) {
            // Indexes outside the rows and those of headings announce no change, yet the signal
            // below still carries the full set.
            if (row >= 0 && row < rowCount() && !isSection(row))
                Q_EMIT dataChanged(index(row, 0), index(row, 0));
        }
        Q_EMIT tableReloaded(ReloadKind::changedEntries, changedRows);
        return;
    }
    if (type.kind() == ReloadKind::reselect) {
        // The same entries and values: only the selection changed, which the rows do not show.
        content_ = content;
        Q_EMIT tableReloaded(ReloadKind::reselect, {});
        return;
    }
    applyContent(content);
}

void TagValueTableModel::applyContent(const std::optional<Content>& content)
{
    // setObserving calls this directly, so the flag is needed here as well; nested inside
    // tableDidReload it merely restores true.
    const QScopedValueRollback guard(reloading_, true);
    const QList<halvex::TagValueTableEntry> entries = content ? content->entries() : QList<halvex::TagValueTableEntry>();
    // The old keys come from the rows the views know, not from the new content, since the removals
    // and insertions are counted from those rows.
    const std::optional<QStringList> oldKeys = entryKeys(rows_);
    const std::optional<QStringList> newKeys = entryKeys(entries);
    const auto reset = [&] {
        beginResetModel();
        content_ = content;
        rows_ = entries;
        endResetModel();
        Q_EMIT tableReloaded(std::nullopt, {});
    };
    if (!oldKeys || !newKeys) {
        reset();
        return;
    }
    const QSet<QString> oldSet(oldKeys->begin(), oldKeys->end());
    const QSet<QString> newSet(newKeys->begin(), newKeys->end());
    // The entries on both sides must be in the same order; else nothing can stay in place.
    QStringList keptOld;
    for (const QString& key : *oldKeys) {
        if (newSet.contains(key))
            keptOld << key;
    }
    QStringList keptNew;
    for (const QString& key : *newKeys) {
        if (oldSet.contains(key))
            keptNew << key;
    }
    // Removals and insertions cannot swap rows that stay. With old A B C and new C A, the kept
    // keys are A C against C A, so the model resets; with new A X C both sides give A C and the
    // steps below suffice.
    if (keptOld != keptNew) {
        reset();
        return;
    }

    // The entries gone, from the last up, a run of rows at a time.
    QStringList keys = *oldKeys;
    // Going upwards leaves the indexes still to be visited valid. From A B C D to A X C, D goes as
    // row 3, C stays, then B goes as row 1, leaving A C. The keys shrink together with the rows so
    // that both keep the same indexes.
    for (int last = int(keys.size()) - 1; last >= 0;) {
        if (newSet.contains(keys.at(last))) {
            --last;
            continue;
        }
        int first = last;
        while (first > 0 && !newSet.contains(keys.at(first - 1)))
            --first;
        beginRemoveRows({}, first, last);
        rows_.remove(first, last - first + 1);
        keys.remove(first, last - first + 1);
        endRemoveRows();
        last = first - 1;
    }
    // The entries come, from the first down, a run of rows at a time.
    for (int first = 0; first < newKeys->size();) {
        if (oldSet.contains(newKeys->at(first))) {
            ++first;
            continue;
        }
        int last = first;
        while (last + 1 < newKeys->size() && !oldSet.contains(newKeys->at(last + 1)))
            ++last;
        // Everything before this run already matches the new list, so an index in the new list is
        // also the row to insert at. Continuing the example, A is in place and X enters at row 1,
        // giving A X C.
        beginInsertRows({}, first, last);
        for (int row = first; row <= last; ++row) {
            rows_.insert(row, entries.at(row));
            keys.insert(row, newKeys->at(row));
        }
        endInsertRows();
        first = last + 1;
    }
    // The entries that stayed may show new values.
    content_ = content;
    // Insertions brought in new entries only; this replaces the kept ones, whose keys are equal
    // but whose values may differ, and the whole range is then announced as changed.
    rows_ = entries;
    if (!rows_.isEmpty())
        Q_EMIT dataChanged(index(0, 0), index(int(rows_.size()) - 1, 0));
    Q_EMIT tableReloaded(std::nullopt, {});
}

const halvex::TagValueTableEntry* TagValueTableModel::entry(int row) const
{
    if (row < 0 || row >= rows_.size())
        return nullptr;
    // Points into the list itself, so it must not be held across a change of the rows.
    return &rows_.at(row);
}

bool TagValueTableModel::isSection(int row) const
{
    const halvex::TagValueTableEntry* e = entry(row);
    return e && e->isSection();
}

QVariant TagValueTableModel::rowContent(int row) const
{
    const halvex::TagValueTableEntry* e = entry(row);
    if (!e || !e->isRow())
        return {};
    std::optional<ContentValue> value = ContentValue::fromVariant(e->content());
    const std::optional<QString> title = distinctTitle(row);
    // The content is passed on untouched unless the title needs the group added; only then is a
    // changed copy wrapped.
    if (!value || !title || value->title == *title)
        return e->content();
    value->title = *title;
    return QVariant::fromValue(*value);
}

std::optional<QString> TagValueTableModel::distinctTitle(int row) const
{
    const halvex::TagValueTableEntry* e = entry(row);
    if (!e || !e->isRow())
        return std::nullopt;
    const auto titleOf = [](const halvex::TagValueTableEntry& entry) {
        if (const std::optional<ContentValue> value = ContentValue::fromVariant(entry.content()))
            return value->title;
        return entry.rowValue().tagItem().title();
    };
    const QString title = titleOf(*e);
    // The rows of its section: from the header above it to the next one.
    int first = row;
    // Stops just below the nearest heading, or at row 0 when there is none above.
    while (first > 0 && !rows_.at(first - 1).isSection())
        --first;
    bool shared = false;
    // Titles are compared without the group. If rows 3 and 5 of a section are both titled
    // "Rating", each finds the other and gets its own group; a "Rating" under another heading does
    // not count.
    for (int other = first; other < rows_.size() && !rows_.at(other).isSection() && !shared; ++other)
        shared = other != row && titleOf(rows_.at(other)) == title;
    if (!shared || !e->tagName())
        return title;
    return localizedString(QStringLiteral("TagRowTitleWithFamily"), {title, e->tagName()->group()});
}

int TagValueTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

int TagValueTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 1;
}

QVariant TagValueTableModel::data(const QModelIndex& index, int role) const
{
    const halvex::TagValueTableEntry* e = index.isValid() ? entry(index.row()) : nullptr;
    if (!e)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        if (e->isSection())
            return localizedText(e->section().localizedName());
        return distinctTitle(index.row()).value_or(QString());
    case ObjectValueRole:
        return e->isSection() ? QVariant(localizedText(e->section().localizedName())) : rowContent(index.row());
    case CellIdentifierRole:
        return e->isSection() ? ContentHeaderTableCellView::cellIdentifier() : ContentValueTableCellView::cellIdentifier();
    case IsSectionRole:
        return e->isSection();
    case TagNameRole:
        return e->isSection() ? QVariant() : QVariant(e->tagName()->rawValue());
    default:
        return {};
    }
}

Qt::ItemFlags TagValueTableModel::flags(const QModelIndex& index) const
{
    const halvex::TagValueTableEntry* e = index.isValid() ? entry(index.row()) : nullptr;
    if (!e)
        return Qt::NoItemFlags;
    return e->isSection() ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

} // namespace corvelle
