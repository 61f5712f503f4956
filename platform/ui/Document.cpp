// Documents: views, titles, the modified flag, loading and the safe save.
#include "platform/ui/Document.h"

#include "platform/core/Archive.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"
#include "platform/core/FileException.h"
#include "platform/core/FilePath.h"
#include "platform/core/StringTable.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/View.h"
#include "platform/ui/WinApp.h"

#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

namespace {

// Documents go to and from their file in large blocks: a system call for every few
// kilobytes costs more than the records in them.
constexpr int DocumentBlockSize = 64 << 10;
// Reading blocks fall between this size and DocumentBlockSize, chosen from the file length in
// OnOpenDocument.
constexpr int SmallBlockSize = 4 << 10;

// The name is whatever follows the last forward or back slash, so either separator works; a path
// with neither is returned whole.
CString fileNameOf(const CString& path)
{
    int slash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    return slash < 0 ? path : path.Mid(slash + 1);
}

// The temporary file a save writes first, in the target's folder.
CString besideName(LPCTSTR pathName)
{
    CString path = pathName;
    int slash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    // For "dir/report.doc" this gives "dir/.report.doc.saving". With no slash, Left(0) is empty
    // and the result is ".report.doc.saving".
    return path.Left(slash + 1) + "." + path.Mid(slash + 1) + ".saving";
}

// The string resource is used when found, else the fallback. Only the first "%1" is replaced by
// the argument, and a format without one is returned unchanged.
CString promptText(UINT id, LPCTSTR fallbackFormat, LPCTSTR argument)
{
    CString format;
    if (!LookupStringResource(id, format))
        format = fallbackFormat;
    int at = format.Find("%1");
    if (at >= 0)
        format = format.Left(at) + argument + format.Mid(at + 2);
    return format;
}

// Any error from the removal is swallowed. It is used where the file may already be gone, or where
// an error is already being reported.
void removeQuietly(LPCTSTR path)
{
    TRY
    {
        CFile::Remove(path);
    }
    CATCH_ALL(e)
    {
    }
    END_CATCH_ALL
}

// A save killed mid-write leaves its beside file behind. Opening the document removes it, but
// only a plain file no other save holds locked: a save running in another process keeps it.
void removeStaleSaving(LPCTSTR pathName)
{
    CString temp = besideName(pathName);
    struct stat info {};
    // lstat rather than stat, so a link carrying the beside name is not followed. Anything but a
    // regular file is left alone.
    if (lstat(SystemPathFromName(temp).c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return;
    CFile leftover;
    // The exclusive open fails while another save holds the file. The file is removed while still
    // held and only then closed, so no save can take it between the test and the removal.
    if (!leftover.Open(temp, CFile::modeReadWrite | CFile::shareExclusive))
        return;
    removeQuietly(temp);
    leftover.Close();
}

} // namespace

// Views are detached first so none keeps a pointer to the freed document; then the template drops
// it from its list.
CDocument::~CDocument()
{
    for (POSITION pos = m_viewList.GetHeadPosition(); pos;)
        static_cast<CView*>(m_viewList.GetNext(pos))->m_pDocument = nullptr;
    m_viewList.RemoveAll();
    if (m_pDocTemplate)
        m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(LPCTSTR title)
{
    m_strTitle = title;
    UpdateFrameCounts();
}

// The title becomes the file name part of the path. When addToMRU is set and an application
// exists, the full path goes to its recent-file list.
void CDocument::SetPathName(LPCTSTR pathName, BOOL addToMRU)
{
    m_strPathName = pathName;
    SetTitle(fileNameOf(m_strPathName));
    if (addToMRU)
        if (CWinApp* app = AfxGetApp())
            app->AddToRecentFileList(m_strPathName);
}

POSITION CDocument::GetFirstViewPosition() const { return m_viewList.GetHeadPosition(); }

CView* CDocument::GetNextView(POSITION& pos) const
{
    return static_cast<CView*>(const_cast<CPtrList&>(m_viewList).GetNext(pos));
}

// A null view or one already attached is ignored, so a view is never listed twice. Each attach or
// detach runs OnChangedViewList, which may close the document.
void CDocument::AddView(CView* view)
{
    if (!view || m_viewList.Find(view))
        return;
    m_viewList.AddTail(view);
    view->m_pDocument = this;
    OnChangedViewList();
}

void CDocument::RemoveView(CView* view)
{
    POSITION pos = m_viewList.Find(view);
    if (!pos)
        return;
    m_viewList.RemoveAt(pos);
    view->m_pDocument = nullptr;
    OnChangedViewList();
}

void CDocument::UpdateAllViews(CView* sender, LPARAM hint, CObject* hintObject)
{
    for (POSITION pos = GetFirstViewPosition(); pos;) {
        CView* view = GetNextView(pos);
        if (view != sender)
            view->OnUpdate(sender, hint, hintObject);
    }
}

// When the last view goes and auto-delete is on, the document closes and deletes itself, so the
// caller must not touch it afterwards.
void CDocument::OnChangedViewList()
{
    if (m_viewList.IsEmpty() && m_bAutoDelete) {
        OnCloseDocument();
        return;
    }
    UpdateFrameCounts();
}

// Each view's frame redraws its title once per view, so a frame holding two views updates twice.
void CDocument::UpdateFrameCounts()
{
    for (POSITION pos = GetFirstViewPosition(); pos;)
        if (CFrameWnd* frame = GetNextView(pos)->GetParentFrame())
            frame->OnUpdateFrameTitle(TRUE);
}

void CDocument::DeleteContents() {}

void CDocument::OnShowViews(BOOL) {}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

// Compares truth values, so any two nonzero values count as equal and AfxNoteStateChanged runs
// only on a real change between modified and unmodified.
void CDocument::SetModifiedFlag(BOOL modified)
{
    if (!m_bModified != !modified)
        AfxNoteStateChanged();
    m_bModified = modified;
}

// The caller owns the returned file and hands it back through ReleaseFile. A failed open frees the
// object and returns nullptr, with the reason left in error.
CFile* CDocument::GetFile(LPCTSTR fileName, UINT openFlags, CFileException* error)
{
    auto* file = new CFile;
    if (!file->Open(fileName, openFlags, error)) {
        delete file;
        return nullptr;
    }
    return file;
}

void CDocument::ReleaseFile(CFile* file, BOOL abort)
{
    if (!file)
        return;
    if (abort)
        file->Abort();
    else
        file->Close();
    delete file;
}

// The file is opened before the old contents are dropped, so a failed open leaves the document as
// it was. Once reading starts, a failure empties it. The modified flag is set for the load and
// cleared only after success, so a half-read document counts as changed.
BOOL CDocument::OnOpenDocument(LPCTSTR pathName)
{
    CFileException fe;
    CFile* file = GetFile(pathName, CFile::modeRead | CFile::shareDenyWrite, &fe);
    if (!file) {
        ReportSaveLoadException(pathName, &fe, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
        return FALSE;
    }
    DeleteContents();
    SetModifiedFlag();
    BeginWaitCursor();
    // The block size is a sixteenth of the file length, kept between 4 and 64 KiB: 200 KiB reads
    // in 12800-byte blocks, 10 KiB in 4096, 5 MiB in 65536. An empty file never reaches Serialize,
    // so it opens as an empty document.
    TRY
    {
        // A small file is read in smaller blocks: its buffer would outweigh its objects.
        const ULONGLONG length = file->GetLength();
        CArchive ar(file, CArchive::load | CArchive::bNoFlushOnDelete,
                    static_cast<int>(std::clamp<ULONGLONG>(length / 16, SmallBlockSize, DocumentBlockSize)));
        ar.m_pDocument = this;
        if (length != 0)
            Serialize(ar);
        ar.Close();
    }
    CATCH_ALL(e)
    {
        ReleaseFile(file, TRUE);
        DeleteContents();
        EndWaitCursor();
        ReportSaveLoadException(pathName, e, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
        return FALSE;
    }
    END_CATCH_ALL
    ReleaseFile(file, FALSE);
    // A leftover beside file is cleared only after a successful load, so a document that cannot be
    // read keeps it.
    removeStaleSaving(pathName);
    EndWaitCursor();
    SetModifiedFlag(FALSE);
    return TRUE;
}

// The document is written to a file beside the target, which replaces the target only
// once it is complete: a failure at any point leaves the previous file as it was.
BOOL CDocument::OnSaveDocument(LPCTSTR pathName)
{
    CString temp = besideName(pathName);
    CFileException fe;
    // modeCreate truncates any leftover beside file. shareExclusive makes a second save of the
    // same path fail to open it rather than write into it alongside. The target itself is
    // untouched until the rename.
    CFile* file = GetFile(temp, CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive, &fe);
    if (!file) {
        ReportSaveLoadException(pathName, &fe, TRUE, AFX_IDP_INVALID_FILENAME);
        return FALSE;
    }
    BeginWaitCursor();
    TRY
    {
        CArchive ar(file, CArchive::store | CArchive::bNoFlushOnDelete, DocumentBlockSize);
        ar.m_pDocument = this;
        Serialize(ar);
        ar.Close();
        file->Flush(); // on the disk before it replaces the old file
        ReleaseFile(file, FALSE);
        file = nullptr;
        CFile::Rename(temp, pathName);
    }
    // file is null once released, so ReleaseFile does nothing when the rename is what failed. The
    // beside file is removed in every case, and the target keeps its old contents.
    CATCH_ALL(e)
    {
        ReleaseFile(file, TRUE);
        removeQuietly(temp);
        EndWaitCursor();
        ReportSaveLoadException(pathName, e, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
        return FALSE;
    }
    END_CATCH_ALL
    EndWaitCursor();
    SetModifiedFlag(FALSE);
    return TRUE;
}

// The message is the given string id, or an English default, with the path in place of %1. The
// exception's own message, when it has one, goes on a second line.
void CDocument::ReportSaveLoadException(LPCTSTR pathName, CException* e, BOOL saving, UINT defaultPromptId)
{
    char reason[512] = "";
    if (e)
        e->GetErrorMessage(reason, sizeof reason);
    CString text = saving ? promptText(defaultPromptId, "Failed to save document %1.", pathName)
                          : promptText(defaultPromptId, "Failed to open document %1.", pathName);
    if (reason[0]) {
        text += "\n";
        text += reason;
    }
    AfxMessageBox(text, MB_ICONEXCLAMATION, defaultPromptId);
}

// Auto-delete is off while the frames are destroyed, because each view leaving calls
// OnChangedViewList, which would otherwise close and delete the document in the middle of this
// loop. It is restored before DeleteContents, and deletion comes last, so nothing may use the
// document after this call.
void CDocument::OnCloseDocument()
{
    BOOL autoDelete = m_bAutoDelete;
    m_bAutoDelete = FALSE;
    while (!m_viewList.IsEmpty()) {
        auto* view = static_cast<CView*>(m_viewList.GetHead());
        CFrameWnd* frame = view->GetParentFrame();
        // A view with no live frame has no window whose destruction would detach it, so it is
        // detached directly to let the loop move on.
        if (!frame || !frame->m_hWnd) {
            RemoveView(view);
            continue;
        }
        PreCloseFrame(frame);
        frame->DestroyWindow();
    }
    m_bAutoDelete = autoDelete;
    DeleteContents();
    if (m_bAutoDelete)
        delete this;
}

// Closing a frame asks about saving only when no other frame still shows this document.
BOOL CDocument::CanCloseFrame(CFrameWnd* frame)
{
    for (POSITION pos = GetFirstViewPosition(); pos;) {
        CFrameWnd* other = GetNextView(pos)->GetParentFrame();
        if (other && other != frame)
            return TRUE;
    }
    return SaveModified();
}

// Yes saves, Cancel stops the caller's close, and No (any other answer) lets it go on without
// saving. The prompt names the file, or the title for an untitled document.
BOOL CDocument::SaveModified()
{
    if (!IsModified())
        return TRUE;
    CString name = m_strPathName.IsEmpty() ? m_strTitle : fileNameOf(m_strPathName);
    switch (AfxMessageBox(promptText(AFX_IDP_ASK_TO_SAVE, "Save changes to %1?", name), MB_YESNOCANCEL,
                          AFX_IDP_ASK_TO_SAVE)) {
    case IDCANCEL: return FALSE;
    case IDYES: return DoFileSave();
    default: return TRUE;
    }
}

void CDocument::PreCloseFrame(CFrameWnd*) {}

// An empty pathName means Save As. The prompt starts from the current path or, for an untitled
// document with replace set, the title plus the filterExt field, so "Sheet3" becomes "Sheet3.abc".
// Without an application the save is refused. With replace FALSE a copy is written and the
// document keeps its path.
BOOL CDocument::DoSave(LPCTSTR pathName, BOOL replace)
{
    CString newName = pathName;
    if (newName.IsEmpty()) {
        newName = m_strPathName;
        if (replace && newName.IsEmpty()) {
            newName = m_strTitle;
            CString ext;
            if (m_pDocTemplate && m_pDocTemplate->GetDocString(ext, CDocTemplate::filterExt) && !ext.IsEmpty())
                newName += ext;
        }
        CWinApp* app = AfxGetApp();
        if (!app || !app->DoPromptFileName(newName, 0, 0, FALSE, m_pDocTemplate))
            return FALSE;
    }
    if (!OnSaveDocument(newName))
        return FALSE;
    if (replace)
        SetPathName(newName);
    return TRUE;
}

// The path counts as writable when it does not exist yet or access grants writing. An untitled or
// read-only document goes through the Save As prompt instead.
BOOL CDocument::DoFileSave()
{
    bool writable = !m_strPathName.IsEmpty() &&
                    (access(m_strPathName, F_OK) != 0 || access(m_strPathName, W_OK) == 0);
    return DoSave(writable ? static_cast<LPCTSTR>(m_strPathName) : nullptr);
}

// Commands the document does not handle itself go on to its template, if it has one.
BOOL CDocument::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    if (CCmdTarget::OnCmdMsg(id, code, extra, handlerInfo))
        return TRUE;
    return m_pDocTemplate && m_pDocTemplate->OnCmdMsg(id, code, extra, handlerInfo);
}

// The document closes only when SaveModified did not cancel or fail.
void CDocument::OnFileClose()
{
    if (SaveModified())
        OnCloseDocument();
}

void CDocument::OnFileSave() { DoFileSave(); }
void CDocument::OnFileSaveAs() { DoSave(nullptr); }

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
    ON_COMMAND(ID_FILE_CLOSE, OnFileClose)
    ON_COMMAND(ID_FILE_SAVE, OnFileSave)
    ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
END_MESSAGE_MAP()
