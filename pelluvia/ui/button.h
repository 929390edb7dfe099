#pragma once
//------------------------------------------------------------------------------
//  UI::Button: a label that reacts to the left mouse button and posts its
//  event ("ysGuiEvent") when clicked: pressed over it and released over it.
//
//  It shows one of four states, each a child node of its node that may be
//  missing: "normal", "pressed" (pressed with the mouse over it),
//  "mouseover" and "disabled", which overrides the others. While pressed it
//  holds the focus, so the UI keeps mouse and keyboard until the release;
//  a release anywhere gives the focus up and leaves it unpressed.
//
//  Blink toggles the enabled flag every half second for a while and leaves
//  it as it then stands.
//------------------------------------------------------------------------------
#include "kernel/zref.h"
#include "scene/ztransformnode.h"
#include "ui/label.h"
#include "util/zfixedarray.h"

namespace UI
{
class Button : public Label
{
    FOUNDATION_DECLARE_CLASS(Button);

public:
    enum VisualState
    {
        Normal = 0,
        Pressed,
        MouseOver,
        Disabled,
        NumVisualStates,
    };

    Button();

    // the label, the event name (required) and the state nodes
    void OnCreate(Element* parent) override;
    // forgets the state nodes, then the control's destruction
    void OnDestroy() override;
    // the control's frame, then the blinking
    void OnFrame() override;
    // only the node of the state shown is active
    void OnRender() override;
    bool OnMouseMove(const vector2& pos) override;
    // lit when reachable and over it, as a move there would light it
    void UpdateMouseOver(const vector2& pos, bool reachable) override;
    bool OnLeftButtonDown(const vector2& pos) override;
    bool OnLeftButtonPressed(const vector2& pos) override;
    bool OnLeftButtonUp(const vector2& pos) override;
    // the control's values, the event and each state's texture; fatal for no button
    void CopyValuesTo(Element* target) override;

    // toggles the enabled flag every half second for duration seconds of GUI time
    void Blink(double duration);
    bool IsBlinking() const;
    void SetEvent(const zString& e);
    const zString& GetEvent() const;
    void SetMouseOver(bool b);
    bool IsMouseOver() const;
    void SetPressed(bool b);
    bool IsPressed() const;
    // the clicks the button has had, counted on: an owner that looks once a frame finds a
    // press and release that fell between two of its frames
    int GetNumClicks() const;
    // the node of a state, null when the button has none
    zTransformNode* GetStateNode(int state) const;

    // "Normal", "Pressed", "MouseOver", "Disabled"
    static const char* StateToString(int index);

protected:
    // every state node inactive, then the one of state (when it exists) active
    void ShowState(int state);
    // the state the button shows by its flags
    int CurrentVisualState() const;
    // a mouse at the position lights the button: shown, enabled and over it
    bool LitAt(const vector2& pos);

    zString event;
    bool mouseOver;
    bool pressed;
    int numClicks;
    bool blinking;
    double nextToggle;
    double blinkEnd;
    zFixedArray<zRef<zTransformNode>> stateNodes;
};

//------------------------------------------------------------------------------
inline bool Button::IsBlinking() const
{
    return this->blinking;
}

inline void Button::SetEvent(const zString& e)
{
    this->event = e;
}

inline const zString& Button::GetEvent() const
{
    return this->event;
}

inline void Button::SetMouseOver(bool b)
{
    this->mouseOver = b;
}

inline bool Button::IsMouseOver() const
{
    return this->mouseOver;
}

inline void Button::SetPressed(bool b)
{
    this->pressed = b;
}

inline bool Button::IsPressed() const
{
    return this->pressed;
}

inline int Button::GetNumClicks() const
{
    return this->numClicks;
}
}
FOUNDATION_REGISTER_CLASS(UI::Button);
