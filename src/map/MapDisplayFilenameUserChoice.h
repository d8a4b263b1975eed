/*
 * Defines a choice of two values and the string that belongs to each.
 */
#pragma once

#include "platform/brisa/core/EnumStrings.h"

namespace corvelle {

// Whether map pins carry their file names.
enum class MapDisplayFilenameUserChoice {
    display,
    // MapPinSnapshot::annotations() then gives its pins an empty title.
    hide,
};

} // namespace corvelle

// Stands outside corvelle because a template of brisa cannot be specialized in there.
template<>
struct brisa::EnumStrings<corvelle::MapDisplayFilenameUserChoice> {
    static const QList<std::pair<corvelle::MapDisplayFilenameUserChoice, QString>>& table()
    {
        using E = corvelle::MapDisplayFilenameUserChoice;
        static const QList<std::pair<E, QString>> entries{
            {E::display, QStringLiteral("display")},
            {E::hide, QStringLiteral("hide")},
        };
        return entries;
    }
};
