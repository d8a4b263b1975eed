/*
 * Provides the ready-made tag sets, the lookups over a set's entries and the JSON form of both. A
 * set is one flat list in which a heading holds no link to its tags: a tag belongs to the nearest
 * heading above it, so the order of the entries is the whole structure. Ready-made sets are put
 * together from names alone, while tags read from JSON must first match the patterns for group and
 * name. Export goes through TagSetFile, which uses the same JSON coding.
 */
#include "engine/halvex/libraries/TagSet.h"

#include "engine/halvex/libraries/TagSetFile.h"
#include "platform/brisa/core/KeyedJson.h"

#include <QJsonObject>
#include <QRegularExpression>

namespace halvex {

namespace {

using ostrak::TagItem;
using ostrak::TagName;

// These strings are part of the stored form; changing one makes existing files unreadable.
const QString sectionCase = QStringLiteral("section");
const QString tagCase = QStringLiteral("tag");
const QString entriesKey = QStringLiteral("entries");

// The key must be in the table of built-in sections, or TagSection::builtIn() asserts.
TagSet::FlatEntry section(const char* key)
{
    return TagSection::builtIn(QString::fromLatin1(key));
}

// By name alone: the built-in sets are made at start-up, before the tag database is there.
TagSet::FlatEntry tag(const char* group, const char* name)
{
    return TagName(QString::fromLatin1(group), QString::fromLatin1(name));
}

// Groups may be compound ("Track1:Copy1") or stand for numbered groups ("Track#"); names carry a
// language after a hyphen ("Title-fr"). Nothing may start with a hyphen, as an option does.
bool isExifToolTagName(const TagName& tagName)
{
    // Each part between colons needs at least one character: "Track1:Copy1" matches, ":Copy1" and
    // "Track1:" do not.
    static const QRegularExpression group(
        QStringLiteral("^[A-Za-z0-9_#*][A-Za-z0-9_#*-]*(:[A-Za-z0-9_#*][A-Za-z0-9_#*-]*)*$"));
    // Narrower than the group pattern: a name has no colon, "#" or "*", so "Title-fr" matches and
    // "Title#" does not.
    static const QRegularExpression name(QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9_-]*$"));
    return group.match(tagName.group()).hasMatch() && name.match(tagName.name()).hasMatch();
}

} // namespace

std::optional<TagName> TagSet::FlatEntry::tagName() const
{
    // get_if gives null when the entry holds a section, so no exception is involved, unlike
    // section(), which throws on a tag.
    if (const TagName* name = std::get_if<TagName>(&value_))
        return *name;
    return std::nullopt;
}

std::optional<TagItem> TagSet::FlatEntry::tagItem() const
{
    // The item is not kept in the entry but asked of the name on each call, which lets entries
    // exist before the tag database does.
    if (const TagName* name = std::get_if<TagName>(&value_))
        return name->item();
    return std::nullopt;
}

// Headings take up rows of their own: Movie is row 0, its eleven tags are rows 1 to 11, and
// Credits is row 12. Names added here are not checked against the patterns above, but decoding
// does check them, so a name that does not match would make a saved copy of the set unreadable.
TagSet TagSet::forVideos()
{
    return TagSet({
        section("TagSetSectionMovie"),
        tag("ItemList", "Title"),
        tag("Keys", "DisplayName"),
        tag("Keys", "Title"),
        tag("ItemList", "Genre"),
        tag("ItemList", "ReleaseDate"),
        tag("ItemList", "ContentCreateDate"),
        tag("ItemList", "Description"),
        tag("ItemList", "LongDescription"),
        tag("ItemList", "Rating"),
        tag("ItemList", "Copyright"),
        tag("ItemList", "CoverArt"),
        section("TagSetSectionCredits"),
        tag("ItemList", "Artist"),
        tag("ItemList", "Director"),
        tag("ItemList", "Producer"),
        tag("ItemList", "ExecutiveProducer"),
        tag("ItemList", "Composer"),
        tag("ItemList", "Performer"),
        tag("ItemList", "Work"),
        section("TagSetSectionTVShow"),
        tag("ItemList", "TVNetworkName"),
        tag("ItemList", "TVSeason"),
        tag("ItemList", "TVEpisode"),
        tag("ItemList", "TVEpisodeID"),
        tag("ItemList", "TrackNumber"),
        tag("ItemList", "DiskNumber"),
        section("TagSetSectionStore"),
        tag("ItemList", "MediaType"),
        tag("ItemList", "AppleStoreCatalogID"),
        tag("ItemList", "AppleStoreCountry"),
        tag("ItemList", "PlayListID"),
        tag("ItemList", "StoreDescription"),
        tag("UserData", "InfoURL"),
        section("TagSetSectionXMP"),
        tag("XMP-dc", "Title"),
        tag("XMP-dc", "Description"),
        tag("XMP-dc", "Creator"),
        tag("XMP-dc", "Subject"),
        tag("XMP-dc", "Rights"),
    });
}

// The same kind of information appears once per tag family, such as the title in ItemList and
// XMP-dc, because each group and name pair is a tag of its own.
TagSet TagSet::popular()
{
    return TagSet({
        section("TagSetSectionDescription"),
        tag("ItemList", "Title"),
        tag("ItemList", "Description"),
        tag("IFD0", "ImageDescription"),
        tag("XMP-dc", "Title"),
        tag("XMP-dc", "Description"),
        tag("XMP-dc", "Subject"),
        tag("IPTC", "ObjectName"),
        tag("IPTC", "Caption-Abstract"),
        tag("IPTC", "Keywords"),
        section("TagSetSectionDates"),
        tag("ExifIFD", "DateTimeOriginal"),
        tag("ExifIFD", "CreateDate"),
        tag("ItemList", "ContentCreateDate"),
        tag("Keys", "CreationDate"),
        tag("XMP-xmp", "CreateDate"),
        tag("XMP-photoshop", "DateCreated"),
        section("TagSetSectionCamera"),
        tag("IFD0", "Make"),
        tag("IFD0", "Model"),
        tag("ExifIFD", "LensModel"),
        tag("IFD0", "Orientation"),
        section("TagSetSectionLocation"),
        tag("GPS", "GPSLatitude"),
        tag("GPS", "GPSLongitude"),
        tag("GPS", "GPSAltitude"),
        tag("GPS", "GPSDateStamp"),
        tag("GPS", "GPSTimeStamp"),
        tag("Keys", "GPSCoordinates"),
        section("TagSetSectionRights"),
        tag("IFD0", "Artist"),
        tag("IFD0", "Copyright"),
        tag("XMP-dc", "Creator"),
        tag("XMP-dc", "Rights"),
        tag("ItemList", "Artist"),
        tag("ItemList", "Copyright"),
    });
}

// Headings are skipped, so positions in the result are not rows: in the set for videos the first
// name comes from row 1. A tag entered twice is listed twice.
QList<TagName> TagSet::tagNames() const
{
    QList<TagName> names;
    for (const FlatEntry& entry : entries_) {
        if (const std::optional<TagName> name = entry.tagName())
            names.append(*name);
    }
    return names;
}

// Being a set, the result loses the order and merges repeated items, so it can be smaller than
// tagNames().
QSet<TagItem> TagSet::tagItems() const
{
    QSet<TagItem> items;
    for (const FlatEntry& entry : entries_) {
        if (const std::optional<TagItem> item = entry.tagItem())
            items.insert(*item);
    }
    return items;
}

void TagSet::exportTo(const QString& path) const
{
    TagSetFile(*this).write(path);
}

} // namespace halvex

QJsonValue brisa::JsonCoding<halvex::TagSet::FlatEntry>::encode(const halvex::TagSet::FlatEntry& entry)
{
    if (entry.isSection())
        return KeyedJson::encodeCase(halvex::sectionCase, entry.section());
    // An entry holds either a section or a tag name, and the section has returned above, so the
    // optional is filled here.
    return KeyedJson::encodeCase(halvex::tagCase, *entry.tagName());
}

halvex::TagSet::FlatEntry brisa::JsonCoding<halvex::TagSet::FlatEntry>::decode(const QJsonValue& json,
                                                                               const QStringList& codingPath)
{
    const KeyedJson::Case found = KeyedJson::decodeCase(json, codingPath, {halvex::sectionCase, halvex::tagCase});
    if (found.name == halvex::sectionCase)
        return found.payload<halvex::TagSection>();
    const ostrak::TagName name = found.payload<ostrak::TagName>();
    // Checked while decoding because this is where names from a file come in. A mismatch throws
    // instead of skipping the entry, and the error carries the path of the payload, so the message
    // can point to the place in the file.
    if (!halvex::isExifToolTagName(name)) {
        throw DecodingError(DecodingError::Kind::DataCorrupted, found.content.codingPath(KeyedJson::payloadKey()),
                            QStringLiteral("\"%1\" is not a tag name.").arg(name.rawValue()));
    }
    return name;
}

QJsonValue brisa::JsonCoding<halvex::TagSet>::encode(const halvex::TagSet& tagSet)
{
    QJsonObject object;
    // The array order is the row order, and with it the grouping under headings.
    KeyedJson::encode(object, halvex::entriesKey, tagSet.entries());
    return object;
}

halvex::TagSet brisa::JsonCoding<halvex::TagSet>::decode(const QJsonValue& json, const QStringList& codingPath)
{
    const KeyedJson object(json, codingPath);
    return halvex::TagSet(object.decode<QList<halvex::TagSet::FlatEntry>>(halvex::entriesKey));
}
