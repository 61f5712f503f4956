/*
 * A modal dialog for the grid settings, working on values the caller owns. *flags holds three
 * bits, *steps packs the width into its low word and the height into its high word, and `guides`
 * is an optional array of four values. The dialog template is built in code and registered under
 * IDD only when no such resource exists yet. The constructor unpacks the values into members, data
 * exchange moves them to and from the controls, and OnOK writes them back only after every field
 * has passed validation.
 */
#include "View/GridSettingsDlg.h"

#include "View/ViewText.h"
#include "platform/ui/WinApp.h"

namespace {

// OnOK assigns the whole *flags value, so only these three bits survive it.
constexpr DWORD kShowGridBit = 0x2;
constexpr DWORD kSnapGridBit = 0x4;
constexpr DWORD kSnapCenterBit = 0x8;
// Spacing must be between 2 and 1000 and even; a guide value must be between 0 and 1000, where 0
// turns that guide off.
constexpr int kMinStep = 2;
constexpr int kMaxStep = 1000;
constexpr int kMaxGuide = 1000;

DialogItemTemplate Check(const char* text, UINT id, short y)
{
    return ShownItem("button", text, id, WS_TABSTOP | BS_AUTOCHECKBOX, 10, y, 110, 10);
}

DialogItemTemplate Number(UINT id, short x, short y)
{
    return ShownItem("edit", "", id, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, x, y, 36, 12);
}

} // namespace

// The four guide edits take the consecutive IDs L to L+3; OnInitDialog and DoDataExchange count on
// this order.
void RegisterGridSettingsTemplate()
{
    if (FindDialogResource(CGridSettingsDlg::IDD))
        return;
    constexpr UINT L = CGridSettingsDlg::IDC_GUIDE_LEFT;
    DialogTemplate t;
    t.style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    t.cx = 220;
    t.cy = 150;
    t.caption = "<Worksheet Grid>";
    t.fontName = "Sans";
    t.items = {
        Check("<Show Grid>", CGridSettingsDlg::IDC_SHOW_GRID, 10),
        Check("<Snap to Grid>", CGridSettingsDlg::IDC_SNAP_GRID, 24),
        Check("<Snap to center>", CGridSettingsDlg::IDC_SNAP_CENTER, 38),
        ShownItem("static", "<Width>:", 0, SS_LEFT, 10, 56, 40, 10),
        Number(CGridSettingsDlg::IDC_WIDTH, 55, 54),
        ShownItem("static", "<Height>:", 0, SS_LEFT, 100, 56, 40, 10),
        Number(CGridSettingsDlg::IDC_HEIGHT, 145, 54),
        ShownItem("static", "<0 = OFF>", 0, SS_LEFT, 10, 74, 100, 10),
        Number(L, 10, 88),
        Number(L + 1, 55, 88),
        Number(L + 2, 100, 88),
        Number(L + 3, 145, 88),
        ShownItem("button", "OK", IDOK, WS_TABSTOP | BS_DEFPUSHBUTTON, 50, 125, 50, 14),
        ShownItem("button", "Cancel", IDCANCEL, WS_TABSTOP | BS_PUSHBUTTON, 110, 125, 50, 14),
    };
    RegisterDialogResource(CGridSettingsDlg::IDD, t);
}

// `flags` and `steps` are dereferenced here and must not be null; `guides` may be null. For
// example, *steps of 0x00140010 gives width 16 and height 20.
CGridSettingsDlg::CGridSettingsDlg(DWORD* flags, DWORD* steps, int* guides, CWnd* parent)
    : CDialog(IDD, parent), m_flags(flags), m_steps(steps), m_guides(guides),
      m_showGrid((*flags & kShowGridBit) != 0), m_snapGrid((*flags & kSnapGridBit) != 0),
      m_snapCenter((*flags & kSnapCenterBit) != 0), m_width(LOWORD(*steps)), m_height(HIWORD(*steps))
{
    RegisterGridSettingsTemplate();
    for (int i = 0; guides && i < 4; ++i)
        m_guideValues[i] = guides[i];
}

BOOL CGridSettingsDlg::OnInitDialog()
{
    BOOL focus = CDialog::OnInitDialog();
    for (UINT i = 0; i < 4; ++i)
        ::EnableWindow(::GetDlgItem(m_hWnd, static_cast<int>(IDC_GUIDE_LEFT + i)), m_guides != nullptr);
    EnableSnapToCenter();
    return focus;
}

void CGridSettingsDlg::EnableSnapToCenter()
{
    // Snap to centre can only be changed while Snap to Grid is checked; its own check mark is kept
    // either way.
    BOOL snap = ::SendMessage(::GetDlgItem(m_hWnd, IDC_SNAP_GRID), BM_GETCHECK, 0, 0) == BST_CHECKED;
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_SNAP_CENTER), snap);
}

BOOL CGridSettingsDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_SNAP_GRID && HIWORD(wParam) == BN_CLICKED)
        EnableSnapToCenter();
    return CDialog::OnCommand(wParam, lParam);
}

void CGridSettingsDlg::ExchangeStep(CDataExchange* dx, UINT id, int& step)
{
    DDX_Text(dx, static_cast<int>(id), step);
    DDV_MinMaxInt(dx, step, kMinStep, kMaxStep);
    // Evenness is checked only when reading the controls back, after the range check; 7 shows the
    // message, and dx->Fail() stops the exchange so UpdateData returns FALSE.
    if (dx->m_bSaveAndValidate && step % 2 != 0) {
        AfxMessageBox(ViewText(IDS_SPACING_EVEN, "<Grid spacing must be even>"), MB_ICONEXCLAMATION);
        dx->Fail();
    }
}

void CGridSettingsDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Check(dx, IDC_SHOW_GRID, m_showGrid);
    DDX_Check(dx, IDC_SNAP_GRID, m_snapGrid);
    DDX_Check(dx, IDC_SNAP_CENTER, m_snapCenter);
    // Height is checked before width, so an invalid height is the one reported first.
    ExchangeStep(dx, IDC_HEIGHT, m_height);
    ExchangeStep(dx, IDC_WIDTH, m_width);
    if (!m_guides)
        return;
    for (int i = 0; i < 4; ++i) {
        DDX_Text(dx, static_cast<int>(IDC_GUIDE_LEFT) + i, m_guideValues[i]);
        DDV_MinMaxInt(dx, m_guideValues[i], 0, kMaxGuide);
    }
}

void CGridSettingsDlg::OnOK()
{
    // If validation fails, nothing is written back and the dialog stays open.
    if (!UpdateData(TRUE))
        return;
    *m_flags = (m_showGrid ? kShowGridBit : 0) | (m_snapGrid ? kSnapGridBit : 0) | (m_snapCenter ? kSnapCenterBit : 0);
    *m_steps = static_cast<DWORD>(m_height) << 16 | static_cast<DWORD>(m_width);
    for (int i = 0; m_guides && i < 4; ++i)
        m_guides[i] = m_guideValues[i];
    EndDialog(IDOK);
}
