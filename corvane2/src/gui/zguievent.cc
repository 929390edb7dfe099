/*
 * Carries a GUI event as a widget and a type code, and translates the codes to names and back.
 * Both directions use one table whose index is the code, so a new type needs its name at the
 * matching place.
 */
#include "gui/zguievent.h"

#include <cstring>

#include "gui/zguiwidget.h"

namespace
{
// index = code; 0 has no name
const char* const EventTypeNames[zGuiEvent::NumTypes] = {
    nullptr,           "ButtonDown",       "ButtonUp",        "RButtonDown",         "RButtonUp",
    "DoubleClick",     "Char",             "KeyDown",         "KeyUp",               "Show",
    "Action",          "Enabled",          "Disabled",        "SliderChanged",       "SelectionChanged",
    "SelectionDblClicked", "DialogCancel", "DialogOk",        "WheelUp",             "WheelDown",
    "MenuEntrySelected", "DragBoxStarted", "DragBoxFinished", "DragBoxCancelled",    "DragBoxUpdated",
};
}

//------------------------------------------------------------------------------
zGuiEvent::zGuiEvent(zGuiWidget* w, int t) :
    type(t)
{
    // Held through a reference and not a bare pointer, as the widget may be released while the
    // event is still being handled.
    this->widget.set(w);
}

zGuiWidget* zGuiEvent::GetWidget() const
{
    return this->widget.get_unsafe();
}

int zGuiEvent::StringToType(const char* name)
{
    if (!name)
    {
        return InvalidType;
    }
    // Starts at 1 because entry 0 is a null pointer, which strcmp must not get.
    for (int i = 1; i < NumTypes; i++)
    {
        // Upper and lower case count: "ButtonUp" gives 2, "buttonup" gives InvalidType.
        if (0 == std::strcmp(name, EventTypeNames[i]))
        {
            return i;
        }
    }
    return InvalidType;
}

const char* zGuiEvent::TypeToString(int t)
{
    return (t > 0 && t < NumTypes) ? EventTypeNames[t] : nullptr;
}

//------------------------------------------------------------------------------
void zGuiEventHandler::HandleEvent(const zGuiEvent&)
{
}
