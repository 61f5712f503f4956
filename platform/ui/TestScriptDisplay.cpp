// The X server's own input tool does the sending: what it sends reaches the program exactly as
// a person's input would, through the server and the window manager.
#include "platform/ui/TestScriptDisplay.h"

#include "platform/ui/UiApi.h"
#include "platform/ui/WindowTable.h"

#include <QCursor>
#include <QPoint>

#include <cctype>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <utility>
#include <vector>

#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace UiScriptDisplay {
namespace {

// Long enough for a loaded machine, short enough that a refused request ends the script soon.
constexpr const char* kLongestWaitSeconds = "5";

pid_t spawn(std::vector<std::string> arguments)
{
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    // The tools' complaints about fonts and properties are no output of this program's.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&quiet, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    return failed ? -1 : pid;
}

bool send(const std::vector<std::string>& arguments, std::string& error)
{
    std::vector<std::string> command = {"timeout", kLongestWaitSeconds, "xdotool"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    const pid_t pid = spawn(command);
    int status = 0;
    while (pid > 0 && waitpid(pid, &status, 0) < 0 && errno == EINTR) { }
    if (pid > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return true;
    std::ostringstream text;
    for (const std::string& argument : arguments)
        text << ' ' << argument;
    error = "the X server did not take: xdotool" + text.str();
    return false;
}

// The display's id of the window's top-level window; 0 (and the error) when it shows none.
std::string displayId(HWND window, std::string& error)
{
    ui::Window* w = ui::Find(window);
    const WId id = w ? ui::HostWindowId(w) : 0;
    if (!id)
        error = "the window is not on the display";
    return id ? std::to_string(id) : std::string();
}

constexpr std::pair<int, const char*> kKeysyms[] = {
    {VK_ESCAPE, "Escape"}, {VK_DELETE, "Delete"}, {VK_RETURN, "Return"}, {VK_TAB, "Tab"},   {VK_SPACE, "space"},
    {VK_BACK, "BackSpace"}, {VK_LEFT, "Left"},    {VK_RIGHT, "Right"},   {VK_UP, "Up"},     {VK_DOWN, "Down"},
    {VK_HOME, "Home"},     {VK_END, "End"},       {VK_PRIOR, "Prior"},   {VK_NEXT, "Next"}, {VK_INSERT, "Insert"},
    {VK_APPS, "Menu"},     {VK_MENU, "Alt_L"},
};

std::string keysym(int vk)
{
    if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z'))
        return std::string(1, static_cast<char>(std::tolower(vk)));
    if (vk >= VK_F1 && vk < VK_F1 + 24) {
        char name[8];
        std::snprintf(name, sizeof name, "F%d", vk - VK_F1 + 1);
        return name;
    }
    for (auto [code, sym] : kKeysyms)
        if (code == vk)
            return sym;
    return {};
}

// Where the X server has the pointer now.
POINT pointerNow()
{
    const QPoint at = QCursor::pos();
    return POINT{at.x(), at.y()};
}

// A move of the pointer from where it is, waited for: xdotool's own wait (--sync) waits for the
// pointer to leave where it was, for ever when it is at the point already.
void appendMove(std::vector<std::string>& arguments, POINT& pointer, POINT to)
{
    arguments.push_back("mousemove");
    if (to.x != pointer.x || to.y != pointer.y)
        arguments.push_back("--sync");
    arguments.insert(arguments.end(), {std::to_string(to.x), std::to_string(to.y)});
    pointer = to;
}

pid_t& otherProgram()
{
    static pid_t pid = -1;
    return pid;
}

void endOtherProgram()
{
    if (otherProgram() > 0) {
        kill(otherProgram(), SIGTERM);
        waitpid(otherProgram(), nullptr, 0);
        otherProgram() = -1;
    }
}

std::string otherTitle() { return "Another program " + std::to_string(getpid()); }

// It goes by itself after a while should this program end without its exit handlers.
bool showOtherProgram(std::string& error)
{
    if (otherProgram() > 0 && waitpid(otherProgram(), nullptr, WNOHANG) == 0)
        return true;
    otherProgram() = spawn({"xmessage", "-title", otherTitle(), "-timeout", "60", otherTitle()});
    if (otherProgram() <= 0) {
        error = "cannot start xmessage";
        return false;
    }
    static const bool ended = std::atexit(endOtherProgram) == 0;
    return ended;
}

} // namespace

bool Click(HWND window, POINT client, int button, int clicks, std::string& error)
{
    POINT screen = client;
    if (!::ClientToScreen(window, &screen)) {
        error = "no such window";
        return false;
    }
    std::vector<std::string> arguments;
    POINT pointer = pointerNow();
    appendMove(arguments, pointer, screen);
    arguments.insert(arguments.end(), {"click", "--repeat", std::to_string(clicks), std::to_string(button)});
    return send(arguments, error);
}

bool Drag(HWND window, POINT from, POINT to, std::string& error)
{
    POINT a = from, b = to;
    if (!::ClientToScreen(window, &a) || !::ClientToScreen(window, &b)) {
        error = "no such window";
        return false;
    }
    std::vector<std::string> arguments;
    POINT pointer = pointerNow();
    appendMove(arguments, pointer, a);
    arguments.insert(arguments.end(), {"mousedown", "1"});
    // A few points on the way, as a hand moves: trackers follow the motion, not only its end.
    for (int i = 1; i <= 4; ++i)
        appendMove(arguments, pointer, POINT{a.x + (b.x - a.x) * i / 4, a.y + (b.y - a.y) * i / 4});
    arguments.insert(arguments.end(), {"mouseup", "1"});
    return send(arguments, error);
}

bool Key(int vk, bool ctrl, bool shift, bool alt, std::string& error)
{
    const std::string sym = keysym(vk);
    if (sym.empty()) {
        error = "no X key for key code " + std::to_string(vk);
        return false;
    }
    std::string combo;
    for (auto [held, name] : {std::pair{ctrl, "ctrl+"}, {shift, "shift+"}, {alt, "alt+"}})
        if (held)
            combo += name;
    return send({"key", combo + sym}, error);
}

bool Type(const std::string& text, std::string& error) { return send({"type", "--delay", "20", "--", text}, error); }

bool Activate(HWND window, std::string& error)
{
    const std::string id = displayId(window, error);
    return !id.empty() && send({"windowactivate", "--sync", id}, error);
}

bool ActivateOther(std::string& error)
{
    std::string exactTitle = otherTitle();
    exactTitle.insert(exactTitle.begin(), '^');
    exactTitle.push_back('$');
    return showOtherProgram(error) &&
           send({"search", "--sync", "--onlyvisible", "--name", exactTitle, "windowactivate", "--sync"}, error);
}

bool Minimize(HWND window, std::string& error)
{
    const std::string id = displayId(window, error);
    return !id.empty() && send({"windowminimize", "--sync", id}, error);
}

} // namespace UiScriptDisplay
