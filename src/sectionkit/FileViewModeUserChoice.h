/*
 * Defines the two layouts and the table that pairs each with its string, so a value added to the
 * enum needs a row of its own there.
 */
#pragma once

#include "platform/brisa/core/EnumStrings.h"

namespace corvelle {

// How a section lays out its files.
enum class FileViewModeUserChoice {
    list,
    grid,
};

} // namespace corvelle

template<>
struct brisa::EnumStrings<corvelle::FileViewModeUserChoice> {
    static const QList<std::pair<corvelle::FileViewModeUserChoice, QString>>& table()
    {
        using E = corvelle::FileViewModeUserChoice;
        // Built on the first call; later calls return the same list.
        static const QList<std::pair<E, QString>> entries{
            {E::list, QStringLiteral("list")},
            {E::grid, QStringLiteral("grid")},
        };
        return entries;
    }
};
