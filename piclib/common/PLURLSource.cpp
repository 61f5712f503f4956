/*
 * Downloads a URL's whole body into m_Data through a loaded UrlReader, then hands that buffer to
 * the PLDataSource base as the block it reads from. Each failure stores a numeric code in
 * m_LastError and a text in m_ErrorText, and returns PL_ERRURL_SOURCE. HTTP statuses of 400 and
 * above become the code, with the text taken from a fixed table.
 */
#include "piclib/common/PLURLSource.h"

#include "piclib/common/PLTextException.h"

#include "platform/sys/UrlReader.h"

namespace {

struct StatusEntry {
    long code;
    const char* text;
};

constexpr StatusEntry StatusTexts[] = {
    {400, "Bad Request"}, {401, "Unauthorized"}, {402, "Payment Required"}, {403, "Forbidden"},
    {404, "Not Found"}, {405, "Method Not Allowed"}, {406, "Not Acceptable"},
    {407, "Proxy Authentication Required"}, {408, "Request Time-out"}, {409, "Conflict"}, {410, "Gone"},
    {411, "Length Required"}, {412, "Precondition Failed"}, {413, "Request Entity Too Large"},
    {414, "Request-URI Too Large"}, {415, "Unsupported Media Type"}, {416, "Requested range not satisfiable"},
    {417, "Expectation Failed"}, {500, "Internal Server Error"}, {501, "Not Implemented"},
    {502, "Bad Gateway"}, {503, "Service Unavailable"}, {504, "Gateway Time-out"},
    {505, "HTTP Version not supported"},
};

} // namespace

PLURLSource::PLURLSource()
{
    m_Data.reserve(32786);
}

PLURLSource::~PLURLSource()
{
    if (IsOpen())
        Close();
}

const char* PLURLSource::StatusText(long status)
{
    for (const auto& entry : StatusTexts)
        if (entry.code == status)
            return entry.text;
    // Codes that are not in the table, such as 418, get this generic text.
    return "Unknown error";
}

int PLURLSource::OpenSource(const char* url)
{
    std::string error;
    UrlReader* reader = LoadUrlReader(error);
    if (!reader) {
        m_LastError = kUrlReaderMissing;
        m_ErrorText = error;
        return PL_ERRURL_SOURCE;
    }
    long status = 0;
    // A nonzero reader result becomes the error code, and the reader has already written its own
    // text into m_ErrorText.
    if (const int result = reader->Read(url, m_Data, status, m_ErrorText)) {
        m_LastError = result;
        return PL_ERRURL_SOURCE;
    }
    if (status >= 400) {
        m_LastError = static_cast<int>(status);
        m_ErrorText = StatusText(status);
        return PL_ERRURL_SOURCE;
    }
    // The base reads straight out of m_Data, so the string must not change until Close clears it.
    SetBlock(reinterpret_cast<const uint8_t*>(m_Data.data()));
    Open(url, static_cast<int>(m_Data.size()));
    return 0;
}

void PLURLSource::Close()
{
    PLDataSource::Close();
    // The buffer is cleared only after the base has closed, because the base points into it.
    m_Data.clear();
}
