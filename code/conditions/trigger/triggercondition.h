#pragma once
//------------------------------------------------------------------------------
//  Conditions::TriggerCondition: what the two trigger conditions share
//  (IsTriggerEmpty, IsTriggerActive): the trigger's name ("trigger",
//  required), the trigger entity once found, and the last answer.
//
//  The first evaluation fetches the live trigger entity of the name: a name
//  no live entity has stops the program (the triggers are the level's own).
//  While the trigger is live the condition is sent to it and its trigger
//  property writes the answer; once it is not (its level unloaded) the
//  subclass answers from what the entity keeps. Saved: the name, or, when
//  only the entity is known, its "Name"; an empty name when neither is
//  known, so that the record always reads back.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "game/entity.h"
#include "story/condition.h"

namespace Conditions
{
class TriggerCondition : public Condition
{
public:
    TriggerCondition();
    ~TriggerCondition() override;

    void AssertValid() override;
    void ParseArgs(const Util::CmdLineArgs& args) override;
    bool Evaluate() override;
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;
    using Condition::Evaluate;

    // not empty: "s.IsValid()"
    void SetTriggerName(const zString& s);
    // for the trigger property
    void SetAnswer(bool b);
    bool GetAnswer() const;

protected:
    // the answer while the trigger is not live; the base keeps the last one
    virtual void AnswerAsleep(Game::Entity* trigger);

    Ptr<Game::Entity> trigger;
    zString triggerName;
    bool answer;
};

//------------------------------------------------------------------------------
inline void TriggerCondition::SetAnswer(bool b)
{
    this->answer = b;
}

inline bool TriggerCondition::GetAnswer() const
{
    return this->answer;
}
}
