#pragma once

#include <QString>

#include <memory>

namespace halvex {
class PhotosRemoteProfile;
}

namespace corvelle::test {

// Applies the profile as the user does, to the files selected in the editor window: the
// remote-profiles window over a library of its own (kept at `libraryPath`), the profile selected,
// its apply command, the first-use question answered, and the closing alert read and closed once
// the task manager is idle. Fails the current test when the apply does not finish without
// failures.
void applyRemoteProfile(const std::shared_ptr<halvex::PhotosRemoteProfile>& profile, const QString& libraryPath);

} // namespace corvelle::test
