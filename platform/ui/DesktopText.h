// Text between the program's code page with CR LF line ends and the desktop's UTF-8 with LF,
// as it crosses the clipboard.
#pragma once

#include <QString>

#include <string>
#include <string_view>

QString DesktopText(std::string_view codePage);
std::string CodePageText(const QString& desktop);
// A file's name crosses as it is: its bytes are no lines to turn.
QString DesktopName(std::string_view codePage);
std::string CodePageName(const QString& desktop);
