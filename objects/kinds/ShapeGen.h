// The graphic shape as its insert tool makes it: no help-context property, groups of the
// generator kind, and a caption that insertion and in-place editing write.
#pragma once

#include "objects/kinds/ShapeOb.h"

class CShapeGen : public CShapeOb {
    DECLARE_SERIAL(CShapeGen)
public:
    CPropOb* CreateProperty(UINT propertyId, BOOL withChoices) override;
    CGroupInfo* CreateGroupInfo() const override;
    void SetText(LPCTSTR text) override;
    int GetText(CString& text) const override;
};
