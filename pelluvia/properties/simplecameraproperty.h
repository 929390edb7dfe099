#pragma once
//------------------------------------------------------------------------------
//  Properties::SimpleCameraProperty: a free-flying camera for tools and
//  debugging, turned by Message::CameraOrbit and moved by
//  Message::MoveDirection. Input gathers between frames and is used up by
//  the next render step with the camera focus; input arriving while another
//  entity holds the focus is ignored. A move is along the camera's own z and
//  x axes, normalised (its y is not used), so diagonal flight is no faster.
//  The audio listener sits at the camera; no shake, no point of interest.
//  Main thread only.
//------------------------------------------------------------------------------
#include "properties/cameraproperty.h"

namespace Properties
{
class SimpleCameraProperty : public CameraProperty
{
    FOUNDATION_DECLARE_CLASS(SimpleCameraProperty);

public:
    SimpleCameraProperty();

    // CameraOrbit, MoveDirection, then the base's
    void SetupAcceptedMessages() override;
    // gathers orbit and move while this entity holds the camera focus; the rest to the base
    void HandleMessage(Message::Msg* msg) override;
    // turns and moves the camera by what was gathered
    void OnRender() override;

private:
    float orbitHorizontal;
    float orbitVertical;
    float moveX;
    float moveY;
    float moveZ;
    float horizontalRotateSpeed;
    float verticalRotateSpeed;
    float moveSpeed;
};
}
FOUNDATION_REGISTER_CLASS(Properties::SimpleCameraProperty);
