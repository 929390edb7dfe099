#pragma once
//------------------------------------------------------------------------------
//  Properties::PostEffectProperty: marks an entity as one that takes part in
//  the post effects; it has no behaviour of its own. Active in every pool.
//------------------------------------------------------------------------------
#include "game/property.h"

namespace Properties
{
class PostEffectProperty : public Game::Property
{
    FOUNDATION_DECLARE_CLASS(PostEffectProperty);
};
}
FOUNDATION_REGISTER_CLASS(Properties::PostEffectProperty);
