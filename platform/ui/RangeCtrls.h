// Sliders, spin buttons and progress bars.
#pragma once

#include "platform/ui/ControlTypes.h"
#include "platform/ui/Wnd.h"

// Slider wrapper: each accessor sends one trackbar message to the control's window and returns the
// reply as an int, so values always come from the window rather than from fields of this class.
class CSliderCtrl : public CWnd {
    DECLARE_DYNAMIC(CSliderCtrl)
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    int GetPos() const { return sendInt(TBM_GETPOS, 0, 0); }
    // Passes TRUE as the first message parameter, so a position change is sent with redraw
    // requested, unlike the range setters whose redraw flag defaults to FALSE.
    void SetPos(int pos) { sendInt(TBM_SETPOS, TRUE, pos); }
    int GetRangeMin() const { return sendInt(TBM_GETRANGEMIN, 0, 0); }
    int GetRangeMax() const { return sendInt(TBM_GETRANGEMAX, 0, 0); }
    // Each end is read with its own message, and both references are always overwritten.
    void GetRange(int& min, int& max) const { min = GetRangeMin(); max = GetRangeMax(); }
    void SetRange(int min, int max, BOOL redraw = FALSE);
    void SetRangeMin(int min, BOOL redraw = FALSE) { sendInt(TBM_SETRANGEMIN, static_cast<WPARAM>(redraw), min); }
    void SetRangeMax(int max, BOOL redraw = FALSE) { sendInt(TBM_SETRANGEMAX, static_cast<WPARAM>(redraw), max); }
    // The frequency travels in the first message parameter, while SetTic and the range ends use
    // the second.
    void SetTicFreq(int freq) { sendInt(TBM_SETTICFREQ, static_cast<WPARAM>(freq), 0); }
    BOOL SetTic(int at) { return sendInt(TBM_SETTIC, 0, at); }
    void ClearTics(BOOL redraw = FALSE) { sendInt(TBM_CLEARTICS, static_cast<WPARAM>(redraw), 0); }
    // Ticks count from the first one between the ends; -1 when there is no such tick.
    int GetTic(int index) const { return sendInt(TBM_GETTIC, static_cast<WPARAM>(index), 0); }
    int GetTicPos(int index) const { return sendInt(TBM_GETTICPOS, static_cast<WPARAM>(index), 0); }
    // The ticks with both ends; 0 for TBS_NOTICKS.
    UINT GetNumTics() const { return static_cast<UINT>(sendInt(TBM_GETNUMTICS, 0, 0)); }
    // The size setters return the control's reply to the message unchanged.
    int SetPageSize(int size) { return sendInt(TBM_SETPAGESIZE, 0, size); }
    int GetPageSize() const { return sendInt(TBM_GETPAGESIZE, 0, 0); }
    int SetLineSize(int size) { return sendInt(TBM_SETLINESIZE, 0, size); }
    int GetLineSize() const { return sendInt(TBM_GETLINESIZE, 0, 0); }
};

// Spin button wrapper that uses only the 32-bit up-down messages, so 16-bit range calls are
// widened rather than sent with a short-range message.
class CSpinButtonCtrl : public CWnd {
    DECLARE_DYNAMIC(CSpinButtonCtrl)
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // Both shorts are sign-extended to int: SetRange(-5, 100) sends lower -5 and upper 100 through
    // UDM_SETRANGE32.
    void SetRange(short lower, short upper) { SetRange32(lower, upper); }
    // The lower end goes in the first parameter, the upper end in the second.
    void SetRange32(int lower, int upper) { sendInt(UDM_SETRANGE32, static_cast<WPARAM>(lower), upper); }
    void GetRange32(int& lower, int& upper) const
    {
        // The control writes the ends through the two addresses passed as parameters, so both
        // references must be valid during the send; the reply is ignored.
        sendInt(UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower), reinterpret_cast<LPARAM>(&upper));
    }
    int SetPos(int pos) { return sendInt(UDM_SETPOS32, 0, pos); }
    int GetPos() const { return sendInt(UDM_GETPOS32, 0, 0); }
    // Aliases of SetPos and GetPos, which already use the 32-bit position messages.
    int SetPos32(int pos) { return SetPos(pos); }
    int GetPos32() const { return GetPos(); }
    CWnd* SetBuddy(CWnd* buddy);
    // Uses ::SendMessage rather than the int-returning helper so the reply keeps its full width
    // before it is cast to HWND and wrapped by CWnd::FromHandle.
    CWnd* GetBuddy() const { return CWnd::FromHandle(reinterpret_cast<HWND>(::SendMessage(m_hWnd, UDM_GETBUDDY, 0, 0))); }
};

// Progress bar wrapper; as with the others, each operation is a single message to the window.
class CProgressCtrl : public CWnd {
    DECLARE_DYNAMIC(CProgressCtrl)
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // Short ends are widened, so SetRange(0, 200) and SetRange32(0, 200) send the same
    // PBM_SETRANGE32 message.
    void SetRange(short lower, short upper) { SetRange32(lower, upper); }
    void SetRange32(int lower, int upper) { sendInt(PBM_SETRANGE32, static_cast<WPARAM>(lower), upper); }
    void GetRange(int& lower, int& upper) const;
    int SetPos(int pos) { return sendInt(PBM_SETPOS, static_cast<WPARAM>(pos), 0); }
    int GetPos() const { return sendInt(PBM_GETPOS, 0, 0); }
    // The delta goes in the first parameter, so a negative value is carried through the WPARAM
    // cast.
    int OffsetPos(int delta) { return sendInt(PBM_DELTAPOS, static_cast<WPARAM>(delta), 0); }
    int SetStep(int step) { return sendInt(PBM_SETSTEP, static_cast<WPARAM>(step), 0); }
    int StepIt() { return sendInt(PBM_STEPIT, 0, 0); }
};
