/*
 * Runs the Properties dialog on top of CPropEditDlg. It subclasses the grid, the choice combos,
 * the object chooser and the drill and pin buttons, then fills the grid with one row per property
 * of the current tab, whose item data is the property's position plus one. The dialog works modal,
 * modeless or in a pane, and it is in a pane when its parent is the view settings' property host.
 * OK and Cancel close it only when it is neither pinned nor in a pane. Modeless applies first send
 * an undo step to the owner view. The object chooser is rebuilt only when its entries change, and
 * on large pages it shows only the selected line. The sort flag and the last tab are file-scope
 * values that every dialog shares.
 */
#include "controls/PropertiesDlg.h"

#include "objects/HyperBaseOb.h"
#include "platform/ui/Button.h"
#include "objects/HyperObArray.h"
#include "controls/HyperFontDlg.h"
#include "objects/PropOb.h"
#include "objects/PropText.h"
#include "objects/ViewSettings.h"

#include <algorithm>
#include <typeinfo>

namespace {

constexpr UINT MultiSelectionTextId = 26636;
constexpr UINT GroupEntryTextId = 26692;

// Shared by every Properties dialog of the run.
BOOL g_sorted = FALSE;
// OnInitDialog sets this back to 0 whenever it builds tabs.
int g_lastTab = 0;

// The same properties in the same order, each edited by the same kind of editor.
BOOL SameRows(const CPropObArray& a, const CPropObArray& b)
{
    // Rows match only with an equal count and, position by position, the same name ID and the same
    // dynamic type.
    if (a.GetSize() != b.GetSize())
        return FALSE;
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        if (a.GetProp(i)->GetNameId() != b.GetProp(i)->GetNameId() || typeid(*a.GetProp(i)) != typeid(*b.GetProp(i)))
            return FALSE;
    return TRUE;
}

// A missing or empty resource string falls back to the given text.
CString LoadText(UINT id, LPCTSTR fallback)
{
    CString text;
    if (!text.LoadString(id) || text.IsEmpty())
        text = fallback;
    return text;
}

} // namespace

// The kill-focus notifications of all three combos share OnChoiceKillFocus, while a colour combo
// selection has its own handler.
BEGIN_MESSAGE_MAP(CPropertiesDlg, CPropEditDlg)
    ON_CONTROL(EN_KILLFOCUS, CPropEditDlg::EditControl, OnEditKillFocus)
    ON_CONTROL(CBN_KILLFOCUS, CPropEditDlg::ChoiceControl, OnChoiceKillFocus)
    ON_CONTROL(CBN_KILLFOCUS, CPropEditDlg::UrlComboControl, OnChoiceKillFocus)
    ON_CONTROL(CBN_KILLFOCUS, CPropEditDlg::ColourComboControl, OnChoiceKillFocus)
    ON_CONTROL(LBN_SELCHANGE, CPropEditDlg::ListControl, OnListSelChange)
    ON_CONTROL(LBN_DBLCLK, CPropEditDlg::ListControl, OnListDblClk)
    ON_CONTROL(CBN_SELCHANGE, CPropEditDlg::ChoiceControl, OnChoiceSelChange)
    ON_CONTROL(CBN_SELCHANGE, CPropEditDlg::ColourComboControl, OnColourSelChange)
    ON_CONTROL(CBN_SELCHANGE, CPropertiesDlg::ObjectCombo, OnObjectSelChange)
    ON_CONTROL(CBN_DROPDOWN, CPropertiesDlg::ObjectCombo, OnObjectComboOpening)
    ON_CONTROL(CBN_SETFOCUS, CPropertiesDlg::ObjectCombo, OnObjectComboOpening)
    ON_BN_CLICKED(CPropEditDlg::BrowseControl, OnBrowseClicked)
    ON_BN_CLICKED(CPropertiesDlg::DrillButton, OnDrillClicked)
    ON_BN_CLICKED(CPropertiesDlg::PinButton, OnPinClicked)
    ON_COMMAND(CPropertiesDlg::CmdDelete, OnDeleteCommand)
    ON_COMMAND(CPropertiesDlg::CmdSaveAsDefault, OnSaveAsDefault)
    ON_COMMAND(CPropertiesDlg::CmdClearDefault, OnClearDefault)
    ON_COMMAND(CPropertiesDlg::CmdSort, OnSortCommand)
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_SIZE()
    ON_WM_MOVE()
    ON_WM_WINDOWPOSCHANGING()
    ON_WM_CLOSE()
    ON_MESSAGE(WM_PROP_STORE_AND_APPLY, OnStoreAndApply)
    ON_MESSAGE(CPropertiesDlg::MsgRefocusEditor, OnRefocusEditor)
END_MESSAGE_MAP()

CPropertiesDlg::CPropertiesDlg(UINT idTemplate, CWnd* parent)
    : CPropEditDlg(idTemplate, parent), m_ownerView(parent), m_templateId(idTemplate)
{
    RegisterPropertyDialogTemplates();
    // The chooser, the tab strip and the list stretch with the width, the buttons move with the
    // right edge, and only the list stretches in height.
    AddFlexControl(ObjectCombo, CFlexHorzConstraint::Stretch, CFlexVertConstraint::Fixed);
    AddFlexControl(DrillButton, CFlexHorzConstraint::Move, CFlexVertConstraint::Fixed);
    AddFlexControl(PinButton, CFlexHorzConstraint::Move, CFlexVertConstraint::Fixed);
    AddFlexControl(BrowseControl, CFlexHorzConstraint::Move, CFlexVertConstraint::Fixed);
    AddFlexControl(TabStrip, CFlexHorzConstraint::Stretch, CFlexVertConstraint::Fixed);
    AddFlexControl(ListControl, CFlexHorzConstraint::Stretch, CFlexVertConstraint::Stretch);
    // The modal form may take the size the pane gave the same template; its buttons stay below the list.
    AddFlexControl(IDOK, CFlexHorzConstraint::Move, CFlexVertConstraint::Move);
    AddFlexControl(IDCANCEL, CFlexHorzConstraint::Move, CFlexVertConstraint::Move);
}

CPropertiesDlg::~CPropertiesDlg()
{
    // The qualified call runs this class's DeleteProperties, so the editor is hidden without
    // applying before the base clears the properties.
    CPropertiesDlg::DeleteProperties();
    if (m_hWnd)
        DestroyWindow();
}

void CPropertiesDlg::SetTabs(int count, UINT firstCaptionId)
{
    // OnInitDialog builds the tabs from these values, so they must be set before the window is
    // created.
    m_tabCount = count;
    m_firstTabId = firstCaptionId;
}

BOOL CPropertiesDlg::GetSortFlag()
{
    return g_sorted;
}

void CPropertiesDlg::SetSortFlag(BOOL sorted)
{
    g_sorted = sorted;
}

int CPropertiesDlg::GetLastTab()
{
    return g_lastTab;
}

void CPropertiesDlg::SetLastTab(int tab)
{
    g_lastTab = tab;
}

BOOL CPropertiesDlg::CreateDialogWindow(CWnd* parent)
{
    // Set before Create so that OnInitDialog already knows it runs in the pane.
    m_inPane = parent && parent == GetViewSettings().m_propertyHostWnd;
    return Create(m_templateId, parent);
}

BOOL CPropertiesDlg::OnInitDialog()
{
    CPropEditDlg::OnInitDialog();
    if (m_modal)
        PlaceNearOwner(0);
    LOGFONT font{};
    if (CFont* own = CFont::FromHandle(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)))) {
        own->GetLogFont(&font);
        font.lfWeight = FW_BOLD;
        // A bold copy of the dialog font, which FillList gives to the object chooser.
        m_boldFont.CreateFontIndirect(&font);
    }
    m_listWnd.SubclassDlgItem(ListControl, this);
    // These controls are subclassed only if the template has them; the grid is always subclassed.
    for (auto [control, id] : {std::pair<CWnd*, UINT>{&m_choiceCombo, ChoiceControl}, {&m_urlCombo, UrlComboControl},
                               {&m_objectCombo, ObjectCombo}, {&m_drillButton, DrillButton}})
        if (GetDlgItem(static_cast<int>(id)))
            control->SubclassDlgItem(id, this);
    m_listWnd.SetOwnerDialog(this);
    m_listWnd.m_trackedRow = -1;
    if (CWnd* pin = GetDlgItem(PinButton)) {
        // A pin button hidden by the template means the dialog starts pinned.
        m_pinned = (pin->GetStyle() & WS_VISIBLE) == 0;
        m_pinButton.AutoLoad(PinButton, this);
        m_pinButton.SetTwoState(m_pinned);
    }
    if (m_tabCount > 0 && GetDlgItem(TabStrip)) {
        m_tabStrip.m_captions.RemoveAll();
        // Captions come from consecutive string IDs starting at m_firstTabId, with fallbacks for
        // the first tab and for the others.
        for (int i = 0; i < m_tabCount; ++i)
            m_tabStrip.m_captions.Add(LoadText(m_firstTabId + static_cast<UINT>(i), i == 0 ? "Normal" : "Events"));
        m_tabStrip.SubclassDlgItem(TabStrip, this);
        m_tabStrip.Reset(TRUE);
        g_lastTab = 0;
    }
    if (GetDlgItem(ColourComboControl)) {
        m_colourCombo.SubclassDlgItem(ColourComboControl, this);
        // The swatches are 3 pixels lower than a grid row: a 16-pixel row gives 13.
        m_colourCombo.Fill(TRUE, &GetViewSettings().m_defaultFont, m_listWnd.GetRowHeight() - 3);
    }
    // Every editor starts hidden; only the one shown for the current row appears later.
    for (UINT editor : {EditControl, ChoiceControl, ColourComboControl, UrlComboControl, BrowseControl,
                        SecondEditControl, TypedComboControl})
        if (CWnd* control = GetDlgItem(static_cast<int>(editor)))
            control->ShowWindow(SW_HIDE);
    FillList();
    m_listWnd.SetFocus();
    // In the pane, the pin, OK and Cancel buttons are hidden by clearing WS_VISIBLE.
    if (m_inPane)
        for (UINT id : {PinButton, UINT(IDOK), UINT(IDCANCEL)})
            if (CWnd* button = GetDlgItem(static_cast<int>(id)))
                button->ModifyStyle(WS_VISIBLE, 0);
    ModifyStyle(0, WS_CLIPCHILDREN);
    // Returns FALSE because the focus was set to the grid explicitly above.
    return FALSE;
}

void CPropertiesDlg::DoDataExchange(CDataExchange* dx)
{
    CPropEditDlg::DoDataExchange(dx);
    // On load, the current value's text is saved; OnOK compares against it, and Cancel puts it
    // back into the edit.
    if (!dx->m_bSaveAndValidate && m_current)
        m_current->GetValueText(m_valueText);
}

void CPropertiesDlg::ShowEditor()
{
    if (CWnd* edit = GetDlgItem(EditControl))
        edit->SendMessage(EM_LIMITTEXT, 0, 0);
}

void CPropertiesDlg::HideEditor()
{
    if (m_activeEditor)
        if (CWnd* editor = GetDlgItem(static_cast<int>(m_activeEditor)))
            editor->ShowWindow(SW_HIDE);
    // With no active editor, the grid tracks no row either.
    m_activeEditor = 0;
    m_listWnd.m_trackedRow = -1;
}

int CPropertiesDlg::MapPropertyIndex(int row) const
{
    if (!m_listWnd.m_hWnd || row < 0 || row >= m_listWnd.GetCount())
        return -1;
    // Item data 3 maps to property position 2; a missing window or an out-of-range row gives -1.
    return static_cast<int>(m_listWnd.GetItemData(row)) - 1;
}

CPropOb* CPropertiesDlg::PropertyOfRow(INT_PTR data) const
{
    // The same minus-one mapping, applied to item data directly; the result is null outside the
    // list.
    const INT_PTR position = data - 1;
    if (!m_list || position < 0 || position >= m_list->GetSize())
        return nullptr;
    return m_list->GetProp(position);
}

void CPropertiesDlg::SetProperties(CPropObArray* list, CHyperBaseOb* owner, LPCTSTR caption)
{
    CPropDialogBase::SetProperties(list, owner, caption);
}

void CPropertiesDlg::SetMultiProperties(CPropListArray* lists, BOOL* flags, CHyperObArray* owners, LPCTSTR caption)
{
    CPropDialogBase::SetMultiProperties(lists, flags, owners, caption);
}

void CPropertiesDlg::SetPropertiesEx(CPropObArray* list, CHyperBaseOb* second, CHyperBaseOb* third, LPCTSTR caption)
{
    CPropDialogBase::SetPropertiesEx(list, second, third, caption);
}

// The objects may be gone already (cut or deleted while a cell was edited): the editor closes
// without applying its text.
void CPropertiesDlg::DeleteProperties()
{
    m_settingText = TRUE;
    HideEditor();
    m_settingText = FALSE;
    m_current = nullptr;
    m_currentRow = -1;
    // The remembered properties may point into the list being deleted, so they are cleared with
    // it.
    std::fill(std::begin(m_remembered), std::end(m_remembered), nullptr);
    CPropDialogBase::DeleteProperties();
}

void CPropertiesDlg::FillList()
{
    if (!m_listWnd.m_hWnd)
        return;
    // With no list, the grid is emptied and nothing is current.
    if (!m_list) {
        HideEditor();
        m_listWnd.ResetContent();
        m_currentRow = -1;
        m_current = nullptr;
        return;
    }
    HideEditor();
    // Redraw stays off during the refill, so the rows appear at once.
    m_listWnd.SetRedraw(FALSE);
    m_listWnd.ResetContent();
    if (CWnd* combo = GetDlgItem(ObjectCombo)) {
        // A modal chooser shows only the caption. Clearing the cached entries makes the next
        // FillChooser rebuild it.
        if (m_modal) {
            m_chooserEntries.clear();
            combo->SendMessage(CB_RESETCONTENT);
            combo->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(m_caption)));
            combo->SendMessage(CB_SETCURSEL, 0);
        }
        if (m_boldFont.m_hObject)
            combo->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_boldFont.m_hObject), TRUE);
    }
    const BOOL tabbed = m_tabStrip.m_hWnd != nullptr;
    int highest = 0;
    for (INT_PTR i = 0; i < m_list->GetSize(); ++i) {
        CPropOb* property = m_list->GetProp(i);
        // The highest page is taken over every property, including those on other tabs.
        highest = std::max(highest, property->GetPage());
        if (tabbed && property->GetPage() != m_tabStrip.GetCurrent())
            continue;
        property->SetOwnerDialog(this);
        // The position plus one is stored as item data; MapPropertyIndex and PropertyOfRow undo
        // it.
        m_listWnd.AddString(reinterpret_cast<LPCTSTR>(i + 1));
    }
    // The tab count follows the highest page used, capped at the number of captions: pages 0 to 2
    // with two captions give two tabs.
    if (tabbed && highest + 1 != m_tabStrip.GetCount()) {
        m_tabStrip.SetCount(std::min(highest + 1, static_cast<int>(m_tabStrip.m_captions.GetSize())));
        m_tabStrip.Invalidate();
    }
    // An empty tab other than the first switches to the first tab and refills once; the recursion
    // stops there because that tab is 0.
    if (m_listWnd.GetCount() == 0 && tabbed && m_tabStrip.GetCurrent() != 0) {
        m_tabStrip.Reset(TRUE);
        m_listWnd.SetRedraw(TRUE);
        FillList();
        return;
    }
    // Fits the names before the first row is selected and its value is loaded into the editor
    // fields.
    m_listWnd.FitNameWidth();
    if (m_listWnd.GetCount() > 0) {
        m_listWnd.SetCurSel(0);
        ExchangeProperty(FALSE);
    }
    m_listWnd.SetRedraw(TRUE);
    m_listWnd.Invalidate();
}

CComboBox* CPropertiesDlg::GetEditorCombo(UINT id)
{
    // Maps an editor ID to its combo, or to null when that combo was never created.
    CComboBox* combo = id == ChoiceControl     ? &m_choiceCombo
                       : id == UrlComboControl ? &m_urlCombo
                       : id == ColourComboControl ? static_cast<CComboBox*>(&m_colourCombo)
                                                  : nullptr;
    return combo && combo->m_hWnd ? combo : nullptr;
}

// The chooser is refilled only when the page's objects or their names changed: on a large page
// a refill on every selection change costs more than the change itself. A large page's chooser
// holds only the line it shows until the user opens or enters it.
void CPropertiesDlg::FillObjectCombo(const CObArray& objects, CHyperBaseOb* page, int index, BOOL drill)
{
    CComboBox* combo = m_objectCombo.m_hWnd ? &m_objectCombo : nullptr;
    if (!combo)
        return;
    m_comboBusy = TRUE;
    // A multiple selection shows a single disabled line.
    const BOOL multi = index == MultiSelectionIndex;
    if (multi) {
        m_chooserEntries.clear();
        m_chooserFilled = TRUE;
        combo->ResetContent();
        combo->AddString(LoadText(MultiSelectionTextId, "Multi-Selection"));
        combo->SetCurSel(0);
        combo->EnableWindow(FALSE);
    } else {
        // An index of -1 selects the page itself, whose entry has the data -1.
        m_chooserSelected = static_cast<DWORD_PTR>(index == -1 ? -1 : index);
        const CWnd* focus = GetFocus();
        // A chooser that is open or focused gets all its entries even on a large page.
        const BOOL inUse = combo->GetDroppedState() || (focus && focus->m_hWnd == combo->m_hWnd);
        if (page && objects.GetSize() > LazyChooserLines && !inUse)
            ShowChooserLine(objects, page);
        else
            FillChooser(ChooserEntriesOf(objects, page));
        combo->EnableWindow(TRUE);
    }
    m_comboBusy = FALSE;
    CButton* button = m_drillButton.m_hWnd ? &m_drillButton : nullptr;
    if (!button)
        return;
    // While m_drillBusy is set, the button is only enabled; otherwise a multiple selection that
    // asks for drilling turns the mode on and posts MsgPick to the view.
    if (m_drillBusy) {
        button->EnableWindow(multi || m_drill);
    } else if (multi && drill) {
        m_drill = TRUE;
        PostToView(MsgPick, 0, -1);
        button->EnableWindow(TRUE);
    } else {
        button->EnableWindow(multi || m_drill);
    }
    // The check always mirrors m_drill.
    button->SetCheck(m_drill);
}

void CPropertiesDlg::FillChooser(std::vector<ChooserEntry> entries)
{
    CComboBox& combo = m_objectCombo;
    // Rebuilds only when the chooser was not fully filled, the entries differ, or the combo's
    // count no longer matches, for example after a group entry was added.
    if (!m_chooserFilled || entries != m_chooserEntries || combo.GetCount() != static_cast<int>(entries.size())) {
        combo.ResetContent();
        for (const ChooserEntry& entry : entries)
            combo.SetItemData(combo.AddString(entry.name), entry.data);
        m_chooserEntries = std::move(entries);
        m_chooserFilled = TRUE;
    }
    const auto found = std::find_if(m_chooserEntries.begin(), m_chooserEntries.end(),
                                    [this](const ChooserEntry& entry) { return entry.data == m_chooserSelected; });
    // Selects the entry whose data matches m_chooserSelected, or nothing when there is none.
    combo.SetCurSel(found == m_chooserEntries.end() ? -1 : static_cast<int>(found - m_chooserEntries.begin()));
}

void CPropertiesDlg::ShowChooserLine(const CObArray& objects, CHyperBaseOb* page)
{
    CComboBox& combo = m_objectCombo;
    combo.ResetContent();
    // Swapping with an empty vector frees the cached entries' memory, not just their contents.
    std::vector<ChooserEntry>().swap(m_chooserEntries);
    // Marked as not filled, so the next FillChooser rebuilds the full list.
    m_chooserFilled = FALSE;
    const ChooserEntry pageLine = PageEntry(page);
    const auto index = static_cast<INT_PTR>(m_chooserSelected);
    auto* object = index >= 0 && index < objects.GetSize() ? static_cast<CHyperBaseOb*>(objects.GetAt(index)) : nullptr;
    // A selected index that is out of range or names a null object leaves the chooser empty.
    if (index != -1 && !object)
        return;
    combo.SetItemData(combo.AddString(object ? object->GetCode() : pageLine.name), m_chooserSelected);
    combo.SetCurSel(0);
}

std::vector<CPropertiesDlg::ChooserEntry> CPropertiesDlg::ChooserEntriesOf(const CObArray& objects,
                                                                          CHyperBaseOb* page)
{
    std::vector<ChooserEntry> entries;
    // One extra slot for the page line.
    entries.reserve(static_cast<size_t>(objects.GetSize()) + 1);
    for (INT_PTR i = 0; i < objects.GetSize(); ++i)
        if (auto* object = static_cast<CHyperBaseOb*>(objects.GetAt(i)))
            entries.push_back({object->GetCode(), static_cast<DWORD_PTR>(i)});
    if (page)
        entries.push_back(PageEntry(page));
    return entries;
}

// A page without a form name is shown by its code.
CPropertiesDlg::ChooserEntry CPropertiesDlg::PageEntry(CHyperBaseOb* page)
{
    if (!page)
        return {};
    // Also remembers the page code as the default object name.
    m_defaultObjectName = page->GetCode();
    const CString name = page->GetSecondaryText();
    return {name.IsEmpty() ? m_defaultObjectName : name, static_cast<DWORD_PTR>(-1)};
}

void CPropertiesDlg::AddGroupEntry(int itemData, BOOL select)
{
    CComboBox* combo = m_objectCombo.m_hWnd ? &m_objectCombo : nullptr;
    if (!combo)
        return;
    m_comboBusy = TRUE;
    // The group entry is added outside the cache, so the cache is cleared to make the next
    // FillChooser rebuild.
    m_chooserEntries.clear();
    const CString text = LoadText(GroupEntryTextId, "(Group)");
    const int item = combo->AddString(text);
    combo->SetItemData(item, static_cast<DWORD_PTR>(itemData));
    if (select)
        combo->SetCurSel(item);
    m_comboBusy = FALSE;
}

void CPropertiesDlg::ReloadValues()
{
    if (!m_list)
        return;
    for (int row = 0; m_listWnd.m_hWnd && row < m_listWnd.GetCount(); ++row) {
        const int position = MapPropertyIndex(row);
        if (position < 0 || position >= m_list->GetSize())
            continue;
        // Reload runs before the || in the loop below, so every list reloads even after one has
        // changed.
        BOOL changed = m_list->GetProp(position)->Reload();
        // The same position is reloaded in the second and later lists, where those lists are long
        // enough.
        for (INT_PTR k = 1; m_lists && k < m_lists->GetSize(); ++k)
            if (position < m_lists->GetList(k)->GetSize())
                changed = m_lists->GetList(k)->GetProp(position)->Reload() || changed;
        if (changed)
            InvalidateRow(row);
    }
}

BOOL CPropertiesDlg::TakeSharedRows(const CPropObArray& first, const BOOL* flags)
{
    if (!m_lists || !m_commonFlags || !m_list || !SameRows(*m_list, first))
        return FALSE;
    for (int row = 0; m_listWnd.m_hWnd && row < m_listWnd.GetCount(); ++row) {
        const int position = MapPropertyIndex(row);
        // Only rows whose flag changed from false to true, or back, are repainted.
        if (position >= 0 && position < m_list->GetSize() && !m_commonFlags[position] != !flags[position])
            InvalidateRow(row);
    }
    std::copy(flags, flags + m_list->GetSize() + 1, m_commonFlags);
    return TRUE;
}

void CPropertiesDlg::InvalidateRow(int row)
{
    CRect rect;
    m_listWnd.GetItemRect(row, &rect);
    m_listWnd.InvalidateRect(&rect);
}

void CPropertiesDlg::SetPinState(BOOL pinned)
{
    m_pinned = pinned;
    m_pinButton.SetTwoState(pinned);
}

void CPropertiesDlg::OnPinClicked() { m_pinned = m_pinButton.GetTwoState(); }

void CPropertiesDlg::SetDrillMulti(BOOL drill)
{
    m_drill = drill;
    // The check is set only when it differs, so no redundant click state is applied.
    if (m_drillButton.m_hWnd && m_drillButton.GetCheck() != drill)
        m_drillButton.SetCheck(drill);
}

void CPropertiesDlg::OnPropertyListChanged(CPropOb* property)
{
    if (!m_listWnd.m_hWnd)
        return;
    // A null property means the current one; every row that shows it is repainted.
    if (!property)
        property = m_current;
    for (int row = 0; row < m_listWnd.GetCount(); ++row)
        if (PropertyOfRow(static_cast<INT_PTR>(m_listWnd.GetItemData(row))) == property)
            InvalidateRow(row);
}

void CPropertiesDlg::PostToView(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Messages are posted only while the view's window exists.
    if (m_ownerView && m_ownerView->m_hWnd)
        m_ownerView->PostMessage(message, wParam, lParam);
}

void CPropertiesDlg::OnOK()
{
    // Pinned or in the pane, Enter only returns the focus to the grid.
    if (m_pinned || m_inPane) {
        m_listWnd.SetFocus();
        return;
    }
    // A failed exchange keeps the dialog open.
    if (!ExchangeProperty(TRUE))
        return;
    if (m_current) {
        CString now;
        m_current->GetValueText(now);
        // A value text that differs from the one loaded by DoDataExchange marks the property as
        // changed.
        if (now != m_valueText)
            MarkCurrentChanged();
    }
    ApplyProperties();
    PostToView(MsgClosed, 0, 0);
    CDialog::OnOK();
}

void CPropertiesDlg::OnCancel()
{
    RestoreProperties();
}

void CPropertiesDlg::RestoreProperties()
{
    // Escape with an editor open restores the edit's text and returns the focus to the grid, and
    // the dialog stays.
    if (m_activeEditor) {
        if (m_activeEditor == EditControl)
            if (CWnd* edit = GetDlgItem(EditControl))
                edit->SetWindowText(m_valueText);
        m_listWnd.SetFocus();
        return;
    }
    if (m_inPane)
        return;
    m_listWnd.SetFocus();
    // A modal dialog undoes its changes; a modeless one applies them, since its applies are
    // already live.
    if (m_modal)
        CPropEditDlg::RestoreProperties();
    else
        ApplyProperties();
    PostToView(MsgClosed, 0, 0);
    EndDialog(IDCANCEL);
}

void CPropertiesDlg::ApplyAndNotify()
{
    if (m_modal) {
        // The modal form applies without an undo step or a chooser update.
        CPropEditDlg::ApplyAndNotify();
        return;
    }
    ApplyAndNotifyModeless();
}

// A live apply of the docked or floating dialog: one undo step first; a rename shows in the
// object combo at once.
void CPropertiesDlg::ApplyAndNotifyModeless()
{
    if (m_ownerView && m_ownerView->m_hWnd)
        m_ownerView->SendMessage(MsgUndoStep, 0, 0);
    m_renamed = FALSE;
    const UINT id = GetCurrentPropertyId();
    if (auto* name = dynamic_cast<CPropStr*>(m_current); name && (id == ObjectCodeId || id == PageCodeId)) {
        const CString edited = name->m_edited;
        // Reloading fetches the stored name to compare with the edit; the edited text is put back
        // afterwards so the apply still uses it.
        name->Reload();
        m_renamed = name->m_edited != edited;
        name->m_edited = edited;
    }
    CPropEditDlg::ApplyAndNotify();
    if (m_renamed)
        RenameComboEntry();
    // Afterwards every shown row reloads, so values that the apply changed elsewhere show as well.
    ReloadValues();
}
