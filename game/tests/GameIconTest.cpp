// The window's icon is the game's own: registered with the other resources, a 32 x 32 picture.
#include "game/GameResources.h"
#include "platform/core/BinaryResources.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/Icon.h"
#include "platform/ui/Resources.h"
#include "platform/ui/UiApi.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <vector>

namespace {

TEST(GameIconTest, TheWindowIconIsRegisteredAsAnIconFileOfOnePngPicture)
{
    static int argc = 1;
    static char name[] = "stackwell_game_tests";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QApplication(argc, argv);
    RegisterGameResources();
    const std::vector<BYTE>* file = FindBinaryResource(ResourceKind::Icon, IDI_STACKWELL);
    ASSERT_NE(file, nullptr);
    ASSERT_GT(file->size(), 30u);
    const DWORD size = static_cast<DWORD>(file->size() - 22);
    const std::vector<BYTE> head(file->begin(), file->begin() + 22);
    const std::vector<BYTE> expected = {
        0, 0, 1, 0, 1, 0,                  // reserved, type icon, one image
        32, 32, 0, 0,                      // 32 x 32, no palette
        1, 0, 32, 0,                       // one plane, 32 bits
        BYTE(size), BYTE(size >> 8), 0, 0, // the PNG's bytes
        22, 0, 0, 0,                       // which follow the directory
    };
    EXPECT_EQ(head, expected);
    const std::vector<BYTE> signature(file->begin() + 22, file->begin() + 30);
    EXPECT_EQ(signature, (std::vector<BYTE>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));

    HICON icon = LoadIcon(nullptr, MAKEINTRESOURCE(IDI_STACKWELL));
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    BITMAP bm{};
    GetObject(info.hbmColor, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, 32);
    EXPECT_EQ(bm.bmHeight, 32);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
}

} // namespace
