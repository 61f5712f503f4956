// The names a user reads for keys: "F5", "Del", "K".
#pragma once

#include "platform/core/String.h"
#include "platform/core/Types.h"

#include <string>

// The name of a virtual key without its modifiers.
CString VirtualKeyName(UINT vk);

// Whether the text of a menu item or a control marks the letter with '&' ("&Next" marks N, in
// either case); "&&" is an ampersand shown as it is.
bool MarksLetter(const std::string& text, int letter);
