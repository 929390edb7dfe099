#pragma once
//------------------------------------------------------------------------------
//  Managers::FocusManager: keeps the two focus entities: the input focus
//  entity, whose input property gets the player's input, and the camera focus
//  entity, whose camera property drives the view. Usually both are the player
//  character. The entity manager centres the activity range on the camera
//  focus entity and keeps both focus entities triggered.
//
//  Rules:
//  - Setting a focus entity takes the focus from every active entity that
//    has it and gives it to the new entity at once; null leaves no focus.
//  - SetDefaultCameraFocusEntity chooses a camera for the next frame: the
//    first camera entity, or the first video camera when there is one.
//  - A focus entity must have the property of its focus when it gets it.
//  - Both focuses must be cleared (set to null) before the manager goes.
//
//  A singleton attached to the game server at start-up. Main thread only.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "game/entity.h"
#include "game/manager.h"

namespace Managers
{
class FocusManager : public Game::Manager
{
    FOUNDATION_DECLARE_CLASS(FocusManager);

public:
    // fatal when one exists already; the entity manager asks this one for the focus entities
    FocusManager();
    // fatal while a focus entity is set
    ~FocusManager() override;
    // fatal when none exists
    static FocusManager* Instance();
    static bool HasInstance();

    // the base's, then the pending focus entities take the focus
    void OnFrame() override;

    //--- virtual operations after the manager's ------------------------------------------
    // the entity (or null) gets the input focus, then the camera focus
    virtual void SetFocusEntity(Game::Entity* entity);
    // the common focus entity, or null; the two focus entities must be the same
    virtual Game::Entity* GetFocusEntity() const;
    // both focuses to the next entity that can take both
    virtual void SetFocusToNextEntity();
    // the camera focus goes to the chosen camera entity at the next frame; false without one
    virtual bool SetDefaultCameraFocusEntity();
    // every holder loses the input focus; the entity (or null) gets it at once
    virtual void SetInputFocusEntity(Game::Entity* entity);
    virtual Game::Entity* GetInputFocusEntity() const;
    // the input focus to the next entity that can take it
    virtual void SetInputFocusToNextEntity();
    // every holder loses the camera focus; the entity (or null) gets it at once
    virtual void SetCameraFocusEntity(Game::Entity* entity);
    virtual Game::Entity* GetCameraFocusEntity() const;
    // the camera focus to the next entity with a camera
    virtual void SetCameraFocusToNextEntity();

private:
    // the pending focus entities take the focus
    void SwitchFocusEntities();
    // the next-entity search for the flagged focuses (at least one)
    void SetFocusToNextEntity(bool cameraFocus, bool inputFocus);
    // the focus queries the entity manager asks
    static Game::Entity* QueryCameraFocusEntity();
    static Game::Entity* QueryInputFocusEntity();

    static FocusManager* Singleton;

    Ptr<Game::Entity> inputFocusEntity;
    Ptr<Game::Entity> cameraFocusEntity;
    Ptr<Game::Entity> newInputFocusEntity;
    Ptr<Game::Entity> newCameraFocusEntity;
};
}
