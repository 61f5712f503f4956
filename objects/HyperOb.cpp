/*
 * Implements the page object shared by every object kind. It covers construction with a creation
 * date, a defaults file per class, deep copying and cloning, detaching from a page, permissions
 * and colours, fonts, group records and hot spots. Geometry lives either in the tracker or in
 * m_shape, and EnsureShape must run before Rect() and its siblings are written. Rarely used texts
 * sit in a record that is made only on demand. The alarm listing is held by the host of the
 * current view, so the destructor, SetView and LeavePage each remove the object from it before the
 * view changes or the object goes.
 */
#include "objects/HyperOb.h"

#include "objects/ConnectorEnds.h"
#include "objects/DocFiles.h"
#include "objects/GroupInfo.h"
#include "objects/HyperTracker.h"
#include "objects/ObjectHost.h"
#include "objects/SnapPointSet.h"
#include "objects/StandingScope.h"
#include "objects/ViewSettings.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"
#include "platform/core/FileException.h"
#include "platform/core/FilePath.h"
#include "platform/core/MemFile.h"
#include "platform/core/Time.h"
#include "platform/gdi/SysColors.h"
#include "platform/sys/AtomicFile.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <memory>
#include <string>

IMPLEMENT_SERIAL(CHyperOb, CHyperBaseOb, 0)

namespace {
// Fallback for objects whose view has no host, so GetHost never returns null; the static is built
// on first use.
CObjectHost& DefaultHost()
{
    static CObjectHost host;
    return host;
}

// Objects come by the thousand when a page opens; the local time is formatted and read into
// a date once a second.
const CDateText& CurrentDate()
{
    // Cached per thread: the string is formatted again only when the second changes, so two calls
    // in one second return the same text.
    thread_local time_t second = -1;
    thread_local CDateText date;
    const CTime now = CTime::GetCurrentTime();
    if (now.GetTime() != second) {
        date = now.Format("%d.%m.%Y %H:%M:%S");
        second = now.GetTime();
    }
    return date;
}

}

CHyperOb::CHyperOb()
{
    // Taken from the per-second cache, so objects created together share one timestamp.
    CreationDate = CurrentDate();
    Font.Reset();
}

CHyperOb::~CHyperOb()
{
    // Must come first: the host's alarm list holds this pointer and would otherwise keep a
    // dangling entry.
    if (m_alarmListed)
        GetHost()->ForgetAlarm(this);
    delete m_tracker;
    if (m_hotSpots)
        m_hotSpots->DeleteAll();
    delete m_groupInfo;
    FreeOutline();
}

CObjectHost* CHyperOb::GetHost() const
{
    CObjectHost* host = GetObjectHost(GetView());
    return host ? host : &DefaultHost();
}

const CHyperOb::RareTexts& CHyperOb::Rare() const
{
    // A shared empty record lets readers get empty strings without making a record for every
    // object.
    static const RareTexts none;
    return m_rare ? *m_rare : none;
}

CHyperOb::RareTexts& CHyperOb::EditRare()
{
    if (!m_rare)
        m_rare = std::make_unique<RareTexts>();
    return *m_rare;
}

void CHyperOb::GiveBackEditorRoom(EditorRoom kept)
{
    // Example: kept.rare false means no record existed before the editors. If they made one and
    // wrote only empty values, it is dropped again. A record that held text before is always kept.
    if (!kept.rare && m_rare && m_rare->IsEmpty())
        m_rare.reset();
    if (!kept.date)
        CreationDate.Pack();
}

void CHyperOb::SetRare(CString RareTexts::*field, const CString& text)
{
    // Setting empty text on an object without a record allocates nothing; once a record exists,
    // even an empty text is written into it.
    if (m_rare || !text.IsEmpty())
        EditRare().*field = text;
}

void CHyperOb::FreeOutline()
{
    delete[] m_outlinePoints;
    m_outlinePoints = nullptr;
    m_outlineCount = 0;
    delete[] m_rotatedPoints;
    m_rotatedPoints = nullptr;
}

void CHyperOb::Init(CHyperRunView* view, const RECT* rect, BOOL applyDefaults)
{
    // The view is set first, because GetHost and so ApplyDefaults depend on it.
    SetView(view);
    if (m_tracker)
        CreateTracker();
    else
        EnsureShape();
    if (applyDefaults)
        ApplyDefaults();
    // Applied after the defaults, so an explicit rectangle overrides the one loaded from the
    // defaults file.
    if (rect)
        SetRect(CRect(rect));
    // An empty frame falls back to the object's rectangle.
    if (Frame().IsRectEmpty())
        SetFrameRect(&Rect());
    if (applyDefaults)
        BuildOutline();
}

void CHyperOb::ApplyDefaults()
{
    COLORREF back, fore;
    if (GetHost()->GetDefaultColors(&back, &fore)) {
        BackColor = back;
        ForeColor = fore;
    }
    // Mode -2 only checks that the defaults file exists.
    if (SerializeToFile(-2)) {
        // A bad file must not leave a half-loaded object: read into a copy, take it on success.
        std::unique_ptr<CHyperOb> scratch(Clone());
        try {
            if (scratch && scratch->SerializeToFile(1)) {
                // The loaded copy takes this object's own name and date before its values
                // overwrite this object.
                scratch->KeepIdentityOf(*this);
                CopyFrom(scratch.get());
            }
        } catch (CException* e) {
            e->Delete();
        }
    }
    // The saved object's group and links belonged to its old page.
    GroupID = -1;
    SetOwnGroupInfo(nullptr);
    ResetConnections();
}

// The defaults give a look and a behaviour, not an identity: the name the view gives, the
// moment of creation and a quiet alarm stay the new object's own.
void CHyperOb::KeepIdentityOf(const CHyperOb& other)
{
    Code = other.Code;
    CreationDate = other.CreationDate;
    SetAlarmActive(0);
    SetAlarmTime(CString());
}

// A default that could not be written throws, so that whoever asked for it says so.
void CHyperOb::SaveAsDefault()
{
    const CString folder = GetViewSettings().m_objectFileFolder;
    if (folder.IsEmpty())
        AfxThrowFileException(CFileException::badPath, -1, GetStoreFileName());
    MakeDirectory(folder, FALSE);
    EnsureShape();
    CRect saved = Rect();
    // Stored with its top-left at the origin: a rectangle (100,50,200,90) is saved as
    // (0,0,100,40). It is restored on both the success path and the exception path.
    Rect().OffsetRect(-saved.left, -saved.top);
    BOOL stored = FALSE;
    // Cleared so that the errno read right after the save belongs to it; without errno the generic
    // file error is reported.
    errno = 0;
    try {
        stored = SerializeToFile(0);
    } catch (...) {
        Rect() = saved;
        throw;
    }
    Rect() = saved;
    const int error = errno;
    if (!stored)
        AfxThrowFileException(error ? CFileException::ErrnoToException(error) : CFileException::genericException,
                              error, SystemPathFromName(GetDefaultsPath()).c_str());
}

CString CHyperOb::GetDefaultsPath() const
{
    const CString& folder = GetViewSettings().m_objectFileFolder;
    return folder.IsEmpty() ? CString() : folder + "\\" + GetStoreFileName();
}

// Without a defaults folder there is no file: never one at the file system's root.
BOOL CHyperOb::SerializeToFile(int mode)
{
    const CString path = GetDefaultsPath();
    if (path.IsEmpty())
        return FALSE;
    CFileStatus status;
    // Modes: -2 asks whether the file exists, -1 deletes it and answers TRUE whatever remove
    // returned, 0 stores, 1 loads, and any other value answers FALSE.
    switch (mode) {
    case -2:
        return CFile::GetStatus(path, status);
    case -1:
        std::remove(SystemPathFromName(path).c_str());
        return TRUE;
    case 0: {
        // Written beside the old file and renamed over it, so a failed save keeps the old defaults.
        CMemFile memory;
        {
            // The archive is closed in its own scope so all of its buffer has reached the memory
            // file before it is read back.
            CArchive archive(&memory, CArchive::store, 4096);
            Serialize(archive);
            archive.Close();
        }
        std::string bytes(static_cast<size_t>(memory.GetLength()), '\0');
        memory.SeekToBegin();
        // An empty buffer has no data pointer to read into, so the read is skipped.
        if (!bytes.empty())
            memory.Read(bytes.data(), static_cast<UINT>(bytes.size()));
        return WriteFileAtomically(SystemPathFromName(path), bytes);
    }
    case 1: {
        CFile file;
        // A missing or unreadable file answers FALSE; load errors inside Serialize propagate as
        // exceptions.
        if (!file.Open(path, CFile::modeRead))
            return FALSE;
        CArchive archive(&file, CArchive::load, 4096);
        Serialize(archive);
        archive.Close();
        return TRUE;
    }
    default:
        return FALSE;
    }
}

CString MakeStoreFileName(LPCTSTR className)
{
    CString name = className;
    int length = name.GetLength();
    int tail = 0;
    // Counts up to three non-uppercase characters at the end, never reaching back past index 3.
    // "CRectOb" counts only "b" and stops at "O", giving tail 1.
    for (int i = length - 1; tail < 3 && i >= 3 && !std::isupper(static_cast<unsigned char>(name[i])); --i)
        ++tail;
    if (length == 0 || name[0] != 'C')
        return name;
    CString rest = name.Mid(1);
    // With no tail, or three or more trailing lowercase letters, the name is returned without a
    // dot.
    if (tail == 0 || tail == 3)
        return rest;
    int suffix = tail + 1;
    // For "CPolyLineGen": tail 2 gives suffix 3 ("Gen") and stem 12-1-3 = 8 ("PolyLine"). A stem
    // longer than eight gives the undotted rest.
    int stem = length - 1 - suffix;
    if (stem > 8)
        return rest;
    return rest.Left(stem) + "." + rest.Right(suffix);
}

CString CHyperOb::GetStoreFileName() const
{
    return MakeStoreFileName(GetRuntimeClass()->m_lpszClassName);
}

void CHyperOb::CopyFrom(const CHyperBaseOb* base)
{
    // Anything not a CHyperOb, and copying onto itself, leaves this object untouched.
    auto* other = dynamic_cast<const CHyperOb*>(base);
    if (!other || other == this)
        return;
    // Gives this object a shape before Rect() and the others are written below.
    EnsureShape();
    if (other->HasShape()) {
        Rect() = other->Rect();
        Frame() = other->Frame();
        // The other object's outline rectangle is read from its tracker when it has one, otherwise
        // from its stored shape.
        OutlineRect() = other->m_tracker ? other->m_tracker->m_outlineRect : other->m_shape.outline;
        Angle() = other->GetRotateAngle();
    }
    CopyOutlineFrom(*other);
    Code = other->Code;
    PumpDataEvent.Copy(other->PumpDataEvent);
    ClickEvent.Copy(other->ClickEvent);
    InitializeEvent.Copy(other->InitializeEvent);
    Enable.Copy(other->Enable);
    Visible.Copy(other->Visible);
    DragOverEvent.Copy(other->DragOverEvent);
    DragDropEvent.Copy(other->DragDropEvent);
    CursorPointer = other->CursorPointer;
    // The record is copied only when the other has something in it. Otherwise an existing record
    // is cleared but kept, since editors may still point into it.
    if (other->m_rare && !other->m_rare->IsEmpty())
        EditRare() = *other->m_rare;
    else if (m_rare)
        *m_rare = RareTexts();
    CreationDate = other->CreationDate;
    SetAlarmActive(other->m_alarmActive);
    AuxInt = other->AuxInt;
    HelpContextID = other->HelpContextID;
    BackColor = other->BackColor;
    ForeColor = other->ForeColor;
    Font.Copy(other->Font);
    GroupID = other->GroupID;
    m_groupAux = other->m_groupAux;
    LayerID = other->LayerID;
    m_legacyLinks = other->m_legacyLinks;
    DfltIsLocked = other->DfltIsLocked;
    DfltCanDelete = other->DfltCanDelete;
    DfltCanResize = other->DfltCanResize;
    DfltCanRot = other->DfltCanRot;
    DfltCanInlineEditText = other->DfltCanInlineEditText;
    DfltCanEditPoints = other->DfltCanEditPoints;
    CopyLinksFrom(const_cast<CHyperOb*>(other));
    CGroupInfo* group = nullptr;
    // The group record is copied deeply, never shared; SetOwnGroupInfo deletes the record held
    // before.
    if (other->m_groupInfo) {
        group = CreateGroupInfo();
        group->CopyFrom(other->m_groupInfo);
    }
    SetOwnGroupInfo(group);
    // Done last so that the group record, snap points and end record copied above get this object
    // as owner and its view.
    SetView(other->GetView());
}

// An upright outline that the other object does not keep, the copy does not keep either: it
// follows from the outline rectangle copied with the shape.
void CHyperOb::CopyOutlineFrom(const CHyperOb& other)
{
    FreeOutline();
    // An outline without points leaves both arrays freed and the count zero.
    if (other.m_outlineCount <= 0)
        return;
    m_outlineCount = other.m_outlineCount;
    if (other.m_outlinePoints) {
        m_outlinePoints = new POINT[static_cast<size_t>(m_outlineCount)];
        std::copy_n(other.m_outlinePoints, m_outlineCount, m_outlinePoints);
    }
    if (other.m_rotatedPoints) {
        m_rotatedPoints = new POINT[static_cast<size_t>(m_outlineCount)];
        std::copy_n(other.m_rotatedPoints, m_outlineCount, m_rotatedPoints);
    }
}

void CHyperOb::CopyLinksFrom(CHyperOb* other)
{
    // Own points are asked for on this object, which may make them; the other is only read, so no
    // set is made there.
    CSnapPointSet* points = GetSnapPoints(TRUE);
    const CSnapPointSet* otherPoints = other->ReadSnapPoints(TRUE);
    if (points && otherPoints)
        points->GetList().CopyFrom(&otherPoints->GetList());
    CConnectorEnds* ends = GetEndPoints();
    CConnectorEnds* otherEnds = other->GetEndPoints();
    if (ends && otherEnds)
        *ends = *otherEnds;
}

CHyperOb* CHyperOb::Clone() const
{
    // Created through the runtime class, so the clone is the same kind as this object. A class
    // that does not derive from CHyperOb yields null.
    CObject* created = GetRuntimeClass()->CreateObject();
    auto* copy = dynamic_cast<CHyperOb*>(created);
    if (!copy) {
        delete created;
        return nullptr;
    }
    copy->CopyFrom(this);
    return copy;
}

void CHyperOb::LeavePage()
{
    if (m_alarmListed)
        GetHost()->ForgetAlarm(this);
    EnsureShape();
    if (m_tracker) {
        // The tracker's rectangles and angle move into m_shape, and m_shapeMade keeps HasShape
        // true once the tracker is gone.
        m_shape = {m_tracker->m_rect, m_tracker->m_rotationRect, m_tracker->m_outlineRect, m_tracker->RotateAngle};
        delete m_tracker;
        m_tracker = nullptr;
        m_shapeMade = true;
    }
    if (m_hotSpots) {
        m_hotSpots->DeleteAll();
        m_hotSpots.reset();
    }
    // Only an empty record is freed; one with texts stays with the object.
    if (m_rare && m_rare->IsEmpty())
        m_rare.reset();
    m_editPending = false;
    m_editing = false;
    m_rememberedRect = CRect();
}

void CHyperOb::SetView(CHyperRunView* view)
{
    // Removed from the alarm list while GetHost still resolves the old view's host.
    if (m_alarmListed && view != GetView())
        GetHost()->ForgetAlarm(this);
    CHyperBaseOb::SetView(view);
    if (m_groupInfo)
        m_groupInfo->SetView(view);
    // Both the group's and the kind's own snap-point sets are pointed back at this object.
    for (BOOL own : {FALSE, TRUE})
        if (CSnapPointSet* points = FindSnapPoints(own))
            points->SetOwner(this);
    if (CConnectorEnds* ends = GetEndPoints())
        ends->m_owner = this;
}

void CHyperOb::SetAlarmActive(int state)
{
    // An unchanged state does not notify the host.
    if (state == m_alarmActive)
        return;
    m_alarmActive = state;
    GetHost()->OnAlarmSwitched(this);
}

int CHyperOb::MakeUniqueCode(LPCTSTR base, int n)
{
    CObjectHost* host = GetHost();
    // An object without a name always gets one.
    if (!Code.IsEmpty() && !host->FindObject(Code, this))
        return n;
    // A negative n takes the base as the name without checking it against other objects.
    if (n < 0) {
        Code = base;
        return n;
    }
    // Example: with base "Button" and n 1, if "Button1" is taken and "Button2" is free, Code
    // becomes "Button2" and 2 is returned.
    for (; n < INT_MAX; ++n) {
        CString candidate;
        candidate.Format("%s%d", base, n);
        if (!host->FindObject(candidate, this)) {
            Code = candidate;
            break;
        }
    }
    return n;
}

BOOL CHyperOb::IsEnabled() const
{
    // A hidden object is never enabled.
    return Enable.GetLong() != 0 && IsVisible();
}

BOOL CHyperOb::IsVisible() const
{
    CObjectHost* host = GetHost();
    // Edit mode shows objects whose Visible is 0, but a hidden layer hides them in every mode.
    return (host->IsEditMode() || Visible.GetLong() != 0) && host->IsLayerVisible(LayerID);
}

BOOL CHyperOb::IsLocked() const
{
    // Objects that are not visible count as locked.
    return !IsVisible() || GetHost()->IsLayerLocked(LayerID) || DfltIsLocked;
}

BOOL CHyperOb::CanResize() const
{
    return !GetHost()->IsNoResize() && DfltCanResize;
}

BOOL CHyperOb::GetForeColor(COLORREF* color) const
{
    *color = ForeColor == static_cast<COLORREF>(-1) ? GetSysColor(COLOR_BTNTEXT) : ForeColor;
    return TRUE;
}

BOOL CHyperOb::GetBackColor(COLORREF* color) const
{
    *color = BackColor == static_cast<COLORREF>(-1) ? const_cast<CHyperOb*>(this)->GetPageColor() : BackColor;
    return TRUE;
}

COLORREF CHyperOb::GetPageColor()
{
    COLORREF page = GetHost()->GetPageObjectColor();
    // When the page colour is automatic too, the system button face colour is used.
    return page == static_cast<COLORREF>(-1) ? GetSysColor(COLOR_BTNFACE) : page;
}

COLORREF* CHyperOb::GetCustomColors()
{
    return GetHost()->GetCustomColors();
}

void CHyperOb::SetFont(const LOGFONT* font)
{
    Font.GetLogFont() = *font;
}

BOOL CHyperOb::GetFont(LOGFONT* font, BOOL effective) const
{
    *font = Font.GetLogFont();
    if (effective)
        GetEffectiveFont(font);
    return TRUE;
}

void CHyperOb::GetEffectiveFont(LOGFONT* font) const
{
    // Only a font without a face name is completed from the page or program font.
    if (font->lfFaceName[0] != '\0')
        return;
    // A size chosen for the object stays; only the face comes from the page or the program.
    const LONG height = font->lfHeight;
    if (!GetHost()->GetPageFont(font))
        *font = GetViewSettings().m_defaultFont;
    // Example: lfHeight -16 with no face takes the page font's face and keeps -16; a height of 0
    // takes the page font's height as well.
    if (height != 0)
        font->lfHeight = height;
}

CGroupInfo* CHyperOb::CreateGroupInfo() const
{
    return new CGroupInfo;
}

void CHyperOb::SetOwnGroupInfo(CGroupInfo* groupInfo)
{
    // Setting the record already held would otherwise delete it.
    if (groupInfo == m_groupInfo)
        return;
    delete m_groupInfo;
    m_groupInfo = groupInfo;
    if (m_groupInfo)
        m_groupInfo->SetView(GetView());
    CStandingScope::Changed(this);
}

CGroupInfo* CHyperOb::ReleaseOwnGroupInfo()
{
    // The record's view is left as it was; the caller now owns and deletes it.
    CGroupInfo* record = m_groupInfo;
    m_groupInfo = nullptr;
    CStandingScope::Changed(this);
    return record;
}

void CHyperOb::UpdateHotSpots()
{
    if (m_hotSpots && !m_hotSpots->IsEmpty())
        m_hotSpots->RepositionAll();
}

CHotSpotArray& CHyperOb::GetHotSpots()
{
    if (!m_hotSpots)
        m_hotSpots = std::make_unique<CHotSpotArray>();
    return *m_hotSpots;
}

UINT CHyperOb::GetHotSpotCursor(int px, int py, UINT flags, BOOL notify)
{
    // With no hot spots, or none hit, the answer is 0, so the caller's cursor stays.
    return m_hotSpots && m_hotSpots->HitTestAll(px, py, flags, notify) ? CHyperOb::CursorHotSpot : 0;
}
