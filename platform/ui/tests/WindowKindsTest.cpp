// Every kind of top-level window tells the window manager what it is: main windows and dialogs
// are framed and stacked by it, owned ones kept above their owner; palettes are its tool windows
// without a frame; menus, drop-down lists and tips are pop-ups it never sees; a dialog without
// a caption (the splash) is stacked by it too, so that a dialog shown later comes above it.
#include "UiFixture.h"

#include "platform/ui/ControlTypes.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/WindowTable.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

#include <string>

namespace {

QWidget* HostTitled(const std::string& title)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowTitle() == QString::fromStdString(title))
            return w;
    return nullptr;
}

enum class Told { nothing, popupMenu, toolTip };

struct KindCase {
    const char* name;
    bool dialogClass;
    DWORD style;
    DWORD exStyle;
    bool owned;
    ui::HostKind kind;
    Qt::WindowType type;
    bool frameless;
    bool bypassesManager; // override-redirect: the manager neither frames nor stacks it
    bool aboveOwner;      // transient for its owner
    bool takesKeys;
    Told told;
};

constexpr DWORD kCaption = WS_POPUP | WS_CAPTION | WS_SYSMENU;
using ui::HostKind;

const KindCase kKinds[] = {
    {"main window", false, WS_OVERLAPPEDWINDOW, 0, false, HostKind::framed, Qt::Window, false, false, false, true, Told::nothing},
    {"modal dialog", true, kCaption | DS_MODALFRAME, 0, true, HostKind::framed, Qt::Dialog, false, false, true, true, Told::nothing},
    {"dialog without an owner", true, kCaption, 0, false, HostKind::framed, Qt::Window, false, false, false, true, Told::nothing},
    {"floating pane", false, kCaption | WS_THICKFRAME, WS_EX_TOOLWINDOW, true, HostKind::framed, Qt::Tool, false, false, true, true, Told::nothing},
    {"palette", false, WS_POPUP | WS_BORDER, WS_EX_TOOLWINDOW, true, HostKind::palette, Qt::Tool, true, false, true, true, Told::nothing},
    {"drop-down list", false, WS_POPUP | WS_BORDER, WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, true, HostKind::popup, Qt::Window, true, true, false, false, Told::popupMenu},
    {"menu", false, WS_POPUP, 0, false, HostKind::popup, Qt::Window, true, true, false, false, Told::popupMenu},
    {"tip", false, WS_POPUP, WS_EX_TOOLWINDOW | WS_EX_TOPMOST, true, HostKind::popup, Qt::Window, true, true, false, false, Told::toolTip},
    {"splash", true, WS_POPUP | DS_CENTER, 0, false, HostKind::bare, Qt::SplashScreen, true, false, false, true, Told::nothing},
    {"owned dialog without a caption", true, WS_POPUP, 0, true, HostKind::bare, Qt::Dialog, true, false, true, true, Told::nothing},
    {"dialog that is never activated", true, WS_POPUP, WS_EX_NOACTIVATE, true, HostKind::popup, Qt::Window, true, true, false, false, Told::popupMenu},
};

class WindowKindsTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // A modeless dialog registers the dialogs' class as the program's first one does.
        CDialog first;
        ASSERT_TRUE(first.CreateIndirect(DialogTemplate{}, nullptr));
        first.DestroyWindow();
    }
};

} // namespace

TEST_F(WindowKindsTest, EachKindTellsTheWindowManagerWhatItIs)
{
    HWND owner = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {10, 10, 410, 310});
    ::SetWindowText(owner, "owner");
    UiTestHook::PumpPending();
    QWidget* ownerHost = HostTitled("owner");
    ASSERT_TRUE(ownerHost && ownerHost->windowHandle());
    for (const KindCase& c : kKinds) {
        SCOPED_TRACE(c.name);
        HWND h = ::CreateWindowEx(c.exStyle, c.dialogClass ? AfxDialogClass : PlainClass(), c.name, c.style, 50, 60, 200,
                                  120, c.owned ? owner : nullptr, nullptr, nullptr, nullptr);
        ASSERT_TRUE(h);
        m_windows.push_back(h);
        ::ShowWindow(h, SW_SHOW);
        UiTestHook::PumpPending();
        EXPECT_EQ(ui::KindOf(ui::Find(h)), c.kind);
        QWidget* host = HostTitled(c.name);
        ASSERT_TRUE(host && host->windowHandle());
        const Qt::WindowFlags flags = host->windowFlags();
        EXPECT_EQ(host->windowType(), c.type);
        EXPECT_EQ(flags.testFlag(Qt::FramelessWindowHint), c.frameless);
        EXPECT_EQ(flags.testFlag(Qt::BypassWindowManagerHint), c.bypassesManager);
        EXPECT_EQ(host->windowHandle()->transientParent(), c.aboveOwner ? ownerHost->windowHandle() : nullptr);
        EXPECT_EQ(!flags.testFlag(Qt::WindowDoesNotAcceptFocus), c.takesKeys);
        EXPECT_EQ(host->testAttribute(Qt::WA_X11NetWmWindowTypePopupMenu), c.told == Told::popupMenu);
        EXPECT_EQ(host->testAttribute(Qt::WA_X11NetWmWindowTypeToolTip), c.told == Told::toolTip);
        ::ShowWindow(h, SW_HIDE);
    }
}
