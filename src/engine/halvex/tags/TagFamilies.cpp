#include "engine/halvex/tags/TagFamilies.h"

#include "engine/halvex/kit/DateText.h"
#include "engine/halvex/kit/MediaType.h"
#include "engine/halvex/tags/ETTagEditor.h"
#include "engine/halvex/tags/TagEditor.h"

#include "engine/ostrak/TagDatabase.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace halvex {

namespace {

const QStringList& quicktimeTypes()
{
    static const QStringList types{"MOV", "MP4", "M4V", "3GP", "3G2", "F4V", "LRV", "MQV", "CRM",
                                   "360", "INSV", "M4A", "M4B", "M4P", "AAX"};
    return types;
}

// Types ExifTool writes IPTC into.
const QStringList& iptcTypes()
{
    static const QStringList types{"JPEG", "MPO", "THM", "TIFF", "PSD", "DNG", "EXV", "MIE", "EPS", "PS"};
    return types;
}

// Images that have no EXIF block.
const QStringList& imagesWithoutExif()
{
    static const QStringList types{"GIF", "PPM", "BMP", "ICO", "EXR", "XCF"};
    return types;
}

// Types that hold none of the blocks familyOf() leaves out (JFIF, Photoshop, ICC_Profile, ...).
bool holdsOnlyKnownBlocks(const MediaType& type)
{
    return quicktimeTypes().contains(type.identifier()) || type.identifier() == u"XMP";
}

// The blocks of other tags that no format question applies to: the file system's entry, what
// ExifTool works out or says itself.
bool isOutsideBlocks(const QString& family0)
{
    static const QStringList groups{QStringLiteral("File"), QStringLiteral("System"), QStringLiteral("Composite"),
                                    QStringLiteral("ExifTool")};
    return family0.isEmpty() || groups.contains(family0);
}

} // namespace

bool TagFamilies::isTrackGroup(const QString& group)
{
    static const QRegularExpression track(QStringLiteral("^Track\\d+$"));
    return track.match(group).hasMatch();
}

bool TagFamilies::isMovieHeader(const ostrak::TagName& tagName)
{
    const QString group = tagName.group().section(QLatin1Char(':'), 0, 0);
    return group == u"QuickTime" || isTrackGroup(group);
}

std::optional<TagFamilies::Family> TagFamilies::familyOf(const ostrak::TagName& tagName)
{
    const QString group = tagName.group();
    if (group.startsWith(QLatin1String("XMP")))
        return Family::xmp;
    if (group == QLatin1String("IPTC"))
        return Family::iptc;
    static const QRegularExpression exif(QStringLiteral("^(IFD\\d+|ExifIFD|GPS|InteropIFD|SubIFD\\d*)$"));
    if (exif.match(group).hasMatch())
        return Family::exif;
    // Microsoft: the Xtra atom of a movie's user data, which ExifTool writes into MP4, MOV and M4A.
    static const QRegularExpression quicktime(QStringLiteral("^(QuickTime|ItemList|Keys|UserData|Microsoft|Track\\d+)$"));
    if (quicktime.match(group).hasMatch())
        return Family::quicktime;
    return std::nullopt;
}

std::optional<bool> TagFamilies::typeCanHold(const MediaType& type, Family family)
{
    if (type.isFolder())
        return std::nullopt;
    const QString& id = type.identifier();
    switch (family) {
    case Family::xmp:
        return true;
    case Family::exif:
        return (type.kind() == MediaKind::image && !imagesWithoutExif().contains(id))
               || (type.kind() == MediaKind::sidecar && id != u"XMP");
    case Family::quicktime:
        return quicktimeTypes().contains(id);
    case Family::iptc:
        return iptcTypes().contains(id);
    }
    return std::nullopt;
}

bool TagFamilies::canHold(const TagEditor& editor, const ostrak::TagName& tagName)
{
    if (const auto* folder = dynamic_cast<const ETTagEditor*>(&editor)) {
        // A folder has room for what one of its files has room for; an empty one for anything,
        // and so does one whose files are not known yet: the save names what they refuse.
        const std::optional<QSet<MediaType>> known = folder->fileTypes();
        if (!known || known->isEmpty())
            return true;
        const QSet<MediaType>& types = *known;
        if (const std::optional<Family> family = familyOf(tagName)) {
            return std::any_of(types.cbegin(), types.cend(),
                               [&](const MediaType& type) { return typeCanHold(type, *family).value_or(true); });
        }
        const std::optional<ostrak::TagItem> item = ostrak::TagDatabase::shared().item(tagName);
        if (!item || isOutsideBlocks(item->family0Group()))
            return true;
        return std::any_of(types.cbegin(), types.cend(), [](const MediaType& type) { return !holdsOnlyKnownBlocks(type); });
    }
    if (editor.isFolder())
        return true;
    const std::optional<Family> family = familyOf(tagName);
    std::optional<ostrak::TagItem> item;
    if (!family) {
        item = ostrak::TagDatabase::shared().item(tagName);
        if (!item || isOutsideBlocks(item->family0Group()))
            return true;
    }
    const std::optional<MediaType> type = typeOf(editor);
    if (!type || type->isFolder())
        return true;
    // What the file holds already, its format holds.
    if (editor.currentValue(tagName).has_value())
        return true;
    if (family ? !typeCanHold(*type, *family).value_or(true) : holdsOnlyKnownBlocks(*type))
        return false;
    // A track's tags live in that track: a song with one track has no room for a movie's second.
    const QString group = tagName.group();
    if (!isTrackGroup(group))
        return true;
    const QList<ostrak::TagName> stored = editor.originalTags();
    return std::any_of(stored.cbegin(), stored.cend(), [&group](const ostrak::TagName& name) { return name.group() == group; });
}

std::optional<MediaType> TagFamilies::typeOf(const TagEditor& editor)
{
    if (editor.isFolder())
        return std::nullopt;
    return editor.sourceType();
}

bool TagFamilies::holdsDeletion(const ostrak::TagName& tagName, const std::optional<QString>& storedText)
{
    if (!storedText)
        return true;
    return isMovieHeader(tagName) && DateText::isUnsetText(*storedText);
}

} // namespace halvex
