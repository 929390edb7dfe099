/*
 * Supplies the default behaviour of an input receiver: the notifications keep two flags up to
 * date, the remaining hooks do nothing, and events pass through. Attach and remove calls must
 * alternate, which the asserts enforce.
 */
#include "input2/inputhandler.h"

FOUNDATION_IMPLEMENT_CLASS(Input2::InputHandler, "Input2::InputHandler", Foundation::RefCounted);

namespace Input2
{
//------------------------------------------------------------------------------
InputHandler::InputHandler() :
    isAttached(false),
    hasCapture(false)
{
}

//------------------------------------------------------------------------------
InputHandler::~InputHandler()
{
    // An override of OnRemove has to call this class's version, or the flag stays set and this
    // assert fires.
    z_assert(!this->IsAttached());
}

//------------------------------------------------------------------------------
void InputHandler::BeginCapture()
{
}

//------------------------------------------------------------------------------
void InputHandler::EndCapture()
{
}

//------------------------------------------------------------------------------
void InputHandler::OnAttach()
{
    z_assert(!this->IsAttached());
    this->isAttached = true;
}

//------------------------------------------------------------------------------
void InputHandler::OnRemove()
{
    z_assert(this->IsAttached());
    this->isAttached = false;
}

//------------------------------------------------------------------------------
void InputHandler::OnBeginFrame()
{
}

//------------------------------------------------------------------------------
void InputHandler::OnEndFrame()
{
}

//------------------------------------------------------------------------------
void InputHandler::OnObtainCapture()
{
    // Mouse and keyboard captures both arrive through this call, so the flag does not tell which
    // device is held.
    this->hasCapture = true;
}

//------------------------------------------------------------------------------
void InputHandler::OnReleaseCapture()
{
    this->hasCapture = false;
}

//------------------------------------------------------------------------------
bool InputHandler::OnEvent(const InputEvent&)
{
    // True keeps the server's loop going, so a handler that does not override this hides nothing
    // from those behind it.
    return true;
}
}
