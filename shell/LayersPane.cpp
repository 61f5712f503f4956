/*
 * Hosts the Layers dialog in a docking pane and keeps it bound to the page being edited. The
 * dialog is made lazily, once, when the pane is attached or first shown while a page is edited.
 * After that, Follow rebinds the same dialog to each new active page, and PageReplaced rebinds it
 * when undo or redo swaps the page object. Every command routed to the pane passes through
 * OnCmdMsg, which calls Follow before anything else, so the dialog tracks the active page; the
 * same method answers the Layers Manager command by showing or closing the pane.
 */
#include "shell/LayersPane.h"

#include "shell/LayersDlg.h"
#include "shell/MainFrame.h"
#include "shell/VantrelApp.h"
#include "View/HyperView.h"
#include "objects/HyperViewOb.h"
#include "objects/LayerFmt.h"
#include "platform/toolkit/XTPDockingPaneManager.h"
#include "platform/ui/CmdUI.h"

BEGIN_MESSAGE_MAP(CLayersPane, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {

// The page when it is edited: a running page has no layers to edit.
CHyperView* EditedPage(CView* view)
{
    // A null view, or one that is not a CHyperView, gives null.
    auto* editView = view && view->IsKindOf(RUNTIME_CLASS(CHyperView)) ? static_cast<CHyperView*>(view) : nullptr;
    return editView && editView->IsEditMode() && editView->GetPageObject() ? editView : nullptr;
}

CHyperView* ActiveEditView()
{
    CMainFrame* frame = GetMainFrame();
    CFrameWnd* child = frame ? frame->GetActiveFrame() : nullptr;
    return EditedPage(child ? child->GetActiveView() : nullptr);
}

CLayerFmt* LayersOf(CHyperView* view)
{
    return view && view->GetPageObject() ? view->GetPageObject()->GetLayerList() : nullptr;
}

} // namespace

CLayersPane::CLayersPane() = default;
CLayersPane::~CLayersPane() = default;

int CLayersPane::OnCreate(LPCREATESTRUCT cs)
{
    if (CWnd::OnCreate(cs) == -1)
        return -1;
    SetFocus();
    return 0;
}

void CLayersPane::OnSize(UINT, int cx, int cy)
{
    // A size can arrive before the dialog exists or after its window is gone, so only a live
    // dialog is laid out.
    if (m_pDialog && m_pDialog->m_hWnd)
        m_pDialog->Arrange(cx, cy);
}

void CLayersPane::AttachToPane(CXTPDockingPane* pane, CHyperView* view)
{
    MakeDialog(view ? view : ActiveEditView());
    if (pane)
        pane->Attach(this);
}

void CLayersPane::MakeDialog(CHyperView* view)
{
    // The dialog is made only once, and only for a page that has a layer list; later pages reach
    // it through Follow.
    if (m_pDialog || !view || !LayersOf(view))
        return;
    m_pDialog = std::make_unique<CLayersDlg>(LayersOf(view), view, CLayersDlg::IDD, this);
    // The layer list is told which view shows it before the dialog edits it.
    LayersOf(view)->SetView(view);
    CRect client;
    GetClientRect(&client);
    // Lays the new dialog out in the pane's present client area without waiting for the next size
    // message.
    OnSize(0, client.Width(), client.Height());
}

// The dialog follows the active page. A pane shown before any page was active (at start-up)
// gets its dialog from the first one.
void CLayersPane::Follow(CHyperView* page)
{
    CHyperView* view = EditedPage(page);
    if (!m_pDialog) {
        // A hidden pane makes no dialog; the dialog is made when the pane is shown and attached.
        if (m_hWnd && IsWindowVisible())
            MakeDialog(view);
        return;
    }
    // Repeated calls for the same page, as on every routed command, return here, so the list is
    // not refilled each time.
    if (m_pDialog->GetView() == view)
        return;
    // For a running page or another kind of view, view is null and the dialog is bound to no layer
    // list.
    m_pDialog->SetView(view);
    m_pDialog->SetLayerList(LayersOf(view));
    if (LayersOf(view))
        LayersOf(view)->SetView(view);
    m_pDialog->FillList();
}

void CLayersPane::PageReplaced(CHyperView* view)
{
    if (!m_pDialog || m_pDialog->GetView() != view)
        return;
    CLayerFmt* layers = LayersOf(view);
    if (layers)
        layers->SetView(view);
    m_pDialog->Rebind(layers);
}

// While a page is edited the Layers Manager command shows and hides this pane for it;
// without one the frame's own handler closes the pane.
BOOL CLayersPane::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    CHyperView* view = ActiveEditView();
    Follow(view);
    CMainFrame* frame = GetMainFrame();
    // Other commands, no edited page, no frame, or a query for the handler (handlerInfo set) take
    // the usual routing, where the frame's own handler applies.
    if (id != CmdLayersManager || !view || !frame || handlerInfo)
        return CWnd::OnCmdMsg(id, code, extra, handlerInfo);
    CXTPDockingPane* pane = frame->GetPaneManager()->FindPane(PaneLayers);
    const BOOL open = pane && !pane->IsClosed();
    // The update request is answered here: the command is enabled, and checked while the pane is
    // open.
    if (code == CN_UPDATE_COMMAND_UI) {
        auto* cmdUI = static_cast<CCmdUI*>(extra);
        cmdUI->Enable(TRUE);
        cmdUI->SetCheck(open);
        return TRUE;
    }
    if (code != CN_COMMAND)
        return CWnd::OnCmdMsg(id, code, extra, handlerInfo);
    // An open pane closes; a closed one is shown and given its window and dialog for this page.
    if (open)
        frame->GetPaneManager()->ClosePane(PaneLayers);
    else {
        frame->ShowPane(PaneLayers);
        AttachToPane(frame->GetPaneManager()->FindPane(PaneLayers), view);
    }
    // Records the user's choice in the frame, so the setting saved at exit follows it.
    frame->SetShowLayerPane(!open);
    return TRUE;
}
