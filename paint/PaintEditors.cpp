/*
 * Runs the paint editors as modal dialogs: each function hands the caller's pictures to the
 * editor's paint control, runs the dialog, and on OK copies the edited result back;
 * InstallPaintEditors registers the bitmap runner through SetBitmapEditor.
 */
#include "paint/PaintEditors.h"

#include "controls/EditBitmapDlg.h"
#include "imaging/Dib.h"
#include "paint/PntBitmapEditDlg.h"
#include "paint/PntIconEditDlg.h"

BOOL RunBitmapEditor(CDib& picture, COLORREF& transparent, CWnd* parent)
{
    CPntBitmapEditDlg editor(parent);
    CPntCtrl& ctrl = editor.GetPaintCtrl();
    // An empty picture is not handed over, so the dialog makes a new image when it starts.
    if (picture.GetSize() && !ctrl.SetImage(&picture))
        return FALSE;
    if (transparent != CPntCtrl::NoColour) {
        ctrl.SetTransparencyColour(transparent);
        ctrl.EnableTransparency(TRUE);
    }
    if (editor.DoModal() != IDOK)
        return FALSE;
    // The colour comes back only if transparency is still on, and otherwise the NoColour value.
    transparent = ctrl.IsTransparencyOn() ? ctrl.GetTransparencyColour() : CPntCtrl::NoColour;
    return ctrl.GetImage(&picture);
}

BOOL RunIconEditor(CDib& image, CDib& mask, CWnd* parent)
{
    CPntIconEditDlg editor(parent);
    // A mask of zero size goes in as null, and if SetIcon fails the dialog is never shown.
    if (!editor.SetIcon(&image, mask.GetSize() ? &mask : nullptr) || editor.DoModal() != IDOK)
        return FALSE;
    CPntCtrl& ctrl = editor.GetPaintCtrl();
    return ctrl.GetImage(&image) && ctrl.GetMask(&mask);
}

void InstallPaintEditors() { SetBitmapEditor(RunBitmapEditor); }
