#include "FixtureMetadataServices.h"

#include "engine/cobbin/MetadataServiceConfiguration.h"
#include "engine/cobbin/TheTVDBService.h"
#include "platform/brisa/core/UserDefaults.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace corvelle::test {

using Response = FixtureHttpServer::Response;
using Request = FixtureHttpServer::Request;
using Config = cobbin::MetadataServiceConfiguration;

const QString FixtureMetadataServices::theMovieDBKey = QStringLiteral("0123456789abcdef0123456789abcdef");
const QString FixtureMetadataServices::theMovieDBToken =
    QStringLiteral("eyJhbGciOiJIUzI1NiJ9.eyJhdWQiOiJmaXh0dXJlIn0.c2lnbmF0dXJlLWZvci10ZXN0cw");
const QString FixtureMetadataServices::theTVDBKey = QStringLiteral("tvdb-fixture-key");
const QString FixtureMetadataServices::theTVDBPin = QStringLiteral("4242");
const QString FixtureMetadataServices::theTVDBToken = QStringLiteral("tvdb-token-of-the-fixture");

namespace {

QByteArray json(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

const QString movieTitle = QStringLiteral("Glass Harbor");
const QString showTitle = QStringLiteral("Copper Valley");
const QString episodeTitle = QStringLiteral("The Long Thaw");
const QString movieOverview = QStringLiteral("A lighthouse keeper finds a map drawn in salt.");
const QString showOverview = QStringLiteral("Two sisters run a mine that should have closed.");
const QString episodeOverview = QStringLiteral("The spring comes late and the river will not wait.");

} // namespace

FixtureMetadataServices::FixtureMetadataServices()
{
    brisa::UserDefaults& defaults = brisa::UserDefaults::standard();
    defaults.setObject(Config::theMovieDBBaseUrlKey, server_.url(QStringLiteral("/tmdb")).toString());
    defaults.setObject(Config::theMovieDBImageBaseUrlKey, server_.url(QStringLiteral("/tmdb-images/t/p")).toString());
    defaults.setObject(Config::theTVDBBaseUrlKey, server_.url(QStringLiteral("/tvdb")).toString());
    defaults.setObject(Config::iTunesBaseUrlKey, server_.url(QStringLiteral("/itunes")).toString());
    Config::setStoredCredentials(theMovieDBKey, theTVDBKey, theTVDBPin);
    cobbin::TheTVDBService::forgetToken();
    server_.setHandler([this](const Request& request) { return answer(request); });
}

FixtureMetadataServices::~FixtureMetadataServices()
{
    server_.setHandler({});
    cobbin::TheTVDBService::forgetToken();
}

void FixtureMetadataServices::override(const QString& path, const Response& response)
{
    QMutexLocker lock(&mutex_);
    overrides_.insert(path, response);
}

void FixtureMetadataServices::clearOverrides()
{
    QMutexLocker lock(&mutex_);
    overrides_.clear();
}

void FixtureMetadataServices::setTheTVDBTokenValid(bool valid)
{
    QMutexLocker lock(&mutex_);
    theTVDBTokenValid_ = valid;
}

int FixtureMetadataServices::theTVDBLoginCount() const
{
    QMutexLocker lock(&mutex_);
    return theTVDBLogins_;
}

void FixtureMetadataServices::setTimeout(int milliseconds)
{
    brisa::UserDefaults::standard().setObject(Config::timeoutKey, milliseconds);
}

QByteArray FixtureMetadataServices::png(const QSize& size)
{
    // An RGB PNG built by hand: the engine's tests have no image module.
    // Qt's zlib stream: qCompress adds a 4-byte length before the zlib data.
    QByteArray raw;
    for (int y = 0; y < size.height(); ++y) {
        raw.append(char(0));
        for (int x = 0; x < size.width(); ++x)
            raw.append(char(200)).append(char(40 + y)).append(char(30 + x));
    }
    const QByteArray zlib = qCompress(raw).mid(4);
    QByteArray header;
    const auto be32 = [](QByteArray& out, quint32 value) {
        for (int shift = 24; shift >= 0; shift -= 8)
            out.append(char((value >> shift) & 0xff));
    };
    be32(header, quint32(size.width()));
    be32(header, quint32(size.height()));
    header.append(char(8)).append(char(2)).append(char(0)).append(char(0)).append(char(0));
    const auto crc32 = [](const QByteArray& data) {
        quint32 crc = 0xffffffffu;
        for (const char byte : data) {
            crc ^= quint8(byte);
            for (int k = 0; k < 8; ++k)
                crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
        }
        return crc ^ 0xffffffffu;
    };
    const auto pngChunk = [&](const QByteArray& type, const QByteArray& data) {
        QByteArray out;
        be32(out, quint32(data.size()));
        out += type + data;
        be32(out, crc32(type + data));
        return out;
    };
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", zlib)
        + pngChunk("IEND", {});
}

Response FixtureMetadataServices::answer(const Request& request)
{
    {
        QMutexLocker lock(&mutex_);
        if (overrides_.contains(request.path))
            return overrides_.value(request.path);
    }
    const QString& path = request.path;
    if (path.startsWith(QLatin1String("/images/")) || path.startsWith(QLatin1String("/tmdb-images/"))) {
        const QString name = path.section(QLatin1Char('/'), -1);
        if (name == QLatin1String("missing.png"))
            return {404, "not here", "text/plain", false};
        if (name == QLatin1String("stalled.png"))
            return Response::stalled();
        const int status = name == QLatin1String("partial.png") ? 206 : name == QLatin1String("cached.png") ? 304 : 200;
        return {status, png(posterSize), "image/png", false};
    }
    if (path.startsWith(QLatin1String("/tmdb/")))
        return theMovieDB(request);
    if (path.startsWith(QLatin1String("/tvdb/")))
        return theTVDB(request);
    if (path.startsWith(QLatin1String("/itunes/")))
        return iTunes(request);
    return Response::json("{}", 404);
}

Response FixtureMetadataServices::theMovieDB(const Request& request)
{
    const bool keyed = request.query.queryItemValue(QStringLiteral("api_key")) == theMovieDBKey;
    const bool bearer = request.headers.value("authorization") == "Bearer " + theMovieDBToken.toUtf8();
    if (!keyed && !bearer)
        return Response::json(R"({"status_code":7,"status_message":"Invalid API key: You must be granted a valid key.","success":false})", 401);
    const QString path = request.path.mid(5);
    const QString query = request.query.queryItemValue(QStringLiteral("query"), QUrl::FullyDecoded);
    const QJsonObject movie{{"id", 101}, {"title", movieTitle}, {"release_date", "2019-04-12"},
                            {"overview", movieOverview}, {"poster_path", "/poster.png"},
                            {"backdrop_path", "/backdrop.png"}};
    const QJsonObject show{{"id", 202}, {"name", showTitle}, {"first_air_date", "2021-09-01"},
                           {"overview", showOverview}, {"poster_path", "/show-poster.png"}};
    const auto page = [](const QJsonArray& results) {
        return json({{"page", 1}, {"results", results}, {"total_results", results.size()}, {"total_pages", 1}});
    };
    if (path == QLatin1String("/3/search/movie"))
        return Response::json(page(query == movieTitle ? QJsonArray{movie} : QJsonArray{}));
    if (path == QLatin1String("/3/search/tv"))
        return Response::json(page(query == showTitle ? QJsonArray{show} : QJsonArray{}));
    const QJsonObject credits{
        {"cast", QJsonArray{QJsonObject{{"name", "Ines Halvorsen"}}, QJsonObject{{"name", "Tomas Reyes"}}}},
        {"crew", QJsonArray{QJsonObject{{"name", "Mira Okafor"}, {"job", "Director"}},
                            QJsonObject{{"name", "Sam Lindqvist"}, {"job", "Producer"}}}}};
    if (path == QLatin1String("/3/movie/101")) {
        QJsonObject record = movie;
        record.insert("genres", QJsonArray{QJsonObject{{"id", 18}, {"name", "Drama"}}, QJsonObject{{"id", 9648}, {"name", "Mystery"}}});
        record.insert("credits", credits);
        record.insert("release_dates", QJsonObject{{"results", QJsonArray{QJsonObject{
                                                                     {"iso_3166_1", "US"},
                                                                     {"release_dates", QJsonArray{QJsonObject{{"certification", "PG-13"}}}}}}}});
        record.insert("images", QJsonObject{{"posters", QJsonArray{QJsonObject{{"file_path", "/poster.png"}},
                                                                   QJsonObject{{"file_path", "/missing.png"}}}},
                                            {"backdrops", QJsonArray{QJsonObject{{"file_path", "/backdrop.png"}}}}});
        return Response::json(json(record));
    }
    if (path == QLatin1String("/3/tv/202")) {
        QJsonObject record = show;
        record.insert("genres", QJsonArray{QJsonObject{{"name", "Drama"}}});
        record.insert("networks", QJsonArray{QJsonObject{{"name", "North Channel"}}});
        record.insert("credits", credits);
        return Response::json(json(record));
    }
    if (path == QLatin1String("/3/tv/202/season/2/episode/5")) {
        return Response::json(json({{"name", episodeTitle}, {"overview", episodeOverview}, {"air_date", "2022-10-03"},
                                    {"season_number", 2}, {"episode_number", 5}, {"production_code", "CV205"},
                                    {"still_path", "/still.png"}}));
    }
    return Response::json(R"({"status_code":34,"status_message":"The resource you requested could not be found.","success":false})", 404);
}

Response FixtureMetadataServices::theTVDB(const Request& request)
{
    const QString path = request.path.mid(5);
    if (path == QLatin1String("/v4/login")) {
        const QJsonObject body = QJsonDocument::fromJson(request.body).object();
        if (request.method != "POST" || body.value("apikey").toString() != theTVDBKey
            || body.value("pin").toString() != theTVDBPin)
            return Response::json(R"({"status":"failure","message":"Unauthorized","data":null})", 401);
        QMutexLocker lock(&mutex_);
        ++theTVDBLogins_;
        theTVDBTokenValid_ = true;
        return Response::json(json({{"status", "success"}, {"data", QJsonObject{{"token", theTVDBToken}}}}));
    }
    {
        QMutexLocker lock(&mutex_);
        if (!theTVDBTokenValid_ || request.headers.value("authorization") != "Bearer " + theTVDBToken.toUtf8())
            return Response::json(R"({"status":"failure","message":"Unauthorized","data":null})", 401);
    }
    const auto ok = [](const QJsonValue& data) { return Response::json(json({{"status", "success"}, {"data", data}})); };
    if (path == QLatin1String("/v4/search")) {
        const QString query = request.query.queryItemValue(QStringLiteral("query"), QUrl::FullyDecoded);
        if (query != showTitle || request.query.queryItemValue(QStringLiteral("type")) != QLatin1String("series"))
            return ok(QJsonArray{});
        return ok(QJsonArray{QJsonObject{{"tvdb_id", "303"}, {"name", showTitle}, {"year", "2021"},
                                         {"overview", showOverview}, {"image_url", imageUrl("tvdb-poster.png").toString()}}});
    }
    if (path == QLatin1String("/v4/series/303/extended")) {
        return ok(QJsonObject{
            {"genres", QJsonArray{QJsonObject{{"name", "Drama"}}, QJsonObject{{"name", "Western"}}}},
            {"originalNetwork", QJsonObject{{"name", "North Channel"}}},
            {"contentRatings", QJsonArray{QJsonObject{{"name", "TV-14"}, {"country", "usa"}}}},
            {"artworks", QJsonArray{QJsonObject{{"image", imageUrl("tvdb-poster.png").toString()},
                                                {"thumbnail", imageUrl("tvdb-poster-small.png").toString()},
                                                {"type", 2}},
                                    QJsonObject{{"image", imageUrl("tvdb-background.png").toString()},
                                                {"thumbnail", imageUrl("tvdb-background-small.png").toString()},
                                                {"type", 3}}}}});
    }
    if (path == QLatin1String("/v4/series/303/episodes/default")) {
        const bool wanted = request.query.queryItemValue(QStringLiteral("season")) == QLatin1String("2")
            && request.query.queryItemValue(QStringLiteral("episodeNumber")) == QLatin1String("5");
        QJsonArray episodes;
        if (wanted) {
            episodes << QJsonObject{{"name", episodeTitle}, {"overview", episodeOverview}, {"number", 5},
                                    {"seasonNumber", 2}, {"aired", "2022-10-03"},
                                    {"image", imageUrl("tvdb-episode.png").toString()}};
        }
        return ok(QJsonObject{{"series", QJsonObject{{"id", 303}}}, {"episodes", episodes}});
    }
    return Response::json(R"({"status":"failure","message":"NotFoundException","data":null})", 404);
}

Response FixtureMetadataServices::iTunes(const Request& request)
{
    const QString path = request.path.mid(7);
    const auto results = [](const QJsonArray& items) {
        return Response::json(json({{"resultCount", items.size()}, {"results", items}}));
    };
    const QJsonObject movie{{"wrapperType", "track"}, {"kind", "feature-movie"}, {"trackId", 9001},
                            {"trackName", movieTitle}, {"artistName", "Mira Okafor"},
                            {"primaryGenreName", "Drama"}, {"releaseDate", "2019-04-12T07:00:00Z"},
                            {"contentAdvisoryRating", "PG-13"}, {"longDescription", movieOverview},
                            {"shortDescription", QStringLiteral("A keeper, a map, the sea.")},
                            {"artworkUrl100", imageUrl("100x100bb.png").toString()}};
    const auto episode = [this](int season, int number, const QString& name) {
        return QJsonObject{{"wrapperType", "track"}, {"kind", "tv-episode"}, {"trackId", 9100 + season * 10 + number},
                           {"trackName", name}, {"artistName", showTitle},
                           {"collectionName", QStringLiteral("%1, Season %2").arg(showTitle).arg(season)},
                           {"trackNumber", number}, {"primaryGenreName", "Drama"},
                           {"releaseDate", "2022-10-03T07:00:00Z"}, {"contentAdvisoryRating", "TV-14"},
                           {"longDescription", episodeOverview},
                           {"artworkUrl100", imageUrl("100x100bb.png").toString()}};
    };
    if (path == QLatin1String("/search")) {
        const QString term = request.query.queryItemValue(QStringLiteral("term"), QUrl::FullyDecoded);
        const QString media = request.query.queryItemValue(QStringLiteral("media"));
        if (media == QLatin1String("movie") && term == movieTitle)
            return results({movie});
        if (media == QLatin1String("tvShow") && term == showTitle)
            return results({episode(2, 4, QStringLiteral("Snowmelt")), episode(2, 5, episodeTitle), episode(1, 5, QStringLiteral("Ore"))});
        return results({});
    }
    if (path == QLatin1String("/lookup")) {
        const QString id = request.query.queryItemValue(QStringLiteral("id"));
        if (id == QLatin1String("9001"))
            return results({movie});
        if (id == QLatin1String("9125"))
            return results({episode(2, 5, episodeTitle)});
        return results({});
    }
    return Response::json("{}", 404);
}

} // namespace corvelle::test
