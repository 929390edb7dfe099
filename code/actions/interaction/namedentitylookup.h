#pragma once
//------------------------------------------------------------------------------
//  Actions::FindFirstNamedEntity: the interaction actions' name for the
//  game's one lookup by name (VekAction::FindLiveEntityByName), logging with
//  the asking class's short name:
//    "<who>: There is no entity with name <name>"
//    "<who>: There are more than one entity with name <name>"
//  Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"
#include "game/entity.h"
#include "util/zstring.h"

namespace Actions
{
inline Game::Entity* FindFirstNamedEntity(const char* who, const zString& name)
{
    return VekAction::FindLiveEntityByName(name, who);
}
}
