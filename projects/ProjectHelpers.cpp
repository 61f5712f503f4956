/*
 * Path and file helpers of the project code. Name parts split on both separators. NormalizePath
 * turns a path into '/'-joined parts with "." and ".." resolved. IsInsideFolder compares such
 * normalized texts, and IsReallyInsideFolder resolves the folders on disk first. The rest copy,
 * delete and rename files, read a member file's stored title and build new form file names.
 */
#include "projects/ProjectHelpers.h"

#include "platform/core/Archive.h"
#include "platform/core/ArchiveException.h"
#include "platform/core/File.h"
#include "platform/core/FileFind.h"
#include "platform/core/FilePath.h"
#include "platform/core/System.h"
#include "platform/sys/FileCopy.h"
#include "platform/sys/Shell.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

namespace {

int LastSeparator(const CString& path)
{
    return std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
}

} // namespace

CString FolderOf(const CString& path)
{
    const int last = LastSeparator(path);
    // No separator gives an empty folder; "C:\x" gives "C:".
    return last < 0 ? CString() : path.Left(last);
}

CString FileNameOf(const CString& path)
{
    // Without a separator the index is -1, so the whole path is the name.
    return path.Mid(LastSeparator(path) + 1);
}

CString FormFileName(const CString& pattern, int number, LPCTSTR extension)
{
    CString name = pattern;
    CString digits;
    digits.Format("%d", number);
    const int at = name.Find("%d");
    // Without a place for it the number goes last: each new form still gets a name of its own.
    name = at >= 0 ? name.Left(at) + digits + name.Mid(at + 2) : name + digits;
    // Example: pattern "Form%d", 3 and ".frm" give "Form3.frm"; pattern "a/%d" gives "a_3".
    name.Replace('/', '_');
    name.Replace('\\', '_');
    return name + extension;
}

CString FileTitleOf(const CString& path)
{
    CString name = FileNameOf(path);
    const int dot = name.ReverseFind('.');
    // dot > 0 keeps a name such as ".cfg" whole.
    return dot > 0 ? name.Left(dot) : name;
}

BOOL FileExists(const CString& path)
{
    const DWORD attributes = GetFileAttributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

BOOL ReadMemberTitle(const CString& path, CString& title, BOOL read)
{
    if (path.IsEmpty())
        return FALSE;
    if (!read) {
        title = path;
        return TRUE;
    }
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite))
        return FALSE;
    try {
        CArchive ar(&file, CArchive::load, 4096);
        CString first;
        ar >> first;
        title = first;
    } catch (CException* e) {
        e->Delete();
        title = "[" + path + "]";
    }
    return TRUE;
}

CString MakeRelativePath(const CString& path, const CString& from)
{
    char relative[MAX_PATH] = {};
    // Both are passed as files, so the relative path starts from the folder of `from`; the buffer
    // is MAX_PATH as the function requires.
    if (!PathRelativePathTo(relative, from, FILE_ATTRIBUTE_NORMAL, path, FILE_ATTRIBUTE_NORMAL))
        return path;
    return relative;
}

BOOL ParseFolderTag(CString& entry)
{
    const int length = entry.GetLength();
    if (length < 2 || entry[0] != '[' || entry[length - 1] != ']' || entry.Mid(1, 2) == "..") {
        entry.Empty();
        return TRUE;
    }
    entry = entry.Mid(1, length - 2);
    return FALSE;
}

BOOL CopyFolderTree(const CString& source, const CString& target)
{
    // The folder is made first; an existing one is simply used.
    _mkdir(target);
    CFileFind find;
    BOOL more = find.FindFile(source + "/*.*");
    BOOL copied = TRUE;
    while (more) {
        // CFileFind needs FindNextFile before each entry is read; its result tells whether another
        // entry follows.
        more = find.FindNextFile();
        const CString name = find.GetFileName();
        if (name.IsEmpty() || find.IsDots())
            continue;
        const CString to = target + "/" + name;
        // copied stands after &&, so a failure still lets the remaining entries be copied while
        // the result stays FALSE; existing files are overwritten.
        copied = (find.IsDirectory() ? CopyFolderTree(find.GetFilePath(), to)
                                     : CopyFile(find.GetFilePath(), to, FALSE)) && copied;
    }
    return copied;
}

CString MemberFileTitle(const CString& path, BOOL keepExtension)
{
    int slash = LastSeparator(path);
    if (slash < 0)
        slash = path.ReverseFind(':');
    // Example: "lib:Main.frm" has no separator, so the name starts after ':' and gives "Main".
    CString name = path.Mid(slash + 1);
    const int dot = name.ReverseFind('.');
    return keepExtension || dot <= 0 ? name : name.Left(dot);
}

BOOL RemoveFile(const CString& path)
{
    // Names pass through SystemPathFromName before the C library call, which returns 0 on success.
    return std::remove(SystemPathFromName(path).c_str()) == 0;
}

BOOL RenameFile(const CString& from, const CString& to)
{
    return std::rename(SystemPathFromName(from).c_str(), SystemPathFromName(to).c_str()) == 0;
}

CString NormalizePath(const CString& path)
{
    CString text = path;
    text.Replace('\\', '/');
    std::vector<CString> parts;
    for (int start = 0; start <= text.GetLength();) {
        // The loop runs until start passes the length so the last part is read; empty and "."
        // parts are dropped, and ".." drops the last kept part, or nothing at the start.
        int end = text.Find('/', start);
        if (end < 0)
            end = text.GetLength();
        const CString part = text.Mid(start, end - start);
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.IsEmpty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    // Example: "\a\.\b\..\c" gives "/a/c", and "../x" gives "x" since there is nothing to drop.
    CString result = text.Left(1) == "/" ? "/" : "";
    for (size_t i = 0; i < parts.size(); ++i)
        result += (i ? "/" : "") + parts[i];
    return result;
}

BOOL IsInsideFolder(const CString& path, const CString& folder)
{
    const CString base = NormalizePath(folder);
    const CString full = NormalizePath(path);
    // Example: folder "a/b" holds "a/b/c" but neither "a/bc" nor "a/b" itself; the comparison is
    // case-sensitive.
    return !base.IsEmpty() && full.GetLength() > base.GetLength() + 1 && full.Left(base.GetLength() + 1) == base + "/";
}

BOOL IsReallyInsideFolder(const CString& path, const CString& folder)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path file = fs::path(SystemPathFromName(NormalizePath(path)));
    // Only the parent is made canonical and the file name joined back to it.
    const fs::path parent = fs::weakly_canonical(file.parent_path(), error);
    const fs::path base = fs::weakly_canonical(fs::path(SystemPathFromName(NormalizePath(folder))), error);
    if (error)
        return FALSE;
    return IsInsideFolder((parent / file.filename()).string().c_str(), base.string().c_str());
}
