/*
 * Pairs each of the two sidebar states with its string form.
 */
#pragma once

#include "platform/brisa/core/EnumStrings.h"

namespace corvelle {

// Whether a section shows its editing sidebar.
enum class EditingSidebarState {
    enabled,
    disabled,
};

} // namespace corvelle

template<>
struct brisa::EnumStrings<corvelle::EditingSidebarState> {
    static const QList<std::pair<corvelle::EditingSidebarState, QString>>& table()
    {
        using E = corvelle::EditingSidebarState;
        // Static, since the function returns a reference to it; a state added to the enum needs
        // its own row here too.
        static const QList<std::pair<E, QString>> entries{
            {E::enabled, QStringLiteral("enabled")},
            {E::disabled, QStringLiteral("disabled")},
        };
        return entries;
    }
};
