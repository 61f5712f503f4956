// The button window class: push, default, check, three-state, radio, group box and
// owner-drawn buttons, with or without an image.
#include "platform/gdi/Dc.h"
#include "platform/ui/ControlKit.h"

#include <vector>

namespace {

// Per-window state kept by ctl::StateMap. check is a BST_ value, pushed marks a press under way,
// focus mirrors keyboard focus, and image with imageType is what BM_SETIMAGE stored.
struct ButtonState {
    UINT check = BST_UNCHECKED;
    bool pushed = false;
    bool focus = false;
    HANDLE image = nullptr;
    UINT imageType = IMAGE_BITMAP;
};
using ButtonStates = ctl::StateMap<ButtonState>;

DWORD typeOf(HWND hwnd) { return ctl::StyleOf(hwnd) & BS_TYPEMASK; }

bool isRadio(DWORD type) { return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON; }
bool isCheck(DWORD type)
{
    return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE;
}

// The buttons of hwnd's group: from the sibling that starts it (WS_GROUP) to the next start.
std::vector<HWND> groupOf(HWND hwnd)
{
    HWND first = hwnd;
    while (!(ctl::StyleOf(first) & WS_GROUP)) {
        HWND prev = ::GetWindow(first, GW_HWNDPREV);
        if (!prev)
            break;
        first = prev;
    }
    std::vector<HWND> group{first};
    for (HWND h = ::GetWindow(first, GW_HWNDNEXT); h && !(ctl::StyleOf(h) & WS_GROUP); h = ::GetWindow(h, GW_HWNDNEXT))
        group.push_back(h);
    return group;
}

void setCheck(HWND hwnd, UINT check)
{
    ButtonState& s = ButtonStates::Of(hwnd);
    // Repaints only on a change, but a radio button's WS_TABSTOP is set on every call.
    if (s.check != check) {
        s.check = check;
        ::InvalidateRect(hwnd, nullptr, TRUE);
    }
    // The checked radio button of a group is its tab stop.
    if (isRadio(typeOf(hwnd))) {
        // A checked radio button gains WS_TABSTOP and any other check state loses it, so tabbing
        // lands on the checked button of the group.
        DWORD style = ctl::StyleOf(hwnd);
        ::SetWindowLongPtr(hwnd, GWL_STYLE, check == BST_CHECKED ? style | WS_TABSTOP : style & ~WS_TABSTOP);
    }
}

void click(HWND hwnd)
{
    DWORD type = typeOf(hwnd);
    ButtonState& s = ButtonStates::Of(hwnd);
    // Only the auto types change their own check. An auto check box toggles, and an auto
    // three-state box cycles 0, 1, 2, 0 (unchecked, checked, indeterminate). Other types leave the
    // check to the parent.
    if (type == BS_AUTOCHECKBOX)
        setCheck(hwnd, s.check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
    else if (type == BS_AUTO3STATE)
        setCheck(hwnd, (s.check + 1) % 3);
    else if (type == BS_AUTORADIOBUTTON) {
        // Only auto radio buttons of the group are cleared; a plain radio button in the same group
        // keeps its check.
        for (HWND other : groupOf(hwnd))
            if (other != hwnd && typeOf(other) == BS_AUTORADIOBUTTON)
                setCheck(other, BST_UNCHECKED);
        setCheck(hwnd, BST_CHECKED);
    }
    // Every type reports BN_CLICKED, after any check change.
    ctl::NotifyParent(hwnd, BN_CLICKED);
}

UINT drawState(HWND hwnd, const ButtonState& s)
{
    // The ODS_ flags handed to the owner; ODS_CHECKED is set only for BST_CHECKED.
    UINT state = 0;
    if (s.pushed)
        state |= ODS_SELECTED;
    if (s.focus)
        state |= ODS_FOCUS;
    if (!::IsWindowEnabled(hwnd))
        state |= ODS_DISABLED;
    if (s.check == BST_CHECKED)
        state |= ODS_CHECKED;
    return state;
}

void ownerDraw(HWND hwnd, CDC& dc, const RECT& rect)
{
    const UINT state = drawState(hwnd, ButtonStates::Of(hwnd));
    // itemID and itemData are 0, and the control id goes both in CtlID and in wParam. Nothing is
    // drawn when there is no parent.
    DRAWITEMSTRUCT dis{ODT_BUTTON, ctl::IdOf(hwnd), 0, ODA_DRAWENTIRE, state, hwnd, dc.GetSafeHdc(), rect, 0};
    if (HWND parent = ::GetParent(hwnd))
        ::SendMessage(parent, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
}

void drawPush(HWND hwnd, CDC& dc, RECT rect)
{
    const ButtonState& s = ButtonStates::Of(hwnd);
    DWORD style = ctl::StyleOf(hwnd);
    // A default button gets an extra one-pixel outline, and the rest is drawn inside it.
    if (typeOf(hwnd) == BS_DEFPUSHBUTTON) {
        dc.Draw3dRect(&rect, 0, 0);
        ::InflateRect(&rect, -1, -1);
    }
    // A BS_PUSHLIKE check box or radio button that is checked stays drawn pressed.
    bool down = s.pushed || ((style & BS_PUSHLIKE) && s.check == BST_CHECKED);
    dc.DrawFrameControl(&rect, DFC_BUTTON, DFCS_BUTTONPUSH | (down ? DFCS_PUSHED : 0));
    // Content moves one pixel right and down while pressed.
    if (down)
        ::OffsetRect(&rect, 1, 1);
    if (style & (BS_BITMAP | BS_ICON))
        ctl::DrawImage(dc, s.image, s.imageType, rect);
    else
        dc.DrawText(ctl::TextOf(hwnd).c_str(), -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // The focus rectangle sits 3 pixels inside the content.
    if (s.focus) {
        ::InflateRect(&rect, -3, -3);
        dc.DrawFocusRect(&rect);
    }
}

void drawCheck(HWND hwnd, CDC& dc, RECT rect)
{
    const ButtonState& s = ButtonStates::Of(hwnd);
    int box = 13;
    // A 13-pixel box centred vertically at the left edge: in a rect 20 pixels high from top 0 it
    // spans rows 3 to 16.
    RECT mark{rect.left, rect.top + (rect.bottom - rect.top - box) / 2, rect.left + box, 0};
    mark.bottom = mark.top + box;
    UINT kind = isRadio(typeOf(hwnd)) ? DFCS_BUTTONRADIO : DFCS_BUTTONCHECK;
    // Any non-zero check, the indeterminate state included, draws the box with DFCS_CHECKED.
    UINT state = (s.check ? DFCS_CHECKED : 0) | (s.pushed ? DFCS_PUSHED : 0) |
                 (::IsWindowEnabled(hwnd) ? 0 : DFCS_INACTIVE);
    dc.DrawFrameControl(&mark, DFC_BUTTON, kind | state);
    // The text starts 4 pixels after the box.
    rect.left += box + 4;
    dc.DrawText(ctl::TextOf(hwnd).c_str(), -1, &rect, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    if (s.focus)
        dc.DrawFocusRect(&rect);
}

void drawGroup(HWND hwnd, CDC& dc, RECT rect)
{
    std::string text = ctl::TextOf(hwnd);
    int line = ctl::LineHeight(hwnd);
    // The etched frame starts half a line down, so the caption sits across its top edge.
    RECT frame{rect.left, rect.top + line / 2, rect.right, rect.bottom};
    dc.DrawEdge(&frame, EDGE_ETCHED, BF_RECT);
    if (text.empty())
        return;
    // The label is filled with the button face colour to break the frame line behind the text. It
    // is then narrowed by 2 on each side, so the text starts 10 pixels in.
    RECT label{rect.left + 8, rect.top, rect.left + 12 + ctl::TextWidth(hwnd, text), rect.top + line};
    dc.FillSolidRect(&label, ::GetSysColor(COLOR_BTNFACE));
    ::InflateRect(&label, -2, 0);
    dc.DrawText(text.c_str(), -1, &label, DT_LEFT | DT_SINGLELINE);
}

void paint(HWND hwnd)
{
    ctl::Paint(hwnd, WM_CTLCOLOR, [hwnd](CDC& dc, const RECT& rect) {
        // Check boxes and radio buttons with BS_PUSHLIKE are drawn as push buttons, and so is any
        // type not named here.
        DWORD type = typeOf(hwnd);
        if (type == BS_OWNERDRAW)
            ownerDraw(hwnd, dc, rect);
        else if (type == BS_GROUPBOX)
            drawGroup(hwnd, dc, rect);
        else if (isCheck(type) || isRadio(type))
            ctl::StyleOf(hwnd) & BS_PUSHLIKE ? drawPush(hwnd, dc, rect) : drawCheck(hwnd, dc, rect);
        else
            drawPush(hwnd, dc, rect);
    });
}

UINT dialogCode(HWND hwnd)
{
    DWORD type = typeOf(hwnd);
    // Push and owner-drawn buttons report whether they are the default push button. A group box
    // reports DLGC_STATIC, and every remaining type plain DLGC_BUTTON.
    if (type == BS_DEFPUSHBUTTON)
        return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    if (type == BS_PUSHBUTTON || type == BS_OWNERDRAW)
        return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    if (isRadio(type))
        return DLGC_BUTTON | DLGC_RADIOBUTTON;
    return type == BS_GROUPBOX ? DLGC_STATIC : DLGC_BUTTON;
}

void setPushed(HWND hwnd, bool pushed)
{
    ButtonState& s = ButtonStates::Of(hwnd);
    // Repaints only when the pressed state really changes.
    if (s.pushed != pushed) {
        s.pushed = pushed;
        ::InvalidateRect(hwnd, nullptr, TRUE);
    }
}

void focusChanged(HWND hwnd, bool focus)
{
    ButtonStates::Of(hwnd).focus = focus;
    // Losing focus cancels a press under way, so a later mouse release does not click.
    if (!focus)
        setPushed(hwnd, false);
    ::InvalidateRect(hwnd, nullptr, TRUE);
    // Focus notifications go to the parent only with BS_NOTIFY.
    if (ctl::StyleOf(hwnd) & BS_NOTIFY)
        ctl::NotifyParent(hwnd, focus ? BN_SETFOCUS : BN_KILLFOCUS);
}

void mouseUp(HWND hwnd, LPARAM lParam)
{
    // A click needs a press still pending, so a release with no press, or one after focus was
    // lost, does nothing.
    bool wasPushed = ButtonStates::Of(hwnd).pushed;
    setPushed(hwnd, false);
    if (::GetCapture() == hwnd)
        ::ReleaseCapture();
    RECT client{};
    ::GetClientRect(hwnd, &client);
    POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    // The release point is in client coordinates; letting go outside the client area cancels the
    // click.
    if (wasPushed && ::PtInRect(&client, pt))
        click(hwnd);
}

} // namespace

LRESULT AfxButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The type is read once on entry, so a BM_SETSTYLE call sees the old type for the rest of that
    // call.
    DWORD type = typeOf(hwnd);
    switch (message) {
    case WM_PAINT: paint(hwnd); return 0;
    case WM_ERASEBKGND: return TRUE;
    case WM_GETDLGCODE: return dialogCode(hwnd);
    case WM_NCHITTEST:
        // A frame drawn around controls: a press inside it is meant for the window beneath.
        if (type == BS_GROUPBOX)
            return HTTRANSPARENT;
        break;
    case WM_LBUTTONDBLCLK:
        // Radio, owner-drawn and BS_NOTIFY buttons answer a double click only with
        // BN_DOUBLECLICKED. Other buttons fall through and treat it as a second press.
        if (isRadio(type) || type == BS_OWNERDRAW || (ctl::StyleOf(hwnd) & BS_NOTIFY)) {
            ctl::NotifyParent(hwnd, BN_DOUBLECLICKED);
            return 0;
        }
        [[fallthrough]];
    case WM_LBUTTONDOWN:
        // Group boxes ignore presses.
        if (type == BS_GROUPBOX)
            return 0;
        ::SetCapture(hwnd);
        ::SetFocus(hwnd);
        // Capture keeps the release coming here even when it happens outside the button, and
        // taking focus runs focusChanged.
        setPushed(hwnd, true);
        return 0;
    case WM_LBUTTONUP: mouseUp(hwnd, lParam); return 0;
    case WM_KEYDOWN:
        // Space clicks at once on key down, with no pressed state shown.
        if (wParam == VK_SPACE && type != BS_GROUPBOX)
            click(hwnd);
        return 0;
    case WM_SETFOCUS: focusChanged(hwnd, true); return 0;
    case WM_KILLFOCUS: focusChanged(hwnd, false); return 0;
    case WM_ENABLE: ::InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case BM_CLICK: click(hwnd); return 0;
    case BM_GETCHECK:
        return ButtonStates::Of(hwnd).check;
    case BM_SETCHECK: setCheck(hwnd, static_cast<UINT>(wParam)); return 0;
    case BM_GETSTATE: {
        const ButtonState& s = ButtonStates::Of(hwnd);
        // The check value combined with BST_PUSHED and BST_FOCUS.
        return s.check | (s.pushed ? BST_PUSHED : 0) | (s.focus ? BST_FOCUS : 0);
    }
    case BM_SETSTATE: setPushed(hwnd, wParam != 0); return 0;
    // Only the low 16 style bits, the button's own, are replaced; the window style bits above them
    // stay. A non-zero lParam asks for a repaint.
    case BM_SETSTYLE:
        ::SetWindowLongPtr(hwnd, GWL_STYLE, static_cast<LONG_PTR>((ctl::StyleOf(hwnd) & ~0xFFFFu) | (wParam & 0xFFFF)));
        if (lParam)
            ::InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case BM_GETIMAGE:
        return reinterpret_cast<LRESULT>(ButtonStates::Of(hwnd).image);
    case BM_SETIMAGE: {
        ButtonState& s = ButtonStates::Of(hwnd);
        // The previous image is handed back; the new one is stored with the type from wParam.
        HANDLE old = s.image;
        s.image = reinterpret_cast<HANDLE>(lParam);
        s.imageType = static_cast<UINT>(wParam);
        ::InvalidateRect(hwnd, nullptr, TRUE);
        return reinterpret_cast<LRESULT>(old);
    }
    case WM_NCDESTROY:
        // The state is dropped at the window's last message.
        ButtonStates::Forget(hwnd);
        break;
    // Repaints, and the default procedure still stores the new text.
    case WM_SETTEXT: ::InvalidateRect(hwnd, nullptr, TRUE); break;
    default: break;
    }
    return ctl::DefControlProc(hwnd, message, wParam, lParam);
}
