/*
 * Turns polled mouse state into messages for the property's own entity. Each begin-frame step
 * reads the buttons and wheel and calls a virtual operation for what it finds; the operation
 * creates one message and hands it straight to the entity, so handlers run inside the step. Both
 * left-button paths end in SendMoveGoto, which takes the target from the environment query manager
 * and records the time that spaces out the repeats. The base's step comes last, and only while the
 * property is still active.
 */
#include "properties/pointnclickinputproperty.h"

#include "game/entity.h"
#include "game/inputtimesource.h"
#include "input2/inputevent.h"
#include "input2/inputserver.h"
#include "kernel/zassert.h"
#include "managers/envquerymanager.h"
#include "message/cameradistance.h"
#include "message/cameraorbit.h"
#include "message/movegoto.h"
#include "message/movestop.h"

FOUNDATION_IMPLEMENT_CLASS(Properties::PointNClickInputProperty, "Properties::PointNClickInputProperty",
                           Properties::InputProperty);

namespace Properties
{
const double PointNClickInputProperty::MoveInterval = 0.25;

//------------------------------------------------------------------------------
PointNClickInputProperty::PointNClickInputProperty() :
    lastMoveTime(0.0)
{
}

//------------------------------------------------------------------------------
void PointNClickInputProperty::SetupCallbacks()
{
    // One registration serves both classes, because OnBeginFrame calls the base's step itself.
    this->GetEntity()->RegisterPropertyCallback(this, Game::Property::BeginFrame);
}

//------------------------------------------------------------------------------
//  A handler may end the entity's life (a move that reaches a trigger): the
//  steps after each call run only while the property is still active.
//------------------------------------------------------------------------------
void PointNClickInputProperty::OnBeginFrame()
{
    // Holds a reference for the whole step, so the entity object outlives a handler that removes
    // it while this function is still running.
    Ptr<Game::Entity> keep = this->GetEntity();
    if (this->IsInputFocusEntity() && Input2::InputServer::HasInstance())
    {
        Input2::InputServer* input = Input2::InputServer::Instance();
        Ptr<Input2::Mouse> mouse = input->GetMouse();
        if (mouse.isvalid())
        {
            // The else keeps the press and the hold apart: the frame of the press sends at once
            // through OnLeftButtonDown and never also takes the timed path.
            if (mouse->ButtonDown(Input2::InputEvent::LeftButton))
            {
                this->OnLeftButtonDown();
            }
            else if (mouse->ButtonPressed(Input2::InputEvent::LeftButton))
            {
                this->OnLeftButtonHeld();
            }
            if (this->IsActive() && mouse->ButtonPressed(Input2::InputEvent::MiddleButton))
            {
                this->OnMiddleButtonHeld();
            }
            if (this->IsActive() && mouse->ButtonDown(Input2::InputEvent::RightButton))
            {
                // Capture begins before the stop message goes out, so it does not depend on what
                // the handler does to the entity.
                mouse->BeginCapture();
                this->OnRightButtonDown();
            }
            // Unlike its neighbours this has no IsActive test: the release must end the capture
            // even when an earlier handler in this step deactivated the property.
            if (mouse->ButtonUp(Input2::InputEvent::RightButton))
            {
                mouse->EndCapture();
            }
            if (this->IsActive() && mouse->WheelForward())
            {
                this->OnWheelForward();
            }
            if (this->IsActive() && mouse->WheelBackward())
            {
                this->OnWheelBackward();
            }
        }
    }
    if (this->IsActive())
    {
        InputProperty::OnBeginFrame();
    }
}

//------------------------------------------------------------------------------
void PointNClickInputProperty::OnLeftButtonDown()
{
    // No interval test here, so quick separate clicks each send a move; the time stored by
    // SendMoveGoto then delays the first repeat of a hold.
    this->SendMoveGoto();
}

//------------------------------------------------------------------------------
void PointNClickInputProperty::OnLeftButtonHeld()
{
    const double now = Game::InputTimeSource::Instance()->GetTime();
    // With a move sent at 10.0, a held frame at 10.25 gives exactly 0.25 and sends nothing; one at
    // 10.3 sends and restarts the interval.
    if ((now - this->lastMoveTime) > MoveInterval)
    {
        this->SendMoveGoto();
    }
}

//------------------------------------------------------------------------------
void PointNClickInputProperty::OnRightButtonDown()
{
    Ptr<Message::MoveStop> moveStop = Message::MoveStop::Create();
    this->GetEntity()->HandleMessage(moveStop);
}

//------------------------------------------------------------------------------
void PointNClickInputProperty::OnMiddleButtonHeld()
{
    // The mouse is used without a test, so a caller must have checked that the server and its
    // mouse exist, as OnBeginFrame does. The movement goes out unscaled; a receiver such as
    // SimpleCameraProperty applies its own speed.
    const vector2& movement = Input2::InputServer::Instance()->GetMouse()->GetMovement();
    Ptr<Message::CameraOrbit> orbit = Message::CameraOrbit::Create();
    orbit->SetHorizontalRotation(movement.x);
    orbit->SetVerticalRotation(movement.y);
    this->GetEntity()->HandleMessage(orbit);
}

//------------------------------------------------------------------------------
void PointNClickInputProperty::OnWheelForward()
{
    Ptr<Message::CameraDistance> distance = Message::CameraDistance::Create();
    // A relative step, not a distance: the sign gives the direction.
    distance->SetRelativeDistanceChange(-1.0f);
    this->GetEntity()->HandleMessage(distance);
}

//------------------------------------------------------------------------------
void PointNClickInputProperty::OnWheelBackward()
{
    Ptr<Message::CameraDistance> distance = Message::CameraDistance::Create();
    distance->SetRelativeDistanceChange(1.0f);
    this->GetEntity()->HandleMessage(distance);
}

//------------------------------------------------------------------------------
//  The time is taken before the message goes: a handler may remove the entity.
//------------------------------------------------------------------------------
void PointNClickInputProperty::SendMoveGoto()
{
    // The manager is used untested, so it must exist whenever a left-button operation runs.
    Managers::EnvQueryManager* envQuery = Managers::EnvQueryManager::Instance();
    if (!envQuery->HasMouseIntersection())
    {
        return;
    }
    this->lastMoveTime = Game::InputTimeSource::Instance()->GetTime();
    Ptr<Message::MoveGoto> moveGoto = Message::MoveGoto::Create();
    moveGoto->SetPosition(envQuery->GetMousePos3d());
    this->GetEntity()->HandleMessage(moveGoto);
}
}
