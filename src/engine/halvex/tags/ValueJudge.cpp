#include "engine/halvex/tags/ValueJudge.h"

#include "engine/halvex/kit/DateText.h"
#include "engine/halvex/tags/StagingRule.h"
#include "engine/halvex/tags/TagFamilies.h"
#include "engine/halvex/tags/TagStorage.h"
#include "engine/halvex/tags/WrittenEditCheck.h"
#include "engine/halvex/tags/WrittenValueMatch.h"
#include "engine/ostrak/ETSettings.h"
#include "engine/ostrak/TagDatabase.h"
#include "engine/ostrak/ValueConverter.h"
#include "engine/ostrak/ValueTrial.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QThread>
#include <QtConcurrent>
#include <QUrl>

#include <algorithm>
#include <deque>
#include <future>
#include <system_error>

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

// The text tags of a movie's atoms that ExifTool's tables write as they are, with no conversion
// either way. Others are tried: some hold numbers kept as text (the track number), some share
// their name with a converted tag, and a keyword text joins the items of a list.
bool isPlainMovieText(const ostrak::TagName& tagName)
{
    static const QHash<QString, QSet<QString>> texts{
        {QStringLiteral("ItemList"),
         {QStringLiteral("Title"), QStringLiteral("Artist"), QStringLiteral("Album"), QStringLiteral("AlbumArtist"),
          QStringLiteral("Comment"), QStringLiteral("Composer"), QStringLiteral("Description"),
          QStringLiteral("LongDescription"), QStringLiteral("Grouping"), QStringLiteral("Lyrics"),
          QStringLiteral("Copyright"), QStringLiteral("Encoder"), QStringLiteral("EncodedBy"), QStringLiteral("TVShow"),
          QStringLiteral("TVNetworkName"), QStringLiteral("TVEpisodeID"), QStringLiteral("SortName"),
          QStringLiteral("SortArtist"), QStringLiteral("SortAlbum"), QStringLiteral("SortAlbumArtist"),
          QStringLiteral("SortComposer"), QStringLiteral("SortShow"), QStringLiteral("Director"),
          QStringLiteral("Producer"), QStringLiteral("Publisher"), QStringLiteral("Author"), QStringLiteral("Subtitle"),
          QStringLiteral("Conductor"), QStringLiteral("Performer"), QStringLiteral("Narrator"), QStringLiteral("Arranger"),
          QStringLiteral("Soloist"), QStringLiteral("SoundEngineer"), QStringLiteral("ArtDirector"),
          QStringLiteral("ExecutiveProducer"), QStringLiteral("OriginalArtist"), QStringLiteral("Work"),
          QStringLiteral("MovementName"), QStringLiteral("StoreDescription"), QStringLiteral("Category"),
          QStringLiteral("ShortTitle"), QStringLiteral("ParentTitle")}},
        {QStringLiteral("Keys"),
         {QStringLiteral("Title"), QStringLiteral("Artist"), QStringLiteral("Album"), QStringLiteral("Author"),
          QStringLiteral("Comment"), QStringLiteral("Copyright"), QStringLiteral("Description"), QStringLiteral("Director"),
          QStringLiteral("DisplayName"), QStringLiteral("Information"), QStringLiteral("Publisher"),
          QStringLiteral("LocationName"), QStringLiteral("LocationNote"), QStringLiteral("Producer"),
          QStringLiteral("Genre"), QStringLiteral("Make"), QStringLiteral("Model"), QStringLiteral("Software")}},
        {QStringLiteral("UserData"),
         {QStringLiteral("Title"), QStringLiteral("Artist"), QStringLiteral("Album"), QStringLiteral("AlbumArtist"),
          QStringLiteral("Author"), QStringLiteral("Comment"), QStringLiteral("Composer"), QStringLiteral("Copyright"),
          QStringLiteral("Description"), QStringLiteral("Director"), QStringLiteral("Producer"),
          QStringLiteral("Performers"), QStringLiteral("Information"), QStringLiteral("Subtitle"),
          QStringLiteral("Arranger"), QStringLiteral("Genre"), QStringLiteral("Grouping"), QStringLiteral("Lyrics"),
          QStringLiteral("SongWriter"), QStringLiteral("Encoder")}},
    };
    const auto found = texts.constFind(tagName.group());
    return found != texts.constEnd() && found->contains(tagName.name());
}

// A plain text into a text tag of XMP, or into one of a movie's plain text tags: such a text is
// kept exactly, no printable character changed, so nothing need be tried.
// Control characters, a byte order mark and texts long enough to need another block are tried.
bool keptExactly(const ostrak::TagItem& item, const ostrak::TagName& tagName, const QStringList& values)
{
    const QString group = tagName.group();
    if (!group.startsWith(u"XMP-") && !(values.size() == 1 && isPlainMovieText(tagName)))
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

// The sample of a tag's block, for a kind of file without a sample of its own: XMP, the IFDs of
// EXIF, IPTC's records and a movie's atoms are written alike in every kind that holds them (IPTC
// by the same tables, with the same lengths, wherever the kind keeps the block). Empty for
// another block.
QString sampleOfBlock(const ostrak::TagName& tagName)
{
    const QString group = tagName.group();
    if (group.startsWith(u"XMP-"))
        return QStringLiteral("XMP");
    if (group == u"IPTC")
        return QStringLiteral("JPEG");
    static const QSet<QString> exif{QStringLiteral("IFD0"), QStringLiteral("ExifIFD"), QStringLiteral("GPS"),
                                    QStringLiteral("IFD1"), QStringLiteral("InteropIFD")};
    if (exif.contains(group))
        return QStringLiteral("TIFF");
    static const QSet<QString> movie{QStringLiteral("ItemList"), QStringLiteral("Keys"), QStringLiteral("UserData"),
                                     QStringLiteral("QuickTime")};
    if (movie.contains(group))
        return QStringLiteral("MP4");
    return QString();
}

// A whole number written as ExifTool prints it back ("7", "-12"; not "007", "+7" or "7.0"),
// within the range of its format, into a tag of a block whose whole numbers ExifTool's tables
// write as they are: no trial can tell more.
bool takenAsItIs(const ostrak::TagItem& item, const ostrak::TagName& tagName, const QStringList& values)
{
    const ostrak::TagType type = item.type();
    if (values.size() != 1 || !item.choices().isEmpty() || item.count().value_or(1) > 1
        || type.value() < ostrak::TagType::Int8u || type.value() > ostrak::TagType::Int32s)
        return false;
    const QString group = tagName.group();
    static const QSet<QString> blocks{QStringLiteral("IFD0"), QStringLiteral("ExifIFD"), QStringLiteral("GPS"),
                                      QStringLiteral("ItemList"), QStringLiteral("Keys"), QStringLiteral("UserData")};
    if (!blocks.contains(group) && !group.startsWith(u"XMP-"))
        return false;
    static const QRegularExpression whole(QStringLiteral("^(0|-?[1-9][0-9]{0,11})$"));
    const QString& value = values.constFirst();
    if (!whole.match(value).hasMatch())
        return false;
    const double number = value.toDouble();
    const auto minimum = type.minimumNumberValue();
    const auto maximum = type.maximumNumberValue();
    return minimum && maximum && number >= *minimum && number <= *maximum;
}

// A text of printable characters alone: without a sample to try it in, it is passed as the
// type's rules pass it, and the save's own check of what it wrote names a text cut short.
bool plainText(const QStringList& values)
{
    for (const QString& value : values) {
        for (const QChar c : value) {
            const char16_t code = c.unicode();
            if (code < 0x20 || code == 0x7f || code == 0xfeff || code >= 0xfff0 || c.isSurrogate())
                return false;
        }
    }
    return true;
}

// The form of a date staged as one text in the form ExifTool writes dates in ("2024:05:17",
// "2024:05:17 14:30:09.5+02:00", "... Z"): the text with each digit as 9. Empty for another
// value, and for a date that is not in the calendar (February 29 of a year not leap, 24:00:00, a
// second 60, a zone past 14 hours, a year before 1000): those are always tried.
QString dateForm(const QStringList& values)
{
    if (values.size() != 1)
        return QString();
    static const QRegularExpression date(QStringLiteral(
        R"(^(\d{4}):(\d{2}):(\d{2})(?: (\d{2}):(\d{2}):(\d{2})(\.\d{1,9})?(Z|[+-](\d{2}):(\d{2}))?)?$)"));
    const QString& value = values.constFirst();
    const QRegularExpressionMatch match = date.match(value);
    if (!match.hasMatch())
        return QString();
    const auto number = [&match](int part) { return match.capturedView(part).toInt(); };
    const int year = number(1);
    const int month = number(2);
    const int day = number(3);
    if (year < 1000 || month < 1 || month > 12 || day < 1 || day > QDate(year, month, 1).daysInMonth())
        return QString();
    if (match.hasCaptured(4) && (number(4) > 23 || number(5) > 59 || number(6) > 59))
        return QString();
    if (match.hasCaptured(9) && (number(10) > 59 || number(9) * 60 + number(10) > 14 * 60))
        return QString();
    QString form = value;
    for (QChar& c : form) {
        if (c.isDigit())
            c = QLatin1Char('9');
    }
    return form;
}

// The tag a trial writes for the tag staged. Every track of a movie holds its headers by the same
// tables, and a sample holds one track: a tag of another track is tried in the first.
ostrak::TagName trialName(const ostrak::TagName& tagName)
{
    if (tagName.group() == u"Track1" || !TagFamilies::isTrackGroup(tagName.group()))
        return tagName;
    return ostrak::TagName(QStringLiteral("Track1"), tagName.name());
}

// Blocks whose dates ExifTool converts to and from a number of seconds since 1904: a movie's
// header and its tracks' dates, read back in another form (on the computer's clock, with its
// zone) than the one staged.
bool keepsDatesAsNumbers(const ostrak::TagName& tagName)
{
    return tagName.group() == u"QuickTime" || TagFamilies::isTrackGroup(tagName.group());
}

// Blocks whose dates ExifTool tells on the computer's clock when they come without a zone: those
// it keeps as seconds, and a movie's Keys, whose date it writes with the clock's zone added.
bool toldOnTheClock(const ostrak::TagName& tagName)
{
    return keepsDatesAsNumbers(tagName) || tagName.group() == u"Keys";
}

// What a date of such a block shares with the others of its form that ExifTool converts alike:
// for a date kept as seconds, the years those seconds hold; for a date without a zone, the
// clock's offset from UTC that day ("@3600"). None for a date that stands for no other: one past
// those years, and one without a zone on a day the clock changes (an hour it skips is no time at
// all, and a summer's day is not told like a winter's).
std::optional<QString> clockOf(const QString& value, bool asSeconds)
{
    const std::optional<DateText> date = DateText::parse(value);
    if (!date || date->dateLevel != DateText::DateLevel::day)
        return std::nullopt;
    // Four bytes of seconds from 1904 reach February 2040.
    if (asSeconds && (date->year < 1905 || date->year > 2039))
        return std::nullopt;
    if (!date->zone.isEmpty())
        return QString();
    const QDate day(date->year, date->month, date->day);
    const QTime time(date->hour, date->minute, date->second);
    const QDateTime told(day, time, Qt::LocalTime);
    if (!told.isValid() || told.time() != time)
        return std::nullopt;
    const int offset = told.offsetFromUtc();
    if (QDateTime(day.addDays(-1), time, Qt::LocalTime).offsetFromUtc() != offset
        || QDateTime(day.addDays(1), time, Qt::LocalTime).offsetFromUtc() != offset)
        return std::nullopt;
    return QStringLiteral("@%1").arg(offset);
}

// How many trials go in one request: enough that a request costs little beside its trials,
// few enough that a large batch runs on several processes side by side.
constexpr qsizetype batchSize = 256;

} // namespace

struct ValueJudge::Plan {
    enum class Road { noTrial, notJudged, trial };
    Road road = Road::noTrial;
    std::optional<ostrak::TagItem> item;
    ostrak::TagName tagName;
    QStringList values;
    QString sampleType;
    QString key;
    QStringList arguments;
    SaveArguments::Destination destination;
    // For a date in ExifTool's form, the trial's arguments with the value left out and the
    // value's form: a trial of one such date that ExifTool writes and reads back exactly as it
    // was staged stands for every date of the form. Empty for other values.
    QString shape;
    // The ask's group (Ask::group) and the options the trial writes with.
    int group = -1;
    SaveArguments::Options options;
};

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
    shapes_.clear();
}

ValueJudge::Plan ValueJudge::plan(const MediaType& type, const ostrak::TagName& tagName, const QStringList& values,
                                  const SaveArguments::Options& options) const
{
    Plan plan;
    if (values.isEmpty())
        return plan;
    plan.item = StagingRule::writtenItem(tagName);
    // Structures, and binary values (judged by their bytes), are not tried.
    if (!plan.item || plan.item->type() == ostrak::TagType::Struct || plan.item->type() == ostrak::TagType::Binary
        || plan.item->type() == ostrak::TagType::Base64Image)
        return plan;
    if (keptExactly(*plan.item, tagName, values) || takenAsItIs(*plan.item, tagName, values))
        return plan;
    plan.sampleType = ostrak::ValueTrial::sampleTypeFor(type.identifier());
    if (plan.sampleType.isEmpty())
        plan.sampleType = sampleOfBlock(tagName);
    if (plan.sampleType.isEmpty()) {
        if (!plainText(values))
            plan.road = Plan::Road::notJudged;
        return plan;
    }
    const ostrak::TagName tried = trialName(tagName);
    const SaveArguments arguments({TagEdit{tried, values}}, options, {}, ostrak::ETSettings::shared(),
                                  ostrak::TagDatabase::shared());
    if (!arguments.error().isEmpty() || arguments.destinations().isEmpty() || arguments.destinations().constFirst().deletes())
        return plan;
    plan.road = Plan::Road::trial;
    plan.options = options;
    plan.tagName = tried;
    plan.values = values;
    plan.arguments = arguments.arguments();
    plan.destination = arguments.destinations().constFirst();
    plan.key = keyOf(plan.sampleType, plan.arguments);
    QString form = dateForm(values);
    if (!form.isEmpty() && toldOnTheClock(tagName)) {
        const std::optional<QString> clock = clockOf(values.constFirst(), keepsDatesAsNumbers(tagName));
        form = clock ? form + *clock : QString();
    }
    if (!form.isEmpty() && plan.destination.values == values && !plan.destination.zoneTag) {
        QStringList shapeArguments;
        bool holdsValue = false;
        for (const QString& argument : std::as_const(plan.arguments)) {
            holdsValue = holdsValue || argument.contains(values.constFirst());
            shapeArguments.append(QString(argument).replace(values.constFirst(), QStringLiteral("\x01")));
        }
        if (holdsValue)
            plan.shape = keyOf(plan.sampleType, shapeArguments) + QStringLiteral("\n\x02") + form;
    }
    return plan;
}

std::optional<ValueProblem> ValueJudge::judge(const MediaType& type, const ostrak::TagName& tagName, const QStringList& values)
{
    Plan plan = this->plan(type, tagName, values, options());
    if (plan.road == Plan::Road::notJudged)
        return ValueProblem{ValueProblem::Kind::notJudged, plan.item->renamed(tagName),
                            ostrak::ValueConverter::listText(values), type.identifier()};
    if (plan.road != Plan::Road::trial)
        return std::nullopt;
    const ostrak::TagItem item = *plan.item;
    Trial trial{std::move(plan), std::promise<Verdict>()};
    std::shared_future<Verdict> verdict;
    bool tries = false;
    {
        QMutexLocker locker(&mutex_);
        auto found = verdicts_.constFind(trial.first.key);
        if (found != verdicts_.constEnd()) {
            verdict = *found;
        } else if (!trial.first.shape.isEmpty() && shapes_.value(trial.first.shape)) {
            return std::nullopt;
        } else {
            verdict = trial.second.get_future().share();
            verdicts_.insert(trial.first.key, verdict);
            tries = true;
        }
    }
    if (tries)
        runTrials(trial.first.sampleType, {&trial});
    Verdict problem = verdict.get();
    if (problem)
        problem->item = item.renamed(tagName);
    return problem;
}

void ValueJudge::prepare(const QList<Ask>& asks)
{
    const SaveArguments::Options options = this->options();
    // The trials to run, each key once, by sample. Of the dates of a form not yet tried, the
    // first is tried before every other value: when ExifTool keeps it as it is, the others of
    // its form need no trial.
    std::vector<std::unique_ptr<Trial>> trials;
    QHash<QString, QList<Trial*>> bySample;
    QList<Plan> waiting;
    QSet<QString> planned;
    QSet<QString> shapesTried;
    const auto add = [&](Plan plan) {
        auto trial = std::make_unique<Trial>(std::move(plan), std::promise<Verdict>());
        {
            QMutexLocker locker(&mutex_);
            if (verdicts_.contains(trial->first.key)
                || (!trial->first.shape.isEmpty() && shapes_.value(trial->first.shape)))
                return;
            verdicts_.insert(trial->first.key, trial->second.get_future().share());
        }
        bySample[trial->first.sampleType].append(trial.get());
        trials.push_back(std::move(trial));
    };
    // How each value is judged, worked out side by side: many thousands of values take a while.
    QList<Plan> plans = QtConcurrent::blockingMapped(asks, [this, &options](const Ask& ask) {
        Plan plan = this->plan(ask.type, ask.tagName, ask.values, options);
        plan.group = ask.group;
        return plan;
    });
    for (Plan& plan : plans) {
        if (plan.road != Plan::Road::trial || planned.contains(plan.key))
            continue;
        planned.insert(plan.key);
        bool first = false;
        if (!plan.shape.isEmpty()) {
            QMutexLocker locker(&mutex_);
            first = !shapes_.contains(plan.shape) && !shapesTried.contains(plan.shape);
        }
        // The rest are tried after the first date of each form, a file's values in one write.
        if (!first) {
            waiting.append(std::move(plan));
            continue;
        }
        shapesTried.insert(plan.shape);
        add(std::move(plan));
    }
    runSideBySide(bySample);
    bySample.clear();
    for (Plan& plan : waiting)
        add(std::move(plan));
    runSideBySide(bySample);
}

void ValueJudge::runSideBySide(const QHash<QString, QList<Trial*>>& bySample)
{
    // Requests of at most `batchSize` trials, run side by side on the pool's processes; no more
    // of them at a time than there are full requests' worth of trials: a process started for a
    // few trials costs far more than they do, where one already running answers them in turn.
    std::deque<std::future<void>> running;
    qsizetype total = 0;
    for (const auto& trials : bySample)
        total += trials.size();
    const std::size_t sideBySide =
        std::size_t(std::clamp<qsizetype>((total + batchSize - 1) / batchSize, 1, std::max(1, QThread::idealThreadCount())));
    for (auto sample = bySample.cbegin(); sample != bySample.cend(); ++sample) {
        const QList<Trial*>& all = sample.value();
        for (qsizetype start = 0; start < all.size(); start += batchSize) {
            const auto part = all.mid(start, batchSize);
            if (running.size() >= sideBySide) {
                running.front().wait();
                running.pop_front();
            }
            try {
                running.push_back(std::async(std::launch::async, [this, type = sample.key(), part] { runTrials(type, part); }));
            } catch (const std::system_error&) {
                // No thread to spare: tried here, each verdict made all the same.
                runTrials(sample.key(), part);
            }
        }
    }
    for (std::future<void>& run : running)
        run.wait();
}

QList<ValueJudge::Unit> ValueJudge::unitsOf(const QList<Trial*>& trials)
{
    QList<Unit> units;
    QHash<int, qsizetype> unitOfGroup;
    const auto writes = [](const Plan& plan) {
        QList<ostrak::TagName> tags = plan.destination.tags;
        tags.append(plan.tagName);
        if (plan.destination.zoneTag)
            tags.append(*plan.destination.zoneTag);
        return tags;
    };
    for (Trial* trial : trials) {
        const Plan& plan = trial->first;
        if (plan.group >= 0) {
            if (const auto found = unitOfGroup.constFind(plan.group); found != unitOfGroup.cend()) {
                Unit& unit = units[*found];
                bool shared = false;
                for (const ostrak::TagName& tag : writes(plan)) {
                    for (const Trial* other : std::as_const(unit.trials))
                        shared = shared || writes(other->first).contains(tag);
                }
                if (!shared) {
                    unit.trials.append(trial);
                    continue;
                }
            }
        }
        if (plan.group >= 0 && !unitOfGroup.contains(plan.group))
            unitOfGroup.insert(plan.group, units.size());
        units.append(Unit{{trial}, plan.arguments});
    }
    QList<Unit> apart;
    for (Unit& unit : units) {
        if (unit.trials.size() < 2)
            continue;
        QList<TagEdit> edits;
        for (const Trial* trial : std::as_const(unit.trials))
            edits.append(TagEdit{trial->first.tagName, trial->first.values});
        const SaveArguments arguments(edits, unit.trials.constFirst()->first.options, {}, ostrak::ETSettings::shared(),
                                      ostrak::TagDatabase::shared());
        // Written apart when the save would not write them as they are written alone.
        bool same = arguments.error().isEmpty() && arguments.destinations().size() == unit.trials.size();
        for (qsizetype i = 0; same && i < unit.trials.size(); ++i)
            same = arguments.destinations().at(i) == unit.trials.at(i)->first.destination;
        if (same) {
            unit.arguments = arguments.arguments();
            continue;
        }
        for (qsizetype i = 1; i < unit.trials.size(); ++i)
            apart.append(Unit{{unit.trials.at(i)}, unit.trials.at(i)->first.arguments});
        unit.trials = {unit.trials.constFirst()};
        unit.arguments = unit.trials.constFirst()->first.arguments;
    }
    return units + apart;
}

void ValueJudge::runTrials(const QString& sampleType, const QList<Trial*>& trials)
{
    const QList<Unit> units = unitsOf(trials);
    QList<QStringList> writes;
    writes.reserve(units.size());
    for (const Unit& unit : units)
        writes.append(unit.arguments);
    trialCount_ += int(units.size());
    ++requestCount_;
    QList<ostrak::ValueTrial::Outcome> outcomes;
    try {
        outcomes = ostrak::ValueTrial(pool_).runMany(sampleType, writes);
    } catch (...) {
    }
    // A value of a group that ExifTool did not take as it is, or took with a word, is tried
    // again alone: its verdict is then its own write's.
    QList<Trial*> alone;
    for (qsizetype u = 0; u < units.size(); ++u) {
        const Unit& unit = units.at(u);
        const ostrak::ValueTrial::Outcome* outcome = u < outcomes.size() ? &outcomes.at(u) : nullptr;
        const bool together = unit.trials.size() > 1;
        const bool clean = outcome && outcome->tried && outcome->errors.isEmpty() && outcome->warnings.isEmpty();
        for (Trial* trial : unit.trials) {
            Verdict verdict;
            try {
                if (outcome) {
                    const Plan& plan = trial->first;
                    verdict = verdictOf(plan, *outcome);
                    if (together && (!clean || verdict)) {
                        alone.append(trial);
                        continue;
                    }
                    if (!plan.shape.isEmpty() && outcome->tried)
                        learn(plan.shape, !verdict && keptAsStaged(plan, *outcome));
                }
            } catch (...) {
            }
            trial->second.set_value(verdict);
        }
    }
    if (alone.isEmpty())
        return;
    for (Trial* trial : alone)
        trial->first.group = -1;
    runTrials(sampleType, alone);
}

void ValueJudge::learn(const QString& shape, bool kept)
{
    QMutexLocker locker(&mutex_);
    // One date of the form changed or refused, and no other of it is taken untried again.
    if (!kept)
        shapes_.insert(shape, false);
    else if (!shapes_.contains(shape))
        shapes_.insert(shape, true);
}

bool ValueJudge::keptAsStaged(const Plan& plan, const ostrak::ValueTrial::Outcome& outcome)
{
    if (!outcome.errors.isEmpty() || !outcome.warnings.isEmpty() || !outcome.readBack || plan.destination.tags.isEmpty())
        return false;
    const TagStorage storage(TagStorageSource(QUrl()), *outcome.readBack);
    for (const ostrak::TagName& tag : plan.destination.tags) {
        const auto stored = WrittenEditCheck::storedName(storage, tag, false);
        const auto read = stored ? storage.value(*stored) : std::nullopt;
        if (!read || read->isBinary())
            return false;
        // A date told on the computer's clock reads back on it, with its zone: the same instant
        // is kept.
        const bool kept = read->values() == plan.values
                          || (toldOnTheClock(plan.tagName) && readsAsStaged(*plan.item, *read, plan.values));
        if (!kept)
            return false;
    }
    return true;
}

ValueJudge::Verdict ValueJudge::verdictOf(const Plan& plan, const ostrak::ValueTrial::Outcome& outcome)
{
    if (!outcome.tried)
        return std::nullopt;
    const ostrak::TagName& tagName = plan.tagName;
    const SaveArguments::Destination& destination = plan.destination;
    const ostrak::TagItem item = ostrak::TagDatabase::shared().itemOrFallback(tagName);
    const QString value = ostrak::ValueConverter::listText(plan.values);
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
    return readBackProblem(plan, *outcome.readBack, item, value);
}

ValueJudge::Verdict ValueJudge::readBackProblem(const Plan& plan, const ostrak::TagRecordSet& readBack,
                                                const ostrak::TagItem& item, const QString& value)
{
    const SaveArguments::Destination& destination = plan.destination;
    const TagStorage storage(TagStorageSource(QUrl()), readBack);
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
