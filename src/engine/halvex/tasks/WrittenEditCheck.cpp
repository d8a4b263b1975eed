#include "engine/halvex/tasks/WrittenEditCheck.h"

#include "engine/halvex/tags/TagFamilies.h"
#include "engine/halvex/tags/TagStorage.h"
#include "engine/ostrak/ExifToolResult.h"
#include "engine/ostrak/TagDatabase.h"

#include <QRegularExpression>

#include <algorithm>

namespace halvex {

namespace {

const QString iptcGroup = QStringLiteral("IPTC");

} // namespace

QStringList WrittenEditCheck::warningsOf(const ostrak::ExifToolResult& result, const QString& file)
{
    QStringList warnings;
    for (const QString& line : result.errorOutput.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (!line.startsWith(QLatin1String("Warning:")))
            continue;
        QString text = line.mid(8).trimmed();
        if (text.endsWith(QStringLiteral(" - ") + file))
            text.chop(file.size() + 3);
        warnings.append(text);
    }
    return warnings;
}

bool WrittenEditCheck::namesTag(const QStringList& warnings, const ostrak::TagName& tag)
{
    // Most writes warn of nothing: no pattern to build for them.
    if (warnings.isEmpty())
        return false;
    const QRegularExpression pattern(QStringLiteral("(^|[^\\w:-])") + QRegularExpression::escape(tag.rawValue())
                                     + QStringLiteral("($|[^\\w-])"));
    return std::any_of(warnings.begin(), warnings.end(),
                       [&](const QString& warning) { return pattern.match(warning).hasMatch(); });
}

std::optional<ostrak::TagName> WrittenEditCheck::storedName(const TagStorage& storage, const ostrak::TagName& tag, bool fields)
{
    if (storage.contains(tag))
        return tag;
    const ostrak::TagDatabase& database = ostrak::TagDatabase::shared();
    for (const ostrak::TagName& stored : storage.tagNames()) {
        const ostrak::TagName written = SaveArguments::withoutCopyNumber(stored);
        if (written.name() == tag.name()) {
            if (written.group() == tag.group())
                return stored;
            if (const auto item = database.item(written); item && item->family0Group() == tag.group())
                return stored;
        } else if (fields && written.group() == tag.group() && tag.name().startsWith(written.name())) {
            if (const auto value = storage.value(stored); value && value->isStructure())
                return stored;
        }
    }
    return std::nullopt;
}

// IPTC text is where a value can be held only in part: cut to the record's length, or with the
// characters that Latin lacks replaced.
bool WrittenEditCheck::keepsText(const TagStorage& storage, const ostrak::TagName& tag, const ostrak::TagName& stored,
                                 const QStringList& values)
{
    if (tag.group() != iptcGroup)
        return true;
    const ostrak::TagItem item = ostrak::TagDatabase::shared().itemOrFallback(tag);
    if (!(item.type() == ostrak::TagType::String || item.type() == ostrak::TagType::LongString) || !item.choices().isEmpty())
        return true;
    const auto value = storage.value(stored);
    return value && value->values() == values;
}

bool WrittenEditCheck::lands(const TagStorage& storage, const ostrak::TagName& tag, const SaveArguments::Destination& destination)
{
    if (destination.deletes()) {
        // A movie's header date is never removed: ExifTool clears it to zero, an unset date.
        const auto stored = storedName(storage, tag, false);
        if (!stored)
            return true;
        const auto value = storage.value(*stored);
        return value && !value->isBinary() && TagFamilies::holdsDeletion(tag, value->text());
    }
    const auto stored = storedName(storage, tag, true);
    if (!stored)
        return false;
    // A picture that did not land leaves the old one, which is there all the same: its size
    // tells them apart (and its bytes, where the size does not; see finish()).
    if (destination.bytes) {
        const auto value = storage.value(*stored);
        return value && value->isBinary() && value->binarySize() == destination.bytes->size();
    }
    return keepsText(storage, tag, *stored, destination.values);
}

} // namespace halvex
