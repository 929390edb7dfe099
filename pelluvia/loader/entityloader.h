#pragma once
//------------------------------------------------------------------------------
//  Loader::EntityLoader: one game entity per loaded instance row of every
//  category, made by the factory manager from the category's blueprint and
//  attached to the entity manager. The categories "Tree" and "_Environment"
//  are left out: their rows are the vegetation's and the environment
//  loader's. Each entity advances the loading screen by one.
//------------------------------------------------------------------------------
#include "loader/layerfilter.h"

namespace Game
{
class Entity;
}

namespace Loader
{
class EntityLoader : public LayerFilter
{
    FOUNDATION_DECLARE_CLASS(EntityLoader);

public:
    bool Load(const zArray<zString>& activeLayers) override;

    // the loading screen's line for a game entity, one step of progress and a frame
    static void UpdateProgressIndicator(Game::Entity* gameEntity);
};
}
