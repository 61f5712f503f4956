// An owner-drawn button that shows one of two bitmaps and flips between them on every click
// (the pin of the Properties dialogs). AutoLoad names its pictures: the up bitmap shows while
// the state is clear, the down bitmap while it is set.
#pragma once

#include "platform/ui/BitmapButton.h"

class CTwoStateButton : public CBitmapButton {
public:
    CBitmap& StatePicture(BOOL set) { return set ? m_bitmapSel : m_bitmap; }
    BOOL GetTwoState() const { return m_state; }
    void SetTwoState(BOOL state);

    void DrawItem(LPDRAWITEMSTRUCT dis) override;

protected:
    // The owner hears the click as well.
    BOOL OnClicked();

    BOOL m_state = FALSE;

    DECLARE_MESSAGE_MAP()
};
