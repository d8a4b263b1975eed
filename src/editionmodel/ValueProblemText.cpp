#include "editionmodel/ValueProblemText.h"

#include "editionmodel/TagNumberFormatter.h"
#include "engine/halvex/tags/SeveralNumbersText.h"
#include "widgets/TextLocalizer.h"

namespace corvelle {

QString ValueProblemText::text(const halvex::ValueProblem& problem)
{
    using Kind = halvex::ValueProblem::Kind;
    const QString value = problem.value;
    const QString tag = problem.item.tagName().rawValue();
    switch (problem.kind) {
    case Kind::notWholeNumber: {
        const TagNumberFormatter formatter(problem.item.type());
        if (formatter.minimum() && formatter.maximum())
            return localizedString(QStringLiteral("NumberEntryOutOfRangeProblem"),
                                   {value, tag, formatter.string(*formatter.minimum()), formatter.string(*formatter.maximum())});
        return localizedString(QStringLiteral("NumberEntryNotWholeNumberProblem"), {value, tag});
    }
    case Kind::notNumber:
        return localizedString(QStringLiteral("NumberEntryNotNumberProblem"), {value, tag});
    case Kind::notSpeed:
        return localizedString(QStringLiteral("ValueRefusedNotSpeed"), {value, tag});
    case Kind::notDate:
        return localizedString(QStringLiteral("ValueRefusedNotDate"), {value, tag});
    case Kind::unsetDate:
        return localizedString(QStringLiteral("ValueRefusedUnsetDate"), {value, tag});
    case Kind::notBoolean:
        return localizedString(QStringLiteral("ValueRefusedNotBoolean"), {value, tag});
    case Kind::notChoice:
        return localizedString(QStringLiteral("ValueRefusedNotChoice"), {value, tag});
    case Kind::notPicture:
        return localizedString(QStringLiteral("ValueRefusedNotPicture"), {tag});
    case Kind::itemHoldsComma:
        return localizedString(QStringLiteral("ValueRefusedItemHoldsComma"), {value, tag});
    case Kind::notLatitude:
        return localizedString(QStringLiteral("ValueRefusedNotLatitude"), {value, tag});
    case Kind::notLongitude:
        return localizedString(QStringLiteral("ValueRefusedNotLongitude"), {value, tag});
    case Kind::notPosition:
        return localizedString(QStringLiteral("ValueRefusedNotPosition"), {value, tag});
    case Kind::notAltitude:
        return localizedString(QStringLiteral("ValueRefusedNotAltitude"), {value, tag});
    case Kind::notDecimalNumbers:
        return localizedString(QStringLiteral("ValueRefusedNotDecimalNumbers"),
                               {value, tag, QString::number(halvex::SeveralNumbersText::numberCount(problem.item))});
    case Kind::notWholeNumbers:
        return localizedString(QStringLiteral("ValueRefusedNotWholeNumbers"),
                               {value, tag, QString::number(halvex::SeveralNumbersText::numberCount(problem.item))});
    }
    return localizedString(QStringLiteral("NumberEntryNotNumberProblem"), {value, tag});
}

} // namespace corvelle
