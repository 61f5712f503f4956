/*
 * Lets processes of the same user post private window messages to one another through per-process
 * Unix datagram sockets. ListenForRemoteMessages binds a socket named after this process id inside
 * a user-only folder under /tmp and has the event loop call Relay whenever data arrives. Relay
 * drains the queued RemotePost records and reposts each with PostMessage when its message is in
 * the private range and its window exists. PostRemoteMessage builds the target's socket path from
 * a process id and sends it one RemotePost, returning as soon as the datagram is sent.
 */
#include "platform/ui/RemoteMessage.h"

#include "platform/ui/UiApi.h"

#include <QSocketNotifier>

#include <cstring>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Fixed-width fields so sender and receiver agree on the datagram layout; a shorter datagram ends
// the relay loop, leaving later ones queued until the next read notification.
struct RemotePost {
    quint64 window;
    quint32 message;
    quint64 wParam;
    qint64 lParam;
};

// Only messages from WM_USER up to kLastPrivate are relayed; any others are dropped silently.
constexpr UINT kFirstPrivate = WM_USER, kLastPrivate = 0x7FFF;

std::string SocketFolder()
{
    return "/tmp/vantrel-messages-" + std::to_string(getuid());
}

bool SocketAddress(DWORD processId, sockaddr_un& address)
{
    std::string path = SocketFolder() + "/" + std::to_string(processId);
    // Rejects a path that wouldn't fit together with its terminating null, which the copy below
    // includes.
    if (path.size() >= sizeof address.sun_path)
        return false;
    address = sockaddr_un{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

// A folder of this user alone: an existing one owned by someone else is not used.
bool MakeSocketFolder()
{
    std::string folder = SocketFolder();
    // A failing mkdir, for instance because the folder exists, is ignored; the checks decide.
    // lstat rather than stat makes a symbolic link in its place fail S_ISDIR.
    mkdir(folder.c_str(), 0700);
    struct stat info{};
    return lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == getuid() &&
           (info.st_mode & 077) == 0;
}

void Relay(int socket)
{
    RemotePost post{};
    // MSG_DONTWAIT ends the loop once the queue is empty instead of blocking the event loop.
    while (recv(socket, &post, sizeof post, MSG_DONTWAIT) == ssize_t(sizeof post)) {
        HWND window = reinterpret_cast<HWND>(post.window);
        if (post.message >= kFirstPrivate && post.message <= kLastPrivate && IsWindow(window))
            PostMessage(window, post.message, WPARAM(post.wParam), LPARAM(post.lParam));
    }
}

}  // namespace

BOOL ListenForRemoteMessages()
{
    // Holds the bound socket once listening, so later calls return TRUE at once.
    static int listening = -1;
    if (listening >= 0)
        return TRUE;
    sockaddr_un address;
    if (!MakeSocketFolder() || !SocketAddress(DWORD(getpid()), address))
        return FALSE;
    int s = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    // Removes a socket file left at this path, which would otherwise make bind fail.
    unlink(address.sun_path);
    if (s < 0 || bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        if (s >= 0)
            close(s);
        return FALSE;
    }
    // Kept static so the exit handler, which captures nothing, can still reach the path.
    static std::string path = address.sun_path;
    std::atexit([] { unlink(path.c_str()); });
    // Lives as long as the program. Held here, it stays reachable, and the leak check at exit has
    // nothing to match against its suppressions, which would read every library's debug information.
    static auto* const notifier = new QSocketNotifier(s, QSocketNotifier::Read);
    QObject::connect(notifier, &QSocketNotifier::activated, [s] { Relay(s); });
    listening = s;
    return TRUE;
}

BOOL PostRemoteMessage(DWORD processId, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    sockaddr_un address;
    if (!SocketAddress(processId, address))
        return FALSE;
    int s = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (s < 0)
        return FALSE;
    RemotePost post{quint64(reinterpret_cast<uintptr_t>(window)), message, quint64(wParam), qint64(lParam)};
    bool sent = sendto(s, &post, sizeof post, 0, reinterpret_cast<sockaddr*>(&address), sizeof address) ==
                ssize_t(sizeof post);
    close(s);
    return sent;
}
