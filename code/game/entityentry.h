#pragma once
//------------------------------------------------------------------------------
//  EntityEntry: an entity with two texts of its holder's choosing, the shape
//  the dialog bar, the cut-scene code and entity lists keep in arrays. The
//  entity is held for as long as the entry lives.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "game/entity.h"
#include "util/zstring.h"

struct EntityEntry
{
    Ptr<Game::Entity> entity;
    zString firstText;
    zString secondText;
};
