/*
 * Adds a colour list to Qt's font dialog, placed under the Strikeout and Underline check boxes and
 * tinting the sample text with the selected colour. Each entry stores its COLORREF as uint item
 * data. That lets Chosen read the colour back, and lets Add match the starting colour against the
 * sixteen named ones. Add locates the effects box by the dialog's widget layout, not by object
 * names, so it must run after the dialog has built its children. It returns null when there is no
 * such box or it has no box layout.
 */
#include "platform/ui/FontColourChoice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>

namespace {

// One list entry: the shown name and the colour stored as that entry's data.
struct NamedColour {
    const char* name;
    COLORREF colour;
};

constexpr NamedColour kColours[] = {
    {"Black", RGB(0, 0, 0)},         {"Maroon", RGB(128, 0, 0)},     {"Green", RGB(0, 128, 0)},
    {"Olive", RGB(128, 128, 0)},     {"Navy", RGB(0, 0, 128)},       {"Purple", RGB(128, 0, 128)},
    {"Teal", RGB(0, 128, 128)},      {"Gray", RGB(128, 128, 128)},   {"Silver", RGB(192, 192, 192)},
    {"Red", RGB(255, 0, 0)},         {"Lime", RGB(0, 255, 0)},       {"Yellow", RGB(255, 255, 0)},
    {"Blue", RGB(0, 0, 255)},        {"Fuchsia", RGB(255, 0, 255)},  {"Aqua", RGB(0, 255, 255)},
    {"White", RGB(255, 255, 255)}};

// COLORREF holds red, green and blue in its low three bytes; the macros split them out for Qt.
QColor qtColour(COLORREF colour) { return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour)); }

void addEntry(QComboBox& list, const char* name, COLORREF colour)
{
    // A 16 by 12 swatch filled with the colour becomes the entry's icon. The data is stored as
    // uint so that findData in Add compares the same type.
    QPixmap swatch(16, 12);
    swatch.fill(qtColour(colour));
    list.addItem(QIcon(swatch), QString::fromLatin1(name), QVariant::fromValue(static_cast<uint>(colour)));
}

// Qt's dialog keeps Strikeout and Underline in a box of their own.
QGroupBox* effectsOf(QFontDialog& dialog)
{
    // Any check box found is taken as one of the effects; its parent counts only if it is a group
    // box.
    const auto* box = dialog.findChild<QCheckBox*>();
    return box ? qobject_cast<QGroupBox*>(box->parentWidget()) : nullptr;
}

// The line that shows the sample text: the one in a box of its own.
QLineEdit* sampleOf(QFontDialog& dialog)
{
    // The first line edit whose parent is a group box wins; other line edits of the dialog are
    // skipped.
    for (QLineEdit* line : dialog.findChildren<QLineEdit*>())
        if (qobject_cast<QGroupBox*>(line->parentWidget()))
            return line;
    return nullptr;
}

void showInSample(QFontDialog& dialog, COLORREF colour)
{
    QLineEdit* sample = sampleOf(dialog);
    if (!sample)
        return;
    // Only the Text role changes, so the sample keeps its other colours.
    QPalette palette = sample->palette();
    palette.setColor(QPalette::Text, qtColour(colour));
    sample->setPalette(palette);
}

} // namespace

namespace FontColourChoice {

QComboBox* Add(QFontDialog& dialog, COLORREF start)
{
    QGroupBox* effects = effectsOf(dialog);
    auto* column = effects ? qobject_cast<QBoxLayout*>(effects->layout()) : nullptr;
    if (!column)
        return nullptr;
    auto* list = new QComboBox(effects);
    for (const NamedColour& named : kColours)
        addEntry(*list, named.name, named.colour);
    // E.g. RGB(255, 0, 0) finds Red at index 9; any unmatched value is appended as Custom and
    // selected as the last entry.
    const int known = list->findData(QVariant::fromValue(static_cast<uint>(start)));
    if (known < 0)
        addEntry(*list, "Custom", start);
    list->setCurrentIndex(known < 0 ? list->count() - 1 : known);
    auto* label = new QLabel(QStringLiteral("&Color:"), effects);
    label->setBuddy(list);
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(list, 1);
    column->addLayout(row);
    QObject::connect(list, &QComboBox::currentIndexChanged, &dialog,
                     [&dialog, list] { showInSample(dialog, Chosen(*list)); });
    // The starting index was set before the connection existed, so the sample is coloured here
    // once by hand.
    showInSample(dialog, start);
    return list;
}

// With no current entry the invalid data converts to 0, which is black.
COLORREF Chosen(const QComboBox& list) { return static_cast<COLORREF>(list.currentData().toUInt()); }

void HideEffects(QFontDialog& dialog)
{
    if (QGroupBox* effects = effectsOf(dialog))
        effects->hide();
}

} // namespace FontColourChoice
