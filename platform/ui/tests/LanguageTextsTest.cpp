/*
 * Checks that language keys, texts in angle brackets, reach the screen as the loaded language's
 * words, or without their brackets when there is no file or no entry for them. The cases are a
 * window with nested children, command strings split at a newline, a dialog built from a template,
 * and pop-up menus with a submenu. A test that starts the language with Parlex_Init ends it with
 * Parlex_Deinit, and one that writes a language file removes it.
 */
#include "platform/ui/LanguageTexts.h"
#include "UiFixture.h"
#include "platform/core/StringTable.h"
#include "platform/sys/parlex/Parlex.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/TestHook.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Resources.h"

#include <cstdio>
#include <fstream>
#include <unistd.h>
#include <vector>

namespace {

// Reads at most 63 characters and the terminator, so a longer title comes back cut; the
// 300-character case is checked by its length instead.
std::string Text(HWND window)
{
    char text[64] = "";
    GetWindowText(window, text, sizeof text);
    return text;
}

class LanguageTextsTest : public UiTest { };

TEST_F(LanguageTextsTest, AWindowAndAllItsChildrenAreTranslated)
{
    // The process id in the name keeps test processes running at the same time from sharing one
    // file.
    std::string file = "/tmp/vantrel-ui-language-" + std::to_string(::getpid()) + ".lng";
    // The key "<Add>" maps to a word whose file bytes differ from the single-byte escape expected
    // in the window, so loading changes its encoding; the second entry is 300 characters, longer
    // than Text can return.
    std::ofstream(file) << "<Add>=Hinzuf\xC3\xBCgen\nA very long key=" << std::string(300, 'x') << "\n";
    ASSERT_EQ(Parlex_Init(file.c_str(), ""), PARLEX_LOADED);
    HWND page = MakeWindow(WS_OVERLAPPEDWINDOW, { 0, 0, 200, 100 });
    SetWindowText(page, "<Options>");
    // group is a child of page, and add and plain are children of group, so translation must reach
    // grandchildren as well as children.
    HWND group = MakeWindow(WS_CHILD, { 0, 0, 100, 50 }, page, 10);
    HWND add = MakeWindow(WS_CHILD, { 0, 0, 50, 20 }, group, 11);
    HWND plain = MakeWindow(WS_CHILD, { 0, 20, 50, 20 }, group, 12);
    HWND longText = MakeWindow(WS_CHILD, { 0, 40, 50, 20 }, page, 13);
    SetWindowText(add, "<Add>");
    SetWindowText(plain, "plain");
    SetWindowText(longText, "A very long key");
    EXPECT_TRUE(Parlex_SetAllTexts(page));
    // "<Options>" has no entry in the file, yet the title still loses its brackets.
    EXPECT_EQ(Text(page), "Options");
    EXPECT_EQ(Text(add), "Hinzuf\xFCgen");
    EXPECT_EQ(Text(plain), "plain");
    // The unbracketed "A very long key" still matches an entry, so its 300-character value
    // replaces it, while "plain" has no entry and stays.
    EXPECT_EQ(GetWindowTextLength(longText), 300);
    // A null window gives false.
    EXPECT_FALSE(Parlex_SetAllTexts(nullptr));
    Parlex_Deinit(nullptr);
    std::remove(file.c_str());
}

// A command string holds the prompt and the tip as one key: it is translated before it is
// split, so neither half shows a bracket.
TEST_F(LanguageTextsTest, CommandStringsAreTranslatedBeforeTheyAreSplit)
{
    // With no file the language is English, and keys show as their own text without brackets.
    ASSERT_EQ(Parlex_Init(nullptr, ""), PARLEX_ENGLISH);
    // One pair of brackets spans both halves across the newline, so the whole string is one key.
    RegisterStringResource(61001, "<Draw strokes\nStroke>");
    RegisterStringResource(61002, "Plain prompt\nPlain");
    const std::pair<UINT, const char*> cases[] = {
        { 61001, "Draw strokes\nStroke" },
        { 61002, "Plain prompt\nPlain" },
    };
    for (const auto& [id, expected] : cases) {
        CString text;
        EXPECT_TRUE(LoadLanguageString(id, text)) << id;
        EXPECT_EQ(text, CString(expected)) << id;
    }
    CString text = "kept";
    // An id that was never registered gives false.
    EXPECT_FALSE(LoadLanguageString(61999, text));
    CFrameWnd frame;
    CString prompt;
    // The prompt is the part before the newline, taken from the translated text, so it has no
    // leading bracket.
    frame.GetMessageString(61001, prompt);
    EXPECT_EQ(prompt, CString("Draw strokes"));
    Parlex_Deinit(nullptr);
}

// No dialog needs to ask for its words: the keys of its template never reach the screen.
TEST_F(LanguageTextsTest, ADialogFromATemplateShowsTheWordsOfItsKeys)
{
    // No language is started in this test, yet the dialog's keys still show without brackets.
    DialogTemplate confirm;
    confirm.style = WS_POPUP | WS_CAPTION;
    confirm.cx = 120;
    confirm.cy = 40;
    confirm.caption = "<Confirm Remove>";
    // The cancel button's "&No" is not a key, so it keeps its text and its ampersand unchanged.
    confirm.items = {DialogItemTemplate {"button", "<Delete selected file as well?>", 23070, WS_VISIBLE | BS_AUTOCHECKBOX, 0, 4, 4,
                                         110, 10},
                     DialogItemTemplate {"button", "&No", IDCANCEL, WS_VISIBLE, 0, 60, 20, 50, 14}};
    RegisterDialogResource(9301, confirm);
    CDialog dialog(9301);
    ASSERT_TRUE(dialog.Create(9301, nullptr));
    EXPECT_EQ(Text(dialog.m_hWnd), "Confirm Remove");
    EXPECT_EQ(Text(::GetDlgItem(dialog.m_hWnd, 23070)), "Delete selected file as well?");
    EXPECT_EQ(Text(::GetDlgItem(dialog.m_hWnd, IDCANCEL)), "&No");
    dialog.DestroyWindow();
}

// Pop-up menus are not windows: the texts must still reach the screen through the table.
TEST_F(LanguageTextsTest, APopUpMenuShowsTheLanguagesTextsForItsKeys)
{
    std::string file = "/tmp/vantrel-ui-menu-language-" + std::to_string(::getpid()) + ".lng";
    // Only "<Edit Icon>" has an entry; the other keys in the menus fall back to their bracketless
    // text.
    std::ofstream(file) << "<Edit Icon>=Draw the icon\n";
    ASSERT_EQ(Parlex_Init(file.c_str(), ""), PARLEX_LOADED);
    HMENU icon = CreatePopupMenu();
    AppendMenu(icon, MF_STRING, 34040, "<Load Icon...>");
    AppendMenu(icon, MF_STRING, 34033, "<Edit Icon>");
    HMENU menu = CreatePopupMenu();
    AppendMenu(menu, MF_STRING, 34035, "&Cut");
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    // The item that opens the submenu carries a key too, so both it and the submenu's entries are
    // translated.
    AppendMenu(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(icon), "<Icon>");
    // The separator adds no text, and the submenu's entries follow the item that opens it.
    const std::vector<std::string> shown {"&Cut", "Icon", "Load Icon...", "Draw the icon"};
    EXPECT_EQ(UiTestHook::ShownMenuTexts(menu), shown);
    DestroyMenu(menu);
    Parlex_Deinit(nullptr);
    std::remove(file.c_str());
}

} // namespace
