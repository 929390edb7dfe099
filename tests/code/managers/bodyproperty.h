#pragma once
// A physics property whose physics entity is a plain one of the test's (a physics server must
// exist), with the player character's attributes; it notes the MoveStop its entity hears as
// "<Id> MoveStop".
#include <string>
#include <vector>

#include "attr/frameworkattributes.h"
#include "managers/input/vekinputmanager.h"
#include "managers/player/vekpcmanager.h"
#include "message/movestop.h"
#include "physics/entity.h"
#include "properties/abstractphysicsproperty.h"

namespace gametest
{
// a physics property whose physics entity is a plain one of the test's, noting MoveStop
class BodyProperty : public Properties::AbstractPhysicsProperty
{
public:
    explicit BodyProperty(std::vector<std::string>* heard) : heard(heard)
    {
        this->body = Physics::Entity::Create();
        this->OnCreated();
    }
    Physics::Entity* GetPhysicsEntity() const override { return this->body.get_unsafe(); }
    void SetupAcceptedMessages() override
    {
        this->RegisterMessage(Message::MoveStop::Id);
        Properties::AbstractPhysicsProperty::SetupAcceptedMessages();
    }
    void HandleMessage(Message::Msg* msg) override
    {
        if (msg->CheckId(Message::MoveStop::Id))
        {
            this->heard->push_back(this->GetEntity()->GetString(Attr::Id).Get() + std::string(" MoveStop"));
            return;
        }
        Properties::AbstractPhysicsProperty::HandleMessage(msg);
    }
    // the player characters' attributes, as the category's table would hold them
    void SetupDefaultAttributes() override
    {
        Properties::AbstractPhysicsProperty::SetupDefaultAttributes();
        this->GetEntity()->AddAttr(Attr::TransferredPC);
        this->GetEntity()->AddAttr(Attr::CurrentEntry);
        this->GetEntity()->AddAttr(Attr::MoveState);
    }

    Ptr<Physics::Entity> body;
    std::vector<std::string>* heard;
};
}
