/*
 * Places, draws and keeps up an object's snap points. Each point's place comes from the anchor
 * list, laid on the owner's rectangle or, for a turned owner, on its frame turned about its
 * centre. That one placement drives drawing, drawn bounds and connector updates. Indicators are
 * bitmaps or small squares from a shared painter, and the extended set also draws each point's
 * text in the owner's font and colours. Connector ends naming the owner's Code are freed or made
 * to follow the owner, through the host's standing index of followers when it has one, else by
 * walking every object of the page.
 */
#include "objects/SnapPointSet.h"

#include "objects/ConnectorEnds.h"
#include "objects/GroupInfo.h"
#include "objects/HyperOb.h"
#include "objects/ObjectHost.h"
#include "objects/StandingScope.h"
#include "objects/TextThroughMemory.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/SysColors.h"
#include "platform/ui/Resources.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <utility>
#include <vector>

namespace {
void DrawTextThroughMemory(CDC* dc, const CRect& rect, const CString& text)
{
    // The memory dc takes the target's font and colours so the text looks the same; DrawText gets
    // a copy because it takes a non-const rectangle.
    DrawThroughMemory(dc, rect, [&](CDC* memory) {
        memory->SelectObject(dc->GetCurrentFont());
        memory->SetBkColor(dc->GetBkColor());
        memory->SetTextColor(dc->GetTextColor());
        CRect local = rect;
        memory->DrawText(text, &local, DT_CENTER);
    });
}

// Draws 5 x 5 squares on points, filled with the window colour and outlined in the point's
// colour (blue for automatic). A page of boxes has thousands of them, so the pen is made
// again only when the colour changes, and the dc gets its own pen and brush back at the end.
class IndicatorPainter {
public:
    explicit IndicatorPainter(CDC* dc) : m_dc(dc) { }
    ~IndicatorPainter()
    {
        // Pen and brush were selected only if Draw ran at least once; otherwise there is nothing
        // to put back.
        if (m_pen) {
            m_dc->SelectObject(m_oldBrush);
            m_dc->SelectObject(m_oldPen);
        }
    }
    IndicatorPainter(const IndicatorPainter&) = delete;
    IndicatorPainter& operator=(const IndicatorPainter&) = delete;

    void Draw(POINT point, COLORREF color)
    {
        // -1 stands for the automatic colour, drawn blue.
        if (color == static_cast<COLORREF>(-1))
            color = RGB(0, 0, 255);
        if (!m_pen) {
            m_pen.emplace(PS_SOLID, 0, color);
            m_brush.CreateSolidBrush(GetSysColor(COLOR_WINDOW));
            m_oldPen = m_dc->SelectObject(&*m_pen);
            m_oldBrush = m_dc->SelectObject(&m_brush);
        } else if (color != m_color) {
            // The old pen's handle moves into a local, so it is deleted at the end of this block,
            // after the new pen has replaced it in the dc; a pen still selected would not be
            // freed.
            CPen previous;
            previous.Attach(m_pen->Detach());
            m_pen.emplace(PS_SOLID, 0, color);
            m_dc->SelectObject(&*m_pen);
        }
        m_color = color;
        // The right and bottom edges are exclusive, so x - 2 .. x + 3 covers five pixels centred
        // on the point.
        m_dc->Rectangle(point.x - 2, point.y - 2, point.x + 3, point.y + 3);
    }

private:
    CDC* m_dc;
    std::optional<CPen> m_pen;
    COLORREF m_color = 0;
    CBrush m_brush;
    CPen* m_oldPen = nullptr;
    CBrush* m_oldBrush = nullptr;
};
}

void CSnapPointSet::SetPositionMask(UINT mask)
{
    CAnchorFmt& list = GetList();
    list.DeleteAllPoints();
    // Bits 0 to 8 give nine positions. Mask 0x11 makes points at positions 0 and 4, with ids taken
    // from m_nextId, which keeps counting up after the old points are deleted.
    for (int position = 0; position <= 8; ++position) {
        if (!(mask & (1u << position)))
            continue;
        auto* item = static_cast<CAnchorItem*>(list.CreateItem());
        item->m_position = position;
        item->m_id = list.m_nextId++;
        list.AddItem(item);
    }
}

BOOL CSnapPointSet::HasConnections() const
{
    const CAnchorFmt& list = GetList();
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
        // A point with any incoming or outgoing connection is enough.
        if (list.GetAnchor(i)->m_connectionsIn != 0 || list.GetAnchor(i)->m_connectionsOut != 0)
            return TRUE;
    }
    return FALSE;
}

BOOL CSnapPointSet::GetPointPosition(POINT* point, int* idOrIndex, COLORREF* color, BOOL byIndex) const
{
    // Without an owner there is nowhere to place the point, so the id becomes -1.
    if (!m_owner) {
        *idOrIndex = -1;
        return FALSE;
    }
    return PlacePoint(PlacementOnOwner(), point, idOrIndex, color, byIndex);
}

// Turned, an owner's own points stand on its frame and turn about its centre.
CSnapPointSet::Placement CSnapPointSet::PlacementOnOwner() const
{
    Placement placement;
    // GetBaseRect always fills the rectangle. Only when it is not the group's rectangle and the
    // owner is turned are the frame, centre and angle used; otherwise Placement's defaults for
    // centre and angle stand.
    if (!GetBaseRect(&placement.rect) && m_owner->GetRotateAngle() != 0) {
        placement.rect = m_owner->GetFrameRect();
        m_owner->GetCenter(&placement.center);
        placement.angle = m_owner->GetRotateAngle();
    }
    return placement;
}

BOOL CSnapPointSet::PlacePoint(const Placement& placement, POINT* point, int* idOrIndex, COLORREF* color,
                               BOOL byIndex) const
{
    const CAnchorFmt& list = GetList();
    int id = *idOrIndex;
    if (byIndex)
        id = id >= 0 && id < list.GetSize() ? list.GetAnchor(id)->m_id : -1;
    POINT place;
    if (!GetSnapPointPosition(list, placement.rect, placement.center, placement.angle, &place, color, id)) {
        *idOrIndex = -1;
        return FALSE;
    }
    // An unchanged place returns FALSE without touching the id, which is why GetIndexedPoint seeds
    // the point with INT_MIN.
    if (place.x == point->x && place.y == point->y)
        return FALSE;
    *point = place;
    return TRUE;
}

// A member's own points stay on the member, on the holder of the group's record too: on the
// group's rectangle its connectors would jump to the far side of the group.
BOOL CSnapPointSet::GetBaseRect(CRect* rect) const
{
    // GroupID below 0 means no group. Only the holder of the group record whose snap points are
    // this set uses the group's rectangle and returns TRUE.
    CGroupInfo* group = m_owner->GroupID >= 0 ? m_owner->GetOwnGroupInfo() : nullptr;
    if (group && group->GetSnapPoints() == this) {
        group->GetRect(rect);
        return TRUE;
    }
    m_owner->GetRect(rect, nullptr);
    return FALSE;
}

int CSnapPointSet::DetachConnectors()
{
    CObjectHost* host = m_owner ? GetObjectHost(m_owner->GetView()) : nullptr;
    // Without a host, or with an empty Code, no connector can name the owner, so nothing is freed.
    if (!host || m_owner->Code.IsEmpty())
        return 0;
    if (CStandingIndex* index = CStandingScope::Find(*host))
        return DetachFollowers(*host, *index);
    int cleared = 0;
    int attachedIndex = 0;
    for (int i = 0; i < host->GetObjectCount(); ++i) {
        auto* connector = dynamic_cast<CHyperOb*>(host->GetObjectAt(i));
        CConnectorEnds* ends = connector ? connector->GetEndPoints() : nullptr;
        if (ends && ends->IsConnected())
            cleared += DetachConnector(*host, connector, attachedIndex++);
    }
    return cleared;
}

// The followers and their places among the attached connectors are taken before any lets go, as
// a walk over the page counts each before it frees its ends.
int CSnapPointSet::DetachFollowers(CObjectHost& host, CStandingIndex& index)
{
    std::vector<std::pair<CHyperOb*, int>> followers;
    int order = -1;
    // order starts at -1, and NextFollower writes each follower's order back for the next call;
    // the loop ends at null.
    while (CHyperOb* follower = index.NextFollower(m_owner->Code, order, &order))
        if (follower->GetEndPoints()->IsConnected())
            followers.emplace_back(follower, index.AttachedBefore(order));
    int cleared = 0;
    for (const auto& [follower, attachedIndex] : followers)
        cleared += DetachConnector(host, follower, attachedIndex);
    return cleared;
}

int CSnapPointSet::DetachConnector(CObjectHost& host, CHyperOb* connector, int attachedIndex)
{
    int cleared = 0;
    CConnectorEnds* ends = connector->GetEndPoints();
    // Both ends are checked, so a connector with both ends on the owner counts 2.
    for (int k = 0; k < 2; ++k) {
        if (ends->m_ends[k].code != m_owner->Code)
            continue;
        // The named object is looked up while the end still holds its code, before FreeEnd.
        CHyperBaseOb* named = host.FindObject(ends->m_ends[k].code, nullptr);
        ends->FreeEnd(k);
        ++cleared;
        host.OnConnectorEndDetached(connector, attachedIndex, named);
        connector->NotifyEndsChanged();
    }
    return cleared;
}

BOOL CSnapPointSet::GetIndexedPoint(const Placement& placement, INT_PTR index, POINT* point, COLORREF* color) const
{
    *point = { INT_MIN, INT_MIN };
    *color = static_cast<COLORREF>(-1);
    int number = static_cast<int>(index);
    return PlacePoint(placement, point, &number, color, TRUE);
}

int CSnapPointSet::IndicatorReach() const
{
    constexpr int kSquareReach = 3;
    if (!m_drawsBitmaps)
        return kSquareReach;
    // The bitmap is measured once for the whole process: half its larger side plus one. A failed
    // load leaves the size 0, giving 1, and the square reach of 3 wins.
    static const int bitmapReach = [] {
        CBitmap indicator;
        BITMAP size {};
        if (indicator.Attach(LoadBitmapResource(IndicatorBitmapId)))
            indicator.GetObject(sizeof(size), &size);
        return static_cast<int>(std::max(size.bmWidth, size.bmHeight)) / 2 + 1;
    }();
    return std::max(kSquareReach, bitmapReach);
}

void CSnapPointSet::AddDrawnBounds(CRect* area) const
{
    if (!m_owner)
        return;
    // One unit more: a scaled page may round the indicator's edge outward.
    const int reach = IndicatorReach() + 1;
    const Placement placement = PlacementOnOwner();
    for (INT_PTR i = 0; i < GetCount(); ++i) {
        POINT point;
        COLORREF color;
        if (!GetIndexedPoint(placement, i, &point, &color))
            continue;
        // With squares the reach is 3 + 1 = 4, so each point adds an 8 x 8 rectangle around it.
        const CRect indicator(point.x - reach, point.y - reach, point.x + reach, point.y + reach);
        area->UnionRect(area, &indicator);
    }
}

void CSnapPointSet::DrawSnapIndicators(CDC* dc, BOOL show) const
{
    CObjectHost* host = m_owner ? GetObjectHost(m_owner->GetView()) : nullptr;
    // Indicators appear only on screen, in edit mode and when asked for.
    if (!host || !host->IsEditMode() || !show || dc->IsPrinting())
        return;
    CBitmap indicator;
    BITMAP size {};
    // The bitmap is loaded only when bitmaps are wanted; otherwise the handle stays empty and
    // squares are drawn.
    if (m_drawsBitmaps && indicator.Attach(LoadBitmapResource(IndicatorBitmapId)))
        indicator.GetObject(sizeof(size), &size);
    CDC source;
    CBitmap* old = nullptr;
    // A handle exists only if the attach succeeded, so a failed load falls back to squares.
    if (indicator.GetSafeHandle()) {
        source.CreateCompatibleDC(dc);
        old = source.SelectObject(&indicator);
        dc->SetStretchBltMode(COLORONCOLOR);
    }
    IndicatorPainter squares(dc);
    const Placement placement = PlacementOnOwner();
    for (INT_PTR i = 0; i < GetCount(); ++i) {
        POINT point;
        COLORREF color;
        if (!GetIndexedPoint(placement, i, &point, &color))
            continue;
        // The bitmap is copied at its own size, centred on the point.
        if (old)
            dc->StretchBlt(point.x - size.bmWidth / 2, point.y - size.bmHeight / 2, size.bmWidth, size.bmHeight,
                &source, 0, 0, size.bmWidth, size.bmHeight, SRCCOPY);
        else
            squares.Draw(point, color);
    }
    // The source dc gets its own bitmap back before the dc and the bitmap are destroyed.
    if (old)
        source.SelectObject(old);
}

void CExtSnapPointSet::DrawSnapIndicators(CDC* dc, BOOL show) const
{
    CHyperOb* owner = GetOwner();
    if (!owner || !show)
        return;
    CObjectHost* host = GetObjectHost(owner->GetView());
    // Squares need screen, edit mode and the host's snap-point display; point texts are drawn even
    // when printing.
    BOOL showSquares = !dc->IsPrinting() && host && host->IsEditMode() && host->ShowsSnapPoints();
    IndicatorPainter squares(dc);
    const Placement placement = PlacementOnOwner();
    for (INT_PTR i = 0; i < GetCount(); ++i) {
        POINT point;
        COLORREF color;
        if (!GetIndexedPoint(placement, i, &point, &color))
            continue;
        // The anchors of an extended set are read as CAnchorItemEx to reach their text.
        const CString& text = static_cast<const CAnchorItemEx*>(GetList().GetAnchor(i))->m_text;
        if (!text.IsEmpty())
            DrawPointText(dc, point, text, color);
        else if (showSquares)
            squares.Draw(point, color);
    }
}

void CExtSnapPointSet::AddDrawnBounds(CRect* area) const
{
    if (!GetOwner())
        return;
    // The base call adds the indicator squares; the loop below adds each point's text rectangle.
    CSnapPointSet::AddDrawnBounds(area);
    CDC measure;
    // A memory dc compatible with the screen serves only to measure text in the owner's font.
    measure.CreateCompatibleDC(nullptr);
    CFont font;
    CreateOwnerFont(font);
    CFont* oldFont = measure.SelectObject(&font);
    const Placement placement = PlacementOnOwner();
    for (INT_PTR i = 0; i < GetCount(); ++i) {
        POINT point;
        COLORREF color;
        const CString& text = static_cast<const CAnchorItemEx*>(GetList().GetAnchor(i))->m_text;
        if (text.IsEmpty() || !GetIndexedPoint(placement, i, &point, &color))
            continue;
        CRect rect = TextRect(&measure, point, text);
        // Glyphs may reach a pixel past their cell.
        rect.InflateRect(1, 1);
        area->UnionRect(area, &rect);
    }
    measure.SelectObject(oldFont);
}

void CExtSnapPointSet::CreateOwnerFont(CFont& font) const
{
    CHyperOb* owner = GetOwner();
    LOGFONT logFont = owner->Font.GetLogFont();
    // The owner's effective font settings are written over its own font's description before the
    // font is made.
    owner->GetEffectiveFont(&logFont);
    font.CreateFontIndirect(&logFont);
}

CRect CExtSnapPointSet::TextRect(CDC* dc, POINT point, const CString& text)
{
    const CSize extent = dc->GetTextExtent(text);
    // The text is centred on the point: an extent of 40 x 16 at (100, 50) gives (80, 42, 120, 58).
    const int left = point.x - extent.cx / 2, top = point.y - extent.cy / 2;
    return CRect(left, top, left + extent.cx, top + extent.cy);
}

void CExtSnapPointSet::DrawPointText(CDC* dc, POINT point, const CString& text, COLORREF color) const
{
    CHyperOb* owner = GetOwner();
    CFont font;
    CreateOwnerFont(font);
    CFont* oldFont = dc->SelectObject(&font);
    CRect rect = TextRect(dc, point, text);
    COLORREF back, fore;
    owner->GetBackColor(&back);
    owner->GetForeColor(&fore);
    COLORREF oldBack = dc->SetBkColor(back);
    // Automatic colour (-1) draws the text in the owner's foreground colour.
    COLORREF oldText = dc->SetTextColor(color == static_cast<COLORREF>(-1) ? fore : color);
    CObjectHost* host = GetObjectHost(owner->GetView());
    // Below 100 % zoom the text goes through a memory dc; at 100 % or more it is drawn directly.
    if (host && host->GetZoomPercent() < 100)
        DrawTextThroughMemory(dc, rect, text);
    else
        dc->DrawText(text, &rect, DT_CENTER);
    // The dc's colours and font are put back in reverse order of setting.
    dc->SetTextColor(oldText);
    dc->SetBkColor(oldBack);
    dc->SelectObject(oldFont);
}

// Only the objects whose ends name the owner are asked, in stacking order, as a walk over the page
// would ask them.
BOOL CSnapPointSet::RefreshFollowers(CStandingIndex& index)
{
    BOOL moved = FALSE;
    int order = -1;
    // Every follower is asked, with no early stop; the result is TRUE if any end moved.
    while (CHyperOb* follower = index.NextFollower(m_owner->Code, order, &order))
        if (follower->GetEndPoints()->FollowObject(m_owner->Code, this))
            moved = TRUE;
    return moved;
}

BOOL CSnapPointSet::RefreshConnectorEnds(const CObArray* connectors)
{
    if (!m_owner || !HasConnections())
        return FALSE;
    // A given list of connectors bypasses both the host and its index; the host is looked up only
    // when no list is given.
    CObjectHost* host = connectors ? nullptr : GetObjectHost(m_owner->GetView());
    if (CStandingIndex* index = host ? CStandingScope::Find(*host) : nullptr)
        return RefreshFollowers(*index);
    CObArray all;
    if (!connectors) {
        // Without a host the list stays empty and the result is FALSE.
        for (int i = 0; host && i < host->GetObjectCount(); ++i)
            all.Add(host->GetObjectAt(i));
        connectors = &all;
    }
    BOOL moved = FALSE;
    for (INT_PTR i = 0; i < connectors->GetSize(); ++i) {
        auto* connector = dynamic_cast<CHyperOb*>(connectors->GetAt(i));
        CConnectorEnds* ends = connector ? connector->GetEndPoints() : nullptr;
        if (ends && ends->FollowObject(m_owner->Code, this))
            moved = TRUE;
    }
    return moved;
}
