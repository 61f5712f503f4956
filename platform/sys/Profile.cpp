/*
 * Reads the profile file lazily and keeps it in a CIniFile, with every public read and write taken
 * under m_lock. Section names, entry names and values pass through a %XX escape on the way in and
 * back out, so control bytes and the file's own syntax characters never appear raw. Each change
 * marks m_dirty and is saved at once through Commit, unless a CProfileBatch is open; then the
 * outermost batch saves. A failed save leaves m_dirty set, so a later write, Flush or the
 * destructor tries again.
 */
#include "platform/sys/Profile.h"

#include "platform/sys/XdgFolders.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <utility>

namespace {

// Escapes are written with uppercase digits, but HexDigit accepts either case when reading them
// back.
constexpr char kHex[] = "0123456789ABCDEF";

int HexDigit(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    return -1;
}

// '%' is escaped because it starts an escape; '=', '[' and ']' are escaped only when `name` is
// true, that is in section and entry names.
bool NeedsEscape(char ch, bool name)
{
    BYTE b = static_cast<BYTE>(ch);
    return b < 0x20 || b == 0x7F || ch == '%' || (name && (ch == '=' || ch == '[' || ch == ']'));
}

// Blanks at either end of a value are escaped too, since the reader trims them.
std::string Escape(LPCTSTR text, bool name)
{
    std::string_view in = text ? text : "";
    std::string out;
    for (size_t i = 0; i < in.size(); ++i) {
        char ch = in[i];
        // Only the first and last characters can be edge blanks: " a b " becomes "%20a b%20", and
        // the inner blank stays.
        bool edgeBlank = (ch == ' ' || ch == '\t') && (i == 0 || i + 1 == in.size());
        if (NeedsEscape(ch, name) || edgeBlank) {
            out += '%';
            // The high nibble comes first: '\n' (0x0A) becomes "%0A".
            out += kHex[static_cast<BYTE>(ch) >> 4];
            out += kHex[static_cast<BYTE>(ch) & 15];
        } else {
            out += ch;
        }
    }
    return out;
}

CString Unescape(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // An escape needs two hex digits after the '%', so a trailing "%4" or a "%G1" is copied as
        // written; "%25" decodes to '%'.
        int high = i + 2 < text.size() && text[i] == '%' ? HexDigit(text[i + 1]) : -1;
        int low = high >= 0 ? HexDigit(text[i + 2]) : -1;
        // "%00" is kept as text, because a zero byte would end the C string handed to CString.
        if (low >= 0 && static_cast<char>(high * 16 + low) != '\0') {
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            out += text[i];
        }
    }
    return CString(out.c_str());
}

std::string SafeFileName(LPCTSTR name)
{
    std::string utf8 = ToUtf8(CString(name));
    // Slashes are replaced so that a name can't add folder levels; "", "." and ".." become "_" so
    // that a name never means the current or parent folder.
    for (char& ch : utf8)
        if (ch == '/' || ch == '\0')
            ch = '_';
    return utf8.empty() || utf8 == "." || utf8 == ".." ? std::string("_") : utf8;
}

void MakeFolderFor(const std::string& path)
{
    // Creates each ancestor folder in turn, but not the file itself: "/h/u/.config/M/P.ini" makes
    // "/h", "/h/u", "/h/u/.config" and "/h/u/.config/M". The search starts at 1 so that a leading
    // '/' doesn't yield an empty name, and errors such as an existing folder are ignored.
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        mkdir(path.substr(0, slash).c_str(), 0700);
}

} // namespace

std::string CProfile::PathFor(LPCTSTR maker, LPCTSTR product)
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string base;
    // XDG_CONFIG_HOME counts only when it is an absolute path; otherwise $HOME/.config is used, or
    // /tmp/.config when HOME is unset or empty.
    if (config != nullptr && config[0] == '/') {
        base = config;
    } else {
        const char* home = std::getenv("HOME");
        base = std::string(home && *home ? home : "/tmp") + "/.config";
    }
    return base + "/" + SafeFileName(maker) + "/" + SafeFileName(product) + ".ini";
}

std::string CProfile::DataFolderFor(LPCTSTR maker, LPCTSTR product)
{
    const std::string sub = SafeFileName(maker) + "/" + SafeFileName(product);
    return XdgBaseFolder("XDG_DATA_HOME", ".local/share", sub.c_str());
}

CProfile::CProfile(std::string path) : m_path(std::move(path)) { }

CProfile::~CProfile() { Flush(); }

void CProfile::LoadOnce()
{
    // m_loaded is set before loading, so a failed load is not retried and m_readable stays false
    // for the object's life.
    if (m_loaded)
        return;
    m_loaded = true;
    m_readable = m_file.Load(m_path) != CIniFile::LoadResult::failed;
}

BOOL CProfile::IsWritable()
{
    std::lock_guard guard(m_lock);
    LoadOnce();
    return m_readable;
}

BOOL CProfile::IsDamaged()
{
    std::lock_guard guard(m_lock);
    LoadOnce();
    return m_readable && m_file.SkippedLines() > 0;
}

void CProfile::HoldWrites(BOOL hold)
{
    std::lock_guard guard(m_lock);
    // Any non-zero BOOL counts as holding.
    m_held = hold != FALSE;
}

BOOL CProfile::IsHeld()
{
    std::lock_guard guard(m_lock);
    return m_held;
}

bool CProfile::FindValue(LPCTSTR section, LPCTSTR entry, CString& value)
{
    std::lock_guard guard(m_lock);
    LoadOnce();
    // The file holds names in their escaped form, so the lookup escapes them first; the stored
    // value is unescaped only when it is found.
    const std::string* stored = m_file.Find(Escape(section, true), Escape(entry, true));
    if (stored != nullptr)
        value = Unescape(*stored);
    return stored != nullptr;
}

UINT CProfile::GetProfileInt(LPCTSTR section, LPCTSTR entry, int defaultValue)
{
    CString text;
    if (!FindValue(section, entry, text))
        return static_cast<UINT>(defaultValue);
    const char* start = text.GetString();
    char* end = nullptr;
    // Base 10; leading blanks and a sign are accepted, and trailing text is ignored ("12abc" reads
    // as 12).
    long long value = std::strtoll(start, &end, 10);
    // The range covers both signed and unsigned 32-bit values: "-1" reads back as 0xFFFFFFFF. No
    // digits, or a value out of range (an overflow included), gives the default.
    if (end == start || value < INT32_MIN || value > UINT32_MAX)
        return static_cast<UINT>(defaultValue);
    return static_cast<UINT>(value);
}

CString CProfile::GetProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR defaultValue)
{
    CString value;
    return FindValue(section, entry, value) ? value : CString(defaultValue);
}

BOOL CProfile::GetProfileBinary(LPCTSTR section, LPCTSTR entry, LPBYTE* data, UINT* bytes)
{
    if (data == nullptr || bytes == nullptr)
        return FALSE;
    *data = nullptr;
    *bytes = 0;
    CString text;
    // An odd length would leave half a byte, so "0A1" fails.
    if (!FindValue(section, entry, text) || text.GetLength() % 2 != 0)
        return FALSE;
    const std::string& hex = text.Bytes();
    std::string decoded;
    // Each pair of digits gives one byte: "0aFF" gives {0x0A, 0xFF}. One bad digit fails the whole
    // value, leaving *data NULL and *bytes 0.
    for (size_t i = 0; i < hex.size(); i += 2) {
        int high = HexDigit(hex[i]);
        int low = HexDigit(hex[i + 1]);
        if (high < 0 || low < 0)
            return FALSE;
        decoded += static_cast<char>(high * 16 + low);
    }
    // An empty value succeeds with *data NULL and *bytes 0.
    if (!decoded.empty()) {
        *data = new BYTE[decoded.size()];
        std::memcpy(*data, decoded.data(), decoded.size());
    }
    *bytes = static_cast<UINT>(decoded.size());
    return TRUE;
}

BOOL CProfile::WriteProfileInt(LPCTSTR section, LPCTSTR entry, int value)
{
    // The longest 32-bit int, "-2147483648", needs 12 bytes with its terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return WriteProfileString(section, entry, text);
}

BOOL CProfile::WriteProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR value)
{
    if (section == nullptr)
        return FALSE;
    std::lock_guard guard(m_lock);
    LoadOnce();
    // Writes are refused when the existing file could not be read, so that saving can't replace
    // it, and while writes are held.
    if (!m_readable || m_held)
        return FALSE;
    std::string name = Escape(section, true);
    // An unchanged value touches nothing, but outside a batch Commit still runs, so a change an
    // earlier save missed gets another try and the result says whether anything is still pending.
    if (!Changes(name, entry, value))
        return m_batchDepth > 0 || Commit();
    if (entry == nullptr)
        m_file.RemoveSection(name);
    else if (value == nullptr)
        m_file.RemoveKey(name, Escape(entry, true));
    else
        m_file.Set(name, Escape(entry, true), Escape(value, false));
    m_dirty = true;
    // Inside a batch this returns TRUE and the save waits for the outermost batch to end.
    return m_batchDepth > 0 || Commit();
}

// A value the file already holds leaves the file alone: lists such as the recent files are
// written whole at every change, mostly as they were.
bool CProfile::Changes(const std::string& section, LPCTSTR entry, LPCTSTR value) const
{
    // Removing a section always counts as a change, even when the section is absent.
    if (entry == nullptr)
        return true;
    const std::string* stored = m_file.Find(section, Escape(entry, true));
    // The comparison uses escaped text, as the file stores it; removing an entry that isn't there
    // is no change.
    return value == nullptr ? stored != nullptr : stored == nullptr || *stored != Escape(value, false);
}

BOOL CProfile::WriteProfileBinary(LPCTSTR section, LPCTSTR entry, const BYTE* data, UINT bytes)
{
    // NULL data is allowed only with zero bytes, which writes an empty value; each byte becomes
    // two uppercase digits, so {0x0A, 0xFF} becomes "0AFF".
    if (data == nullptr && bytes != 0)
        return FALSE;
    std::string hex;
    for (UINT i = 0; i < bytes; ++i) {
        hex += kHex[data[i] >> 4];
        hex += kHex[data[i] & 15];
    }
    return WriteProfileString(section, entry, hex.c_str());
}

BOOL CProfile::Flush()
{
    std::lock_guard guard(m_lock);
    return Commit();
}

BOOL CProfile::Commit()
{
    // The caller holds m_lock; with nothing pending the disk is not touched.
    if (!m_dirty)
        return TRUE;
    MakeFolderFor(m_path);
    // A failed save leaves m_dirty set so that the next Commit retries.
    if (!m_file.Save(m_path))
        return FALSE;
    m_dirty = false;
    return TRUE;
}

CProfileBatch::CProfileBatch(CProfile& profile) : m_profile(profile)
{
    std::lock_guard guard(m_profile.m_lock);
    // Batches nest; the depth is counted under the profile's lock.
    ++m_profile.m_batchDepth;
}

CProfileBatch::~CProfileBatch()
{
    std::lock_guard guard(m_profile.m_lock);
    // Only the outermost batch saves; its result is dropped, and a failed save stays pending for
    // Flush or the destructor.
    if (--m_profile.m_batchDepth == 0)
        m_profile.Commit();
}
