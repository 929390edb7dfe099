/*
 * Feeds a post-effect server from the running level. OnActivate makes the server, OnFrame and
 * OnStart use it, and OnDeactivate lets it go, so those two must run between activation and
 * deactivation. OnStart looks up the light and the sky once per world start and hands them over;
 * OnFrame does not look for them again.
 */
#include "managers/posteffectmanager.h"

#include "graphics/cell.h"
#include "graphics/level.h"
#include "graphics/lightentity.h"
#include "graphics/serverlink.h"
#include "kernel/zassert.h"
#include "managers/enventitymanager.h"

FOUNDATION_IMPLEMENT_CLASS(Managers::PostEffectManager, "Managers::PostEffectManager", Game::Manager);

namespace Managers
{
PostEffectManager* PostEffectManager::Singleton = 0;
const char* const PostEffectManager::SkyEnvironmentId = "|Level|Environment|sky_1";

//------------------------------------------------------------------------------
PostEffectManager::PostEffectManager()
{
    z_assert(0 == Singleton);
    Singleton = this;
}

//------------------------------------------------------------------------------
PostEffectManager::~PostEffectManager()
{
    z_assert(0 != Singleton);
    Singleton = 0;
}

//------------------------------------------------------------------------------
PostEffectManager* PostEffectManager::Instance()
{
    z_assert(0 != Singleton);
    return Singleton;
}

//------------------------------------------------------------------------------
bool PostEffectManager::HasInstance()
{
    return 0 != Singleton;
}

//------------------------------------------------------------------------------
void PostEffectManager::OnActivate()
{
    Game::Manager::OnActivate();
    this->postEffectServer = PostEffects::Server::Create();
    this->postEffectServer->Open();
}

//------------------------------------------------------------------------------
void PostEffectManager::OnDeactivate()
{
    // Close needs the pointer, so it comes before the reference is dropped. The base's runs last,
    // the reverse of OnActivate.
    this->postEffectServer->Close();
    this->postEffectServer = 0;
    Game::Manager::OnDeactivate();
}

//------------------------------------------------------------------------------
void PostEffectManager::OnFrame()
{
    Game::Manager::OnFrame();
    this->postEffectServer->OnFrame();
}

//------------------------------------------------------------------------------
//  Only the root cell is searched: a level's sun lies over the whole level,
//  so the level's loader puts it there.
//------------------------------------------------------------------------------
void PostEffectManager::OnStart()
{
    Game::Manager::OnStart();
    Graphics::Level* level = Graphics::ServerLink::GetLevel();
    // A missing level also gives a null cell, so the one assertion below covers both cases.
    Graphics::Cell* rootCell = (0 != level) ? level->GetRootCell() : 0;
    z_assert(rootCell);
    const int numLights = rootCell->GetNumEntities(Graphics::Entity::Light);
    for (int i = 0; i < numLights; i++)
    {
        Graphics::Entity* cur = rootCell->GetEntityAt(Graphics::Entity::Light, i);
        z_assert(cur->IsA(Graphics::LightEntity::RTTI));
        Graphics::LightEntity* light = static_cast<Graphics::LightEntity*>(cur);
        // The first match ends the search: with a point light at 0 and directional lights at 1 and
        // 2, light 1 is taken and light 2 is never looked at.
        if (zLight::Directional == light->GetLight().GetType())
        {
            this->postEffectServer->SetGlobalLightEntity(light);
            break;
        }
    }
    zArray<Ptr<Graphics::Entity>> skyEntities;
    if (EnvEntityManager::HasInstance())
    {
        skyEntities = EnvEntityManager::Instance()->GetGraphicsEntities(SkyEnvironmentId);
    }
    // Called in every case, with an empty array when there is no environment-entity manager; the
    // light above is sent only when one is found.
    this->postEffectServer->SetSkyEntities(skyEntities);
}
}
