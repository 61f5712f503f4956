// The status bar's position panes come with a page in edit mode and go with it: closing the only
// page activates no other frame that would hide them. A move of many objects shows one rectangle.
#include "EditViewFixture.h"
#include "RecordingStatusBar.h"

#include "View/HyperFrame.h"
#include "objects/HyperOb.h"
#include "platform/ui/ControlBar.h"
#include "platform/ui/MDIFrameWnd.h"
#include "platform/ui/TestHook.h"

#include <algorithm>
#include <vector>

namespace {

// The main frame's status bar, recording whether the position panes are to be shown.
class CPanesRecorder : public CToolBar {
public:
    LRESULT OnToolOrSize(WPARAM wParam, LPARAM lParam)
    {
        if (wParam == 0)
            shown.push_back(lParam != 0);
        return 0;
    }
    std::vector<bool> shown;
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CPanesRecorder, CToolBar)
    ON_MESSAGE(CHyperFrame::WM_TOOL_OR_UNITS, OnToolOrSize)
END_MESSAGE_MAP()

using StatusPanesTest = EditViewTest;

TEST_F(StatusPanesTest, AMoveOfManyObjectsShowsOneOfThemInThePositionPanesOnce)
{
    CRecordingStatusBar bar;
    ASSERT_TRUE(bar.Create(main));
    for (int i = 0; i < 5; ++i)
        AddBorder(CRect(100 + 60 * i, 100, 150 + 60 * i, 140));
    view->SelectAll();
    Pump();
    bar.shown.clear();
    view->HandleKeyDown(VK_RIGHT, 1);
    Pump();
    ASSERT_EQ(bar.shown.size(), 1u) << "the panes given a rectangle per moved object";
    std::vector<CRect> moved;
    for (int i = 0; i < ObjectCount(); ++i) {
        moved.emplace_back();
        Object(i)->GetDisplayRect(&moved.back(), FALSE);
    }
    EXPECT_NE(std::find(moved.begin(), moved.end(), bar.shown[0]), moved.end())
        << "the panes show no moved object's place";
}

TEST_F(StatusPanesTest, ClosingTheOnlyPageHidesThePositionPanes)
{
    CPanesRecorder bar;
    ASSERT_TRUE(bar.Create(main, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, CHyperFrame::ToolBarId));
    frame->ShowToolPalette(FALSE);
    frame->ShowToolPalette(TRUE);
    Pump();
    ASSERT_FALSE(bar.shown.empty());
    ASSERT_TRUE(bar.shown.back()) << "the panes shown with the page";
    doc->OnCloseDocument();
    doc = nullptr;
    view = nullptr;
    frame = nullptr;
    Pump();
    EXPECT_FALSE(bar.shown.back()) << "the panes still shown without a page";
}

} // namespace
