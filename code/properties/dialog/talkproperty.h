#pragma once
//------------------------------------------------------------------------------
//  Properties::TalkProperty: the talk side of a character the player can
//  speak to.
//
//  - Actions::Interact: a talkable entity (a "Name", "Talkable" not false,
//    an unlocked dialog of that speaker) offers "Talk" (Actions::Talk).
//  - Actions::Talk: the player character is sent, as one sequence, a turn to
//    the entity, the walk there, the turn again and Actions::ForceDialog
//    with the entity's name; the dialog manager learns that a talk is on its
//    way (a click on an exit meanwhile cancels it). Nothing in the game
//    states Stairs and AnimPlays or while an off-text is on the screen (a
//    remark of Tobin's, a narrator's line; the tooltip of the thing under
//    the mouse does not count). The walk ends
//    "TalkingRange" (else 0.6) before the entity, or at the talk position
//    "ActiveDelta" names ("Delta1".."Delta3": an offset the entity carries,
//    behind it). A talk position off the navigation map gives way
//    to the nearest map point, when that lies within "TalkingRange" of the
//    entity; else the walk goes to the entity itself.
//  - Actions::SetActiveDelta: stores the talk position the action names in
//    the entity's "ActiveDelta", when the entity has that attribute.
//
//  "Talkable", "TalkingRange" and the three offsets are read when the world
//  defines them. Main thread only.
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

    // Actions::Interact, Actions::Talk, Actions::SetActiveDelta
    void SetupAcceptedMessages() override;
    // msg must not be null
    void HandleMessage(Message::Msg* msg) override;

    // the player may talk to the entity now
    bool IsTalkable() const;

private:
    // the walk, the turns and the dialog start, sent to the player character
    void Talk();
};
}
FOUNDATION_REGISTER_CLASS(Properties::TalkProperty);

namespace Attr
{
// which talk position ("Delta1", "Delta2", "Delta3") the player character walks to
extern const StringAttributeDefinition ActiveDelta;
// a character the player may talk to now; set by the story (absent: talkable when it has dialogs)
extern const BoolAttributeDefinition Talkable;
}
