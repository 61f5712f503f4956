/*
 * Builds the Select Window dialog from an in-memory template and lists the given windows' titles
 * in the given order, with the active child preselected. On OK it records the chosen handle for
 * GetChosen; the caller then does the activating.
 */
#include "platform/ui/MDIWindowsDlg.h"

#include "platform/ui/MDIChildWnd.h"
#include "platform/ui/MDIFrameWnd.h"

#include <utility>

CMDIWindowsDlg::CMDIWindowsDlg(std::vector<HWND> windows, CWnd* parent) : m_windows(std::move(windows))
{
    // The template is built in code, so the dialog uses no dialog resource.
    InitModalIndirect(Template(), parent);
}

DialogTemplate CMDIWindowsDlg::Template()
{
    DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;
    t.cx = 220;
    t.cy = 120;
    t.caption = "Select Window";
    t.items = {
        ShownItem("static", "&Select Window:", 0xFFFF, 0, 7, 7, 150, 9),
        ShownItem("listbox", "", kWindowList, LBS_NOTIFY | WS_BORDER | WS_VSCROLL | WS_TABSTOP, 7, 18, 150, 95),
        ShownItem("button", "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 164, 18, 50, 14),
        ShownItem("button", "Cancel", IDCANCEL, WS_TABSTOP, 164, 36, 50, 14),
    };
    return t;
}

BOOL CMDIWindowsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_list.SubclassDlgItem(kWindowList, this);
    HWND active = nullptr;
    // The active child is looked up only when the parent is an MDI frame. Otherwise nothing is
    // preselected.
    if (auto* frame = dynamic_cast<CMDIFrameWnd*>(GetParent()))
        if (CWnd* child = frame->MDIGetActive())
            active = child->m_hWnd;
    for (size_t i = 0; i < m_windows.size(); ++i) {
        CString title;
        CWnd::FromHandle(m_windows[i])->GetWindowText(title);
        m_list.AddString(title);
        if (m_windows[i] == active)
            m_list.SetCurSel(static_cast<int>(i));
    }
    return TRUE;
}

BOOL CMDIWindowsDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == kWindowList && HIWORD(wParam) == LBN_DBLCLK) {
        // Below the last window's row there is no window to activate.
        if (m_list.RowAtMessagePos() >= 0)
            OnOK();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CMDIWindowsDlg::OnOK()
{
    const int chosen = m_list.GetCurSel();
    // A window closed while the dialog was open is not taken, so GetChosen stays null.
    if (chosen >= 0 && static_cast<size_t>(chosen) < m_windows.size() && ::IsWindow(m_windows[static_cast<size_t>(chosen)]))
        m_chosen = m_windows[static_cast<size_t>(chosen)];
    CDialog::OnOK();
}
