// File-type filters: the "Name|*.a;*.b|...||" strings the program passes around, and the
// list a desktop file dialog shows for them.
#pragma once

#include "platform/core/Types.h"

#include <string>

class CWinApp;
class CDocTemplate;
class QString;

namespace FileFilter {

// "A|*.a|B|*.b||" to the zero-separated pairs the dialog record holds.
std::string Pairs(LPCTSTR filter);
// The pairs as the desktop dialog's list, "HTML Files (*.html *.htm);;All Files (*)". A name that
// already shows its patterns in parentheses shows them once, in the dialog's form.
QString Desktop(const char* pairs);
// The dialog's entry for the pairs' 1-based index; empty when there is none.
QString DesktopEntry(const char* pairs, DWORD index);
// The 1-based index of the pairs whose entry the dialog shows as `entry`; 0 for none.
DWORD IndexOfDesktopEntry(const char* pairs, const QString& entry);
// "All Files (*.*)|*.*||", its name from the program's string table when it holds one.
std::string AllFiles();
// The document types' filters ("Vantrel Q8 Files (*.trn)|*.trn|"), the given template's alone when
// there is one, then all files.
std::string ForTemplates(const CWinApp& app, const CDocTemplate* only);

} // namespace FileFilter
