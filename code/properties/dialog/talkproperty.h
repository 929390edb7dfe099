#pragma once
//------------------------------------------------------------------------------
//  Properties::TalkProperty: the talk side of a character the player can
//  speak to. As far as the dialog actions need it: it takes
//  Actions::SetActiveDelta and stores the talk position the action names in
//  the entity's "ActiveDelta", when the entity has that attribute. The talk
//  interaction itself (the walk to the position and the start of the
//  dialog) comes with the interactions.
//  Main thread only.
//------------------------------------------------------------------------------
#include "attr/attributedefinition.h"
#include "game/property.h"

namespace Properties
{
class TalkProperty : public Game::Property
{
    FOUNDATION_DECLARE_CLASS(TalkProperty);

public:
    TalkProperty();
    ~TalkProperty() override;

    // Actions::SetActiveDelta
    void SetupAcceptedMessages() override;
    // msg must not be null
    void HandleMessage(Message::Msg* msg) override;
};
}
FOUNDATION_REGISTER_CLASS(Properties::TalkProperty);

namespace Attr
{
// which talk position ("Delta1", "Delta2", "Delta3") the player character walks to
extern const StringAttributeDefinition ActiveDelta;
}
