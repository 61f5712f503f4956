// The four snap points of a box, one in the middle of each side. A Rectangle-tool box never
// stores them: ids 0-3 always name top, right, bottom and left, so connections to them hold
// across save and reopen. Until something changes them (a use count, say), every box reads one
// shared list, so a page of many boxes holds no items.
#pragma once

#include "objects/SnapPointSet.h"

class CBoxSnapPoints : public CSnapPointSet {
public:
    // Top, right, bottom and left middles.
    static constexpr UINT SideMiddles = 0xF0;

    explicit CBoxSnapPoints(CHyperOb* owner);

    // The list every box reads until its own changes.
    static const CAnchorFmt& SharedList();
    // TRUE when the list holds just the shared points, ids, use counts and all, so that it
    // stores the same bytes.
    static BOOL IsShared(const CAnchorFmt& list);
    // TRUE for a list without points whose words a box keeps beside its mark instead of a list,
    // whatever program wrote it: the next number in the 16 bits a record has for it, the second
    // word in a byte (the program writes -1, others 0).
    static BOOL IsTakenAway(const CAnchorFmt& list);

    CAnchorFmt& GetList() override;
    const CAnchorFmt& GetList() const override;
    // Use counts do not survive a load, so the connectors of the page are asked instead.
    BOOL HasConnections() const override;

private:
    BOOL m_ownList = FALSE;
};
