/*
 * Implements the shell services mostly by forwarding. The tip keeps one tip window, made on the
 * first ShowTip and reused until HideTip destroys it; the destructor hides it too. Progress calls
 * go to the main frame only when GetMainFrame returns one. Folders, texts and settings go to the
 * free functions of the same names. A replaced page reaches the Layers pane only when the frame
 * has that pane and the view is an edit view.
 */
#include "shell/VantrelServices.h"

#include "shell/CopyAsTextDlg.h"
#include "shell/LayersPane.h"
#include "shell/MainFrame.h"
#include "shell/Settings.h"
#include "shell/TipWnd.h"
#include "shell/VantrelApp.h"
#include "View/HyperView.h"

CVantrelServices::CVantrelServices() = default;

CVantrelServices::~CVantrelServices() { HideTip(); }

void CVantrelServices::ShowTip(HWND view, const CString& text, POINT centre, SIZE size)
{
    if (!m_tip)
        m_tip = std::make_unique<CTipWnd>();
    m_tip->Show(CWnd::FromHandle(view), centre.x, centre.y, size.cx, size.cy, text);
}

void CVantrelServices::HideTip()
{
    // Only a tip whose window exists is destroyed, and the pointer is reset in every case, so the
    // next ShowTip makes a fresh tip.
    if (m_tip && m_tip->m_hWnd)
        m_tip->DestroyWindow();
    m_tip.reset();
}

void CVantrelServices::StepProgress()
{
    // Before the main frame exists, or once GetMainFrame gives none, a progress step does nothing.
    if (CMainFrame* frame = GetMainFrame())
        frame->StepProgress();
}

void CVantrelServices::EndProgress()
{
    if (CMainFrame* frame = GetMainFrame())
        frame->EndProgress();
}

// A tip object whose window is gone counts as no tip, the same as no tip object at all.
CWnd* CVantrelServices::GetTipWindow() const { return m_tip && m_tip->m_hWnd ? m_tip.get() : nullptr; }

CString CVantrelServices::GetBitmapFolder() const
{
    return ::GetBitmapFolder();
}

CString CVantrelServices::GetAutoSaveFolder() const
{
    return ::GetAutoSaveFolder();
}

CString CVantrelServices::GetLanguageText(const CString& key) const
{
    return ::GetLanguageText(key);
}

void CVantrelServices::ShowCopyAsText(std::shared_ptr<InkRecognitionResult> result)
{
    CCopyAsTextDlg dialog;
    dialog.SetResult(std::move(result));
    dialog.DoModal();
}

void CVantrelServices::PageObjectReplaced(CObject* view)
{
    CMainFrame* frame = GetMainFrame();
    CLayersPane* pane = frame ? frame->GetLayersPane() : nullptr;
    auto* editView = dynamic_cast<CHyperView*>(view);
    if (pane && editView)
        pane->PageReplaced(editView);
}

int CVantrelServices::GetSettingInt(LPCTSTR key, int defaultValue) const
{
    Setting setting;
    // Only keys that FindSetting knows are read from the store; any other key returns the caller's
    // default unchanged.
    return FindSetting(key, &setting) ? ::GetSettingInt(setting) : defaultValue;
}
