// The program's dialog templates: every item shows with its dialog but those its dialog keeps
// hidden until it needs them.
#include "UiFixture.h"

#include "res/ProgramResources.h"

#include "View/GridSettingsDlg.h"
#include "View/RulerBar.h"
#include "controls/DateTimeDlg.h"
#include "controls/PropertiesDlg.h"
#include "platform/ui/Resources.h"
#include "spell/LexigardDialogs.h"

#include <set>
#include <string>

namespace {

class DialogTemplatesTest : public UiTest {};

} // namespace

TEST_F(DialogTemplatesTest, EveryItemShowsButThoseItsDialogKeepsHidden)
{
    RegisterProgramResources();
    RegisterLexigardDialogs();
    RegisterPropertyDialogTemplates();
    RegisterDateTimeDialogTemplates();
    RegisterRulerBarTemplate();
    RegisterGridSettingsTemplate();
    std::set<std::string> hidden;
    for (UINT id = 1; id <= 0xFFFF; ++id)
        if (const DialogTemplate* dialog = FindDialogResource(id))
            for (const DialogItemTemplate& item : dialog->items)
                if (!(item.style & WS_VISIBLE))
                    hidden.insert(std::to_string(id) + " " + std::to_string(item.id) + " " + item.text);
    // The spelling dialog's unused "Change to" label; the tab order dialog's Properties and
    // Form buttons.
    const std::set<std::string> expected = {"201 65535 <Change to>:", "27922 27652 <Properties>",
                                            "27922 27737 <Form...>"};
    EXPECT_EQ(hidden, expected);
}
