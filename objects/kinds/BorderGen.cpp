#include "objects/kinds/BorderGen.h"

#include "objects/GenGroupInfo.h"
#include "objects/kinds/BoxSnapPoints.h"
#include "objects/kinds/KindShared.h"

IMPLEMENT_SERIAL(CBorderGen, CBorderOb, 0)

CBorderGen::CBorderGen()
{
    BackColor = RGB(255, 255, 255);
}

// The box's points are fixed, so there is no snap-point editor.
CPropOb* CBorderGen::CreateProperty(UINT propertyId, BOOL withChoices)
{
    if (propertyId == AnchorSnapsId)
        return nullptr;
    return DropHelpContextProp(CBorderOb::CreateProperty(propertyId, withChoices));
}

CGroupInfo* CBorderGen::CreateGroupInfo() const
{
    return new CGenGroupInfo;
}

void CBorderGen::ApplyDefaults()
{
    CBorderOb::ApplyDefaults();
    m_snapPoints.reset();
}

CSnapPointSet* CBorderGen::GetSnapPoints(BOOL own)
{
    if (!m_snapPoints)
        m_snapPoints = std::make_unique<CBoxSnapPoints>(this);
    return ::GetGroupSnapPoints(this, own, m_snapPoints.get());
}

// Until something changes a box's points, reading them needs no set of its own: one is lent
// to each box in turn.
const CSnapPointSet* CBorderGen::ReadSnapPoints(BOOL own)
{
    if (const CSnapPointSet* made = FindSnapPoints(own))
        return made;
    static thread_local CBoxSnapPoints lent(nullptr);
    lent.SetOwner(this);
    return &lent;
}

CSnapPointSet* CBorderGen::GetStoredSnapPoints(BOOL own)
{
    return CHyperOb::GetSnapPoints(own);
}
