// The URL reader of the "vantrel_net" module, over libcurl.
#include "platform/sys/UrlReader.h"

#include <climits>
#include <curl/curl.h>
#include <mutex>

namespace {

// One easy handle for the whole program, set up on first use and released at exit.
class CurlUrlReader : public UrlReader {
public:
    CurlUrlReader()
    {
        // Global init must come before any easy handle is made. If curl_easy_init fails, m_handle
        // stays null and every Read reports CURLE_FAILED_INIT.
        curl_global_init(CURL_GLOBAL_ALL);
        m_handle = curl_easy_init();
    }
    ~CurlUrlReader() override
    {
        if (m_handle)
            curl_easy_cleanup(m_handle);
        curl_global_cleanup();
    }

    // Returns the libcurl result code. An HTTP error such as 404 still returns CURLE_OK, with the
    // code in status, because no option here turns HTTP errors into transfer failures.
    int Read(const char* url, std::string& body, long& status, std::string& errorText) override
    {
        // The one handle serves every caller, so transfers are run one at a time.
        std::lock_guard guard(m_lock);
        status = 0;
        if (!m_handle) {
            errorText = curl_easy_strerror(CURLE_FAILED_INIT);
            return CURLE_FAILED_INIT;
        }
        char errorBuffer[CURL_ERROR_SIZE] = "";
        body.clear();
        // Reset clears all options from the previous call, so each read starts from the same
        // settings set below.
        curl_easy_reset(m_handle);
        curl_easy_setopt(m_handle, CURLOPT_URL, url);
        curl_easy_setopt(m_handle, CURLOPT_NOPROGRESS, 1L);
        curl_easy_setopt(m_handle, CURLOPT_WRITEFUNCTION, &Receive);
        curl_easy_setopt(m_handle, CURLOPT_WRITEDATA, &body);
        curl_easy_setopt(m_handle, CURLOPT_ERRORBUFFER, errorBuffer);
        // Loopback addresses bypass any configured proxy, so local servers are reached directly.
        curl_easy_setopt(m_handle, CURLOPT_NOPROXY, "localhost,127.0.0.1");
        curl_easy_setopt(m_handle, CURLOPT_CONNECTTIMEOUT, 30L);
        const CURLcode result = curl_easy_perform(m_handle);
        // The error buffer is a local array, so the handle must stop pointing at it before this
        // function returns.
        curl_easy_setopt(m_handle, CURLOPT_ERRORBUFFER, nullptr);
        if (result != CURLE_OK) {
            // Prefers libcurl's detailed message and falls back to the generic text for the code
            // when the buffer was left empty.
            errorText = errorBuffer[0] ? errorBuffer : curl_easy_strerror(result);
            return result;
        }
        curl_easy_getinfo(m_handle, CURLINFO_RESPONSE_CODE, &status);
        return CURLE_OK;
    }

private:
    // Called from libcurl: never throws; returning less than asked aborts the transfer.
    static size_t Receive(char* data, size_t size, size_t count, void* target)
    {
        auto& body = *static_cast<std::string*>(target);
        const size_t bytes = size * count;
        // Keeps the body at or below INT_MAX bytes. Because body.size() never exceeds INT_MAX, the
        // subtraction cannot wrap. For example, with 10 bytes of room left, a 16-byte chunk
        // returns 0 and libcurl ends the transfer with a write error.
        if (bytes > static_cast<size_t>(INT_MAX) - body.size())
            return 0;
        try {
            body.append(data, bytes);
        } catch (...) {
            return 0;
        }
        return bytes;
    }

    CURL* m_handle;
    std::mutex m_lock;
};

} // namespace

extern "C" UrlReader* VantrelUrlReader()
{
    // A function-local static is built on the first call, in a thread-safe way, and destroyed at
    // program exit, which also runs curl_global_cleanup.
    static CurlUrlReader reader;
    return &reader;
}
