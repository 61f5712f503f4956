// The object model's texts in the real program: a Code already in use is refused with a
// message that says so, and ink taken off the ink layer is named with a word.
#include "app/tests/Commands.h"
#include "app/tests/E2E.h"
#include "app/tests/RoadTest.h"
#include "app/tests/SavedPage.h"

#include "View/MyView.h"
#include "objects/kinds/StrokeOb.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using e2e::kNew, e2e::kProperties, e2e::kInkLayer, e2e::Menu, e2e::Count;

class ObjectTextsRoadTest : public e2e::RoadTest {};

// The value cell of the pane's first row, the object's Code, while one box is selected.
constexpr const char* kCodeCell = "870 190";

TEST_F(ObjectTextsRoadTest, ACodeAlreadyInUseIsRefusedWithAMessageNamingIt)
{
    const e2e::Run run = Play("wait 300\n" + Menu(kNew) + Menu(CMyView::ToolRectangle) +
                              "drag view 70 70 130 130\nwait 100\n" + Menu(CMyView::ToolRectangle) +
                              "drag view 200 70 260 130\nwait 100\nclick view 230 100\n" + Menu(kProperties) +
                              "wait 400\nclick main " + kCodeCell + "\nwait 200\nkey ctrl+a\ntype border1\n"
                              "key return\nwait 300\nkey escape\nwait 200\nanswer 7\nquit\n");
    EXPECT_EQ(Count(run.log, "box: (Object Code) \"Border1\" already in use or reserved."), 1u) << run.log;
}

TEST_F(ObjectTextsRoadTest, InkTakenOffTheInkLayerIsNamedWithAWord)
{
    Play("wait 300\n" + Menu(kNew) + Menu(kInkLayer) + "menu 33990\ndrag view 100 100 300 120\n" + Menu(kInkLayer) +
         "wait 200\n" + Save("ink.trn") + "quit\n");
    CMyView page;
    ASSERT_TRUE(e2e::ReadSavedPage(Path("ink.trn"), page));
    int strokes = 0;
    for (INT_PTR i = 0; i < page.GetObjects().GetSize(); ++i) {
        const CHyperOb* object = page.GetObjectAtIndex(i);
        if (!dynamic_cast<const CStrokeOb*>(object))
            continue;
        ++strokes;
        EXPECT_STREQ(object->Code.GetString(), "Object1");
    }
    EXPECT_EQ(strokes, 1);
}

} // namespace
