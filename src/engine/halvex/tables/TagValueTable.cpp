#include "engine/halvex/tables/TagValueTable.h"

#include "engine/halvex/tags/EditionManager.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/ostrak/TagDatabaseLoader.h"
#include "platform/brisa/core/MainThread.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace halvex {

namespace {

// Entries stand in the same places: the same sections and the same tags, in the same order.
bool sameLayout(const QList<TagValueTableEntry>& a, const QList<TagValueTableEntry>& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const TagValueTableEntry& x = a.at(i);
        const TagValueTableEntry& y = b.at(i);
        if (x.isSection() != y.isSection())
            return false;
        if (x.isSection() ? !(x.section() == y.section()) : x.tagName() != y.tagName())
            return false;
    }
    return true;
}

} // namespace

TagValueTable::TagValueTable(Request request, TagSetManager& tagSets, TaskManager& tasks)
    : tagSets_(tagSets), tasks_(tasks), content_(build(request, nullptr)), mainThreadContext_(std::make_unique<QObject>())
{
    if (!ostrak::TagDatabaseLoader::isDatabaseReady()) {
        QObject::connect(&ostrak::TagDatabaseLoader::shared(), &ostrak::TagDatabaseLoader::stateChanged, this,
                         [this] {
                             if (ostrak::TagDatabaseLoader::isDatabaseReady() && content_.entries().isEmpty())
                                 reload(content_.request());
                         });
    }
    QObject::connect(&tagSets_, &TagSetManager::setsEdited, this, [this](TagSetManager::Domain domain) {
        if (domain == content_.request().domain)
            reload(content_.request());
    });
    // Received on the main thread, where the table lives.
    QObject::connect(&EditionManager::shared(), &EditionManager::historyFlushed, this,
                     [this](const HistoryEdition& history) {
                         QList<const TagEditor*> edited;
                         QList<ostrak::TagName> names;
                         for (const auto& entry : history.entries()) {
                             edited << entry.identity;
                             names << entry.tagNames;
                         }
                         reloadAfterEdition(edited, names);
                     });
    // A save or a reload reads its files again: the rows show what the files now hold, and the
    // edits written are edits no more. Editions tell their changes through the history above.
    // Received on the main thread, after the task's completion: the rows are read again at once,
    // so that whoever follows the same task's end finds them read.
    QObject::connect(&tasks_, &TaskManager::taskRemoved, this, [this](const std::shared_ptr<AbstractTask>& task) {
        if (task && !task->isEdition() && !content_.editors().isEmpty())
            reload(content_.request());
    });
}

TagValueTable::~TagValueTable() = default;

TagValueTable::Content TagValueTable::content() const
{
    return content_;
}

TagValueTable::Request TagValueTable::latestRequest() const
{
    return content_.request();
}

void TagValueTable::reload(const Request& request)
{
    if (!brisa::isMainThread()) {
        onMainThread([this, request] { reload(request); });
        return;
    }
    Content built = build(request, &content_);
    const bool selectionChanged = built.selectedEntryIndexes() != content_.selectedEntryIndexes();
    ReloadType type = ReloadType::reloadAll();
    if (sameLayout(content_.entries(), built.entries())) {
        const bool contentRenewed = request.rowContentProvider != content_.request().rowContentProvider;
        brisa::IndexSet changed;
        for (int i = 0; i < built.entries().size(); ++i) {
            const Entry& entry = built.entries().at(i);
            if (entry.isRow() && (contentRenewed || !(entry.rowValue() == content_.entries().at(i).rowValue())))
                changed.insert(i);
        }
        if (!selectionChanged)
            type = ReloadType::changedEntries(changed);
        else if (changed.isEmpty())
            type = ReloadType::reselect();
    }
    content_ = std::move(built);
    Q_EMIT reloaded(type);
}

bool TagValueTable::isLocked() const
{
    return !content_.editors().isEmpty() && tasks_.isEditing();
}

void TagValueTable::reloadAfterEdition(const QList<const TagEditor*>& editedEditors,
                                       const std::optional<QList<ostrak::TagName>>& editedTagNames)
{
    if (!brisa::isMainThread()) {
        onMainThread([this, editedEditors, editedTagNames] { reloadAfterEdition(editedEditors, editedTagNames); });
        return;
    }
    const QSet<const TagEditor*> edited(editedEditors.begin(), editedEditors.end());
    for (const auto& editor : content_.editors()) {
        if (edited.contains(editor.get())) {
            // A row's value and edited state come from its own tag alone, so an edition reaches
            // only the rows of the tags it changed; a filter may need other rows, so it reads all.
            if (editedTagNames && content_.request().filter.constrainsNothing())
                refreshRows(QSet<ostrak::TagName>(editedTagNames->begin(), editedTagNames->end()));
            else
                reload(content_.request());
            return;
        }
    }
}

void TagValueTable::refreshRows(const QSet<ostrak::TagName>& tagNames)
{
    BRISA_ASSERT_MAIN_THREAD("TagValueTable::refreshRows");
    QList<Entry> entries = content_.entries();
    QList<int> indexes;
    QList<ostrak::TagItem> tagItems;
    for (int i = 0; i < entries.size(); ++i) {
        const Entry& entry = entries.at(i);
        if (entry.isRow() && tagNames.contains(*entry.tagName())) {
            indexes << i;
            tagItems << entry.rowValue().tagItem();
        }
    }
    const Request& request = content_.request();
    QList<RowValue> rows = RowValue::read(tagItems, request.editors);
    brisa::IndexSet changed;
    for (int r = 0; r < rows.size(); ++r) {
        const int index = indexes.at(r);
        if (rows.at(r) == entries.at(index).rowValue())
            continue;
        QVariant content = request.rowContentProvider ? request.rowContentProvider->value()(rows.at(r)) : QVariant();
        entries[index] = Entry(std::move(rows[r]), std::move(content));
        changed.insert(index);
    }
    if (!changed.isEmpty()) {
        QList<RowValue> selectedRows;
        selectedRows.reserve(content_.selectedEntryIndexes().count());
        for (int index : content_.selectedEntryIndexes())
            selectedRows.append(entries.at(index).rowValue());
        brisa::IndexSet selection = content_.selectedEntryIndexes();
        content_ = Content(request, std::move(entries), std::move(selection), ValueSet(request.editors, selectedRows));
    }
    Q_EMIT reloaded(ReloadType::changedEntries(changed));
}

TagValueTable::Content TagValueTable::build(const Request& request, const Content* previous) const
{
    // A window made at start-up, before the tag database is there, has no files and so no rows
    // to show: its rows come when the database does (see the constructor), and the window waits
    // for nothing meanwhile.
    if (request.editors.isEmpty() && !ostrak::TagDatabaseLoader::isDatabaseReady())
        return Content(request, {}, {}, ValueSet(request.editors, QList<RowValue>()));
    const TagSet tagSet = tagSets_.tagSet(request.domain);
    QList<ostrak::TagItem> tagItems;
    tagItems.reserve(tagSet.count());
    for (const TagSet::FlatEntry& flatEntry : tagSet.entries()) {
        if (!flatEntry.isSection())
            tagItems.append(TagEditor::tagItem(*flatEntry.tagName()));
    }
    QList<RowValue> rows = RowValue::read(tagItems, request.editors);

    // Content made by the same provider for the same row value is still good.
    QHash<ostrak::TagName, const Entry*> reusable;
    if (previous && request.rowContentProvider && request.rowContentProvider == previous->request().rowContentProvider) {
        for (const Entry& entry : previous->entries()) {
            if (entry.isRow())
                reusable.insert(entry.rowValue().tagItem().tagName(), &entry);
        }
    }

    const bool keepsEveryEntry = request.filter.constrainsNothing();
    QList<Entry> entries;
    entries.reserve(tagSet.count());
    const auto appendRow = [&](RowValue& row) {
        QVariant content;
        if (const Entry* old = reusable.value(row.tagItem().tagName()); old && old->rowValue() == row)
            content = old->content();
        else if (request.rowContentProvider)
            content = request.rowContentProvider->value()(row);
        entries.append(Entry(std::move(row), std::move(content)));
    };
    std::optional<TagSection> pendingSection;
    qsizetype nextRow = 0;
    for (const TagSet::FlatEntry& flatEntry : tagSet.entries()) {
        if (flatEntry.isSection()) {
            // Under a filter, a heading shows only above rows that pass it.
            if (keepsEveryEntry)
                entries.append(flatEntry.section());
            else
                pendingSection = flatEntry.section();
            continue;
        }
        RowValue& row = rows[nextRow++];
        if (!request.filter.filter(row))
            continue;
        if (pendingSection) {
            entries.append(*pendingSection);
            pendingSection.reset();
        }
        appendRow(row);
    }

    // Asked for the edited tags, the table shows every tag the files have staged, also those the
    // tag set leaves out (a date command edits every date of a movie's tracks): nothing waiting to
    // be saved is out of sight.
    if (request.filter.valueEdition == TagValueTableFilter::ValueEditionConstraint::edited) {
        QSet<ostrak::TagName> listed;
        for (const ostrak::TagItem& item : std::as_const(tagItems))
            listed.insert(item.tagName());
        QList<ostrak::TagName> others;
        for (const auto& editor : request.editors) {
            for (const ostrak::TagName& name : editor->editedTags()) {
                if (!listed.contains(name)) {
                    listed.insert(name);
                    others.append(name);
                }
            }
        }
        std::sort(others.begin(), others.end());
        QList<ostrak::TagItem> otherItems;
        otherItems.reserve(others.size());
        for (const ostrak::TagName& name : std::as_const(others))
            otherItems.append(TagEditor::tagItem(name));
        for (RowValue& row : RowValue::read(otherItems, request.editors)) {
            if (request.filter.filter(row))
                appendRow(row);
        }
    }

    // The selection names places in the previous entries: keep the same tags selected.
    brisa::IndexSet selection;
    if (previous) {
        const QList<ostrak::TagName> names = previous->names(request.selectedEntryIndexes);
        const QSet<ostrak::TagName> selectedNames(names.begin(), names.end());
        for (int i = 0; i < entries.size(); ++i) {
            if (entries.at(i).isRow() && selectedNames.contains(*entries.at(i).tagName()))
                selection.insert(i);
        }
    } else {
        for (int index : request.selectedEntryIndexes) {
            if (index < entries.size() && entries.at(index).isRow())
                selection.insert(index);
        }
    }

    QList<RowValue> selectedRows;
    selectedRows.reserve(selection.count());
    for (int index : selection)
        selectedRows.append(entries.at(index).rowValue());
    return Content(request, std::move(entries), std::move(selection), ValueSet(request.editors, selectedRows));
}

void TagValueTable::onMainThread(std::function<void()> work)
{
    QMetaObject::invokeMethod(mainThreadContext_.get(), std::move(work), Qt::QueuedConnection);
}

} // namespace halvex
