/*
 * Supplies the one stored key for the tag-set choice, created on first use, defaulting to choosen.
 */
#include "tagpickers/TagPickerSettings.h"

namespace corvelle {

const Settings::EnumKey<ReducedTagSetUserChoice>& Settings::reducedTagSetUserChoice()
{
    static const EnumKey<ReducedTagSetUserChoice> key(QStringLiteral("ReducedTagSetUserChoice"), [] { return ReducedTagSetUserChoice::choosen; });
    return key;
}

} // namespace corvelle
