/*
 * Stands in front of the C library's calls that write into a file or reserve room in it. A wrapper
 * asks overQuota() about the descriptor to be written, then either fails with EDQUOT or hands its
 * arguments unchanged to the real function, which next() finds and keeps in a static of the
 * wrapper. The folder is read from the environment at each such question, so setting or unsetting
 * the variable takes effect at once, also for files already open.
 */
#include "QuotaShim.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/sendfile.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

// The function the name stands for in the libraries loaded after this one, looked up once. No
// guarded statics: the library needs nothing of the C++ runtime in the processes it is put into.
template <typename Function>
Function next(const char* name, Function& found)
{
    // Two threads may both find null here and both look the name up; they store the same address,
    // so no lock is needed.
    Function function = __atomic_load_n(&found, __ATOMIC_ACQUIRE);
    if (!function) {
        // RTLD_NEXT skips this library. A plain lookup could give the wrapper itself, which would
        // then call itself without end.
        function = reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
        __atomic_store_n(&found, function, __ATOMIC_RELEASE);
    }
    return function;
}

// The descriptor is a file in the folder that the environment names.
bool overQuota(int descriptor)
{
    const char* folder = std::getenv(corvelle::test::quota::folderVariable);
    if (!folder || !*folder)
        return false;
    char link[64];
    char path[4096];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", descriptor);
    // readlink() writes no terminator, so one byte is kept back for it. A pipe or socket gives
    // text like "pipe:[123]", which matches no full path.
    const ssize_t length = ::readlink(link, path, sizeof path - 1);
    if (length <= 0)
        return false;
    path[length] = '\0';
    const size_t folderLength = std::strlen(folder);
    // The slash keeps out siblings that share the prefix: with the folder /tmp/a, /tmp/a/b/x.jpg
    // is refused and /tmp/ab/x.jpg is not.
    return std::strncmp(path, folder, folderLength) == 0 && path[folderLength] == '/';
}

template <typename Result>
Result refused()
{
    errno = EDQUOT;
    return Result(-1);
}

} // namespace

extern "C" {

const char* corvelle_quota_shim_library()
{
    // Filled by the first call that succeeds and empty when the path cannot be found. It is made
    // absolute because a process started in another working directory has to find it too.
    static char path[4096];
    Dl_info info = {};
    if (path[0] == '\0' && ::dladdr(reinterpret_cast<void*>(&corvelle_quota_shim_library), &info) && info.dli_fname
        && !::realpath(info.dli_fname, path))
        path[0] = '\0';
    return path;
}

ssize_t write(int descriptor, const void* buffer, size_t count)
{
    static decltype(&::write) found = nullptr;
    const auto real = next("write", found);
    // An empty write takes no room, so it goes to the real function even inside the folder.
    return count > 0 && overQuota(descriptor) ? refused<ssize_t>() : real(descriptor, buffer, count);
}

ssize_t pwrite(int descriptor, const void* buffer, size_t count, off_t offset)
{
    static decltype(&::pwrite) found = nullptr;
    const auto real = next("pwrite", found);
    return count > 0 && overQuota(descriptor) ? refused<ssize_t>() : real(descriptor, buffer, count, offset);
}

// The names ending in 64 are symbols of their own: a program that calls them would pass by a
// wrapper of the plain name.
ssize_t pwrite64(int descriptor, const void* buffer, size_t count, off64_t offset)
{
    static decltype(&::pwrite64) found = nullptr;
    const auto real = next("pwrite64", found);
    return count > 0 && overQuota(descriptor) ? refused<ssize_t>() : real(descriptor, buffer, count, offset);
}

ssize_t writev(int descriptor, const struct iovec* vectors, int count)
{
    static decltype(&::writev) found = nullptr;
    const auto real = next("writev", found);
    // Here the count is of buffers, not of bytes.
    return count > 0 && overQuota(descriptor) ? refused<ssize_t>() : real(descriptor, vectors, count);
}

int fallocate(int descriptor, int mode, off_t offset, off_t length)
{
    static decltype(&::fallocate) found = nullptr;
    const auto real = next("fallocate", found);
    return overQuota(descriptor) ? refused<int>() : real(descriptor, mode, offset, length);
}

int fallocate64(int descriptor, int mode, off64_t offset, off64_t length)
{
    static decltype(&::fallocate64) found = nullptr;
    const auto real = next("fallocate64", found);
    return overQuota(descriptor) ? refused<int>() : real(descriptor, mode, offset, length);
}

// These two give their error as the result rather than in errno.
int posix_fallocate(int descriptor, off_t offset, off_t length)
{
    static decltype(&::posix_fallocate) found = nullptr;
    const auto real = next("posix_fallocate", found);
    return overQuota(descriptor) ? EDQUOT : real(descriptor, offset, length);
}

int posix_fallocate64(int descriptor, off64_t offset, off64_t length)
{
    static decltype(&::posix_fallocate64) found = nullptr;
    const auto real = next("posix_fallocate64", found);
    return overQuota(descriptor) ? EDQUOT : real(descriptor, offset, length);
}

ssize_t copy_file_range(int from, off64_t* fromOffset, int to, off64_t* toOffset, size_t count, unsigned int flags)
{
    static decltype(&::copy_file_range) found = nullptr;
    const auto real = next("copy_file_range", found);
    // The target alone decides: copying out of the folder to another place still works.
    return count > 0 && overQuota(to) ? refused<ssize_t>() : real(from, fromOffset, to, toOffset, count, flags);
}

ssize_t sendfile(int to, int from, off_t* offset, size_t count)
{
    static decltype(&::sendfile) found = nullptr;
    const auto real = next("sendfile", found);
    return count > 0 && overQuota(to) ? refused<ssize_t>() : real(to, from, offset, count);
}

ssize_t sendfile64(int to, int from, off64_t* offset, size_t count)
{
    static decltype(&::sendfile64) found = nullptr;
    const auto real = next("sendfile64", found);
    return count > 0 && overQuota(to) ? refused<ssize_t>() : real(to, from, offset, count);
}

} // extern "C"
