/*
 * Holds the keys of the yes and no keyword states, each built on first call and returned by
 * reference.
 */
#include "widgets/LocalizerString.h"

namespace corvelle {

const LocalizerString& LocalizerString::keywordStateYes()
{
    static const LocalizerString value{QStringLiteral("KeywordStateYes")};
    return value;
}

const LocalizerString& LocalizerString::keywordStateNo()
{
    static const LocalizerString value{QStringLiteral("KeywordStateNo")};
    return value;
}

} // namespace corvelle
