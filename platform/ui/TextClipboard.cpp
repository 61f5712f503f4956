/*
 * Clipboard text goes through the desktop's clipboard when a QGuiApplication runs, passed through
 * CodePageText and DesktopText; otherwise a static string in this process holds it.
 */
#include "platform/ui/TextClipboard.h"

#include "platform/ui/DesktopText.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

QClipboard* desktopClipboard()
{
    // A plain QCoreApplication has no clipboard, and neither does a process with no application
    // yet; both give null here.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

std::string& localText()
{
    static std::string text;
    return text;
}

} // namespace

std::string GetClipboardText()
{
    QClipboard* clipboard = desktopClipboard();
    return clipboard ? CodePageText(clipboard->text()) : localText();
}

void SetClipboardText(const std::string& text)
{
    if (QClipboard* clipboard = desktopClipboard())
        clipboard->setText(DesktopText(text));
    else
        localText() = text;
}
