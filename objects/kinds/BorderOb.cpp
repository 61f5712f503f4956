#include "objects/kinds/BorderOb.h"

#include "objects/HyperTracker.h"
#include "objects/PropColor.h"
#include "objects/PropCombo.h"
#include "objects/kinds/BoxSnapPoints.h"
#include "objects/kinds/KindShared.h"
#include "platform/core/Archive.h"
#include "platform/core/VersionTag.h"
#include "platform/ole/DispatchMap.h"

#include <utility>

IMPLEMENT_SERIAL(CBorderOb, CHyperDrawOb, 0)

// A page holds tens of thousands of boxes, each in a block of its size rounded up to 16 bytes.
static_assert(sizeof(CBorderOb) <= 480, "a box grows past its block");

BEGIN_DISPATCH_MAP(CBorderOb, CHyperDrawOb)
    DISP_PROPERTY_NOTIFY_ID(CBorderOb, "HiliteColor", 1320, HiliteColor, NotifyDispChanged, VT_I4)
    DISP_PROPERTY_NOTIFY_ID(CBorderOb, "BorderStyle", DISPID_BORDERSTYLE, BorderStyle, NotifyDispChanged, VT_I4)
END_DISPATCH_MAP()

namespace {
constexpr KindChoice borderStyles[] = {
    {27204, CBorderOb::StyleNormal},
    {27205, CBorderOb::Style3D},
    {27206, CBorderOb::StyleSunken},
    {27207, CBorderOb::StyleRaised},
};

// The sets a box without a set of its own is read through, stored from and loaded into, lent
// to each box in turn: one loan a thread for the boxes of every tool. Use counts live in a
// box's own set, so the points on loan hold none.
struct PointLoan {
    PointLoan() { shared.GetList().CopyFrom(&CBoxSnapPoints::SharedList()); }

    CSnapPointSet shared;
    // Holds the two words of the box it is lent to.
    CSnapPointSet none;
    // A Rectangle-tool box's, whose use counts are asked of the page's connectors.
    CBoxSnapPoints derived{nullptr};
    // The list the record being read carries, and its box.
    CSnapPointSet loaded;
    const CHyperOb* loading = nullptr;
};

PointLoan& Loan()
{
    static thread_local PointLoan loan;
    return loan;
}

CSnapPointSet& Lend(CSnapPointSet& set, CHyperOb* box)
{
    set.SetOwner(box);
    return set;
}

// While a box's record is read, the loan waits empty for the list the record may carry.
class LoadingScope {
public:
    explicit LoadingScope(const CHyperOb* box)
    {
        PointLoan& loan = Loan();
        CAnchorFmt& list = loan.loaded.GetList();
        list.DeleteAll();
        list.m_nextId = 0;
        list.m_secondWord = -1;
        loan.loading = box;
    }
    ~LoadingScope() { Loan().loading = nullptr; }
    LoadingScope(const LoadingScope&) = delete;
    LoadingScope& operator=(const LoadingScope&) = delete;
};
}

CBorderOb::CBorderOb() = default;

void CBorderOb::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        CHyperDrawOb::Serialize(archive);
        StoreFields(archive);
        return;
    }
    {
        LoadingScope loading(this);
        CHyperDrawOb::Serialize(archive);
        KeepLoadedSnapPoints();
    }
    DropSharedSnapPoints();
    LoadFields(archive);
}

void CBorderOb::StoreFields(CArchive& archive) const
{
    CVersionTag tag(&archive, this, RecordVersion);
    tag.Write();
    StoreDrawFields(archive, *this, TRUE);
    archive << static_cast<DWORD>(BorderStyle) << static_cast<DWORD>(HiliteColor);
}

void CBorderOb::LoadFields(CArchive& archive)
{
    CVersionTag tag(&archive, this, RecordVersion);
    tag.Read();
    if (tag.GetVersion() < 1) {
        // Older layouts carry no border fields; a tag of version 0 belongs to what follows.
        if (tag.GetVersion() == 0)
            tag.SeekBack();
        return;
    }
    LoadDrawFields(archive, *this, TRUE);
    BorderStyle = ReadInt32(archive);
    HiliteColor = static_cast<COLORREF>(ReadInt32(archive));
}

CPropOb* CBorderOb::CreateProperty(UINT propertyId, BOOL withChoices)
{
    if (CPropOb* editor = CHyperDrawOb::CreateProperty(propertyId, withChoices))
        return editor;
    switch (propertyId) {
    case HiliteColorId:
        return MakeColorEditor(propertyId, &HiliteColor);
    case BorderStyleId:
        return MakeChoiceEditor(propertyId, &BorderStyle, borderStyles, 4, withChoices);
    case AnchorSnapsId:
        return MakeAnchorEditor(propertyId, GetSnapPoints(TRUE));
    default:
        return nullptr;
    }
}

void CBorderOb::CollectProperties(CObArray& list, BOOL withChoices)
{
    CHyperDrawOb::CollectProperties(list, withChoices);
    static constexpr UINT ids[] = {HiliteColorId, BorderStyleId};
    AppendProperties(this, list, ids, 2, withChoices);
}

void CBorderOb::CopyFrom(const CHyperBaseOb* base)
{
    CHyperDrawOb::CopyFrom(base);
    auto* other = dynamic_cast<const CBorderOb*>(base);
    if (!other || other == this)
        return;
    HiliteColor = other->HiliteColor;
    BorderStyle = other->BorderStyle;
    DropSharedSnapPoints();
}

// A box whose points are the shared ones gives a copy no set of its own: one made for the copy
// to take them over would be let go again at once, and a page copies tens of thousands of boxes.
void CBorderOb::CopyLinksFrom(CHyperOb* other)
{
    const auto* box = dynamic_cast<const CBorderOb*>(other);
    if (!box || !box->HasSharedPoints()) {
        CHyperDrawOb::CopyLinksFrom(other);
        return;
    }
    m_snapPoints.reset();
    m_pointsTakenAway = false;
}

bool CBorderOb::HasSharedPoints() const
{
    if (!m_snapPoints)
        return !m_pointsTakenAway;
    return CBoxSnapPoints::IsShared(std::as_const(*m_snapPoints).GetList());
}

void CBorderOb::ApplyDefaults()
{
    SetRect(CRect(0, 0, DefaultSize, DefaultSize));
    m_snapPoints.reset();
    m_pointsTakenAway = false;
    CHyperDrawOb::ApplyDefaults();
    SetMinimumSize();
}

void CBorderOb::RecalcRect()
{
    SetMinimumSize();
    CHyperDrawOb::RecalcRect();
}

CSize CBorderOb::GetMinimumSize() const
{
    return PenMinimumSize(PenWidth);
}

void CBorderOb::SetMinimumSize()
{
    if (m_tracker)
        m_tracker->m_sizeMin = GetMinimumSize();
}

CSnapPointSet* CBorderOb::GetSnapPoints(BOOL own)
{
    if (!m_snapPoints) {
        m_snapPoints = std::make_unique<CSnapPointSet>(this);
        if (m_pointsTakenAway)
            FillTakenAway(m_snapPoints->GetList());
        else
            m_snapPoints->GetList().CopyFrom(&CBoxSnapPoints::SharedList());
        m_pointsTakenAway = false;
    }
    return ::GetGroupSnapPoints(this, own, m_snapPoints.get());
}

// Until something changes a box's points, reading them needs no set of its own: one is lent
// to each box in turn.
const CSnapPointSet* CBorderOb::ReadSnapPoints(BOOL own)
{
    if (const CSnapPointSet* made = FindSnapPoints(own))
        return made;
    return &LentSnapPoints();
}

const CSnapPointSet& CBorderOb::LentSnapPoints()
{
    return LentOwnPoints();
}

CSnapPointSet& CBorderOb::LentOwnPoints()
{
    PointLoan& loan = Loan();
    if (!m_pointsTakenAway)
        return Lend(loan.shared, this);
    FillTakenAway(loan.none.GetList());
    return Lend(loan.none, this);
}

void CBorderOb::KeepTakenAway(const CAnchorFmt& empty)
{
    m_pointsTakenAway = true;
    m_emptyNextId = static_cast<short>(empty.m_nextId);
    m_emptySecondWord = static_cast<signed char>(empty.m_secondWord);
}

void CBorderOb::FillTakenAway(CAnchorFmt& list) const
{
    list.DeleteAll();
    list.m_nextId = m_emptyNextId;
    list.m_secondWord = m_emptySecondWord;
}

const CSnapPointSet& CBorderOb::LentDerivedPoints()
{
    return Lend(Loan().derived, this);
}

CSnapPointSet* CBorderOb::FindSnapPoints(BOOL own)
{
    return m_snapPoints ? GetSnapPoints(own) : CHyperOb::GetSnapPoints(own);
}

// The lent points go into the record as they are; what a record brings is held on loan until
// the load is through.
CSnapPointSet* CBorderOb::GetStoredSnapPoints(BOOL own)
{
    if (CSnapPointSet* made = FindSnapPoints(own))
        return made;
    PointLoan& loan = Loan();
    if (loan.loading != this)
        return &LentOwnPoints();
    return &Lend(loan.loaded, this);
}

// A list the record carried that is neither the shared one nor an empty one gets a set of its
// own made for it alone. A record from before boxes stored their points carried none: the box
// has none, as it was written.
void CBorderOb::KeepLoadedSnapPoints()
{
    PointLoan& loan = Loan();
    if (GetStoredSnapPoints(TRUE) != &loan.loaded)
        return;
    const CAnchorFmt& list = loan.loaded.GetList();
    m_pointsTakenAway = false;
    if (CBoxSnapPoints::IsTakenAway(list)) {
        KeepTakenAway(list);
    } else if (!CBoxSnapPoints::IsShared(list)) {
        m_snapPoints = std::make_unique<CSnapPointSet>(this);
        m_snapPoints->GetList().CopyFrom(&list);
    }
}

// A set of its own that holds what a lent one would is let go, for a box that stores its points.
void CBorderOb::DropSharedSnapPoints()
{
    if (!m_snapPoints)
        return;
    const CAnchorFmt& list = std::as_const(*m_snapPoints).GetList();
    if (CBoxSnapPoints::IsShared(list)) {
        m_snapPoints.reset();
        m_pointsTakenAway = false;
    } else if (CBoxSnapPoints::IsTakenAway(list) && GetStoredSnapPoints(TRUE) == m_snapPoints.get()) {
        KeepTakenAway(list);
        m_snapPoints.reset();
    }
}

BOOL CBorderOb::IsTransparent() const
{
    return BackColor == static_cast<COLORREF>(-1) && HatchStyle == NoHatch;
}

BOOL CBorderOb::GetHatchStyle(int* style) const
{
    if (style)
        *style = HatchStyle;
    return TRUE;
}

BOOL CBorderOb::GetShadowStyle(int* style) const
{
    if (style)
        *style = ShadowStyle;
    return GetRotateAngle() == 0.0;
}

int CBorderOb::HitTest(CPoint point)
{
    int hit = CHyperDrawOb::HitTest(point);
    if (hit != CRectTracker::hitMiddle || !IsTransparent() || GroupID >= 0 || GetRotateAngle() != 0.0)
        return hit;
    CRect rect;
    return IsInHollowCentre(*GetRect(&rect, nullptr), HitBand, point) ? CRectTracker::hitNothing : hit;
}
