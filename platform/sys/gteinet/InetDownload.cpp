/*
 * Downloads one http or https address into a local file through libcurl. The body goes into a
 * temporary file beside the target, which is renamed over the target only on success and removed
 * otherwise. A Transfer record is shared by the write and progress callbacks: it carries the
 * caller's progress callback and records why a transfer stopped, and ResultOf turns that into an
 * INET_ code. A non-zero answer from the caller's callback cancels the transfer.
 */
#include "platform/sys/gteinet/InetDownload.h"

#include "platform/core/FilePath.h"

#include <curl/curl.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <unistd.h>

namespace {

struct Transfer {
    INET_PROGRESS progress = nullptr;
    void* context = nullptr;
    std::FILE* file = nullptr;
    curl_off_t received = 0;
    // -1 makes the first progress value, 0, count as new.
    curl_off_t reported = -1;
    bool waiting = false;
    bool tooLarge = false;
    bool writeFailed = false;
};

struct CurlDeleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};

int Report(Transfer& transfer, int kind, curl_off_t done, curl_off_t total)
{
    if (transfer.progress == nullptr)
        return 0;
    // A NULL callback answers 0 and so never cancels; done and total are narrowed to LONG.
    return transfer.progress(transfer.context, kind, static_cast<LONG>(done), static_cast<LONG>(total));
}

size_t WriteBody(char* data, size_t size, size_t count, void* user)
{
    auto& transfer = *static_cast<Transfer*>(user);
    size_t bytes = size * count;
    // The limit is checked before writing. Returning fewer bytes than given makes libcurl stop
    // with a write error; tooLarge then decides the result.
    if (transfer.received + static_cast<curl_off_t>(bytes) > kInetMaxBytes) {
        transfer.tooLarge = true;
        return 0;
    }
    if (std::fwrite(data, 1, bytes, transfer.file) != bytes) {
        transfer.writeFailed = true;
        return 0;
    }
    transfer.received += static_cast<curl_off_t>(bytes);
    return bytes;
}

int ShowProgress(void* user, curl_off_t total, curl_off_t done, curl_off_t, curl_off_t)
{
    auto& transfer = *static_cast<Transfer*>(user);
    // A declared size over the limit stops the transfer before any body arrives; total is 0 while
    // the size is unknown.
    if (total > kInetMaxBytes) {
        transfer.tooLarge = true;
        return 1;
    }
    // INET_WAITING is sent once, on the first progress call, before any INET_RECEIVING.
    if (!transfer.waiting) {
        transfer.waiting = true;
        if (Report(transfer, INET_WAITING, 0, 0) != 0)
            return 1;
    }
    // While the server is silent the caller still hears of the transfer, so its window keeps
    // answering: Cancel, and a clip that loops.
    if (done == transfer.reported)
        return Report(transfer, INET_RECEIVING, done, total) != 0 ? 1 : 0;
    transfer.reported = done;
    return Report(transfer, INET_RECEIVING, done, total) != 0 ? 1 : 0;
}

void SetOptions(CURL* curl, LPCSTR agent, LPCSTR address, Transfer& transfer)
{
    curl_easy_setopt(curl, CURLOPT_URL, address);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, agent != nullptr ? agent : "");
    // Only http and https are allowed, for the first request and for up to 5 redirects.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    // Answers of 400 and above end as an error, so an error page is never saved.
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 30L);
    // Less than 1 byte a second for 60 seconds ends the transfer as a timeout, which becomes
    // INET_NO_CONNECTION.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 60L);
    // This catches sizes the server declares; WriteBody catches bodies that declare none.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kInetMaxBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &ShowProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    // Without this, libcurl never calls ShowProgress, and the caller could neither see progress
    // nor cancel.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
}

int ResultOf(CURLcode code, const Transfer& transfer)
{
    if (code == CURLE_OK)
        return INET_OK;
    // The write failure is checked first, because its 0 return also makes libcurl report an error.
    // tooLarge is checked before the switch, because a stop requested by ShowProgress would
    // otherwise read as a cancel.
    if (transfer.writeFailed)
        return INET_NO_FILE;
    if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
        return INET_FAILED;
    switch (code) {
    case CURLE_ABORTED_BY_CALLBACK:
        return INET_CANCELLED;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
        return INET_NO_CONNECTION;
    default:
        return INET_FAILED;
    }
}

int Download(CURL* curl, LPCSTR agent, LPCSTR address, const std::string& target, Transfer& transfer)
{
    // mkstemp fills in the X's with a unique name in the target's folder, so the rename stays
    // within one file system.
    std::string part = target + ".XXXXXX";
    int descriptor = mkstemp(part.data());
    transfer.file = descriptor < 0 ? nullptr : fdopen(descriptor, "wb");
    if (transfer.file == nullptr) {
        // When fdopen fails, the descriptor is still open and the empty file exists, so both are
        // cleaned up.
        if (descriptor >= 0) {
            close(descriptor);
            std::remove(part.c_str());
        }
        return INET_NO_FILE;
    }
    SetOptions(curl, agent, address, transfer);
    // A cancel answered to INET_CONNECTING skips the transfer altogether.
    int result = Report(transfer, INET_CONNECTING, 0, 0) != 0 ? INET_CANCELLED
                                                              : ResultOf(curl_easy_perform(curl), transfer);
    // A failed close overrides only a success, since the data may not have reached the file.
    if (std::fclose(transfer.file) != 0 && result == INET_OK)
        result = INET_NO_FILE;
    if (result == INET_OK && std::rename(part.c_str(), target.c_str()) != 0)
        result = INET_NO_FILE;
    if (result != INET_OK)
        std::remove(part.c_str());
    return result;
}

} // namespace

int Inet_DownloadFile(
    LPCSTR agent, LPCSTR address, LPCSTR localFile, int, INET_PROGRESS progress, void* context)
{
    // Empty arguments are rejected before libcurl is set up: an address gives INET_FAILED, a file
    // INET_NO_FILE.
    if (address == nullptr || *address == '\0')
        return INET_FAILED;
    if (localFile == nullptr || *localFile == '\0')
        return INET_NO_FILE;
    static std::once_flag initialised;
    // libcurl's global set-up runs once for the process, even when several threads download at the
    // same time.
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl)
        return INET_NO_SESSION;
    Transfer transfer;
    transfer.progress = progress;
    transfer.context = context;
    // The unnamed fourth argument is ignored; the local name is converted to a system path before
    // use.
    return Download(curl.get(), agent, address, SystemPathFromName(localFile), transfer);
}
