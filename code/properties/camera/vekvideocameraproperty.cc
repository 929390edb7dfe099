/*
 * Turns mouse drags, zoom buttons and an orbit message into the place of the one graphics camera.
 * All three inputs go through Turn and Zoom, which change only the orbit angle, the zoom attribute
 * and, without smoothing, the current distance; ComputeTransform builds the camera matrix from
 * these and the entity's position. OnRender runs the chain in a fixed order: read input, let the
 * distance follow the zoom, then write the matrix if this entity has the camera focus. A step
 * added later has to keep input ahead of the matrix, or the view lags a frame.
 */
#include "properties/camera/vekvideocameraproperty.h"

#include <cmath>

#include "attr/frameworkattributes.h"
#include "game/entity.h"
#include "game/systemtimesource.h"
#include "graphics/cameraentity.h"
#include "graphics/serverlink.h"
#include "input/zinputserver.h"
#include "input2/inputserver.h"
#include "input2/mouse.h"
#include "kernel/zlog.h"
#include "managers/focusmanager.h"
#include "managers/player/vekpcmanager.h"
#include "message/cameraorbit.h"

FOUNDATION_IMPLEMENT_CLASS(Properties::VekVideoCameraProperty, "Properties::VekVideoCameraProperty",
                           Properties::CameraProperty);

namespace Attr
{
const FloatAttributeDefinition CameraZoom("CameraZoom", ReadWrite, 0.0f);
const Vector3AttributeDefinition VekVideoCameraCenterOfInterest("VekVideoCameraCenterOfInterest", ReadOnly,
                                                                 vector3());
const Vector3AttributeDefinition VekVideoCameraDefaultUpVec("VekVideoCameraDefaultUpVec", ReadOnly, vector3());
}

namespace
{
// the eye's offset at the distance where the two slopes meet, and the slopes below and above it
const float KneeDistance = 0.3f;
const vector3 KneeOffset(2.0f, 2.0f, 5.0f);
// Multiplied by how far the distance lies below the knee, so the negative parts pull the eye
// inward while its height stays the same.
const vector3 NearSlope(-1.0f, 0.0f, -1.5f);
const vector3 FarSlope(0.0f, 6.0f, 1.0f);
// a mouse drag's turn and zoom per unit of screen moved
const float DragTurn = -1570.7964f;
const float DragZoom = 1000.0f;
// a zoom button's speed
const float ButtonZoom = 40.0f;

// Without the engine's input server a button counts as not pressed.
bool EngineButton(const char* name)
{
    const zInputServer* input = zInputServer::InstanceOrNull();
    return input && input->GetButton(name);
}
}

namespace Properties
{
//------------------------------------------------------------------------------
VekVideoCameraProperty::VekVideoCameraProperty() :
    orbitAngle(0.0f),
    currentDistance(0.0f),
    dragging(false),
    lastX(0.0f),
    lastY(0.0f)
{
}

VekVideoCameraProperty::~VekVideoCameraProperty()
{
}

//------------------------------------------------------------------------------
void VekVideoCameraProperty::SetupAcceptedMessages()
{
    this->RegisterMessage(Message::CameraOrbit::Id);
    CameraProperty::SetupAcceptedMessages();
}

void VekVideoCameraProperty::HandleMessage(Message::Msg* msg)
{
    if (0 == msg)
    {
        LogPrintf("Properties::VekVideoCameraProperty: a null message; dropped\n");
        return;
    }
    if (msg->CheckId(Message::CameraOrbit::Id))
    {
        const Message::CameraOrbit* orbit = static_cast<Message::CameraOrbit*>(msg);
        this->Turn(orbit->GetHorizontalRotation());
        this->Zoom(orbit->GetVerticalRotation(), false);
    }
}

void VekVideoCameraProperty::SetupDefaultAttributes()
{
    CameraProperty::SetupDefaultAttributes();
    Game::Entity* entity = this->GetEntity();
    entity->AddAttr(Attr::CameraZoom);
    entity->AddAttr(Attr::VekVideoCameraCenterOfInterest);
    entity->AddAttr(Attr::VekVideoCameraDefaultUpVec);
}

void VekVideoCameraProperty::OnActivate()
{
    CameraProperty::OnActivate();
    Game::Entity* entity = this->GetEntity();
    if (entity->HasAttr(Attr::CameraZoom))
    {
        entity->SetFloat(Attr::CameraZoom, StartZoom);
    }
    // Distance and zoom start on the same value, so FollowZoom has no gap to close from the
    // constructor's 0.
    this->currentDistance = StartZoom;
    if (Managers::VekPcManager::HasInstance())
    {
        Managers::VekPcManager::Instance()->SetCameraEntity(entity);
    }
    if (Managers::FocusManager::HasInstance())
    {
        Managers::FocusManager::Instance()->SetInputFocusEntity(entity);
        Managers::FocusManager::Instance()->SetCameraFocusEntity(entity);
    }
}

void VekVideoCameraProperty::OnObtainFocus()
{
    Game::Entity* entity = this->GetEntity();
    if (entity->HasAttr(Attr::CameraFocus))
    {
        entity->SetBool(Attr::CameraFocus, true);
    }
    Graphics::CameraEntity* camera = Graphics::ServerLink::GetCamera();
    if (camera)
    {
        // This is a local copy: the new ratio and planes reach the camera only through SetCamera
        // below.
        zCamera2 projection = camera->GetCamera();
        projection.SetAspectRatio(4.0f / 3.0f);
        projection.SetNearPlane(0.1f);
        projection.SetFarPlane(1000.0f);
        camera->SetCamera(projection);
    }
    if (Managers::VekPcManager::HasInstance())
    {
        Managers::VekPcManager::Instance()->SetCameraEntity(entity);
    }
    CameraProperty::OnObtainFocus();
}

//------------------------------------------------------------------------------
vector3 VekVideoCameraProperty::EyeOffset(float distance, float angle)
{
    vector3 offset = KneeOffset;
    // At distance -1 the eye is 1.3 below the knee: (2, 2, 5) + 1.3 * (-1, 0, -1.5) = (0.7, 2,
    // 3.05). At 2 it is 1.7 above: (2, 2, 5) + 1.7 * (0, 6, 1) = (2, 12.2, 6.7). Both slopes give
    // KneeOffset at 0.3, so the path has no jump there.
    if (distance <= KneeDistance)
    {
        offset += NearSlope * (KneeDistance - distance);
    }
    else
    {
        offset += FarSlope * (distance - KneeDistance);
    }
    matrix44 turn;
    turn.rotate_y(angle);
    return offset * turn;
}

float VekVideoCameraProperty::ClampZoom(float zoom)
{
    return (zoom < MinZoom) ? MinZoom : ((zoom > MaxZoom) ? MaxZoom : zoom);
}

float VekVideoCameraProperty::FrameTime()
{
    // A missing clock counts as a paused one; the 0 stops Turn, Zoom and FollowZoom alike.
    if (!Game::SystemTimeSource::HasInstance() || Game::SystemTimeSource::Instance()->IsPaused())
    {
        return 0.0f;
    }
    return float(Game::SystemTimeSource::Instance()->GetFrameTime());
}

float VekVideoCameraProperty::GetZoom() const
{
    // Without the attribute Zoom has nowhere to keep its result, so each call begins at StartZoom
    // again.
    const Game::Entity* entity = this->GetEntity();
    return entity->HasAttr(Attr::CameraZoom) ? entity->GetFloat(Attr::CameraZoom) : StartZoom;
}

void VekVideoCameraProperty::Turn(float x)
{
    // The angle is not brought back into one full circle; readers of GetOrbitAngle must expect
    // values beyond 2 pi.
    this->orbitAngle += FrameTime() * x / 1.5f;
}

//------------------------------------------------------------------------------
//  A frame without time (the clock paused) zooms nothing: without that, the
//  distance would still jump to the zoom, a drag on a paused game moving the
//  eye the buttons had not yet brought there.
//------------------------------------------------------------------------------
void VekVideoCameraProperty::Zoom(float x, bool smooth)
{
    const float frameTime = FrameTime();
    if (0.0f == frameTime)
    {
        return;
    }
    // From 4.9 a button's 40 over a frame of 0.02 would give 5.7, which is held at 5.
    const float zoom = ClampZoom(this->GetZoom() + frameTime * x);
    if (this->GetEntity()->HasAttr(Attr::CameraZoom))
    {
        this->GetEntity()->SetFloat(Attr::CameraZoom, zoom);
    }
    // With smoothing the distance is left behind on purpose, and FollowZoom closes the gap over
    // the next frames.
    if (!smooth)
    {
        this->currentDistance = zoom;
    }
}

void VekVideoCameraProperty::FollowZoom()
{
    const float zoom = this->GetZoom();
    const float step = FollowSpeed * FrameTime();
    // A gap no larger than one step is closed exactly; stepping on would overshoot and swing about
    // the zoom. At a frame time of 0.02 the step is 0.08, so a gap of 0.05 ends here. With the
    // clock paused the step is 0 and the distance stays.
    if (std::fabs(zoom - this->currentDistance) <= step)
    {
        this->currentDistance = zoom;
    }
    else
    {
        this->currentDistance += (zoom > this->currentDistance) ? step : -step;
    }
}

matrix44 VekVideoCameraProperty::ComputeTransform() const
{
    const Game::Entity* entity = this->GetEntity();
    // An entity without a transform is orbited as if it stood at the origin.
    const vector3 position =
        entity->HasAttr(Attr::Transform) ? entity->GetMatrix44(Attr::Transform).translation() : vector3();
    matrix44 m;
    // The eye has to be in the matrix before lookat, which turns it from the place where it
    // stands.
    m.set_translation(position + EyeOffset(this->currentDistance, this->orbitAngle));
    m.lookat(position + vector3(0.0f, 1.0f, 0.0f), vector3(0.0f, 1.0f, 0.0f));
    return m;
}

//------------------------------------------------------------------------------
void VekVideoCameraProperty::ReadMouse()
{
    if (!EngineButton("rmbPressed") || !Input2::InputServer::HasInstance() ||
        (0 == Input2::InputServer::Instance()->GetMouse()))
    {
        // Ending the drag makes the next press begin with a fresh start point; otherwise the view
        // would jump by all the mouse moved in between.
        this->dragging = false;
        return;
    }
    const vector2& at = Input2::InputServer::Instance()->GetMouse()->GetScreenPos();
    // The first frame of a press only records the position, as there is no earlier one to measure
    // from.
    if (this->dragging)
    {
        // A move of 0.01 to the right gives about -15.7, which Turn makes into about -0.21 radians
        // at a frame time of 0.02.
        this->Turn((at.x - this->lastX) * DragTurn);
        this->Zoom((at.y - this->lastY) * DragZoom, false);
    }
    this->dragging = true;
    this->lastX = at.x;
    this->lastY = at.y;
}

void VekVideoCameraProperty::OnRender()
{
    this->ReadMouse();
    if (EngineButton("vwrZoomIn"))
    {
        this->Zoom(ButtonZoom, true);
    }
    else if (EngineButton("vwrZoomOut"))
    {
        this->Zoom(-ButtonZoom, true);
    }
    this->FollowZoom();
    // Without the focus the input and the distance are still worked out, but the shared graphics
    // camera is left to whoever has it.
    if (this->IsCameraFocusEntity())
    {
        Graphics::CameraEntity* camera = Graphics::ServerLink::GetCamera();
        if (0 == camera)
        {
            // a level without a camera entity draws nothing to place
            LogPrintf("Properties::VekVideoCameraProperty: no graphics camera; the view stays\n");
            return;
        }
        camera->SetTransform(this->ComputeTransform());
    }
    CameraProperty::OnRender();
}
}
