// The base of every object that stands on a page: its rectangle and rotation (kept by its
// tracker once it has one), the common properties, the permissions it gives the views, its hot
// spots, and the operations through which views draw, hit-test and select objects of any kind.
#pragma once

#include "objects/DateText.h"
#include "objects/FontDescriptor.h"
#include "objects/HotSpotOb.h"
#include "objects/HyperBaseOb.h"
#include "objects/ObValue.h"
#include "platform/core/Geometry.h"
#include "platform/ole/OleVariant.h"

#include <memory>
#include <vector>

class CAnchorFmt;
class CArchive;
class CDC;
class CConnectorEnds;
class CGroupInfo;
class CHyperObTracker;
class CObjectHost;
class CSnapPointSet;
class CWnd;

class CHyperOb : public CHyperBaseOb {
    DECLARE_SERIAL(CHyperOb)
public:
    static const AFX_DISPMAP* GetThisDispatchMap();
    const AFX_DISPMAP* GetDispatchMap() const override;

    // Tracker styles while selected.
    static constexpr UINT SelectedStyle = 0x14;
    static constexpr UINT PrimaryStyle = 0x80;
    static constexpr UINT RecordVersion = 8;
    // Side of the tracker's handles in device pixels.
    static constexpr int HandleSize = 7;
    // Cursors the objects choose: system cursor ids and the program's cursor resources.
    static constexpr UINT CursorArrow = 32512;
    static constexpr UINT CursorIBeam = 32513;
    static constexpr UINT CursorHotSpot = 27913;
    static constexpr UINT CursorHandleModeHandle = 27956;
    static constexpr UINT CursorHandleMode = 27957;
    static constexpr UINT CursorRotated = 30987;

    CHyperOb();
    ~CHyperOb() override;
    CHyperOb(const CHyperOb&) = delete;
    CHyperOb& operator=(const CHyperOb&) = delete;

    // Lifecycle, defaults file, copying.
    virtual void Init(CHyperRunView* view, const RECT* rect, BOOL applyDefaults);
    virtual void ApplyDefaults();
    void SaveAsDefault() override;
    BOOL SerializeToFile(int mode) override;
    virtual CString GetStoreFileName() const;
    // The file of the class's defaults; empty while no defaults folder is set.
    CString GetDefaultsPath() const;
    void CopyFrom(const CHyperBaseOb* other) override;
    virtual CHyperOb* Clone() const;
    // Whether the object itself may be kept off the page in place of a copy; kinds tied to
    // something outside the page answer FALSE.
    virtual BOOL CanLeavePageWhole() const { return TRUE; }
    // Lets go of what only an object on a page holds (its tracker, hot spots, alarm listing and
    // editing state), holding what a copy of it holds: the object kept off the page in place of one.
    void LeavePage();
    void SetView(CHyperRunView* view) override;
    // The editors of the properties every page object has.
    CPropOb* CreateProperty(UINT propertyId, BOOL withChoices) override;
    void CollectProperties(CObArray& list, BOOL argument) override;
    int MakeUniqueCode(LPCTSTR base, int n) override;
    void Serialize(CArchive& archive) override { SerializeRecord(archive); }
    virtual void SerializeRecord(CArchive& archive);

    void SetEditPending(BOOL pending) { m_editPending = pending != FALSE; }
    BOOL IsEditPending() const { return m_editPending; }
    void SetEditing(BOOL editing) { m_editing = editing != FALSE; }
    BOOL IsEditing() const { return m_editing; }

    // Permissions and state.
    virtual BOOL IsEnabled() const;
    virtual BOOL IsVisible() const;
    virtual BOOL IsLocked() const;
    virtual BOOL IsUnlocked() const { return !IsLocked(); }
    virtual BOOL CanDelete() const { return DfltCanDelete; }
    virtual BOOL CanResize() const;
    virtual BOOL CanRotate() const { return FALSE; }
    virtual BOOL CanInlineEditText() const { return DfltCanInlineEditText; }
    virtual BOOL CanEditPoints() const { return FALSE; }
    virtual BOOL IsClosed() const { return TRUE; }
    virtual BOOL IsConnector() const { return FALSE; }
    virtual BOOL HasOpenOleItem() const { return m_stayInFront && IsOleObject(); }
    // The automation of an embedded object's server; the embedded object kind answers.
    virtual IDispatch* GetServerDispatch(BOOL) { return nullptr; }
    virtual int GetHandleLayout() const { return 24; }
    BOOL HasEndHandles() const { return GetHandleLayout() != 24; }

    // Colours and font; -1 means automatic.
    virtual BOOL GetForeColor(COLORREF* color) const;
    virtual BOOL GetBackColor(COLORREF* color) const;
    virtual void SetForeColor(COLORREF color) { ForeColor = color; }
    virtual void SetBackColor(COLORREF color) { BackColor = color; }
    virtual BOOL IsTransparent() const { return BackColor == static_cast<COLORREF>(-1); }
    COLORREF GetPageColor() override;
    COLORREF* GetCustomColors() override;
    virtual void SetFont(const LOGFONT* font);
    virtual BOOL GetFont(LOGFONT* font, BOOL effective) const;
    virtual void GetEffectiveFont(LOGFONT* font) const;
    // Drawn objects answer TRUE and give their style.
    virtual BOOL GetPenWidth(int*) const { return FALSE; }
    virtual BOOL GetPenStyle(int*) const { return FALSE; }
    virtual BOOL GetHatchStyle(int*) const { return FALSE; }
    virtual BOOL GetShadowStyle(int*) const { return FALSE; }
    virtual BOOL SetPenWidth(int) { return FALSE; }
    virtual BOOL SetPenStyle(int) { return FALSE; }
    virtual BOOL SetHatchStyle(int) { return FALSE; }
    virtual BOOL SetShadowStyle(int) { return FALSE; }

    // Geometry, outline and rotation. The tracker is made when first asked for, taking over
    // the object's rectangles and angle; an object never selected or dragged has none.
    virtual void CreateTracker();
    CHyperObTracker* GetTracker();
    BOOL HasTracker() const { return m_tracker != nullptr; }
    // The smallest size the tracker lets the object be dragged to.
    virtual CSize GetMinimumSize() const { return CSize(10, 10); }
    const CRect& GetFrameRect() const { return Frame(); }
    // The centre of the frame, halves truncated: what the object turns about.
    void GetCenter(POINT* out) const;
    CRect* GetRect(CRect* out, CDC* dc) const;
    BOOL GetObjectRect(LPRECT rect) override;
    BOOL GetScreenRect(LPRECT rect) override;
    virtual void GetRectAt(CRect* out, int) const { GetRect(out, nullptr); }
    virtual void GetDisplayRect(CRect* out, BOOL own) const;
    virtual void SetRect(const CRect& rect);
    virtual void RememberRects();
    virtual void RecalcRect();
    void GetBoundingRect(RECT* out) const;
    virtual void SetFrameRect(const RECT* rect);
    virtual void SetOutlineRect(const RECT* rect);
    virtual void SetRotateAngle(double angle);
    double GetRotateAngle() const;
    virtual void BuildOutline();
    virtual void FitOutline();
    virtual void RebuildOutline();
    // The outline turned by the angle about the frame's centre, or none for an upright object.
    void TurnOutline();
    virtual int GetRotatedPoints(POINT** out) const;
    virtual int GetViewPoints(POINT** out) const;
    virtual void ApplyRect(const RECT* oldRect);
    virtual void RotateRect(const RECT* rect);
    virtual BOOL IsRotated() const;
    virtual BOOL IsUpright() const;
    // Kinds whose picture stays upright however the object turns answer FALSE.
    virtual BOOL TurnsWithRotation() const { return TRUE; }
    void OnPropertyChanged(UINT propertyId) override;
    void UpdateLayout(int recalc, BOOL hint) override;
    virtual void Refresh(BOOL recalc) { UpdateLayout(recalc, FALSE); }
    // What scripts' changes end in: the object recomputes and redraws itself.
    virtual void NotifyDispChanged() { UpdateLayout(TRUE, FALSE); }
    const RECT& GetRememberedRect() const { return m_rememberedRect; }
    int GetOutlineCount() const { return m_outlineCount; }
    std::vector<POINT> GetOutlinePoints() const;

    // Drawing, hit testing, selection and cursors.
    virtual void Paint(CDC* dc);
    virtual void Draw(CDC*) { }
    virtual void DrawTracker(CDC* dc);
    virtual void DrawOutline(CDC* dc);
    virtual void SetClip(CDC* dc, const RECT* updateRect);
    virtual void GetUpdateRect(CRect* out, CDC* dc) const;
    // The rectangle (page coordinates) that drawing fills with solid paint; FALSE when some of it
    // may let what lies beneath show, as most kinds do.
    virtual BOOL GetOpaqueRect(CRect*) const { return FALSE; }
    virtual void InvalidateArea(CRect* out);
    virtual void InvalidateTracker(CRect* out);
    // Paints a page area of the object's view again; its rectangle in device units.
    CRect InvalidatePageArea(CRect area);
    virtual BOOL IntersectsRect(const RECT* rect) const;
    virtual int HitTest(CPoint point);
    virtual void Select(BOOL primary);
    virtual void Deselect(BOOL redraw);
    BOOL IsSelected() const;
    virtual BOOL SetTextCursor(CPoint point);
    virtual BOOL OnSetCursor(CPoint point, UINT hitTest);

    // Hooks the kinds fill in; the base declines.
    virtual BOOL UpdateConnectedEnds(int, int) { return FALSE; }
    virtual BOOL IsAttachable() const { return FALSE; }
    virtual BOOL OnInsert() { return TRUE; }
    virtual BOOL Open() { return FALSE; }
    virtual int GetTextAlign() const { return 1; }
    virtual BOOL AllowsMultiLineText() const { return FALSE; }
    virtual BOOL OnEndMouseDown(int, int) { return FALSE; }
    virtual BOOL NotifyEndsChanged() { return FALSE; }
    // Kinds that show their own feedback while dragged draw it and answer TRUE.
    virtual BOOL DrawDragFeedback(CWnd*, CDC*, CWnd*, BOOL) { return FALSE; }
    virtual void DrawSnapMarks(CDC*, BOOL) { }
    // Connector kinds hold the record of what their ends are attached to.
    virtual CConnectorEnds* GetEndPoints() { return nullptr; }
    // Line kinds without an end-point record store their ends here instead.
    virtual void SerializeEndPoints(CArchive&) { }
    // Snap-mark feedback while a line end is dragged; the line kinds draw it.
    virtual void DrawDragFeedback(CDC*) { }
    virtual void CollectSnapTargets() { }
    virtual void EraseSnapMarks() { }
    virtual void UpdateEndsFromTargets() { }
    // The insert loop's press with a new object: a connector tracks its own drawing, showing
    // its route, answers TRUE and tells through the int whether it was released (not cancelled).
    virtual BOOL StartConnectorDrag(int, int, int*) { return FALSE; }

    // Connections, snap points and group links.
    // The snap points of the group ("own" FALSE) or of the kind; the base has none of its own.
    virtual CSnapPointSet* GetSnapPoints(BOOL own) { return GetGroupSnapPoints(own, nullptr); }
    // The holder whose list the object record carries; kinds whose points follow from their
    // shape alone store none.
    virtual CSnapPointSet* GetStoredSnapPoints(BOOL own) { return GetSnapPoints(own); }
    // For kinds that make their set only when asked, neither makes it: the points to read
    // (valid until the next object is asked), and the set GetSnapPoints answers with once made.
    virtual const CSnapPointSet* ReadSnapPoints(BOOL own) { return GetSnapPoints(own); }
    virtual CSnapPointSet* FindSnapPoints(BOOL own) { return GetSnapPoints(own); }
    virtual CAnchorFmt* GetSnapPointList(BOOL own);
    virtual CSnapPointSet* GetGroupSnapPoints(BOOL own, CSnapPointSet* ownSet);
    // The held group record, or the one another member of the same group holds.
    virtual CGroupInfo* GetGroupInfo() const;
    virtual void GetGroupRect(CRect* out, int) const;
    virtual BOOL CanConnect() const;
    virtual void ResetConnections();
    virtual void RefreshConnections();
    // After a move, resize or edit: connectors lying on the object recompute themselves.
    virtual void NotifyChanged();
    // Whether this is a connector lying over the area another object changed in.
    BOOL LiesOver(const CHyperOb* changed, const CRect& area);
    // Lays out connectors that objects changed under, which notify no further meanwhile.
    static void LayOutConnectors(CObjectHost* host, const CObArray& connectors);

    // Point editing of the point-list kinds.
    virtual void InsertPoint(CPoint) { }
    virtual BOOL SetEditPointsCursor(CPoint) { return FALSE; }
    virtual BOOL TrackEditPoints(CPoint) { return FALSE; }
    // Texts and pictures of the kinds that have them.
    virtual void SetText(LPCTSTR) { }
    virtual int GetText(CString&) const { return 0; }
    virtual void SetPicture(LPCTSTR) { }

    // Hot spots.
    virtual void UpdateHotSpots();
    virtual BOOL TrackContextMenu(int, CHotSpotOb*, int, int, UINT) { return FALSE; }
    virtual UINT GetHotSpotCursor(int px, int py, UINT flags, BOOL notify);
    // Made when first asked for: most objects have no hot spots.
    CHotSpotArray& GetHotSpots();

    // Automation. Every change ends in the change notification; coordinates are kept to what
    // the record stores.
    void OnUpdate() { NotifyDispChanged(); }
    void Move(long dx, long dy);
    long GetLeft() const;
    void SetLeft(long value);
    long GetTop() const;
    void SetTop(long value);
    long GetRight() const;
    void SetRight(long value);
    long GetBottom() const;
    void SetBottom(long value);
    long GetEnable() const { return IsEnabled(); }
    void SetEnable(long value);
    long GetVisible() const { return IsVisible(); }
    void SetVisible(long value);
    long GetBackColorValue() const { return static_cast<LONG>(BackColor); }
    void SetBackColorValue(long color);
    long GetForeColorValue() const { return static_cast<LONG>(ForeColor); }
    void SetForeColorValue(long color);
    CString GetFontText() const { return Font.ToString(); }
    void SetFontText(LPCTSTR text);
    CString GetLayerName() const;
    VARIANT GetTag() const;
    void SetTag(const VARIANT& value);
    double GetRotateAngleValue() const { return GetRotateAngle(); }
    void SetRotateAngleValue(double angle);

    // Groups.
    virtual CGroupInfo* CreateGroupInfo() const;
    CGroupInfo* GetOwnGroupInfo() const { return m_groupInfo; }
    // Takes the record (owned from now on); NULL deletes the one held.
    void SetOwnGroupInfo(CGroupInfo* groupInfo);
    // Hands the record held over to the caller; the object holds none afterwards.
    CGroupInfo* ReleaseOwnGroupInfo();

    CObValue PumpDataEvent{CObValue::Common::NoChoice};
    CObValue ClickEvent{CObValue::Common::NoChoice};
    CObValue InitializeEvent{CObValue::Common::NoChoice};
    // Texts and values most objects leave empty, held apart so that an object without any
    // carries one pointer. Once made the record stays as long as the object, so editors may
    // point into it; only GiveBackEditorRoom takes it again.
    struct RareTexts {
        CString toolTip;
        CString url;
        CString alarmTime;
        CString alarmSound;
        CString tag;
        CString spare;
        // A free value for scripts; never stored.
        COleVariant tagValue;

        bool IsEmpty() const
        {
            return toolTip.IsEmpty() && url.IsEmpty() && alarmTime.IsEmpty() && alarmSound.IsEmpty() &&
                   tag.IsEmpty() && spare.IsEmpty() && tagValue.vt == VT_EMPTY;
        }
    };
    const CString& GetToolTipText() const { return Rare().toolTip; }
    void SetToolTipText(const CString& text) { SetRare(&RareTexts::toolTip, text); }
    const CString& GetURL() const { return Rare().url; }
    void SetURL(const CString& text) { SetRare(&RareTexts::url, text); }
    const CString& GetAlarmTime() const { return Rare().alarmTime; }
    void SetAlarmTime(const CString& text) { SetRare(&RareTexts::alarmTime, text); }
    const CString& GetAlarmSound() const { return Rare().alarmSound; }
    void SetAlarmSound(const CString& text) { SetRare(&RareTexts::alarmSound, text); }
    const CString& GetTagText() const { return Rare().tag; }
    void SetTagText(const CString& text) { SetRare(&RareTexts::tag, text); }
    RareTexts& EditRare();
    // Whether the object holds room for editors to change its rare texts and its creation date.
    struct EditorRoom {
        bool rare = false;
        bool date = false;
    };
    EditorRoom GetEditorRoom() const { return {m_rare != nullptr, CreationDate.IsEditable()}; }
    // Gives back the room made since the object held only what it kept, for editors that are
    // gone by now: an object whose editors were made for a look at its values, or wrote nothing
    // that needs the room, and were deleted, holds no more than before.
    void GiveBackEditorRoom(EditorRoom kept);

    // The alarm switch. The view lists the objects of its page whose alarm is on, so every
    // change goes through the setter, which tells the view.
    static constexpr int AlarmOff = 0;
    static constexpr int AlarmOn = 1;
    static constexpr int AlarmOver = 2;
    int GetAlarmActive() const { return m_alarmActive; }
    void SetAlarmActive(int state);
    // Kept by the view's list alone: the object is in it and tells the view when it goes.
    BOOL IsAlarmListed() const { return m_alarmListed; }
    void SetAlarmListed(BOOL listed) { m_alarmListed = listed != FALSE; }

    // Four-byte fields sit in pairs between the eight-byte ones: a page holds tens of thousands.
    CDateText CreationDate;
    int AuxInt = 0;
    int HelpContextID = 0;
    CObValue Enable{CObValue::Common::LiteralOne};
    CObValue Visible{CObValue::Common::LiteralOne};
    COLORREF BackColor = static_cast<COLORREF>(-1);
    COLORREF ForeColor = static_cast<COLORREF>(-1);
    CFontDescriptor Font;
    int LayerID = 0;
    int CursorPointer = 0;
    CObValue DragOverEvent{CObValue::Common::NoChoiceDragEvent};
    CObValue DragDropEvent{CObValue::Common::NoChoiceDragEvent};
    CRect m_textRect1;
    CRect m_textRect2;
    BOOL DfltIsLocked = FALSE;
    BOOL DfltCanDelete = TRUE;
    BOOL DfltCanResize = TRUE;
    BOOL DfltCanRot = TRUE;
    BOOL DfltCanInlineEditText = TRUE;
    BOOL DfltCanEditPoints = TRUE;

protected:
    CObjectHost* GetHost() const;
    // Sets one side of the rectangle, kept to 16 bits, and applies the rectangle.
    void SetSide(LONG RECT::*side, long value);
    // The layer choice of the page's layers, and the event script editors.
    CPropOb* CreateLayerProperty(UINT propertyId, BOOL withChoices);
    CPropOb* CreateCoordinateProperty(UINT propertyId, LONG* side, BOOL horizontal);
    CPropOb* CreateEventProperty(UINT propertyId);
    // Gives the object its first rectangle when it has none yet.
    void EnsureShape();
    BOOL HasShape() const { return m_tracker || m_shapeMade; }
    // The rectangles and angle, the tracker's once there is one; the changing forms give the
    // object a shape first.
    CRect& Rect();
    const CRect& Rect() const;
    CRect& Frame();
    const CRect& Frame() const;
    CRect& OutlineRect();
    double& Angle();
    // Hit-tests the rectangle and, when selected, its handles.
    int HitTestFrame(CPoint point) const;
    void FreeOutline();
    // The points of the outline, those of the outline rectangle put in the box when not kept.
    static constexpr int BoxOutlineCount = 5;
    const POINT* OutlinePoints(POINT (&box)[BoxOutlineCount]) const;
    // The corners of a rectangle about its centre, the first again at the end.
    static void BoxOutline(const CRect& frame, POINT* out);
    // Takes the other's Code and creation date and turns the alarm off, with no time.
    void KeepIdentityOf(const CHyperOb& other);
    void CopyOutlineFrom(const CHyperOb& other);
    // The own snap points and the end record, where both objects have them.
    virtual void CopyLinksFrom(CHyperOb* other);
    void LoadRecord(CArchive& archive);
    // The end-point part and the snap-point list of a record of version 5 or later.
    void LoadLinks(CArchive& archive, int version);
    void SkipDerivedSnapList(CArchive& archive, BOOL own);
    void StoreRecord(CArchive& archive) const;
    const RareTexts& Rare() const;
    void SetRare(CString RareTexts::*field, const CString& text);

    std::unique_ptr<RareTexts> m_rare;

public:
    // The group, its record and the tracker side by side: a pass over a selection reads them
    // together, and tens of thousands of objects do not stay in the cache between passes.
    int GroupID = -1;
    int m_groupAux = 0;

protected:
    CGroupInfo* m_groupInfo = nullptr;
    CHyperObTracker* m_tracker = nullptr;
    POINT* m_outlinePoints = nullptr;
    int m_outlineCount = 0;
    // Flags in bytes beside the count: a page holds tens of thousands of objects.
    bool m_shapeMade = false;
    bool m_editPending = false;
    bool m_editing = false;
    bool m_alarmListed = false;
    POINT* m_rotatedPoints = nullptr;
    struct Shape {
        CRect rect;
        CRect frame;
        CRect outline;
        double angle = 0.0;
    };
    Shape m_shape;
    std::unique_ptr<CHotSpotArray> m_hotSpots;
    CRect m_rememberedRect;
    int m_alarmActive = 0;
    // Bytes last, where a kind's first fields fill the space after them.
    bool m_legacyLinks = false;

public:
    bool m_stayInFront = false;
    bool m_keepsDirection = false;
};

// The defaults file name of a class: "CRectOb" gives "Rect.Ob", "CPolyLineGen" "PolyLine.Gen".
CString MakeStoreFileName(LPCTSTR className);
// Turns offsets from the centre (src != dst) or absolute points (src == dst) by the angle in
// degrees about (cx, cy); positive angles turn clockwise on screen. Rounds to nearest.
void RotatePoints(const POINT* src, POINT* dst, int n, double angle, int cx, int cy);
// The smallest rectangle holding the points, at least 1 wide and high.
void GetPointsBoundingRect(RECT* out, const POINT* points, int n);
// The rectangle of a page object that an array of objects holds.
inline CRect RectOf(const CObject* object)
{
    CRect rect;
    static_cast<const CHyperOb*>(object)->GetRect(&rect, nullptr);
    return rect;
}
