// The handle-level clipboard: registered format names, the open/empty/set/get session and
// the content a window puts there.
#include "platform/core/CodePage.h"
#include "platform/ole/ClipSource.h"
#include "platform/ui/UiApi.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>

namespace ole {

namespace {

// Registered formats take numbers from this range in the order they are registered.
constexpr UINT kFirstRegistered = 0xC000;
constexpr UINT kLastRegistered = 0xFFFF;

// Entry i holds the name, as first spelt, of format kFirstRegistered + i.
std::vector<std::string>& RegisteredNames()
{
    static std::vector<std::string> names;
    return names;
}

// The formats by their names in lower case: names compare without case, and other programs
// may offer thousands of them.
std::unordered_map<std::string, UINT>& FormatsByName()
{
    static std::unordered_map<std::string, UINT> formats;
    return formats;
}

// Lower-cases each byte with LowerCase1252 so lookups ignore case.
std::string Folded(LPCSTR name)
{
    std::string folded(name);
    for (char& ch : folded)
        ch = static_cast<char>(LowerCase1252(static_cast<BYTE>(ch)));
    return folded;
}

// A packed DIB is both CF_DIB and CF_BITMAP.
UINT StandIn(UINT format)
{
    return format == CF_DIB ? CF_BITMAP : format == CF_BITMAP ? CF_DIB : 0;
}

bool Has(const std::vector<UINT>& formats, UINT format)
{
    return std::find(formats.begin(), formats.end(), format) != formats.end();
}

// What a window put on the clipboard: stored bytes, and formats its owner renders on
// WM_RENDERFORMAT when someone asks for them.
class WindowContent : public ClipSource {
public:
    explicit WindowContent(HWND owner) : m_owner(owner) { }

    HWND Owner() const { return m_owner; }

    // A format keeps its first place in the list, and storing it again replaces its bytes.
    void Put(UINT format, Bytes bytes)
    {
        Note(format);
        m_stored[format] = std::move(bytes);
    }
    void Promise(UINT format) { Note(format); }

    // Formats come in the order they were first put or promised.
    std::vector<UINT> Formats() override { return m_order; }

    bool Render(UINT format, Bytes& bytes) override;

    // Set only while WM_RENDERFORMAT is being sent, so SetClipboardData from the owner's handler
    // stores into this content.
    static WindowContent* Rendering() { return rendering; }

private:
    void Note(UINT format)
    {
        if (std::find(m_order.begin(), m_order.end(), format) == m_order.end())
            m_order.push_back(format);
    }

    HWND m_owner;
    std::vector<UINT> m_order;
    std::map<UINT, Bytes> m_stored;
    static inline WindowContent* rendering = nullptr;
};

bool WindowContent::Render(UINT format, Bytes& bytes)
{
    bool promised = std::find(m_order.begin(), m_order.end(), format) != m_order.end();
    // A promised format with no stored bytes is requested from the owner once its window exists.
    // The rendering guard blocks a nested request. If the owner stores nothing, the format reads
    // as unavailable.
    if (!m_stored.count(format) && promised && m_owner && IsWindow(m_owner) && !rendering) {
        rendering = this;
        SendMessage(m_owner, WM_RENDERFORMAT, format, 0);
        rendering = nullptr;
    }
    auto it = m_stored.find(format);
    if (it == m_stored.end())
        return false;
    bytes = it->second;
    return true;
}

// State of the single open session: the window that opened it, the content built since
// EmptyClipboard, and the handles GetClipboardData gave out, which are freed on close.
struct ClipboardSession {
    bool open = false;
    HWND opener = nullptr;
    std::shared_ptr<WindowContent> building;
    std::vector<std::pair<UINT, HANDLE>> handedOut;
};

ClipboardSession& TheClipboardSession()
{
    static ClipboardSession session;
    return session;
}

WindowContent* CurrentWindowContent()
{
    // Null when the clipboard holds anything other than content a window put there.
    return dynamic_cast<WindowContent*>(CurrentClipboard().get());
}

} // namespace

std::vector<UINT> OfferedFormats(ClipSource& source)
{
    std::vector<UINT> formats = source.Formats();
    for (UINT format : source.Formats())
        if (UINT other = StandIn(format); other && !Has(formats, other))
            formats.push_back(other);
    return formats;
}

bool RenderFormat(ClipSource& source, UINT format, Bytes& bytes)
{
    if (source.Render(format, bytes))
        return true;
    UINT other = StandIn(format);
    return other && source.Render(other, bytes);
}

bool OffersFormat(ClipSource& source, UINT format) { return Has(OfferedFormats(source), format); }

} // namespace ole

using namespace ole;

UINT RegisterClipboardFormat(LPCSTR name)
{
    if (!name || !*name)
        return 0;
    std::vector<std::string>& names = RegisteredNames();
    std::string folded = Folded(name);
    // A name already registered under any letter case returns its existing number.
    if (const auto found = FormatsByName().find(folded); found != FormatsByName().end())
        return found->second;
    // At most 0x4000 names fit in the range, the last taking 0xFFFF; any further name gets 0.
    if (kFirstRegistered + names.size() > kLastRegistered)
        return 0;
    names.emplace_back(name);
    const UINT format = kFirstRegistered + static_cast<UINT>(names.size() - 1);
    FormatsByName().emplace(std::move(folded), format);
    return format;
}

int GetClipboardFormatName(UINT format, LPSTR buffer, int size)
{
    const std::vector<std::string>& names = RegisteredNames();
    // Only registered formats have names, so standard formats return 0.
    if (format < kFirstRegistered || format - kFirstRegistered >= names.size() || !buffer || size <= 0)
        return 0;
    const std::string& name = names[format - kFirstRegistered];
    // Copies at most size - 1 bytes, always ends with a NUL, and returns the copied length rather
    // than the full one.
    int length = std::min(static_cast<int>(name.size()), size - 1);
    std::memcpy(buffer, name.data(), static_cast<size_t>(length));
    buffer[length] = '\0';
    return length;
}

BOOL OpenClipboard(HWND hwnd)
{
    ClipboardSession& s = TheClipboardSession();
    // Only one session can be open at a time; a second open fails, even from the same window.
    if (s.open)
        return FALSE;
    s.open = true;
    s.opener = hwnd;
    return TRUE;
}

BOOL CloseClipboard()
{
    ClipboardSession& s = TheClipboardSession();
    if (!s.open)
        return FALSE;
    // Handles given out during the session are freed here, so callers cannot use them after
    // closing.
    for (auto& [format, handle] : s.handedOut)
        FreeHandle(format, handle);
    // Resetting also drops the building pointer, while the published content stays on the
    // clipboard.
    s = ClipboardSession();
    return TRUE;
}

BOOL EmptyClipboard()
{
    ClipboardSession& s = TheClipboardSession();
    if (!s.open)
        return FALSE;
    WindowContent* previous = CurrentWindowContent();
    // The previous owner is told it lost the clipboard, if its window still exists.
    if (previous && previous->Owner() && IsWindow(previous->Owner()))
        SendMessage(previous->Owner(), WM_DESTROYCLIPBOARD, 0, 0);
    // New empty content owned by the opener is published at once, so the clipboard reads empty
    // until data is set.
    s.building = std::make_shared<WindowContent>(s.opener);
    PublishClipboard(s.building);
    return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE data)
{
    ClipboardSession& s = TheClipboardSession();
    WindowContent* target = WindowContent::Rendering();
    // Outside a render request, data goes only to content this session published, and only while
    // it is still on the clipboard.
    if (!target && s.open && s.building && IsPublished(s.building.get()))
        target = s.building.get();
    if (!target || format == 0)
        return nullptr;
    // A null handle promises the format, which the owner renders later on request.
    if (!data) {
        target->Promise(format);
        return nullptr;
    }
    Bytes bytes;
    if (!BytesFromHandle(format, data, bytes))
        return nullptr;
    target->Put(format, std::move(bytes));
    FreeHandle(format, data); // the clipboard owns the handle now and keeps its bytes
    return data;
}

HANDLE GetClipboardData(UINT format)
{
    ClipboardSession& s = TheClipboardSession();
    std::shared_ptr<ClipSource> source = CurrentClipboard();
    Bytes bytes;
    // Reading needs an open session, and each call builds a new handle from the bytes.
    if (!s.open || !source || !RenderFormat(*source, format, bytes))
        return nullptr;
    HANDLE handle = HandleFromBytes(format, bytes);
    if (handle)
        s.handedOut.emplace_back(format, handle);
    return handle;
}

BOOL IsClipboardFormatAvailable(UINT format)
{
    std::shared_ptr<ClipSource> source = CurrentClipboard();
    // Unlike GetClipboardData, this check needs no open session, and neither does
    // CountClipboardFormats.
    return source && OffersFormat(*source, format);
}

int CountClipboardFormats()
{
    std::shared_ptr<ClipSource> source = CurrentClipboard();
    return source ? static_cast<int>(OfferedFormats(*source).size()) : 0;
}

UINT EnumClipboardFormats(UINT format)
{
    std::shared_ptr<ClipSource> source = CurrentClipboard();
    if (!TheClipboardSession().open || !source)
        return 0;
    std::vector<UINT> formats = OfferedFormats(*source);
    // Zero starts the walk, and any other format returns the one after it. An unknown format or
    // the last one gives 0.
    auto it = format == 0 ? formats.begin() : std::find(formats.begin(), formats.end(), format);
    if (format != 0 && it != formats.end())
        ++it;
    return it == formats.end() ? 0 : *it;
}

int GetPriorityClipboardFormat(const UINT* formats, int count)
{
    std::shared_ptr<ClipSource> source = CurrentClipboard();
    // Returns 0 when the clipboard is empty and -1 when none of the listed formats is offered;
    // otherwise the first listed format that is offered wins.
    if (!source || source->Formats().empty())
        return 0;
    for (int i = 0; formats && i < count; ++i)
        if (OffersFormat(*source, formats[i]))
            return static_cast<int>(formats[i]);
    return -1;
}

HWND GetClipboardOwner()
{
    WindowContent* content = CurrentWindowContent();
    // Null for content that is not a window's, or when the owner window no longer exists.
    return content && IsWindow(content->Owner()) ? content->Owner() : nullptr;
}

HWND GetOpenClipboardWindow() { return TheClipboardSession().open ? TheClipboardSession().opener : nullptr; }
