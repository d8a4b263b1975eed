/*
 * Defines the choice of tag set together with its two kinds of text: title() gives the localized
 * one for the pop-up, and the EnumStrings table gives the fixed one, which does not change with
 * the language.
 */
#pragma once

#include "platform/brisa/core/EnumStrings.h"
#include "widgets/TextLocalizer.h"

namespace corvelle {

// Which tags the tag-name pickers offer.
enum class ReducedTagSetUserChoice {
    // Also the fallback of TagPickerSheet::reducedTagSetChoice() when the stored set has no tags.
    all,
    choosen, // spelled so in stored settings
    popular,
};

inline QString title(ReducedTagSetUserChoice choice)
{
    switch (choice) {
    case ReducedTagSetUserChoice::all:
        return localizedString(QStringLiteral("ReducedTagSetUserChoiceAll"));
    case ReducedTagSetUserChoice::choosen:
        return localizedString(QStringLiteral("ReducedTagSetUserChoiceChoosen"));
    case ReducedTagSetUserChoice::popular:
        return localizedString(QStringLiteral("ReducedTagSetUserChoicePopular"));
    }
    return {};
}

} // namespace corvelle

template<>
struct brisa::EnumStrings<corvelle::ReducedTagSetUserChoice> {
    static const QList<std::pair<corvelle::ReducedTagSetUserChoice, QString>>& table()
    {
        using E = corvelle::ReducedTagSetUserChoice;
        // Built on the first call and kept for the whole run, so the returned reference stays
        // valid. A new enumerator needs a row here, a case in title() and in
        // reducedTagSetTagItems(), and a place in the list in TagPickerSheet::setupSheet().
        static const QList<std::pair<E, QString>> entries{
            {E::all, QStringLiteral("all")},
            {E::choosen, QStringLiteral("choosen")},
            {E::popular, QStringLiteral("popular")},
        };
        return entries;
    }
};
