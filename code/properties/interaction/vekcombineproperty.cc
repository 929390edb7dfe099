#include "properties/interaction/vekcombineproperty.h"

#include "actions/character/dopickup.h"
#include "actions/interaction/combine.h"
#include "actions/interaction/interact.h"
#include "actions/inventory/setcombineable.h"
#include "actions/inventory/setpickable.h"
#include "attr/frameworkattributes.h"
#include "game/entityattrs.h"
#include "input2/inputserver.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "managers/interaction/userinteraction.h"
#include "managers/interaction/userinteractionitem.h"
#include "managers/inventory/vekcombinemanager.h"
#include "managers/inventory/vekinventorymanager.h"
#include "managers/player/vekpcmanager.h"
#include "msg/behaviour/actionstop.h"
#include "properties/interaction/interactioninput.h"
#include "story/commandtext.h"

FOUNDATION_IMPLEMENT_CLASS(Properties::VekCombineProperty, "Properties::VekCombineProperty", Game::Property);

namespace Properties
{
namespace
{
// the player character's running action stops, and the game is back to Normal
void StopPlayerAndResetState()
{
    Game::Entity* pc = Managers::VekPcManager::HasInstance() ? Managers::VekPcManager::Instance()->GetPcEntity() : 0;
    if (pc)
    {
        Ptr<Game::Entity> held = pc;
        Ptr<Message::ActionStop> stop = Message::ActionStop::Create();
        held->HandleMessage(stop);
    }
    if (Managers::UserInteraction::HasInstance())
    {
        Managers::UserInteraction::Instance()->SetGameState(Managers::UserInteraction::Normal, true);
    }
}

// the command text with the name appended as its "item"; false, logged, for a name no
// command text can carry
bool CarriesName(zString& cmd, const zString& name)
{
    if (Story::CommandText::AppendArg(cmd, "item", name))
    {
        return true;
    }
    LogPrintf("VekCombineProperty: the name '%s' cannot be written in a command text; it is not fetched\n",
              name.Get());
    return false;
}
}

//------------------------------------------------------------------------------
VekCombineProperty::VekCombineProperty()
{
}

VekCombineProperty::~VekCombineProperty()
{
}

//------------------------------------------------------------------------------
void VekCombineProperty::SetupAcceptedMessages()
{
    this->RegisterMessage(Actions::Interact::Id);
    this->RegisterMessage(Actions::Combine::Id);
    Game::Property::SetupAcceptedMessages();
}

//------------------------------------------------------------------------------
void VekCombineProperty::HandleMessage(Message::Msg* msg)
{
    z_assert(msg);
    if (msg->CheckId(Actions::Interact::Id))
    {
        if (this->IsCombinable())
        {
            Ptr<Actions::Combine> combine = Actions::Combine::Create();
            combine->SetEntity(this->GetEntity());
            Ptr<Managers::UserInteractionItem> item = Managers::UserInteractionItem::Create();
            item->SetAction(combine);
            item->SetLabel("Combine");
            static_cast<Actions::Interact*>(msg)->AddInteractionItem(item);
        }
    }
    else if (msg->CheckId(Actions::Combine::Id))
    {
        this->Combine(msg);
    }
    else
    {
        Game::Property::HandleMessage(msg);
    }
}

//------------------------------------------------------------------------------
bool VekCombineProperty::IsCombinable() const
{
    const Game::Entity* entity = this->GetEntity();
    if (!EntityAttrs::BoolOf(entity, Attr::Combineable, false))
    {
        return false;
    }
    const bool inHand =
        Managers::VekCombineManager::HasInstance() && Managers::VekCombineManager::Instance()->IsCombineActive();
    return inHand || EntityAttrs::BoolOf(entity, Attr::Inventory, false);
}

//------------------------------------------------------------------------------
//  The entity is held: the pick-up handed on or the combination may end it.
//  The Combine that follows the fetch of a found combination's target
//  combines the two; another entity's Combine while one waits starts over
//  with the item in hand. Only a carried item starts a combination: a
//  thing's Combine without one in hand comes from a use given up on the way.
//------------------------------------------------------------------------------
void VekCombineProperty::Combine(Message::Msg* msg)
{
    if (!Managers::VekCombineManager::HasInstance())
    {
        return;
    }
    Managers::VekCombineManager* combines = Managers::VekCombineManager::Instance();
    Ptr<Game::Entity> entity = this->GetEntity();
    const bool named = entity->HasAttr(Attr::Name);
    const zString name = named ? entity->GetString(Attr::Name) : zString();
    if (combines->GetPickupState())
    {
        StopPlayerAndResetState();
        combines->SetPickupState(false);
    }
    if (combines->IsCombineActive())
    {
        if (combines->IsCombinePending() && named && (name == combines->GetTargetItem()))
        {
            // the fetched target of the found combination: now they combine
            combines->HandleMessage(msg);
            InteractionInput::Reset();
            return;
        }
        if (combines->IsCombinePending())
        {
            const zString held = combines->GetHeldItem();
            StopPlayerAndResetState();
            combines->SetCombinePending(false);
            combines->CancelCombine();
            Ptr<Actions::Combine> again = Actions::Combine::Create();
            again->SetWith(held);
            again->Execute();
            return;
        }
        Game::Entity* pc =
            Managers::VekPcManager::HasInstance() ? Managers::VekPcManager::Instance()->GetPcEntity() : 0;
        // the combination after the fetch is text in the pick-up's hot spot, which a save
        // keeps: the name is quoted there ("Oil Can"), and a name no command text can carry
        // is not fetched
        zString then("Combine");
        if (named && pc && EntityAttrs::BoolOf(entity, Attr::Pickable, true) &&
            !EntityAttrs::BoolOf(entity, Attr::Inventory, false) &&
            combines->IsCombinable(combines->GetHeldItem(), name) &&
            CarriesName(then, name))
        {
            Ptr<Actions::DoPickUp> fetch = Actions::DoPickUp::Create();
            fetch->SetEntity(entity);
            fetch->SetItemEntity(entity);
            fetch->SetWhoEntity(pc);
            fetch->SetActionString(then);
            Ptr<Game::Entity> player = pc;
            player->HandleMessage(fetch);
            InteractionInput::Reset();
            combines->SetCombineTarget(name);
            return;
        }
        if (named)
        {
            combines->SetCombineTarget(name);
        }
        combines->HandleMessage(msg);
    }
    else if (named && EntityAttrs::BoolOf(entity, Attr::Inventory, false))
    {
        combines->StartCombine(name);
        if (Managers::VekInventoryManager::HasInstance())
        {
            Managers::VekInventoryManager::Instance()->SelectItem(name);
        }
    }
    InteractionInput::Reset();
}
}
