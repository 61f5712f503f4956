/*
 * Supplies the default shell services, which answer with the key, the default, FALSE or an empty
 * string when no shell is installed. It also holds the free parsers for dates and durations and
 * the file-name helper. GetShellServices returns whatever SetShellServices last installed, else
 * the built-in default. The class's parse and file-name methods only forward to the free
 * functions.
 */
#include "objects/ShellServices.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {
CShellServices g_defaultServices;
CShellServices* g_services = &g_defaultServices;
}

CString CShellServices::GetLanguageText(const CString& key) const
{
    return key;
}

BOOL CShellServices::HasMainWnd() const
{
    return FALSE;
}

LRESULT CShellServices::SendToMainWnd(UINT, WPARAM, LPARAM) const
{
    return 0;
}

BOOL CShellServices::IsMainWndMdiFrame() const
{
    return FALSE;
}

int CShellServices::GetSettingInt(LPCTSTR, int defaultValue) const
{
    return defaultValue;
}

namespace {

// Digits beyond any field's range saturate instead of overflowing.
void AppendDigit(int& number, char digit)
{
    // Once the number exceeds 99999999, later digits are ignored. "1234567890" stays 123456789,
    // which then fails the range checks, and the largest value 999999999 still fits in an int.
    number = number > 99999999 ? number : number * 10 + (digit - '0');
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool DateFieldsValid(const int f[6])
{
    // The rows are day, month, year, hour, minute and second. Missing fields are 0, so text with
    // fewer than three numbers fails on day, month or year, while missing time parts are fine.
    static constexpr int limits[6][2] = {{1, 31}, {1, 12}, {1800, 9999}, {0, 23}, {0, 59}, {0, 59}};
    for (int i = 0; i < 6; ++i)
        if (f[i] < limits[i][0] || f[i] > limits[i][1])
            return false;
    return true;
}

} // namespace

BOOL ParseDateTime(LPCTSTR text, COleDateTime& result)
{
    int fields[6] = {};
    int filled = 0;
    int number = 0;
    bool pending = false;
    // A field is stored only when digits were seen, so "1..2" yields two fields, not three.
    auto store = [&] {
        if (pending && filled < 6)
            fields[filled++] = number;
        number = 0;
        pending = false;
    };
    for (LPCTSTR p = text; *p; ++p) {
        if (IsDigit(*p)) {
            AppendDigit(number, *p);
            pending = true;
        } else if (*p == ' ' || *p == '.' || *p == ':') {
            store();
        } else {
            return FALSE;
        }
    }
    store();
    if (!DateFieldsValid(fields))
        return FALSE;
    COleDateTime parsed;
    // SetDateTime takes year, month and day in that order, the reverse of the fields.
    parsed.SetDateTime(fields[2], fields[1], fields[0], fields[3], fields[4], fields[5]);
    // "31.2.2020" passes every range check but is refused here.
    if (parsed.GetStatus() != COleDateTime::valid)
        return FALSE; // a day its month does not have
    result = parsed;
    return TRUE;
}

BOOL ParseDateTimeSpan(LPCTSTR text, COleDateTimeSpan& result)
{
    static constexpr char units[] = "dhms";
    int values[4] = {};
    int number = 0;
    int unitsRead = 0;
    for (LPCTSTR p = text; *p && unitsRead < 4; ++p) {
        char c = static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
        // A "+" is skipped only as the very first character; anywhere else it is an unknown unit
        // and fails.
        if (c == ' ' || (c == '+' && p == text))
            continue;
        if (IsDigit(c)) {
            AppendDigit(number, c);
            continue;
        }
        const char* unit = std::strchr(units, c);
        if (!unit)
            return FALSE;
        // A repeated unit overwrites the earlier one ("1d 2d" is 2 days). Digits after the last
        // unit are dropped ("3d 5" is 3 days), and anything after the fourth unit is not read.
        values[unit - units] = number;
        number = 0;
        ++unitsRead;
    }
    // Text with no unit at all, such as "" or "12", fails.
    if (unitsRead == 0)
        return FALSE;
    result.SetDateTimeSpan(values[0], values[1], values[2], values[3]);
    return TRUE;
}

BOOL CShellServices::ParseDateTimeSpan(LPCTSTR text) const
{
    COleDateTimeSpan span;
    return ::ParseDateTimeSpan(text, span);
}

BOOL CShellServices::ParseDateTime(LPCTSTR text) const
{
    COleDateTime when;
    return ::ParseDateTime(text, when);
}

CString CShellServices::GetLowerFileName(LPCTSTR path) const
{
    return ::GetLowerFileName(path);
}

int FindLastPathSeparator(const CString& path)
{
    // The larger of the two positions is whichever separator comes later; it is -1 when neither
    // occurs.
    const int slash = std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
    // A colon counts only when the path has no slash: in "C:file.txt" the name is "file.txt".
    return slash >= 0 ? slash : path.ReverseFind(':');
}

CString GetLowerFileName(const CString& path)
{
    const int cut = FindLastPathSeparator(path);
    CString name = cut >= 0 ? path.Mid(cut + 1) : path;
    name.MakeLower();
    return name;
}

CString CShellServices::GetAutoSaveFolder() const
{
    return CString();
}

CShellServices& GetShellServices()
{
    return *g_services;
}

void SetShellServices(CShellServices* services)
{
    // A null argument puts the built-in default back.
    g_services = services ? services : &g_defaultServices;
}
