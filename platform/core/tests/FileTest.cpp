/*
 * Tests for CFile and its static file operations against real files in a TempFolder, whose Path
 * joins a name to the test's folder. The Files fixture adds Contents to read a file whole, Put to
 * write text over a file, and FileCause to return the cause of a CFileException that an action
 * throws. The tests cover open flags, seeking and length, backslash paths, sharing, rename and
 * remove, status, and injected write faults. The last of these set a process-wide fault with
 * AfxSetFileWriteFault.
 */
#include "ArchiveBytes.h"
#include "TempFolder.h"

#include "platform/core/File.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class Files : public TempFolder {
protected:
    Bytes Contents(const std::string& name) const
    {
        std::ifstream in(Path(name), std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void Put(const std::string& name, const std::string& text) const
    {
        // The temporary ofstream is closed at the end of the statement, so the text is on disk
        // before Put returns.
        std::ofstream(Path(name), std::ios::binary) << text;
    }
    static int FileCause(const std::function<void()>& action) { return CauseOf<CFileException>(action); }
};

TEST_F(Files, OpenFlagsDecideCreationAndTruncation)
{
    struct Case { const char* name; UINT flags; bool exists; bool opens; const char* after; };
    // exists decides whether the file holds "old" before the open. after is the content expected
    // once the file is closed. For example, create with write empties an existing file, while
    // adding modeNoTruncate keeps "old".
    const Case cases[] = {
        {"read missing", CFile::modeRead, false, false, nullptr},
        {"read existing", CFile::modeRead, true, true, "old"},
        {"create truncates", CFile::modeCreate | CFile::modeWrite, true, true, ""},
        {"create makes new", CFile::modeCreate | CFile::modeWrite, false, true, ""},
        {"no-truncate keeps", CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite, true, true, "old"},
        {"write without create", CFile::modeWrite, false, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The file is removed before each case so that only exists decides what the open finds.
        std::filesystem::remove(Path("f"));
        if (c.exists)
            Put("f", "old");
        CFile file;
        CFileException error;
        EXPECT_EQ(file.Open(Path("f").c_str(), c.flags, &error), c.opens ? TRUE : FALSE);
        if (!c.opens) {
            // A failed open fills the passed CFileException with fileNotFound, errno ENOENT, and
            // the full path it tried.
            EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
            EXPECT_EQ(error.m_lOsError, ENOENT);
            EXPECT_EQ(error.m_strFileName, CString(Path("f").c_str()));
            continue;
        }
        file.Close();
        const Bytes contents = Contents("f");
        EXPECT_EQ(std::string(contents.begin(), contents.end()), c.after);
    }
}

TEST_F(Files, ReadWriteSeekAndLength)
{
    CFile file(Path("data").c_str(), CFile::modeCreate | CFile::modeReadWrite);
    file.Write("0123456789", 10);
    EXPECT_EQ(file.GetLength(), 10u);
    EXPECT_EQ(file.Seek(-3, CFile::end), 7u);
    char buffer[8] = {};
    // The read stops at end of file after 3 of the 8 bytes requested. The zeroed buffer ends the
    // string after "789".
    EXPECT_EQ(file.Read(buffer, 8), 3u);
    EXPECT_STREQ(buffer, "789");
    EXPECT_EQ(file.Seek(2, CFile::begin), 2u);
    EXPECT_EQ(file.Seek(1, CFile::current), 3u);
    file.Write("x", 1);
    // The x written at offset 3 and the cut to five bytes leave 012x4.
    file.SetLength(5);
    file.SeekToBegin();
    EXPECT_EQ(file.Read(buffer, 8), 5u);
    EXPECT_EQ(std::string(buffer, 5), "012x4");
    EXPECT_EQ(file.SeekToEnd(), 5u);
    // Seeking to six before the end of a five-byte file would land before the start, so it throws
    // badSeek.
    EXPECT_EQ(FileCause([&] { file.Seek(-6, CFile::end); }), CFileException::badSeek);
    EXPECT_EQ(file.GetFileName(), "data");
    EXPECT_EQ(file.GetFilePath(), CString(Path("data").c_str()));
}

TEST_F(Files, BackslashesSeparateFolders)
{
    std::filesystem::create_directories(m_folder / "Catalog");
    Put("Catalog/a.cat", "HCAT");
    // The path uses backslashes between folders, and it opens the file written through forward
    // slashes.
    const std::string path = m_folder.string() + "\\Catalog\\a.cat";
    CFile file;
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead));
    EXPECT_EQ(file.GetLength(), 4u);
    EXPECT_EQ(file.GetFileName(), "a.cat");
    EXPECT_EQ(file.GetFileTitle(), "a");
}

TEST_F(Files, ExclusiveShareRefusesASecondOpen)
{
    Put("locked", "x");
    CFile first;
    ASSERT_TRUE(first.Open(Path("locked").c_str(), CFile::modeReadWrite | CFile::shareExclusive));
    CFile second;
    CFileException error;
    EXPECT_FALSE(second.Open(Path("locked").c_str(), CFile::modeRead | CFile::shareDenyWrite, &error));
    EXPECT_EQ(error.m_cause, CFileException::sharingViolation);
    // Even with modeCreate, the refused open must leave the locked file's one byte in place.
    EXPECT_FALSE(second.Open(Path("locked").c_str(), CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive));
    EXPECT_EQ(Contents("locked"), Bytes{'x'}) << "a refused open truncates nothing";
    first.Close();
    // Once the exclusive holder closes, the same open succeeds.
    EXPECT_TRUE(second.Open(Path("locked").c_str(), CFile::modeRead | CFile::shareDenyWrite));
}

TEST_F(Files, FoldersAreNotFiles)
{
    CFile file;
    CFileException error;
    EXPECT_FALSE(file.Open(m_folder.string().c_str(), CFile::modeRead, &error));
    EXPECT_EQ(error.m_cause, CFileException::accessDenied);
}

TEST_F(Files, RemoveAndRenameReportFailures)
{
    Put("a", "1");
    CFile::Rename(Path("a").c_str(), Path("b").c_str());
    EXPECT_FALSE(std::filesystem::exists(Path("a")));
    // After the first rename, a is gone, so renaming it again fails with fileNotFound. Removing b
    // twice fails the same way.
    EXPECT_EQ(FileCause([&] { CFile::Rename(Path("a").c_str(), Path("c").c_str()); }), CFileException::fileNotFound);
    CFile::Remove(Path("b").c_str());
    EXPECT_EQ(FileCause([&] { CFile::Remove(Path("b").c_str()); }), CFileException::fileNotFound);
}

// A rename replaces whatever stands at the new name, the name itself and not what a link points
// at, and never waits on it: a pipe there is replaced like a file.
TEST_F(Files, RenameReplacesWhatStandsAtTheName)
{
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
    };
    // Each make builds something different at old before new is renamed over it. For the link
    // case, the target pointed must keep "kept" afterwards.
    const Case cases[] = {
        {"nothing", [](const std::string&) {}},
        {"file", [this](const std::string&) { Put("old", "previous"); }},
        {"pipe", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
        {"link", [this](const std::string& path) {
             Put("pointed", "kept");
             std::filesystem::create_symlink(Path("pointed"), path);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.make(Path("old"));
        Put("new", "saved");
        CFile::Rename(Path("new").c_str(), Path("old").c_str());
        EXPECT_FALSE(std::filesystem::exists(Path("new")));
        // No link is left at old, and old holds the renamed file's contents.
        EXPECT_FALSE(std::filesystem::is_symlink(Path("old")));
        EXPECT_EQ(Contents("old"), (Bytes{'s', 'a', 'v', 'e', 'd'}));
        // old is removed so the next case starts with nothing at that name.
        std::filesystem::remove(Path("old"));
    }
    EXPECT_EQ(Contents("pointed"), (Bytes{'k', 'e', 'p', 't'}));
}

TEST_F(Files, StatusGivesSizeTimeAndAttributes)
{
    Put("doc.trn", "12345");
    CFileStatus status;
    ASSERT_TRUE(CFile::GetStatus(Path("doc.trn").c_str(), status));
    EXPECT_EQ(status.m_size, 5u);
    EXPECT_EQ(status.m_attribute, CFile::normal);
    EXPECT_STREQ(status.m_szFullName, Path("doc.trn").c_str());
    EXPECT_GT(status.m_mtime.GetTime(), 0);

    // With write permission removed, the attribute reads as readOnly instead of normal.
    chmod(Path("doc.trn").c_str(), 0444);
    ASSERT_TRUE(CFile::GetStatus(Path("doc.trn").c_str(), status));
    EXPECT_EQ(status.m_attribute, CFile::readOnly);
    EXPECT_FALSE(CFile::GetStatus(Path("missing").c_str(), status));

    CFile file(Path("doc.trn").c_str(), CFile::modeRead);
    ASSERT_TRUE(file.GetStatus(status));
    EXPECT_EQ(status.m_size, 5u);
}

// The injected fault writes what its budget allows, then fails like a full disk; an
// archive on the file reports it when its buffer reaches the file.
TEST_F(Files, WriteFaultFailsPartWayAsDiskFull)
{
    // The fault applies only to files named victim. The ten bytes written to other go through in
    // full.
    const CFileWriteFault fault{"victim", 6, ENOSPC};
    AfxSetFileWriteFault(&fault);
    CFile other(Path("other").c_str(), CFile::modeCreate | CFile::modeWrite);
    other.Write("0123456789", 10);
    CFile file(Path("victim").c_str(), CFile::modeCreate | CFile::modeWrite);
    file.Write("abcd", 4);
    try {
        // The first four bytes used four of the budget of six. This write stores ef, then throws
        // diskFull with ENOSPC and the victim path.
        file.Write("efgh", 4);
        ADD_FAILURE() << "no exception";
    } catch (CFileException* e) {
        EXPECT_EQ(e->m_cause, CFileException::diskFull);
        EXPECT_EQ(e->m_lOsError, ENOSPC);
        EXPECT_EQ(e->m_strFileName, CString(Path("victim").c_str()));
        e->Delete();
    }
    file.Close();
    EXPECT_EQ(Contents("victim"), (Bytes{'a', 'b', 'c', 'd', 'e', 'f'}));

    CFile again(Path("victim").c_str(), CFile::modeCreate | CFile::modeWrite);
    CArchive ar(&again, CArchive::store);
    ar << static_cast<DWORD>(1);
    // The archive holds its four bytes until Close, which is where the failure shows. Reopening
    // victim did not restore the budget spent earlier.
    EXPECT_EQ(FileCause([&] { ar.Close(); }), CFileException::diskFull);
    // The fault is a local object that the runtime points at. It is cleared here so that later
    // writes, and later tests, run without it.
    AfxSetFileWriteFault(nullptr);
    EXPECT_NO_THROW(again.Write("ok", 2));
}

// A killing fault ends the process in the middle of the write that crosses its budget, as a
// crash would: the file keeps exactly what was written before.
TEST_F(Files, KillingWriteFaultEndsTheProcessMidWrite)
{
    // The fault is set only in the child, so the test process itself never runs under the killing
    // fault.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const CFileWriteFault fault{"victim", 6, 0, true};
        AfxSetFileWriteFault(&fault);
        CFile file(Path("victim").c_str(), CFile::modeCreate | CFile::modeWrite);
        file.Write("abcd", 4);
        file.Write("efgh", 4);
        // _exit runs only if no kill came. The parent then sees a normal exit and the WIFSIGNALED
        // check fails.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
    EXPECT_EQ(Contents("victim"), (Bytes{'a', 'b', 'c', 'd', 'e', 'f'}));
}

} // namespace
