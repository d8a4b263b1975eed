/*
 * Keeps the remote profiles and their selection consistent and announces changes to both. List
 * operations check the thread and go to the library item list, whose callback trims the selection
 * and then emits the signal. Selection changes are filtered here and posted through the same list,
 * so receivers listen to one signal for everything.
 */
#include "engine/halvex/libraries/PhotosRemoteManager.h"

#include "platform/brisa/core/MainThread.h"

namespace halvex {

PhotosRemoteManager& PhotosRemoteManager::shared()
{
    // Created at the first call, which is also when the data path is worked out.
    static PhotosRemoteManager manager(LibraryFile::dataPath(QStringLiteral("RemoteProfiles.json")));
    return manager;
}

PhotosRemoteManager::PhotosRemoteManager(const QString& filePath)
    : list_(filePath, [this](const ProfileEdition& edition) {
        // Deleting, exporting or applying a profile that left the library must not be possible.
        selectedProfiles_ = inLibrary(selectedProfiles_);
        // Emitted after the selection is trimmed, so a receiver that reads selectedProfiles() no
        // longer finds removed profiles there.
        Q_EMIT profilesChanged(edition);
    })
{
}

PhotosRemoteManager::~PhotosRemoteManager() = default;

void PhotosRemoteManager::load()
{
    BRISA_ASSERT_MAIN_THREAD("PhotosRemoteManager::load");
    list_.load();
}

void PhotosRemoteManager::beginLoading()
{
    BRISA_ASSERT_MAIN_THREAD("PhotosRemoteManager::beginLoading");
    list_.beginLoading();
}

std::optional<LibraryError> PhotosRemoteManager::load(Stored stored)
{
    BRISA_ASSERT_MAIN_THREAD("PhotosRemoteManager::load");
    return list_.load(std::move(stored));
}

void PhotosRemoteManager::save()
{
    BRISA_ASSERT_MAIN_THREAD("PhotosRemoteManager::save");
    list_.save();
}

void PhotosRemoteManager::setProfiles(const QList<PhotosRemoteProfilePtr>& profiles)
{
    BRISA_ASSERT_MAIN_THREAD("PhotosRemoteManager::setProfiles");
    list_.set(profiles);
}

void PhotosRemoteManager::setSelectedProfiles(const QList<PhotosRemoteProfilePtr>& profiles)
{
    BRISA_ASSERT_MAIN_THREAD("PhotosRemoteManager::setSelectedProfiles");
    // Filtered before the comparison: with A selected, asking for A and a profile outside the
    // library gives A again, and nothing is posted.
    const QList<PhotosRemoteProfilePtr> selected = inLibrary(profiles);
    if (selected == selectedProfiles_)
        return;
    // Stored before the post, so that receivers already see the new selection.
    selectedProfiles_ = selected;
    list_.post(ProfileEdition::selection());
}

void PhotosRemoteManager::insertProfiles(const QList<PhotosRemoteProfilePtr>& profiles, int index)
{
    BRISA_ASSERT_MAIN_THREAD("PhotosRemoteManager::insertProfiles");
    list_.insert(profiles, index);
}

void PhotosRemoteManager::removeProfiles(const brisa::IndexSet& indexes)
{
    BRISA_ASSERT_MAIN_THREAD("PhotosRemoteManager::removeProfiles");
    list_.remove(indexes);
}

void PhotosRemoteManager::moveProfiles(const brisa::IndexSet& indexes, int row)
{
    BRISA_ASSERT_MAIN_THREAD("PhotosRemoteManager::moveProfiles");
    list_.move(indexes, row);
}

QList<PhotosRemoteProfilePtr> PhotosRemoteManager::inLibrary(const QList<PhotosRemoteProfilePtr>& profiles) const
{
    QList<PhotosRemoteProfilePtr> kept;
    for (const PhotosRemoteProfilePtr& profile : profiles) {
        // Null pointers are dropped before the lookup. The given order is kept, and so are
        // repeats.
        if (profile && list_.contains(profile.get()))
            kept.append(profile);
    }
    return kept;
}

} // namespace halvex
