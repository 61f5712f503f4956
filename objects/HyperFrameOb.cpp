/*
 * Holds the settings of a page's frame window: title, client size, minimise and maximise boxes,
 * resizing border, context-help button and a local list. SetView finds the frame through the
 * view's object host, and UpdateLayout pushes the settings onto it, toggling only the style bits
 * that differ. SerializeRecord writes one record layout and reads several older ones.
 * CreateProperty and CollectProperties expose the settings as editors bound to the fields.
 */
#include "objects/HyperFrameOb.h"

#include "objects/FrameWindow.h"
#include "objects/ObjectHost.h"
#include "objects/PropCombo.h"
#include "objects/PropListValue.h"
#include "objects/PropNumber.h"
#include "objects/PropText.h"
#include "objects/SectionTag.h"
#include "platform/core/Archive.h"
#include "platform/core/VersionTag.h"

#include <algorithm>
#include <utility>

IMPLEMENT_SERIAL(CHyperFrameOb, CHyperBaseOb, 0)

namespace {

CPropCombo* StyleEditor(UINT nameId, DWORD* field, DWORD bit, UINT offTextId, UINT onTextId)
{
    auto* editor = new CPropCombo(nameId, field);
    editor->m_kind = 4;
    // The off choice stores the complement of the bit, which lacks that bit; the on choice stores
    // the bit alone.
    editor->AddChoiceById(offTextId, ~bit);
    editor->AddChoiceById(onTextId, bit);
    return editor;
}

} // namespace

CHyperFrameOb::CHyperFrameOb()
{
    Title.LoadString(26633);
}

CHyperFrameOb::~CHyperFrameOb() = default;

void CHyperFrameOb::SetWidth(long width)
{
    // Example: -5 gives 0, and MaxSize + 1 gives MaxSize.
    m_width = static_cast<int>(std::clamp(width, 0L, static_cast<long>(MaxSize)));
}

void CHyperFrameOb::SetHeight(long height)
{
    m_height = static_cast<int>(std::clamp(height, 0L, static_cast<long>(MaxSize)));
}

void CHyperFrameOb::SetView(CHyperRunView* view)
{
    m_view = view;
    CObjectHost* host = GetObjectHost(view);
    m_parentFrame = host ? host->GetFrameWindow() : nullptr;
    // Code is reset to the type name at every SetView, whatever it held before.
    Code = GetTypeName();
}

void CHyperFrameOb::UpdateLayout(int, BOOL)
{
    if (m_parentFrame)
        ApplyToFrame(m_parentFrame);
}

void CHyperFrameOb::ApplyToFrame(CFrameWindow* frame) const
{
    BOOL maximized = frame->IsMaximized();
    // A maximised frame gets PosNoSize, so the SetWindowPos below keeps its size.
    UINT flags = CFrameWindow::PosNoMove | CFrameWindow::PosNoZOrder | (maximized ? CFrameWindow::PosNoSize : 0);
    DWORD style = frame->GetStyle();
    for (auto [field, bit] : {std::pair{MinimizeBox, CFrameWindow::StyleMinimizeBox},
                              std::pair{MaximizeBox, CFrameWindow::StyleMaximizeBox},
                              std::pair{BorderStyle, CFrameWindow::StyleThickFrame}}) {
        if (IsOn(field, bit) != IsOn(style, bit)) {
            // Only a bit that differs is toggled, and any toggle asks for the frame to be redrawn
            // through PosFrameChanged.
            frame->ModifyStyle(IsOn(field, bit) ? 0 : bit, IsOn(field, bit) ? bit : 0);
            flags |= CFrameWindow::PosFrameChanged;
        }
    }
    const DWORD help = CFrameWindow::ExStyleContextHelp;
    if (IsOn(WhatsThisHelp, help) != IsOn(frame->GetExStyle(), help)) {
        frame->ModifyStyleEx(IsOn(WhatsThisHelp, help) ? 0 : help, IsOn(WhatsThisHelp, help) ? help : 0);
        flags |= CFrameWindow::PosFrameChanged;
    }
    frame->SetWindowText(Title);
    CRect window, client;
    frame->GetWindowRect(&window);
    frame->GetClientRect(&client);
    // A maximised window keeps its size but still redraws a changed frame.
    if (!maximized || (flags & CFrameWindow::PosFrameChanged))
        frame->SetWindowPos(m_width + window.Width() - client.Width(), m_height + window.Height() - client.Height(),
                            flags);
}

void CHyperFrameOb::CopyLocalList(CHyperFrameOb* other) const
{
    // Copies this object's locals into other, not the other way round.
    other->m_locals.CopyFrom(&m_locals);
}

void CHyperFrameOb::CopyFrom(const CHyperBaseOb* base)
{
    auto* other = dynamic_cast<const CHyperFrameOb*>(base);
    if (!other || other == this)
        return;
    Title = other->Title;
    m_width = other->m_width;
    m_height = other->m_height;
    MinimizeBox = other->MinimizeBox;
    MaximizeBox = other->MaximizeBox;
    BorderStyle = other->BorderStyle;
    WhatsThisHelp = other->WhatsThisHelp;
    other->CopyLocalList(this);
    // SetView also resets Code and looks up the frame, so the source's frame is assigned again
    // after it.
    SetView(other->GetView());
    m_parentFrame = other->m_parentFrame;
    m_lastWord = other->m_lastWord;
}

CHyperFrameOb* CHyperFrameOb::Clone() const
{
    // CreateObject makes the object's own runtime class, so a subclass clone keeps its kind.
    auto* clone = static_cast<CHyperFrameOb*>(GetRuntimeClass()->CreateObject());
    clone->CopyFrom(this);
    return clone;
}

void CHyperFrameOb::LoadSizesAndStyles(CArchive& archive)
{
    WORD width = 0, height = 0;
    // Width and height travel as 16-bit WORDs, matching the casts used when storing.
    archive >> Title >> width >> height >> MinimizeBox >> MaximizeBox >> BorderStyle;
    m_width = width;
    m_height = height;
}

void CHyperFrameOb::TakeOldValue(DWORD old)
{
    if (old == 0)
        return;
    if (!m_oldValue)
        m_oldValue = std::make_unique<CObValue>();
    // Only the low 16 bits are kept, joined to KindNone, and the value's raw text stays. For
    // example, 0x00120005 keeps 0x0005; zero returns earlier and leaves any old value untouched.
    m_oldValue->Set(CObValue::KindNone | (old & 0xFFFF), m_oldValue->GetRawText());
}

void CHyperFrameOb::SerializeRecord(CArchive& archive)
{
    CVersionTag tag(&archive, this, RecordVersion);
    if (archive.IsStoring()) {
        tag.Write();
        archive << Title << static_cast<WORD>(m_width) << static_cast<WORD>(m_height) << MinimizeBox << MaximizeBox
                << BorderStyle;
        m_locals.Serialize(archive);
        archive << WhatsThisHelp;
        return;
    }
    BOOL tagged = tag.Read();
    LoadSizesAndStyles(archive);
    // Locals are cleared first, so a record that carries none loads with an empty list.
    m_locals.DeleteAll();
    DWORD old = 0;
    if (tagged) {
        m_locals.Serialize(archive);
        // By version: 0 reads locals and old; 1 also reads a stored CObValue after old; 2 and
        // later skip old and read WhatsThisHelp instead.
        if (tag.GetVersion() <= 1)
            archive >> old;
        if (tag.GetVersion() == 1) {
            m_oldValue = std::make_unique<CObValue>();
            m_oldValue->Serialize(archive);
        }
        if (tag.GetVersion() >= 2)
            archive >> WhatsThisHelp;
    } else {
        // An untagged record has optional sections, and each one is read only when its marker
        // probes true.
        if (CSectionTag(&archive, 0x22222222).Probe())
            m_locals.Serialize(archive);
        if (CSectionTag(&archive, 0x33333333).Probe())
            archive >> old;
    }
    TakeOldValue(old);
}

CPropOb* CHyperFrameOb::CreateProperty(UINT propertyId, BOOL)
{
    // withChoices is ignored, so the style editors always carry both of their choices.
    switch (propertyId) {
    case TitleId:
        return new CPropStr(propertyId, &Title);
    case WidthId:
        return new CPropInt(propertyId, &m_width, 0, MaxSize);
    case HeightId:
        return new CPropInt(propertyId, &m_height, 0, MaxSize);
    case MinimizeId:
        return StyleEditor(propertyId, &MinimizeBox, MinimizeOn, 27146, 27147);
    case MaximizeId:
        return StyleEditor(propertyId, &MaximizeBox, MaximizeOn, 27146, 27147);
    case BorderId:
        return StyleEditor(propertyId, &BorderStyle, ResizingBorder, 27246, 27247);
    case HelpId:
        return StyleEditor(propertyId, &WhatsThisHelp, HelpButtonOn, 27146, 27147);
    case LocalsId:
        return new CPropLocal(propertyId, &m_locals);
    default:
        return nullptr;
    }
}

void CHyperFrameOb::CollectProperties(CObArray& list, BOOL argument)
{
    static constexpr UINT ids[] = {TitleId, WidthId, HeightId, MinimizeId, MaximizeId, BorderId, HelpId};
    for (UINT id : ids) {
        if (CPropOb* editor = CreateProperty(id, argument))
            list.Add(editor);
    }
}
