// Tools > Spelling Check chosen while a text is typed in place: ending the edit checks the text
// once ("Check after editing" is on), and the command does not check it a second time: closed
// once, the check is over.
#include "app/tests/Commands.h"
#include "app/tests/DesktopInputRoadTest.h"

#include "View/MyView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#ifdef LEXIGARD_ENGLISH

// Named, as the unity batches join test files.
namespace spelling_command {

using SpellingCommandDesktopRoadTest = e2e::DesktopInputRoadTest;
using e2e::Menu;

// The Close button of the suggestions dialog.
constexpr const char* kSpellingClose = "xclick dialog 303 236\n";

bool SpellingShown(const std::vector<e2e::ShownWindow>& windows)
{
    for (const e2e::ShownWindow& window : windows)
        if (window.title.find("Spelling") != std::string::npos)
            return true;
    return false;
}

TEST_F(SpellingCommandDesktopRoadTest, TheCommandChecksATextBeingTypedOnce)
{
    UseEnglishDictionary("Rectivo.ReplaceText=0\nDictionary.Language=English\nDictionary.CheckAfterUpdate=1\n");
    const std::string script = "wait 300\n" + Menu(e2e::kNew) + Menu(CMyView::ToolText) +
                               "drag view 100 100 400 160\nwait 300\nxtype qick fox\nwait 300\n" +
                               Menu(CMyView::CmdSpellCheck) + "wait 500\nwindows\n" + kSpellingClose +
                               "wait 500\nwindows\nkey escape\nwait 300\nanswer 7\nquit\n";
    const e2e::Run run = Play(script);
    const std::vector<std::vector<e2e::ShownWindow>> listings = e2e::WindowListings(run.log);
    ASSERT_EQ(listings.size(), 2u) << run.log;
    EXPECT_TRUE(SpellingShown(listings[0])) << "the edit's end checks the text: " << run.log;
    EXPECT_FALSE(SpellingShown(listings[1])) << "a second check of the same text: " << run.log;
    EXPECT_EQ(e2e::Count(run.log, "box: Spelling check is complete."), 1u) << run.log;
}

} // namespace spelling_command

#endif
