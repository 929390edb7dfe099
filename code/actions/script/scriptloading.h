#pragma once
//------------------------------------------------------------------------------
//  What the script actions share: the one action of a named action script,
//  and the live entities of a name.
//
//  A script action names exactly one action script of the program's own
//  world database: a name that is missing there, or a script that is not a
//  game action, stops the program with "Wrong number of scripts (missing?):
//  " and the name. Main thread only.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "game/entity.h"
#include "story/action.h"
#include "util/zarray.h"
#include "util/zstring.h"

namespace Actions
{
// the built action script (an action list), owned by the caller
Ptr<Action> LoadOneScriptAction(const zString& script);
// the loaded live entities whose "Name" is the name, in the entity manager's order
zArray<Ptr<Game::Entity>> FindLiveEntitiesNamed(const zString& name);
// The start of the script actions that act on an entity: "who" (may be empty) or the
// action's entity must be given (else the assertion "this->HasEntity()" with the message);
// a non-empty "who" makes its first live entity the action's entity. False when "who"
// names nobody: the action then does nothing.
bool ResolveWho(Action* action, const zString& who, const char* noEntityMessage);
}
