/*
 * Draws a level meter whose values and peaks fall back under a multimedia timer. SetData writes
 * values and raises peaks under the band lock, stopping the timer meanwhile and restarting it if
 * it ran, otherwise posting one redraw. Each tick runs Decay on the timer's thread; if anything
 * moved it posts WM_METER_REDRAW to the stored window handle, otherwise it kills its own timer.
 * The redraw message invalidates the window, and OnPaint paints a copy of the bands into an
 * offscreen bitmap before copying it to the screen. The timer resolution is raised in the
 * constructor and restored in the destructor.
 */
#include "shell/audio/PeakMeterWnd.h"

#include "platform/gdi/Dc.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/SysColors.h"
#include "platform/media/MmTimer.h"

#include <algorithm>
#include <utility>

BEGIN_MESSAGE_MAP(CPeakMeterWnd, CWnd)
ON_WM_CREATE()
ON_WM_PAINT()
ON_WM_DESTROY()
ON_MESSAGE(CPeakMeterWnd::WM_METER_REDRAW, OnRedraw)
END_MESSAGE_MAP()

COLORREF DarkenColour(COLORREF colour, int d)
{
    auto down = [d](int c) { return std::max(c - d, 0); };
    return RGB(down(GetRValue(colour)), down(GetGValue(colour)), down(GetBValue(colour)));
}

CPeakMeterWnd::CPeakMeterWnd() : m_background(GetSysColor(COLOR_BTNFACE))
{
    // The smallest period the timer reports is requested, or 1 ms when the query fails; the
    // destructor ends that same period, so the begin and end calls pair up.
    TIMECAPS caps{};
    if (timeGetDevCaps(&caps, sizeof caps) == TIMERR_NOERROR)
        m_period = caps.wPeriodMin;
    timeBeginPeriod(m_period);
}

CPeakMeterWnd::~CPeakMeterWnd()
{
    // The timer is killed before the period is ended, so no tick calls into a meter that is being
    // destroyed.
    Stop();
    timeEndPeriod(m_period);
}

BOOL CPeakMeterWnd::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(AfxRegisterWndClass(0), nullptr, style | WS_CHILD, rect, parent, id);
}

void CPeakMeterWnd::PreSubclassWindow()
{
    CWnd::PreSubclassWindow();
    // Ticks on other threads post to this stored handle instead of touching the CWnd; ResizeBands
    // then fills the bands full.
    m_redrawTarget = m_hWnd;
    ResizeBands();
}

int CPeakMeterWnd::OnCreate(LPCREATESTRUCT cs)
{
    return CWnd::OnCreate(cs) == -1 ? -1 : 0;
}

void CPeakMeterWnd::OnDestroy()
{
    Stop();
    // With the target cleared, a tick that still finishes after Stop posts nothing to the dying
    // window.
    m_redrawTarget = nullptr;
    {
        std::lock_guard lock(m_bandMutex);
        m_bands.clear();
    }
    CWnd::OnDestroy();
}

void CPeakMeterWnd::SetMeterBands(int bands, int segments)
{
    // A zero count keeps the current bands; a negative band count passes through and FillBands
    // then makes no bands.
    if (!bands || !segments)
        return;
    std::lock_guard lock(m_bandMutex);
    m_bandCount = bands;
    m_segmentCount = segments;
    FillBands();
}

void CPeakMeterWnd::ResizeBands()
{
    std::lock_guard lock(m_bandMutex);
    FillBands();
}

void CPeakMeterWnd::FillBands()
{
    // Every band restarts full, at value and peak equal to the maximum and hold equal to the hold
    // time, so a new meter falls from the top: by default 8 bands of {100, 100, 10}.
    m_bands.assign(size_t(std::max(m_bandCount, 0)), Band{m_maximum, m_maximum, m_holdTime});
}

void CPeakMeterWnd::SetGrid(BOOL grid)
{
    // std::exchange stores the new flag and returns the old one, so only a real change posts a
    // redraw.
    if (std::exchange(m_grid, grid) != grid)
        PostRedraw();
}

void CPeakMeterWnd::SetPeakLines(BOOL peakLines)
{
    if (std::exchange(m_peakLines, peakLines) != peakLines)
        PostRedraw();
}

BOOL CPeakMeterWnd::SetData(const int* values, int first, int count)
{
    if (first < 0 || !values)
        return FALSE;
    // The timer lock keeps Stop and the restart below together against other callers; Stop reports
    // whether a timer ran, so the same interval can be restarted afterwards.
    std::lock_guard timerLock(m_timerMutex);
    BOOL ran = Stop();
    {
        std::lock_guard lock(m_bandMutex);
        // Bands past the band count are skipped, and values is read at the band's own index: with
        // 2 bands, first 1 and count 3, only band 1 is set, from values[1].
        int last = std::min(first + count, int(m_bands.size()));
        for (int i = first; i < last; ++i) {
            Band& band = m_bands[size_t(i)];
            band.value = values[i];
            // A higher value lifts the peak and restarts its hold; a lower value leaves the peak
            // to fall on its own.
            if (band.peak < band.value)
                band.peak = band.value, band.hold = m_holdTime;
        }
    }
    // A timer that ran is restarted so its ticks redraw; a stopped meter gets a single redraw to
    // show the new values.
    if (ran)
        Start(m_interval);
    else
        PostRedraw();
    return TRUE;
}

BOOL CPeakMeterWnd::Start(UINT interval)
{
    // Only a stopped meter gets a new timer, so a second Start keeps the first interval;
    // m_interval is what SetData restarts with.
    if (!IsRunning()) {
        m_timerId = timeSetEvent(interval, 0, &TimerProc, DWORD_PTR(this), TIME_PERIODIC);
        m_interval = interval;
    }
    return IsRunning();
}

BOOL CPeakMeterWnd::Stop()
{
    // Exchanging with 0 hands the id to one caller only, so a second Stop finds nothing and
    // returns FALSE.
    UINT id = m_timerId.exchange(0);
    if (!id)
        return FALSE;
    timeKillEvent(id);
    return TRUE;
}

void CPeakMeterWnd::TimerProc(UINT timerId, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR)
{
    // The user data is the meter itself, passed to timeSetEvent in Start.
    reinterpret_cast<CPeakMeterWnd*>(user)->OnTimerTick(timerId);
}

// Its id stays stored when the tick kills its own timer, so the next SetData restarts it. Only
// a tick that moved something redraws.
void CPeakMeterWnd::OnTimerTick(UINT timerId)
{
    if (Decay())
        PostRedraw();
    else
        timeKillEvent(timerId);
}

BOOL CPeakMeterWnd::Decay()
{
    std::lock_guard lock(m_bandMutex);
    // With maximum 100 and 40 segments, step is 2, so values fall by 2 and peaks by 1 each tick;
    // with fewer than 2 segments values fall by 10 and peaks by 5.
    int step = m_segmentCount ? m_maximum / m_segmentCount : 0;
    int fall = m_segmentCount < 2 ? m_maximum * 10 / 100 : step;
    int peakFall = m_segmentCount < 2 ? 5 : step / 2;
    BOOL changed = FALSE;
    for (Band& band : m_bands) {
        Band before = band;
        if (band.value > 0)
            band.value = std::max(band.value - fall, 0);
        if (band.hold > 0)
            --band.hold;
        // A peak falls only once its hold has counted down; with hold 10 it stays for ten ticks
        // and drops on the eleventh.
        if (band.hold == 0 && band.peak >= 1)
            band.peak = std::max(band.peak - peakFall, 0);
        // Whole records are compared, so a change in value, hold or peak counts; a band at rest
        // with hold 0 leaves changed FALSE and stops the timer.
        changed |= !(band == before);
    }
    return changed;
}

std::vector<CPeakMeterWnd::Band> CPeakMeterWnd::GetBands() const
{
    std::lock_guard lock(m_bandMutex);
    return m_bands;
}

bool CPeakMeterWnd::IsRedrawMessage(const MSG& msg)
{
    // The handle has to belong to a permanent CPeakMeterWnd, so the same message number sent to
    // another window is not treated as a redraw.
    return msg.message == WM_METER_REDRAW && dynamic_cast<CPeakMeterWnd*>(CWnd::FromHandlePermanent(msg.hwnd));
}

void CPeakMeterWnd::PostRedraw()
{
    if (HWND target = m_redrawTarget)
        ::PostMessage(target, WM_METER_REDRAW, 0, 0);
}

LRESULT CPeakMeterWnd::OnRedraw(WPARAM, LPARAM)
{
    // Painting happens later in OnPaint on the window's thread; this only marks the whole client
    // area, with erasing.
    Invalidate(TRUE);
    return 0;
}

void CPeakMeterWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap bitmap;
    // The meter is drawn into a bitmap of the client's size and copied to the screen in one
    // BitBlt, so cells are not drawn one by one on screen.
    bitmap.CreateCompatibleBitmap(&dc, client.Width(), client.Height());
    CBitmap* old = memory.SelectObject(&bitmap);
    Paint(memory, client);
    dc.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    memory.SelectObject(old);
}

int CPeakMeterWnd::SegmentsShown() const
{
    // With fewer than two segments the meter shows a tenth of the maximum as segments: 10 for
    // maximum 100.
    return m_segmentCount < 2 ? m_maximum * 10 / 100 : m_segmentCount;
}

COLORREF CPeakMeterWnd::ZoneColour(int segment, int segments) const
{
    // Thresholds are in value units: with 40 segments and maximum 100, medium starts at segment 24
    // and high at segment 32.
    int medium = ZoneStart(m_mediumThreshold, segments), high = ZoneStart(m_highThreshold, segments);
    if (segment < medium)
        return m_low;
    return segment < high ? m_medium : m_high;
}

void CPeakMeterWnd::Paint(CDC& dc, const CRect& client) const
{
    dc.FillSolidRect(&client, m_background);
    CPen tickPen;
    // This pen draws the grid ticks, 15 darker than the background in each colour.
    tickPen.CreatePen(PS_SOLID, 1, DarkenColour(m_background, 15));
    CPen* old = dc.SelectObject(&tickPen);
    // A copy taken under the band lock, so drawing holds no lock while the timer decays the bands.
    std::vector<Band> bands = GetBands();
    if (GetStyle() & HorizontalStyle)
        PaintHorizontal(dc, client, bands);
    else
        PaintVertical(dc, client, bands);
    dc.SelectObject(old);
}

// The colour of one cell, and its zone tick under it when the grid is on.
struct MeterCell {
    CRect cell;
    CPoint tickFrom, tickTo;
};

void CPeakMeterWnd::PaintCell(CDC& dc, const MeterCell& at, int segment, int segments, int lit) const
{
    int medium = ZoneStart(m_mediumThreshold, segments);
    COLORREF colour = m_grid ? DarkenColour(m_background, 15) : m_background;
    // Ticks mark only the first medium segment and the last segment.
    if (m_grid && (segment == medium || segment == segments - 1)) {
        dc.MoveTo(at.tickFrom);
        dc.LineTo(at.tickTo);
    }
    // lit counts the segments the value fills: value 50 of 100 over 40 segments lights segments 0
    // to 19 green.
    if (segment < lit)
        colour = ZoneColour(segment, segments);
    dc.FillSolidRect(&at.cell, colour);
}

// The segment at which a value in value units lies.
int CPeakMeterWnd::ZoneStart(int value, int segments) const
{
    // A zero maximum lights nothing instead of dividing by zero.
    return m_maximum ? value * segments / m_maximum : 0;
}

void CPeakMeterWnd::PaintHorizontal(CDC& dc, const CRect& client, const std::vector<Band>& bands) const
{
    int segments = SegmentsShown(), count = int(bands.size());
    if (segments <= 0 || count <= 0)
        return;
    // Integer division can leave spare pixels; bands are laid out up from the bottom, so spare
    // rows end up at the top.
    int width = client.Width() / segments, height = client.Height() / count;
    // One-pixel gaps appear only when there are several cells in that direction; a lone segment or
    // band fills its whole extent.
    int gapX = segments > 1 ? 1 : 0, gapY = count > 1 ? 1 : 0;
    int top = client.bottom - height * count;
    for (int b = 0; b < count; ++b) {
        int y = top + b * height, lit = ZoneStart(bands[size_t(b)].value, segments);
        for (int j = 0; j < segments; ++j) {
            int x = client.left + j * width;
            // Each tick runs vertically through the middle of the cell, across the band's whole
            // height, gap rows included.
            MeterCell at{CRect(x + gapX, y + gapY, x + width, y + height - gapY), CPoint(x + width / 2, y),
                         CPoint(x + width / 2, y + height)};
            PaintCell(dc, at, j, segments, lit);
        }
    }
}

void CPeakMeterWnd::PaintVertical(CDC& dc, const CRect& client, const std::vector<Band>& bands) const
{
    int segments = SegmentsShown(), count = int(bands.size());
    if (segments <= 0 || count <= 0)
        return;
    int width = client.Width() / count, height = client.Height() / segments;
    int gapX = count > 1 ? 1 : 0, gapY = segments > 1 ? 1 : 0;
    for (int b = 0; b < count; ++b) {
        int x = client.left + b * width, lit = ZoneStart(bands[size_t(b)].value, segments);
        for (int j = 0; j < segments; ++j) {
            // Segment 0 is at the bottom: 100 pixels over 10 segments puts segment 0 at rows 90 to
            // 99.
            int y = client.bottom - (j + 1) * height;
            MeterCell at{CRect(x + gapX, y + gapY, x + width - gapX, y + height), CPoint(x, y + height / 2),
                         CPoint(x + width, y + height / 2)};
            PaintCell(dc, at, j, segments, lit);
        }
        // Peak lines are drawn only in the vertical layout.
        if (m_peakLines)
            PaintPeakLine(dc, CRect(x + gapX, client.top, x + width - gapX, client.bottom), bands[size_t(b)].peak,
                          height * segments);
    }
}

void CPeakMeterWnd::PaintPeakLine(CDC& dc, const CRect& band, int peak, int span) const
{
    if (!m_maximum)
        return;
    CPen pen;
    pen.CreatePen(PS_SOLID, 1, DarkenColour(m_background, 60));
    CPen* old = dc.SelectObject(&pen);
    // The peak is scaled to the segments' total height: a peak of 100 of 100 over 10 segments of
    // 10 pixels gives y = bottom - 100, the top row.
    int y = band.bottom - peak * span / m_maximum;
    dc.MoveTo(band.left, y);
    dc.LineTo(band.right, y);
    dc.SelectObject(old);
}
