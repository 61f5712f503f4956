// The project tree: renaming in place, the Delete key, files dropped from outside, removing
// members and loading project icons.
#include "ProjTestKit.h"

#include "BmpBytes.h"
#include "projects/ProjOb.h"
#include "imaging/Dib.h"
#include "platform/core/GlobalMemory.h"
#include "platform/ole/Clipboard.h"
#include "platform/ole/OleDataObject.h"
#include "platform/ole/OleDataSource.h"
#include "platform/ole/OleDropTarget.h"
#include "platform/ui/TestHook.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <cstring>
#include <fstream>

namespace fs = std::filesystem;

// Each test starts with project Plan open: its saved member doc.trn, then a.txt, plain and a link,
// all added through the project.
class ProjTreeTest : public ProjTest {
protected:
    void SetUp() override
    {
        ProjTest::SetUp();
        const CString path = MakeProjectFile("Plan", {"doc.trn"});
        MakeDocument("Plan/a.txt");
        MakeDocument("Plan/plain");
        ASSERT_TRUE(m_manager->OpenProject(path));
        project = m_manager->GetProject(0);
        ASSERT_TRUE(project->AddEntry("a.txt", 0));
        ASSERT_TRUE(project->AddEntry("plain", 0));
        ASSERT_TRUE(project->AddEntry("https://x.org", 1));
    }

    // A linear search by title; nullptr means no member has that title, which tests use to check
    // that a member is gone or was renamed.
    HTREEITEM Member(const char* title) const
    {
        for (int i = 0; i < project->MemberCount(); ++i)
            if (project->m_titles[i] == title)
                return project->m_memberItems[static_cast<size_t>(i)];
        return nullptr;
    }

    // Drives in-place editing the way the user does: select, open the edit box, type, then end
    // with or without cancelling.
    void Rename(HTREEITEM item, const char* text, bool cancel = false)
    {
        m_tree->SelectItem(item);
        m_tree->BeginRename();
        m_tree->GetRenameEdit().SetWindowText(text);
        m_tree->EndRename(cancel);
    }

    CProjOb* project = nullptr;
};

TEST_F(ProjTreeTest, RenamingAFileMemberRenamesItsFileAndKeepsTheExtension)
{
    // "a.txt" renamed to "b" keeps its ".txt", while "plain" has no extension and stays bare as
    // "bare".
    Rename(Member("a"), "b");
    EXPECT_TRUE(fs::exists(Path("Plan/b.txt")));
    EXPECT_FALSE(fs::exists(Path("Plan/a.txt")));
    EXPECT_NE(Member("b"), nullptr);
    Rename(Member("plain"), "bare");
    EXPECT_TRUE(fs::exists(Path("Plan/bare")));

    CProjOb reread;
    ASSERT_TRUE(reread.LoadProject(project->m_filePath));
    // Member 1 is the former a.txt, since doc.trn comes first; the reread file shows the new path
    // was saved.
    EXPECT_EQ(reread.GetMemberPath(1), CPath("Plan/b.txt"));
}

TEST_F(ProjTreeTest, RenamingALinkChangesOnlyItsLabel)
{
    Rename(Member("https://x.org"), "Home");
    const int index = project->IndexOfMemberItem(Member("Home"));
    ASSERT_GE(index, 0);
    // The stored path keeps its link prefix and address; only the label changes.
    EXPECT_EQ(project->m_paths[index], CString("URLIDENThttps://x.org"));
}

TEST_F(ProjTreeTest, EscapeOrAnEmptyNameRenamesNothing)
{
    const HTREEITEM item = Member("a");
    Rename(item, "b", true);
    Rename(Member("a"), "");
    // A name that climbs out of the folder is refused like an empty one.
    Rename(Member("a"), "../up");
    EXPECT_TRUE(fs::exists(Path("Plan/a.txt")));
    EXPECT_EQ(m_tree->GetItemText(Member("a")), CString("a"));
}

TEST_F(ProjTreeTest, RenamingADocumentRefusesATakenName)
{
    MakeDocument("Plan/taken.trn");
    // The queued OK dismisses the "already exists" box the first rename raises.
    UiTestHook::QueueMessageBoxAnswer(IDOK);
    Rename(Member("doc"), "taken");
    EXPECT_EQ(UiTestHook::LastMessageBoxText(), "File already exists");
    EXPECT_TRUE(fs::exists(Path("Plan/doc.trn")));
    Rename(Member("doc"), "renamed");
    EXPECT_TRUE(fs::exists(Path("Plan/renamed.trn")));
    EXPECT_NE(Member("renamed"), nullptr);
}

// Its open document goes with the renamed file and is offered the member's label as title.
TEST_F(ProjTreeTest, ARenamedDocumentsOpenDocumentTakesTheMembersLabel)
{
    Rename(Member("doc"), "renamed");
    // The title joins the project name with the new label.
    EXPECT_EQ(projtest::MovedDocuments(), std::vector<projtest::MovedDocument>(
                                              {{CPath("Plan/doc.trn"), CPath("Plan/renamed.trn"), "Plan - [renamed]"}}));
}

TEST_F(ProjTreeTest, TheDeleteKeyOnAMemberOnlyAsksForRemove)
{
    // A link goes at once, without any question; the project stays.
    m_tree->SelectItem(Member("https://x.org"));
    // The key must reach the tree, so it gets the focus first.
    m_tree->SetFocus();
    m_tree->SendMessage(WM_KEYDOWN, VK_DELETE);
    EXPECT_EQ(Member("https://x.org"), nullptr);
    EXPECT_EQ(m_manager->ProjectCount(), 1);
    EXPECT_EQ(UiTestHook::MessageBoxCount(), 0);
}

TEST_F(ProjTreeTest, DroppedFilesGoToTheProjectUnderThem)
{
    MakeDocument("Plan/dropped.txt");
    MakeDocument("elsewhere.txt");
    CRect row;
    m_tree->GetItemRect(Member("a"), &row, TRUE);
    // Dropping onto member a's row adds the file to a's project.
    m_tree->DropFiles({CPath("Plan/dropped.txt")}, row.CenterPoint());
    EXPECT_NE(Member("dropped"), nullptr);

    // Below the last item: the first open project; a file outside its folder joins it too.
    m_tree->DropFiles({CPath("elsewhere.txt")}, CPoint(5, 390));
    ASSERT_NE(Member("elsewhere"), nullptr);
    // The path is stored relative to the project folder, with backslashes, so a file one level up
    // reads "..\elsewhere.txt".
    EXPECT_EQ(project->m_paths[project->IndexOfMemberItem(Member("elsewhere"))], CString("..\\elsewhere.txt"));
    EXPECT_EQ(UiTestHook::MessageBoxCount(), 0);
}

TEST_F(ProjTreeTest, OnlyFilesOutsideTheProjectFolderAskAndTheQuestionNamesThem)
{
    fs::create_directories(Path("elsewhere"));
    // A link inside the project folder that points outside it.
    fs::create_directory_symlink(Path("elsewhere"), Path("Plan/linked"));
    struct Case {
        const char* file;
        int answer; // 0: no question expected
        BOOL confirmed;
    };
    // Only the first case lies inside the folder; the linked folder and "Plan/.." both resolve to
    // files outside it, so each of those asks.
    const Case cases[] = {{"Plan/a.txt", 0, TRUE},
                          {"outside.txt", IDNO, FALSE},
                          {"outside.txt", IDYES, TRUE},
                          {"Plan/linked/x.txt", IDNO, FALSE},
                          {"Plan/../outside.txt", IDNO, FALSE}};
    for (const Case& c : cases) {
        // Counts and queued answers are reset for each case, so every count is checked on its own.
        UiTestHook::Reset();
        if (c.answer)
            UiTestHook::QueueMessageBoxAnswer(c.answer);
        EXPECT_EQ(m_manager->ConfirmOutsideFile(*project, CPath(c.file), "Delete this file?"), c.confirmed) << c.file;
        EXPECT_EQ(UiTestHook::MessageBoxCount(), c.answer ? 1 : 0) << c.file;
        if (c.answer) {
            // The question names the file by its full path.
            EXPECT_NE(UiTestHook::LastMessageBoxText().find(Path(c.file)), std::string::npos) << c.file;
        }
    }
}

// A file or document outside the project folder: No leaves file and member as they were.
TEST_F(ProjTreeTest, AMemberOutsideTheProjectFolderIsRenamedOnlyAfterAYes)
{
    // Runs once for a plain file added as an entry and once for a document added with AddDocument.
    for (const char* extension : {".txt", ".trn"}) {
        const std::string file = std::string("outside") + extension;
        const std::string moved = std::string("moved") + extension;
        MakeDocument(file);
        ASSERT_TRUE(extension == std::string(".trn") ? project->AddDocument(("../" + file).c_str())
                                                     : project->AddEntry(("../" + file).c_str(), 0));
        // The first rename is declined, so the file and the member keep their old names.
        UiTestHook::QueueMessageBoxAnswer(IDNO);
        Rename(Member("outside"), "moved");
        EXPECT_NE(UiTestHook::LastMessageBoxText().find(Path(file)), std::string::npos) << file;
        EXPECT_TRUE(fs::exists(Path(file))) << file;
        ASSERT_NE(Member("outside"), nullptr) << file;

        UiTestHook::QueueMessageBoxAnswer(IDYES);
        Rename(Member("outside"), "moved");
        EXPECT_TRUE(fs::exists(Path(moved))) << file;
        EXPECT_FALSE(fs::exists(Path(file))) << file;
        ASSERT_NE(Member("moved"), nullptr) << file;
        EXPECT_EQ(project->m_paths[project->IndexOfMemberItem(Member("moved"))], CString(("..\\" + moved).c_str()));
        // The member is removed so the next pass can add its own "outside" and "moved" without
        // clashing titles.
        project->RemoveMemberByItem(Member("moved"));
    }
}

TEST_F(ProjTreeTest, ABitmapFileBecomesTheProjectIconAndOtherFilesAreRefused)
{
    // A 12 x 12 bitmap is accepted and scaled to the 16 px icon width.
    projtest::WriteBytes(Path("icon.bmp"), MakeBmp(12, 12, [](int, int) { return RGB(255, 0, 255); }));
    std::ofstream(Path("junk.ico")) << "not an icon";
    const int before = project->m_nImage;
    EXPECT_FALSE(project->LoadIconFile(CPath("junk.ico")));
    // A refused file leaves the project's image index as it was.
    EXPECT_EQ(project->m_nImage, before);
    EXPECT_TRUE(project->LoadIconFile(CPath("icon.bmp")));
    EXPECT_NE(project->m_nImage, before);
    EXPECT_EQ(project->m_iconImage->GetWidth(), 16);
}

TEST_F(ProjTreeTest, ABitmapAskingForAHugePictureIsRefusedAsTheProjectIcon)
{
    // A kilobyte of runs asking for 8192 x 8192 pixels, which take seconds to decode and squeeze.
    std::vector<BYTE> runs;
    // In RLE8, each pair {255, 1} is a run of 255 pixels of colour 1, so 500 pairs give 127,500
    // pixels in 1,000 bytes.
    for (int i = 0; i < 500; ++i)
        runs.insert(runs.end(), {255, 1});
    // The RLE8 end-of-bitmap escape.
    runs.insert(runs.end(), {0, 1});
    BITMAPINFOHEADER info{};
    info.biSize = sizeof info;
    info.biWidth = info.biHeight = 8192;
    info.biPlanes = 1;
    info.biBitCount = 8;
    info.biCompression = BI_RLE8;
    info.biSizeImage = static_cast<DWORD>(runs.size());
    info.biClrUsed = 2;
    // The file header (14 bytes), info header (40) and two 4-byte palette entries put the pixel
    // data at offset 62.
    const DWORD offset = sizeof(BITMAPFILEHEADER) + sizeof info + 8;
    const BITMAPFILEHEADER header{0x4D42, static_cast<DWORD>(offset + runs.size()), 0, 0, offset};
    std::vector<BYTE> bmp(reinterpret_cast<const BYTE*>(&header), reinterpret_cast<const BYTE*>(&header + 1));
    bmp.insert(bmp.end(), reinterpret_cast<const BYTE*>(&info), reinterpret_cast<const BYTE*>(&info + 1));
    // Two palette entries, black and white.
    bmp.insert(bmp.end(), {0, 0, 0, 0, 255, 255, 255, 0});
    bmp.insert(bmp.end(), runs.begin(), runs.end());
    projtest::WriteBytes(Path("huge.bmp"), bmp);
    const int before = project->m_nImage;
    // The picture size alone gets the file refused, and the image index is unchanged.
    EXPECT_FALSE(project->LoadIconFile(CPath("huge.bmp")));
    EXPECT_EQ(project->m_nImage, before);
}

TEST_F(ProjTreeTest, ADoubleClickOpensADocumentButNeverAMissingMember)
{
    CRect label;
    const HTREEITEM doc = Member("doc");
    m_tree->SelectItem(doc);
    m_tree->GetItemRect(doc, &label, TRUE);
    m_tree->SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(label.CenterPoint().x, label.CenterPoint().y));
    // The host records the document instead of opening it.
    EXPECT_EQ(projtest::OpenedDocuments(), std::vector<CString>({CPath("Plan/doc.trn")}));

    fs::remove(Path("Plan/doc.trn"));
    UiTestHook::QueueMessageBoxAnswer(IDOK);
    // The same double click, once the file is gone, shows a message instead of asking the host to
    // open it.
    m_tree->SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(label.CenterPoint().x, label.CenterPoint().y));
    EXPECT_EQ(UiTestHook::LastMessageBoxText(), "File not found!");
    EXPECT_EQ(projtest::OpenedDocuments().size(), 1u);
}

TEST_F(ProjTreeTest, DroppedTextBecomesALinkOfTheProjectUnderIt)
{
    const char link[] = "https://y.org";
    // sizeof includes the terminating null, so the block holds a complete C string.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof link);
    std::memcpy(GlobalLock(block), link, sizeof link);
    GlobalUnlock(block);
    auto* source = new COleDataSource;
    source->CacheGlobalData(CF_TEXT, block);
    COleDataObject data;
    data.AttachSource(source->MakeClipSource());
    source->ExternalRelease();

    COleDropTarget* target = COleDropTarget::FromHandle(m_tree->m_hWnd);
    ASSERT_NE(target, nullptr);
    // Text on offer is accepted as a copy.
    EXPECT_EQ(target->OnDragEnter(m_tree.get(), &data, 0, CPoint(5, 5)), DROPEFFECT_COPY);
    // The drop lands below the last item, so the link goes to the first open project.
    EXPECT_TRUE(target->OnDrop(m_tree.get(), &data, DROPEFFECT_COPY, CPoint(5, 390)));
    const HTREEITEM item = Member(link);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(project->m_paths[project->IndexOfMemberItem(item)], CString("URLIDENThttps://y.org"));
    COleDataObject nothing;
    // A data object with nothing on offer is refused.
    EXPECT_EQ(target->OnDragEnter(m_tree.get(), &nothing, 0, CPoint(5, 5)), DROPEFFECT_NONE);
}

TEST_F(ProjTreeTest, WithFoldersTheMembersLieInAWorksheetFolder)
{
    // With folders shown, the members move under a "Worksheet" item of their own, whose icon
    // follows its expanded state.
    m_manager->SetShowFolders(TRUE);
    const HTREEITEM folder = project->m_hMemberParent;
    ASSERT_NE(folder, project->m_hItem);
    EXPECT_EQ(m_tree->GetItemText(folder), CString("Worksheet"));
    EXPECT_EQ(m_tree->GetParentItem(Member("doc")), folder);
    int image = 0, selected = 0;
    m_tree->Expand(folder, TVE_COLLAPSE);
    m_tree->GetItemImage(folder, image, selected);
    EXPECT_EQ(image, CProjOb::FolderClosedImage);
    m_tree->Expand(folder, TVE_EXPAND);
    m_tree->GetItemImage(folder, image, selected);
    EXPECT_EQ(image, CProjOb::FolderOpenImage);
    m_manager->SetShowFolders(FALSE);
    // Turning folders off puts the members straight under the project item again.
    EXPECT_EQ(m_tree->GetParentItem(Member("doc")), project->m_hItem);
}
