// MDI frames: a main frame whose client window holds child frames, one of them active.
// Commands go to the active child frame first.
#pragma once

#include "platform/ui/FrameWnd.h"

#include <vector>

class CMDIChildWnd;

// The window menu lists the first nine document windows under these ids; the tenth id opens
// the list of them all.
constexpr UINT AFX_IDM_FIRST_MDICHILD = 0xFF00, AFX_IDM_MORE_MDICHILDREN = AFX_IDM_FIRST_MDICHILD + 9;
constexpr int kMdiWindowsListed = 9;

class CMDIFrameWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CMDIFrameWnd)
public:
    HWND m_hWndMDIClient = nullptr;

    virtual BOOL CreateClient(LPCREATESTRUCT cs, CMenu* windowMenu);
    CMDIChildWnd* MDIGetActive(BOOL* maximized = nullptr) const;
    void MDIActivate(CWnd* activate);
    void MDIMaximize(CWnd* wnd);
    void MDIRestore(CWnd* wnd);
    void MDINext();
    void MDIPrev();
    // The document windows in the order they were opened.
    std::vector<HWND> GetDocumentWindows() const;
    // The window menu's document items: "&1 <title>" ... for the first nine, the active one
    // first in `active`, and "More Windows..." (the last entry) when there are more.
    std::vector<CString> GetWindowListCaptions() const;
    void MDICascade();
    void MDITile(int how = 0);
    CMenu* MDISetMenu(CMenu* frameMenu, CMenu* windowMenu);
    // A document window became active (its type's menu and menu resource) or inactive (null,
    // 0): the frame shows that menu, or its own.
    virtual void OnActiveDocumentMenu(HMENU menu, UINT menuId);

    BOOL OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context) override;
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;
    CFrameWnd* GetActiveFrame() override;
    void OnUpdateFrameTitle(BOOL addToTitle) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    void OnWindowNew();
    BOOL OnMDIWindowCmd(UINT id);
    void OnUpdateMDIWindowCmd(CCmdUI* cmdUI);
    BOOL OnWindowListCmd(UINT id);
    void OnUpdateWindowList(CCmdUI* cmdUI);

protected:
    // Ctrl+F6 and Ctrl+Tab step to the next document window, with Shift to the one before;
    // only keys meant for the frame's own windows count.
    BOOL TranslateDocumentKeys(const MSG* msg);

    DECLARE_MESSAGE_MAP()
};

// The window class of the MDI client.
extern const char* const MDIClientClass;
