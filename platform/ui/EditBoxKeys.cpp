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
    {'A', Ctrl, EM_SETSEL}, {'Z', Ctrl, WM_UNDO},         {'C', Ctrl, WM_COPY},
    {'X', Ctrl, WM_CUT},    {'V', Ctrl, WM_PASTE},        {VK_INSERT, Ctrl, WM_COPY},
    {VK_INSERT, Shift, WM_PASTE}, {VK_DELETE, Shift, WM_CUT},
};

unsigned heldModifiers()
{
    return (::GetKeyState(VK_CONTROL) < 0 ? Ctrl : None) | (::GetKeyState(VK_SHIFT) < 0 ? Shift : None) |
           (::GetKeyState(VK_MENU) < 0 ? Alt : None);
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
    if (msg->message != WM_KEYDOWN || !msg->hwnd || msg->hwnd != ::GetFocus() ||
        !(::SendMessage(msg->hwnd, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL))
        return false;
    return EditBoxKeyMessage(msg->wParam) != 0 || (msg->wParam == VK_DELETE && heldModifiers() == None);
}
