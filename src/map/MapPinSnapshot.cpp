/*
 * Copies what the pins need out of the open files, then derives pins and positions from that copy
 * alone. take() fills one File per list entry in parallel and marks the selection afterwards. The
 * row number ties everything together: it is the index in the list, in files_ and in the
 * selection, and the identifier of the pin.
 */
#include "map/MapPinSnapshot.h"

#include "engine/halvex/places/TagEditorLocation.h"
#include "engine/halvex/tags/TagEditor.h"
#include "filemodel/MetadataFile.h"
#include "filemodel/MetadataFileList.h"

#include <QtConcurrent>

#include <algorithm>

namespace corvelle {

MapPinSnapshot MapPinSnapshot::take(const MetadataFileList& list)
{
    const auto& all = list.files();
    const brisa::IndexSet& selection = list.selection();
    // Full size from the start, so each task writes to its own slots and nothing is reallocated
    // while the workers hold the pointer.
    QList<File> files(all.size());
    File* const first = files.data();
    // Reading tens of thousands of editors' positions is the slow part: it is shared among the
    // cores, each editor read under its own lock, while the list stays as it is (the caller
    // waits on the main thread).
    constexpr qsizetype chunk = 256;
    // Each entry is the first row of a chunk: 600 files give 0, 256 and 512, and the last chunk
    // ends at 600.
    QList<qsizetype> starts;
    for (qsizetype start = 0; start < all.size(); start += chunk)
        starts << start;
    QtConcurrent::blockingMap(starts, [&all, first](qsizetype start) {
        const qsizetype end = std::min(start + chunk, all.size());
        for (qsizetype row = start; row < end; ++row) {
            const std::shared_ptr<halvex::TagEditor>& editor = all[row]->editor();
            // The slot keeps its defaults instead of being left out, so later rows do not shift.
            if (!editor)
                continue;
            File& file = first[row];
            file.name = editor->fileName();
            file.coordinate = halvex::gpsCoordinate(*editor);
            // A file without a position has no location, hence no direction.
            if (file.coordinate) {
                if (const auto location = halvex::location(*editor))
                    file.direction = location->direction();
            }
        }
    });
    // blockingMap() has returned by now, so no worker is still writing to the files.
    for (qsizetype row = 0; row < files.size(); ++row)
        first[row].isSelected = selection.contains(int(row));
    return MapPinSnapshot(std::move(files));
}

QList<maps::MapAnnotation> MapPinSnapshot::annotations(MapDisplayOtherItemsUserChoice others,
                                                       MapDisplayFilenameUserChoice names) const
{
    QList<maps::MapAnnotation> pins;
    for (qsizetype row = 0; row < files_.size(); ++row) {
        const File& file = files_[row];
        if (!file.coordinate || !file.coordinate->isValid())
            continue;
        if (!file.isSelected && others == MapDisplayOtherItemsUserChoice::hide)
            continue;
        maps::MapAnnotation pin;
        pin.coordinate = *file.coordinate;
        pin.title = names == MapDisplayFilenameUserChoice::display ? file.name : QString();
        pin.isSelected = file.isSelected;
        pin.priority = file.isSelected ? 1 : 0;
        pin.tint = file.isSelected ? QColor(0xe0, 0x3a, 0x2f) : QColor(0x8e, 0x8e, 0x93);
        pin.direction = file.direction;
        // The row in the whole list, not the count of pins: when row 1 is skipped, the pins carry
        // 0 and 2.
        pin.identifier = int(row);
        pins << pin;
    }
    return pins;
}

// Two selected files at A give A; A and B, or A and a file without a position, give none, as does
// an empty selection.
std::optional<halvex::Coordinate> MapPinSnapshot::selectionCoordinate() const
{
    std::optional<halvex::Coordinate> common;
    for (const File& file : files_) {
        if (!file.isSelected)
            continue;
        if (!file.coordinate || (common && !(*common == *file.coordinate)))
            return std::nullopt;
        common = file.coordinate;
    }
    return common;
}

// Files without a valid position are skipped, and two files at one place give two entries.
QList<halvex::Coordinate> MapPinSnapshot::selectedCoordinates() const
{
    QList<halvex::Coordinate> coordinates;
    for (const File& file : files_) {
        if (file.isSelected && file.coordinate && file.coordinate->isValid())
            coordinates << *file.coordinate;
    }
    return coordinates;
}

} // namespace corvelle
