// The customizable tool bar: what its customize dialog offers, adding, removing, moving and
// resetting buttons, the record it keeps in the profile, and the child windows a cool combo
// bar keeps over their buttons.
#include "PictureKit.h"
#include "showcase/BarsShowcase.h"

#include "controls/CustToolBar.h"
#include "controls/ToolBarState.h"
#include "platform/core/StringTable.h"
#include "platform/ui/ToolBarCustomizeDlg.h"
#include "platform/ui/WinApp.h"

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// Commands get their strings in SetUpTestSuite. IDC_BAR is the bar's control id.
constexpr UINT kNew = 9801, kOpen = 9802, kSave = 9803, kPrint = 9804, IDC_BAR = 77;
constexpr UINT kStroke = 9805, kErase = 9806;
// Profile section where the bar keeps its "Buttons" value.
constexpr LPCTSTR kKey = "Bars\\Drawing";

using bars_showcase::Offer;

class CustToolBarTest : public UiTest {
protected:
    static void SetUpTestSuite()
    {
        UiTest::SetUpTestSuite();
        RegisterStringResource(kNew, "Makes a document\nNew\nNew Page");
        RegisterStringResource(kOpen, "Opens a document\nOpen");
        // The trailing newline leaves an empty third part, so the text falls back to "Save".
        RegisterStringResource(kSave, "Saves the document\nSave\n");
        // A string with a single part gives an empty button text.
        RegisterStringResource(kPrint, "Prints");
        RegisterStringResource(kStroke, "<Draws strokes\nStroke>");
        RegisterStringResource(kErase, "<Erases strokes\nEraser\nRubber>");
    }
    void SetUp() override
    {
        UiTest::SetUp();
        // Each process gets its own temporary folder, and XDG_CONFIG_HOME points there before the
        // application is made. TearDown removes the folder.
        folder = std::filesystem::temp_directory_path() / ("vantrel-custbar-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
        app = new CWinApp("CustBarTest");
        app->SetRegistryKey("Tester");
        ASSERT_TRUE(parent.Open(RECT{0, 0, 400, 300}));
        parent.SetActiveWindow();
        // The fixture's bar starts as New, Open and offers the four-entry table.
        Make(bar);
    }
    void TearDown() override
    {
        // Only tests that called OpenDialog have a dialog window. It goes before the bar it was
        // built on.
        if (dialog.m_hWnd)
            dialog.DestroyWindow();
        bar.DestroyWindow();
        parent.DestroyWindow();
        delete app;
        std::filesystem::remove_all(folder);
        UiTest::TearDown();
    }
    void Make(CCustToolBar& made)
    {
        ASSERT_TRUE(made.Create(&parent, WS_CHILD | WS_VISIBLE | CBRS_TOP, IDC_BAR));
        const UINT ids[] = {kNew, kOpen};
        made.SetButtons(ids, 2);
        // Each offer pairs a command with bitmap index 0 to 3, in table order.
        made.SetButtonTable({Offer(kNew, 0), Offer(kOpen, 1), Offer(kSave, 2), Offer(kPrint, 3)});
        made.SetStateKey(kKey);
    }
    void OpenDialog() { ASSERT_TRUE(dialog.CreateIndirect(CToolBarCustomizeDlg::Template(), &parent)); }
    std::vector<UINT> Commands(const CCustToolBar& of) const
    {
        std::vector<UINT> ids;
        for (int i = 0; i < of.GetCount(); ++i)
            ids.push_back(of.GetItemID(i));
        return ids;
    }
    std::vector<std::string> Lines(UINT listId)
    {
        CListBox* list = static_cast<CListBox*>(dialog.GetDlgItem(static_cast<int>(listId)));
        std::vector<std::string> lines;
        for (int i = 0; i < list->GetCount(); ++i) {
            CString text;
            list->GetText(i, text);
            lines.emplace_back(text);
        }
        return lines;
    }
    void Hold(int vk, bool down)
    {
        // The key goes through the test hook and is pumped, so the Reset handler sees Ctrl's
        // state.
        down ? UiTestHook::KeyDown(vk) : UiTestHook::KeyUp(vk);
        UiTestHook::PumpPending();
    }

    std::filesystem::path folder;
    CWinApp* app = nullptr;
    RecordingWindow parent;
    CCustToolBar bar;
    // Bound to bar at construction. bar is declared earlier, so it is built first.
    CToolBarCustomizeDlg dialog{bar};
};

// A command string in angle brackets is one language key: its words are split, no bracket stays.
TEST_F(CustToolBarTest, ButtonTextIsTheThirdPartOfTheCommandStringElseTheSecond)
{
    struct Case {
        UINT command;
        const char* text;
    };
    // Command 9899 has no string, so its text is empty. A bracketed string keeps neither bracket.
    const Case cases[] = {{kNew, "New Page"}, {kOpen, "Open"}, {kSave, "Save"}, {kPrint, ""}, {9899, ""},
                          {kStroke, "Stroke"}, {kErase, "Rubber"}};
    for (const Case& c : cases)
        EXPECT_EQ(std::string(CCustToolBar::ButtonText(c.command)), c.text) << c.command;
}

TEST_F(CustToolBarTest, TheDialogOffersTheTableButtonsNotOnTheBar)
{
    OpenDialog();
    EXPECT_EQ(dialog.GetAvailableCount(), 4) << "asking ends at the first index beyond the table";
    // After "Separator" come the table buttons not on the bar. Print shows an empty line because
    // its string has no text part.
    EXPECT_EQ(Lines(CToolBarCustomizeDlg::kAvailableList), (std::vector<std::string>{"Separator", "Save", ""}));
    EXPECT_EQ(Lines(CToolBarCustomizeDlg::kCurrentList), (std::vector<std::string>{"New Page", "Open"}));
}

// A double-click on a row of the bar's list takes that button off; one below the rows takes none,
// whichever row is selected.
TEST_F(CustToolBarTest, ADoubleClickRemovesTheRowsButtonAndBelowTheRowsNone)
{
    OpenDialog();
    CListBox* current = static_cast<CListBox*>(dialog.GetDlgItem(static_cast<int>(CToolBarCustomizeDlg::kCurrentList)));
    CRect row;
    current->GetItemRect(1, &row);
    current->SetCurSel(1);
    // Row 1 is the last row, so two row heights below its bottom hits no row, even with row 1
    // selected.
    UiTestHook::DoubleClick(current->m_hWnd, CPoint(row.left + 5, row.bottom + 2 * row.Height()));
    EXPECT_EQ(Commands(bar), (std::vector<UINT>{kNew, kOpen}));
    UiTestHook::DoubleClick(current->m_hWnd, CPoint(row.left + 5, row.CenterPoint().y));
    EXPECT_EQ(Commands(bar), (std::vector<UINT>{kNew}));
}

TEST_F(CustToolBarTest, AddRemoveAndMoveChangeTheBarAndTheKeptRecord)
{
    OpenDialog();
    // The first argument is a table index (2 is Save) and the second is a bar position.
    ASSERT_TRUE(dialog.AddButton(2, 1));
    EXPECT_EQ(Commands(bar), (std::vector<UINT>{kNew, kSave, kOpen}));
    // An index of -1 adds a separator.
    ASSERT_TRUE(dialog.AddButton(-1, 3));
    EXPECT_EQ(Commands(bar), (std::vector<UINT>{kNew, kSave, kOpen, ID_SEPARATOR}));
    EXPECT_TRUE(bar.GetButtonStyle(3) & TBBS_SEPARATOR);
    ASSERT_TRUE(dialog.RemoveButton(0));
    // Removing New leaves Save, Open, separator; moving Open to position 0 gives Open, Save,
    // separator.
    ASSERT_TRUE(dialog.MoveButton(1, 0));
    EXPECT_EQ(Commands(bar), (std::vector<UINT>{kOpen, kSave, ID_SEPARATOR}));
    // Rejected: a negative target, a target equal to the count of 3, removing index 5, and table
    // index 7 in a table of four.
    EXPECT_FALSE(dialog.MoveButton(0, -1));
    EXPECT_FALSE(dialog.MoveButton(2, 3));
    EXPECT_FALSE(dialog.RemoveButton(5));
    EXPECT_FALSE(dialog.AddButton(7, 0));
    EXPECT_EQ(Lines(CToolBarCustomizeDlg::kCurrentList), (std::vector<std::string>{"Open", "Save", "Separator"}));
    // Destroyed here, so TearDown skips it.
    dialog.DestroyWindow();

    // A new application reads the kept buttons back into a new bar.
    delete app;
    // A new application with the same name and key reads the same profile.
    app = new CWinApp("CustBarTest");
    app->SetRegistryKey("Tester");
    CCustToolBar again;
    Make(again);
    // Replaces the opening buttons that Make just set.
    ASSERT_TRUE(again.RestoreState(kKey));
    EXPECT_EQ(Commands(again), (std::vector<UINT>{kOpen, kSave, ID_SEPARATOR}));
    again.DestroyWindow();
}

TEST_F(CustToolBarTest, ResetGoesBackToTheOpeningButtonsOrWithCtrlToTheWholeTable)
{
    struct Case {
        bool ctrl;
        std::vector<UINT> after;
    };
    // Ctrl+Reset gives every table button, in table order.
    const Case cases[] = {{false, {kNew, kOpen}}, {true, {kNew, kOpen, kSave, kPrint}}};
    for (const Case& c : cases) {
        const UINT ids[] = {kNew, kOpen};
        // The bar is shared across cases, so each case restores the opening set.
        bar.SetButtons(ids, 2);
        OpenDialog();
        dialog.RemoveButton(0);
        // The bar differs from both reset targets before Reset is pressed.
        dialog.AddButton(3, 0);
        Hold(VK_CONTROL, c.ctrl);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CToolBarCustomizeDlg::kReset, BN_CLICKED));
        // Released before checking, so the next case starts without Ctrl.
        Hold(VK_CONTROL, false);
        EXPECT_EQ(Commands(bar), c.after) << "ctrl " << c.ctrl;
        std::vector<TBBUTTON> kept;
        LPBYTE data = nullptr;
        UINT size = 0;
        ASSERT_TRUE(app->GetProfileBinary(kKey, "Buttons", &data, &size));
        ASSERT_TRUE(DecodeToolBarButtons(data, size, kept));
        // GetProfileBinary allocates the buffer, and the caller frees it with delete[].
        delete[] data;
        EXPECT_EQ(kept.size(), c.after.size()) << "a reset is kept like any change";
        dialog.DestroyWindow();
    }
}

TEST_F(CustToolBarTest, HelpSaysItIsNotThere)
{
    OpenDialog();
    // Queued before the click, so the message box returns at once.
    UiTestHook::QueueMessageBoxAnswer(IDOK);
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CToolBarCustomizeDlg::kHelp, BN_CLICKED));
    EXPECT_EQ(UiTestHook::LastMessageBoxText(), "Help not implemented!");
}

TEST_F(CustToolBarTest, AButtonRecordCarriesItsStateAndComesBackTheSame)
{
    bar.SetButtonStyle(1, bar.GetButtonStyle(1) | TBBS_DISABLED | TBBS_CHECKED);
    TBBUTTON b{};
    ASSERT_TRUE(bar.GetButton(1, &b));
    EXPECT_EQ(b.idCommand, static_cast<int>(kOpen));
    EXPECT_EQ(b.iBitmap, 1);
    // Only the checked bit shows: disabling clears the enabled bit.
    EXPECT_EQ(b.fsState, TBSTATE_CHECKED) << "disabled: the enabled bit is clear";
    // The bar holds only two buttons.
    EXPECT_FALSE(bar.GetButton(2, &b));
    ASSERT_TRUE(bar.GetButton(1, &b));
    ASSERT_TRUE(bar.InsertButton(0, b));
    // Inserting at 0 pushes the old button 1 to index 2, and the copy carries its styles.
    EXPECT_EQ(bar.GetButtonStyle(0), bar.GetButtonStyle(2));
    // Index 4 lies beyond the three buttons.
    EXPECT_FALSE(bar.InsertButton(4, b));
}

// count 2; then per button: bitmap, command, state, style, two zero bytes, data, string.
const BYTE kTwoButtons[] = {
    0x02, 0x00, 0x00, 0x00,                                                  // count
    0x01, 0x00, 0x00, 0x00, 0x5A, 0x26, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00,  // 1, 9818, enabled, button
    0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF,                          // data 0, string -1
    0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00,  // 8, 0, no state, separator
    0x07, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,                          // data 7, string 0
};

TEST_F(CustToolBarTest, TheKeptRecordIsByteExact)
{
    TBBUTTON first = Offer(9818, 1);
    TBBUTTON separator{};
    separator.iBitmap = 8;
    separator.fsStyle = TBSTYLE_SEP;
    separator.dwData = 7;
    const std::vector<BYTE> written = EncodeToolBarButtons({first, separator});
    // Writing must match kTwoButtons byte for byte.
    EXPECT_EQ(written, std::vector<BYTE>(std::begin(kTwoButtons), std::end(kTwoButtons)));
    std::vector<TBBUTTON> read;
    ASSERT_TRUE(DecodeToolBarButtons(kTwoButtons, sizeof kTwoButtons, read));
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].idCommand, 9818);
    EXPECT_EQ(read[0].iString, -1);
    EXPECT_EQ(read[1].fsStyle, TBSTYLE_SEP);
    EXPECT_EQ(read[1].dwData, 7u);
}

TEST_F(CustToolBarTest, ADamagedOrForeignRecordLeavesTheBarAsItIs)
{
    std::vector<BYTE> padded(std::begin(kTwoButtons), std::end(kTwoButtons));
    // Byte 14 follows the count, bitmap and command (4 bytes each) plus state and style, so it is
    // the first padding byte.
    padded[14] = 1;
    std::vector<BYTE> huge = {0x01, 0x01, 0x00, 0x00};
    // Room for 257 records of 20 bytes after the count, so the length alone does not reject it;
    // the over-256 count must.
    huge.resize(4 + 20 * 257);
    // Command 9850 is not in the table. kPrint is.
    const std::vector<BYTE> foreign = EncodeToolBarButtons({Offer(9850, 0)});
    const std::vector<BYTE> known = EncodeToolBarButtons({Offer(kPrint, 3)});
    struct Case {
        const char* what;
        std::vector<BYTE> bytes;
        bool restores;
    };
    const std::vector<Case> cases = {
        {"empty", {}, false},
        {"count only", {0x02, 0x00}, false},
        {"cut short", std::vector<BYTE>(std::begin(kTwoButtons), std::end(kTwoButtons) - 1), false},
        {"one byte too many", [] { std::vector<BYTE> b(std::begin(kTwoButtons), std::end(kTwoButtons)); b.push_back(0); return b; }(), false},
        {"padding set", padded, false},
        {"more than 256", huge, false},
        {"a command the table lacks", foreign, false},
        {"a table command", known, true},
    };
    for (const Case& c : cases) {
        const UINT ids[] = {kNew, kOpen};
        bar.SetButtons(ids, 2);
        // A non-null pointer is still handed over for the empty record, with size 0.
        BYTE none = 0;
        app->WriteProfileBinary(kKey, "Buttons", c.bytes.empty() ? &none : const_cast<BYTE*>(c.bytes.data()),
                                static_cast<UINT>(c.bytes.size()));
        EXPECT_EQ(bar.RestoreState(kKey), c.restores) << c.what;
        // Every rejected record leaves New, Open in place. The accepted one leaves only Print.
        const std::vector<UINT> expected = c.restores ? std::vector<UINT>{kPrint} : std::vector<UINT>{kNew, kOpen};
        EXPECT_EQ(Commands(bar), expected) << c.what;
    }
    EXPECT_FALSE(bar.RestoreState("")) << "an empty key keeps nothing";
}

TEST_F(CustToolBarTest, ACoolComboBarKeepsChildrenOverTheirButtons)
{
    CCoolComboBar cool;
    ASSERT_TRUE(cool.Create(&parent, WS_CHILD | WS_VISIBLE | CBRS_TOP, IDC_BAR + 1));
    // With a separator at index 1, Open is item 2.
    const UINT ids[] = {kNew, ID_SEPARATOR, kOpen};
    cool.SetButtons(ids, 3);
    CWnd over, stray;
    // Its id equals the Open button's command. Stray's id 4242 matches no button.
    ASSERT_TRUE(over.Create(AfxRegisterWndClass(0), "", WS_CHILD, CRect(0, 0, 20, 10), &cool, kOpen));
    ASSERT_TRUE(stray.Create(AfxRegisterWndClass(0), "", WS_CHILD, CRect(1, 2, 21, 12), &cool, 4242));
    NMTOOLBAR info{};
    // The toolbar-change notification is what makes the bar place its children.
    cool.NotifyParent(TBN_TOOLBARCHANGE, info);
    CRect button, placed, left;
    cool.GetItemRect(2, &button);
    over.GetWindowRect(&placed);
    cool.ScreenToClient(&placed);
    EXPECT_EQ(placed, CRect(button.TopLeft(), CSize(20, 10))) << "moved to the button, size kept";
    EXPECT_TRUE(over.IsWindowVisible());
    stray.GetWindowRect(&left);
    cool.ScreenToClient(&left);
    EXPECT_EQ(left, CRect(1, 2, 21, 12));
    // A child with no matching button keeps its place and is hidden.
    EXPECT_FALSE(stray.IsWindowVisible());
    over.DestroyWindow();
    stray.DestroyWindow();
    cool.DestroyWindow();
}

} // namespace
