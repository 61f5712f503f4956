/*
 * Builds and draws the text labels of a popup's cells. BuildLabels turns each entry of m_commands
 * into a status prompt and a menu label, appending the main window's shortcut keys to the label.
 * It fills m_prompts and m_labels at the same indexes as the commands. GetCellSize widens the
 * image cell by the widest label when HasLabels allows, DrawLabel paints one label with its keys
 * right-aligned, and ShowStatusPrompt puts a hot cell's prompt in the main frame's status bar.
 * BuildLabels must run before the sizing, drawing and prompt calls, which read only those arrays.
 */
#include "controls/CoolComboPopup.h"

#include "platform/gdi/Dc.h"
#include "platform/gdi/ImageList.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/KeyNames.h"
#include "platform/ui/LanguageTexts.h"
#include "platform/ui/Menu.h"
#include "platform/ui/WinApp.h"

#include <algorithm>
#include <vector>

namespace {
// Shared by the measuring and the drawing so that the width GetCellSize computes matches what
// DrawLabel paints; tabs expand rather than show.
constexpr UINT LabelFormat = DT_SINGLELINE | DT_VCENTER | DT_EXPANDTABS | DT_NOPREFIX;

// The keys of the main window's accelerator table.
std::vector<ACCEL> mainWindowKeys()
{
    // Without a frame window the table handle is null and the key list comes back empty.
    auto* frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    HACCEL table = frame ? frame->GetDefaultAccelerator() : nullptr;
    // The first call, with no buffer, returns the number of entries; that sizes the vector for the
    // second call, which copies them.
    std::vector<ACCEL> keys(static_cast<size_t>(::CopyAcceleratorTable(table, nullptr, 0)));
    ::CopyAcceleratorTable(table, keys.data(), static_cast<int>(keys.size()));
    return keys;
}

// "\tAlt+Ctrl+Shift+K" for each key of the command.
CString keysOf(DWORD command, const std::vector<ACCEL>& keys)
{
    CString text;
    for (const ACCEL& key : keys) {
        if (key.cmd != command)
            continue;
        // A command bound to several keys gets one tab-led group per key, e.g.
        // "\tCtrl+...\tAlt+..."; DrawLabel splits only at the first tab, so the later tabs expand
        // within the right-hand text.
        text += '\t';
        if (key.fVirt & FALT)
            text += "Alt+";
        if (key.fVirt & FCONTROL)
            text += "Ctrl+";
        if (key.fVirt & FSHIFT)
            text += "Shift+";
        // Without FVIRTKEY the key field holds a character code, shown as that character.
        text += (key.fVirt & FVIRTKEY) ? VirtualKeyName(key.key) : CString(static_cast<char>(key.key));
    }
    return text;
}

} // namespace

// A command's string: the status prompt, a newline, the menu label; the label ends with the
// command's shortcut keys after a tab. The string is one language key, so it is split after
// it is translated.
void CCoolComboPopup::BuildLabels()
{
    m_labels.RemoveAll();
    m_prompts.RemoveAll();
    // The accelerator table is read once for the whole list, and not at all when there are no
    // commands.
    const std::vector<ACCEL> keys = m_commands.empty() ? std::vector<ACCEL>{} : mainWindowKeys();
    for (DWORD command : m_commands) {
        CString text;
        // Zero and NoCommand get no string, so both their prompt and their label stay empty.
        if (command != 0 && command != NoCommand)
            LoadLanguageString(command, text);
        // E.g. "Opens a file\nOpen" gives the prompt "Opens a file" and the label "Open" plus its
        // keys; a string without a newline is all prompt and gets an empty label, with no keys
        // added.
        const int cut = text.Find('\n');
        m_prompts.Add(cut < 0 ? text : text.Left(cut));
        m_labels.Add(cut < 0 ? CString() : text.Mid(cut + 1) + keysOf(command, keys));
    }
}

CString CCoolComboPopup::GetLabel(int index) const
{
    // Out-of-range indexes give an empty label.
    return index >= 0 && index < m_labels.GetSize() ? m_labels[index] : CString();
}

bool CCoolComboPopup::HasLabels() const
{
    // Labels are shown only when switched on and at least one command has a non-empty label.
    if (!m_showLabels)
        return false;
    for (int i = 0; i < m_labels.GetSize(); ++i)
        if (!m_labels[i].IsEmpty())
            return true;
    return false;
}

// The size of the cell images; 16 x 16 without images.
CSize CCoolComboPopup::ImageSize() const
{
    int width = 16, height = 16;
    // An empty image list also falls back to the 16 x 16 default.
    if (m_images && m_images->GetImageCount() > 0)
        ::ImageList_GetIconSize(m_images->GetSafeHandle(), &width, &height);
    return CSize(width, height);
}

CSize CCoolComboPopup::GetCellSize()
{
    const CSize size = ImageSize();
    if (!HasLabels())
        return size;
    // A screen DC with the popup's font measures the text the same way DrawLabel will draw it.
    CClientDC dc(nullptr);
    CFont* old = dc.SelectObject(&m_font);
    int widest = 0;
    for (int i = 0; i < m_labels.GetSize(); ++i) {
        CRect r(0, 0, 0, 0);
        // The two appended spaces keep a margin between the keys and the cell's right edge.
        dc.DrawText(m_labels[i] + "  ", &r, DT_CALCRECT | LabelFormat);
        widest = std::max(widest, static_cast<int>(r.Width()));
    }
    dc.SelectObject(old);
    // E.g. 16 x 16 images, a gap of 4 and a widest label of 80 pixels give a 100 x 16 cell; labels
    // never change the height.
    return CSize(m_labelGap + widest + size.cx, size.cy);
}

// The text before the first tab on the left, the accelerator after it on the right.
void CCoolComboPopup::DrawLabel(CDC& dc, const CString& label, CRect rect, BOOL enabled)
{
    const int tab = label.Find('\t');
    const CString name = tab < 0 ? label : label.Left(tab);
    const CString keys = tab < 0 ? CString() : label.Mid(tab + 1);
    CFont* old = dc.SelectObject(&m_font);
    dc.SetBkMode(TRANSPARENT);
    auto draw = [&](CRect area, COLORREF colour) {
        dc.SetTextColor(colour);
        dc.DrawText(name, &area, DT_LEFT | LabelFormat);
        dc.DrawText(keys, &area, DT_RIGHT | LabelFormat);
    };
    // A disabled label is drawn twice: first in the highlight colour one pixel down and right,
    // then in the shadow colour on top, giving an etched look.
    if (!enabled) {
        CRect shifted = rect;
        shifted.OffsetRect(1, 1);
        draw(shifted, ::GetSysColor(COLOR_3DHILIGHT));
    }
    draw(rect, ::GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_BTNSHADOW));
    dc.SelectObject(old);
}

void CCoolComboPopup::ShowStatusPrompt(int hot)
{
    auto* frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    // Nothing happens without a frame window, with prompts switched off, or with no commands.
    if (!frame || !m_statusPrompts || m_commands.empty())
        return;
    // Only a real command with a prompt at that index shows its prompt; anything else restores the
    // frame's idle message.
    if (CommandOf(hot) != NoCommand && hot < m_prompts.GetSize())
        frame->SetMessageText(m_prompts[hot]);
    else
        frame->SetMessageText(AFX_IDS_IDLEMESSAGE);
}
