#include "input/zinputmapping.h"

#include "input/zinputevent.h"
#include "input/zinputstate.h"
#include "kernel/zmemory.h"

//------------------------------------------------------------------------------
zInputMapping::zInputMapping() :
    zInputMapping(nullptr, nullptr, ModeNone)
{
}

zInputMapping::zInputMapping(const char* name, zInputEvent* templ, int mode) :
    zHashNode(name),
    event(templ),
    is(nullptr),
    command(nullptr),
    axisValue(0.0f),
    state_valid(false),
    flags(0),
    mode(mode),
    pending(0)
{
}

zInputMapping::~zInputMapping()
{
    this->ReleaseState();
    zMemFree(this->command);
    delete this->event;
}

//------------------------------------------------------------------------------
void zInputMapping::ReleaseState()
{
    if (this->is)
    {
        if (0 == this->is->RemRef())
        {
            // the tree object "/sys/share/input/states/<name>" stays
            this->is->Remove();
            delete this->is;
        }
        this->is = nullptr;
    }
}

void zInputMapping::SetState(zInputState* s)
{
    zMemFree(this->command);
    this->command = nullptr;
    if (this->is == s)
    {
        return;
    }
    if (this->is)
    {
        if (this->flags & Held)
        {
            this->pending |= ReleaseSeen;
        }
        this->ReleaseState();
    }
    z_assert(NULL == this->is);
    this->is = s;
    s->AddRef();
}

void zInputMapping::SetCommand(const char* cmd)
{
    zMemFree(this->command);
    this->command = StrDup(cmd);
    this->ReleaseState();
}

//------------------------------------------------------------------------------
bool zInputMapping::Matches(const zInputEvent* e) const
{
    if (!this->event || e->GetDeviceId() != this->event->GetDeviceId())
    {
        return false;
    }
    const int t = e->GetType();
    const int index = this->event->GetIndex();
    switch (this->event->GetType())
    {
        case zInputEvent::KeyDown:
        case zInputEvent::KeyUp:
            return (t == zInputEvent::KeyDown || t == zInputEvent::KeyUp) && e->GetIndex() == index;
        case zInputEvent::Char:
            return t == zInputEvent::Char && e->GetIndex() == index;
        case zInputEvent::MouseMove:
            return t == zInputEvent::MouseMove;
        case zInputEvent::AxisMove:
            return t == zInputEvent::AxisMove && e->GetIndex() == index;
        case zInputEvent::ButtonDown:
        case zInputEvent::ButtonUp:
            return (t == zInputEvent::ButtonDown || t == zInputEvent::ButtonUp) && e->GetIndex() == index;
        default:
            return false;
    }
}

void zInputMapping::BeginFrame()
{
    this->state_valid = false;
    if (this->is)
    {
        this->is->SetButton(false);
        this->is->SetSlider(0.0f);
    }
    this->flags &= Held;
}

void zInputMapping::Feed(const zInputEvent* e)
{
    if (e->IsConsumed() || !this->Matches(e))
    {
        return;
    }
    switch (e->GetType())
    {
        case zInputEvent::KeyDown:
        case zInputEvent::ButtonDown:
            this->pending |= PressSeen;
            break;
        case zInputEvent::KeyUp:
        case zInputEvent::ButtonUp:
            this->pending |= ReleaseSeen;
            break;
        case zInputEvent::MouseMove:
        case zInputEvent::AxisMove:
            this->axisValue = e->GetAxisValue();
            break;
        default:
            break;
    }
}

void zInputMapping::EndFrame()
{
    if ((this->pending & PressSeen) && !(this->flags & Held))
    {
        this->flags |= Held | WentDown;
    }
    if (this->pending & ReleaseSeen)
    {
        this->flags &= ~Held;
        this->flags |= WentUp;
    }
    this->pending &= ~(PressSeen | ReleaseSeen);
    this->state_valid = true;
}
