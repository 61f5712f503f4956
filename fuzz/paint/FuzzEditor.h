// The bitmap editor's control in a window of its own, made once for the life of the process.
#pragma once

#include "paint/PntCtrl.h"

#include <QApplication>

#include <cstdlib>

inline CPntCtrl& FuzzEditor()
{
    static int argc = 1;
    static char name[] = "vantrel";
    static char* argv[] = {name, nullptr};
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    new QApplication(argc, argv);
    // Kept for the life of the process.
    static auto* parent = new CWnd;
    static auto* ctrl = new CPntCtrl;
    if (!parent->CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, RECT{0, 0, 200, 200}, nullptr, 0) ||
        !ctrl->Create(CPntCtrl::ClassName, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 180, 180), parent, 1))
        std::abort();
    return *ctrl;
}
