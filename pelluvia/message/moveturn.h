#pragma once
//------------------------------------------------------------------------------
//  Message::MoveTurn: turns the entity to face a direction or another entity.
//
//  Sent by the turn-to action. Handled by the actor physics and actor animation properties. When
//  both entity references are set and both entities have a "Transform", the entity faces the
//  target: the direction is the target's position minus the turning entity's position, and it is
//  not camera-relative.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "game/entity.h"
#include "mathlib/vector3.h"
#include "message/msg.h"

namespace Message
{
class MoveTurn : public Msg
{
    FOUNDATION_DECLARE_CLASS(MoveTurn);
    MESSAGE_DECLARE_ID;

public:
    MoveTurn();

    void SetDirection(const vector3& v);
    // the target's direction when both entities are set and placed, else the direction given
    vector3 GetDirection() const;
    void SetCamRelative(bool b);
    // false when the direction comes from the two entities
    bool GetCamRelative() const;
    // the entity to turn to (held by the message), or null
    void SetTargetEntity(Game::Entity* e);
    Game::Entity* GetTargetEntity() const;
    // the entity that turns (held by the message), or null
    void SetTurningEntity(Game::Entity* e);
    Game::Entity* GetTurningEntity() const;

    // in: direction to face (1, 0, 0)
    vector3 direction;
    // in: the direction is relative to the current camera (false)
    bool camRelative;
    // in: the turn-to target
    Ptr<Game::Entity> targetEntity;
    // in: the turning entity
    Ptr<Game::Entity> turningEntity;

private:
    // both entities are set and have a "Transform"
    bool FacesTarget() const;
};

//------------------------------------------------------------------------------
inline void MoveTurn::SetDirection(const vector3& v)
{
    this->direction = v;
}

inline void MoveTurn::SetCamRelative(bool b)
{
    this->camRelative = b;
}

inline void MoveTurn::SetTargetEntity(Game::Entity* e)
{
    this->targetEntity = e;
}

inline Game::Entity* MoveTurn::GetTargetEntity() const
{
    return this->targetEntity.get_unsafe();
}

inline void MoveTurn::SetTurningEntity(Game::Entity* e)
{
    this->turningEntity = e;
}

inline Game::Entity* MoveTurn::GetTurningEntity() const
{
    return this->turningEntity.get_unsafe();
}
}
