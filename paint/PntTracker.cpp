/*
 * Tracks the paint control's selection in client pixels and hands back a rectangle in whole image
 * pixels. The constructor records the selection at the start, snaps the click to an image pixel
 * and picks the hit. Track or TrackRubberBand then runs the base loop. During the loop, AdjustRect
 * snaps the dragged rectangle to the pixel grid, keeps the cursor near the image and pushes each
 * new rectangle to the control as a live selection. Finish puts the starting selection back and
 * converts the result. DrawTrackerRect draws the drag frame at a width that grows with zoom, and
 * Draw paints the resting outline and handles.
 */
#include "paint/PntTracker.h"

#include "paint/PntCtrl.h"
#include "platform/gdi/Dc.h"

#include <algorithm>

namespace {

constexpr COLORREF kOutline = 0x02FF0000;

// Which edges a handle moves: left, top, right, bottom.
struct Edges {
    bool left, top, right, bottom;
};
// Indexed by the base tracker's handle hit codes, from hitTopLeft to hitLeft; index 1 (top right)
// moves the top and right edges and keeps the left and bottom.
constexpr Edges kHandleEdges[8] = {{true, true, false, false}, {false, true, true, false}, {false, false, true, true},
                                   {true, false, false, true},  {false, true, false, false}, {false, false, true, false},
                                   {false, false, false, true}, {true, false, false, false}};

} // namespace

CPntTracker::CPntTracker(CPntCtrl* ctrl, CPoint client)
    : m_pCtrl(ctrl)
    , m_rcStart(ctrl->GetSelection())
    , m_rcImage(0, 0, ctrl->GetCanvas().GetWidth(), ctrl->GetCanvas().GetHeight())
{
    m_nStyle = Style;
    m_sizeMin = CSize(1, 1);
    m_nHandleSize = 5;
    m_rect = ctrl->ImageToClient(m_rcStart);
    m_rcClient = m_rect;
    // The round trip through image pixels moves the click onto its pixel's corner, so the hit test
    // and the drag start on the grid.
    m_ptClick = ctrl->ImageToClient(ctrl->ClientToImage(client));
    m_nHit = HitTest(m_ptClick);
    // A middle hit on a selection that covers the whole image is dropped, and so is every hit
    // while the control is moving a piece.
    if ((m_nHit == hitMiddle && m_rcStart == m_rcImage) || ctrl->IsMovingPiece())
        m_nHit = hitNothing;
}

BOOL CPntTracker::Track(BOOL invert)
{
    m_bInvert = invert;
    return Finish(CRectTracker::Track(m_pCtrl, m_ptClick, invert));
}

BOOL CPntTracker::TrackRubberBand(BOOL invert)
{
    m_bInvert = invert;
    // Inversion is always allowed for the rubber band, whatever the caller passed.
    return Finish(CRectTracker::TrackRubberBand(m_pCtrl, m_ptClick, TRUE));
}

BOOL CPntTracker::Finish(BOOL tracked)
{
    // The loop showed live rectangles through AdjustRect; the control gets its starting selection
    // back, and the caller reads the outcome from GetImageRect.
    m_pCtrl->SetSelectionRect(m_rcStart, FALSE);
    if (!tracked) {
        m_rect = m_rcImage;
        return FALSE;
    }
    CRect image = ImageRectFrom(m_rect);
    image.NormalizeRect();
    // A failed loop or an empty result both fall back to the whole image.
    m_rect = image.IsRectEmpty() ? m_rcImage : image;
    return TRUE;
}

CRect CPntTracker::ImageRectFrom(const CRect& client) const
{
    const CPoint topLeft = m_pCtrl->ClientToImage(client.TopLeft());
    const CPoint bottomRight = m_pCtrl->ClientToImage(client.BottomRight());
    if (m_nHit == hitMiddle)
        return CRect(topLeft, m_rcStart.Size());
    CRect r(topLeft, bottomRight);
    if (m_nHit >= hitTopLeft && m_nHit <= hitLeft) {
        const Edges& e = kHandleEdges[m_nHit];
        // Edges the handle does not move come from the starting selection, so rounding in
        // ClientToImage cannot shift them. With a start of (2,2,5,5) and the right handle dragged
        // to image x 10 on an 8-pixel-wide image, this gives (2,2,10,5), and the clamp makes it
        // (2,2,8,5).
        r = CRect(e.left ? r.left : m_rcStart.left, e.top ? r.top : m_rcStart.top,
                  e.right ? r.right : m_rcStart.right, e.bottom ? r.bottom : m_rcStart.bottom);
    }
    r.left = std::clamp<LONG>(r.left, m_rcImage.left, m_rcImage.right);
    r.right = std::clamp<LONG>(r.right, m_rcImage.left, m_rcImage.right);
    r.top = std::clamp<LONG>(r.top, m_rcImage.top, m_rcImage.bottom);
    r.bottom = std::clamp<LONG>(r.bottom, m_rcImage.top, m_rcImage.bottom);
    return r;
}

void CPntTracker::AdjustRect(int handle, LPRECT rect)
{
    if (m_pCtrl->HasImage() && !m_rcImage.IsRectEmpty()) {
        // Both corners are snapped to image-pixel corners in client coordinates, so the frame only
        // ever covers whole pixels.
        CRect snapped(m_pCtrl->ImageToClient(m_pCtrl->ClientToImage(CPoint(rect->left, rect->top))),
                      m_pCtrl->ImageToClient(m_pCtrl->ClientToImage(CPoint(rect->right, rect->bottom))));
        *rect = snapped;
        CRect bounds = m_pCtrl->ImageToClient(m_rcImage);
        // The cursor may stray 5 client pixels past the image before it is pulled back inside this
        // border.
        bounds.InflateRect(5, 5);
        m_pCtrl->ClientToScreen(&bounds);
        POINT cursor{};
        if (::GetCursorPos(&cursor) && !bounds.PtInRect(cursor))
            ::SetCursorPos(std::clamp<LONG>(cursor.x, bounds.left, bounds.right - 1),
                           std::clamp<LONG>(cursor.y, bounds.top, bounds.bottom - 1));
        // The control's selection is updated only when the snapped rectangle changes, not on every
        // mouse move within one pixel.
        if (snapped != m_rcClient) {
            m_rcClient = snapped;
            m_pCtrl->SetSelectionRect(ImageRectFrom(snapped), TRUE);
        }
    }
    CRectTracker::AdjustRect(handle, rect);
}

void CPntTracker::DrawTrackerRect(LPCRECT rect, CWnd* clipTo, CDC* dc, CWnd* wnd)
{
    if (m_pCtrl->GetMode() == CPntCtrl::ModePasted || !dc)
        return;
    CRect r = *rect;
    r.NormalizeRect();
    const int zoom = static_cast<int>(m_pCtrl->GetZoomPercent() / 100);
    // The frame is as thick as one image pixel on screen, with a minimum of 2: at 400 % it is 4
    // pixels, at 100 % it is 2.
    const int border = zoom > 2 ? zoom : 2;
    const CSize size = m_bFinalErase ? CSize(0, 0) : CSize(border, border);
    if (clipTo && wnd) {
        wnd->ClientToScreen(&r);
        clipTo->ScreenToClient(&r);
    }
    // DrawDragRect erases the last frame and draws the new one; the final erase passes size 0, so
    // it only erases.
    if (m_bFinalErase || !m_bErase)
        dc->DrawDragRect(r, size, m_rectLast, m_sizeLast);
    m_rectLast = r;
    m_sizeLast = size;
}

void CPntTracker::Draw(CDC* dc) const
{
    const int saved = dc->SaveDC();
    // Resetting the mapping and origins makes the client-pixel rectangle draw as it stands.
    dc->SetMapMode(MM_TEXT);
    dc->SetViewportOrg(0, 0);
    dc->SetWindowOrg(0, 0);
    CRect r = m_rect;
    r.NormalizeRect();
    // Inflating by one puts the dotted line just outside the selected pixels.
    r.InflateRect(1, 1);
    CPen dotted(PS_DOT, 0, kOutline);
    dc->SelectObject(&dotted);
    dc->SelectStockObject(NULL_BRUSH);
    dc->Rectangle(r);
    // With the Style set in the constructor, the handles are drawn; each bit of the mask enables
    // one of the eight handle indices.
    if (m_nStyle & (resizeInside | resizeOutside)) {
        CPen white(PS_SOLID, 0, RGB(255, 255, 255));
        CBrush black(RGB(0, 0, 0));
        dc->SelectObject(&white);
        dc->SelectObject(&black);
        const UINT mask = GetHandleMask();
        for (int i = 0; i < 8; ++i) {
            if (!(mask & (1u << i)))
                continue;
            CRect handle;
            GetHandleRect(i, &handle);
            dc->Rectangle(handle);
        }
    }
    dc->RestoreDC(saved);
}
