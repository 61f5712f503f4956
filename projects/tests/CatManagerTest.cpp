/*
 * Drives the catalogue manager and its catalogue window through real windows, mouse and command
 * messages and OLE data objects, checking header and cell layout, name wrapping, pasting,
 * dragging, locking, renaming, saving and the list of open catalogues. SetUp points the catalogue
 * folder source at a fresh temporary folder before any test calls MakeManager, so every catalogue
 * saved and the open list the manager writes land there. Answers to file dialogs, message boxes
 * and drops are queued through the test hooks before the call that asks for them, because the code
 * under test asks while it runs. TearDown destroys the manager while the folder source is still
 * set, and only then clears the source and the OLE hook.
 */
#include "CatalogueTestKit.h"
#include "UiFixture.h"

#include "View/CatalogueRequest.h"
#include "projects/CatManager.h"
#include "projects/CatWnd.h"
#include "projects/CatalogueFolder.h"
#include "platform/gdi/Dc.h"
#include "platform/ole/OleDataObject.h"
#include "platform/ole/OleDataSource.h"
#include "platform/ole/OleTestHook.h"
#include "platform/ui/WinApp.h"

namespace {

// Global because TestFolder, the function handed to SetCatalogueFolderSource, has no state of its
// own; each SetUp stores the new fixture's folder path here.
std::string g_folder;

CString TestFolder() { return g_folder.c_str(); }

class CatManagerTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        g_folder = m_folder.Path();
        // Has to come before MakeManager: a new manager reads Current.bak from this folder and
        // reopens the catalogues listed there, as the open-list test shows.
        SetCatalogueFolderSource(TestFolder);
    }

    void TearDown() override
    {
        // Reset first so the manager writes its open list into the test folder while the source
        // still names it.
        m_manager.reset();
        SetCatalogueFolderSource(nullptr);
        OleTestHook::Reset();
        UiTest::TearDown();
    }

    // A manager 200 pixels high in a shown top-level window.
    CCatManager& MakeManager(int width = 175, int height = 200)
    {
        // The frame is 40 pixels larger each way so the child of the requested size fits inside
        // its client area.
        HWND top = MakeWindow(WS_OVERLAPPED | WS_VISIBLE, {0, 0, width + 40, height + 40});
        m_manager = std::make_unique<CCatManager>();
        // An ASSERT cannot return from a function that returns a reference, so a failed Create is
        // only reported here and the reference is still handed back.
        EXPECT_TRUE(m_manager->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, width, height), CWnd::FromHandle(top), 1));
        return *m_manager;
    }

    // A saved catalogue of the named text entries in the test folder.
    std::string SavedCatalogue(const char* file, std::initializer_list<const char*> names)
    {
        CCatalogue catalogue;
        // Appending at GetCount keeps the names in the order given; each text entry carries its
        // own name as its text.
        for (const char* name : names)
            catalogue.InsertEntry(catalogue.GetCount(), TextEntry(name, name));
        catalogue.SetPath(m_folder.File(file).c_str());
        // The returned path lets a test open the file in the manager or reload it to see what was
        // saved.
        EXPECT_EQ(catalogue.Save(10), 0);
        return m_folder.File(file);
    }

    static std::string Order(const CCatalogue& catalogue)
    {
        // Each name is followed by a blank, so entries A and B give "A B " and an empty catalogue
        // gives "".
        std::string order;
        for (int i = 0; i < catalogue.GetCount(); ++i)
            order += std::string(catalogue.GetEntry(i)->GetName()) + " ";
        return order;
    }

    // Gives the window a client area of exactly this width.
    static void SetClientWidth(CCatWnd& window, int width, int height = 150)
    {
        // The first move measures the frame: if a window 175 wide has a client 171 wide, the
        // second move makes it 179 so the client is exactly 175.
        window.MoveWindow(0, 0, width, height);
        CRect client;
        window.GetClientRect(&client);
        window.MoveWindow(0, 0, width + (width - client.Width()), height);
    }

    TempFolder m_folder;
    std::unique_ptr<CCatManager> m_manager;
};

TEST_F(CatManagerTest, StartsWithOneUntitledCatalogueShownInTheWindow)
{
    CCatManager& manager = MakeManager();
    // A new manager holds one untitled catalogue, shown with nothing selected and an empty
    // vertical scroll range.
    ASSERT_EQ(manager.GetCount(), 1);
    EXPECT_TRUE(manager.IsUntitled(0));
    EXPECT_EQ(manager.GetName(0), "New Catalog");
    EXPECT_EQ(manager.GetWindow()->GetCatalogue(), manager.GetActiveCatalogue());
    EXPECT_EQ(manager.GetWindow()->GetSelection(), -1);
    // Only SIF_RANGE is asked for, so only nMin and nMax are filled in.
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE, 0, 0, 0, 0, 0};
    manager.GetWindow()->GetScrollInfo(SB_VERT, &info);
    EXPECT_EQ(info.nMin, 0);
    EXPECT_EQ(info.nMax, 0);
}

TEST_F(CatManagerTest, HeadersStackAroundTheWindowOfTheActiveCatalogue)
{
    CCatManager& manager = MakeManager(175, 200);
    manager.OpenCatalogue(SavedCatalogue("one.cat", {"A"}).c_str());
    manager.OpenCatalogue(SavedCatalogue("two.cat", {"B"}).c_str());
    manager.OpenCatalogue(SavedCatalogue("three.cat", {"C"}).c_str());
    // Opening the first file replaced the unused untitled catalogue, so three opens leave three.
    ASSERT_EQ(manager.GetCount(), 3) << "the untitled catalogue went with the first open";
    ASSERT_TRUE(manager.Activate(1));
    manager.UpdateWindow();
    const int h = manager.GetHeaderHeight();
    // Headers up to and including the active one stack on top and the rest at the bottom: with
    // index 1 active the window runs from 2h down to 200 − h, and the last header fills 200 − h to
    // 199.
    EXPECT_EQ(manager.GetWindowRect(), CRect(0, 2 * h, 175, 200 - h));
    EXPECT_EQ(manager.HitTestHeader(5, 0), 0);
    EXPECT_EQ(manager.HitTestHeader(5, h), 1);
    // Points over the window belong to no header and give -1.
    EXPECT_EQ(manager.HitTestHeader(5, 2 * h + 3), -1) << "inside the window";
    EXPECT_EQ(manager.HitTestHeader(5, 200 - h), 2);
    EXPECT_EQ(manager.HitTestHeader(5, 199), 2);
}

TEST_F(CatManagerTest, ACellGridCentresItsColumns)
{
    CCatManager& manager = MakeManager();
    manager.OpenCatalogue(SavedCatalogue("a.cat", {"A", "B", "C", "D"}).c_str());
    CCatWnd& window = *manager.GetWindow();
    // The layout depends on the exact client width, so it is set before the layout is recomputed.
    SetClientWidth(window, 175);
    window.RecalcLayout();
    // A client 175 pixels wide fits three columns, and the spare width is split evenly, giving a
    // left offset of 12.
    EXPECT_EQ(window.GetColumns(), 3);
    EXPECT_EQ(window.GetLeftOffset(), 12);
    // The fourth entry, index 3, wraps to the second row, back at the left offset.
    EXPECT_EQ(window.GetItemRect(4 - 1, CCatWnd::WholeCell).TopLeft(), CPoint(12, 70));
    // A point at x 12 + 50 + 30 in the first row inserts at 2; a point past the last entry is
    // clamped to the count, 4.
    EXPECT_EQ(window.GetInsertPosition(12 + 50 + 30, 5), 2);
    EXPECT_EQ(window.GetInsertPosition(170, 140), 4) << "never past the end";
    // Names-only mode lists one entry per row, each row the text height plus 4 pixels, so the
    // second row starts there.
    window.SetViewMode(CCatWnd::NamesOnly);
    EXPECT_EQ(window.GetColumns(), 1);
    EXPECT_EQ(window.GetItemRect(1, CCatWnd::WholeCell).top, window.GetTextHeight() + 4);
}

TEST_F(CatManagerTest, NamesWrapAtBlanksLineBreaksAndEndWithDotsWhenTooLong)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    // The width fits exactly ten letters in this DC's font, so each case below can be measured
    // against it.
    const int width = dc.GetTextExtent("abcdefghij").cx;
    int next = 0;
    EXPECT_EQ(CCatWnd::WrapLine(&dc, "ab cd", 0, width, FALSE, next), "ab cd");
    // A line that fits is taken whole and next moves to its end.
    EXPECT_EQ(next, 5);
    EXPECT_EQ(CCatWnd::WrapLine(&dc, "ab\r\ncd", 0, width, FALSE, next), "ab");
    // A CRLF ends the line, and next skips both characters: 2 + 2 = 4.
    EXPECT_EQ(next, 4);
    EXPECT_EQ(CCatWnd::WrapLine(&dc, "abcdef ghijklmnop", 0, width, FALSE, next), "abcdef");
    // A word that overflows breaks at the blank before it; next stays on that blank, index 6,
    // unlike a CRLF, which is skipped.
    EXPECT_EQ(next, 6);
    // With the last-line flag the text is cut and ends in three dots, the whole still within the
    // width, and next still moves on.
    const CString last = CCatWnd::WrapLine(&dc, "abcdefghijklmnopqrst", 0, width, TRUE, next);
    EXPECT_EQ(last.Right(3), "...");
    EXPECT_LE(dc.GetTextExtent(last).cx, width);
    EXPECT_GT(next, 0);
}

TEST_F(CatManagerTest, PastedTextBecomesAnEntryNamedByItsStartAndIsSaved)
{
    CCatManager& manager = MakeManager();
    const std::string path = SavedCatalogue("text.cat", {"A"});
    manager.OpenCatalogue(path.c_str());
    // The text runs to 100 characters with a tab at index 3.
    std::string text = "one\ttwo";
    text.resize(100, 'x');
    COleDataSource source;
    // The appended '\0' ends the CF_TEXT block so its reader finds the end of the string.
    source.CacheGlobalData(CF_TEXT, GlobalBlock(text + '\0'));
    COleDataObject data;
    data.AttachSource(source.MakeClipSource());
    // Inserting at 1 puts the entry after A and selects it; the insert also saves the catalogue to
    // its file, as the reload shows.
    ASSERT_TRUE(manager.GetWindow()->InsertData(&data, 1));
    EXPECT_EQ(manager.GetWindow()->GetSelection(), 1);

    CCatalogue saved;
    ASSERT_EQ(saved.Load(path.c_str()), 0);
    ASSERT_EQ(saved.GetCount(), 2);
    // The name is the text's start with the tab turned into a blank, cut at 64 characters: "one
    // two" is 7, plus 57 x's.
    EXPECT_EQ(std::string(saved.GetEntry(1)->GetName()), "one two" + std::string(57, 'x'));
    EXPECT_EQ(saved.GetEntry(1)->GetFormatId(0), CF_TEXT);

    COleDataSource other;
    // A registered format the window has no use for is refused and adds nothing.
    other.CacheGlobalData(static_cast<CLIPFORMAT>(RegisterClipboardFormatA("Vantrel Unknown")), GlobalBlock("?"));
    COleDataObject unusable;
    unusable.AttachSource(other.MakeClipSource());
    EXPECT_FALSE(manager.GetWindow()->InsertData(&unusable, 0));
    EXPECT_EQ(manager.GetActiveCatalogue()->GetCount(), 2);
}

TEST_F(CatManagerTest, DraggingAnEntryWithinTheWindowMovesIt)
{
    CCatManager& manager = MakeManager();
    const std::string path = SavedCatalogue("drag.cat", {"A", "B", "C"});
    manager.OpenCatalogue(path.c_str());
    CCatWnd& window = *manager.GetWindow();
    // One column lines the cells up, so the drop point follows from the last cell alone.
    window.SetViewMode(CCatWnd::NamesOnly);
    const CRect first = window.GetItemRect(0, CCatWnd::NamePart);
    const CRect last = window.GetItemRect(2, CCatWnd::WholeCell);
    // Dropping on the bottom edge of C's cell puts A after C.
    POINT drop{last.left + 5, last.bottom - 1};
    window.ClientToScreen(&drop);
    // The drop is queued before the button press because the drag, once the move below starts it,
    // takes its drop from the hook.
    OleTestHook::QueueDrop(drop, 0);
    window.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(first.left + 5, first.top + 2));
    // Moving 10 pixels with the button held starts the drag.
    window.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(first.left + 5, first.top + 12));
    window.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(first.left + 5, first.top + 12));
    // The move is made in memory, the selection follows A to index 2, and the file is saved as
    // well.
    EXPECT_EQ(Order(*manager.GetActiveCatalogue()), "B C A ");
    EXPECT_EQ(window.GetSelection(), 2);
    CCatalogue saved;
    ASSERT_EQ(saved.Load(path.c_str()), 0);
    EXPECT_EQ(Order(saved), "B C A ");
}

TEST_F(CatManagerTest, ALockedCatalogueRefusesEveryChange)
{
    CCatManager& manager = MakeManager();
    const std::string path = SavedCatalogue("locked.cat", {"A"});
    manager.OpenCatalogue(path.c_str());
    // LockCatalogue and UnlockCatalogue return 0 on success.
    ASSERT_EQ(manager.LockCatalogue(0), 0);
    EXPECT_TRUE(manager.IsCatalogueLocked(0));
    CCatWnd& window = *manager.GetWindow();
    window.SelectItem(0);

    COleDataSource source;
    source.CacheGlobalData(CF_TEXT, GlobalBlock("new"));
    COleDataObject data;
    data.AttachSource(source.MakeClipSource());
    // While locked the window refuses pasted data, a drag over it offers no drop effect, and the
    // Remove command's update handler sets its enabled state.
    EXPECT_FALSE(window.InsertData(&data, 0));
    EXPECT_EQ(window.OnDragOver(&data, 0, CPoint(1, 1)), DROPEFFECT_NONE);
    CCmdUI remove;
    remove.m_nID = CCatWnd::CmdRemove;
    remove.DoUpdate(&window, FALSE);
    EXPECT_TRUE(remove.m_bEnableChanged);
    EXPECT_FALSE(window.CanChange());
    CCatalogueRequest ask;
    // The request reports 0 for a locked catalogue and 1 once it is unlocked; built with a data
    // source, it adds that source's text to the end of the active catalogue.
    ask.DoUpdate(&manager, FALSE);
    EXPECT_EQ(ask.m_nIndex, 0u);

    ASSERT_EQ(manager.UnlockCatalogue(0), 0);
    CCatalogueRequest askAgain;
    askAgain.DoUpdate(&manager, FALSE);
    EXPECT_EQ(askAgain.m_nIndex, 1u);
    CCatalogueRequest add(&source);
    add.DoUpdate(&manager, FALSE);
    EXPECT_EQ(Order(*manager.GetActiveCatalogue()), "A new ");
}

TEST_F(CatManagerTest, AChangeThatCannotBeSavedIsUndone)
{
    CCatManager& manager = MakeManager();
    const std::string path = SavedCatalogue("gone.cat", {"A", "B"});
    manager.OpenCatalogue(path.c_str());
    // Pointing the catalogue at a folder that does not exist makes the save after the removal
    // fail.
    manager.GetActiveCatalogue()->SetPath(m_folder.File("missing/gone.cat").c_str());
    CCatWnd& window = *manager.GetWindow();
    window.SelectItem(0);
    // The cancelled file dialog answers the prompt for a new place, so the removal is undone and
    // both entries stay.
    UiTestHook::QueueFileDialogAnswer("");
    window.SendMessage(WM_COMMAND, CCatWnd::CmdRemove);
    EXPECT_EQ(Order(*manager.GetActiveCatalogue()), "A B ");
    // The window is still bound to whatever catalogue is active after the undo.
    EXPECT_EQ(window.GetCatalogue(), manager.GetActiveCatalogue());
}

TEST_F(CatManagerTest, TheOpenListKeepsCataloguesOfTheFolderRelative)
{
    const std::string inside = SavedCatalogue("inside.cat", {"A"});
    TempFolder elsewhere;
    CCatalogue outsideCatalogue;
    outsideCatalogue.SetPath(elsewhere.File("outside.cat").c_str());
    // outside.cat lives in a second temporary folder so its path cannot be made relative to the
    // catalogue folder.
    ASSERT_EQ(outsideCatalogue.Save(0), 0);
    {
        CCatManager& manager = MakeManager();
        manager.OpenCatalogue(inside.c_str());
        manager.OpenCatalogue(elsewhere.File("outside.cat").c_str());
        manager.OpenCatalogue(inside.c_str());
        // Opening a file that is already open activates it: the count stays 2 and index 0 becomes
        // active.
        EXPECT_EQ(manager.GetCount(), 2) << "an open catalogue is activated, not opened again";
        EXPECT_EQ(manager.GetActiveIndex(), 0);
    }
    // Destroying the manager writes Current.bak.
    m_manager.reset();
    std::ifstream in(m_folder.File("Current.bak"));
    std::string list((std::istreambuf_iterator<char>(in)), {});
    // A catalogue in the catalogue folder is written as a relative path starting with ".\", one
    // elsewhere in full, one per line.
    EXPECT_EQ(list, ".\\inside.cat\n" + elsewhere.File("outside.cat") + "\n");

    // A whitespace-only line and a file that does not exist are appended; the blank line is
    // skipped, and the missing file is reported once in a message box answered with OK.
    const std::string withBlankAndMissing = list + " \t\nno.cat\n";
    WriteFileBytes(m_folder.File("Current.bak"), Bytes(withBlankAndMissing.begin(), withBlankAndMissing.end()));
    UiTestHook::QueueMessageBoxAnswer(IDOK);
    CCatManager& again = MakeManager();
    ASSERT_EQ(again.GetCount(), 2);
    // Relative entries are read back as full paths in the catalogue folder.
    EXPECT_EQ(std::string(again.GetCatalogue(0)->GetPath()), inside);
    EXPECT_EQ(std::string(again.GetCatalogue(1)->GetPath()), elsewhere.File("outside.cat"));
}

TEST_F(CatManagerTest, ClosingTheOnlyCatalogueLeavesAnUntitledOne)
{
    CCatManager& manager = MakeManager();
    manager.OpenCatalogue(SavedCatalogue("only.cat", {"A"}).c_str());
    ASSERT_FALSE(manager.IsUntitled(0));
    // Closing the last catalogue replaces it with a new untitled one, so the window always has a
    // catalogue to show.
    manager.SendMessage(WM_COMMAND, CCatManager::CmdClose);
    ASSERT_EQ(manager.GetCount(), 1);
    EXPECT_TRUE(manager.IsUntitled(0));
    EXPECT_EQ(manager.GetName(0), "New Catalog");
    EXPECT_EQ(manager.GetWindow()->GetCatalogue(), manager.GetActiveCatalogue());
}

TEST_F(CatManagerTest, ACatalogueThatCannotBeOpenedIsReportedAndSkipped)
{
    CCatManager& manager = MakeManager();
    WriteFileBytes(m_folder.File("bad.cat"), {1, 2, 3});
    UiTestHook::QueueMessageBoxAnswer(IDOK);
    // An unreadable file is reported in one message box, which uses the queued answer, and the
    // untitled catalogue stays.
    EXPECT_FALSE(manager.OpenCatalogue(m_folder.File("bad.cat").c_str()));
    EXPECT_EQ(UiTestHook::PendingMessageBoxAnswers(), 0);
    EXPECT_EQ(manager.GetCount(), 1);
    EXPECT_TRUE(manager.IsUntitled(0));

    UiTestHook::QueueFileDialogAnswer(m_folder.File("bad.cat"));
    UiTestHook::QueueMessageBoxAnswer(IDOK);
    // With no path the manager asks through a file dialog; a chosen file that cannot be read goes
    // through the same report.
    EXPECT_FALSE(manager.OpenCatalogue(nullptr));
    EXPECT_EQ(UiTestHook::PendingMessageBoxAnswers(), 0) << "a chosen file that cannot be read is reported";
    UiTestHook::QueueFileDialogAnswer("");
    UiTestHook::QueueMessageBoxAnswer(IDOK);
    EXPECT_FALSE(manager.OpenCatalogue(nullptr));
    // The queued answer left over shows that no box appeared for the cancelled dialog.
    EXPECT_EQ(UiTestHook::PendingMessageBoxAnswers(), 1) << "a cancelled dialog says nothing";
    EXPECT_EQ(manager.GetCount(), 1);
}

} // namespace

namespace {

TEST_F(CatManagerTest, ASecondClickOnTheSelectedNameRenamesTheEntry)
{
    CCatManager& manager = MakeManager();
    const std::string path = SavedCatalogue("rename.cat", {"Old", "Other"});
    manager.OpenCatalogue(path.c_str());
    CCatWnd& window = *manager.GetWindow();
    const CRect name = window.GetItemRect(0, CCatWnd::NamePart);
    const LPARAM at = MAKELPARAM(name.CenterPoint().x, name.CenterPoint().y);
    window.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    window.SendMessage(WM_LBUTTONUP, 0, at);
    EXPECT_EQ(window.GetSelection(), 0);
    EXPECT_FALSE(window.IsRenaming()) << "a first click only selects";
    window.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    window.SendMessage(WM_LBUTTONUP, 0, at);
    // The second click on the already selected name opens an edit box, MultiLineEditId, over it.
    ASSERT_TRUE(window.IsRenaming());
    CWnd* edit = window.GetDlgItem(CCatWnd::MultiLineEditId);
    ASSERT_NE(edit, nullptr);
    edit->SetWindowText("  New name ");
    // Return commits the text with its outer blanks trimmed and saves the catalogue at once.
    edit->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_FALSE(window.IsRenaming());
    CCatalogue saved;
    ASSERT_EQ(saved.Load(path.c_str()), 0);
    EXPECT_EQ(Order(saved), "New name Other ");

    window.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    window.SendMessage(WM_LBUTTONUP, 0, at);
    ASSERT_TRUE(window.IsRenaming());
    edit->SetWindowText("Dropped");
    // Escape closes the editor and keeps the previous name.
    edit->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(Order(*manager.GetActiveCatalogue()), "New name Other ") << "Escape keeps the name";
}

// The second click of a slow double click on a selected name lands in the editor it opened.
TEST_F(CatManagerTest, TheClickAfterTheOneThatOpensTheRenameKeepsTheNameSelected)
{
    CCatManager& manager = MakeManager();
    manager.OpenCatalogue(SavedCatalogue("select.cat", {"Frame1"}).c_str());
    CCatWnd& window = *manager.GetWindow();
    // Selecting first makes the single click below the second one, which opens the editor.
    window.SelectItem(0);
    const CRect name = window.GetItemRect(0, CCatWnd::NamePart);
    const LPARAM at = MAKELPARAM(name.CenterPoint().x, name.CenterPoint().y);
    window.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    window.SendMessage(WM_LBUTTONUP, 0, at);
    ASSERT_TRUE(window.IsRenaming());
    auto* edit = static_cast<CEdit*>(window.GetDlgItem(CCatWnd::MultiLineEditId));
    ASSERT_NE(edit, nullptr);
    // Coordinates are in the editor's own client area, so this click lands inside it.
    edit->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(name.Width() / 2, 4));
    edit->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(name.Width() / 2, 4));
    int from = -1, to = -1;
    edit->GetSel(from, to);
    EXPECT_EQ(from, 0);
    // The whole name, 6 characters, stays selected, so the characters typed next replace it.
    EXPECT_EQ(to, 6);
    for (const char c : std::string("Box"))
        edit->SendMessage(WM_CHAR, static_cast<WPARAM>(c), 0);
    CString text;
    edit->GetWindowText(text);
    EXPECT_STREQ(text, "Box");
}

// Headers drawn into a small picture: the active one raised, its name in the middle; a
// narrow one shows neither name nor state icon.
TEST_F(CatManagerTest, AHeaderShowsItsNameOnlyWhenWideEnough)
{
    CCatManager& manager = MakeManager();
    manager.OpenCatalogue(SavedCatalogue("wide.cat", {"A"}).c_str());
    const int h = manager.GetHeaderHeight();
    for (const int width : {120, 40}) {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CBitmap bitmap;
        // 32 bits per pixel lets GetPixel be compared with the exact system colours.
        bitmap.CreateBitmap(width, h, 1, 32, nullptr);
        CBitmap* old = dc.SelectObject(&bitmap);
        manager.DrawHeader(&dc, 0, 0, width, h, 0);
        int textPixels = 0;
        // The scan keeps 20 pixels from the left and 18 from the right; at width 40 it covers only
        // x 20 and 21.
        for (int x = 20; x < width - 18; ++x)
            for (int y = 2; y < h - 2; ++y)
                textPixels += dc.GetPixel(x, y) == GetSysColor(COLOR_BTNTEXT);
        EXPECT_EQ(dc.GetPixel(0, 0), GetSysColor(COLOR_BTNHIGHLIGHT)) << "raised: light on top and left";
        EXPECT_EQ(dc.GetPixel(width - 1, h - 1), GetSysColor(COLOR_BTNSHADOW));
        // Only a header at least 41 pixels wide draws its name.
        if (width >= 41)
            EXPECT_GT(textPixels, 0) << width;
        else
            EXPECT_EQ(textPixels, 0) << width;
        dc.SelectObject(old);
    }
}

} // namespace
