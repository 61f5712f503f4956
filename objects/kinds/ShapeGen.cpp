/*
 * Specialises the shape for its insert tool: it uses the base editors minus the help-context one,
 * generator-kind group info, and a caption setter that marks an edit pending.
 */
#include "objects/kinds/ShapeGen.h"

#include "objects/GenGroupInfo.h"
#include "objects/kinds/KindShared.h"

IMPLEMENT_SERIAL(CShapeGen, CShapeOb, 0)

CPropOb* CShapeGen::CreateProperty(UINT propertyId, BOOL withChoices)
{
    return DropHelpContextProp(CShapeOb::CreateProperty(propertyId, withChoices));
}

CGroupInfo* CShapeGen::CreateGroupInfo() const
{
    return new CGenGroupInfo;
}

void CShapeGen::SetText(LPCTSTR text)
{
    Text = text;
    SetEditPending(TRUE);
}

int CShapeGen::GetText(CString& text) const
{
    text = Text;
    return TRUE;
}
