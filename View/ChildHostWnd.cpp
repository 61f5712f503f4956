#include "View/ChildHostWnd.h"

#include "View/HyperRunView.h"
#include "View/HyperView.h"
#include "View/ViewPropertyDialog.h"
#include "objects/HyperViewOb.h"
#include "platform/ole/Variant.h"

CChildHostWnd::~CChildHostWnd()
{
    delete m_child;
}

void CChildHostWnd::SetChild(CWnd* child)
{
    if (child == m_child)
        return;
    delete m_child;
    m_child = child;
    if (m_hWnd)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
}

void CChildHostWnd::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    if (m_child && m_child->m_hWnd)
        m_child->SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
}

// Shown again, the Properties pane fills the rows its view put off while it was hidden, before
// anything of it paints.
void CChildHostWnd::OnWindowPosChanged(WINDOWPOS* pos)
{
    CWnd::OnWindowPosChanged(pos);
    if (!(pos->flags & SWP_SHOWWINDOW))
        return;
    auto* dialog = dynamic_cast<CViewPropertyDialog*>(m_child);
    if (auto* view = dialog ? dynamic_cast<CHyperView*>(dialog->GetOwnerView()) : nullptr)
        view->FillDueProperties();
}

BEGIN_MESSAGE_MAP(CChildHostWnd, CWnd)
    ON_WM_SIZE()
    ON_WM_WINDOWPOSCHANGED()
END_MESSAGE_MAP()

void CFormHostWnd::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    if (m_view && m_view->m_hWnd) {
        CRect client;
        GetClientRect(&client);
        m_view->MoveWindow(&client);
    }
}

// The form's Tag is its answer; it must be taken before the view goes with the window.
void CFormHostWnd::OnClose()
{
    if (CHyperViewOb* page = m_view ? m_view->GetPageObject() : nullptr) {
        VARIANT tag = page->GetTag();
        m_result = tag;
        VariantClear(&tag);
    }
    CWnd::OnClose();
}

LRESULT CFormHostWnd::OnFormResult(WPARAM code, LPARAM close)
{
    m_resultCode = code;
    if (close)
        PostMessage(WM_CLOSE);
    return 0;
}

BEGIN_MESSAGE_MAP(CFormHostWnd, CWnd)
    ON_WM_SIZE()
    ON_WM_CLOSE()
    ON_MESSAGE(WM_FORM_RESULT, OnFormResult)
END_MESSAGE_MAP()
