// What every formatting command uses: the targets, the property lookup with its alternate,
// applying a value as one undo step, querying the selection and its update state.
#include "View/HyperFmtView.h"

#include "objects/FontDescriptor.h"
#include "objects/HyperOb.h"
#include "objects/HyperViewOb.h"
#include "objects/PropColor.h"
#include "objects/PropCombo.h"
#include "objects/PropNumber.h"
#include "platform/toolkit/XTPControlComboBox.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/Document.h"

#include <cstdio>
#include <memory>
#include <utility>

IMPLEMENT_DYNCREATE(CHyperFmtView, CFreeHandView)

namespace {

// Widens the int reading to long so a single return type serves both the int and the long queries.
long ValueOf(const CPropOb* property, BOOL asInt)
{
    if (asInt) {
        int value = 0;
        property->GetIntValue(&value);
        return value;
    }
    long value = 0;
    property->GetLongValue(&value);
    return value;
}

// Twips to points to pixels at 96 dots an inch.
void TakeCharFormat(LOGFONT& font, const CHARFORMAT& format)
{
    if (format.dwMask & CFM_FACE) {
        // The %s copy truncates a longer face name to the buffer and always leaves it terminated.
        std::snprintf(font.lfFaceName, sizeof font.lfFaceName, "%s", format.szFaceName);
        font.lfPitchAndFamily = format.bPitchAndFamily;
    }
    if (format.dwMask & CFM_CHARSET)
        font.lfCharSet = format.bCharSet;
    // Example: 240 twips gives 240*0.05 = 12 points, then *1.3333334 = 16.0; adding 0.5 and
    // truncating gives 16, stored as -16, a negative LOGFONT height that selects by character
    // height.
    if (format.dwMask & CFM_SIZE)
        font.lfHeight = -static_cast<int>(format.yHeight * 0.05 * 1.3333334 + 0.5);
}

void SetValue(CPropOb* property, long value, BOOL asInt)
{
    if (asInt)
        property->SetIntValue(static_cast<int>(value));
    else
        property->SetLongValue(value);
}

} // namespace

// Parses the property's text form through CFontDescriptor and returns a copy of the resulting
// LOGFONT.
LOGFONT CHyperFmtView::FontOf(CPropOb* property)
{
    CString text;
    property->GetStringValue(text);
    CFontDescriptor font;
    font.FromString(text);
    return font.GetLogFont();
}

// The front entry is GetCurrentObject() even when NULL, and the selected objects follow without
// repeating it. Example: current B, selection [A, B, C] gives [B, A, C]; no current object gives
// [NULL, A, B, C].
std::vector<CHyperBaseOb*> CHyperFmtView::GetTargets() const
{
    std::vector<CHyperBaseOb*> targets{GetCurrentObject()};
    for (INT_PTR i = 0; i < m_selection.GetSize(); ++i) {
        auto* object = static_cast<CHyperOb*>(m_selection.GetAt(i));
        if (object != targets.front())
            targets.push_back(object);
    }
    return targets;
}

CHyperOb* CHyperFmtView::GetFirstTargetObject() const
{
    // The current object wins; otherwise the selection is scanned only until the first entry that
    // casts to CHyperOb.
    if (CHyperOb* current = GetCurrentObject())
        return current;
    for (INT_PTR i = 0; i < m_selection.GetSize(); ++i)
        if (auto* object = dynamic_cast<CHyperOb*>(m_selection.GetAt(i)))
            return object;
    return nullptr;
}

// A NULL target reads the view's defaults through CreateFormatProperty. The alternate id is tried
// only when the main id yields nothing and the alternate is not negative, so NoAlternate (-1)
// never gets a second try. Callers own the result; ApplyProperty and QueryProperty wrap it in
// unique_ptr.
CPropOb* CHyperFmtView::FindProperty(CHyperBaseOb* target, UINT id, int alternate)
{
    auto create = [this, target](UINT which) {
        return target ? target->CreateProperty(which, 0) : CreateFormatProperty(which);
    };
    CPropOb* property = create(id);
    if (!property && alternate >= 0)
        property = create(static_cast<UINT>(alternate));
    return property;
}

CPropOb* CHyperFmtView::CreateFormatProperty(UINT id)
{
    CHyperViewOb* page = GetPageObject();
    // The font and, without object defaults, the back colour are bound to the page object's
    // fields; both give NULL when there is no page.
    if (id == FontId)
        return page ? new CPropFont(id, &page->Font) : nullptr;
    if (id == BackColorId) {
        if (m_useObjectDefaults)
            return new CPropColor(id, &m_defaultBackColor);
        return page ? new CPropColor(id, &page->Color) : nullptr;
    }
    // Every other id exists only while m_useObjectDefaults is set.
    if (!m_useObjectDefaults)
        return nullptr;
    switch (id) {
    case ForeColorId:
        return new CPropColor(id, &m_defaultForeColor);
    case HatchStyleId:
        return new CPropCombo(id, reinterpret_cast<DWORD*>(&m_defaultHatchStyle));
    case ShadowStyleId:
        return new CPropCombo(id, reinterpret_cast<DWORD*>(&m_defaultShadowStyle));
    case AlignmentId:
        return new CPropCombo(id, reinterpret_cast<DWORD*>(&m_defaultConnectorStyle));
    case LineStyleId:
        return new CPropCombo(id, reinterpret_cast<DWORD*>(&m_defaultPenStyle));
    case LineWidthId:
        return new CPropInt(id, &m_defaultPenWidth, 1, 10);
    case ArrowheadId:
        return new CPropCombo(id, reinterpret_cast<DWORD*>(&m_defaultLineStyle));
    default:
        return nullptr;
    }
}

// Nothing changes, and no undo step is taken, when no target has the property.
template <typename Set>
void CHyperFmtView::ApplyProperty(UINT id, int alternate, Set set)
{
    // All properties are gathered before anything changes, so the found.empty() early return
    // leaves the document and the undo stack untouched.
    const std::vector<CHyperBaseOb*> targets = GetTargets();
    std::vector<std::pair<CHyperBaseOb*, std::unique_ptr<CPropOb>>> found;
    for (CHyperBaseOb* target : targets)
        if (CPropOb* property = FindProperty(target, id, alternate))
            found.emplace_back(target, property);
    if (found.empty())
        return;
    // The undo record is created and pushed before the first set, while every target still holds
    // its old value.
    PushUndo(CreateUndoRecord(UndoProperties), FALSE);
    for (auto& [target, property] : found) {
        set(property.get());
        property->OnValueChanged();
    }
    // With no current object the page object takes the relayout; the other targets get only a
    // Refresh.
    CHyperBaseOb* primary = targets.front() ? targets.front() : GetPageObject();
    if (primary)
        primary->UpdateLayout(0, 0);
    for (size_t i = 1; i < targets.size() && targets.size() >= 2; ++i)
        static_cast<CHyperOb*>(targets[i])->Refresh(FALSE);
    UpdateGroupRects();
    if (CDocument* document = GetDocument())
        document->SetModifiedFlag(TRUE);
    if (m_hWnd)
        Invalidate(FALSE);
}

long CHyperFmtView::QueryProperty(UINT id, int alternate, BOOL asInt)
{
    // The first target that yields the property decides; 0 comes back both when none does and when
    // the value really is 0.
    for (CHyperBaseOb* target : GetTargets())
        if (std::unique_ptr<CPropOb> property{FindProperty(target, id, alternate)})
            return ValueOf(property.get(), asInt);
    return 0;
}

// With query set this only reads and returns the value; applying always returns 0.
long CHyperFmtView::ApplyLongProperty(long value, UINT id, int alternate, BOOL query)
{
    if (query)
        return QueryProperty(id, alternate, FALSE);
    ApplyProperty(id, alternate, [value](CPropOb* property) { property->SetLongValue(value); });
    return 0;
}

int CHyperFmtView::ApplyIntProperty(int value, UINT id, int alternate, BOOL query)
{
    if (query)
        return static_cast<int>(QueryProperty(id, alternate, TRUE));
    ApplyProperty(id, alternate, [value](CPropOb* property) { property->SetIntValue(value); });
    return 0;
}

void CHyperFmtView::ApplyLinked(UINT id, int alternate, long value, BOOL asInt)
{
    // The saved flag is restored afterwards, so a call made while the flag is already clear leaves
    // it clear.
    const BOOL record = m_recordUndo;
    m_recordUndo = FALSE;
    ApplyProperty(id, alternate, [value, asInt](CPropOb* property) { SetValue(property, value, asInt); });
    m_recordUndo = record;
}

void CHyperFmtView::ApplyFont(const FontModifier* modifier, const CHARFORMAT* format)
{
    ApplyProperty(FontId, NoAlternate, [this, modifier, format](CPropOb* property) {
        CString text;
        property->GetStringValue(text);
        CFontDescriptor font;
        font.FromString(text);
        LOGFONT& logFont = font.GetLogFont();
        // A style toggle on a font without a size styles the page's font the object shows.
        if (modifier && logFont.lfHeight == 0)
            GetPageFont(&logFont);
        // The modifier takes precedence over the format. Any weight other than FW_BOLD, for
        // example 600, becomes FW_BOLD; FW_BOLD becomes FW_NORMAL.
        if (modifier && *modifier == FontModifier::Bold)
            logFont.lfWeight = logFont.lfWeight == FW_BOLD ? FW_NORMAL : FW_BOLD;
        else if (modifier)
            logFont.lfItalic = !logFont.lfItalic;
        else if (format)
            TakeCharFormat(logFont, *format);
        property->SetStringValue(font.ToString());
    });
}

// Once the selection disagrees no later value can change the state.
int CHyperFmtView::UpdateFromSelection(CCmdUI* cmdUI, const Comparator& comparator, UINT id, int alternate,
                                       BOOL* found)
{
    const std::vector<HeldValue>& values = GetHeldValues(id, alternate);
    int state = 0;
    // The first answer sets the state, and later answers can only raise it to 2. Example: answers
    // 1, 0, 2 give 1, 1, 2, and the loop stops at 2.
    for (size_t i = 0; i < values.size() && (i == 0 || state != 2); ++i) {
        const int answer = comparator(values[i], i == 0);
        state = i == 0 ? answer : (answer == 2 ? 2 : state);
    }
    // Found only while in edit mode and at least one value was read.
    if (found)
        *found = IsEditMode() && !values.empty();
    // The state is passed to SetCheck as 0 for unchecked, 1 for checked and 2 for indeterminate.
    if (cmdUI)
        cmdUI->SetCheck(state);
    return state;
}

int CHyperFmtView::UpdateValue(CCmdUI* cmdUI, UINT id, int alternate, long itemValue, BOOL asInt)
{
    long first = 0;
    return UpdateFromSelection(
        cmdUI,
        [&first, itemValue, asInt](const HeldValue& held, BOOL isFirst) {
            // The first value is kept by reference in first for the later calls. Example:
            // itemValue 2 and held values 2, 3 give state 1, then 2 because 3 differs from the
            // first.
            const long value = asInt ? held.intValue : held.longValue;
            if (isFirst) {
                first = value;
                return value == itemValue ? 1 : 0;
            }
            return value != first ? 2 : 0;
        },
        id, alternate, nullptr);
}
