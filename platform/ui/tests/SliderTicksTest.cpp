// A slider's ticks: where they stand, on which side they are drawn, and what it answers about them.
#include "ControlFixture.h"

#include "platform/ui/RangeCtrls.h"

#include <string>
#include <vector>

namespace {

// A vertical slider 20 pixels wide and 110 high over 0..100: its 10-pixel thumb runs 100 pixels,
// so the tick of value v stands on row 5 + v.
class SliderTicksTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        AfxRegisterControlClasses();
        m_parent = MakeWindow(WS_OVERLAPPED | WS_VISIBLE, RECT{0, 0, 200, 200});
    }
    // Only the maximum is set; the minimum stays at the 0 the class comment takes.
    HWND Make(DWORD style)
    {
        HWND h = CreateWindowEx(0, TRACKBAR_CLASS, "", style | TBS_VERT | WS_CHILD | WS_VISIBLE, 10, 10, 20, 110,
                                m_parent, nullptr, nullptr, nullptr);
        m_windows.push_back(h);
        SendMessage(h, TBM_SETRANGEMAX, 0, 100);
        return h;
    }
    HWND m_parent = nullptr;
};

bool Ink(HWND h, int x, int y)
{
    UpdateWindow(h);
    // Ticks count as inked where the pixel has the button-text colour.
    return UiTestHook::PixelAt(h, POINT{x, y}) == GetSysColor(COLOR_BTNTEXT);
}

TEST_F(SliderTicksTest, TicksAreDrawnAtTheirValuesOnTheStylesSide)
{
    const struct {
        const char* name;
        DWORD style;
        bool left, right;
    } cases[] = {{"Right", 0, false, true}, {"Left", TBS_LEFT, true, false}, {"Both", TBS_BOTH, true, true},
                 {"None", TBS_NOTICKS, false, false}};
    for (const auto& c : cases) {
        HWND h = Make(c.style);
        SendMessage(h, TBM_SETPOS, TRUE, 100);
        ASSERT_TRUE(SendMessage(h, TBM_SETTIC, 0, 40));
        // Rows 5, 45 and 105 are the ticks of 0, 40 and 100 by row = 5 + v; the two ends get ticks
        // without being set.
        for (int row : {5, 45, 105}) {
            EXPECT_EQ(Ink(h, 2, row), c.left) << c.name << " row " << row;
            EXPECT_EQ(Ink(h, 17, row), c.right) << c.name << " row " << row;
        }
        // Rows 44 and 46 are blank, so the tick of 40 is one pixel high; rows 25 and 75 have no
        // tick.
        for (int row : {25, 44, 46, 75}) {
            EXPECT_FALSE(Ink(h, 2, row)) << c.name << " row " << row;
            EXPECT_FALSE(Ink(h, 17, row)) << c.name << " row " << row;
        }
        DestroyWindow(h);
    }
}

TEST_F(SliderTicksTest, TicksAnswerTheirValuesPlacesAndCount)
{
    CSliderCtrl slider;
    ASSERT_TRUE(slider.Attach(Make(0)));
    EXPECT_EQ(slider.GetNumTics(), 2u) << "the two ends";
    // GetTicPos counts only ticks that were set, and none has been yet.
    EXPECT_EQ(slider.GetTicPos(0), -1);
    // 70 is set twice but kept once: 4 = the two ends + 20 + 70, and GetTic answers them in
    // ascending order.
    for (int tic : {70, 20, 70})
        EXPECT_TRUE(slider.SetTic(tic));
    EXPECT_FALSE(slider.SetTic(101)) << "outside the range";
    EXPECT_EQ(slider.GetNumTics(), 4u);
    EXPECT_EQ(slider.GetTic(0), 20);
    EXPECT_EQ(slider.GetTic(1), 70);
    // The tick of 20 stands on row 5 + 20 = 25, and that of 70 on row 75.
    EXPECT_EQ(slider.GetTicPos(0), 25);
    EXPECT_EQ(slider.GetTicPos(1), 75);
    EXPECT_EQ(slider.GetTic(2), -1);
    slider.ClearTics();
    EXPECT_EQ(slider.GetNumTics(), 2u);
    slider.Detach();
}

TEST_F(SliderTicksTest, AutomaticTicksFollowTheFrequencyAndTheRange)
{
    CSliderCtrl slider;
    ASSERT_TRUE(slider.Attach(Make(TBS_AUTOTICKS)));
    // With a frequency of 1 there is one tick for each value 0..100, so 101.
    EXPECT_EQ(slider.GetNumTics(), 101u) << "one a step at first";
    slider.SetTicFreq(25);
    // At 25 the ticks are 0, 25, 50, 75 and 100, five in all; GetTic(0) is the first between the
    // ends.
    EXPECT_EQ(slider.GetNumTics(), 5u);
    EXPECT_EQ(slider.GetTic(0), 25);
    // Over 10..60 the ticks fall at 10, 35 and 60, so 35 is the only one between the ends.
    slider.SetRange(10, 60);
    std::vector<int> tics;
    for (int i = 0; slider.GetTic(i) >= 0; ++i)
        tics.push_back(slider.GetTic(i));
    EXPECT_EQ(tics, (std::vector<int>{35})) << "every 25 from the new start";
    slider.Detach();
}

} // namespace
