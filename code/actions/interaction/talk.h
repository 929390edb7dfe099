#pragma once
//------------------------------------------------------------------------------
//  Actions::Talk: starts talking to its entity: handed to it, whose talk
//  property walks the player character to the entity's talk position, turns
//  him to it and starts its dialog. No arguments; saves nothing more.
//  Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class Talk : public VekAction
{
    FOUNDATION_DECLARE_CLASS(Talk);
    MESSAGE_DECLARE_ID;

public:
    Talk();
    ~Talk() override;
};
}
FOUNDATION_REGISTER_CLASS(Actions::Talk);
