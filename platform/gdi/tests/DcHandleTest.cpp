#include "Canvas.h"

#include <gtest/gtest.h>

namespace {

// A CDC finds its device once and keeps it: it must still follow its handle when the handle is
// changed under it, and fail cleanly once the DC behind the handle is deleted.
TEST(DcHandles, ACdcFollowsItsHandleAndFailsOnceTheDcIsDeleted)
{
    Canvas first(4, 1), second(4, 1);
    CDC dc;
    dc.m_hDC = first.dc.m_hDC;
    dc.SetPixel(0, 0, RGB(255, 0, 0));
    dc.m_hDC = second.dc.m_hDC;
    dc.SetPixel(1, 0, RGB(0, 0, 255));
    EXPECT_EQ("r...\n", first.Art());
    EXPECT_EQ(".b..\n", second.Art());

    dc.m_hDC = ::CreateCompatibleDC(nullptr);
    EXPECT_EQ(1, dc.SaveDC());
    EXPECT_TRUE(::DeleteDC(dc.m_hDC));
    EXPECT_EQ(0, dc.SaveDC());
    EXPECT_FALSE(dc.RestoreDC(-1));
    EXPECT_EQ(CLR_INVALID, dc.SetPixel(0, 0, RGB(0, 0, 0)));
    dc.m_hDC = nullptr;
}

}  // namespace
