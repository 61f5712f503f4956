/*
 * An open-file dialog that demands an existing path and file and records the process working
 * directory when it is built. GetRelativePathName then gives the chosen file relative to that
 * directory when the file lies in it or below it, and the full path otherwise.
 */
#include "controls/RelativeFileDialog.h"

#include "controls/ChooserTexts.h"
#include "platform/core/System.h"
#include "platform/ui/LanguageTexts.h"

#include <algorithm>
#include <strings.h>
#include <vector>

CRelativeFileDialog::CRelativeFileDialog(LPCTSTR defaultExt, LPCTSTR fileName, LPCTSTR filter, CWnd* parent)
    : CFileDialog(TRUE, defaultExt, fileName, OFN_HIDEREADONLY | OFN_NOCHANGEDIR, filter, parent)
{
    LoadLanguageString(IDS_BROWSE_FILES, m_title);
    m_ofn.lpstrTitle = m_title;
    // The help button is dropped, and both the folder and the file must exist before the dialog
    // accepts a name.
    m_ofn.Flags = (m_ofn.Flags & ~OFN_SHOWHELP) | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
    // When _getcwd fails the working directory stays empty, and MakeRelative then returns every
    // path unchanged.
    std::vector<char> folder(4096);
    if (_getcwd(folder.data(), static_cast<int>(folder.size())))
        m_workingDirectory = folder.data();
}

CString CRelativeFileDialog::GetRelativePathName() const
{
    return MakeRelative(GetPathName(), m_workingDirectory);
}

CString CRelativeFileDialog::MakeRelative(const CString& path, const CString& workingDirectory)
{
    // The last separator of either kind splits the folder from the file name.
    const int cut = std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
    if (cut < 0 || workingDirectory.IsEmpty())
        return path;
    CString folder = path.Left(cut);
    CString name = path.Mid(cut + 1);
    const int length = workingDirectory.GetLength();
    if (folder.CompareNoCase(workingDirectory) == 0)
        return name;
    // With the working directory "C:\a", the path "C:\a\b\f.txt" gives folder "C:\a\b" and length
    // 4. Since folder[4] is a separator, the result is "b\f.txt". For "C:\ab\f.txt", folder[4] is
    // 'b', so the full path comes back.
    bool below = folder.GetLength() > length && strncasecmp(folder, workingDirectory, static_cast<size_t>(length)) == 0 &&
                 (folder[length] == '\\' || folder[length] == '/');
    if (!below)
        return path;
    // path[cut] keeps whichever separator the path itself used.
    return folder.Mid(length + 1) + path[cut] + name;
}
