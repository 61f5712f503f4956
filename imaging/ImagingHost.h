// What the picture classes ask of the program above them. The shell's services answer once
// installed; until then the plain defaults below do.
#pragma once

#include "platform/core/String.h"

class CImagingHost {
public:
    virtual ~CImagingHost() = default;

    // The folder of the program's bitmaps; empty without a shell.
    virtual CString GetBitmapFolder() const { return CString(); }
    // The main window's status-bar progress: one step further, and hidden again at the end.
    virtual void StepProgress() { }
    virtual void EndProgress() { }
};

CImagingHost& GetImagingHost();
// Installs the host (not owned); NULL puts the defaults back.
void SetImagingHost(CImagingHost* host);
