/*
 * Turns a virtual-key code into the short name shown to a user, and tests whether a label marks a
 * letter as its mnemonic with '&'. VirtualKeyName tries the table of named keys first, then the
 * function-key range, then digits and capital letters, and otherwise falls back to the numeric
 * code.
 */
#include "platform/ui/KeyNames.h"

#include "platform/ui/UiApi.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace {

struct NamedKey {
    UINT vk;
    const char* name;
};
constexpr NamedKey kNamedKeys[] = {
    {VK_BACK, "Backspace"}, {VK_TAB, "Tab"},     {VK_RETURN, "Enter"},  {VK_ESCAPE, "Esc"},   {VK_SPACE, "Space"},
    {VK_PRIOR, "PgUp"},     {VK_NEXT, "PgDn"},   {VK_END, "End"},       {VK_HOME, "Home"},    {VK_LEFT, "Left"},
    {VK_UP, "Up"},          {VK_RIGHT, "Right"}, {VK_DOWN, "Down"},     {VK_INSERT, "Ins"},   {VK_DELETE, "Del"},
};

// F1 through F24 are consecutive codes, so vk - kF1 + 1 gives the number: kF1 + 4 is named "F5".
constexpr UINT kF1 = 0x70, kF24 = 0x87;

} // namespace

CString VirtualKeyName(UINT vk)
{
    auto named =
        std::find_if(std::begin(kNamedKeys), std::end(kNamedKeys), [&](const NamedKey& k) { return k.vk == vk; });
    CString name;
    if (named != std::end(kNamedKeys))
        name = named->name;
    else if (vk >= kF1 && vk <= kF24)
        name.Format("F%u", vk - kF1 + 1u);
    else if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z'))
        name = CString(static_cast<char>(vk));
    else
        name.Format("Key %u", vk);
    return name;
}

bool MarksLetter(const std::string& text, int letter)
{
    // The next search starts two past each '&', so the second character of an "&&" pair is never
    // read as a marker; a trailing '&' ends the loop.
    for (size_t at = text.find('&'); at != std::string::npos && at + 1 < text.size(); at = text.find('&', at + 2))
        if (text[at + 1] != '&' && std::toupper(static_cast<unsigned char>(text[at + 1])) == std::toupper(letter))
            return true;
    return false;
}
