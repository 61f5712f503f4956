// Shared parts of the standard controls' window procedures.
#include "platform/ui/ControlKit.h"

#include "platform/gdi/Dc.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/Icon.h"
#include "platform/ui/DateTimeCtrl.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/MonthCalCtrl.h"
#include "platform/ui/TabCtrl.h"
#include "platform/ui/ToolTipCtrl.h"
#include "platform/ui/TreeCtrl.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

// Registers each standard control class under its usual name with the procedure from the table
// below, skipping any name GetClassInfo already finds, so a second call registers nothing twice.
void AfxRegisterControlClasses()
{
    // One row per class: its name, the procedure that serves it, and the system colour index its
    // background brush is made from.
    static const struct {
        LPCSTR name;
        WNDPROC proc;
        int background;
    } classes[] = {{WC_BUTTON, AfxButtonProc, COLOR_BTNFACE},      {WC_STATIC, AfxStaticProc, COLOR_BTNFACE},
                   {WC_EDIT, AfxEditProc, COLOR_WINDOW},           {WC_LISTBOX, AfxListBoxProc, COLOR_WINDOW},
                   {WC_COMBOBOX, AfxComboBoxProc, COLOR_WINDOW},   {kComboListClass, AfxComboListProc, COLOR_WINDOW},
                   {WC_SCROLLBAR, AfxScrollBarProc, COLOR_BTNFACE},
                   {TRACKBAR_CLASS, AfxSliderProc, COLOR_BTNFACE}, {UPDOWN_CLASS, AfxSpinProc, COLOR_BTNFACE},
                   {PROGRESS_CLASS, AfxProgressProc, COLOR_BTNFACE}, {ANIMATE_CLASS, AfxAnimateProc, COLOR_BTNFACE},
                   {WC_TREEVIEW, AfxTreeProc, COLOR_WINDOW},
                   {MONTHCAL_CLASS, AfxMonthCalProc, COLOR_WINDOW}, {TOOLTIPS_CLASS, AfxToolTipProc, COLOR_INFOBK},
                   {WC_TABCONTROL, AfxTabProc, COLOR_BTNFACE},
                   {WC_LISTVIEW, AfxListViewProc, COLOR_WINDOW},   {DATETIMEPICK_CLASS, AfxDateTimeProc, COLOR_WINDOW}};
    for (const auto& c : classes) {
        WNDCLASS wc{};
        if (::GetClassInfo(nullptr, c.name, &wc))
            continue;
        // CS_DBLCLKS lets the controls receive double-click messages.
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = c.proc;
        // A class background may be a system colour index plus one instead of a real brush;
        // COLOR_WINDOW becomes COLOR_WINDOW + 1 cast to HBRUSH.
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(c.background + 1));
        wc.lpszClassName = c.name;
        // Text boxes show the I-beam over their text; the others the arrow.
        if (std::strcmp(c.name, WC_EDIT) == 0)
            wc.hCursor = ::LoadCursor(nullptr, IDC_IBEAM);
        ::RegisterClass(&wc);
    }
}

namespace ctl {

namespace {

// Fonts set with WM_SETFONT on every window of every control class, keyed by handle; an entry
// lives until that window's WM_NCDESTROY reaches HandleFontMessage.
std::unordered_map<HWND, HFONT>& fonts()
{
    static std::unordered_map<HWND, HFONT> map;
    return map;
}

// Runs f on a DC of the control with its font selected.
template <class F>
auto withDC(HWND hwnd, F f)
{
    HDC hdc = ::GetDC(hwnd);
    CDC* dc = CDC::FromHandle(hdc);
    HFONT font = FontOf(hwnd);
    // Without a stored font the DC keeps its default one and nothing is restored; the old font
    // goes back before ReleaseDC so the DC is returned as it came.
    HGDIOBJ old = font ? ::SelectObject(hdc, font) : nullptr;
    auto result = f(*dc);
    if (old)
        ::SelectObject(hdc, old);
    ::ReleaseDC(hwnd, hdc);
    // The callback's result is returned as is, which is how LineHeight and TextWidth carry their
    // numbers out of the DC's lifetime.
    return result;
}

} // namespace

void NotifyParent(HWND hwnd, UINT code)
{
    HWND parent = ::GetParent(hwnd);
    // A control without a parent notifies nobody. wParam packs the id in the low word and the code
    // in the high word, so ids above 0xFFFF lose their upper bits.
    if (parent)
        ::SendMessage(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(IdOf(hwnd)), static_cast<WORD>(code)),
                      reinterpret_cast<LPARAM>(hwnd));
}

// Fills the sender fields of the caller's header, so a caller passes the header inside its larger
// structure, as with NMDATETIMECHANGE's nmhdr, and sets only its own fields; returns the parent's
// reply, or 0 with no parent.
LRESULT SendNotify(HWND hwnd, NMHDR& header, UINT code)
{
    header.hwndFrom = hwnd;
    header.idFrom = IdOf(hwnd);
    header.code = code;
    HWND parent = ::GetParent(hwnd);
    return parent ? ::SendMessage(parent, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header)) : 0;
}

std::string TextOf(HWND hwnd)
{
    // Asks DefWindowProc directly, so the control's own WM_GETTEXT handling is not involved; the
    // buffer has one more char for the terminator.
    auto length = static_cast<size_t>(::DefWindowProc(hwnd, WM_GETTEXTLENGTH, 0, 0));
    std::vector<char> buffer(length + 1);
    ::DefWindowProc(hwnd, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()));
    return std::string(buffer.data());
}

// Also goes straight to DefWindowProc, then invalidates with erasing so the control repaints its
// new text.
void StoreText(HWND hwnd, const std::string& text)
{
    ::DefWindowProc(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    ::InvalidateRect(hwnd, nullptr, TRUE);
}

DWORD StyleOf(HWND hwnd) { return static_cast<DWORD>(::GetWindowLongPtr(hwnd, GWL_STYLE)); }
UINT IdOf(HWND hwnd) { return static_cast<UINT>(::GetDlgCtrlID(hwnd)); }

// Null when the window never got WM_SETFONT or got a null font; drawing then uses the DC's default
// font.
HFONT FontOf(HWND hwnd)
{
    auto it = fonts().find(hwnd);
    return it == fonts().end() ? nullptr : it->second;
}

LRESULT HandleFontMessage(HWND hwnd, UINT message, WPARAM wParam)
{
    if (message == WM_GETFONT)
        return reinterpret_cast<LRESULT>(FontOf(hwnd));
    if (message == WM_NCDESTROY) {
        fonts().erase(hwnd);
        return 0;
    }
    // Any other message is taken as WM_SETFONT: wParam is stored even when null and the control
    // repaints. The font is only recorded and never deleted here, so its owner must keep it alive
    // while the control uses it.
    fonts()[hwnd] = reinterpret_cast<HFONT>(wParam);
    ::InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
}

LRESULT DefControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // WM_SETFONT and WM_GETFONT are answered here and never reach DefWindowProc.
    if (message == WM_SETFONT || message == WM_GETFONT)
        return HandleFontMessage(hwnd, message, wParam);
    // WM_NCDESTROY drops the font entry and still goes on to DefWindowProc for its usual teardown.
    if (message == WM_NCDESTROY)
        HandleFontMessage(hwnd, message, wParam);
    return ::DefWindowProc(hwnd, message, wParam, lParam);
}

void Paint(HWND hwnd, UINT ctlColorType, const std::function<void(CDC&, const RECT&)>& draw)
{
    PAINTSTRUCT ps{};
    HDC hdc = ::BeginPaint(hwnd, &ps);
    CDC* dc = CDC::FromHandle(hdc);
    RECT client{};
    ::GetClientRect(hwnd, &client);
    HFONT font = FontOf(hwnd);
    HGDIOBJ oldFont = font ? ::SelectObject(hdc, font) : nullptr;
    // Text draws transparent over the fill below, grey while the window is disabled.
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(::GetSysColor(::IsWindowEnabled(hwnd) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    HWND parent = ::GetParent(hwnd);
    // The parent may supply a background by answering WM_CTLCOLOR, the DC in wParam and the
    // control in lParam; a zero reply means no brush.
    auto brush = parent ? reinterpret_cast<HBRUSH>(::SendMessage(parent, WM_CTLCOLOR, reinterpret_cast<WPARAM>(hdc),
                                                                  reinterpret_cast<LPARAM>(hwnd)))
                        : nullptr;
    if (brush)
        ::FillRect(hdc, &client, brush);
    else
        dc->FillSolidRect(&client, ::GetSysColor(ctlColorType == WM_CTLCOLOREDIT ? COLOR_WINDOW : COLOR_BTNFACE));
    // draw runs with the font and colours set; the control's old font goes back before EndPaint.
    draw(*dc, client);
    if (oldFont)
        ::SelectObject(hdc, oldFont);
    ::EndPaint(hwnd, &ps);
}

int ScrolledTop(UINT message, WPARAM wParam, int top, int page, int count)
{
    if (message == WM_MOUSEWHEEL)
        return top - 3 * static_cast<SHORT>(HIWORD(wParam)) / WHEEL_DELTA;
    switch (LOWORD(wParam)) {
    case SB_LINEUP: return top - 1;
    case SB_LINEDOWN: return top + 1;
    case SB_PAGEUP: return top - page;
    case SB_PAGEDOWN: return top + page;
    case SB_THUMBTRACK:
    // The thumb position comes from wParam's high word, so it is limited to 16 bits.
    case SB_THUMBPOSITION: return HIWORD(wParam);
    case SB_TOP: return 0;
    // SB_BOTTOM gives count itself, past the last full page; the caller holds the result to its
    // range.
    case SB_BOTTOM: return count;
    default: return top;
    }
}

void KeepListBar(HWND hwnd, int top, int page, int count)
{
    // A window created without WS_VSCROLL has no bar to keep.
    if (!(StyleOf(hwnd) & WS_VSCROLL))
        return;
    // When the first row is at the top and every row fits, range 0–0 with page 0 leaves no thumb,
    // and SIF_DISABLENOSCROLL keeps the bar disabled instead of removing it. Otherwise 10 rows, 4
    // shown, top 2 give range 0–9, page 4, position 2.
    const bool all = top == 0 && count <= page;
    SCROLLINFO bar{sizeof bar, SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL, 0, all ? 0 : count - 1,
                   all ? 0u : static_cast<UINT>(page), top, 0};
    ::SetScrollInfo(hwnd, SB_VERT, &bar, TRUE);
}

int LineHeight(HWND hwnd)
{
    return withDC(hwnd, [](CDC& dc) {
        TEXTMETRIC tm{};
        dc.GetTextMetrics(&tm);
        // External leading is included and the result is at least 1, so callers may divide by it.
        return std::max<int>(1, tm.tmHeight + tm.tmExternalLeading);
    });
}

int TextWidth(HWND hwnd, const std::string& text, bool bold)
{
    // Empty text measures 0 without getting a DC.
    if (text.empty())
        return 0;
    return withDC(hwnd, [&](CDC& dc) {
        // The bold font lives only inside the lambda, so it is deselected before withDC restores
        // the control's font.
        std::optional<BoldFont> heavy;
        if (bold)
            heavy.emplace(dc);
        return static_cast<int>(dc.GetTextExtent(text.c_str(), static_cast<int>(text.size())).cx);
    });
}

namespace {

// Copies the DC's current font description with only the weight raised to bold; the new font
// belongs to the caller, which must delete it.
HGDIOBJ boldCopyOf(CDC& dc)
{
    LOGFONT font{};
    ::GetObject(dc.GetCurrentFont()->GetSafeHandle(), sizeof font, &font);
    font.lfWeight = FW_BOLD;
    return ::CreateFontIndirect(&font);
}

} // namespace

// Members initialise in declaration order, so m_font exists before it is selected and m_old holds
// the font it replaced.
BoldFont::BoldFont(CDC& dc) : m_dc(dc), m_font(boldCopyOf(dc)), m_old(dc.SelectObject(m_font)) {}

BoldFont::~BoldFont()
{
    // The old font is reselected first so the bold one is no longer selected when DeleteObject
    // frees it.
    m_dc.SelectObject(m_old);
    ::DeleteObject(m_font);
}

void DrawImage(CDC& dc, HANDLE image, UINT type, const RECT& rect)
{
    // A null image draws nothing.
    if (!image)
        return;
    int cx = rect.right - rect.left, cy = rect.bottom - rect.top;
    if (type == IMAGE_ICON) {
        // Icons centre on the system icon size in both directions: a 32-pixel icon in a 48 by 48
        // rectangle sits 8 pixels in from the left and top.
        int size = ::GetSystemMetrics(SM_CXICON);
        ::DrawIcon(dc.GetSafeHdc(), rect.left + (cx - size) / 2, rect.top + (cy - size) / 2, static_cast<HICON>(image));
        return;
    }
    CBitmap* bitmap = CBitmap::FromHandle(static_cast<HBITMAP>(image));
    BITMAP info{};
    // A handle GetBitmap cannot describe draws nothing.
    if (!bitmap->GetBitmap(&info))
        return;
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap* old = memory.SelectObject(bitmap);
    // The bitmap is copied at its own size, centred the same way as an icon.
    dc.BitBlt(rect.left + (cx - info.bmWidth) / 2, rect.top + (cy - info.bmHeight) / 2, info.bmWidth, info.bmHeight,
              &memory, 0, 0, SRCCOPY);
    // The memory DC gets its old bitmap back before it is destroyed, so the caller's bitmap is not
    // left selected.
    memory.SelectObject(old);
}

LRESULT CopyOut(const std::string& text, LPARAM buffer, size_t size)
{
    auto* out = reinterpret_cast<char*>(buffer);
    // A null buffer returns −1 with nothing written.
    if (!out)
        return -1;
    // Room is kept for the terminator: "Hello" into size 4 copies "Hel" and returns 3, size 1
    // writes only the terminator, and size 0 copies everything, so the buffer must be large
    // enough.
    size_t n = size ? std::min(text.size(), size - 1) : text.size();
    memcpy(out, text.data(), n);
    out[n] = 0;
    return static_cast<LRESULT>(n);
}

} // namespace ctl
