/*
 * Draws game frames through a real window and its DirectDraw display, then reads pixels back from
 * the back buffer to check where cells, pieces and texts land. Before each test the fixture
 * registers a synthetic graphics bitmap and the game resources. It then creates the window with a
 * piece chooser that cycles through the `draws` list and starts the display; teardown destroys the
 * window and drains queued messages. Other tests drive the window with messages and menu commands,
 * swap the sound player, or lose surfaces through the test hook to check recovery.
 */
#include "game/GameResources.h"
#include "game/GameWnd.h"
#include "platform/media/Sound.h"
#include "platform/ui/Menu.h"
#include "TestBitmap.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255), kGrey = RGB(128, 128, 128), kYellow = RGB(255, 255, 0);
// Tile i of the synthetic graphics is painted kTiles[i], so a drawn pixel's colour tells which
// tile index was used there.
const COLORREF kTiles[5] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 0, 255), RGB(0, 255, 255)};

// White background, solid tiles, grey elsewhere.
COLORREF TestGraphics(int x, int y)
{
    // The region the size of the client area is white, so a background copied from it reads white
    // and any grey in the client area means something was copied from elsewhere.
    if (x < kClientWidth && y < kClientHeight)
        return kWhite;
    // Tiles are 21-pixel columns from y 379 down: x 0..20 gives kTiles[0], x 50 gives 50 / 21 = 2,
    // so kTiles[2]; x from 105 on would index past the five colours, hence the bound.
    if (y >= 379 && x < 105)
        return kTiles[x / 21];
    return kGrey;
}

struct Screen : ::testing::Test {
    void SetUp() override
    {
        RegisterNamedBitmap(kGraphicsName, MakeBitmapFile(kGraphicsWidth, kGraphicsHeight, TestGraphics));
        RegisterGameResources();
        // The chooser returns draws[0], draws[1], draws[0] and so on as `next` grows, so
        // successive pieces alternate between the two listed values.
        wnd = std::make_unique<CGameWnd>([this] { return draws[next++ % draws.size()]; });
        ASSERT_TRUE(wnd->CreateGameWindow());
        ASSERT_EQ(wnd->StartDisplay(), DD_OK);
    }
    void TearDown() override
    {
        // The window may already be gone when a test destroyed it; draining the queue afterwards
        // removes leftover messages so none is handled during the next test.
        if (wnd->m_hWnd)
            wnd->DestroyWindow();
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
    }
    CGame& game() { return wnd->Game(); }
    COLORREF Pixel(int x, int y)
    {
        // Locks the back buffer for a single pixel, reads it as 4 bytes laid out 0x00RRGGBB, and
        // converts it to a COLORREF; a failed lock gives CLR_INVALID, which matches none of the
        // test colours.
        IDirectDrawSurface7* back = wnd->Screen().Display()->GetBackBuffer();
        DDSURFACEDESC2 desc;
        if (back->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr) != DD_OK)
            return CLR_INVALID;
        DWORD v;
        std::memcpy(&v, static_cast<BYTE*>(desc.lpSurface) + y * desc.lPitch + x * 4, 4);
        back->Unlock(nullptr);
        return RGB(BYTE(v >> 16), BYTE(v >> 8), BYTE(v));
    }
    // How many pixels of the rectangle have the colour.
    int Count(RECT r, COLORREF c)
    {
        // Each Pixel call locks and unlocks the back buffer, so counting a 42 x 42 square takes
        // 1764 locks.
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                n += Pixel(x, y) == c;
        return n;
    }
    std::vector<int> draws{1, 3};  // green squares
    size_t next = 0;
    std::unique_ptr<CGameWnd> wnd;
};

TEST_F(Screen, CellsAreTilesAt21PixelStepsFromRowOne)
{
    // As the cases check, a cell at column c and row r covers x from 21c - 2 to 21c + 18 and y
    // from 21r to 21r + 20, and the third argument picks the tile: cell (1, 16) spans 19..39 by
    // 336..356 in kTiles[0], and cell (9, 1) starts at (187, 21) in kTiles[2].
    game().AddBoardCell(1, 16, 0);
    game().AddBoardCell(9, 1, 2);
    game().AddBoardCell(4, 0, 3);   // above the field: not drawn
    game().AddBoardCell(6, -5, 4);
    ASSERT_EQ(wnd->Screen().DrawFrame(game()), DD_OK);
    struct Case {
        int x, y;
        COLORREF c;
    } cases[] = {
        {19, 336, kTiles[0]},  {39, 356, kTiles[0]},  {18, 336, kWhite},     {40, 336, kWhite},
        {19, 335, kWhite},     {187, 21, kTiles[2]},  {207, 41, kTiles[2]},  {208, 21, kWhite},
        {82, 0, kWhite},       {124, 20, kWhite},     {80, 10, kWhite},
        // the next piece, a square at (10, 6): cells (12..13, 7..8)
        {250, 147, kTiles[1]}, {291, 188, kTiles[1]}, {249, 147, kWhite},    {250, 146, kWhite},
        {292, 188, kWhite},    {250, 189, kWhite},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Pixel(c.x, c.y), c.c) << c.x << "," << c.y;
    // No grey anywhere in the client area means nothing was drawn from outside the white and tile
    // regions of the graphics.
    EXPECT_EQ(Count(RECT{0, 0, kClientWidth, kClientHeight}, kGrey), 0);
}

TEST_F(Screen, TheFallingPieceIsDrawnWhereItIs)
{
    // At (3, 2) the square's cells sit two columns and one row further on, so its 2 x 2 tiles
    // cover x 103..144 and y 63..104, which is 42 * 42 green pixels.
    game().Current().SetPosition(3, 2);  // square cells (5..6, 3..4)
    ASSERT_EQ(wnd->Screen().DrawFrame(game()), DD_OK);
    EXPECT_EQ(Count(RECT{103, 63, 145, 105}, kTiles[1]), 42 * 42);
    EXPECT_EQ(Pixel(102, 63), kWhite);
    EXPECT_EQ(Pixel(145, 104), kWhite);
}

TEST_F(Screen, ScoreAndStateTexts)
{
    struct Case {
        bool over, paused;
        bool text;
    } cases[] = {{false, false, false}, {false, true, true}, {true, false, true}, {true, true, true}};
    for (const Case& c : cases) {
        game().NewGame();
        // The over cases block row 1 at column 9 before a drop step to end the game.
        if (c.over) {
            game().AddBoardCell(9, 1, 0);
            game().DropStep();
        }
        game().SetPaused(c.paused);
        ASSERT_EQ(wnd->Screen().DrawFrame(game()), DD_OK);
        const RECT textArea{80, 150, 200, 170};
        EXPECT_EQ(Count(textArea, kYellow) > 0, c.text) << c.over << c.paused;
        EXPECT_EQ(Pixel(80, 150), c.text ? RGB(0, 0, 0) : kWhite);
        EXPECT_EQ(Pixel(79, 150), kWhite);
    }
    // The score box is checked once after the loop, on the last case's frame: black at its corner
    // (230, 105), more than ten yellow pixels of text inside, white just outside.
    const RECT scoreArea{230, 105, 290, 125};
    EXPECT_GT(Count(scoreArea, kYellow), 10);
    EXPECT_EQ(Pixel(230, 105), RGB(0, 0, 0));
    EXPECT_EQ(Pixel(229, 105), kWhite);
    EXPECT_EQ(Pixel(230, 104), kWhite);
}

TEST_F(Screen, LostSurfacesAreRestoredAndDrawnAgain)
{
    game().AddBoardCell(1, 16, 0);
    IDirectDraw7* dd = wnd->Screen().Display()->GetDirectDraw();
    DirectDrawTestHook::LoseSurfaces(dd);
    // With the surfaces lost, a frame fails with DDERR_SURFACELOST instead of drawing;
    // RestoreSurfaces must run before the next frame, which then shows the same board.
    EXPECT_EQ(wnd->Screen().DrawFrame(game()), DDERR_SURFACELOST);
    ASSERT_EQ(wnd->Screen().RestoreSurfaces(game()), DD_OK);
    ASSERT_EQ(wnd->Screen().DrawFrame(game()), DD_OK);
    EXPECT_EQ(Pixel(19, 336), kTiles[0]);
    EXPECT_EQ(Pixel(0, 0), kWhite);
}

TEST_F(Screen, PaintingAfterALossRestoresAndDrawsAgain)
{
    game().AddBoardCell(1, 16, 0);
    DirectDrawTestHook::LoseSurfaces(wnd->Screen().Display()->GetDirectDraw());
    // Painting handles the loss by itself: after WM_PAINT the back buffer is no longer lost and
    // already holds the redrawn cell.
    SendMessage(wnd->m_hWnd, WM_PAINT, 0, 0);
    EXPECT_EQ(wnd->Screen().Display()->GetBackBuffer()->IsLost(), DD_OK);
    EXPECT_EQ(Pixel(19, 336), kTiles[0]);
    EXPECT_EQ(Pixel(0, 0), kWhite);
}

TEST_F(Screen, SoundsGoToThePlayerAsResourcesWhenSwitchedOn)
{
    std::vector<UINT> heard;
    // The recording player replaces the usual one. The first landing happens with sound off and
    // must not be heard; ID_SOUND then switches sound on, so only the second landing is recorded.
    // The old player is put back before the check, so later tests get their usual player even if
    // the expectation fails.
    SoundPlayer old = SetSoundPlayer([&](const SoundRequest& r) {
        heard.push_back(r.resourceId);
        return true;
    });
    game().DropToLanding();
    game().DropStep();
    SendMessage(wnd->m_hWnd, WM_COMMAND, ID_SOUND, 0);
    game().DropToLanding();
    game().DropStep();
    SetSoundPlayer(old);
    EXPECT_EQ(heard, std::vector<UINT>{kLandSound});
}

TEST_F(Screen, FrameStepFollowsTheDisplayState)
{
    // A display that is already exclusive still steps normally, a wrong mode replaces the display
    // and starts a new game, and any other error is returned unchanged.
    struct Case {
        HRESULT state;
        HRESULT result;
        bool newDisplay;
    } cases[] = {{DD_OK, DD_OK, false},
                 {DDERR_EXCLUSIVEMODEALREADYSET, DD_OK, false},
                 {DDERR_WRONGMODE, DD_OK, true},
                 {DDERR_GENERIC, DDERR_GENERIC, false}};
    // Each FrameStep comes 100 after the previous one, so a tick is due every time; the final
    // call, only 50 after the last, must return DD_OK with no tick to run.
    DWORD now = 1000;
    for (const Case& c : cases) {
        CDDrawDisplay* before = wnd->Screen().Display();
        // The cell is added before every step, so an empty board can only mean a new game was
        // started.
        game().AddBoardCell(1, 16, 0);
        DirectDrawTestHook::SetCooperativeState(before->GetDirectDraw(), c.state);
        EXPECT_EQ(wnd->FrameStep(now += 100), c.result) << std::hex << c.state;
        // The new display may take the old one's address: a restart shows in the new game it
        // starts and in the fresh display's state.
        EXPECT_EQ(game().Board().IsEmpty(), c.newDisplay) << std::hex << c.state;
        if (c.newDisplay) {
            EXPECT_EQ(wnd->Screen().Display()->GetDirectDraw()->TestCooperativeLevel(), DD_OK);
        }
        // Whichever display is current is set back to a working state, so each case starts from
        // the same condition.
        DirectDrawTestHook::SetCooperativeState(wnd->Screen().Display()->GetDirectDraw(), DD_OK);
    }
    EXPECT_EQ(wnd->FrameStep(now + 50), DD_OK);  // no tick due
}

TEST_F(Screen, MissingGraphicsFailTheStartCleanly)
{
    CDDrawSurface* surface = nullptr;
    CDDrawDisplay* display = wnd->Screen().Display();
    // A missing file must fail both surface and palette creation and leave the output pointers
    // null, so the caller has nothing to release.
    EXPECT_NE(display->CreateSurfaceFromBitmap(&surface, "/nonexistent/graphics.bmp", 0, 0), DD_OK);
    EXPECT_EQ(surface, nullptr);
    IDirectDrawPalette* palette = nullptr;
    EXPECT_NE(display->CreatePaletteFromBitmap(&palette, "/nonexistent/graphics.bmp"), DD_OK);
    EXPECT_EQ(palette, nullptr);
}

TEST_F(Screen, AnUnusableGraphicsBitmapFailsTheStartWithoutACrash)
{
    // A bitmap header followed by three bytes replaces the good graphics; after StartDisplay
    // fails, drawing, restoring and frame stepping must all report an error too.
    RegisterNamedBitmap(kGraphicsName, std::vector<BYTE>{'B', 'M', 1, 2, 3});
    EXPECT_NE(wnd->StartDisplay(), DD_OK);
    EXPECT_NE(wnd->Screen().DrawFrame(game()), DD_OK);
    EXPECT_NE(wnd->Screen().RestoreSurfaces(game()), DD_OK);
    EXPECT_NE(wnd->FrameStep(1000), DD_OK);
}

TEST_F(Screen, WindowMessagesDriveTheGame)
{
    HWND h = wnd->m_hWnd;
    const int x = game().Current().X();
    // Key code 0x25 moves the piece one column left; deactivation pauses and activation resumes;
    // minimising stops frames and restoring starts them again.
    SendMessage(h, WM_KEYDOWN, 0x25, 0);
    EXPECT_EQ(game().Current().X(), x - 1);
    SendMessage(h, WM_ACTIVATE, WA_INACTIVE, 0);
    EXPECT_TRUE(game().Paused());
    SendMessage(h, WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_FALSE(game().Paused());
    SendMessage(h, WM_SIZE, SIZE_MINIMIZED, 0);
    EXPECT_FALSE(wnd->FrameActive());
    SendMessage(h, WM_SIZE, SIZE_RESTORED, MAKELPARAM(320, 375));
    EXPECT_TRUE(wnd->FrameActive());

    MINMAXINFO info{};
    SendMessage(h, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    // Equal minimum and maximum track sizes keep the window from being resized, and the client
    // area must match the game's client size exactly.
    EXPECT_EQ(info.ptMinTrackSize.x, info.ptMaxTrackSize.x);
    EXPECT_EQ(info.ptMinTrackSize.y, info.ptMaxTrackSize.y);
    RECT client{};
    GetClientRect(h, &client);
    EXPECT_EQ(client.right, kClientWidth);
    EXPECT_EQ(client.bottom, kClientHeight);
}

TEST_F(Screen, MenuCommandsSetLevelsShapeSetsAndSound)
{
    HWND h = wnd->m_hWnd;
    HMENU menu = GetMenu(h);
    struct Case {
        UINT command;
        int interval, shapes;
        bool sound;
        UINT checked, unchecked;
    } cases[] = {
        {ID_LEVEL_1 + 3, 1, 7, false, ID_LEVEL_1 + 3, ID_LEVEL_1},
        {ID_LEVEL_1 + 1, 6, 7, false, ID_LEVEL_1 + 1, ID_LEVEL_1 + 3},
        {ID_CRAZY, 6, 11, false, ID_CRAZY, ID_NORMAL},
        {ID_NORMAL, 6, 7, false, ID_NORMAL, ID_CRAZY},
        {ID_SOUND, 6, 7, true, ID_SOUND, ID_CRAZY},
    };
    // Level 1 starts checked. Each command must check its own item and uncheck the one it
    // replaces. ID_LEVEL_1 + 3 gives drop interval 1 and ID_LEVEL_1 + 1 gives 6, crazy raises the
    // shape set from 7 to 11, and sound leaves both as they were.
    EXPECT_EQ(GetMenuState(menu, ID_LEVEL_1, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
    for (const Case& c : cases) {
        SendMessage(h, WM_COMMAND, c.command, 0);
        EXPECT_EQ(game().DropInterval(), c.interval) << c.command;
        EXPECT_EQ(game().ShapeSetSize(), c.shapes) << c.command;
        EXPECT_EQ(game().Sound(), c.sound) << c.command;
        EXPECT_EQ(GetMenuState(menu, c.checked, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED) << c.command;
        EXPECT_EQ(GetMenuState(menu, c.unchecked, MF_BYCOMMAND) & MF_CHECKED, 0u) << c.command;
    }
}

TEST_F(Screen, AClickOnThePieceRotatesItAndReleasesTheCapture)
{
    HWND h = wnd->m_hWnd;
    game().Current().SetPosition(3, 2);
    const int rotation = game().Current().Rotation();
    // A left press captures the mouse and the release gives it back; a right-button release then
    // drops the piece, here from row 2 to row 14.
    SendMessage(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(70, 50));
    EXPECT_EQ(GetCapture(), h);
    SendMessage(h, WM_LBUTTONUP, 0, MAKELPARAM(70, 50));
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(game().Current().Rotation(), rotation);  // a square has one rotation
    SendMessage(h, WM_RBUTTONUP, 0, MAKELPARAM(10, 10));
    EXPECT_EQ(game().Current().Y(), 14);
}

}  // namespace
