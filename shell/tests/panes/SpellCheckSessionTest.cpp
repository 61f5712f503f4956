// The interactive spelling check over the real English dictionary: the words it stops at, what
// each button of its dialog does to the text, the checker and the custom dictionary, and the
// options it reads and changes.
#include "controls/EditSpellSession.h"
#include "controls/SpellCheckDlg.h"
#include "controls/SpellOptionsDlg.h"
#include "platform/ui/Edit.h"

#include "DialogDriver.h"
#include "PaneFixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#ifdef LEXIGARD_ENGLISH

namespace {

// Tests CEditSpellSession and CSpellCheckDlg against the English dictionary, built only when
// LEXIGARD_ENGLISH is defined. Each test fills a multiline edit, then a DialogDriver answers each
// "Spelling" or "Options" dialog in order, reading fields and clicking buttons, while Run checks a
// character range and returns whether it finished. The checker handle and the custom dictionary
// file live in the fixture, so Ignore All, Change All and Add carry over to later sessions within
// one test. PlaceClearOf is tested on its own as pure geometry.
constexpr const char* kSpellingCaption = "Spelling";
using D = CSpellCheckDlg;

class SpellCheckSessionTest : public ProgramPaneTest {
protected:
    void SetUp() override
    {
        PaneTest::SetUp();
        custom = home + "/custom.dic";
        // The edit needs a parent window, and its control ID 5 is not used by the tests.
        ASSERT_TRUE(parent.CreateEx(0, PlainClass(), "", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr));
        ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE, CRect(0, 0, 280, 150), &parent, 5));
        checker = LX_Init();
        // The custom dictionary path goes to the checker here, so words added in a session are
        // written to that file.
        ASSERT_TRUE(LX_OpenDictionary(checker, LEXIGARD_ENGLISH, custom.c_str()));
        SetOptions(TRUE, FALSE, FALSE);
    }
    void TearDown() override
    {
        // The checker is destroyed before the windows it was used with, the reverse of SetUp.
        LX_Destroy(checker);
        edit.DestroyWindow();
        parent.DestroyWindow();
        PaneTest::TearDown();
    }
    void SetOptions(BOOL alwaysSuggest, BOOL ignoreUppercase, BOOL ignoreNumbers)
    {
        LX_SetAlwaysSuggest(checker, alwaysSuggest);
        LX_SetIgnoreWordsInUppercase(checker, ignoreUppercase);
        LX_SetIgnoreWordsWithNumbers(checker, ignoreNumbers);
    }
    std::string Text() const
    {
        CString text;
        edit.GetWindowText(text);
        return std::string(text);
    }
    // Runs a session over [start, end) of the text, ignoring every word it stops at; the words
    // come back in order.
    std::vector<std::string> StopsIn(const char* text, int start, int end, BOOL* result = nullptr)
    {
        edit.SetWindowText(text);
        std::vector<std::string> shown;
        // Twenty identical steps are enough for any text here; each records the shown word and
        // clicks Ignore, so the result lists every stop in order.
        std::vector<DialogDriver::Step> steps(20, {kSpellingCaption, [&shown](HWND dialog) {
                                                       shown.push_back(DialogDriver::Text(dialog, D::kWordId));
                                                       DialogDriver::Click(dialog, D::kIgnoreId);
                                                   }});
        DialogDriver driver(steps);
        const BOOL completed = CEditSpellSession(&edit, &checker).Run(start, end);
        if (result)
            *result = completed;
        // The check fails if the driver reports any cancelled dialog for this text.
        EXPECT_EQ(driver.Cancelled(), 0) << text;
        return shown;
    }
    static std::string FileBytes(const std::string& path)
    {
        // Read in binary so the file's "\r\n" line endings are compared as written.
        std::ifstream in(path, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    std::string custom;
    CWnd parent;
    CEdit edit;
    LXHANDLE checker = nullptr;
};

using Words = std::vector<std::string>;

TEST_F(SpellCheckSessionTest, EveryButtonActsOnTheTextTheCheckerAndTheCustomDictionary)
{
    // The text repeats "qick", "teh" and "blorp" so the test can tell one-time buttons from the
    // ones that act on every later occurrence.
    edit.SetWindowText("The qick fox saw teh dog blorp. A qick cat met teh blorp. Zorbly!");
    std::vector<std::string> shown;
    auto word = [&shown](HWND dialog) { shown.push_back(DialogDriver::Text(dialog, D::kWordId)); };
    DialogDriver driver({{kSpellingCaption, [&](HWND dialog) { word(dialog); DialogDriver::Click(dialog, D::kIgnoreId); }},
                         {kSpellingCaption, [&](HWND dialog) {
                              word(dialog);
                              DialogDriver::SetText(dialog, D::kReplacementId, "the");
                              DialogDriver::Click(dialog, D::kChangeAllId);
                          }},
                         {kSpellingCaption, [&](HWND dialog) { word(dialog); DialogDriver::Click(dialog, D::kIgnoreAllId); }},
                         {kSpellingCaption, [&](HWND dialog) {
                              word(dialog);
                              DialogDriver::SetText(dialog, D::kReplacementId, "quick");
                              DialogDriver::Click(dialog, D::kChangeId);
                          }},
                         {kSpellingCaption, [&](HWND dialog) { word(dialog); DialogDriver::Click(dialog, D::kAddId); }}});
    EXPECT_TRUE(CEditSpellSession(&edit, &checker).Run(0, edit.GetWindowTextLength()));
    EXPECT_EQ(driver.Cancelled(), 0);
    // Change All fixed the second "teh" and Ignore All skipped the second "blorp" without a stop.
    // Plain Ignore and Change act once, so the second "qick" stops again.
    EXPECT_EQ(shown, (Words{"qick", "teh", "blorp", "qick", "Zorbly"})) << "the second teh and blorp are not asked";
    EXPECT_EQ(Text(), "The qick fox saw the dog blorp. A quick cat met the blorp. Zorbly!");
    // "Zorbly" was added in lower case, followed by CR LF.
    EXPECT_EQ(FileBytes(custom), "zorbly\r\n") << "the custom dictionary keeps words in lower case";

    // The checker keeps what the buttons recorded for later checks.
    EXPECT_EQ(StopsIn("teh blorp Zorbly qick", 0, 21), Words{"qick"});
    // In a new session on the same checker, "teh" is replaced silently, "blorp" and "Zorbly" pass,
    // and only "qick" stops.
    EXPECT_EQ(Text(), "the blorp Zorbly qick");
}

TEST_F(SpellCheckSessionTest, TheWordRulesDecideWhereTheCheckStops)
{
    struct Case {
        const char* text;
        int start, end;
        BOOL ignoreUppercase, ignoreNumbers;
        Words stops;
    };
    const std::string longWord(64, 'q');
    // ignoreUppercase skips only all-capital "ZQX", not "ZQx". A trailing apostrophe is dropped
    // from "zorbs'". A word right after a backslash is skipped, even when the range starts past
    // the backslash. "2024", all digits, never stops. A reversed range (10, 0) still covers both
    // words, a range inside "xqick" widens to the whole word, and an empty range (3, 3) makes no
    // stop.
    const Case cases[] = {
        {"ZQX ZQx", 0, 7, TRUE, FALSE, {"ZQx"}},
        {"ZQX ZQx", 0, 7, FALSE, FALSE, {"ZQX", "ZQx"}},
        {"don't zorbs' dogs'", 0, 18, FALSE, FALSE, {"zorbs"}},
        {"\\blorp qick", 0, 11, FALSE, FALSE, {"qick"}},
        {"x\\blorp qick", 2, 12, FALSE, FALSE, {"qick"}},
        {"zq123 zq123", 0, 11, FALSE, FALSE, {"zq123", "zq"}},
        {"zq123 zq123", 0, 11, FALSE, TRUE, {"zq"}},
        {"2024 qick", 0, 9, FALSE, FALSE, {"qick"}},
        {"qick blorp", 0, 5, FALSE, FALSE, {"qick"}},
        {"qick blorp", 10, 0, FALSE, FALSE, {"qick", "blorp"}},
        {"xqick blorp", 2, 4, FALSE, FALSE, {"xqick"}},
        {"blorp", 3, 3, FALSE, FALSE, {}},
    };
    for (const Case& c : cases) {
        SetOptions(TRUE, c.ignoreUppercase, c.ignoreNumbers);
        EXPECT_EQ(StopsIn(c.text, c.start, c.end), c.stops) << c.text << " [" << c.start << ", " << c.end << ")";
    }
    const std::string text = longWord + " qick";
    // 64 letters exceed the 63-letter limit, so that word is passed over while "qick" is still
    // checked.
    EXPECT_EQ(StopsIn(text.c_str(), 0, static_cast<int>(text.size())), Words{"qick"}) << "a word over 63 letters";
}

TEST_F(SpellCheckSessionTest, ALongerChangeAllReplacementMovesTheRangeEnd)
{
    edit.SetWindowText("teh teh zq");
    std::vector<std::string> shown;
    DialogDriver driver({{kSpellingCaption, [&](HWND dialog) {
                              DialogDriver::SetText(dialog, D::kReplacementId, "absolutely");
                              DialogDriver::Click(dialog, D::kChangeAllId);
                          }},
                         {kSpellingCaption, [&](HWND dialog) {
                              shown.push_back(DialogDriver::Text(dialog, D::kWordId));
                              DialogDriver::Click(dialog, D::kIgnoreId);
                          }}});
    // The range 0..10 covers "teh teh zq". Each change adds 10 − 3 = 7 characters, so the end must
    // move from 10 to 24 for "zq" to be reached.
    EXPECT_TRUE(CEditSpellSession(&edit, &checker).Run(0, 10));
    EXPECT_EQ(Text(), "absolutely absolutely zq");
    EXPECT_EQ(shown, Words{"zq"}) << "the last word of the range is still checked";
}

TEST_F(SpellCheckSessionTest, ClosingTheDialogKeepsTheCorrectionsMadeBefore)
{
    edit.SetWindowText("qick blorp zorb");
    DialogDriver driver({{kSpellingCaption, [](HWND dialog) {
                              DialogDriver::SetText(dialog, D::kReplacementId, "quick");
                              DialogDriver::Click(dialog, D::kChangeId);
                          }},
                         {kSpellingCaption, [](HWND dialog) { DialogDriver::Click(dialog, IDCANCEL); }}});
    // Cancel makes Run return FALSE but leaves the earlier "quick" in the text.
    EXPECT_FALSE(CEditSpellSession(&edit, &checker).Run(0, 15));
    EXPECT_EQ(Text(), "quick blorp zorb");
}

TEST_F(SpellCheckSessionTest, SuggestionsFollowTheAlwaysSuggestOption)
{
    int count = 0;
    std::string first, typedShown;
    bool suggestAtStart = true, suggestAfterTyping = false, suggestAfterSuggesting = true;
    edit.SetWindowText("qick");
    DialogDriver listed({{kSpellingCaption, [&](HWND dialog) {
                              // CB_GETCOUNT counts the entries in the replacement combo box.
                              count = static_cast<int>(::SendMessage(::GetDlgItem(dialog, D::kReplacementId), CB_GETCOUNT, 0, 0));
                              first = DialogDriver::Text(dialog, D::kReplacementId);
                              DialogDriver::Click(dialog, IDCANCEL);
                          }}});
    CEditSpellSession(&edit, &checker).Run(0, 4);
    // With always-suggest on, the six suggestions are listed and the first fills the field.
    EXPECT_EQ(count, 6) << "quick quack quirk quacks quirky quirks";
    EXPECT_EQ(first, "quick") << "the first suggestion stands ready";

    SetOptions(FALSE, FALSE, FALSE);
    edit.SetWindowText("qick");
    DialogDriver plain({{kSpellingCaption, [&](HWND dialog) {
                             HWND combo = ::GetDlgItem(dialog, D::kReplacementId);
                             count = static_cast<int>(::SendMessage(combo, CB_GETCOUNT, 0, 0));
                             typedShown = DialogDriver::Text(dialog, D::kReplacementId);
                             suggestAtStart = DialogDriver::Enabled(dialog, D::kSuggestId);
                             DialogDriver::SetText(dialog, D::kReplacementId, "quack");
                             ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(D::kReplacementId, CBN_EDITCHANGE),
                                           reinterpret_cast<LPARAM>(combo));
                             suggestAfterTyping = DialogDriver::Enabled(dialog, D::kSuggestId);
                             DialogDriver::Click(dialog, D::kSuggestId);
                         }},
                        {kSpellingCaption, [&](HWND dialog) {
                             // Suggest lists the suggestions for the word, not for the typed text.
                             first = DialogDriver::Text(dialog, D::kReplacementId);
                             suggestAfterSuggesting = DialogDriver::Enabled(dialog, D::kSuggestId);
                             DialogDriver::Click(dialog, D::kChangeId);
                         }}});
    EXPECT_TRUE(CEditSpellSession(&edit, &checker).Run(0, 4));
    // With always-suggest off, the combo box holds one entry, the field stays empty and Suggest is
    // off until the user types.
    EXPECT_EQ(count, 1);
    EXPECT_EQ(typedShown, "");
    EXPECT_FALSE(suggestAtStart);
    EXPECT_TRUE(suggestAfterTyping);
    EXPECT_FALSE(suggestAfterSuggesting);
    EXPECT_EQ(first, "quick");
    EXPECT_EQ(Text(), "quick");
}

TEST_F(SpellCheckSessionTest, AWordWithoutSuggestionsLeavesNoReplacementToApply)
{
    edit.SetWindowText("thr xqzvkjw");
    std::string none, field;
    DialogDriver driver({{kSpellingCaption, [](HWND dialog) { DialogDriver::Click(dialog, D::kIgnoreId); }},
                         {kSpellingCaption, [&](HWND dialog) {
                              char item[64] = "";
                              ::SendMessage(::GetDlgItem(dialog, D::kReplacementId), CB_GETLBTEXT, 0,
                                            reinterpret_cast<LPARAM>(item));
                              // Item 0 holds a placeholder entry, not a word.
                              none = item;
                              field = DialogDriver::Text(dialog, D::kReplacementId);
                              // Change with an empty field leaves the text as it was; Cancel then
                              // ends the session, so Run returns FALSE.
                              DialogDriver::Click(dialog, D::kChangeId);
                              DialogDriver::Click(dialog, IDCANCEL);
                          }}});
    EXPECT_FALSE(CEditSpellSession(&edit, &checker).Run(0, 11));
    EXPECT_EQ(none, "(No Suggestions)");
    EXPECT_EQ(field, "") << "the previous word's suggestion is not offered for this one";
    EXPECT_EQ(Text(), "thr xqzvkjw");
}

TEST_F(SpellCheckSessionTest, TheOptionsDialogChangesTheCheckersOptionsForTheNextWord)
{
    edit.SetWindowText("qick NATO");
    std::vector<std::string> shown;
    DialogDriver driver({{kSpellingCaption, [&](HWND dialog) {
                              shown.push_back(DialogDriver::Text(dialog, D::kWordId));
                              DialogDriver::Click(dialog, D::kOptionsId);
                          }},
                         {"Options", [](HWND dialog) {
                              ::SendMessage(::GetDlgItem(dialog, CSpellOptionsDlg::kIgnoreUppercaseId), BM_SETCHECK,
                                            BST_CHECKED, 0);
                              ::SendMessage(::GetDlgItem(dialog, CSpellOptionsDlg::kAlwaysSuggestId), BM_SETCHECK,
                                            BST_UNCHECKED, 0);
                              DialogDriver::Click(dialog, IDOK);
                          }},
                         {kSpellingCaption, [](HWND dialog) { DialogDriver::Click(dialog, D::kIgnoreId); }}});
    EXPECT_TRUE(CEditSpellSession(&edit, &checker).Run(0, 9));
    EXPECT_EQ(shown, Words{"qick"});
    // All three steps ran and only "qick" was recorded, so "NATO" raised no stop once upper-case
    // words were ignored.
    EXPECT_EQ(driver.StepsLeft(), 0u);
    EXPECT_TRUE(LX_GetIgnoreWordsInUppercase(checker));
    EXPECT_FALSE(LX_GetAlwaysSuggest(checker));
}

// The dialog stands clear of the text it checks wherever the screen leaves room for it.
TEST(SpellCheckDlgPlacement, TheDialogStandsClearOfTheTextUnderCheck)
{
    // The screen is 1000 × 800. In each case the dialog keeps its size and moves only along one
    // axis.
    const CRect screen(0, 0, 1000, 800);
    struct Case {
        const char* what;
        CRect dialog, text, placed;
    };
    // "below" puts the top at the text bottom, 300; "right" puts the left at the text right, 500;
    // "left" puts the right at the text left, 300. In the last case neither 200 above nor 300
    // below holds 400, so the dialog goes to the larger side and stops at the screen bottom,
    // 400..800.
    const Case cases[] = {
        {"clear already", {600, 100, 900, 300}, {100, 100, 400, 300}, {600, 100, 900, 300}},
        {"below", {200, 200, 500, 400}, {100, 100, 600, 300}, {200, 300, 500, 500}},
        {"above", {200, 500, 500, 700}, {100, 400, 600, 700}, {200, 200, 500, 400}},
        {"right", {100, 300, 400, 500}, {0, 100, 500, 700}, {500, 300, 800, 500}},
        {"left", {600, 300, 900, 500}, {300, 100, 800, 700}, {0, 300, 300, 500}},
        {"most room, on the screen", {100, 100, 400, 500}, {0, 200, 900, 500}, {100, 400, 400, 800}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CSpellCheckDlg::PlaceClearOf(c.dialog, c.text, screen), c.placed) << c.what;
}

} // namespace

#endif
