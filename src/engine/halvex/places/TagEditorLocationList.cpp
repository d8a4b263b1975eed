/*
 * Answers for a whole list of editors by running the single-editor function of the same name on
 * each. Reads go through agreed(), which folds the answers into one common value or none. Writes
 * pass through everyEditor(), or a loop of the same shape in setLocationTags(), with an edition
 * scope held open around the loop. The editor pointers are dereferenced unchecked, so none in the
 * list may be null.
 */
#include "engine/halvex/places/TagEditorLocationList.h"

#include "engine/halvex/places/TagEditorLocation.h"
#include "engine/halvex/tags/EditionManager.h"
#include "engine/halvex/tags/TagEditor.h"

namespace halvex {

namespace {

using Editors = QList<std::shared_ptr<TagEditor>>;

// The value every editor reads alike, or none.
template<class T>
std::optional<T> agreed(const Editors& editors, std::optional<T> (*read)(const TagEditor&))
{
    // Empty only until the first editor has been read, so an empty list returns none.
    std::optional<T> common;
    for (const std::shared_ptr<TagEditor>& editor : editors) {
        std::optional<T> value = read(*editor);
        // The first missing or different value settles the answer and the remaining editors are
        // not read: A, A, B gives none at the third editor.
        if (!value || (common && !(*common == *value)))
            return std::nullopt;
        common = std::move(value);
    }
    return common;
}

// Returns true when at least one write reported a change; an empty list gives false.
bool everyEditor(const Editors& editors, const TypedValue& value, bool (*write)(TagEditor&, const TypedValue&))
{
    bool changed = false;
    // The write stands left of ||, so it runs even once changed is true; with the operands
    // swapped, editors after the first change would be skipped.
    for (const std::shared_ptr<TagEditor>& editor : editors)
        changed = write(*editor, value) || changed;
    return changed;
}

} // namespace

std::optional<Coordinate> gpsCoordinate(const Editors& editors)
{
    // The pointer type agreed() expects picks the overload taking one TagEditor, not this list
    // version.
    return agreed<Coordinate>(editors, &gpsCoordinate);
}

std::optional<Coordinate> exifGPSCoordinate(const Editors& editors)
{
    return agreed<Coordinate>(editors, &exifGPSCoordinate);
}

std::optional<double> exifGPSLatitude(const Editors& editors)
{
    // Doubles are compared exactly, so 48.1 and 48.1001 count as different and give none.
    return agreed<double>(editors, &exifGPSLatitude);
}

std::optional<double> exifGPSLongitude(const Editors& editors)
{
    return agreed<double>(editors, &exifGPSLongitude);
}

std::optional<Coordinate> xmpGPSCoordinate(const Editors& editors)
{
    return agreed<Coordinate>(editors, &xmpGPSCoordinate);
}

std::optional<Coordinate> quicktimeGPSCoordinate(const Editors& editors)
{
    return agreed<Coordinate>(editors, &quicktimeGPSCoordinate);
}

std::optional<TextLocation> iptcTextLocation(const Editors& editors)
{
    return agreed<TextLocation>(editors, &iptcTextLocation);
}

std::optional<TextLocation> xmpTextLocation(const Editors& editors)
{
    return agreed<TextLocation>(editors, &xmpTextLocation);
}

std::optional<QDateTime> exifGPSStamp(const Editors& editors)
{
    return agreed<QDateTime>(editors, &exifGPSStamp);
}

std::optional<Location> location(const Editors& editors)
{
    return agreed<Location>(editors, &location);
}

// Each public edit opens one edition (EditionManager::Scope), so that every tag it writes is
// reported by a single history flush.

bool setGPSCoordinate(const Editors& editors, const TypedValue& value)
{
    // A named local lives until the writes in the return expression are done; an unnamed temporary
    // would end at its own semicolon, before them.
    const EditionManager::Scope oneEdition;
    return everyEditor(editors, value, &setGPSCoordinate);
}

bool setExifGPSCoordinate(const Editors& editors, const TypedValue& value)
{
    const EditionManager::Scope oneEdition;
    return everyEditor(editors, value, &setExifGPSCoordinate);
}

bool setXmpGPSCoordinate(const Editors& editors, const TypedValue& value)
{
    const EditionManager::Scope oneEdition;
    return everyEditor(editors, value, &setXmpGPSCoordinate);
}

bool setQuicktimeGPSCoordinate(const Editors& editors, const TypedValue& value)
{
    const EditionManager::Scope oneEdition;
    return everyEditor(editors, value, &setQuicktimeGPSCoordinate);
}

bool setLocation(const Editors& editors, const TypedValue& value)
{
    const EditionManager::Scope oneEdition;
    return everyEditor(editors, value, &setLocation);
}

bool setLocationTags(const Editors& editors, const LocationTagTexts& values)
{
    // LocationTagTexts does not fit the write signature of everyEditor(), hence the loop here,
    // with the same write-first order.
    const EditionManager::Scope oneEdition;
    bool changed = false;
    for (const std::shared_ptr<TagEditor>& editor : editors)
        changed = setLocationTags(*editor, values) || changed;
    return changed;
}

} // namespace halvex
