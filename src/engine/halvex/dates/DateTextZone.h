#pragma once

#include "engine/halvex/kit/DateText.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace halvex {

// The time zone a DateText carries, and the instant it names.
//
// Dates are read and edited on the computer's clock: a date kept with a zone is moved to the
// computer's zone before its components are read or changed, and told back afterwards in the zone
// it is kept in. A date kept in the computer's zone (a movie's dates, which ExifTool tells in it,
// or a file made on this computer) is told in the offset the computer's zone has on its new day,
// so a winter day typed over a summer date reads as typed; a date kept in another zone keeps that
// zone's offset, whose rules are not known here.
class DateTextZone {
public:
    // Seconds east of UTC of a zone as DateText holds it ("Z", "+02:00", "-0400", "+05"); none for
    // no zone or another text.
    static std::optional<int> offsetSeconds(const QString& zone);
    // The instant of a full date and time, in UTC: its zone applied, or taken as UTC without
    // one. A date alone is its midnight. None for no day or an invalid date.
    static std::optional<QDateTime> utcDateTime(const DateText& date);

    // A valid full date and time with a zone: an instant of its own.
    static bool isZonedInstant(const DateText& date);
    // Its zone is the one the computer's zone has at its instant.
    static bool keepsComputerZone(const DateText& date);
    // The same instant on the computer's clock, with the computer's offset as its zone; any date
    // that is no zoned instant as it is.
    static DateText onComputerClock(const DateText& date);
    // A date read on the computer's clock, told in the zone `held` is kept in (see above); as it
    // is when `held` is no zoned instant or `local` is no full date and time.
    static DateText toldAs(const DateText& local, const DateText& held);
    // The zone an instant is told in when it replaces `held`: the computer's on that instant's
    // day, or the held date's own offset.
    static QDateTime toldAs(const QDateTime& instant, const DateText& held);
    // "+02:00".
    static QString zoneText(int offsetSeconds);
};

} // namespace halvex
