/*
 * Wraps a preset operation or one of two date actions in a single value; the kind decides which
 * title is shown and whether the preset counts.
 */
#include "editionmodel/FlatActionEdition.h"

#include "widgets/TextLocalizer.h"

namespace corvelle {

FlatActionEdition FlatActionEdition::fromPresetEdition(FlatPresetEdition edition)
{
    FlatActionEdition action;
    action.presetEdition_ = edition;
    return action;
}

std::optional<FlatPresetEdition> FlatActionEdition::flatPresetEdition() const
{
    // The date actions carry a default preset too, so the kind is asked first, not the field.
    if (kind_ != Kind::presetEdition)
        return std::nullopt;
    return presetEdition_;
}

QString FlatActionEdition::title() const
{
    switch (kind_) {
    case Kind::presetEdition:
        return presetEdition_.title();
    case Kind::dateDistribution:
        return localizedString(QStringLiteral("FlatActionEditionDateDistribution"));
    case Kind::dateParsing:
        return localizedString(QStringLiteral("FlatActionEditionDateParsing"));
    }
    return QString();
}

} // namespace corvelle
