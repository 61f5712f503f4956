// The alarm picture of a grouped object marks its group: every kind draws it on the group's
// rectangle, and an object on its own keeps it on its own rectangle.
#include "objects/GroupInfo.h"
#include "objects/kinds/BitmapOb.h"
#include "objects/kinds/BorderOb.h"
#include "objects/kinds/CircleOb.h"
#include "objects/kinds/LineOb.h"
#include "objects/kinds/PolyLineOb.h"
#include "objects/kinds/ShapeOb.h"
#include "objects/kinds/TextOb.h"
#include "objects/kinds/tests/KindTestKit.h"
#include "objects/tests/PageTestKit.h"
#include "platform/ui/Resources.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

constexpr COLORREF kBlue = RGB(0, 0, 255), kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0);

// The picture's top row on a green background: a red and a blue dot.
void RegisterAlarmPicture()
{
    RegisterBinaryResource(ResourceKind::Bitmap, CHyperDrawOb::AlarmBitmapId,
                           BitmapFile(4, 2, {kGreen, kRed, kGreen, kBlue, kGreen, kGreen, kRed, kGreen}));
}

bool PictureAt(const Canvas& canvas, CPoint corner)
{
    return canvas.Pixel(corner.x + 1, corner.y) == kRed && canvas.Pixel(corner.x + 3, corner.y) == kBlue;
}

struct Kind {
    const char* name;
    std::function<CHyperDrawOb*()> make;
};

CHyperDrawOb* MakePolyLine()
{
    auto* poly = new CPolyLineOb;
    const POINT points[] = {{30, 30}, {50, 50}, {30, 50}};
    poly->SetPoints(points, 3);
    return poly;
}

const Kind kKinds[] = {
    {"border", [] { return new CBorderOb; }},     {"text", [] { return new CTextOb; }},
    {"ellipse", [] { return new CCircleOb; }},    {"line", [] { return new CLineOb; }},
    {"polyline", MakePolyLine},                   {"picture", [] { return new CBitmapOb; }},
    {"shape", [] { return new CShapeOb; }},
};

// A member at (30, 30, 50, 50) whose group spans (4, 4, 50, 50); the group record is held by
// another member, as after grouping on a page.
class GroupAlarm : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterAlarmPicture();
        holder.Init(view, CRect(4, 4, 20, 20), FALSE);
        holder.GroupID = 1;
        auto* group = new CGroupInfo;
        group->m_rect.SetRect(4, 4, 50, 50);
        holder.SetOwnGroupInfo(group);
        view.objects.push_back(&holder);
    }
    // The kind drawn with its alarm signalling, grouped or not.
    std::unique_ptr<Canvas> Draw(CHyperDrawOb& object, BOOL grouped)
    {
        CRect rect(30, 30, 50, 50);
        object.Init(view, &rect, FALSE);
        object.GroupID = grouped ? 1 : -1;
        object.SetAlarmSignal(TRUE);
        view.objects.push_back(&object);
        auto canvas = std::make_unique<Canvas>(60, 60);
        object.Draw(&canvas->dc);
        view.objects.pop_back();
        return canvas;
    }

    CTestPageView view;
    CTestBoxOb holder;
};

TEST_F(GroupAlarm, EveryKindShowsItsAlarmPictureOnTheGroupsCornerWhenGrouped)
{
    const struct {
        BOOL grouped;
        CPoint shown, notShown;
    } cases[] = {{TRUE, {4, 4}, {30, 30}}, {FALSE, {30, 30}, {4, 4}}};
    for (const auto& c : cases) {
        for (const Kind& kind : kKinds) {
            std::unique_ptr<CHyperDrawOb> object(kind.make());
            const std::unique_ptr<Canvas> canvas = Draw(*object, c.grouped);
            EXPECT_TRUE(PictureAt(*canvas, c.shown)) << kind.name << " grouped " << c.grouped << "\n" << canvas->Art();
            EXPECT_FALSE(PictureAt(*canvas, c.notShown)) << kind.name << " grouped " << c.grouped;
        }
    }
}

} // namespace
