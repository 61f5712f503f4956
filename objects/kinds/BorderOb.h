// The plain rectangle of a page: a box with a frame in one of four styles, an optional
// solid or hatched fill, an optional hard drop shadow and four snap points.
#pragma once

#include "objects/HyperDrawOb.h"
#include "objects/SnapPointSet.h"

#include <memory>

class CBrush;

class CBorderOb : public CHyperDrawOb {
    DECLARE_SERIAL(CBorderOb)
public:
    static const AFX_DISPMAP* GetThisDispatchMap();
    const AFX_DISPMAP* GetDispatchMap() const override;
    static constexpr UINT RecordVersion = 1;
    static constexpr UINT TypeNameId = 60473;
    // Property ids.
    static constexpr UINT HiliteColorId = 27156;
    static constexpr UINT BorderStyleId = 27203;
    static constexpr UINT AnchorSnapsId = 27441;
    // Border styles; the hidden bit suppresses frame, shadow, fill and outline.
    static constexpr int StyleNormal = 0;
    static constexpr int Style3D = 1;
    static constexpr int StyleSunken = 2;
    static constexpr int StyleRaised = 4;
    static constexpr int StyleHidden = 0x8000;
    static constexpr int DefaultSize = 80;
    static constexpr int ShadowOffset = 10;
    // Width of the edge band that hits a hollow box: the new box's pen and one.
    static constexpr int HitBand = 2;

    CBorderOb();
    ~CBorderOb() override = default;
    CSize GetMinimumSize() const override;

    void Serialize(CArchive& archive) override;
    CPropOb* CreateProperty(UINT propertyId, BOOL withChoices) override;
    void CollectProperties(CObArray& list, BOOL withChoices) override;
    void CopyFrom(const CHyperBaseOb* other) override;
    CString GetTypeName() const override { return LoadTypeName(TypeNameId); }
    int HitTest(CPoint point) override;
    void Draw(CDC* dc) override;
    void ApplyDefaults() override;
    void RecalcRect() override;
    CSnapPointSet* GetSnapPoints(BOOL own) override;
    const CSnapPointSet* ReadSnapPoints(BOOL own) override;
    CSnapPointSet* FindSnapPoints(BOOL own) override;
    CSnapPointSet* GetStoredSnapPoints(BOOL own) override;
    BOOL CanRotate() const override { return DfltCanRot; }
    BOOL IsTransparent() const override;
    BOOL GetPenStyle(int*) const override { return FALSE; }
    BOOL GetHatchStyle(int* style) const override;
    BOOL GetShadowStyle(int* style) const override;

    BOOL GetOpaqueRect(CRect* out) const override;
    // Draws the frame on outer and moves inner in past it.
    virtual void DrawFrame(CDC* dc, RECT* inner, const RECT* outer);
    virtual void DrawShadow(CDC* dc, const RECT* outer);

    COLORREF HiliteColor = static_cast<COLORREF>(-1);
    int BorderStyle = StyleNormal;

protected:
    // Without a set of its own: the box's points were all taken away. The emptied list's two
    // words, which number the points given back and go into the record, stay beside the mark,
    // in the bytes the box has to spare.
    bool m_pointsTakenAway = false;
    signed char m_emptySecondWord = -1;
    short m_emptyNextId = 0;
    void SetMinimumSize();
    void CopyLinksFrom(CHyperOb* other) override;
    // The four side middles every box shares, with no use counted: what a lent set reads.
    bool HasSharedPoints() const;

    // Made when something may change the points; until then the box has the four side
    // middles every box shares, or none when they were all taken away, and a set back at
    // either is let go after a load or copy.
    std::unique_ptr<CSnapPointSet> m_snapPoints;

    // What a box without a set of its own reads, lent to each box in turn.
    virtual const CSnapPointSet& LentSnapPoints();
    // The side middles as the Rectangle tool's boxes read them.
    const CSnapPointSet& LentDerivedPoints();

private:
    CSnapPointSet& LentOwnPoints();
    // Marks the points taken away, keeping the words of the empty list; and fills a list back
    // from the mark.
    void KeepTakenAway(const CAnchorFmt& empty);
    void FillTakenAway(CAnchorFmt& list) const;
    void DropSharedSnapPoints();
    // The points as the record carried them, or none when it carried no list.
    void KeepLoadedSnapPoints();
    void LoadFields(CArchive& archive);
    void StoreFields(CArchive& archive) const;
    void FillAndOutline(CDC* dc, const CRect& inner);
    // The outline in the pen's colour, with the fill given inside it or none.
    void Outline(CDC* dc, const CRect& inner, int width, COLORREF colour, CBrush* fill);
    void DrawRaisedOrSunken(CDC* dc, RECT* inner, const RECT* outer, COLORREF light);
};
