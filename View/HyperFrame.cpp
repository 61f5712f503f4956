// The editing frame's state, its frame record, creation, activation, sizing and modes.
#include "View/HyperFrame.h"

#include "View/HyperRunView.h"
#include "View/HyperView.h"
#include "View/MainViewHost.h"
#include "View/NotesView.h"
#include "View/RulerBar.h"
#include "objects/HyperFrameOb.h"
#include "objects/MainWndMode.h"
#include "objects/ViewSettings.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/ControlBar.h"
#include "platform/ui/Document.h"
#include "platform/ui/WinApp.h"

// Lets the document template create the frame from its runtime class; the IsKindOf test in
// AsHyperFrame uses the same class record.
IMPLEMENT_DYNCREATE(CHyperFrame, CHyperRunFrame)

namespace {

// Returns the application's main window when it is a frame window, else null, so callers can show
// control bars on it without checking its type themselves.
CFrameWnd* MainFrame()
{
    CWnd* main = AfxGetMainWnd();
    return main && main->IsKindOf(RUNTIME_CLASS(CFrameWnd)) ? static_cast<CFrameWnd*>(main) : nullptr;
}

// The bar's own frame lays it out again; the main frame only when it is that frame.
void ShowBar(CControlBar* bar, BOOL show)
{
    // Only a bar that has a window is asked for its parent frame; a null bar, or one not yet
    // created, falls through to the main frame.
    CFrameWnd* site = bar && bar->m_hWnd ? bar->GetParentFrame() : nullptr;
    if (!site)
        site = MainFrame();
    // Nothing happens without both a bar and a frame. The FALSE asks for no delayed layout, so the
    // frame lays itself out again at once.
    if (bar && site)
        site->ShowControlBar(bar, show, FALSE);
}

// A ruler bar along the page, with its units; NULL when it cannot be made.
CRulerBar* MakeRuler(CFrameWnd* frame, UINT style, UINT id, BOOL horizontal, int units)
{
    // The bar deletes itself when its window is destroyed. A failed Create that left a window is
    // cleaned up by DestroyWindow alone, and one that never got a window is deleted directly.
    // Doing both would free it twice.
    auto* ruler = new CRulerBar;
    ruler->m_bAutoDelete = TRUE;
    if (!ruler->Create(frame, CRulerBar::TemplateId, style, id, horizontal)) {
        if (ruler->m_hWnd)
            ruler->DestroyWindow();
        else
            delete ruler;
        return nullptr;
    }
    ruler->GetRuler()->SetUnits(units);
    return ruler;
}

} // namespace

CHyperFrame::CHyperFrame() = default;

// OnNcDestroy has normally freed and nulled both records already, so this call then deletes null
// pointers.
CHyperFrame::~CHyperFrame()
{
    DeleteFrameObjects();
}

// A null window, or a window of another class, yields null, so callers test the result instead of
// the window's type.
CHyperFrame* AsHyperFrame(CWnd* wnd)
{
    return wnd && wnd->IsKindOf(RUNTIME_CLASS(CHyperFrame)) ? static_cast<CHyperFrame*>(wnd) : nullptr;
}

// Storing writes the title string ahead of the frame object. Loading reads that string first, only
// to keep the archive in step; the object read next carries its own Title.
void CHyperFrame::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        // A frame that never made its record creates a default one first, so the file always has a
        // frame object after the title.
        if (!m_frameObject)
            CreateFrameObject();
        archive << m_frameObject->Title;
        archive.WriteObject(m_frameObject);
        return;
    }
    CString title;
    archive >> title;
    // The old record is freed and the pointer nulled before reading, so a throw from ReadObject
    // leaves no dangling pointer behind.
    delete m_frameObject;
    m_frameObject = nullptr;
    try {
        m_frameObject = static_cast<CHyperFrameOb*>(archive.ReadObject(RUNTIME_CLASS(CHyperFrameOb)));
    } catch (CException*) {
        // On any MFC exception the frame gets a fresh default record before the exception goes on,
        // so it is never left without one.
        CreateFrameObject();
        throw;
    }
    // ReadObject gives null when a null object was stored. That case is treated like a wrong
    // class: a default record is made and a bad-class archive exception is thrown.
    if (!m_frameObject) {
        CreateFrameObject();
        AfxThrowArchiveException(CArchiveException::badClass, nullptr);
    }
    // The loaded record is bound to this frame, and to the first view when that exists already;
    // new records get the same binding in AdoptFrameObject.
    m_frameObject->SetParentFrame(GetFrameWindow());
    if (m_firstView)
        m_frameObject->SetView(m_firstView);
    const POINT saved = GetViewSettings().m_nextFramePosition;
    // Both coordinates must differ from -1 for the saved position to be used. For example, (-1,
    // 40) gives ApplyFresh, and (10, 40) gives ApplyWithSavedPosition.
    ApplyFrameObject(saved.x != -1 && saved.y != -1 ? ApplyWithSavedPosition : ApplyFresh);
}

CHyperFrameOb* CHyperFrame::CreateFrameObject()
{
    // New records go through AdoptFrameObject, so they are bound exactly like records handed in
    // from outside.
    return AdoptFrameObject(new CHyperFrameOb);
}

CHyperFrameOb* CHyperFrame::AdoptFrameObject(CHyperFrameOb* frameObject)
{
    // The frame takes ownership: the previous record is deleted first, so passing in the current
    // pointer would free it. The argument must not be null, since it is used at once. It is bound
    // to the first view, which may be null.
    delete m_frameObject;
    m_frameObject = frameObject;
    m_frameObject->SetView(m_firstView);
    m_frameObject->SetParentFrame(GetFrameWindow());
    return m_frameObject;
}

void CHyperFrame::DeleteFrameObjects()
{
    // Both owned objects are deleted and nulled, so a second call does nothing; the destructor and
    // OnNcDestroy both call it.
    delete m_frameObject;
    m_frameObject = nullptr;
    delete m_secondObject;
    m_secondObject = nullptr;
}

// The window taking the stored size is no resize by the user: the size stays as stored.
void CHyperFrame::ApplyFrameObject(int)
{
    // Nothing is applied before the window exists or while there is no record.
    if (!m_frameObject || !m_hWnd)
        return;
    // The flag is saved and restored rather than cleared. A resize nested inside ApplyToFrame
    // therefore still sees it set until the outermost apply ends, and OnSize reads it to leave the
    // stored size alone.
    const BOOL nested = m_applyingSize;
    m_applyingSize = TRUE;
    m_frameObject->ApplyToFrame(GetFrameWindow());
    m_applyingSize = nested;
}

BOOL CHyperFrame::IsEditMode() const
{
    // False when there is no first view. Further views are not consulted; OnEditView toggles them
    // together with the first view.
    return m_firstView && m_firstView->IsEditMode();
}

CHyperRunView* CHyperFrame::GetTargetView() const
{
    // Only an active notes view takes precedence; any other active view falls back to the first
    // view.
    auto* active = dynamic_cast<CNotesView*>(GetActiveView());
    return active ? active : m_firstView;
}

CHyperView* CHyperFrame::GetEditingView() const
{
    auto* active = dynamic_cast<CHyperView*>(GetActiveView());
    // Can still be null when the first view is not a CHyperView.
    return active ? active : dynamic_cast<CHyperView*>(m_firstView);
}

void CHyperFrame::GetLayoutRect(CRect* rect)
{
    CHyperRunFrame::GetLayoutRect(rect);
    // Space for the rulers is taken from the layout only while they are shown in edit mode; a
    // running page keeps the whole area.
    if (m_firstView && IsEditMode() && m_rulersShown) {
        rect->right -= 16;
        rect->bottom -= 19;
    }
}

int CHyperFrame::OnCreate(LPCREATESTRUCT cs)
{
    if (CHyperRunFrame::OnCreate(cs) == -1)
        return -1;
    CWinApp* app = AfxGetApp();
    // Ruler units and the autosave interval come from the application's profile, with the defaults
    // when there is no application object.
    m_rulerUnits = app ? static_cast<int>(app->GetProfileInt("Settings", "RulerUnits", DefaultRulerUnits))
                       : DefaultRulerUnits;
    m_horzRuler = MakeRuler(this, WS_CHILD | WS_VISIBLE | CBRS_TOP | 0x0800, HorzRulerId, TRUE, m_rulerUnits);
    m_vertRuler = MakeRuler(this, WS_CHILD | WS_VISIBLE | CBRS_LEFT | 0x0400, VertRulerId, FALSE, m_rulerUnits);
    // Both rulers must exist or creation fails with -1. A ruler that was made is auto-deleting, so
    // it goes away when the frame's child windows are destroyed.
    if (!m_horzRuler || !m_vertRuler)
        return -1;
    // Rulers start hidden; ActivateFrame shows them once the mode is known.
    ShowBar(m_horzRuler, FALSE);
    ShowBar(m_vertRuler, FALSE);
    // The record exists before any view is attached or Serialize runs; loading replaces it.
    CreateFrameObject();
    const int seconds = app ? static_cast<int>(app->GetProfileInt("Settings", "AutoSave", DefaultAutoSaveSeconds))
                            : DefaultAutoSaveSeconds;
    // A setting of 0 or less turns autosave off. Seconds become milliseconds: the default 120
    // gives a 120000 ms timer.
    if (seconds > 0)
        SetTimer(AutoSaveTimer, static_cast<UINT>(seconds) * 1000, nullptr);
    return 0;
}

void CHyperFrame::ActivateFrame(int)
{
    // The first activation after creation makes the first view active and registers the frame;
    // later ones activate a view queued in m_pendingView. The queue is cleared either way, and the
    // frame is shown maximized whatever cmdShow asked for.
    if (m_registrationPending) {
        if (m_firstView)
            SetActiveView(m_firstView);
        RegisterFrame();
    } else if (CView* pending = static_cast<CView*>(m_pendingView)) {
        SetActiveView(pending);
    }
    m_pendingView = nullptr;
    CHyperRunFrame::ActivateFrame(SW_SHOWMAXIMIZED);
    // The rulers appear only in edit mode with the ruler option on.
    ShowBar(m_horzRuler, m_rulersShown && IsEditMode());
    ShowBar(m_vertRuler, m_rulersShown && IsEditMode());
    // The ruler origins are set again after the frame has been shown at its new size.
    if (auto* view = dynamic_cast<CHyperView*>(m_firstView))
        view->UpdateRulerOrigins();
    if (IsNonMdiMainWnd())
        OnActivateHook(TRUE);
}

void CHyperFrame::OnMDIActivate(BOOL activate, CWnd* activated, CWnd* deactivated)
{
    CHyperRunFrame::OnMDIActivate(activate, activated, deactivated);
    OnActivateHook(activate);
}

// Deactivation hides the palette. Activation copies the record's title to the document, so the
// document title follows the frame record, and shows the palette in edit mode unless the frame is
// minimized.
void CHyperFrame::OnActivateHook(BOOL activate)
{
    if (!m_firstView)
        return;
    if (!activate) {
        ShowToolPalette(FALSE);
        return;
    }
    CDocument* document = m_firstView->GetDocument();
    if (document && m_frameObject)
        document->SetTitle(m_frameObject->Title);
    if (IsEditMode() && !IsIconic())
        ShowToolPalette(TRUE);
}

void CHyperFrame::ShowToolPalette(BOOL show)
{
    CHyperView* view = GetEditingView();
    // Showing without an editing view does nothing at all; hiding does not need a view.
    if (show && !view)
        return;
    // Without a current object the panes still learn that the page is theirs again.
    if (show && view->GetCurrentIndex() < 0)
        view->NotifyChanged(FALSE);
    CWnd* toolBar = GetToolBar();
    // m_toolPaletteShown makes a repeated show or hide do nothing here. Showing creates the
    // palette window on demand and applies the current tool again; CreateToolWindow may return
    // null. Each change is posted to the tool bar as WM_TOOL_OR_UNITS, with lParam 1 when shown
    // and 0 when hidden.
    if (show && !m_toolPaletteShown) {
        if (!m_toolWindow)
            m_toolWindow = CreateToolWindow();
        SelectTool(m_currentTool);
        if (toolBar)
            toolBar->PostMessage(WM_TOOL_OR_UNITS, 0, 1);
        view->RefreshSelection();
        m_toolPaletteShown = TRUE;
    } else if (!show && m_toolPaletteShown) {
        if (m_toolWindow) {
            m_toolWindow->DestroyWindow();
            delete m_toolWindow;
            m_toolWindow = nullptr;
        }
        if (toolBar)
            toolBar->PostMessage(WM_TOOL_OR_UNITS, 0, 0);
        m_toolPaletteShown = FALSE;
    }
}

void CHyperFrame::UpdateRulers(BOOL currentMode)
{
    if (!m_firstView)
        return;
    const BOOL edit = IsEditMode();
    // With currentMode FALSE the rulers are set for the opposite of the present mode. OnEditView
    // calls it that way just before toggling, so they match the mode about to begin. For example,
    // in edit mode with the rulers on, FALSE hides them.
    const BOOL show = m_rulersShown && (currentMode ? edit : !edit);
    ShowBar(m_horzRuler, show);
    ShowBar(m_vertRuler, show);
    // The record is applied again because the bars changed the space around the page.
    ApplyFrameObject(ApplyWithSavedPosition);
}

// A size change that the frame object's own resizing causes is not fed back to it. Any other
// is the user's, and the frame object keeps the new client size, the size it gives the window
// when the document opens again.
void CHyperFrame::OnSize(UINT type, int cx, int cy)
{
    // m_sizing keeps a resize raised from inside this handler, for instance by UpdateLayout, from
    // being recorded or laid out again. It is restored rather than cleared so nesting ends
    // correctly.
    const BOOL nested = m_sizing;
    m_sizing = TRUE;
    CHyperRunFrame::OnSize(type, cx, cy);
    // Only restored sizes count: minimized and maximized sizes never reach the record.
    if (m_frameObject && type == SIZE_RESTORED && !nested) {
        // For example, a drag to 800x600 while the record holds 640x480 stores 800x600. The same
        // size arriving while m_applyingSize is set is left alone.
        if (!m_applyingSize && (m_frameObject->GetWidth() != cx || m_frameObject->GetHeight() != cy)) {
            m_frameObject->SetWidth(cx);
            m_frameObject->SetHeight(cy);
        }
        // The layout is updated only once neither registration nor a view activation is pending,
        // that is after ActivateFrame has run.
        if (m_firstView && !m_registrationPending && !m_pendingView)
            m_frameObject->UpdateLayout(TRUE, FALSE);
    }
    m_sizing = nested;
    // Group rectangles are refreshed on every size change, nested or not, as long as a record
    // exists.
    if (CHyperView* view = m_frameObject ? GetEditingView() : nullptr)
        view->UpdateGroupRects();
}

void CHyperFrame::OnSysCommand(UINT id, LPARAM lParam)
{
    // The default handling runs first, so the window is already minimized, maximized or restored
    // when the palette follows. The id is masked with 0xFFF0 because the system uses the low four
    // bits of these commands itself.
    CHyperRunFrame::OnSysCommand(id, lParam);
    if (!m_firstView)
        return;
    const BOOL hasHost = GetViewSettings().m_propertyHostWnd != nullptr;
    switch (id & 0xFFF0) {
    case SC_MINIMIZE:
        // With a property host window, the palette stays when the frame is minimized.
        if (!hasHost)
            ShowToolPalette(FALSE);
        break;
    case SC_MAXIMIZE:
    case SC_RESTORE:
        if (IsEditMode())
            ShowToolPalette(TRUE);
        break;
    case SC_MOVE:
        // After a move with a property host in edit mode, the frame takes the focus back from any
        // window outside it.
        if (hasHost && IsEditMode() && !IsChild(CWnd::GetFocus()))
            SetFocus();
        break;
    default:
        break;
    }
}

void CHyperFrame::OnNcDestroy()
{
    // The palette window is destroyed here. The rulers are only forgotten, because they are
    // auto-deleting children destroyed along with the frame. The records are freed before the base
    // call, whose final step may delete the frame object itself.
    if (m_toolWindow) {
        m_toolWindow->DestroyWindow();
        delete m_toolWindow;
        m_toolWindow = nullptr;
    }
    m_horzRuler = nullptr;
    m_vertRuler = nullptr;
    DeleteFrameObjects();
    CHyperRunFrame::OnNcDestroy();
}

void CHyperFrame::OnEditView()
{
    // Rulers are set for the coming mode before the views flip. Each view, the first and every
    // further one, is then toggled by the same steps.
    UpdateRulers(FALSE);
    auto toggle = [](CHyperRunView* view) {
        if (view->IsEditMode())
            view->ClearSelection();
        view->SetEditMode(!view->IsEditMode());
        // Scripts of the running page find its objects by their present names.
        if (!view->IsEditMode())
            view->InitAutomation(TRUE);
        // The properties follow the mode: hidden while the page runs, filled again for editing.
        if (auto* editing = dynamic_cast<CHyperView*>(view))
            editing->OnSelectionChanged();
    };
    if (m_firstView)
        toggle(m_firstView);
    for (INT_PTR i = 0; i < m_furtherViews.GetSize(); ++i)
        toggle(static_cast<CHyperRunView*>(m_furtherViews[i]));
    // IsEditMode reads the first view, which now holds the new mode.
    ShowToolPalette(IsEditMode());
    if (CDocument* document = GetActiveDocument())
        document->UpdateAllViews(nullptr);
    // A running page shows no Properties pane; editing brings back the one the user keeps open.
    if (m_firstView)
        GetMainViewHost().RestorePanes(m_firstView);
}

void CHyperFrame::OnUpdateEditView(CCmdUI* cmdUI)
{
    cmdUI->SetCheck(IsEditMode());
}

void CHyperFrame::OnRuler()
{
    // The option is flipped and the bars shown or hidden at once; then the record is applied again
    // for the changed space.
    m_rulersShown = !m_rulersShown;
    ShowBar(m_horzRuler, m_rulersShown);
    ShowBar(m_vertRuler, m_rulersShown);
    ApplyFrameObject(ApplyWithSavedPosition);
}

void CHyperFrame::OnUpdateRuler(CCmdUI* cmdUI)
{
    cmdUI->SetCheck(m_rulersShown);
}

LRESULT CHyperFrame::OnRulerUnits(WPARAM wParam, LPARAM)
{
    // Any non-zero wParam selects the default units, and zero selects the metric ones. Both rulers
    // take the new units, and the choice is written to the profile for the next OnCreate.
    m_rulerUnits = wParam ? DefaultRulerUnits : MetricRulerUnits;
    for (CControlBar* bar : {m_horzRuler, m_vertRuler}) {
        if (auto* ruler = dynamic_cast<CRulerBar*>(bar); ruler && ruler->GetRuler())
            ruler->GetRuler()->SetUnits(m_rulerUnits);
    }
    if (CWinApp* app = AfxGetApp())
        app->WriteProfileInt("Settings", "RulerUnits", m_rulerUnits);
    return 0;
}

// WM_TOOL_OR_UNITS arriving at the frame means ruler units. The tool commands use ON_COMMAND_EX,
// so a FALSE from OnSelectToolCommand lets routing go on to other handlers.
BEGIN_MESSAGE_MAP(CHyperFrame, CHyperRunFrame)
    ON_WM_CREATE()
    ON_WM_MDIACTIVATE()
    ON_WM_SYSCOMMAND()
    ON_WM_SIZE()
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_WM_NCDESTROY()
    ON_MESSAGE(WM_DOCUMENT_SAVED, OnDocumentSaved)
    ON_MESSAGE(CHyperFrame::WM_TOOL_OR_UNITS, OnRulerUnits)
    ON_COMMAND(CHyperFrame::CmdEditView, OnEditView)
    ON_UPDATE_COMMAND_UI(CHyperFrame::CmdEditView, OnUpdateEditView)
    ON_COMMAND(CHyperFrame::CmdRuler, OnRuler)
    ON_UPDATE_COMMAND_UI(CHyperFrame::CmdRuler, OnUpdateRuler)
    ON_COMMAND_EX(CHyperFrame::ToolSelect, OnSelectToolCommand)
    ON_COMMAND_EX(CHyperFrame::ToolText, OnSelectToolCommand)
    ON_UPDATE_COMMAND_UI(CHyperFrame::ToolSelect, OnUpdateTool)
    ON_CBN_SELCHANGE(CHyperFrame::ObjectComboId, OnObjectComboChange)
END_MESSAGE_MAP()
