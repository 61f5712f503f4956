/*
 * Keeps every rectangle the frame sends with the tool-or-units message and wParam 1, so tests can
 * read what the position panes showed.
 */
#include "RecordingStatusBar.h"

#include "View/HyperFrame.h"

LRESULT CRecordingStatusBar::OnPosition(WPARAM wParam, LPARAM lParam)
{
    if (wParam == 1 && lParam)
        shown.push_back(*reinterpret_cast<const RECT*>(lParam));
    return 0;
}

BEGIN_MESSAGE_MAP(CRecordingStatusBar, CStatusBar)
    ON_MESSAGE(CHyperFrame::WM_TOOL_OR_UNITS, OnPosition)
END_MESSAGE_MAP()
