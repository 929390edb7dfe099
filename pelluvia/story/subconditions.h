#pragma once
//------------------------------------------------------------------------------
//  Story::SubConditions: the sub-conditions of Conditions::And and
//  Conditions::Or, and what both do with them alike.
//
//  It holds the sub-conditions as command texts joined by ";" (conditionCmd)
//  and as objects (conditions). The objects are given directly, or made from
//  the text when the composite is used while still empty; a composite with
//  neither has no answer and stops the program ("this->conditionCmd
//  .IsValid()"). The text is not saved, the objects are. Main thread only.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "util/cmdlineargs.h"
#include "util/infolog.h"
#include "util/zarray.h"
#include "util/zstring.h"

namespace Game
{
class Entity;
}

namespace Story
{
class ActionReader;
}

namespace Conditions
{
class Condition;
}

namespace Story
{
class SubConditions
{
public:
    typedef zArray<Ptr<Conditions::Condition>> Array;

    SubConditions();
    ~SubConditions();

    // replaces the objects; the array must not be empty
    void SetConditions(const Array& conditions);
    // appends one, not null
    void AddCondition(Conditions::Condition* condition);
    // the texts, not empty
    void SetConditionCmd(const zString& Cmd);
    const Array& GetConditions() const;
    const zString& GetConditionCmd() const;
    bool IsEmpty() const;
    // the composite's assertion, with its own expression text, when there are no objects
    void AssertNotEmpty(const char* expression) const;

    // when there are no objects: makes them from the text, which must be set; true when it did
    bool FillIfEmpty();
    // the composite's command-text argument "conditions": makes the objects, gives them
    // the entity (when there is one) and keeps the text
    void ParseArgs(const Util::CmdLineArgs& args, Game::Entity* entity);
    // SetEntity on each object, when there is an entity
    void Propagate(Game::Entity* entity) const;
    // AssertValid on each
    void AssertValid() const;
    // Validate on each, also after one failed, all into the one log; true when all passed
    bool Validate(const Ptr<Util::InfoLog>& log) const;
    // the count, then each record; made from the text first when there is one, so that
    // a composite saved before it was ever asked keeps its conditions
    void Write(Story::ActionReader& reader);
    // appends what Write wrote; stops at the first damage, which the reader reports
    void Read(Story::ActionReader& reader);

private:
    zString conditionCmd;   // the sub-conditions as command texts; empty unless set
    Array conditions;       // in order
};

//------------------------------------------------------------------------------
inline const SubConditions::Array& SubConditions::GetConditions() const
{
    return this->conditions;
}

inline const zString& SubConditions::GetConditionCmd() const
{
    return this->conditionCmd;
}

inline bool SubConditions::IsEmpty() const
{
    return 0 == this->conditions.Size();
}
}
