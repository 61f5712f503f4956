// CWnd: handle maps, creation, dispatch through message maps, reflection and modal loops.
#include "platform/ui/Wnd.h"

#include "platform/ui/ControlTypes.h"

#include "platform/ui/CmdUI.h"
#include "platform/ui/Menu.h"
#include "platform/ui/PumpedMessage.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WindowTable.h"

#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)
IMPLEMENT_DYNAMIC(CScrollBar, CWnd)

const CWnd CWnd::wndTop;
// These objects, together with wndTop above, are used only for their addresses: insertAfterHandle
// compares a pointer against each one to choose the matching HWND_ z-order constant.
const CWnd CWnd::wndBottom;
const CWnd CWnd::wndTopMost;
const CWnd CWnd::wndNoTopMost;

namespace {

// Maps each handle to the object attached to it. Attach fills it and Detach erases it, and
// AfxWndProc looks messages up here. Because it is a function-local static, it is built on first
// use and not during static initialization.
std::unordered_map<HWND, CWnd*>& permanentMap()
{
    static std::unordered_map<HWND, CWnd*> map;
    return map;
}

// Owns the wrapper objects that FromHandle makes for handles with no attached object. Entries
// leave the map when DeleteTempMap runs, or when Attach gives the handle a permanent object.
std::unordered_map<HWND, std::unique_ptr<CWnd>>& temporaryMap()
{
    static std::unordered_map<HWND, std::unique_ptr<CWnd>> map;
    return map;
}

// The message that AfxCallWndProc is dispatching now. Default, GetCurrentMessage and
// ReflectLastMsg all read this value, so it only means something while a message is being handled.
MSG lastSent{};
// The object whose window CreateEx is making right now; hookCreate takes it and resets it to null.
CWnd* creating = nullptr;

// Runs through the create hook for the new window. It clears creating and the hook first, so a
// window created while this one is being set up is not attached to the same object. It then
// attaches the object and routes the window's messages through AfxWndProc. The previous procedure
// is kept as m_pfnSuper unless it already was AfxWndProc; storing that would make DefWindowProc
// call back into itself.
void hookCreate(HWND hwnd)
{
    CWnd* wnd = creating;
    creating = nullptr;
    ui::SetCreateHook(nullptr);
    if (!wnd)
        return;
    wnd->Attach(hwnd);
    wnd->PreSubclassWindow();
    auto old = reinterpret_cast<WNDPROC>(::SetWindowLongPtr(hwnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
    if (old != &AfxWndProc)
        wnd->m_pfnSuper = old;
}

// A null pointer becomes a null handle. Any pointer other than the four sentinels becomes that
// window's own handle.
HWND insertAfterHandle(const CWnd* insertAfter)
{
    if (insertAfter == &CWnd::wndTop)
        return HWND_TOP;
    if (insertAfter == &CWnd::wndBottom)
        return HWND_BOTTOM;
    if (insertAfter == &CWnd::wndTopMost)
        return HWND_TOPMOST;
    if (insertAfter == &CWnd::wndNoTopMost)
        return HWND_NOTOPMOST;
    return insertAfter ? insertAfter->m_hWnd : nullptr;
}

// Asks the command's update handler whether it is enabled.
class CTestCmdUI : public CCmdUI {
public:
    // Starts TRUE, so a command whose update handler never calls Enable, or that has no handler,
    // counts as enabled.
    BOOL m_bEnabled = TRUE;
    void Enable(BOOL on) override
    {
        m_bEnabled = on;
        m_bEnableChanged = TRUE;
    }
    // The check, radio and text setters do nothing, because OnCommand reads only the enabled
    // state.
    void SetCheck(int) override {}
    void SetRadio(BOOL) override {}
    void SetText(LPCTSTR) override {}
};

} // namespace

// Saves lastSent, replaces it with the incoming message (time and point zeroed), and restores it
// afterwards. Without the restore, a message sent from inside a handler would leave Default and
// ReflectLastMsg working on the inner message once control returns to the outer handler.
LRESULT AfxCallWndProc(CWnd* wnd, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    MSG saved = lastSent;
    lastSent = MSG{hwnd, message, wParam, lParam, 0, {0, 0}};
    LRESULT r = wnd->WindowProc(message, wParam, lParam);
    lastSent = saved;
    return r;
}

// The procedure installed by hookCreate and SubclassWindow. A handle with no attached object falls
// through to the system default procedure.
LRESULT AfxWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* wnd = CWnd::FromHandlePermanent(hwnd);
    if (!wnd)
        return ::DefWindowProc(hwnd, message, wParam, lParam);
    return AfxCallWndProc(wnd, hwnd, message, wParam, lParam);
}

// The window is destroyed only if this object owns the handle in the permanent map, so temporary
// wrappers never destroy windows. The ownership test is repeated after destroying, because
// handling WM_NCDESTROY may already have called Detach.
CWnd::~CWnd()
{
    if (m_hWnd && FromHandlePermanent(m_hWnd) == this)
        ::DestroyWindow(m_hWnd);
    if (m_hWnd && FromHandlePermanent(m_hWnd) == this)
        Detach();
}

// A lookup only: it never creates a wrapper, and it returns null for handles with no attached
// object.
CWnd* CWnd::FromHandlePermanent(HWND hwnd)
{
    auto& map = permanentMap();
    auto it = map.find(hwnd);
    return it == map.end() ? nullptr : it->second;
}

// Tries the permanent map, then the temporary map, and otherwise makes a wrapper owned by the
// temporary map. That wrapper pointer stays valid until DeleteTempMap runs or Attach claims the
// handle. A null handle yields null.
CWnd* CWnd::FromHandle(HWND hwnd)
{
    if (!hwnd)
        return nullptr;
    if (CWnd* w = FromHandlePermanent(hwnd))
        return w;
    auto& temps = temporaryMap();
    auto it = temps.find(hwnd);
    if (it != temps.end())
        return it->second.get();
    auto wrapper = std::make_unique<CWnd>();
    wrapper->m_hWnd = hwnd;
    return temps.emplace(hwnd, std::move(wrapper)).first->second.get();
}

namespace {

// A nesting count: DeleteTempMap does nothing while it is above zero.
int tempMapLocks = 0;

} // namespace

void AfxLockTempMaps() { ++tempMapLocks; }

// Returns TRUE only for the unlock that brings the count to zero. For example, after two locks the
// first unlock leaves 1 and returns FALSE, and the second reaches 0, returns TRUE and deletes the
// wrappers if asked. An unlock with no matching lock also returns FALSE.
BOOL AfxUnlockTempMaps(BOOL deleteTemps)
{
    if (tempMapLocks == 0 || --tempMapLocks > 0)
        return FALSE;
    if (deleteTemps)
        CWnd::DeleteTempMap();
    return TRUE;
}

// Each wrapper's handle is cleared before the map destroys it, so the wrapper's destructor finds
// no handle and leaves the real window alive. The menu wrappers are flushed at the same time.
void CWnd::DeleteTempMap()
{
    if (tempMapLocks > 0)
        return;
    auto& temps = temporaryMap();
    for (auto& [hwnd, wrapper] : temps)
        wrapper->m_hWnd = nullptr;
    temps.clear();
    CMenu::DeleteTempMap();
}

// Refuses a null handle, an object that already holds a handle, and a handle some other object
// already owns. A temporary wrapper for the same handle is deleted here with its handle cleared
// first. Pointers that FromHandle returned earlier for this handle must not be used after Attach.
BOOL CWnd::Attach(HWND hwnd)
{
    if (!hwnd || m_hWnd || FromHandlePermanent(hwnd))
        return FALSE;
    m_hWnd = hwnd;
    permanentMap()[hwnd] = this;
    auto& temps = temporaryMap();
    auto it = temps.find(hwnd);
    if (it != temps.end()) {
        it->second->m_hWnd = nullptr;
        temps.erase(it);
    }
    return TRUE;
}

// The map entry is erased only when it points to this object, but m_hWnd is always cleared. The
// old handle is returned.
HWND CWnd::Detach()
{
    HWND h = m_hWnd;
    if (h && FromHandlePermanent(h) == this)
        permanentMap().erase(h);
    m_hWnd = nullptr;
    return h;
}

// Does for an existing window what hookCreate does during creation. If Attach refuses the handle,
// the window procedure is left untouched.
BOOL CWnd::SubclassWindow(HWND hwnd)
{
    if (!::IsWindow(hwnd) || !Attach(hwnd))
        return FALSE;
    PreSubclassWindow();
    auto old = reinterpret_cast<WNDPROC>(::SetWindowLongPtr(hwnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
    if (old != &AfxWndProc)
        m_pfnSuper = old;
    return TRUE;
}

// Returns FALSE when the parent is null or has no control with that id.
BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent)
{
    HWND control = parent ? ::GetDlgItem(parent->m_hWnd, static_cast<int>(id)) : nullptr;
    return control ? SubclassWindow(control) : FALSE;
}

// Puts back the saved procedure when one was stored. If none was stored, the window keeps
// AfxWndProc, which after Detach finds no object and uses the system default.
HWND CWnd::UnsubclassWindow()
{
    if (m_pfnSuper)
        ::SetWindowLongPtr(m_hWnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    return Detach();
}

// Always adds WS_CHILD and turns the rectangle into position and size. For example, {10,20,110,70}
// becomes x=10, y=20, cx=100, cy=50. The id travels in the HMENU slot, as child windows expect.
BOOL CWnd::Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                  CCreateContext* context)
{
    return CreateEx(0, className, windowName, style | WS_CHILD, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, parent ? parent->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), context);
}

// Same rectangle-to-size conversion as Create, but the style is passed as given.
BOOL CWnd::CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect,
                    CWnd* parent, UINT id, LPVOID param)
{
    return CreateEx(exStyle, className, windowName, style, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, parent ? parent->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), param);
}

// The CREATESTRUCT fields are listed in declaration order, and PreCreateWindow may rewrite any of
// them. If it refuses, PostNcDestroy still runs so that objects which free themselves there are
// cleaned up.
BOOL CWnd::CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, int x, int y, int cx,
                    int cy, HWND parent, HMENU idOrMenu, LPVOID param)
{
    CREATESTRUCT cs{param, nullptr, idOrMenu, parent, cy, cx, y, x, static_cast<LONG>(style), windowName, className,
                    exStyle};
    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return FALSE;
    }
    // Set just before the call so that hookCreate attaches this object to the new handle.
    creating = this;
    ui::SetCreateHook(&hookCreate);
    HWND hwnd = ::CreateWindowEx(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x, cs.y,
                                 cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    // If the hook ran, it has already nulled creating. After that point the object is attached,
    // and cleanup is left to the window's own WM_NCDESTROY handling. PostNcDestroy below covers
    // only a failure that happened before any attach.
    bool hookUnused = creating == this;
    // Reset on every path so that a failed creation cannot leave a stale object for the next
    // window.
    creating = nullptr;
    ui::SetCreateHook(nullptr);
    if (!hwnd && hookUnused)
        PostNcDestroy();
    return hwnd != nullptr;
}

BOOL CWnd::DestroyWindow()
{
    HWND h = m_hWnd;
    if (!h)
        return FALSE;
    // Ownership is checked before destroying, because WM_NCDESTROY handling removes the map entry.
    // Permanent objects are detached by OnNcDestroy; a temporary wrapper is detached here.
    bool permanent = FromHandlePermanent(h) == this;
    BOOL result = ::DestroyWindow(h);
    if (!permanent)
        Detach();
    return result;
}

// When no class is named, the standard classes are registered and one is picked by the WS_CHILD
// bit. Create always sets WS_CHILD, so it ends up with AfxWnd.
BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!cs.lpszClass) {
        AfxEndDeferRegisterClass(0);
        cs.lpszClass = (cs.style & WS_CHILD) ? AfxWnd : AfxFrameOrView;
    }
    return TRUE;
}

void CWnd::PreSubclassWindow() {}
void CWnd::PostNcDestroy() {}
// FALSE means the message was not translated, so the caller goes on to dispatch it.
BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

// Any message that no handler claims goes to the default procedure.
LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

// Commands and notifications go to command routing, and every other message to the message map.
// The result pointer is written only when the message was handled. A map handler that returns
// false counts as unhandled, so the default procedure still runs.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    LRESULT r = 0;
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam))
            return FALSE;
        r = 1;
    } else if (message == WM_NOTIFY) {
        auto* nm = reinterpret_cast<NMHDR*>(lParam);
        if (!nm || !OnNotify(wParam, lParam, &r))
            return FALSE;
    } else {
        const AFX_MSGMAP_ENTRY* entry = nullptr;
        // The walk goes from the most derived map to the base maps, and the first match wins. A
        // derived class's entry therefore hides the base entry for the same message.
        for (const AFX_MSGMAP* map = GetMessageMap(); map && !entry; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr)
            entry = FindEntry(map->lpEntries, message, 0, 0);
        if (!entry)
            return FALSE;
        AFX_CALL call{message, wParam, lParam, 0, 0, 0, nullptr};
        if (!entry->pfn(this, call))
            return FALSE;
        r = call.result;
    }
    if (result)
        *result = r;
    return TRUE;
}

// A subclassed window hands messages to the procedure it had before; other windows use the system
// default.
LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pfnSuper)
        return ::CallWindowProc(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProc(m_hWnd, message, wParam, lParam);
}

// A null control handle means the command came from a menu or accelerator. In that case the update
// handler is asked first, and a disabled command is swallowed by returning TRUE, so neither its
// handler nor the default runs. A control's notification is first offered to the control's own
// object. For example, a click on control 1001 with code 0 reaches OnCmdMsg(1001, 0) only if
// reflection declines it.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    UINT id = LOWORD(wParam);
    auto control = reinterpret_cast<HWND>(lParam);
    int code = HIWORD(wParam);
    if (!control) {
        CTestCmdUI state;
        state.m_nID = id;
        OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &state, nullptr);
        if (!state.m_bEnabled)
            return TRUE;
        code = CN_COMMAND;
    } else if (ReflectLastMsg(control)) {
        return TRUE;
    }
    return OnCmdMsg(id, code, nullptr, nullptr);
}

// The sender's object gets the notification first. Otherwise it is routed with the code
// MAKELONG(notify code, WM_NOTIFY), so notifications share the command tables without clashing
// with command codes. OnWndMsg has already rejected a null header.
BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* result)
{
    auto* nm = reinterpret_cast<NMHDR*>(lParam);
    if (nm->hwndFrom && ReflectLastMsg(nm->hwndFrom, result))
        return TRUE;
    AFX_NOTIFY notify{result, nm};
    return OnCmdMsg(static_cast<UINT>(nm->idFrom), static_cast<int>(MAKELONG(static_cast<WORD>(nm->code), WM_NOTIFY)),
                    &notify, nullptr);
}

// Called on the child's object by ReflectLastMsg. Overrides can claim a message here before the
// default reflection.
BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    return ReflectChildNotify(message, wParam, lParam, result);
}

// Reflected commands and notifications use id 0 and codes offset by WM_REFLECT_BASE, so reflected
// entries match by code alone. The qualified CCmdTarget::OnCmdMsg call skips any derived override.
// Scroll, draw, compare, delete and colour messages are sent back through this object's own map
// under WM_REFLECT_BASE + message; anything else is not reflected.
BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    switch (message) {
    case WM_COMMAND: {
        int code = static_cast<int>(MAKELONG(HIWORD(wParam), WM_REFLECT_BASE + WM_COMMAND));
        if (!CCmdTarget::OnCmdMsg(0, code, nullptr, nullptr))
            return FALSE;
        if (result)
            *result = 1;
        return TRUE;
    }
    case WM_NOTIFY: {
        auto* nm = reinterpret_cast<NMHDR*>(lParam);
        AFX_NOTIFY notify{result, nm};
        return CCmdTarget::OnCmdMsg(0, static_cast<int>(MAKELONG(static_cast<WORD>(nm->code), WM_REFLECT_BASE + WM_NOTIFY)),
                                    &notify, nullptr);
    }
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_COMPAREITEM:
    case WM_CTLCOLOR:
        return OnWndMsg(WM_REFLECT_BASE + message, wParam, lParam, result);
    default:
        return FALSE;
    }
}

// Reflects the message currently being dispatched. A child with no attached object gets nothing,
// and the parent handles the message itself.
BOOL CWnd::ReflectLastMsg(HWND child, LRESULT* result)
{
    CWnd* wnd = FromHandlePermanent(child);
    if (!wnd)
        return FALSE;
    return wnd->OnChildNotify(lastSent.message, lastSent.wParam, lastSent.lParam, result);
}

// Lets a handler pass the message it is handling on to the default procedure with the original
// parameters.
LRESULT CWnd::Default() { return DefWindowProc(lastSent.message, lastSent.wParam, lastSent.lParam); }

// Points at shared storage whose contents change with the next dispatched message.
const MSG* CWnd::GetCurrentMessage() { return &lastSent; }

// Grows a client rectangle into the window rectangle for the current styles. The scroll bar styles
// are masked out so their space is not added. adjustBorder also drops the client edge.
void CWnd::CalcWindowRect(LPRECT clientRect, UINT adjustType)
{
    DWORD exStyle = GetExStyle();
    if (adjustType == adjustBorder)
        exStyle &= ~WS_EX_CLIENTEDGE;
    ::AdjustWindowRectEx(clientRect, GetStyle() & ~(WS_VSCROLL | WS_HSCROLL), FALSE, exStyle);
}

DWORD CWnd::GetStyle() const { return static_cast<DWORD>(::GetWindowLongPtr(m_hWnd, GWL_STYLE)); }
DWORD CWnd::GetExStyle() const { return static_cast<DWORD>(::GetWindowLongPtr(m_hWnd, GWL_EXSTYLE)); }

namespace {

// Computes (style & ~remove) | add; for example, style 0x10 with remove 0x10 and add 0x4 gives
// 0x4. An unchanged value returns FALSE without writing anything. When flags are given,
// SetWindowPos is called with move, size, z-order and activation suppressed, so only the
// frame-related flags take effect.
BOOL modifyLong(HWND hwnd, int index, DWORD remove, DWORD add, UINT flags)
{
    DWORD style = static_cast<DWORD>(::GetWindowLongPtr(hwnd, index));
    DWORD updated = (style & ~remove) | add;
    if (style == updated)
        return FALSE;
    ::SetWindowLongPtr(hwnd, index, static_cast<LONG_PTR>(updated));
    if (flags)
        ::SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
    return TRUE;
}

} // namespace

BOOL CWnd::ModifyStyle(HWND hwnd, DWORD remove, DWORD add, UINT flags) { return modifyLong(hwnd, GWL_STYLE, remove, add, flags); }
BOOL CWnd::ModifyStyleEx(HWND hwnd, DWORD remove, DWORD add, UINT flags)
{
    return modifyLong(hwnd, GWL_EXSTYLE, remove, add, flags);
}
BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT flags) { return ModifyStyle(m_hWnd, remove, add, flags); }
BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT flags) { return ModifyStyleEx(m_hWnd, remove, add, flags); }

void CWnd::SetWindowText(LPCTSTR text) { ::SetWindowText(m_hWnd, text); }
int CWnd::GetWindowText(LPTSTR buffer, int size) const { return ::GetWindowText(m_hWnd, buffer, size); }

// The buffer has room for the terminator. It is then trimmed to the count actually copied, because
// the text can change between the two calls.
void CWnd::GetWindowText(CString& text) const
{
    int n = ::GetWindowTextLength(m_hWnd);
    int copied = ::GetWindowText(m_hWnd, text.GetBufferSetLength(n + 1), n + 1);
    text.ReleaseBuffer(copied);
}

int CWnd::GetWindowTextLength() const { return ::GetWindowTextLength(m_hWnd); }
int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
int CWnd::SetDlgCtrlID(int id) { return static_cast<int>(::SetWindowLongPtr(m_hWnd, GWL_ID, id)); }
CWnd* CWnd::GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }
void CWnd::SetDlgItemText(int id, LPCTSTR text) { ::SetWindowText(::GetDlgItem(m_hWnd, id), text); }

// A missing control empties the string and returns 0. The lookup goes through FromHandle and may
// create a temporary wrapper.
int CWnd::GetDlgItemText(int id, CString& text) const
{
    CWnd* item = GetDlgItem(id);
    if (!item) {
        text.Empty();
        return 0;
    }
    item->GetWindowText(text);
    return text.GetLength();
}

// In signed mode the bits are reinterpreted, so 0xFFFFFFFF prints as "-1". 16 bytes hold the
// longest result, "-2147483648" plus the terminator.
void CWnd::SetDlgItemInt(int id, UINT value, BOOL isSigned)
{
    char buffer[16];
    if (isSigned)
        snprintf(buffer, sizeof buffer, "%d", static_cast<int>(value));
    else
        snprintf(buffer, sizeof buffer, "%u", value);
    SetDlgItemText(id, buffer);
}

// The trimmed text must parse completely as base-10 digits, be non-empty, be non-negative when
// unsigned, and fall between INT32_MIN and UINT32_MAX. For example, "-5" in signed mode returns
// the bit pattern of -5, while in unsigned mode it fails and returns 0. "12x" fails because
// parsing stops at 'x'.
UINT CWnd::GetDlgItemInt(int id, BOOL* translated, BOOL isSigned) const
{
    CString text;
    GetDlgItemText(id, text);
    text.Trim();
    char* end = nullptr;
    long long v = strtoll(text, &end, 10);
    bool ok = text.GetLength() > 0 && end && *end == 0 && (isSigned || v >= 0) && v >= INT32_MIN && v <= UINT32_MAX;
    if (translated)
        *translated = ok;
    return ok ? static_cast<UINT>(v) : 0;
}

LRESULT CWnd::SendDlgItemMessage(int id, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::SendMessage(::GetDlgItem(m_hWnd, id), message, wParam, lParam);
}

constexpr UINT BM_GETCHECK_ = 0x00F0, BM_SETCHECK_ = 0x00F1;
void CWnd::CheckDlgButton(int id, UINT check) { SendDlgItemMessage(id, BM_SETCHECK_, check); }
UINT CWnd::IsDlgButtonChecked(int id) const
{
    return static_cast<UINT>(::SendMessage(::GetDlgItem(m_hWnd, id), BM_GETCHECK_, 0, 0));
}

CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
CWnd* CWnd::SetParent(CWnd* newParent) { return FromHandle(::SetParent(m_hWnd, newParent ? newParent->m_hWnd : nullptr)); }

// Falls back to the parent when the window has no owner.
CWnd* CWnd::GetOwner() const
{
    HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
    return FromHandle(owner ? owner : ::GetParent(m_hWnd));
}

// The owner is stored in the GWL_HWNDPARENT slot.
void CWnd::SetOwner(CWnd* owner) { ::SetWindowLongPtr(m_hWnd, GWL_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner ? owner->m_hWnd : nullptr)); }
CWnd* CWnd::GetWindow(UINT relation) const { return FromHandle(::GetWindow(m_hWnd, relation)); }
CWnd* CWnd::GetTopWindow() const { return FromHandle(::GetTopWindow(m_hWnd)); }
CWnd* CWnd::GetNextWindow(UINT relation) const { return FromHandle(::GetWindow(m_hWnd, relation)); }
CWnd* CWnd::GetTopLevelParent() const { return FromHandle(::GetAncestorTopLevel(m_hWnd)); }

// Climbs the owner chain from the top-level ancestor until a window has no owner. For example, if
// C's top-level ancestor is B and A owns B, the result is A.
CWnd* CWnd::GetTopLevelOwner() const
{
    HWND h = ::GetAncestorTopLevel(m_hWnd);
    while (HWND owner = h ? ::GetWindow(h, GW_OWNER) : nullptr)
        h = owner;
    return FromHandle(h);
}

BOOL CWnd::IsChild(const CWnd* wnd) const { return wnd && ::IsChild(m_hWnd, wnd->m_hWnd); }
CWnd* CWnd::ChildWindowFromPoint(POINT pt) const { return FromHandle(::ChildWindowFromPoint(m_hWnd, pt)); }
CWnd* CWnd::WindowFromPoint(POINT pt) { return FromHandle(::WindowFromPoint(pt)); }
CWnd* CWnd::GetDesktopWindow() { return FromHandle(::GetDesktopWindow()); }

// With no parent, the main window is used. The top-level ancestor is returned, and it is also
// written to topLevel even when it is null.
CWnd* CWnd::GetSafeOwner(CWnd* parent, HWND* topLevel)
{
    HWND h = parent ? parent->m_hWnd : nullptr;
    if (!h) {
        CWnd* main = AfxGetMainWnd();
        h = main ? main->m_hWnd : nullptr;
    }
    HWND top = h ? ::GetAncestorTopLevel(h) : nullptr;
    if (topLevel)
        *topLevel = top;
    return FromHandle(top);
}

// The next sibling is fetched before sending, because a handler may destroy or reorder the child.
// IsWindow guards the recursion for the same reason. onlyPermanent filters only the sends: the
// recursion still visits every level and may create temporary wrappers.
void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL deep, BOOL onlyPermanent)
{
    for (HWND child = ::GetTopWindow(m_hWnd); child;) {
        HWND next = ::GetWindow(child, GW_HWNDNEXT);
        if (!onlyPermanent || FromHandlePermanent(child))
            ::SendMessage(child, message, wParam, lParam);
        if (deep && ::IsWindow(child) && ::GetTopWindow(child))
            FromHandle(child)->SendMessageToDescendants(message, wParam, lParam, deep, onlyPermanent);
        child = next;
    }
}

BOOL CWnd::ShowWindow(int cmdShow) { return ::ShowWindow(m_hWnd, cmdShow); }
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
BOOL CWnd::EnableWindow(BOOL enable) { return ::EnableWindow(m_hWnd, enable); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
BOOL CWnd::IsIconic() const { return ::IsIconic(m_hWnd); }
BOOL CWnd::IsZoomed() const { return ::IsZoomed(m_hWnd); }

// The sentinel objects map to their z-order constants through insertAfterHandle.
BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    return ::SetWindowPos(m_hWnd, insertAfterHandle(insertAfter), x, y, cx, cy, flags);
}

void CWnd::MoveWindow(int x, int y, int cx, int cy, BOOL repaint) { ::MoveWindow(m_hWnd, x, y, cx, cy, repaint); }
void CWnd::MoveWindow(LPCRECT rect, BOOL repaint)
{
    ::MoveWindow(m_hWnd, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
}
void CWnd::BringWindowToTop() { ::BringWindowToTop(m_hWnd); }
void CWnd::GetWindowRect(LPRECT rect) const { ::GetWindowRect(m_hWnd, rect); }
void CWnd::GetClientRect(LPRECT rect) const { ::GetClientRect(m_hWnd, rect); }
void CWnd::ClientToScreen(LPPOINT pt) const { ::ClientToScreen(m_hWnd, pt); }
void CWnd::ScreenToClient(LPPOINT pt) const { ::ScreenToClient(m_hWnd, pt); }
void CWnd::ClientToScreen(LPRECT rect) const { ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<LPPOINT>(rect), 2); }
void CWnd::ScreenToClient(LPRECT rect) const { ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<LPPOINT>(rect), 2); }
void CWnd::MapWindowPoints(CWnd* to, LPPOINT points, UINT count) const
{
    ::MapWindowPoints(m_hWnd, to ? to->m_hWnd : nullptr, points, count);
}
void CWnd::MapWindowPoints(CWnd* to, LPRECT rect) const
{
    ::MapWindowPoints(m_hWnd, to ? to->m_hWnd : nullptr, reinterpret_cast<LPPOINT>(rect), 2);
}
BOOL CWnd::GetWindowPlacement(WINDOWPLACEMENT* placement) const { return ::GetWindowPlacement(m_hWnd, placement); }
BOOL CWnd::SetWindowPlacement(const WINDOWPLACEMENT* placement) { return ::SetWindowPlacement(m_hWnd, placement); }

// The window to centre on is the explicit one; otherwise it is the parent for a child or the owner
// for a top-level window. A top-level window with no owner falls back to the main window, unless
// it is the main window itself.
void CWnd::CenterWindow(CWnd* alternateOwner)
{
    bool child = (GetStyle() & WS_CHILD) != 0;
    HWND center = alternateOwner ? alternateOwner->m_hWnd : (child ? ::GetParent(m_hWnd) : ::GetWindow(m_hWnd, GW_OWNER));
    if (!center && !child) {
        CWnd* main = AfxGetMainWnd();
        center = (main && main != this) ? main->m_hWnd : nullptr;
    }
    CRect area, self;
    GetWindowRect(&self);
    // A child is centred in its parent's client area, or in another window's rectangle mapped into
    // parent coordinates. A top-level window uses the target's rectangle only if that window is
    // visible and not minimized; otherwise it uses the desktop.
    if (child) {
        ::GetClientRect(::GetParent(m_hWnd), &area);
        if (center != ::GetParent(m_hWnd) && center) {
            ::GetWindowRect(center, &area);
            ::MapWindowPoints(nullptr, ::GetParent(m_hWnd), reinterpret_cast<LPPOINT>(&area), 2);
        }
    } else if (center && ::IsWindowVisible(center) && !::IsIconic(center)) {
        ::GetWindowRect(center, &area);
    } else {
        ::GetClientRect(::GetDesktopWindow(), &area);
    }
    // For example, an area of 0,0,800,600 and a 200x100 window give x=300 and y=250.
    int x = area.left + (area.Width() - self.Width()) / 2;
    int y = area.top + (area.Height() - self.Height()) / 2;
    SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Each attached child whose id falls in the range gets WM_SIZEPARENT with the shared layout, and
// it trims layout.rect as it claims space. The left-over child then receives whatever space
// remains. The initial capacity of 8 only sizes the deferral batch.
void CWnd::RepositionBars(UINT idFirst, UINT idLast, UINT idLeftOver, UINT flags, LPRECT rectParam,
                          LPCRECT rectClient, BOOL stretch)
{
    AFX_SIZEPARENTPARAMS layout{};
    layout.bStretch = stretch;
    if (rectClient)
        layout.rect = *rectClient;
    else
        ::GetClientRect(m_hWnd, &layout.rect);
    layout.hDWP = (flags & reposQuery) ? nullptr : ::BeginDeferWindowPos(8);
    HWND leftOver = nullptr;
    for (HWND child = ::GetTopWindow(m_hWnd); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        UINT id = static_cast<UINT>(::GetDlgCtrlID(child));
        if (id == idLeftOver)
            leftOver = child;
        else if (id >= idFirst && id <= idLast && FromHandlePermanent(child))
            ::SendMessage(child, WM_SIZEPARENT, 0, reinterpret_cast<LPARAM>(&layout));
    }
    // In query mode nothing is positioned. The remaining rectangle is reported when stretching,
    // otherwise the accumulated total size.
    if (flags & reposQuery) {
        if (rectParam)
            *rectParam = stretch ? layout.rect
                                 : RECT{0, 0, layout.sizeTotal.cx, layout.sizeTotal.cy};
        return;
    }
    // Testing idLeftOver keeps id 0 children from being taken as the left-over window when none
    // was requested.
    if (idLeftOver && leftOver) {
        CRect rect = layout.rect;
        // With reposExtra, the four rectParam values inset each side of the remaining rectangle.
        if ((flags & reposExtra) && rectParam) {
            rect.left += rectParam->left;
            rect.top += rectParam->top;
            rect.right -= rectParam->right;
            rect.bottom -= rectParam->bottom;
        }
        FromHandle(leftOver)->CalcWindowRect(&rect);
        layout.hDWP = ::DeferWindowPos(layout.hDWP, leftOver, nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                                       SWP_NOACTIVATE | SWP_NOZORDER);
    }
    ::EndDeferWindowPos(layout.hDWP);
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::SendMessage(m_hWnd, message, wParam, lParam);
}
BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::PostMessage(m_hWnd, message, wParam, lParam);
}
UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse, TIMERPROC proc) { return ::SetTimer(m_hWnd, id, elapse, proc); }
BOOL CWnd::KillTimer(UINT_PTR id) { return ::KillTimer(m_hWnd, id); }

// While the queue is empty, the loop shows a hidden window once if MLF_SHOWONIDLE asks for it. It
// then sends WM_KICKIDLE with a rising count until the handler returns 0 or MLF_NOKICKIDLE is set.
// After that it pumps messages until the queue drains.
int CWnd::RunModalLoop(DWORD flags)
{
    bool idle = true;
    LONG idleCount = 0;
    bool showIdle = (flags & MLF_SHOWONIDLE) && !(GetStyle() & WS_VISIBLE);
    m_nFlags |= WF_MODALLOOP | WF_CONTINUEMODAL;
    MSG msg;
    for (;;) {
        while (idle && !::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (showIdle) {
                ShowWindow(SW_SHOWNORMAL);
                UpdateWindow();
                showIdle = false;
            }
            if ((flags & MLF_NOKICKIDLE) || !::SendMessage(m_hWnd, WM_KICKIDLE, MSGF_DIALOGBOX, idleCount++))
                idle = false;
        }
        do {
            // A failed pump means WM_QUIT was taken. It is reposted so the outer loop sees it too,
            // and the loop returns -1.
            if (!AfxPumpMessage()) {
                ::PostQuitMessage(0);
                m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
                return -1;
            }
            // Checked after each message, so an EndModalLoop call from a handler ends the loop
            // right after that message.
            if (!ContinueModal()) {
                m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
                return m_nModalResult;
            }
            // The message just handled decides, not the copy last peeked at: after an idle turn
            // that copy is stale, and a single key or move would start no further turn.
            if (AfxIsIdleMessage(AfxPumpedMessage())) {
                idle = true;
                idleCount = 0;
            }
        } while (::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));
    }
}

BOOL CWnd::ContinueModal() { return (m_nFlags & WF_CONTINUEMODAL) != 0; }

// The result is stored even when no loop is running. The WM_NULL goes to the thread's queue,
// waking a loop blocked in the pump so that it sees the cleared flag. A second call only changes
// the result.
void CWnd::EndModalLoop(int result)
{
    m_nModalResult = result;
    if (m_nFlags & WF_CONTINUEMODAL) {
        m_nFlags &= ~WF_CONTINUEMODAL;
        ::PostMessage(nullptr, WM_NULL, 0, 0);
    }
}

// Uses the application name as the caption when none is given.
int CWnd::MessageBox(LPCTSTR text, LPCTSTR caption, UINT type)
{
    return ::MessageBox(m_hWnd, text, caption ? caption : AfxGetAppName(), type);
}

void CWnd::Invalidate(BOOL erase) { ::InvalidateRect(m_hWnd, nullptr, erase); }
void CWnd::InvalidateRect(LPCRECT rect, BOOL erase) { ::InvalidateRect(m_hWnd, rect, erase); }
void CWnd::ValidateRect(LPCRECT rect) { ::ValidateRect(m_hWnd, rect); }
BOOL CWnd::GetUpdateRect(LPRECT rect, BOOL erase) { return ::GetUpdateRect(m_hWnd, rect, erase); }
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }
BOOL CWnd::RedrawWindow(LPCRECT rect, HRGN region, UINT flags) { return ::RedrawWindow(m_hWnd, rect, region, flags); }
void CWnd::SetRedraw(BOOL redraw) { ::SendMessage(m_hWnd, WM_SETREDRAW, redraw, 0); }
void CWnd::ScrollWindow(int dx, int dy, LPCRECT scrollRect, LPCRECT clipRect)
{
    ::ScrollWindow(m_hWnd, dx, dy, scrollRect, clipRect);
}
CDC* CWnd::BeginPaint(PAINTSTRUCT* ps) { return AfxDCFromHandle(::BeginPaint(m_hWnd, ps)); }
void CWnd::EndPaint(PAINTSTRUCT* ps) { ::EndPaint(m_hWnd, ps); }
CDC* CWnd::GetDC() { return AfxGetWindowDC(this, FALSE); }
// The region is ignored; DCX_WINDOW alone decides between a window DC and a client DC.
CDC* CWnd::GetDCEx(CRgn*, DWORD flags) { return AfxGetWindowDC(this, (flags & DCX_WINDOW) != 0); }
CDC* CWnd::GetWindowDC() { return AfxGetWindowDC(this, TRUE); }
int CWnd::ReleaseDC(CDC* dc) { return AfxReleaseWindowDC(this, dc); }

CWnd* CWnd::SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
CWnd* CWnd::GetCapture() { return FromHandle(::GetCapture()); }
CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }
CWnd* CWnd::SetActiveWindow() { return FromHandle(::SetActiveWindow(m_hWnd)); }
CWnd* CWnd::GetActiveWindow() { return FromHandle(::GetActiveWindow()); }
BOOL CWnd::SetForegroundWindow() { return ::SetForegroundWindow(m_hWnd); }
BOOL CWnd::FlashWindow(BOOL invert) { return ::FlashWindow(m_hWnd, invert); }

// Searches depth-first in z-order. A child filtered out by onlyPermanent is still searched inside,
// and the recursion may create temporary wrappers.
CWnd* CWnd::GetDescendantWindow(int id, BOOL onlyPermanent) const
{
    for (HWND child = ::GetTopWindow(m_hWnd); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (::GetDlgCtrlID(child) == id && (!onlyPermanent || FromHandlePermanent(child)))
            return FromHandle(child);
        if (CWnd* found = FromHandle(child)->GetDescendantWindow(id, onlyPermanent))
            return found;
    }
    return nullptr;
}
void CWnd::CreateSolidCaret(int width, int height) { ::CreateCaret(m_hWnd, nullptr, width, height); }
void CWnd::ShowCaret() { ::ShowCaret(m_hWnd); }
void CWnd::HideCaret() { ::HideCaret(m_hWnd); }
void CWnd::SetCaretPos(POINT pt) { ::SetCaretPos(pt.x, pt.y); }
CPoint CWnd::GetCaretPos()
{
    CPoint pt;
    ::GetCaretPos(&pt);
    return pt;
}
void CWnd::DragAcceptFiles(BOOL accept) { ::DragAcceptFiles(m_hWnd, accept); }

// Reports TRUE whatever the system call returns.
BOOL CWnd::SetScrollInfo(int bar, LPSCROLLINFO info, BOOL redraw)
{
    ::SetScrollInfo(m_hWnd, bar, info, redraw);
    return TRUE;
}

// Overwrites the caller's mask. The caller must still set cbSize.
BOOL CWnd::GetScrollInfo(int bar, LPSCROLLINFO info, UINT mask)
{
    info->fMask = mask;
    return ::GetScrollInfo(m_hWnd, bar, info);
}

int CWnd::SetScrollPos(int bar, int pos, BOOL redraw) { return ::SetScrollPos(m_hWnd, bar, pos, redraw); }
int CWnd::GetScrollPos(int bar) const { return ::GetScrollPos(m_hWnd, bar); }
void CWnd::SetScrollRange(int bar, int minPos, int maxPos, BOOL redraw) { ::SetScrollRange(m_hWnd, bar, minPos, maxPos, redraw); }
void CWnd::GetScrollRange(int bar, LPINT minPos, LPINT maxPos) const { ::GetScrollRange(m_hWnd, bar, minPos, maxPos); }

// Returns the largest position that keeps a full page visible, never below the minimum. For
// example, min 0, max 99 and page 10 give 90, and page 0 gives 99.
int CWnd::GetScrollLimit(int bar)
{
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    ::GetScrollInfo(m_hWnd, bar, &info);
    return std::max(info.nMin, info.nMax - std::max<int>(static_cast<int>(info.nPage) - 1, 0));
}

void CWnd::ShowScrollBar(UINT bar, BOOL show) { ::ShowScrollBar(m_hWnd, static_cast<int>(bar), show); }
CScrollBar* CWnd::GetScrollBarCtrl(int) const { return nullptr; }

CMenu* CWnd::GetMenu() const { return CMenu::FromHandle(::GetMenu(m_hWnd)); }
BOOL CWnd::SetMenu(CMenu* menu) { return ::SetMenu(m_hWnd, menu ? menu->m_hMenu : nullptr); }
void CWnd::DrawMenuBar() { ::DrawMenuBar(m_hWnd); }

// Visits only direct children, reusing one CCmdUI that carries each child's id and object into the
// target's update handlers.
void CWnd::UpdateDialogControls(CCmdTarget* target, BOOL disableIfNoHandler)
{
    CCmdUI state;
    for (HWND child = ::GetTopWindow(m_hWnd); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        state.m_pOther = FromHandle(child);
        state.m_nID = static_cast<UINT>(::GetDlgCtrlID(child));
        state.DoUpdate(target, disableIfNoHandler);
    }
}

// The stock handlers here pass the current message to Default, so an override that skips the base
// call suppresses default processing.
int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
void CWnd::OnDestroy() { Default(); }

// Destroying the thread's main window posts the quit message. Default runs while the handle is
// still attached. Detach comes before PostNcDestroy, so an override that deletes this object finds
// no handle in the destructor.
void CWnd::OnNcDestroy()
{
    if (CWinThread* thread = AfxGetThread(); thread && thread->m_pMainWnd == this) {
        thread->m_pMainWnd = nullptr;
        ::PostQuitMessage(0);
    }
    Default();
    Detach();
    PostNcDestroy();
}

void CWnd::OnPaint() { Default(); }
void CWnd::OnNcPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
void CWnd::OnWindowPosChanging(WINDOWPOS*) { Default(); }
void CWnd::OnWindowPosChanged(WINDOWPOS*) { Default(); }
void CWnd::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*) { Default(); }
LRESULT CWnd::OnNcHitTest(CPoint) { return Default(); }
void CWnd::OnNcLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnNcLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnNcLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnNcMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnMButtonUp(UINT, CPoint) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return static_cast<BOOL>(Default()); }
int CWnd::OnMouseActivate(CWnd*, UINT, UINT) { return static_cast<int>(Default()); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }

// A scroll bar control is offered the message first; a window's built-in bars pass a null pointer
// and go straight to the default.
void CWnd::OnHScroll(UINT, UINT, CScrollBar* bar)
{
    if (!bar || !ReflectLastMsg(bar->m_hWnd))
        Default();
}

void CWnd::OnVScroll(UINT, UINT, CScrollBar* bar)
{
    if (!bar || !ReflectLastMsg(bar->m_hWnd))
        Default();
}

void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
BOOL CWnd::OnNcActivate(BOOL) { return static_cast<BOOL>(Default()); }
void CWnd::OnClose() { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnEnable(BOOL) { Default(); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }

// Menu items have no control window, so they are never reflected.
void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT dis)
{
    if (!dis || dis->CtlType == ODT_MENU || !ReflectLastMsg(dis->hwndItem))
        Default();
}

// The structure carries only the id, so the control is looked up by id before reflecting.
void CWnd::OnMeasureItem(int idCtl, LPMEASUREITEMSTRUCT mis)
{
    HWND control = (mis && mis->CtlType != ODT_MENU) ? ::GetDlgItem(m_hWnd, idCtl) : nullptr;
    if (!control || !ReflectLastMsg(control))
        Default();
}

// A sorted owner-drawn box asks its owner for the order; the box's own object answers.
int CWnd::OnCompareItem(int, COMPAREITEMSTRUCT* cis)
{
    // The child's reflected result is returned as the comparison value.
    LRESULT result = 0;
    if (cis && ReflectLastMsg(cis->hwndItem, &result))
        return static_cast<int>(result);
    return static_cast<int>(Default());
}

// A brush returned by the child's reflected handler is used instead of the default one.
HBRUSH CWnd::OnCtlColor(CDC*, CWnd* wnd, UINT)
{
    LRESULT result = 0;
    if (wnd && ReflectLastMsg(wnd->m_hWnd, &result))
        return reinterpret_cast<HBRUSH>(result);
    return reinterpret_cast<HBRUSH>(Default());
}

void CWnd::OnDropFiles(HDROP) { Default(); }
void CWnd::OnCaptureChanged(CWnd*) { Default(); }
void CWnd::OnCancelMode() { Default(); }
void CWnd::OnInitMenuPopup(CMenu*, UINT, BOOL) { Default(); }
void CWnd::OnEnterMenuLoop(BOOL) { Default(); }
void CWnd::OnExitMenuLoop(BOOL) { Default(); }
BOOL CWnd::OnHelpInfo(HELPINFO*) { return static_cast<BOOL>(Default()); }
void CWnd::OnSettingChange(UINT, LPCTSTR) { Default(); }
void CWnd::OnParentNotify(UINT, LPARAM) { Default(); }
void CWnd::OnChildActivate() { Default(); }
void CWnd::OnMDIActivate(BOOL, CWnd*, CWnd*) { Default(); }
UINT CWnd::OnGetDlgCode() { return static_cast<UINT>(Default()); }

// These entries cover WM_NCDESTROY, which detaches the object, and the messages that reflect to
// child controls. The other handlers are reached only through derived maps.
BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
    ON_WM_NCDESTROY()
    ON_WM_DRAWITEM()
    ON_WM_MEASUREITEM()
    ON_WM_COMPAREITEM()
    ON_WM_CTLCOLOR()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

namespace {

// Keeps the generated class names alive. Set elements do not move, so the pointers handed out stay
// valid.
std::set<std::string>& classNames()
{
    static std::set<std::string> names;
    return names;
}

// Returns at once if the class already exists. Adding 1 to the colour index follows the
// system-colour brush convention, and -1 gives no background brush.
void registerStandard(const char* name, UINT style, LPCSTR cursor, int brushIndex)
{
    WNDCLASS wc{};
    if (::GetClassInfo(nullptr, name, &wc))
        return;
    wc.style = style;
    wc.lpfnWndProc = ::DefWindowProc;
    wc.hCursor = ::LoadCursor(nullptr, cursor);
    wc.hbrBackground = brushIndex < 0 ? nullptr : reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(brushIndex + 1));
    wc.lpszClassName = name;
    ::RegisterClass(&wc);
}

} // namespace

const char* const AfxWnd = "AfxWnd";
const char* const AfxFrameOrView = "AfxFrameOrView";
const char* const AfxMDIFrame = "AfxMDIFrame";
const char* const AfxControlBar = "AfxControlBar";

// The argument is ignored: all four classes are registered, and repeat calls are cheap because
// already registered classes are skipped.
BOOL AfxEndDeferRegisterClass(LONG)
{
    registerStandard(AfxWnd, CS_DBLCLKS, IDC_ARROW, -1);
    registerStandard(AfxFrameOrView, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, IDC_ARROW, COLOR_WINDOW);
    registerStandard(AfxMDIFrame, CS_DBLCLKS, IDC_ARROW, -1);
    registerStandard(AfxControlBar, 0, IDC_ARROW, COLOR_BTNFACE);
    return TRUE;
}

// The name encodes the style and the three handle values, so the same combination reuses one
// class. Both the name and the registration happen only once per combination.
LPCTSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor, HBRUSH background, HICON icon)
{
    char name[96];
    snprintf(name, sizeof name, "Afx:%x:%lx:%lx:%lx", classStyle, static_cast<unsigned long>(reinterpret_cast<uintptr_t>(cursor)),
             static_cast<unsigned long>(reinterpret_cast<uintptr_t>(background)),
             static_cast<unsigned long>(reinterpret_cast<uintptr_t>(icon)));
    const std::string& stored = *classNames().insert(name).first;
    WNDCLASS wc{};
    if (!::GetClassInfo(nullptr, stored.c_str(), &wc)) {
        wc.style = classStyle;
        wc.lpfnWndProc = ::DefWindowProc;
        wc.hCursor = cursor;
        wc.hbrBackground = background;
        wc.hIcon = icon;
        wc.lpszClassName = stored.c_str();
        ::RegisterClass(&wc);
    }
    return stored.c_str();
}
