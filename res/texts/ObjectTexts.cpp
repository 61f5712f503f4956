#include "res/texts/ObjectTexts.h"

#include "platform/core/StringTable.h"

namespace {

struct ObjectText {
    UINT id;
    const char* text;
};

constexpr ObjectText kObjectTexts[] = {
    // The title a new worksheet's frame starts with.
    {26633, "Untitled"},
    // The type names of the kinds; most share the ids of their insert tools.
    {60473, "Inserts Border object in worksheet\nBorder"},
    {60451, "Insert a labelled frame\nFrame"},
    {60448, "Inserts Text object in worksheet\nText"},
    {60471, "Inserts Ellipse object in worksheet\nEllipse"},
    {60478, "Inserts Arc object in worksheet\nArc"},
    {60462, "Inserts Bitmap object in worksheet\nBitmap"},
    {60480, "Marks an object with Hilite\nHilite"},
    {33808, "Inserts generic graphic object\nGeneric Graphic"},
    {60450, "Inserts Line object in worksheet\nLine"},
    {60472, "Inserts Polyline object in worksheet\nPolyline"},
    {60481, "Inserts Connector object\nConnector"},
    {34052, "Sticky Note\nSticky Note"},
    {34060, "Sound Note\nSound Note"},
    {37701, "RTF Note\nRTF Note"},
    {60463, "Inserts Ole Object in worksheet\nOle Object"},
    // The type name of objects whose kind names none of its own.
    {60446, "Object\nObject"},
    {27455, "<Layer>"},
    {27456, "<Standard>"},
    {27479, "<Standard Noticelayer>"},
    // The font of new text objects, and the fixed-width one.
    {26645, "-11,0,0,0,400,0,0,0,0,1,2,1,34,MS Sans Serif"},
    {26646, "-12,0,0,0,400,0,0,0,0,3,2,1,49,Courier New"},
    {27370, "An unsupported scripting operation was attempted."},
    {27007, "Snap/Unsnap"},
    {26682, "OLE In-Place"},
    // What the embedded object's property row shows.
    {27022, "<WARN: No Cancel or Apply>"},
};

} // namespace

void RegisterObjectTexts()
{
    for (const ObjectText& text : kObjectTexts)
        RegisterStringResource(text.id, text.text);
}
