#pragma once
//------------------------------------------------------------------------------
//  Game::Property: the base of every behaviour a game entity can have.
//
//  A property belongs to exactly one entity. While it is active it is a port
//  of the entity's dispatcher, so it receives the messages it accepts; it is
//  active while the entity is activated and the entity's pool is one of the
//  pools GetActiveEntityPools declares.
//
//  The contract for a derived property:
//  - GetActiveEntityPools: Entity::LivePool to exist only while the entity is
//    live (it is deactivated when the entity goes to sleep and activated again
//    when it wakes), LivePool | SleepingPool (the default) to stay active.
//  - SetupDefaultAttributes: AddAttr on the entity for every attribute the
//    property reads or writes; attribute setters are forbidden there.
//  - SetupCallbacks: RegisterPropertyCallback on the entity for each callback
//    kind whose operation the property overrides. A registered kind whose
//    operation is not overridden stops the program with "... called
//    (callback setup error?)" the first time it is called. It runs at
//    activation and again each time the entity goes to sleep while the
//    property stays active, so it may register by pool.
//  - OnActivate and OnDeactivate overrides call the base (which keeps the
//    active flag). The property is a port of the dispatcher before both
//    SetupCallbacks and OnActivate run.
//  - OnLoad runs after every property of the entity was activated; OnStart
//    follows it; OnSave writes the property's state into the attributes.
//  Main thread only.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "message/port.h"

namespace Game
{
class Entity;

class Property : public Message::Port
{
    FOUNDATION_DECLARE_CLASS(Property);

public:
    // The per-frame and pool callbacks; the number is the index of the
    // entity's list of the kind.
    enum CallbackType
    {
        BeginFrame = 0,          // the entity manager's frame, first pass over the triggered entities
        MoveBefore = 1,          // before the physics step
        MoveAfter = 2,           // after the physics step
        Render = 3,              // last pass of the frame
        RenderDebug = 4,         // the entity manager's debug rendering
        LoseActivity = 5,        // the entity leaves the triggered set
        GainActivity = 6,        // the entity enters the triggered set
        ConvertToLive = 7,       // end of the entity's conversion to the live pool
        ConvertToSleeping = 8,   // end of the entity's conversion to the sleeping pool

        NumCallbackTypes = 9,
    };

    Property();
    // fatal while the property still has its entity
    ~Property() override;

    //--- virtual operations after the port's ----------------------------------------
    // a bit set of Entity::LivePool and Entity::SleepingPool; the default is both
    virtual int GetActiveEntityPools() const;
    // adds the attributes the property uses to the entity's category; empty
    virtual void SetupDefaultAttributes();
    // registers the callbacks the property implements; empty
    virtual void SetupCallbacks();
    // fatal when active; sets the active flag
    virtual void OnActivate();
    // fatal when not active; clears the active flag
    virtual void OnDeactivate();
    virtual void OnLoad();
    virtual void OnStart();
    virtual void OnSave();
    // each fatal unless the derived property overrides it ("callback setup error")
    virtual void OnBeginFrame();
    virtual void OnMoveBefore();
    virtual void OnMoveAfter();
    virtual void OnRender();
    virtual void OnRenderDebug();
    virtual void OnLoseActivity();
    virtual void OnGainActivity();
    virtual void OnConvertToLive();
    virtual void OnConvertToSleeping();

    //--- the owning entity ------------------------------------------------------------
    // the entity must be given and the property must have none yet; called by
    // Entity::AttachProperty. The property holds a reference to its entity.
    void SetEntity(Entity* e);
    // gives the entity back; called by Entity::RemoveProperty
    void ClearEntity();
    // the owning entity, or null while unattached (held by the property)
    Entity* GetEntity() const;
    bool HasEntity() const;
    bool IsActive() const;

private:
    Ptr<Entity> entity;
    bool active;
};

//------------------------------------------------------------------------------
inline Entity* Property::GetEntity() const
{
    return this->entity.get_unsafe();
}

inline bool Property::HasEntity() const
{
    return this->entity.isvalid();
}

inline bool Property::IsActive() const
{
    return this->active;
}
}
