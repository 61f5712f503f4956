/*
 * Persists, copies and edits the graphic shape's fields, and ties the shadow direction to the
 * shadow offsets. Serialize runs the base first and then this class's fields in a fixed order; the
 * tag and its version decide whether the texts and the blob are present. CreateProperty replaces
 * three base editors with shape-specific ones, keeps any other editor the base makes, and builds
 * its own only after that. CollectProperties then calls LinkEditors, which makes the direction
 * editor and the two offset editors point at one another. CPropShapeShadow uses those links to
 * show a corner's offsets as soon as a direction is picked, and writes them to the shadow when it
 * is applied.
 */
#include "objects/kinds/ShapeOb.h"

#include "objects/ObjectHost.h"
#include "objects/PropListValue.h"
#include "objects/PropNumber.h"
#include "objects/PropOb.h"
#include "objects/PropText.h"
#include "objects/kinds/KindShared.h"
#include "platform/core/Archive.h"
#include "platform/core/VersionTag.h"

IMPLEMENT_SERIAL(CShapeOb, CBitmapShadowOb, 0)

namespace {
// The count 3 passed to MakeChoiceEditor must match this table's length.
constexpr KindTextChoice shapeAlignments[] = {
    {"0 - <Left>", CShapeOb::AlignLeft}, {"1 - <Center>", CShapeOb::AlignCenter}, {"2 - <Right>", CShapeOb::AlignRight}};
// Offered as the Choice editor's entries, each with value 0; ChoiceText starts as the first one.
constexpr const char* breads[] = {"Toast", "Whitebread", "Rye"};
constexpr UINT ChoiceKind = 17;
constexpr UINT TextKind = 3;
constexpr UINT SecondPage = 1;
constexpr UINT AnchorsCaptionId = 27453;

struct Direction {
    int value;
    POINT offset;
};
// Direction 0 maps to a zero offset and corners 1 to 4 to ±6 pixels; for example, 2 gives (6, -6).
// Any other value, such as 99, has no entry.
constexpr Direction directions[] = {{0, {0, 0}}, {1, {-6, -6}}, {2, {6, -6}}, {3, {-6, 6}}, {4, {6, 6}}};

// The offset of a direction that names a corner; NULL for a shadow placed otherwise.
const POINT* CornerOffset(int value)
{
    // A linear search over five entries; a value not listed returns nullptr, and callers then
    // leave the offsets as they are.
    for (const Direction& direction : directions)
        if (direction.value == value)
            return &direction.offset;
    return nullptr;
}

// An editor of the second page named by its own text.
CPropOb* OnSecondPage(CPropOb* editor, const char* name)
{
    editor->m_page = SecondPage;
    editor->m_nameText = name;
    return editor;
}

CPropStr* MakeTextEditor(UINT propertyId, CString* field)
{
    auto* editor = new CPropStr(propertyId, field);
    editor->m_kind = TextKind;
    return editor;
}

}

void CShapeOb::Serialize(CArchive& archive)
{
    CBitmapShadowOb::Serialize(archive);
    if (archive.IsStoring())
        StoreFields(archive);
    else
        LoadFields(archive);
}

void CShapeOb::StoreFields(CArchive& archive)
{
    // Version 1 is written, and LoadFields reads the blob only for version 1 or later.
    CVersionTag(&archive, this, RecordVersion).Write();
    archive << static_cast<DWORD>(ShadowDirection) << static_cast<DWORD>(BackColor) << static_cast<DWORD>(ForeColor)
            << Text << static_cast<DWORD>(Alignment);
    Font.Serialize(archive);
    archive << ChoiceText << ButtonText;
    Blob.Serialize(archive);
}

void CShapeOb::LoadFields(CArchive& archive)
{
    CVersionTag tag(&archive, this, RecordVersion);
    const BOOL tagged = tag.Read();
    ShadowDirection = ReadInt32(archive);
    BackColor = static_cast<COLORREF>(ReadInt32(archive));
    ForeColor = static_cast<COLORREF>(ReadInt32(archive));
    archive >> Text;
    Alignment = ReadInt32(archive);
    Font.Serialize(archive);
    // An untagged record ends after the font, so ChoiceText and ButtonText keep the values they
    // already held.
    if (tagged)
        archive >> ChoiceText >> ButtonText;
    // A tagged version 0 record carries the texts but no blob.
    if (tag.GetVersion() >= 1)
        Blob.Serialize(archive);
}

void CShapeOb::CopyFrom(const CHyperBaseOb* base)
{
    CBitmapShadowOb::CopyFrom(base);
    auto* other = dynamic_cast<const CShapeOb*>(base);
    if (!other || other == this)
        return;
    ShadowDirection = other->ShadowDirection;
    BackColor = other->BackColor;
    ForeColor = other->ForeColor;
    Text = other->Text;
    Alignment = other->Alignment;
    Font = other->Font;
    ChoiceText = other->ChoiceText;
    ButtonText = other->ButtonText;
    Blob = other->Blob;
}

void CShapeOb::ApplyDefaults()
{
    // CBitmapOb's defaults are called by name, and then the snap point set's position mask is
    // cleared to 0.
    CBitmapOb::ApplyDefaults();
    if (CSnapPointSet* set = GetSnapPoints(FALSE))
        set->SetPositionMask(0);
}

CSnapPointSet* CShapeOb::GetSnapPoints(BOOL own)
{
    // The shape's own set is m_ownSnapPoints, which carries texts.
    return ::GetGroupSnapPoints(this, own, &m_ownSnapPoints);
}

void CShapeOb::SetHighlightFrame(BOOL on)
{
    // An unchanged value causes no repaint.
    if (HighlightFrame == on)
        return;
    HighlightFrame = on;
    InvalidateArea(nullptr);
}

int CShapeOb::GetTextAlign() const
{
    // 0 stays 0 and 2 stays 2; centre's 6, like any other value, gives 1.
    return Alignment == AlignLeft ? 0 : Alignment == AlignRight ? 2 : 1;
}

BOOL CShapeOb::GetForeColor(COLORREF* colour) const
{
    if (colour)
        *colour = ForeColor == static_cast<COLORREF>(-1) ? 0 : ForeColor;
    return TRUE;
}

int CShapeOb::HitTest(CPoint point)
{
    const int hit = CBitmapShadowOb::HitTest(point);
    // A base hit takes priority; otherwise a point on the caption's text rectangle gives 8 and
    // anything else gives -1.
    if (hit != -1)
        return hit;
    return m_textRect2.PtInRect(point) ? 8 : -1;
}

void CShapeOb::GetUpdateRect(CRect* out, CDC* dc) const
{
    CBitmapShadowOb::GetUpdateRect(out, dc);
    // The highlight frame is drawn FrameWidth pixels outside the rectangle, so the update area
    // grows by that much on each side.
    if (HighlightFrame)
        out->InflateRect(FrameWidth, FrameWidth);
    // The caption can reach past the picture, so its text rectangle is added too.
    out->UnionRect(*out, m_textRect2);
}

void CShapeOb::UpdateLayout(int render, BOOL hint)
{
    CBitmapShadowOb::UpdateLayout(render, hint);
    LayoutText(nullptr);
    CRect label = m_textRect1;
    CObjectHost* host = GetHost();
    // The two corners of the label area are converted to device units before invalidating, because
    // the host invalidates in device coordinates.
    host->LogicalToDevice(reinterpret_cast<POINT*>(&label.left), 2);
    host->InvalidateDevice(label, TRUE);
}

CPropOb* CShapeOb::CreateProperty(UINT propertyId, BOOL withChoices)
{
    // The base editor is built for every id; for the three ids below it is deleted and replaced.
    CPropOb* base = CBitmapShadowOb::CreateProperty(propertyId, withChoices);
    switch (propertyId) {
    case CSoftShadowOb::OffsetXId:
    case CSoftShadowOb::OffsetYId: {
        delete base;
        auto* editor = new CPropShadowLong(propertyId, propertyId == CSoftShadowOb::OffsetXId ? &m_shadow.OffsetX
                                                                                              : &m_shadow.OffsetY);
        editor->m_kind = 1;
        return editor;
    }
    case ShadowStyleId: {
        delete base;
        auto* editor = new CPropShapeShadow(propertyId, &ShadowDirection, &m_shadow);
        // The non-standard entry, 99, is offered only when choices are wanted.
        if (withChoices)
            editor->AddChoice("<99 - Non-standard>", NonStandardShadow);
        return editor;
    }
    case AnchorSnapsId: {
        delete base;
        auto* editor = new CPropAnchorEx(propertyId, &m_ownSnapPoints.m_anchorsEx);
        editor->m_captionId = AnchorsCaptionId;
        return editor;
    }
    default:
        break;
    }
    // Any other editor the base made is kept; this class's own ids are tried only when the base
    // made none.
    if (base)
        return base;
    switch (propertyId) {
    case TextId:
        return MakeTextEditor(propertyId, &Text);
    case AlignmentId:
        return MakeChoiceEditor(propertyId, &Alignment, shapeAlignments, 3, withChoices);
    case ChoiceId: {
        auto* editor = new CPropEditCombo(propertyId, &ChoiceText);
        editor->m_controlId = CPropOb::EditComboControl;
        editor->m_kind = ChoiceKind;
        // Every bread gets the value 0; the text itself is what lands in ChoiceText.
        for (const char* bread : breads)
            editor->AddChoice(bread, 0);
        return OnSecondPage(editor, "Choice");
    }
    case ButtonTextId:
        return OnSecondPage(MakeTextEditor(propertyId, &ButtonText), "BtnText");
    case BlobId:
        return OnSecondPage(new CPropBlob(propertyId, &Blob), "Blob");
    default:
        return nullptr;
    }
}

void CShapeOb::CollectProperties(CObArray& list, BOOL withChoices)
{
    CBitmapShadowOb::CollectProperties(list, withChoices);
    // The count 5 must match the length of ids.
    static constexpr UINT ids[] = {TextId, AlignmentId, ChoiceId, ButtonTextId, BlobId};
    AppendProperties(this, list, ids, 5, withChoices);
    // The qualified call always runs this class's LinkEditors, even in a subclass that overrides
    // it.
    CShapeOb::LinkEditors(list);
}

void CShapeOb::LinkEditors(CObArray& list)
{
    CBitmapShadowOb::LinkEditors(list);
    auto* direction = FindEditor<CPropShapeShadow>(list, ShadowStyleId);
    auto* x = FindEditor<CPropShadowLong>(list, CSoftShadowOb::OffsetXId);
    auto* y = FindEditor<CPropShadowLong>(list, CSoftShadowOb::OffsetYId);
    // Any of the three editors may be missing from the list, so only those present are linked and
    // each pointer may stay null.
    if (direction) {
        direction->m_partnerX = x;
        direction->m_partnerY = y;
    }
    if (x) {
        x->m_direction = direction;
        x->m_partnerY = y;
    }
    if (y) {
        y->m_direction = direction;
        y->m_partnerX = x;
    }
}

CPropShapeShadow::CPropShapeShadow(UINT nameId, int* direction, CSoftShadowOb* shadow)
    : CPropShadowCombo(nameId, reinterpret_cast<DWORD*>(direction))
    , m_shadow(shadow)
{
}

void CPropShapeShadow::DropLinkTo(const CPropOb* gone)
{
    // Clears a partner that is about to go, so OnValueChanged never writes through a removed
    // editor.
    if (m_partnerX == gone)
        m_partnerX = nullptr;
    if (m_partnerY == gone)
        m_partnerY = nullptr;
}

std::vector<const CPropOb*> CPropShapeShadow::GetLinks() const
{
    // Either entry may be null when its offset editor was not in the list.
    return {m_partnerX, m_partnerY};
}

void CPropShapeShadow::Apply()
{
    // The base writes the direction first, and PlaceShadow then reads it back from m_field.
    CPropShadowCombo::Apply();
    PlaceShadow();
}

void CPropShapeShadow::ApplyFrom(const CPropOb* peer)
{
    CPropShadowCombo::ApplyFrom(peer);
    PlaceShadow();
}

// Editors show the offsets until they are written, after the undo step: the shape keeps its own.
void CPropShapeShadow::OnValueChanged()
{
    // With no offset editors linked there is nothing to preview in, so the stored direction places
    // the shadow at once.
    if (!m_partnerX && !m_partnerY) {
        // Written already, as the format bar writes a value.
        PlaceShadow();
        return;
    }
    // A corner shows its own offsets; for example, direction 3 shows -6 and 6. Other values show
    // the shadow's current offsets.
    const POINT* offset = CornerOffset(static_cast<int>(m_edited));
    if (m_partnerX)
        m_partnerX->m_edited = offset ? offset->x : m_shadow->OffsetX;
    if (m_partnerY)
        m_partnerY->m_edited = offset ? offset->y : m_shadow->OffsetY;
    // The partners' values were written directly, so the list is told to redraw them.
    NotifyListChanged();
}

void CPropShapeShadow::PlaceShadow()
{
    // Reads the written value, not m_edited. Direction 0 sets both offsets to 0, and a value
    // without an entry leaves them untouched.
    if (const POINT* offset = CornerOffset(static_cast<int>(*m_field))) {
        m_shadow->OffsetX = offset->x;
        m_shadow->OffsetY = offset->y;
    }
}
