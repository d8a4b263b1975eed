/*
 * Works out which value editor suits a tag and which preset and action operations that editor
 * offers. A tag item goes through the chooser, which yields a kind; the kind picks a shared entry
 * from a table, and the entry's answers depend on nothing but that kind. Most operation lists are
 * made by taking entries out of the full preset list, so a new preset reaches the kinds that do
 * not remove it, except unknown and notWritable, which name their single operation.
 */
#include "editionmodel/EditionKindTraits.h"

namespace corvelle {

namespace {

// The preset operations without those given, in their order.
QList<FlatPresetEdition> presetEditionsWithout(const QList<FlatPresetEdition>& removed)
{
    // Removing from a copy of the full list keeps its order; an operation that is not in the list
    // is passed over.
    QList<FlatPresetEdition> editions = FlatPresetEdition::allCases();
    for (const FlatPresetEdition edition : removed)
        editions.removeOne(edition);
    return editions;
}

// Without the letter-case and sort operations, which only texts take.
QList<FlatPresetEdition> presetEditionsWithoutTextOperations()
{
    return presetEditionsWithout({FlatPresetEdition::lowercaseText, FlatPresetEdition::uppercaseText,
                                  FlatPresetEdition::capitalizeText, FlatPresetEdition::sortInAscendingOrder,
                                  FlatPresetEdition::sortInDescendingOrder});
}

} // namespace

QList<FlatPresetEdition> EditionKindTraits::supportedPresetEditions() const
{
    switch (kind) {
    case EditionKind::text:
        return presetEditionsWithout({FlatPresetEdition::sortInAscendingOrder, FlatPresetEdition::sortInDescendingOrder});
    case EditionKind::enumeration:
    case EditionKind::speed:
    case EditionKind::country:
    case EditionKind::number:
    case EditionKind::dateTime:
    case EditionKind::dateTimeAction:
        return presetEditionsWithoutTextOperations();
    case EditionKind::boolean:
        return presetEditionsWithout({FlatPresetEdition::searchAndReplace, FlatPresetEdition::lowercaseText,
                                      FlatPresetEdition::uppercaseText, FlatPresetEdition::capitalizeText,
                                      FlatPresetEdition::sortInAscendingOrder, FlatPresetEdition::sortInDescendingOrder});
    // Drops what the boolean kind drops, and editCurrentValue as well.
    case EditionKind::imageB64:
        return presetEditionsWithout({FlatPresetEdition::editCurrentValue, FlatPresetEdition::searchAndReplace,
                                      FlatPresetEdition::lowercaseText, FlatPresetEdition::uppercaseText,
                                      FlatPresetEdition::capitalizeText, FlatPresetEdition::sortInAscendingOrder,
                                      FlatPresetEdition::sortInDescendingOrder});
    case EditionKind::unknown:
    case EditionKind::notWritable:
        return {FlatPresetEdition::keepCurrentValue};
    // Leaves the switch for the full list, as nothing is removed for keywords.
    case EditionKind::keyword:
        break;
    }
    return FlatPresetEdition::allCases();
}

bool EditionKindTraits::supportsInsertion() const
{
    return kind == EditionKind::keyword || kind == EditionKind::text;
}

QList<FlatActionEdition> EditionKindTraits::supportedActionEditions() const
{
    QList<FlatActionEdition> actions;
    for (const FlatPresetEdition edition : supportedPresetEditions())
        actions.append(FlatActionEdition::fromPresetEdition(edition));
    // Tested against dateTime alone: dateTimeAction has the same presets but not these two.
    if (kind == EditionKind::dateTime)
        actions << FlatActionEdition::dateParsing() << FlatActionEdition::dateDistribution();
    return actions;
}

const EditionKindTraits& EditionKindTraits::of(EditionKind kind)
{
    // Built once, on the first call, and indexed by the enumerator's number, so the rows must stay
    // in the order of EditionKind: dateTime is 7 and finds the eighth row. A new kind needs its
    // row at the matching position.
    static const QList<EditionKindTraits> table{
        {EditionKind::keyword},  {EditionKind::text},     {EditionKind::enumeration}, {EditionKind::speed},
        {EditionKind::country},  {EditionKind::number},   {EditionKind::boolean},     {EditionKind::dateTime},
        {EditionKind::imageB64}, {EditionKind::unknown},  {EditionKind::notWritable}, {EditionKind::dateTimeAction},
    };
    return table.at(qsizetype(kind));
}

// The first matching test wins, so the order of the tests is part of the result. Writability is
// not looked at, and neither notWritable nor dateTimeAction is ever returned.
EditionKind EditionKindTraits::editionViewControllerKind(const ostrak::TagItem& tagItem)
{
    const ostrak::TagType type = tagItem.type();
    const bool text = type.isShortString() || type == ostrak::TagType::LongString;
    // Asked before choices and type: a sequence of short strings gives keyword, a sequence of
    // numbers gives text, even when the tag has choices.
    if (tagItem.isInSequence())
        return text ? EditionKind::keyword : EditionKind::text;
    // A number tag with choices gives enumeration, not number.
    if (!tagItem.choices().isEmpty())
        return EditionKind::enumeration;
    if (type == ostrak::TagType::Speed)
        return EditionKind::speed;
    if (type == ostrak::TagType::Country)
        return EditionKind::country;
    if (text)
        return EditionKind::text;
    if (type.isNumber())
        return EditionKind::number;
    if (type == ostrak::TagType::Boolean)
        return EditionKind::boolean;
    if (type.isDateTimeOrPartial())
        return EditionKind::dateTime;
    if (type == ostrak::TagType::Base64Image)
        return EditionKind::imageB64;
    return EditionKind::unknown;
}

EditionKind EditionKindTraits::actionEditionViewControllerKind(const ostrak::TagItem& tagItem)
{
    if (tagItem.type().isDateTimeOrPartial())
        return EditionKind::dateTimeAction;
    return editionViewControllerKind(tagItem);
}

} // namespace corvelle
