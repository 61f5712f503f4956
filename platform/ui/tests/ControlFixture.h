// A top-level window whose procedure records or answers what controls send their parent.
#pragma once

#include "UiFixture.h"

#include <vector>

inline HWND MakeWatchingParent(const char* className, WNDPROC proc, std::vector<HWND>& windows, RECT r)
{
    WNDCLASS wc{};
    if (!GetClassInfo(nullptr, className, &wc)) {
        wc.lpfnWndProc = proc;
        wc.lpszClassName = className;
        RegisterClass(&wc);
    }
    HWND h = CreateWindowEx(0, className, "", WS_OVERLAPPED | WS_VISIBLE, r.left, r.top, r.right - r.left,
                            r.bottom - r.top, nullptr, nullptr, nullptr, nullptr);
    windows.push_back(h);
    return h;
}

// A scroll message sent to a list or text box, and the first row or line it shows afterwards.
struct ScrollStep {
    UINT message;
    WPARAM wParam;
    int first;
};
// A notch of the wheel towards the user, and away.
inline const WPARAM kWheelDown = MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA));
inline const WPARAM kWheelUp = MAKEWPARAM(0, WHEEL_DELTA);
