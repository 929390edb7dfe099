#pragma once
//------------------------------------------------------------------------------
//  Conditions::Condition: a yes/no question the story asks about the world.
//
//  Written as command texts like actions ("Conditions::" + the command
//  name; Story::CommandText), created by the factory, and sent like a
//  message: by default Evaluate sends the condition to its entity, a
//  property accepting its id stores the answer in result, and Evaluate
//  returns result. result is not cleared before sending, so a condition no
//  property answers keeps its last answer (false when new).
//
//  Built on Message::Msg so that a dispatcher can carry it, but its type
//  record names Foundation::RefCounted as parent: asked IsA(Message::Msg) a
//  condition answers false, as data and tools expect.
//
//  Shipped command texts are the program's own data: what cannot be created
//  stops the program, and the type record is checked before anything is
//  constructed. Main thread only.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "game/entity.h"
#include "message/msg.h"
#include "util/cmdlineargs.h"
#include "util/infolog.h"
#include "util/zarray.h"
#include "util/zstring.h"

namespace Story
{
class ActionReader;
}

namespace Conditions
{
class Condition : public Message::Msg
{
    FOUNDATION_DECLARE_CLASS(Condition);
    MESSAGE_DECLARE_ID;

public:
    Condition();
    ~Condition() override;

    //--- virtual operations after the message's ----------------------------------------
    // writes what is wrong with the arguments into the log; the base asserts them valid
    virtual bool Validate(Ptr<Util::InfoLog> log);
    // asserts that the needed arguments are set; the base needs none
    virtual void AssertValid();
    // reads the arguments by name; the base reads none
    virtual void ParseArgs(const Util::CmdLineArgs& args);
    // the answer, asked afresh; the base sends the condition to its entity (which must be set)
    virtual bool Evaluate();
    // not null; the condition holds the entity
    virtual void SetEntity(Game::Entity* gameEntity);
    // class name, entity and result; subclasses append their fields
    virtual void Write(Story::ActionReader& reader);
    // reads what Write wrote; a record of another class is an assertion failure
    virtual void Read(Story::ActionReader& reader);

    // sets the entity (not null) and answers Evaluate: one call for callers asking about
    // an entity of their own
    bool Evaluate(Game::Entity* gameEntity);

    Game::Entity* GetEntity() const;
    // the answer a handling property stored last
    bool GetResult() const;
    // for the properties that answer the condition
    void SetResult(bool r);

    //--- creation from command text ---------------------------------------------------------
    // a new condition without entity; the caller's Ptr takes the reference
    static Condition* CreateConditionFromString(const zString& cmd);
    // the conditions of a ";"-separated list, in text order
    static zArray<Ptr<Condition>> CreateConditionListFromString(const zString& cmdList);

protected:
    Ptr<Game::Entity> entity;   // null until SetEntity
    bool result;                // the answer stored by whoever handled the condition
};

//------------------------------------------------------------------------------
inline Game::Entity* Condition::GetEntity() const
{
    return this->entity.get_unsafe();
}

inline bool Condition::GetResult() const
{
    return this->result;
}

inline void Condition::SetResult(bool r)
{
    this->result = r;
}
}
FOUNDATION_REGISTER_CLASS(Conditions::Condition);
