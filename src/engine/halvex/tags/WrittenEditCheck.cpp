#include "engine/halvex/tags/WrittenEditCheck.h"

#include "engine/halvex/tags/TagFamilies.h"
#include "engine/halvex/tags/TagStorage.h"
#include "engine/halvex/tags/WrittenValueMatch.h"
#include "engine/ostrak/ExifToolResult.h"
#include "engine/ostrak/TagDatabase.h"

#include <QRegularExpression>

#include <algorithm>

namespace halvex {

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
        // A copy number changes only the group: a name that neither is the tag's nor begins it
        // is none of its places.
        if (stored.name() != tag.name() && !(fields && tag.name().startsWith(stored.name())))
            continue;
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

std::pair<QString, QString> WrittenEditCheck::namedTexts(const QString& shown, const QString& held)
{
    constexpr qsizetype longest = 160;
    constexpr qsizetype before = 60;
    qsizetype at = 0;
    while (at < shown.size() && at < held.size() && shown.at(at) == held.at(at))
        ++at;
    const auto cut = [&](const QString& text) -> QString {
        if (text.size() <= longest)
            return text;
        const qsizetype start = std::clamp<qsizetype>(at - before, 0, text.size() - 1);
        const qsizetype end = std::min(text.size(), start + longest);
        const QString ellipsis(QChar(0x2026));
        return (start > 0 ? ellipsis : QString()) + text.mid(start, end - start) + (end < text.size() ? ellipsis : QString());
    };
    return {cut(shown), cut(held)};
}

WrittenEditCheck::Result WrittenEditCheck::compare(const TagStorage& storage, const ostrak::TagName& tag,
                                                   const SaveArguments::Destination& destination,
                                                   const std::optional<TagValue>& before, bool warned)
{
    if (destination.deletes()) {
        // A movie's header date is never removed: ExifTool clears it to zero, an unset date.
        const auto stored = storedName(storage, tag, false);
        if (!stored)
            return {Outcome::holds, {}};
        const auto value = storage.value(*stored);
        const bool held = value && !value->isBinary() && TagFamilies::holdsDeletion(tag, value->text());
        return {held ? Outcome::holds : Outcome::missing, {}};
    }
    const auto stored = storedName(storage, tag, true);
    if (!stored)
        return {Outcome::missing, {}};
    const auto value = storage.value(*stored);
    if (!value)
        return {Outcome::missing, {}};
    // A picture that did not land leaves the old one, which is there all the same: its size
    // tells them apart (and its bytes, where the size does not; see SaveTagEditorsTask::finish()).
    if (destination.bytes) {
        const bool held = !warned && value->isBinary() && value->binarySize() == destination.bytes->size();
        return {held ? Outcome::holds : Outcome::missing, {}};
    }
    // A field of an XMP structure read whole: there, as far as the structure tells.
    if (stored->name() != tag.name())
        return {warned ? Outcome::missing : Outcome::holds, {}};
    const ostrak::TagItem item = ostrak::TagDatabase::shared().itemOrFallback(tag);
    if (WrittenValueMatch::matches(item, destination.values, *value))
        return {Outcome::holds, {}};
    // The tag as it was: the write did not reach it.
    if (before && !before->isBinary() && before->values() == value->values())
        return {Outcome::missing, {}};
    if (value->isBinary())
        return {Outcome::missing, {}};
    return {Outcome::differs, value->text()};
}

std::optional<QString> WrittenEditCheck::otherZone(const TagStorage& storage, const SaveArguments::Destination& destination)
{
    if (!destination.zoneTag)
        return std::nullopt;
    const auto stored = storedName(storage, *destination.zoneTag, false);
    const auto zone = stored ? storage.value(*stored) : std::nullopt;
    const QString held = zone && !zone->isBinary() ? zone->text() : QString();
    if (held == destination.zone)
        return std::nullopt;
    return held;
}

} // namespace halvex
