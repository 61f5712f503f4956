/*
 * Checks that an edit left a page consistent. RecordPage is called before the edit and notes, by
 * object code, each object's frame size and what each of its two ends is attached to. PageFaults
 * is called after the edit with that record and returns one readable line per broken rule. Every
 * object must be drawn and hit inside its rectangle, keep its size if asked, and keep its ends on
 * the snap points they name. Ungrouped connectors must run where a fresh routing would put them,
 * no recorded object may vanish, and the screen must equal a full repaint.
 */
#include "View/tests/edit/PageInvariants.h"

#include "objects/ConnectorEnds.h"
#include "objects/kinds/BasePolyOb.h"
#include "objects/kinds/ConnectorRoute.h"
#include "platform/gdi/tests/Canvas.h"
#include "platform/ui/TestHook.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <sstream>

namespace {

std::string NameOf(const CHyperOb* object)
{
    return static_cast<LPCTSTR>(object->GetCode());
}

std::string Text(const CRect& rect)
{
    std::ostringstream text;
    text << "(" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << ")";
    return text.str();
}

std::string Text(const std::vector<CPoint>& path)
{
    std::ostringstream text;
    for (const CPoint& point : path)
        text << " " << point.x << "," << point.y;
    return text.str();
}

void ForEachObject(const CHyperView& view, const std::function<void(CHyperOb*)>& visit)
{
    for (INT_PTR i = 0; i < view.GetObjects().GetSize(); ++i)
        visit(view.GetObjectAtIndex(i));
}

CHyperOb* Named(const CHyperView& view, const CString& name)
{
    for (INT_PTR i = 0; i < view.GetObjects().GetSize(); ++i)
        if (view.GetObjectAtIndex(i)->GetCode() == name)
            return view.GetObjectAtIndex(i);
    return nullptr;
}

// Painted alone onto white, the object leaves a mark within its rectangle.
bool IsDrawnWhereItStands(CHyperView& view, CHyperOb* object, const CRect& rect)
{
    // The canvas is 8 pixels wider and taller than the rectangle's far corner, so a border drawn
    // just outside still lands on it; its row stride is therefore rect.right + 8, as used in the
    // scan below.
    Canvas canvas(rect.right + 8, rect.bottom + 8);
    // The view prepares the DC so the object paints in the same page coordinates it reports from
    // GetRect.
    view.OnPrepareDC(&canvas.dc);
    object->Paint(&canvas.dc);
    const std::vector<COLORREF> pixels = canvas.Pixels();
    CRect inside = rect;
    // One pixel of slack on each side counts a frame drawn on the rectangle's edge. The scan
    // starts at 0 so a rectangle touching the page edge does not read before the pixel buffer.
    inside.InflateRect(1, 1);
    for (int y = std::max(0, static_cast<int>(inside.top)); y < inside.bottom; ++y)
        for (int x = std::max(0, static_cast<int>(inside.left)); x < inside.right; ++x)
            if (pixels[static_cast<size_t>(y) * (rect.right + 8) + x] != RGB(255, 255, 255))
                return true;
    return false;
}

// A click somewhere within the rectangle finds the object.
bool IsHitWhereItStands(CHyperOb* object, const CRect& rect)
{
    // Probes a 7 x 7 grid of interior points at eighths of the size, never the edges: for a
    // rectangle from 0 to 80 wide, x runs 10, 20 … 70. A HitTest result of 0 or more counts as a
    // hit.
    constexpr int kSteps = 8;
    for (int i = 1; i < kSteps; ++i)
        for (int k = 1; k < kSteps; ++k)
            if (object->HitTest(CPoint(rect.left + rect.Width() * i / kSteps, rect.top + rect.Height() * k / kSteps)) >=
                0)
                return true;
    return false;
}

void CheckShape(CHyperView& view, CHyperOb* object, const PageRecord& before, bool sizesKept,
                std::vector<std::string>& faults)
{
    const std::string name = NameOf(object);
    CRect rect;
    object->GetRect(&rect, nullptr);
    if (!IsDrawnWhereItStands(view, object, rect))
        faults.push_back(name + " is not drawn within " + Text(rect));
    // Objects with end points are not probed, since a line's rectangle is mostly empty space that
    // a click would miss.
    if (!object->GetEndPoints() && !IsHitWhereItStands(object, rect))
        faults.push_back(name + " is not hit within " + Text(rect));
    // Lines and connectors take the size their ends give them.
    const auto size = before.sizes.find(name);
    // Names are object codes, so an object whose code was not recorded counts as new even if it
    // only had its code changed.
    if (size == before.sizes.end())
        faults.push_back(name + " is new on the page");
    else if (sizesKept && !object->GetEndPoints() && object->GetFrameRect().Size() != size->second)
        faults.push_back(name + " changed its size to " + Text(object->GetFrameRect()));
}

std::string EndText(const CConnectorEnds::End& end)
{
    // Gives the same text for recording and comparing: "free" for an end without a code, otherwise
    // code:snapId, such as "box:3".
    return end.code.IsEmpty() ? "free" : std::string(static_cast<LPCTSTR>(end.code)) + ":" + std::to_string(end.snapId);
}

void CheckEnds(CHyperView& view, CHyperOb* object, const PageRecord& before, std::vector<std::string>& faults)
{
    CConnectorEnds* ends = object->GetEndPoints();
    if (!ends)
        return;
    const std::string name = NameOf(object);
    const CPoint points[2] = {ends->GetStartPoint(), ends->GetEndPoint()};
    for (int i = 0; i < 2; ++i) {
        const std::string key = name + " end " + std::to_string(i);
        // An end may take hold of a point it lands on, never let go of one.
        const auto was = before.ends.find(key);
        // Only a move from attached to free is a fault; a free end becoming attached, or moving to
        // another point, is allowed here.
        if (was != before.ends.end() && was->second != "free" && ends->m_ends[i].code.IsEmpty())
            faults.push_back(key + " was attached to " + was->second + ", now free");
        if (ends->m_ends[i].code.IsEmpty())
            continue;
        CHyperOb* target = Named(view, ends->m_ends[i].code);
        // The INT_MIN start only matters if GetSnapPlace fails, and that case is reported before
        // the point is compared.
        POINT place = {INT_MIN, INT_MIN};
        if (!target || !GetSnapPlace(target->GetSnapPoints(FALSE), ends->m_ends[i].snapId, &place))
            faults.push_back(key + " names no snap point on the page");
        else if (CPoint(place) != points[i])
            faults.push_back(key + " stands at" + Text(std::vector<CPoint> {points[i]}) + ", its point at" +
                             Text(std::vector<CPoint> {CPoint(place)}));
    }
}

void CheckPath(CHyperView& view, CHyperOb* object, std::vector<std::string>& faults)
{
    auto* connector = dynamic_cast<CBasePolyOb*>(object);
    CConnectorEnds* ends = object->GetEndPoints();
    // Only ungrouped polyline connectors that have ends are compared with a fresh route. Grouped
    // members and other objects are skipped.
    if (!connector || !ends || !object->IsConnector() || object->GroupID != -1)
        return;
    std::vector<CPoint> path;
    for (int i = 0; i < connector->GetNumberOfPoints(); ++i)
        path.push_back(connector->GetPoint(i));
    // The route is asked for from the end point to the start point, each with its snap type. The
    // stored points must match the result point for point, in the same order.
    const std::vector<POINT> fresh = RouteConnector(&view, 0, ends->GetEndPoint(), ends->GetEndSnapPointType(),
                                                    ends->GetStartPoint(), ends->GetStartSnapPointType());
    const std::vector<CPoint> expected(fresh.begin(), fresh.end());
    if (path != expected)
        faults.push_back(NameOf(object) + " runs" + Text(path) + " where a fresh layout runs" + Text(expected));
}

} // namespace

PageRecord RecordPage(const CHyperView& view)
{
    PageRecord record;
    ForEachObject(view, [&](CHyperOb* object) {
        record.sizes[NameOf(object)] = object->GetFrameRect().Size();
        if (CConnectorEnds* ends = object->GetEndPoints())
            for (int i = 0; i < 2; ++i)
                record.ends[NameOf(object) + " end " + std::to_string(i)] = EndText(ends->m_ends[i]);
    });
    return record;
}

std::vector<std::string> PageFaults(CHyperView& view, const PageRecord& before, bool sizesKept)
{
    std::vector<std::string> faults;
    // Pending messages are handled first, so layout work queued by the edit is done before
    // anything is measured.
    UiTestHook::PumpPending();
    ForEachObject(view, [&](CHyperOb* object) {
        CheckShape(view, object, before, sizesKept, faults);
        CheckEnds(view, object, before, faults);
        CheckPath(view, object, faults);
    });
    // Any recorded code that no longer names an object on the page is reported as gone.
    for (const auto& [name, size] : before.sizes)
        if (!Named(view, name.c_str()))
            faults.push_back(name + " is gone from the page");
    if (const std::string stale = PictureFault(view); !stale.empty())
        faults.push_back(stale);
    return faults;
}

std::string PictureFault(CHyperView& view)
{
    UiTestHook::PumpPending();
    SIZE size;
    // Takes the pixels the window shows now, then forces a full synchronous repaint and takes them
    // again. A region the edit forgot to invalidate shows up as a difference.
    const std::vector<COLORREF> shown = UiTestHook::ClientPixels(view.m_hWnd, &size);
    view.Invalidate();
    view.UpdateWindow();
    UiTestHook::PumpPending();
    SIZE again;
    const std::vector<COLORREF> repainted = UiTestHook::ClientPixels(view.m_hWnd, &again);
    // An empty capture, or captures of different sizes, means the window could not be compared.
    if (shown.empty() || shown.size() != repainted.size())
        return "the view is not on the screen";
    CRect differs;
    for (size_t i = 0; i < shown.size(); ++i)
        if (shown[i] != repainted[i]) {
            // The flat index is turned into x and y by the captured width: index 805 in a
            // 400-pixel-wide view is (5, 2).
            const CPoint at(static_cast<int>(i % size.cx), static_cast<int>(i / size.cx));
            // differs starts empty, and the union with an empty rectangle yields the other one, so
            // it grows to the bounding box of every differing pixel.
            differs.UnionRect(differs, CRect(at, CSize(1, 1)));
        }
    return differs.IsRectEmpty() ? "" : "the view differs from a full repaint in " + Text(differs);
}
