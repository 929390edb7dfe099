#pragma once
//------------------------------------------------------------------------------
//  Conditions::Not: the opposite of one sub-condition.
//
//  The sub-condition is given directly (SetCondition: the condition-tree
//  builders) or as one command text (conditionCmd), from which Evaluate,
//  Validate and AssertValid make it when the composite is still empty. The
//  entity reaches the sub-condition at once: SetEntity hands it down.
//
//  As a command text the composite names its sub-condition in the argument
//  "condition", quoted when it holds blanks or "=":
//      Not condition="IsInInventory item=OilCan"
//  An empty Not without a text stops the program when it is asked
//  ("this->conditionCmd.IsValid()"). The text is not saved; the
//  sub-condition is.
//------------------------------------------------------------------------------
#include "story/condition.h"

namespace Conditions
{
class Not : public Condition
{
    FOUNDATION_DECLARE_CLASS(Not);
    MESSAGE_DECLARE_ID;

public:
    Not();
    ~Not() override;

    // the sub-condition's report
    bool Validate(Ptr<Util::InfoLog> log) override;
    void AssertValid() override;
    // the sub-condition from the argument "condition"
    void ParseArgs(const Util::CmdLineArgs& args) override;
    bool Evaluate() override;
    // stores the entity (not null) and hands it down
    void SetEntity(Game::Entity* gameEntity) override;
    // the condition's tokens, then the sub-condition's record
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;
    // gives the entity, when there is one, to the sub-condition
    virtual void PropagateEntity();

    using Condition::Evaluate;

    // not null
    void SetCondition(Condition* condition);
    // the sub-condition as one command text, not empty
    void SetConditionCmd(const zString& Cmd);
    void SetCmd(const zString& Cmd);
    Condition* GetCondition() const;
    const zString& GetConditionCmd() const;

private:
    // when there is no sub-condition: makes it from conditionCmd, which must be set; true when it did
    bool FillIfEmpty();

    zString conditionCmd;       // empty unless set
    Ptr<Condition> condition;   // null unless set
};

//------------------------------------------------------------------------------
inline void Not::SetCmd(const zString& Cmd)
{
    this->SetConditionCmd(Cmd);
}

inline Condition* Not::GetCondition() const
{
    return this->condition.get_unsafe();
}

inline const zString& Not::GetConditionCmd() const
{
    return this->conditionCmd;
}
}
FOUNDATION_REGISTER_CLASS(Conditions::Not);
