/*
 * Decides which key presses the focused control keeps from a frame's accelerators. A fixed table
 * maps keys to edit messages, matched only when the held modifiers equal an entry's exactly. The
 * focused window is asked through WM_GETDLGCODE, both whether it takes selections and whether it
 * claims this key, and IsAcceleratorKey joins these checks with the frame being enabled.
 */
#include "platform/ui/EditBoxKeys.h"

#include "platform/ui/ControlTypes.h"
#include "platform/ui/UiApi.h"

namespace {

enum Modifiers : unsigned { None = 0, Ctrl = 1, Shift = 2, Alt = 4 };

struct EditKey {
    WPARAM vk;
    unsigned modifiers;
    UINT message;
};

constexpr EditKey kEditKeys[] = {
    {'A', Ctrl, EM_SETSEL}, {'Z', Ctrl, WM_UNDO},         {'Y', Ctrl, EM_REDO},         {'C', Ctrl, WM_COPY},
    {'X', Ctrl, WM_CUT},    {'V', Ctrl, WM_PASTE},        {VK_INSERT, Ctrl, WM_COPY},
    {VK_INSERT, Shift, WM_PASTE}, {VK_DELETE, Shift, WM_CUT},
};

unsigned heldModifiers()
{
    // GetKeyState is negative while its key is held down.
    return (::GetKeyState(VK_CONTROL) < 0 ? Ctrl : None) | (::GetKeyState(VK_SHIFT) < 0 ? Shift : None) |
           (::GetKeyState(VK_MENU) < 0 ? Alt : None);
}

bool pressedInFocus(const MSG* msg)
{
    return (msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN) && msg->hwnd && msg->hwnd == ::GetFocus();
}

} // namespace

UINT EditBoxKeyMessage(WPARAM vk)
{
    const unsigned held = heldModifiers();
    for (const EditKey& key : kEditKeys)
        if (key.vk == vk && key.modifiers == held)
            return key.message;
    return 0;
}

bool IsEditBoxKey(const MSG* msg)
{
    if (!pressedInFocus(msg) || !(::SendMessage(msg->hwnd, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL))
        return false;
    return EditBoxKeyMessage(msg->wParam) != 0 || (msg->wParam == VK_DELETE && heldModifiers() == None);
}

const MSG* KeyOfDialogCode(LPARAM lParam)
{
    const auto* key = reinterpret_cast<const MSG*>(lParam);
    return key && (key->message == WM_KEYDOWN || key->message == WM_SYSKEYDOWN) ? key : nullptr;
}

bool FocusClaimsKey(const MSG* msg)
{
    if (!pressedInFocus(msg))
        return false;
    const auto asked = ::SendMessage(msg->hwnd, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg));
    // A control that wants every key gives the same answer to both queries, so only a claim made
    // for this key alone counts.
    return (asked & DLGC_WANTMESSAGE) && !(::SendMessage(msg->hwnd, WM_GETDLGCODE, 0, 0) & DLGC_WANTMESSAGE);
}

bool IsAcceleratorKey(HWND frame, const MSG* msg)
{
    // WM_KEYDOWN through WM_SYSCHAR takes in key-up and character messages too, system ones
    // included.
    return msg->message >= WM_KEYDOWN && msg->message <= WM_SYSCHAR && ::IsWindowEnabled(frame) &&
           !IsEditBoxKey(msg) && !FocusClaimsKey(msg);
}

UINT PressedKeyCommand(std::span<const KeyCommand> keys, WPARAM vk)
{
    const unsigned held = heldModifiers();
    for (const KeyCommand& key : keys)
        if (key.vk == vk && held == (key.ctrl ? Ctrl : None))
            return key.command;
    return 0;
}
