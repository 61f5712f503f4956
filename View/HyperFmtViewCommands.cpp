// The formatting commands and their update handlers, as tables of menu items and of the
// tool-bar buttons that step through their values.
#include "View/HyperFmtView.h"

#include "View/ColourChooser.h"
#include "platform/toolkit/XTPControl.h"
#include "platform/toolkit/XTPControlColor.h"
#include "platform/ui/CmdUI.h"

#include <climits>
#include <iterator>

namespace {

using Link = CHyperFmtView::LinkedChange;

// One row for each menu range: command first..last picks values[id - first]. alternate is used
// when applying and updateAlternate when reading the check state, and the two may differ. Rows
// shorter than seven values are padded with zeros.
struct ValueItems {
    UINT first;
    UINT last;
    UINT property;
    int alternate;
    int updateAlternate;
    BOOL asInt;
    int values[7];
    Link link;
};

// Example: command 60583 is index 1 of the alignment row and applies 6. Command 27042 applies
// NoHatch, and 27043..27048 apply hatch values 0..5. These ranges must match the ones in the
// message map below.
constexpr ValueItems kValueItems[] = {
    {60582, 60584, CHyperFmtView::AlignmentId, CHyperFmtView::LayoutId, CHyperFmtView::LayoutId, FALSE, {0, 6, 2},
     Link::None},
    {27176, 27181, CHyperFmtView::LineWidthId, CHyperFmtView::BorderWidthId, CHyperFmtView::BorderWidthId, TRUE,
     {0, 1, 2, 3, 4, 5}, Link::SolidUnlessWidthOne},
    {27169, 27173, CHyperFmtView::LineStyleId, CHyperFmtView::NoAlternate, CHyperFmtView::BorderWidthId, FALSE,
     {0, 1, 2, 3, 4}, Link::WidthOneUnlessSolid},
    {27186, 27189, CHyperFmtView::ArrowheadId, CHyperFmtView::NoAlternate, CHyperFmtView::NoAlternate, FALSE,
     {0, 1, 2, 3}, Link::None},
    {27042, 27048, CHyperFmtView::HatchStyleId, CHyperFmtView::NoAlternate, CHyperFmtView::NoAlternate, FALSE,
     {CHyperFmtView::NoHatch, 0, 1, 2, 3, 4, 5}, Link::None},
    {27301, 27305, CHyperFmtView::ShadowStyleId, CHyperFmtView::NoAlternate, CHyperFmtView::NoAlternate, FALSE,
     {0, 1, 2, 3, 4}, Link::None},
};

// next turns the value the selection holds into the value one click applies.
struct CycleButton {
    UINT id;
    UINT property;
    int alternate;
    BOOL asInt;
    int (*next)(int);
    Link link;
};

// Width steps 0..5 and wraps from 5 to 0. Style and shadow wrap from 4 to 0, and arrowhead from 3
// to 0 through the mask. Hatch goes from NoHatch to 0, from 0..4 up by one, and from 5 (6 % 7 = 6)
// back to NoHatch.
constexpr CycleButton kCycleButtons[] = {
    {27174, CHyperFmtView::LineWidthId, CHyperFmtView::BorderWidthId, TRUE, [](int v) { return v + 1 >= 6 ? 0 : v + 1; },
     Link::SolidUnlessWidthOne},
    {27168, CHyperFmtView::LineStyleId, CHyperFmtView::NoAlternate, FALSE, [](int v) { return (v + 1) % 5; },
     Link::WidthOneUnlessSolid},
    {27185, CHyperFmtView::ArrowheadId, CHyperFmtView::NoAlternate, FALSE, [](int v) { return (v + 1) & 3; },
     Link::None},
    {28575, CHyperFmtView::HatchStyleId, CHyperFmtView::NoAlternate, FALSE,
     [](int v) {
         if (v == CHyperFmtView::NoHatch)
             return 0;
         const int next = (v + 1) % 7;
         return next == 6 ? CHyperFmtView::NoHatch : next;
     },
     Link::None},
    {28576, CHyperFmtView::ShadowStyleId, CHyperFmtView::NoAlternate, FALSE, [](int v) { return (v + 1) % 5; },
     Link::None},
};

// The first row whose range holds the id wins; an id outside every range gives NULL, and the
// handlers then do nothing.
const ValueItems* FindItems(UINT id)
{
    for (const ValueItems& items : kValueItems)
        if (id >= items.first && id <= items.last)
            return &items;
    return nullptr;
}

const CycleButton* FindButton(UINT id)
{
    for (const CycleButton& button : kCycleButtons)
        if (button.id == id)
            return &button;
    return nullptr;
}

} // namespace

// The value, then the change it brings along, in the same undo step.
void CHyperFmtView::ApplyWithLink(int value, UINT property, int alternate, BOOL asInt, LinkedChange link)
{
    // The value is applied first; the linked change runs whatever the first application did.
    if (asInt)
        ApplyIntProperty(value, property, alternate, FALSE);
    else
        ApplyLongProperty(value, property, alternate, FALSE);
    // Example: width 3 also sets line style 0, while width 1 changes nothing else. Line style 2
    // also sets width 1 (through BorderWidthId when the width id is missing), while style 0
    // changes nothing else.
    if (link == Link::SolidUnlessWidthOne && value != 1)
        ApplyLinked(LineStyleId, NoAlternate, 0, FALSE);
    else if (link == Link::WidthOneUnlessSolid && value != 0)
        ApplyLinked(LineWidthId, BorderWidthId, 1, TRUE);
}

// Every range here mirrors a row of kValueItems or kCycleButtons; a changed table needs the
// matching change here, or the handler's Find call returns NULL.
BEGIN_MESSAGE_MAP(CHyperFmtView, CFreeHandView)
    ON_COMMAND_RANGE(60582, 60584, OnValueItem)
    ON_UPDATE_COMMAND_UI_RANGE(60582, 60584, OnUpdateValueItem)
    ON_COMMAND_RANGE(27176, 27181, OnValueItem)
    ON_UPDATE_COMMAND_UI_RANGE(27176, 27181, OnUpdateValueItem)
    ON_COMMAND_RANGE(27169, 27173, OnValueItem)
    ON_UPDATE_COMMAND_UI_RANGE(27169, 27173, OnUpdateValueItem)
    ON_COMMAND_RANGE(27186, 27189, OnValueItem)
    ON_UPDATE_COMMAND_UI_RANGE(27186, 27189, OnUpdateValueItem)
    ON_COMMAND_RANGE(27042, 27048, OnValueItem)
    ON_UPDATE_COMMAND_UI_RANGE(27042, 27048, OnUpdateValueItem)
    ON_COMMAND_RANGE(27301, 27305, OnValueItem)
    ON_UPDATE_COMMAND_UI_RANGE(27301, 27305, OnUpdateValueItem)
    ON_COMMAND_RANGE(27174, 27174, OnCycleButton)
    ON_COMMAND_RANGE(27168, 27168, OnCycleButton)
    ON_COMMAND_RANGE(27185, 27185, OnCycleButton)
    ON_COMMAND_RANGE(28575, 28576, OnCycleButton)
    ON_UPDATE_COMMAND_UI_RANGE(27174, 27174, OnUpdateCycleButton)
    ON_UPDATE_COMMAND_UI_RANGE(27168, 27168, OnUpdateCycleButton)
    ON_UPDATE_COMMAND_UI_RANGE(27185, 27185, OnUpdateCycleButton)
    ON_UPDATE_COMMAND_UI_RANGE(28575, 28576, OnUpdateCycleButton)
    ON_COMMAND(CHyperFmtView::CmdBold, OnBold)
    ON_UPDATE_COMMAND_UI(CHyperFmtView::CmdBold, OnUpdateBold)
    ON_COMMAND(CHyperFmtView::CmdItalic, OnItalic)
    ON_UPDATE_COMMAND_UI(CHyperFmtView::CmdItalic, OnUpdateItalic)
    ON_COMMAND_RANGE(60550, 60551, OnColorCommand)
    ON_UPDATE_COMMAND_UI_RANGE(60550, 60551, OnUpdateColorCommand)
    ON_COMMAND_RANGE(60619, 60622, OnColorCommand)
    ON_UPDATE_COMMAND_UI_RANGE(60619, 60622, OnUpdateColorCommand)
    // The colour grids are enabled with their commands; without a handler they would be disabled.
    ON_UPDATE_COMMAND_UI_RANGE(CHyperFmtView::ForeColorSelector, CHyperFmtView::BackColorSelector, OnUpdateColorCommand)
    ON_UPDATE_COMMAND_UI(CHyperFmtView::FontNameBox, OnUpdateFontBox)
    ON_UPDATE_COMMAND_UI(CHyperFmtView::FontSizeBox, OnUpdateFontBox)
    ON_NOTIFY_RANGE(XTPN_COMBOQUERY, CHyperFmtView::FontNameBox, CHyperFmtView::FontNameBox, OnFontQuery)
    ON_NOTIFY_RANGE(XTPN_COMBOQUERY, CHyperFmtView::FontSizeBox, CHyperFmtView::FontSizeBox, OnFontQuery)
    ON_NOTIFY_RANGE(XTPN_COMBOEXECUTE, CHyperFmtView::FontNameBox, CHyperFmtView::FontNameBox, OnFontExecute)
    ON_NOTIFY_RANGE(XTPN_COMBOEXECUTE, CHyperFmtView::FontSizeBox, CHyperFmtView::FontSizeBox, OnFontExecute)
    ON_NOTIFY_RANGE(XTPN_EXECUTE, CHyperFmtView::ForeColorSelector, CHyperFmtView::BackColorSelector, OnColorSelector)
END_MESSAGE_MAP()

void CHyperFmtView::OnValueItem(UINT id)
{
    const ValueItems* items = FindItems(id);
    if (!items)
        return;
    // The index id - first stays inside values[] only while each row's range is at most seven ids
    // long.
    ApplyWithLink(items->values[id - items->first], items->property, items->alternate, items->asInt,
                  items->link);
}

void CHyperFmtView::OnUpdateValueItem(CCmdUI* cmdUI)
{
    // The current value of the row's property is compared with this item's value, which checks the
    // item or marks the selection mixed.
    if (const ValueItems* items = FindItems(cmdUI->m_nID))
        UpdateValue(cmdUI, items->property, items->updateAlternate, items->values[cmdUI->m_nID - items->first],
                    items->asInt);
}

void CHyperFmtView::OnCycleButton(UINT id)
{
    const CycleButton* button = FindButton(id);
    if (!button)
        return;
    // Query mode returns the first target's value, or 0 when none holds it, so an empty result
    // starts the cycle at next(0).
    const int current = static_cast<int>(button->asInt ? ApplyIntProperty(0, button->property, button->alternate, TRUE)
                                                       : ApplyLongProperty(0, button->property, button->alternate, TRUE));
    ApplyWithLink(button->next(current), button->property, button->alternate, button->asInt, button->link);
}

// Drop-down buttons stay unchecked unless the selection is mixed.
void CHyperFmtView::OnUpdateCycleButton(CCmdUI* cmdUI)
{
    if (const CycleButton* button = FindButton(cmdUI->m_nID))
        UpdateValue(cmdUI, button->property, button->alternate, LONG_MIN, button->asInt);
}

void CHyperFmtView::OnBold()
{
    // The modifier is read only during the call, so a local's address is enough.
    const FontModifier bold = FontModifier::Bold;
    ApplyFont(&bold);
}

void CHyperFmtView::OnItalic()
{
    const FontModifier italic = FontModifier::Italic;
    ApplyFont(&italic);
}

namespace {

BOOL IsBold(const LOGFONT& font)
{
    return font.lfWeight == FW_BOLD;
}

BOOL IsItalic(const LOGFONT& font)
{
    return font.lfItalic != 0;
}

} // namespace

// Checked when the first font has the attribute, indeterminate when the fonts disagree on it.
void CHyperFmtView::UpdateFontAttribute(CCmdUI* cmdUI, BOOL (*attribute)(const LOGFONT&))
{
    // Resetting the cache keeps an earlier handler's font from being compared before the first
    // value stores its own.
    m_fontCache.lfHeight = NotCollected;
    UpdateFromSelection(
        cmdUI,
        [this, attribute](const HeldValue& held, BOOL first) {
            const LOGFONT& font = held.font;
            if (!first)
                return attribute(font) != attribute(m_fontCache) ? 2 : 0;
            m_fontCache = font;
            return attribute(font) ? 1 : 0;
        },
        FontId, NoAlternate, nullptr);
}

void CHyperFmtView::OnUpdateBold(CCmdUI* cmdUI)
{
    UpdateFontAttribute(cmdUI, IsBold);
}

void CHyperFmtView::OnUpdateItalic(CCmdUI* cmdUI)
{
    UpdateFontAttribute(cmdUI, IsItalic);
}

void CHyperFmtView::ApplyColor(BOOL foreground)
{
    // The foreground colour falls back to TextColorId when the target lacks ForeColorId; the
    // background has no fallback.
    if (foreground)
        ApplyLongProperty(static_cast<long>(m_currentForeColor), ForeColorId, TextColorId, FALSE);
    else
        ApplyLongProperty(static_cast<long>(m_currentBackColor), BackColorId, NoAlternate, FALSE);
}

void CHyperFmtView::ChooseMoreColors(BOOL foreground)
{
    // Reset so a colour cached by an earlier handler cannot seed the chooser when no target holds
    // one.
    m_colorCache = static_cast<COLORREF>(NotCollected);
    UpdateFromSelection(
        nullptr,
        [this](const HeldValue& held, BOOL first) {
            if (first)
                m_colorCache = static_cast<COLORREF>(held.longValue);
            return 0;
        },
        foreground ? ForeColorId : BackColorId, foreground ? static_cast<int>(TextColorId) : NoAlternate, nullptr);
    // Example: no holder, or a first holder with Automatic, opens the chooser at Automatic;
    // otherwise it opens at the first holder's colour.
    const BOOL known = m_colorCache != static_cast<COLORREF>(NotCollected) && m_colorCache != Automatic;
    COLORREF colour = known ? m_colorCache : Automatic;
    ColourChooser choose = GetColourChooser();
    // With no chooser, or a cancelled one, the current colour stays as it was and nothing is
    // applied.
    if (!choose || !choose(colour, this))
        return;
    (foreground ? m_currentForeColor : m_currentBackColor) = colour;
    ApplyColor(foreground);
}

void CHyperFmtView::OnColorCommand(UINT id)
{
    // The plain colour commands keep the current colour and only reapply it; the automatic ones
    // reset it first; the more-colours ones apply through the chooser and return.
    switch (id) {
    case CmdForeAutomatic:
        m_currentForeColor = Automatic;
        break;
    case CmdBackAutomatic:
        m_currentBackColor = Automatic;
        break;
    case CmdForeMoreColors:
    case CmdBackMoreColors:
        ChooseMoreColors(id == CmdForeMoreColors);
        return;
    default:
        break;
    }
    ApplyColor(id == CmdForeColor || id == CmdForeAutomatic);
}

// The button shows the colour a click applies, checked while the selection has it; the grid
// marks the selection's colour. Both mark nothing while the selected objects disagree.
void CHyperFmtView::OnUpdateColorCommand(CCmdUI* cmdUI)
{
    const UINT id = cmdUI->m_nID;
    // Every foreground id is listed here; any other id, the background selector among them, is
    // treated as background.
    const BOOL foreground = id == CmdForeColor || id == CmdForeAutomatic || id == CmdForeMoreColors
        || id == ForeColorSelector;
    const COLORREF current = foreground ? m_currentForeColor : m_currentBackColor;
    m_colorCache = static_cast<COLORREF>(NotCollected);
    BOOL found = FALSE;
    const int state = UpdateFromSelection(
        nullptr,
        [this, current](const HeldValue& held, BOOL first) {
            const COLORREF colour = static_cast<COLORREF>(held.longValue);
            if (first) {
                m_colorCache = colour;
                return colour == current ? 1 : 0;
            }
            return colour != m_colorCache ? 2 : 0;
        },
        foreground ? ForeColorId : BackColorId, foreground ? static_cast<int>(TextColorId) : NoAlternate, &found);
    // Enabled while a target holds the colour in edit mode; a mixed selection, state 2, also
    // enables it.
    cmdUI->Enable(found || state == 2);
    CXTPControl* control = CXTPControl::FromUI(cmdUI);
    if (auto* button = dynamic_cast<CXTPControlPopupColor*>(control)) {
        button->SetColor(current);
        cmdUI->SetCheck(state);
    } else if (auto* grid = dynamic_cast<CXTPControlColorSelector*>(control)) {
        // The grid marks the first colour only when the selection agrees and a colour was read;
        // otherwise it shows Automatic.
        const BOOL one = state != 2 && m_colorCache != static_cast<COLORREF>(NotCollected);
        grid->SetColor(one ? m_colorCache : Automatic);
    }
}
