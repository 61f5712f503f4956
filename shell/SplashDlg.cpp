/*
 * Shows a splash dialog with the program's logo, its title and a web link. While closable is
 * FALSE, OK, Cancel and clicks all leave it open.
 */
#include "shell/SplashDlg.h"

#include "shell/VantrelApp.h"
#include "platform/ui/ControlTypes.h"

BEGIN_MESSAGE_MAP(CSplashDlg, CDialog)
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CSplashDlg::CSplashDlg() : closable(TRUE) { }

UINT CSplashDlg::LogoId()
{
    // The national logo is chosen when the language texts turn this key into the same key without
    // its suffix; otherwise the default logo is used.
    return GetLanguageText("IDB_KO_LARGE_LOGO_US") == "IDB_KO_LARGE_LOGO" ? NationalLogo : DefaultLogo;
}

BOOL CSplashDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_link.SubclassDlgItem(IdLink, this);
    m_link.SetUrlResource(CVantrelApp::IdWebAddress);
    CString caption;
    caption.LoadString(128);
    SetWindowText(GetLanguageText(caption));
    if (CWnd* picture = GetDlgItem(IdPicture))
        picture->SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(LoadBitmapResource(LogoId())));
    return TRUE;
}

void CSplashDlg::OnOK()
{
    if (closable)
        CDialog::OnOK();
}

void CSplashDlg::OnCancel()
{
    if (closable)
        CDialog::OnCancel();
}

void CSplashDlg::OnLButtonDown(UINT flags, CPoint point)
{
    // A click destroys the window directly instead of ending it through OnOK.
    if (closable)
        DestroyWindow();
    else
        CDialog::OnLButtonDown(flags, point);
}
