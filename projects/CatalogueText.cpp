/*
 * Texts come from a string resource, falling back to the given key when the resource is missing or
 * empty, and pass through the shell's language lookup; the filters join such texts with the
 * pipe-separated patterns file dialogs take.
 */
#include "projects/CatalogueText.h"

#include "objects/ShellServices.h"

namespace {

constexpr UINT kAllFilesString = 61442;
constexpr UINT kIconFilesString = 28595, kIconPatternsString = 28596;

} // namespace

CString CatalogueText(UINT id, LPCTSTR key)
{
    CString text;
    if (!text.LoadString(id) || text.IsEmpty())
        text = key;
    return GetShellServices().GetLanguageText(text);
}

CString CatalogueText(LPCTSTR key) { return GetShellServices().GetLanguageText(key); }

CString AllFilesFilter() { return CatalogueText(kAllFilesString, "All Files (*.*)") + "|*.*||"; }

CString IconFilesFilter()
{
    return CatalogueText(kIconFilesString, "Icon Files (*.ico, *.exe, *.dll, *.bmp)") + "|" +
           CatalogueText(kIconPatternsString, "*.ico;*.exe;*.dll;*.bmp") + "|" + AllFilesFilter();
}
