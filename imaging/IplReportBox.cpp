/*
 * Routes the image library's reports to a system-modal stop box with OK, owned by the main window,
 * or by no window before one exists.
 */
#include "imaging/IplReportBox.h"

#include "imaging/ipl/IplError.h"
#include "platform/ui/UiApi.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"

namespace {

void ShowReport(const char* caption, const char* text)
{
    CWnd* main = AfxGetMainWnd();
    ::MessageBox(main ? main->GetSafeHwnd() : nullptr, text, caption, MB_OK | MB_ICONSTOP | MB_SYSTEMMODAL);
}

} // namespace

void InstallIplReportBox()
{
    iplSetMessageHandler(ShowReport);
}
