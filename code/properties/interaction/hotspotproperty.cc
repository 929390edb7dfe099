#include "properties/interaction/hotspotproperty.h"

#include "actions/interaction/activatehotspotforentity.h"
#include "attr/frameworkattributes.h"
#include "kernel/zassert.h"
#include "managers/entitymanager.h"
#include "managers/minigame/veksafeminigamemanager.h"
#include "properties/stateproperty.h"

FOUNDATION_IMPLEMENT_CLASS(Properties::HotspotProperty, "Properties::HotspotProperty", Game::Property);

namespace Attr
{
const BoolAttributeDefinition ShowHotspot("ShowHotspot", ReadWrite, true);
const Vector3AttributeDefinition HotspotOffset("HotspotOffset", ReadWrite, vector3(0.0f, 0.0f, 0.0f));
}

namespace Properties
{
//------------------------------------------------------------------------------
HotspotProperty::HotspotProperty() :
    showHotspot(true)
{
}

HotspotProperty::~HotspotProperty()
{
}

//------------------------------------------------------------------------------
void HotspotProperty::SetupAcceptedMessages()
{
    this->RegisterMessage(Actions::ActivateHotspotForEntity::Id);
    Game::Property::SetupAcceptedMessages();
}

//------------------------------------------------------------------------------
//  The rope of the barrel group lies over the barrels: while it shows, the
//  group's own hotspot moves up out of its way.
//------------------------------------------------------------------------------
void HotspotProperty::HandleMessage(Message::Msg* msg)
{
    z_assert(msg);
    if (msg->CheckId(Actions::ActivateHotspotForEntity::Id))
    {
        const bool status = static_cast<Actions::ActivateHotspotForEntity*>(msg)->GetStatus();
        this->showHotspot = status;
        Game::Entity* entity = this->GetEntity();
        if (entity->HasAttr(Attr::ShowHotspot))
        {
            entity->SetBool(Attr::ShowHotspot, status);
        }
        if (entity->HasAttr(Attr::Name) && (entity->GetString(Attr::Name) == "fassgruppe_seil"))
        {
            const zArray<Ptr<Game::Entity>> group = Managers::EntityManager::Instance()->GetEntitiesByAttr(
                Attr::Attribute(Attr::Name, zString("fassgruppe")), true, true);
            if (!group.IsEmpty() && group[0]->HasAttr(Attr::HotspotOffset))
            {
                group[0]->SetVector3(Attr::HotspotOffset, vector3(0.0f, 1.46f, 0.0f));
            }
        }
        return;
    }
    Game::Property::HandleMessage(msg);
}

//------------------------------------------------------------------------------
//  The minigame keeps little of the safe in a saved game: a safe loaded open
//  ("Opening" or "Open") tells it here that its door is open.
//------------------------------------------------------------------------------
void HotspotProperty::OnActivate()
{
    Game::Property::OnActivate();
    Game::Entity* entity = this->GetEntity();
    if (Managers::VekSafeMinigameManager::HasInstance() && entity->HasAttr(Attr::Name) &&
        (entity->GetString(Attr::Name) == "Tresor"))
    {
        const bool open = entity->HasAttr(Attr::State) && (-1 != entity->GetString(Attr::State).FindStringIndex("Open", 0));
        Managers::VekSafeMinigameManager::Instance()->SetDoorOpen(open);
    }
}
}
