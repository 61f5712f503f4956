#include "projects/PaneToolBar.h"

#include "platform/toolkit/XTPMDIFrameWnd.h"
#include "platform/toolkit/XTPToolBar.h"

BOOL CreatePaneToolBar(CXTPToolBar& bar, CWnd* pane, UINT id, UINT resource)
{
    if (!bar.CreateToolBar(0x50002031, pane, id))
        return FALSE;
    // Undocked, the bar would lay its buttons out downwards and show only the first.
    bar.SetPosition(BarTop);
    if (auto* frame = dynamic_cast<CXTPMDIFrameWnd*>(CWnd::FromHandlePermanent(::GetParent(pane->m_hWnd))))
        bar.SetCommandBars(frame->GetCommandBars());
    const BOOL loaded = bar.LoadToolBar(resource);
    bar.ShowWindow(SW_SHOW);
    return loaded;
}
