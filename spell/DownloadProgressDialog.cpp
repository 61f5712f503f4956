/*
 * Runs one download inside a modal dialog and shows its progress. OnInitDialog posts a message so
 * the blocking transfer starts once the dialog's own loop runs. The download function is given
 * progress and this object as context. Each progress callback updates the controls and pumps
 * pending messages, so a click on Cancel can reach OnCancel, and its return value tells the
 * download whether to stop.
 */
#include "spell/DownloadProgressDialog.h"

#include "spell/LexigardDialogs.h"
#include "spell/LibraryMessage.h"

#include "platform/ui/ControlTypes.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr UINT WM_START_TRANSFER = WM_APP + 1;
constexpr char kAgent[] = "Lexigard";

} // namespace

BEGIN_MESSAGE_MAP(CDownloadProgressDialog, CDialog)
ON_MESSAGE(WM_START_TRANSFER, OnStart)
END_MESSAGE_MAP()

CDownloadProgressDialog::CDownloadProgressDialog(
    CWnd* parent, INET_DOWNLOADFILE download, std::string address, std::string localFile, LONG expectedSize)
    : CDialog(IDD_DOWNLOAD, parent)
    , m_download(download)
    , m_address(std::move(address))
    , m_localFile(std::move(localFile))
    , m_expectedSize(expectedSize)
{
}

BOOL CDownloadProgressDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_PROGRESS_ADDRESS, m_address.c_str());
    SendDlgItemMessage(IDC_PROGRESS_BAR, PBM_SETRANGE32, 0, 100);
    // Posted rather than started here, so the dialog is shown before the blocking transfer begins.
    PostMessage(WM_START_TRANSFER);
    return TRUE;
}

void CDownloadProgressDialog::OnCancel()
{
    m_cancel = true;
    // During a transfer only the flag is set; the next progress callback returns 1 for it, and
    // OnStart ends the dialog once the download call returns.
    if (!m_transferring)
        EndDialog(IDCANCEL);
}

LRESULT CDownloadProgressDialog::OnStart(WPARAM, LPARAM)
{
    // Cancel was pressed before the posted message arrived.
    if (m_cancel)
        return 0;
    m_transferring = true;
    int result = m_download(kAgent, m_address.c_str(), m_localFile.c_str(), 1, progress, this);
    m_transferring = false;
    reportFailure(result);
    EndDialog(result == INET_OK ? IDOK : IDCANCEL);
    return 0;
}

void CDownloadProgressDialog::reportFailure(int result) const
{
    // Only the codes listed get a message; success and any other code show nothing.
    switch (result) {
    case INET_NO_CONNECTION:
    case INET_FAILED:
        ShowLibraryMessage(LexigardText(IDS_NO_CONNECTION));
        break;
    case INET_NO_SESSION:
        ShowLibraryMessage(LexigardText(IDS_NO_INTERNET_SESSION));
        break;
    case INET_NO_FILE: {
        CString text;
        text.Format(LexigardText(IDS_CANNOT_CREATE_FILE), m_localFile.c_str());
        ShowLibraryMessage(text);
        break;
    }
    default:
        break;
    }
}

// Static entry point for the download function; context is the dialog passed to m_download.
int CDownloadProgressDialog::progress(void* context, int kind, LONG done, LONG total)
{
    return static_cast<CDownloadProgressDialog*>(context)->onProgress(kind, done, total);
}

int CDownloadProgressDialog::onProgress(int kind, LONG done, LONG total)
{
    if (kind == INET_CONNECTING) {
        SetDlgItemText(IDC_PROGRESS_STATE, LexigardText(IDS_CONNECTING));
    } else if (kind == INET_WAITING) {
        SetDlgItemText(IDC_PROGRESS_STATE, LexigardText(IDS_WAITING_FOR_REPLY));
    } else if (kind == INET_RECEIVING) {
        // The larger of the reported and expected totals, never below 1, so the division cannot be
        // by zero. Example: done 51200, total 0, expected 204800 gives "50K of 200K" and 25
        // percent.
        LONG whole = std::max({ total, m_expectedSize, LONG(1) });
        char text[64];
        std::snprintf(text, sizeof text, "%ldK of %ldK", static_cast<long>(done / 1024),
            static_cast<long>(whole / 1024));
        SetDlgItemText(IDC_PROGRESS_STATE, text);
        long percent = std::min<long>(static_cast<long>(done) * 100L / whole, 100);
        SendDlgItemMessage(IDC_PROGRESS_BAR, PBM_SETPOS, static_cast<WPARAM>(percent));
    }
    pumpMessages();
    return m_cancel ? 1 : 0;
}

// Keeps the dialog, its parent and the parent's parent answering while the transfer runs.
void CDownloadProgressDialog::pumpMessages()
{
    HWND parent = ::GetParent(m_hWnd);
    for (HWND window : { m_hWnd, parent, parent ? ::GetParent(parent) : nullptr }) {
        MSG msg;
        while (window != nullptr && ::PeekMessage(&msg, window, 0, 0, PM_REMOVE)) {
            if (!PreTranslateMessage(&msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessage(&msg);
            }
        }
    }
}
