// The page's objects as the references redraw them: from the bottom up, each with its rectangle
// and its colours.
#pragma once

#include "objects/HyperOb.h"
#include "platform/core/Arrays.h"

template <typename Visit>
void ForEachObjectFromBottom(CObArray& objects, Visit visit)
{
    for (INT_PTR i = objects.GetSize() - 1; i >= 0; --i) {
        auto* object = static_cast<CHyperOb*>(objects[i]);
        CRect r;
        object->GetRect(&r, nullptr);
        COLORREF back = 0, fore = 0;
        object->GetBackColor(&back);
        object->GetForeColor(&fore);
        visit(object, r, back, fore);
    }
}
