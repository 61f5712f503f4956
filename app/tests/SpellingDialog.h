// What the spelling tests share: the dictionary's own suggestion for a word and the place of
// the Change button in the suggestions dialog.
#pragma once

#include "spell/Lexigard.h"

#include <string>

namespace e2e {

// Clicks on the suggestions dialog's Change and Add buttons.
inline constexpr const char* kSpellingChange = "click dialog 303 87\n";
inline constexpr const char* kSpellingAdd = "click dialog 303 143\n";

#ifdef LEXIGARD_ENGLISH

// The dictionary's first suggestion for a word, which the dialog offers ready to apply.
inline std::string FirstSuggestion(const char* word)
{
    LXHANDLE checker = LX_Init();
    char suggestion[256] = "";
    if (LX_OpenDictionary(checker, LEXIGARD_ENGLISH, nullptr))
        LX_GetSuggestion(checker, word, 0, suggestion, 255);
    LX_Destroy(checker);
    return suggestion;
}

#endif

} // namespace e2e
