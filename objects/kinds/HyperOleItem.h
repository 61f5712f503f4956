// The embedded object of an OLE object on a page: an embedded file package that keeps the
// page object's rectangle in step with its natural size.
#pragma once

#include "platform/ole/OleClientItem.h"

class CHyperOleOb;
class CObjectHost;

class CHyperOleItem : public COleClientItem {
    DECLARE_SERIAL(CHyperOleItem)
public:
    CHyperOleItem() = default;
    CHyperOleItem(COleDocument* document, CHyperOleOb* owner) : COleClientItem(document), m_owner(owner) {}

    CSize GetExtent() const { return m_extent; }
    void SetExtent(int cx, int cy) { m_extent = CSize(cx, cy); }
    void SetOwner(CHyperOleOb* owner) { m_owner = owner; }
    CHyperOleOb* GetOwner() const { return m_owner; }
    // Fits the owner's rectangle to the object's size; TRUE when the size differed.
    BOOL UpdateExtent();
    // The owner takes the object's natural size again.
    void ResetExtent();
    virtual BOOL CloneFrom(const CHyperOleItem* source);
    void Serialize(CArchive& archive) override;

    // While raised, changes of the object are not passed on.
    int m_suppressNotifications = 0;

    // An embedded file has no server running beside the program to hand out.
    IDispatch* GetServerDispatch(BOOL) { return nullptr; }

    void OnChange(OLE_NOTIFICATION code, DWORD param) override;
    void OnGetItemPosition(CRect& position) override;
    // The item was placed elsewhere in the view (device units): the owner follows.
    BOOL OnChangeItemPosition(const CRect& device) override;
    void OnActivate() override;
    void OnActivateUI() override;
    void OnDeactivateUI(BOOL undoable) override;

    static constexpr UINT InPlaceUndoId = 26682;

private:
    // Items are never active in a window of their own here: the view that shows the owner is
    // the one they are placed in.
    CObjectHost* GetActivationHost() const;

    CSize m_extent{0, 0};
    CHyperOleOb* m_owner = nullptr;
};
