/*
 * Shows another view's print output as scaled pages inside a scroll view, with zoom steps, one- or
 * two-page layout and page stepping. DoPrintPreview makes the preview object, and SetPrintView
 * measures the paper from the default printer settings. It then adds a dialog bar, puts the frame
 * into preview mode and creates the preview window in the frame's first pane. OnDraw lays out one
 * slot per shown page through GetPageRect and Scale, and RenderPage has the print view draw each
 * page into a paper-sized bitmap that is stretched onto its slot. EndPreview undoes the preview
 * mode, and closing destroys the window, whose PostNcDestroy deletes the object.
 */
#include "platform/ui/PreviewView.h"

#include "platform/gdi/Printer.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/ControlBar.h"
#include "platform/ui/WinApp.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNCREATE(CPreviewView, CScrollView)

BEGIN_MESSAGE_MAP(CPreviewView, CScrollView)
    ON_WM_LBUTTONDOWN()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_COMMAND(AFX_ID_PREVIEW_CLOSE, OnPreviewClose)
    ON_COMMAND(AFX_ID_PREVIEW_PRINT, OnPreviewPrint)
    ON_COMMAND(AFX_ID_PREVIEW_NUMPAGE, OnNumPageChange)
    ON_COMMAND(AFX_ID_PREVIEW_NEXT, OnNextPage)
    ON_COMMAND(AFX_ID_PREVIEW_PREV, OnPrevPage)
    ON_COMMAND(AFX_ID_PREVIEW_ZOOMIN, OnZoomIn)
    ON_COMMAND(AFX_ID_PREVIEW_ZOOMOUT, OnZoomOut)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_NUMPAGE, OnUpdateNumPageChange)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_NEXT, OnUpdateNextPage)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_PREV, OnUpdatePrevPage)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_ZOOMIN, OnUpdateZoomIn)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_ZOOMOUT, OnUpdateZoomOut)
END_MESSAGE_MAP()

namespace {

constexpr int kGap = 8;
constexpr int kShadow = 3;
constexpr int kScreenDpi = 96;
constexpr COLORREF kBackground = RGB(128, 128, 128);
constexpr COLORREF kShadowColor = RGB(64, 64, 64);

// The bar above the preview: its controls answer to the preview, never to the frame, which
// would disable what it does not know.
class CPreviewBar : public CDialogBar {
public:
    // Stays null until DoPrintPreview has created the preview window; controls are updated only
    // when a permanent CWnd exists for this handle.
    HWND m_hWndPreview = nullptr;
    void OnUpdateCmdUI(CFrameWnd*, BOOL) override
    {
        if (CWnd* preview = CWnd::FromHandlePermanent(m_hWndPreview))
            UpdateDialogControls(preview, FALSE);
    }
};

} // namespace

CPreviewView::CPreviewView() = default;

// The state belongs to the preview from its start; a preview torn down with its frame
// still frees it.
CPreviewView::~CPreviewView() { delete m_pPreviewState; }

// Any failed step returns FALSE: the print view refusing OnPreparePrinting, the information
// context not being made, or a zero resolution or paper size.
BOOL CPreviewView::SetPrintView(CView* printView)
{
    m_pPrintView = printView;
    m_pPreviewInfo = std::make_unique<CPrintInfo>();
    m_pPreviewInfo->m_bPreview = TRUE;
    if (!printView || !printView->OnPreparePrinting(m_pPreviewInfo.get()))
        return FALSE;
    // The page as the printer chosen last would print it.
    CPrintDialog printer(FALSE);
    printer.GetDefaults();
    if (!m_printerInfo.CreateIC(nullptr, kPdfPrinterName, nullptr, printer.GetDevMode()))
        return FALSE;
    const int dpiX = m_printerInfo.GetDeviceCaps(LOGPIXELSX), dpiY = m_printerInfo.GetDeviceCaps(LOGPIXELSY);
    if (dpiX <= 0 || dpiY <= 0)
        return FALSE;
    // Paper is kept in screen pixels at 96 dpi, e.g. HORZRES 4800 at 600 dpi gives 4800*96/600 =
    // 768.
    m_paper = CSize(MulDiv(m_printerInfo.GetDeviceCaps(HORZRES), kScreenDpi, dpiX),
                    MulDiv(m_printerInfo.GetDeviceCaps(VERTRES), kScreenDpi, dpiY));
    m_pPreviewInfo->m_rectDraw.SetRect(0, 0, m_paper.cx, m_paper.cy);
    // Preview starts at the first printable page, never below 1.
    m_nCurrentPage = std::max(1u, m_pPreviewInfo->GetMinPage());
    return m_paper.cx > 0 && m_paper.cy > 0;
}

double CPreviewView::Scale() const
{
    if (m_paper.cx <= 0 || m_paper.cy <= 0)
        return 1.0;
    CRect client;
    GetClientRect(&client);
    const int pages = static_cast<int>(m_nPages);
    // Room left after a gap before, between and after the pages. For example, a 800x600 client
    // with one 768x1056 page gives fitX = 784/768 ≈ 1.02 and fitY = 584/1056 ≈ 0.553, so fit ≈
    // 0.553 and the middle zoom is ≈ 0.776.
    const double fitX = double(client.Width() - kGap * (pages + 1)) / (pages * m_paper.cx);
    const double fitY = double(client.Height() - 2 * kGap) / m_paper.cy;
    // The 0.05 floor keeps pages drawable when the client is smaller than the gaps and fitX or
    // fitY turns negative.
    const double fit = std::max(0.05, std::min(fitX, fitY));
    switch (m_nZoomState) {
    case ZOOM_IN: return 1.0;
    case ZOOM_MIDDLE: return (fit + 1.0) / 2;
    default: return fit;
    }
}

// Returns an empty rect for a slot past the last page, so a two-page layout on the final page
// shows only slot 0. For example, two pages 425 wide in a 1000-wide client give total 858, slot 0
// at left 71 and slot 1 at 71+433 = 504.
CRect CPreviewView::GetPageRect(UINT slot) const
{
    if (!m_pPreviewInfo || slot >= m_nPages || m_nCurrentPage + slot > m_pPreviewInfo->GetMaxPage())
        return CRect(0, 0, 0, 0);
    const double scale = Scale();
    const int width = static_cast<int>(std::floor(m_paper.cx * scale + 0.5));
    const int height = static_cast<int>(std::floor(m_paper.cy * scale + 0.5));
    CRect client;
    GetClientRect(&client);
    const int total = static_cast<int>(m_nPages) * width + (static_cast<int>(m_nPages) - 1) * kGap;
    const int left = std::max(kGap, (client.Width() - total) / 2) + static_cast<int>(slot) * (width + kGap);
    const int top = std::max(kGap, (client.Height() - height) / 2);
    return CRect(left, top, left + width, top + height);
}

// OnDraw fills the whole area itself, so the default erase is skipped.
BOOL CPreviewView::OnEraseBkgnd(CDC*) { return TRUE; }

void CPreviewView::OnDraw(CDC* dc)
{
    CRect area;
    GetClientRect(&area);
    // The rect is moved into scrolled coordinates and grown to the full scroll size, so the grey
    // covers every part that can be scrolled into view.
    area.OffsetRect(GetDeviceScrollPosition());
    area.right = std::max(area.right, static_cast<LONG>(m_totalDev.cx));
    area.bottom = std::max(area.bottom, static_cast<LONG>(m_totalDev.cy));
    dc->FillSolidRect(&area, kBackground);
    for (UINT slot = 0; slot < m_nPages; ++slot) {
        const CRect page = GetPageRect(slot);
        if (page.IsRectEmpty())
            continue;
        // The shadow goes down first; the page drawn over it leaves only the offset strip visible.
        CRect shadow = page;
        shadow.OffsetRect(kShadow, kShadow);
        dc->FillSolidRect(&shadow, kShadowColor);
        RenderPage(dc, m_nCurrentPage + slot, page);
    }
}

// Pages are drawn at full paper size into a white bitmap with m_bPrinting set, then stretched onto
// the target with HALFTONE smoothing.
void CPreviewView::RenderPage(CDC* screen, UINT page, const CRect& target)
{
    CDC memory;
    CBitmap bitmap;
    if (!m_pPrintView || !memory.CreateCompatibleDC(screen) ||
        !bitmap.CreateCompatibleBitmap(screen, m_paper.cx, m_paper.cy))
        return;
    CBitmap* old = memory.SelectObject(&bitmap);
    memory.PatBlt(0, 0, m_paper.cx, m_paper.cy, WHITENESS);
    memory.m_bPrinting = TRUE;
    // SaveDC/RestoreDC undo whatever mapping the view set in OnPrepareDC before the bitmap is
    // deselected.
    const int saved = memory.SaveDC();
    // m_nCurPage must be set before OnPrepareDC and OnPrint, which read it to pick the page.
    m_pPreviewInfo->m_nCurPage = page;
    m_pPrintView->OnPrepareDC(&memory, m_pPreviewInfo.get());
    m_pPrintView->OnPrint(&memory, m_pPreviewInfo.get());
    memory.RestoreDC(saved);
    screen->SetStretchBltMode(HALFTONE);
    screen->StretchBlt(target.left, target.top, target.Width(), target.Height(), &memory, 0, 0, m_paper.cx,
                       m_paper.cy, SRCCOPY);
    memory.SelectObject(old);
}

void CPreviewView::UpdateScrollSizes()
{
    // Zoomed out, the pages fit the window, so scrolling is turned off.
    if (m_nZoomState == ZOOM_OUT) {
        SetScrollSizes(MM_TEXT, CSize(0, 0));
        return;
    }
    const CRect page = GetPageRect(0);
    // Other zooms scroll to the first page's right and bottom edge plus a gap and the shadow.
    SetScrollSizes(MM_TEXT, CSize(page.right + kGap + kShadow, page.bottom + kGap + kShadow));
}

void CPreviewView::SetZoomState(int state)
{
    // Zoom in and out step the state by one; the clamp keeps it within ZOOM_OUT..ZOOM_IN.
    m_nZoomState = std::clamp(state, static_cast<int>(ZOOM_OUT), static_cast<int>(ZOOM_IN));
    // Only the zoomed-out layout shows more than one page.
    m_nPages = m_nZoomState == ZOOM_OUT ? m_nZoomOutPages : 1;
    UpdateScrollSizes();
    Invalidate(TRUE);
}

void CPreviewView::OnSize(UINT type, int cx, int cy)
{
    CScrollView::OnSize(type, cx, cy);
    // Scale depends on the client size, so the scroll extent and drawing follow every resize.
    UpdateScrollSizes();
    Invalidate(TRUE);
}

void CPreviewView::OnNumPageChange()
{
    if (m_nZoomState != ZOOM_OUT)
        return;
    // Toggles between one and two pages.
    m_nZoomOutPages = m_nZoomOutPages == 1 ? 2 : 1;
    SetZoomState(ZOOM_OUT);
}

void CPreviewView::OnNextPage()
{
    // Advances only while a page follows the last one shown. For example, with max 5 and two
    // pages, current 3 moves to 4, but current 4 (showing 4 and 5) stays because 4+2 > 5.
    if (m_pPreviewInfo && m_nCurrentPage + m_nPages <= m_pPreviewInfo->GetMaxPage()) {
        ++m_nCurrentPage;
        Invalidate(TRUE);
    }
}

void CPreviewView::OnPrevPage()
{
    if (m_pPreviewInfo && m_nCurrentPage > m_pPreviewInfo->GetMinPage()) {
        --m_nCurrentPage;
        Invalidate(TRUE);
    }
}

void CPreviewView::OnZoomIn() { SetZoomState(m_nZoomState + 1); }
void CPreviewView::OnZoomOut() { SetZoomState(m_nZoomState - 1); }

// A click zooms in one step; on the closest zoom it goes back to the whole page.
void CPreviewView::OnLButtonDown(UINT, CPoint) { SetZoomState(m_nZoomState == ZOOM_IN ? ZOOM_OUT : m_nZoomState + 1); }

// The button offers the other page count.
void CPreviewView::OnUpdateNumPageChange(CCmdUI* cmdUI)
{
    CString text;
    text.LoadString(m_nPages == 1 ? AFX_IDS_TWOPAGE : AFX_IDS_ONEPAGE);
    cmdUI->SetText(text);
    // Enabled under the same condition that OnNumPageChange checks before acting.
    cmdUI->Enable(m_nZoomState == ZOOM_OUT);
}

void CPreviewView::OnUpdateNextPage(CCmdUI* cmdUI)
{
    // Mirrors OnNextPage's test, so the button is enabled only when the command would move.
    cmdUI->Enable(m_pPreviewInfo && m_nCurrentPage + m_nPages <= m_pPreviewInfo->GetMaxPage());
}

void CPreviewView::OnUpdatePrevPage(CCmdUI* cmdUI)
{
    cmdUI->Enable(m_pPreviewInfo && m_nCurrentPage > m_pPreviewInfo->GetMinPage());
}

void CPreviewView::OnUpdateZoomIn(CCmdUI* cmdUI) { cmdUI->Enable(m_nZoomState != ZOOM_IN); }
void CPreviewView::OnUpdateZoomOut(CCmdUI* cmdUI) { cmdUI->Enable(m_nZoomState != ZOOM_OUT); }

void CPreviewView::EndPreview()
{
    // Pairs with the OnBeginPrinting call in DoPrintPreview, using the same information context
    // and print info.
    if (m_pPrintView && m_pPreviewInfo)
        m_pPrintView->OnEndPrinting(&m_printerInfo, m_pPreviewInfo.get());
    if (m_pToolBar && m_pToolBar->m_hWnd)
        m_pToolBar->DestroyWindow();
    m_pToolBar = nullptr;
    // The frame's own pane takes its place back before this window goes.
    ShowWindow(SW_HIDE);
    SetDlgCtrlID(AFX_IDW_PANE_LAST);
    // Preview mode is left with the same state it was entered with, and only when a state was
    // stored.
    if (auto* frame = dynamic_cast<CFrameWnd*>(GetParent()); frame && m_pPreviewState)
        frame->OnSetPreviewMode(FALSE, m_pPreviewState);
    if (m_pOrigView && m_pOrigView->m_hWnd)
        m_pOrigView->SetFocus();
}

void CPreviewView::OnPreviewClose()
{
    EndPreview();
    // DestroyWindow ends in PostNcDestroy, which deletes this object, so no member may be touched
    // afterwards.
    DestroyWindow();
}

// Printing runs from the view once the preview has gone.
void CPreviewView::OnPreviewPrint()
{
    // The handle is read before OnPreviewClose deletes this object. Posting rather than sending
    // lets the print command run after the teardown.
    const HWND printView = m_pPrintView ? m_pPrintView->m_hWnd : nullptr;
    OnPreviewClose();
    if (printView)
        ::PostMessage(printView, WM_COMMAND, ID_FILE_PRINT, 0);
}

// The preview is heap-made by CreateObject and deletes itself when its window is gone.
void CPreviewView::PostNcDestroy() { delete this; }

BOOL CView::DoPrintPreview(UINT barId, CView* printView, CRuntimeClass* previewClass, CPrintPreviewState* state)
{
    auto* frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    // Nothing is created unless the main frame, print view, class and state are all present.
    CObject* made = frame && printView && previewClass && state ? previewClass->CreateObject() : nullptr;
    auto* preview = dynamic_cast<CPreviewView*>(made);
    if (!preview || !preview->SetPrintView(printView)) {
        // Also frees an object of a class that is not a CPreviewView.
        delete made;
        return FALSE;
    }
    auto* bar = new CPreviewBar;
    if (!bar->Create(frame, barId, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_PREVIEW_BAR)) {
        delete bar;
        delete preview;
        return FALSE;
    }
    // From here the bar deletes itself when its window is destroyed.
    bar->m_bAutoDelete = TRUE;
    frame->OnSetPreviewMode(TRUE, state);
    preview->m_pOrigView = this;
    preview->m_pToolBar = bar;
    // A failed creation has deleted the preview; the caller keeps the state.
    if (!preview->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), frame, AFX_IDW_PANE_FIRST)) {
        // Undoes the bar and preview mode, so the frame is back as it was before the call.
        bar->DestroyWindow();
        frame->OnSetPreviewMode(FALSE, state);
        return FALSE;
    }
    // The destructor frees the state only once it is stored here.
    preview->m_pPreviewState = state;
    // From now on the bar's controls take their enabled state from the preview.
    bar->m_hWndPreview = preview->m_hWnd;
    printView->OnBeginPrinting(&preview->m_printerInfo, preview->m_pPreviewInfo.get());
    // Lays out the new bar and the preview pane in the frame.
    frame->RecalcLayout();
    preview->SetFocus();
    return TRUE;
}
