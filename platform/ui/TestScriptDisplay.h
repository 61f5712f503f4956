// Input a script sends through the X server itself, as a user's mouse, keyboard and window
// manager deliver it, at the screen places of the real windows. Each call waits until the
// server has taken the input (at most a few seconds) and names what failed in `error`.
#pragma once

#include "platform/ui/UiTypes.h"

#include <string>

namespace UiScriptDisplay {

// The pointer moves to the window's client point; `clicks` presses and releases of `button`
// (1 left, 2 middle, 3 right) follow there.
bool Click(HWND window, POINT client, int button, int clicks, std::string& error);

// The left button pressed at the window's client point `from`, the pointer moved to `to` on
// the way there, and released.
bool Drag(HWND window, POINT from, POINT to, std::string& error);

// A key (VK_*) pressed and released with the modifiers held.
bool Key(int vk, bool ctrl, bool shift, bool alt, std::string& error);

// The text typed key by key.
bool Type(const std::string& text, std::string& error);

// The window manager activates the window's top-level window, restoring it when minimised.
bool Activate(HWND window, std::string& error);

// A window of another program is shown and activated: ours all lose the focus.
bool ActivateOther(std::string& error);

// The window manager minimises the window's top-level window.
bool Minimize(HWND window, std::string& error);

} // namespace UiScriptDisplay
