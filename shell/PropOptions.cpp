/*
 * Implements the Options sheet: the constructor copies the stored settings into the page fields,
 * adds the five pages and, when the spelling library supplies one, its own page bound to the
 * spelling page's automation object. DoModal writes every field back only on OK, and OnInitDialog
 * translates the tab captions before the tabs exist. The custom dictionary path is shortened for
 * display and lengthened again on save.
 */
#include "shell/PropOptions.h"

#include "shell/MainFrame.h"
#include "shell/Settings.h"
#include "shell/VantrelApp.h"
#include "spell/LexigardPropPage.h"
#include "platform/ui/DataExchange.h"

namespace {

// String-table ids opened by the Update page's two download buttons.
constexpr UINT kProgramUpdatePage = 141, kCatalogUpdatePage = 157;

// The custom dictionary shows without its folder when it lies right in the dictionary folder.
CString ShownDictionary(const CString& stored)
{
    // Only forward slashes count. Example: with dictionary folder D, a stored D/Custom.dic shows
    // as Custom.dic, while a file in a subfolder of D keeps its full path.
    const int slash = stored.ReverseFind('/');
    if (slash >= 0 && stored.Left(slash) == GetDictionaryFolder())
        return stored.Mid(slash + 1);
    return stored;
}

CString StoredDictionary(const CString& shown)
{
    // A name with any separator is kept as typed; a bare name goes into the dictionary folder, so
    // Custom.dic becomes D/Custom.dic, and an empty one becomes the folder with a trailing slash.
    if (shown.Find('/') >= 0 || shown.Find('\\') >= 0)
        return shown;
    return GetDictionaryFolder() + "/" + shown;
}

} // namespace

// Exposes the three checker flags by name through the page's getters and setters, for the library
// page that receives this page's IDispatch.
BEGIN_DISPATCH_MAP(CPropOptionSpell, CPropertyPage)
    DISP_PROPERTY_EX(CPropOptionSpell, "AlwaysSuggest", GetAlwaysSuggest, SetAlwaysSuggest, VT_BOOL)
    DISP_PROPERTY_EX(CPropOptionSpell, "IgnoreWordsInUppercase", GetIgnoreUppercase, SetIgnoreUppercase, VT_BOOL)
    DISP_PROPERTY_EX(CPropOptionSpell, "IgnoreWordsWithNumbers", GetIgnoreNumbers, SetIgnoreNumbers, VT_BOOL)
END_DISPATCH_MAP()

CPropOptionSpell::CPropOptionSpell() : CPropertyPage(IDD) { EnableAutomation(); }

BOOL CPropOptionSpell::OnInitDialog() { return CPropertyPage::OnInitDialog(); }

void CPropOptionSpell::DoDataExchange(CDataExchange* dx)
{
    // Check boxes and the dictionary field by control id; the exchange loads the fields into the
    // controls on init and reads them back on OK.
    DDX_Check(dx, 101, m_bAlwaysSuggest);
    DDX_Check(dx, 103, m_bIgnoreNumbers);
    DDX_Check(dx, 102, m_bIgnoreUppercase);
    DDX_Check(dx, 1019, m_bCheckBeforeSave);
    DDX_Check(dx, 1018, m_bCheckAfterUpdate);
    DDX_Text(dx, 1021, m_strCustomDictionary);
}

BEGIN_MESSAGE_MAP(CPropOptionUpdate, CPropertyPage)
    ON_BN_CLICKED(1056, OnProgramDownload)
    ON_BN_CLICKED(1057, OnCatalogDownload)
END_MESSAGE_MAP()

BOOL CPropOptionUpdate::OnInitDialog() { return CPropertyPage::OnInitDialog(); }
void CPropOptionUpdate::OnProgramDownload() { OpenUrlResource(kProgramUpdatePage); }
void CPropOptionUpdate::OnCatalogDownload() { OpenUrlResource(kCatalogUpdatePage); }

BOOL CPropOptionAlarm::OnInitDialog() { return CPropertyPage::OnInitDialog(); }

void CPropOptionAlarm::DoDataExchange(CDataExchange* dx)
{
    // Each DDV check follows the DDX of its own field; a delay outside 1 to 36000 or a flash count
    // outside 1 to 100 stops the save and keeps the page open.
    DDX_Text(dx, 1067, m_nCheckDelay);
    DDV_MinMaxUInt(dx, m_nCheckDelay, 1, 36000);
    DDX_Check(dx, 1066, m_bAutodeactivate);
    DDX_Check(dx, 1065, m_bFlashWindow);
    DDX_Check(dx, 1064, m_bPlaySound);
    DDX_Check(dx, 1063, m_bShowBitmap);
    DDX_Check(dx, 1068, m_bEnabled);
    DDX_Text(dx, 1069, m_nFlashCount);
    DDV_MinMaxInt(dx, m_nFlashCount, 1, 100);
    DDX_Check(dx, 1070, m_bAutoactivate);
}

BOOL CPropOptionExtras::OnInitDialog() { return CPropertyPage::OnInitDialog(); }

void CPropOptionExtras::DoDataExchange(CDataExchange* dx)
{
    // Whole minutes, with no range check here.
    DDX_Text(dx, 1120, m_nAutoSaveMinutes);
    DDX_Check(dx, IdModalProperties, m_bModalProperties);
}

CPropOptions::CPropOptions(UINT captionId, CWnd* parent, UINT firstPage)
    : CPropertySheet(CString(), parent, firstPage)
{
    CString caption;
    caption.LoadString(captionId);
    SetTitle(GetLanguageText(caption));
    // Fields are filled before any page exists, so each page's first exchange shows the stored
    // values.
    LoadSettings();
    // The tabs follow this order.
    for (CPropertyPage* page : std::initializer_list<CPropertyPage*>{&m_spell, &m_rectivo, &m_update, &m_alarm, &m_extras})
        AddPage(page);
    // Made by program id; when the library offers no page the sheet has five tabs.
    m_lexigard = CreatePropertyPage(TLexigardPropPage::ProgId);
    if (m_lexigard) {
        // The library page reads and sets the three automation properties on m_spell.
        m_lexigard->SetObjects({m_spell.GetIDispatch(FALSE)});
        AddPage(m_lexigard.get());
    }
}

void CPropOptions::LoadSettings()
{
    m_spell.m_bAlwaysSuggest = GetDictionaryAlwaysSuggest();
    m_spell.m_bIgnoreNumbers = GetDictionaryIgnoreNumbers();
    m_spell.m_bIgnoreUppercase = GetDictionaryIgnoreUppercase();
    m_spell.m_bCheckBeforeSave = GetDictionaryCheckBeforeSave();
    m_spell.m_bCheckAfterUpdate = GetDictionaryCheckAfterUpdate();
    m_spell.m_strCustomDictionary = ShownDictionary(GetCustomDictionaryFile());
    m_rectivo.m_bTwoInitCaps = GetRectivoCorrectTwoInitCaps();
    m_rectivo.m_bCapitalizeSentence = GetRectivoCapitalizeSentence();
    m_rectivo.m_bCapsLock = GetRectivoCorrectCapsLock();
    m_rectivo.m_bReplaceText = GetRectivoReplaceText();
    // Fetching the list file may copy the shipped list into the user's dictionary folder, so the
    // buttons write to the user's own copy.
    m_rectivo.m_strListFile = GetEditableRectivoListFile();
    m_alarm.m_nCheckDelay = static_cast<UINT>(GetAlarmCheckDelay());
    m_alarm.m_bEnabled = GetAlarmEnabled();
    m_alarm.m_bAutodeactivate = GetAlarmAutodeactivate();
    m_alarm.m_bAutoactivate = GetAlarmAutoactivate();
    m_alarm.m_bFlashWindow = GetAlarmFlashWindow();
    m_alarm.m_nFlashCount = GetAlarmFlashCount();
    m_alarm.m_bPlaySound = GetAlarmPlaySound();
    m_alarm.m_bShowBitmap = GetAlarmShowBitmap();
    m_nLoadedSeconds = GetAutoSaveInterval();
    // Whole minutes rounded down: 150 stored seconds show as 2.
    m_nLoadedMinutes = m_extras.m_nAutoSaveMinutes = m_nLoadedSeconds / 60;
    m_extras.m_bModalProperties = GetPropertiesModal();
}

// The autosave interval is stored in seconds but edited in minutes: it is written back only
// when the minutes changed, so that seconds beyond whole minutes are not lost.
void CPropOptions::SaveSettings()
{
    SetDictionaryAlwaysSuggest(m_spell.m_bAlwaysSuggest);
    SetDictionaryIgnoreNumbers(m_spell.m_bIgnoreNumbers);
    SetDictionaryIgnoreUppercase(m_spell.m_bIgnoreUppercase);
    SetDictionaryCheckBeforeSave(m_spell.m_bCheckBeforeSave);
    SetDictionaryCheckAfterUpdate(m_spell.m_bCheckAfterUpdate);
    SetCustomDictionaryFile(StoredDictionary(m_spell.m_strCustomDictionary));
    SetRectivoCapitalizeSentence(m_rectivo.m_bCapitalizeSentence);
    SetRectivoCorrectCapsLock(m_rectivo.m_bCapsLock);
    SetRectivoCorrectTwoInitCaps(m_rectivo.m_bTwoInitCaps);
    SetRectivoReplaceText(m_rectivo.m_bReplaceText);
    SetAlarmCheckDelay(static_cast<int>(m_alarm.m_nCheckDelay));
    SetAlarmEnabled(m_alarm.m_bEnabled);
    SetAlarmAutodeactivate(m_alarm.m_bAutodeactivate);
    SetAlarmAutoactivate(m_alarm.m_bAutoactivate);
    SetAlarmFlashWindow(m_alarm.m_bFlashWindow);
    SetAlarmFlashCount(m_alarm.m_nFlashCount);
    SetAlarmPlaySound(m_alarm.m_bPlaySound);
    SetAlarmShowBitmap(m_alarm.m_bShowBitmap);
    // Example: 150 seconds loaded as 2 minutes; left at 2, 150 is written back; changed to 3, 180
    // is written.
    SetAutoSaveInterval(m_extras.m_nAutoSaveMinutes == m_nLoadedMinutes ? m_nLoadedSeconds
                                                                         : m_extras.m_nAutoSaveMinutes * 60);
    SetPropertiesModal(m_extras.m_bModalProperties);
}

// Fields of tabs never opened still hold their loaded values and are written back unchanged.
INT_PTR CPropOptions::DoModal()
{
    const INT_PTR result = CPropertySheet::DoModal();
    if (result == IDOK)
        SaveSettings();
    return result;
}

// Tab captions are language keys, the editor's own in angle brackets; they are translated
// before the sheet makes its tabs, which it sizes to fit.
BOOL CPropOptions::OnInitDialog()
{
    for (int i = 0; i < GetPageCount(); ++i) {
        CString& caption = GetPage(i)->m_strCaption;
        // Example: <General> becomes the key General; a caption without both brackets is looked up
        // as it stands.
        if (caption.GetLength() >= 2 && caption[0] == '<' && caption[caption.GetLength() - 1] == '>')
            caption = caption.Mid(1, caption.GetLength() - 2);
        caption = GetLanguageText(caption);
    }
    return CPropertySheet::OnInitDialog();
}
