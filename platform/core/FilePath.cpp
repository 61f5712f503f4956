/*
 * Turns the program's file names into file-system paths, and picks the permission bits for a file
 * about to be written.
 */
#include "platform/core/FilePath.h"

#include "platform/core/String.h"

#include <algorithm>
#include <sys/stat.h>

std::string SystemPathFromName(LPCTSTR lpszName)
{
    std::string path = ToUtf8(CString(lpszName));
    // "dir\\a.txt" becomes "dir/a.txt".
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

unsigned FileModeFor(const std::string& path)
{
    struct stat info {};
    if (stat(path.c_str(), &info) == 0)
        return info.st_mode & 07777;
    // umask can only be read by setting it, so it is set to 0 and then restored at once.
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}
