/*
 * Reads the Learning Center's link file into groups of captioned links, fills the task panel with
 * them and opens a clicked link. The file starts with a group count. Each group line gives a
 * caption, a base address, a link count and an expanded flag, followed by that many link lines of
 * caption, address and image index. BuildContent gives groups and links consecutive ids from
 * kFirstItemId and keeps each link's full address under its id, which OnTaskPanelNotify looks up
 * on a click. A damaged picture strip is remembered and reported once, but only after start-up has
 * ended.
 */
#include "shell/LinksPane.h"

#include "shell/Settings.h"
#include "shell/VantrelApp.h"
#include "platform/core/File.h"
#include "platform/core/StdioFile.h"
#include "platform/sys/Shell.h"
#include "platform/ui/Help.h"
#include "platform/ui/Resources.h"
#include "platform/ui/WebAddress.h"

#include <climits>
#include <vector>

BEGIN_MESSAGE_MAP(CLinksPane, CWnd)
    ON_MESSAGE(WM_XTP_TASKPANELNOTIFY, OnTaskPanelNotify)
END_MESSAGE_MAP()

namespace {

constexpr LPCTSTR kCaptionEnd = "\",\"";
constexpr LPCTSTR kAddressEnd = "\",";

// A decimal integer from the start of the text, as the C library reads one; no digits give 0,
// too many saturate.
int LeadingNumber(const CString& text)
{
    // Leading blanks and tabs are skipped, then one sign.
    int i = 0;
    while (i < text.GetLength() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    const bool negative = i < text.GetLength() && text[i] == '-';
    if (i < text.GetLength() && (text[i] == '-' || text[i] == '+'))
        ++i;
    long long value = 0;
    for (; i < text.GetLength() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min<long long>(value * 10 + (text[i] - '0'), INT_MAX + 1LL);
    value = negative ? -value : std::min<long long>(value, INT_MAX);
    return static_cast<int>(value);
}

// The next line that is not blank, trimmed; FALSE at the end of the file.
BOOL ReadFilledLine(CStdioFile& file, CString& line)
{
    while (file.ReadString(line)) {
        line.Trim();
        if (!line.IsEmpty())
            return TRUE;
    }
    return FALSE;
}

// "caption","address",first[,second]: FALSE when the quote or a separator is missing.
BOOL SplitEntry(const CString& line, CString& caption, CString& address, int& first, int& second)
{
    // Example: the line "Help","intro.htm",3,0 gives caption Help, address intro.htm, first 3 and
    // second 0.
    if (line.IsEmpty() || line[0] != '"')
        return FALSE;
    const CString rest = line.Mid(1);
    const int captionEnd = rest.Find(kCaptionEnd);
    if (captionEnd < 0)
        return FALSE;
    caption = rest.Left(captionEnd);
    // The caption ends at its first quote-comma-quote, so a caption cannot hold that sequence; the
    // three characters of kCaptionEnd are skipped.
    const CString tail = rest.Mid(captionEnd + 3);
    const int addressEnd = tail.Find(kAddressEnd);
    if (addressEnd < 0)
        return FALSE;
    address = tail.Left(addressEnd);
    // The two characters of kAddressEnd are skipped, and the numbers follow them.
    const CString numbers = tail.Mid(addressEnd + 2);
    first = LeadingNumber(numbers);
    const int comma = numbers.Find(',');
    // Without a second number, second keeps the value the caller set: the default 1 of
    // group.expanded, or 1 from ReadLinkLine.
    if (comma >= 0)
        second = LeadingNumber(numbers.Mid(comma + 1));
    return TRUE;
}

BOOL ReadGroup(CStdioFile& file, CLinkGroup& group)
{
    CString line;
    int count = 0;
    // The group line's first number is its link count and its second the expanded flag; a count of
    // 0 or less reads no link lines.
    if (!ReadFilledLine(file, line) || !SplitEntry(line, group.caption, group.baseAddress, count, group.expanded))
        return FALSE;
    for (int i = 0; i < count; ++i) {
        CLinkItem link;
        int extra = 1;
        // A missing or malformed link line fails the group, and with it the whole file.
        if (!ReadLinkLine(file, link.caption, link.address, link.image, extra))
            return FALSE;
        group.links.push_back(link);
    }
    return TRUE;
}

HBITMAP ReadBitmapFile(CFile& file)
{
    const ULONGLONG length = file.GetLength();
    // Files above 64 MiB are refused before anything is read.
    if (length > 64u * 1024 * 1024)
        return nullptr;
    std::vector<BYTE> bytes(static_cast<size_t>(length));
    // A short read gives null, which LoadBitmapFile counts as a damaged picture.
    if (file.Read(bytes.data(), static_cast<UINT>(bytes.size())) != bytes.size())
        return nullptr;
    return LoadBitmapFromFile(&bytes);
}

CString g_damagedPicture;
BOOL g_running = FALSE;
BOOL g_told = FALSE;

void TellOfTheDamagedPicture()
{
    // Nothing is shown before start-up has ended (g_running), and at most once per run (g_told).
    if (g_damagedPicture.IsEmpty() || !g_running || g_told)
        return;
    g_told = TRUE;
    const CString text = GetLanguageText("<The picture file of the links is damaged; they are shown without pictures:>");
    AfxMessageBox(text + "\n" + g_damagedPicture, MB_OK | MB_ICONWARNING);
}

// A missing strip leaves the links without pictures; a damaged one is named to the user once,
// however often the pane is built.
HBITMAP LoadBitmapFile(const CString& path)
{
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::typeBinary))
        return nullptr;
    HBITMAP bitmap = ReadBitmapFile(file);
    // Only the first damaged path is kept. A file that cannot be opened counts as missing, not
    // damaged.
    if (!bitmap && g_damagedPicture.IsEmpty()) {
        g_damagedPicture = path;
        TellOfTheDamagedPicture();
    }
    return bitmap;
}

// An address without a scheme names one of the program's own help pages.
CString ResolvedAddress(const CString& address)
{
    // Example: "intro.htm" becomes the help folder followed by "/intro.htm"; an address that has a
    // scheme is kept as it is.
    if (address.IsEmpty() || !AddressScheme(address).empty())
        return address;
    return GetHelpFolder() + "/" + address;
}

} // namespace

void ReportDamagedLinksPicture()
{
    // A picture found damaged during start-up is reported now; one found later is reported when it
    // is loaded.
    g_running = TRUE;
    TellOfTheDamagedPicture();
}

BOOL ReadLinkLine(CStdioFile& file, CString& caption, CString& address, int& image, int& extra)
{
    CString line;
    // Reset to 1 so that a line without a second number still gives 1.
    extra = 1;
    return ReadFilledLine(file, line) && SplitEntry(line, caption, address, image, extra);
}

// Read only: the file is data the program ships, never written back.
BOOL ReadLinkFile(LPCTSTR path, std::list<CLinkGroup>& groups)
{
    CStdioFile file;
    if (!file.Open(path, CFile::modeRead | CFile::typeText))
        return FALSE;
    CString line;
    // An empty or blank first line fails the file. Otherwise the group count is the line's leading
    // number, so "2" reads two groups.
    if (!file.ReadString(line) || line.Trim().IsEmpty())
        return FALSE;
    const int count = LeadingNumber(line);
    for (int i = 0; i < count; ++i) {
        CLinkGroup group;
        if (!ReadGroup(file, group))
            return FALSE;
        groups.push_back(group);
    }
    return TRUE;
}

void CLinksPane::BuildContent()
{
    // Rebuilding starts with no addresses, so ids from an earlier build cannot linger.
    m_addresses.clear();
    std::list<CLinkGroup> groups;
    const CString folder = GetWebFolder();
    UINT id = kFirstItemId;
    if (ReadLinkFile(folder + "/urls.txt", groups))
        for (const CLinkGroup& group : groups) {
            // Each group takes an id as well, so link ids have gaps between groups. Example: two
            // groups with two links and one link give 200000 to the first group, 200001 and 200002
            // to its links, 200003 to the second group and 200004 to its link.
            CXTPTaskGroup* panelGroup = m_wndTaskPanel.AddGroup(id++);
            panelGroup->SetCaption(GetLanguageText(group.caption));
            panelGroup->SetExpanded(group.expanded != 0);
            for (const CLinkItem& link : group.links) {
                panelGroup->AddLink(id, link.image)->SetCaption(GetLanguageText(link.caption));
                // The group's base address goes in front of the link's address before resolving,
                // so a link's address may be relative to its group.
                m_addresses[id++] = ResolvedAddress(group.baseAddress + link.address);
            }
        }
    // The pictures are loaded even when the link file failed; a missing strip gives null.
    SetImages(LoadBitmapFile(folder + "/icons.bmp"));
    m_wndTaskPanel.RecalcLayout();
}

CString CLinksPane::GetLinkAddress(UINT id) const
{
    auto found = m_addresses.find(id);
    return found == m_addresses.end() ? CString() : found->second;
}

// Web and mail addresses go to the desktop, the program's own pages to its help window;
// never a program or script.
LRESULT CLinksPane::OnTaskPanelNotify(WPARAM code, LPARAM lParam)
{
    const auto* item = reinterpret_cast<const CXTPTaskItem*>(lParam);
    if (code != TaskPanelItemClick || !item)
        return 0;
    const CString address = GetLinkAddress(item->GetID());
    // An empty address, as for a group or an unknown id, counts as missing and opens nothing;
    // kinds other than web, mail and document addresses are ignored too.
    const ShellTarget kind = address.IsEmpty() ? ShellTarget::missing : ClassifyShellTarget(address);
    if (kind == ShellTarget::webAddress || kind == ShellTarget::mailAddress)
        OpenWebAddress(address);
    else if (kind == ShellTarget::document)
        HtmlHelp(AfxGetMainWnd() ? AfxGetMainWnd()->m_hWnd : m_hWnd, address, HH_DISPLAY_TOPIC, 0);
    return 0;
}
