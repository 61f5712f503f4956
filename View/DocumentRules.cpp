/*
 * Holds small rules that the document code uses when it opens, names and cleans up files. Path
 * helpers take a lowercase extension and a title from a path and recognise working copies by '~'.
 * CDocFolderScope keeps the current directory and restores it when the scope ends.
 * OpenDocumentChecked opens a document in a fixed order: refuse an empty file, offer a newer
 * autosave copy, call the given loader, report a partial load, then check the loaded names.
 */
#include "View/DocumentRules.h"

#include "View/AutoSaveCopy.h"
#include "View/HyperRunView.h"
#include "objects/DocFiles.h"
#include "objects/ViewSettings.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"
#include "platform/core/System.h"
#include "platform/ui/Document.h"
#include "platform/ui/WinApp.h"

#include <algorithm>

CString LowerExtension(LPCTSTR path)
{
    const CString name(path ? path : "");
    const int dot = name.ReverseFind('.');
    const int slash = std::max(name.ReverseFind('/'), name.ReverseFind('\\'));
    // A dot counts only after the last separator: "a.b/c" has none, and "x/Report.HV" gives "hv".
    CString extension = dot > slash ? name.Mid(dot + 1) : CString();
    extension.MakeLower();
    return extension;
}

CString TitleFromPath(const CString& path)
{
    int start = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    // With no slash, a drive colon ends the folder part.
    if (start < 0)
        start = path.ReverseFind(':');
    CString name = path.Mid(start + 1);
    const int dot = name.ReverseFind('.');
    // A dot at position 0 is not an extension cut, so ".hv" stays ".hv"; "C:/x/report.v2.hv" gives
    // "report.v2".
    return dot > 0 ? name.Left(dot) : name;
}

BOOL IsWorkingCopy(LPCTSTR path)
{
    const CString text = path ? path : "";
    // The '~' is looked for anywhere in the path, folders included.
    return text.Find('~') >= 0;
}

BOOL RecentListFlagFor(LPCTSTR path, BOOL requested)
{
    return IsWorkingCopy(path) ? FALSE : requested;
}

void RemoveTempDocFile(const CString& path)
{
    if (path.IsEmpty() || !IsTempDocFile(path))
        return;
    try {
        CFile::Remove(path);
    } catch (CException* e) {
        e->Delete();
    }
}

BOOL IsReadOnlyFile(LPCTSTR path)
{
    CFileStatus status;
    return CFile::GetStatus(path, status) && (status.m_attribute & CFile::readOnly) != 0;
}

// The folder is kept whole, however long, so that saving returns to where it started.
CDocFolderScope::CDocFolderScope()
{
    char folder[4096];
    // If the directory does not fit the buffer, _getcwd fails, m_previous stays empty and the
    // destructor leaves the directory as it is.
    if (_getcwd(folder, sizeof folder))
        m_previous = folder;
    MakeDirectory(GetViewSettings().m_documentFolder, TRUE);
}

CDocFolderScope::~CDocFolderScope()
{
    if (!m_previous.IsEmpty())
        _chdir(m_previous);
}

BOOL RefuseEmptyFile(LPCTSTR path)
{
    CFileStatus status;
    // A missing file is not refused here, so the loader gets to report it in its own way.
    if (!CFile::GetStatus(path, status) || status.m_size != 0)
        return FALSE;
    CString text;
    text.Format("The file %s is empty: it holds no document.\nNothing was opened.", path);
    AfxMessageBox(text, MB_ICONEXCLAMATION);
    return TRUE;
}

void ReportIncompleteLoad(LPCTSTR path)
{
    CString text;
    text.Format("The document %s could not be read completely.\nWhat could be read is shown; save it under a new "
                "name to keep the original file.",
                path);
    AfxMessageBox(text, MB_ICONEXCLAMATION);
}

BOOL OpenDocumentChecked(CDocument& document, LPCTSTR path, BOOL& incomplete,
                         const std::function<BOOL(LPCTSTR)>& load, AutoSaveCopyChoice& choice)
{
    incomplete = FALSE;
    choice = AutoSaveCopyChoice::None;
    if (RefuseEmptyFile(path))
        return FALSE;
    const CString copy = NewerAutoSaveCopy(path);
    // Only a copy that exists, is not empty and is not older than the document leads to a
    // question.
    if (!copy.IsEmpty())
        choice = OfferAutoSaveCopy(path) ? AutoSaveCopyChoice::Opened : AutoSaveCopyChoice::Declined;
    // The loader gets the copy's path when the user chose it, otherwise the document's; incomplete
    // is reset above and read after the loader, so the loader has to set it.
    if (!load(choice == AutoSaveCopyChoice::Opened ? static_cast<LPCTSTR>(copy) : path))
        return FALSE;
    // The report names the document, even when the content came from the autosave copy.
    if (incomplete)
        ReportIncompleteLoad(path);
    if (choice == AutoSaveCopyChoice::Opened)
        document.SetModifiedFlag(TRUE);
    CheckLoadedNames(document);
    return TRUE;
}

// Scripts find objects by name: each page with names used twice is reported, and its view
// offers to rename them. Renaming leaves the document modified.
void CheckLoadedNames(CDocument& document)
{
    for (POSITION pos = document.GetFirstViewPosition(); pos;)
        if (CHyperRunView* view = AsHyperRunView(document.GetNextView(pos)))
            view->CheckNamesWhenShown();
}
