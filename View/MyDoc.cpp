/*
 * Holds the OLE application lock for as long as each document lives. When the setting asks for it,
 * a save first spell-checks every page view of the document. Catalogue and project files are
 * handed to the host's panes instead of being opened.
 */
#include "View/MyDoc.h"

#include "View/DocumentRules.h"
#include "View/MainViewHost.h"
#include "View/MyView.h"
#include "objects/ShellServices.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/ole/OleInit.h"

IMPLEMENT_DYNCREATE(CMyDoc, CHyperProjDoc)

CMyDoc::CMyDoc() { AfxOleLockApp(); }

CMyDoc::~CMyDoc() { AfxOleUnlockApp(); }

// Autosave and temporary copies are written as they are.
void CMyDoc::Serialize(CArchive& archive)
{
    CFile* file = archive.GetFile();
    if (archive.IsStoring() && GetShellServices().GetSettingInt("Dictionary.CheckBeforSave", 0) > 0 && file &&
        !IsWorkingCopy(file->GetFilePath())) {
        POSITION pos = GetFirstViewPosition();
        // Only views that are CMyView pages are checked; the cast passes over other views.
        while (pos)
            if (auto* view = dynamic_cast<CMyView*>(GetNextView(pos)))
                view->SpellCheckWholePage();
    }
    CHyperProjDoc::Serialize(archive);
}

BOOL CMyDoc::OnOpenDocument(LPCTSTR pathName)
{
    const CString kind = LowerExtension(pathName);
    if (kind == "cat") {
        GetMainViewHost().OpenCatalogue(pathName);
        // Returning FALSE makes the framework drop this document even when the pane opened the
        // file.
        return FALSE;
    }
    if (kind == "prj") {
        GetMainViewHost().OpenProject(pathName);
        return FALSE;
    }
    return CHyperProjDoc::OnOpenDocument(pathName);
}
