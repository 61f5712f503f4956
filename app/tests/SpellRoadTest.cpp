// Spelling in the real program: the dictionary language is chosen in the Select dialog, and a
// text box's spelling is checked in place with the suggestions dialog answered by the user's
// keys and clicks; the page and the custom dictionary keep the result.
#include "app/tests/Commands.h"
#include "app/tests/E2E.h"
#include "app/tests/PixelBox.h"
#include "app/tests/RoadTest.h"
#include "app/tests/SavedPage.h"
#include "app/tests/SpellingDialog.h"

#include "View/MyView.h"
#include "objects/kinds/TextOb.h"
#include "shell/SelectLanguageDlg.h"

#include <gtest/gtest.h>

#include <QImage>

#ifdef LEXIGARD_ENGLISH

namespace {

using e2e::kNew, e2e::Menu, e2e::kSpellingChange, e2e::kSpellingAdd;

using e2e::Contents;
using e2e::FirstSuggestion;

class SpellRoadTest : public e2e::RoadTest {};

// Client points of the suggestions dialog's buttons and of the Select dialog's first row and OK.
constexpr const char* kFirstRow = "click dialog 50 34\n";
constexpr const char* kSelectOk = "click dialog 139 206\n";

TEST_F(SpellRoadTest, TheChosenDictionaryChecksATextBoxInPlace)
{
    UseEnglishDictionary("Rectivo.ReplaceText=0\nDictionary.CheckAfterUpdate=0\n");
    const std::string script = "wait 300\n" + Menu(CSelectLanguageDlg::CmdSelectLanguage) + "wait 300\n" + kFirstRow +
                               kSelectOk + "wait 200\n" + Menu(kNew) + Menu(CMyView::ToolText) +
                               "drag view 100 100 400 160\nwait 200\ntype blorp qick fox zorbly\nkey f7\nwait 300\n"
                               "key enter\nwait 200\n" + kSpellingChange + "wait 200\nanswer 1\n" +
                               kSpellingAdd + "wait 300\n" + Save("checked.trn") + "quit\n";
    e2e::Run run = e2e::RunVantrel(script, home);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(run.log.find("error"), std::string::npos) << run.log;
    EXPECT_NE(run.log.find("box: Spelling check is complete."), std::string::npos) << run.log;
    EXPECT_NE(Contents(Path("config/Korvane/Vantrel Q8.ini")).find("Dictionary.Language=English\n"), std::string::npos);

    CMyView page;
    ASSERT_TRUE(e2e::ReadSavedPage(Path("checked.trn"), page));
    ASSERT_EQ(page.GetObjects().GetSize(), 1);
    auto* text = dynamic_cast<CTextOb*>(page.GetObjectAtIndex(0));
    ASSERT_NE(text, nullptr);
    const std::string changed = FirstSuggestion("qick");
    ASSERT_FALSE(changed.empty());
    EXPECT_EQ(std::string(text->Text), "blorp " + changed + " fox zorbly");
    EXPECT_EQ(Contents(Path("custom.dic")), "zorbly\r\n");
}

// The click that ends the text's editing opens the check; once it is answered, the next click
// is a click of its own, not the far corner of a band still pending from the first one, which
// would select the rectangle between them.
TEST_F(SpellRoadTest, TheCheckAfterEditingLeavesTheNextClickAlone)
{
    UseEnglishDictionary("Rectivo.ReplaceText=0\nDictionary.Language=English\nDictionary.CheckAfterUpdate=1\n");
    const std::string script = "wait 300\n" + Menu(kNew) + Menu(CMyView::ToolRectangle) +
                               "drag view 250 300 350 350\nwait 200\n" + Menu(CMyView::ToolText) +
                               "drag view 100 100 400 160\nwait 200\ntype qick fox\nclick view 150 250\nwait 300\n" +
                               kSpellingChange + "wait 300\n" + Menu(CMyView::ToolEllipse) +
                               "drag view 450 300 550 400\nwait 200\nkey delete\nwait 200\n" + Save("clicked.trn") +
                               "quit\n";
    Play(script);

    CMyView page;
    ASSERT_TRUE(e2e::ReadSavedPage(Path("clicked.trn"), page));
    bool rectangle = false;
    CTextOb* text = nullptr;
    for (INT_PTR i = 0; i < page.GetObjects().GetSize(); ++i) {
        CRect place;
        page.GetObjectAtIndex(i)->GetRect(&place, nullptr);
        rectangle = rectangle || place == CRect(250, 300, 350, 350);
        text = text ? text : dynamic_cast<CTextOb*>(page.GetObjectAtIndex(i));
    }
    EXPECT_TRUE(rectangle) << "Delete took only the new ellipse";
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::string(text->Text), FirstSuggestion("qick") + " fox") << "the check ran";
}

// A word with more suggestions than the list has rows: the list shows whole rows, from the
// chosen first one (highlighted) down to its frame, with no row cut off at the bottom.
TEST_F(SpellRoadTest, TheSuggestionListShowsOnlyWholeRows)
{
    UseEnglishDictionary("Rectivo.ReplaceText=0\nDictionary.Language=English\nDictionary.CheckAfterUpdate=0\n");
    const std::string shot = Path("suggestions.png");
    Play("wait 300\n" + Menu(kNew) + Menu(CMyView::ToolText) + "drag view 100 100 400 160\nwait 200\ntype sa\n" +
         "key f7\nwait 400\nsnapshot dialog " + shot + "\nkey escape\nwait 200\nanswer 1\nanswer 7\nquit\n");
    const QImage dialog(QString::fromStdString(shot));
    ASSERT_FALSE(dialog.isNull());
    // The chosen row is the lowest highlight: the typed field above the list shows its
    // selected text highlighted too.
    const auto highlighted = [&](int x, int y) { return (dialog.pixel(x, y) & 0xFFFFFF) == 0x000080; };
    const e2e::PixelBox all = e2e::BoxWhere(dialog.width(), dialog.height(), highlighted);
    ASSERT_FALSE(all.Empty()) << "no chosen row";
    const auto rowHighlighted = [&](int y) {
        for (int x = all.left; x <= all.right; ++x)
            if (highlighted(x, y))
                return true;
        return false;
    };
    int top = all.bottom;
    while (top > all.top && rowHighlighted(top - 1))
        --top;
    const e2e::PixelBox first = e2e::BoxWhere(dialog.width(), dialog.height(),
                                              [&](int x, int y) { return y >= top && highlighted(x, y); });
    const int rowHeight = first.bottom - first.top + 1;
    // The rows end where the window colour below the chosen row does.
    const int x = first.right - 2;
    int end = first.bottom + 1;
    while (end < dialog.height() && (dialog.pixel(x, end) & 0xFFFFFF) == 0xFFFFFF)
        ++end;
    const int rows = (end - first.top) / rowHeight;
    EXPECT_GE(rows, 8) << "the list is that tall";
    EXPECT_EQ((end - first.top) % rowHeight, 0) << "the last of " << rows << " rows is cut off";
}

} // namespace

#endif
