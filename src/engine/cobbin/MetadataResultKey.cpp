/*
 * Holds the fixed lists of value kinds: one of all kinds in enumeration order, and one each for
 * the display order of movies and shows. Each list is built on the first call and then handed out
 * by reference, so callers share one copy for the life of the program. A new kind has to be
 * entered here by hand, since nothing derives these lists from the enumeration itself.
 */
#include "engine/cobbin/MetadataResultKey.h"

#include <QHash>

namespace cobbin {

namespace {

// Local to this file; allMetadataResultKeys() takes its keys and their order from here.
const QList<std::pair<MetadataResultKey, QString>>& table()
{
    using K = MetadataResultKey;
    // The entries follow the enumeration from name (0) to networkName (28). Keep them in step,
    // because a kind left out here is also missing from allMetadataResultKeys().
    static const QList<std::pair<K, QString>> entries{
        {K::name, QStringLiteral("name")},
        {K::serviceIdentifier, QStringLiteral("serviceIdentifier")},
        {K::genre, QStringLiteral("genre")},
        {K::releaseDate, QStringLiteral("releaseDate")},
        {K::description, QStringLiteral("description")},
        {K::longDescription, QStringLiteral("longDescription")},
        {K::rating, QStringLiteral("rating")},
        {K::work, QStringLiteral("work")},
        {K::cast, QStringLiteral("cast")},
        {K::directors, QStringLiteral("directors")},
        {K::producers, QStringLiteral("producers")},
        {K::composers, QStringLiteral("composers")},
        {K::executiveProducers, QStringLiteral("executiveProducers")},
        {K::copyright, QStringLiteral("copyright")},
        {K::mediaKind, QStringLiteral("mediaKind")},
        {K::contentRating, QStringLiteral("contentRating")},
        {K::contentIdentifier, QStringLiteral("contentIdentifier")},
        {K::artist, QStringLiteral("artist")},
        {K::playlistIndex, QStringLiteral("playlistIndex")},
        {K::storeCountry, QStringLiteral("storeCountry")},
        {K::url, QStringLiteral("url")},
        {K::displayName, QStringLiteral("displayName")},
        {K::storeDescription, QStringLiteral("storeDescription")},
        {K::trackNumber, QStringLiteral("trackNumber")},
        {K::discNumber, QStringLiteral("discNumber")},
        {K::episodeNumber, QStringLiteral("episodeNumber")},
        {K::episodeIdentifier, QStringLiteral("episodeIdentifier")},
        {K::seasonNumber, QStringLiteral("seasonNumber")},
        {K::networkName, QStringLiteral("networkName")},
    };
    return entries;
}

} // namespace

const QList<MetadataResultKey>& allMetadataResultKeys()
{
    // The lambda runs once, when the static is first initialised, which C++ makes safe when
    // several threads call at the same time.
    static const QList<MetadataResultKey> keys = [] {
        QList<MetadataResultKey> all;
        for (const auto& entry : table())
            all << entry.first;
        return all;
    }();
    return keys;
}

// The 19 kinds that suit a movie. Season, episode, track and disc numbers, the network and similar
// show values are absent.
const QList<MetadataResultKey>& movieKeys()
{
    using K = MetadataResultKey;
    static const QList<K> keys{K::name, K::mediaKind, K::genre, K::releaseDate, K::description,
                               K::longDescription, K::contentRating, K::rating, K::cast, K::directors,
                               K::producers, K::executiveProducers, K::composers, K::copyright, K::artist,
                               K::contentIdentifier, K::storeCountry, K::url, K::serviceIdentifier};
    return keys;
}

// Holds all 29 kinds, starting with the names and the numbers that place an episode.
const QList<MetadataResultKey>& showKeys()
{
    using K = MetadataResultKey;
    static const QList<K> keys{K::name, K::displayName, K::artist, K::mediaKind, K::seasonNumber,
                               K::episodeNumber, K::episodeIdentifier, K::trackNumber, K::discNumber,
                               K::networkName, K::genre, K::releaseDate, K::description, K::longDescription,
                               K::storeDescription, K::contentRating, K::rating, K::cast, K::directors,
                               K::producers, K::executiveProducers, K::composers, K::copyright, K::work,
                               K::contentIdentifier, K::playlistIndex, K::storeCountry, K::url,
                               K::serviceIdentifier};
    return keys;
}

} // namespace cobbin
