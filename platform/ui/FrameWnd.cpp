// Frame windows: creation from resources, views, layout, titles, routing and menu updates.
#include "platform/ui/FrameWnd.h"

#include "platform/core/StringTable.h"
#include "platform/ui/AppLock.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/ControlBar.h"
#include "platform/ui/Document.h"
#include "platform/ui/DroppedFiles.h"
#include "platform/ui/EditBoxKeys.h"
#include "platform/ui/LanguageTexts.h"
#include "platform/ui/Menu.h"
#include "platform/ui/PreviewView.h"
#include "platform/ui/View.h"
#include "platform/ui/WinApp.h"

#include <vector>

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

// Starts from the parent, so the window itself is never returned. It climbs past windows without a
// permanent wrapper and returns the first frame it meets.
CFrameWnd* AfxGetParentFrameOf(const CWnd* wnd)
{
    for (HWND h = wnd ? ::GetParent(wnd->m_hWnd) : nullptr; h; h = ::GetParent(h)) {
        CWnd* parent = CWnd::FromHandlePermanent(h);
        if (parent && parent->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
            return static_cast<CFrameWnd*>(parent);
    }
    return nullptr;
}

CFrameWnd* CWnd::GetParentFrame() const { return AfxGetParentFrameOf(this); }

// A frame starts from itself, anything else from its parent frame. Child-style frames then climb
// until a frame without WS_CHILD, or until there is no frame above.
CFrameWnd* CWnd::GetTopLevelFrame() const
{
    CFrameWnd* frame = IsKindOf(RUNTIME_CLASS(CFrameWnd)) ? const_cast<CFrameWnd*>(static_cast<const CFrameWnd*>(this))
                                                          : GetParentFrame();
    while (frame && (frame->GetStyle() & WS_CHILD))
        if (CFrameWnd* up = frame->GetParentFrame())
            frame = up;
        else
            break;
    return frame;
}

// E.g. "Main\nDoc" with index 1 and '\n' gives "Doc". A null string, or fewer fields than the
// index asks for, returns FALSE with part left empty.
BOOL AfxExtractSubString(CString& part, LPCTSTR fullString, int subIndex, char separator)
{
    part.Empty();
    if (!fullString)
        return FALSE;
    const char* p = fullString;
    for (int i = 0; i < subIndex; ++i) {
        p = strchr(p, separator);
        if (!p)
            return FALSE;
        ++p;
    }
    const char* end = strchr(p, separator);
    part = end ? CString(p, static_cast<int>(end - p)) : CString(p);
    return TRUE;
}

// Only a table this frame loaded itself is destroyed.
CFrameWnd::~CFrameWnd()
{
    if (m_hAccelTable && m_bAccelOwned)
        ::DestroyAcceleratorTable(m_hAccelTable);
}

BOOL CFrameWnd::Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                       LPCTSTR menuName, DWORD exStyle, CCreateContext* context)
{
    // The loaded menu passes to the new window; it is destroyed here only when creation fails.
    HMENU menu = menuName ? ::LoadMenu(nullptr, menuName) : nullptr;
    m_strTitle = windowName;
    // When left is CW_USEDEFAULT, width and height are left to the default too; otherwise they
    // come from the rectangle.
    bool byDefault = rect.left == CW_USEDEFAULT;
    int cx = byDefault ? CW_USEDEFAULT : rect.right - rect.left;
    int cy = byDefault ? CW_USEDEFAULT : rect.bottom - rect.top;
    if (!CreateEx(exStyle, className, windowName, style, rect.left, rect.top, cx, cy, parent ? parent->m_hWnd : nullptr,
                  menu, context)) {
        if (menu)
            ::DestroyMenu(menu);
        return FALSE;
    }
    return TRUE;
}

BOOL CFrameWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context)
{
    // One resource id serves as the title string, the menu and the accelerator table. Only the
    // string's first field becomes the title.
    m_nIDHelp = resourceId;
    CString full;
    if (LookupStringResource(resourceId, full))
        AfxExtractSubString(m_strTitle, full, 0);
    CString title = m_strTitle;
    AfxEndDeferRegisterClass(0);
    if (!Create(AfxFrameOrView, title, style, rectDefault, parent, MAKEINTRESOURCE(resourceId), 0, context))
        return FALSE;
    // Kept so that OnDestroy can tell the frame's own menu from one set later.
    m_hMenuDefault = ::GetMenu(m_hWnd);
    LoadAccelTable(MAKEINTRESOURCE(resourceId));
    // Only a frame created without a context sends the initial update to every descendant here.
    if (!context)
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    return TRUE;
}

BOOL CFrameWnd::LoadAccelTable(LPCTSTR resourceName)
{
    // The first table stays: a second load fails and leaves it in place.
    if (m_hAccelTable)
        return FALSE;
    m_hAccelTable = ::LoadAccelerators(nullptr, resourceName);
    // Ownership follows success, so the destructor frees only a table that was really loaded.
    m_bAccelOwned = m_hAccelTable != nullptr;
    return m_bAccelOwned;
}

HACCEL CFrameWnd::GetDefaultAccelerator() { return m_hAccelTable; }

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // A frame with no class name given gets the registered frame-or-view class.
    if (!cs.lpszClass) {
        AfxEndDeferRegisterClass(0);
        cs.lpszClass = AfxFrameOrView;
    }
    return TRUE;
}

// The object dies with its window, so nothing may use it after DestroyWindow.
void CFrameWnd::PostNcDestroy() { delete this; }

int CFrameWnd::OnCreate(LPCREATESTRUCT cs)
{
    // Returning -1 makes the window's creation fail.
    return CreateFrameHelper(cs, static_cast<CCreateContext*>(cs->lpCreateParams)) ? 0 : -1;
}

BOOL CFrameWnd::CreateFrameHelper(LPCREATESTRUCT cs, CCreateContext* context)
{
    if (CWnd::OnCreate(cs) == -1)
        return FALSE;
    if (!OnCreateClient(cs, context))
        return FALSE;
    // The idle status text is posted, so it arrives after creation finishes. The layout then
    // places the bars and the pane.
    PostMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    RecalcLayout();
    return TRUE;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* context)
{
    // Succeeds without making a view when there is no context or no view class.
    return !(context && context->m_pNewViewClass) || CreateView(context, AFX_IDW_PANE_FIRST) != nullptr;
}

CWnd* CFrameWnd::CreateView(CCreateContext* context, UINT id)
{
    // The created object must be a window. The view starts with an empty rectangle at the given
    // pane id; the frame's layout sizes it later.
    auto* view = dynamic_cast<CWnd*>(context->m_pNewViewClass->CreateObject());
    if (!view)
        return nullptr;
    if (!view->CreateEx(WS_EX_CLIENTEDGE, nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, id, context))
        return nullptr;
    return view;
}

CDocument* CFrameWnd::GetActiveDocument()
{
    CFrameWnd* frame = GetActiveFrame();
    CView* view = frame ? frame->GetActiveView() : nullptr;
    return view ? view->GetDocument() : nullptr;
}

void CFrameWnd::SetActiveView(CView* view, BOOL notify)
{
    // The active view is cleared while the old view is told it is losing activation, and set
    // before the new view is told.
    CView* old = m_pViewActive;
    if (view == old)
        return;
    m_pViewActive = nullptr;
    if (notify && old)
        old->OnActivateView(FALSE, view, old);
    m_pViewActive = view;
    if (notify && view)
        view->OnActivateView(TRUE, view, old);
}

void CFrameWnd::RecalcLayout(BOOL)
{
    // A call made while a layout is already running returns at once.
    if (m_bInRecalcLayout)
        return;
    m_bInRecalcLayout = TRUE;
    // Clearing the idle flags keeps a layout requested as idle work from running again.
    m_nIdleFlags &= ~(idleLayout | idleNotify);
    RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, reposExtra, nullptr, nullptr, TRUE);
    m_bInRecalcLayout = FALSE;
}

void CFrameWnd::OnSetPreviewMode(BOOL preview, CPrintPreviewState* state)
{
    if (!state)
        return;
    // Entering preview hides the main pane and moves it to the last pane id, keeping its handle in
    // the state. Leaving preview restores the first-pane id and shows the pane again.
    if (preview) {
        CWnd* pane = GetDlgItem(AFX_IDW_PANE_FIRST);
        state->hWndMainPane = pane ? pane->m_hWnd : nullptr;
        if (pane) {
            pane->ShowWindow(SW_HIDE);
            pane->SetDlgCtrlID(AFX_IDW_PANE_LAST);
        }
    } else if (CWnd* pane = state->hWndMainPane ? CWnd::FromHandle(state->hWndMainPane) : nullptr) {
        pane->SetDlgCtrlID(AFX_IDW_PANE_FIRST);
        pane->ShowWindow(SW_SHOW);
        state->hWndMainPane = nullptr;
    }
    RecalcLayout();
}

void CFrameWnd::ActivateFrame(int cmdShow)
{
    // -1 chooses SW_SHOWNORMAL when hidden, SW_RESTORE when minimised, otherwise SW_SHOW.
    if (cmdShow == -1)
        cmdShow = !IsWindowVisible() ? SW_SHOWNORMAL : IsIconic() ? SW_RESTORE : SW_SHOW;
    ShowWindow(cmdShow);
    // Child frames are shown but not raised or activated.
    if (cmdShow != SW_HIDE && !(GetStyle() & WS_CHILD)) {
        BringWindowToTop();
        SetActiveWindow();
    }
}

void CFrameWnd::InitialUpdateFrame(CDocument* doc, BOOL makeVisible)
{
    CView* view = nullptr;
    // The first pane becomes the active view only when none is active yet, and without
    // notifications.
    if (!GetActiveView()) {
        CWnd* pane = GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE);
        if (pane && pane->IsKindOf(RUNTIME_CLASS(CView))) {
            view = static_cast<CView*>(pane);
            SetActiveView(view, FALSE);
        }
    }
    if (makeVisible) {
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
        if (view)
            view->OnActivateFrame(WA_INACTIVE, this);
        // Only the main window uses the show command given at start-up; other frames take the -1
        // choice.
        int cmdShow = -1;
        CWinApp* app = AfxGetApp();
        if (app && app->m_pMainWnd == this)
            cmdShow = app->m_nCmdShow;
        ActivateFrame(cmdShow);
        // The view is told of its activation only after the frame shows.
        if (view)
            view->OnActivateView(TRUE, view, view);
        if (doc)
            doc->OnShowViews(TRUE);
    }
    if (doc)
        doc->UpdateFrameCounts();
    // The title is updated whether or not the frame was made visible.
    OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::OnUpdateFrameTitle(BOOL addToTitle)
{
    CDocument* doc = GetActiveDocument();
    if (addToTitle && (GetStyle() & FWS_ADDTOTITLE) && doc)
        UpdateFrameTitleForDocument(doc->GetTitle());
    else
        UpdateFrameTitleForDocument(nullptr);
}

// E.g. title "Editor" and document "a.txt" give "Editor - a.txt", or "a.txt - Editor" with
// FWS_PREFIXTITLE. An empty title gives "a.txt" without the prefix style, and "a.txt - " with it.
// A null or empty name leaves the plain title. The text is set only when it changes.
void CFrameWnd::UpdateFrameTitleForDocument(LPCTSTR docName)
{
    CString title = m_strTitle;
    if (docName && *docName) {
        if (GetStyle() & FWS_PREFIXTITLE)
            title = CString(docName) + " - " + m_strTitle;
        else
            title = m_strTitle.IsEmpty() ? CString(docName) : m_strTitle + " - " + docName;
    }
    CString current;
    GetWindowText(current);
    if (current != title)
        SetWindowText(title);
}

// An id with no language string gives an empty message.
void CFrameWnd::GetMessageString(UINT id, CString& message) const
{
    CString full;
    message.Empty();
    if (LoadLanguageString(id, full))
        AfxExtractSubString(message, full, 0);
}

void CFrameWnd::SetMessageText(LPCTSTR text)
{
    // The status bar is found by its control id; without one the text is dropped.
    if (CWnd* bar = GetDlgItem(AFX_IDW_STATUS_BAR))
        bar->SetWindowText(text);
}

void CFrameWnd::SetMessageText(UINT id)
{
    CString message;
    GetMessageString(id, message);
    SetMessageText(message);
}

LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam)
{
    // A text pointer in lParam wins; otherwise wParam is a string id. When both are zero nothing
    // happens.
    if (lParam)
        SetMessageText(reinterpret_cast<LPCTSTR>(lParam));
    else if (wParam)
        SetMessageText(static_cast<UINT>(wParam));
    return 0;
}

BOOL CFrameWnd::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    // Routing order: the active view, this window's own handlers, then the application.
    CView* view = GetActiveView();
    if (view && view->OnCmdMsg(id, code, extra, handlerInfo))
        return TRUE;
    if (CWnd::OnCmdMsg(id, code, extra, handlerInfo))
        return TRUE;
    // A child frame leaves the application to its parent frame, which routes after itself.
    if ((GetStyle() & WS_CHILD) && GetParentFrame())
        return FALSE;
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(id, code, extra, handlerInfo);
}

BOOL CFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // While modal, commands with lParam 0 (menus and accelerators rather than controls) are
    // swallowed and reported as handled.
    if (InModalState() && !lParam)
        return TRUE;
    return CWnd::OnCommand(wParam, lParam);
}

BOOL CFrameWnd::PreTranslateMessage(MSG* msg)
{
    // Only keys that IsAcceleratorKey accepts are tried against the table; all others get the
    // normal pretranslation.
    if (IsAcceleratorKey(m_hWnd, msg)) {
        HACCEL accel = GetDefaultAccelerator();
        if (accel && ::TranslateAccelerator(m_hWnd, accel, msg))
            return TRUE;
    }
    return CWnd::PreTranslateMessage(msg);
}

void CFrameWnd::OnDestroy()
{
    // Each bar forgets its dock site before the list is emptied, so no bar points back at the
    // departing frame.
    for (POSITION pos = m_listControlBars.GetHeadPosition(); pos;)
        static_cast<CControlBar*>(m_listControlBars.GetNext(pos))->m_pDockSite = nullptr;
    m_listControlBars.RemoveAll();
    // If the shown menu is not the default one, only the default one is destroyed here. Otherwise
    // a non-child frame detaches and destroys its shown menu. A child frame leaves its menu alone.
    if (m_hMenuDefault && ::GetMenu(m_hWnd) != m_hMenuDefault)
        ::DestroyMenu(m_hMenuDefault);
    else if (HMENU menu = ::GetMenu(m_hWnd); menu && !(GetStyle() & WS_CHILD)) {
        ::SetMenu(m_hWnd, nullptr);
        ::DestroyMenu(menu);
    }
    m_hMenuDefault = nullptr;
    CWnd::OnDestroy();
}

void CFrameWnd::OnClose()
{
    CWinApp* app = AfxGetApp();
    CDocument* doc = GetActiveDocument();
    // For the main window: the user may cancel saving. All documents then close, which can destroy
    // this window already, hence the IsWindow check.
    if (app && app->m_pMainWnd == this) {
        if (!app->SaveAllModified())
            return;
        app->CloseAllDocuments(FALSE);
        if (!::IsWindow(m_hWnd))
            return;
        // While AfxLockApp holds the program, the main window hides and is closed again once the
        // last lock goes.
        if (!AfxCanExitApp()) {
            ShowWindow(SW_HIDE);
            AfxCloseWhenUnlocked(m_hWnd);
            return;
        }
    } else if (doc) {
        // Any other frame closes only when its active document agrees.
        if (!doc->CanCloseFrame(this))
            return;
        doc->PreCloseFrame(this);
    }
    DestroyWindow();
}

// The desktop session is ending: the main window offers every changed document for saving,
// and Cancel keeps the session going.
BOOL CFrameWnd::OnQueryEndSession()
{
    CWinApp* app = AfxGetApp();
    return !app || app->m_pMainWnd != this || app->SaveAllModified();
}

void CFrameWnd::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    // A minimised frame is not laid out again.
    if (type != SIZE_MINIMIZED)
        RecalcLayout();
}

void CFrameWnd::OnSetFocus(CWnd* oldWnd)
{
    // Focus goes to the active view when it has a window, otherwise to the default handling.
    if (m_pViewActive && m_pViewActive->m_hWnd)
        m_pViewActive->SetFocus();
    else
        CWnd::OnSetFocus(oldWnd);
}

namespace {

// The view that holds the window, or the window itself when it is one; null outside views.
CView* viewHolding(HWND hwnd, HWND frame)
{
    for (HWND h = hwnd; h && h != frame; h = ::GetParent(h))
        if (auto* view = dynamic_cast<CView*>(CWnd::FromHandlePermanent(h)))
            return view;
    return nullptr;
}

} // namespace

// The default handling gives the focus back where it was; only a view that is no longer the
// active one (or no focus at all) sends it to the active view.
void CFrameWnd::OnActivate(UINT state, CWnd* other, BOOL minimized)
{
    CWnd::OnActivate(state, other, minimized);
    CView* view = GetActiveView();
    // Nothing to do on deactivation, when minimised, or without a visible active view.
    if (state == WA_INACTIVE || minimized || !view || !view->m_hWnd || !::IsWindowVisible(view->m_hWnd))
        return;
    const HWND focus = ::GetFocus();
    const bool inFrame = focus && ::IsChild(m_hWnd, focus);
    CView* holder = inFrame ? viewHolding(focus, m_hWnd) : nullptr;
    // Focus outside the frame, or inside another view, moves to the active view. Focus on a
    // non-view child such as a bar, or already in the active view, stays.
    if (!inFrame || (holder && holder != view))
        view->SetFocus();
}

void CFrameWnd::OnInitMenuPopup(CMenu* popup, UINT, BOOL sysMenu)
{
    if (sysMenu || !popup)
        return;
    // One CCmdUI walks the items; its index is corrected when an update handler adds or removes
    // items.
    CCmdUI state;
    state.m_pMenu = popup;
    state.m_nIndexMax = popup->GetMenuItemCount();
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        state.m_nID = popup->GetMenuItemID(static_cast<int>(state.m_nIndex));
        // Separators have id 0 and are skipped.
        if (state.m_nID == 0)
            continue;
        // 0xFFFFFFFF marks a popup item. Its first item's id stands for the whole submenu, which
        // is updated without auto-disable. A popup whose first item is a separator or another
        // popup is skipped.
        if (state.m_nID == 0xFFFFFFFF) {
            state.m_pSubMenu = popup->GetSubMenu(static_cast<int>(state.m_nIndex));
            if (!state.m_pSubMenu || (state.m_nID = state.m_pSubMenu->GetMenuItemID(0)) == 0 || state.m_nID == 0xFFFFFFFF)
                continue;
            state.DoUpdate(this, FALSE);
        } else {
            state.m_pSubMenu = nullptr;
            // Auto-disable applies only to ids below 0xF000.
            state.DoUpdate(this, m_bAutoMenuEnable && state.m_nID < 0xF000);
        }
        UINT count = popup->GetMenuItemCount();
        // E.g. at index 2 of 5 with two items removed, the index drops to 0 and then moves past
        // items that still carry this id.
        if (count < state.m_nIndexMax) {
            state.m_nIndex -= (state.m_nIndexMax - count);
            while (state.m_nIndex < count && popup->GetMenuItemID(static_cast<int>(state.m_nIndex)) == state.m_nID)
                ++state.m_nIndex;
        }
        state.m_nIndexMax = count;
    }
}

void CFrameWnd::OnDropFiles(HDROP drop)
{
    // The names are read before DragFinish frees the block; each name is then opened as a
    // document.
    SetActiveWindow();
    const std::vector<CString> names = DroppedFileNames(drop);
    ::DragFinish(drop);
    if (CWinApp* app = AfxGetApp())
        for (const CString& name : names)
            app->OpenDocumentFile(name);
}

LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    // Delayed layout and title updates run once here, and then all idle flags clear.
    if (m_nIdleFlags & idleLayout)
        RecalcLayout((m_nIdleFlags & idleNotify) != 0);
    if (m_nIdleFlags & idleTitle)
        OnUpdateFrameTitle(TRUE);
    m_nIdleFlags = 0;
    return 0;
}

CControlBar* CFrameWnd::GetControlBar(UINT id)
{
    for (POSITION pos = m_listControlBars.GetHeadPosition(); pos;) {
        auto* bar = static_cast<CControlBar*>(m_listControlBars.GetNext(pos));
        if (static_cast<UINT>(bar->GetDlgCtrlID()) == id)
            return bar;
    }
    return nullptr;
}

void CFrameWnd::ShowControlBar(CControlBar* bar, BOOL show, BOOL delay)
{
    if (!bar || !bar->m_hWnd)
        return;
    // The bar's own frame is not relaid out; the layout below is this frame's.
    bar->ShowWindow(show ? SW_SHOWNA : SW_HIDE);
    // A floating bar shows and hides with its small frame.
    if (bar->IsFloating())
        if (CFrameWnd* floating = bar->GetParentFrame(); floating && floating != this)
            floating->ShowWindow(show ? SW_SHOWNA : SW_HIDE);
    // A delayed call leaves the layout to the idle update; otherwise it runs now.
    if (delay)
        DelayRecalcLayout();
    else
        RecalcLayout();
}

void CFrameWnd::AddControlBar(CControlBar* bar)
{
    // A bar is listed only once.
    if (bar && !m_listControlBars.Find(bar))
        m_listControlBars.AddTail(bar);
}

void CFrameWnd::RemoveControlBar(CControlBar* bar)
{
    if (POSITION pos = m_listControlBars.Find(bar))
        m_listControlBars.RemoveAt(pos);
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* cmdUI)
{
    CControlBar* bar = GetControlBar(cmdUI->m_nID);
    if (!bar) {
        cmdUI->ContinueRouting();
        return;
    }
    cmdUI->SetCheck(bar->IsWindowVisible() ? 1 : 0);
}

// Status bar indicators of the lock keys show their text while the key is toggled on.
void CFrameWnd::OnUpdateKeyIndicator(CCmdUI* cmdUI)
{
    // Any id other than Caps and Num is taken as Scroll Lock. The low bit of GetKeyState is the
    // toggle state.
    int key = cmdUI->m_nID == ID_INDICATOR_CAPS ? VK_CAPITAL : cmdUI->m_nID == ID_INDICATOR_NUM ? VK_NUMLOCK : VK_SCROLL;
    cmdUI->Enable(::GetKeyState(key) & 1);
}

BOOL CFrameWnd::OnBarCheck(UINT id)
{
    CControlBar* bar = GetControlBar(id);
    // FALSE for an id without a bar lets the command route on.
    if (!bar)
        return FALSE;
    ShowControlBar(bar, !bar->IsWindowVisible(), FALSE);
    return TRUE;
}

void CFrameWnd::BeginModalState()
{
    // Nested calls count. Only the first Begin disables the frame and only the matching last End
    // enables it; an End without a Begin does nothing.
    if (m_cModalStack++ > 0)
        return;
    EnableWindow(FALSE);
}

void CFrameWnd::EndModalState()
{
    if (m_cModalStack == 0 || --m_cModalStack > 0)
        return;
    EnableWindow(TRUE);
}

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_CLOSE()
    ON_WM_QUERYENDSESSION()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_WM_ACTIVATE()
    ON_WM_INITMENUPOPUP()
    ON_WM_DROPFILES()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
    ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, OnUpdateControlBarMenu)
    ON_COMMAND_EX(ID_VIEW_STATUS_BAR, OnBarCheck)
    ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, OnUpdateControlBarMenu)
    ON_UPDATE_COMMAND_UI_RANGE(ID_INDICATOR_CAPS, ID_INDICATOR_SCRL, OnUpdateKeyIndicator)
    ON_COMMAND_EX(ID_VIEW_TOOLBAR, OnBarCheck)
END_MESSAGE_MAP()

// What holds the program beyond a close (AppLock.h).
namespace {

// Locks not yet released; it never drops below zero.
int appLockCount = 0;
// The window to close when the count reaches zero; it is cleared once the close is posted.
HWND closeWhenUnlocked = nullptr;

} // namespace

void AfxLockApp() { ++appLockCount; }

void AfxUnlockApp()
{
    if (appLockCount > 0)
        --appLockCount;
    // An unlock with the count already at zero also posts the waiting close.
    if (appLockCount == 0 && closeWhenUnlocked) {
        ::PostMessage(closeWhenUnlocked, WM_CLOSE, 0, 0);
        closeWhenUnlocked = nullptr;
    }
}

BOOL AfxCanExitApp() { return appLockCount == 0; }

// Only one window waits; a later call replaces it.
void AfxCloseWhenUnlocked(HWND mainWindow) { closeWhenUnlocked = mainWindow; }
