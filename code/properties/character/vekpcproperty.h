#pragma once
//------------------------------------------------------------------------------
//  Properties::VekPCProperty: marks the player character's entity. The
//  player character's blueprint carries it; it has no state and no
//  behaviour of its own (every operation is the base property's, and it
//  registers no callbacks).
//------------------------------------------------------------------------------
#include "game/property.h"

namespace Properties
{
class VekPCProperty : public Game::Property
{
    FOUNDATION_DECLARE_CLASS(VekPCProperty);

public:
    VekPCProperty();
    ~VekPCProperty() override;
};
}
FOUNDATION_REGISTER_CLASS(Properties::VekPCProperty);
