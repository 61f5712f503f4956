// The file dialogs of a catalogue: open, save as, and a new icon for an entry.
#include "projects/Catalogue.h"

#include "projects/CatalogueFolder.h"
#include "projects/CatalogueOb.h"
#include "projects/CatalogueText.h"
#include "imaging/BadBitmapReport.h"
#include "platform/core/File.h"
#include "platform/ui/CommonDialogs.h"

namespace {

// The translated "Catalog Files" entry with its .cat pattern, followed by the all-files entry that
// ends the filter with "||".
CString CatalogueFilter() { return CatalogueText("Catalog Files") + " (*.cat)|*.cat|" + AllFilesFilter(); }

// Runs the dialog with the catalogue folder as its start; the chosen path, or empty.
CString AskForFile(CFileDialog& dialog)
{
    // lpstrInitialDir points into this string's buffer, so the string must live until DoModal
    // returns.
    const CString folder = GetCatalogueFolder();
    dialog.m_ofn.lpstrInitialDir = folder;
    return dialog.DoModal() == IDOK ? dialog.GetPathName() : CString();
}

} // namespace

int CCatalogue::OpenWithDialog()
{
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_FILEMUSTEXIST,
                       CatalogueFilter());
    const CString path = AskForFile(dialog);
    if (path.IsEmpty())
        return -1;
    // 0 when loaded, -1 when the dialog was cancelled, -2 when Load failed.
    return Load(path) == 0 ? 0 : -2;
}

int CCatalogue::SaveAs()
{
    CFileDialog dialog(FALSE, "cat", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_NOREADONLYRETURN,
                       CatalogueFilter());
    const CString path = AskForFile(dialog);
    if (path.IsEmpty())
        return -1;
    // Save writes to m_path, so the new path is set first and the old one restored on failure; the
    // name changes only after a successful save.
    const CString old = m_path;
    m_path = path;
    if (Save(0) != 0) {
        m_path = old;
        return -1;
    }
    m_name = CatalogueNameOf(path);
    return 0;
}

int CCatalogue::ChangeEntryIcon(int index, int size)
{
    if (index < 0 || index >= GetCount())
        return -1;
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST, IconFilesFilter());
    const CString path = AskForFile(dialog);
    if (path.IsEmpty())
        return -1;
    CFile file;
    PictureRefusal why;
    // A file that won't open gets its refusal from OpenRefusal, otherwise LoadIconFile fills
    // `why`; either way a refusal is reported once.
    if (!file.Open(path, CFile::modeRead | CFile::typeBinary))
        why = OpenRefusal(path);
    else
        GetEntry(index)->LoadIconFile(&file, size, &why);
    if (why.Refused()) {
        ReportBadBitmap(path, why);
        return -1;
    }
    return 0;
}
