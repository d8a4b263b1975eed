#pragma once

#include "platform/brisa/core/EnumStrings.h"

namespace corvelle {

// Whether the map also pins the files that are not selected.
enum class MapDisplayOtherItemsUserChoice {
    display,
    hide,
};

} // namespace corvelle

template<>
struct brisa::EnumStrings<corvelle::MapDisplayOtherItemsUserChoice> {
    static const QList<std::pair<corvelle::MapDisplayOtherItemsUserChoice, QString>>& table()
    {
        using E = corvelle::MapDisplayOtherItemsUserChoice;
        static const QList<std::pair<E, QString>> entries{
            {E::display, QStringLiteral("display")},
            {E::hide, QStringLiteral("hide")},
        };
        return entries;
    }
};
