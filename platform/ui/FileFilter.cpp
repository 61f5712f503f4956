/*
 * Converts file filters between three forms: a '|'-separated list of name and pattern pairs, a
 * block of null-terminated strings ending in an empty one, and Qt's ";;"-joined dialog filters.
 * Pairs turns the first into the second. Desktop, DesktopEntry and IndexOfDesktopEntry rebuild the
 * Qt entries from a pair block on every call, so an entry's 1-based index is its pair's position.
 * ForTemplates builds the '|' form from the application's document templates and ends it with
 * AllFiles.
 */
#include "platform/ui/FileFilter.h"

#include "platform/core/String.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/WinApp.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstring>

namespace {

// "*.html;*.htm" as the dialog's "*.html *.htm"; on Linux "*.*" would miss names without a dot.
QString desktopPatterns(const char* patterns)
{
    QStringList list = QString::fromLatin1(patterns).split(';', Qt::SkipEmptyParts);
    for (QString& pattern : list)
        pattern = pattern.trimmed() == "*.*" ? QString("*") : pattern.trimmed();
    return list.join(' ');
}

// "HTML Files (*.html;*.htm)" without its own list of patterns.
QString bareName(const char* name)
{
    QString text = QString::fromLatin1(name).trimmed();
    if (text.endsWith(')')) {
        qsizetype open = text.lastIndexOf('(');
        // open > 0 keeps a name that is only a parenthesised group, and a group with no '*' stays,
        // so "Text (plain)" is left whole.
        if (open > 0 && text.mid(open + 1).contains('*'))
            text = text.left(open).trimmed();
    }
    return text;
}

QStringList desktopEntries(const char* pairs)
{
    QStringList out;
    for (const char* p = pairs; p && *p;) {
        const char* patterns = p + strlen(p) + 1;
        // A name with no pattern string after it ends the list.
        if (!*patterns)
            break;
        out << bareName(p) + " (" + desktopPatterns(patterns) + ")";
        p = patterns + strlen(patterns) + 1;
    }
    return out;
}

} // namespace

namespace FileFilter {

std::string Pairs(LPCTSTR filter)
{
    std::string pairs = filter ? filter : "";
    // Trailing bars go first so no empty pairs follow: "Text|*.txt||" becomes "Text\0*.txt\0\0",
    // and an empty filter becomes a lone "\0".
    while (!pairs.empty() && pairs.back() == '|')
        pairs.pop_back();
    std::replace(pairs.begin(), pairs.end(), '|', '\0');
    if (!pairs.empty())
        pairs.push_back('\0');
    pairs.push_back('\0');
    return pairs;
}

QString Desktop(const char* pairs) { return desktopEntries(pairs).join(";;"); }

QString DesktopEntry(const char* pairs, DWORD index)
{
    const QStringList entries = desktopEntries(pairs);
    // Index 0 or one past the last entry gives an empty string.
    return index >= 1 && index <= static_cast<DWORD>(entries.size()) ? entries[static_cast<qsizetype>(index - 1)]
                                                                    : QString();
}

DWORD IndexOfDesktopEntry(const char* pairs, const QString& entry)
{
    // An entry not in the list gives indexOf -1, so the result is 0.
    return static_cast<DWORD>(desktopEntries(pairs).indexOf(entry) + 1);
}

std::string ForTemplates(const CWinApp& app, const CDocTemplate* only)
{
    std::string filter;
    for (POSITION pos = app.GetFirstDocTemplatePosition(); pos;) {
        const CDocTemplate* docTemplate = app.GetNextDocTemplate(pos);
        CString name, ext;
        if ((only && docTemplate != only) || !docTemplate->GetDocString(name, CDocTemplate::filterName) ||
            !docTemplate->GetDocString(ext, CDocTemplate::filterExt) || name.IsEmpty() || ext.IsEmpty())
            continue;
        // A '*' is put before the template's extension to make its pattern.
        filter += std::string(name.GetString()) + "|*" + ext.GetString() + "|";
    }
    return filter + AllFiles();
}

std::string AllFiles()
{
    CString name;
    // The built-in name stands in when the resource string fails to load or is empty.
    if (!name.LoadString(AFX_IDS_ALLFILTER) || name.IsEmpty())
        name = "All Files (*.*)";
    return std::string(name.GetString()) + "|*.*||";
}

} // namespace FileFilter
