// No text the program shows still reads as a language key: every dialog, menu and string
// resource, put through the shipped English language table as the windows are, shows words.
#include "res/ProgramResources.h"

#include "UiFixture.h"
#include "platform/core/String.h"
#include "platform/sys/parlex/Parlex.h"
#include "platform/ui/LanguageTexts.h"
#include "platform/ui/Resources.h"

#include <cctype>
#include <string>
#include <vector>

namespace {

class LanguageTexts : public UiTest {
protected:
    static void SetUpTestSuite()
    {
        UiTest::SetUpTestSuite();
        RegisterProgramResources();
    }
    void SetUp() override { ASSERT_EQ(Parlex_Init((std::string(VANTREL_SHIPPED) + "/Language/Current.lng").c_str(), nullptr), PARLEX_LOADED); }
    void TearDown() override { Parlex_Deinit(nullptr); }

    // What a window or a menu shows for the text, by the same lookup the screen uses.
    static std::string Shown(const std::string& text) { return Parlex_ShownText(text); }

    // "<" and a letter, closed by ">" on the same line: a key left in the text.
    static bool HoldsKey(const std::string& text)
    {
        for (size_t open = text.find('<'); open != std::string::npos; open = text.find('<', open + 1)) {
            const size_t close = text.find_first_of("<>\n", open + 1);
            if (open + 1 < text.size() && std::isalpha(static_cast<unsigned char>(text[open + 1])) &&
                close != std::string::npos && text[close] == '>')
                return true;
        }
        return false;
    }

    void Expect(const std::string& text, const std::string& where)
    {
        if (text.empty())
            return;
        ++checked;
        EXPECT_FALSE(HoldsKey(Shown(text))) << where << " shows \"" << Shown(text) << "\"";
    }

    void ExpectMenu(const std::vector<MenuTemplateItem>& items, const std::string& where)
    {
        for (const MenuTemplateItem& item : items) {
            Expect(item.text, where);
            ExpectMenu(item.children, where);
        }
    }

    int checked = 0;
};

TEST_F(LanguageTexts, NoDialogMenuOrStringShowsAKey)
{
    for (UINT id = 1; id < 0x10000; ++id) {
        const std::string where = std::to_string(id);
        if (const DialogTemplate* dialog = FindDialogResource(id)) {
            Expect(dialog->caption, "dialog " + where);
            for (const DialogItemTemplate& item : dialog->items)
                Expect(item.text, "dialog " + where + " item " + std::to_string(item.id));
        }
        if (const std::vector<MenuTemplateItem>* menu = FindMenuResource(id))
            ExpectMenu(*menu, "menu " + where);
        CString text;
        if (text.LoadString(id))
            Expect(text.GetString(), "string " + where);
    }
    EXPECT_GT(checked, 500) << "the program's resources were walked";
}

// Strings that the frame, the choosers, the spelling session, the snap points dialog and the
// Edit Bitmap dialog load by number.
TEST_F(LanguageTexts, TheStringsLoadedByNumberAreRegistered)
{
    const std::pair<UINT, const char*> cases[] = {
        {128, "Vantrel Q8"}, {9314, "New Menu"}, {9337, "All Commands"}, {9350, "Built-in Menus"},
        {26628, "<Help>"}, {26670, "  "}, {137, "(No Suggestions)"}, {27442, "<top Left>"},
        {27443, "<top Right>"}, {27444, "<bottom Right>"}, {27445, "<bottom Left>"}, {27446, "<top>"},
        {27447, "<right>"}, {27448, "<bottom>"}, {27449, "<left>"}, {27450, "<middle>"}, {57345, "Ready"},
        {26632, "(Bitmap)"}, {26649, "Edit Bitmap"},
        {26650, "%1\nFile not found or bad bitmap format;\nUnable to load bitmap file."}};
    for (const auto& [id, expected] : cases) {
        CString text;
        EXPECT_TRUE(text.LoadString(id)) << id;
        EXPECT_STREQ(text, expected) << id;
    }
}

TEST_F(LanguageTexts, AKeyWithTextAroundItTakesTheTableEntry)
{
    const std::pair<const char*, const char*> cases[] = {
        {"<Not in dictionary>:", "Not in dictionary:"}, {"<Change to>:", "Change to:"}, {"<Ignore>", "Ignore"},
        {"Plain words", "Plain words"}};
    for (const auto& [key, shown] : cases)
        EXPECT_EQ(Shown(key), shown) << key;
}

} // namespace
