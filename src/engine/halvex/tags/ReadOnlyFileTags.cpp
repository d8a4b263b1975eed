#include "engine/halvex/tags/ReadOnlyFileTags.h"

#include "engine/halvex/kit/MediaType.h"
#include "engine/halvex/tags/TagEditor.h"

#include <QFileInfo>

namespace halvex {

namespace {

// Other names of the same thing in the tag kinds of such files.
const QHash<QString, QString>& otherNames()
{
    static const QHash<QString, QString> names{
        // ID3 names the embedded picture (APIC) Picture.
        {QStringLiteral("CoverArt"), QStringLiteral("Picture")},
    };
    return names;
}

} // namespace

ReadOnlyFileTags ReadOnlyFileTags::of(const TagEditor& editor)
{
    if (editor.isFolder())
        return {};
    const QUrl url = editor.source().url();
    // The extension decides for nearly every file; only an unknown one costs a look inside.
    std::optional<MediaType> type = MediaType::type(QFileInfo(url.path()).suffix());
    if (!type)
        type = MediaType::type(url);
    if (!type || type->isFolder() || type->isWritable())
        return {};
    return ReadOnlyFileTags(editor);
}

ReadOnlyFileTags::ReadOnlyFileTags(const TagEditor& editor)
{
    static const QStringList describingGroups{QStringLiteral("ExifTool"), QStringLiteral("System"),
                                              QStringLiteral("File"), QStringLiteral("Composite")};
    for (const ostrak::TagName& name : editor.originalTags()) {
        if (!describingGroups.contains(name.group()) && !tags_.contains(name.name()))
            tags_.insert(name.name(), name);
    }
}

std::optional<ostrak::TagName> ReadOnlyFileTags::standIn(const ostrak::TagName& tagName) const
{
    if (tags_.isEmpty())
        return std::nullopt;
    if (const auto own = tags_.constFind(tagName.name()); own != tags_.cend())
        return *own;
    if (const auto other = otherNames().constFind(tagName.name()); other != otherNames().cend()) {
        if (const auto own = tags_.constFind(*other); own != tags_.cend())
            return *own;
    }
    return std::nullopt;
}

} // namespace halvex
