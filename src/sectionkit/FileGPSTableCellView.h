#pragma once

#include "sectionkit/FileDeferredTextTableCellView.h"

namespace corvelle {

// The file's GPS position in decimal degrees, read off the main thread; "-" without one.
class FileGPSTableCellView : public FileDeferredTextTableCellView {
    Q_OBJECT

public:
    using FileDeferredTextTableCellView::FileDeferredTextTableCellView;

    static FileTableCellType cellType();

    QString text(const QModelIndex& index) const override;
};

} // namespace corvelle
