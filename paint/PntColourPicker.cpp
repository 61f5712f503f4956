#include "paint/PntColourPicker.h"

void CPntColourPicker::OnButtonClick()
{
    OpenPopup();
    // The arrow shows pressed while the table is open, as when the arrow opened it.
    m_dropped = GetPopup() != nullptr;
}
