// Keys that the focused control acts on itself: an edit box's select all, undo, clipboard keys
// and Delete, and the keys a control claims. Frames keep them from their accelerators, so they
// act on the control instead of the document.
#pragma once

#include "platform/ui/UiTypes.h"

#include <span>

// Asks an edit box to bring back what its last undo took back, and whether it can.
constexpr UINT EM_REDO = 0x0454, EM_CANREDO = 0x0455;

// The edit message that a key, with the modifier keys now held, stands for in an edit box:
// EM_SETSEL (select all), WM_UNDO, EM_REDO, WM_COPY, WM_CUT or WM_PASTE; 0 for none.
UINT EditBoxKeyMessage(WPARAM vk);
// A key press for the focused edit box: one of those keys, or a plain Delete.
bool IsEditBoxKey(const MSG* msg);

// The key press WM_GETDLGCODE's lParam carries (the message being routed); null for none.
const MSG* KeyOfDialogCode(LPARAM lParam);
// The focused control claims this key press: it answers WM_GETDLGCODE with DLGC_WANTMESSAGE
// for this key, not for every key. A blanket DLGC_WANTALLKEYS is about a dialog's keys only.
bool FocusClaimsKey(const MSG* msg);
// A key press the accelerators of `frame` may take: not one the focused control keeps, nor one
// typed while a modal window runs over the frame (the frame is disabled then).
bool IsAcceleratorKey(HWND frame, const MSG* msg);

// A control's own shortcut: the key, whether Ctrl is held with it, and the command it gives.
struct KeyCommand {
    WPARAM vk;
    bool ctrl;
    UINT command;
};
// The command of the shortcut pressed now, with exactly its modifiers; 0 for none.
UINT PressedKeyCommand(std::span<const KeyCommand> keys, WPARAM vk);
