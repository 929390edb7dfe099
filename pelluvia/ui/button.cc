/*
 * Draws a clickable label and turns mouse presses and releases into posted events. The mouse
 * handlers and the blinking keep their results in flags; each OnRender reads these through
 * CurrentVisualState and has ShowState activate the matching node, so a flag changed by a setter
 * shows at the next render. A click needs OnLeftButtonDown and then OnLeftButtonUp inside the
 * button, joined by the pressed flag.
 */
#include "ui/button.h"

#include "scene/zabstractshadernode.h"
#include "ui/server.h"

FOUNDATION_IMPLEMENT_CLASS(UI::Button, "UI::Button", UI::Label);

namespace UI
{
namespace
{
// Both tables are indexed by VisualState, so their order has to follow the enum; the lower-case
// one holds the child node names OnCreate searches for.
const char* const StateNames[Button::NumVisualStates] = {"Normal", "Pressed", "MouseOver", "Disabled"};
const char* const StateNodeNames[Button::NumVisualStates] = {"normal", "pressed", "mouseover", "disabled"};
}

//------------------------------------------------------------------------------
Button::Button() :
    mouseOver(false),
    pressed(false),
    numClicks(0),
    blinking(false),
    nextToggle(0.0),
    blinkEnd(0.0),
    stateNodes(NumVisualStates)
{
    z_assert(0 != this->abstractShaderNodeClass);
}

//------------------------------------------------------------------------------
const char* Button::StateToString(int index)
{
    z_assert(index < NumVisualStates);
    return StateNames[index];
}

//------------------------------------------------------------------------------
zTransformNode* Button::GetStateNode(int state) const
{
    z_assert(state < NumVisualStates);
    return this->stateNodes[state].get_unsafe();
}

//------------------------------------------------------------------------------
void Button::OnCreate(Element* parentElement)
{
    Label::OnCreate(parentElement);
    zTransformNode* node = this->gfxNode.get();
    this->event = node->GetStringAttr("ysGuiEvent");
    for (int i = 0; i < NumVisualStates; i++)
    {
        zRoot* child = node->Find(StateNodeNames[i]);
        // A child of another class is treated like a missing one: its reference stays empty, and
        // ShowState and CopyValuesTo pass over it.
        this->stateNodes[i].set(this->NodeIsA(child, this->transformNodeClass) ? static_cast<zTransformNode*>(child)
                                                                                : 0);
    }
}

//------------------------------------------------------------------------------
void Button::OnDestroy()
{
    this->GiveUpFocusWithin();
    for (int i = 0; i < NumVisualStates; i++)
    {
        this->stateNodes[i].set(0);
    }
    Control::OnDestroy();
}

//------------------------------------------------------------------------------
//  A long frame may pass more than one toggle: each is made, so the flag
//  ends as if every frame had been short.
//------------------------------------------------------------------------------
void Button::OnFrame()
{
    Control::OnFrame();
    if (!this->blinking)
    {
        return;
    }
    const double now = Server::Instance()->GetTime();
    if (this->blinkEnd > now)
    {
        const double remaining = this->blinkEnd - now;
        // nextToggle counts in seconds left, not in clock time. After Blink(2.0), a first frame
        // with 0.9 seconds left passes the marks 2.0, 1.5 and 1.0: three toggles leave the flag
        // false and nextToggle at 0.5.
        while (remaining < this->nextToggle)
        {
            this->nextToggle -= 0.5;
            this->enabled = !this->enabled;
        }
    }
    else
    {
        this->blinking = false;
        this->blinkEnd = 0.0;
    }
}

//------------------------------------------------------------------------------
void Button::Blink(double duration)
{
    // The first mark equals the whole duration, so the flag first flips as soon as the clock has
    // moved on. A call during a blink starts the count afresh.
    this->nextToggle = duration;
    this->blinkEnd = Server::Instance()->GetTime() + duration;
    this->blinking = true;
    this->enabled = true;
}

//------------------------------------------------------------------------------
int Button::CurrentVisualState() const
{
    if (!this->IsEnabled())
    {
        return Disabled;
    }
    // Dragging off a held button shows Normal and dragging back shows Pressed again, because the
    // flag survives the mouse leaving.
    if (this->pressed && this->mouseOver)
    {
        return Pressed;
    }
    return this->mouseOver ? MouseOver : Normal;
}

//------------------------------------------------------------------------------
void Button::ShowState(int state)
{
    // Clearing all nodes first keeps at most one active; with -1 none is activated, which is how
    // OnRender hides an invisible button.
    for (int i = 0; i < NumVisualStates; i++)
    {
        if (this->stateNodes[i].isvalid())
        {
            this->stateNodes[i]->SetActive(false);
        }
    }
    if (state >= 0)
    {
        z_assert(state < NumVisualStates);
        if (this->stateNodes[state].isvalid())
        {
            this->stateNodes[state]->SetActive(true);
        }
    }
}

//------------------------------------------------------------------------------
void Button::OnRender()
{
    Element::OnRender();
    this->ShowState(this->IsVisible() ? this->CurrentVisualState() : -1);
}

//------------------------------------------------------------------------------
bool Button::LitAt(const vector2& pos)
{
    return this->IsVisible() && this->IsEnabled() && this->Inside(pos);
}

bool Button::OnMouseMove(const vector2& pos)
{
    this->mouseOver = this->LitAt(pos);
    return false;
}

void Button::UpdateMouseOver(const vector2& pos, bool reachable)
{
    // An unreachable button goes dark even with the mouse inside its area.
    this->mouseOver = reachable && this->LitAt(pos);
    Label::UpdateMouseOver(pos, reachable);
}

//------------------------------------------------------------------------------
bool Button::OnLeftButtonDown(const vector2& pos)
{
    if (!this->IsVisible() || !this->IsEnabled())
    {
        return false;
    }
    if (!this->Inside(pos))
    {
        // A press elsewhere clears a flag left set, for example by SetPressed, so a later release
        // here is no click.
        this->pressed = false;
        return false;
    }
    this->SetFocus(true);
    this->pressed = true;
    return true;
}

//------------------------------------------------------------------------------
//  The event's handler may close the window and so destroy this button:
//  held until the flags are reset.
//------------------------------------------------------------------------------
bool Button::OnLeftButtonUp(const vector2& pos)
{
    Ptr<Button> keep(this);
    bool result = false;
    // Worked out before the flag is cleared on the next line. A release without an earlier press
    // here, or on a button disabled meanwhile, posts nothing.
    const bool click = this->IsVisible() && this->IsEnabled() && this->Inside(pos) && this->pressed;
    this->pressed = false;
    if (this->HasFocus())
    {
        this->SetFocus(false);
    }
    if (click)
    {
        // Counted before the event goes out, so a handler already reads the new number.
        this->numClicks++;
        this->PutEvent(this->event);
        result = true;
    }
    return result;
}

//------------------------------------------------------------------------------
bool Button::OnLeftButtonPressed(const vector2& pos)
{
    if (this->IsVisible() && this->IsEnabled() && this->Inside(pos))
    {
        // The suffix goes on a copy, leaving the event itself intact: "ok" posts "ok_pressed".
        zString name(this->event);
        name.Append("_pressed");
        this->PutEvent(name);
        return true;
    }
    return false;
}

//------------------------------------------------------------------------------
void Button::CopyValuesTo(Element* target)
{
    Control::CopyValuesTo(target);
    z_assert(target->IsA(Button::RTTI));
    Button* other = static_cast<Button*>(target);
    other->event = this->event;
    for (int i = 0; i < NumVisualStates; i++)
    {
        zTransformNode* from = this->stateNodes[i].get_unsafe();
        zTransformNode* to = other->stateNodes[i].get_unsafe();
        if (!from || !to)
        {
            continue;
        }
        zAbstractShaderNode* source = this->FindFirstShaderNode(from);
        // A missing shader node or texture gives an empty name, which the assertion below makes
        // fatal: a state node present in both buttons must have a DiffMap0 texture in the source.
        const zString texName = (source && source->GetTexture(zShaderState::DiffMap0))
                                    ? zString(source->GetTexture(zShaderState::DiffMap0))
                                    : zString();
        z_assert2(texName.IsValid() && !texName.IsEmpty(), "Texture of Button not found!");
        other->SetTextureBelow(to, texName.Get());
    }
}
}
