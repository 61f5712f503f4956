// A colour picker of the paint tool bar: its face is the current colour under the button's
// picture, and a click on the face opens the colour table as the arrow does, so a first-time
// user finds the colours where the colour shows.
#pragma once

#include "controls/ColourPicker.h"

class CPntColourPicker : public CColourPicker {
public:
    CPntColourPicker() { m_swatchOverImage = TRUE; }

    void OnButtonClick() override;
};
