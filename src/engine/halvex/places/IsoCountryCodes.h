#pragma once

#include "engine/halvex/places/Country.h"

#include <QList>
#include <QString>

namespace halvex {

// The countries of ISO 3166-1 as the system's iso-codes package lists them
// (iso-codes/json/iso_3166-1.json in a data folder): kept up to date with the system rather than
// with this program. Each is named by its usual short name ("common_name") where the standard's
// own is inverted ("Korea, Republic of"), by that otherwise.
class IsoCountryCodes {
public:
    // The table found first in the system's data folders (XDG_DATA_DIRS), or the reason it could
    // not be read. Entries without every code in its ISO shape are left out and named in
    // `problem`; an empty list when none is left.
    static QList<Country::Entry> readInstalled(QString* problem);
    // The table of one file, ordered by alpha-3 code.
    static QList<Country::Entry> read(const QString& path, QString* problem);
};

} // namespace halvex
