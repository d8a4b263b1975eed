#pragma once

#include "engine/halvex/libraries/LibraryItemList.h"
#include "engine/halvex/libraries/PhotosRemoteProfile.h"

#include <QObject>

namespace halvex {

// The remote-profile library: the ordered profiles of the remote-profiles window and the
// selection list, the profiles selected in that window in table order. Stored in
// "RemoteProfiles.json" in the application's data folder.
//
// Main thread only. Every change emits profilesChanged (with a ProfileEdition) inside the
// changing call; receivers may call back into the manager.
class PhotosRemoteManager : public QObject {
    Q_OBJECT

public:
    using ProfileEdition = LibraryListEdition;

    static PhotosRemoteManager& shared();

    // A library stored at `filePath`.
    explicit PhotosRemoteManager(const QString& filePath);
    PhotosRemoteManager(const PhotosRemoteManager&) = delete;
    PhotosRemoteManager& operator=(const PhotosRemoteManager&) = delete;
    ~PhotosRemoteManager() override;

    // Replaces the profiles by the stored ones; no stored file means no profiles. Throws
    // LibraryError, naming the file and the reason, when the file cannot be read; the profiles
    // are then left as they were, and the next save() keeps the unreadable file aside.
    void load();
    // Throws LibraryError naming the file and the reason; the stored file is then unchanged.
    // While loading, the save is done once the stored profiles are in (see beginLoading()).
    void save();

    using Stored = LibraryFile::Stored<QList<PhotosRemoteProfilePtr>>;
    // Reads the stored profiles when called, on any thread, without touching the manager; load()
    // then takes what it read, on the main thread.
    std::function<Stored()> reader() const { return list_.reader(); }
    // The stored profiles are being read: until load() they are not here yet, and the ones of
    // the moment give way to them. Profiles added meanwhile are kept, after the stored ones, and a
    // save waits for them, so that the library of the moment never replaces the stored one.
    void beginLoading();
    bool isLoading() const { return list_.isLoading(); }
    // As load() does, with what reader() read. A save asked for while loading is done now:
    // answers its failure (LibraryError naming the file and the reason).
    std::optional<LibraryError> load(Stored stored);

    const QList<PhotosRemoteProfilePtr>& profiles() const { return list_.items(); }
    // Posts a reload; profiles no longer in the library leave the selection list. Reset is
    // setProfiles({}) then save(), which keeps an unreadable file aside.
    void setProfiles(const QList<PhotosRemoteProfilePtr>& profiles);

    const QList<PhotosRemoteProfilePtr>& selectedProfiles() const { return selectedProfiles_; }
    // Profiles that are not in the library are left out. Posts a selection edition, only when
    // the list differs from the selection list (the same profiles in the same order).
    void setSelectedProfiles(const QList<PhotosRemoteProfilePtr>& profiles);

    // The profiles must not be in the library yet. The index is clamped. Posts an insertion.
    void insertProfiles(const QList<PhotosRemoteProfilePtr>& profiles, int index);
    // Positions beyond the list are ignored. The removed profiles leave the selection list,
    // then the removal of the removed positions is posted.
    void removeProfiles(const brisa::IndexSet& indexes);
    // Moves the profiles to the drop row (see brisa::move). Posts the move, unless the order
    // stays.
    void moveProfiles(const brisa::IndexSet& indexes, int row);

Q_SIGNALS:
    void profilesChanged(const halvex::LibraryListEdition& edition);

private:
    QList<PhotosRemoteProfilePtr> inLibrary(const QList<PhotosRemoteProfilePtr>& profiles) const;

    LibraryItemList<PhotosRemoteProfile> list_;
    QList<PhotosRemoteProfilePtr> selectedProfiles_;
};

} // namespace halvex
