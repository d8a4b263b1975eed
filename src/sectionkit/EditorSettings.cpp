/*
 * Defines the settings keys of the editor window and its sections, each pairing a stored name with
 * a function that gives the default. Each accessor builds its key as a function-local static on
 * the first call and returns a reference to that one object, so its address stays good until the
 * program ends. The functions that choose by section rely on this: they pass both candidates to
 * sectionKey, which returns the address of one of them or null. Only usableSplitRatio reads a
 * stored value here.
 */
#include "sectionkit/EditorSettings.h"

#include "platform/brisa/core/UserDefaults.h"

#include <cmath>

namespace corvelle {

namespace {

// Returns the address of one of its arguments, so both must outlive the call. The accessors'
// statics do; a temporary key would leave the caller with a dangling pointer.
template<class Key>
const Key* sectionKey(EditorContentSection section, const Key& tagsKey, const Key& mapKey)
{
    // There is no default label, so a compiler that warns about unhandled enum values points here
    // when a section is added.
    switch (section) {
    case EditorContentSection::tags:
        return &tagsKey;
    case EditorContentSection::map:
        return &mapKey;
    // These sections keep no settings of this kind, and callers must be ready for the null they
    // get.
    case EditorContentSection::welcome:
    case EditorContentSection::preview:
    case EditorContentSection::raw:
        break;
    }
    return nullptr;
}

} // namespace

const Settings::EnumKey<EditorContentSection>& Settings::lastContentSection()
{
    // The string is the name the value is stored under: changing it makes the program lose sight
    // of what users have already saved.
    static const EnumKey<EditorContentSection> key(QStringLiteral("LastContentSection"), [] { return EditorContentSection::preview; });
    return key;
}

const Settings::CGFloatKey& Settings::fileSectionListScrollY()
{
    static const CGFloatKey key(QStringLiteral("FileSectionListScrollY"), [] { return 0.0; });
    return key;
}

const Settings::CGFloatKey& Settings::fileSectionGridScrollY()
{
    static const CGFloatKey key(QStringLiteral("FileSectionGridScrollY"), [] { return 0.0; });
    return key;
}

const Settings::CGFloatKey& Settings::tagsSectionListScrollY()
{
    static const CGFloatKey key(QStringLiteral("TagsSectionListScrollY"), [] { return 0.0; });
    return key;
}

const Settings::EnumKey<EditingSidebarState>& Settings::tagEditingSidebarState()
{
    static const EnumKey<EditingSidebarState> key(QStringLiteral("TagEditingSidebarState"), [] { return EditingSidebarState::disabled; });
    return key;
}

const Settings::CGFloatKey& Settings::tagsSectionFileViewSplitRatio()
{
    static const CGFloatKey key(QStringLiteral("TagsSectionFileViewSplitRatio"), [] { return 0.5; });
    return key;
}

const Settings::EnumKey<FileViewModeUserChoice>& Settings::tagsSectionFileViewMode()
{
    // The tags section starts out as a grid, while mapSectionFileViewMode starts out as a list.
    static const EnumKey<FileViewModeUserChoice> key(QStringLiteral("TagsSectionFileViewMode"), [] { return FileViewModeUserChoice::grid; });
    return key;
}

const Settings::CGFloatKey& Settings::tagsSectionFileCollectionZoom()
{
    static const CGFloatKey key(QStringLiteral("TagsSectionFileCollectionZoom"), [] { return 0.8; });
    return key;
}

const Settings::BoolKey& Settings::tagsSectionShowTagsInFileList()
{
    static const BoolKey key(QStringLiteral("TagsSectionShowTagsInFileList"), [] { return true; });
    return key;
}

const Settings::EnumKey<EditingSidebarState>& Settings::mapEditingSidebarState()
{
    static const EnumKey<EditingSidebarState> key(QStringLiteral("MapEditingSidebarState"), [] { return EditingSidebarState::disabled; });
    return key;
}

const Settings::CGFloatKey& Settings::mapSectionFileViewSplitRatio()
{
    // The default has to stay equal to the one in tagsSectionFileViewSplitRatio. Otherwise
    // usableSplitRatio would answer differently for the same unusable stored number, depending on
    // which of the two keys it was given.
    static const CGFloatKey key(QStringLiteral("TagsSectionFileViewSplitRatio"), [] { return 0.5; });
    return key;
}

const Settings::EnumKey<FileViewModeUserChoice>& Settings::mapSectionFileViewMode()
{
    static const EnumKey<FileViewModeUserChoice> key(QStringLiteral("MapSectionFileViewMode"), [] { return FileViewModeUserChoice::list; });
    return key;
}

const Settings::CGFloatKey& Settings::mapSectionFileCollectionZoom()
{
    static const CGFloatKey key(QStringLiteral("MapSectionFileCollectionZoom"), [] { return 0.8; });
    return key;
}

const Settings::BoolKey& Settings::mapSectionShowGPSInFileList()
{
    static const BoolKey key(QStringLiteral("MapSectionShowGPSInFileList"), [] { return true; });
    return key;
}

const Settings::EnumKey<FileViewModeUserChoice>* Settings::fileViewModeKey(
    EditorContentSection section)
{
    // Both accessors run before the choice is made, so both keys exist afterwards even when the
    // result is null.
    return sectionKey(section, tagsSectionFileViewMode(), mapSectionFileViewMode());
}

double Settings::usableSplitRatio(const CGFloatKey& key)
{
    const double ratio = brisa::UserDefaults::standard().value(key);
    // With a default of 0.5, a stored 0.3 comes back as 0.3, while 0, 1, 1.7 and NaN all come back
    // as 0.5. The bounds themselves are refused because they would give one side no width. The
    // stored value is not corrected, so the check is made again on every call.
    return std::isfinite(ratio) && ratio > 0.0 && ratio < 1.0 ? ratio : key.defaultValue();
}

const Settings::CGFloatKey* Settings::fileCollectionZoomKey(EditorContentSection section)
{
    return sectionKey(section, tagsSectionFileCollectionZoom(), mapSectionFileCollectionZoom());
}

const Settings::BoolKey* Settings::showExtraColumnsInFileListKey(EditorContentSection section)
{
    return sectionKey(section, tagsSectionShowTagsInFileList(), mapSectionShowGPSInFileList());
}

const Settings::EnumKey<EditingSidebarState>* Settings::editingSidebarStateKey(
    EditorContentSection section)
{
    return sectionKey(section, tagEditingSidebarState(), mapEditingSidebarState());
}

const Settings::StringKey& Settings::editorWindowGeometry()
{
    // The default is an empty string, which a reader has to take as nothing saved yet rather than
    // as a geometry to restore.
    static const StringKey key(QStringLiteral("EditorWindowGeometry"), [] { return QString(); });
    return key;
}

const Settings::StringKey& Settings::openMediaLastFolder()
{
    static const StringKey key(QStringLiteral("OpenMediaLastFolder"), [] { return QString(); });
    return key;
}

const Settings::StringKey& Settings::tagSourceLastFolder()
{
    static const StringKey key(QStringLiteral("TagSourceLastFolder"), [] { return QString(); });
    return key;
}

const Settings::StringKey& Settings::sidecarsLastFolder()
{
    static const StringKey key(QStringLiteral("SidecarsLastFolder"), [] { return QString(); });
    return key;
}

const Settings::StringKey& Settings::csvTableLastFolder()
{
    static const StringKey key(QStringLiteral("CSVTableLastFolder"), [] { return QString(); });
    return key;
}

const Settings::StringKey& Settings::geotagTrackLastFolder()
{
    static const StringKey key(QStringLiteral("GeotagTrackLastFolder"), [] { return QString(); });
    return key;
}

const Settings::StringKey& Settings::savedImagesLastFolder()
{
    static const StringKey key(QStringLiteral("SavedImagesLastFolder"), [] { return QString(); });
    return key;
}

} // namespace corvelle
