// Undo while a text box is typed in, with the real keyboard under a window manager: Ctrl+Z takes
// the typing back as a whole, and Ctrl+Z again or Ctrl+Y brings it back; the page saved after a
// click elsewhere holds the text the box showed last.
#include "app/tests/Commands.h"
#include "app/tests/DesktopInputRoadTest.h"
#include "app/tests/SavedPage.h"

#include "View/HyperView.h"
#include "View/MyView.h"
#include "objects/kinds/TextOb.h"

#include <gtest/gtest.h>

#include <string>

// Named, as the unity batches join test files.
namespace typing_undo {

using TypingUndoDesktopRoadTest = e2e::DesktopInputRoadTest;

const std::string kTyped = "Quick brown fox";

// The text of the saved page's only object, a text box.
std::string SavedText(const std::string& path)
{
    CMyView reader;
    if (!e2e::ReadSavedPage(path, reader) || reader.GetObjects().GetSize() != 1)
        return "(no page of one object)";
    auto* text = dynamic_cast<CTextOb*>(reader.GetObjectAtIndex(0));
    return text ? std::string(static_cast<const char*>(text->Text)) : "(not a text box)";
}

TEST_F(TypingUndoDesktopRoadTest, UndoTakesTheTypingBackAsAWholeAndRedoBringsItBack)
{
    struct Case {
        const char* keys; // xkey steps after the typing
        bool typedKept;   // else the box's text from before the edit
    };
    const Case cases[] = {{"ctrl+z ctrl+y", true}, {"ctrl+z ctrl+z", true}, {"ctrl+z", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        const std::string name = "page" + std::to_string(&c - cases) + ".trn";
        std::string keys;
        for (std::string rest = c.keys; !rest.empty();) {
            const size_t space = rest.find(' ');
            keys += "xkey " + rest.substr(0, space) + "\nwait 200\n";
            rest = space == std::string::npos ? "" : rest.substr(space + 1);
        }
        Play("wait 300\n" + e2e::Menu(e2e::kNew, 300) + e2e::Menu(CHyperView::ToolText) +
             "drag view 100 100 300 140\nwait 300\nxdblclick view 200 120\nxkey ctrl+a\nxtype " + kTyped + "\n" + keys +
             "xclick view 500 400\nwait 300\n" + Save(name.c_str()) + "quit\n");
        const std::string saved = SavedText(Path(name));
        if (c.typedKept)
            EXPECT_EQ(saved, kTyped);
        else
            EXPECT_EQ(saved.find('Q'), std::string::npos) << "no letter of the typing is left: " << saved;
    }
}

} // namespace typing_undo
