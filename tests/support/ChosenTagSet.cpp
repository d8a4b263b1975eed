/*
 * Turns plain strings into flat tag set entries, in the order given, and puts the set built from
 * them in place of the shared chosen one, ignoring what that held.
 */
#include "support/ChosenTagSet.h"

#include "engine/halvex/libraries/TagSetManager.h"

namespace corvelle::test {

void chooseTagSet(const QStringList& entries)
{
    using halvex::TagSet;
    QList<TagSet::FlatEntry> flat;
    for (const QString& entry : entries) {
        if (entry.startsWith(QLatin1Char('#')))
            flat << halvex::TagSection(entry.mid(1));
        else
            flat << TagSet::FlatEntry(ostrak::TagName::fromRawValue(entry));
    }
    halvex::TagSetManager::shared().replace(halvex::TagSetManager::Domain::chosen, [flat](const TagSet&) { return TagSet(flat); });
}

} // namespace corvelle::test
