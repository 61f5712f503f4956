// The Options sheet: what it shows of the stored settings, what OK and Cancel write, range
// checks, and the replacement list that its buttons change in the list file at once.
#include "shell/PropOptions.h"
#include "shell/Settings.h"

#include "PaneFixture.h"
#include "platform/sys/PrivateProfile.h"

#include <filesystem>
#include <strings.h>
#include <fstream>
#include <functional>
#include <vector>

namespace {

// Tests the Options property sheet by building CPropOptions directly or running it as a
// ScriptedDialog, whose steps run in order while the sheet is modal and end with a key or button
// press. Settings are seeded through the Set… accessors and read back through the Get… accessors
// or the raw "Settings" profile section. SaveSettings and OK store every setting, while Escape and
// Cancel store none. The replacement-list buttons are the exception and write the list file at
// once. SetUp must run first because it points the dictionary folder into the test home and
// empties the user's list file.
class OptionsTest : public ProgramPaneTest {
protected:
    void SetUp() override
    {
        PaneTest::SetUp();
        dictionaries = home + "/dic";
        SetSettingString(Setting::DictionaryDirectory, dictionaries.c_str());
        // An empty list of the user's own keeps the one that ships out of the way.
        std::filesystem::create_directories(home + "/dic");
        // Opening with trunc creates the file or empties it, and the temporary stream closes at
        // the end of the statement.
        std::ofstream(GetEditableRectivoListFile().GetString(), std::ios::trunc);
    }
    // The "(none)" default tells a key that was never written apart from any stored value,
    // including an empty one.
    std::string Stored(LPCTSTR key) { return std::string(app->GetProfileString("Settings", key, "(none)")); }
    std::string ListValue(LPCTSTR key)
    {
        char value[256] = {};
        ::GetPrivateProfileString("ReplaceWith", key, "(none)", value, sizeof value, GetRectivoListFile());
        return value;
    }
    // Sends the click notification straight to the page, so the page's handler runs whether or not
    // the button itself is enabled or focused.
    void Press(CPropertyPage& page, UINT id) { page.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
    void Type(CPropertyPage& page, UINT id, LPCTSTR text)
    {
        page.SetDlgItemText(static_cast<int>(id), text);
        // SetDlgItemText alone may not make the page react, so EN_CHANGE is sent explicitly to
        // drive the page's change handling as typing would.
        page.SendMessage(WM_COMMAND, MAKEWPARAM(id, EN_CHANGE), 0);
    }

    std::string dictionaries;
};

TEST_F(OptionsTest, TheCustomDictionaryShowsItsNameOnlyInsideTheDictionaryFolder)
{
    struct Case {
        std::string stored;
        std::string shown;
    };
    // Only a path inside the dictionary folder is shortened. "/DIC" differs from "/dic" only in
    // case and still shows in full, so the folder match is case-sensitive.
    const Case cases[] = {
        {dictionaries + "/My.dic", "My.dic"},
        {home + "/DIC/My.dic", home + "/DIC/My.dic"},
        {"/elsewhere/My.dic", "/elsewhere/My.dic"},
    };
    for (const Case& c : cases) {
        SetCustomDictionaryFile(c.stored.c_str());
        CPropOptions sheet(CPropOptions::kCaption, nullptr, 0);
        EXPECT_EQ(std::string(sheet.m_spell.m_strCustomDictionary), c.shown);
        sheet.SaveSettings();
        // Saving without edits gives back the stored path byte for byte, so shortening for display
        // never loses the folder.
        EXPECT_EQ(std::string(GetCustomDictionaryFile()), c.stored);
    }
    CPropOptions sheet(CPropOptions::kCaption, nullptr, 0);
    // A bare name typed by the user is joined to the dictionary folder on save, so "Other.dic"
    // becomes dictionaries + "/Other.dic".
    sheet.m_spell.m_strCustomDictionary = "Other.dic";
    sheet.SaveSettings();
    EXPECT_EQ(std::string(GetCustomDictionaryFile()), dictionaries + "/Other.dic");
}

TEST_F(OptionsTest, AutoSaveShowsWholeMinutesAndKeepsItsSecondsUnlessEdited)
{
    // 150 seconds shows as 2 whole minutes. An unchanged field saves the original 150, not 2 × 60
    // = 120, and only an edit to 3 stores 3 × 60 = 180.
    SetAutoSaveInterval(150);
    CPropOptions sheet(CPropOptions::kCaption, nullptr, 0);
    EXPECT_EQ(sheet.m_extras.m_nAutoSaveMinutes, 2);
    sheet.SaveSettings();
    EXPECT_EQ(GetAutoSaveInterval(), 150);
    sheet.m_extras.m_nAutoSaveMinutes = 3;
    sheet.SaveSettings();
    EXPECT_EQ(GetAutoSaveInterval(), 180);
}

TEST_F(OptionsTest, OkWritesEverySettingAndCancelWritesNone)
{
    SetAlarmFlashCount(5);
    const BOOL sound = GetAlarmPlaySound();
    // Escape runs first, so the Return pass starts from the same seeded values (flash count 5, the
    // original sound flag).
    for (int key : {VK_ESCAPE, VK_RETURN}) {
        ScriptedDialog<CPropOptions> sheet(CPropOptions::kCaption, nullptr, 0);
        sheet.steps = {[&] {
                           // Page 3 is the alarm page: control 1069 holds the flash count and box
                           // 1064 the play-sound flag, which is set to the opposite of what is
                           // stored.
                           sheet.SetActivePage(3);
                           sheet.m_alarm.SetDlgItemText(1069, "7");
                           sheet.m_alarm.CheckDlgButton(1064, sound ? BST_UNCHECKED : BST_CHECKED);
                       },
                       [&] { UiTestHook::KeyDown(key); }};
        EXPECT_EQ(sheet.DoModal(), key == VK_RETURN ? IDOK : IDCANCEL);
        EXPECT_EQ(GetAlarmFlashCount(), key == VK_RETURN ? 7 : 5);
        EXPECT_EQ(GetAlarmPlaySound(), key == VK_RETURN ? !sound : sound);
    }
    // After OK the profile holds keys that no step touched, which shows that OK writes every
    // setting and not just the edited ones.
    EXPECT_EQ(Stored("Dictionary.AllwaysSuggest"), std::to_string(GetDictionaryAlwaysSuggest()));
    EXPECT_EQ(Stored("Alarm.CheckDelay"), std::to_string(GetAlarmCheckDelay()));
}

// The Extras page's check box chooses the modal Properties form; only OK stores the choice.
TEST_F(OptionsTest, TheExtrasPageChoosesTheModalPropertiesForm)
{
    for (int key : {VK_ESCAPE, VK_RETURN}) {
        ScriptedDialog<CPropOptions> sheet(CPropOptions::kCaption, nullptr, 0);
        // Starts TRUE so the expectation below fails if the first step never ran.
        BOOL shown = TRUE;
        sheet.steps = {[&] {
                           sheet.SetActivePage(4);
                           shown = sheet.m_extras.IsDlgButtonChecked(CPropOptionExtras::IdModalProperties);
                           sheet.m_extras.CheckDlgButton(CPropOptionExtras::IdModalProperties, BST_CHECKED);
                       },
                       [&] { UiTestHook::KeyDown(key); }};
        sheet.DoModal();
        EXPECT_FALSE(shown) << "the pane is the default";
        EXPECT_EQ(GetPropertiesModal(), key == VK_RETURN);
    }
    // Only the Return pass stored the ticked box, and a stored true reads back as "1".
    EXPECT_EQ(Stored("Properties.Modal"), "1");
}

// The spelling library's page, the sixth tab, shows what the Spelling Check page holds, and
// what it unticks is unticked there and stored on OK.
TEST_F(OptionsTest, TheLibraryPageEditsTheSpellingChecksOptions)
{
    SetDictionaryAlwaysSuggest(TRUE);
    SetDictionaryIgnoreUppercase(TRUE);
    SetDictionaryIgnoreNumbers(FALSE);
    ScriptedDialog<CPropOptions> sheet(CPropOptions::kCaption, nullptr, 0);
    // The library page is reached only by index, so the index-5 lookup depends on there being
    // exactly six pages.
    ASSERT_EQ(sheet.GetPageCount(), 6);
    CPropertyPage* library = sheet.GetPage(5);
    std::vector<UINT> shown, after;
    sheet.steps = {[&] {
                       sheet.SetActivePage(5);
                       // Boxes 201–203 on the library page stand for 101–103 on page 0. Seeding
                       // TRUE, TRUE, FALSE should show checked, checked, unchecked.
                       for (int box : {201, 202, 203})
                           shown.push_back(library->IsDlgButtonChecked(box));
                       library->CheckDlgButton(202, BST_UNCHECKED);
                       library->CheckDlgButton(203, BST_CHECKED);
                       // Switching to page 0 after the edits shows whether the library page pushed
                       // its changes into the Spelling Check page's boxes.
                       sheet.SetActivePage(0);
                       for (int box : {101, 102, 103})
                           after.push_back(sheet.m_spell.IsDlgButtonChecked(box));
                   },
                   [&] { UiTestHook::KeyDown(VK_RETURN); }};
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(library->m_strCaption, CString("General"));
    EXPECT_EQ(shown, (std::vector<UINT>{BST_CHECKED, BST_CHECKED, BST_UNCHECKED}));
    // 101 always suggest, 102 uppercase, 103 numbers.
    EXPECT_EQ(after, (std::vector<UINT>{BST_CHECKED, BST_UNCHECKED, BST_CHECKED}));
    EXPECT_TRUE(GetDictionaryAlwaysSuggest());
    EXPECT_FALSE(GetDictionaryIgnoreUppercase());
    EXPECT_TRUE(GetDictionaryIgnoreNumbers());
}

// Six tabs are wider than the pages: the sheet grows until the last tab shows whole.
TEST_F(OptionsTest, EveryTabShows)
{
    ScriptedDialog<CPropOptions> sheet(CPropOptions::kCaption, nullptr, 0);
    CRect last, row;
    sheet.steps = {[&] {
                       CTabCtrl* tabs = sheet.GetTabControl();
                       // Compares the right edge of the last tab with the tab control's client
                       // width. A tab cut off by the edge would have right > row.right.
                       tabs->GetItemRect(tabs->GetItemCount() - 1, &last);
                       tabs->GetClientRect(&row);
                   },
                   [&] { UiTestHook::KeyDown(VK_ESCAPE); }};
    sheet.DoModal();
    EXPECT_GT(last.right, 0);
    EXPECT_LE(last.right, row.right);
}

namespace {

struct Shown {
    HWND window;
    CRect rect;
    bool frame;
};

// The page's shown controls with their places on the screen; a group box frames others.
std::vector<Shown> ShownControls(CPropertyPage& page)
{
    std::vector<Shown> controls;
    // Walks the page's direct children in z-order, one sibling after another.
    for (HWND child = ::GetWindow(page.GetSafeHwnd(), GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (!::IsWindowVisible(child))
            continue;
        CRect rect;
        ::GetWindowRect(child, &rect);
        char kind[32] = {};
        ::GetClassName(child, kind, sizeof kind);
        const DWORD style = static_cast<DWORD>(::GetWindowLongPtr(child, GWL_STYLE));
        // Class names compare case-insensitively. Group boxes are flagged because they enclose
        // other controls and would always overlap them.
        controls.push_back({child, rect, strcasecmp(kind, "button") == 0 && (style & BS_TYPEMASK) == BS_GROUPBOX});
    }
    return controls;
}

// A push button's text, drawn inside its 2-pixel frame.
bool TextFits(HWND button)
{
    // Only push and default push buttons are measured; check boxes, radio buttons, group boxes and
    // other classes always pass.
    const DWORD type = static_cast<DWORD>(::GetWindowLongPtr(button, GWL_STYLE)) & BS_TYPEMASK;
    char kind[32] = {};
    ::GetClassName(button, kind, sizeof kind);
    if (strcasecmp(kind, "button") != 0 || (type != BS_PUSHBUTTON && type != BS_DEFPUSHBUTTON))
        return true;
    CWnd* wnd = CWnd::FromHandle(button);
    CString text;
    wnd->GetWindowText(text);
    CClientDC dc(wnd);
    // Without WM_GETFONT's font the DC's default font is measured, which need not match what the
    // button draws.
    if (auto font = reinterpret_cast<HFONT>(wnd->SendMessage(WM_GETFONT)))
        dc.SelectObject(font);
    CRect rect;
    wnd->GetClientRect(&rect);
    // Subtracts 2 pixels on each side, so a client width of 80 allows text up to 76 pixels wide.
    return dc.GetTextExtent(text).cx <= rect.Width() - 4;
}

std::string Named(HWND window)
{
    CString text;
    CWnd::FromHandle(window)->GetWindowText(text);
    // Gives the control ID and quoted text, e.g. 1069 "7", so failure messages name the control.
    return std::to_string(::GetDlgCtrlID(window)) + " \"" + std::string(text) + "\"";
}

} // namespace

// On every page each control keeps apart from the others and inside the page, and each button
// shows its whole text.
TEST_F(OptionsTest, NoControlOfAPageCoversOrTouchesAnother)
{
    ScriptedDialog<CPropOptions> sheet(CPropOptions::kCaption, nullptr, 0);
    std::vector<std::function<void()>> steps;
    for (int index = 0; index < 6; ++index) {
        // Each page is activated in one step and checked in the next, so its controls exist and
        // are laid out before they are measured.
        steps.push_back([&sheet, index] { sheet.SetActivePage(index); });
        steps.push_back([&sheet, index] {
            CPropertyPage& page = *sheet.GetPage(index);
            CRect area;
            page.GetClientRect(&area);
            page.ClientToScreen(&area);
            const std::vector<Shown> controls = ShownControls(page);
            EXPECT_GT(controls.size(), 1u) << "page " << index;
            for (size_t i = 0; i < controls.size(); ++i) {
                CRect inside;
                // The control lies wholly inside the page's client area only when its intersection
                // with that area equals its own rectangle.
                inside.IntersectRect(&area, &controls[i].rect);
                EXPECT_EQ(inside, controls[i].rect) << "page " << index << ": " << Named(controls[i].window);
                EXPECT_TRUE(TextFits(controls[i].window)) << "page " << index << ": " << Named(controls[i].window);
                for (size_t j = i + 1; j < controls.size(); ++j) {
                    if (controls[i].frame || controls[j].frame)
                        continue;
                    CRect near = controls[i].rect, common;
                    // CRect excludes its right and bottom edges, so [0,10) and [10,20) do not
                    // intersect. Growing one by a pixel makes [-1,11) hit the other, so touching
                    // controls fail as well.
                    near.InflateRect(1, 1);
                    EXPECT_FALSE(common.IntersectRect(&near, &controls[j].rect)) << "page " << index << ": "
                        << Named(controls[i].window) << " and " << Named(controls[j].window);
                }
            }
        });
    }
    steps.push_back([&sheet] { sheet.PressButton(PSBTN_CANCEL); });
    sheet.steps = steps;
    sheet.DoModal();
}

TEST_F(OptionsTest, AValueOutOfRangeKeepsTheSheetOpenAndStoresNothing)
{
    ScriptedDialog<CPropOptions> sheet(CPropOptions::kCaption, nullptr, 0);
    int boxes = 0;
    sheet.steps = {[&] {
                       sheet.SetActivePage(3);
                       // 101 is outside the flash count's allowed range, so OK must be refused.
                       sheet.m_alarm.SetDlgItemText(1069, "101");
                       boxes = UiTestHook::MessageBoxCount();
                       // The queued answer dismisses the range-check message box, which would
                       // otherwise block the step.
                       UiTestHook::QueueMessageBoxAnswer(IDOK);
                       sheet.PressButton(PSBTN_OK);
                   },
                   [&] {
                       // Exactly one message box was shown, and the sheet's window still exists
                       // after OK.
                       EXPECT_EQ(UiTestHook::MessageBoxCount(), boxes + 1);
                       EXPECT_TRUE(sheet.m_hWnd != nullptr) << "still open";
                       sheet.PressButton(PSBTN_CANCEL);
                   }};
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    // The flash count was never stored, not even its old value, so a refused OK writes nothing.
    EXPECT_EQ(Stored("Alarm.Flashcount"), "(none)");
}

TEST_F(OptionsTest, ListButtonsWriteTheFileAtOnceAndKeepLongKeysWhole)
{
    const std::string longKey(40, 'k');
    ::WritePrivateProfileString("ReplaceWith", "teh", "the", GetRectivoListFile());
    ::WritePrivateProfileString("ReplaceWith", longKey.c_str(), "long", GetRectivoListFile());
    SetRectivoReplaceText(TRUE);
    ScriptedDialog<CPropOptions> sheet(CPropOptions::kCaption, nullptr, 0);
    CPropOptionRectivo& page = sheet.m_rectivo;
    sheet.steps = {[&] { sheet.SetActivePage(1); },
                   [&] {
                       CListCtrl& list = page.GetList();
                       ASSERT_EQ(list.GetItemCount(), 2);
                       // The list shows only the first 31 of the 40 characters, but GetRowKey
                       // returns the whole key, so edits reach the right entry.
                       EXPECT_EQ(list.GetItemText(1, 0).GetLength(), 31);
                       EXPECT_EQ(std::string(page.GetRowKey(1)), longKey);
                       Type(page, 1024, "adn");
                       Type(page, 1025, "and");
                       // Typing both a key and a value enables Add (1026).
                       EXPECT_TRUE(page.GetDlgItem(1026)->IsWindowEnabled());
                       Press(page, 1026);
                       list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
                       Type(page, 1025, "longer");
                       // With row 1 selected, 1027 gives the long key the new value "longer".
                       Press(page, 1027);
                       list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
                       list.SetItemState(1, 0, LVIS_SELECTED);
                       // Only row 0 ("teh") is selected for 1028. One add and one delete leave 2 +
                       // 1 − 1 = 2 rows.
                       Press(page, 1028);
                       EXPECT_EQ(list.GetItemCount(), 2);
                   },
                   [&] { sheet.PressButton(PSBTN_CANCEL); }};
    // The sheet is cancelled, yet the file holds every change, so the list buttons write at once
    // and not on OK.
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(ListValue("adn"), "and");
    EXPECT_EQ(ListValue(longKey.c_str()), "longer");
    EXPECT_EQ(ListValue("teh"), "(none)");
}

TEST_F(OptionsTest, UncheckingReplaceAsYouTypeDisablesTheListPart)
{
    SetRectivoReplaceText(TRUE);
    ScriptedDialog<CPropOptions> sheet(CPropOptions::kCaption, nullptr, 0);
    CPropOptionRectivo& page = sheet.m_rectivo;
    sheet.steps = {[&] { sheet.SetActivePage(1); },
                   [&] {
                       EXPECT_TRUE(page.GetDlgItem(1023)->IsWindowEnabled());
                       // CheckDlgButton sends no notification, so the click is sent by hand for
                       // box 204 to reach the page's handler.
                       page.CheckDlgButton(204, BST_UNCHECKED);
                       Press(page, 204);
                       for (UINT id : {1023u, 1024u, 1025u, 1026u, 1027u, 1028u})
                           EXPECT_FALSE(page.GetDlgItem(static_cast<int>(id))->IsWindowEnabled()) << id;
                       sheet.PressButton(PSBTN_CANCEL);
                   }};
    sheet.DoModal();
}

} // namespace
