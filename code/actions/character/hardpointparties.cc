/*
 * Finds the being and item for an action on a hard point, asks an item for its graphics, and saves
 * and loads the fields involved. It keeps no state: the calling action passes its own fields by
 * reference and has them filled in. Resolve belongs before FirstGraphicsEntityOf, which needs an
 * item that is not null.
 */
#include "actions/character/hardpointparties.h"

#include "actions/vekaction.h"
#include "kernel/zassert.h"
#include "message/gfxgetgraphicsentities.h"
#include "properties/graphicsproperty.h"
#include "story/actionreader.h"

namespace Actions
{
//------------------------------------------------------------------------------
bool HardpointParties::Resolve(Action* action, const zString& who, const zString& itemName,
                               const zString& resource, Ptr<Game::Entity>& whoEntity, Ptr<Game::Entity>& item)
{
    // The name comes first, then the action's entity, then whatever whoEntity already held. With
    // none of the three the result can still be true, so the caller has to make sure of a being
    // itself.
    if (who.IsValid())
    {
        whoEntity = VekAction::FindLiveEntityByName(who);
        if (!whoEntity.isvalid())
        {
            return false;
        }
    }
    else if (action->HasEntity())
    {
        whoEntity = action->GetEntity();
    }
    // An item entity already held wins over the name, the reverse of the being's rule. With a
    // resource the item may still be null on a true return.
    if (resource.IsEmpty() && !item.isvalid())
    {
        z_assert(itemName.IsValid());
        item = VekAction::FindLiveEntityByName(itemName);
        if (!item.isvalid())
        {
            return false;
        }
    }
    return true;
}

//------------------------------------------------------------------------------
Ptr<Graphics::Entity> HardpointParties::FirstGraphicsEntityOf(Game::Entity* item)
{
    Game::Property* gfxProp = item->FindProperty(Properties::GraphicsProperty::RTTI);
    // The item must have a graphics property; an empty list of graphics entities is allowed and
    // gives a null pointer.
    z_assert(gfxProp);
    Ptr<Message::GfxGetGraphicsEntities> ask = Message::GfxGetGraphicsEntities::Create();
    // The answer comes back inside the message, which is why it is read right after the call.
    item->HandleMessage(ask);
    return ask->GetEntities().Size() > 0 ? ask->GetEntities()[0] : Ptr<Graphics::Entity>();
}

//------------------------------------------------------------------------------
//  With a resource the item plays no part, so none is saved.
//------------------------------------------------------------------------------
void HardpointParties::Write(Story::ActionReader& reader, const Ptr<Game::Entity>& whoEntity,
                             const zString& resource, const Ptr<Game::Entity>& item, const zString& hardpointName,
                             const zString& who, const zString& itemName)
{
    reader.WriteEntity(whoEntity);
    // Must precede the item, because Read decides from the resource whether an item entity
    // follows.
    reader.WriteString(resource);
    if (resource.IsEmpty())
    {
        reader.WriteEntity(item);
    }
    reader.WriteString(hardpointName);
    reader.WriteString(who);
    reader.WriteString(itemName);
}

void HardpointParties::Read(Story::ActionReader& reader, Ptr<Game::Entity>& whoEntity, zString& resource,
                            Ptr<Game::Entity>& item, zString& hardpointName, zString& who, zString& itemName)
{
    whoEntity = reader.ReadEntity();
    resource = reader.ReadString();
    if (resource.IsEmpty())
    {
        item = reader.ReadEntity();
    }
    hardpointName = reader.ReadString();
    // a party found before the save is taken as saved, not looked up again by its name
    if (reader.NextIsString())
    {
        // Both strings are read before either is dropped, so the reader always moves past the
        // pair. For a saved being with who "guard", and no item entity but the item name "lamp",
        // who ends up empty and "lamp" stays for Resolve to look up.
        const zString savedWho = reader.ReadString();
        const zString savedItem = reader.ReadString();
        who = whoEntity.isvalid() ? zString() : savedWho;
        itemName = item.isvalid() ? zString() : savedItem;
    }
}
}
