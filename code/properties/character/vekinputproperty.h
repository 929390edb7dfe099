#pragma once
//------------------------------------------------------------------------------
//  Properties::VekInputProperty: the framework's input focus property without
//  its focus switching: Tab moves neither focus in the game, where the story
//  alone decides who holds them. Holding and mirroring the focus stay the
//  framework's. Main thread only.
//------------------------------------------------------------------------------
#include "properties/inputproperty.h"

namespace Properties
{
class VekInputProperty : public InputProperty
{
    FOUNDATION_DECLARE_CLASS(VekInputProperty);

public:
    VekInputProperty();
    ~VekInputProperty() override;

    // nothing: the focus keys are not the game's
    void OnBeginFrame() override;
};
}
FOUNDATION_REGISTER_CLASS(Properties::VekInputProperty);
