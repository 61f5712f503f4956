/*
 * A dialog base keeps each dialog's position and size in the application profile, under a section
 * named after its template. OnInitDialog restores the stored placement when it fits the screen, or
 * the parent's client area for a child dialog, and otherwise centres the dialog. KeepInside then
 * pulls a child dialog fully inside its parent. Every later move or resize writes the placement
 * back. Saving waits for m_bPlaced, so the moves made while restoring don't overwrite the stored
 * values.
 */
#include "paint/PntDlg.h"

#include "platform/ui/WinApp.h"

#include <algorithm>
#include <array>

IMPLEMENT_DYNAMIC(CPntDlg, CNSFlexDialog)

namespace {

constexpr std::array<const char*, 4> kKeys = {"X", "Y", "Width", "Height"};

} // namespace

BEGIN_MESSAGE_MAP(CPntDlg, CNSFlexDialog)
    ON_WM_WINDOWPOSCHANGED()
END_MESSAGE_MAP()

CPntDlg::CPntDlg(UINT templateId, CWnd* parent)
    : CNSFlexDialog(templateId, parent)
    , m_nTemplateId(templateId)
{
}

CString CPntDlg::GetProfileSection() const
{
    CString section;
    // Template 130, for example, reads and writes section "PaintDlg:130".
    section.Format("%s%d", "PaintDlg:", static_cast<int>(m_nTemplateId));
    return section;
}

BOOL CPntDlg::OnInitDialog()
{
    CNSFlexDialog::OnInitDialog();
    RestorePlacement();
    return TRUE;
}

BOOL CPntDlg::IsChildWindow() const { return (GetStyle() & WS_CHILD) && GetParent(); }

// Child dialogs are measured in their parent's client coordinates, matching PlacedRect, while
// others use the screen size.
CRect CPntDlg::PlacementArea() const
{
    CRect area(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    if (IsChildWindow())
        GetParent()->GetClientRect(&area);
    return area;
}

CRect CPntDlg::PlacedRect() const
{
    CRect rect;
    GetWindowRect(&rect);
    if (IsChildWindow())
        GetParent()->ScreenToClient(&rect);
    return rect;
}

void CPntDlg::SavePlacement()
{
    CWinApp* app = AfxGetApp();
    if (!app || !m_hWnd || !m_bPlaced)
        return;
    const CRect r = PlacedRect();
    // Stored as X, Y, width and height, in the order of kKeys.
    const std::array<int, 4> values = {r.left, r.top, r.Width(), r.Height()};
    const CString section = GetProfileSection();
    for (size_t i = 0; i < kKeys.size(); ++i)
        app->WriteProfileInt(section, kKeys[i], values[i]);
}

BOOL CPntDlg::PlacementFits(const CRect& stored, const CRect& workArea)
{
    // With no stored entries every value is -1, so the left edge fails the check and the dialog is
    // centred.
    return stored.left >= 0 && stored.top >= 0 && stored.left >= workArea.left && stored.top >= workArea.top &&
           stored.Width() > 0 && stored.Height() > 0 && stored.right <= workArea.right &&
           stored.bottom <= workArea.bottom;
}

void CPntDlg::RestorePlacement()
{
    CWinApp* app = AfxGetApp();
    std::array<int, 4> values = {-1, -1, -1, -1};
    const CString section = GetProfileSection();
    for (size_t i = 0; app && i < kKeys.size(); ++i)
        values[i] = static_cast<int>(app->GetProfileInt(section, kKeys[i], -1));
    // The stored width and height become the right and bottom edges.
    const CRect stored(values[0], values[1], values[0] + values[2], values[1] + values[3]);
    if (PlacementFits(stored, PlacementArea()))
        MoveWindow(stored);
    else
        CenterWindow();
    KeepInside();
    m_bPlaced = TRUE;
}

// Its caption stays in reach: the top-left corner comes first where the window is larger. A
// window larger than the area is made as small as the area, so that all of it shows.
void CPntDlg::KeepInside()
{
    if (!m_hWnd || !IsChildWindow())
        return;
    const CRect area = PlacementArea(), rect = PlacedRect();
    // For example, with an area of (0,0,800,600) and a 300-wide window at x 700, x becomes 500. A
    // 1000-wide window is cut to 800 and placed at x 0.
    const CSize size(std::min(rect.Width(), area.Width()), std::min(rect.Height(), area.Height()));
    const CPoint at(std::max(area.left, std::min(rect.left, area.right - size.cx)),
                    std::max(area.top, std::min(rect.top, area.bottom - size.cy)));
    // Called with the reduced size only when the window is shrunk.
    if (size != rect.Size())
        CapMinTrackSize(size);
    if (at != rect.TopLeft() || size != rect.Size())
        SetWindowPos(nullptr, at.x, at.y, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CPntDlg::OnWindowPosChanged(WINDOWPOS* pos)
{
    // Saved on every position or size change once the placement has been restored.
    SavePlacement();
    CNSFlexDialog::OnWindowPosChanged(pos);
}
