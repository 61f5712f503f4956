/*
 * Sets up the shared test fixture. The first suite to run starts one offscreen QApplication, and
 * each suite registers the plain window class if it is missing. Each test starts and ends with the
 * hook reset and pending work pumped. Windows made through MakeWindow are destroyed after the
 * test, newest first. ProgramFolder makes its temporary folder on the first call and deletes it at
 * exit.
 */
#include "UiFixture.h"

#include <QApplication>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace {

// Lives until the process ends; Qt must not be torn down by static destructors.
QApplication* app = nullptr;
// QApplication keeps references to argc and argv for its lifetime, so they live at namespace
// scope.
int argc = 1;
char name[] = "platform_ui_tests";
char* argv[] = {name, nullptr};

} // namespace

const std::string& ProgramFolder()
{
    static const struct Folder {
        Folder()
        {
            // mkdtemp rewrites the XXXXXX in place, so the pattern must be a writable array. If it
            // throws, the static is left uninitialised and the next call tries again.
            char pattern[] = "/tmp/vantrel-ui-tests-XXXXXX";
            if (!mkdtemp(pattern))
                throw std::runtime_error("no temporary folder");
            path = pattern;
        }
        ~Folder() { std::filesystem::remove_all(path); }
        std::string path;
    } folder;
    return folder.path;
}

void UiTest::SetUpTestSuite()
{
    if (!app) {
        // Overwrite flag 0 keeps any platform already set in the environment.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        app = new QApplication(argc, argv);
    }
    WNDCLASS wc{};
    if (!GetClassInfo(nullptr, PlainClass(), &wc)) {
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = DefWindowProc;
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_WINDOW + 1));
        wc.lpszClassName = PlainClass();
        RegisterClass(&wc);
    }
}

LPCSTR UiTest::PlainClass() { return "TestPlain"; }

void UiTest::SetUp()
{
    UiTestHook::Reset();
    UiTestHook::PumpPending();
}

void UiTest::TearDown()
{
    // Newest first, so children go before the windows they were made under. IsWindow skips handles
    // already gone, either by the test or with their parent.
    for (auto it = m_windows.rbegin(); it != m_windows.rend(); ++it)
        if (IsWindow(*it))
            DestroyWindow(*it);
    m_windows.clear();
    UiTestHook::PumpPending();
    MSG msg;
    // Discards WM_QUIT messages left behind by a test so that later message loops do not see them.
    while (PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    UiTestHook::Reset();
}

HWND UiTest::MakeWindow(DWORD style, RECT r, HWND parent, UINT id, DWORD exStyle)
{
    HWND h = CreateWindowEx(exStyle, PlainClass(), "", style, r.left, r.top, r.right - r.left, r.bottom - r.top, parent,
                            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
    if (h)
        m_windows.push_back(h);
    return h;
}
