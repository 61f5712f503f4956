// The object record that every page object begins its stored form with.
#include "objects/AnchorFmt.h"
#include "objects/Angles.h"
#include "objects/ConnectorEnds.h"
#include "objects/GroupInfo.h"
#include "objects/HyperOb.h"
#include "objects/HyperTracker.h"
#include "objects/SnapPointSet.h"
#include "platform/core/Archive.h"
#include "platform/core/VersionTag.h"

#include <cmath>

namespace {
// Marks the layout with the alarm fields; any other text in its place is an older URL.
constexpr char alarmMarker[] = "#ZUQA1#";

void StoreRect(CArchive& archive, const RECT& rect)
{
    // Each side is cut to 16 bits. ReadShort sign-extends on load, so values in SHRT_MIN..SHRT_MAX
    // round-trip: -5 is stored as 0xFFFB and read back as -5, while 40000 comes back as -25536.
    archive << static_cast<WORD>(rect.left) << static_cast<WORD>(rect.top) << static_cast<WORD>(rect.right)
            << static_cast<WORD>(rect.bottom);
}

int ReadShort(CArchive& archive)
{
    WORD word;
    archive >> word;
    return static_cast<int16_t>(word);
}

CRect LoadRect(CArchive& archive)
{
    int left = ReadShort(archive);
    int top = ReadShort(archive);
    int right = ReadShort(archive);
    int bottom = ReadShort(archive);
    return CRect(left, top, right, bottom);
}

int ReadInt(CArchive& archive)
{
    DWORD value;
    archive >> value;
    return static_cast<int>(value);
}

CString ReadText(CArchive& archive)
{
    CString text;
    archive >> text;
    return text;
}

// Reads count bytes and drops them; a count of 0 reads nothing.
void SkipBytes(CArchive& archive, int count)
{
    BYTE ignored;
    for (int i = 0; i < count; ++i)
        archive >> ignored;
}
}

void CHyperOb::SerializeRecord(CArchive& archive)
{
    if (archive.IsStoring())
        StoreRecord(archive);
    else
        LoadRecord(archive);
}

void CHyperOb::StoreRecord(CArchive& archive) const
{
    // The tag goes first. The fields after it follow the layout LoadRecord reads for the highest
    // version, field for field.
    CVersionTag tag(&archive, this, RecordVersion);
    tag.Write();
    CRect rect;
    GetRect(&rect, nullptr);
    archive << Code;
    StoreRect(archive, rect);
    const_cast<CObValue&>(PumpDataEvent).Serialize(archive);
    const_cast<CObValue&>(ClickEvent).Serialize(archive);
    const RareTexts& rare = Rare();
    archive << static_cast<DWORD>(CursorPointer) << rare.toolTip;
    // The marker sits where older records kept the URL. It tells LoadRecord that the alarm fields
    // follow.
    archive.WriteText(alarmMarker, sizeof alarmMarker - 1);
    archive << rare.alarmTime;
    CreationDate.Store(archive);
    archive << rare.alarmSound << static_cast<DWORD>(GetAlarmActive()) << static_cast<DWORD>(AuxInt) << rare.url
            << static_cast<DWORD>(HelpContextID);
    const_cast<CObValue&>(Enable).Serialize(archive);
    const_cast<CObValue&>(Visible).Serialize(archive);
    const_cast<CObValue&>(InitializeEvent).Serialize(archive);
    // GroupID is narrowed to a WORD and read back signed by ReadShort, so -1 survives. The byte
    // that follows says whether a group record comes next.
    archive << static_cast<WORD>(GroupID) << static_cast<BYTE>(m_groupInfo ? 1 : 0);
    if (m_groupInfo)
        m_groupInfo->Serialize(archive);
    archive << static_cast<WORD>(LayerID);
    auto* self = const_cast<CHyperOb*>(this);
    if (CConnectorEnds* ends = self->GetEndPoints())
        ends->Serialize(archive);
    else
        self->SerializeEndPoints(archive);
    // The snap list is written only when GetStoredSnapPoints(TRUE) returns a set.
    if (CSnapPointSet* points = self->GetStoredSnapPoints(TRUE))
        points->GetList().Serialize(archive);
    double angle = GetRotateAngle();
    archive << angle;
    // The frame is written only for a non-zero angle. LoadRecord tests the angle as read, before
    // normalizing it, so both sides agree.
    if (angle != 0.0)
        StoreRect(archive, Frame());
    // The first 0 is the reserved-byte count that the version 6 branch reads and skips. The tag
    // text follows, then the two bytes the version 7 branch skips.
    archive << static_cast<BYTE>(0) << rare.tag << static_cast<BYTE>(0) << static_cast<BYTE>(0);
}

void CHyperOb::LoadRecord(CArchive& archive)
{
    CVersionTag tag(&archive, this, RecordVersion);
    tag.Read();
    // Clamping means a record newer than RecordVersion is read with the current layout; any fields
    // it appends beyond that are not read here.
    int version = std::min(tag.GetVersion(), static_cast<int>(RecordVersion));
    if (version >= 0)
        archive >> Code;
    if (m_tracker)
        CreateTracker();
    Rect() = LoadRect(archive);
    if (version >= 2)
        PumpDataEvent.Serialize(archive);
    // Version 1 held the pump-data event as plain text; its kind is kept and only its text is
    // replaced.
    if (version == 1) {
        CString text;
        archive >> text;
        PumpDataEvent.Set(PumpDataEvent.GetKind(), text);
    }
    if (version >= 3) {
        ClickEvent.Serialize(archive);
        CString marker;
        archive >> CursorPointer;
        SetToolTipText(ReadText(archive));
        archive >> marker;
        // After the marker come either the alarm fields, ending with the URL, or nothing extra:
        // any other text read there is itself the URL.
        if (marker == alarmMarker) {
            SetAlarmTime(ReadText(archive));
            CreationDate = ReadText(archive);
            SetAlarmSound(ReadText(archive));
            SetAlarmActive(ReadInt(archive));
            AuxInt = ReadInt(archive);
            SetURL(ReadText(archive));
        } else {
            SetURL(marker);
        }
        HelpContextID = ReadInt(archive);
        Enable.Serialize(archive);
        Visible.Serialize(archive);
    }
    if (version >= 4)
        InitializeEvent.Serialize(archive);
    // The frame defaults to the rectangle, so records before version 5, or with a zero angle, get
    // equal frame and rect.
    Frame() = Rect();
    if (version >= 5) {
        GroupID = ReadShort(archive);
        BYTE hasGroup;
        archive >> hasGroup;
        if (hasGroup) {
            // A record held before is replaced, not leaked.
            SetOwnGroupInfo(CreateGroupInfo());
            m_groupInfo->Serialize(archive);
        }
        LayerID = ReadShort(archive);
        LoadLinks(archive, version);
        double angle;
        archive >> angle;
        // A non-finite angle becomes 0. The test below still uses the raw value, matching the
        // writer's condition.
        Angle() = std::isfinite(angle) ? NormalizeDegrees(angle) : 0.0;
        if (angle != 0.0)
            Frame() = LoadRect(archive);
    }
    if (version >= 6) {
        BYTE reserved;
        archive >> reserved;
        // The byte read here gives how many bytes to skip, so later writers can append fields that
        // this reader passes over.
        SkipBytes(archive, reserved);
    }
    if (version >= 7) {
        SetTagText(ReadText(archive));
        // StoreRecord writes two zero bytes after the tag.
        SkipBytes(archive, 2);
    }
}

void CHyperOb::LoadLinks(CArchive& archive, int version)
{
    // Records before version 8 kept links that no longer hold once loaded.
    BOOL stale = version < 8 && !m_legacyLinks;
    // The ends are always read, so the stream stays aligned. For stale records they are cleared
    // afterwards.
    if (CConnectorEnds* ends = GetEndPoints()) {
        ends->Serialize(archive);
        if (stale)
            ends->ClearEnds(nullptr);
    } else {
        SerializeEndPoints(archive);
    }
    // Only a pre-8 record with legacy links reads the snap points as not owned.
    BOOL own = !(version < 8 && m_legacyLinks);
    CSnapPointSet* points = GetStoredSnapPoints(own);
    if (!points) {
        // Without a stored set, a derived list that the record may carry is read past.
        SkipDerivedSnapList(archive, own);
        return;
    }
    points->GetList().Serialize(archive);
    // When stale links are dropped, a non-empty point list clears the group's m_hasSnapPoints.
    if (stale && m_groupInfo && points->GetCount() > 0)
        m_groupInfo->m_hasSnapPoints = 0;
}

// Points that follow from the shape are not part of the record. A record that carries a list
// of them anyway is read past; the list opens with a tag that no angle stored in its place
// begins with in practice.
void CHyperOb::SkipDerivedSnapList(CArchive& archive, BOOL own)
{
    if (!ReadSnapPoints(own))
        return;
    DWORD next = 0;
    // Compares the next four bytes with CVersionTag::Magic. Only on a match is a list read into a
    // local CAnchorFmt and discarded.
    if (!archive.Peek(&next, sizeof next) || next != CVersionTag::Magic)
        return;
    CAnchorFmt ignored;
    ignored.Serialize(archive);
}
