#pragma once
//------------------------------------------------------------------------------
//  Managers::PostEffectManager: binds the post-effect server to the game
//  loop. It makes and opens the server when it is attached, runs its frame,
//  and at each world start hands it the level's global light (the first
//  directional light of the root cell) and sky (the graphics of the
//  environment object "|Level|Environment|sky_1").
//
//  A level without a directional light leaves the server's light as it was,
//  so a level may borrow the light of the one before. Attached after the
//  environment-entity manager, whose objects it reads. A singleton. Main
//  thread only.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "game/manager.h"
#include "posteffects/server.h"

namespace Managers
{
class PostEffectManager : public Game::Manager
{
    FOUNDATION_DECLARE_CLASS(PostEffectManager);

public:
    // the environment id of the sky object
    static const char* const SkyEnvironmentId;

    // fatal when one exists already
    PostEffectManager();
    ~PostEffectManager() override;
    // fatal when none exists
    static PostEffectManager* Instance();
    static bool HasInstance();

    // the base's, then makes and opens the post-effect server
    void OnActivate() override;
    // closes and releases the server, then the base's
    void OnDeactivate() override;
    // the base's, then the server's frame
    void OnFrame() override;
    // the base's, then the level's global light and sky go to the server; the level must
    // have a root cell
    void OnStart() override;

    // the server while active, else null
    PostEffects::Server* GetServer() const;

private:
    static PostEffectManager* Singleton;

    Ptr<PostEffects::Server> postEffectServer;
};

//------------------------------------------------------------------------------
inline PostEffects::Server* PostEffectManager::GetServer() const
{
    return this->postEffectServer.get_unsafe();
}
}
