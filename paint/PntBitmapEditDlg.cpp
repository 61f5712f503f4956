/*
 * Runs the modal bitmap editor: a paint control, a vertical zoom slider with labels, and a tool
 * bar placed over a placeholder item. OnInitDialog subclasses the controls, prepares the picture
 * and zoom, registers flex-resize rules, and records the full and narrowest widths. Widening is
 * left to those rules. Below the full width, OnSize calls FitToWidth, which narrows the picture,
 * lets the tool bar wrap, and moves the right column left and down. Paint-control notifications
 * refresh the tool-bar buttons or the slider, and slider scrolls set the zoom.
 */
#include "paint/PntBitmapEditDlg.h"

#include "paint/PntTextFmtBar.h"
#include "platform/ui/ControlTypes.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CPntBitmapEditDlg, CPntDlg)

namespace {

// The slider runs from 10% to 600%, and a picture with either side under 50 pixels opens at 600%.
constexpr int kMinZoom = 10, kMaxZoom = 600, kSmallSide = 50;
constexpr int kZoomTics[] = {100, 200, 300, 400, 500};
// The editor narrows until its picture is this wide; the tool bar wraps into rows meanwhile.
constexpr int kNarrowestPaint = 200;
// What stays at the editor's right edge.
constexpr UINT kRightColumn[] = {IDOK, IDCANCEL, CPntBitmapEditDlg::IdSlider, CPntBitmapEditDlg::IdLabel10,
                                 CPntBitmapEditDlg::IdLabel100, CPntBitmapEditDlg::IdLabel600,
                                 CPntBitmapEditDlg::IdSizeGrip};

void MoveItem(CWnd* dialog, UINT id, const CRect& r)
{
    if (CWnd* item = dialog->GetDlgItem(id))
        item->MoveWindow(&r);
}

} // namespace

// Gives the item's rectangle in the dialog's client coordinates, or an empty rectangle at the
// origin when there is no such item.
CRect DlgItemRect(const CWnd* dialog, UINT id)
{
    CRect r(0, 0, 0, 0);
    if (CWnd* item = dialog->GetDlgItem(static_cast<int>(id))) {
        item->GetWindowRect(&r);
        dialog->ScreenToClient(&r);
    }
    return r;
}

void ShiftDlgItem(CWnd* dialog, UINT id, CPoint by)
{
    MoveItem(dialog, id, DlgItemRect(dialog, id) + by);
}

// With narrower at zero or below, the bar is laid out at the narrowed place width and given the
// height its rows need. It returns how much taller than the place those rows are: a 30-pixel place
// with 58 pixels of rows gives 28, and a bar that fits gives 0.
int FitPaintBar(CWnd* dialog, CPntToolBar& bar, int narrower)
{
    CRect place = DlgItemRect(dialog, CPntBitmapEditDlg::IdToolBarPlace);
    place.right += narrower;
    const CSize rows = bar.CalcDynamicLayout(place.Width(), CPntToolBar::LayoutHorizontal);
    bar.MoveWindow(place.left, place.top, place.Width(), rows.cy);
    bar.Invalidate();
    return std::max(0, int(rows.cy - place.Height()));
}

BOOL AttachPaintBars(CDialog* dialog, CPntCtrl& ctrl, CPntToolBar& bar)
{
    ctrl.SetTextInput(std::make_unique<CPntTextFmtBar>(&ctrl));
    if (!bar.Create(dialog, &ctrl, CPntToolBar::BitmapId, WS_CHILD | WS_VISIBLE | CBRS_TOOLTIPS))
        return FALSE;
    if (CWnd* place = dialog->GetDlgItem(CPntBitmapEditDlg::IdToolBarPlace)) {
        CRect r;
        place->GetWindowRect(&r);
        dialog->ScreenToClient(&r);
        // The first row shows whole below the gripper, however low the place is.
        CRect first;
        bar.GetItemRect(0, &first);
        r.bottom = std::max(r.bottom, r.top + bar.GetClientOffset().cy + first.bottom);
        // The bar takes its own ID so that lookups of IdToolBarPlace still find the place item,
        // which FitPaintBar measures.
        bar.SetDlgCtrlID(CPntBitmapEditDlg::IdToolBarPlace + 100);
        bar.MoveWindow(&r);
    }
    bar.UpdateButtons();
    return TRUE;
}

BOOL IsPaintStateNotify(const NMHDR* header)
{
    // Only the image, sampled-colour and mode notifications from the paint control count, and a
    // null header is refused.
    return header && header->idFrom == CPntBitmapEditDlg::IdPaint &&
           (header->code == CPntCtrl::ImageChangedCode() || header->code == CPntCtrl::ColourSampledCode() ||
            header->code == CPntCtrl::ModeChangedCode());
}

BEGIN_MESSAGE_MAP(CPntBitmapEditDlg, CPntDlg)
    ON_WM_VSCROLL()
    ON_WM_SIZE()
    ON_WM_GETMINMAXINFO()
    ON_MESSAGE(WM_KICKIDLE, OnKickIdle)
END_MESSAGE_MAP()

CPntBitmapEditDlg::CPntBitmapEditDlg(CWnd* parent)
    : CPntDlg(TemplateId, parent)
{
}

BOOL CPntBitmapEditDlg::OnInitDialog()
{
    m_Slider.SubclassDlgItem(IdSlider, this);
    CPntDlg::OnInitDialog();
    // Without a picture from the caller a new image is made; a failed subclass or new image closes
    // the dialog as cancelled.
    if (!m_Ctrl.SubclassDlgItem(IdPaint, this) || (!m_Ctrl.HasImage() && !m_Ctrl.NewImage(-1, -1, -1))) {
        EndDialog(IDCANCEL);
        return FALSE;
    }
    SetForegroundWindow();
    PlaceSlider();
    const CSize size = m_Ctrl.GetCanvas().GetSize();
    if (size.cx < kSmallSide || size.cy < kSmallSide)
        m_Ctrl.SetZoomPercent(kMaxZoom);
    m_Ctrl.SetMode(CPntCtrl::ModePencil);
    m_Ctrl.SetGrid(TRUE, kMaxZoom);
    m_Ctrl.EnableTransparency(TRUE);
    m_Ctrl.EnableCentring(TRUE);
    m_Ctrl.Refresh();
    AttachPaintBars(this, m_Ctrl, m_ToolBar);
    // PlaceSlider left the position at 100, so it is set here to the zoom chosen above.
    m_Slider.SetPos(m_Ctrl.GetZoomPercent());
    for (UINT id : kRightColumn)
        AddFlexControl(id, CFlexHorzConstraint::Move,
                       id == IdSizeGrip ? CFlexVertConstraint::Move : CFlexVertConstraint::Fixed);
    AddFlexControl(IdToolBarPlace, CFlexHorzConstraint::Stretch, CFlexVertConstraint::Fixed);
    AddFlexControl(IdPaint, CFlexHorzConstraint::Stretch, CFlexVertConstraint::Stretch);
    // The window may already stand at the size the user left it, narrower than its template.
    CRect window, client;
    GetWindowRect(&window);
    GetClientRect(&client);
    // Subtracting the frame width turns the minimum track width into a client width, the width
    // above which nothing shifts.
    m_nFullWidth = GetMinTrackSize().cx - (window.Width() - client.Width());
    // The narrowest window leaves the picture kNarrowestPaint wide: a 700 minimum with a 450-wide
    // picture gives 700 − 250 = 450.
    m_nNarrowest = GetMinTrackSize().cx - std::max(0, DlgItemRect(this, IdPaint).Width() - kNarrowestPaint);
    // This is set before the call below so that FitToWidth runs now and OnGetMinMaxInfo applies
    // m_nNarrowest from here on.
    m_bLaidOut = TRUE;
    OnSize(SIZE_RESTORED, client.Width(), client.Height());
    return TRUE;
}

// The "100%" label stands level with the slider's 100 tick.
void CPntBitmapEditDlg::PlaceSlider()
{
    m_Slider.SetRange(kMinZoom, kMaxZoom, TRUE);
    m_Slider.SetPos(100);
    m_Slider.ClearTics();
    for (int tic : kZoomTics)
        m_Slider.SetTic(tic);
    CWnd* label = GetDlgItem(IdLabel100);
    // This is the first tic, 100, in the slider's client coordinates; a negative value leaves the
    // label where it is.
    const int tic = m_Slider.GetTicPos(0);
    if (!label || tic < 0)
        return;
    CPoint at(0, tic);
    m_Slider.ClientToScreen(&at);
    ScreenToClient(&at);
    CRect r = DlgItemRect(this, IdLabel100);
    label->MoveWindow(r.left, at.y - r.Height() / 2, r.Width(), r.Height());
}

void CPntBitmapEditDlg::OnVScroll(UINT code, UINT pos, CScrollBar* bar)
{
    if (!bar || bar->GetSafeHwnd() != m_Slider.GetSafeHwnd()) {
        CPntDlg::OnVScroll(code, pos, bar);
        return;
    }
    // Ending a drag changes nothing, because the position was already applied while tracking.
    if (code == TB_ENDTRACK)
        return;
    if (code == TB_PAGEUP || code == TB_PAGEDOWN) {
        // Page keys step to the control's next zoom level instead of the slider's page size; a
        // step of 0 or less keeps the slider's own position.
        const int step = m_Ctrl.GetNextZoomStep(m_Ctrl.GetZoomPercent(), code == TB_PAGEDOWN);
        if (step > 0)
            m_Slider.SetPos(step);
    }
    m_Ctrl.SetZoomPercent(m_Slider.GetPos());
}

LRESULT CPntBitmapEditDlg::OnKickIdle(WPARAM, LPARAM)
{
    m_ToolBar.UpdateButtons();
    return 0;
}

BOOL CPntBitmapEditDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (IsPaintStateNotify(header)) {
        m_ToolBar.UpdateButtons();
        return TRUE;
    }
    if (header && header->idFrom == IdPaint && header->code == CPntCtrl::ZoomChangedCode()) {
        // Skipped while the slider has no window.
        if (m_Slider.GetSafeHwnd())
            m_Slider.SetPos(m_Ctrl.GetZoomPercent());
        return TRUE;
    }
    return CPntDlg::OnNotify(wParam, lParam, result);
}

void CPntBitmapEditDlg::OnSize(UINT type, int cx, int cy)
{
    CPntDlg::OnSize(type, cx, cy);
    // Skipped until OnInitDialog has recorded the widths, and while minimised.
    if (m_bLaidOut && type != SIZE_MINIMIZED && m_ToolBar.GetSafeHwnd())
        FitToWidth(cx);
}

void CPntBitmapEditDlg::OnGetMinMaxInfo(MINMAXINFO* info)
{
    CPntDlg::OnGetMinMaxInfo(info);
    // Lets the window shrink below the template's minimum, down to m_nNarrowest.
    if (m_bLaidOut)
        info->ptMinTrackSize.x = m_nNarrowest;
}

// The resize rules only widen; below the first width the right column moves in, the picture
// narrows and the tool bar wraps into rows that push the picture down.
void CPntBitmapEditDlg::FitToWidth(int cx)
{
    // This is zero at or above the full width; a full width of 600 and a cx of 500 give −100,
    // which moves the right column 100 pixels left.
    const int narrower = std::min(0, cx - m_nFullWidth);
    const int lower = FitPaintBar(this, m_ToolBar, narrower);
    for (UINT id : kRightColumn) {
        // The slider and its labels sit below the bar's row, so they drop by the extra bar height,
        // while the buttons and grip only move sideways.
        const bool underBar = id != IDOK && id != IDCANCEL && id != IdSizeGrip;
        ShiftDlgItem(this, id, CPoint(narrower, underBar ? lower : 0));
    }
    CRect paint = DlgItemRect(this, IdPaint);
    paint.right += narrower;
    paint.top += lower;
    MoveItem(this, IdPaint, paint);
}
