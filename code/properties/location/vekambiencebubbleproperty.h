#pragma once
//------------------------------------------------------------------------------
//  Properties::VekAmbienceBubbleProperty: an ambience region of a level (the
//  framework bubble: its own post effects, fog and sky) that story actions
//  switch on and off: Actions::SetActive becomes the framework's
//  Message::EnableAmbienceBubble to the entity itself, whose switch
//  ("AmbienceBubbleEnabled") is saved with the entity.
//
//  Lives with its entity. Main thread only.
//------------------------------------------------------------------------------
#include "properties/ambiencebubbleproperty.h"

namespace Properties
{
class VekAmbienceBubbleProperty : public AmbienceBubbleProperty
{
    FOUNDATION_DECLARE_CLASS(VekAmbienceBubbleProperty);

public:
    VekAmbienceBubbleProperty();
    ~VekAmbienceBubbleProperty() override;

    // Actions::SetActive, then the framework's
    void SetupAcceptedMessages() override;
    // Actions::SetActive switches the bubble; the rest goes to the framework
    void HandleMessage(Message::Msg* msg) override;
    // the framework's, then "BackUpTransform"
    void SetupDefaultAttributes() override;
};
}
FOUNDATION_REGISTER_CLASS(Properties::VekAmbienceBubbleProperty);
