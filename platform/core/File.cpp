/*
 * Implements CFile over POSIX file descriptors. Open maps the framework's access and sharing flags
 * to open flags and non-blocking flock locks. The read, write, seek and length members throw a
 * CFileException that carries errno and the stored full path. A write fault, read from the
 * environment at start-up or set through AfxSetFileWriteFault, caps how many bytes writes to
 * matching paths may pass; beyond that cap Write stops short and then either kills the process or
 * throws. Rename keeps a replaced file open and closes it on a detached thread.
 */
#include "platform/core/File.h"

#include "platform/core/FilePath.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

IMPLEMENT_DYNAMIC(CFile, CObject)

namespace {

// Shared by every CFile in the process: the byte budget shrinks across all writes to matching
// paths, not per file.
CFileWriteFault g_fault;

// The killing fault the environment names, if any.
bool FaultFromEnvironment()
{
    // The value is a decimal byte budget, a colon, then a path fragment: "4096:/docs" allows 4096
    // bytes to paths containing "/docs", and "0:" allows none to any path.
    const char* text = std::getenv("VANTREL_TEST_WRITE_KILL");
    char* end = nullptr;
    const unsigned long long budget = text ? std::strtoull(text, &end, 10) : 0;
    // No digits, or digits not followed by a colon, leaves the fault off.
    if (!text || end == text || *end != ':')
        return false;
    g_fault = {CString(end + 1), budget, 0, true};
    return true;
}

bool g_bFaultActive = FaultFromEnvironment();

int OpenFlagsToPosix(UINT nOpenFlags)
{
    // O_CLOEXEC keeps the descriptor out of child processes started by exec.
    int flags = O_CLOEXEC;
    // The low two bits pick the access mode; modeRead and the unused value 3 both open read-only.
    // O_TRUNC is never set here because Open truncates only after the sharing lock is taken.
    switch (nOpenFlags & 3) {
    case CFile::modeWrite: flags |= O_WRONLY; break;
    case CFile::modeReadWrite: flags |= O_RDWR; break;
    default: flags |= O_RDONLY; break;
    }
    if (nOpenFlags & CFile::modeCreate)
        flags |= O_CREAT;
    return flags;
}

// Sharing is emulated with advisory locks, which every CFile honours.
int ShareLock(UINT nOpenFlags)
{
    // Bits 0x70 hold the sharing mode. Deny-write on a read-only open takes a shared lock so
    // several readers can coexist, while any writer needs an exclusive one; deny-none and the
    // compatibility mode take no lock.
    switch (nOpenFlags & 0x70) {
    case CFile::shareExclusive:
    case CFile::shareDenyRead: return LOCK_EX;
    case CFile::shareDenyWrite: return (nOpenFlags & 3) == CFile::modeRead ? LOCK_SH : LOCK_EX;
    default: return 0;
    }
}

CString FullPathOf(LPCTSTR lpszFileName)
{
    CString name(lpszFileName);
    // Absolute and empty names come back unchanged, and so does a relative name when getcwd fails.
    // Otherwise "doc.txt" with working directory /home/u becomes "/home/u/doc.txt"; "." and ".."
    // parts are kept as written.
    if (name.IsEmpty() || name[0] == '/' || name[0] == '\\')
        return name;
    char cwd[PATH_MAX];
    if (getcwd(cwd, sizeof(cwd)) == nullptr)
        return name;
    return CStringFromUtf8(cwd) + "/" + name;
}

int LastSeparator(const CString& path)
{
    // ReverseFind gives -1 when there is no separator, so callers taking Mid(result + 1) get the
    // whole string.
    return std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
}

// How much of a write of nCount bytes to `path` the injected fault lets through.
UINT FaultAllowance(const CString& path, UINT nCount)
{
    // An empty path fragment matches every file.
    if (!g_bFaultActive || (!g_fault.pathPart.IsEmpty() && path.Find(g_fault.pathPart) < 0))
        return nCount;
    // With 100 bytes of budget left, a 250-byte write is allowed 100 and leaves 0, so every later
    // matching write is allowed nothing.
    const auto allowed = static_cast<UINT>(std::min<ULONGLONG>(nCount, g_fault.budget));
    g_fault.budget -= allowed;
    return allowed;
}

} // namespace

void AfxSetFileWriteFault(const CFileWriteFault* pFault)
{
    // A null fault turns injection off and leaves the old settings in g_fault unused.
    g_bFaultActive = pFault != nullptr;
    if (pFault != nullptr)
        g_fault = *pFault;
}

CFile::CFile() : m_hFile(hFileNull), m_bCloseOnDelete(FALSE) { }

// Wraps a descriptor without owning it: the destructor will not close it.
CFile::CFile(int hFile) : m_hFile(hFile), m_bCloseOnDelete(FALSE) { }

CFile::CFile(LPCTSTR lpszFileName, UINT nOpenFlags) : CFile()
{
    CFileException* pError = new CFileException;
    // The exception object is thrown by pointer on failure and deleted through Delete on success.
    if (!Open(lpszFileName, nOpenFlags, pError))
        throw pError;
    pError->Delete();
}

CFile::~CFile()
{
    // Abort, not Close, so the destructor never throws and ignores close errors.
    if (m_hFile != hFileNull && m_bCloseOnDelete)
        Abort();
}

BOOL CFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    ASSERT(m_hFile == hFileNull);
    // The full path is stored even if the open fails, and exceptions from later calls name it.
    m_strFileName = FullPathOf(lpszFileName);
    int nErrno = 0;
    const std::string path = SystemPathFromName(lpszFileName);
    // 0666 is reduced by the process umask when a file is created.
    const int fd = ::open(path.c_str(), OpenFlagsToPosix(nOpenFlags), 0666);
    // Each check runs only if the one before it passed, so nErrno keeps the first error. A
    // directory is refused with EACCES. LOCK_NB makes a refused share fail at once with errno set,
    // instead of waiting.
    struct stat st {};
    if (fd < 0)
        nErrno = errno;
    else if (fstat(fd, &st) != 0)
        nErrno = errno;
    else if (S_ISDIR(st.st_mode))
        nErrno = EACCES;
    else if (const int lock = ShareLock(nOpenFlags); lock != 0 && flock(fd, lock | LOCK_NB) != 0)
        nErrno = errno;
    // Truncated only once the sharing check passed: a refused open leaves the file alone.
    else if ((nOpenFlags & modeCreate) && !(nOpenFlags & modeNoTruncate) && ::ftruncate(fd, 0) != 0)
        nErrno = errno;
    if (nErrno == 0) {
        m_hFile = fd;
        m_bCloseOnDelete = TRUE;
        return TRUE;
    }
    // Closing the descriptor also releases any lock taken on it.
    if (fd >= 0)
        ::close(fd);
    if (pError != nullptr) {
        pError->m_cause = CFileException::ErrnoToException(nErrno);
        pError->m_lOsError = nErrno;
        // The error reports the name as passed in, not the full path.
        pError->m_strFileName = lpszFileName;
    }
    return FALSE;
}

void CFile::ThrowErrno(int nErrno) const { CFileException::ThrowErrno(nErrno, m_strFileName); }

void CFile::CheckOpen() const
{
    if (m_hFile == hFileNull)
        ThrowErrno(EBADF);
}

UINT CFile::Read(void* lpBuf, UINT nCount)
{
    CheckOpen();
    UINT nRead = 0;
    // Retries a read interrupted by a signal and loops over short reads; end of file ends the loop
    // early, so a count below nCount means the file ended.
    while (nRead < nCount) {
        const ssize_t n = ::read(m_hFile, static_cast<BYTE*>(lpBuf) + nRead, nCount - nRead);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            ThrowErrno(errno);
        if (n == 0)
            break;
        nRead += static_cast<UINT>(n);
    }
    return nRead;
}

void CFile::Write(const void* lpBuf, UINT nCount)
{
    CheckOpen();
    const UINT nAllowed = AllowedByWriteFault(nCount);
    UINT nWritten = 0;
    // Only the prefix the fault allows is written, so the file holds exactly those bytes when the
    // fault fires.
    while (nWritten < nAllowed) {
        const ssize_t n = ::write(m_hFile, static_cast<const BYTE*>(lpBuf) + nWritten, nAllowed - nWritten);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            ThrowErrno(errno);
        // A write that reports zero bytes would loop forever, so it is treated as a full disk.
        if (n == 0)
            ThrowErrno(ENOSPC);
        nWritten += static_cast<UINT>(n);
    }
    if (nAllowed < nCount)
        ThrowWriteFault();
}

UINT CFile::AllowedByWriteFault(UINT nCount) const { return FaultAllowance(m_strFileName, nCount); }

void CFile::ThrowWriteFault() const
{
    // SIGKILL cannot be caught, so the process ends with the partial data on disk and no handler
    // or destructor runs.
    if (g_fault.kill)
        std::raise(SIGKILL);
    ThrowErrno(g_fault.error);
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom)
{
    CheckOpen();
    // Any nFrom other than current or end is taken as begin.
    const int whence = nFrom == current ? SEEK_CUR : nFrom == end ? SEEK_END : SEEK_SET;
    const off_t pos = ::lseek(m_hFile, lOff, whence);
    // Seek failures get the badSeek cause, unlike the other members, which map errno.
    if (pos < 0)
        AfxThrowFileException(CFileException::badSeek, errno, m_strFileName);
    return static_cast<ULONGLONG>(pos);
}

ULONGLONG CFile::GetPosition() const
{
    CheckOpen();
    const off_t pos = ::lseek(m_hFile, 0, SEEK_CUR);
    if (pos < 0)
        ThrowErrno(errno);
    return static_cast<ULONGLONG>(pos);
}

ULONGLONG CFile::GetLength() const
{
    CheckOpen();
    struct stat st {};
    if (fstat(m_hFile, &st) != 0)
        ThrowErrno(errno);
    return static_cast<ULONGLONG>(st.st_size);
}

void CFile::SetLength(ULONGLONG dwNewLen)
{
    CheckOpen();
    if (::ftruncate(m_hFile, static_cast<off_t>(dwNewLen)) != 0)
        ThrowErrno(errno);
}

void CFile::Flush()
{
    // A closed file is a no-op. EINVAL, which fsync gives for descriptors that cannot be synced,
    // is not an error here.
    if (m_hFile != hFileNull && ::fsync(m_hFile) != 0 && errno != EINVAL)
        ThrowErrno(errno);
}

void CFile::Close()
{
    const int fd = m_hFile;
    // The members are cleared before close, so a throwing close leaves no handle behind for the
    // destructor to close again.
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    if (fd != hFileNull && ::close(fd) != 0)
        ThrowErrno(errno);
}

void CFile::Abort()
{
    // Errors from close are ignored, so Abort never throws.
    if (m_hFile != hFileNull)
        ::close(m_hFile);
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
}

// "/a/b/c.txt" gives "c.txt".
CString CFile::GetFileName() const { return m_strFileName.Mid(LastSeparator(m_strFileName) + 1); }

CString CFile::GetFileTitle() const
{
    CString name = GetFileName();
    const int dot = name.ReverseFind('.');
    // Only the last dot is cut: "c.tar.gz" gives "c.tar", and a name with no dot is returned
    // whole.
    return dot < 0 ? name : name.Left(dot);
}

// Read-only when the owner may not write; hidden for dot files, as a shell would show them.
static void FillStatus(const struct stat& st, const CString& fullName, CFileStatus& rStatus)
{
    rStatus.m_ctime = CTime(st.st_ctime);
    rStatus.m_mtime = CTime(st.st_mtime);
    rStatus.m_atime = CTime(st.st_atime);
    rStatus.m_size = static_cast<ULONGLONG>(st.st_size);
    rStatus.m_attribute = S_ISDIR(st.st_mode) ? CFile::directory : CFile::normal;
    if (!(st.st_mode & S_IWUSR))
        rStatus.m_attribute |= CFile::readOnly;
    const CString name = fullName.Mid(LastSeparator(fullName) + 1);
    // "." and ".." are not marked hidden.
    if (name.GetLength() > 0 && name[0] == '.' && name != "." && name != "..")
        rStatus.m_attribute |= CFile::hidden;
    // snprintf cuts a path too long for m_szFullName and still ends it with a NUL.
    std::snprintf(rStatus.m_szFullName, sizeof(rStatus.m_szFullName), "%s", static_cast<LPCTSTR>(fullName));
}

BOOL CFile::GetStatus(CFileStatus& rStatus) const
{
    struct stat st {};
    // FALSE when the file is not open or fstat fails; the name reported is the stored full path.
    if (m_hFile == hFileNull || fstat(m_hFile, &st) != 0)
        return FALSE;
    FillStatus(st, m_strFileName, rStatus);
    return TRUE;
}

BOOL CFile::GetStatus(LPCTSTR lpszFileName, CFileStatus& rStatus)
{
    struct stat st {};
    // stat follows symbolic links, so the status describes the file a link points to.
    if (lpszFileName == nullptr || ::stat(SystemPathFromName(lpszFileName).c_str(), &st) != 0)
        return FALSE;
    FillStatus(st, FullPathOf(lpszFileName), rStatus);
    return TRUE;
}

// A file the rename replaces is held until the rename is done and let go by a thread of its own:
// giving back the storage of a large document would hold up the save that replaced it.
void CFile::Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName)
{
    const std::string target = SystemPathFromName(lpszNewName);
    // O_PATH holds the current target's inode without opening it for reading or writing, and
    // O_NOFOLLOW keeps a symlink target as the link itself. If nothing is there, replaced is
    // negative and nothing is held.
    const int replaced = ::open(target.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (std::rename(SystemPathFromName(lpszOldName).c_str(), target.c_str()) != 0) {
        const int error = errno;
        if (replaced >= 0)
            ::close(replaced);
        // The error names the old file.
        CFileException::ThrowErrno(error, lpszOldName);
    }
    if (replaced < 0)
        return;
    try {
        // If the thread cannot be started, the descriptor is closed on this thread instead.
        std::thread([replaced] { ::close(replaced); }).detach();
    } catch (...) {
        ::close(replaced);
    }
}

void CFile::Remove(LPCTSTR lpszFileName)
{
    if (::unlink(SystemPathFromName(lpszFileName).c_str()) != 0)
        CFileException::ThrowErrno(errno, lpszFileName);
}
