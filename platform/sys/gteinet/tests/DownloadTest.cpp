/*
 * Tests Inet_DownloadFile against a local HttpTestServer that returns canned HTTP answers for each
 * path: whole, cut short, oversized, paused or missing. SetUp registers those answers, starts the
 * server thread and writes "before" into the target file. Each failing case can then check that
 * the old content survives and that FilesInFolder still counts only the target. An optional
 * Recorder travels through the callback context to Record, which logs every progress call and can
 * ask for a cancel at one chosen kind. The last test reaches the same function through LoadLibrary
 * and GetProcAddress instead of calling it directly.
 */
#include "platform/sys/gteinet/InetDownload.h"

#include "platform/sys/Library.h"
#include "platform/sys/gteinet/tests/HttpTestServer.h"
#include "platform/sys/tests/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One progress callback as it arrived: its kind and the done and total counts passed with it.
struct ProgressCall {
    int kind;
    LONG done;
    LONG total;
};

struct Recorder {
    std::vector<ProgressCall> calls;
    // When Record sees a call of this kind it returns 1, and the tests expect that to cancel the
    // download.
    int cancelAtKind = 0;
};

// Adapts the callback signature to a Recorder: the context pointer must be the Recorder given to
// Download, and the return value is the cancel request.
int Record(void* context, int kind, LONG done, LONG total)
{
    auto& recorder = *static_cast<Recorder*>(context);
    recorder.calls.push_back({ kind, done, total });
    return kind == recorder.cancelAtKind ? 1 : 0;
}

class DownloadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The three answers cover a complete body, a body shorter than its Content-Length of 1000,
        // and a declared length far too large to accept.
        m_server.Answer("/list.ins", HttpTestServer::Ok(m_body));
        m_server.Answer(
            "/short", "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\nConnection: close\r\n\r\nonly a part");
        m_server.Answer(
            "/huge", "HTTP/1.1 200 OK\r\nContent-Length: 999999999999\r\nConnection: close\r\n\r\nabc");
        m_server.Start();
        // Every test starts with "before" in the target, so an untouched file can be told apart
        // from a replaced one.
        WriteText(m_target, "before");
    }

    int Download(const std::string& path, Recorder* recorder = nullptr)
    {
        // Record is passed only when a recorder exists, so calls without one also exercise a null
        // callback with a null context.
        return Inet_DownloadFile("Lexigard", m_server.Url(path).c_str(), m_target.c_str(), 1,
            recorder != nullptr ? &Record : nullptr, recorder);
    }

    // Only the target itself may be in the folder: no partial file is left beside it.
    size_t FilesInFolder() const
    {
        // Counts every entry in the temporary folder; any value above 1 means a partial or
        // temporary file was left behind.
        return static_cast<size_t>(
            std::distance(fs::directory_iterator(m_folder.Path()), fs::directory_iterator()));
    }

    HttpTestServer m_server;
    TempFolder m_folder;
    std::string m_target = m_folder.Path() + "/vuz1A2B.tmp";
    // The body is plain text that the tests compare byte for byte after download; its size is the
    // expected final done and total.
    std::string m_body = "; dictionaries\nEnglish.lex,English,1,2,2004,http://x/e.zip,1000\n";
};

TEST_F(DownloadTest, AWholeAnswerReplacesTheFileAndReportsProgress)
{
    Recorder recorder;
    EXPECT_EQ(Download("/list.ins", &recorder), INET_OK);
    EXPECT_EQ(ReadText(m_target), m_body);
    EXPECT_EQ(FilesInFolder(), 1u);
    // At least three calls are needed so the connecting, waiting and final receiving reports can
    // all be checked.
    ASSERT_GE(recorder.calls.size(), 3u);
    EXPECT_EQ(recorder.calls[0].kind, INET_CONNECTING);
    EXPECT_EQ(recorder.calls[1].kind, INET_WAITING);
    const ProgressCall& last = recorder.calls.back();
    EXPECT_EQ(last.kind, INET_RECEIVING);
    // The last report must show the whole body received, with done equal to total.
    EXPECT_EQ(last.done, static_cast<LONG>(m_body.size()));
    EXPECT_EQ(last.total, static_cast<LONG>(m_body.size()));
}

// While the server is silent the caller still hears of the transfer, as it stands, so its
// window keeps answering.
TEST_F(DownloadTest, ASilentServerStillLetsTheCallerAnswer)
{
    const std::string answer = HttpTestServer::Ok(m_body);
    // The server sends all but the last 10 bytes, then stays silent for 2.5 seconds before sending
    // the rest.
    m_server.AnswerWithPause("/slow", answer, answer.size() - 10, std::chrono::milliseconds(2500));
    Recorder recorder;
    EXPECT_EQ(Download("/slow", &recorder), INET_OK);
    EXPECT_EQ(ReadText(m_target), m_body);
    // For example, if the body were 70 bytes, part would be 60: the count the download holds
    // during the silence.
    const LONG part = static_cast<LONG>(m_body.size() - 10);
    size_t again = 0;
    for (const ProgressCall& call : recorder.calls)
        again += call.kind == INET_RECEIVING && call.done == part;
    EXPECT_GE(again, 2u) << "the part received is reported again while the server is silent";
}

TEST_F(DownloadTest, FailedTransfersLeaveTheFileAsItWas)
{
    // "/missing" has no registered answer and gets the server's 404, "/short" ends early, and
    // "/huge" declares a length that is never sent.
    const std::pair<const char*, int> cases[] = {
        { "/missing", INET_FAILED },
        { "/short", INET_FAILED },
        { "/huge", INET_FAILED },
    };
    for (const auto& [path, result] : cases) {
        EXPECT_EQ(Download(path), result) << path;
        EXPECT_EQ(ReadText(m_target), "before") << path;
        EXPECT_EQ(FilesInFolder(), 1u) << path;
    }
}

TEST_F(DownloadTest, AnAnswerWithoutALengthIsCutOffAtTheLimit)
{
    std::string endless = "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n";
    // No Content-Length, so only the size limit can stop the read; the body is 1 MiB longer than
    // kInetMaxBytes.
    endless.append(static_cast<size_t>(kInetMaxBytes) + 1024 * 1024, 'x');
    m_server.Answer("/endless", endless);
    EXPECT_EQ(Download("/endless"), INET_FAILED);
    EXPECT_EQ(ReadText(m_target), "before");
    EXPECT_EQ(FilesInFolder(), 1u);
}

TEST_F(DownloadTest, ARefusedConnectionCannotConnect)
{
    std::string url;
    {
        // The server is built, and its socket bound and listening, but it is never started.
        // Leaving the scope closes the socket, so the port in the URL no longer accepts
        // connections.
        HttpTestServer closed;
        url = closed.Url("/list.ins");
    }
    EXPECT_EQ(Inet_DownloadFile("", url.c_str(), m_target.c_str(), 1, nullptr, nullptr), INET_NO_CONNECTION);
    EXPECT_EQ(ReadText(m_target), "before");
}

TEST_F(DownloadTest, TheCallbackCancels)
{
    // Cancels once at each stage; every run must stop at the chosen stage and leave the target as
    // it was.
    for (int kind : { INET_CONNECTING, INET_WAITING, INET_RECEIVING }) {
        Recorder recorder;
        recorder.cancelAtKind = kind;
        EXPECT_EQ(Download("/list.ins", &recorder), INET_CANCELLED) << kind;
        // The cancelling call must be the last one recorded, so no progress is reported after a
        // cancel.
        EXPECT_EQ(recorder.calls.back().kind, kind);
        EXPECT_EQ(ReadText(m_target), "before");
        EXPECT_EQ(FilesInFolder(), 1u);
    }
}

TEST_F(DownloadTest, OnlyWebAddressesAreFetched)
{
    // A file: URL pointing at the existing target must be refused, so it cannot act as a local
    // copy.
    std::string local = "file://" + m_target;
    EXPECT_EQ(Inet_DownloadFile("", local.c_str(), (m_folder.Path() + "/copy").c_str(), 1, nullptr, nullptr),
        INET_FAILED);
    EXPECT_EQ(Inet_DownloadFile("", "", m_target.c_str(), 1, nullptr, nullptr), INET_FAILED);
    EXPECT_FALSE(fs::exists(m_folder.Path() + "/copy"));
}

TEST_F(DownloadTest, AnUnwritableTargetIsReported)
{
    // The folder does not exist, so the download cannot create its file and must report
    // INET_NO_FILE rather than a network failure.
    std::string target = m_folder.Path() + "/no/such/folder/file";
    EXPECT_EQ(Inet_DownloadFile("", m_server.Url("/list.ins").c_str(), target.c_str(), 1, nullptr, nullptr),
        INET_NO_FILE);
}

TEST_F(DownloadTest, TheLibraryIsFoundByItsName)
{
    HMODULE library = LoadLibrary("GTEINET.DLL");
    ASSERT_NE(library, nullptr);
    // The function is looked up by its exported name and cast to INET_DOWNLOADFILE, so its
    // signature must match that type.
    auto download = reinterpret_cast<INET_DOWNLOADFILE>(GetProcAddress(library, "Inet_DownloadFile"));
    ASSERT_NE(download, nullptr);
    EXPECT_EQ(
        download("", m_server.Url("/list.ins").c_str(), m_target.c_str(), 1, nullptr, nullptr), INET_OK);
    EXPECT_EQ(ReadText(m_target), m_body);
    FreeLibrary(library);
}

} // namespace
