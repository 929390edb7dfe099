#pragma once
//------------------------------------------------------------------------------
//  Managers::VegetationManager: binds the grass renderer to the game loop.
//  The renderer is made when the manager is attached (so that the
//  environment objects of the level being loaded can hand it their grass
//  layers), opened when the world starts, updated every frame and closed and
//  released when the manager is removed.
//
//  Attached after the environment-entity manager. Not a singleton (the
//  renderer is). Main thread only.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "game/manager.h"
#include "vegetation/grassrenderer.h"

namespace Managers
{
class VegetationManager : public Game::Manager
{
    FOUNDATION_DECLARE_CLASS(VegetationManager);

public:
    VegetationManager();
    ~VegetationManager() override;

    // the base's, then makes the grass renderer
    void OnActivate() override;
    // closes the renderer when open and releases it, then the base's
    void OnDeactivate() override;
    // the base's, then the renderer's update
    void OnFrame() override;
    // the base's, then opens the renderer, which must not be open yet
    void OnStart() override;

    // the renderer while active, else null
    Vegetation::GrassRenderer* GetGrassRenderer() const;

private:
    Ptr<Vegetation::GrassRenderer> grassRenderer;
};

//------------------------------------------------------------------------------
inline Vegetation::GrassRenderer* VegetationManager::GetGrassRenderer() const
{
    return this->grassRenderer.get_unsafe();
}
}
