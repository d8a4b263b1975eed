#include "engine/halvex/tags/ValueJudge.h"

#include "engine/halvex/tags/StagingRule.h"
#include "engine/halvex/tags/TagStorage.h"
#include "engine/halvex/tags/WrittenEditCheck.h"
#include "engine/halvex/tags/WrittenValueMatch.h"
#include "engine/ostrak/ETSettings.h"
#include "engine/ostrak/TagDatabase.h"
#include "engine/ostrak/ValueConverter.h"
#include "engine/ostrak/ValueTrial.h"

#include <QRegularExpression>
#include <QUrl>

namespace halvex {

namespace {

// The blocks a save always writes into when the kind of file holds them: a value read back
// from none of them was not written.
bool alwaysHoldsWrites(const ostrak::TagName& tagName)
{
    static const QSet<QString> blocks{QStringLiteral("IFD0"),    QStringLiteral("ExifIFD"),  QStringLiteral("GPS"),
                                      QStringLiteral("IPTC"),    QStringLiteral("ItemList"), QStringLiteral("UserData"),
                                      QStringLiteral("Keys")};
    const QString group = tagName.group();
    return blocks.contains(group) || group.startsWith(u"XMP-");
}

// Whether ExifTool's warning is about the tag: named with its group or without ("Writing large
// value for ImageDescription").
bool namesTag(const QString& warning, const ostrak::TagName& tag)
{
    const QRegularExpression pattern(QStringLiteral("(^|[^\\w:-])(") + QRegularExpression::escape(tag.group())
                                     + QStringLiteral(":)?") + QRegularExpression::escape(tag.name())
                                     + QStringLiteral("($|[^\\w-])"));
    return pattern.match(warning).hasMatch();
}

// A key that holds each part apart, whatever characters they hold.
QString keyOf(const QString& type, const QStringList& arguments)
{
    QString key = type;
    for (const QString& argument : arguments)
        key += QLatin1Char('\n') + QString::number(argument.size()) + QLatin1Char(':') + argument;
    return key;
}

// The zone of a date read back, which a read adds for a date staged without one (QuickTime dates
// are kept in UTC and shown in local time).
QString withoutZone(const QString& text)
{
    static const QRegularExpression zone(QStringLiteral("(Z|[+-]\\d{2}:\\d{2})$"));
    return QString(text).remove(zone);
}

// Whether the value read back is the one staged, as the window shows it.
bool readsAsStaged(const ostrak::TagItem& item, const TagValue& read, const QStringList& staged)
{
    if (read.values() == staged)
        return true;
    // The same value in another of ExifTool's forms: a number printed otherwise, a position in
    // degrees, minutes and seconds, a speed as a fraction, a date in another zone form.
    if (WrittenValueMatch::matches(item, staged, read))
        return true;
    // A choice staged by its stored value ("1") is written as that value.
    if (staged.size() == 1 && !item.choices().isEmpty() && read.numericText() == staged.constFirst())
        return true;
    if (staged.size() == 1 && item.type().isDateTimeOrPartial() && read.values().size() == 1
        && !QRegularExpression(QStringLiteral("(Z|[+-]\\d{2}:?\\d{2})$")).match(staged.constFirst()).hasMatch())
        return withoutZone(read.text()) == staged.constFirst();
    return false;
}

// A date staged with fractions of a second that reads back as staged once they are left out: the
// tag keeps whole seconds.
bool dropsFraction(const ostrak::TagItem& item, const TagValue& read, const QStringList& staged)
{
    static const QRegularExpression fraction(QStringLiteral(R"((:\d{2})\.\d+)"));
    if (staged.size() != 1 || !item.type().isDateTimeOrPartial() || !fraction.match(staged.constFirst()).hasMatch())
        return false;
    const QString whole = QString(staged.constFirst()).replace(fraction, QStringLiteral("\\1"));
    return readsAsStaged(item, read, {whole});
}

// A plain text into a text tag of XMP, which keeps any such text exactly: no printable character
// is changed there, so nothing need be tried. (A movie's text tags are tried: some of them, as
// its track number, are numbers kept as text.)
// Control characters, a byte order mark and texts long enough to need another block are tried.
bool keptExactly(const ostrak::TagItem& item, const ostrak::TagName& tagName, const QStringList& values)
{
    const QString group = tagName.group();
    if (!group.startsWith(u"XMP-"))
        return false;
    if (!(item.type() == ostrak::TagType::String || item.type() == ostrak::TagType::LongString) || !item.choices().isEmpty())
        return false;
    qsizetype length = 0;
    for (const QString& value : values) {
        length += value.size();
        for (const QChar c : value) {
            const char16_t code = c.unicode();
            if (code < 0x20 || code == 0x7f || code == 0xfeff || code >= 0xfff0 || c.isSurrogate())
                return false;
        }
    }
    return length <= 4096;
}

} // namespace

ValueJudge::ValueJudge(ostrak::ExifToolPool* pool) : pool_(pool) {}

ValueJudge& ValueJudge::shared()
{
    static ValueJudge judge;
    return judge;
}

void ValueJudge::setOptions(const SaveArguments::Options& options)
{
    QMutexLocker locker(&mutex_);
    options_ = options;
}

SaveArguments::Options ValueJudge::options() const
{
    QMutexLocker locker(&mutex_);
    return options_;
}

bool ValueJudge::judges(const MediaType& type)
{
    return ostrak::ValueTrial::hasSample(type.identifier());
}

void ValueJudge::clear()
{
    QMutexLocker locker(&mutex_);
    verdicts_.clear();
}

std::optional<ValueProblem> ValueJudge::judge(const MediaType& type, const ostrak::TagName& tagName, const QStringList& values)
{
    if (!judges(type) || values.isEmpty())
        return std::nullopt;
    const std::optional<ostrak::TagItem> item = StagingRule::writtenItem(tagName);
    // Structures, and binary values (judged by their bytes), are not tried.
    if (!item || item->type() == ostrak::TagType::Struct || item->type() == ostrak::TagType::Binary
        || item->type() == ostrak::TagType::Base64Image)
        return std::nullopt;
    if (keptExactly(*item, tagName, values))
        return std::nullopt;
    const SaveArguments::Options options = this->options();
    const SaveArguments arguments({TagEdit{tagName, values}}, options, {}, ostrak::ETSettings::shared(),
                                  ostrak::TagDatabase::shared());
    if (!arguments.error().isEmpty() || arguments.destinations().isEmpty() || arguments.destinations().constFirst().deletes())
        return std::nullopt;
    const QString key = keyOf(type.identifier(), arguments.arguments());
    std::promise<Verdict> promise;
    std::shared_future<Verdict> verdict;
    bool tries = false;
    {
        QMutexLocker locker(&mutex_);
        auto found = verdicts_.constFind(key);
        if (found != verdicts_.constEnd()) {
            verdict = *found;
        } else {
            verdict = promise.get_future().share();
            verdicts_.insert(key, verdict);
            tries = true;
        }
    }
    if (tries) {
        Verdict found;
        try {
            found = runTrial(type, tagName, values, options);
        } catch (...) {
        }
        promise.set_value(found);
    }
    Verdict problem = verdict.get();
    if (problem)
        problem->item = item->renamed(tagName);
    return problem;
}

ValueJudge::Verdict ValueJudge::runTrial(const MediaType& type, const ostrak::TagName& tagName, const QStringList& values,
                                         const SaveArguments::Options& options)
{
    const SaveArguments arguments({TagEdit{tagName, values}}, options, {}, ostrak::ETSettings::shared(),
                                  ostrak::TagDatabase::shared());
    const SaveArguments::Destination& destination = arguments.destinations().constFirst();
    ++trialCount_;
    const ostrak::ValueTrial::Outcome outcome = ostrak::ValueTrial(pool_).run(type.identifier(), arguments.arguments());
    if (!outcome.tried)
        return std::nullopt;
    const ostrak::TagItem item = ostrak::TagDatabase::shared().itemOrFallback(tagName);
    const QString value = ostrak::ValueConverter::listText(values);
    if (!outcome.errors.isEmpty())
        return ValueProblem{ValueProblem::Kind::refusedByExifTool, item, value, outcome.errors.constFirst()};
    QList<ostrak::TagName> written = destination.tags;
    if (!written.contains(tagName))
        written.prepend(tagName);
    for (const QString& warning : outcome.warnings) {
        // A minor warning ("Writing large value") leaves the value written: the read-back judges it.
        if (warning.startsWith(QLatin1String("[minor]")))
            continue;
        for (const ostrak::TagName& tag : written) {
            if (namesTag(warning, tag))
                return ValueProblem{ValueProblem::Kind::refusedByExifTool, item, value, warning};
        }
    }
    if (!outcome.readBack)
        return std::nullopt;
    const TagStorage storage(TagStorageSource(QUrl()), *outcome.readBack);
    for (const ostrak::TagName& tag : destination.tags) {
        const auto stored = WrittenEditCheck::storedName(storage, tag, false);
        if (!stored) {
            if (alwaysHoldsWrites(tag))
                return ValueProblem{ValueProblem::Kind::notWritten, item, value, QString()};
            continue;
        }
        const auto read = storage.value(*stored);
        if (!read || read->isBinary())
            continue;
        if (!readsAsStaged(item, *read, destination.values)) {
            if (dropsFraction(item, *read, destination.values))
                return ValueProblem{ValueProblem::Kind::fractionNotHeld, item, value, read->text()};
            return ValueProblem{ValueProblem::Kind::writtenOtherwise, item, value, read->text()};
        }
    }
    // A date that keeps no zone states the instant staged only with the zone beside it.
    if (destination.zoneTag) {
        const auto stored = WrittenEditCheck::storedName(storage, *destination.zoneTag, false);
        const auto read = stored ? storage.value(*stored) : std::nullopt;
        if (!read || read->isBinary() || read->text() != destination.zone)
            return ValueProblem{ValueProblem::Kind::zoneNotHeld, item, value, destination.zoneTag->rawValue()};
    }
    return std::nullopt;
}

} // namespace halvex
