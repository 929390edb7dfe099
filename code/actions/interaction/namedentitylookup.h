#pragma once
//------------------------------------------------------------------------------
//  Actions::FindFirstNamedEntity: the lookup the interaction actions share.
//  The first live entity whose "Name" is the name; when several carry it the
//  log says so, when none does the log says that and the answer is null.
//  The lines begin with the asking class's short name:
//    "<who>: There is no entity with name <name>"
//    "<who>: There are more than one entity with name <name>"
//  Main thread only.
//------------------------------------------------------------------------------
#include "game/entity.h"
#include "util/zstring.h"

namespace Actions
{
Game::Entity* FindFirstNamedEntity(const char* who, const zString& name);
}
