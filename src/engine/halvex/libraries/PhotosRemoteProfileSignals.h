#pragma once

#include <QObject>

namespace halvex {

class PhotosRemoteProfile;

// The changes of every remote profile, emitted by the profile inside the writing call (on the
// main thread). Observers compare the profile with the ones they show.
class PhotosRemoteProfileSignals : public QObject {
    Q_OBJECT

public:
    static PhotosRemoteProfileSignals& shared();

Q_SIGNALS:
    // The name or the description was written.
    void infoChanged(const halvex::PhotosRemoteProfile* profile);
    // An edition was written.
    void valuesChanged(const halvex::PhotosRemoteProfile* profile);
};

} // namespace halvex
