/*
 * Ties the lifetime of one grass renderer to the manager's callbacks, which have to come in the
 * order activate, start, deactivate. The frame and deactivation callbacks use the renderer without
 * a null check, so neither may run before OnActivate has made it.
 */
#include "managers/vegetationmanager.h"

#include "kernel/zassert.h"

FOUNDATION_IMPLEMENT_CLASS(Managers::VegetationManager, "Managers::VegetationManager", Game::Manager);

namespace Managers
{
//------------------------------------------------------------------------------
VegetationManager::VegetationManager()
{
}

//------------------------------------------------------------------------------
VegetationManager::~VegetationManager()
{
}

//------------------------------------------------------------------------------
void VegetationManager::OnActivate()
{
    Game::Manager::OnActivate();
    this->grassRenderer = Vegetation::GrassRenderer::Create();
}

//------------------------------------------------------------------------------
//  A manager removed before its world started never opened the renderer.
//------------------------------------------------------------------------------
void VegetationManager::OnDeactivate()
{
    if (this->grassRenderer->IsOpen())
    {
        this->grassRenderer->Close();
    }
    // Drops the manager's handle, so GetGrassRenderer returns null until the next OnActivate
    // creates a new renderer.
    this->grassRenderer = 0;
    Game::Manager::OnDeactivate();
}

//------------------------------------------------------------------------------
void VegetationManager::OnFrame()
{
    Game::Manager::OnFrame();
    this->grassRenderer->Update();
}

//------------------------------------------------------------------------------
void VegetationManager::OnStart()
{
    Game::Manager::OnStart();
    // Starting twice without a deactivation in between stops here.
    z_assert(!this->grassRenderer->IsOpen());
    this->grassRenderer->Open();
}
}
