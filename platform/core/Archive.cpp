/*
 * Implements an archive that stores into or loads from a CFile through one buffer, m_buf, with
 * m_nCur as the position and m_nMax as the end of loaded data. Writes gather in the buffer and
 * Flush passes them to the file, hinting the kernel to write back each finished megabyte; reads
 * refill the buffer on demand and throw endOfFile when needed bytes are missing. Counts and string
 * lengths use a short form with 0xFF or 0xFFFF markers for larger values, and strings may arrive
 * as 16-bit characters.
 */
#include "platform/core/Archive.h"

#include "platform/core/CodePage.h"
#include "platform/core/File.h"

#include <algorithm>
#include <climits>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr off_t nWriteBackStep = 1 << 20;

// Has the disk start on each megabyte as soon as it is written, so that the fsync ending a save
// waits for the last part only. Only a hint: that fsync reports any failure.
void StartWriteBack(const CFile& file, size_t nWritten)
{
    if (file.m_hFile == CFile::hFileNull)
        return;
    const off_t end = ::lseek(file.m_hFile, 0, SEEK_CUR);
    const off_t step = end / nWriteBackStep;
    // A megabyte boundary was crossed when the position's megabyte differs from the one before the
    // write. E.g. end 3,200,000 after 300,000 bytes: step 3 against 2, so the range from 2 MiB to
    // the end is queued.
    if (end > 0 && step != (end - static_cast<off_t>(nWritten)) / nWriteBackStep) {
        const off_t start = std::max<off_t>(step - 1, 0) * nWriteBackStep;
        ::sync_file_range(file.m_hFile, start, end - start, SYNC_FILE_RANGE_WRITE);
    }
}

} // namespace

void CArchive::ThrowException(int cause) const { AfxThrowArchiveException(cause, m_strFileName); }

void CArchive::CheckStoring() const
{
    if (IsLoading())
        ThrowException(CArchiveException::readOnly);
}

void CArchive::CheckLoading() const
{
    if (IsStoring())
        ThrowException(CArchiveException::writeOnly);
}

UINT CArchive::GetObjectSchema()
{
    const UINT nResult = m_nObjectSchema;
    // Reset to -1 so the schema is handed out once per object.
    m_nObjectSchema = static_cast<UINT>(-1);
    return nResult;
}

// Keeps the unread bytes, then reads as much as fits; FALSE when fewer than nBytesNeeded
// further bytes could be had.
BOOL CArchive::TryFillBuffer(UINT nBytesNeeded)
{
    const size_t nUnread = m_nMax - m_nCur;
    // Unread bytes move to the front so the whole rest of the buffer can take new data.
    std::memmove(m_buf.data(), m_buf.data() + m_nCur, nUnread);
    m_nCur = 0;
    m_nMax = nUnread;
    const size_t nTarget = nUnread + nBytesNeeded;
    // File reads may return less than asked, so the loop goes on until the target is met or a read
    // returns 0.
    while (m_nMax < nTarget) {
        const UINT nRead = m_pFile->Read(m_buf.data() + m_nMax, static_cast<UINT>(m_buf.size() - m_nMax));
        if (nRead == 0)
            return FALSE;
        m_nMax += nRead;
    }
    return TRUE;
}

void CArchive::FillBuffer(UINT nBytesNeeded)
{
    if (!TryFillBuffer(nBytesNeeded))
        ThrowException(CArchiveException::endOfFile);
}

void CArchive::MakeRoom(size_t nBytes)
{
    CheckStoring();
    if (m_nCur + nBytes > m_buf.size())
        Flush();
}

void CArchive::TakeIn(size_t nBytes)
{
    CheckLoading();
    if (m_nCur + nBytes > m_nMax)
        FillBuffer(static_cast<UINT>(nBytes - (m_nMax - m_nCur)));
}

BOOL CArchive::Peek(void* lpBuf, UINT nBytes)
{
    CheckLoading();
    const size_t nUnread = m_nMax - m_nCur;
    // A peek larger than the buffer can never fit and fails at once; m_nCur stays put, so the
    // bytes are read again later.
    if (nBytes > m_buf.size() || (nBytes > nUnread && !TryFillBuffer(static_cast<UINT>(nBytes - nUnread))))
        return FALSE;
    std::memcpy(lpBuf, m_buf.data() + m_nCur, nBytes);
    return TRUE;
}

void CArchive::CheckAvailable(ULONGLONG nBytes)
{
    CheckLoading();
    const ULONGLONG nBuffered = m_nMax - m_nCur;
    if (nBytes <= nBuffered)
        return;
    const ULONGLONG nLength = m_pFile->GetLength();
    const ULONGLONG nPosition = m_pFile->GetPosition();
    // Counts buffered bytes plus what the file holds past its position, without reading. E.g. 100
    // needed, 30 buffered, length 1000 at 950: 70 more against 50 left throws.
    const ULONGLONG nInFile = nLength > nPosition ? nLength - nPosition : 0;
    if (nBytes - nBuffered > nInFile)
        ThrowException(CArchiveException::endOfFile);
}

UINT CArchive::Read(void* lpBuf, UINT nMax)
{
    CheckLoading();
    if (nMax == 0)
        return 0;
    auto* pDest = static_cast<BYTE*>(lpBuf);
    UINT nDone = static_cast<UINT>(std::min<size_t>(nMax, m_nMax - m_nCur));
    std::memcpy(pDest, m_buf.data() + m_nCur, nDone);
    m_nCur += nDone;
    const UINT nLeft = nMax - nDone;
    // The buffer is empty here, so a remainder as large as the buffer goes straight from the file
    // to the caller in order. At end of file the count comes back short rather than throwing.
    if (nLeft >= m_buf.size())
        return nDone + m_pFile->Read(pDest + nDone, nLeft);
    if (nLeft > 0) {
        m_nCur = 0;
        m_nMax = m_pFile->Read(m_buf.data(), static_cast<UINT>(m_buf.size()));
        const UINT nTake = static_cast<UINT>(std::min<size_t>(nLeft, m_nMax));
        std::memcpy(pDest + nDone, m_buf.data(), nTake);
        m_nCur = nTake;
        nDone += nTake;
    }
    return nDone;
}

void CArchive::Write(const void* lpBuf, UINT nMax)
{
    if (nMax != 0 && m_nCur + nMax <= m_nStoreEnd) {
        std::memcpy(m_buf.data() + m_nCur, lpBuf, nMax);
        m_nCur += nMax;
        return;
    }
    CheckStoring();
    if (nMax == 0)
        return;
    if (m_nCur + nMax > m_buf.size())
        Flush();
    // After the flush the buffer is empty, so a write as large as the buffer goes to the file
    // without reordering data.
    if (nMax >= m_buf.size()) {
        m_pFile->Write(lpBuf, nMax);
        StartWriteBack(*m_pFile, nMax);
        return;
    }
    std::memcpy(m_buf.data() + m_nCur, lpBuf, nMax);
    m_nCur += nMax;
}

void CArchive::Flush()
{
    if (IsLoading()) {
        // Moves the file back over bytes read ahead but not consumed, so its position matches what
        // the caller has read.
        if (m_nMax != m_nCur)
            m_pFile->Seek(-static_cast<LONGLONG>(m_nMax - m_nCur), CFile::current);
        m_nCur = m_nMax = 0;
        return;
    }
    // Emptied first: after a failed write the same bytes are not written again.
    const size_t nPending = m_nCur;
    m_nCur = 0;
    if (nPending > 0) {
        m_pFile->Write(m_buf.data(), static_cast<UINT>(nPending));
        StartWriteBack(*m_pFile, nPending);
    }
}

void CArchive::Close()
{
    if (m_pFile != nullptr)
        Flush();
    // Only detaches the file; the CFile is not closed here.
    m_pFile = nullptr;
}

void CArchive::WriteString(LPCTSTR lpsz) { Write(lpsz, static_cast<UINT>(std::strlen(lpsz))); }

BOOL CArchive::ReadString(CString& rString)
{
    CheckLoading();
    std::string line;
    bool bAny = false;
    // Reads up to '\n', dropping it and any '\r' before it; returns FALSE only when the file ended
    // before any byte, so an empty line still gives TRUE.
    for (;;) {
        if (m_nCur == m_nMax) {
            m_nCur = 0;
            m_nMax = m_pFile->Read(m_buf.data(), static_cast<UINT>(m_buf.size()));
            if (m_nMax == 0)
                break;
        }
        bAny = true;
        const char ch = static_cast<char>(m_buf[m_nCur++]);
        if (ch == '\n')
            break;
        line += ch;
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    rString = CString(line.data(), static_cast<int>(line.size()));
    return bAny;
}

LPTSTR CArchive::ReadString(LPTSTR lpsz, UINT nMax)
{
    CString line;
    if (nMax == 0 || !ReadString(line))
        return nullptr;
    std::memcpy(lpsz, line.GetString(), std::min<size_t>(line.GetLength(), nMax - 1));
    lpsz[std::min<size_t>(line.GetLength(), nMax - 1)] = '\0';
    return lpsz;
}

void CArchive::WriteCount(DWORD dwCount)
{
    // Below 0xFFFF a WORD; 0xFFFF and above take the WORD 0xFFFF and then the DWORD, e.g. 70000
    // takes 6 bytes.
    if (dwCount < 0xFFFF) {
        *this << static_cast<WORD>(dwCount);
    } else {
        *this << static_cast<WORD>(0xFFFF);
        *this << dwCount;
    }
}

DWORD CArchive::ReadCount()
{
    WORD wCount;
    *this >> wCount;
    if (wCount != 0xFFFF)
        return wCount;
    DWORD dwCount;
    *this >> dwCount;
    return dwCount;
}

CArchive& CArchive::operator>>(bool& b)
{
    BYTE by;
    ReadScalar(by);
    b = by != 0;
    return *this;
}

namespace {

struct StringLength {
    DWORD nLength;
    bool bWide;
};

// After 0xFF 0xFFFE comes the length of a string of 16-bit characters, in the same form.
StringLength ReadStringLength(CArchive& ar, bool bWide = false)
{
    BYTE bLength;
    ar >> bLength;
    if (bLength < 0xFF)
        return {bLength, bWide};
    WORD wLength;
    ar >> wLength;
    // The wide marker is taken once; in the nested call another 0xFFFE is an ordinary length.
    if (wLength == 0xFFFE && !bWide)
        return ReadStringLength(ar, true);
    if (wLength < 0xFFFF)
        return {wLength, bWide};
    DWORD dwLength;
    ar >> dwLength;
    return {dwLength, bWide};
}

void ReadExactly(CArchive& ar, void* lpBuf, UINT nCount)
{
    if (ar.Read(lpBuf, nCount) != nCount)
        ar.ThrowException(CArchiveException::endOfFile);
}

// Characters outside the code page become '?'.
void ReadWideString(CArchive& ar, LPTSTR lpsz, DWORD nLength)
{
    for (DWORD i = 0; i < nLength; ++i) {
        WORD wch;
        ar >> wch;
        BYTE ch;
        lpsz[i] = UnicodeTo1252(wch, ch) && (wch < 0xD800 || wch > 0xDFFF) ? static_cast<char>(ch) : '?';
    }
}

} // namespace

CArchive& CArchive::WriteLongText(LPCTSTR text, size_t nLength)
{
    const auto nCount = static_cast<DWORD>(nLength);
    // The WORD form stops at 0xFFFD so that 0xFFFE, the wide marker, is never written as a length;
    // it goes to the DWORD form.
    if (nCount < 0xFF) {
        *this << static_cast<BYTE>(nCount);
    } else if (nCount < 0xFFFE) {
        *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(nCount);
    } else {
        *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFF) << nCount;
    }
    Write(text, nCount);
    return *this;
}

CArchive& operator<<(CArchive& ar, LPCTSTR lpsz)
{
    return lpsz ? ar.WriteText(lpsz, std::strlen(lpsz)) : ar.WriteText("", 0);
}

CArchive& operator>>(CArchive& ar, CString& string)
{
    const StringLength length = ReadStringLength(ar);
    // The cap keeps the int size and doubled wide byte count in range; CheckAvailable then refuses
    // lengths the file cannot hold before any buffer is allocated.
    if (length.nLength > INT_MAX / 2)
        ar.ThrowException(CArchiveException::endOfFile);
    ar.CheckAvailable(static_cast<ULONGLONG>(length.nLength) * (length.bWide ? 2 : 1));
    CString text;
    LPTSTR lpsz = text.GetBufferSetLength(static_cast<int>(length.nLength));
    if (length.bWide)
        ReadWideString(ar, lpsz, length.nLength);
    else
        ReadExactly(ar, lpsz, length.nLength);
    text.ReleaseBuffer(static_cast<int>(length.nLength));
    string = std::move(text);
    return ar;
}
