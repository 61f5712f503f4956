/*
 * Writes a file so that readers see either the old contents or all of the new ones: the bytes go
 * to a temporary file beside the target, which gets the target's mode, is synced and closed, then
 * an optional hook runs, and only then is the file renamed or linked into place before its folder
 * is synced. The hook is a process-wide function guarded by a mutex; a hook returning false
 * abandons the write and removes the temporary file.
 */
#include "platform/sys/AtomicFile.h"

#include "platform/core/FilePath.h"

#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

std::mutex g_hookLock;
std::function<bool(const std::string&)> g_hook;

bool RunHook(const std::string& tempPath)
{
    std::function<bool(const std::string&)> hook;
    {
        std::lock_guard guard(g_hookLock);
        // The hook is copied under the lock and run outside it, so a hook that calls
        // SetAtomicWriteHook does not deadlock.
        hook = g_hook;
    }
    return !hook || hook(tempPath);
}

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        // A write of zero bytes counts as failure so the loop cannot spin.
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

void SyncFolderOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    // "a.txt" gives ".", "/a" gives "/", "x/a" gives "x".
    std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

// Without replacing, a hard link puts the file in place only if the name is free.
bool Publish(const std::string& temp, const std::string& path, bool replace)
{
    if (replace)
        return rename(temp.c_str(), path.c_str()) == 0;
    bool linked = link(temp.c_str(), path.c_str()) == 0;
    // The temporary name is removed whether or not linking worked; on success the data stays
    // reachable under path.
    unlink(temp.c_str());
    return linked;
}

} // namespace

void SetAtomicWriteHook(std::function<bool(const std::string& tempPath)> hook)
{
    std::lock_guard guard(g_hookLock);
    g_hook = std::move(hook);
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes, bool replace)
{
    std::string temp = path + ".XXXXXX";
    int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    bool ok = fchmod(fd, FileModeFor(path)) == 0 && WriteAll(fd, bytes) && fsync(fd) == 0;
    // The descriptor is closed even after an earlier failure, and a failed close also fails the
    // write.
    ok = close(fd) == 0 && ok;
    ok = ok && RunHook(temp) && Publish(temp, path, replace);
    if (!ok) {
        unlink(temp.c_str());
        return false;
    }
    // Syncing the folder makes the new name entry itself durable.
    SyncFolderOf(path);
    return true;
}
