/*
 * Edits a copy of the spelling settings it is given: the constructor picks the internet or plain
 * dialog template and reads the dictionary list from the folder once, OnInitDialog copies the
 * settings into the controls, and OnOK copies them back only after the chosen language matches a
 * listed dictionary. Browsing only fills the custom-file box. Downloading adds files to the
 * folder, but the list in this dialog stays as it was read in the constructor.
 */
#include "spell/OptionsDialog.h"

#include "spell/DictionaryDownload.h"
#include "spell/LexigardDialogs.h"
#include "spell/LibraryMessage.h"

#include "platform/ui/CommonDialogs.h"

#include <strings.h>

namespace {

// Case-insensitive byte comparison, so "EN_US.DIC" and "en_us.dic" count as the same name.
bool sameName(const std::string& a, const std::string& b)
{
    return strcasecmp(a.c_str(), b.c_str()) == 0;
}

} // namespace

BEGIN_MESSAGE_MAP(COptionsDialog, CDialog)
ON_BN_CLICKED(IDC_BROWSE, OnBrowse)
ON_BN_CLICKED(IDC_DOWNLOAD_MORE, OnDownloadMore)
END_MESSAGE_MAP()

COptionsDialog::COptionsDialog(
    bool internet, std::string folder, SpellerSettings settings, std::string listAddress)
    : CDialog(internet ? IDD_SPELL_OPTIONS_INTERNET : IDD_SPELL_OPTIONS)
    , m_folder(std::move(folder))
    , m_settings(std::move(settings))
    , m_listAddress(std::move(listAddress))
    , m_dictionaries(ListDictionaries(m_folder))
{
}

BOOL COptionsDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The edit box accepts at most kCustomFileLimit characters, whatever path is typed or browsed
    // into it.
    SendDlgItemMessage(IDC_CUSTOM_FILE, EM_LIMITTEXT, kCustomFileLimit);
    SetDlgItemText(IDC_CUSTOM_FILE, m_settings.customFile.c_str());
    m_languages.SubclassDlgItem(IDC_MAIN_FILE, this);
    for (const DictionaryFile& file : m_dictionaries)
        m_languages.AddString(file.languageName.c_str());
    // Starts on the first language. The loop then moves the selection to every dictionary whose
    // file name matches mainFile, so the last match wins and an unknown mainFile keeps the first
    // entry.
    m_languages.SetCurSel(0);
    for (size_t i = 0; i < m_dictionaries.size(); ++i)
        if (sameName(m_dictionaries[i].fileName, m_settings.mainFile))
            m_languages.SetCurSel(static_cast<int>(i));
    CheckDlgButton(IDC_ALWAYS_SUGGEST, m_settings.options.alwaysSuggest ? 1 : 0);
    CheckDlgButton(IDC_IGNORE_UPPERCASE, m_settings.options.ignoreWordsInUppercase ? 1 : 0);
    CheckDlgButton(IDC_IGNORE_NUMBERS, m_settings.options.ignoreWordsWithNumbers ? 1 : 0);
    return TRUE;
}

void COptionsDialog::OnBrowse()
{
    const CString title = LexigardText(IDS_BROWSE_CUSTOM);
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, LexigardText(IDS_CUSTOM_FILTER), this);
    dialog.m_ofn.lpstrTitle = title;
    if (dialog.DoModal() == IDOK)
        SetDlgItemText(IDC_CUSTOM_FILE, dialog.GetPathName());
}

void COptionsDialog::OnDownloadMore()
{
    // The dictionary list was read when the dialog was built, so after a successful download the
    // user is told to reopen it.
    if (DownloadDictionaries(m_listAddress.c_str(), m_folder.c_str()))
        ShowLibraryMessage(LexigardText(IDS_REOPEN_FOR_NEW));
}

void COptionsDialog::OnOK()
{
    int selected = m_languages.GetCurSel();
    // With no selection the dialog stays open and the settings keep their old values.
    if (selected < 0)
        return;
    CString language;
    m_languages.GetLBText(selected, language);
    // Matches by the shown language name rather than by list index. If two files share a name, the
    // first one wins. If nothing matches, the dialog stays open and nothing changes.
    for (const DictionaryFile& file : m_dictionaries) {
        if (!sameName(file.languageName, static_cast<LPCTSTR>(language)))
            continue;
        CString custom;
        GetDlgItemText(IDC_CUSTOM_FILE, custom);
        // Settings are written only here, right before EndDialog, so cancelling leaves m_settings
        // as it was passed in.
        m_settings.mainFile = file.fileName;
        m_settings.customFile = static_cast<LPCTSTR>(custom);
        m_settings.options.alwaysSuggest = IsDlgButtonChecked(IDC_ALWAYS_SUGGEST) ? TRUE : FALSE;
        m_settings.options.ignoreWordsInUppercase = IsDlgButtonChecked(IDC_IGNORE_UPPERCASE) ? TRUE : FALSE;
        m_settings.options.ignoreWordsWithNumbers = IsDlgButtonChecked(IDC_IGNORE_NUMBERS) ? TRUE : FALSE;
        EndDialog(IDOK);
        return;
    }
}
