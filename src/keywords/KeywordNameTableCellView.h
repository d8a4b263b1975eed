#pragma once

#include "engine/halvex/libraries/KeywordItem.h"
#include "widgets/cells/FileTextTableCellView.h"

namespace corvelle {

// A cell of the keyword outline: the name of the row's keyword; empty without one.
// The cell reads the keyword from the row (KeywordOutlineModel::ItemRole) at every paint, and
// the outline repaints the row when the keyword's information changes, so the cell follows its
// own keyword and never shows the one a reused row held before.
class KeywordNameTableCellView : public FileTextTableCellView {
    Q_OBJECT

public:
    using FileTextTableCellView::FileTextTableCellView;

    // The text for `item` (null: no keyword).
    static QString textOf(const halvex::KeywordItem* item);

    QString text(const QModelIndex& index) const override;
};

} // namespace corvelle
