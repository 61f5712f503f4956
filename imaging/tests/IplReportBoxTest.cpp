// The image library's reports reach the user as a stop box with OK, and the program goes on.
#include "imaging/IplReportBox.h"
#include "imaging/ipl/IplError.h"
#include "platform/ui/TestHook.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(IplReportBox, AReportShowsAStopBoxWithOk)
{
    UiTestHook::Reset();
    UiTestHook::QueueMessageBoxAnswer(IDOK);
    InstallIplReportBox();
    const int mode = iplGetErrorMode();
    iplSetErrorMode(iplErrModeParent);
    EXPECT_EQ(iplReportError(iplStsBadArg, "iplBlur", "(nRows<0||nCols<0)", "iplblur", 12), iplStsBadArg);
    iplSetErrorMode(mode);
    iplSetMessageHandler(nullptr);

    EXPECT_EQ(UiTestHook::MessageBoxCount(), 1);
    EXPECT_EQ(UiTestHook::LastMessageBoxStyle() & 0xFF, UINT(MB_OK | MB_ICONSTOP));
    const std::string text = UiTestHook::LastMessageBoxText();
    EXPECT_EQ(text.rfind("In function iplBlur(): [file iplblur, line 12]\n(nRows<0||nCols<0)", 0), 0u) << text;
    EXPECT_EQ(iplGetErrorStatus(), iplStsBadArg);
    iplSetErrorStatus(0);
}

} // namespace
