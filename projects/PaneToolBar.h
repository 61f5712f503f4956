// The command bar across the top of a docking pane's window.
#pragma once

#include "platform/core/Types.h"

class CWnd;
class CXTPToolBar;

// Docks `bar` at the top of `pane` and loads its buttons from `resource`. The pictures are the
// frame's (the pane's parent at creation), and so is the route of the buttons' commands.
BOOL CreatePaneToolBar(CXTPToolBar& bar, CWnd* pane, UINT id, UINT resource);
