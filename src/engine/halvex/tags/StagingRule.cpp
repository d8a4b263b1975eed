/*
 * Answers whether a tag may be edited in an editor's file or folder, and whether given values suit
 * it. refusal() looks at the file and the tag, judge() at the values. Both rest on writtenItem(),
 * which finds the database entry a tag is written as. judgeAtOnce() gathers the questions judge()
 * would put to ValueJudge for many planned edits and hands them over in one call, so its filters
 * and its choice of media types have to stay in step with judge().
 */
#include "engine/halvex/tags/StagingRule.h"

#include "engine/halvex/kit/MediaType.h"
#include "engine/halvex/tags/ETTagEditor.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tags/TagFamilies.h"
#include "engine/halvex/tags/ValueJudge.h"
#include "engine/ostrak/TagDatabase.h"

#include <QHash>
#include <QRegularExpression>

namespace halvex {

// The first reason that applies is returned, from the widest to the narrowest: the file, the tag
// itself, then the tag in this file. None means the tag can be edited.
std::optional<StagingRule::Refusal> StagingRule::refusal(const TagEditor& editor, const ostrak::TagName& tagName)
{
    if (!editor.isFolder()) {
        const std::optional<MediaType> type = TagFamilies::typeOf(editor);
        if (type && !type->isFolder() && !type->isWritable())
            return Refusal::fileNotWritable;
    } else if (const auto* folder = dynamic_cast<const ETTagEditor*>(&editor)) {
        // Every file in it that the save would write is of a kind ExifTool only reads.
        const std::optional<QSet<MediaType>> known = folder->fileTypes();
        // Both conditions are needed: a folder with no files at all also has no types, but it has
        // no unwritable files either and is not refused here. Types that are not known do not
        // refuse it.
        if (known && known->isEmpty() && !folder->unwritableFiles().isEmpty())
            return Refusal::fileNotWritable;
    }
    if (!isWritableTag(tagName))
        return Refusal::tagNotWritable;
    if (!TagFamilies::canHold(editor, tagName))
        return Refusal::notHeld;
    return std::nullopt;
}

QStringList StagingRule::filesLeft(const TagEditor& editor)
{
    if (const auto* folder = dynamic_cast<const ETTagEditor*>(&editor))
        return folder->unwritableFiles();
    return {};
}

bool StagingRule::isWritableTag(const ostrak::TagName& tagName)
{
    return writtenItem(tagName).has_value();
}

bool StagingRule::isNumberedOccurrence(const ostrak::TagName& tagName)
{
    static const QRegularExpression numbered(QStringLiteral("^(\\D+)\\d+$"));
    // Only the first part of the group counts, and it must be non-digits followed by digits.
    // "Track2" is thus looked up as "Track#".
    const QRegularExpressionMatch match = numbered.match(tagName.group().section(QLatin1Char(':'), 0, 0));
    if (!match.hasMatch())
        return false;
    // ExifTool lists such a group once, with a "#" for its number; "IFD1" is a group of its own.
    const ostrak::TagName row(match.captured(1) + QLatin1Char('#'), tagName.name());
    return ostrak::TagDatabase::shared().item(row).has_value();
}

std::optional<ostrak::TagItem> StagingRule::writtenItem(const ostrak::TagName& tagName)
{
    const ostrak::TagDatabase& database = ostrak::TagDatabase::shared();
    // An entry that exists but is not writable does not end the search: a QuickTime name still
    // gets its chance in the blocks below.
    if (auto item = database.item(tagName); item && item->isWritable())
        return item;
    // A save writes such a name into the item list, the user data or the keys (SaveArguments).
    if (tagName.group() == u"QuickTime") {
        for (const QString& block : {QStringLiteral("ItemList"), QStringLiteral("UserData"), QStringLiteral("Keys")}) {
            // The first block with a writable entry wins. The entry is given the caller's name
            // back, so the result still speaks of the tag that was asked for.
            if (auto held = database.item(ostrak::TagName(block, tagName.name())); held && held->isWritable())
                return held->renamed(tagName);
        }
    }
    return std::nullopt;
}

std::optional<ValueProblem> StagingRule::judge(const TagEditor& editor, const ostrak::TagName& tagName,
                                               const std::optional<QStringList>& values)
{
    if (!editor.isFolder()) {
        const std::optional<MediaType> type = TagFamilies::typeOf(editor);
        // With no known type the list is empty, and only the checks of valueProblem() remain.
        return judge(type ? QList<MediaType>{*type} : QList<MediaType>{}, tagName, values);
    }
    // A folder's edits go to each kind of file in it that holds the tag's block.
    QList<MediaType> types;
    const std::optional<TagFamilies::Family> family = TagFamilies::familyOf(tagName);
    for (const MediaType& type : MediaType::all()) {
        // A tag without a family is tried with every type ValueJudge judges. With a family, a type
        // for which the answer is unknown counts as not holding it.
        if (ValueJudge::judges(type) && (!family || TagFamilies::typeCanHold(type, *family).value_or(false)))
            types.append(type);
    }
    return judge(types, tagName, values);
}

std::optional<ValueProblem> StagingRule::judge(const QList<MediaType>& types, const ostrak::TagName& tagName,
                                               const std::optional<QStringList>& values)
{
    // The check against the tag's own entry comes first and needs no media type; ValueJudge is
    // asked only about values that pass it.
    if (std::optional<ValueProblem> problem = valueProblem(tagName, values))
        return problem;
    // No values means a deletion, which has nothing to judge.
    if (!values)
        return std::nullopt;
    for (const MediaType& type : types) {
        if (std::optional<ValueProblem> problem = ValueJudge::shared().judge(type, tagName, *values))
            return problem;
    }
    return std::nullopt;
}

void StagingRule::judgeAtOnce(const QList<Planned>& edits)
{
    QList<ValueJudge::Ask> asks;
    // The edits of one editor are tried together, as its save writes them.
    QHash<const TagEditor*, int> groups;
    for (const Planned& edit : edits) {
        // Drops edits that would not reach ValueJudge: those without an editor, without values, or
        // refused outright.
        if (!edit.editor || edit.values.isEmpty() || refusal(*edit.editor, edit.tagName))
            continue;
        const std::optional<QStringList> values = staged(edit.tagName, edit.values);
        // judge() would stop at such a problem before asking ValueJudge, so there is no question
        // to prepare.
        if (!values || valueProblem(edit.tagName, values))
            continue;
        // A single value equal to the current one changes nothing.
        if (values->size() == 1 && edit.editor->currentValue(edit.tagName) == values->constFirst())
            continue;
        // Groups are numbered 0, 1, 2 in the order in which their editors first appear.
        if (!groups.contains(edit.editor))
            groups.insert(edit.editor, int(groups.size()));
        const int editorGroup = groups.value(edit.editor);
        if (!edit.editor->isFolder()) {
            if (const std::optional<MediaType> type = TagFamilies::typeOf(*edit.editor))
                asks.append({*type, edit.tagName, *values, editorGroup});
            continue;
        }
        // A folder's edits go to each kind of file in it that holds the tag's block, as judge() asks.
        const std::optional<TagFamilies::Family> family = TagFamilies::familyOf(edit.tagName);
        for (const MediaType& type : MediaType::all()) {
            if (ValueJudge::judges(type) && (!family || TagFamilies::typeCanHold(type, *family).value_or(false)))
                asks.append({type, edit.tagName, *values, editorGroup});
        }
    }
    // A lone question is not prepared ahead; with none there is nothing to hand over.
    if (asks.size() > 1)
        ValueJudge::shared().prepare(asks);
}

std::optional<QStringList> StagingRule::staged(const ostrak::TagName& tagName, const std::optional<QStringList>& values)
{
    if (!values)
        return values;
    const std::optional<ostrak::TagItem> item = writtenItem(tagName);
    if (!item)
        return values;
    const ostrak::TagType type = item->type();
    // Surrounding blanks are cut only for numbers, dates, booleans and tags with choices. In other
    // text they are part of the value and stay. judge() does not trim by itself, so it sees the
    // same text as judgeAtOnce() only when given the result of this method.
    if (!type.isNumber() && !type.isDateTimeOrPartial() && item->choices().isEmpty() && type != ostrak::TagType::Boolean)
        return values;
    QStringList trimmed;
    trimmed.reserve(values->size());
    for (const QString& value : *values)
        trimmed.append(value.trimmed());
    return trimmed;
}

std::optional<ValueProblem> StagingRule::valueProblem(const ostrak::TagName& tagName, const std::optional<QStringList>& values)
{
    if (!values)
        return std::nullopt;
    const std::optional<ostrak::TagItem> item = writtenItem(tagName);
    if (!item)
        return std::nullopt;
    // Renamed so that the problem is judged under the caller's tag name. A tag without a written
    // entry yields no problem here; refusal() is what turns it away.
    return ValueProblem::of(item->renamed(tagName), *values);
}

} // namespace halvex
