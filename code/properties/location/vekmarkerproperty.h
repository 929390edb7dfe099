#pragma once
//------------------------------------------------------------------------------
//  Properties::VekMarkerProperty: on markers, entities whose position others
//  are sent to. A camera marker whose attributes change (Message::
//  AttributesUpdated) makes the camera manager rebuild its camera paths.
//
//  Lives with its entity. Main thread only.
//------------------------------------------------------------------------------
#include "game/property.h"

namespace Properties
{
class VekMarkerProperty : public Game::Property
{
    FOUNDATION_DECLARE_CLASS(VekMarkerProperty);

public:
    // Message::AttributesUpdated, then the base's
    void SetupAcceptedMessages() override;
    // fatal for null; AttributesUpdated on a "CameraMarker" reloads the camera paths
    void HandleMessage(Message::Msg* msg) override;
};
}
FOUNDATION_REGISTER_CLASS(Properties::VekMarkerProperty);
