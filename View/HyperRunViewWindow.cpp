// The page view's window: creation, first update, messages, page bounds and small helpers.
#include "View/HyperRunView.h"

#include "View/HyperRunFrame.h"
#include "objects/HyperFrameOb.h"
#include "objects/HyperOb.h"
#include "objects/HyperTracker.h"
#include "objects/HyperViewOb.h"
#include "objects/LayerFmt.h"
#include "objects/ShellServices.h"
#include "objects/StandingScope.h"
#include "objects/ViewSettings.h"
#include "platform/core/System.h"
#include "platform/gdi/Dc.h"
#include "platform/ole/Clipboard.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/ControlBar.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/ControlTypes.h"
#include "platform/ui/Menu.h"
#include "platform/ui/WinApp.h"

#include <algorithm>
#include <strings.h>

namespace {

BOOL FileExists(LPCTSTR path)
{
    return GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES;
}

} // namespace

// m_createContext is set only while the base Create runs, so handlers reached during creation can
// read it; it is cleared afterwards so no later call sees a pointer that outlives this call. The
// scroll extent starts as the window's own size, and OnInitialUpdate replaces it.
BOOL CHyperRunView::Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                           UINT id, CCreateContext* context)
{
    m_createContext = context;
    BOOL created = CScrollView::Create(className, windowName, style, rect, parent, id, context);
    m_createContext = nullptr;
    if (!created)
        return FALSE;
    SetScrollSizes(MM_TEXT, CSize(rect.right - rect.left, rect.bottom - rect.top));
    SetWindowPos(nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

// However the window is made, the frame learns its view and the tools are registered.
int CHyperRunView::OnCreate(LPCREATESTRUCT cs)
{
    if (CScrollView::OnCreate(cs) == -1)
        return -1;
    // AddView runs only when the parent is a CHyperRunFrame; RegisterTools runs in every case.
    if (CHyperRunFrame* frame = AsHyperRunFrame(GetParent()))
        frame->AddView(this);
    RegisterTools();
    return 0;
}

void CHyperRunView::OnInitialUpdate()
{
    BeginWaitCursor();
    CScrollView::OnInitialUpdate();
    // The page object must exist before the scroll sizes are taken from its scroll width and
    // height.
    m_stateWords[0] = 0;
    if (!m_pageObject)
        CreatePageObject();
    // Scroll sizes are reset to zero first, so an unmapped view keeps no extent from window
    // creation.
    SetScrollSizes(MM_TEXT, CSize(0, 0));
    if (IsMapped())
        UpdateScrollSizes(m_pageObject->GetScrollWidth(), m_pageObject->GetScrollHeight());
    CObArray& views = GetViewSettings().m_openViews;
    DetachFromSettings();
    views.Add(this);
    // SendMessage is synchronous, so the handler of WM_VIEW_INITIALIZED has run before the objects
    // record their rectangles below.
    SendMessage(WM_VIEW_INITIALIZED, 0, 0);
    for (INT_PTR i = 0; i < m_objects.GetSize(); ++i)
        GetObjectAtIndex(i)->RememberRects();
    InitAutomation(TRUE);
    EndWaitCursor();
    // The flag is cleared before the check, so a check that re-enters this code does not run a
    // second time.
    if (m_namesToCheck) {
        m_namesToCheck = FALSE;
        CheckDuplicateNames();
    }
}

void CHyperRunView::OnActivateView(BOOL activate, CView* activateView, CView* deactiveView)
{
    CScrollView::OnActivateView(activate, activateView, deactiveView);
    // Repaints only when activation really changes and the window exists; m_active is updated
    // either way.
    if (m_active != activate && m_hWnd)
        Invalidate(FALSE);
    m_active = activate;
}

BOOL CHyperRunView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // A command chosen from a context menu that this view put up for another view goes to that
    // other view first (see OnContextMenu). std::exchange clears the pointer, so only the next
    // command is redirected.
    if (m_lastContextMenuSource && m_lastContextMenuSource != this) {
        CWnd* source = std::exchange(m_lastContextMenuSource, nullptr);
        if (source->OnCmdMsg(LOWORD(wParam), HIWORD(wParam), nullptr, nullptr))
            return TRUE;
    }
    // An EN_SETFOCUS notification from a child edit records which child holds the focus.
    if (HIWORD(wParam) == EN_SETFOCUS && lParam)
        m_focusedChild = reinterpret_cast<HWND>(lParam);
    // lParam 0 marks a menu or accelerator command rather than a control notification; when
    // OnEditCopy or OnEditPaste returns FALSE, the base class still gets the command.
    if (lParam == 0 && LOWORD(wParam) == ID_EDIT_COPY && OnEditCopy())
        return TRUE;
    if (lParam == 0 && LOWORD(wParam) == ID_EDIT_PASTE && OnEditPaste())
        return TRUE;
    return CScrollView::OnCommand(wParam, lParam);
}

void CHyperRunView::OnDestroy()
{
    // The view leaves the settings' list before the window goes away.
    DetachFromSettings();
    CScrollView::OnDestroy();
}

void CHyperRunView::PostNcDestroy()
{
    // The frame object is deleted only when this view owns it. The base call comes last because
    // MFC's CView::PostNcDestroy deletes the view itself.
    if (m_ownsFrameObject) {
        delete m_frameObject;
        m_frameObject = nullptr;
    }
    CScrollView::PostNcDestroy();
}

BOOL CHyperRunView::OnPreparePrinting(CPrintInfo* info)
{
    // Printing always covers exactly one page.
    info->SetMaxPage(1);
    return DoPreparePrinting(info);
}

void CHyperRunView::GetPageRect(CRect* out, BOOL usePage)
{
    // With usePage on a mapped view, the rectangle is the page's scroll size from the origin, in
    // page units. Otherwise it is the client area converted to logical units, or an empty
    // rectangle before the window exists. Both cases then lose the margins, which can leave a
    // rectangle of negative size.
    if (usePage && IsMapped()) {
        out->SetRect(0, 0, m_pageObject->GetScrollWidth(), m_pageObject->GetScrollHeight());
    } else {
        if (m_hWnd)
            GetClientRect(out);
        else
            out->SetRectEmpty();
        CPoint corners[2] = {out->TopLeft(), out->BottomRight()};
        DeviceToLogical(&corners[0], nullptr);
        DeviceToLogical(&corners[1], nullptr);
        out->SetRect(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
    }
    out->DeflateRect(m_margins.left, m_margins.top, m_margins.right, m_margins.bottom);
}

void CHyperRunView::SaveWindowPos(BOOL save)
{
    // FALSE writes (-1, -1) into the next frame position. TRUE stores this frame's top-left corner
    // in the main window's client coordinates, moved by (-2, -8): a frame at (100, 50) gives (98,
    // 42). Without a frame or main window, the old value stays.
    POINT& next = GetViewSettings().m_nextFramePosition;
    if (!save) {
        next = {-1, -1};
        return;
    }
    CWnd* frame = GetParent();
    CWnd* main = AfxGetMainWnd();
    if (!frame || !main)
        return;
    CRect placed;
    frame->GetWindowRect(&placed);
    CPoint corner = placed.TopLeft();
    main->ScreenToClient(&corner);
    next = {corner.x - 2, corner.y - 8};
}

BOOL CHyperRunView::OpenDocumentByName(LPCTSTR path)
{
    if (RefusesOpenByName())
        return FALSE;
    CString name = path;
    // The name is taken after the last backslash or colon and lowercased: "C:\docs\Page.HYP" has
    // its cut at index 7 and gives "page.hyp". A path with neither character has both finds at -1,
    // so the whole name is used.
    int cut = std::max(name.ReverseFind('\\'), name.ReverseFind(':'));
    name = name.Mid(cut + 1);
    name.MakeLower();
    // Candidates are tried in order: the document folder plus the name, the bare name, then the
    // path exactly as given.
    const CString candidates[] = {GetViewSettings().m_documentFolder + "\\" + name, name, CString(path)};
    // The linked document's frame opens where this one stands.
    SaveWindowPos(TRUE);
    BOOL opened = FALSE;
    for (const CString& candidate : candidates) {
        // Only the first existing candidate is opened; if that open fails, no later candidate is
        // tried.
        if (FileExists(candidate)) {
            CWinApp* app = AfxGetApp();
            opened = app && app->OpenDocumentFile(candidate) != nullptr;
            break;
        }
    }
    // The saved position is always reset, so later frames are not placed at this one's corner.
    SaveWindowPos(FALSE);
    return opened;
}

// Dispatches only the messages in [first, last], without TranslateMessage. A WM_QUIT in that range
// makes GetMessage return zero and ends the loop, and the message is removed by then.
void CHyperRunView::PumpMessages(UINT first, UINT last)
{
    MSG msg;
    while (PeekMessage(&msg, nullptr, first, last, PM_NOREMOVE)) {
        if (!GetMessage(&msg, nullptr, first, last))
            break;
        DispatchMessage(&msg);
    }
}

namespace {

// The window with the focus when it is an edit control.
CWnd* FocusedEdit(CWnd* focus)
{
    // Without a window the buffer stays empty and never matches. A class name longer than 15
    // characters is cut short and cannot equal "edit".
    char className[16] = "";
    if (focus && focus->m_hWnd)
        ::GetClassName(focus->m_hWnd, className, sizeof className);
    return strcasecmp(className, "edit") == 0 ? focus : nullptr;
}

} // namespace

void CHyperRunView::UpdateEditCopy(CCmdUI* cmdUI)
{
    CWnd* edit = FocusedEdit(GetFocusWnd());
    DWORD start = 0, end = 0;
    if (edit)
        edit->SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    cmdUI->Enable(edit && start != end);
}

void CHyperRunView::UpdateEditPaste(CCmdUI* cmdUI)
{
    cmdUI->Enable(FocusedEdit(GetFocusWnd()) && ::IsClipboardFormatAvailable(CF_TEXT));
}

// Returns TRUE only for Copy and Paste while an edit control has the focus, so the caller still
// handles every other command.
BOOL CHyperRunView::UpdateFocusedEditCommand(CCmdUI* cmdUI)
{
    if (!FocusedEdit(GetFocusWnd()))
        return FALSE;
    if (cmdUI->m_nID == ID_EDIT_COPY)
        UpdateEditCopy(cmdUI);
    else if (cmdUI->m_nID == ID_EDIT_PASTE)
        UpdateEditPaste(cmdUI);
    else
        return FALSE;
    return TRUE;
}

int CHyperRunView::MouseActivate(CWnd* desktop, UINT hitTest, UINT message)
{
    // Base handling applies only when the view does not own its frame object and the desktop
    // window exists; otherwise the window's default procedure answers.
    if (!OwnsFrameObject() && desktop && desktop->m_hWnd)
        return CScrollView::OnMouseActivate(desktop, hitTest, message);
    return static_cast<int>(Default());
}

void CHyperRunView::OnContextMenu(CPoint point, CMenu* menu, UINT menuId, BOOL parentOwns)
{
    if (!menu->LoadMenu(menuId))
        return;
    CWnd* focus = GetFocusWnd();
    CHyperRunView* focusView = AsHyperRunView(focus);
    // While the modal menu is up, the focus view records this view as the menu's source.
    if (focusView)
        focusView->m_contextMenuSource = this;
    ClientToScreen(&point);
    CMenu* popup = menu->GetSubMenu(0);
    // The owner is the focus window's parent when parentOwns is set, otherwise the focus window,
    // or this view when nothing has the focus.
    CWnd* owner = focus && parentOwns ? focus->GetParent() : focus;
    if (popup)
        popup->TrackPopupMenu(TPM_RIGHTBUTTON, point.x, point.y, owner ? owner : this);
    // The menu loop is over: the focus view offers the chosen command to this view first.
    if (focusView)
        focusView->m_lastContextMenuSource = std::exchange(focusView->m_contextMenuSource, nullptr);
}

BOOL CHyperRunView::TrackBandInView(CHyperTracker& tracker, POINT device)
{
    // Without a window, no band is tracked and the result is FALSE.
    return m_hWnd && tracker.TrackRubberBand(this, device, TRUE);
}

const CLayerFmt* CHyperRunView::GetLayerList() const
{
    return m_pageObject ? m_pageObject->GetLayerList() : nullptr;
}

BOOL CHyperRunView::IsLayerVisible(int layer) const
{
    const CLayerFmt* layers = GetLayerList();
    // Without a layer list, every layer counts as visible.
    return !layers || layers->IsLayerVisible(layer);
}

BOOL CHyperRunView::IsLayerLocked(int layer) const
{
    const CLayerFmt* layers = GetLayerList();
    // Without a layer list, no layer counts as locked.
    return layers && layers->IsLayerLocked(layer);
}

COLORREF CHyperRunView::GetPageObjectColor() const
{
    // Without a page object the result is (COLORREF)-1, which has its high byte set and so differs
    // from any RGB value.
    return m_pageObject ? m_pageObject->GetColor() : static_cast<COLORREF>(-1);
}

BOOL CHyperRunView::GetPageFont(LOGFONT* font) const
{
    if (!m_pageObject)
        return FALSE;
    *font = m_pageObject->Font.GetLogFont();
    return TRUE;
}

CHyperBaseOb* CHyperRunView::GetObjectAt(int index) const
{
    return GetObjectAtIndex(index);
}

void CHyperRunView::GetCodesInUse(CStringArray& codes, const CHyperBaseOb* except) const
{
    // Codes are appended without clearing the array, so duplicates are kept. The page and frame
    // objects are never compared with except.
    if (m_pageObject)
        codes.Add(m_pageObject->GetCode());
    if (m_frameObject)
        codes.Add(m_frameObject->GetCode());
    for (INT_PTR i = 0; i < m_objects.GetSize(); ++i) {
        CHyperOb* object = GetObjectAtIndex(i);
        if (object != except)
            codes.Add(object->Code);
    }
}

CHyperBaseOb* CHyperRunView::FindObject(const CString& code, const CHyperBaseOb* except) const
{
    // A standing index for this view answers alone. Otherwise the first object in array order with
    // that code wins, and the page and frame objects are not searched.
    if (CStandingIndex* index = CStandingScope::Find(*this))
        return index->FindByCode(code, except);
    for (INT_PTR i = 0; i < m_objects.GetSize(); ++i) {
        CHyperOb* object = GetObjectAtIndex(i);
        if (object != except && object->Code == code)
            return object;
    }
    return nullptr;
}

CFrameWindow* CHyperRunView::GetFrameWindow() const
{
    CHyperRunFrame* frame = AsHyperRunFrame(GetParent());
    return frame ? frame->GetFrameWindow() : nullptr;
}

POINT CHyperRunView::GetScreenOrigin() const
{
    CPoint origin(0, 0);
    // Before the window exists, the origin is (0, 0).
    if (m_hWnd)
        ClientToScreen(&origin);
    return origin;
}

void CHyperRunView::InvalidateDevice(const RECT& rect, BOOL erase)
{
    // While repaints are batched the invalidation is dropped, not queued.
    if (m_hWnd && !IsRepaintBatched())
        InvalidateRect(&rect, erase);
}

namespace {

// The status bar shows the selected object's position and size while its panes are shown.
void SendRectToStatusBar(const RECT& rect)
{
    // The rectangle is passed by pointer, which holds only because SendMessage returns after the
    // status bar has used it.
    constexpr UINT WM_STATUSPOSITION = 0x8100;
    CWnd* main = AfxGetMainWnd();
    if (!main || !main->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
        return;
    if (CControlBar* bar = static_cast<CFrameWnd*>(main)->GetControlBar(AFX_IDW_STATUS_BAR))
        bar->SendMessage(WM_STATUSPOSITION, 1, reinterpret_cast<LPARAM>(&rect));
}

} // namespace

// A step that lays out many objects shows the last one's rectangle, once the step is done: sent
// for each object, the panes' texts were formatted and their area redrawn as often.
void CHyperRunView::ShowRectInStatusBar(const RECT& rect)
{
    // The latest rectangle is always stored, so the posted message shows the last one given.
    m_statusRect = rect;
    if (m_statusRectPosted)
        return;
    // Without a window, or if posting fails, the rectangle is sent at once.
    m_statusRectPosted = m_hWnd && PostMessage(WM_VIEW_STATUS_RECT);
    if (!m_statusRectPosted)
        SendRectToStatusBar(rect);
}

LRESULT CHyperRunView::OnShowStatusRect(WPARAM, LPARAM)
{
    // The flag is cleared before sending, so a rectangle that arrives during the send posts a new
    // message.
    m_statusRectPosted = FALSE;
    SendRectToStatusBar(m_statusRect);
    return 0;
}

void CHyperRunView::ShowAngleTip(const CString& text, POINT centre, SIZE size)
{
    if (m_hWnd)
        GetShellServices().ShowTip(m_hWnd, text, centre, size);
}

void CHyperRunView::HideAngleTip() { GetShellServices().HideTip(); }

BEGIN_MESSAGE_MAP(CHyperRunView, CScrollView)
    ON_WM_CREATE()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_VIEW_STATUS_RECT, OnShowStatusRect)
END_MESSAGE_MAP()

namespace {

// The largest distance by which any object crosses each page edge.
struct Overhangs {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

// Left before right and top before bottom: an object counts on one edge of each axis only.
void AddOverhang(Overhangs& all, const CRect& rect, const CRect& page)
{
    // Page 0..100 and rect -10..120 give left 10 only; the right overhang of 20 is not counted.
    if (rect.left < page.left)
        all.left = std::max(all.left, page.left - rect.left);
    else if (rect.right > page.right)
        all.right = std::max(all.right, rect.right - page.right);
    if (rect.top < page.top)
        all.top = std::max(all.top, page.top - rect.top);
    else if (rect.bottom > page.bottom)
        all.bottom = std::max(all.bottom, rect.bottom - page.bottom);
}

// The shift that brings a set overhanging exactly one edge of an axis back; 0 otherwise.
int AxisShift(int before, int after)
{
    // (10, 0) gives +10, (0, 5) gives -5, and (10, 10) or (0, 0) gives 0.
    if ((before > 0) == (after > 0))
        return 0;
    return before > 0 ? before : -after;
}

// Whether some edge lies beyond the page's, as AddOverhang counts an edge.
bool LeavesPage(const CRect& span, const CRect& page)
{
    return span.left < page.left || span.right > page.right || span.top < page.top || span.bottom > page.bottom;
}

BOOL IsOutside(const CPoint& corner, const CRect& page)
{
    // A corner lying exactly on a page edge counts as inside.
    return corner.x < page.left || corner.x > page.right || corner.y < page.top || corner.y > page.bottom;
}

} // namespace

void CHyperRunView::ClampObjectsToPage(CObArray& objects, BOOL)
{
    CRect page;
    GetPageRect(&page, TRUE);
    Overhangs all;
    for (INT_PTR i = 0; i < objects.GetSize(); ++i)
        AddOverhang(all, RectOf(objects[i]), page);
    // When the set crosses one edge of an axis, every object moves by the largest overhang:
    // objects at x -10..20 and 30..60 on page 0..100 both shift by +10.
    const CSize shift(AxisShift(all.left, all.right), AxisShift(all.top, all.bottom));
    BOOL noted = FALSE;
    if (shift.cx != 0 || shift.cy != 0) {
        for (INT_PTR i = 0; i < objects.GetSize(); ++i) {
            CRect rect = RectOf(objects[i]);
            // Records whether any corner was off the page before the shift.
            noted |= IsOutside(rect.TopLeft(), page) || IsOutside(rect.BottomRight(), page);
            rect.OffsetRect(shift);
            static_cast<CHyperOb*>(objects[i])->SetRect(rect);
        }
    }
    UpdateConnectors();
    const BOOL bothX = all.left > 0 && all.right > 0;
    const BOOL bothY = all.top > 0 && all.bottom > 0;
    // The per-object pass runs only when a corner was outside or an axis overhangs on both sides.
    // With objects at -10..5 and 90..110, the shift is 0, and each object is then moved by its own
    // overhang: to 0..15 and 80..100.
    if (!noted && !bothX && !bothY)
        return;
    for (INT_PTR i = 0; i < objects.GetSize(); ++i) {
        const CRect rect = RectOf(objects[i]);
        Overhangs own;
        AddOverhang(own, rect, page);
        // AddOverhang fills at most one edge per axis, so the move is the object's own overhang
        // with its sign.
        const CSize move(own.left - own.right, own.top - own.bottom);
        if (move.cx != 0 || move.cy != 0) {
            CRect moved = rect;
            moved.OffsetRect(move);
            static_cast<CHyperOb*>(objects[i])->SetRect(moved);
        }
    }
}

BOOL CHyperRunView::OffsetOntoPage(const CObArray& objects, const CRect& bounds, CSize* offset)
{
    CRect page;
    GetPageRect(&page, TRUE);
    // An empty set, or bounds already on the page at this offset, leaves the offset as it is.
    if (objects.GetSize() == 0 || !LeavesPage(bounds + *offset, page))
        return TRUE;
    Overhangs all;
    for (INT_PTR i = 0; i < objects.GetSize(); ++i)
        AddOverhang(all, RectOf(objects[i]) + *offset, page);
    // Page 0..100, bounds 20..60 and offset -30 give -10..30; the left overhang of 10 makes the
    // offset -20, with the bounds at 0..40.
    const CSize shift(AxisShift(all.left, all.right), AxisShift(all.top, all.bottom));
    // One object still off the page after the shift would be pushed on its own.
    if (LeavesPage(bounds + *offset + shift, page))
        return FALSE;
    *offset += shift;
    return TRUE;
}

// The cursor comes from the resource handle; LoadCursor returns NULL for an id it cannot find, and
// SetCursor(NULL) hides the cursor.
void CHyperRunView::ShowCursor(UINT id) { ::SetCursor(::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(id))); }
