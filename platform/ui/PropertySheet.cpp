/*
 * Runs a tabbed dialog whose pages are child dialogs shown one at a time under a tab control. The
 * sheet keeps a list of page pointers and builds its own in-memory template, sized to the largest
 * page, with a tab control and OK, Cancel and Apply buttons. A page's window is created the first
 * time it is activated. Switching asks the page being left to take its data back through
 * OnKillActive and has the next page load its controls through OnSetActive. OK and Apply run
 * OnApply on every page that has a window, and SetModified turns Apply on. Before the sheet's
 * window exists, SetActivePage only records the start page.
 */
#include "platform/ui/PropertySheet.h"

#include "platform/ui/Resources.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)
IMPLEMENT_DYNAMIC(CPropertySheet, CDialog)

BEGIN_MESSAGE_MAP(CPropertySheet, CDialog)
    ON_COMMAND(ID_APPLY_NOW, OnApplyNow)
    ON_NOTIFY(TCN_SELCHANGING, AFX_IDC_TAB_CONTROL, OnTabChanging)
    ON_NOTIFY(TCN_SELCHANGE, AFX_IDC_TAB_CONTROL, OnTabChanged)
END_MESSAGE_MAP()

namespace {

// Dialog units the tab row and the buttons take.
constexpr short tabRow = 16, margin = 4, buttonHeight = 14, buttonWidth = 50;

// A missing resource yields a 200x120 dialog-unit page. Popup, frame and visible styles are
// dropped so the page sits hidden as a child at 0,0 until SetActivePage shows it.
DialogTemplate pageTemplate(UINT id)
{
    const DialogTemplate* found = FindDialogResource(id);
    DialogTemplate page = found ? *found : DialogTemplate{};
    if (!found) {
        page.cx = 200;
        page.cy = 120;
    }
    page.style = (page.style & ~(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME | WS_VISIBLE)) |
                 WS_CHILD;
    page.x = page.y = 0;
    return page;
}

} // namespace

// Caption comes from the string resource when one is given, otherwise from the page template's own
// caption.
CPropertyPage::CPropertyPage(UINT idTemplate, UINT idCaption) : CDialog(idTemplate)
{
    if (idCaption)
        m_strCaption.LoadString(idCaption);
    else if (const DialogTemplate* found = FindDialogResource(idTemplate))
        m_strCaption = found->caption.c_str();
}

BOOL CPropertyPage::createIn(CPropertySheet* sheet, const RECT& area)
{
    // Recorded so SetModified can reach the sheet's Apply button.
    m_sheet = sheet;
    if (!CreateIndirect(pageTemplate(m_nIDTemplate), sheet))
        return FALSE;
    MoveWindow(&area);
    return TRUE;
}

// Returning FALSE from either hook stops SetActivePage, so a page that fails validation stays
// shown.
BOOL CPropertyPage::OnSetActive() { return UpdateData(FALSE); }
BOOL CPropertyPage::OnKillActive() { return UpdateData(TRUE); }

BOOL CPropertyPage::OnApply()
{
    OnOK();
    m_modified = FALSE;
    return TRUE;
}

BOOL CPropertyPage::PreTranslateMessage(MSG* msg)
{
    // Enter and Escape are kept out of the page's own dialog handling.
    if (msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE))
        return FALSE;
    return CDialog::PreTranslateMessage(msg);
}

void CPropertyPage::OnReset() {}
void CPropertyPage::OnOK() {}
void CPropertyPage::OnCancel() { OnReset(); }

// Only marking a change enables Apply; clearing the flag leaves the button as it is.
void CPropertyPage::SetModified(BOOL changed)
{
    m_modified = changed;
    if (changed && m_sheet)
        m_sheet->PageChanged();
}

// Template ID 0: the template always comes from buildTemplate.
CPropertySheet::CPropertySheet(LPCTSTR caption, CWnd* parent, UINT selectPage)
    : CDialog(0, parent), m_caption(caption ? caption : ""), m_start(selectPage)
{
}

void CPropertySheet::AddPage(CPropertyPage* page)
{
    if (!page)
        return;
    m_pages.push_back(page);
    // Before the tab control exists, OnInitDialog inserts every caption at once.
    if (m_tab.m_hWnd)
        m_tab.InsertItem(GetPageCount() - 1, page->m_strCaption);
}

// The sheet destroys the page's window but not the page object. When pages before the active one
// are removed, the active index moves down with them, e.g. active 3 with page 1 removed becomes 2.
// When the active page itself goes, its neighbour takes over, e.g. removing index 2 of 3 selects
// min(2, 1) = 1.
void CPropertySheet::RemovePage(CPropertyPage* page)
{
    int index = GetPageIndex(page);
    if (index < 0)
        return;
    if (page->m_hWnd)
        page->DestroyWindow();
    m_pages.erase(m_pages.begin() + index);
    if (m_tab.m_hWnd)
        m_tab.DeleteItem(index);
    if (m_active == index) {
        m_active = -1;
        if (!m_pages.empty() && m_hWnd)
            SetActivePage(std::min(index, GetPageCount() - 1));
    } else if (m_active > index) {
        --m_active;
    }
}

CPropertyPage* CPropertySheet::GetPage(int index) const
{
    return index >= 0 && index < GetPageCount() ? m_pages[static_cast<size_t>(index)] : nullptr;
}

// Before the window exists, this is the requested start page.
CPropertyPage* CPropertySheet::GetActivePage() const { return GetPage(m_hWnd ? m_active : static_cast<int>(m_start)); }

int CPropertySheet::GetPageIndex(CPropertyPage* page) const
{
    auto it = std::find(m_pages.begin(), m_pages.end(), page);
    return it == m_pages.end() ? -1 : static_cast<int>(it - m_pages.begin());
}

// The tab control's display area in sheet client coordinates; AdjustRect(FALSE) trims off the tab
// row and border.
RECT CPropertySheet::pageArea()
{
    CRect area;
    m_tab.GetWindowRect(&area);
    ScreenToClient(&area);
    m_tab.AdjustRect(FALSE, &area);
    return area;
}

BOOL CPropertySheet::SetActivePage(int index)
{
    CPropertyPage* next = GetPage(index);
    if (!next)
        return FALSE;
    if (!m_hWnd) {
        m_start = static_cast<UINT>(index);
        return TRUE;
    }
    // Any failure below leaves the current page shown and m_active unchanged.
    if (index == m_active)
        return TRUE;
    CPropertyPage* current = GetPage(m_active);
    if (current && current->m_hWnd && !current->OnKillActive())
        return FALSE;
    if (!next->m_hWnd && !next->createIn(this, pageArea()))
        return FALSE;
    if (!next->OnSetActive())
        return FALSE;
    if (current && current->m_hWnd)
        current->ShowWindow(SW_HIDE);
    next->ShowWindow(SW_SHOW);
    m_active = index;
    m_tab.SetCurSel(index);
    return TRUE;
}

void CPropertySheet::SetTitle(LPCTSTR title)
{
    m_caption = title ? title : "";
    if (m_hWnd)
        SetWindowText(m_caption);
}

void CPropertySheet::PageChanged()
{
    if (CWnd* apply = GetDlgItem(ID_APPLY_NOW))
        apply->EnableWindow(TRUE);
}

// Validates the active page first, then applies every page that has a window, in order. The first
// refusal brings that page forward and stops; Apply is disabled only when all succeed.
bool CPropertySheet::applyAll()
{
    CPropertyPage* current = GetPage(m_active);
    if (current && current->m_hWnd && !current->OnKillActive())
        return false;
    for (int i = 0; i < GetPageCount(); ++i) {
        CPropertyPage* page = GetPage(i);
        if (page->m_hWnd && !page->OnApply()) {
            SetActivePage(i);
            return false;
        }
    }
    if (CWnd* apply = GetDlgItem(ID_APPLY_NOW))
        apply->EnableWindow(FALSE);
    return true;
}

void CPropertySheet::OnOK()
{
    if (applyAll())
        EndDialog(IDOK);
}

void CPropertySheet::OnCancel()
{
    // Only pages that were ever created get OnCancel.
    for (CPropertyPage* page : m_pages)
        if (page->m_hWnd)
            page->OnCancel();
    EndDialog(IDCANCEL);
}

void CPropertySheet::OnApplyNow() { applyAll(); }

BOOL CPropertySheet::PressButton(int button)
{
    switch (button) {
    case PSBTN_OK: OnOK(); return TRUE;
    case PSBTN_CANCEL: OnCancel(); return TRUE;
    case PSBTN_APPLYNOW: OnApplyNow(); return TRUE;
    default: return FALSE;
    }
}

void CPropertySheet::OnTabChanging(NMHDR*, LRESULT* result)
{
    CPropertyPage* current = GetPage(m_active);
    *result = current && current->m_hWnd && !current->OnKillActive();
}

void CPropertySheet::OnTabChanged(NMHDR*, LRESULT* result)
{
    // The page left has already agreed in OnTabChanging.
    int index = m_tab.GetCurSel();
    CPropertyPage* next = GetPage(index);
    CPropertyPage* current = GetPage(m_active);
    *result = 0;
    // If the next page cannot be created, m_active and the shown page stay as they were.
    if (!next || index == m_active || (!next->m_hWnd && !next->createIn(this, pageArea())))
        return;
    next->OnSetActive();
    if (current && current->m_hWnd)
        current->ShowWindow(SW_HIDE);
    next->ShowWindow(SW_SHOW);
    m_active = index;
}

BOOL CPropertySheet::OnInitDialog()
{
    m_tab.SubclassDlgItem(AFX_IDC_TAB_CONTROL, this);
    for (int i = 0; i < GetPageCount(); ++i)
        m_tab.InsertItem(i, GetPage(i)->m_strCaption);
    // Widening first, so pages created next get the final tab area.
    fitTabs();
    if (CWnd* apply = GetDlgItem(ID_APPLY_NOW))
        apply->EnableWindow(FALSE);
    // Reset so SetActivePage does not mistake the start index for the page already active. A start
    // past the end picks the last page; with no pages the index is -1 and nothing is shown.
    m_active = -1;
    SetActivePage(std::min(static_cast<int>(m_start), GetPageCount() - 1));
    return TRUE;
}

// A row of tabs wider than the pages widens the sheet, so that every tab shows; the buttons
// keep to its right edge.
void CPropertySheet::fitTabs()
{
    CRect last, tab;
    const int count = m_tab.GetItemCount();
    if (count == 0 || !m_tab.GetItemRect(count - 1, &last))
        return;
    m_tab.GetClientRect(&tab);
    // For example, a last tab ending at 420 in a 380-wide control gives extra = 44: the sheet and
    // tabs grow by 44 and the buttons shift right by 44.
    const int extra = last.right + 4 - tab.Width();
    if (extra <= 0)
        return;
    auto widen = [extra](CWnd& wnd) {
        CRect rect;
        wnd.GetWindowRect(&rect);
        wnd.SetWindowPos(nullptr, 0, 0, rect.Width() + extra, rect.Height(), SWP_NOMOVE | SWP_NOZORDER);
    };
    widen(*this);
    widen(m_tab);
    for (int id : {int(IDOK), int(IDCANCEL), int(ID_APPLY_NOW)})
        if (CWnd* button = GetDlgItem(id)) {
            CRect rect;
            button->GetWindowRect(&rect);
            ScreenToClient(&rect);
            button->SetWindowPos(nullptr, rect.left + extra, rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        }
}

DialogTemplate CPropertySheet::buildTemplate(DWORD style) const
{
    // The content is never smaller than 120x60 dialog units.
    short width = 120, height = 60;
    for (CPropertyPage* page : m_pages) {
        DialogTemplate t = pageTemplate(page->m_nIDTemplate);
        width = std::max(width, t.cx);
        height = std::max(height, t.cy);
    }
    DialogTemplate sheet;
    sheet.style = style;
    sheet.caption = m_caption.GetString();
    sheet.cx = static_cast<short>(width + 4 * margin);
    // With a largest page of 200x120, the sheet is 216x170 and the buttons sit at y 152, with OK,
    // Cancel and Apply at x 54, 108 and 162; the tab control is 208x140 at 4,4.
    sheet.cy = static_cast<short>(height + tabRow + 4 * margin + buttonHeight + margin);
    short buttonsY = static_cast<short>(sheet.cy - margin - buttonHeight);
    auto button = [&](const char* text, UINT id, DWORD kind, int slot) {
        return DialogItemTemplate{"button", text, id, kind | WS_VISIBLE | WS_TABSTOP, 0,
                                  static_cast<short>(sheet.cx - (slot + 1) * (buttonWidth + margin)), buttonsY,
                                  buttonWidth, buttonHeight};
    };
    sheet.items = {
        DialogItemTemplate{WC_TABCONTROL, "", AFX_IDC_TAB_CONTROL, WS_VISIBLE | WS_TABSTOP, 0, margin, margin,
                           static_cast<short>(width + 2 * margin), static_cast<short>(height + tabRow + margin)},
        button("OK", IDOK, BS_DEFPUSHBUTTON, 2), button("Cancel", IDCANCEL, BS_PUSHBUTTON, 1),
        button("&Apply", ID_APPLY_NOW, BS_PUSHBUTTON, 0)};
    return sheet;
}

INT_PTR CPropertySheet::DoModal()
{
    // The modal form gets a fixed popup frame; Create uses the style the caller passes.
    InitModalIndirect(buildTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME));
    return CDialog::DoModal();
}

BOOL CPropertySheet::Create(CWnd* parent, DWORD style) { return CreateIndirect(buildTemplate(style), parent); }
