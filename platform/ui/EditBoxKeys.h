// Keys that a focused edit box acts on itself (select all, undo, the clipboard keys, Delete):
// frames keep them from their accelerators, so they edit the text instead of the document.
#pragma once

#include "platform/ui/UiTypes.h"

// The edit message that a key, with the modifier keys now held, stands for in an edit box:
// EM_SETSEL (select all), WM_UNDO, WM_COPY, WM_CUT or WM_PASTE; 0 for none.
UINT EditBoxKeyMessage(WPARAM vk);
// A key press for the focused edit box: one of those keys, or a plain Delete.
bool IsEditBoxKey(const MSG* msg);
