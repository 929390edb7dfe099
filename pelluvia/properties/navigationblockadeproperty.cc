/*
 * Keeps one navigation blockade in step with its entity. OnStart builds it from the entity's
 * attributes and hands it to the navigation server, the two actions switch it through
 * SetBlockadeActive, OnSave stores its flag and OnDeactivate takes it out again. The blockade
 * pointer is the only state, and the methods test it first because an entity may have none.
 */
#include "properties/navigationblockadeproperty.h"

#include "attr/frameworkattributes.h"
#include "game/entity.h"
#include "kernel/zassert.h"
#include "navigation/activateblockade.h"
#include "navigation/boxblockade.h"
#include "navigation/deactivateblockade.h"
#include "navigation/server.h"
#include "navigation/sphereblockade.h"

FOUNDATION_IMPLEMENT_CLASS(Properties::NavigationBlockadeProperty, "Properties::NavigationBlockadeProperty",
                           Game::Property);

namespace Properties
{
//------------------------------------------------------------------------------
NavigationBlockadeProperty::NavigationBlockadeProperty() = default;

//------------------------------------------------------------------------------
NavigationBlockadeProperty::~NavigationBlockadeProperty() = default;

//------------------------------------------------------------------------------
void NavigationBlockadeProperty::SetupAcceptedMessages()
{
    this->RegisterMessage(Actions::ActivateBlockade::Id);
    this->RegisterMessage(Actions::DeactivateBlockade::Id);
    Game::Property::SetupAcceptedMessages();
}

//------------------------------------------------------------------------------
void NavigationBlockadeProperty::HandleMessage(Message::Msg* msg)
{
    z_assert(msg != 0);
    if (msg->CheckId(Actions::ActivateBlockade::Id))
    {
        this->SetBlockadeActive(true);
    }
    else if (msg->CheckId(Actions::DeactivateBlockade::Id))
    {
        this->SetBlockadeActive(false);
    }
}

//------------------------------------------------------------------------------
void NavigationBlockadeProperty::SetBlockadeActive(bool active)
{
    if (this->blockade.isvalid())
    {
        this->blockade->SetActive(active);
        // UpdateNodes comes after the flag is set, as in OnStart, so that it works with the new
        // state.
        this->blockade->UpdateNodes();
    }
}

//------------------------------------------------------------------------------
//  The shape's name is compared exactly: level data names it "box" or
//  "sphere", and anything else is an entity that blocks nothing.
//------------------------------------------------------------------------------
void NavigationBlockadeProperty::OnStart()
{
    Game::Entity* entity = this->GetEntity();
    const zString shape = entity->HasAttr(Attr::BlockadeShape) ? entity->GetString(Attr::BlockadeShape) : zString();
    if (shape == "box")
    {
        this->blockade = Navigation::BoxBlockade::Create();
    }
    else if (shape == "sphere")
    {
        this->blockade = Navigation::SphereBlockade::Create();
    }
    // Both shapes share the setup below; only the creation differs.
    if (shape == "box" || shape == "sphere")
    {
        z_assert(0 != this->blockade);
        // The transform is read only here, so an entity that moves later leaves its blockade where
        // it started.
        this->blockade->SetTransform(entity->GetMatrix44(Attr::Transform));
        // An entity without the flag starts with an inactive blockade; the HasAttr test keeps the
        // missing attribute from being read.
        this->blockade->SetActive(entity->HasAttr(Attr::BlockadeIsActive) && entity->GetBool(Attr::BlockadeIsActive));
        this->blockade->UpdateNodes();
        // Added last, so the server receives a blockade that is already placed and switched.
        Navigation::Server::Instance()->AddBlockade(this->blockade);
    }
    Game::Property::OnStart();
}

//------------------------------------------------------------------------------
void NavigationBlockadeProperty::OnSave()
{
    if (this->blockade.isvalid())
    {
        // The flag may have changed since the start: loaded as false and then activated by a
        // message, it is saved as true.
        this->GetEntity()->SetBool(Attr::BlockadeIsActive, this->blockade->IsActive());
    }
    Game::Property::OnSave();
}

//------------------------------------------------------------------------------
void NavigationBlockadeProperty::OnDeactivate()
{
    if (this->blockade.isvalid())
    {
        Navigation::Server::Instance()->RemoveBlockade(this->blockade);
        // Cleared only after the server has been given the pointer to remove. From here on the two
        // actions do nothing until OnStart makes a new blockade.
        this->blockade = 0;
    }
    Game::Property::OnDeactivate();
}
}
