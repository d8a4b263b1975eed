#pragma once

#include "engine/halvex/dates/DateEdition.h"
#include "engine/ostrak/TagName.h"

#include <QList>

#include <utility>

namespace halvex {

class TagEditor;

// Edits every date tag of one file at once, walking its tag names in order.
//
// Only tags whose type holds a date, a time or a part of a date are touched: text, numbers and
// every other tag keep their values whatever the edition. Synchronising copies the chosen tag
// into the others; a file that lacks the chosen tag (or holds no date in it) is left as it is,
// the chosen tag is never copied onto itself, and a movie's date that was never set stays unset.
class AllDatesEdition {
public:
    // Returns whether the editor changed. `refused`, when given, receives how many tags hold a
    // date the edition cannot make into one (a shift beyond the year 9999): those are left as
    // they are.
    // `notHeld`, when given, receives the tags that hold a date in part ("1987") which cannot take
    // a component the edition gives (a day without a month, a time), each with that component's
    // name: those are left as they are too, never changed in part.
    static bool update(TagEditor& editor, const DateEdition& edition, int* refused = nullptr,
                       QList<std::pair<ostrak::TagName, QString>>* notHeld = nullptr);
    static bool sync(TagEditor& editor, const ostrak::TagName& chosen);

    // What update() and sync() would stage, tag by tag, the editor left as it is: gathered over
    // many files, so that ExifTool judges their dates at once (StagingRule::judgeAtOnce) before
    // each file stages its own.
    using Planned = QList<std::pair<ostrak::TagName, QString>>;
    static Planned plannedUpdate(const TagEditor& editor, const DateEdition& edition);
    static Planned plannedSync(const TagEditor& editor, const ostrak::TagName& chosen);
};

} // namespace halvex
