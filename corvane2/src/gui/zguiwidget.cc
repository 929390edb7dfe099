/*
 * The base of the GUI widgets: it keeps the rectangle, visibility, enabled state, command strings,
 * brushes and tooltip, and passes input, frame and focus calls down the tree of children. Commands
 * and events may release the widget that issued them, so PutEvent and RunCommandString report
 * whether it still exists, and callers stop when it does not. Children are visited through
 * zGuiChildWalk. Rectangles are relative to the parent and are turned into screen space by adding
 * up the ancestors' corners. SaveCmds writes the state as script commands that rebuild the widget
 * when replayed.
 */
#include "gui/zguiwidget.h"

#include "gui/zguichildwalk.h"
#include "gui/zguiserver.h"
#include "gui/zguiwindow.h"
#include "input/zinputserver.h"
#include "kernel/zassert.h"
#include "kernel/zcmd.h"
#include "kernel/zmodule.h"
#include "kernel/ztimeserver.h"
#include "script/zpersistserver.h"

void zguiwidget_initcmds(zClass* cl);
// The commands named here are registered in zguiwidget_cmds.cc.
z_implement_class(zguiwidget, zGuiWidget, "zroot", zguiwidget_initcmds)

namespace
{
// two left clicks closer than this (GUI time) make a double click
constexpr double DoubleClickTime = 0.2;

void PutString(zPersistServer* ps, zRoot* obj, uint32_t fourcc, const zString& s)
{
    // GetCmd and PutCmd form a pair: arguments are filled in between, and PutCmd hands the
    // finished command back to the persist server.
    zCmd* cmd = ps->GetCmd(obj, fourcc);
    cmd->In()->SetS(s.Get());
    ps->PutCmd(cmd);
}

void PutNone(zPersistServer* ps, zRoot* obj, uint32_t fourcc)
{
    ps->PutCmd(ps->GetCmd(obj, fourcc));
}
}

//------------------------------------------------------------------------------
zGuiWidget::zGuiWidget() :
    lastButtonDownTime(0.0),
    hoverStart(0.0),
    eventHandler(nullptr),
    shown(true),
    enabled(true),
    stickyMouse(false),
    hasFocus(false),
    background(false),
    hovering(false),
    rect(vector2(0.0f, 0.0f), vector2(1.0f, 1.0f)),
    minSize(0.0f, 0.0f),
    maxSize(1.0f, 1.0f),
    blinking(false),
    blinkStarted(0.0),
    blinkDuration(0.0),
    blinkRate(1.0)
{
}

zGuiWidget::~zGuiWidget()
{
}

bool zGuiWidget::IsWidget(const zRoot* obj)
{
    // A dynamic_cast of a null pointer gives null, so a null object simply answers false.
    return nullptr != dynamic_cast<const zGuiWidget*>(obj);
}

bool zGuiWidget::IsWindow(const zRoot* obj)
{
    return nullptr != dynamic_cast<const zGuiWindow*>(obj);
}

//------------------------------------------------------------------------------
bool zGuiWidget::PutEvent(int type)
{
    // The reference turns invalid if a handler releases the widget. On a false result the caller
    // must not touch a member again, since this is already gone.
    const zRef<zGuiWidget> self(this);
    zGuiServer::Instance()->PutEvent(zGuiEvent(this, type));
    return self.isvalid();
}

bool zGuiWidget::RunCommandString(const zString& cmd)
{
    if (cmd.IsEmpty())
    {
        // Nothing was run, so the widget is surely still there and the caller may go on.
        return true;
    }
    const zRef<zGuiWidget> self(this);
    zGuiServer::Instance()->RunCommand(this, cmd);
    return self.isvalid();
}

//------------------------------------------------------------------------------
bool zGuiWidget::IsEnabled()
{
    return this->enabled;
}

bool zGuiWidget::Render()
{
    // A hidden widget hides its whole subtree, because the children are reached from here alone.
    if (!this->shown)
    {
        return false;
    }
    // drawing runs no handlers; the walk costs little and keeps every loop alike
    zGuiChildWalk walk(this);
    while (zGuiWidget* c = walk.Next())
    {
        c->Render();
    }
    return true;
}

bool zGuiWidget::OnMouseMoved(const vector2& mousePos)
{
    if (!this->shown)
    {
        return false;
    }
    zGuiChildWalk walk(this);
    while (zGuiWidget* c = walk.Next())
    {
        // Disabled children are skipped here and in the input handlers below, together with
        // everything beneath them.
        if (c->IsEnabled())
        {
            c->OnMouseMoved(mousePos);
        }
    }
    return true;
}

bool zGuiWidget::OnButtonDown(const vector2& mousePos)
{
    if (!this->shown)
    {
        return false;
    }
    // front-most child first; the first that takes it ends the search
    bool handled = false;
    // Children are drawn first to last, so the last one lies on top and is asked first.
    zGuiChildWalk walk(this, zGuiChildWalk::LastToFirst);
    while (zGuiWidget* c = walk.Next())
    {
        if (c->IsEnabled() && c->OnButtonDown(mousePos))
        {
            handled = true;
            break;
        }
    }
    // A child's handler may have released this widget, so the walk is asked before Inside touches
    // a member. The widget's own event and command run even when a child took the click.
    if (!walk.ParentAlive() || !this->Inside(mousePos))
    {
        return handled;
    }
    if (!this->PutEvent(zGuiEvent::ButtonDown) || !this->RunCommandString(this->buttonDownCommand))
    {
        return handled;
    }
    const double t = zGuiServer::Instance()->GetTime();
    const double dt = t - this->lastButtonDownTime;
    // taken before the double click's handlers run, which may release this widget
    this->lastButtonDownTime = t;
    // Clicks at 5.00 and 5.15 make a double click, and a third at 5.30 makes another, since the
    // time is stamped on each press. Two presses at the same GUI time, as with a stopped clock, do
    // not count.
    if (dt > 0.0 && dt < DoubleClickTime)
    {
        this->OnDoubleClick(mousePos);
    }
    // Reports whether a child took the click; the widget's own hit is not included, so a plain
    // widget without children returns false.
    return handled;
}

bool zGuiWidget::OnButtonUp(const vector2& mousePos)
{
    // There is no Inside test, so a widget pressed earlier also hears of a release that happens
    // away from it. The result is false in every case, and a release does not stop at the first
    // child.
    if (!this->shown || !this->PutEvent(zGuiEvent::ButtonUp))
    {
        return false;
    }
    zGuiChildWalk walk(this);
    while (zGuiWidget* c = walk.Next())
    {
        if (c->IsEnabled())
        {
            c->OnButtonUp(mousePos);
        }
    }
    return false;
}

bool zGuiWidget::OnRButtonDown(const vector2& mousePos)
{
    bool any = false;
    if (!this->shown || !this->PutEvent(zGuiEvent::RButtonDown))
    {
        return any;
    }
    zGuiChildWalk walk(this);
    while (zGuiWidget* c = walk.Next())
    {
        // Unlike a left press, the walk goes on after a child has taken it, so the other enabled
        // children see the press too.
        if (c->IsEnabled() && c->OnRButtonDown(mousePos))
        {
            any = true;
        }
    }
    return any;
}

bool zGuiWidget::OnRButtonUp(const vector2& mousePos)
{
    if (!this->shown || !this->PutEvent(zGuiEvent::RButtonUp))
    {
        return false;
    }
    zGuiChildWalk walk(this);
    while (zGuiWidget* c = walk.Next())
    {
        if (c->IsEnabled())
        {
            c->OnRButtonUp(mousePos);
        }
    }
    return false;
}

void zGuiWidget::OnDoubleClick(const vector2&)
{
    if (this->shown)
    {
        this->PutEvent(zGuiEvent::DoubleClick);
    }
}

void zGuiWidget::OnChar(unsigned char chr)
{
    // Focus is not checked here: characters go to each enabled child, and a class that wants them
    // only while focused has to test hasFocus itself.
    if (!this->shown || !this->PutEvent(zGuiEvent::Char))
    {
        return;
    }
    zGuiChildWalk walk(this);
    while (zGuiWidget* c = walk.Next())
    {
        if (c->IsEnabled())
        {
            c->OnChar(chr);
        }
    }
}

bool zGuiWidget::OnKeyDown(int key)
{
    bool any = false;
    if (!this->shown || !this->PutEvent(zGuiEvent::KeyDown))
    {
        return any;
    }
    zGuiChildWalk walk(this);
    while (zGuiWidget* c = walk.Next())
    {
        // Children after the first taker still get the key; the result tells whether at least one
        // of them used it.
        if (c->IsEnabled() && c->OnKeyDown(key))
        {
            any = true;
        }
    }
    return any;
}

void zGuiWidget::OnKeyUp(int key)
{
    if (!this->shown || !this->PutEvent(zGuiEvent::KeyUp))
    {
        return;
    }
    zGuiChildWalk walk(this);
    while (zGuiWidget* c = walk.Next())
    {
        if (c->IsEnabled())
        {
            c->OnKeyUp(key);
        }
    }
}

void zGuiWidget::OnShow()
{
    // The command runs before the event, and either may release the widget, in which case the
    // children are not told. The shown flag is not tested, because Show sets it after this call.
    if (!this->RunCommandString(this->showCommand) || !this->PutEvent(zGuiEvent::Show))
    {
        return;
    }
    zGuiChildWalk walk(this);
    while (zGuiWidget* c = walk.Next())
    {
        // A child that was hidden on its own stays hidden when its parent is shown again.
        if (c->IsShown())
        {
            c->OnShow();
        }
    }
}

void zGuiWidget::OnHide()
{
    // Runs while shown is still true, as Hide clears the flag afterwards.
    if (!this->RunCommandString(this->hideCommand))
    {
        return;
    }
    zGuiChildWalk walk(this);
    while (zGuiWidget* c = walk.Next())
    {
        if (c->IsShown())
        {
            c->OnHide();
        }
    }
}

void zGuiWidget::OnFrame()
{
    if (!this->shown)
    {
        return;
    }
    zGuiServer* gui = zGuiServer::Instance();
    // the tooltip timer runs on real time, so a paused GUI clock still shows tooltips
    if (this->Inside(gui->GetMousePos()) && !this->tooltip.IsEmpty())
    {
        const double now = zTimeServer::Instance()->GetTime();
        if (!this->hovering)
        {
            // The first frame over the widget starts the timer. With a delay of 0.5 and entry at
            // 10.0, the tooltip is requested on each frame later than 10.5, until the mouse
            // leaves.
            this->hoverStart = now;
            this->hovering = true;
        }
        else if (this->hoverStart + gui->GetToolTipDelay() < now)
        {
            gui->ShowToolTip(this->tooltip.Get(), vector4(0.0f, 0.0f, 0.0f, 1.0f));
        }
    }
    else
    {
        this->hovering = false;
    }
    // A duration of zero or less blinks until it is switched off. Started at 30.0 with duration
    // 2.0, blinking ends on the first frame at or after 32.0.
    if (this->blinking && this->blinkDuration > 0.0 && this->blinkStarted + this->blinkDuration <= gui->GetTime())
    {
        this->SetBlinking(false, 0.0);
    }
    if (!this->RunCommandString(this->frameCommand))
    {
        return;
    }
    zGuiChildWalk walk(this);
    while (zGuiWidget* c = walk.Next())
    {
        // Hidden and disabled children are called as well; the base version returns at once when
        // hidden.
        c->OnFrame();
    }
}

void zGuiWidget::OnAction()
{
    // a command that closed the widget's window (or released the widget) ends the action:
    // there is no widget left to post "Action" from
    if (this->RunCommandString(this->command))
    {
        this->PutEvent(zGuiEvent::Action);
    }
}

void zGuiWidget::OnEnable()
{
    this->PutEvent(zGuiEvent::Enabled);
}

void zGuiWidget::OnDisable()
{
    this->PutEvent(zGuiEvent::Disabled);
}

void zGuiWidget::SetRect(const rectangle& r)
{
    this->rect = r;
}

void zGuiWidget::OnEvent(const zGuiEvent& event)
{
    // A handler is optional; without one the event is dropped here.
    if (this->eventHandler)
    {
        this->eventHandler->HandleEvent(event);
    }
}

void zGuiWidget::OnObtainFocus()
{
    // Focus spreads to the whole subtree, including hidden and disabled children, so their flags
    // agree with this one.
    this->hasFocus = true;
    zGuiChildWalk walk(this);
    while (zGuiWidget* c = walk.Next())
    {
        c->OnObtainFocus();
    }
}

void zGuiWidget::OnLoseFocus()
{
    this->hasFocus = false;
    zGuiChildWalk walk(this);
    while (zGuiWidget* c = walk.Next())
    {
        c->OnLoseFocus();
    }
}

int zGuiWidget::GetWheelTurn()
{
    if (!this->Inside(zGuiServer::Instance()->GetMousePos()))
    {
        return 0;
    }
    const zInputServer* input = zInputServer::Instance();
    // ScrollUp is tested first, so it wins if both are reported in the same frame.
    if (input->GetButton("ScrollUp"))
    {
        return 1;
    }
    return input->GetButton("ScrollDown") ? -1 : 0;
}

bool zGuiWidget::Inside(const vector2& mousePos)
{
    // A background widget is not hit by the mouse, so it gets no click command, tooltip or wheel
    // turn of its own; its children are still tested for themselves.
    if (this->background || !this->shown)
    {
        return false;
    }
    const rectangle r = this->GetScreenSpaceRect();
    // The edges count as inside, so two widgets that share an edge are both hit on it.
    return r.lo.x <= mousePos.x && mousePos.x <= r.hi.x && r.lo.y <= mousePos.y && mousePos.y <= r.hi.y;
}

rectangle zGuiWidget::RectToScreenSpace(const rectangle& r)
{
    rectangle out = r;
    // The rectangle is relative to this widget, so its own corner is added too. With corners of
    // (0.1, 0.05) here and (0.2, 0.1) in the parent, a point at (0, 0) becomes (0.3, 0.15). The
    // walk ends at the first ancestor that is not a widget.
    for (zRoot* obj = this; obj && IsWidget(obj); obj = obj->GetParent())
    {
        const vector2& offset = static_cast<zGuiWidget*>(obj)->rect.lo;
        out.lo += offset;
        out.hi += offset;
    }
    return out;
}

rectangle zGuiWidget::GetScreenSpaceRect()
{
    rectangle out = this->rect;
    // Starts at the parent, because rect is already given in the parent's space; starting at this
    // would add the own corner twice.
    for (zRoot* obj = this->GetParent(); obj && IsWidget(obj); obj = obj->GetParent())
    {
        const vector2& offset = static_cast<zGuiWidget*>(obj)->rect.lo;
        out.lo += offset;
        out.hi += offset;
    }
    return out;
}

//------------------------------------------------------------------------------
void zGuiWidget::Show()
{
    // the show command may release the widget
    const zRef<zGuiWidget> self(this);
    // Handlers run while the flag still has its old value, and the flag is written only if the
    // widget survived them.
    this->OnShow();
    if (self.isvalid())
    {
        this->shown = true;
    }
}

void zGuiWidget::Hide()
{
    const zRef<zGuiWidget> self(this);
    this->OnHide();
    if (self.isvalid())
    {
        this->shown = false;
    }
}

void zGuiWidget::Enable()
{
    // The flag is set before the event goes out, so a handler sees the new state. Nothing is
    // touched afterwards, so no check for release is needed.
    this->enabled = true;
    this->OnEnable();
}

void zGuiWidget::Disable()
{
    this->enabled = false;
    this->OnDisable();
}

void zGuiWidget::SetCommand(const char* cmd)
{
    // Null is a caller's error; clear a command with an empty string, which RunCommandString
    // treats as nothing to do.
    z_assert(cmd);
    this->command = cmd;
}

void zGuiWidget::SetShowCommand(const char* cmd)
{
    z_assert(cmd);
    this->showCommand = cmd;
}

void zGuiWidget::SetHideCommand(const char* cmd)
{
    z_assert(cmd);
    this->hideCommand = cmd;
}

void zGuiWidget::SetFrameCommand(const char* cmd)
{
    z_assert(cmd);
    this->frameCommand = cmd;
}

void zGuiWidget::SetButtonDownCommand(const char* cmd)
{
    z_assert(cmd);
    this->buttonDownCommand = cmd;
}

void zGuiWidget::SetTooltip(const char* text)
{
    z_assert(text);
    this->tooltip = text;
}

void zGuiWidget::SetBlinking(bool on, double duration)
{
    this->blinking = on;
    // Uses GUI time because OnFrame compares against the same clock; mixing in the time server
    // here would break the duration.
    this->blinkStarted = zGuiServer::Instance()->GetTime();
    this->blinkDuration = duration;
}

const char* zGuiWidget::GetDefaultBrush() const
{
    // An unset brush is reported as null rather than as an empty name.
    return this->defaultBrush.IsEmpty() ? nullptr : this->defaultBrush.GetName();
}

const char* zGuiWidget::GetPressedBrush() const
{
    return this->pressedBrush.IsEmpty() ? nullptr : this->pressedBrush.GetName();
}

const char* zGuiWidget::GetHighlightBrush() const
{
    return this->highlightBrush.IsEmpty() ? nullptr : this->highlightBrush.GetName();
}

const char* zGuiWidget::GetDisabledBrush() const
{
    return this->disabledBrush.IsEmpty() ? nullptr : this->disabledBrush.GetName();
}

zGuiWindow* zGuiWidget::GetOwnerWindow()
{
    // The search begins with the widget itself, so a window is its own owner. Null means there is
    // no window above it.
    for (zRoot* obj = this; obj; obj = obj->GetParent())
    {
        if (zGuiWindow* w = dynamic_cast<zGuiWindow*>(obj))
        {
            return w;
        }
    }
    return nullptr;
}

//------------------------------------------------------------------------------
bool zGuiWidget::SaveCmds(zPersistServer* ps)
{
    if (!zRoot::SaveCmds(ps))
    {
        return false;
    }
    if (!this->shown)
    {
        // Visible and enabled are the constructor's defaults, so just the departures from them are
        // written. This comes before the command strings, so a replay in order hides the widget
        // before its hide command is set.
        PutNone(ps, this, FourCC("HIDE"));
    }
    if (!this->IsEnabled())
    {
        PutNone(ps, this, FourCC("DISB"));
    }
    // The codes must match the setters registered in zguiwidget_cmds.cc, since a replay finds the
    // command by its code.
    const struct
    {
        uint32_t fourcc;
        const zString* str;
    } strings[] = {
        {FourCC("STCM"), &this->command},     {FourCC("SSHC"), &this->showCommand},       {FourCC("SHDC"), &this->hideCommand},
        {FourCC("SFRC"), &this->frameCommand}, {FourCC("SBDC"), &this->buttonDownCommand}, {FourCC("STTP"), &this->tooltip},
    };
    for (const auto& s : strings)
    {
        if (!s.str->IsEmpty())
        {
            PutString(ps, this, s.fourcc, *s.str);
        }
    }
    if (this->blinking)
    {
        // The argument order, flag then duration, is the one n_setblinking reads. The start time
        // is not stored, so a replayed blink runs for its full duration again.
        zCmd* cmd = ps->GetCmd(this, FourCC("SBLK"));
        cmd->In()->SetB(true);
        cmd->In()->SetF(float(this->blinkDuration));
        ps->PutCmd(cmd);
        cmd = ps->GetCmd(this, FourCC("SBLR"));
        cmd->In()->SetF(float(this->blinkRate));
        ps->PutCmd(cmd);
    }
    const struct
    {
        uint32_t fourcc;
        const zGuiBrush* brush;
    } brushes[] = {
        {FourCC("SDFB"), &this->defaultBrush},
        {FourCC("SPRB"), &this->pressedBrush},
        {FourCC("SHLB"), &this->highlightBrush},
        {FourCC("SDSB"), &this->disabledBrush},
    };
    for (const auto& b : brushes)
    {
        if (!b.brush->IsEmpty())
        {
            PutString(ps, this, b.fourcc, zString(b.brush->GetName()));
        }
    }
    // Written even for the default rectangle, in the order left, right, top, bottom that n_setrect
    // reads.
    zCmd* cmd = ps->GetCmd(this, FourCC("STPS"));
    cmd->In()->SetF(this->rect.lo.x);
    cmd->In()->SetF(this->rect.hi.x);
    cmd->In()->SetF(this->rect.lo.y);
    cmd->In()->SetF(this->rect.hi.y);
    ps->PutCmd(cmd);
    return true;
}
