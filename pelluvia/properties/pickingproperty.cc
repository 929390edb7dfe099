#include "properties/pickingproperty.h"

#include "game/entity.h"
#include "kernel/zassert.h"
#include "managers/envquerymanager.h"
#include "message/beginpicking.h"
#include "message/endpicking.h"
#include "physics/entity.h"

FOUNDATION_IMPLEMENT_CLASS(Properties::PickingProperty, "Properties::PickingProperty", Game::Property);

namespace Properties
{
//------------------------------------------------------------------------------
PickingProperty::PickingProperty() :
    picking(false)
{
}

//------------------------------------------------------------------------------
void PickingProperty::SetupAcceptedMessages()
{
    this->RegisterMessage(Message::BeginPicking::Id);
    this->RegisterMessage(Message::EndPicking::Id);
    Game::Property::SetupAcceptedMessages();
}

//------------------------------------------------------------------------------
void PickingProperty::HandleMessage(Message::Msg* msg)
{
    z_assert(0 != msg);
    if (msg->CheckId(Message::BeginPicking::Id))
    {
        this->pickingRay = static_cast<Message::BeginPicking*>(msg)->GetRay();
        this->picking = true;
    }
    else if (msg->CheckId(Message::EndPicking::Id))
    {
        this->picking = false;
    }
    else
    {
        Game::Property::HandleMessage(msg);
    }
}

//------------------------------------------------------------------------------
int PickingProperty::GetActiveEntityPools() const
{
    return Game::Entity::LivePool;
}

//------------------------------------------------------------------------------
void PickingProperty::OnActivate()
{
    Game::Property::OnActivate();
    Managers::EnvQueryManager::Instance()->AddPickingEntity(this->GetEntity());
}

//------------------------------------------------------------------------------
//  The manager may be gone already when the world is torn down after it.
//------------------------------------------------------------------------------
void PickingProperty::OnDeactivate()
{
    if (Managers::EnvQueryManager::HasInstance())
    {
        Managers::EnvQueryManager::Instance()->RemovePickingEntity(this->GetEntity());
    }
    this->picking = false;
    Game::Property::OnDeactivate();
}

//------------------------------------------------------------------------------
Physics::Entity* PickingProperty::GetPhysicsEntity() const
{
    return this->physicsEntity.get_unsafe();
}
}
