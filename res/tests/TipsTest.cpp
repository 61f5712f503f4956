// The start-up tips promise only what the program does: a menu command a tip names with a key
// in brackets has that key.
#include "res/ProgramResources.h"

#include "UiFixture.h"
#include "platform/ui/Resources.h"
#include "platform/ui/UiTypes.h"

#include <fstream>
#include <string>
#include <vector>

namespace {

class Tips : public UiTest {
protected:
    static void SetUpTestSuite()
    {
        UiTest::SetUpTestSuite();
        RegisterProgramResources();
    }
};

struct NamedCommand {
    std::string label;
    UINT id;
};

// Menu labels as they read, without the mnemonic mark and the key shown after a tab.
void CollectCommands(const std::vector<MenuTemplateItem>& items, std::vector<NamedCommand>& commands)
{
    // Walks the whole menu tree; only items with no children and a non-zero id are kept, while
    // every item's children are still searched.
    for (const MenuTemplateItem& item : items) {
        if (item.children.empty() && item.id != 0) {
            // An item "&Save" followed by a tab and "Ctrl+S" gives "Save"; with no tab, find
            // returns npos and the whole text is kept before the '&' marks are erased.
            std::string label = item.text.substr(0, item.text.find('\t'));
            std::erase(label, '&');
            commands.push_back({label, item.id});
        }
        CollectCommands(item.children, commands);
    }
}

// "F7" or "Ctrl+S" as an accelerator entry; flags 0 when the text is no key.
ACCEL KeyOf(const std::string& text)
{
    std::string key = text;
    BYTE flags = FVIRTKEY;
    // "Ctrl+S" leaves "S" with FCONTROL added; a single upper-case letter is used as its own
    // virtual key code.
    if (key.starts_with("Ctrl+")) {
        flags |= FCONTROL;
        key = key.substr(5);
    }
    if (key.size() == 1 && key[0] >= 'A' && key[0] <= 'Z')
        return {flags, static_cast<WORD>(key[0]), 0};
    // Only "F" followed by digits counts: "F7" gives VK_F1 + 6, while "F0", "F13" or a lower-case
    // "f7" fall through to no key.
    if (key.size() >= 2 && key[0] == 'F' && key.find_first_not_of("0123456789", 1) == std::string::npos) {
        const int number = std::stoi(key.substr(1));
        if (number >= 1 && number <= 12)
            return {flags, static_cast<WORD>(VK_F1 + number - 1), 0};
    }
    return {0, 0, 0};
}

bool HasKey(UINT command, const ACCEL& key)
{
    const std::vector<ACCEL>* keys = FindAcceleratorResource(IDR_DOCUMENT);
    for (size_t i = 0; keys && i < keys->size(); ++i) {
        const ACCEL& entry = (*keys)[i];
        // Command, key and flags must all match, so a Ctrl+S entry does not count for a tip naming
        // plain S.
        if (entry.cmd == command && entry.key == key.key && entry.fVirt == key.fVirt)
            return true;
    }
    return false;
}

TEST_F(Tips, ACommandATipNamesWithAKeyHasThatKey)
{
    std::vector<NamedCommand> commands;
    CollectCommands(*FindMenuResource(IDR_DOCUMENT), commands);
    std::ifstream file(std::string(VANTREL_SHIPPED) + "/Help/tips.txt");
    ASSERT_TRUE(file);
    int tips = 0;
    for (std::string tip; std::getline(file, tip);) {
        // Blank lines and lines starting with ';' are neither checked nor counted.
        if (tip.empty() || tip[0] == ';')
            continue;
        ++tips;
        for (const NamedCommand& command : commands) {
            const size_t at = tip.find(command.label + " (");
            if (at == std::string::npos)
                continue;
            // open is just past the bracket; a missing ')' makes close npos, and the substring
            // then runs to the end of the line.
            const size_t open = at + command.label.size() + 2, close = tip.find(')', open);
            const ACCEL key = KeyOf(tip.substr(open, close - open));
            // Bracketed words that are no key, such as "Shift+F7", are skipped rather than failed.
            if (key.fVirt) {
                EXPECT_TRUE(HasKey(command.id, key))
                    << "the tip \"" << tip << "\" names a key " << command.label << " doesn't have";
            }
        }
    }
    EXPECT_GT(tips, 3);
}

} // namespace
