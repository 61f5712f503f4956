// Rectangles, the outline polygon and rotation of page objects.
#include "objects/Angles.h"
#include "objects/GroupInfo.h"
#include "objects/HyperOb.h"
#include "objects/HyperTracker.h"
#include "objects/ObjectHost.h"
#include "objects/SnapPointSet.h"
#include "objects/StandingScope.h"
#include "platform/gdi/Dc.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <utility>
#include <vector>

namespace {
constexpr UINT IDS_LEFT = 27136;
constexpr UINT IDS_BOTTOM = 27139;

int RoundToInt(double value)
{
    return static_cast<int>(std::floor(value + 0.5));
}

// Layouts a typed side may take to bring the turned bounds onto it.
constexpr int FitSteps = 6;
constexpr double MinimumDeterminant = 0.05;

// The turned bounds of an outline scaled with its frame, as linear in the frame's width w and
// height h while the same points reach out on each side: size = (w * w_ + h * h_) and the
// centre's offset from the frame's centre likewise.
struct TurnedReach {
    double widthW = 0, widthH = 0, heightW = 0, heightH = 0;
    double centreXW = 0, centreXH = 0, centreYW = 0, centreYH = 0;
};

// points are about the frame's centre, for a frame of size `frame`; (w, h) picks the points that
// reach out on each side.
TurnedReach ReachOf(const std::vector<POINT>& points, CSize frame, double w, double h, double angle)
{
    const double a = -DegreesToRadians(angle), c = std::cos(a), s = std::sin(a);
    auto unit = [&](size_t i) {
        return std::pair(points[i].x / static_cast<double>(frame.cx), points[i].y / static_cast<double>(frame.cy));
    };
    size_t left = 0, right = 0, top = 0, bottom = 0;
    auto turnedX = [&](size_t i) { return w * unit(i).first * c + h * unit(i).second * s; };
    auto turnedY = [&](size_t i) { return h * unit(i).second * c - w * unit(i).first * s; };
    for (size_t i = 1; i < points.size(); ++i) {
        left = turnedX(i) < turnedX(left) ? i : left;
        right = turnedX(i) > turnedX(right) ? i : right;
        top = turnedY(i) < turnedY(top) ? i : top;
        bottom = turnedY(i) > turnedY(bottom) ? i : bottom;
    }
    const auto [ul, vl] = unit(left);
    const auto [ur, vr] = unit(right);
    const auto [ut, vt] = unit(top);
    const auto [ub, vb] = unit(bottom);
    return {(ur - ul) * c, (vr - vl) * s, (ut - ub) * s, (vb - vt) * c,
            (ur + ul) / 2 * c, (vr + vl) / 2 * s, -(ub + ut) / 2 * s, (vb + vt) / 2 * c};
}

// The frame whose outline, scaled with it and turned, has the wanted bounds; an empty one when
// the outline gives no answer.
CRect FrameForBounds(const std::vector<POINT>& points, CSize frame, const CRect& wanted, double angle)
{
    if (points.size() < 2 || frame.cx <= 0 || frame.cy <= 0)
        return CRect();
    double w = frame.cx, h = frame.cy;
    TurnedReach reach;
    for (int pass = 0; pass < FitSteps; ++pass) {
        reach = ReachOf(points, frame, w, h, angle);
        // Near 45 degrees a box's bounds hardly tell its frame's proportions: no answer.
        const double det = reach.widthW * reach.heightH - reach.widthH * reach.heightW;
        const double scale = (std::fabs(reach.widthW) + std::fabs(reach.widthH)) *
                             (std::fabs(reach.heightW) + std::fabs(reach.heightH));
        if (std::fabs(det) < MinimumDeterminant * scale)
            return CRect();
        w = (wanted.Width() * reach.heightH - wanted.Height() * reach.widthH) / det;
        h = (wanted.Height() * reach.widthW - wanted.Width() * reach.heightW) / det;
        if (w < 1.0 || h < 1.0)
            return CRect();
    }
    const double x = (wanted.left + wanted.right) / 2.0 - (reach.centreXW * w + reach.centreXH * h);
    const double y = (wanted.top + wanted.bottom) / 2.0 - (reach.centreYW * w + reach.centreYH * h);
    const int left = RoundToInt(x - w / 2), top = RoundToInt(y - h / 2);
    return CRect(left, top, left + RoundToInt(w), top + RoundToInt(h));
}

// The outline made again from the frame, and the bounds from the outline.
void LayOutFrame(CHyperOb& object)
{
    const CRect none;
    object.SetOutlineRect(&none);
    object.RecalcRect();
}

// A typed side of a turned object: what the layout makes of the frame is measured, and the frame
// worked out again for bounds that far beyond the typed ones. The turned points are rounded, so
// not every rectangle can be reached: the nearest found is kept.
void FitTurnedBounds(CHyperOb& object, const CRect& wanted)
{
    CRect aim = wanted, nearest = wanted;
    LONG nearestMiss = std::numeric_limits<LONG>::max();
    for (int step = 0; step < FitSteps && object.IsRotated(); ++step) {
        LayOutFrame(object);
        CRect bounds;
        object.GetRect(&bounds, nullptr);
        const LONG miss = std::abs(bounds.left - wanted.left) + std::abs(bounds.top - wanted.top) +
                          std::abs(bounds.right - wanted.right) + std::abs(bounds.bottom - wanted.bottom);
        if (miss < nearestMiss) {
            nearestMiss = miss;
            nearest = aim;
        }
        if (miss == 0)
            return;
        aim.SetRect(aim.left + wanted.left - bounds.left, aim.top + wanted.top - bounds.top,
                    aim.right + wanted.right - bounds.right, aim.bottom + wanted.bottom - bounds.bottom);
        object.RotateRect(&aim);
    }
    if (!object.IsRotated())
        return;
    object.RotateRect(&nearest);
    LayOutFrame(object);
}
}
void RotatePoints(const POINT* src, POINT* dst, int n, double angle, int cx, int cy)
{
    double a = -DegreesToRadians(angle);
    double c = std::cos(a);
    double s = std::sin(a);
    for (int i = 0; i < n; ++i) {
        double x = src[i].x;
        double y = src[i].y;
        if (src == dst) {
            x -= cx;
            y -= cy;
        }
        dst[i].x = RoundToInt(x * c + y * s + cx);
        dst[i].y = RoundToInt(y * c - x * s + cy);
    }
}

void GetPointsBoundingRect(RECT* out, const POINT* points, int n)
{
    *out = { 999999, 999999, -999999, -999999 };
    for (int i = 0; i < n; ++i) {
        out->left = std::min(out->left, points[i].x);
        out->top = std::min(out->top, points[i].y);
        out->right = std::max(out->right, points[i].x);
        out->bottom = std::max(out->bottom, points[i].y);
    }
    if (n <= 0)
        return;
    if (out->right == out->left)
        ++out->right;
    if (out->bottom == out->top)
        ++out->bottom;
}

void CHyperOb::CreateTracker()
{
    if (!m_tracker) {
        EnsureShape();
        m_tracker = new CHyperObTracker;
        m_tracker->m_rect = m_shape.rect;
        m_tracker->m_rotationRect = m_shape.frame;
        m_tracker->m_outlineRect = m_shape.outline;
        m_tracker->RotateAngle = m_shape.angle;
    }
    m_tracker->m_object = this;
    m_tracker->m_nHandleSize = HandleSize;
    m_tracker->m_nStyle = 0;
    m_tracker->m_sizeMin = GetMinimumSize();
}

CHyperObTracker* CHyperOb::GetTracker()
{
    if (!m_tracker)
        CreateTracker();
    return m_tracker;
}

void CHyperOb::EnsureShape()
{
    if (HasShape())
        return;
    m_shape.rect.SetRect(0, 0, 50, 50);
    m_shapeMade = true;
}

CRect& CHyperOb::Rect()
{
    EnsureShape();
    return m_tracker ? m_tracker->m_rect : m_shape.rect;
}

const CRect& CHyperOb::Rect() const
{
    return m_tracker ? m_tracker->m_rect : m_shape.rect;
}

CRect& CHyperOb::Frame()
{
    EnsureShape();
    return m_tracker ? m_tracker->m_rotationRect : m_shape.frame;
}

const CRect& CHyperOb::Frame() const
{
    return m_tracker ? m_tracker->m_rotationRect : m_shape.frame;
}

CRect& CHyperOb::OutlineRect()
{
    EnsureShape();
    return m_tracker ? m_tracker->m_outlineRect : m_shape.outline;
}

double& CHyperOb::Angle()
{
    EnsureShape();
    return m_tracker ? m_tracker->RotateAngle : m_shape.angle;
}

void CHyperOb::GetCenter(POINT* out) const
{
    const CRect& frame = Frame();
    out->x = frame.left + frame.Width() / 2;
    out->y = frame.top + frame.Height() / 2;
}

int CHyperOb::HitTestFrame(CPoint point) const
{
    if (m_tracker)
        return m_tracker->HitTestHandles(point);
    CHyperObTracker probe;
    probe.m_object = const_cast<CHyperOb*>(this);
    probe.m_rect = Rect();
    return probe.HitTestHandles(point);
}

CRect* CHyperOb::GetRect(CRect* out, CDC* dc) const
{
    *out = Rect();
    // The host is asked only for a device: a walk over the page reads the rectangle alone.
    if (!dc || dc->IsPrinting())
        return out;
    CObjectHost* host = GetHost();
    if (host->IsMapped())
        host->LogicalToDevice(reinterpret_cast<POINT*>(&out->left), 2);
    return out;
}

BOOL CHyperOb::GetObjectRect(LPRECT rect)
{
    CRect r;
    *rect = *GetRect(&r, nullptr);
    return TRUE;
}

BOOL CHyperOb::GetScreenRect(LPRECT rect)
{
    CRect update;
    GetUpdateRect(&update, nullptr);
    CObjectHost* host = GetHost();
    host->LogicalToDevice(reinterpret_cast<POINT*>(&update.left), 2);
    update.OffsetRect(host->GetScreenOrigin());
    *rect = update;
    return TRUE;
}

void CHyperOb::GetDisplayRect(CRect* out, BOOL own) const
{
    if (!own && GroupID >= 0 && m_groupInfo)
        m_groupInfo->GetRect(out);
    else
        GetRect(out, nullptr);
}

void CHyperOb::SetRect(const CRect& rect)
{
    EnsureShape();
    CRect old = Rect();
    CObjectHost* host = GetHost();
    if (GetView() && !host->IsInsertingObject() && !Code.IsEmpty()) {
        if (old.TopLeft() != rect.TopLeft())
            host->OnObjectMoved(this);
        if (old.Size() != rect.Size())
            host->OnObjectResized(this);
    }
    // The place the object leaves is painted again, whoever moves it.
    if (GetView() && old != rect)
        InvalidateArea(nullptr);
    if (m_groupInfo)
        m_groupInfo->m_rect.OffsetRect(rect.left - old.left, rect.top - old.top);
    Rect() = rect;
    ApplyRect(&old);
    // And the place it comes to, handles and all: a move of many objects lays out only one.
    if (GetView() && old != rect)
        InvalidateArea(nullptr);
    CStandingScope::Changed(this);
}

void CHyperOb::RememberRects()
{
    GetRect(&m_rememberedRect, nullptr);
}

void CHyperOb::RecalcRect()
{
    EnsureShape();
    UpdateHotSpots();
    RebuildOutline();
    GetBoundingRect(&Rect());
    CStandingScope::Changed(this);
}

void CHyperOb::GetBoundingRect(RECT* out) const
{
    if (IsRotated() && m_rotatedPoints && m_outlineCount >= 2)
        GetPointsBoundingRect(out, m_rotatedPoints, m_outlineCount);
    else
        *out = Frame();
}

void CHyperOb::SetFrameRect(const RECT* rect)
{
    EnsureShape();
    Frame() = *rect;
    CStandingScope::Changed(this);
}

void CHyperOb::SetOutlineRect(const RECT* rect)
{
    EnsureShape();
    OutlineRect() = *rect;
    CStandingScope::Changed(this);
}

void CHyperOb::SetRotateAngle(double angle)
{
    EnsureShape();
    if (!std::isfinite(angle))
        return;
    const double turned = NormalizeDegrees(angle);
    // The place the object leaves is painted again, whoever turns it, as after a move.
    if (GetView() && turned != Angle())
        InvalidateArea(nullptr);
    Angle() = turned;
    CStandingScope::Changed(this);
}

double CHyperOb::GetRotateAngle() const
{
    return m_tracker ? m_tracker->RotateAngle : m_shape.angle;
}

// An upright object's outline is its rectangle's and is not kept: it follows from the outline
// rectangle, which is the rectangle it was built from. The turned points stay: whoever places
// the frame turns them again, and until then they are what is drawn and hit.
void CHyperOb::BuildOutline()
{
    EnsureShape();
    if (m_outlineCount != BoxOutlineCount)
        FreeOutline();
    delete[] m_outlinePoints;
    m_outlinePoints = nullptr;
    m_outlineCount = BoxOutlineCount;
    if (GetRotateAngle() == 0.0) {
        SetOutlineRect(&Rect());
        return;
    }
    m_outlinePoints = new POINT[BoxOutlineCount];
    BoxOutline(Frame(), m_outlinePoints);
}

void CHyperOb::BoxOutline(const CRect& frame, POINT* out)
{
    const int w = frame.Width() / 2;
    const int h = frame.Height() / 2;
    const POINT corners[BoxOutlineCount] = {{-w, -h}, {w, -h}, {w, h}, {-w, h}, {-w, -h}};
    std::copy(std::begin(corners), std::end(corners), out);
}

const POINT* CHyperOb::OutlinePoints(POINT (&box)[BoxOutlineCount]) const
{
    if (m_outlinePoints || m_outlineCount != BoxOutlineCount)
        return m_outlinePoints;
    BoxOutline(m_tracker ? m_tracker->m_outlineRect : m_shape.outline, box);
    return box;
}

std::vector<POINT> CHyperOb::GetOutlinePoints() const
{
    POINT box[BoxOutlineCount];
    const POINT* points = OutlinePoints(box);
    return points ? std::vector<POINT>(points, points + m_outlineCount) : std::vector<POINT>();
}

void CHyperOb::FitOutline()
{
    EnsureShape();
    if (Rect() == OutlineRect() && m_outlineCount > 0)
        return;
    BuildOutline();
    SetOutlineRect(&Rect());
}

void CHyperOb::RebuildOutline()
{
    FitOutline();
    TurnOutline();
}

void CHyperOb::TurnOutline()
{
    delete[] m_rotatedPoints;
    m_rotatedPoints = nullptr;
    if (!IsRotated())
        return;
    POINT centre;
    GetCenter(&centre);
    POINT box[BoxOutlineCount];
    const POINT* outline = OutlinePoints(box);
    m_rotatedPoints = new POINT[static_cast<size_t>(m_outlineCount)];
    RotatePoints(outline, m_rotatedPoints, m_outlineCount, GetRotateAngle(), centre.x, centre.y);
}

int CHyperOb::GetRotatedPoints(POINT** out) const
{
    *out = nullptr;
    if (!HasShape() || m_outlineCount <= 0)
        return 0;
    POINT centre;
    GetCenter(&centre);
    POINT box[BoxOutlineCount];
    const POINT* outline = OutlinePoints(box);
    *out = new POINT[static_cast<size_t>(m_outlineCount)];
    RotatePoints(outline, *out, m_outlineCount, IsRotated() ? GetRotateAngle() : 0.0, centre.x, centre.y);
    return m_outlineCount;
}

int CHyperOb::GetViewPoints(POINT** out) const
{
    int count = GetRotatedPoints(out);
    if (count > 0)
        GetHost()->LogicalToDevice(*out, count);
    return count;
}

// A turned object is drawn and hit through its turned points, so they follow the frame at once:
// a move of many objects lays none of them out.
void CHyperOb::ApplyRect(const RECT* old)
{
    if (!IsRotated()) {
        SetFrameRect(&Rect());
        return;
    }
    const CRect rect = Rect();
    if (old && CRect(old).Size() == rect.Size()) {
        // Worked out from the bounds, the frame of a move would be the box that fills them, which
        // an arc or an ellipse does not: it would shrink.
        CRect frame = Frame();
        frame.OffsetRect(rect.left - old->left, rect.top - old->top);
        SetFrameRect(&frame);
        FitOutline();
    } else {
        RotateRect(&rect);
    }
    TurnOutline();
}

void CHyperOb::RotateRect(const RECT* rect)
{
    // The frame whose turned outline has the given bounds: only a box fills them with the frame's
    // corners, an arc, an ellipse or a stroke needs a larger frame.
    CRect bounds(rect);
    const CRect fitted = FrameForBounds(GetOutlinePoints(), Frame().Size(), bounds, GetRotateAngle());
    if (!fitted.IsRectEmpty()) {
        SetFrameRect(&fitted);
        FitOutline();
        return;
    }
    // Near 45 degrees a box has no single answer, and the frame is scaled instead, keeping its
    // proportions.
    CRect frame = Frame();
    double a = DegreesToRadians(GetRotateAngle());
    double c = std::fabs(std::cos(a));
    double s = std::fabs(std::sin(a));
    double bw = bounds.Width();
    double bh = bounds.Height();
    double w = 0.0;
    double h = 0.0;
    double den = c * c - s * s;
    if (std::fabs(den) > 0.1) {
        w = (bw * c - bh * s) / den;
        h = (bh * c - bw * s) / den;
    }
    if (w <= 0.0 || h <= 0.0) {
        double oldW = frame.Width() * c + frame.Height() * s;
        double oldH = frame.Width() * s + frame.Height() * c;
        double k = oldW > 0.0 && oldH > 0.0 ? std::sqrt((bw * bh) / (oldW * oldH)) : 1.0;
        w = frame.Width() * k;
        h = frame.Height() * k;
    }
    double cx = (bounds.left + bounds.right) / 2.0;
    double cy = (bounds.top + bounds.bottom) / 2.0;
    CRect rotated(
        RoundToInt(cx - w / 2), RoundToInt(cy - h / 2), RoundToInt(cx + w / 2), RoundToInt(cy + h / 2));
    SetFrameRect(&rotated);
    FitOutline();
}

BOOL CHyperOb::IsRotated() const
{
    return CanRotate() && GetRotateAngle() != 0.0 && !HasEndHandles();
}

BOOL CHyperOb::IsUpright() const
{
    return !IsRotated() || !TurnsWithRotation();
}

void CHyperOb::OnPropertyChanged(UINT propertyId)
{
    if (propertyId >= IDS_LEFT && propertyId <= IDS_BOTTOM) {
        CRect rect;
        GetRect(&rect, nullptr);
        // A side typed past its opposite one swaps them: an inverted box would be neither drawn
        // nor hit, and the user would think it gone.
        rect.NormalizeRect();
        // The editor wrote into the rectangle itself: from the one last laid out, the move repaints
        // the place the object leaves and tells the view that it moved.
        Rect() = m_rememberedRect;
        SetRect(rect);
        FitTurnedBounds(*this, rect);
    }
}

void CHyperOb::UpdateLayout(int recalc, BOOL hint)
{
    CObjectHost* host = GetHost();
    if (hint)
        host->OnLayoutHint(this, hint);
    InvalidateArea(nullptr);
    if (recalc) {
        InvalidateTracker(nullptr);
        UpdateHotSpots();
        RecalcRect();
        // The snap points stand on the bounds just made: an object turned back upright has them
        // on its rectangle again, no longer on its turned bounds.
        if (CSnapPointSet* points = GetSnapPoints(FALSE))
            points->RefreshConnectorEnds(nullptr);
        RememberRects();
        if (host->IsEditMode())
            NotifyChanged();
        if (host->IsEditMode() && !host->IsInsertingObject()) {
            CRect display;
            GetDisplayRect(&display, FALSE);
            host->ShowRectInStatusBar(display);
        }
    }
    InvalidateArea(nullptr);
    CStandingScope::Changed(this);
    if (!host->IsInsertingObject())
        host->OnObjectChanged(this);
}
