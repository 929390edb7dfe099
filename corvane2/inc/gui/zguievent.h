#pragma once
//------------------------------------------------------------------------------
//  zGuiEvent: what happened to a widget, posted to the GUI server, which hands
//  it to every registered listener. The widget reference empties itself when
//  the widget dies while the event exists.
//
//  zGuiEventHandler: an owner outside the GUI derives from it and hangs it on
//  a widget; the widget forwards the events that reach its OnEvent. The
//  widget does not own it.
//------------------------------------------------------------------------------
#include "kernel/zref.h"

class zGuiWidget;

class zGuiEvent
{
public:
    // the script names in the order of their codes; 0 stands for any other name
    enum Type
    {
        InvalidType = 0,
        ButtonDown,
        ButtonUp,
        RButtonDown,
        RButtonUp,
        DoubleClick,
        Char,
        KeyDown,
        KeyUp,
        Show,
        Action,
        Enabled,
        Disabled,
        SliderChanged,
        SelectionChanged,
        SelectionDblClicked,
        DialogCancel,
        DialogOk,
        WheelUp,
        WheelDown,
        MenuEntrySelected,
        DragBoxStarted,
        DragBoxFinished,
        DragBoxCancelled,
        DragBoxUpdated,

        NumTypes,
    };

    zGuiEvent(zGuiWidget* widget, int type);

    // null once the widget is gone
    zGuiWidget* GetWidget() const;
    int GetType() const { return this->type; }

    // the code of a name: exact and case-sensitive, 0 when the name is not one of ours
    static int StringToType(const char* name);
    // the script name of a code, null for 0 and codes out of range
    static const char* TypeToString(int type);

private:
    zRef<zGuiWidget> widget;
    int type;
};

class zGuiEventHandler
{
public:
    virtual ~zGuiEventHandler() = default;
    virtual void HandleEvent(const zGuiEvent& event);
};
