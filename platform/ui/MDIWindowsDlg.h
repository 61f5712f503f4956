// The list of every document window, for a window menu too short to name them all: the one
// chosen (by OK or a double click) becomes active.
#pragma once

#include "platform/ui/Dialog.h"
#include "platform/ui/ListBox.h"

#include <vector>

class CMDIWindowsDlg : public CDialog {
public:
    enum : UINT { kWindowList = 100 };

    CMDIWindowsDlg(std::vector<HWND> windows, CWnd* parent);
    static DialogTemplate Template();
    // The window chosen; null when none was.
    HWND GetChosen() const { return m_chosen; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    std::vector<HWND> m_windows;
    CListBox m_list;
    HWND m_chosen = nullptr;
};
