#pragma once
//------------------------------------------------------------------------------
//  What the actions that hang things on a being's hard point and take them
//  off again (Actions::DoPlugItem, Actions::DoUnplugItem) share: finding the
//  being and the item, the item's graphics, and their saved form.
//
//  The being is named by "who" (which wins over the action's entity) or is
//  the action's entity; the item is needed only without a resource, which
//  wins. Main thread only.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "game/entity.h"
#include "graphics/entity.h"
#include "util/zstring.h"

namespace Story
{
class ActionReader;
}

namespace Actions
{
class Action;

class HardpointParties
{
public:
    // the being into whoEntity and, without a resource and unless one is held already, the item
    // named itemName into item; false, and the action is to end silently, when a name finds
    // nobody
    static bool Resolve(Action* action, const zString& who, const zString& itemName, const zString& resource,
                        Ptr<Game::Entity>& whoEntity, Ptr<Game::Entity>& item);
    // the first graphics entity of the item, which must have graphics ("gfxProp"); null when it
    // shows none
    static Ptr<Graphics::Entity> FirstGraphicsEntityOf(Game::Entity* item);
    // the being, the resource, the item (only without a resource), the hard point, then the
    // names of the being and the item (a save without them reads as before)
    static void Write(Story::ActionReader& reader, const Ptr<Game::Entity>& whoEntity, const zString& resource,
                      const Ptr<Game::Entity>& item, const zString& hardpointName, const zString& who,
                      const zString& itemName);
    static void Read(Story::ActionReader& reader, Ptr<Game::Entity>& whoEntity, zString& resource,
                     Ptr<Game::Entity>& item, zString& hardpointName, zString& who, zString& itemName);
};
}
