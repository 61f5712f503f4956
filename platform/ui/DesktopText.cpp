#include "platform/ui/DesktopText.h"

#include "platform/core/String.h"

QString DesktopText(std::string_view codePage)
{
    return QString::fromUtf8(ToUtf8(codePage)).replace("\r\n", "\n");
}

std::string CodePageText(const QString& desktop)
{
    QString crlf = desktop;
    crlf.replace("\r\n", "\n").replace("\n", "\r\n");
    const CString text = CStringFromUtf8(crlf.toUtf8().toStdString());
    return std::string(text.GetString(), static_cast<size_t>(text.GetLength()));
}
