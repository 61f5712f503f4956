/*
 * Runs the text tool's modeless bar, created on first Show as a child of the paint control and
 * hidden rather than destroyed on close. Three edit boxes, one per alignment, share one font; only
 * the one for the current alignment is shown and enabled, and its text goes to the control on each
 * change. Alignment, style and font choices are written into the control, the buttons are checked
 * from the control's state, and font and alignment are saved to the profile when applied and read
 * back in OnInitDialog.
 */
#include "paint/PntTextFmtBar.h"

#include "platform/gdi/Dc.h"
#include "platform/ole/Clipboard.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/ControlTypes.h"
#include "platform/ui/Resources.h"
#include "platform/ui/WinApp.h"

#include <cstdio>

IMPLEMENT_DYNAMIC(CPntTextFmtBar, CPntDlg)

namespace {

constexpr const char* kSection = "Text Tool";
constexpr const char* kDefaultFont = "0,0,0,0,0,0,0,0,0,0,0,0,0,System";
constexpr UINT kAlignBits = 0x3;
constexpr UINT kAlignFlags[3] = {DT_LEFT, DT_CENTER, DT_RIGHT};
constexpr int kNormal = 400, kBold = 700;

} // namespace

BEGIN_MESSAGE_MAP(CPntTextFmtBar, CPntDlg)
    ON_COMMAND_RANGE(CPntTextFmtBar::IdLeft, CPntTextFmtBar::IdRight, OnAlign)
    ON_COMMAND_RANGE(CPntTextFmtBar::IdBold, CPntTextFmtBar::IdUnderline, OnStyle)
    ON_BN_CLICKED(CPntTextFmtBar::IdFont, OnFontButton)
    ON_EN_CHANGE(CPntTextFmtBar::IdEditLeft, OnEditChange)
    ON_EN_CHANGE(CPntTextFmtBar::IdEditCentre, OnEditChange)
    ON_EN_CHANGE(CPntTextFmtBar::IdEditRight, OnEditChange)
    ON_WM_CLOSE()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
END_MESSAGE_MAP()

CPntTextFmtBar::CPntTextFmtBar(CPntCtrl* ctrl)
    : CPntDlg(TemplateId, ctrl)
    , m_pCtrl(ctrl)
{
}

CString CPntTextFmtBar::FormatFont(const LOGFONT& f)
{
    CString text;
    text.Format("%d,%d,%d,%d,%d,%u,%u,%u,%u,%u,%u,%u,%u,%s", f.lfHeight, f.lfWidth, f.lfEscapement, f.lfOrientation,
                f.lfWeight, f.lfItalic, f.lfUnderline, f.lfStrikeOut, f.lfCharSet, f.lfOutPrecision, f.lfClipPrecision,
                f.lfQuality, f.lfPitchAndFamily, f.lfFaceName);
    return text;
}

BOOL CPntTextFmtBar::ParseFont(const CString& text, LOGFONT* font)
{
    LOGFONT f{};
    unsigned v[8] = {};
    // A profile entry needs all 13 numbers; the face name after them is not counted, so the
    // default text with its 13 zeros passes.
    const int read = std::sscanf(text, "%d,%d,%d,%d,%d,%u,%u,%u,%u,%u,%u,%u,%u", &f.lfHeight, &f.lfWidth,
                                 &f.lfEscapement, &f.lfOrientation, &f.lfWeight, &v[0], &v[1], &v[2], &v[3], &v[4],
                                 &v[5], &v[6], &v[7]);
    if (read != 13)
        return FALSE;
    BYTE* bytes[8] = {&f.lfItalic,       &f.lfUnderline,     &f.lfStrikeOut, &f.lfCharSet,
                      &f.lfOutPrecision, &f.lfClipPrecision, &f.lfQuality,   &f.lfPitchAndFamily};
    // The eight byte fields are read as unsigned and keep only their low 8 bits.
    for (int i = 0; i < 8; ++i)
        *bytes[i] = static_cast<BYTE>(v[i]);
    const int comma = text.ReverseFind(',');
    // The face name is everything after the last comma, cut to fit LF_FACESIZE; without a comma it
    // stays empty.
    if (comma > 0)
        std::snprintf(f.lfFaceName, LF_FACESIZE, "%s", static_cast<LPCTSTR>(text.Mid(comma + 1)));
    *font = f;
    return TRUE;
}

BOOL CPntTextFmtBar::OnInitDialog()
{
    CPntDlg::OnInitDialog();
    SetButtonPictures();
    LoadFont();
    LoadAlignment();
    return TRUE;
}

void CPntTextFmtBar::SetButtonPictures()
{
    // The six buttons IdLeft to IdUnderline take bitmaps FirstButtonBitmap to FirstButtonBitmap +
    // 5 in order; a button whose bitmap fails to load keeps its plain look.
    for (UINT i = 0; i <= IdUnderline - IdLeft; ++i) {
        CWnd* button = GetDlgItem(static_cast<int>(IdLeft + i));
        if (!button || !m_buttonPictures[i].Attach(LoadBitmapResource(FirstButtonBitmap + i)))
            continue;
        button->ModifyStyle(0, BS_BITMAP);
        button->SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(m_buttonPictures[i].GetSafeHandle()));
    }
}

void CPntTextFmtBar::Show()
{
    if (!m_hWnd && !Create(TemplateId, m_pCtrl))
        return;
    // The control may have shrunk while the bar was hidden.
    KeepInside();
    ShowWindow(SW_SHOW);
    m_bHidden = FALSE;
}

void CPntTextFmtBar::Hide()
{
    if (m_hWnd)
        ShowWindow(SW_HIDE);
    m_bHidden = TRUE;
}

BOOL CPntTextFmtBar::IsShown() const { return m_hWnd && !m_bHidden; }

void CPntTextFmtBar::ClearText()
{
    if (!m_hWnd)
        return;
    for (int a = 0; a < 3; ++a)
        SetDlgItemText(static_cast<int>(EditId(a)), "");
}

HWND CPntTextFmtBar::GetEditWindow() const
{
    CWnd* edit = m_hWnd ? GetDlgItem(static_cast<int>(EditId(m_nAlignment))) : nullptr;
    return edit ? edit->GetSafeHwnd() : nullptr;
}

void CPntTextFmtBar::FocusEdit()
{
    HWND edit = GetEditWindow();
    if (edit && ::GetFocus() != edit)
        ::SetFocus(edit);
}

void CPntTextFmtBar::Copy() { ::SendMessage(GetEditWindow(), WM_COPY, 0, 0); }
void CPntTextFmtBar::Cut() { ::SendMessage(GetEditWindow(), WM_CUT, 0, 0); }
void CPntTextFmtBar::Paste() { ::SendMessage(GetEditWindow(), WM_PASTE, 0, 0); }
BOOL CPntTextFmtBar::CanPaste() const { return ::IsClipboardFormatAvailable(CF_TEXT); }

void CPntTextFmtBar::ShowEdit(int alignment, BOOL show)
{
    if (CWnd* edit = GetDlgItem(static_cast<int>(EditId(alignment)))) {
        edit->ShowWindow(show ? SW_SHOW : SW_HIDE);
        edit->EnableWindow(show);
    }
}

void CPntTextFmtBar::SetAlignment(int alignment)
{
    if (alignment < 0 || alignment > 2)
        return;
    if (m_pCtrl)
        m_pCtrl->SetTextFormat((m_pCtrl->GetTextFormat() & ~kAlignBits) | kAlignFlags[alignment]);
    const int old = m_nAlignment;
    m_nAlignment = alignment;
    UpdateButtons();
    // The control and the buttons are updated even when the alignment is unchanged or the bar has
    // no window; the edit boxes and the profile only when it changes.
    if (old == alignment || !m_hWnd)
        return;
    CString text;
    GetDlgItemText(static_cast<int>(EditId(old)), text);
    const LRESULT selection = SendDlgItemMessage(static_cast<int>(EditId(old)), EM_GETSEL);
    // m_nAlignment already holds the new value here, so the change notification this raises reads
    // the new edit box and passes the same text to the control. The selection's start and end, the
    // low and high words of EM_GETSEL's result, are carried over as well.
    SetDlgItemText(static_cast<int>(EditId(alignment)), text);
    SendDlgItemMessage(static_cast<int>(EditId(alignment)), EM_SETSEL, LOWORD(selection), HIWORD(selection));
    ShowEdit(old, FALSE);
    ShowEdit(alignment, TRUE);
    FocusEdit();
    SaveAlignment();
}

void CPntTextFmtBar::ApplyFont(const LOGFONT& font, BOOL toControl)
{
    m_EditFont.DeleteObject();
    m_EditFont.CreateFontIndirect(&font);
    // All three edit boxes get the font, shown or not, so switching alignment keeps the face.
    for (int a = 0; a < 3 && m_hWnd; ++a)
        SendDlgItemMessage(static_cast<int>(EditId(a)), WM_SETFONT, reinterpret_cast<WPARAM>(m_EditFont.GetSafeHandle()),
                           TRUE);
    if (toControl && m_pCtrl)
        m_pCtrl->SetTextFont(&m_EditFont);
    UpdateButtons();
    if (m_hWnd) {
        CDC screen;
        screen.CreateCompatibleDC(nullptr);
        CString caption;
        // The caption turns the logical height into points: -16 at 96 pixels per inch gives
        // -MulDiv(-16, 72, 96) = 12.
        caption.Format("%s [%s, %dpt]", "Text Tool", font.lfFaceName,
                       -MulDiv(font.lfHeight, 72, screen.GetDeviceCaps(LOGPIXELSY)));
        SetWindowText(caption);
    }
    SaveFont();
}

void CPntTextFmtBar::SaveFont()
{
    LOGFONT font{};
    // The saved text comes from the font actually created, not from the LOGFONT passed to
    // ApplyFont.
    if (CWinApp* app = AfxGetApp(); app && m_EditFont.GetLogFont(&font))
        app->WriteProfileString(kSection, "Font", FormatFont(font));
}

void CPntTextFmtBar::LoadFont()
{
    CWinApp* app = AfxGetApp();
    LOGFONT font{};
    if (!ParseFont(app ? app->GetProfileString(kSection, "Font", kDefaultFont) : CString(kDefaultFont), &font))
        ParseFont(kDefaultFont, &font);
    ApplyFont(font, TRUE);
}

void CPntTextFmtBar::SaveAlignment()
{
    if (CWinApp* app = AfxGetApp())
        app->WriteProfileInt(kSection, "Alignment", m_nAlignment);
}

void CPntTextFmtBar::LoadAlignment()
{
    CWinApp* app = AfxGetApp();
    const int alignment = app ? static_cast<int>(app->GetProfileInt(kSection, "Alignment", 0)) : 0;
    for (int a = 0; a < 3; ++a)
        ShowEdit(a, FALSE);
    // m_nAlignment is set before SetAlignment, which then sees no change and returns after
    // updating the control and the buttons; the edit boxes were shown and hidden just above.
    m_nAlignment = alignment >= 0 && alignment <= 2 ? alignment : 0;
    ShowEdit(m_nAlignment, TRUE);
    SetAlignment(m_nAlignment);
}

void CPntTextFmtBar::UpdateButtons()
{
    if (!m_hWnd)
        return;
    LOGFONT font{};
    if (m_pCtrl)
        m_pCtrl->GetTextLogFont(&font);
    // Buttons are checked from the control's state, not the bar's; without a control nothing is
    // checked.
    const UINT align = m_pCtrl ? m_pCtrl->GetTextFormat() & kAlignBits : 0;
    CheckDlgButton(IdLeft, align == DT_LEFT);
    CheckDlgButton(IdCentre, align == DT_CENTER);
    CheckDlgButton(IdRight, align == DT_RIGHT);
    CheckDlgButton(IdBold, font.lfWeight > kNormal);
    CheckDlgButton(IdItalic, font.lfItalic != 0);
    CheckDlgButton(IdUnderline, font.lfUnderline != 0);
    // This walks IdFont to IdUnderline and skips the three edit ids, enabling the font, alignment
    // and style buttons only when there is a control.
    for (UINT id = IdFont; id <= IdUnderline; ++id)
        if (id < IdEditLeft || id > IdEditRight)
            if (CWnd* button = GetDlgItem(static_cast<int>(id)))
                button->EnableWindow(m_pCtrl != nullptr);
}

void CPntTextFmtBar::OnAlign(UINT id)
{
    if (m_pCtrl)
        SetAlignment(static_cast<int>(id - IdLeft));
}

void CPntTextFmtBar::OnStyle(UINT id)
{
    if (!m_pCtrl)
        return;
    LOGFONT font{};
    m_pCtrl->GetTextLogFont(&font);
    if (id == IdBold)
        font.lfWeight = font.lfWeight == kNormal ? kBold : kNormal;
    else if (id == IdItalic)
        font.lfItalic = !font.lfItalic;
    else
        font.lfUnderline = !font.lfUnderline;
    ApplyFont(font, TRUE);
    FocusEdit();
}

void CPntTextFmtBar::OnFontButton()
{
    if (!m_pCtrl)
        return;
    LOGFONT font{};
    m_pCtrl->GetTextLogFont(&font);
    CFontDialog dialog(&font, CF_EFFECTS | CF_SCREENFONTS, nullptr, this);
    // The dialog starts from the control's font and foreground colour; on OK the colour chosen
    // becomes the foreground.
    dialog.m_cf.rgbColors = m_pCtrl->GetForegroundColour();
    if (dialog.DoModal() != IDOK)
        return;
    m_pCtrl->SetForegroundColour(dialog.GetColor());
    dialog.GetCurrentFont(&font);
    ApplyFont(font, TRUE);
}

void CPntTextFmtBar::OnEditChange()
{
    if (!m_pCtrl)
        return;
    CString text;
    GetDlgItemText(static_cast<int>(EditId(m_nAlignment)), text);
    // Each change, ClearText's included, sends the current edit box's whole text to the control.
    m_pCtrl->SetText(text);
}

void CPntTextFmtBar::OnClose()
{
    // Closing only hides the bar, hands focus to the main window and returns the control to
    // selection.
    Hide();
    if (CWnd* main = AfxGetMainWnd())
        main->SetFocus();
    if (m_pCtrl)
        m_pCtrl->SetMode(CPntCtrl::ModeSelect);
}

void CPntTextFmtBar::OnSize(UINT type, int cx, int cy)
{
    CPntDlg::OnSize(type, cx, cy);
    for (int a = 0; a < 3; ++a) {
        CWnd* edit = GetDlgItem(static_cast<int>(EditId(a)));
        if (!edit)
            continue;
        CRect r;
        edit->GetWindowRect(&r);
        ScreenToClient(&r);
        // Each edit box keeps its left and top offsets and is stretched so the right and bottom
        // gaps equal its left offset: at left 4, top 20 in a 200 x 100 client it becomes 192 x 76.
        edit->MoveWindow(r.left, r.top, cx - r.left - r.left, cy - r.top - r.left);
    }
}

void CPntTextFmtBar::OnSetFocus(CWnd*) { FocusEdit(); }
