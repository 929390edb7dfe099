#pragma once
//------------------------------------------------------------------------------
//  How the properties name their entity in log lines: by its "Id" (the row's
//  name a level designer knows), else by its unique id as "#<id>".
//------------------------------------------------------------------------------
#include "util/zstring.h"

namespace Game
{
class Entity;
}

namespace Properties
{
zString EntityLogName(const Game::Entity* entity);
}
