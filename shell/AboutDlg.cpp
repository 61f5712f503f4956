/*
 * Runs the about box, whose link shows the program's web address and whose picture shows the logo;
 * a double click in the dialog or on its frame tries to start a game from a Game folder, then
 * closes the box.
 */
#include "shell/AboutDlg.h"

#include "shell/Settings.h"
#include "shell/VantrelApp.h"
#include "platform/core/FilePath.h"
#include "platform/sys/ShellLauncher.h"
#include "platform/ui/ControlTypes.h"
#include "platform/ui/Resources.h"

#include <unistd.h>

BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
    ON_WM_NCLBUTTONDBLCLK()
    ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

CAboutDlg::CAboutDlg() : CDialog(IDD) { }

BOOL CAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_link.SubclassDlgItem(IdLink, this);
    m_link.SetUrlResource(CVantrelApp::IdWebAddress);
    if (CWnd* picture = GetDlgItem(IdPicture))
        picture->SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(LoadBitmapResource(IdLogo)));
    return TRUE;
}

void CAboutDlg::OnNcLButtonDblClk(UINT hitTest, CPoint point)
{
    StartGame();
    CDialog::OnNcLButtonDblClk(hitTest, point);
    // The box closes whether or not the launch succeeded.
    OnOK();
}

void CAboutDlg::OnLButtonDblClk(UINT flags, CPoint point)
{
    StartGame();
    CDialog::OnLButtonDblClk(flags, point);
    OnOK();
}

BOOL StartGame()
{
    // The start folder is tried before the program folder; the first folder with an executable
    // Stackwell is launched, and no later folder is tried even if that launch fails.
    for (const CString& root : {GetStartFolder(), GetProgramFolder()}) {
        const std::string folder = SystemPathFromName(root + "/Game");
        const std::string program = folder + "/Stackwell";
        if (access(program.c_str(), X_OK) != 0)
            continue;
        const int result = LaunchProgram(ShellLaunch{{program}, folder, 0});
        return result != kLaunchNotFound && result != kLaunchFailed;
    }
    return FALSE;
}
