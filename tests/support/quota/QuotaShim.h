// A disk quota used up, without quotas: a small library that makes every write into the files of
// one folder fail with EDQUOT ("Disk quota exceeded"), as the file system does once a user's
// quota is spent. It acts while the environment names the folder (quotaFolderVariable), in the
// processes it is loaded into: the test program, which links it, and the ExifTool processes
// started meanwhile, given it by LD_PRELOAD (library()). Reading, creating and removing files
// stay as they are.
#pragma once

extern "C" {
// The path of the library, as LD_PRELOAD takes it.
const char* corvelle_quota_shim_library();
}

namespace corvelle::test::quota {

// The environment variable that names the folder, a full path without a trailing slash.
inline constexpr const char* folderVariable = "CORVELLE_QUOTA_EXCEEDED_FOLDER";

inline const char* library()
{
    return corvelle_quota_shim_library();
}

} // namespace corvelle::test::quota
