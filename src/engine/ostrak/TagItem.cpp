/*
 * Reads and compares tag records, and gives named access to the tags the program uses directly. An
 * item is a handle on one const TagItemData, so accessors only read that record and a changed item
 * means a new record. The choice lookups scan the record's list of stored values and descriptions
 * and build on one another. The named items at the end go through namedItem() to the shared tag
 * database, so the first use of each depends on that database being loaded. Equality and hashing
 * look at the tag name alone, and isIdenticalTo() compares whole records.
 */
#include "engine/ostrak/TagItem.h"

#include "engine/ostrak/TagDatabase.h"
#include "engine/ostrak/TagItemData.h"
#include "engine/ostrak/ValueConverter.h"

namespace ostrak {

namespace {

// One empty record serves default-constructed items and items built from a null pointer. Thanks to
// it the accessors can dereference data_ without a null check. A moved-from item is the exception:
// its pointer is empty, so assign to it before reading it again.
const std::shared_ptr<const TagItemData>& emptyData()
{
    static const auto data = std::make_shared<const TagItemData>();
    return data;
}

// Looks a tag up by its family-1 group and name. Each caller below keeps the result in a
// function-local static, so the lookup runs once per tag and its first result, fallback or not,
// lasts until the program ends. Both strings are read as Latin-1.
TagItem namedItem(const char* group, const char* name)
{
    return TagDatabase::shared().itemOrFallback(
        TagName(QString::fromLatin1(group), QString::fromLatin1(name)));
}

} // namespace

TagItem::TagItem()
    : data_(emptyData())
{
}

// Takes a share of the record. The caller must not change the record afterwards through a
// non-const pointer of its own, since copies of the item may already be read on other threads.
TagItem::TagItem(std::shared_ptr<const TagItemData> data)
    : data_(data ? std::move(data) : emptyData())
{
}

// Apart from the name and the mark, the record keeps its defaults: not writable, no choices, no
// count. It compares equal to a listed item of the same name, so isFallback() is the way to tell
// them apart.
TagItem TagItem::fallback(const TagName& name)
{
    auto data = std::make_shared<TagItemData>();
    data->name = name;
    data->fallback = true;
    return TagItem(std::move(data));
}

// The record is copied before the name changes, because other items may share the original. Type,
// choices, flags and the fallback mark carry over, but the result is no longer equal to this item
// and hashes by its new name.
TagItem TagItem::renamed(const TagName& name) const
{
    auto data = std::make_shared<TagItemData>(*data_);
    data->name = name;
    return TagItem(std::move(data));
}

// The reference points into the shared record and holds only while some item still owns that
// record. Copy the value when calling this on a temporary, such as the result of renamed(). The
// same goes for the other accessors that return references.
const TagName& TagItem::tagName() const
{
    return data_->name;
}

TagType TagItem::type() const
{
    return data_->type;
}

QString TagItem::title() const
{
    return data_->description.isEmpty() ? data_->name.name() : data_->description;
}

const QString& TagItem::description() const
{
    return data_->description;
}

// For the item IFD0, Make this gives "IFD0" and secondDescriptiveText() gives "Make".
const QString& TagItem::firstDescriptiveText() const
{
    return data_->name.group();
}

const QString& TagItem::secondDescriptiveText() const
{
    return data_->name.name();
}

const QString& TagItem::family0Group() const
{
    return data_->family0;
}

const QString& TagItem::family2Group() const
{
    return data_->family2;
}

const QString& TagItem::tagId() const
{
    return data_->tagId;
}

bool TagItem::isWritable() const
{
    return data_->writable;
}

TagItem::Flags TagItem::flags() const
{
    return data_->flags;
}

TagItem::ListKind TagItem::listKind() const
{
    return data_->listKind;
}

bool TagItem::isInSequence() const
{
    return data_->listKind != ListKind::None;
}

// The record stores 0 for no count. A negative number is treated the same way, so a returned count
// is at least 1.
std::optional<int> TagItem::count() const
{
    if (data_->count <= 0)
        return std::nullopt;
    return data_->count;
}

bool TagItem::isFallback() const
{
    return data_->fallback;
}

const TagItem::Choices& TagItem::choices() const
{
    return data_->choices;
}

// Compares exactly, including case, and returns the first match. With the choices ("1", "A") and
// ("8", "B"), the value "8" gives index 1, while "08" gives none.
std::optional<qsizetype> TagItem::indexOfValue(const QString& value) const
{
    for (qsizetype i = 0; i < data_->choices.size(); ++i) {
        if (data_->choices[i].first == value)
            return i;
    }
    return std::nullopt;
}

// Accepts any index, so a selection of -1 or one past the end gives none instead of reading
// outside the list.
std::optional<QString> TagItem::descriptionAtIndex(qsizetype index) const
{
    if (index < 0 || index >= data_->choices.size())
        return std::nullopt;
    return data_->choices[index].second;
}

// None means that the value is not listed. A listed value without a description gives an empty
// string instead, so the two cases stay distinct.
std::optional<QString> TagItem::descriptionOfValue(const QString& value) const
{
    const auto index = indexOfValue(value);
    return index ? descriptionAtIndex(*index) : std::nullopt;
}

// Where several values share a description, the first in the list wins. Turning a value into its
// description and back can therefore end at a different value.
std::optional<QString> TagItem::valueOfDescription(const QString& description) const
{
    for (const auto& choice : data_->choices) {
        if (choice.second.compare(description, Qt::CaseInsensitive) == 0)
            return choice.first;
    }
    return std::nullopt;
}

// Defined here because the header only forward-declares ValueConverter, and returning one needs
// the full type.
ValueConverter TagItem::converter() const
{
    return ValueConverter(*this);
}

// Lists the fields by hand, so a field added to TagItemData must be added here too, or a
// difference in it goes unnoticed. Choices must match in order as well as in content.
bool TagItem::isIdenticalTo(const TagItem& other) const
{
    const TagItemData& a = *data_;
    const TagItemData& b = *other.data_;
    return a.name == b.name && a.family0 == b.family0 && a.family2 == b.family2
        && a.tagId == b.tagId && a.description == b.description && a.type == b.type
        && a.writable == b.writable && a.fallback == b.fallback && a.flags == b.flags
        && a.listKind == b.listKind && a.count == b.count && a.choices == b.choices;
}

const QList<TagItem>& TagItem::allCases()
{
    return TagDatabase::shared().allItems();
}

// File names come from ExifTool's System group; the QuickTime items sit where ExifTool 12.57 keeps
// each iTunes-style atom (ItemList), except those that only the Keys, UserData or iTunes info
// blocks hold; the property-list items are the movie credits inside ItemList's iTunMOVI atom.
TagItem TagItem::itemFileFileName() { static const TagItem item = namedItem("System", "FileName"); return item; }
TagItem TagItem::itemFileFilePath() { static const TagItem item = namedItem("System", "FilePath"); return item; }
// The group is part of the lookup: this tag is asked for in ExifIFD, while Make, Orientation and
// ImageDescription are asked for in IFD0.
TagItem TagItem::itemEXIFDateTimeOriginal() { static const TagItem item = namedItem("ExifIFD", "DateTimeOriginal"); return item; }
TagItem TagItem::itemEXIFMake() { static const TagItem item = namedItem("IFD0", "Make"); return item; }
TagItem TagItem::itemEXIFOrientation() { static const TagItem item = namedItem("IFD0", "Orientation"); return item; }
TagItem TagItem::itemEXIFImageDescription() { static const TagItem item = namedItem("IFD0", "ImageDescription"); return item; }
TagItem TagItem::itemEXIFGPSDateStamp() { static const TagItem item = namedItem("GPS", "GPSDateStamp"); return item; }
TagItem TagItem::itemEXIFGPSTimeStamp() { static const TagItem item = namedItem("GPS", "GPSTimeStamp"); return item; }
TagItem TagItem::itemQuickTimeCoverArt() { static const TagItem item = namedItem("ItemList", "CoverArt"); return item; }
// Method and tag names differ here: this one is the Title of ItemList, while itemQuickTimeTitle()
// is the Title of Keys. They are separate items and do not compare equal.
TagItem TagItem::itemQuickTimeName() { static const TagItem item = namedItem("ItemList", "Title"); return item; }
TagItem TagItem::itemQuickTimeTitle() { static const TagItem item = namedItem("Keys", "Title"); return item; }
TagItem TagItem::itemQuickTimeDisplayName() { static const TagItem item = namedItem("Keys", "DisplayName"); return item; }
TagItem TagItem::itemQuickTimeContentCreateDate() { static const TagItem item = namedItem("ItemList", "ContentCreateDate"); return item; }
TagItem TagItem::itemQuickTimeGenre() { static const TagItem item = namedItem("ItemList", "Genre"); return item; }
TagItem TagItem::itemQuickTimeReleaseDate() { static const TagItem item = namedItem("ItemList", "ReleaseDate"); return item; }
TagItem TagItem::itemQuickTimeDescription() { static const TagItem item = namedItem("ItemList", "Description"); return item; }
TagItem TagItem::itemQuickTimeLongDescription() { static const TagItem item = namedItem("ItemList", "LongDescription"); return item; }
TagItem TagItem::itemQuickTimeRating() { static const TagItem item = namedItem("ItemList", "Rating"); return item; }
TagItem TagItem::itemQuickTimeWork() { static const TagItem item = namedItem("ItemList", "Work"); return item; }
TagItem TagItem::itemQuickTimePerformer() { static const TagItem item = namedItem("ItemList", "Performer"); return item; }
TagItem TagItem::itemQuickTimeDirector() { static const TagItem item = namedItem("ItemList", "Director"); return item; }
TagItem TagItem::itemQuickTimeProducer() { static const TagItem item = namedItem("ItemList", "Producer"); return item; }
TagItem TagItem::itemQuickTimeComposer() { static const TagItem item = namedItem("ItemList", "Composer"); return item; }
TagItem TagItem::itemQuickTimeExecutiveProducer() { static const TagItem item = namedItem("ItemList", "ExecutiveProducer"); return item; }
TagItem TagItem::itemQuickTimeCopyright() { static const TagItem item = namedItem("ItemList", "Copyright"); return item; }
TagItem TagItem::itemQuickTimeMediaType() { static const TagItem item = namedItem("ItemList", "MediaType"); return item; }
// A movie's content rating ("PG-13") goes where ExifTool writes one: the parental rating of the
// movie's Xtra atom. ExifTool reads the iTunes content-rating atom (iTunes:ContentRating) but
// cannot write it.
TagItem TagItem::itemQuickTimeContentRating() { static const TagItem item = namedItem("Microsoft", "ParentalRating"); return item; }
TagItem TagItem::itemQuickTimeContentID() { static const TagItem item = namedItem("ItemList", "AppleStoreCatalogID"); return item; }
TagItem TagItem::itemQuickTimeArtist() { static const TagItem item = namedItem("ItemList", "Artist"); return item; }
TagItem TagItem::itemQuickTimePlaylistIndex() { static const TagItem item = namedItem("ItemList", "PlayListID"); return item; }
TagItem TagItem::itemQuickTimeAppleStoreCountry() { static const TagItem item = namedItem("ItemList", "AppleStoreCountry"); return item; }
TagItem TagItem::itemQuickTimeURL() { static const TagItem item = namedItem("UserData", "InfoURL"); return item; }
TagItem TagItem::itemQuickTimeStoreDescription() { static const TagItem item = namedItem("ItemList", "StoreDescription"); return item; }
TagItem TagItem::itemQuickTimeTrackNumber() { static const TagItem item = namedItem("ItemList", "TrackNumber"); return item; }
TagItem TagItem::itemQuickTimeDiskNumber() { static const TagItem item = namedItem("ItemList", "DiskNumber"); return item; }
TagItem TagItem::itemQuickTimeTVEpisode() { static const TagItem item = namedItem("ItemList", "TVEpisode"); return item; }
TagItem TagItem::itemQuickTimeTVEpisodeID() { static const TagItem item = namedItem("ItemList", "TVEpisodeID"); return item; }
TagItem TagItem::itemQuickTimeTVSeason() { static const TagItem item = namedItem("ItemList", "TVSeason"); return item; }
TagItem TagItem::itemQuickTimeTVNetworkName() { static const TagItem item = namedItem("ItemList", "TVNetworkName"); return item; }
TagItem TagItem::itemPLISTCast() { static const TagItem item = namedItem("XML", "Cast"); return item; }
TagItem TagItem::itemPLISTCodirectors() { static const TagItem item = namedItem("XML", "Codirectors"); return item; }
TagItem TagItem::itemPLISTDirectors() { static const TagItem item = namedItem("XML", "Directors"); return item; }
TagItem TagItem::itemPLISTProducers() { static const TagItem item = namedItem("XML", "Producers"); return item; }
TagItem TagItem::itemPLISTScreenwriters() { static const TagItem item = namedItem("XML", "Screenwriters"); return item; }
TagItem TagItem::itemPLISTStudio() { static const TagItem item = namedItem("XML", "Studio"); return item; }

// Must use the same key as operator==, which is the tag name. Hashing any further field would let
// equal items land in different buckets and break lookups in QSet and QHash.
size_t qHash(const TagItem& item, size_t seed) noexcept
{
    return qHash(item.tagName(), seed);
}

} // namespace ostrak
