// Command bars in a frame: where docked bars leave the client, update handlers, clicks and
// the menu bar's drop-downs.
#include "ToolkitFixture.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/toolkit/XTPDockRows.h"
#include "platform/toolkit/XTPPaintManager.h"
#include "platform/toolkit/XTPPopupBar.h"
#include "platform/toolkit/XTPStateRecords.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Resources.h"
#include "platform/ui/TestHook.h"

namespace {

// A 24-bit bitmap file of one colour, as the program's resources hold them.
std::vector<BYTE> SolidBitmapFile(int width, int height, COLORREF colour)
{
    // Each pixel row takes three bytes per pixel, rounded up to a multiple of four as BMP rows
    // must be: width 16 gives 48 bytes, while width 5 gives 15 + 3 = 18, masked down to 16.
    const size_t stride = static_cast<size_t>((width * 3 + 3) & ~3);
    // 54 bytes of headers (a 14-byte file header and a 40-byte info header) come before the
    // pixels. The vector starts zeroed, so the fields left unwritten, such as compression and
    // resolution, stay 0.
    std::vector<BYTE> file(54 + stride * static_cast<size_t>(height), 0);
    // Writes a 32-bit value in little-endian order, lowest byte first, as the BMP headers store
    // their numbers.
    auto put = [&file](size_t at, DWORD value) {
        for (size_t i = 0; i < 4; ++i)
            file[at + i] = static_cast<BYTE>(value >> (8 * i));
    };
    file[0] = 'B';
    file[1] = 'M';
    // The file size field counts the headers and the padded pixel rows together.
    put(2, static_cast<DWORD>(file.size()));
    // Pixel data starts right after the two headers.
    put(10, 54);
    put(14, 40);
    put(18, static_cast<DWORD>(width));
    // A positive height means rows are stored bottom-up; with a single colour the row order makes
    // no difference.
    put(22, static_cast<DWORD>(height));
    file[26] = 1;
    // One plane at 24 bits per pixel, so there is no palette, which matches the 54-byte offset
    // written above.
    file[28] = 24;
    for (size_t y = 0; y < static_cast<size_t>(height); ++y)
        for (size_t x = 0; x < static_cast<size_t>(width); ++x) {
            // Each row starts at its padded stride, so the padding bytes at a row's end stay zero.
            BYTE* p = &file[54 + y * stride + x * 3];
            // BMP stores each pixel blue first, then green, then red, the reverse of the COLORREF
            // byte order.
            p[0] = GetBValue(colour);
            p[1] = GetGValue(colour);
            p[2] = GetRValue(colour);
        }
    return file;
}

// Helpers that build a frame and open a menu or press a gripper, shared by the tests below. Each
// one starts a fresh frame through the fixture's MakeFrame, except OpenThemedMenu, which works on
// the current frame.
class CommandBarsTest : public ToolkitTest {
protected:
    // Opens the File menu, whose Open command is rarely used, with full or short menus.
    CXTPPopupBar* OpenFileMenu(BOOL fullMenus)
    {
        MakeFrame();
        // Setting this before the menu opens decides whether hidden commands take space in it at
        // all.
        bars->GetOptions().alwaysFullMenus = fullMenus;
        const UINT hidden[] = {kOpen};
        // Marks kOpen as rarely used, so a short menu leaves its row empty until the menu is
        // expanded.
        bars->HideCommands(hidden, 1);
        CXTPMenuBar* menu = bars->GetMenuBar();
        // The first control of the menu bar is the File drop-down. A click at its centre, in the
        // bar's client coordinates, opens it.
        Click(menu, menu->GetControl(0)->GetRect().CenterPoint());
        return static_cast<CXTPPopupBar*>(menu->GetControl(0)->GetCommandBar());
    }
    // A new frame with one tool bar docked at the top, whose gripper the left button pressed at
    // `grip` (screen).
    CXTPToolBar* PressGripperOfNewBar(CPoint& grip)
    {
        // With MakeFrame(false), the tests count the MDI client from the frame's edges using only
        // the bars they add themselves. The one-bar cases expect exactly one bar's height.
        MakeFrame(false);
        CXTPToolBar* bar = bars->Add("T", BarTop);
        // Returning null lets each caller stop at an ASSERT_NE instead of pressing on a missing
        // bar.
        if (!bar || !bar->LoadToolBar(kToolBarB))
            return nullptr;
        frame->RecalcLayout();
        // A point near the bar's left end and vertically inside it, where the gripper is drawn.
        grip = CPoint(4, 10);
        bar->ClientToScreen(&grip);
        // The press goes in at screen coordinates through the test hook. Pump then delivers it, so
        // the bar has started its gripper drag before the caller moves or releases.
        UiTestHook::MouseDown(WM_LBUTTONDOWN, grip, MK_LBUTTON);
        Pump();
        return bar;
    }
    // Opens a menu of the bar's in the Office 2003 theme, once update handlers have run.
    CXTPPopupBar* OpenThemedMenu(int index)
    {
        CXTPPaintManager::SetTheme(2);
        // Idle runs the update handlers first, so the popup is laid out with the enabled and
        // checked states it will really show.
        Idle();
        CXTPMenuBar* menu = bars->GetMenuBar();
        Click(menu, menu->GetControl(index)->GetRect().CenterPoint());
        return static_cast<CXTPPopupBar*>(menu->GetControl(index)->GetCommandBar());
    }
};

} // namespace

TEST_F(CommandBarsTest, DockedBarsLeaveTheRestOfTheClientToTheMdiClient)
{
    struct Case {
        BarDockPosition position;
        // The expected rects below follow from the 800 x 600 client minus the 20-pixel status bar,
        // which leaves 580. A top bar 26 high gives (0, 26, 800, 580), and a bottom one ends at
        // 580 - 26 = 554.
        CRect client; // of the MDI client in a frame client of 800 x 600 with a status bar 20 high
    };
    // Two plain buttons of 23 x 22: a bar 26 high across, or 27 wide down.
    const Case cases[] = {
        {BarTop, CRect(0, 26, 800, 580)}, {BarBottom, CRect(0, 0, 800, 554)}, {BarLeft, CRect(27, 0, 800, 580)},
        {BarRight, CRect(0, 0, 773, 580)}, {BarFloating, CRect(0, 0, 800, 580)},
    };
    for (const Case& c : cases) {
        // Each case needs a fresh frame so that the previous case's bar does not add to the edges.
        MakeFrame(false);
        CStatusBar status;
        ASSERT_TRUE(status.Create(frame));
        CXTPToolBar* bar = bars->Add("T", c.position);
        ASSERT_TRUE(bar->LoadToolBar(kToolBarB));
        frame->RecalcLayout();
        EXPECT_EQ(MdiClientRect(), c.client) << "position " << c.position;
        // The status bar lives on this loop iteration's stack, so it is destroyed before the next
        // frame is made.
        status.DestroyWindow();
    }
}

TEST_F(CommandBarsTest, BarsBesideEachOtherShareARowAndBarsBelowAddOne)
{
    MakeFrame(false);
    CXTPToolBar* first = bars->Add("First", BarTop);
    ASSERT_TRUE(first->LoadToolBar(kToolBarB));
    CXTPToolBar* second = bars->Add("Second", BarTop);
    ASSERT_TRUE(second->LoadToolBar(kToolBarC));
    frame->RecalcLayout();
    // Two bars both added at the top start in separate rows: 2 x 26 = 52.
    EXPECT_EQ(MdiClientRect().top, 52);

    CRect rect;
    first->GetWindowRect(&rect);
    // A rect the width of the first bar to its right asks DockToolBar to place the second bar
    // beside the first, in the same row.
    rect.OffsetRect(rect.Width(), 0);
    bars->DockToolBar(second, &rect, first->GetDockBar());
    // Sharing one row gives a row back, so the client starts at 26 again.
    EXPECT_EQ(MdiClientRect().top, 26);
    CRect a, b;
    first->GetWindowRect(&a);
    second->GetWindowRect(&b);
    EXPECT_EQ(b.top, a.top);
    EXPECT_GE(b.left, a.right);

    first->GetWindowRect(&rect);
    // Offsetting by the bar's height instead places the drop below the first bar, which makes a
    // new row: 52 again.
    rect.OffsetRect(0, rect.Height());
    bars->DockToolBar(second, &rect, first->GetDockBar());
    EXPECT_EQ(MdiClientRect().top, 52);

    // Down the left edge, "below" keeps one column.
    bars->DockToolBar(first, BarLeft, 0, 0);
    // Rows on the left edge are columns 27 wide, so two of them leave the client at 54.
    bars->DockToolBar(second, BarLeft, 1, 0);
    EXPECT_EQ(MdiClientRect().left, 54);
    first->GetWindowRect(&rect);
    rect.OffsetRect(0, rect.Height());
    bars->DockToolBar(second, &rect, first->GetDockBar());
    // A drop below a bar on a vertical edge lands in the same column, so only one column of 27
    // remains.
    EXPECT_EQ(MdiClientRect().left, 27);
    first->GetWindowRect(&a);
    second->GetWindowRect(&b);
    EXPECT_EQ(b.left, a.left);
    EXPECT_GE(b.top, a.bottom);
}

TEST_F(CommandBarsTest, UpdateHandlersEnableDisableAndCheckButtons)
{
    MakeFrame();
    CXTPToolBar* a = bars->GetToolBar(kToolBarA);
    CXTPToolBar* b = bars->GetToolBar(kToolBarB);
    ASSERT_TRUE(a && b);
    // Without this Idle the update handlers have not run yet, and every button would still show
    // its default state.
    Idle();
    struct Case {
        CXTPToolBar* bar;
        UINT id;
        BOOL enabled;
        int checked;
    };
    const Case cases[] = {
        {a, kCount, TRUE, 0}, {a, kDisabled, FALSE, 0}, {a, kChecked, TRUE, 1}, {b, kNoHandler, FALSE, 0}, {b, kOpen, TRUE, 0},
    };
    for (const Case& c : cases) {
        CXTPControl* control = c.bar->GetControls()->FindControl(c.id);
        ASSERT_NE(control, nullptr) << c.id;
        EXPECT_EQ(control->GetEnabled(), c.enabled) << c.id;
        EXPECT_EQ(control->GetChecked(), c.checked) << c.id;
    }
}

// The frame's first paint happens before the first idle: the buttons must not show a disabled
// command enabled until then.
TEST_F(CommandBarsTest, ShowingTheFrameGivesTheButtonsTheirStatesBeforeAnyIdle)
{
    MakeFrame();
    // The frame is hidden first so that the SW_SHOW below is what runs the first update, with no
    // idle in between.
    frame->ShowWindow(SW_HIDE);
    CXTPControl* disabled = bars->GetToolBar(kToolBarA)->GetControls()->FindControl(kDisabled);
    ASSERT_NE(disabled, nullptr);
    // This precondition shows the disabled state below comes from showing the frame and not from
    // an earlier idle.
    ASSERT_TRUE(disabled->GetEnabled()) << "no update has run yet";
    frame->ShowWindow(SW_SHOW);
    EXPECT_FALSE(disabled->GetEnabled());
    EXPECT_EQ(bars->GetToolBar(kToolBarA)->GetControls()->FindControl(kChecked)->GetChecked(), 1);
}

TEST_F(CommandBarsTest, AButtonAndTheMenuItemOfACommandReachTheSameHandler)
{
    MakeFrame();
    Idle();
    CXTPToolBar* a = bars->GetToolBar(kToolBarA);
    Click(a, a->GetControls()->FindControl(kCount)->GetRect().CenterPoint());
    // frame->commands counts how many times each command id reached the frame's handler.
    EXPECT_EQ(frame->commands[kCount], 1);

    CXTPMenuBar* menu = bars->GetMenuBar();
    auto* file = DYNAMIC_DOWNCAST(CXTPControlPopup, menu->GetControl(0));
    ASSERT_NE(file, nullptr);
    Click(menu, file->GetRect().CenterPoint());
    auto* popup = DYNAMIC_DOWNCAST(CXTPPopupBar, file->GetCommandBar());
    ASSERT_TRUE(popup && popup->IsOpen());
    // The menu item is found by the same command id as the button, so both paths lead to kCount's
    // handler.
    Click(popup, popup->GetControls()->FindControl(kCount)->GetRect().CenterPoint());
    EXPECT_EQ(frame->commands[kCount], 2);
    // Running a command from a drop-down also closes that drop-down.
    EXPECT_FALSE(popup->IsOpen());
}

TEST_F(CommandBarsTest, DisabledButtonsAndMenuItemsSendNothing)
{
    MakeFrame();
    Idle();
    CXTPToolBar* b = bars->GetToolBar(kToolBarB);
    Click(b, b->GetControls()->FindControl(kNoHandler)->GetRect().CenterPoint());
    CXTPMenuBar* menu = bars->GetMenuBar();
    // Index 1 of the menu bar is the Edit drop-down, which holds kDisabled and kChecked.
    Click(menu, menu->GetControl(1)->GetRect().CenterPoint());
    auto* edit = DYNAMIC_DOWNCAST(CXTPPopupBar, menu->GetControl(1)->GetCommandBar());
    ASSERT_TRUE(edit && edit->IsOpen());
    EXPECT_FALSE(edit->GetControls()->FindControl(kDisabled)->GetEnabled());
    EXPECT_EQ(edit->GetControls()->FindControl(kChecked)->GetChecked(), 1);
    Click(edit, edit->GetControls()->FindControl(kDisabled)->GetRect().CenterPoint());
    // Neither the disabled button nor the disabled menu row may put any entry into the command
    // map.
    EXPECT_TRUE(frame->commands.empty());
}

TEST_F(CommandBarsTest, ClickingOutsideClosesAnOpenMenu)
{
    MakeFrame();
    CXTPMenuBar* menu = bars->GetMenuBar();
    Click(menu, menu->GetControl(0)->GetRect().CenterPoint());
    ASSERT_EQ(bars->GetOpenPopupCount(), 1);
    // (400, 400) is in the frame's client, away from both the menu bar and the open drop-down.
    Click(frame, CPoint(400, 400));
    EXPECT_EQ(bars->GetOpenPopupCount(), 0);
}

TEST_F(CommandBarsTest, KeyboardOpensMovesAndRunsMenus)
{
    MakeFrame();
    CXTPMenuBar* menu = bars->GetMenuBar();
    auto popupOf = [&](int index) { return static_cast<CXTPPopupBar*>(menu->GetControl(index)->GetCommandBar()); };

    // A lone press and release of Alt enters keyboard mode and selects the first title without
    // opening it.
    Key(WM_SYSKEYDOWN, VK_MENU);
    Key(WM_SYSKEYUP, VK_MENU);
    ASSERT_TRUE(bars->IsKeyboardMode());
    EXPECT_EQ(menu->GetSelectedIndex(), 0);
    Key(WM_KEYDOWN, VK_RIGHT);
    EXPECT_EQ(menu->GetSelectedIndex(), 1);
    Key(WM_KEYDOWN, VK_LEFT);
    // Left brings the selection back to 0 before Down opens that title's drop-down with its first
    // row selected.
    Key(WM_KEYDOWN, VK_DOWN);
    ASSERT_TRUE(popupOf(0)->IsOpen());
    EXPECT_EQ(popupOf(0)->GetSelectedIndex(), 0);
    Key(WM_KEYDOWN, VK_DOWN);
    EXPECT_EQ(popupOf(0)->GetSelectedIndex(), 1);
    // Right on an item without a drop-down moves to the next menu, opened.
    Key(WM_KEYDOWN, VK_RIGHT);
    EXPECT_FALSE(popupOf(0)->IsOpen());
    EXPECT_TRUE(popupOf(1)->IsOpen());
    // The first Escape only closes the drop-down; the bar stays in keyboard mode with the title
    // still selected.
    Key(WM_KEYDOWN, VK_ESCAPE);
    EXPECT_FALSE(popupOf(1)->IsOpen());
    EXPECT_TRUE(bars->IsKeyboardMode());
    Key(WM_KEYDOWN, VK_ESCAPE);
    // A second Escape leaves keyboard mode and clears the selection to -1.
    EXPECT_FALSE(bars->IsKeyboardMode());
    EXPECT_EQ(menu->GetSelectedIndex(), -1);

    // F10, Enter, then the mnemonic of an item runs it.
    Key(WM_KEYDOWN, VK_F10);
    Key(WM_KEYUP, VK_F10);
    ASSERT_TRUE(bars->IsKeyboardMode());
    Key(WM_KEYDOWN, VK_RETURN);
    ASSERT_TRUE(popupOf(0)->IsOpen());
    // 'C' is the mnemonic of the kCount row in the File drop-down that Enter opened.
    Key(WM_KEYDOWN, 'C');
    // Pump runs whatever the key left queued before the commands are counted.
    Pump();
    EXPECT_EQ(frame->commands[kCount], 1);
    // Running a command ends keyboard mode and closes every drop-down.
    EXPECT_FALSE(bars->IsKeyboardMode());
    EXPECT_EQ(bars->GetOpenPopupCount(), 0);
}

TEST_F(CommandBarsTest, AltWithALetterOpensThatMenuAndSubmenusOpenWithRight)
{
    MakeFrame();
    CXTPMenuBar* menu = bars->GetMenuBar();
    auto* file = static_cast<CXTPPopupBar*>(menu->GetControl(0)->GetCommandBar());
    Key(WM_SYSKEYDOWN, 'F');
    ASSERT_TRUE(file->IsOpen());
    // 'M' is the mnemonic of the row at index 2, which has a submenu; typing it opens that submenu
    // with its first row selected.
    Key(WM_KEYDOWN, 'M');
    CXTPControl* more = file->GetControl(2);
    auto* sub = static_cast<CXTPPopupBar*>(more->GetCommandBar());
    ASSERT_TRUE(sub && sub->IsOpen());
    EXPECT_EQ(sub->GetSelectedIndex(), 0);
    // Left closes only the submenu and keeps its parent open; Right then opens the submenu again.
    Key(WM_KEYDOWN, VK_LEFT);
    EXPECT_FALSE(sub->IsOpen());
    EXPECT_TRUE(file->IsOpen());
    Key(WM_KEYDOWN, VK_RIGHT);
    ASSERT_TRUE(sub->IsOpen());
    Key(WM_KEYDOWN, VK_RETURN);
    Pump();
    EXPECT_EQ(frame->commands[kDeep], 1);
}

// A modal dialog disables the frame: Alt, F10 and Alt with a letter pressed in the dialog open no
// menu behind it.
TEST_F(CommandBarsTest, TheMenuKeysOfAModalDialogOverTheFrameOpenNoMenu)
{
    MakeFrame();
    // A popup window owned by the frame stands in the test for a modal dialog over it.
    HWND dialog = MakeWindow(WS_POPUP | WS_VISIBLE, RECT{100, 100, 300, 200}, frame->GetSafeHwnd());
    // Disabling the owner is how a modal dialog blocks it. The keys below are sent to the dialog,
    // never to the frame.
    frame->EnableWindow(FALSE);
    for (UINT vk : {UINT('F'), UINT(VK_MENU), UINT(VK_F10)}) {
        // F10 is sent as a plain key, and Alt and Alt with a letter as system keys, just as the
        // Key helper sends them elsewhere in these tests.
        const UINT down = vk == VK_F10 ? WM_KEYDOWN : WM_SYSKEYDOWN, up = vk == VK_F10 ? WM_KEYUP : WM_SYSKEYUP;
        PostMessage(dialog, down, vk, 1);
        PostMessage(dialog, up, vk, 0xC0000001);
        // Each posted pair is delivered before the checks, so a menu opened by the keys would
        // already show.
        Pump();
        EXPECT_EQ(bars->GetOpenPopupCount(), 0) << vk;
        EXPECT_FALSE(bars->IsKeyboardMode()) << vk;
    }
    frame->EnableWindow(TRUE);
    // Once the frame is enabled again, the same Alt+F opens its menu. This shows the failures
    // above came from the disabled frame and not from the keys.
    Key(WM_SYSKEYDOWN, 'F');
    EXPECT_EQ(bars->GetOpenPopupCount(), 1) << "the frame's own Alt+F";
}

TEST_F(CommandBarsTest, ThemeSwitchRepaintsEveryBarInTheThemeColours)
{
    MakeFrame();
    CXTPToolBar* b = bars->GetToolBar(kToolBarB);
    CRect client;
    b->GetClientRect(&client);
    // A point two pixels inside the right end of bar B, halfway down. The test relies on no button
    // covering it, so it shows the bar's own face.
    CPoint empty(client.right - 2, client.bottom / 2);
    for (int theme = 0; theme < CXTPPaintManager::kThemeCount; ++theme) {
        CXTPPaintManager::SetTheme(theme);
        // Each theme is applied and every bar repainted before the pixel is read; PumpPending
        // delivers the paint.
        bars->RedrawCommandBars();
        UiTestHook::PumpPending();
        EXPECT_EQ(UiTestHook::PixelAt(b->GetSafeHwnd(), empty), XTPPaintManager()->Colors().barFace) << theme;
    }
}

TEST_F(CommandBarsTest, CheckedButtonsShowTheCheckedFace)
{
    MakeFrame();
    // Theme 2 is one where a checked button fills its face with checkedFace, which is what the
    // pixel below is compared with.
    CXTPPaintManager::SetTheme(2);
    Idle();
    CXTPToolBar* a = bars->GetToolBar(kToolBarA);
    a->Invalidate();
    UiTestHook::PumpPending();
    CRect checked = a->GetControls()->FindControl(kChecked)->GetRect();
    // The point two pixels in from the button's top-left is inside its face but left of and above
    // the icon.
    EXPECT_EQ(UiTestHook::PixelAt(a->GetSafeHwnd(), CPoint(checked.left + 2, checked.top + 2)),
              XTPPaintManager()->Colors().checkedFace);
    CRect plain = a->GetControls()->FindControl(kDisabled)->GetRect();
    // kDisabled is unchecked, so the same spot on its button shows the bar's face.
    EXPECT_EQ(UiTestHook::PixelAt(a->GetSafeHwnd(), CPoint(plain.left + 2, plain.top + 2)), XTPPaintManager()->Colors().barFace);
}

// A button whose handler sets the mixed state has a half-tone face: every other pixel the bar's face,
// where a checked button's face is one colour (themed) or the bar's (classic, sunken frame).
TEST_F(CommandBarsTest, MixedButtonsShowAHalftoneFaceUnlikeCheckedOnes)
{
    for (int theme = 0; theme < CXTPPaintManager::kThemeCount; ++theme)
        for (const int state : {1, 2}) {
            // Each theme and state pair gets its own frame. checkState tells the frame's handler
            // which check state to set for kChecked.
            MakeFrame();
            frame->checkState = state;
            CXTPPaintManager::SetTheme(theme);
            Idle();
            CXTPToolBar* a = bars->GetToolBar(kToolBarA);
            ASSERT_EQ(a->GetControls()->FindControl(kChecked)->GetChecked(), state);
            a->Invalidate();
            UiTestHook::PumpPending();
            // Inside the frame, left of and above the icon.
            const CPoint at = a->GetControls()->FindControl(kChecked)->GetRect().TopLeft() + CPoint(1, 1);
            const COLORREF corner = UiTestHook::PixelAt(a->GetSafeHwnd(), at);
            const COLORREF right = UiTestHook::PixelAt(a->GetSafeHwnd(), at + CPoint(1, 0));
            const COLORREF below = UiTestHook::PixelAt(a->GetSafeHwnd(), at + CPoint(0, 1));
            const COLORREF diagonal = UiTestHook::PixelAt(a->GetSafeHwnd(), at + CPoint(1, 1));
            const COLORREF bar = XTPPaintManager()->Colors().barFace;
            // State 1 is a plain check: the three pixels around the corner all have one colour.
            if (state == 1) {
                EXPECT_TRUE(corner == right && corner == below) << "theme " << theme << ": a checked face is one colour";
                continue;
            }
            // State 2 is the mixed state, a checkerboard: horizontal and vertical neighbours
            // differ from the corner, while the diagonal one matches it.
            EXPECT_NE(corner, right) << "theme " << theme;
            EXPECT_EQ(right, below) << "theme " << theme;
            EXPECT_EQ(corner, diagonal) << "theme " << theme;
            // One of the checkerboard's two colours is the bar's face.
            EXPECT_TRUE(corner == bar || right == bar) << "theme " << theme << ": half of the face is the bar's";
        }
}

TEST_F(CommandBarsTest, CheckedMenuRowsShowACheckNotACheckedFace)
{
    constexpr UINT kIconBar = 905;
    // A one-button tool bar for kChecked with a red 16 x 15 picture. Loading it gives the kChecked
    // command an icon.
    RegisterToolBarResource(kIconBar, ToolBarTemplate{16, 15, {kChecked}});
    RegisterBinaryResource(ResourceKind::Bitmap, kIconBar, SolidBitmapFile(16, 15, RGB(255, 0, 0)));
    // The same menu row is checked first without and then with the icon bar loaded.
    for (const bool withIcon : {false, true}) {
        MakeFrame();
        if (withIcon) {
            ASSERT_TRUE(bars->Add("Icons", BarTop)->LoadToolBar(kIconBar));
        }
        CXTPPopupBar* edit = OpenThemedMenu(1);
        ASSERT_TRUE(edit->IsOpen());
        CXTPControl* checked = edit->GetControls()->FindControl(kChecked);
        ASSERT_TRUE(checked->GetChecked());
        edit->Invalidate();
        UiTestHook::PumpPending();
        const XTPThemeColors& colors = XTPPaintManager()->Colors();
        CRect row = checked->GetRect();
        // Three pixels in from the row's right and two down, far from the check column, the menu
        // face must stay unchanged by the check.
        EXPECT_EQ(UiTestHook::PixelAt(edit->GetSafeHwnd(), CPoint(row.right - 3, row.top + 2)), colors.popupFace)
            << "the row beside the check keeps the menu's face";
        int ink = 0, face = 0;
        for (int y = row.top; y < row.bottom; ++y)
            for (int x = row.left; x < row.left + 22; ++x) {
                COLORREF px = UiTestHook::PixelAt(edit->GetSafeHwnd(), CPoint(x, y));
                ink += px == colors.text;
                face += px == colors.checkedFace;
            }
        // Without an icon, the check is drawn in text colour. With an icon, a checkedFace square
        // is drawn behind it instead of a mark.
        EXPECT_EQ(ink > 0, !withIcon) << "a check mark where there is no icon";
        EXPECT_EQ(face > 0, withIcon) << "an icon gets a checked square behind it";
        // Closing the drop-down before the next iteration's frame replaces this one.
        bars->ClosePopups();
    }
}

// A menu row's shortcut keys, after a tab in its caption, stand apart at the row's right.
TEST_F(CommandBarsTest, AMenuRowsShortcutKeysLineUpAtItsRight)
{
    // The part of a caption after the tab is the shortcut text; a caption with no tab has empty
    // keys.
    EXPECT_EQ(CXTPPaintManager::SplitMenuCaption("&Open\tCtrl+O").keys, CString("Ctrl+O"));
    EXPECT_EQ(CXTPPaintManager::SplitMenuCaption("E&xit").keys, CString());
    MakeFrame();
    CXTPPopupBar* file = OpenThemedMenu(0);
    ASSERT_TRUE(file->IsOpen());
    CXTPControl* open = file->GetControls()->FindControl(kOpen);
    // The caption is changed while the menu is open. It only takes effect once the menu is opened
    // again below.
    open->SetCaption("&Open\tCtrl+O");
    // Opened again, the menu is laid out, and sized, for the longer caption.
    bars->ClosePopups();
    file = OpenThemedMenu(0);
    ASSERT_TRUE(file->IsOpen());
    UiTestHook::PumpPending();
    const CRect row = open->GetRect();
    // inked[x] says whether any pixel in column x of the row has the text colour; columns left of
    // row.left + 28 are not scanned and stay false.
    std::vector<bool> inked(static_cast<size_t>(row.right), false);
    for (int x = row.left + 28; x < row.right; ++x)
        for (int y = row.top; y < row.bottom; ++y)
            if (UiTestHook::PixelAt(file->GetSafeHwnd(), CPoint(x, y)) == XTPPaintManager()->Colors().text)
                inked[static_cast<size_t>(x)] = true;
    // Finds the last inked column: base() of the reverse match points one past it. For example,
    // with the last true at 80, base() is 81, and 81 - 1 gives 80. With nothing inked, the result
    // is -1.
    const int last = static_cast<int>(std::find(inked.rbegin(), inked.rend(), true).base() - inked.begin()) - 1;
    // The keys must end within 2 pixels of 25 pixels before the row's right edge.
    EXPECT_NEAR(last, row.right - 25, 2) << "the keys end at the row's right";
    int widestGap = 0, gap = 0;
    for (int x = row.left + 28; x <= last; ++x) {
        // gap counts the uninked columns in a run and resets at each inked column; the widest run
        // is the space between the caption and the keys.
        gap = inked[static_cast<size_t>(x)] ? 0 : gap + 1;
        widestGap = std::max(widestGap, gap);
    }
    // MenuKeysGap less a 4-pixel allowance is the least space expected between the caption text
    // and the keys.
    EXPECT_GE(widestGap, CXTPPaintManager::MenuKeysGap - 4) << "the keys stand apart from the text";
    bars->ClosePopups();
}

TEST_F(CommandBarsTest, AFloatingBarGivesItsRowBackAndDocksAgainWhenDroppedOnAnEdge)
{
    MakeFrame(false);
    CXTPToolBar* bar = bars->Add("T", BarTop);
    ASSERT_TRUE(bar->LoadToolBar(kToolBarB));
    frame->RecalcLayout();
    ASSERT_EQ(MdiClientRect().top, 26);

    // Floating moves the bar into a small frame of its own, which becomes its parent window.
    bars->FloatToolBar(bar, CPoint(300, 300));
    ASSERT_TRUE(bar->IsFloating());
    ASSERT_NE(bar->GetFloatingFrame(), nullptr);
    EXPECT_EQ(bar->GetParent(), bar->GetFloatingFrame());
    // The top row held only this bar, so floating it gives all 26 pixels back to the client.
    EXPECT_EQ(MdiClientRect().top, 0);

    // Drag the small frame's title to the left edge of the frame.
    CXTPFloatingFrame* mini = bar->GetFloatingFrame();
    // A point in the small frame's title, in its client coordinates, which the small frame drags
    // by.
    CPoint title(10, 5);
    mini->ClientToScreen(&title);
    UiTestHook::MouseDown(WM_LBUTTONDOWN, title, MK_LBUTTON);
    Pump();
    UiTestHook::MouseMove(CPoint(5, 300), MK_LBUTTON);
    Pump();
    // Releasing at x = 5 puts the drop by the frame's left edge, which docks the bar there.
    UiTestHook::MouseUp(WM_LBUTTONUP, CPoint(5, 300));
    Pump();
    EXPECT_EQ(bar->GetPosition(), BarLeft);
    // Docking destroys the small frame; the frame's OnFloatingFrameDestroyed call clears the bar's
    // pointer to it.
    EXPECT_EQ(bar->GetFloatingFrame(), nullptr);
    EXPECT_EQ(MdiClientRect().left, 27);
}

TEST_F(CommandBarsTest, DraggingTheGripperIntoTheMiddleFloatsTheBar)
{
    CPoint grip;
    CXTPToolBar* bar = PressGripperOfNewBar(grip);
    ASSERT_NE(bar, nullptr);
    // The release lands far from the press with no move before it. Going past the drag threshold
    // is enough to float the bar at the release point.
    UiTestHook::MouseUp(WM_LBUTTONUP, CPoint(400, 300));
    Pump();
    EXPECT_TRUE(bar->IsFloating());
    CRect mini;
    bar->GetFloatingFrame()->GetWindowRect(&mini);
    // The small frame is placed with its top-left corner at the drop point.
    EXPECT_EQ(mini.TopLeft(), CPoint(400, 300));

    // A bar that may dock only at the top stays floating when dropped on the left edge.
    bar->EnableDocking(0x2000);
    CPoint title(10, 5);
    bar->GetFloatingFrame()->ClientToScreen(&title);
    UiTestHook::MouseDown(WM_LBUTTONDOWN, title, MK_LBUTTON);
    Pump();
    UiTestHook::MouseUp(WM_LBUTTONUP, CPoint(3, 300));
    Pump();
    EXPECT_TRUE(bar->IsFloating());
}

// A press on the gripper moves the bar only once the pointer went past the drag threshold: a
// plain click by the frame's left edge would otherwise dock the bar into the left column.
TEST_F(CommandBarsTest, AClickOnTheGripperLeavesTheBarWhereItIs)
{
    struct Case {
        const char* name;
        std::vector<CPoint> moves; // from the press, in screen pixels
        CPoint release;            // likewise
        BarDockPosition expected;
    };
    const Case cases[] = {
        {"plain click", {}, {0, 0}, BarTop},
        {"a shaking hand", {{2, 1}, {-3, 3}}, {1, -2}, BarTop},
        {"dragged down the left edge", {{0, 150}}, {0, 300}, BarLeft},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPoint grip;
        CXTPToolBar* bar = PressGripperOfNewBar(grip);
        ASSERT_NE(bar, nullptr);
        for (CPoint move : c.moves) {
            // Offsets are added to the pressed point, so every case starts from the same gripper
            // spot.
            UiTestHook::MouseMove(grip + move, MK_LBUTTON);
            Pump();
        }
        UiTestHook::MouseUp(WM_LBUTTONUP, grip + c.release);
        Pump();
        EXPECT_EQ(bar->GetPosition(), c.expected);
        // Once the button is released, the bar must have given up the mouse capture it took for
        // the drag.
        EXPECT_EQ(GetCapture(), nullptr);
        // Each case builds its own frame in PressGripperOfNewBar, so the old one is destroyed
        // first.
        DestroyFrame();
    }
}

TEST_F(CommandBarsTest, BarStateRoundTripsThroughTheProfile)
{
    MakeFrame();
    CXTPToolBar* a = bars->GetToolBar(kToolBarA);
    CXTPToolBar* b = bars->GetToolBar(kToolBarB);
    // Docks on the left in row 0 at offset 10, and floats B, so the saved state holds one bar of
    // each kind.
    bars->DockToolBar(a, BarLeft, 0, 10);
    bars->FloatToolBar(b, CPoint(500, 400));
    bars->SaveBarState("CommandBars\\Default\\");
    std::vector<BYTE> saved = ProfileBinary("CommandBars\\Default\\", "BarState");
    ASSERT_FALSE(saved.empty());
    // What SaveBarState writes to the profile is byte for byte the state GetBarState returns.
    EXPECT_EQ(saved, bars->GetBarState());

    MakeFrame();
    // A fresh frame starts with the default layout; loading from the profile must bring back both
    // placements and the same bytes.
    ASSERT_TRUE(bars->LoadBarState("CommandBars\\Default\\"));
    EXPECT_EQ(bars->GetToolBar(kToolBarA)->GetPosition(), BarLeft);
    EXPECT_TRUE(bars->GetToolBar(kToolBarB)->IsFloating());
    EXPECT_EQ(bars->GetBarState(), saved);
}

TEST_F(CommandBarsTest, ADamagedOrForeignBarStateLeavesTheBarsAsTheyAre)
{
    MakeFrame();
    std::vector<BYTE> before = bars->GetBarState();
    // An empty record, a short binary record and a text record; none of them may be applied.
    const std::vector<BYTE> records[] = {
        {},
        {0x56, 0x54, 0x42, 0x53, 0x01, 0x00, 0x05, 0x00, 0x01},
        {'<', 'x', 'm', 'l', '>'},
    };
    for (const std::vector<BYTE>& record : records) {
        // Each record overwrites the profile value before LoadBarState reads it back.
        app->WriteProfileBinary("CommandBars\\Default\\", "BarState", const_cast<BYTE*>(record.data()),
                                static_cast<UINT>(record.size()));
        EXPECT_FALSE(bars->LoadBarState("CommandBars\\Default\\"));
        // A refused record changes nothing, so the state stays the one taken before the loop.
        EXPECT_EQ(bars->GetBarState(), before);
    }
}

TEST_F(CommandBarsTest, AFloatingPlaceOffTheScreenComesBackOntoIt)
{
    MakeFrame();
    XTPBarStateEntry e;
    e.barId = kToolBarA;
    e.position = BarFloating;
    // A floating rect 100 x 40 placed far left of and below any screen.
    e.floating[0] = -5000;
    e.floating[1] = 90000;
    e.floating[2] = -4900;
    e.floating[3] = 90040;
    // SetBarState applies the encoded entry directly, without going through the profile.
    ASSERT_TRUE(bars->SetBarState(EncodeBarState({e})));
    CRect mini;
    bars->GetToolBar(kToolBarA)->GetFloatingFrame()->GetWindowRect(&mini);
    // The small frame is moved back, so its left is on the screen and its top is above the
    // screen's bottom.
    EXPECT_GE(mini.left, 0);
    EXPECT_LT(mini.top, ::GetSystemMetrics(SM_CYSCREEN));
}

TEST_F(CommandBarsTest, OptionsRoundTripThroughTheProfile)
{
    MakeFrame();
    bars->GetOptions().alwaysFullMenus = FALSE;
    bars->GetOptions().largeIcons = TRUE;
    bars->SaveOptions("CommandBars\\Default\\");
    // A new frame starts from the defaults (full menus on, large icons off) until the saved
    // options are loaded.
    MakeFrame();
    EXPECT_TRUE(bars->GetOptions().alwaysFullMenus);
    EXPECT_FALSE(bars->GetOptions().largeIcons);
    bars->LoadOptions("CommandBars\\Default\\");
    EXPECT_FALSE(bars->GetOptions().alwaysFullMenus);
    EXPECT_TRUE(bars->GetOptions().largeIcons);
}

TEST_F(CommandBarsTest, LargeIconsDrawTheLargePicturesOnLargerButtonsAndTheBarGrowsWithThem)
{
    constexpr UINT kPictureBar = 904;
    // A one-button bar for kExit whose small picture is red 16 x 15. Its large picture, under the
    // name LargeToolBarBitmapName gives, is blue 32 x 32.
    RegisterToolBarResource(kPictureBar, ToolBarTemplate{16, 15, {kExit}});
    RegisterBinaryResource(ResourceKind::Bitmap, kPictureBar, SolidBitmapFile(16, 15, RGB(255, 0, 0)));
    RegisterBinaryResource(ResourceKind::Bitmap, LargeToolBarBitmapName(kPictureBar),
                           SolidBitmapFile(32, 32, RGB(0, 0, 255)));
    MakeFrame(false);
    CXTPToolBar* bar = bars->Add("Pictures", BarTop);
    ASSERT_TRUE(bar->LoadToolBar(kPictureBar));
    struct Case {
        BOOL large;
        CSize button;
        COLORREF picture;
        CSize pictureSize;
    };
    const Case cases[] = {
        {TRUE, CSize(39, 38), RGB(0, 0, 255), CSize(32, 32)},
        {FALSE, CSize(23, 22), RGB(255, 0, 0), CSize(16, 15)},
    };
    for (const Case& c : cases) {
        bars->GetOptions().largeIcons = c.large;
        // RedrawCommandBars applies the option; Pump then lets the layout and paint run before the
        // button is measured.
        bars->RedrawCommandBars();
        bar->Invalidate();
        Pump();
        const CRect button = bar->GetControl(0)->GetRect();
        EXPECT_EQ(button.Size(), c.button) << c.large;
        // The bar is 4 pixels taller than its buttons: 38 + 4 = 42 with large icons and 22 + 4 =
        // 26 without.
        EXPECT_EQ(MdiClientRect().top, c.button.cy + 4) << c.large;
        CRect picture;
        // Every pixel of the picture's colour is added to one rect, whose size must be the
        // picture's own size.
        for (int y = button.top; y < button.bottom; ++y)
            for (int x = button.left; x < button.right; ++x)
                if (UiTestHook::PixelAt(bar->GetSafeHwnd(), CPoint(x, y)) == c.picture)
                    picture.UnionRect(picture, CRect(x, y, x + 1, y + 1));
        EXPECT_EQ(picture.Size(), c.pictureSize) << c.large;
    }
}

TEST_F(CommandBarsTest, HiddenCommandsShowOnlyInAnExpandedMenu)
{
    CXTPPopupBar* file = OpenFileMenu(FALSE);
    ASSERT_TRUE(file->IsOpen());
    // In a short menu, the hidden kOpen row gets an empty rect, so it takes no space.
    EXPECT_TRUE(file->GetControls()->FindControl(kOpen)->GetRect().IsRectEmpty());
    CRect client;
    file->GetClientRect(&client);
    // Six pixels above the bottom of the client, mid-width, is where the click expands the menu.
    Click(file, CPoint(client.Width() / 2, client.bottom - 6));
    EXPECT_TRUE(file->IsExpanded());
    EXPECT_FALSE(file->GetControls()->FindControl(kOpen)->GetRect().IsRectEmpty());
}

TEST_F(CommandBarsTest, ToolBarButtonsShowTheirCaptionAsTip)
{
    MakeFrame();
    CXTPToolBar* a = bars->GetToolBar(kToolBarA);
    // The layout creates the tip window and adds one tool per control.
    a->OnRecalcLayout();
    CToolTipCtrl* tip = a->GetToolTip();
    ASSERT_NE(tip->GetSafeHwnd(), nullptr);
    EXPECT_EQ(tip->GetToolCount(), a->GetControlCount());
    TOOLINFO info{};
    info.cbSize = sizeof info;
    // HitTest at the centre of the kCount button finds that button's tool; its text is the
    // button's caption.
    ASSERT_TRUE(tip->HitTest(a, a->GetControls()->FindControl(kCount)->GetRect().CenterPoint(), &info));
    CString text;
    tip->GetText(text, a, info.uId);
    EXPECT_STREQ(text, "Count");

    bars->GetOptions().screenTips = FALSE;
    // With screen tips off, a new layout destroys the tip window.
    a->OnRecalcLayout();
    EXPECT_EQ(a->GetToolTip()->GetSafeHwnd(), nullptr);
}

TEST_F(CommandBarsTest, ATornOffDropDownFloatsAsAToolBarThatSendsTheSameCommands)
{
    MakeFrame(false);
    std::vector<CreateBarRequest> tornOff;
    // Tear-off requests are recorded and accepted. Any other request for a bar is answered by
    // SupplyEditDropDown, which fills the Edit drop-down.
    frame->onCreateBar = [&](CreateBarRequest& request) {
        if (request.bTearOffBar) {
            tornOff.push_back(request);
            return TRUE;
        }
        return SupplyEditDropDown(request);
    };
    CXTPMenuBar* menu = bars->SetMenu("Menu Bar", kMenu);
    Click(menu, menu->GetControl(1)->GetRect().CenterPoint());
    auto* edit = static_cast<CXTPPopupBar*>(menu->GetControl(1)->GetCommandBar());
    ASSERT_TRUE(edit->IsOpen());
    ASSERT_FALSE(edit->TearOffRect().IsRectEmpty());
    // A click in the tear-off area closes the drop-down and makes a floating bar from it.
    Click(edit, edit->TearOffRect().CenterPoint());
    EXPECT_FALSE(edit->IsOpen());

    // The torn-off bar is found by id 1003, the id that the create-bar request carried.
    CXTPToolBar* bar = bars->GetToolBar(1003);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->IsFloating());
    EXPECT_STREQ(bar->GetTitle(), "Edit");
    ASSERT_EQ(tornOff.size(), 1u);
    EXPECT_EQ(tornOff[0].pCommandBar, bar);
    EXPECT_EQ(tornOff[0].nID, 1003u);
    // The bar holds the same two controls as the Edit drop-down, and a click on one sends the same
    // command.
    ASSERT_EQ(bar->GetControlCount(), 2);
    Idle();
    Click(bar, bar->GetControls()->FindControl(kChecked)->GetRect().CenterPoint());
    EXPECT_EQ(frame->commands[kChecked], 1);

    // Tearing off again shows the same bar.
    bar->SetVisible(FALSE);
    Click(menu, menu->GetControl(1)->GetRect().CenterPoint());
    Click(edit, edit->TearOffRect().CenterPoint());
    EXPECT_EQ(bars->GetToolBar(1003), bar);
    EXPECT_TRUE(bar->IsVisible());
    // The second tear-off makes no new create-bar request: there is still only one recorded.
    EXPECT_EQ(tornOff.size(), 1u);

    // At the next start the bar is torn off again and floats where it was.
    bars->FloatToolBar(bar, CPoint(300, 220));
    CRect place;
    bar->GetFloatingFrame()->GetWindowRect(&place);
    // The state is taken while the bar floats at its new place, and then the frame is destroyed as
    // at the program's end.
    const std::vector<BYTE> state = bars->GetBarState();
    DestroyFrame();
    MakeFrame(false);
    // The new frame accepts tear-offs without recording them and supplies the drop-down as before.
    frame->onCreateBar = [&](CreateBarRequest& request) { return request.bTearOffBar || SupplyEditDropDown(request); };
    bars->SetMenu("Menu Bar", kMenu);
    // Before the state is applied, no bar 1003 exists, so SetBarState itself must tear it off
    // again.
    ASSERT_EQ(bars->GetToolBar(1003), nullptr);
    ASSERT_TRUE(bars->SetBarState(state));
    bar = bars->GetToolBar(1003);
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->IsFloating());
    EXPECT_EQ(bar->GetControlCount(), 2);
    CRect restored;
    bar->GetFloatingFrame()->GetWindowRect(&restored);
    // The restored small frame sits where the saved one was.
    EXPECT_EQ(restored.TopLeft(), place.TopLeft());
}

TEST_F(CommandBarsTest, ControlsThatDoNotFitGoIntoTheExpandButtonsDropDown)
{
    MakeFrame(false);
    CXTPToolBar* bar = bars->Add("T", BarTop);
    bar->SetBarFlags(BarFlagShowExpandButton);
    ASSERT_TRUE(bar->LoadToolBar(kToolBarA));
    // Layout runs once for the frame and once more for the bar, so the control rects are set
    // before they are read.
    frame->RecalcLayout();
    bar->OnRecalcLayout();
    EXPECT_FALSE(bar->GetExpandRect().IsRectEmpty());
    EXPECT_FALSE(bar->GetControls()->FindControl(kChecked)->GetRect().IsRectEmpty());
    Click(bar, bar->GetExpandRect().CenterPoint());
    // With every control fitting, the expand button opens no drop-down.
    EXPECT_FALSE(bar->GetExpandPopup() && bar->GetExpandPopup()->IsOpen()) << "nothing left out, no drop-down";

    // A bar squeezed to its first button and the expand button offers the rest in the drop-down.
    bar->MoveWindow(0, 0, bar->GetControls()->FindControl(kCount)->GetRect().right + 14, 26);
    bar->OnRecalcLayout();
    EXPECT_FALSE(bar->GetControls()->FindControl(kCount)->GetRect().IsRectEmpty());
    // A control that does not fit is left with an empty rect on the bar.
    EXPECT_TRUE(bar->GetControls()->FindControl(kChecked)->GetRect().IsRectEmpty());
    Click(bar, bar->GetExpandRect().CenterPoint());
    CXTPPopupBar* drop = bar->GetExpandPopup();
    ASSERT_TRUE(drop && drop->IsOpen());
    // The drop-down holds the two controls the bar left out, and a click on one runs its command.
    ASSERT_EQ(drop->GetControlCount(), 2);
    Click(drop, drop->GetControls()->FindControl(kChecked)->GetRect().CenterPoint());
    EXPECT_EQ(frame->commands[kChecked], 1);
}

TEST_F(CommandBarsTest, ABarReplacedByAnotherGivesItItsPlace)
{
    MakeFrame();
    CXTPToolBar* a = bars->GetToolBar(kToolBarA);
    CXTPToolBar* b = bars->GetToolBar(kToolBarB);
    bars->DockToolBar(a, BarLeft, 0, 30);
    // A is docked on the left at offset 30 and B at the top in row 1; B is then hidden, so
    // replacing A shows it.
    bars->DockToolBar(b, BarTop, 1, 0);
    b->SetVisible(FALSE);
    a->ReplaceWith(kToolBarB, TRUE);
    EXPECT_FALSE(a->IsVisible());
    EXPECT_TRUE(b->IsVisible());
    EXPECT_EQ(b->GetPosition(), BarLeft);
    // B takes A's edge and offset, not the row and edge it had before.
    EXPECT_EQ(b->m_nOffset, 30);
}

TEST_F(CommandBarsTest, DoubleClicksFloatADockedBarAndDockAFloatingOneWhereItWas)
{
    MakeFrame(false);
    CXTPToolBar* bar = bars->Add("T", BarTop);
    ASSERT_TRUE(bar->LoadToolBar(kToolBarB));
    // Docked on the right at offset 40, so the double click can be checked to bring it back to
    // that place.
    bars->DockToolBar(bar, BarRight, 0, 40);
    CPoint grip(10, 4);
    bar->ClientToScreen(&grip);
    // A double click on the gripper, at client (10, 4), floats the bar.
    UiTestHook::MouseDown(WM_LBUTTONDBLCLK, grip, MK_LBUTTON);
    Pump();
    ASSERT_TRUE(bar->IsFloating());

    CPoint title(10, 5);
    bar->GetFloatingFrame()->ClientToScreen(&title);
    // A double click on the small frame's title docks the bar again on the edge and at the offset
    // it had before it floated.
    UiTestHook::MouseDown(WM_LBUTTONDBLCLK, title, MK_LBUTTON);
    Pump();
    EXPECT_EQ(bar->GetPosition(), BarRight);
    EXPECT_EQ(bar->m_nOffset, 40);
}

TEST_F(CommandBarsTest, ANarrowerFloatingFrameWrapsItsBarIntoMoreRows)
{
    MakeFrame(false);
    CXTPToolBar* bar = bars->Add("T", BarTop);
    ASSERT_TRUE(bar->LoadToolBar(kToolBarB));
    bars->FloatToolBar(bar, CPoint(300, 300));
    CXTPFloatingFrame* mini = bar->GetFloatingFrame();
    CRect before;
    mini->GetWindowRect(&before);
    CRect barBefore;
    bar->GetClientRect(&barBefore);
    // One row of 22-pixel buttons gives a bar 26 high.
    EXPECT_EQ(barBefore.Height(), 26);

    // Drag the right border in until only the wider button fits a row.
    int widest = std::max(bar->GetControl(0)->GetRect().Width(), bar->GetControl(1)->GetRect().Width());
    // The bar is made narrow enough that only the wider button plus 6 pixels fits, so each button
    // takes its own row.
    int shrink = barBefore.Width() - (widest + 6);
    // The small frame's rightmost client column, 5 pixels below its middle, is the right border
    // that the drag pulls in.
    CPoint edge(before.Width() - 1, before.Height() / 2 + 5);
    mini->ClientToScreen(&edge);
    UiTestHook::MouseDown(WM_LBUTTONDOWN, edge, MK_LBUTTON);
    Pump();
    UiTestHook::MouseMove(CPoint(edge.x - shrink, edge.y), MK_LBUTTON);
    Pump();
    UiTestHook::MouseUp(WM_LBUTTONUP, CPoint(edge.x - shrink, edge.y));
    Pump();
    CRect after;
    bar->GetClientRect(&after);
    // Two rows: 2 x 22 + 4 = 48, the same 4 pixels over the buttons as one row's 26.
    EXPECT_EQ(after.Height(), 48);
    EXPECT_LT(after.Width(), barBefore.Width());
    EXPECT_TRUE(bar->IsFloating());
}

// An item that appears while the menu is open moves the items below it under the pointer.
TEST_F(CommandBarsTest, AMenuShowsItsRarelyUsedCommandsAtOnceAndNeverGrowsWhileOpen)
{
    for (BOOL full : {TRUE, FALSE}) {
        CXTPPopupBar* file = OpenFileMenu(full);
        ASSERT_TRUE(file->IsOpen());
        CRect opened, open;
        file->GetWindowRect(&opened);
        const CRect openItem = file->GetControls()->FindControl(kOpen)->GetRect();
        // Whether kOpen's row is shown is fixed when the menu opens: present with full menus,
        // empty without.
        EXPECT_EQ(openItem.IsRectEmpty(), !full);
        // Waits over a second with the menu left open, then checks that neither the drop-down nor
        // the kOpen row has changed size or place.
        std::this_thread::sleep_for(std::chrono::milliseconds(1100));
        Pump();
        file->GetWindowRect(&open);
        EXPECT_EQ(open, opened) << full;
        EXPECT_EQ(file->GetControls()->FindControl(kOpen)->GetRect(), openItem) << full;
    }
}

TEST_F(CommandBarsTest, ABarOutsideTheCommandBarsLoadsLaysOutAndSendsToItsOwner)
{
    // As the print preview makes its bar: a child of another bar window, with an id.
    MakeFrame(false);
    // The bar lives on the stack outside the command bars' list of bars, so it is destroyed at the
    // end of the test.
    CXTPToolBar bar;
    // Created as a child of the frame with id 59392. The id must come back from GetDlgCtrlID and
    // the style bit checked below must not be set.
    ASSERT_TRUE(bar.CreateToolBar(0x50402810, frame, 59392));
    EXPECT_EQ(bar.GetDlgCtrlID(), 59392);
    EXPECT_EQ(bar.GetStyle() & 0x00400000, 0u);
    ASSERT_TRUE(bar.LoadToolBar(kToolBarA));
    // Lays the bar out across 500 pixels as if docked horizontally and commits it; one row of
    // buttons is 26 high.
    CSize size = bar.CalcDockingLayout(500, LM_HORZ | LM_HORZDOCK | LM_COMMIT);
    EXPECT_EQ(size.cy, 26);
    bar.MoveWindow(0, 0, size.cx, size.cy);
    Click(&bar, bar.GetControls()->FindControl(kCount)->GetRect().CenterPoint());
    // The click reaches the frame's handler even though the bar is not one of the frame's command
    // bars.
    EXPECT_EQ(frame->commands[kCount], 1);
    bar.DestroyWindow();
}

TEST_F(CommandBarsTest, ASubMenuOpensWhenThePointerRestsOnItsRowStaysOpenForAClickAndClosesOnAnother)
{
    CXTPPopupBar* file = OpenFileMenu(TRUE);
    ASSERT_TRUE(file && file->IsOpen());
    auto* sub = static_cast<CXTPPopupBar*>(file->GetControl(2)->GetCommandBar());
    // Moves the pointer to the row's centre in screen coordinates, then waits 400 ms with a pump
    // before and after, so that a timer started by the move can fire.
    auto restOn = [&](int index) {
        CPoint at = file->GetControl(index)->GetRect().CenterPoint();
        file->ClientToScreen(&at);
        UiTestHook::MouseMove(at);
        Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        Pump();
    };
    restOn(2);
    ASSERT_TRUE(sub->IsOpen());
    EXPECT_TRUE(file->IsOpen());
    // A click that comes after the rest opened the submenu keeps it open.
    Click(file, file->GetControl(2)->GetRect().CenterPoint());
    EXPECT_TRUE(sub->IsOpen());
    EXPECT_TRUE(file->IsOpen());
    // Resting on row 0 closes the submenu and leaves its parent open.
    restOn(0);
    EXPECT_FALSE(sub->IsOpen());
    EXPECT_TRUE(file->IsOpen());
}

TEST_F(CommandBarsTest, ADropDownTheMouseOpenedTakesTheArrowKeys)
{
    CXTPPopupBar* file = OpenFileMenu(TRUE);
    ASSERT_TRUE(file && file->IsOpen());
    // The mouse opened the drop-down, yet Down still moves its selection to the first row.
    Key(WM_KEYDOWN, VK_DOWN);
    EXPECT_EQ(file->GetSelectedIndex(), 0);
    // Escape closes it and gives the keys back: a letter after it is no menu's letter.
    Key(WM_KEYDOWN, VK_ESCAPE);
    EXPECT_FALSE(file->IsOpen());
    // Escape after a mouse open does not enter keyboard mode, so a letter typed next opens no
    // menu.
    EXPECT_FALSE(bars->IsKeyboardMode());
    CXTPMenuBar* menu = bars->GetMenuBar();
    Click(menu, menu->GetControl(0)->GetRect().CenterPoint());
    ASSERT_TRUE(file->IsOpen());
    Key(WM_KEYDOWN, VK_DOWN);
    Key(WM_KEYDOWN, VK_DOWN);
    // Two Downs select the row at index 1, which is kCount's; Enter runs it and closes every
    // drop-down.
    Key(WM_KEYDOWN, VK_RETURN);
    Pump();
    EXPECT_EQ(frame->commands[kCount], 1);
    EXPECT_EQ(bars->GetOpenPopupCount(), 0);
}

// A window of the frame that keeps every key it is sent, as an editor typing in place does.
class CKeyKeeper : public CWnd {
public:
    std::vector<WPARAM> keys;
    // Keeps each WM_KEYDOWN by returning TRUE, so it is neither translated nor dispatched further.
    // Every other message goes to the base class.
    BOOL PreTranslateMessage(MSG* msg) override
    {
        if (msg->message != WM_KEYDOWN)
            return CWnd::PreTranslateMessage(msg);
        keys.push_back(msg->wParam);
        return TRUE;
    }
};

// A drop-down that is open takes the keys before that window: Escape closes it, and Down and
// Enter run its command. With no menu open, the window has its keys again.
TEST_F(CommandBarsTest, AnOpenMenuTakesTheKeysBeforeAWindowThatKeepsThem)
{
    CXTPPopupBar* file = OpenFileMenu(TRUE);
    ASSERT_TRUE(file && file->IsOpen());
    CKeyKeeper keeper;
    // A visible child of the frame with id 77. Keys posted to it pass through its
    // PreTranslateMessage.
    ASSERT_TRUE(keeper.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(300, 300, 400, 400), frame, 77));
    auto press = [&](UINT vk) {
        // Posted rather than sent, so the key goes through the message loop, where the open menu
        // can take it first.
        keeper.PostMessage(WM_KEYDOWN, vk, 1);
        Pump();
    };
    press(VK_ESCAPE);
    EXPECT_FALSE(file->IsOpen());
    CXTPMenuBar* menu = bars->GetMenuBar();
    Click(menu, menu->GetControl(0)->GetRect().CenterPoint());
    ASSERT_TRUE(file->IsOpen());
    for (UINT vk : {VK_DOWN, VK_DOWN, VK_RETURN})
        press(vk);
    EXPECT_EQ(frame->commands[kCount], 1);
    // While a menu was open, the window saw none of the keys: Escape, Down, Down and Enter all
    // went to the menu.
    EXPECT_TRUE(keeper.keys.empty());
    press(VK_ESCAPE);
    // With no menu open, Escape reaches the window, which keeps it.
    EXPECT_EQ(keeper.keys, std::vector<WPARAM>{VK_ESCAPE});
}

TEST_F(CommandBarsTest, ShiftF10AndAltHeldForAClickLeaveTheMenuBarAlone)
{
    MakeFrame();
    Key(WM_KEYDOWN, VK_SHIFT);
    // F10 with Shift held does not enter keyboard mode.
    Key(WM_KEYDOWN, VK_F10);
    Key(WM_KEYUP, VK_F10);
    Key(WM_KEYUP, VK_SHIFT);
    EXPECT_FALSE(bars->IsKeyboardMode());
    Key(WM_SYSKEYDOWN, VK_MENU);
    // A click while Alt is down means the later Alt release is not a lone press, so keyboard mode
    // does not start.
    Click(frame, CPoint(400, 400));
    Key(WM_SYSKEYUP, VK_MENU);
    EXPECT_FALSE(bars->IsKeyboardMode());
}

TEST_F(CommandBarsTest, ALayoutRepaintsOnlyTheBarsWhoseControlsMoved)
{
    constexpr UINT kDocumentMenu = 952;
    // A second menu with different titles, which the menu bar shows when a document of that type
    // becomes active.
    RegisterMenuResource(kDocumentMenu, {MenuTemplateItem{0, 0, "&Page", {MenuTemplateItem{0, kCount, "&Count", {}}}},
                                         MenuTemplateItem{0, 0, "&Window", {MenuTemplateItem{0, kExit, "E&xit", {}}}}});
    MakeFrame();
    // Pump paints everything first, so any update region found later comes from the steps below.
    Pump();
    CXTPMenuBar* menu = bars->GetMenuBar();
    CXTPToolBar* tools = bars->GetToolBar(kToolBarA);
    ASSERT_NE(tools, nullptr);
    // GetUpdateRect with a null rect reports whether the window has any area left to repaint.
    auto pending = [](CWnd* bar) { return ::GetUpdateRect(bar->GetSafeHwnd(), nullptr, FALSE); };
    ASSERT_FALSE(pending(menu));
    ASSERT_FALSE(pending(tools));
    frame->RecalcLayout();
    // A layout that moves nothing leaves no bar to repaint.
    EXPECT_FALSE(pending(menu));
    EXPECT_FALSE(pending(tools));
    frame->OnActiveDocumentMenu(nullptr, kDocumentMenu);
    // Switching menus changes the menu bar's controls, so it must be repainted; the tool bar's
    // buttons stay where they were.
    EXPECT_TRUE(pending(menu)) << "other menus";
    EXPECT_FALSE(pending(tools)) << "the same buttons where they were";
    Pump();
    tools->GetControl(0)->SetCaption("A longer caption");
    // Showing the caption next to the icon widens the first button and moves the buttons after it,
    // so the layout must repaint the tool bar.
    tools->GetControl(0)->SetStyle(ButtonIconAndCaption);
    frame->RecalcLayout();
    EXPECT_TRUE(pending(tools)) << "a wider first button moves the others";
}

// The menu bar's titles, each followed by a semicolon.
static std::string Captions(CXTPMenuBar* menu)
{
    // Joins every title of the menu bar, each followed by ';'; an empty bar gives an empty string.
    std::string all;
    for (int i = 0; i < menu->GetControlCount(); ++i)
        all += std::string(menu->GetControl(i)->GetCaption()) + ";";
    return all;
}

TEST_F(CommandBarsTest, AMenuShownAgainRunsItsCommandsHidesNewlyHiddenOnesAndComesBackBuiltWhenCustomized)
{
    constexpr UINT kDocumentMenu = 953;
    const std::vector<MenuTemplateItem> page = {MenuTemplateItem{0, kCount, "&Count", {}},
                                                MenuTemplateItem{0, kOpen, "&Open", {}}};
    RegisterMenuResource(kDocumentMenu, {MenuTemplateItem{0, 0, "&Page", page},
                                         MenuTemplateItem{0, 0, "&Window", {MenuTemplateItem{0, kExit, "E&xit", {}}}}});
    MakeFrame();
    CXTPMenuBar* menu = bars->GetMenuBar();
    auto captions = [&] { return Captions(menu); };
    const std::string frameMenu = captions();
    frame->OnActiveDocumentMenu(nullptr, kDocumentMenu);
    // Switching to the document menu and back to the frame's menu (id 0) puts the document menu
    // aside.
    frame->OnActiveDocumentMenu(nullptr, 0);
    const UINT hidden[] = {kOpen};
    // Commands are hidden while the document menu is put aside. The menu must still mark kOpen as
    // hidden when it comes back.
    bars->HideCommands(hidden, 1);
    frame->OnActiveDocumentMenu(nullptr, kDocumentMenu);
    ASSERT_EQ(captions(), "&Page;&Window;");
    EXPECT_TRUE(menu->GetControl(0)->GetCommandBar()->GetControls()->FindControl(kOpen)->IsHiddenCommand());
    Key(WM_SYSKEYDOWN, 'P');
    // Alt+P opens the Page drop-down and Enter runs its first row, kCount. The put-aside menu
    // still sends its commands.
    Key(WM_KEYDOWN, VK_RETURN);
    Pump();
    EXPECT_EQ(frame->commands[kCount], 1);

    bars->SetCustomizeMode(TRUE);
    // While customizing, the first title of the shown document menu is removed.
    menu->GetControls()->Remove(0);
    bars->SetCustomizeMode(FALSE);
    // Showing the frame's menu again brings it back with all of its titles.
    frame->OnActiveDocumentMenu(nullptr, 0);
    EXPECT_EQ(captions(), frameMenu);
    frame->OnActiveDocumentMenu(nullptr, kDocumentMenu);
    // Because the document menu was shown during customizing, it is built again from the resource
    // with both titles, not taken back with one removed.
    EXPECT_EQ(captions(), "&Page;&Window;") << "a menu changed while customizing is built again";
}

TEST_F(CommandBarsTest, TheMenuBarShowsTheActiveDocumentTypesMenuAndTheFramesWithoutOne)
{
    constexpr UINT kDocumentMenu = 950, kNoSuchMenu = 951;
    RegisterMenuResource(kDocumentMenu, {MenuTemplateItem{0, 0, "&Page", {MenuTemplateItem{0, kCount, "&Count", {}}}},
                                         MenuTemplateItem{0, 0, "&File", {MenuTemplateItem{0, kOpen, "&Open", {}}}},
                                         MenuTemplateItem{0, 0, "&Help", {MenuTemplateItem{0, kExit, "E&xit", {}}}}});
    MakeFrame();
    CXTPMenuBar* menu = bars->GetMenuBar();
    auto captions = [&] { return Captions(menu); };
    const std::string frameMenu = captions();
    // Alt+F opens the frame menu's File drop-down, which must close when the menu bar switches.
    Key(WM_SYSKEYDOWN, 'F');
    ASSERT_EQ(bars->GetOpenPopupCount(), 1);
    frame->OnActiveDocumentMenu(nullptr, kDocumentMenu);
    // The document type's menu replaces the frame's titles with its own three.
    EXPECT_EQ(captions(), "&Page;&File;&Help;");
    EXPECT_EQ(bars->GetOpenPopupCount(), 0) << "the open menu of the old bar closes";
    EXPECT_FALSE(bars->IsKeyboardMode());
    // The frame gets no Win32 menu of its own; the menu bar is the only menu shown.
    EXPECT_EQ(::GetMenu(frame->GetSafeHwnd()), nullptr) << "no second menu above the menu bar";
    Key(WM_SYSKEYDOWN, 'P');
    Key(WM_KEYDOWN, VK_RETURN);
    Pump();
    EXPECT_EQ(frame->commands[kCount], 1);
    // Id 0 means there is no document menu, so the frame's own menu comes back.
    frame->OnActiveDocumentMenu(nullptr, 0);
    EXPECT_EQ(captions(), frameMenu);
    frame->OnActiveDocumentMenu(nullptr, kNoSuchMenu);
    // An id with no registered menu also leaves the frame's menu shown.
    EXPECT_EQ(captions(), frameMenu);
}
