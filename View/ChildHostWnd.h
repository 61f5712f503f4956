// Host windows that keep one child window filling their client area: the main frame shows
// the selection's property window in one; a form shown as a window of its own is another.
#pragma once

#include "platform/ole/OleVariant.h"
#include "platform/ui/Wnd.h"

class CChildHostWnd : public CWnd {
public:
    CChildHostWnd() = default;
    ~CChildHostWnd() override;

    // Takes the child (owned from now on) and redraws the host with it.
    void SetChild(CWnd* child);
    CWnd* GetChild() const { return m_child; }

protected:
    void OnSize(UINT type, int cx, int cy);
    void OnWindowPosChanged(WINDOWPOS* pos);

    CWnd* m_child = nullptr;

    DECLARE_MESSAGE_MAP()
};

// A form shown as a window of its own: the window holds the form's run view as its child and
// keeps what the form closed with: a result code and the page's Tag value.
class CHyperRunView;

class CFormHostWnd : public CWnd {
public:
    // wParam: the result code; a non-zero lParam also closes the window.
    static constexpr UINT WM_FORM_RESULT = 0x8218;

    CFormHostWnd() = default;

    void SetView(CHyperRunView* view) { m_view = view; }
    CHyperRunView* GetView() const { return m_view; }
    WPARAM GetResultCode() const { return m_resultCode; }
    const COleVariant& GetResult() const { return m_result; }

protected:
    void OnSize(UINT type, int cx, int cy);
    void OnClose();
    LRESULT OnFormResult(WPARAM code, LPARAM close);

    CHyperRunView* m_view = nullptr;
    WPARAM m_resultCode = 0;
    COleVariant m_result;

    DECLARE_MESSAGE_MAP()
};
