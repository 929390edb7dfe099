#pragma once
//------------------------------------------------------------------------------
//  Managers::VekCameraManager: places and orients the game camera of a
//  location. What is here so far is the focus: the entity the camera looks
//  at, set directly (SetFocusEntity, which marks a focus change) or by its
//  "Name" (SetFocusEntityByName). The camera paths, blends, fades and the
//  player character's "PC" name join with the camera paths and the
//  player-character manager.
//
//  A singleton created with the other game managers. Main thread only.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "game/entity.h"
#include "game/manager.h"
#include "util/zstring.h"

namespace Managers
{
class VekCameraManager : public Game::Manager
{
    FOUNDATION_DECLARE_CLASS(VekCameraManager);

public:
    // fatal when one exists already
    VekCameraManager();
    ~VekCameraManager() override;
    // fatal when none exists
    static VekCameraManager* Instance();
    static bool HasInstance();

    // the camera looks at the entity from now on, without a transition; the change is marked
    void SetFocusEntity(Game::Entity* entity);
    // the entity of that "Name"; the current name, an unknown name or one that several live
    // entities share change nothing (the last is logged); fatal for an empty name
    void SetFocusEntityByName(const zString& name);
    Game::Entity* GetFocusEntity() const;
    const zString& GetFocusEntityName() const;
    // a focus change was asked for and not yet taken up by the camera
    bool IsFocusChangePending() const;
    // the screen fades out (a chapter start waits for the end); the fades themselves join with
    // the camera paths, until then whoever starts a fade-out says so
    void SetFading(bool b);
    bool IsFading() const;

private:
    static VekCameraManager* Singleton;

    zString focusEntityName;
    Ptr<Game::Entity> focusEntity;
    bool focusChangePending;
    bool fadingOut = false;
};

//------------------------------------------------------------------------------
inline void VekCameraManager::SetFading(bool b)
{
    this->fadingOut = b;
}

inline bool VekCameraManager::IsFading() const
{
    return this->fadingOut;
}
}
FOUNDATION_REGISTER_CLASS(Managers::VekCameraManager);
