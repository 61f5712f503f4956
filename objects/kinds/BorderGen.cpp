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

CSnapPointSet* CBorderGen::GetSnapPoints(BOOL own)
{
    if (!m_snapPoints)
        m_snapPoints = std::make_unique<CBoxSnapPoints>(this);
    return ::GetGroupSnapPoints(this, own, m_snapPoints.get());
}

// Its use counts are not stored, so the loan asks the page's connectors.
const CSnapPointSet& CBorderGen::LentSnapPoints()
{
    return LentDerivedPoints();
}

CSnapPointSet* CBorderGen::GetStoredSnapPoints(BOOL own)
{
    return CHyperOb::GetSnapPoints(own);
}
