// CWnd: a window object bound to a window handle, with message-map dispatch, reflection to
// controls, modal loops and wrappers for the handle-level functions.
#pragma once

#include "platform/core/Geometry.h"
#include "platform/core/String.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/UiApi.h"

// Only pointers to these types appear in the declarations below, so incomplete declarations are
// enough here. A message map that expands ON_WM_INITMENUPOPUP still needs CMenu's full definition,
// because that entry calls CMenu::FromHandle.
class CDC;
class CRgn;
class CMenu;
class CFrameWnd;
class CScrollBar;
class CDocument;
class CView;
struct CCreateContext;
struct COMPAREITEMSTRUCT;

// CWnd::m_nFlags.
constexpr UINT WF_TEMPHIDE = 0x0001, WF_STAYDISABLED = 0x0002, WF_MODALLOOP = 0x0004,
               WF_CONTINUEMODAL = 0x0008, WF_OLECTLCONTAINER = 0x0100, WF_STAYACTIVE = 0x0020;
// RunModalLoop flags.
constexpr DWORD MLF_NOIDLEMSG = 0x0001, MLF_NOKICKIDLE = 0x0002, MLF_SHOWONIDLE = 0x0004;
constexpr WPARAM MSGF_DIALOGBOX = 0;

// RepositionBars.
constexpr UINT reposDefault = 0, reposQuery = 1, reposExtra = 2;
// adjustBorder (0) is CalcWindowRect's default adjustType. The repos values above go in
// RepositionBars' flags, which defaults to reposDefault.
constexpr UINT adjustBorder = 0, adjustOutside = 1;

// Window ids of the framework.
constexpr UINT AFX_IDW_PANE_FIRST = 0xE900, AFX_IDW_PANE_LAST = 0xE9FF, AFX_IDW_TOOLBAR = 0xE800,
               AFX_IDW_STATUS_BAR = 0xE801, AFX_IDW_CONTROLBAR_FIRST = 0xE800,
               AFX_IDW_CONTROLBAR_LAST = 0xE8FF, AFX_IDW_DOCKBAR_TOP = 0xE81B,
               AFX_IDW_DOCKBAR_LEFT = 0xE81C, AFX_IDW_DOCKBAR_RIGHT = 0xE81D,
               AFX_IDW_DOCKBAR_BOTTOM = 0xE81E;

// Data of WM_SIZEPARENT: the rectangle left for the next bar and the deferred moves.
struct AFX_SIZEPARENTPARAMS {
    // Deferred-position handle that the bars being laid out share, so their moves are applied
    // together when the batch ends instead of causing one repaint per bar.
    HDWP hDWP;
    RECT rect;
    SIZE sizeTotal;
    BOOL bStretch;
};

// Ties one window handle to an object, and m_hWnd is the only state that the HWND conversion,
// GetSafeHwnd and operator== read. Handlers are found through the class's message map, and
// AfxWndProc, a friend, is the procedure that routes messages to it. Copying is deleted, so a
// binding can't be duplicated by value.
class CWnd : public CCmdTarget {
    DECLARE_DYNCREATE(CWnd)
public:
    // Null for an object that isn't bound yet. GetSafeHwnd and the HWND conversion both return
    // this field as it is, so both give nullptr for an unbound object.
    HWND m_hWnd = nullptr;
    // Holds the WF_ bits declared above. Their values 0x1, 0x2, 0x4, 0x8, 0x20 and 0x100 are each
    // a different single bit, so they can be combined with | and tested with &.
    UINT m_nFlags = 0;
    WNDPROC m_pfnSuper = nullptr;
    int m_nModalResult = 0;

    // These are const, and their addresses still fit SetWindowPos's insertAfter because that
    // parameter takes a const CWnd*.
    static const CWnd wndTop;
    static const CWnd wndBottom;
    static const CWnd wndTopMost;
    static const CWnd wndNoTopMost;

    // Defaulted, so a new object starts with the initializers above: a null handle, flags 0, no
    // saved procedure and a modal result of 0.
    CWnd() = default;
    ~CWnd() override;
    // Copying is deleted because the object stands for one handle in the handle maps, so pass a
    // CWnd* or a reference instead.
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // Implicit, so a CWnd can be passed to any function that takes an HWND, the way sendInt passes
    // m_hWnd to ::SendMessage.
    operator HWND() const { return m_hWnd; }
    HWND GetSafeHwnd() const { return m_hWnd; }
    // Compares handles, not objects, so two unbound objects compare equal because both hold
    // nullptr.
    BOOL operator==(const CWnd& other) const { return other.m_hWnd == m_hWnd; }

    // Handle maps: permanent objects are those attached to a handle; others get a temporary
    // object that lives until the next idle time (with the temporary menu objects).
    static CWnd* FromHandle(HWND hwnd);
    // Limited to objects attached to a handle, whereas FromHandle may return a temporary object.
    static CWnd* FromHandlePermanent(HWND hwnd);
    // Frees the temporary objects handed out by FromHandle, which the note above says happens at
    // idle time. Never keep such a pointer across a return to the message loop.
    static void DeleteTempMap();
    BOOL Attach(HWND hwnd);
    HWND Detach();
    BOOL SubclassWindow(HWND hwnd);
    BOOL SubclassDlgItem(UINT id, CWnd* parent);
    HWND UnsubclassWindow();

    // Create takes a CWnd* parent and a control id. The virtual CreateEx below takes raw handles
    // instead, and for a child window the id travels in the HMENU slot, as CreateWindowEx expects.
    virtual BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                        CCreateContext* context = nullptr);
    // Only this overload is virtual. Declaring any CreateEx in a derived class hides both
    // overloads through C++ name lookup, so add a using-declaration to bring back the other one if
    // it is still needed.
    virtual BOOL CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, int x, int y, int cx,
                          int cy, HWND parent, HMENU idOrMenu, LPVOID param = nullptr);
    BOOL CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                  UINT id, LPVOID param = nullptr);
    virtual BOOL DestroyWindow();

    // The creation struct is taken by reference, so an override can change the class, style or
    // size before the window exists.
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    virtual void PreSubclassWindow();
    virtual void PostNcDestroy();
    virtual BOOL PreTranslateMessage(MSG* msg);
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Reports whether the message was handled through its BOOL and hands back the answer through
    // result. The map entries below follow the same split: they return TRUE when handled and leave
    // the answer in call.result.
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    // Reflected messages use ids offset by WM_REFLECT_BASE, as the _REFLECT entries at the end
    // show. This lets a control's own map tell a reflected WM_DRAWITEM apart from one it receives
    // as a parent.
    BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    static BOOL ReflectLastMsg(HWND child, LRESULT* result = nullptr);
    LRESULT Default();
    virtual void CalcWindowRect(LPRECT clientRect, UINT adjustType = adjustBorder);
    const MSG* GetCurrentMessage();

    // Styles, text and ids.
    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    // The member forms act on m_hWnd, and the static forms take any HWND. remove and add are masks
    // of style bits.
    BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
    BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT flags = 0);
    static BOOL ModifyStyle(HWND hwnd, DWORD remove, DWORD add, UINT flags);
    static BOOL ModifyStyleEx(HWND hwnd, DWORD remove, DWORD add, UINT flags);
    void SetWindowText(LPCTSTR text);
    int GetWindowText(LPTSTR buffer, int size) const;
    void GetWindowText(CString& text) const;
    int GetWindowTextLength() const;
    int GetDlgCtrlID() const;
    int SetDlgCtrlID(int id);
    CWnd* GetDlgItem(int id) const;
    void SetDlgItemText(int id, LPCTSTR text);
    int GetDlgItemText(int id, CString& text) const;
    void SetDlgItemInt(int id, UINT value, BOOL isSigned = TRUE);
    // If translated is left null, a value of 0 can't be told apart from text that failed to
    // convert, as in the Win32 call of the same name.
    UINT GetDlgItemInt(int id, BOOL* translated = nullptr, BOOL isSigned = TRUE) const;
    LRESULT SendDlgItemMessage(int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    void CheckDlgButton(int id, UINT check);
    UINT IsDlgButtonChecked(int id) const;

    // Relations.
    CWnd* GetParent() const;
    CWnd* SetParent(CWnd* newParent);
    CWnd* GetOwner() const;
    void SetOwner(CWnd* owner);
    CWnd* GetWindow(UINT relation) const;
    CWnd* GetTopWindow() const;
    CWnd* GetNextWindow(UINT relation = GW_HWNDNEXT) const;
    CWnd* GetTopLevelParent() const;
    CWnd* GetTopLevelOwner() const;
    CFrameWnd* GetParentFrame() const;
    CFrameWnd* GetTopLevelFrame() const;
    BOOL IsChild(const CWnd* wnd) const;
    CWnd* ChildWindowFromPoint(POINT pt) const;
    static CWnd* WindowFromPoint(POINT pt);
    static CWnd* GetDesktopWindow();
    static CWnd* GetSafeOwner(CWnd* parent = nullptr, HWND* topLevel = nullptr);
    CWnd* GetDescendantWindow(int id, BOOL onlyPermanent = FALSE) const;
    void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0, BOOL deep = TRUE,
                                  BOOL onlyPermanent = FALSE);

    // Visibility and placement.
    BOOL ShowWindow(int cmdShow);
    BOOL IsWindowVisible() const;
    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL IsWindowEnabled() const;
    BOOL IsIconic() const;
    BOOL IsZoomed() const;
    // insertAfter is a const CWnd*, which is what allows the const objects wndTop, wndBottom,
    // wndTopMost and wndNoTopMost to be passed.
    BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags);
    void MoveWindow(int x, int y, int cx, int cy, BOOL repaint = TRUE);
    void MoveWindow(LPCRECT rect, BOOL repaint = TRUE);
    void BringWindowToTop();
    void GetWindowRect(LPRECT rect) const;
    void GetClientRect(LPRECT rect) const;
    void ClientToScreen(LPPOINT pt) const;
    void ClientToScreen(LPRECT rect) const;
    void ScreenToClient(LPPOINT pt) const;
    void ScreenToClient(LPRECT rect) const;
    void MapWindowPoints(CWnd* to, LPPOINT points, UINT count) const;
    void MapWindowPoints(CWnd* to, LPRECT rect) const;
    BOOL GetWindowPlacement(WINDOWPLACEMENT* placement) const;
    BOOL SetWindowPlacement(const WINDOWPLACEMENT* placement);
    void CenterWindow(CWnd* alternateOwner = nullptr);
    // The framework ids above fit these ranges. Control bars span 0xE800 to 0xE8FF, 256 ids, which
    // covers the toolbar at 0xE800, the status bar at 0xE801 and the dock bars at 0xE81B to
    // 0xE81E. Panes start at 0xE900, so a pane id never falls inside the bar range. flags takes
    // the repos values, and stretch defaults to TRUE.
    void RepositionBars(UINT idFirst, UINT idLast, UINT idLeftOver, UINT flags = reposDefault,
                        LPRECT rectParam = nullptr, LPCRECT rectClient = nullptr, BOOL stretch = TRUE);

    // Messages and timers.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    // When proc is left null, the Win32 timer posts WM_TIMER to the window, where ON_WM_TIMER
    // passes the id on to OnTimer.
    UINT_PTR SetTimer(UINT_PTR id, UINT elapse, TIMERPROC proc = nullptr);
    BOOL KillTimer(UINT_PTR id);
    // flags combines the MLF_ bits 0x1, 0x2 and 0x4, which are separate bits, so any subset can be
    // or-ed together.
    int RunModalLoop(DWORD flags = 0);
    virtual BOOL ContinueModal();
    virtual void EndModalLoop(int result);
    int MessageBox(LPCTSTR text, LPCTSTR caption = nullptr, UINT type = MB_OK);

    // Painting.
    void Invalidate(BOOL erase = TRUE);
    void InvalidateRect(LPCRECT rect, BOOL erase = TRUE);
    void ValidateRect(LPCRECT rect);
    BOOL GetUpdateRect(LPRECT rect, BOOL erase = FALSE);
    void UpdateWindow();
    BOOL RedrawWindow(LPCRECT rect = nullptr, HRGN region = nullptr,
                      UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    void SetRedraw(BOOL redraw = TRUE);
    void ScrollWindow(int dx, int dy, LPCRECT scrollRect = nullptr, LPCRECT clipRect = nullptr);
    CDC* BeginPaint(PAINTSTRUCT* ps);
    void EndPaint(PAINTSTRUCT* ps);
    // Each context obtained from GetDC, GetDCEx or GetWindowDC must go back through ReleaseDC.
    // BeginPaint pairs with EndPaint instead, using the same PAINTSTRUCT.
    CDC* GetDC();
    CDC* GetDCEx(CRgn* clip, DWORD flags);
    CDC* GetWindowDC();
    int ReleaseDC(CDC* dc);

    // Input state.
    CWnd* SetCapture();
    static CWnd* GetCapture();
    CWnd* SetFocus();
    static CWnd* GetFocus();
    CWnd* SetActiveWindow();
    static CWnd* GetActiveWindow();
    BOOL SetForegroundWindow();
    BOOL FlashWindow(BOOL invert);
    void CreateSolidCaret(int width, int height);
    void ShowCaret();
    void HideCaret();
    static void SetCaretPos(POINT pt);
    static CPoint GetCaretPos();
    void DragAcceptFiles(BOOL accept = TRUE);

    // Scroll bars.
    BOOL SetScrollInfo(int bar, LPSCROLLINFO info, BOOL redraw = TRUE);
    // mask defaults to SIF_ALL, so every field of the SCROLLINFO is requested unless the caller
    // narrows the mask.
    BOOL GetScrollInfo(int bar, LPSCROLLINFO info, UINT mask = SIF_ALL);
    int SetScrollPos(int bar, int pos, BOOL redraw = TRUE);
    int GetScrollPos(int bar) const;
    void SetScrollRange(int bar, int minPos, int maxPos, BOOL redraw = TRUE);
    void GetScrollRange(int bar, LPINT minPos, LPINT maxPos) const;
    int GetScrollLimit(int bar);
    void ShowScrollBar(UINT bar, BOOL show = TRUE);
    virtual CScrollBar* GetScrollBarCtrl(int bar) const;

    // Menus.
    CMenu* GetMenu() const;
    BOOL SetMenu(CMenu* menu);
    void DrawMenuBar();
    void UpdateDialogControls(CCmdTarget* target, BOOL disableIfNoHandler);

    // Default handlers; derived classes map the ones they override.
    int OnCreate(LPCREATESTRUCT cs);
    void OnDestroy();
    void OnNcDestroy();
    void OnPaint();
    void OnNcPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnSize(UINT type, int cx, int cy);
    void OnMove(int x, int y);
    void OnGetMinMaxInfo(MINMAXINFO* info);
    void OnWindowPosChanging(WINDOWPOS* pos);
    void OnWindowPosChanged(WINDOWPOS* pos);
    void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
    LRESULT OnNcHitTest(CPoint point);
    void OnNcLButtonDown(UINT hitTest, CPoint point);
    void OnNcLButtonUp(UINT hitTest, CPoint point);
    void OnNcLButtonDblClk(UINT hitTest, CPoint point);
    void OnNcMouseMove(UINT hitTest, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnRButtonDown(UINT flags, CPoint point);
    void OnRButtonUp(UINT flags, CPoint point);
    void OnRButtonDblClk(UINT flags, CPoint point);
    void OnMButtonDown(UINT flags, CPoint point);
    void OnMButtonUp(UINT flags, CPoint point);
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    int OnMouseActivate(CWnd* desktop, UINT hitTest, UINT message);
    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    void OnKeyDown(UINT ch, UINT repeat, UINT flags);
    void OnKeyUp(UINT ch, UINT repeat, UINT flags);
    void OnSysKeyDown(UINT ch, UINT repeat, UINT flags);
    void OnSysKeyUp(UINT ch, UINT repeat, UINT flags);
    void OnChar(UINT ch, UINT repeat, UINT flags);
    void OnSysChar(UINT ch, UINT repeat, UINT flags);
    void OnTimer(UINT_PTR id);
    void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
    void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
    void OnSetFocus(CWnd* oldWnd);
    void OnKillFocus(CWnd* newWnd);
    void OnActivate(UINT state, CWnd* other, BOOL minimized);
    BOOL OnNcActivate(BOOL active);
    void OnClose();
    void OnShowWindow(BOOL show, UINT status);
    void OnEnable(BOOL enable);
    void OnContextMenu(CWnd* wnd, CPoint point);
    void OnSysCommand(UINT id, LPARAM lParam);
    void OnDrawItem(int idCtl, LPDRAWITEMSTRUCT dis);
    void OnMeasureItem(int idCtl, LPMEASUREITEMSTRUCT mis);
    int OnCompareItem(int idCtl, COMPAREITEMSTRUCT* cis);
    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);
    void OnDropFiles(HDROP drop);
    void OnCaptureChanged(CWnd* wnd);
    void OnCancelMode();
    void OnInitMenuPopup(CMenu* popup, UINT index, BOOL sysMenu);
    void OnEnterMenuLoop(BOOL trackPopup);
    void OnExitMenuLoop(BOOL trackPopup);
    BOOL OnHelpInfo(HELPINFO* info);
    void OnSettingChange(UINT flags, LPCTSTR section);
    void OnParentNotify(UINT message, LPARAM lParam);
    void OnChildActivate();
    void OnMDIActivate(BOOL activate, CWnd* activated, CWnd* deactivated);
    UINT OnGetDlgCode();

    DECLARE_MESSAGE_MAP()

protected:
    // For the controls' wrappers whose message answers an int.
    int sendInt(UINT message, WPARAM wParam, LPARAM lParam) const
    {
        // The cast keeps only the int part of the LRESULT. That is enough for messages whose
        // answer is an index or a count, but any wider value is lost.
        return static_cast<int>(::SendMessage(m_hWnd, message, wParam, lParam));
    }

    friend LRESULT AfxWndProc(HWND, UINT, WPARAM, LPARAM);
};

// The window procedure of every window that has a CWnd.
LRESULT AfxWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT AfxCallWndProc(CWnd* wnd, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Registers (once) a window class with these attributes and returns its generated name.
LPCTSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor = nullptr, HBRUSH background = nullptr,
                            HICON icon = nullptr);
// The framework's own classes: "AfxWnd" (children), "AfxFrameOrView", "AfxMDIFrame", "AfxControlBar".
BOOL AfxEndDeferRegisterClass(LONG toRegister);
// Declared extern, so each name has one definition that all users share. Per the note above, these
// are the framework's own classes that AfxEndDeferRegisterClass registers.
extern const char* const AfxWnd;
extern const char* const AfxFrameOrView;
extern const char* const AfxMDIFrame;
extern const char* const AfxControlBar;

// While locked, idle time keeps the temporary window and menu objects (nested loops hold them).
void AfxLockTempMaps();
// Pairs with AfxLockTempMaps, and deleteTemps defaults to TRUE.
BOOL AfxUnlockTempMaps(BOOL deleteTemps = TRUE);

// Gets one message and dispatches it (with pre-translation); FALSE on WM_QUIT.
BOOL AfxPumpMessage();
BOOL AfxIsIdleMessage(MSG* msg);
// The device context object for a handle (created by the drawing layer).
CDC* AfxDCFromHandle(HDC dc);
HDC AfxHdcOf(CDC* dc);
// A drawing context on a window's client area (or whole window) and its release.
CDC* AfxGetWindowDC(CWnd* wnd, BOOL wholeWindow);
// Pairs with AfxGetWindowDC, so release the context through the same wnd it came from.
int AfxReleaseWindowDC(CWnd* wnd, CDC* dc);

// Adds no members in this header, so a CScrollBar* refers to nothing beyond its CWnd part. The
// scroll entries below cast the FromHandle result to this type.
class CScrollBar : public CWnd {
    DECLARE_DYNAMIC(CScrollBar)
};

// Window-message entries. Each unpacks its parameters as the handler's signature wants.
#define AFX_POINT_ARG CPoint(GET_X_LPARAM(call.lParam), GET_Y_LPARAM(call.lParam))
// FromHandle may return a temporary object, so a handler that receives a window through this
// argument must not keep the pointer past idle time.
#define AFX_WND_ARG(v) CWnd::FromHandle(reinterpret_cast<HWND>(v))
// The handler's int becomes the message answer. In Win32, answering -1 to WM_CREATE makes creation
// fail.
#define ON_WM_CREATE() \
    AFX_MAP_ENTRY(WM_CREATE, 0, 0, 0, call.result = self->OnCreate(reinterpret_cast<LPCREATESTRUCT>(call.lParam)); return TRUE;)
// Entries that don't assign call.result leave it at whatever value it held before the handler ran.
#define ON_WM_DESTROY() AFX_MAP_ENTRY(WM_DESTROY, 0, 0, 0, self->OnDestroy(); return TRUE;)
#define ON_WM_NCDESTROY() AFX_MAP_ENTRY(WM_NCDESTROY, 0, 0, 0, self->OnNcDestroy(); return TRUE;)
#define ON_WM_PAINT() AFX_MAP_ENTRY(WM_PAINT, 0, 0, 0, self->OnPaint(); return TRUE;)
#define ON_WM_NCPAINT() AFX_MAP_ENTRY(WM_NCPAINT, 0, 0, 0, self->OnNcPaint(); return TRUE;)
// wParam carries the device-context handle, which AfxDCFromHandle wraps. The handler's BOOL is the
// answer, with nonzero meaning the background was erased.
#define ON_WM_ERASEBKGND() \
    AFX_MAP_ENTRY(WM_ERASEBKGND, 0, 0, 0, call.result = self->OnEraseBkgnd(AfxDCFromHandle(reinterpret_cast<HDC>(call.wParam))); return TRUE;)
// Unlike WM_MOVE, the size halves are read unsigned with LOWORD and HIWORD. For example, lParam
// 0x01E00280 gives cx = 0x0280 = 640 and cy = 0x01E0 = 480.
#define ON_WM_SIZE() \
    AFX_MAP_ENTRY(WM_SIZE, 0, 0, 0, self->OnSize(static_cast<UINT>(call.wParam), LOWORD(call.lParam), HIWORD(call.lParam)); return TRUE;)
// Read signed because a position can be negative, for example on a monitor to the left of the
// primary one.
#define ON_WM_MOVE() \
    AFX_MAP_ENTRY(WM_MOVE, 0, 0, 0, self->OnMove(GET_X_LPARAM(call.lParam), GET_Y_LPARAM(call.lParam)); return TRUE;)
#define ON_WM_GETMINMAXINFO() \
    AFX_MAP_ENTRY(WM_GETMINMAXINFO, 0, 0, 0, self->OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(call.lParam)); return TRUE;)
#define ON_WM_WINDOWPOSCHANGING() \
    AFX_MAP_ENTRY(WM_WINDOWPOSCHANGING, 0, 0, 0, self->OnWindowPosChanging(reinterpret_cast<WINDOWPOS*>(call.lParam)); return TRUE;)
#define ON_WM_WINDOWPOSCHANGED() \
    AFX_MAP_ENTRY(WM_WINDOWPOSCHANGED, 0, 0, 0, self->OnWindowPosChanged(reinterpret_cast<WINDOWPOS*>(call.lParam)); return TRUE;)
#define ON_WM_NCCALCSIZE() \
    AFX_MAP_ENTRY(WM_NCCALCSIZE, 0, 0, 0, self->OnNcCalcSize(static_cast<BOOL>(call.wParam), reinterpret_cast<NCCALCSIZE_PARAMS*>(call.lParam)); return TRUE;)
// The point is read signed, and the handler's LRESULT is the hit-test code returned to the system.
#define ON_WM_NCHITTEST() AFX_MAP_ENTRY(WM_NCHITTEST, 0, 0, 0, call.result = self->OnNcHitTest(AFX_POINT_ARG); return TRUE;)
// Client mouse messages use this entry as well. The first UINT is the hit-test code for the
// non-client messages and the key-state flags for the client ones, and both are taken whole from
// wParam.
#define AFX_NC_MOUSE_ENTRY(msg, fn) \
    AFX_MAP_ENTRY(msg, 0, 0, 0, self->fn(static_cast<UINT>(call.wParam), AFX_POINT_ARG); return TRUE;)
#define ON_WM_NCLBUTTONDOWN() AFX_NC_MOUSE_ENTRY(WM_NCLBUTTONDOWN, OnNcLButtonDown)
#define ON_WM_NCLBUTTONUP() AFX_NC_MOUSE_ENTRY(WM_NCLBUTTONUP, OnNcLButtonUp)
#define ON_WM_NCLBUTTONDBLCLK() AFX_NC_MOUSE_ENTRY(WM_NCLBUTTONDBLCLK, OnNcLButtonDblClk)
#define ON_WM_NCMOUSEMOVE() AFX_NC_MOUSE_ENTRY(WM_NCMOUSEMOVE, OnNcMouseMove)
#define ON_WM_MOUSEMOVE() AFX_NC_MOUSE_ENTRY(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_LBUTTONDOWN() AFX_NC_MOUSE_ENTRY(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_NC_MOUSE_ENTRY(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() AFX_NC_MOUSE_ENTRY(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() AFX_NC_MOUSE_ENTRY(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() AFX_NC_MOUSE_ENTRY(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() AFX_NC_MOUSE_ENTRY(WM_RBUTTONDBLCLK, OnRButtonDblClk)
#define ON_WM_MBUTTONDOWN() AFX_NC_MOUSE_ENTRY(WM_MBUTTONDOWN, OnMButtonDown)
#define ON_WM_MBUTTONUP() AFX_NC_MOUSE_ENTRY(WM_MBUTTONUP, OnMButtonUp)
// wParam holds the key flags in its low word and the wheel delta in its high word. The delta is
// cast to short to keep its sign, so a high word of 0xFF88 becomes -120, one notch toward the
// user, rather than 65416.
#define ON_WM_MOUSEWHEEL()                                                                                   \
    AFX_MAP_ENTRY(WM_MOUSEWHEEL, 0, 0, 0,                                                                    \
                  call.result = self->OnMouseWheel(LOWORD(call.wParam), static_cast<short>(HIWORD(call.wParam)), \
                                                   AFX_POINT_ARG);                                           \
                  return TRUE;)
// wParam is a window handle wrapped by FromHandle. lParam's low word is the hit-test code and its
// high word is the mouse message, and the handler's int is the answer.
#define ON_WM_MOUSEACTIVATE()                                                                                  \
    AFX_MAP_ENTRY(WM_MOUSEACTIVATE, 0, 0, 0,                                                                   \
                  call.result = self->OnMouseActivate(AFX_WND_ARG(call.wParam), LOWORD(call.lParam), HIWORD(call.lParam)); \
                  return TRUE;)
// Uses the same layout as WM_MOUSEACTIVATE: wParam is the window under the cursor, and lParam's
// halves are the hit-test code and the mouse message. The BOOL answer is nonzero when the handler
// has set the cursor.
#define ON_WM_SETCURSOR()                                                                                    \
    AFX_MAP_ENTRY(WM_SETCURSOR, 0, 0, 0,                                                                     \
                  call.result = self->OnSetCursor(AFX_WND_ARG(call.wParam), LOWORD(call.lParam), HIWORD(call.lParam)); \
                  return TRUE;)
// lParam's low word is the repeat count and its high word is the flags, so the flag bits shift
// down by 16. For example, bit 30 of lParam, the previous key state, arrives as bit 14 (0x4000) of
// flags.
#define AFX_KEY_ENTRY(msg, fn)                                                                          \
    AFX_MAP_ENTRY(msg, 0, 0, 0,                                                                         \
                  self->fn(static_cast<UINT>(call.wParam), LOWORD(call.lParam), HIWORD(call.lParam)); return TRUE;)
#define ON_WM_KEYDOWN() AFX_KEY_ENTRY(WM_KEYDOWN, OnKeyDown)
#define ON_WM_KEYUP() AFX_KEY_ENTRY(WM_KEYUP, OnKeyUp)
#define ON_WM_SYSKEYDOWN() AFX_KEY_ENTRY(WM_SYSKEYDOWN, OnSysKeyDown)
#define ON_WM_SYSKEYUP() AFX_KEY_ENTRY(WM_SYSKEYUP, OnSysKeyUp)
#define ON_WM_CHAR() AFX_KEY_ENTRY(WM_CHAR, OnChar)
#define ON_WM_SYSCHAR() AFX_KEY_ENTRY(WM_SYSCHAR, OnSysChar)
#define ON_WM_TIMER() AFX_MAP_ENTRY(WM_TIMER, 0, 0, 0, self->OnTimer(call.wParam); return TRUE;)
// The code and the position come from wParam's two halves, so only 16 bits of position arrive this
// way. lParam is the scroll bar's handle, and the FromHandle result is reinterpreted as a
// CScrollBar*.
#define AFX_SCROLL_ENTRY(msg, fn)                                                                             \
    AFX_MAP_ENTRY(msg, 0, 0, 0,                                                                               \
                  self->fn(LOWORD(call.wParam), HIWORD(call.wParam),                                          \
                           reinterpret_cast<CScrollBar*>(CWnd::FromHandle(reinterpret_cast<HWND>(call.lParam)))); \
                  return TRUE;)
#define ON_WM_HSCROLL() AFX_SCROLL_ENTRY(WM_HSCROLL, OnHScroll)
#define ON_WM_VSCROLL() AFX_SCROLL_ENTRY(WM_VSCROLL, OnVScroll)
#define ON_WM_SETFOCUS() AFX_MAP_ENTRY(WM_SETFOCUS, 0, 0, 0, self->OnSetFocus(AFX_WND_ARG(call.wParam)); return TRUE;)
#define ON_WM_KILLFOCUS() AFX_MAP_ENTRY(WM_KILLFOCUS, 0, 0, 0, self->OnKillFocus(AFX_WND_ARG(call.wParam)); return TRUE;)
// The activation state is wParam's low word and the minimized flag is its high word. lParam is the
// other window involved in the change.
#define ON_WM_ACTIVATE()                                                                              \
    AFX_MAP_ENTRY(WM_ACTIVATE, 0, 0, 0,                                                               \
                  self->OnActivate(LOWORD(call.wParam), AFX_WND_ARG(call.lParam), HIWORD(call.wParam)); return TRUE;)
#define ON_WM_NCACTIVATE() \
    AFX_MAP_ENTRY(WM_NCACTIVATE, 0, 0, 0, call.result = self->OnNcActivate(static_cast<BOOL>(call.wParam)); return TRUE;)
#define ON_WM_CLOSE() AFX_MAP_ENTRY(WM_CLOSE, 0, 0, 0, self->OnClose(); return TRUE;)
#define ON_WM_QUERYENDSESSION() \
    AFX_MAP_ENTRY(WM_QUERYENDSESSION, 0, 0, 0, call.result = self->OnQueryEndSession(); return TRUE;)
#define ON_WM_SHOWWINDOW() \
    AFX_MAP_ENTRY(WM_SHOWWINDOW, 0, 0, 0, self->OnShowWindow(static_cast<BOOL>(call.wParam), static_cast<UINT>(call.lParam)); return TRUE;)
#define ON_WM_ENABLE() AFX_MAP_ENTRY(WM_ENABLE, 0, 0, 0, self->OnEnable(static_cast<BOOL>(call.wParam)); return TRUE;)
#define ON_WM_CONTEXTMENU() \
    AFX_MAP_ENTRY(WM_CONTEXTMENU, 0, 0, 0, self->OnContextMenu(AFX_WND_ARG(call.wParam), AFX_POINT_ARG); return TRUE;)
#define ON_WM_SYSCOMMAND() \
    AFX_MAP_ENTRY(WM_SYSCOMMAND, 0, 0, 0, self->OnSysCommand(static_cast<UINT>(call.wParam), call.lParam); return TRUE;)
// The handler returns nothing, so the entry answers TRUE itself after the call, and WM_MEASUREITEM
// below does the same.
#define ON_WM_DRAWITEM()                                                                      \
    AFX_MAP_ENTRY(WM_DRAWITEM, 0, 0, 0,                                                       \
                  self->OnDrawItem(static_cast<int>(call.wParam), reinterpret_cast<LPDRAWITEMSTRUCT>(call.lParam)); \
                  call.result = TRUE; return TRUE;)
// The handler's int is the comparison answer: negative, zero or positive when the first item sorts
// before, equal to or after the second.
#define ON_WM_COMPAREITEM()                                                                         \
    AFX_MAP_ENTRY(WM_COMPAREITEM, 0, 0, 0,                                                          \
                  call.result = self->OnCompareItem(static_cast<int>(call.wParam), reinterpret_cast<COMPAREITEMSTRUCT*>(call.lParam)); \
                  return TRUE;)
#define ON_WM_MEASUREITEM()                                                                         \
    AFX_MAP_ENTRY(WM_MEASUREITEM, 0, 0, 0,                                                          \
                  self->OnMeasureItem(static_cast<int>(call.wParam), reinterpret_cast<LPMEASUREITEMSTRUCT>(call.lParam)); \
                  call.result = TRUE; return TRUE;)
// The brush handle becomes the answer. The third argument is always 0 here, so a handler can't
// learn the control kind from it.
#define ON_WM_CTLCOLOR()                                                                                        \
    AFX_MAP_ENTRY(WM_CTLCOLOR, 0, 0, 0,                                                                         \
                  call.result = reinterpret_cast<LRESULT>(self->OnCtlColor(AfxDCFromHandle(reinterpret_cast<HDC>(call.wParam)), \
                                                                           AFX_WND_ARG(call.lParam), 0));        \
                  return TRUE;)
#define ON_WM_DROPFILES() AFX_MAP_ENTRY(WM_DROPFILES, 0, 0, 0, self->OnDropFiles(reinterpret_cast<HDROP>(call.wParam)); return TRUE;)
#define ON_WM_CAPTURECHANGED() \
    AFX_MAP_ENTRY(WM_CAPTURECHANGED, 0, 0, 0, self->OnCaptureChanged(AFX_WND_ARG(call.lParam)); return TRUE;)
#define ON_WM_CANCELMODE() AFX_MAP_ENTRY(WM_CANCELMODE, 0, 0, 0, self->OnCancelMode(); return TRUE;)
// CMenu::FromHandle wraps the menu, and per the temp-map note the result may be a temporary object
// freed at idle time. lParam's low word is the item index and its high word is the system-menu
// flag.
#define ON_WM_INITMENUPOPUP()                                                                               \
    AFX_MAP_ENTRY(WM_INITMENUPOPUP, 0, 0, 0,                                                                \
                  self->OnInitMenuPopup(CMenu::FromHandle(reinterpret_cast<HMENU>(call.wParam)), LOWORD(call.lParam), \
                                        HIWORD(call.lParam));                                               \
                  return TRUE;)
#define ON_WM_ENTERMENULOOP() \
    AFX_MAP_ENTRY(WM_ENTERMENULOOP, 0, 0, 0, self->OnEnterMenuLoop(static_cast<BOOL>(call.wParam)); return TRUE;)
#define ON_WM_EXITMENULOOP() \
    AFX_MAP_ENTRY(WM_EXITMENULOOP, 0, 0, 0, self->OnExitMenuLoop(static_cast<BOOL>(call.wParam)); return TRUE;)
#define ON_WM_HELPINFO() \
    AFX_MAP_ENTRY(WM_HELPINFO, 0, 0, 0, call.result = self->OnHelpInfo(reinterpret_cast<HELPINFO*>(call.lParam)); return TRUE;)
#define ON_WM_SETTINGCHANGE() \
    AFX_MAP_ENTRY(WM_SETTINGCHANGE, 0, 0, 0, self->OnSettingChange(static_cast<UINT>(call.wParam), reinterpret_cast<LPCTSTR>(call.lParam)); return TRUE;)
// Only wParam's low word, the event message, is passed on. lParam goes through unchanged, and its
// meaning depends on that event.
#define ON_WM_PARENTNOTIFY() \
    AFX_MAP_ENTRY(WM_PARENTNOTIFY, 0, 0, 0, self->OnParentNotify(LOWORD(call.wParam), call.lParam); return TRUE;)
#define ON_WM_CHILDACTIVATE() AFX_MAP_ENTRY(WM_CHILDACTIVATE, 0, 0, 0, self->OnChildActivate(); return TRUE;)
// activate is computed rather than read: it is TRUE only when lParam, the window being activated,
// equals this window's own handle, so it is FALSE in the window being deactivated. lParam and
// wParam are then passed as the activated and deactivated windows.
#define ON_WM_MDIACTIVATE()                                                                                  \
    AFX_MAP_ENTRY(WM_MDIACTIVATE, 0, 0, 0,                                                                   \
                  self->OnMDIActivate(reinterpret_cast<HWND>(call.lParam) == self->m_hWnd, AFX_WND_ARG(call.lParam), \
                                      AFX_WND_ARG(call.wParam));                                             \
                  return TRUE;)
#define ON_WM_GETDLGCODE() AFX_MAP_ENTRY(WM_GETDLGCODE, 0, 0, 0, call.result = self->OnGetDlgCode(); return TRUE;)

// Reflected owner-draw and colour messages, handled by the control itself.
#define ON_WM_DRAWITEM_REFLECT() \
    AFX_MAP_ENTRY(WM_REFLECT_BASE + WM_DRAWITEM, 0, 0, 0, self->DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(call.lParam)); call.result = TRUE; return TRUE;)
// Calls self->MeasureItem, which CWnd doesn't declare, so only the map of a class that has that
// member can use this entry. The answer is forced to TRUE, as in the parent-side entry.
#define ON_WM_MEASUREITEM_REFLECT() \
    AFX_MAP_ENTRY(WM_REFLECT_BASE + WM_MEASUREITEM, 0, 0, 0, self->MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(call.lParam)); call.result = TRUE; return TRUE;)
// Unlike the other entries, whether the message counts as handled depends on the brush. A null
// brush from CtlColor makes the entry return FALSE, meaning not handled, while a non-null brush
// becomes the answer and the entry returns TRUE.
#define ON_WM_CTLCOLOR_REFLECT()                                                                              \
    AFX_MAP_ENTRY(WM_REFLECT_BASE + WM_CTLCOLOR, 0, 0, 0,                                                     \
                  call.result = reinterpret_cast<LRESULT>(self->CtlColor(AfxDCFromHandle(reinterpret_cast<HDC>(call.wParam)), 0)); \
                  return call.result != 0;)
