/*
 * Builds the five libraries that start-up loads, as bundles of functions around the shared
 * managers. For each one beginLoading runs first, on the main thread; read then fetches the stored
 * file on any thread and answers a hand-over, which goes back to the main thread and gives the
 * result to the manager. The hand-over holds what was read by value, so it does not depend on the
 * thread that read it. reset is the way on when reading fails.
 */
#include "app/LaunchLibrary.h"

#include "engine/halvex/libraries/KeywordManager.h"
#include "engine/halvex/libraries/LocationManager.h"
#include "engine/halvex/libraries/PhotosRemoteManager.h"
#include "engine/halvex/libraries/PresetManager.h"
#include "engine/halvex/libraries/TagSetManager.h"

namespace corvelle {

namespace {

// Throws a SaveFailure, which is not a LibraryError, so that a caller can tell a library that
// loaded but was not saved from one that could not be read.
void throwIfUnsaved(const std::optional<halvex::LibraryError>& saveFailure)
{
    if (saveFailure)
        throw LaunchLibrary::SaveFailure{*saveFailure};
}

LaunchLibrary tagSets()
{
    using halvex::TagSetManager;
    return {
        QStringLiteral("TagSets"),
        QStringLiteral("TagSetLoadingFailedAlert"),
        [] {
            TagSetManager& manager = TagSetManager::shared();
            manager.setDefaultTagSet(TagSetManager::Domain::chosen, halvex::TagSet::forVideos());
            manager.beginLoading();
        },
        [read = TagSetManager::shared().reader()]() -> std::function<void()> {
            // Reading happens here, as the capture is filled; the manager's load() waits until the
            // inner function is run. The reader itself was fetched from the manager when this
            // bundle was made.
            return [stored = read()] { TagSetManager::shared().load(stored); };
        },
        // Only the domains that could not be read start afresh: a readable one keeps the user's set.
        [] {
            TagSetManager& manager = TagSetManager::shared();
            for (const TagSetManager::Domain domain : manager.unreadableDomains()) {
                manager.restoreDefault(domain);
                manager.commit(domain);
            }
        },
    };
}

LaunchLibrary presets()
{
    using halvex::PresetManager;
    return {
        QStringLiteral("Presets"),
        QStringLiteral("PresetLoadingFailedAlert"),
        [] { PresetManager::shared().beginLoading(); },
        [read = PresetManager::shared().reader()]() -> std::function<void()> {
            return [stored = read()] {
                PresetManager& manager = PresetManager::shared();
                const std::optional<halvex::LibraryError> saveFailure = manager.load(stored);
                QList<halvex::EquatableObjectPtr> selection;
                if (!manager.groups().isEmpty())
                    selection << manager.groups().first();
                manager.setSelectedObjects(selection);
                // Comes after the selection: the presets did load, so the first group is selected
                // even when the save failed. Thrown earlier, the exception would leave the
                // selection as it was.
                throwIfUnsaved(saveFailure);
            };
        },
        [] {
            PresetManager& manager = PresetManager::shared();
            manager.setGroups({});
            manager.save();
        },
    };
}

LaunchLibrary keywords()
{
    using halvex::KeywordManager;
    return {
        QStringLiteral("Keywords"),
        QStringLiteral("KeywordLoadingFailedAlert"),
        [] { KeywordManager::shared().beginLoading(); },
        [read = KeywordManager::shared().reader()]() -> std::function<void()> {
            return [stored = read()] {
                KeywordManager& manager = KeywordManager::shared();
                const std::optional<halvex::LibraryError> saveFailure = manager.load(stored);
                // For an empty library value(0) gives a default value, where first() would not be
                // allowed.
                manager.setCurrentItem(manager.items().value(0));
                throwIfUnsaved(saveFailure);
            };
        },
        [] {
            KeywordManager& manager = KeywordManager::shared();
            manager.setItems({});
            manager.save();
        },
    };
}

LaunchLibrary remoteProfiles()
{
    using halvex::PhotosRemoteManager;
    return {
        QStringLiteral("RemoteProfiles"),
        QStringLiteral("RemoteProfileLoadingFailedAlert"),
        [] { PhotosRemoteManager::shared().beginLoading(); },
        [read = PhotosRemoteManager::shared().reader()]() -> std::function<void()> {
            return [stored = read()] {
                PhotosRemoteManager& manager = PhotosRemoteManager::shared();
                const std::optional<halvex::LibraryError> saveFailure = manager.load(stored);
                QList<halvex::PhotosRemoteProfilePtr> selection;
                // first() needs a profile to be there; an empty library gets an empty selection.
                if (!manager.profiles().isEmpty())
                    selection << manager.profiles().first();
                manager.setSelectedProfiles(selection);
                throwIfUnsaved(saveFailure);
            };
        },
        [] {
            PhotosRemoteManager& manager = PhotosRemoteManager::shared();
            manager.setProfiles({});
            manager.save();
        },
    };
}

LaunchLibrary locations()
{
    using halvex::LocationManager;
    return {
        QStringLiteral("Locations"),
        QStringLiteral("LocationLoadingFailedAlert"),
        [] { LocationManager::shared().beginLoading(); },
        [read = LocationManager::shared().reader()]() -> std::function<void()> {
            // No selection is set for locations, so the result of load() goes straight to the
            // check.
            return [stored = read()] { throwIfUnsaved(LocationManager::shared().load(stored)); };
        },
        [] {
            LocationManager& manager = LocationManager::shared();
            manager.setItems({});
            manager.save();
        },
    };
}

} // namespace

QList<LaunchLibrary> LaunchLibrary::inLaunchOrder()
{
    // Making the list already calls shared() of the five managers for their readers, so they exist
    // before a read starts on another thread.
    return {tagSets(), presets(), keywords(), remoteProfiles(), locations()};
}

} // namespace corvelle
