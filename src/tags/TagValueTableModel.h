#pragma once

#include "engine/halvex/tables/TagValueTable.h"
#include "engine/halvex/tables/TagValueTableContent.h"
#include "platform/brisa/core/IndexSet.h"
#include "platform/brisa/core/SignalObservation.h"

#include <QAbstractTableModel>

#include <optional>

namespace corvelle {

// The entries of a tag value table's content as rows of one column: a section heading or a tag
// row, each with the object value its cell draws (the heading text, or the row's ContentValue)
// and the cell that draws it. Headings cannot be selected.
//
// The model follows the table it observes: a reload of some rows' values changes those rows, a
// new selection changes no row, and new entries are applied as rows removed and inserted, so that
// the rows that stay keep their place, their selection and the scroll position. Entries are told
// apart by their tag (a heading by its title); entries in a new order reset the model.
class TagValueTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    using Content = halvex::TagValueTableContent;
    using ReloadKind = halvex::TagValueTable::ReloadType::Kind;

    // The roles of a row beside its display text; the content cells draw from the first three.
    enum Role {
        // The heading text, or the tag row's display value (a ContentValue).
        ObjectValueRole = Qt::UserRole + 100,
        // The identifier of the cell that draws the row.
        CellIdentifierRole,
        // True for a heading.
        IsSectionRole,
        // The tag row's tag name (its raw value); none for a heading.
        TagNameRole,
    };

    explicit TagValueTableModel(QObject* parent = nullptr);
    ~TagValueTableModel() override;

    // The table whose content the rows show once the model observes it.
    void setTable(halvex::TagValueTable* table);
    // Takes the table's content as it is now and follows its reloads; or stops following them,
    // keeping the rows.
    void setObserving(bool observing);

    const std::optional<Content>& content() const { return content_; }
    // True while the model applies a reload of the table: a selection change then is the
    // model's, not the user's.
    bool isReloading() const { return reloading_; }

    bool isSection(int row) const;
    // The tag row's display value; none for a heading, a row without one, or a row past the end.
    QVariant rowContent(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

Q_SIGNALS:
    // The rows show the table's new content. `kind` is what the table said changed (none: the
    // entries, or a new table); `changedRows` the rows whose values changed alone.
    void tableReloaded(std::optional<ReloadKind> kind, const brisa::IndexSet& changedRows);

private:
    const halvex::TagValueTableEntry* entry(int row) const;
    // The row's title, its tag's family added where another row of its section bears the same
    // title ("Rating (XMP-xmp)"); none for a section's header.
    std::optional<QString> distinctTitle(int row) const;
    void tableDidReload(const halvex::TagValueTableReloadType& type);
    // The new entries as rows removed, inserted and changed.
    void applyContent(const std::optional<Content>& content);
    std::optional<Content> tableContent() const;

    halvex::TagValueTable* table_ = nullptr;
    brisa::SignalObservation reloadObservation_;
    std::optional<Content> content_;
    // The rows shown, which follow content_'s entries one change at a time while a reload is
    // applied.
    QList<halvex::TagValueTableEntry> rows_;
    bool reloading_ = false;
};

} // namespace corvelle
