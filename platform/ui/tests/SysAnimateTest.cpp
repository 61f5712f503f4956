// The animation control: it opens a clip of frames one above the other, shows one frame at a
// time, loops as often as asked and lets the background through its clip's first colour.
#include "ControlFixture.h"

#include "BmpBytes.h"

#include "platform/core/BinaryResources.h"
#include "platform/ui/ControlTypes.h"

#include <vector>

namespace {

// With ACS_TRUE...
constexpr COLORREF kKey = RGB(255, 0, 255);
constexpr COLORREF kFrames[] = {RGB(200, 0, 0), RGB(0, 160, 0), RGB(0, 0, 220)};

// Three 8 x 8 frames, each a square of its colour inside a border of the key colour.
std::vector<BYTE> Clip()
{
    // An 8 x 24 bitmap: frame y / 8 holds rows y to y + 7, and inside is the row within that
    // frame. The square covers columns 2..5 and rows 2..5 of each frame.
    return MakeBmp(8, 24, [](int x, int y) {
        const int inside = y % 8;
        return x >= 2 && x < 6 && inside >= 2 && inside < 6 ? kFrames[y / 8] : kKey;
    });
}

class AnimateCtrlTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        AfxRegisterControlClasses();
        RegisterBinaryResource(ResourceKind::Bitmap, "TestClip", Clip());
        m_parent = MakeWindow(WS_OVERLAPPED | WS_VISIBLE, RECT{0, 0, 200, 200});
    }
    // A 20 x 20 control: a centred frame's square covers (8, 8) to (11, 11).
    HWND Make(DWORD style, const char* clip)
    {
        // The window text names the clip to open; an empty name opens nothing.
        HWND h = CreateWindowEx(0, ANIMATE_CLASS, clip, style | WS_CHILD | WS_VISIBLE, 10, 10, 20, 20, m_parent,
                                nullptr, nullptr, nullptr);
        m_windows.push_back(h);
        return h;
    }
    static COLORREF Shown(HWND h, POINT at)
    {
        // Invalidated first so the pixel read reflects the current frame, not an earlier paint.
        InvalidateRect(h, nullptr, TRUE);
        UpdateWindow(h);
        return UiTestHook::PixelAt(h, at);
    }
    HWND m_parent = nullptr;
};

TEST_F(AnimateCtrlTest, APlayedClipShowsItsFramesInTurnAndLoops)
{
    // Centred, the 8-pixel frame sits 6 pixels in from each side of the 20-pixel control. Its
    // square then covers (8, 8) to (11, 11), and (7, 7) falls on the key-coloured border.
    HWND h = Make(ACS_CENTER | ACS_TRANSPARENT | ACS_AUTOPLAY, "TestClip");
    ASSERT_TRUE(SendMessage(h, ACM_ISPLAYING, 0, 0)) << "autoplay starts with the clip";
    const POINT middle{9, 9};
    for (COLORREF expected : {kFrames[0], kFrames[1], kFrames[2], kFrames[0], kFrames[1]}) {
        EXPECT_EQ(Shown(h, middle), expected);
        // Each timer tick advances one frame, so frames 0, 1, 2 are followed by 0 and 1 again.
        SendMessage(h, WM_TIMER, 1, 0);
    }
    EXPECT_EQ(Shown(h, POINT{7, 7}), GetSysColor(COLOR_BTNFACE)) << "the key colour lets the face through";
    EXPECT_TRUE(SendMessage(h, ACM_STOP, 0, 0));
    EXPECT_FALSE(SendMessage(h, ACM_ISPLAYING, 0, 0));
    // Once stopped, a tick no longer advances the frame.
    SendMessage(h, WM_TIMER, 1, 0);
    EXPECT_EQ(Shown(h, middle), kFrames[2]) << "a stopped clip keeps its frame";
}

TEST_F(AnimateCtrlTest, PlaysAsOftenAsAskedBetweenItsFrames)
{
    HWND h = Make(0, "");
    // A repeat count of -1 and the range 0 to 0xFFFF are refused because no clip is open.
    EXPECT_FALSE(SendMessage(h, ACM_PLAY, static_cast<WPARAM>(-1), MAKELPARAM(0, 0xFFFF))) << "nothing open";
    EXPECT_FALSE(SendMessage(h, ACM_OPEN, 0, reinterpret_cast<LPARAM>("NoSuchClip")));
    ASSERT_TRUE(SendMessage(h, ACM_OPEN, 0, reinterpret_cast<LPARAM>("TestClip")));
    EXPECT_FALSE(SendMessage(h, ACM_ISPLAYING, 0, 0)) << "without autoplay it waits";
    // Without ACS_CENTER the frame is drawn at (0, 0), so (3, 3) lies in its square and (1, 1) on
    // its border.
    EXPECT_EQ(Shown(h, POINT{3, 3}), kFrames[0]) << "at the top left, without ACS_CENTER";
    EXPECT_EQ(Shown(h, POINT{1, 1}), kKey) << "opaque without ACS_TRANSPARENT";
    // Two plays of frames 1 to 2 give 1, 2, 1, 2; after that the clip stays on frame 2 and stops.
    ASSERT_TRUE(SendMessage(h, ACM_PLAY, 2, MAKELPARAM(1, 2)));
    std::vector<COLORREF> seen;
    for (int tick = 0; tick < 6; ++tick) {
        seen.push_back(Shown(h, POINT{3, 3}));
        SendMessage(h, WM_TIMER, 1, 0);
    }
    EXPECT_EQ(seen, (std::vector<COLORREF>{kFrames[1], kFrames[2], kFrames[1], kFrames[2], kFrames[2], kFrames[2]}));
    EXPECT_FALSE(SendMessage(h, ACM_ISPLAYING, 0, 0)) << "done after two plays";
}

} // namespace
