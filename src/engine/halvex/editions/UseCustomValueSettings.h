#pragma once

#include "engine/halvex/editions/PresetValueInsertion.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace halvex {

// The settings of a preset entry that sets a value of its own. On a date tag the value may be
// the description() of a DateEdition ("shift(hour=2)"), which is then applied to the tag's date.
// For a list tag, `items` keeps the items apart when they were entered as such (an item may hold
// a comma); without it the value's text is split at its commas.
struct UseCustomValueSettings {
    using Insertion = PresetValueInsertion;

    QString value;
    Insertion insertion = Insertion::replace;
    std::optional<QStringList> items = std::nullopt;

    static QList<Insertion> allInsertionCases();

    friend bool operator==(const UseCustomValueSettings&, const UseCustomValueSettings&) = default;
};

} // namespace halvex

// {"value": "…", "items": ["…"], "insertion": "replace"}; only the value is required.
template<>
struct brisa::JsonCoding<halvex::UseCustomValueSettings> {
    static QJsonValue encode(const halvex::UseCustomValueSettings& settings);
    static halvex::UseCustomValueSettings decode(const QJsonValue& json, const QStringList& codingPath);
};
