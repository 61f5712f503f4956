/*
 * Finds, names and offers the autosave copies that bring back work after a crash. A document with
 * a path has its copy beside it, named by AutoSavePathFor. A document without a path gets a fresh
 * name in the autosave folder that carries a time stamp, the writing run's process id and a
 * counter. When a document opens, NewerAutoSaveCopy and OfferAutoSaveCopy let the user pick the
 * copy instead. At start-up, LeftUnsavedCopies and OfferUnsavedCopies go through the folder's
 * pathless copies and skip those whose process id is still alive.
 */
#include "View/AutoSaveCopy.h"

#include "View/HyperFrame.h"
#include "objects/ShellServices.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"
#include "platform/core/FileFind.h"
#include "platform/core/System.h"
#include "platform/core/Time.h"
#include "platform/ui/Document.h"
#include "platform/ui/View.h"
#include "platform/ui/WinApp.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include <signal.h>
#include <unistd.h>

namespace {

// Shared by NewUnsavedCopyPath when it builds names, LeftUnsavedCopies when it searches the folder
// and WrittenByAnotherRun when it parses a name, so all three have to agree on it.
constexpr const char* kUnsavedPrefix = "~unsaved-";

// Another program that is still running writes the copy: it is not left behind.
BOOL WrittenByAnotherRun(const CString& name)
{
    // Names built by NewUnsavedCopyPath read prefix, eight-digit date, six-digit time, pid,
    // counter; the two skipped fields are the stamp, so the number read is the writing run's pid.
    int pid = 0;
    // A name that does not parse, a non-positive pid or this run's own pid counts as not another
    // run, so this run's earlier copies are offered as left behind.
    if (std::sscanf(name, "~unsaved-%*8d-%*6d-%d-", &pid) != 1 || pid <= 0 || pid == static_cast<int>(getpid()))
        return FALSE;
    // Signal 0 only probes: success or EPERM (the process exists under another user) both mean
    // that run is alive and still owns the copy.
    return kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

BOOL Status(LPCTSTR path, CFileStatus& status)
{
    // A null or empty path is false without asking the file system.
    return path && *path && CFile::GetStatus(path, status);
}

CHyperFrame* FrameOf(CDocument* document)
{
    POSITION pos = document->GetFirstViewPosition();
    // The frame of the document's first view; null when the document has no view yet.
    return pos ? AsHyperFrame(document->GetNextView(pos)->GetParentFrame()) : nullptr;
}

void OpenUnsavedCopy(const CString& copy)
{
    CWinApp* app = AfxGetApp();
    CDocument* document = app ? app->OpenDocumentFile(copy) : nullptr;
    if (!document)
        return;
    // Clearing the path makes a later save ask for a name instead of writing into the autosave
    // copy, and the modified flag makes closing ask to save.
    document->ClearPathName();
    document->SetModifiedFlag(TRUE);
    if (CHyperFrame* frame = FrameOf(document))
        frame->AdoptUnsavedCopy(copy);
}

void RemoveCopy(const CString& copy)
{
    try {
        // A failed delete is ignored: the copy stays and is offered again at the next start.
        CFile::Remove(copy);
    } catch (CException* e) {
        e->Delete();
    }
}

} // namespace

CString AutoSavePathFor(LPCTSTR path)
{
    const CString source = path ? path : "";
    if (source.IsEmpty())
        return source;
    // The cut is the last separator of either kind, or -1 when there is none; for example
    // "C:/docs/a.hv" gives "C:/docs/~a.hv" and "a.hv" gives "~a.hv".
    const int cut = std::max(source.ReverseFind('\\'), source.ReverseFind('/'));
    return source.Left(cut + 1) + "~" + source.Mid(cut + 1);
}

bool IsAutoSaveCopyName(const char* fileName) { return fileName && fileName[0] == '~'; }

CString NewUnsavedCopyPath(LPCTSTR extension)
{
    const CString folder = GetShellServices().GetAutoSaveFolder();
    if (folder.IsEmpty())
        return folder;
    // With stamp S and pid 42 the loop tries "~unsaved-S-42-1" plus the extension, then "-2" and
    // so on, and returns the first name no file has yet.
    const CString stamp = CTime::GetCurrentTime().Format("%Y%m%d-%H%M%S");
    for (int n = 1;; ++n) {
        CString path;
        path.Format("%s/%s%s-%d-%d%s", static_cast<LPCTSTR>(folder), kUnsavedPrefix, static_cast<LPCTSTR>(stamp),
                    static_cast<int>(getpid()), n, extension ? extension : "");
        if (GetFileAttributes(path) == INVALID_FILE_ATTRIBUTES)
            return path;
    }
}

// Seconds are all the file times tell: a copy as old as its document still holds what the
// document lacks, since a real save removes the copy.
CString NewerAutoSaveCopy(LPCTSTR path)
{
    const CString copy = AutoSavePathFor(path);
    CFileStatus document, saved;
    // A missing document, a missing copy or an empty copy all mean there is no copy to offer.
    if (!Status(path, document) || !Status(copy, saved) || saved.m_size == 0)
        return CString();
    return saved.m_mtime >= document.m_mtime ? copy : CString();
}

BOOL OfferAutoSaveCopy(LPCTSTR path)
{
    CString text;
    text.Format("The autosave copy of %s is newer than the document: it holds changes that were not saved.\n"
                "Open the autosave copy instead? Both files are kept until you save.",
                path);
    return AfxMessageBox(text, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

std::vector<CString> LeftUnsavedCopies()
{
    std::vector<CString> copies;
    const CString folder = GetShellServices().GetAutoSaveFolder();
    CFileFind find;
    if (folder.IsEmpty() || !find.FindFile(folder + "/" + kUnsavedPrefix + "*"))
        return copies;
    for (BOOL more = TRUE; more;) {
        more = find.FindNextFile();
        // FindNextFile returns FALSE on the last match but still makes it current, so the loop
        // handles that file before it stops. Empty files and live runs' copies are left out.
        if (!find.IsDirectory() && find.GetLength() > 0 && !WrittenByAnotherRun(find.GetFileName()))
            copies.push_back(find.GetFilePath());
    }
    return copies;
}

void OfferUnsavedCopies()
{
    for (const CString& copy : LeftUnsavedCopies()) {
        CFileStatus status;
        if (!Status(copy, status))
            continue;
        CString text;
        text.Format("A document that was never saved was kept in its autosave copy of %s.\n"
                    "Open it? No deletes the copy; Cancel keeps it for the next start.",
                    static_cast<LPCTSTR>(status.m_mtime.Format("%Y-%m-%d %H:%M")));
        // Any answer other than Yes or No, Cancel included, leaves the copy where it is.
        switch (AfxMessageBox(text, MB_YESNOCANCEL | MB_ICONQUESTION)) {
        case IDYES: OpenUnsavedCopy(copy); break;
        case IDNO: RemoveCopy(copy); break;
        default: break;
        }
    }
}
