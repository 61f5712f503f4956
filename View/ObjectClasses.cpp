/*
 * Gives a page view its default insert-tool table: each entry pairs a command id with a function
 * that returns the object class that command creates, and RegisterObjectClasses hands every pair
 * to the view through SetToolClass, in table order.
 */
#include "View/ObjectClasses.h"

#include "View/HyperRunView.h"
#include "objects/kinds/ArcOb.h"
#include "objects/kinds/BitmapOb.h"
#include "objects/kinds/BorderOb.h"
#include "objects/kinds/CircleOb.h"
#include "objects/kinds/ConnectOb.h"
#include "objects/kinds/HiliteOb.h"
#include "objects/kinds/LineOb.h"
#include "objects/kinds/PolyLineOb.h"
#include "objects/kinds/RectOb.h"
#include "objects/kinds/TextOb.h"

namespace {

struct ToolClass {
    UINT commandId;
    CRuntimeClass* (*runtimeClass)();
};

// Each entry stores a function, called only while registering, that returns the class. The command
// ids 60450 and 60472 both create CLineOb.
#define TOOL_CLASS(id, object) {id, [] { return RUNTIME_CLASS(object); }}
constexpr ToolClass kToolClasses[] = {
    TOOL_CLASS(60481, CConnectOb), TOOL_CLASS(60450, CLineOb),    TOOL_CLASS(60472, CLineOb),
    TOOL_CLASS(60479, CPolyLineOb), TOOL_CLASS(60473, CBorderOb), TOOL_CLASS(60478, CArcOb),
    TOOL_CLASS(60471, CCircleOb),  TOOL_CLASS(60451, CRectOb),    TOOL_CLASS(60448, CTextOb),
    TOOL_CLASS(60462, CBitmapOb),  TOOL_CLASS(60480, CHiliteOb),
};
#undef TOOL_CLASS

} // namespace

void RegisterObjectClasses(CHyperRunView* view)
{
    for (const ToolClass& entry : kToolClasses)
        view->SetToolClass(entry.commandId, entry.runtimeClass());
}
