// Drawing the stroke object: its strokes mapped onto its rectangle at the view's pen sizes,
// and the upkeep of the group it belongs to.
#include "objects/kinds/StrokeOb.h"

#include "objects/GroupInfo.h"
#include "objects/ObjectHost.h"
#include "platform/core/Exception.h"
#include "platform/gdi/Dc.h"
#include "platform/ui/UiApi.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <utility>

RECT CStrokeOb::InkRectOnDevice(const RECT& device, HDC dc) const
{
    RECT ink = device;
    m_renderer.PixelToInkSpace(dc, ink);
    return ink;
}

void CStrokeOb::UpdateLayout(int recalc, BOOL hint)
{
    CRect rect;
    GetRect(&rect, nullptr);
    GetHost()->LogicalToDevice(reinterpret_cast<POINT*>(&rect.left), 2);
    GetHost()->InvalidateDevice(rect, TRUE);
    CHyperOb::UpdateLayout(recalc, hint);
}

std::optional<std::pair<double, double>> CStrokeOb::StretchOnto(const RECT& box, const RECT& target)
{
    const double across = box.right > box.left ? double(target.right - target.left) / (box.right - box.left) : 1.0;
    const double down = box.bottom > box.top ? double(target.bottom - target.top) / (box.bottom - box.top) : 1.0;
    if (across <= 0 || down <= 0)
        return std::nullopt;
    return std::pair(across, down);
}

BOOL CStrokeOb::AddStrokesToView(InkDisp& target)
{
    if (!m_ink)
        return FALSE;
    ApplyPenSizeZoom(GetHost()->GetZoomPercent());
    CRect device;
    GetRect(&device, nullptr);
    GetHost()->LogicalToDevice(reinterpret_cast<POINT*>(&device.left), 2);
    const InkStrokes strokes = m_ink->Strokes();
    const RECT place = InkRectOnDevice(device, nullptr);
    const auto [across, down] = StretchOnto(strokes.GetBoundingBox(), place).value_or(std::pair(1.0, 1.0));
    const InkStrokes added = target.AddStrokesAtRectangle(strokes, place);
    for (const auto& stroke : added.All()) {
        InkDrawingAttributes pen = stroke->DrawingAttributes();
        pen.Width = float(pen.Width * across);
        pen.Height = float(pen.Height * down);
        stroke->SetDrawingAttributes(pen);
    }
    return TRUE;
}

// The renderer stretches the ink onto the rectangle as a picture, pen tips with the strokes, so
// a highlighter still covers what it marked after a resize; a resize leaves the stored ink alone.
void CStrokeOb::Draw(CDC* dc)
{
    try {
        DrawInk(dc);
    } catch (CException* e) {
        e->Delete();
        ::MessageBox(nullptr, "ERROR", "Event Received", MB_OK);
    } catch (const std::exception&) {
        ::MessageBox(nullptr, "ERROR", "Event Received", MB_OK);
    }
}

void CStrokeOb::DrawInk(CDC* dc)
{
    DrawGroupMembers(dc);
    if (GetHost()->IsInkEnabled() || !dc || !m_ink || !m_ink->StrokeCount())
        return;
    ApplyPenSizeZoom(GetHost()->GetZoomPercent());
    CRect device;
    GetRect(&device, nullptr);
    dc->LPtoDP(&device);
    // Drawn small, as in an overview, a thin stroke is less than a pixel across: it keeps one.
    device.right = std::max(device.right, device.left + 1);
    device.bottom = std::max(device.bottom, device.top + 1);
    const RECT target = InkRectOnDevice(device, dc->GetSafeHdc());
    InkStrokes strokes = m_ink->Strokes();
    const RECT box = strokes.GetBoundingBox();
    const auto stretch = StretchOnto(box, target);
    if (!stretch)
        return;
    const auto [sx, sy] = *stretch;
    InkRenderer renderer;
    renderer.ScaleTransform(sx, sy);
    renderer.Move(target.left - box.left * sx, target.top - box.top * sy);
    // Deleting the object while the page is being drawn would pull it from under the painter.
    if (renderer.Draw(*dc, strokes) == InkStrokeDeletedError)
        GetHost()->PostDeleteObject(this);
}

BOOL CStrokeOb::RemoveFromView()
{
    return GetHost()->DeleteObjectFromPage(this);
}

// A member drawn from here skips its own group step, so two members do not draw each other
// without end.
void CStrokeOb::DrawGroupMembers(CDC* dc)
{
    if (m_drawingForGroup || GroupID < 0)
        return;
    CObjectHost* host = GetHost();
    std::vector<CHyperOb*> members;
    CRect united;
    for (int i = 0; i < host->GetObjectCount(); ++i) {
        auto* member = dynamic_cast<CHyperOb*>(host->GetObjectAt(i));
        if (!member || member->GroupID != GroupID)
            continue;
        members.push_back(member);
        CRect rect;
        united.UnionRect(united, *member->GetRect(&rect, nullptr));
    }
    for (CHyperOb* member : members) {
        if (CGroupInfo* group = member->GetOwnGroupInfo())
            group->m_rect = united;
        auto* stroke = dynamic_cast<CStrokeOb*>(member);
        if (member == this || !dc)
            continue;
        if (stroke)
            stroke->m_drawingForGroup = TRUE;
        member->Draw(dc);
        if (stroke)
            stroke->m_drawingForGroup = FALSE;
    }
}

void CStrokeOb::DrawTracker(CDC* dc)
{
    if (!GetHost()->IsInkEnabled())
        CHyperOb::DrawTracker(dc);
}
