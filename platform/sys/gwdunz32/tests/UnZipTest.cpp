/*
 * Tests UnZip_UnzipFile on archives that MakeZip builds with libzip in a temporary work folder.
 * SetUp creates the target folder and an archive with two entries. The Unzip helper runs the
 * function with an optional name list, overwrite flag and exclusions, and collects every printed
 * message. FilesWritten lists every regular file under the work folder except the archive, so a
 * file escaping the target or a leftover temporary file shows up as well as the expected results.
 * The cases cover selection, exclusion, overwrite, file modes, broken archives, damaged data,
 * unsafe names, linked folders and loading by library name.
 */
#include "platform/sys/gwdunz32/UnZip.h"

#include "platform/sys/Library.h"
#include "platform/sys/tests/TestFiles.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// An archive made on the spot; libzip stores any name it is given, "../" ones included.
void MakeZip(const std::string& path, const Entries& entries, zip_int32_t method = ZIP_CM_DEFAULT)
{
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    for (const auto& [name, data] : entries) {
        // The buffer is not copied and libzip reads it at zip_close, so the entry strings must
        // stay alive until the end of this function; here the caller's vector holds them.
        zip_source_t* source = zip_source_buffer(archive, data.data(), data.size(), 0);
        zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
        // An ASSERT inside a void helper ends only this helper, not the calling test.
        ASSERT_GE(index, 0) << name;
        // Sets each entry's method on its own; the damaged-data test uses ZIP_CM_STORE so the
        // entry text appears unchanged in the archive bytes.
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), method, 0);
    }
    ASSERT_EQ(zip_close(archive), 0);
}

void CollectMessage(void* context, LPCSTR text)
{
    static_cast<std::vector<std::string>*>(context)->push_back(text);
}

class UnZipTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directory(m_target);
        MakeZip(m_zip, { { "English.lex", m_lex }, { "readme.txt", "hello" } });
    }

    int Unzip(std::vector<LPCSTR> names, BOOL overwrite = TRUE, std::vector<LPCSTR> excludes = {})
    {
        // Fields in order: archive path, target folder, overwrite flag and no password.
        UNZIP_OPTIONS options { m_zip.c_str(), m_target.c_str(), overwrite, nullptr };
        UNZIP_CALLBACKS callbacks { &m_messages, &CollectMessage };
        // With empty vectors, data() may be null while the count is 0; NameSet stops at the count
        // before reading any element.
        return UnZip_UnzipFile(static_cast<int>(names.size()), names.data(),
            static_cast<int>(excludes.size()), excludes.data(), &options, &callbacks);
    }

    // Everything below the work folder, so that nothing written outside the target goes unseen.
    std::vector<std::string> FilesWritten() const
    {
        std::vector<std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(m_work.Path()))
            if (entry.is_regular_file() && entry.path() != m_zip)
                files.push_back(fs::relative(entry.path(), m_work.Path()).string());
        std::sort(files.begin(), files.end());
        return files;
    }

    TempFolder m_work;
    std::string m_zip = m_work.Path() + "/dictionary.zip";
    std::string m_target = m_work.Path() + "/target";
    // 5000 repeated bytes followed by readable text that the damaged-data test searches for in the
    // stored archive.
    std::string m_lex = std::string(5000, 'x') + "the dictionary";
    std::vector<std::string> m_messages;
};

TEST_F(UnZipTest, UnpacksTheNamedEntryOnly)
{
    EXPECT_EQ(Unzip({ "English.lex" }), UNZIP_OK);
    // Only the named entry appears; readme.txt, also in the archive, must not be written.
    EXPECT_EQ(FilesWritten(), (std::vector<std::string> { "target/English.lex" }));
    EXPECT_EQ(ReadText(m_target + "/English.lex"), m_lex);
}

TEST_F(UnZipTest, UnpacksAllButTheExcludedWithoutNames)
{
    // With no names, everything except the excluded entry is unpacked; the second call, with no
    // exclusions, adds readme.txt.
    EXPECT_EQ(Unzip({}, TRUE, { "readme.txt" }), UNZIP_OK);
    EXPECT_EQ(FilesWritten(), (std::vector<std::string> { "target/English.lex" }));
    EXPECT_EQ(Unzip({}), UNZIP_OK);
    EXPECT_EQ(FilesWritten(), (std::vector<std::string> { "target/English.lex", "target/readme.txt" }));
}

TEST_F(UnZipTest, OverwritesOnlyWhenAsked)
{
    WriteText(m_target + "/English.lex", "old");
    // Without overwrite, the existing file makes the call fail and keeps its old content.
    EXPECT_EQ(Unzip({ "English.lex" }, FALSE), UNZIP_CANNOT_WRITE);
    EXPECT_EQ(ReadText(m_target + "/English.lex"), "old");
    EXPECT_EQ(Unzip({ "English.lex" }, TRUE), UNZIP_OK);
    EXPECT_EQ(ReadText(m_target + "/English.lex"), m_lex);
}

// A dictionary is read by whoever may read the folder, as any file written there would be;
// one that is replaced keeps the permissions it had.
TEST_F(UnZipTest, AnUnpackedFileGetsTheUsualPermissions)
{
    // With umask 022, a newly written entry is expected to be 0644. The old mask is restored at
    // the end.
    const mode_t oldMask = umask(022);
    EXPECT_EQ(Unzip({ "English.lex" }), UNZIP_OK);
    EXPECT_EQ(fs::status(m_target + "/English.lex").permissions(), fs::perms(0644));
    fs::permissions(m_target + "/English.lex", fs::perms(0640));
    EXPECT_EQ(Unzip({ "English.lex" }), UNZIP_OK);
    EXPECT_EQ(fs::status(m_target + "/English.lex").permissions(), fs::perms(0640));
    umask(oldMask);
}

TEST_F(UnZipTest, TruncatedAndForeignArchivesWriteNothing)
{
    std::string whole = ReadText(m_zip);
    // Cuts the archive to one byte short, half, 30 bytes and empty. Each must be refused at open
    // with nothing written.
    for (size_t size : { whole.size() - 1, whole.size() / 2, size_t { 30 }, size_t { 0 } }) {
        WriteText(m_zip, whole.substr(0, size));
        EXPECT_EQ(Unzip({ "English.lex" }), UNZIP_NO_ARCHIVE) << size;
        EXPECT_TRUE(FilesWritten().empty()) << size;
    }
    // A short file that is not an archive must also be refused at open.
    WriteText(m_zip, "PK\x03\x04 this is not an archive at all");
    EXPECT_EQ(Unzip({ "English.lex" }), UNZIP_NO_ARCHIVE);
    fs::remove(m_zip);
    EXPECT_EQ(Unzip({ "English.lex" }), UNZIP_NO_ARCHIVE);
    EXPECT_TRUE(FilesWritten().empty());
}

TEST_F(UnZipTest, DamagedEntryDataLeavesNoFile)
{
    MakeZip(m_zip, { { "English.lex", m_lex } }, ZIP_CM_STORE);
    std::string bytes = ReadText(m_zip);
    // The archive is stored uncompressed, so the entry text can be found and one byte changed. The
    // read then fails, and the temporary file must be removed.
    size_t data = bytes.find("the dictionary");
    ASSERT_NE(data, std::string::npos);
    bytes[data] = 'T';
    WriteText(m_zip, bytes);
    EXPECT_EQ(Unzip({ "English.lex" }), UNZIP_DAMAGED);
    EXPECT_TRUE(FilesWritten().empty());
}

TEST_F(UnZipTest, NamesLeavingTheTargetAreRefusedBeforeAnythingIsWritten)
{
    const char* unsafeNames[]
        = { "../evil.lex", "a/../../evil.lex", "/tmp/evil.lex", "..\\evil.lex", "C:evil.lex" };
    for (const char* name : unsafeNames) {
        // A safe entry comes first in every archive, yet nothing at all may be written: names are
        // checked before any extraction starts.
        MakeZip(m_zip, { { "English.lex", m_lex }, { name, "evil" } });
        EXPECT_EQ(Unzip({}), UNZIP_UNSAFE_NAME) << name;
        // Asking for the unsafe name directly must also be refused, not reported as missing.
        EXPECT_EQ(Unzip({ name }), UNZIP_UNSAFE_NAME) << name;
        EXPECT_TRUE(FilesWritten().empty()) << name;
    }
}

TEST_F(UnZipTest, ALinkedSubFolderDoesNotLeadOutside)
{
    fs::create_directory(m_work.Path() + "/outside");
    // A link inside the target points at a sibling folder, so a safe-looking name "sub/evil.lex"
    // would lead outside it.
    fs::create_directory_symlink(m_work.Path() + "/outside", m_target + "/sub");
    MakeZip(m_zip, { { "sub/evil.lex", "evil" } });
    EXPECT_EQ(Unzip({}), UNZIP_UNSAFE_NAME);
    EXPECT_TRUE(FilesWritten().empty());
}

TEST_F(UnZipTest, AMissingEntryOrFolderFailsAndIsReported)
{
    EXPECT_EQ(Unzip({ "French.lex" }), UNZIP_NO_ENTRY);
    ASSERT_FALSE(m_messages.empty());
    // The test expects UNZIP_NO_ENTRY to be printed as code 3.
    EXPECT_EQ(m_messages.back(), "unzip failed with code 3");
    // With the target folder gone, the call fails as unwritable instead of creating the folder.
    fs::remove(m_target);
    EXPECT_EQ(Unzip({ "English.lex" }), UNZIP_CANNOT_WRITE);
    // Null options are rejected whatever the other arguments are.
    EXPECT_EQ(UnZip_UnzipFile(0, nullptr, 0, nullptr, nullptr, nullptr), UNZIP_BAD_ARGUMENTS);
}

TEST_F(UnZipTest, TheLibraryIsFoundByItsName)
{
    HMODULE library = LoadLibrary("gwdunz32.dll");
    ASSERT_NE(library, nullptr);
    // Looked up by its exported name and cast to UNZIP_UNZIPFILE, so the signature must match that
    // type.
    auto unzip = reinterpret_cast<UNZIP_UNZIPFILE>(GetProcAddress(library, "UnZip_UnzipFile"));
    ASSERT_NE(unzip, nullptr);
    LPCSTR name = "English.lex";
    UNZIP_OPTIONS options { m_zip.c_str(), m_target.c_str(), TRUE, nullptr };
    // Null callbacks are allowed; Say checks for them before printing.
    EXPECT_EQ(unzip(1, &name, 0, nullptr, &options, nullptr), UNZIP_OK);
    EXPECT_EQ(ReadText(m_target + "/English.lex"), m_lex);
    FreeLibrary(library);
}

} // namespace
