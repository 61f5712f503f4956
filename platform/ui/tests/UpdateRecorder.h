// Records what an update handler did to its item.
#pragma once

#include "platform/ui/CmdUI.h"

class UpdateRecorder : public CCmdUI {
public:
    void Enable(BOOL on) override { enabled = on; }
    void SetCheck(int check) override { checked = check; }
    int enabled = -1;
    int checked = -1;
};
