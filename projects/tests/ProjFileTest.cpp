// The ".prj" record byte for byte, the older layout, damaged files and crash-safe saving.
#include "ProjTestKit.h"

#include "objects/ViewSettings.h"

#include "projects/ProjOb.h"
#include "imaging/Dib.h"
#include "platform/core/Archive.h"
#include "platform/core/MemFile.h"
#include "platform/sys/AtomicFile.h"
#include "platform/ui/TestHook.h"

#include <gtest/gtest.h>

#include <filesystem>

using projtest::ReadBytes;
using projtest::WriteBytes;

namespace {

// Writes the value least significant byte first, so 0x73154827 becomes 27 48 15 73, the same four
// bytes the older-layout test expects at the start of the rewritten file.
void Put32(std::vector<BYTE>& bytes, DWORD value)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<BYTE>(value >> (8 * i)));
}

// A single length byte comes first, then the raw characters with no terminator. The length is cast
// to a byte, so this helper describes only strings shorter than 256 characters.
void PutText(std::vector<BYTE>& bytes, const std::string& text)
{
    bytes.push_back(static_cast<BYTE>(text.size()));
    bytes.insert(bytes.end(), text.begin(), text.end());
}

// A string list of short strings: a 16-bit count, then each string.
void PutList(std::vector<BYTE>& bytes, const std::vector<std::string>& texts)
{
    // The 16-bit count is written low byte first with a zero high byte, so lists longer than 255
    // entries cannot be built here.
    bytes.push_back(static_cast<BYTE>(texts.size()));
    bytes.push_back(0);
    for (const std::string& text : texts)
        PutText(bytes, text);
}

// Serializes the project into memory and returns the bytes exactly as they would be stored in a
// ".prj" file.
std::vector<BYTE> Store(CProjOb& project)
{
    CMemFile memory;
    {
        // The archive lives in its own block so that it is finished before the memory file's
        // length is read.
        CArchive ar(&memory, CArchive::store);
        project.SerializeProject(ar, nullptr);
    }
    const auto size = static_cast<size_t>(memory.GetLength());
    // Detach hands the buffer over to this function, which copies it into the vector and then
    // releases it with free.
    BYTE* data = memory.Detach();
    std::vector<BYTE> bytes(data, data + size);
    free(data);
    return bytes;
}

// Field 1 to 15 of a project named "Plan" with one document and one link.
std::vector<BYTE> RecordHead(DWORD counter, DWORD active)
{
    // The bytes follow the field order the loader expects, ending with the name. The icon records
    // and the password part are appended by each caller.
    std::vector<BYTE> bytes;
    Put32(bytes, 0x73154827);                         // magic
    Put32(bytes, counter);                            // form counter
    // The "URLIDENT" prefix marks the second member as a link, not a file.
    PutList(bytes, {"a.trn", "URLIDENTx.org"});       // member paths
    PutList(bytes, {"A", "x.org"});                   // member titles
    Put32(bytes, 0);                                  // sort None
    Put32(bytes, 0);                                  // sort By Date
    Put32(bytes, 1);                                  // sort By Name
    Put32(bytes, 1);                                  // node expanded
    // The active subproject is a full 32-bit field, so an index of -1 is written as four 0xFF
    // bytes (see 0xFFFFFFFF below).
    Put32(bytes, active);                             // active subproject
    Put32(bytes, 7);                                  // workload
    Put32(bytes, 3);                                  // priority
    Put32(bytes, 2);                                  // task finished
    Put32(bytes, 4);                                  // flag
    Put32(bytes, 5);                                  // arrow
    PutText(bytes, "Plan");                           // name
    return bytes;
}

// Sets the in-memory fields that RecordHead(3, ...) writes. The caller sets the active subproject,
// because that field differs between tests.
void FillLikeHead(CProjOb& project)
{
    project.m_nFormCounter = 3;
    project.m_paths.Add("a.trn");
    project.m_paths.Add("URLIDENTx.org");
    project.m_titles.Add("A");
    project.m_titles.Add("x.org");
    project.m_bSortByName = TRUE;
    project.m_bExpanded = TRUE;
    // The five marker values are listed in the struct's own order. That order differs from the
    // record order, in which workload 7, priority 3, task finished 2, flag 4 and arrow 5 are
    // written.
    project.m_markers = {5, 4, 2, 7, 3};
    project.m_name = "Plan";
}

// Tag and size of a stored bitmap record, then its bytes; the offset after it.
size_t SkipDib(const std::vector<BYTE>& bytes, size_t at)
{
    // A 16-bit tag and a 32-bit size are read low byte first. The returned offset skips the 6-byte
    // header plus the size, so a record of size 0 ends 6 bytes after `at`.
    EXPECT_EQ(bytes[at] | bytes[at + 1] << 8, CDib::PlainTag);
    const DWORD size = bytes[at + 2] | bytes[at + 3] << 8 | bytes[at + 4] << 16 | static_cast<DWORD>(bytes[at + 5]) << 24;
    return at + 6 + size;
}

// Two tag bytes followed by a zero 32-bit size: a six-byte bitmap record that carries no image
// data.
std::vector<BYTE> EmptyDib()
{
    return {0x42, 0x41, 0, 0, 0, 0};
}

} // namespace

class ProjFileTest : public ProjTest {};

TEST_F(ProjFileTest, StoresEveryFieldInItsPlace)
{
    CProjOb project;
    FillLikeHead(project);
    // This -1 must appear as 0xFFFFFFFF in the head built below.
    project.m_nActiveSub = -1;
    // With a password set, the record ends with a 32-bit 1 followed by the digest as a short
    // string.
    project.m_bHasPassword = TRUE;
    project.m_digest = "d41d8cd98f00b204e9800998ecf8427e";
    const std::vector<BYTE> bytes = Store(project);

    // The head is compared byte for byte, so any reordered, widened or missing field among the
    // first fifteen fails here.
    const std::vector<BYTE> head = RecordHead(3, 0xFFFFFFFF);
    ASSERT_GT(bytes.size(), head.size());
    EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.begin() + static_cast<long>(head.size())), head);
    // The icon image (16 x 16, 24 bits) and its 1-bit mask follow as bitmap records.
    size_t at = SkipDib(bytes, head.size());
    // Two bitmap records are skipped in turn, the image and then its mask. Only the password flag
    // and the digest may remain after them.
    at = SkipDib(bytes, at);
    std::vector<BYTE> tail;
    Put32(tail, 1);
    PutText(tail, "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(std::vector<BYTE>(bytes.begin() + static_cast<long>(at), bytes.end()), tail);
}

// The documents are saved from the folder of the project last loaded or saved.
TEST_F(ProjFileTest, TheFolderOfALoadedOrSavedProjectBecomesTheDocumentsFolder)
{
    const CString path = MakeProjectFile("Plan");
    std::filesystem::create_directories(Path("Other"));
    // The folder is cleared first, so the next check can only pass if LoadProject itself set it.
    GetViewSettings().m_documentFolder.Empty();
    CProjOb project;
    EXPECT_TRUE(project.LoadProject(path));
    EXPECT_EQ(GetViewSettings().m_documentFolder, CPath("Plan"));
    // Saving under another folder moves the documents folder there, even right after a load.
    EXPECT_TRUE(project.SaveToFile(CPath("Other/Plan.prj")));
    EXPECT_EQ(GetViewSettings().m_documentFolder, CPath("Other"));
}

TEST_F(ProjFileTest, WithoutPasswordTheDigestIsLeftOut)
{
    CProjOb project;
    project.m_digest = "ignored";
    // Without m_bHasPassword the digest text is not written, even though it is set.
    const std::vector<BYTE> bytes = Store(project);
    ASSERT_GE(bytes.size(), 4u);
    // The record therefore ends with the password flag as four zero bytes.
    EXPECT_EQ(std::vector<BYTE>(bytes.end() - 4, bytes.end()), std::vector<BYTE>({0, 0, 0, 0}));
}

TEST_F(ProjFileTest, ReadsKnownBytes)
{
    // The first member's file must exist on disk, so that the loaded member is resolved to a real
    // document.
    MakeDocument("Plan/a.trn");
    std::vector<BYTE> bytes = RecordHead(9, 2);
    // Two bitmap records with no data fill the icon image and mask slots that follow the name.
    for (int i = 0; i < 2; ++i) {
        const std::vector<BYTE> dib = EmptyDib();
        bytes.insert(bytes.end(), dib.begin(), dib.end());
    }
    // A zero password flag, after which no digest follows.
    Put32(bytes, 0);
    WriteBytes(Path("Plan/Plan.prj"), bytes);

    CProjOb project;
    // The project is attached to the tree so that the sort flags it reads reach m_manager; they
    // are checked there, not on the project.
    project.AttachToTree(m_manager.get(), m_tree.get(), FALSE, TVI_ROOT);
    ASSERT_TRUE(project.LoadProject(CPath("Plan/Plan.prj")));
    EXPECT_EQ(project.m_nFormCounter, 9u);
    ASSERT_EQ(project.MemberCount(), 2);
    EXPECT_EQ(project.m_titles[0], CString("A"));
    EXPECT_EQ(project.m_paths[1], CString("URLIDENTx.org"));
    EXPECT_EQ(project.m_markers, (ProjectMarkers {5, 4, 2, 7, 3}));
    EXPECT_EQ(project.m_name, CString("Plan"));
    EXPECT_TRUE(project.m_bExpanded);
    EXPECT_EQ(project.m_nActiveSub, 2);
    EXPECT_TRUE(m_manager->m_bSortByName);
    EXPECT_FALSE(m_manager->m_bSortByDate);
    // Stored member paths are relative to the project file's folder: "a.trn" in Plan/Plan.prj
    // resolves to Plan/a.trn.
    EXPECT_EQ(project.GetMemberPath(0), CPath("Plan/a.trn"));
    project.Close();
}

TEST_F(ProjFileTest, OlderLayoutIsReadAndWrittenBackInTheCurrentOne)
{
    MakeDocument("Old/b.trn");
    std::vector<BYTE> bytes;
    // The older layout has no magic number and no later fields: just the counter and the two
    // lists.
    Put32(bytes, 4);
    PutList(bytes, {"b.trn"});
    PutList(bytes, {"B"});
    WriteBytes(Path("Old/Old.prj"), bytes);

    CProjOb project;
    ASSERT_TRUE(project.LoadProject(CPath("Old/Old.prj")));
    EXPECT_EQ(project.m_nFormCounter, 4u);
    // The name is not stored in this layout; it comes from the file name "Old".
    EXPECT_EQ(project.m_name, CString("Old"));
    ASSERT_EQ(project.MemberCount(), 1);
    EXPECT_EQ(project.m_titles[0], CString("B"));

    // Loading an older file rewrites it at once, so the file now begins with the magic bytes
    // followed by counter 4.
    const std::vector<BYTE> written = ReadBytes(Path("Old/Old.prj"));
    ASSERT_GE(written.size(), 8u);
    EXPECT_EQ(std::vector<BYTE>(written.begin(), written.begin() + 8), std::vector<BYTE>({0x27, 0x48, 0x15, 0x73, 4, 0, 0, 0}));
}

TEST_F(ProjFileTest, ADamagedFileOpensNothingAndStaysAsItWas)
{
    const CString path = MakeProjectFile("Cut", {"a.trn"});
    const std::vector<BYTE> whole = ReadBytes(path.GetString());
    std::vector<std::vector<BYTE>> damaged;
    // The file is cut after 5 and 12 bytes, at half its length and one byte short of whole, so
    // every part of the record is truncated somewhere.
    for (size_t length : {size_t(5), size_t(12), whole.size() / 2, whole.size() - 1})
        damaged.emplace_back(whole.begin(), whole.begin() + static_cast<long>(length));
    std::vector<BYTE> badCount = whole;
    // Bytes 8 and 9 hold the member-path count, which comes right after the 4-byte magic and the
    // 4-byte counter. 0xFFFF asks for 65535 strings.
    badCount[8] = 0xFF; // a member count far beyond the file
    badCount[9] = 0xFF;
    damaged.push_back(badCount);
    for (const std::vector<BYTE>& bytes : damaged) {
        WriteBytes(path.GetString(), bytes);
        // One answer is queued for the error box that each failed open must show.
        UiTestHook::QueueMessageBoxAnswer(IDOK);
        EXPECT_FALSE(m_manager->OpenProject(path)) << bytes.size();
        // A failed open must not rewrite the file, unlike a successful load of the older layout.
        EXPECT_EQ(ReadBytes(path.GetString()), bytes);
        EXPECT_EQ(m_manager->ProjectCount(), 0);
        EXPECT_EQ(UiTestHook::MessageBoxCount(), 1) << bytes.size();
        // Resets the hook so that the next round's message-box count starts again from zero.
        UiTestHook::Reset();
    }
}

TEST_F(ProjFileTest, AFailedWriteKeepsTheOldFile)
{
    const CString path = MakeProjectFile("Safe", {"a.trn"});
    const std::vector<BYTE> before = ReadBytes(path.GetString());
    CProjOb project;
    ASSERT_TRUE(project.LoadProject(path));
    // A changed flag makes the next successful save differ from the bytes stored before.
    project.m_markers.flag = 6;
    // The hook makes every atomic write fail, so SaveToFile must report failure and leave the old
    // file untouched.
    SetAtomicWriteHook([](const std::string&) { return false; });
    EXPECT_FALSE(project.SaveToFile(path));
    // An empty hook restores normal writing for the second save.
    SetAtomicWriteHook({});
    EXPECT_EQ(ReadBytes(path.GetString()), before);
    EXPECT_TRUE(project.SaveToFile(path));
    EXPECT_NE(ReadBytes(path.GetString()), before);
}

TEST_F(ProjFileTest, ALockedProjectIsNeverWritten)
{
    CProjOb project;
    project.m_bOpen = FALSE;
    // A project that is not open reports success from SaveToFile, but creates no file.
    EXPECT_TRUE(project.SaveToFile(CPath("never.prj")));
    EXPECT_FALSE(std::filesystem::exists(Path("never.prj")));
}

TEST_F(ProjFileTest, OutsideMembersLoadLikeOthersAndMissingOnesShowAsMissingAndAreNeverMade)
{
    const CString path = MakeProjectFile("M", {"kept.trn", "gone.trn"});
    std::filesystem::remove(Path("M/gone.trn"));
    MakeDocument("outside.trn");
    {
        // By the end of this block the added member is in the file, since the reload below finds
        // three members.
        CProjOb project;
        ASSERT_TRUE(project.LoadProject(path));
        ASSERT_TRUE(project.AddDocument("../outside.trn"));
    }
    CProjOb project;
    project.AttachToTree(m_manager.get(), m_tree.get(), FALSE, TVI_ROOT);
    ASSERT_TRUE(project.LoadProject(path));
    ASSERT_EQ(project.MemberCount(), 3);
    EXPECT_EQ(project.GetMemberPath(2), CPath("outside.trn"));
    // Each member's expected tree label and missing state. A missing file gets the " (missing)"
    // suffix, while an outside file shows like any other.
    const std::pair<const char*, bool> shown[] = {{"kept", false}, {"gone (missing)", true}, {"outside", false}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(m_tree->GetItemText(project.m_memberItems[static_cast<size_t>(i)]), CString(shown[i].first));
        EXPECT_EQ(project.IsMemberMissing(i), shown[i].second) << i;
    }
    EXPECT_FALSE(std::filesystem::exists(Path("M/gone.trn"))) << "a missing member is never made anew";
    // The outside document is already a member, so adding it again is refused.
    EXPECT_FALSE(project.AddDocument("../outside.trn"));

    MakeDocument("M/gone.trn");
    // Once the file exists, a refresh drops the " (missing)" suffix.
    project.RefreshTree(FALSE);
    EXPECT_EQ(m_tree->GetItemText(project.m_memberItems[1]), CString("gone"));
    project.Close();
}

TEST_F(ProjFileTest, DuplicateMembersAreReducedToTheFirstAtTheNextRefresh)
{
    const CString path = MakeProjectFile("D", {"a.trn"});
    CProjOb project;
    ASSERT_TRUE(project.LoadProject(path));
    // AddDocument refuses a path that is already a member. The arrays are then filled directly to
    // create the duplicate.
    EXPECT_FALSE(project.AddDocument("a.trn"));
    project.m_paths.Add("a.trn");
    project.m_titles.Add("again");
    project.AttachToTree(m_manager.get(), m_tree.get(), FALSE, TVI_ROOT);
    // Attaching to the tree refreshes the project and keeps only the first "a.trn". Its title "a"
    // is from the file name, not the duplicate's "again".
    EXPECT_EQ(project.MemberCount(), 1);
    EXPECT_EQ(project.m_titles[0], CString("a"));
    project.Close();
}

TEST_F(ProjFileTest, OnlySubFoldersWithTheirOwnProjectFileAreSubprojects)
{
    const CString path = MakeProjectFile("Top");
    std::filesystem::create_directories(Path("Top/Sub"));
    std::filesystem::create_directories(Path("Top/Other"));
    {
        CProjOb sub;
        sub.m_name = "Sub";
        // Sub's file is named after its folder. Other's file is named "x.prj", so only Sub is
        // taken as a subproject.
        ASSERT_TRUE(sub.SaveToFile(CPath("Top/Sub/Sub.prj")));
        CProjOb other;
        ASSERT_TRUE(other.SaveToFile(CPath("Top/Other/x.prj")));
    }
    CProjOb project;
    ASSERT_TRUE(project.LoadProject(path));
    ASSERT_EQ(project.m_subprojects.size(), 1u);
    EXPECT_EQ(project.m_subprojects[0]->m_name, CString("Sub"));
    EXPECT_EQ(project.m_subprojects[0]->m_pParent, &project);
}

TEST_F(ProjFileTest, ADocumentSavedUnderAnotherNameIsFoundByPathTailOrName)
{
    struct Case {
        std::string oldPath;
        bool found;
    };
    // The cases match the full old path, a different path with the same "R/a.trn" tail, and a bare
    // name that differs only in case. The last case, a different name, is not found.
    const Case cases[] = {{Path("R/a.trn"), true},
                          {"/elsewhere/R/a.trn", true},
                          {"/elsewhere/A.TRN", true},
                          {"/elsewhere/b.trn", false}};
    for (const Case& c : cases) {
        // Each case starts again from a freshly made project file, so an earlier rename does not
        // affect the next case.
        const CString path = MakeProjectFile("R", {"a.trn"});
        CProjOb project;
        ASSERT_TRUE(project.LoadProject(path));
        EXPECT_EQ(project.RenameDocument(c.oldPath.c_str(), "new.trn"), c.found) << c.oldPath;
        EXPECT_EQ(project.m_paths[0], CString(c.found ? "new.trn" : "a.trn")) << c.oldPath;
        EXPECT_EQ(project.m_titles[0], CString(c.found ? "new" : "a")) << c.oldPath;
        // The entry's path must follow the rename together with m_paths.
        EXPECT_EQ(project.m_entries[0]->m_path, project.GetMemberPath(0)) << c.oldPath;
    }
}
