// Any bytes as the program's settings file, read back as the program reads it: the recent-file
// list, shown in the File menu, added to and written back, which must read back the same; and
// every setting of the program as its number or its text, stored paths completed against the
// user's data folder.
#include "fuzz/FuzzFolder.h"
#include "platform/sys/Profile.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/Menu.h"
#include "platform/ui/WinApp.h"
#include "shell/Settings.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr UINT kRecentFiles = 16;

CWinApp& App(const FuzzFolder& folder)
{
    setenv("XDG_CONFIG_HOME", folder.File("config").c_str(), 1);
    setenv("XDG_DATA_HOME", folder.File("data").c_str(), 1);
    std::filesystem::create_directories(folder.File("config/Vantrel"));
    static CWinApp app("Vantrel");
    return app;
}

// The File menu's list, as the frame updates it before the menu opens.
void ShowInMenu(CRecentFileList& list)
{
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, ID_FILE_MRU_FILE1, "Recent File");
    CCmdUI update;
    update.m_pMenu = &menu;
    update.m_nID = ID_FILE_MRU_FILE1;
    update.m_nIndexMax = menu.GetMenuItemCount();
    list.UpdateMenu(&update);
}

std::vector<CString> Names(CRecentFileList& list)
{
    std::vector<CString> names;
    for (int i = 0; i < list.m_arrNames.GetSize(); ++i)
        names.push_back(list.m_arrNames[i]);
    return names;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const FuzzFolder folder;
    static CWinApp& app = App(folder);
    if (size > (1 << 16) || !folder.IsUsable() ||
        !FuzzFolder::Write(CProfile::PathFor("Vantrel", "Vantrel"), data, size))
        return 0;
    app.LoadStdProfileSettings(kRecentFiles);
    ShowInMenu(*app.m_pRecentFileList);
    app.AddToRecentFileList("/documents/latest.trn");
    const std::vector<CString> written = Names(*app.m_pRecentFileList);
    app.LoadStdProfileSettings(kRecentFiles);
    if (app.GetProfile().IsWritable() && !app.GetProfile().IsHeld() &&
        Names(*app.m_pRecentFileList) != written)
        std::abort();
    for (size_t i = 0; i < SettingKeys().size(); ++i) {
        const auto setting = static_cast<Setting>(i);
        if (SettingKeys()[i].kind != SettingKind::String)
            GetSettingInt(setting);
        else
            MakeAbsolutePath("/home/user/.local/share/Korvane/Vantrel", GetSettingString(setting));
    }
    return 0;
}
