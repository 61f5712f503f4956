/*
 * Implements the main view host by passing each request on to the shell. Settings are found by key
 * name in the settings table, folders and dictionary lists come from the settings functions, and
 * catalogue, project, options, help and audio requests go through the main frame that GetMainFrame
 * returns. Each frame-based method first checks that a frame exists, and returns FALSE or does
 * nothing when there is none. InstallMainViewHost installs one static host for the whole program.
 */
#include "shell/ShellMainViewHost.h"

#include "View/HyperView.h"
#include "objects/kinds/NoteHost.h"
#include "projects/CatManager.h"
#include "projects/ProjManager.h"
#include "projects/ProjManagerPane.h"
#include "shell/AudioManager.h"
#include "shell/LayersPane.h"
#include "shell/MainFrame.h"
#include "shell/SelectLanguageDlg.h"
#include "shell/Settings.h"
#include "shell/VantrelApp.h"
#include "platform/toolkit/XTPDockingPaneManager.h"

namespace {

// A pane that the manager cannot find counts as closed, so RestorePanes will try to show it.
BOOL IsClosed(CMainFrame* frame, UINT paneId)
{
    CXTPDockingPane* pane = frame->GetPaneManager()->FindPane(paneId);
    return !pane || pane->IsClosed();
}

} // namespace

void CShellMainViewHost::SetSetting(LPCTSTR key, int value)
{
    // A key name that is not in the table is dropped silently: nothing is written, nothing is
    // reported, and the setter's result is not passed on.
    Setting setting;
    if (FindSetting(key, &setting))
        SetSettingInt(setting, value);
}

CString CShellMainViewHost::GetProgramFolder() const { return ::GetProgramFolder(); }

CString CShellMainViewHost::GetDictionaryFolder() const { return ::GetDictionaryFolder(); }

CString CShellMainViewHost::GetDictionaryList(BOOL themes) const
{
    // TRUE picks the themes list (the DictionaryThemesIns setting), FALSE the main list.
    return themes ? GetDictionaryThemesINS() : GetDictionaryINS();
}

BOOL CShellMainViewHost::OpenCatalogue(LPCTSTR path)
{
    CMainFrame* frame = GetMainFrame();
    if (!frame)
        return FALSE;
    // The pane is shown before the manager is asked, so it stays up even when opening fails; a
    // null manager gives FALSE.
    frame->ShowCatalogPane();
    CCatManager* manager = frame->GetCatManager();
    return manager && manager->OpenCatalogue(path);
}

BOOL CShellMainViewHost::OpenProject(LPCTSTR path)
{
    CMainFrame* frame = GetMainFrame();
    if (!frame)
        return FALSE;
    frame->ShowProjManagerPane();
    CProjManagerPane* pane = frame->GetProjManagerPane();
    // The manager is reached through its pane; a missing pane or manager gives FALSE after the
    // pane has been shown.
    CProjManager* manager = pane ? pane->GetManager() : nullptr;
    return manager && manager->OpenProject(path);
}

// The panes follow the active page by themselves once they are open. The docked Properties
// dialog only empties when its page runs, so the pane itself goes, and the wish to see it stays.
void CShellMainViewHost::RestorePanes(CView* view)
{
    CMainFrame* frame = GetMainFrame();
    if (!frame)
        return;
    // A view that is not a CHyperView makes the cast null and goes on to the restore steps, like a
    // page in edit mode; a running page only hides Properties and leaves the stored wish as it
    // was.
    auto* page = dynamic_cast<CHyperView*>(view);
    if (page && !page->IsEditMode()) {
        frame->HidePane(PaneProperties);
        return;
    }
    // Each pane is shown only when the user wants it and it is closed now, so a pane that is
    // already open is not shown again.
    if (frame->GetShowLayerPane() && IsClosed(frame, PaneLayers))
        frame->ShowPane(PaneLayers);
    if (frame->GetShowProperties() && IsClosed(frame, PaneProperties))
        frame->ShowPropertiesPane();
}

BOOL CShellMainViewHost::IsPropertiesPaneWanted() const
{
    CMainFrame* frame = GetMainFrame();
    return frame && frame->GetShowProperties();
}

void CShellMainViewHost::SetPropertiesPaneWanted(BOOL wanted)
{
    if (CMainFrame* frame = GetMainFrame())
        frame->SetShowProperties(wanted);
}

void CShellMainViewHost::PageActivated(CView* view)
{
    CMainFrame* frame = GetMainFrame();
    // A view that is not a CHyperView is passed on as null.
    if (CLayersPane* layers = frame ? frame->GetLayersPane() : nullptr)
        layers->Follow(dynamic_cast<CHyperView*>(view));
}

BOOL CShellMainViewHost::RunOptions()
{
    CMainFrame* frame = GetMainFrame();
    if (frame)
        frame->OnOptions();
    // TRUE only says that the options sheet was started, not how it was closed.
    return frame != nullptr;
}

BOOL CShellMainViewHost::RunLanguageDialog()
{
    // With no main frame the dialog gets a null parent; the result is TRUE only when it is closed
    // with OK.
    CSelectLanguageDlg dialog(GetMainFrame());
    return dialog.DoModal() == IDOK;
}

void CShellMainViewHost::OpenHelp()
{
    if (CMainFrame* frame = GetMainFrame())
        frame->OnHelpContents();
}

void CShellMainViewHost::ReleaseSoundNote()
{
    CMainFrame* frame = GetMainFrame();
    CAudioManager* manager = frame ? frame->GetAudioManager() : nullptr;
    // Detaches only when the audio manager holds a sound object.
    if (manager && manager->GetSoundOb())
        GetNoteHost().DetachSoundNote(manager->GetSoundOb());
}

void InstallMainViewHost()
{
    // Made on the first call and kept until the program ends; a second call installs the same
    // object again.
    static CShellMainViewHost host;
    SetMainViewHost(&host);
}
