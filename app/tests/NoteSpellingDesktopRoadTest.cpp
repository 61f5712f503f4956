// F7 in the note dialog's text, typed with the real keys: while the Spelling dialog asks about
// a word, the X server shows that word selected in the note's text, where the next letter
// typed would go.
#include "app/tests/Commands.h"
#include "app/tests/DesktopInputRoadTest.h"
#include "app/tests/PixelBox.h"

#include "View/MyView.h"
#include "platform/gdi/SysColors.h"

#include <gtest/gtest.h>

#include <QImage>

#include <string>
#include <vector>

#ifdef LEXIGARD_ENGLISH

// Named, as the unity batches join test files.
namespace note_spelling_desktop {

using NoteSpellingDesktopRoadTest = e2e::DesktopInputRoadTest;

// The Close button of the Spelling dialog.
constexpr const char* kSpellingClose = "xclick dialog 303 236\n";

const e2e::ShownWindow* Titled(const std::vector<e2e::ShownWindow>& windows, const std::string& title)
{
    for (const e2e::ShownWindow& window : windows)
        if (window.title == title)
            return &window;
    return nullptr;
}

TEST_F(NoteSpellingDesktopRoadTest, TheWordInQuestionShowsSelectedInTheNotesText)
{
    UseEnglishDictionary("Dictionary.Language=English\n");
    const std::string script = "wait 300\n" + e2e::Menu(e2e::kNew) + e2e::Menu(CMyView::ToolNote) +
                               "click view 120 120\nwait 300\nxtype The qick fox\nxkey F7\nwait 300\nwindows\nsync\n" +
                               kSpellingClose + "wait 300\nkey escape\nwait 300\nanswer 7\nquit\n";
    const COLORREF highlight = ::GetSysColor(COLOR_HIGHLIGHT);
    const QRgb selected = qRgb(GetRValue(highlight), GetGValue(highlight), GetBValue(highlight));
    int selectedPixels = -1;
    PlayWatched(script, e2e::ListingWatch([&](size_t, const std::vector<e2e::ShownWindow>& windows) {
                    ASSERT_TRUE(Titled(windows, "Spelling")) << "the Spelling dialog";
                    const e2e::ShownWindow* notes = Titled(windows, "Notes");
                    ASSERT_TRUE(notes);
                    e2e::WaitUntilShown(
                        notes->id,
                        [&](const QImage& shot) {
                            selectedPixels = e2e::CountColour(shot, selected);
                            return selectedPixels > 30;
                        },
                        "the word in question selected in the note's text");
                }));
    EXPECT_GT(selectedPixels, 30) << "the note's text shows no selection";
}

} // namespace note_spelling_desktop

#endif
