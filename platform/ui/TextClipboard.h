// Plain text on the desktop's clipboard, as edit boxes copy and paste it, so it moves to and
// from other programs. Without a display the text stays inside the process.
#pragma once

#include <string>

std::string GetClipboardText();
void SetClipboardText(const std::string& text);
