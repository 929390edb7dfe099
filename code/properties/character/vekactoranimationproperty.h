#pragma once
//------------------------------------------------------------------------------
//  Properties::VekActorAnimationProperty: a character's animation states.
//
//  This is the part the animation actions rely on: the weighted random
//  alternatives of an animation name ("_Template_Alternative_Anim", one row
//  per name: ";"-separated "AnimStates" and their "Weighting"), read once for the
//  whole program; and it accepts Actions::ResetAnimStates. The state
//  bindings, the clip chains and the talking and idle states are not part of
//  it yet. Main thread only.
//------------------------------------------------------------------------------
#include "game/property.h"
#include "util/zarray.h"
#include "util/zdictionary.h"
#include "util/zstring.h"

namespace Properties
{
class VekActorAnimationProperty : public Game::Property
{
    FOUNDATION_DECLARE_CLASS(VekActorAnimationProperty);

public:
    VekActorAnimationProperty();
    ~VekActorAnimationProperty() override;

    // the alternatives, read the first time
    void OnActivate() override;
    // accepts Actions::ResetAnimStates
    void SetupAcceptedMessages() override;
    // Actions::ResetAnimStates: counted (the states themselves are not held here yet)
    void HandleMessage(Message::Msg* msg) override;

    // a weighted random alternative of the name (r = 0..32767 / 32767 of the total weight),
    // or the name itself when it has none
    static zString PickAlternative(const zString& name);
    // the class-wide alternatives from the world database; once, when there are none yet
    static void LoadAlternativeList();
    // forgets every alternative (a new world database)
    static void ClearAlternatives();
    // Actions::ResetAnimStates heard so far
    int GetNumResets() const;

private:
    // one alternative: picked when the drawn value falls in [lower, upper]
    class Alternative
    {
    public:
        zString name;
        float lower = 0.0f;
        float upper = 0.0f;
    };
    class AlternativeList
    {
    public:
        float totalWeight = 0.0f;
        zArray<Alternative> entries;
    };
    static zDictionary<zString, AlternativeList>& Alternatives();

    int numResets;
};

inline int VekActorAnimationProperty::GetNumResets() const
{
    return this->numResets;
}
}
FOUNDATION_REGISTER_CLASS(Properties::VekActorAnimationProperty);
