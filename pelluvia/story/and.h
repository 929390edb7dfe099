#pragma once
//------------------------------------------------------------------------------
//  Conditions::And: true when every sub-condition is true; evaluates them in
//  order and stops at the first false one.
//
//  The sub-conditions are given directly (SetConditions, AddCondition: the
//  condition-tree builders) or as command texts joined by ";" (the
//  conditionCmd), from which Evaluate, Validate and AssertValid make them
//  when the composite is still empty. The entity reaches the sub-conditions
//  at once: SetEntity hands it down.
//
//  As a command text the composite names its sub-conditions in the argument
//  "conditions", quoted when it holds blanks, "=" or several texts:
//      And conditions="IsPc;IsInInventory item=OilCan"
//  The quotes protect blanks and "=", never ";": a list splits at every ";"
//  first, so a composite of several sub-conditions is a command text of its
//  own (a condition table's row), not a piece of a list. An empty composite
//  without a text stops the program when it is asked ("this->conditionCmd
//  .IsValid()"): there is no answer for no conditions. The text is not
//  saved; the sub-conditions are.
//------------------------------------------------------------------------------
#include "story/condition.h"
#include "story/subconditions.h"

namespace Conditions
{
class And : public Condition
{
    FOUNDATION_DECLARE_CLASS(And);
    MESSAGE_DECLARE_ID;

public:
    And();
    ~And() override;

    bool Validate(Ptr<Util::InfoLog> log) override;
    void AssertValid() override;
    // the sub-conditions from the argument "conditions"
    void ParseArgs(const Util::CmdLineArgs& args) override;
    bool Evaluate() override;
    // stores the entity (not null) and hands it down
    void SetEntity(Game::Entity* gameEntity) override;
    // the condition's tokens, the count of sub-conditions, then each one's record
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;
    // gives the entity, when there is one, to every sub-condition
    virtual void PropagateEntity();

    using Condition::Evaluate;

    // replaces the sub-conditions; the array must not be empty
    void SetConditions(const zArray<Ptr<Condition>>& conditions);
    // appends one, not null
    void AddCondition(Condition* condition);
    // the sub-conditions as command texts, not empty
    void SetConditionCmd(const zString& Cmd);
    void SetCmd(const zString& Cmd);
    const zArray<Ptr<Condition>>& GetConditions() const;
    const zString& GetConditionCmd() const;

private:
    Story::SubConditions sub;   // conditionCmd and conditions
};

//------------------------------------------------------------------------------
inline void And::SetConditions(const zArray<Ptr<Condition>>& conditions)
{
    this->sub.SetConditions(conditions);
}

inline void And::AddCondition(Condition* condition)
{
    this->sub.AddCondition(condition);
}

inline void And::SetConditionCmd(const zString& Cmd)
{
    this->sub.SetConditionCmd(Cmd);
}

inline void And::SetCmd(const zString& Cmd)
{
    this->sub.SetConditionCmd(Cmd);
}

inline const zArray<Ptr<Condition>>& And::GetConditions() const
{
    return this->sub.GetConditions();
}

inline const zString& And::GetConditionCmd() const
{
    return this->sub.GetConditionCmd();
}
}
FOUNDATION_REGISTER_CLASS(Conditions::And);
