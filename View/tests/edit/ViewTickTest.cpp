// Timer ticks that zoom or scroll the page bring the command states up to date, as input does;
// a tick that leaves the view as it was does not.
#include "EditViewFixture.h"

#include "platform/ui/ControlBar.h"
#include "platform/ui/MDIFrameWnd.h"
#include "platform/ui/WinApp.h"

#include <functional>
#include <vector>

namespace {

constexpr UINT kZoomOneToOne = 60564;

// A hidden child of the main window that ticks from the loop's first idle update on: the first
// ticks change nothing, the one at `changeAt` makes the change. The run ends at the first idle
// update after the change, or when none came a good while after it. It counts the idle updates
// that reach it.
class CViewTicker : public CWnd {
public:
    static constexpr UINT_PTR TickTimer = 1, EndTimer = 2;
    static constexpr int changeAt = 4;
    static constexpr UINT EndAfterMs = 1000;
    std::function<void()> change;
    int ticks = 0;
    int updates = 0;
    int updatesAtStart = -1;
    int updatesAtChange = -1;

    void OnTimer(UINT_PTR id)
    {
        if (id == EndTimer) {
            End();
            return;
        }
        if (++ticks < changeAt)
            return;
        KillTimer(TickTimer);
        updatesAtChange = updates;
        change();
        SetTimer(EndTimer, EndAfterMs, nullptr);
    }
    // The bars may come after this window: the run ends once the whole update is done.
    LRESULT OnIdleUpdateCmdUI(WPARAM, LPARAM)
    {
        ++updates;
        if (updatesAtStart < 0) {
            updatesAtStart = updates;
            SetTimer(TickTimer, 5, nullptr);
        } else if (updatesAtChange >= 0) {
            End();
        }
        return 0;
    }
    void End()
    {
        KillTimer(EndTimer);
        PostQuitMessage(0);
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CViewTicker, CWnd)
    ON_WM_TIMER()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

using ViewTickTest = EditViewTest;

TEST_F(ViewTickTest, TicksThatZoomOrScrollTheViewRunTheIdleUpdate)
{
    struct Case {
        const char* name;
        int startZoom;
        std::function<void(CMyView*)> change;
        bool updated;
    };
    const Case cases[] = {
        {"a zoom step", 100, [](CMyView* v) { v->SetZoom(200, nullptr); }, true},
        {"a script's zoom", 100, [](CMyView* v) { v->SetZoom(200); }, true},
        {"a scroll", 200, [](CMyView* v) { v->OnScrollBy(CSize(0, 40)); }, true},
        {"a scroll against the top", 200, [](CMyView* v) { v->OnScrollBy(CSize(0, -40)); }, false},
        {"nothing", 200, [](CMyView*) {}, false},
    };
    CToolBar bar;
    ASSERT_TRUE(bar.Create(main));
    bar.SetButtons(&kZoomOneToOne, 1);
    main->RecalcLayout();
    const auto offersOneToOne = [&bar] { return !(bar.GetButtonStyle(0) & TBBS_DISABLED); };
    const POINT corner{0, 0};
    // Zooming in maps the page; it stays mapped at 100 %.
    view->SetZoom(200, &corner);
    for (const Case& c : cases) {
        view->SetZoom(c.startZoom, &corner);
        Pump();
        app->OnIdle(0);
        ASSERT_EQ(offersOneToOne(), c.startZoom != 100) << c.name;
        CViewTicker ticker;
        ticker.change = [&] { c.change(view); };
        ASSERT_TRUE(ticker.CreateEx(0, AfxRegisterWndClass(0), "ticker", WS_CHILD, 0, 0, 1, 1, main->m_hWnd, nullptr));
        EXPECT_EQ(app->Run(), 0) << c.name;
        ticker.DestroyWindow();
        ASSERT_GE(ticker.updatesAtChange, 0) << c.name;
        EXPECT_EQ(ticker.updatesAtChange, ticker.updatesAtStart) << c.name << ": quiet ticks";
        EXPECT_EQ(ticker.updates > ticker.updatesAtChange, c.updated) << c.name;
        EXPECT_EQ(offersOneToOne(), c.updated || c.startZoom != 100)
            << c.name << ": the bar offers Zoom 1:1 once the zoom is not 100 %";
    }
    bar.DestroyWindow();
}

} // namespace
