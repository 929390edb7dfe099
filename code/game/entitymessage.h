#pragma once
//------------------------------------------------------------------------------
//  A message made for one delivery: it is held while the entity handles it
//  (a handler may keep or drop references of its own) and freed after.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "game/entity.h"
#include "message/msg.h"

namespace EntityMessage
{
inline void Deliver(Game::Entity* entity, Message::Msg* msg)
{
    Ptr<Message::Msg> held(msg);
    entity->HandleMessage(msg);
}
}
