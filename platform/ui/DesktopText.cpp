/*
 * Converts text both ways through the name conversions, changing only the line ends around them;
 * names go through UTF-8 with no line ends changed.
 */
#include "platform/ui/DesktopText.h"

#include "platform/core/String.h"

QString DesktopText(std::string_view codePage) { return DesktopName(codePage).replace("\r\n", "\n"); }

std::string CodePageText(const QString& desktop)
{
    QString crlf = desktop;
    // Folding CR LF to LF first keeps an existing CR LF from becoming CR CR LF.
    crlf.replace("\r\n", "\n").replace("\n", "\r\n");
    return CodePageName(crlf);
}

QString DesktopName(std::string_view codePage) { return QString::fromUtf8(ToUtf8(codePage)); }

std::string CodePageName(const QString& desktop)
{
    const CString name = CStringFromUtf8(desktop.toUtf8().toStdString());
    return std::string(name.GetString(), static_cast<size_t>(name.GetLength()));
}
