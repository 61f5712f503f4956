// The shipped library runs on the calling program's platform, not on a copy of its own: the
// application it sees is the program's, and its dialogs are owned by the program's main window,
// which they disable while they run.
#include "spell/Lexigard.h"
#include "spell/LexigardDialogs.h"
#include "spell/tests/DialogDriver.h"
#include "spell/tests/LexFixture.h"

#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace {

template <typename Function>
Function* Bind(void* library, const char* name)
{
    return reinterpret_cast<Function*>(dlsym(library, name));
}

TEST(LexigardPlatform, TheLibrarysOptionsDialogBelongsToTheProgramsApplication)
{
    void* library = dlopen(LEXIGARD_LIBRARY, RTLD_NOW);
    ASSERT_NE(library, nullptr) << dlerror();
    CWinApp app("OnePlatform");
    // The platform's function as the library resolves it; a copy inside would answer for itself.
    auto* libraryApp = Bind<CWinApp*()>(library, "_Z9AfxGetAppv");
    ASSERT_NE(libraryApp, nullptr);
    ASSERT_EQ(libraryApp(), &app);

    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), "Program", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200), nullptr, 0));
    app.m_pMainWnd = &frame;
    HWND owner = nullptr;
    bool frameEnabled = true;
    DialogDriver driver({{"Spell Checker Options", [&](HWND dialog) {
                              owner = ::GetWindow(dialog, GW_OWNER);
                              frameEnabled = ::IsWindowEnabled(frame.m_hWnd) != FALSE;
                              DialogDriver::Click(dialog, IDCANCEL);
                          }}});
    auto* init = Bind<decltype(LX_Init)>(library, "LX_Init");
    auto* options = Bind<decltype(LX_OptionsDialog)>(library, "LX_OptionsDialog");
    auto* destroy = Bind<decltype(LX_Destroy)>(library, "LX_Destroy");
    ASSERT_TRUE(init && options && destroy);
    TempFolder folder;
    char custom[64] = "", main[64] = "";
    LXHANDLE checker = init();
    EXPECT_FALSE(options(checker, folder.Path("").c_str(), custom, sizeof custom, main, sizeof main, nullptr, 0));
    destroy(checker);
    EXPECT_EQ(driver.StepsLeft(), 0u);
    EXPECT_EQ(owner, frame.m_hWnd);
    EXPECT_FALSE(frameEnabled);
    EXPECT_TRUE(::IsWindowEnabled(frame.m_hWnd));
    app.m_pMainWnd = nullptr;
    frame.DestroyWindow();
    dlclose(library);
}

} // namespace
