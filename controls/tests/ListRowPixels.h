// What a row of an owner-drawn list shows on screen, counted by colour: inside the row and on
// its edge, where the current row's focus frame lies.
#pragma once

#include "platform/ui/ListBox.h"
#include "platform/ui/TestHook.h"

struct RowPixels {
    int inside = 0; // pixels of the colour one pixel or more in from the row's edges
    int edge = 0;   // pixels of the colour on the row's outermost ring
    int edgeSize = 0;
};

inline RowPixels CountRowPixels(CListBox& list, int row, COLORREF colour)
{
    RowPixels counted;
    CRect rect;
    list.GetItemRect(row, &rect);
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x) {
            const bool onEdge = x == rect.left || x == rect.right - 1 || y == rect.top || y == rect.bottom - 1;
            const int match = UiTestHook::PixelAt(list.m_hWnd, POINT{x, y}) == colour;
            (onEdge ? counted.edge : counted.inside) += match;
            counted.edgeSize += onEdge;
        }
    return counted;
}

// Shows the list's window and draws it afresh, as the user sees it.
inline void DrawShown(CWnd& dialog, CListBox& list)
{
    dialog.ShowWindow(SW_SHOW);
    list.Invalidate();
    list.UpdateWindow();
}
