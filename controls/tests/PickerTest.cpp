// The drop-down picker button and its popup: stepping on clicks, choices and their
// notifications, keyboard navigation, placement and command cells.
#include "PictureKit.h"

#include "controls/CoolCombo.h"
#include "res/ProgramResources.h"
#include "platform/core/StringTable.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/ControlBar.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/Resources.h"
#include "platform/ui/WinApp.h"

#include <utility>

namespace {

// The child id the picker is created with under the owner window.
constexpr UINT IDC_PICKER = 41;

// Records the picker records it is sent as (code, value).
class PickerOwner : public RecordingWindow {
public:
    // One entry per notification, in the order they arrived. The record's value is narrowed to
    // int.
    std::vector<std::pair<UINT, int>> notes;

protected:
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* result) override
    {
        // Every WM_NOTIFY that reaches the owner is read as an NMCOOLCOMBO record; the only child
        // that sends notifications here is the picker.
        auto* record = reinterpret_cast<NMCOOLCOMBO*>(lParam);
        notes.emplace_back(record->hdr.code, static_cast<int>(record->value));
        *result = 0;
        // Returning TRUE with a result of 0 marks the notification as handled, so it is not passed
        // on to the base window.
        return TRUE;
    }
};

class PickerTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // Only the owner is opened here. Each test calls Make itself, so it can choose the
        // picker's rectangle.
        ASSERT_TRUE(owner.Open());
    }
    void TearDown() override
    {
        // The picker is destroyed before its parent, the owner.
        picker.DestroyWindow();
        owner.DestroyWindow();
        UiTest::TearDown();
    }
    void Make(CRect rect = CRect(10, 10, 70, 32))
    {
        // SS_NOTIFY lets the static control receive the mouse messages the tests send, and
        // SS_OWNERDRAW leaves the drawing to the picker.
        ASSERT_TRUE(picker.Create("", WS_CHILD | WS_VISIBLE | SS_OWNERDRAW | SS_NOTIFY, rect, &owner, IDC_PICKER));
    }
    void Click(CPoint client)
    {
        // A button-down followed by a button-up at the same client point makes one click on the
        // main part or the arrow.
        picker.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.x, client.y));
        picker.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(client.x, client.y));
    }
    CCoolComboPopup* Open()
    {
        CRect arrow = picker.GetArrowRect();
        // Only a button-down on the arrow's centre is sent; the popup opens on it. GetPopup gives
        // null if nothing opened.
        picker.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(arrow.CenterPoint().x, arrow.CenterPoint().y));
        return picker.GetPopup();
    }
    // Keys go straight to the popup window, not through the picker.
    void Key(CCoolComboPopup* popup, UINT key) { popup->SendMessage(WM_KEYDOWN, key); }

    PickerOwner owner;
    CCoolCombo picker;
};

TEST_F(PickerTest, ArrowTakesItsShareOfTheButton)
{
    Make(CRect(10, 10, 70, 32)); // 60 x 22: min((44 - 4) / 3, 58 / 3) = 13
    EXPECT_EQ(picker.GetArrowRect(), CRect(47, 0, 60, 22));
    // The main part takes what the arrow leaves: 60 - 13 = 47 pixels.
    EXPECT_EQ(picker.GetMainRect(), CRect(0, 0, 47, 22));
}

TEST_F(PickerTest, MainPartClicksCycleThroughCellsAndTheExtraEntry)
{
    Make();
    picker.SetExtraText("More");
    // With extra text set, the cells run 0 to 19 and the extra entry comes after cell 19. Starting
    // from 17, five clicks give 18, 19, CC_EXTRA, then wrap to 0 and 1.
    picker.SetCurSel(17);
    std::vector<int> seen;
    for (int i = 0; i < 5; ++i) {
        Click(picker.GetMainRect().CenterPoint());
        seen.push_back(picker.GetCurSel());
    }
    EXPECT_EQ(seen, (std::vector<int>{18, 19, CC_EXTRA, 0, 1}));
    ASSERT_EQ(owner.notes.size(), 5u);
    // Each click sends one notification. Stepping onto the extra entry sends CCN_EXTRA, and
    // wrapping to cell 0 sends CCN_SELECT with value 0.
    EXPECT_EQ(owner.notes[2], std::make_pair(CCN_EXTRA, 0));
    EXPECT_EQ(owner.notes[3], std::make_pair(CCN_SELECT, 0));
}

TEST_F(PickerTest, WithoutExtraTheLastCellWrapsAndUnsetDoesNothing)
{
    Make();
    Click(picker.GetMainRect().CenterPoint());
    // With no selection yet, CC_UNSET, a click on the main part leaves the selection unset.
    EXPECT_EQ(picker.GetCurSel(), CC_UNSET);
    picker.SetCurSel(19);
    Click(picker.GetMainRect().CenterPoint());
    // Without extra text, a click on cell 19 wraps straight to cell 0.
    EXPECT_EQ(picker.GetCurSel(), 0);
}

TEST_F(PickerTest, KeyboardNavigationFollowsTheGridTextAndExtraEntries)
{
    // 10 cells in 4 columns (rows 0-3, 4-7, 8-9), two text entries, an extra entry.
    struct Case {
        int hot;
        UINT key;
        bool extra;
        int texts;
        int next;
    } cases[] = {
        {CC_NONE, VK_DOWN, true, 2, 0},    {1, VK_DOWN, true, 2, 5},     {6, VK_DOWN, true, 2, 1000},
        {6, VK_DOWN, true, 0, CC_EXTRA},   {6, VK_DOWN, false, 0, 0},    {1001, VK_DOWN, true, 2, CC_EXTRA},
        {1001, VK_DOWN, false, 2, 0},      {1000, VK_DOWN, true, 2, 1001}, {CC_EXTRA, VK_UP, true, 2, 1001},
        {CC_NONE, VK_UP, false, 0, 8},     {1000, VK_UP, true, 2, 8},    {1001, VK_UP, true, 2, 1000},
        {5, VK_UP, true, 2, 1},            {1, VK_UP, true, 2, CC_EXTRA}, {1, VK_UP, false, 2, 1001},
        {1, VK_UP, false, 0, 8},           {CC_NONE, VK_LEFT, true, 2, 1001}, {CC_NONE, VK_LEFT, true, 0, 9},
        {1000, VK_LEFT, true, 2, 9},       {4, VK_LEFT, true, 2, 3},     {0, VK_LEFT, true, 2, CC_EXTRA},
        {0, VK_LEFT, false, 0, 9},         {CC_EXTRA, VK_RIGHT, true, 2, 0}, {2, VK_RIGHT, true, 2, 3},
        {3, VK_RIGHT, true, 2, 4},         {9, VK_RIGHT, true, 2, 1000}, {9, VK_RIGHT, false, 0, 8},
        {1001, VK_RIGHT, false, 2, 0},     {5, VK_HOME, true, 2, 5},
    };
    // The arguments are hot, key, 10 cells, 4 columns, the count of text entries and the extra
    // flag; text entries are numbered 1000 and 1001. Worked case: VK_DOWN from cell 6 would pass
    // the last cell, so it moves to text 1000; with no texts it moves to CC_EXTRA, and with
    // neither it moves back to 0. VK_HOME leaves hot cell 5 as it is.
    for (const Case& c : cases)
        EXPECT_EQ(CCoolComboPopup::NextHot(c.hot, c.key, 10, 4, c.texts, c.extra), c.next)
            << "from " << c.hot << " key " << c.key << " extra " << c.extra << " texts " << c.texts;
}

TEST_F(PickerTest, ChoosingACellSelectsItClosesThePopupAndTellsTheOwner)
{
    Make();
    CCoolComboPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(picker.IsDropped());
    // From no hot cell, VK_DOWN goes to cell 0 and VK_RIGHT then goes to cell 1. Each move is
    // reported to the owner as a CCN_HOTCHANGED.
    Key(popup, VK_DOWN);  // cell 0
    Key(popup, VK_RIGHT); // cell 1
    Key(popup, VK_RETURN);
    // Pending events are run before the checks that the popup is closed and the picker is no
    // longer dropped.
    UiTestHook::PumpPending();
    EXPECT_EQ(picker.GetPopup(), nullptr);
    EXPECT_FALSE(picker.IsDropped());
    EXPECT_EQ(picker.GetCurSel(), 1);
    const std::vector<std::pair<UINT, int>> expected = {
        {CCN_OPENED, 0}, {CCN_HOTCHANGED, 0}, {CCN_HOTCHANGED, 1}, {CCN_SELECT, 1}, {CCN_CLOSED, 0}};
    // The full order is: opened, the two hot changes, the selection of cell 1, and then closed.
    EXPECT_EQ(owner.notes, expected);
}

TEST_F(PickerTest, EscapeCancelsAndTheArrowToggles)
{
    Make();
    CCoolComboPopup* popup = Open();
    Key(popup, VK_ESCAPE);
    EXPECT_EQ(picker.GetPopup(), nullptr);
    // Escape closes the popup at once, with no pumping. It reports CCN_CANCEL, immediately
    // followed by CCN_CLOSED.
    EXPECT_EQ(owner.notes.back(), std::make_pair(CCN_CLOSED, 0));
    EXPECT_EQ(owner.notes[owner.notes.size() - 2], std::make_pair(CCN_CANCEL, 0));
    // OpenPopup toggles the popup: the first call opens it and the second closes it.
    picker.OpenPopup();
    ASSERT_NE(picker.GetPopup(), nullptr);
    picker.OpenPopup(); // a second press closes it
    EXPECT_EQ(picker.GetPopup(), nullptr);
}

TEST_F(PickerTest, InvalidSelectionsOpenWithNothingSelected)
{
    Make();
    // With one text entry, 1000 names a real entry and 1001 does not. There is no extra text, so
    // CC_EXTRA matches nothing either.
    picker.AddTextEntry("Other");
    struct Case {
        int selection;
        int selected;
    } cases[] = {{1000, 1000}, {1001, CC_NONE}, {CC_EXTRA, CC_NONE}, {19, 19}, {20, CC_NONE}, {CC_UNSET, CC_UNSET}};
    for (const Case& c : cases) {
        picker.SetCurSel(c.selection);
        CCoolComboPopup* popup = Open();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->GetSelected(), c.selected) << c.selection;
        picker.ClosePopup();
    }
}

TEST_F(PickerTest, APopupThatWouldPassTheBottomOpensAboveTheButton)
{
    const int screenHeight = ::GetSystemMetrics(SM_CYSCREEN);
    // The owner's bottom edge is moved down to the screen's bottom edge, so there is no room below
    // the button for the popup.
    owner.SetWindowPos(nullptr, 0, screenHeight - 60, 300, 60, SWP_NOZORDER);
    Make(CRect(10, 20, 70, 42));
    CCoolComboPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    CRect button, placed;
    picker.GetWindowRect(&button);
    popup->GetWindowRect(&placed);
    // The popup is placed above instead, with its bottom one pixel above the button's top edge.
    EXPECT_EQ(placed.bottom, button.top - 1);
    EXPECT_LE(placed.bottom, screenHeight);
}

TEST_F(PickerTest, EscapeLeavesAFloatingPopupOpen)
{
    Make();
    picker.SetPopupTitle("Widths");
    CCoolComboPopup* popup = Open();
    // Once torn off, the popup floats. The picker no longer counts as dropped, but it still holds
    // the popup.
    popup->TearOff();
    EXPECT_TRUE(popup->IsFloating());
    EXPECT_FALSE(picker.IsDropped());
    EXPECT_EQ(picker.GetPopup(), popup);
    Key(popup, VK_ESCAPE);
    // Escape leaves a floating popup's window in place. Only WM_CLOSE releases it, and that sends
    // CCN_CLOSED.
    EXPECT_TRUE(::IsWindow(popup->GetSafeHwnd()));
    popup->SendMessage(WM_CLOSE);
    EXPECT_EQ(picker.GetPopup(), nullptr);
    EXPECT_EQ(owner.notes.back(), std::make_pair(CCN_CLOSED, 0));
}

// Command cells: enabled by the main window's update handlers; a separator never is.
class CommandFrame : public CWnd {
public:
    int issued = 0;
    // Only command 500 has an update handler, which enables it, and only 500 is counted when
    // issued. All other ids go to CWnd.
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override
    {
        if (id == 500 && code == CN_UPDATE_COMMAND_UI) {
            static_cast<CCmdUI*>(extra)->Enable(TRUE);
            return TRUE;
        }
        if (id == 500 && code == CN_COMMAND) {
            ++issued;
            return TRUE;
        }
        return CWnd::OnCmdMsg(id, code, extra, info);
    }
};

TEST_F(PickerTest, ChoosingASeparatorIssuesNothingButClosesThePopup)
{
    // The popup asks the application's main window about commands, so an application object is
    // made and its main window is pointed at this frame.
    CWinApp app("PickerTest");
    CommandFrame frame;
    ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    app.m_pMainWnd = &frame;
    Make();
    // Cell 0 is command 500, cell 1 is a separator (id 0), and cell 2 is 501, which no handler
    // enables.
    picker.m_commands = {500, 0, 501};
    CCoolComboPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsCellEnabled(0));
    EXPECT_FALSE(popup->IsCellEnabled(1)); // separator
    EXPECT_FALSE(popup->IsCellEnabled(2)); // no update handler
    EXPECT_TRUE(popup->IsCellEnabled(3));  // past the commands: a plain cell
    // Down goes to cell 0 and Right to cell 1, the separator. Return then closes the popup without
    // issuing a command.
    Key(popup, VK_DOWN);
    Key(popup, VK_RIGHT);
    Key(popup, VK_RETURN);
    EXPECT_EQ(picker.GetPopup(), nullptr);
    EXPECT_EQ(frame.issued, 0);

    popup = Open();
    // Cell 0 is enabled, so Return issues 500 once.
    Key(popup, VK_DOWN);
    Key(popup, VK_RETURN);
    EXPECT_EQ(frame.issued, 1);
    // The main window pointer is cleared before the frame is destroyed and the application object
    // goes out of scope.
    app.m_pMainWnd = nullptr;
    frame.DestroyWindow();
}

// The 60 x 22 button: main part 0..46, arrow 47..59; flat edges are one pixel wide.
TEST_F(PickerTest, FlatButtonShowsItsEdgesOnlyWhenHotPressedOrDropped)
{
    // The strip holds two 16-pixel images: image 0 is green and image 1 is purple. Neither uses
    // the magenta given as the mask colour below.
    RegisterBinaryResource(ResourceKind::Bitmap, 9401, MakeBmp(32, 16, [](int x, int) {
        return x < 16 ? RGB(0, 120, 0) : RGB(120, 0, 120);
    }));
    Make();
    ASSERT_TRUE(picker.SetImageList(9401, 16, RGB(255, 0, 255)));
    // With the selection image shown, selection 1 puts the purple image in the main part.
    picker.m_showSelectionImage = TRUE;
    picker.SetCurSel(1);
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE), light = ::GetSysColor(COLOR_3DHILIGHT),
                   shadow = ::GetSysColor(COLOR_BTNSHADOW);
    // The picker is invalidated and pending events are run before each read, so the pixel shows
    // the picker's current state.
    auto at = [&](int x, int y) {
        picker.Invalidate();
        UiTestHook::PumpPending();
        return UiTestHook::PixelAt(picker.GetSafeHwnd(), CPoint(x, y));
    };
    EXPECT_EQ(at(23, 11), RGB(120, 0, 120)); // the selected image, centred in the main part
    EXPECT_EQ(at(0, 0), face);               // resting: flat

    picker.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(20, 10)); // hot: raised
    EXPECT_TRUE(picker.IsHot());
    EXPECT_EQ(at(0, 0), light);
    EXPECT_EQ(at(46, 21), shadow);

    // While pressed, the top-left corner turns to shadow and the image moves one pixel to the
    // right and down, to (24, 12).
    picker.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 10)); // pressed inside: sunken
    EXPECT_EQ(at(0, 0), shadow);
    EXPECT_EQ(at(24, 12), RGB(120, 0, 120));
    // The release at x 200 falls outside the 60-pixel-wide button, so the selection stays at 1.
    picker.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(200, 10)); // released outside: no click
    EXPECT_EQ(picker.GetCurSel(), 1);

    picker.SetCurSel(0);
    EXPECT_EQ(at(23, 11), RGB(0, 120, 0));
    picker.EnableWindow(FALSE);
    // When disabled, the image is no longer drawn in its own green.
    EXPECT_NE(at(23, 11), RGB(0, 120, 0)); // embossed
}

TEST_F(PickerTest, CommandCellsShowTheirLabelsAndStatusPrompts)
{
    // The part before the newline is the status prompt. The rest, including its tab and shortcut,
    // is the cell's label.
    RegisterStringResource(500, "Draws a line\nLine\tCtrl+L");
    // One language key, so its words are split only once it is shown.
    RegisterStringResource(503, "<Draws strokes\nStroke>");
    RegisterProgramStrings();
    CWinApp app("PickerLabels");
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "Main"));
    CStatusBar status;
    ASSERT_TRUE(status.Create(frame));
    static const UINT panes[] = {ID_SEPARATOR};
    status.SetIndicators(panes, 1);
    app.m_pMainWnd = frame;
    Make();
    // A popup with no commands is opened first, to measure a plain cell's width for the comparison
    // below.
    CCoolComboPopup* plain = Open();
    const int plainWidth = plain->GetCellRect(0).Width();
    picker.ClosePopup();

    picker.m_commands = {500, 0, 503};
    CCoolComboPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetLabel(0), "Line\tCtrl+L");
    EXPECT_EQ(popup->GetLabel(2), "Stroke");
    // A cell with a label must be more than 20 pixels wider than a plain cell.
    EXPECT_GT(popup->GetCellRect(0).Width(), plainWidth + 20); // room for the label
    // Making cell 0 hot puts its prompt in the status bar. Escape then puts "Ready" back.
    Key(popup, VK_DOWN);
    CString text;
    status.GetWindowText(text);
    EXPECT_EQ(text, "Draws a line");
    Key(popup, VK_ESCAPE);
    status.GetWindowText(text);
    EXPECT_EQ(text, "Ready");
    app.m_pMainWnd = nullptr;
    frame->DestroyWindow();
}

} // namespace

// Each shortcut key of the command in the main window's table follows the label after a tab,
// modifiers in the order Alt, Ctrl, Shift; a character key shows as itself. The keys are drawn
// at the cell's right end.
TEST_F(PickerTest, CommandLabelsEndWithTheMainWindowsShortcutKeys)
{
    RegisterStringResource(500, "Draws a line\nLine");
    RegisterStringResource(501, "Erases\nErase");
    RegisterStringResource(502, "Fills\nFill");
    // Command 500 has two virtual-key shortcuts, 501 has one character key without FVIRTKEY, and
    // 502 has none.
    RegisterAcceleratorResource(9402, {{FVIRTKEY | FCONTROL, 'L', 500},
                                       {FVIRTKEY | FSHIFT | FALT | FCONTROL, VK_F5, 500},
                                       {0, 'e', 501}});
    CWinApp app("PickerKeys");
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "Main"));
    ASSERT_TRUE(frame->LoadAccelTable(MAKEINTRESOURCE(9402)));
    app.m_pMainWnd = frame;
    Make();
    picker.m_commands = {500, 501, 502};
    CCoolComboPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    // Both of 500's keys follow its label, each after its own tab. The modifiers of F5 read Alt,
    // Ctrl, Shift, whatever order the flags were given in.
    EXPECT_EQ(popup->GetLabel(0), "Line\tCtrl+L\tAlt+Ctrl+Shift+F5");
    EXPECT_EQ(popup->GetLabel(1), "Erase\te");
    // A command with no shortcut keeps its plain label, with no tab added.
    EXPECT_EQ(popup->GetLabel(2), "Fill");

    // The last few columns of the Erase cell hold the "e" (greyed: no command is enabled
    // here), those of the Fill cell nothing.
    auto inkAtRightEnd = [&](int index) {
        // Counts the pixels that differ from the button face in a strip from 14 to 2 pixels left
        // of the cell's right edge, keeping 3 pixels clear at the top and bottom.
        const CRect cell = popup->GetCellRect(index);
        int ink = 0;
        for (int x = cell.right - 14; x < cell.right - 2; ++x)
            for (int y = cell.top + 3; y < cell.bottom - 3; ++y)
                ink += UiTestHook::PixelAt(popup->GetSafeHwnd(), CPoint(x, y)) != ::GetSysColor(COLOR_BTNFACE);
        return ink;
    };
    // Pumping would take the focus from the popup, which closes it: it is painted in place.
    popup->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    // More than 3 inked pixels show that the "e" is drawn at the Erase cell's right end.
    EXPECT_GT(inkAtRightEnd(1), 3);
    EXPECT_EQ(inkAtRightEnd(2), 0);
    picker.ClosePopup();
    app.m_pMainWnd = nullptr;
    frame->DestroyWindow();
}
