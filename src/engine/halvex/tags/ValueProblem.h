#pragma once

#include "engine/ostrak/TagItem.h"
#include "engine/ostrak/TagName.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace halvex {

// Why a value cannot be staged into a tag: the tag's type holds no such value, or would hold
// another one than shown (ExifTool reads "abc" as a hexadecimal number for a whole-number tag,
// "1e3" as 483). Judged for every edit whatever its road, so that a value is refused at once,
// by name, rather than written as something else or refused by every save.
class ValueProblem {
public:
    enum class Kind {
        // A whole number, within the bounds of `item`'s type where it has them.
        notWholeNumber,
        notNumber,
        notSpeed,
        // A date and time; an unset date (zeros) is no date.
        notDate,
        unsetDate,
        notBoolean,
        // One of the tag's listed values, or its description.
        notChoice,
        notPicture,
        // One item of a list that the tag keeps as one text, separated by commas: it would
        // come back as several.
        itemHoldsComma,
        // Not the form of a tag that holds several numbers as one text (SeveralNumbersText).
        notLatitude,
        notLongitude,
        notPosition,
        notAltitude,
        notDecimalNumbers,
        notWholeNumbers,
        // A number outside the range the tag's own standard gives (an XMP rating: -1 to 5).
        outsideRange,
        // The text of a binary value as a read shows it ("(Binary data 966 bytes, use -b
        // option to extract)"): it stands for data, and is not data.
        placeholderOfData,
        // A text holding a NUL character, which ExifTool's readers stop at or leave out.
        holdsNul,
        // Judged by ExifTool in a file of the same kind (ValueJudge):
        // it refused the value; its message in `detail`.
        refusedByExifTool,
        // it wrote the value as another one, read back as `detail`.
        writtenOtherwise,
        // it wrote nothing where such a file always holds what is written.
        notWritten,
        // a date with a zone into a date tag that keeps none, where the kind of file has no
        // place for the zone beside it; the tag that would hold it in `detail`.
        zoneNotHeld,
        // a date with fractions of a second into a tag that keeps whole seconds, read back as
        // `detail`.
        fractionNotHeld,
        // No sample of the file's kind (ExifTool's name in `detail`) can try a value that needs
        // a trial: it is not passed to the save unjudged.
        notJudged,
    };

    Kind kind = Kind::notNumber;
    // The tag as the database describes it (its type and bounds), under the name of the edit.
    ostrak::TagItem item;
    // The text refused: the item at fault, for a list.
    QString value;
    // ExifTool's message, or the text it wrote (refusedByExifTool, writtenOtherwise).
    QString detail = {};

    // The problem of staging `values` (one item for a one-text tag, the items of a list) into
    // the tag; none when its type takes them exactly, or when they delete it (none, or one empty
    // text). Tags the database does not know, and texts, take any value.
    static std::optional<ValueProblem> of(const ostrak::TagItem& item, const QStringList& values);
    // The problem of putting items kept apart (a list copied, a keyword field's tokens) into the
    // tag: one that keeps its keywords as one text, separated by commas, cannot take an item that
    // holds a comma, which would come back as several.
    static std::optional<ValueProblem> ofItems(const ostrak::TagItem& item, const QStringList& items);
    // The tag keeps keywords as one text, separated by commas (a movie's Keys or ItemList
    // keywords): items kept apart go in joined, and none may hold a comma.
    static bool keepsItemsAsOneText(const ostrak::TagItem& item);
};

} // namespace halvex
