/*
 * Turns an attribute change on a camera marker into a reload of the camera manager's paths and
 * leaves the rest to the base class.
 */
#include "properties/location/vekmarkerproperty.h"

#include "game/entity.h"
#include "managers/camera/vekcameramanager.h"
#include "message/attributesupdated.h"

FOUNDATION_IMPLEMENT_CLASS(Properties::VekMarkerProperty, "Properties::VekMarkerProperty", Game::Property);

namespace Properties
{
//------------------------------------------------------------------------------
void VekMarkerProperty::SetupAcceptedMessages()
{
    this->RegisterMessage(Message::AttributesUpdated::Id);
    Game::Property::SetupAcceptedMessages();
}

//------------------------------------------------------------------------------
void VekMarkerProperty::HandleMessage(Message::Msg* msg)
{
    z_assert(msg != 0);
    // An update on an entity of another category, or one that comes while no camera manager
    // exists, falls through to the base handler.
    if (msg->CheckId(Message::AttributesUpdated::Id) && (this->GetEntity()->GetCategory() == "CameraMarker") &&
        Managers::VekCameraManager::HasInstance())
    {
        Managers::VekCameraManager::Instance()->ReloadPaths();
        return;
    }
    Game::Property::HandleMessage(msg);
}
}
