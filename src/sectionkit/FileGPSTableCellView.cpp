/*
 * Shows a file's coordinate through the deferred text mechanism of the base class. Painting asks
 * for the text, the lambda given here computes it later from the tag editor, and the cell is
 * repainted when it arrives.
 */
#include "sectionkit/FileGPSTableCellView.h"

#include "engine/halvex/places/CoordinateWriter.h"
#include "engine/halvex/places/TagEditorLocation.h"
#include "widgets/TextLocalizer.h"


namespace corvelle {

FileTableCellType FileGPSTableCellView::cellType()
{
    return typeOf<FileGPSTableCellView>(QStringLiteral("FileGPSTableCellView"), [] {
        // Wide enough for the longest coordinate in the table's font.
        return FileTableColumn::fixed(QStringLiteral("FileGPSTableColumn"), 154,
                                      localizedString(QStringLiteral("TableColumnTitleCoordinates")),
                                      QStringLiteral("-00.000000°, -000.000000°"));
    });
}

QString FileGPSTableCellView::text(const QModelIndex& index) const
{
    // The lambda captures nothing, so it can run on a worker thread. Its "-" for a missing
    // position looks the same as the text shown while waiting.
    return deferredText(index, [](const halvex::TagEditor& editor) {
        const std::optional<halvex::Coordinate> coordinate = halvex::gpsCoordinate(editor);
        return coordinate ? halvex::CoordinateWriter().DDddddd(*coordinate) : QStringLiteral("-");
    });
}

} // namespace corvelle
