/*
 * Defines the typed settings keys behind the tag commands, each pairing a stored name with a
 * function that makes its default. A key is a function-local static: the first call builds it, and
 * later calls return a reference to the same object, so callers may keep the reference. No key
 * therefore depends on the order in which static objects of different source files are
 * initialized.
 */
#include "tags/TagsSettings.h"

namespace corvelle {

const Settings::TagStreamsKey& Settings::copyTagsChosenStreams()
{
    // The string identifies the stored setting, so renaming it would leave an earlier choice
    // unread. The default is an empty list of streams.
    static const TagStreamsKey key(QStringLiteral("CopyTagsChosenStreams"), [] { return QList<ostrak::TagStream>(); });
    return key;
}

const Settings::TagStreamsKey& Settings::restoreTagsChosenStreams()
{
    static const TagStreamsKey key(QStringLiteral("RestoreTagsChosenStreams"), [] { return QList<ostrak::TagStream>(); });
    return key;
}

const Settings::TagStreamsKey& Settings::eraseTagsChosenStreams()
{
    static const TagStreamsKey key(QStringLiteral("EraseTagsChosenStreams"), [] { return QList<ostrak::TagStream>(); });
    return key;
}

const Settings::TagStreamsKey& Settings::deleteBlocksChosenStreams()
{
    static const TagStreamsKey key(QStringLiteral("DeleteBlocksChosenStreams"), [] { return QList<ostrak::TagStream>(); });
    return key;
}

const Settings::TagStreamsKey& Settings::tagsImportChosenStreams()
{
    static const TagStreamsKey key(QStringLiteral("TagsImportChosenStreams"), [] { return QList<ostrak::TagStream>(); });
    return key;
}

const Settings::TagNamesKey& Settings::tagsImportChosenNames()
{
    // The import keeps its chosen names apart from its chosen streams and from the CSV table's
    // names, so changing one leaves the others alone.
    static const TagNamesKey key(QStringLiteral("TagsImportChosenNames"), [] { return QList<ostrak::TagName>(); });
    return key;
}

const Settings::TagNamesKey& Settings::tagsImportCSVTableNames()
{
    static const TagNamesKey key(QStringLiteral("TagsImportCSVTableNames"), [] { return QList<ostrak::TagName>(); });
    return key;
}

const Settings::JSONKey<ostrak::TagName>& Settings::syncDateTimeChosenName()
{
    // Unlike the list keys, this one starts with a real choice: the EXIF DateTimeOriginal tag.
    static const JSONKey<ostrak::TagName> key(QStringLiteral("SyncDateTimeChosenName"), [] { return ostrak::TagItem::itemEXIFDateTimeOriginal().tagName(); });
    return key;
}

const Settings::JSONKey<QList<halvex::TagSyncPair>>& Settings::lastTagCopies()
{
    static const JSONKey<QList<halvex::TagSyncPair>> key(QStringLiteral("LastTagCopies"), [] { return QList<halvex::TagSyncPair>(); });
    return key;
}

const Settings::JSONKey<halvex::TagValueTableFilter>& Settings::lastTagSelection()
{
    static const JSONKey<halvex::TagValueTableFilter> key(QStringLiteral("LastTagSelection"), [] { return halvex::TagValueTableFilter(); });
    return key;
}

const Settings::JSONKey<halvex::TagValueTableFilter>& Settings::lastTagFilter()
{
    static const JSONKey<halvex::TagValueTableFilter> key(QStringLiteral("LastTagFilter"), [] { return halvex::TagValueTableFilter(); });
    return key;
}

const Settings::StringKey& Settings::rawTagsExportLastFolder()
{
    static const StringKey key(QStringLiteral("RawTagsExportLastFolder"), [] { return QString(); });
    return key;
}

const Settings::StringKey& Settings::tagSetFilesLastFolder()
{
    static const StringKey key(QStringLiteral("TagSetFilesLastFolder"), [] { return QString(); });
    return key;
}

} // namespace corvelle
