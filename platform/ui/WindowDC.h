// Private: device contexts over the back buffers of windows.
#pragma once

#include "platform/ui/WindowTable.h"

namespace ui {

// A DC drawing into w's client area (or whole window), clipped to the visible part and,
// when given, to clip (client coordinates).
HDC CreateWindowDC(Window* w, const QRegion& clip, bool wholeWindow);
// The same, for a DC kept beyond a paint (a client DC, a tracking loop's): what it draws reaches
// the display the next time the program looks for input, not only when it is released.
HDC OpenWindowDC(Window* w, bool wholeWindow);
HDC CreateScreenDC();
// The display is given what the DC drew and has not shown yet.
void ReleaseWindowDC(HDC dc);
// Gives the display what the open window DCs drew since last time: the band a tracking loop
// draws shows while the button is held. Nothing drawn, nothing sent.
void ShowWindowDcDrawing();
COLORREF BrushColour(HBRUSH brush);
void FillClientBackground(Window* w, const QRegion& clientArea);

} // namespace ui

class CDC;

namespace ui {

// Sets a view's mapping on a drawing context: mode, extents (scale-to-fit) and viewport
// origin (the negated scroll position).
void PrepareViewDC(CDC* dc, int mapMode, SIZE windowExt, SIZE viewportExt, POINT viewportOrg);

} // namespace ui
