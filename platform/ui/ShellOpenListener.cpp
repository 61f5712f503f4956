#include "platform/ui/ShellOpenListener.h"

#include "platform/sys/ShellOpenRequest.h"
#include "platform/sys/ShellOpenSocket.h"

#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

// A plain local socket watched by the event loop: the network library and the libraries
// behind it stay out of start-up.
namespace {

// A sender that has not said all within this time is dropped.
constexpr int kRequestWait = 5000;

struct Sender {
    QSocketNotifier* notifier = nullptr;
    std::vector<uint8_t> buffer;
};

struct Listener {
    int fd = -1;
    std::string path;
    std::unique_ptr<QSocketNotifier> notifier;
    std::map<int, Sender> senders;
    ShellOpenHandler handler;
};

// Never destroyed: the application object stops listening in its own destructor, after the
// statics of this file may have gone.
Listener& TheListener()
{
    static Listener* listener = new Listener;
    return *listener;
}

// The notifier may be the one whose signal is being delivered: it goes once that is over.
void Drop(int fd)
{
    auto found = TheListener().senders.find(fd);
    if (found == TheListener().senders.end())
        return;
    found->second.notifier->setEnabled(false);
    found->second.notifier->deleteLater();
    TheListener().senders.erase(found);
    ::close(fd);
}

void ReadRequest(int fd)
{
    auto found = TheListener().senders.find(fd);
    if (found == TheListener().senders.end())
        return;
    std::vector<uint8_t>& buffer = found->second.buffer;
    uint8_t chunk[4096];
    const size_t room = std::min(sizeof chunk, kMaxShellOpenRequest + 1 - buffer.size());
    const ssize_t got = ::read(fd, chunk, room);
    if (got < 0 && (errno == EAGAIN || errno == EINTR))
        return;
    if (got > 0)
        buffer.insert(buffer.end(), chunk, chunk + got);
    std::vector<std::string> files;
    const ShellOpenStatus status = DecodeShellOpenRequest(buffer, files);
    if (status == ShellOpenStatus::incomplete && got > 0)
        return;
    if (status == ShellOpenStatus::complete) {
        [[maybe_unused]] const ssize_t answered = ::write(fd, &kShellOpenAccepted, 1);
        // Opening may ask the user; it waits for the event loop, away from this socket.
        QTimer::singleShot(0, TheListener().notifier.get(), [files] {
            if (TheListener().handler)
                TheListener().handler(files);
        });
    }
    Drop(fd);
}

void Accept()
{
    int fd;
    while ((fd = ::accept4(TheListener().fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC)) >= 0) {
        auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read);
        TheListener().senders[fd] = Sender{notifier, {}};
        QObject::connect(notifier, &QSocketNotifier::activated, notifier, [fd] { ReadRequest(fd); });
        QTimer::singleShot(kRequestWait, notifier, [fd] { Drop(fd); });
    }
}

int ListeningSocket(const std::string& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path)
        return -1;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    ::unlink(path.c_str());
    const mode_t mask = ::umask(077);
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::umask(mask);
    if (!bound || ::listen(fd, SOMAXCONN) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

bool ListenForShellOpen(const std::string& socket, ShellOpenHandler handler)
{
    StopListeningForShellOpen();
    if (socket.empty() || IsSocketListening(socket))
        return false;
    const int fd = ListeningSocket(socket);
    if (fd < 0)
        return false;
    Listener& listener = TheListener();
    listener.fd = fd;
    listener.path = socket;
    listener.notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    QObject::connect(listener.notifier.get(), &QSocketNotifier::activated, listener.notifier.get(), [] { Accept(); });
    listener.handler = std::move(handler);
    return true;
}

void StopListeningForShellOpen()
{
    Listener& listener = TheListener();
    while (!listener.senders.empty())
        Drop(listener.senders.begin()->first);
    listener.notifier.reset();
    if (listener.fd >= 0) {
        ::close(listener.fd);
        ::unlink(listener.path.c_str());
    }
    listener.fd = -1;
    listener.path.clear();
    listener.handler = nullptr;
}
