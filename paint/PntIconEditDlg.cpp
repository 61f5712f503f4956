/*
 * Edits an icon in a paint control, with an owner-drawn preview beside it that shows the icon at
 * its own size inside a black frame drawn on the dialog. OnInitDialog fixes zoom, tool and grid,
 * makes the paint area and the preview square, attaches the tool bar and registers how each item
 * follows resizing. Paint-state notifications and idle time keep the bar's buttons current, and
 * each size change lays the bar's rows out again.
 */
#include "paint/PntIconEditDlg.h"

#include "paint/PntBitmapEditDlg.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/SysColors.h"

IMPLEMENT_DYNAMIC(CPntIconEditDlg, CPntDlg)

namespace {

constexpr int kIconSide = 32;
constexpr int kFrame = 1;

} // namespace

BEGIN_MESSAGE_MAP(CPntIconEditDlg, CPntDlg)
    ON_WM_PAINT()
    ON_WM_DRAWITEM()
    ON_WM_SIZE()
    ON_MESSAGE(WM_KICKIDLE, OnKickIdle)
END_MESSAGE_MAP()

CPntIconEditDlg::CPntIconEditDlg(CWnd* parent)
    : CPntDlg(TemplateId, parent)
{
    m_Ctrl.EnableTransparency(TRUE);
}

BOOL CPntIconEditDlg::SetIcon(const CDib* image, const CDib* mask)
{
    if (!m_Ctrl.SetImage(image) || !m_Ctrl.HasImage())
        return FALSE;
    CDIBSection& canvas = m_Ctrl.GetCanvas();
    // A canvas without a colour table is converted at the same width and height before the mask is
    // applied; if that conversion fails, so does SetIcon.
    if (!canvas.GetColorTableSize() && !canvas.Convert(canvas.GetWidth(), canvas.GetHeight(), 1, 8, nullptr))
        return FALSE;
    // Only a result of exactly 1 from ApplyMask counts as success.
    return m_Ctrl.ApplyMask(mask) == 1;
}

void CPntIconEditDlg::SquareWindow(UINT id, int side)
{
    if (CWnd* item = GetDlgItem(static_cast<int>(id))) {
        const CRect r = DlgItemRect(this, id);
        item->MoveWindow(r.left, r.top, side, side);
    }
}

BOOL CPntIconEditDlg::OnInitDialog()
{
    CPntDlg::OnInitDialog();
    // Without the paint control there is nothing to edit, so the dialog ends as cancelled.
    if (!m_Ctrl.SubclassDlgItem(CPntBitmapEditDlg::IdPaint, this)) {
        EndDialog(IDCANCEL);
        return FALSE;
    }
    m_Ctrl.SetZoomPercent(IconZoom);
    // Side of the paint area: 32 * 700 / 100 = 224 pixels of picture, plus 10, 2 for the frame and
    // 2 more, giving 238.
    SquareWindow(CPntBitmapEditDlg::IdPaint, kIconSide * IconZoom / 100 + 2 * 5 + 2 * kFrame + 2);
    m_Ctrl.SetMode(CPntCtrl::ModePencil);
    m_Ctrl.SetGrid(TRUE, 600);
    m_Ctrl.EnableCentring(TRUE);
    AttachPaintBars(this, m_Ctrl, m_ToolBar);
    // The preview is 2 + 32 - 1 = 33 pixels square.
    SquareWindow(IdPreview, 2 * kFrame + kIconSide - 1);
    // The preview window draws the icon itself; the dialog below it would be covered.
    if (CWnd* preview = GetDlgItem(IdPreview))
        preview->ModifyStyle(SS_TYPEMASK, SS_OWNERDRAW);
    m_Ctrl.Refresh();
    for (UINT id : {UINT(IDOK), UINT(IDCANCEL), IdPreview})
        AddFlexControl(id, CFlexHorzConstraint::Move, CFlexVertConstraint::Fixed);
    AddFlexControl(CPntBitmapEditDlg::IdSizeGrip, CFlexHorzConstraint::Move, CFlexVertConstraint::Move);
    AddFlexControl(CPntBitmapEditDlg::IdToolBarPlace, CFlexHorzConstraint::Stretch, CFlexVertConstraint::Fixed);
    AddFlexControl(CPntBitmapEditDlg::IdPaint, CFlexHorzConstraint::Stretch, CFlexVertConstraint::Stretch);
    // The flag is set before the direct OnSize call so that call passes its guard and fits the
    // tool bar's rows to the starting size.
    m_bLaidOut = TRUE;
    CRect client;
    GetClientRect(&client);
    OnSize(SIZE_RESTORED, client.Width(), client.Height());
    return TRUE;
}

LRESULT CPntIconEditDlg::OnKickIdle(WPARAM, LPARAM)
{
    m_ToolBar.UpdateButtons();
    return 0;
}

BOOL CPntIconEditDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // A change of paint state refreshes the buttons, the dialog's frame and the preview without
    // erasing, and is reported handled so the base class never sees it.
    if (IsPaintStateNotify(reinterpret_cast<const NMHDR*>(lParam))) {
        m_ToolBar.UpdateButtons();
        Invalidate(FALSE);
        if (CWnd* preview = GetDlgItem(IdPreview))
            preview->Invalidate(FALSE);
        return TRUE;
    }
    return CPntDlg::OnNotify(wParam, lParam, result);
}

// The black frame lies on the dialog, 2 pixels outside the preview window.
void CPntIconEditDlg::OnPaint()
{
    CPaintDC dc(this);
    CRect frame = DlgItemRect(this, IdPreview);
    if (frame.IsRectEmpty())
        return;
    // Example: a preview at (10,10)-(43,43) gets its frame at (8,8)-(45,45).
    frame.InflateRect(2, 2);
    CBrush black(RGB(0, 0, 0));
    dc.FrameRect(frame, &black);
}

void CPntIconEditDlg::OnDrawItem(int id, LPDRAWITEMSTRUCT item)
{
    if (id != static_cast<int>(IdPreview)) {
        CPntDlg::OnDrawItem(id, item);
        return;
    }
    PaintPreview(*CDC::FromHandle(item->hDC), CRect(item->rcItem));
}

// The icon at its own size, the transparent colour left out.
void CPntIconEditDlg::PaintPreview(CDC& dc, const CRect& r)
{
    dc.FillSolidRect(r, ::GetSysColor(COLOR_BTNFACE));
    if (!m_Ctrl.HasImage())
        return;
    CDIBSection& canvas = m_Ctrl.GetCanvas();
    const COLORREF transparent = m_Ctrl.GetTransparencyColour();
    // Transparent drawing needs both the switch on and a colour chosen; NoColour means none.
    if (m_Ctrl.IsTransparencyOn() && transparent != CPntCtrl::NoColour)
        canvas.StretchTransparent(&dc, r.left, r.top, r.Width(), r.Height(), transparent);
    else
        canvas.Stretch(&dc, r.left, r.top, r.Width(), r.Height());
}

// Every row of the tool bar shows: rows beyond the placeholder push the picture and the
// preview down.
void CPntIconEditDlg::OnSize(UINT type, int cx, int cy)
{
    CPntDlg::OnSize(type, cx, cy);
    // Nothing is laid out before initialisation has registered the items, while minimised, or
    // before the tool bar exists.
    if (!m_bLaidOut || type == SIZE_MINIMIZED || !m_ToolBar.GetSafeHwnd())
        return;
    const int lower = FitPaintBar(this, m_ToolBar, 0);
    for (UINT id : {CPntBitmapEditDlg::IdPaint, IdPreview})
        ShiftDlgItem(this, id, CPoint(0, lower));
    Invalidate();
}
