// A tiny HTTP server on 127.0.0.1 for the download tests: each path has a canned answer,
// sent whole or cut short; it serves on its own thread until destroyed.
#pragma once

#include <arpa/inet.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

class HttpTestServer {
public:
    // The raw bytes sent for a request of `path` before the connection is closed.
    void Answer(const std::string& path, const std::string& bytes)
    {
        // Answers are read on the serving thread, so writes to the map are locked.
        std::lock_guard guard(m_lock);
        m_answers[path] = bytes;
    }

    // The same, but the server falls silent for `pause` after the first `before` bytes.
    void AnswerWithPause(const std::string& path, const std::string& bytes, size_t before, std::chrono::milliseconds pause)
    {
        // Answer takes the lock itself and releases it before the lock below is taken; the mutex
        // is not recursive, so holding it across both calls would deadlock.
        Answer(path, bytes);
        std::lock_guard guard(m_lock);
        m_pauses[path] = { before, pause };
    }

    static std::string Ok(const std::string& body)
    {
        // Builds a complete 200 answer whose Content-Length matches the body and which closes the
        // connection after sending.
        return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size())
            + "\r\nConnection: close\r\n\r\n" + body;
    }

    HttpTestServer()
    {
        m_socket = socket(AF_INET, SOCK_STREAM, 0);
        // Zero-initialising the address leaves port 0, so bind lets the system pick a free
        // loopback port, and getsockname then reads back which one it chose.
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        // Up to 8 pending connections can queue while Respond handles one client at a time.
        listen(m_socket, 8);
    }
    ~HttpTestServer()
    {
        // Serve wakes at least every 50 ms to check this flag, so the join waits for at most one
        // poll plus any response in progress. If Start was never called, nothing is joinable and
        // only the socket is closed.
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        close(m_socket);
    }

    void Start()
    {
        m_thread = std::thread([this] { Serve(); });
    }
    std::string Url(const std::string& path) const
    {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }

private:
    void Serve()
    {
        while (!m_stop) {
            pollfd wait { m_socket, POLLIN, 0 };
            // The 50 ms timeout keeps the loop from blocking in accept, so a stop request is
            // noticed even when no client connects.
            if (poll(&wait, 1, 50) <= 0)
                continue;
            int client = accept(m_socket, nullptr, nullptr);
            if (client >= 0) {
                Respond(client);
                close(client);
            }
        }
    }

    void Respond(int client)
    {
        std::string request;
        char buffer[1024];
        // Reads until the blank line that ends the headers; a client that closes or errors first
        // gets no answer.
        while (request.find("\r\n\r\n") == std::string::npos) {
            ssize_t got = recv(client, buffer, sizeof buffer, 0);
            if (got <= 0)
                return;
            request.append(buffer, static_cast<size_t>(got));
        }
        // Takes the text after the first four characters up to the next space, so "GET /short
        // HTTP/1.1" gives "/short".
        std::string path = request.substr(4, request.find(' ', 4) - 4);
        std::unique_lock guard(m_lock);
        auto found = m_answers.find(path);
        std::string answer = found != m_answers.end()
            ? found->second
            : "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        auto pause = m_pauses.find(path);
        // Without a pause, "before" is the whole answer: everything goes in the first send, the
        // sleep lasts zero, and the second send is empty.
        const Pause silent = pause != m_pauses.end() ? pause->second : Pause { answer.size(), {} };
        // The lock is dropped before sending, so answers can still be registered while a paused
        // response sleeps.
        guard.unlock();
        // Clamps the pause point to the answer length, so a pause set past the end only delays the
        // close.
        const size_t before = std::min(silent.before, answer.size());
        // MSG_NOSIGNAL turns a write to a client that already hung up into an error return instead
        // of SIGPIPE, which would kill the test process.
        send(client, answer.data(), before, MSG_NOSIGNAL);
        std::this_thread::sleep_for(silent.length);
        send(client, answer.data() + before, answer.size() - before, MSG_NOSIGNAL);
    }

    struct Pause {
        // Bytes sent before the silence begins.
        size_t before;
        std::chrono::milliseconds length;
    };

    int m_socket = -1;
    int m_port = 0;
    std::mutex m_lock;
    std::map<std::string, std::string> m_answers;
    std::map<std::string, Pause> m_pauses;
    // Set by the destructor and read by the serving thread, hence atomic.
    std::atomic<bool> m_stop { false };
    std::thread m_thread;
};
