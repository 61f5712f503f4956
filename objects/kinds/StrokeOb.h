// Pen ink on the page: the strokes of one handwriting segment or drawing in an ink object of
// its own, drawn scaled to the object's rectangle like a picture, pen tips and all, so a
// highlighter keeps covering what it marked. The notes view makes these objects from the
// strokes of its ink layer and takes the strokes back when the layer is switched on.
#pragma once

#include "objects/HyperOb.h"
#include "platform/ink/InkDisp.h"
#include "platform/ink/InkRenderer.h"

#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class COleDataSource;

class CStrokeOb : public CHyperOb {
    DECLARE_SERIAL(CStrokeOb)
public:
    // The stroke properties: the group of the owning object, and the tag strokes are filtered by.
    static constexpr char GroupProperty[] = "{FA0BC914-4A00-48f5-96F8-560BA50C174F}";
    static constexpr char TagProperty[] = "{79378E2E-4685-412d-AFB1-69DDE276D54D}";

    CStrokeOb();

    void Serialize(CArchive& archive) override;
    void UpdateLayout(int recalc, BOOL hint) override;
    void SetView(CHyperRunView* view) override;
    CHyperOb* Clone() const override;
    void Paint(CDC* dc) override { Draw(dc); }
    void Draw(CDC* dc) override;
    void DrawTracker(CDC* dc) override;

    BOOL FitRectToInk();
    BOOL TakeStroke(const std::shared_ptr<InkStrokeDisp>& stroke);
    BOOL TakeStrokes(const InkStrokes& strokes);
    BOOL SetInkStroke(const std::shared_ptr<InkDisp>& ink, const std::shared_ptr<InkStrokeDisp>& stroke);
    BOOL SetInkStrokes(const std::shared_ptr<InkDisp>& ink, const InkStrokes* strokes);
    // A clone of the ink; with a non-empty list only the strokes whose tag is in it.
    BOOL SetInkFiltered(const InkDisp& ink, const std::vector<std::string>* tags);
    BOOL ResetInk();
    // The owning view deletes the object from its page; FALSE when it is on none.
    virtual BOOL RemoveFromView();
    void CopyStrokesTo(CStrokeOb& other) const;
    // Copies of all the strokes go into the source as ink, under every format ink is copied in.
    void CopyToDataSource(COleDataSource* source) const;
    // Copies of the strokes added to an ink of the view window, where and as the object shows
    // them; FALSE without ink.
    BOOL AddStrokesToView(InkDisp& target);

    std::shared_ptr<InkDisp> GetInk() const { return m_ink; }
    int GetPenSizeZoom() const { return m_penSizeZoom; }

private:
    // A stroke as taken or loaded: its pen size and points, which every zoom is computed from.
    struct BaseStroke {
        float width, height;
        std::vector<POINT> points;
    };

    // The object's device rectangle in ink space of the DC.
    RECT InkRectOnDevice(const RECT& device, HDC dc) const;
    // How much the ink is stretched across and down to fill the rectangle; nothing when it
    // cannot be.
    static std::optional<std::pair<double, double>> StretchOnto(const RECT& box, const RECT& target);
    void ApplyPenSizeZoom(int zoom);
    void RememberBaseStrokes();
    void DrawGroupMembers(CDC* dc);
    void DrawInk(CDC* dc);

    InkRenderer m_renderer;
    std::shared_ptr<InkDisp> m_ink;
    int m_penSizeZoom = 100;
    int m_baseZoom = 100;
    std::map<LONG, BaseStroke> m_baseStrokes;
    BOOL m_drawingForGroup = FALSE;
};
