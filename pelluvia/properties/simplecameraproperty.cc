/*
 * Flies the graphics camera directly from message input, without touching the entity's own
 * transform. HandleMessage adds orbit and move messages to running sums; OnRender turns the camera
 * by them, moves it along its new axes, clears the sums and copies the result to the audio
 * listener.
 */
#include "properties/simplecameraproperty.h"

#include "audio/listener.h"
#include "audio/server.h"
#include "game/entity.h"
#include "graphics/cameraentity.h"
#include "graphics/serverlink.h"
#include "message/cameraorbit.h"
#include "message/movedirection.h"

FOUNDATION_IMPLEMENT_CLASS(Properties::SimpleCameraProperty, "Properties::SimpleCameraProperty",
                           Properties::CameraProperty);

namespace Properties
{
//------------------------------------------------------------------------------
SimpleCameraProperty::SimpleCameraProperty() :
    orbitHorizontal(0.0f),
    orbitVertical(0.0f),
    moveX(0.0f),
    moveY(0.0f),
    moveZ(0.0f),
    horizontalRotateSpeed(0.15f),
    verticalRotateSpeed(0.15f),
    moveSpeed(1.0f)
{
}

//------------------------------------------------------------------------------
void SimpleCameraProperty::SetupAcceptedMessages()
{
    this->RegisterMessage(Message::CameraOrbit::Id);
    this->RegisterMessage(Message::MoveDirection::Id);
    CameraProperty::SetupAcceptedMessages();
}

//------------------------------------------------------------------------------
void SimpleCameraProperty::HandleMessage(Message::Msg* msg)
{
    if (msg->CheckId(Message::CameraOrbit::Id))
    {
        if (this->IsCameraFocusEntity())
        {
            const Message::CameraOrbit* orbit = static_cast<Message::CameraOrbit*>(msg);
            // Sums rather than overwrites, so several messages between two render steps all count.
            this->orbitHorizontal += orbit->GetHorizontalRotation();
            this->orbitVertical += orbit->GetVerticalRotation();
        }
    }
    else if (msg->CheckId(Message::MoveDirection::Id))
    {
        if (this->IsCameraFocusEntity())
        {
            const vector3& direction = static_cast<Message::MoveDirection*>(msg)->GetDirection();
            this->moveX += direction.x;
            this->moveY += direction.y;
            this->moveZ += direction.z;
        }
    }
    else
    {
        CameraProperty::HandleMessage(msg);
    }
}

//------------------------------------------------------------------------------
void SimpleCameraProperty::OnRender()
{
    Graphics::CameraEntity* cameraEntity = Graphics::ServerLink::GetCamera();
    if (!this->IsCameraFocusEntity() || (0 == cameraEntity))
    {
        // Leaves before the sums are cleared, so input already gathered waits for a later step
        // that has both focus and camera.
        return;
    }
    matrix44 m = cameraEntity->GetTransform();
    const vector3 position = m.translation();
    // The position is taken out during the rotations and put back afterwards, so the camera turns
    // on the spot instead of swinging around the world origin.
    m.set_translation(vector3(0.0f, 0.0f, 0.0f));
    // A gathered 10 at speed 0.15 turns by an angle of -1.5; frame time plays no part.
    m.rotate(vector3(0.0f, 1.0f, 0.0f), -(this->orbitHorizontal * this->horizontalRotateSpeed));
    vector3 side = m * vector3(1.0f, 0.0f, 0.0f);
    // Flattening the side axis keeps the pitch axis horizontal, so looking up or down adds no
    // roll.
    side.y = 0.0f;
    side.norm();
    m.rotate(side, -(this->orbitVertical * this->verticalRotateSpeed));
    m.set_translation(position);

    vector3 move(this->moveX, this->moveY, this->moveZ);
    // Without input the length is zero, and the test avoids normalising a zero vector. A move of
    // (3, 0, 4) becomes (0.6, 0, 0.8): 0.8 along z and 0.6 along x.
    if (move.len() >= 1e-7f)
    {
        move.norm();
    }
    m.translate(m.z_axis() * (move.z * this->moveSpeed));
    m.translate(m.x_axis() * (move.x * this->moveSpeed));

    this->orbitHorizontal = 0.0f;
    this->orbitVertical = 0.0f;
    this->moveX = 0.0f;
    this->moveY = 0.0f;
    this->moveZ = 0.0f;
    cameraEntity->SetTransform(m);
    // CameraProperty::OnRender is not called here, so this step places the listener itself, when
    // there is one.
    if (Audio::Server::HasInstance() && (0 != Audio::Server::Instance()->GetListener()))
    {
        Audio::Server::Instance()->GetListener()->GetListener().transform = cameraEntity->GetTransform();
    }
}
}
