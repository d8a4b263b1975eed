#pragma once

#include "engine/halvex/places/Location.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>

#include <optional>

namespace corvelle {

// The towns a place search found, one row each showing its address (the whole address in the
// tool tip as well, for a list narrower than it). A search that found nothing shows one row of
// `emptyText` that cannot be selected; without an empty text, or before any search (`clear`),
// the list has no rows. A new search result replaces the rows.
class PlaceListModel : public QAbstractListModel {
    Q_OBJECT

public:
    explicit PlaceListModel(QObject* parent = nullptr);

    // The text of the row shown when a search found nothing; empty: no such row.
    void setEmptyText(const QString& text);
    // The towns of a search that has ended.
    void setPlaces(const QList<halvex::Location>& places);
    // No search: no rows.
    void clear();

    const QList<halvex::Location>& places() const { return places_; }
    // The town of a row; none for the empty-text row or a row out of range.
    std::optional<halvex::Location> place(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void replace(const QList<halvex::Location>& places, bool searched);
    bool showsEmptyRow() const { return searched_ && places_.isEmpty() && !emptyText_.isEmpty(); }

    QList<halvex::Location> places_;
    QString emptyText_;
    bool searched_ = false;
};

} // namespace corvelle
