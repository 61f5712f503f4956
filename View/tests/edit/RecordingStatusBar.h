// The main frame's status bar as the views talk to it: the rectangles it is told to show in its
// position panes.
#pragma once

#include "platform/ui/ControlBar.h"

#include <vector>

class CRecordingStatusBar : public CStatusBar {
public:
    LRESULT OnPosition(WPARAM wParam, LPARAM lParam);
    std::vector<CRect> shown;
    DECLARE_MESSAGE_MAP()
};
