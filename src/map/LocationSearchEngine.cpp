/*
 * Runs searches on a pool of one thread and brings each result back to the engine's own thread
 * through a future watcher. Both public searches end in start(), which numbers each one with
 * generation_ and copies the number to latest_. The worker compares its number before it begins,
 * the finished handler compares it again afterwards, so an outdated search is dropped at either
 * point but never interrupted midway.
 */
#include "map/LocationSearchEngine.h"

#include "engine/halvex/places/CoordinateParser.h"
#include "engine/halvex/places/CoordinateWriter.h"
#include "engine/halvex/places/GazetteerGeocoder.h"
#include "widgets/TextLocalizer.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

namespace corvelle {

LocationSearchEngine::LocationSearchEngine(QObject* parent)
    : QObject(parent), searcher_(&LocationSearchEngine::defaultSearch)
{
    // One search at a time, as soon as it is asked for.
    queue_.setMaxThreadCount(1);
    queue_.setThreadPriority(QThread::HighPriority);
}

// The added 1 makes latest_ differ from the number of any search started: with 7 as the newest, it
// becomes 8.
LocationSearchEngine::~LocationSearchEngine()
{
    // Searches still waiting skip their work; the running one is waited for.
    latest_->fetch_add(1);
    queue_.waitForDone();
}

void LocationSearchEngine::search(const QString& text, const halvex::CoordinateRegion& region)
{
    // The trimmed text is also what userInput() returns and what start() compares, so outer spaces
    // do not make a new search.
    const QString input = text.trimmed();
    if (input.isEmpty())
        return;
    start(input, std::nullopt, region);
}

void LocationSearchEngine::search(const halvex::Coordinate& coordinate, const halvex::CoordinateRegion& region)
{
    if (!coordinate.isValid())
        return;
    // The written form serves as the input text only; the coordinate itself travels beside it, so
    // rounding in the text cannot move the position.
    start(halvex::CoordinateWriter().DDddddd(coordinate), coordinate, region);
}

void LocationSearchEngine::cancel()
{
    if (!isSearching_)
        return;
    // Raising the number outdates the search both in the worker and in the finished handler. The
    // last result and the input text stay.
    latest_->store(++generation_);
    isSearching_ = false;
    Q_EMIT stateChanged();
}

void LocationSearchEngine::start(const QString& input, const std::optional<halvex::Coordinate>& coordinate,
                                 const halvex::CoordinateRegion& region)
{
    // The same text twice while it is being searched: the running search answers it.
    if (isSearching_ && userInput_ == input)
        return;
    // A search still waiting for its turn skips its work.
    const quint64 generation = ++generation_;
    latest_->store(generation);
    userInput_ = input;
    isSearching_ = true;
    Q_EMIT stateChanged();

    auto* watcher = new QFutureWatcher<Result>(this);
    // Connected before setFuture(), so that even a search that ends at once is noticed.
    connect(watcher, &QFutureWatcher<Result>::finished, this, [this, watcher, generation] {
        watcher->deleteLater();
        // Superseded or cancelled.
        if (generation != generation_)
            return;
        // Slots of stateChanged() still read the previous result here; the new one is in place
        // only for placesChanged().
        isSearching_ = false;
        Q_EMIT stateChanged();
        result_ = watcher->result();
        Q_EMIT placesChanged();
    });
    // The worker gets copies and touches no member: setSearcher() during a search affects later
    // ones only.
    watcher->setFuture(QtConcurrent::run(&queue_, [searcher = searcher_, latest = latest_, generation, input,
                                                    coordinate, region] {
        // This empty result is not reported, since the finished handler rejects the same number.
        if (latest->load() != generation)
            return Result();
        return searcher(input, coordinate, region);
    }));
}

LocationSearchEngine::Result LocationSearchEngine::defaultSearch(const QString& text,
                                                                 const std::optional<halvex::Coordinate>& clicked,
                                                                 const halvex::CoordinateRegion& region)
{
    Result result;
    const std::shared_ptr<halvex::Geocoder> geocoder = halvex::Geocoder::shared();
    std::optional<halvex::Coordinate> coordinate = clicked;
    if (!coordinate) {
        // A parsed position that is out of range is dropped, and the text is then searched as a
        // name.
        coordinate = halvex::CoordinateParser::coordinate(text);
        if (coordinate && !coordinate->isValid())
            coordinate.reset();
    }
    if (coordinate) {
        // The position stays as given; the geocoder only adds the address of the town there.
        result.isCoordinate = true;
        halvex::Location place(coordinate->latitude(), coordinate->longitude());
        if (geocoder) {
            if (const auto found = geocoder->reverseGeocode(*coordinate))
                place = place.withTextLocation(found->textLocation());
        }
        result.places << place;
        return result;
    }
    // The cast gives null both without a geocoder and with one of another kind; neither can search
    // by name.
    const auto gazetteer = std::dynamic_pointer_cast<halvex::GazetteerGeocoder>(geocoder);
    if (!gazetteer) {
        result.problem = localizedString(QStringLiteral("FindLocationNoGazetteer"));
        return result;
    }
    const QList<halvex::GazetteerPlace> towns = gazetteer->search(text, region, maxPlaces);
    if (towns.isEmpty())
        result.problem = gazetteer->loadError();
    for (const halvex::GazetteerPlace& town : towns)
        result.places << halvex::Location(town.latitude, town.longitude, std::nullopt, std::nullopt, std::nullopt,
                                          halvex::GazetteerGeocoder::address(town));
    return result;
}

} // namespace corvelle
