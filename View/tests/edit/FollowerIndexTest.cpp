// A move of many objects finds the snap points that capture the ends of lines and connectors,
// the obstacles of their routes and the objects their ends name through an index of where the
// objects stand. The page after each step is the same, byte for byte, as when every question
// walks the whole page: the ends, the routes and everything stored.
#include "EditCommandFixture.h"
#include "StandingWalk.h"

#include "objects/StandingIndex.h"
#include "objects/StandingScope.h"
#include "objects/kinds/BorderGen.h"
#include "objects/kinds/TextGen.h"

#include <algorithm>
#include <functional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

struct Step {
    const char* what;
    std::function<void(CMyView&)> run;
};

// The objects of the first block, by name, the first of them current.
void SelectFirstBlock(CMyView& view)
{
    view.ClearSelection(FALSE);
    for (INT_PTR i = 0; i < view.GetObjects().GetSize(); ++i) {
        CHyperOb* object = view.GetObjectAtIndex(i);
        if (object->Code.GetLength() != 2 || object->Code.Right(1) != "0")
            continue;
        const BOOL first = view.GetSelection().GetSize() == 0;
        if (first)
            view.SetCurrentIndex(static_cast<int>(i));
        object->Select(first);
        view.GetSelection().Add(object);
    }
}

// Moves, Group, Ungroup and Delete of all or part of the page, each undone.
std::vector<Step> MoveSteps()
{
    return {
        {"Ctrl+A and Right", [](CMyView& v) { v.SelectAll(); v.HandleKeyDown(VK_RIGHT, 1); }},
        {"its undo", [](CMyView& v) { v.Undo(); }},
        {"Align Left", [](CMyView& v) { v.SelectAll(); v.AlignSelection(1, nullptr); }},
        {"its undo", [](CMyView& v) { v.Undo(); }},
        {"Align Bottom", [](CMyView& v) { v.SelectAll(); v.AlignSelection(0, nullptr); }},
        {"its undo", [](CMyView& v) { v.Undo(); }},
        {"the first block far down, by the keys", [](CMyView& v) { SelectFirstBlock(v); v.HandleKeyDown(VK_DOWN, 93); }},
        {"and next to the second block", [](CMyView& v) { SelectFirstBlock(v); v.HandleKeyDown(VK_RIGHT, 120); }},
        {"the first block turned", [](CMyView& v) { SelectFirstBlock(v); v.RotateSelectionTo(0, 35); }},
        {"Group", [](CMyView& v) { v.SelectAll(); v.GroupSelection(); }},
        {"its undo", [](CMyView& v) { v.Undo(); }},
        {"Group again", [](CMyView& v) { v.SelectAll(); v.GroupSelection(); }},
        {"the group moved", [](CMyView& v) { v.SelectAll(); v.HandleKeyDown(VK_UP, 7); }},
        {"its undo", [](CMyView& v) { v.Undo(); }},
        {"Delete of the first block", [](CMyView& v) { SelectFirstBlock(v); v.OnEditDelete(); }},
        {"its undo", [](CMyView& v) { v.Undo(); }},
        {"Ungroup", [](CMyView& v) { v.SelectAll(); v.UngroupSelection(); }},
        {"its undo", [](CMyView& v) { v.Undo(); }},
        {"Ungroup again", [](CMyView& v) { v.SelectAll(); v.UngroupSelection(); }},
        {"Ctrl+A and Delete", [](CMyView& v) { v.SelectAll(); v.OnEditDelete(); }},
        {"its undo", [](CMyView& v) { v.Undo(); }},
    };
}

// Where two saved pages first differ, for the message of a check that they do not.
std::string Difference(const std::vector<BYTE>& one, const std::vector<BYTE>& other)
{
    const auto differs = std::mismatch(one.begin(), one.end(), other.begin(), other.end());
    return "the bytes differ from " + std::to_string(differs.first - one.begin()) + " of " +
           std::to_string(one.size()) + " and " + std::to_string(other.size());
}

class FollowerIndexTest : public EditCommandTest {
protected:
    // Three blocks of boxes, a text, a turned box and a group, with lines between neighbours and
    // connectors routed past the others; two boxes overlap, so that an end lies within reach of
    // the snap points of both, and the stacking order decides which one takes it.
    void BuildPage()
    {
        for (int b = 0; b < 3; ++b) {
            const int x = 40 + b * 260, y = 60 + b * 90;
            const std::string n = std::to_string(b);
            Add(("A" + n).c_str(), CRect(x, y, x + 40, y + 40));
            auto* text = new CTextGen;
            text->Text = "label";
            Place(text, ("T" + n).c_str(), CRect(x + 60, y, x + 100, y + 30));
            CHyperOb* turned = Add(("R" + n).c_str(), CRect(x + 120, y, x + 160, y + 40));
            turned->SetRotateAngle(25);
            turned->RecalcRect();
            CObArray pair;
            pair.Add(Add(("G" + n).c_str(), CRect(x, y + 80, x + 40, y + 120)));
            pair.Add(Add(("H" + n).c_str(), CRect(x + 60, y + 80, x + 100, y + 120)));
            view->GroupObjects(pair);
            Add(("B" + n).c_str(), CRect(x + 200, y, x + 240, y + 40));
            Add(("C" + n).c_str(), CRect(x + 204, y + 60, x + 244, y + 100));
            AddLine(("L" + n).c_str(), {x + 40, y + 20}, {x + 60, y + 15});
            AddLine(("M" + n).c_str(), {x + 220, y + 40}, {x + 224, y + 60});
            AddConnector(("K" + n).c_str(), {x + 20, y + 40}, {x + 220, y + 40});
            AddConnector(("J" + n).c_str(), {x + 20, y + 120}, {x + 244, y + 80});
        }
        view->ClearSelection(FALSE);
    }

    // The page's bytes as loaded and after each step, from the page given, on a view of its own: a
    // view keeps the group numbers it gave.
    std::vector<std::vector<BYTE>> Run(const std::vector<BYTE>& page, const std::vector<Step>& steps, bool indexing)
    {
        view = OpenSecondView();
        LoadPage(page);
        view->ClearSelection(FALSE);
        CStandingScope::SetIndexing(indexing);
        std::vector<std::vector<BYTE>> pages {PageBytes()};
        for (const Step& step : steps) {
            step.run(*view);
            Pump();
            pages.push_back(PageBytes());
        }
        CStandingScope::SetIndexing(true);
        return pages;
    }

    // What the user sees of the selection, by name: the selected objects in order, the current
    // one, those drawn selected; and an alarm listed for an object that is not on the page.
    std::vector<std::string> SelectionSeen() const
    {
        std::vector<std::string> seen;
        for (INT_PTR s = 0; s < view->GetSelection().GetSize(); ++s)
            seen.push_back("selected " + std::string(static_cast<CHyperOb*>(view->GetSelection().GetAt(s))->Code));
        seen.push_back("current " + std::to_string(view->GetCurrentIndex()));
        std::unordered_set<const CHyperOb*> onPage;
        for (INT_PTR i = 0; i < view->GetObjects().GetSize(); ++i) {
            const CHyperOb* object = view->GetObjectAtIndex(i);
            onPage.insert(object);
            if (object->IsSelected())
                seen.push_back("drawn selected " + std::string(object->Code));
        }
        for (const CHyperOb* listed : view->GetAlarmObjects())
            if (!onPage.count(listed))
                seen.push_back("an alarm listed off the page");
        return seen;
    }
};

TEST_F(FollowerIndexTest, EveryMoveStepLeavesThePageAsAWalkOverThePageDoes)
{
    BuildPage();
    ASSERT_GE(AttachedEnds(), 20) << "nearly every end of the page's lines and connectors is attached";
    const std::vector<BYTE> page = PageBytes();
    const std::vector<Step> steps = MoveSteps();
    const std::vector<std::vector<BYTE>> walked = Run(page, steps, false);
    const std::vector<std::vector<BYTE>> indexed = Run(page, steps, true);
    ASSERT_EQ(walked.size(), indexed.size());
    for (size_t i = 1; i < walked.size(); ++i)
        EXPECT_TRUE(indexed[i] == walked[i]) << "after " << steps[i - 1].what << " (step " << i << "), "
                                             << Difference(indexed[i], walked[i]);
    EXPECT_NE(walked[1], walked[0]) << "the steps move the page";
    EXPECT_NE(walked[7], walked[6]) << "the first block moved";
    EXPECT_NE(walked[8], walked[7]) << "the first block moved again";
}

TEST_F(FollowerIndexTest, EachUndoBringsBackThePageAsItWasBeforeTheStep)
{
    BuildPage();
    const std::vector<Step> steps = MoveSteps();
    const std::vector<std::vector<BYTE>> pages = Run(PageBytes(), steps, true);
    int undone = 0;
    for (size_t i = 1; i < steps.size(); ++i) {
        if (std::string(steps[i].what) != "its undo")
            continue;
        ++undone;
        EXPECT_NE(pages[i], pages[i - 1]) << steps[i - 1].what << " changes the page";
        EXPECT_TRUE(pages[i + 1] == pages[i - 1]) << "after the undo of " << steps[i - 1].what << ", "
                                                  << Difference(pages[i + 1], pages[i - 1]);
    }
    EXPECT_EQ(undone, 8);
}

// Shows each index of the test's view, as its scope ends, to a walk over the page; what they
// disagree on gathers in the list.
class ClosingCheck {
public:
    explicit ClosingCheck(std::vector<std::string>& found)
    {
        CStandingScope::SetClosingCheck([&found, this](CStandingIndex& index, const CObjectHost& host) {
            ++m_checked;
            const std::vector<std::string> lines = IndexDisagreements(index, host);
            found.insert(found.end(), lines.begin(), lines.end());
        });
    }
    ~ClosingCheck() { CStandingScope::SetClosingCheck({}); }
    ClosingCheck(const ClosingCheck&) = delete;
    ClosingCheck& operator=(const ClosingCheck&) = delete;

    int Checked() const { return m_checked; }

private:
    int m_checked = 0;
};

TEST_F(FollowerIndexTest, EveryIndexAnswersAsAWalkOverThePageWhenItsStepEnds)
{
    BuildPage();
    std::vector<std::string> found;
    const ClosingCheck check(found);
    int stepsChecked = 0;
    for (const Step& step : MoveSteps()) {
        const int before = check.Checked();
        step.run(*view);
        Pump();
        stepsChecked += check.Checked() > before;
        std::string lines;
        for (const std::string& line : found)
            lines += "\n  " + line;
        EXPECT_TRUE(found.empty()) << "after " << step.what << " the index and the page differ:" << lines;
        found.clear();
    }
    EXPECT_GE(stepsChecked, 8) << "the moves, Group and both Deletes ask the index";
}

// An end that found no point where it stands finds the one an object brought there since, and
// none again once the object went.
TEST_F(FollowerIndexTest, AnEndFindsThePointThatCameWhereItFoundNone)
{
    CHyperOb* box = Add("A", CRect(40, 40, 80, 80));
    const CStandingScope standings(*view);
    CStandingIndex* index = CStandingScope::Find(*view);
    ASSERT_TRUE(index);
    const POINT end = {200, 60};
    int order = -1;
    EXPECT_EQ(index->NextTargetNear(end, -1, &order), nullptr) << "no point stands there yet";
    box->SetRect(CRect(160, 40, 200, 80));
    EXPECT_EQ(index->NextTargetNear(end, -1, &order), box) << "the box's right point came there";
    box->SetRect(CRect(40, 40, 80, 80));
    EXPECT_EQ(index->NextTargetNear(end, -1, &order), nullptr) << "and went";
}

// The step taken back leaves the objects it replaces in the redo step, which puts them back as
// they were: bytes, selection, what is drawn selected and the alarms, however often it goes.
TEST_F(FollowerIndexTest, UndoAndRedoGoBackAndForthBetweenTheTwoPages)
{
    BuildPage();
    CHyperOb* ringing = view->FindObjectByName("A0");
    ringing->SetAlarmTime("23:59");
    ringing->SetAlarmActive(CHyperOb::AlarmOn);
    const std::vector<BYTE> built = PageBytes();
    struct Case {
        const char* what;
        bool all;
        std::function<void(CMyView&)> run;
    };
    const Case steps[] = {
        {"Ctrl+A and Right", true, [](CMyView& v) { v.HandleKeyDown(VK_RIGHT, 1); }},
        {"Right and Down, one step", false, [](CMyView& v) { v.HandleKeyDown(VK_RIGHT, 1); v.HandleKeyDown(VK_DOWN, 1); }},
        {"the first block turned", false, [](CMyView& v) { v.RotateSelectionTo(0, 35); }},
        {"Align Bottom", true, [](CMyView& v) { v.AlignSelection(0, nullptr); }},
        {"Group", true, [](CMyView& v) { v.GroupSelection(); }},
        {"Ungroup", true, [](CMyView& v) { v.UngroupSelection(); }},
        {"Delete of the first block", false, [](CMyView& v) { v.OnEditDelete(); }},
        {"Ctrl+A and Delete", true, [](CMyView& v) { v.OnEditDelete(); }},
    };
    using State = std::pair<std::vector<BYTE>, std::vector<std::string>>;
    for (const Case& step : steps) {
        view = OpenSecondView();
        LoadPage(built);
        if (step.all)
            view->SelectAll();
        else
            SelectFirstBlock(*view);
        const State before {PageBytes(), SelectionSeen()};
        step.run(*view);
        Pump();
        const State after {PageBytes(), SelectionSeen()};
        ASSERT_NE(after.first, before.first) << step.what;
        for (int round = 1; round <= 2; ++round) {
            for (const bool undoing : {true, false}) {
                if (undoing)
                    view->Undo();
                else
                    view->Redo();
                Pump();
                const State& expected = undoing ? before : after;
                const State now {PageBytes(), SelectionSeen()};
                const std::string what = std::string(step.what) + (undoing ? ", undo " : ", redo ") + std::to_string(round);
                EXPECT_TRUE(now.first == expected.first) << what << ": " << Difference(now.first, expected.first);
                EXPECT_EQ(now.second, expected.second) << what;
            }
        }
    }
}

} // namespace
