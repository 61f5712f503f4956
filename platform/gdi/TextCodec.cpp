/*
 * Converts code page 1252 bytes to Qt characters, one byte to one UTF-16 unit.
 */
#include "platform/gdi/TextCodec.h"

#include "platform/core/CodePage.h"

#include <cstring>

namespace gdi {

QChar FromAnsi(unsigned char c)
{
    return QChar(char16_t(UnicodeFrom1252(c)));
}

QString FromAnsi(const char* text, int count)
{
    if (!text)
        return QString();
    // A negative count means a terminated string.
    if (count < 0)
        count = int(std::strlen(text));
    QString s(count, Qt::Uninitialized);
    QChar* out = s.data();
    for (int i = 0; i < count; ++i)
        out[i] = FromAnsi(static_cast<unsigned char>(text[i]));
    return s;
}

}  // namespace gdi
