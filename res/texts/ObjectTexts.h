// The texts of the page objects: their type names, messages, the fonts new pages start with,
// and the names and choices of their property editors. The program registers them with its
// other resources; the objects' own tests, which link nothing above the objects, register
// them alone.
#pragma once

void RegisterObjectTexts();
void RegisterPropertyTexts();
