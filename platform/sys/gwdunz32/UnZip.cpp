/*
 * Unpacks chosen entries of a zip archive into an existing folder using libzip. UnZip_UnzipFile
 * checks its arguments and turns the name and exclude arrays into sets. Unzip opens the archive
 * read-only with consistency checks, and FindEntries then scans every entry before anything is
 * written, so an unsafe, too large or missing name fails the call with no file created. Extract
 * then writes each selected entry to a temporary file beside its target and renames it into place
 * only once the data is complete; the first failure stops the loop. Progress and the final failure
 * code go through the optional print callback.
 */
#include "platform/sys/gwdunz32/UnZip.h"

#include "platform/core/FilePath.h"

#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct ArchiveCloser {
    // zip_discard closes the read-only archive without trying to write anything back.
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct EntryCloser {
    void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

// What FindEntries keeps for each entry to extract: its index in the archive, its stored name and
// the uncompressed size reported by zip_stat.
struct Entry {
    zip_uint64_t index;
    std::string name;
    zip_uint64_t size;
};

void Say(const UNZIP_CALLBACKS* callbacks, const std::string& text)
{
    if (callbacks != nullptr && callbacks->print != nullptr)
        callbacks->print(callbacks->context, text.c_str());
}

// Plain relative names only: no root, drive, backslash or ".." part.
bool IsSafeName(const std::string& name)
{
    // Rejects empty names, absolute paths, and any backslash or colon. That covers "..\\evil.lex"
    // and "C:evil.lex", which this check alone refuses.
    if (name.empty() || name.front() == '/' || name.find_first_of("\\:") != std::string::npos)
        return false;
    // Walks the name part by part, so "a/../../evil.lex" is refused at its first "..", even though
    // it starts inside the folder.
    for (const fs::path& part : fs::path(name))
        if (part == "..")
            return false;
    // A trailing slash marks a folder entry, which is never written as a file.
    return name.back() != '/';
}

std::set<std::string> NameSet(int count, const LPCSTR* names)
{
    std::set<std::string> set;
    // A null array or null elements are skipped, and duplicate names collapse into one set member.
    for (int i = 0; i < count && names != nullptr; ++i)
        if (names[i] != nullptr)
            set.insert(names[i]);
    return set;
}

int FindEntries(zip_t* archive, const std::set<std::string>& wanted, const std::set<std::string>& excluded,
    std::vector<Entry>& entries)
{
    std::set<std::string> found;
    zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t info;
        if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &info) != 0 || info.name == nullptr)
            return UNZIP_DAMAGED;
        std::string name = info.name;
        bool folder = !name.empty() && name.back() == '/';
        // Folder entries are skipped. Exclusion beats selection, and an empty wanted set selects
        // every remaining entry. Only selected entries are checked for safety and size.
        if (folder || excluded.contains(name) || (!wanted.empty() && !wanted.contains(name)))
            continue;
        if (!IsSafeName(name))
            return UNZIP_UNSAFE_NAME;
        // The limit uses the size stored in the archive; CopyData later makes sure the actual data
        // does not exceed that size.
        if (info.size > kUnzipMaxEntryBytes)
            return UNZIP_TOO_LARGE;
        found.insert(name);
        entries.push_back({ static_cast<zip_uint64_t>(i), name, info.size });
    }
    // Any wanted name not found and not excluded fails the call. A name that could not be written
    // safely anyway is reported as unsafe rather than missing. Set order decides which missing
    // name is reported.
    for (const std::string& name : wanted)
        if (!found.contains(name) && !excluded.contains(name))
            return IsSafeName(name) ? UNZIP_NO_ENTRY : UNZIP_UNSAFE_NAME;
    return UNZIP_OK;
}

bool CopyData(zip_file_t* source, std::FILE* target, zip_uint64_t size)
{
    char buffer[64 * 1024];
    zip_uint64_t total = 0;
    zip_int64_t got = 0;
    // Copies in 64 KiB chunks. Stopping as soon as more bytes arrive than the stat size promised
    // keeps a lying archive from writing past the checked limit.
    while ((got = zip_fread(source, buffer, sizeof buffer)) > 0) {
        total += static_cast<zip_uint64_t>(got);
        if (total > size
            || std::fwrite(buffer, 1, static_cast<size_t>(got), target) != static_cast<size_t>(got))
            return false;
    }
    // A negative zip_fread result, which libzip gives on read errors, or a short total both count
    // as failure. For example, 4990 bytes read for a declared 5000 returns false.
    return got == 0 && total == size;
}

// A sub-folder that is a link must not lead the file out of the target folder.
bool StaysInside(const fs::path& path, const fs::path& folder)
{
    std::error_code error;
    // weakly_canonical resolves links in the part of the path that exists and keeps a
    // not-yet-created tail as written, so folders still to be made can be checked.
    fs::path real = fs::weakly_canonical(path, error);
    fs::path root = fs::canonical(folder, error);
    // The target folder's components must be a prefix of the resolved path. For a link target/sub
    // pointing to work/outside, the resolved path is work/outside, which differs from work/target
    // at its last component, so the check fails.
    auto [end, unused] = std::mismatch(root.begin(), root.end(), real.begin(), real.end());
    return !error && end == root.end();
}

int Extract(zip_t* archive, const Entry& entry, const fs::path& folder, bool overwrite)
{
    fs::path target = folder / entry.name;
    std::error_code error;
    // Only the parent is checked, before any folder is created, so a linked sub-folder is caught
    // before anything is written through it.
    if (!StaysInside(target.parent_path(), folder))
        return UNZIP_UNSAFE_NAME;
    // With overwrite off, an existing target stops the whole unpack with nothing written for this
    // entry.
    if (!overwrite && fs::exists(target, error))
        return UNZIP_CANNOT_WRITE;
    // Errors here are not checked; if the folders could not be made, mkstemp fails next and
    // reports UNZIP_CANNOT_WRITE.
    fs::create_directories(target.parent_path(), error);
    // The temporary file lives in the same folder as the target, so the rename below stays on one
    // file system and replaces the target in one step.
    std::string part = target.string() + ".XXXXXX";
    int descriptor = mkstemp(part.data());
    if (descriptor < 0)
        return UNZIP_CANNOT_WRITE;
    // The temporary file is private; what it becomes is readable like any file written here.
    std::FILE* file = fchmod(descriptor, FileModeFor(target.string())) == 0 ? fdopen(descriptor, "wb") : nullptr;
    std::unique_ptr<zip_file_t, EntryCloser> source(zip_fopen_index(archive, entry.index, 0));
    // The order of these checks sets the code: a file that cannot be written beats an entry that
    // cannot be opened or read.
    int result = file == nullptr                               ? UNZIP_CANNOT_WRITE
        : !source || !CopyData(source.get(), file, entry.size) ? UNZIP_DAMAGED
                                                               : UNZIP_OK;
    // If fdopen never ran, the bare descriptor must be closed instead. A close error only changes
    // a result that was still OK.
    if (file != nullptr ? std::fclose(file) != 0 : close(descriptor) != 0)
        result = result == UNZIP_OK ? UNZIP_CANNOT_WRITE : result;
    if (result == UNZIP_OK && std::rename(part.c_str(), target.c_str()) != 0)
        result = UNZIP_CANNOT_WRITE;
    // On any failure the temporary file is removed, so only a fully written and closed entry ever
    // appears under its real name.
    if (result != UNZIP_OK)
        std::remove(part.c_str());
    return result;
}

Archive OpenArchive(const UNZIP_OPTIONS& options)
{
    int error = 0;
    Archive archive(
        zip_open(SystemPathFromName(options.zipFile).c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error));
    // An empty password string is treated the same as no password.
    if (archive && options.password != nullptr && *options.password != '\0')
        zip_set_default_password(archive.get(), options.password);
    return archive;
}

int Unzip(const std::set<std::string>& wanted, const std::set<std::string>& excluded,
    const UNZIP_OPTIONS& options, const UNZIP_CALLBACKS* callbacks)
{
    fs::path folder = SystemPathFromName(options.targetFolder);
    std::error_code error;
    // The target folder must already exist; it is never created here, only the sub-folders that
    // entries need.
    if (!fs::is_directory(folder, error))
        return UNZIP_CANNOT_WRITE;
    Archive archive = OpenArchive(options);
    if (!archive)
        return UNZIP_NO_ARCHIVE;
    std::vector<Entry> entries;
    int result = FindEntries(archive.get(), wanted, excluded, entries);
    // Extraction stops at the first entry that fails, and FindEntries' error, if any, skips the
    // loop entirely.
    for (size_t i = 0; i < entries.size() && result == UNZIP_OK; ++i) {
        Say(callbacks, "inflating: " + entries[i].name);
        result = Extract(archive.get(), entries[i], folder, options.overwrite != FALSE);
    }
    return result;
}

} // namespace

int UnZip_UnzipFile(int nameCount, const LPCSTR* names, int excludeCount, const LPCSTR* excludes,
    const UNZIP_OPTIONS* options, const UNZIP_CALLBACKS* callbacks)
{
    // Null options, a null archive or folder name, or a negative count is rejected before anything
    // is opened, and that is not reported through print.
    if (options == nullptr || options->zipFile == nullptr || options->targetFolder == nullptr || nameCount < 0
        || excludeCount < 0)
        return UNZIP_BAD_ARGUMENTS;
    int result = Unzip(NameSet(nameCount, names), NameSet(excludeCount, excludes), *options, callbacks);
    if (result != UNZIP_OK)
        Say(callbacks, "unzip failed with code " + std::to_string(result));
    return result;
}
