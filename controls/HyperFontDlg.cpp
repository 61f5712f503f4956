/*
 * Wraps the common font dialog so that it starts from the given LOGFONT, offers Apply and accepts
 * only existing fonts, and adds a Default button. RunFontDialog runs it modally and turns its
 * three outcomes into copying the choice, zeroing the font, or returning FALSE.
 */
#include "controls/HyperFontDlg.h"

#include "controls/ChooserTexts.h"

IMPLEMENT_DYNAMIC(CHyperFontDlg, CFontDialog)

BEGIN_MESSAGE_MAP(CHyperFontDlg, CFontDialog)
    ON_COMMAND(ID_CHOOSER_DEFAULT, OnDefault)
    ON_COMMAND(ID_FONT_APPLY, OnApply)
END_MESSAGE_MAP()

CHyperFontDlg::CHyperFontDlg(const LOGFONT* initial, DWORD flags, CWnd* owner)
    : CFontDialog(initial, flags | CF_INITTOLOGFONTSTRUCT | CF_APPLY | CF_FORCEFONTEXIST, nullptr, nullptr), m_pOwner(owner)
{
    CString text;
    text.LoadString(IDS_CHOOSER_DEFAULT);
    AddExtraButton(ID_CHOOSER_DEFAULT, text);
}

void CHyperFontDlg::OnDefault()
{
    // Default also ends with IDCANCEL, so this flag is the only way RunFontDialog can tell it
    // apart from a plain cancel.
    m_bReset = TRUE;
    EndDialog(IDCANCEL);
}

void CHyperFontDlg::CopyChosenFont(LOGFONT* target)
{
    // Saved first because GetCurrentFont fills the whole structure.
    const BYTE underline = target->lfUnderline;
    const BYTE strikeOut = target->lfStrikeOut;
    GetCurrentFont(target);
    if (!(m_cf.Flags & CF_EFFECTS)) {
        target->lfUnderline = underline;
        target->lfStrikeOut = strikeOut;
    }
}

void CHyperFontDlg::OnApply()
{
    if (m_pApplyTarget)
        CopyChosenFont(m_pApplyTarget);
    if (m_pOwner)
        m_pOwner->SendMessage(WM_PROP_STORE_AND_APPLY, 0, 0);
}

BOOL RunFontDialog(LOGFONT* font, CWnd* owner, BOOL, DWORD flags)
{
    CHyperFontDlg dialog(font, flags, owner);
    dialog.m_pApplyTarget = font;
    if (dialog.DoModal() != IDCANCEL) {
        dialog.CopyChosenFont(font);
        return TRUE;
    }
    // A Default press zeroes every field of font and still reports TRUE.
    if (!dialog.m_bReset)
        return FALSE;
    *font = LOGFONT{};
    return TRUE;
}
