// The colour list of a font dialog asked for effects: beside Strikeout and Underline, as the
// desktop's font dialog has it, the text colour comes in and the chosen one goes out.
#pragma once

#include "platform/core/Types.h"

class QComboBox;
class QFontDialog;

namespace FontColourChoice {

// Adds the labelled list to the dialog's effects, on `start`; a colour that is none of the named
// ones is offered as "Custom". The sample shows the colour chosen.
QComboBox* Add(QFontDialog& dialog, COLORREF start);
COLORREF Chosen(const QComboBox& list);
// The dialog shows no effects: what they would set is not taken.
void HideEffects(QFontDialog& dialog);

} // namespace FontColourChoice
