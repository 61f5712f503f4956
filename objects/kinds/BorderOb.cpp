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

// The one set a box without a set of its own is read through, stored from and loaded into,
// lent to each box in turn.
struct PointLoan {
    CSnapPointSet set;
    // The set holds the points every box shares.
    BOOL shared = FALSE;
    // The box whose record is being read into the set.
    const CHyperOb* loading = nullptr;
};

PointLoan& Loan()
{
    static thread_local PointLoan loan;
    return loan;
}

// Use counts live in the box's own set, so the shared points on loan hold none.
CSnapPointSet& LendShared(CHyperOb* box)
{
    PointLoan& loan = Loan();
    if (!loan.shared) {
        loan.set.GetList().CopyFrom(&CBoxSnapPoints::SharedList());
        loan.shared = TRUE;
    }
    loan.set.SetOwner(box);
    return loan.set;
}

// While a box's record is read, the loan waits empty for the list the record may carry.
class LoadingScope {
public:
    explicit LoadingScope(const CHyperOb* box)
    {
        PointLoan& loan = Loan();
        loan.set.GetList().DeleteAll();
        loan.shared = FALSE;
        loan.loading = box;
    }
    ~LoadingScope() { Loan().loading = nullptr; }
    LoadingScope(const LoadingScope&) = delete;
    LoadingScope& operator=(const LoadingScope&) = delete;
};
}

CBorderOb::CBorderOb()
    : m_hitBand(PenWidth + 1)
{
}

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

void CBorderOb::ApplyDefaults()
{
    SetRect(CRect(0, 0, DefaultSize, DefaultSize));
    m_snapPoints.reset();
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
        m_snapPoints->SetPositionMask(CBoxSnapPoints::SideMiddles);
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
    return LendShared(this);
}

CSnapPointSet* CBorderOb::FindSnapPoints(BOOL own)
{
    return m_snapPoints ? GetSnapPoints(own) : CHyperOb::GetSnapPoints(own);
}

// The shared points go into the record as they are; what a record brings is held on loan
// until the load is through.
CSnapPointSet* CBorderOb::GetStoredSnapPoints(BOOL own)
{
    if (CSnapPointSet* made = FindSnapPoints(own))
        return made;
    PointLoan& loan = Loan();
    if (loan.loading != this)
        return &LendShared(this);
    loan.set.SetOwner(this);
    return &loan.set;
}

// A list the record carried that is not the shared one, an empty one too, gets a set of its own
// made for it alone. A record from before boxes stored their points carried none: the box has
// none, as it was written.
void CBorderOb::KeepLoadedSnapPoints()
{
    PointLoan& loan = Loan();
    if (GetStoredSnapPoints(TRUE) == &loan.set) {
        loan.shared = CBoxSnapPoints::IsShared(loan.set.GetList());
        if (!loan.shared) {
            m_snapPoints = std::make_unique<CSnapPointSet>(this);
            m_snapPoints->GetList().CopyFrom(&loan.set.GetList());
        }
    }
    DropSharedSnapPoints();
}

void CBorderOb::DropSharedSnapPoints()
{
    if (m_snapPoints && CBoxSnapPoints::IsShared(std::as_const(*m_snapPoints).GetList()))
        m_snapPoints.reset();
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
    return IsInHollowCentre(*GetRect(&rect, nullptr), m_hitBand, point) ? CRectTracker::hitNothing : hit;
}
