// MDI frames and the MDI client window, which keeps the active child and arranges children.
#include "platform/ui/MDIFrameWnd.h"

#include "platform/ui/CmdUI.h"
#include "platform/ui/Document.h"
#include "platform/ui/EditBoxKeys.h"
#include "platform/ui/MDIChildWnd.h"
#include "platform/ui/MDIWindowsDlg.h"
#include "platform/ui/Menu.h"
#include "platform/ui/WinApp.h"

#include <algorithm>
#include <functional>
#include <unordered_map>
#include <vector>

// Keeps a process-wide map from each MDI client window to its active child, and handles the
// client's messages in the client's own window procedure: activation, stepping, cascade, tile,
// maximize, restore and destroy. The frame's MDI methods only send those messages to
// m_hWndMDIClient, so CreateClient has to run before any of them means anything. Without a client,
// MDIGetActive returns null. Commands, accelerators and idle updates reach the active child before
// the frame's own handling. The window menu's numbered items and the list dialog both index the
// same handle-sorted list of visible children.
IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)

const char* const MDIClientClass = "MDIClient";

namespace {

// Maps each client to its active child. An entry can outlive the child it names, so readers go
// through activeOf, which checks that the handle is still a window.
std::unordered_map<HWND, HWND>& activeChildren()
{
    static std::unordered_map<HWND, HWND> active;
    return active;
}

// Null when the client has no recorded child or when the recorded one has been destroyed.
HWND activeOf(HWND client)
{
    auto it = activeChildren().find(client);
    return (it != activeChildren().end() && ::IsWindow(it->second)) ? it->second : nullptr;
}

// Walks the client's children in Z order, topmost first, skipping `except` and hidden windows.
// stepChild and the WM_PARENTNOTIFY case rely on front() being the topmost.
std::vector<HWND> visibleChildren(HWND client, HWND except)
{
    std::vector<HWND> kids;
    for (HWND c = ::GetTopWindow(client); c; c = ::GetWindow(c, GW_HWNDNEXT))
        if (c != except && ::IsWindowVisible(c))
            kids.push_back(c);
    return kids;
}

void activateChild(HWND client, HWND child)
{
    HWND old = activeOf(client);
    if (child == old)
        return;
    // Read before the map changes, so that a maximized old child hands its maximized state to the
    // new one below.
    bool maximized = old && ::IsZoomed(old);
    // Recorded before any message is sent, so a WM_MDIGETACTIVE asked during the notifications
    // below already reports the new child.
    activeChildren()[client] = child;
    if (old) {
        ::SendMessage(old, WM_NCACTIVATE, FALSE, 0);
        ::SendMessage(old, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(old), reinterpret_cast<LPARAM>(child));
    }
    // Activating null only deactivates the old child. The map then holds null, and activeOf
    // reports none.
    if (!child)
        return;
    ::SetWindowPos(child, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // Only a visible child that is not already maximized gets maximized. The old one is restored
    // afterwards, so only one child stays zoomed.
    if (maximized && !::IsZoomed(child) && ::IsWindowVisible(child)) {
        ::ShowWindow(child, SW_SHOWMAXIMIZED);
        if (::IsWindow(old))
            ::ShowWindow(old, SW_RESTORE);
    }
    ::SendMessage(child, WM_NCACTIVATE, TRUE, 0);
    ::SendMessage(child, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(old), reinterpret_cast<LPARAM>(child));
    // Focus moves into the child only while the frame's top-level window is active and focus is
    // not already inside the child, so activating from the background leaves focus where it is.
    HWND top = ::GetAncestorTopLevel(client);
    if (::GetActiveWindow() == top && !::IsChild(child, ::GetFocus()))
        ::SetFocus(child);
}

// The next window is the one behind `from`, which goes to the back, so that stepping on visits
// every window; the previous one is the one at the back.
void stepChild(HWND client, HWND from, bool previous)
{
    // Hidden children can't be stepped to. With fewer than two visible, or with a `from` that
    // isn't among them, nothing changes.
    std::vector<HWND> kids = visibleChildren(client, nullptr);
    if (!from)
        from = activeOf(client);
    auto at = std::find(kids.begin(), kids.end(), from);
    if (kids.size() < 2 || at == kids.end())
        return;
    // Going back picks the bottommost window, or the one above it when `from` is itself at the
    // bottom. With A over B over C and A active, previous activates C.
    if (previous) {
        activateChild(client, kids.back() == from ? kids[kids.size() - 2] : kids.back());
        return;
    }
    // Going forward activates the window just below `from`, wrapping to the top, and then sends
    // `from` to the bottom. A, B, C with A active becomes B, C, A, so repeated steps visit each
    // window once.
    activateChild(client, std::next(at) == kids.end() ? kids.front() : *std::next(at));
    ::SetWindowPos(from, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// Tiling stacks the children in equal horizontal strips the client's full width. Cascading offsets
// each child and makes it three quarters of the client's size.
void arrange(HWND client, bool tile)
{
    std::vector<HWND> kids = visibleChildren(client, nullptr);
    RECT area{};
    ::GetClientRect(client, &area);
    int n = static_cast<int>(kids.size());
    for (int i = 0; i < n; ++i) {
        // Walks from the bottommost child up, so the topmost child gets the largest cascade offset
        // and the lowest strip when tiling.
        HWND k = kids[static_cast<size_t>(n - 1 - i)];
        // A maximized child is restored first so it can be placed as an ordinary window.
        if (::IsZoomed(k))
            ::ShowWindow(k, SW_RESTORE);
        if (tile) {
            // A 600-pixel-high client with 3 children gives strips 200 high, at y = 0, 200 and
            // 400.
            int h = area.bottom / std::max(1, n);
            ::SetWindowPos(k, nullptr, 0, i * h, area.right, h, SWP_NOZORDER | SWP_NOACTIVATE);
        } else {
            // The i-th child from the bottom sits at (24*i, 24*i), so three children land at 0, 24
            // and 48.
            int step = 24 * i;
            ::SetWindowPos(k, nullptr, step, step, area.right * 3 / 4, area.bottom * 3 / 4, SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
}

LRESULT clientProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    // wParam is the child to activate. Null deactivates the current one.
    case WM_MDIACTIVATE: activateChild(hwnd, reinterpret_cast<HWND>(wParam)); return 0;
    case WM_MDIGETACTIVE: {
        HWND active = activeOf(hwnd);
        // lParam, when non-null, points to a BOOL that receives whether the active child is
        // maximized.
        if (lParam)
            *reinterpret_cast<BOOL*>(lParam) = active && ::IsZoomed(active);
        return reinterpret_cast<LRESULT>(active);
    }
    case WM_MDIMAXIMIZE: ::ShowWindow(reinterpret_cast<HWND>(wParam), SW_SHOWMAXIMIZED); return 0;
    case WM_MDIRESTORE: ::ShowWindow(reinterpret_cast<HWND>(wParam), SW_RESTORE); return 0;
    case WM_MDIDESTROY: ::DestroyWindow(reinterpret_cast<HWND>(wParam)); return 0;
    case WM_MDICASCADE: arrange(hwnd, false); return TRUE;
    case WM_MDITILE: arrange(hwnd, true); return TRUE;
    case WM_MDINEXT: stepChild(hwnd, reinterpret_cast<HWND>(wParam), lParam != 0); return 0;
    case WM_PARENTNOTIFY:
        // When the active child is destroyed, the topmost remaining visible child takes over. With
        // none left, the frame goes back to its own menu.
        if (LOWORD(wParam) == WM_DESTROY && reinterpret_cast<HWND>(lParam) == activeOf(hwnd)) {
            // Erasing first makes activateChild see no old child, so it sends no deactivation to
            // the dying window.
            activeChildren().erase(hwnd);
            std::vector<HWND> rest = visibleChildren(hwnd, reinterpret_cast<HWND>(lParam));
            if (!rest.empty())
                activateChild(hwnd, rest.front());
            else if (auto* frame = dynamic_cast<CMDIFrameWnd*>(CWnd::FromHandlePermanent(::GetParent(hwnd))))
                frame->OnActiveDocumentMenu(nullptr, 0);
        }
        return 0;
    // Re-maximizing each zoomed child makes it fill the client's new size.
    case WM_SIZE:
        for (HWND c = ::GetTopWindow(hwnd); c; c = ::GetWindow(c, GW_HWNDNEXT))
            if (::IsZoomed(c))
                ::ShowWindow(c, SW_SHOWMAXIMIZED);
        return 0;
    // Drops the client's own entry when the client goes away, so the map does not keep dead client
    // handles.
    case WM_NCDESTROY: activeChildren().erase(hwnd); return 0;
    default: return ::DefWindowProc(hwnd, message, wParam, lParam);
    }
}

void registerClientClass()
{
    WNDCLASS wc{};
    // The class is registered once per process. A class already present is left as it is.
    if (::GetClassInfo(nullptr, MDIClientClass, &wc))
        return;
    wc.lpfnWndProc = clientProc;
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    // COLOR_APPWORKSPACE + 1 is the system-colour form a window class accepts in place of a brush
    // handle.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_APPWORKSPACE + 1));
    wc.lpszClassName = MDIClientClass;
    ::RegisterClass(&wc);
}

} // namespace

BOOL CMDIFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // Frames without a class of their own get the MDI frame class. WS_CLIPCHILDREN keeps the frame
    // from painting over the client.
    if (!cs.lpszClass) {
        AfxEndDeferRegisterClass(0);
        cs.lpszClass = AfxMDIFrame;
    }
    cs.style |= WS_CLIPCHILDREN;
    return CFrameWnd::PreCreateWindow(cs);
}

BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCT cs, CCreateContext*)
{
    CMenu* menu = GetMenu();
    // The window menu is taken to be the second-to-last popup of the menu bar. A bar with fewer
    // than two items gives none.
    CMenu* windowMenu = menu && menu->GetMenuItemCount() > 1 ? menu->GetSubMenu(static_cast<int>(menu->GetMenuItemCount()) - 2) : nullptr;
    return CreateClient(cs, windowMenu);
}

BOOL CMDIFrameWnd::CreateClient(LPCREATESTRUCT, CMenu*)
{
    registerClientClass();
    m_hWndMDIClient = ::CreateWindowEx(WS_EX_CLIENTEDGE, MDIClientClass, nullptr,
                                       WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0, 0, 0, 0, m_hWnd,
                                       reinterpret_cast<HMENU>(static_cast<UINT_PTR>(AFX_IDW_PANE_FIRST)), nullptr, nullptr);
    return m_hWndMDIClient != nullptr;
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* maximized) const
{
    BOOL zoomed = FALSE;
    // Without a client, `zoomed` stays FALSE and the result is null.
    auto active = m_hWndMDIClient
                      ? reinterpret_cast<HWND>(::SendMessage(m_hWndMDIClient, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&zoomed)))
                      : nullptr;
    if (maximized)
        *maximized = zoomed;
    // Only a window with a permanent wrapper of kind CMDIChildWnd counts. Any other active child
    // yields null, although *maximized still reports its zoom state.
    CWnd* wnd = CWnd::FromHandlePermanent(active);
    return wnd && wnd->IsKindOf(RUNTIME_CLASS(CMDIChildWnd)) ? static_cast<CMDIChildWnd*>(wnd) : nullptr;
}

// A null window deactivates the current child.
void CMDIFrameWnd::MDIActivate(CWnd* activate)
{
    ::SendMessage(m_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(activate ? activate->m_hWnd : nullptr), 0);
}

void CMDIFrameWnd::MDIMaximize(CWnd* wnd) { ::SendMessage(m_hWndMDIClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(wnd->m_hWnd), 0); }
void CMDIFrameWnd::MDIRestore(CWnd* wnd) { ::SendMessage(m_hWndMDIClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(wnd->m_hWnd), 0); }
void CMDIFrameWnd::MDINext() { ::SendMessage(m_hWndMDIClient, WM_MDINEXT, 0, 0); }
void CMDIFrameWnd::MDIPrev() { ::SendMessage(m_hWndMDIClient, WM_MDINEXT, 0, 1); }

// Handles grow as windows are made, so their order is the order the documents were opened in.
std::vector<HWND> CMDIFrameWnd::GetDocumentWindows() const
{
    std::vector<HWND> windows = m_hWndMDIClient ? visibleChildren(m_hWndMDIClient, nullptr) : std::vector<HWND>{};
    // Sorting by handle value rather than Z order keeps each window's number in the window menu
    // stable while activation reorders the windows.
    std::sort(windows.begin(), windows.end(), std::less<HWND>());
    return windows;
}

std::vector<CString> CMDIFrameWnd::GetWindowListCaptions() const
{
    const std::vector<HWND> windows = GetDocumentWindows();
    std::vector<CString> captions;
    // At most kMdiWindowsListed captions are numbered, &1 to &9, so each number is also the item's
    // mnemonic.
    for (size_t i = 0; i < windows.size() && i < static_cast<size_t>(kMdiWindowsListed); ++i) {
        CString title;
        CWnd::FromHandle(windows[i])->GetWindowText(title);
        // Doubling ampersands makes a title such as "A&B" show its ampersand literally instead of
        // underlining B.
        title.Replace("&", "&&");
        CString caption;
        caption.Format("&%d %s", static_cast<int>(i) + 1, static_cast<LPCTSTR>(title));
        captions.push_back(caption);
    }
    // With ten windows, the tenth gets no numbered caption; the final entry opens the full list
    // instead.
    if (windows.size() > static_cast<size_t>(kMdiWindowsListed))
        captions.push_back("&More Windows...");
    return captions;
}
void CMDIFrameWnd::MDICascade() { ::SendMessage(m_hWndMDIClient, WM_MDICASCADE, 0, 0); }
void CMDIFrameWnd::MDITile(int how) { ::SendMessage(m_hWndMDIClient, WM_MDITILE, static_cast<WPARAM>(how), 0); }

void CMDIFrameWnd::OnActiveDocumentMenu(HMENU menu, UINT)
{
    // A null menu puts back the frame's default menu, and only while the frame window still
    // exists, because this also runs from the client's WM_PARENTNOTIFY handling.
    if (menu)
        ::SetMenu(m_hWnd, menu);
    else if (m_hMenuDefault && ::IsWindow(m_hWnd))
        ::SetMenu(m_hWnd, m_hMenuDefault);
}

CMenu* CMDIFrameWnd::MDISetMenu(CMenu* frameMenu, CMenu*)
{
    // Returns the menu shown before the call. A null frameMenu leaves the shown menu unchanged.
    CMenu* old = GetMenu();
    if (frameMenu)
        ::SetMenu(m_hWnd, frameMenu->m_hMenu);
    return old;
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    // The active child sees the command first, so its document and view handlers take precedence
    // over the frame's.
    CMDIChildWnd* active = MDIGetActive();
    if (active && active->OnCmdMsg(id, code, extra, handlerInfo))
        return TRUE;
    return CFrameWnd::OnCmdMsg(id, code, extra, handlerInfo);
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame()
{
    CMDIChildWnd* active = MDIGetActive();
    return active ? static_cast<CFrameWnd*>(active) : this;
}

void CMDIFrameWnd::OnUpdateFrameTitle(BOOL addToTitle)
{
    CMDIChildWnd* active = MDIGetActive();
    CDocument* doc = active ? active->GetActiveDocument() : nullptr;
    // The child's title goes into the frame title only with FWS_ADDTOTITLE and an active child. An
    // untitled child with no document adds nothing.
    if (addToTitle && (GetStyle() & FWS_ADDTOTITLE) && active) {
        CString childTitle;
        active->GetWindowText(childTitle);
        UpdateFrameTitleForDocument(doc || !childTitle.IsEmpty() ? static_cast<LPCTSTR>(childTitle) : nullptr);
    } else {
        UpdateFrameTitleForDocument(nullptr);
    }
}

BOOL CMDIFrameWnd::PreTranslateMessage(MSG* msg)
{
    CMDIChildWnd* active = MDIGetActive();
    // The active child's accelerator table is tried first, with the frame as the target window, so
    // its commands then route through OnCmdMsg to the child.
    if (IsAcceleratorKey(m_hWnd, msg) && active && active->m_hAccelTable &&
        ::TranslateAccelerator(m_hWnd, active->m_hAccelTable, msg))
        return TRUE;
    // Ctrl+F6 and Ctrl+Tab are checked only after the frame's own translation has declined the
    // message.
    return CFrameWnd::PreTranslateMessage(msg) || TranslateDocumentKeys(msg);
}

BOOL CMDIFrameWnd::TranslateDocumentKeys(const MSG* msg)
{
    if (msg->message != WM_KEYDOWN || (msg->wParam != VK_F6 && msg->wParam != VK_TAB) || !m_hWndMDIClient)
        return FALSE;
    if (!::IsKeyHeld(VK_CONTROL) || ::IsKeyHeld(VK_MENU) || (msg->hwnd != m_hWnd && !::IsChild(m_hWnd, msg->hwnd)))
        return FALSE;
    if (::IsKeyHeld(VK_SHIFT))
        MDIPrev();
    else
        MDINext();
    return TRUE;
}

LRESULT CMDIFrameWnd::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam)
{
    CMDIChildWnd* active = MDIGetActive();
    // The active child gets its idle update directly, before the frame's. idleTitle makes the
    // frame refresh its title, which can include the child's.
    if (active)
        AfxCallWndProc(active, active->m_hWnd, WM_IDLEUPDATECMDUI, wParam, lParam);
    m_nIdleFlags |= idleTitle;
    return CFrameWnd::OnIdleUpdateCmdUI(wParam, lParam);
}

void CMDIFrameWnd::OnWindowNew()
{
    CMDIChildWnd* active = MDIGetActive();
    CDocument* doc = active ? active->GetActiveDocument() : nullptr;
    CDocTemplate* docTemplate = doc ? doc->GetDocTemplate() : nullptr;
    // Needs an active child with a document and a template. The new frame opens on the same
    // document with that template.
    if (!docTemplate)
        return;
    if (CFrameWnd* frame = docTemplate->CreateNewFrame(doc, active))
        docTemplate->InitialUpdateFrame(frame, doc);
}

BOOL CMDIFrameWnd::OnMDIWindowCmd(UINT id)
{
    switch (id) {
    case ID_WINDOW_CASCADE: MDICascade(); return TRUE;
    case ID_WINDOW_TILE_HORZ:
    case ID_WINDOW_TILE_VERT: MDITile(); return TRUE;
    case ID_WINDOW_ARRANGE: return TRUE;
    default: return FALSE;
    }
}

// The window commands and New Window are enabled only while some child is active.
void CMDIFrameWnd::OnUpdateMDIWindowCmd(CCmdUI* cmdUI) { cmdUI->Enable(MDIGetActive() != nullptr); }

BOOL CMDIFrameWnd::OnWindowListCmd(UINT id)
{
    const std::vector<HWND> windows = GetDocumentWindows();
    if (id == AFX_IDM_MORE_MDICHILDREN) {
        CMDIWindowsDlg dialog(windows, this);
        // Only OK with a window chosen activates anything. The dialog lists the same sorted
        // windows.
        if (dialog.DoModal() == IDOK && dialog.GetChosen())
            MDIActivate(CWnd::FromHandle(dialog.GetChosen()));
        return TRUE;
    }
    // Ids map to indexes into the sorted list, so AFX_IDM_FIRST_MDICHILD + 2 activates windows[2].
    // An index past the end does nothing.
    const size_t index = id - AFX_IDM_FIRST_MDICHILD;
    if (index < windows.size())
        MDIActivate(CWnd::FromHandle(windows[index]));
    return TRUE;
}

void CMDIFrameWnd::OnUpdateWindowList(CCmdUI* cmdUI)
{
    const std::vector<HWND> windows = GetDocumentWindows();
    // For the More item the index works out to 9 and is not read. For the other items it is
    // checked against the list size before windows[index] is used.
    const size_t index = cmdUI->m_nID - AFX_IDM_FIRST_MDICHILD;
    const bool listed = cmdUI->m_nID == AFX_IDM_MORE_MDICHILDREN ? windows.size() > static_cast<size_t>(kMdiWindowsListed)
                                                                  : index < windows.size();
    cmdUI->Enable(listed);
    const CMDIChildWnd* active = MDIGetActive();
    // The check mark goes on the numbered item that names the active child.
    cmdUI->SetCheck(listed && active && cmdUI->m_nID != AFX_IDM_MORE_MDICHILDREN && windows[index] == active->m_hWnd);
}

// Both ranges include the More id, so it is routed and updated by the same handlers as the
// numbered items.
BEGIN_MESSAGE_MAP(CMDIFrameWnd, CFrameWnd)
    ON_COMMAND_EX_RANGE(AFX_IDM_FIRST_MDICHILD, AFX_IDM_MORE_MDICHILDREN, OnWindowListCmd)
    ON_UPDATE_COMMAND_UI_RANGE(AFX_IDM_FIRST_MDICHILD, AFX_IDM_MORE_MDICHILDREN, OnUpdateWindowList)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_COMMAND(ID_WINDOW_NEW, OnWindowNew)
    ON_COMMAND_EX_RANGE(ID_WINDOW_ARRANGE, ID_WINDOW_TILE_VERT, OnMDIWindowCmd)
    ON_UPDATE_COMMAND_UI_RANGE(ID_WINDOW_ARRANGE, ID_WINDOW_TILE_VERT, OnUpdateMDIWindowCmd)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_NEW, OnUpdateMDIWindowCmd)
END_MESSAGE_MAP()
