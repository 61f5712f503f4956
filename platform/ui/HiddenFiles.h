// Files that the program keeps to itself, such as its autosave copies: file dialogs leave them
// out of their listings.
#pragma once

// True for the name of a file (without its folder) that dialogs do not list.
using HiddenFileRule = bool (*)(const char* fileName);
void SetHiddenFileRule(HiddenFileRule rule);
// The rule set last; none at first.
HiddenFileRule GetHiddenFileRule();
