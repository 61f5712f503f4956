// The frame around a multiple selection that the tracker drags for all of it: the outline it
// shows while dragged is made of its members' outlines.
#pragma once

#include "objects/HyperOb.h"

class CObArray;

class CSelectionFrameOb : public CHyperOb {
public:
    explicit CSelectionFrameOb(const CObArray& members) : m_members(members) { }

    // The members' rotated points, one polyline each, apart by the tracker's outline break.
    int GetRotatedPoints(POINT** out) const override;

private:
    const CObArray& m_members;
};
