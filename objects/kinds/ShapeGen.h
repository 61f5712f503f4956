// The graphic shape as its insert tool makes it: no help-context property and groups of the
// generator kind.
#pragma once

#include "objects/kinds/ShapeOb.h"

class CShapeGen : public CShapeOb {
    DECLARE_SERIAL(CShapeGen)
public:
    CPropOb* CreateProperty(UINT propertyId, BOOL withChoices) override;
    CGroupInfo* CreateGroupInfo() const override;
};
