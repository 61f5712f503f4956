// Any bytes as the project file of a project copied into another folder, as a paste or an
// added copy makes it: members outside the copied folder are rebased so that they name the
// same files from the copy; members inside it and addresses stay as they were, and a file that
// is no project record stays as it was copied.
#include "fuzz/FuzzFolder.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"
#include "projects/ProjMemberEntry.h"
#include "projects/ProjectHelpers.h"
#include "projects/ProjectHost.h"
#include "projects/ProjectRecord.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

bool Read(const std::string& path, ProjectRecord& record)
{
    CFile file;
    if (!file.Open(path.c_str(), CFile::modeRead))
        return false;
    try {
        CArchive archive(&file, CArchive::load);
        ReadProjectRecord(archive, record);
    } catch (CException* e) {
        e->Delete();
        return false;
    }
    return true;
}

std::vector<uint8_t> Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

// The file a member path names, seen from the project file.
CString Target(const std::string& projectFile, const CString& member)
{
    return NormalizePath(GetProjectHost().MakeAbsolutePath(FolderOf(projectFile.c_str()), member));
}

// A path with a NUL in it names no file.
bool NamesAFile(const CString& member)
{
    return std::strlen(member) == static_cast<size_t>(member.GetLength());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const FuzzFolder folder;
    static const std::string source = folder.File("work/Plans"), copy = folder.File("copies/Plans");
    static const std::string original = source + "/Plans.prj", copied = copy + "/Plans.prj";
    if (size > (1 << 16) || !folder.IsUsable())
        return 0;
    std::filesystem::create_directories(source);
    std::filesystem::create_directories(copy);
    if (!FuzzFolder::Write(original, data, size) || !FuzzFolder::Write(copied, data, size))
        return 0;
    KeepOutsideMembersOfCopy(source.c_str(), copy.c_str());
    ProjectRecord before, after;
    if (!Read(original, before)) {
        if (Bytes(copied) != std::vector<uint8_t>(data, data + size))
            std::abort();
        return 0;
    }
    if (!Read(copied, after) || after.paths.GetSize() != before.paths.GetSize())
        std::abort();
    const CString inside = NormalizePath(source.c_str());
    for (int i = 0; i < before.paths.GetSize(); ++i) {
        if (!NamesAFile(before.paths[i]))
            continue;
        const CString target = Target(original, before.paths[i]);
        const bool kept = ParseUrlIdent(before.paths[i], nullptr) || IsInsideFolder(target, inside);
        if (kept ? after.paths[i] != before.paths[i] : Target(copied, after.paths[i]) != target)
            std::abort();
    }
    return 0;
}
