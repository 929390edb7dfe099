#pragma once
//------------------------------------------------------------------------------
//  Actions::Action: one thing the story asks an entity to do.
//
//  Level designers write actions as command texts ("DeactivateBlockade
//  objectName=GardenGate"; the grammar is Story::CommandText's): the class
//  "Actions::" + the command name is created by the factory and reads its
//  arguments in ParseArgs. An action is a message: unless its class does the
//  work itself, Execute sends it to its entity, whose properties accepting
//  the class's id do the work.
//
//  Clients: create (from text, through the factory, or with
//  Story::ActionReader::ReadAction), SetEntity, optionally Validate or
//  AssertValid, then Execute once or Trigger each frame until it answers
//  false; Write and Read for saving.
//
//  Shipped command texts are the program's own data: an empty text, an even
//  word count, a name that is no class or a class that is no action stop the
//  program. The class is checked by its type record before anything is
//  constructed, so data never builds an object of the wrong kind. Main thread
//  only.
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

namespace Actions
{
class Action : public Message::Msg
{
    FOUNDATION_DECLARE_CLASS(Action);
    MESSAGE_DECLARE_ID;

public:
    Action();
    // releases the entity
    ~Action() override;

    //--- virtual operations after the message's ----------------------------------------
    // does the action once; the base sends it to its entity, which must be set
    virtual void Execute();
    // one step; true while it wants another. The base executes once and answers false
    virtual bool Trigger();
    // writes what is wrong with the arguments into the log; the base asserts them valid
    virtual bool Validate(Ptr<Util::InfoLog> log);
    // asserts that the arguments the action needs are set; the base needs none
    virtual void AssertValid();
    // reads the arguments by name; the base reads none
    virtual void ParseArgs(const Util::CmdLineArgs& args);
    // forwards an information request; the base shows nothing
    virtual void ShowInfo();
    // seconds the action takes where the class knows it; a running action may count it down
    virtual double GetDuration() const;
    // not null; the action holds the entity
    virtual void SetEntity(Game::Entity* v);
    // the class name, the entity and the duration; subclasses append their fields
    virtual void Write(Story::ActionReader& reader);
    // reads what Write wrote; a record of another class is an assertion failure
    virtual void Read(Story::ActionReader& reader);

    // GetDuration under the name the players use for an action that counts down: one
    // virtual, so a class overrides GetDuration and both names answer alike
    double GetRemainingTime() const;

    bool HasEntity() const;
    // fatal without an entity, naming the action's class
    Game::Entity* GetEntity() const;

    //--- creation from command text ---------------------------------------------------------
    // a new action without entity; the caller's Ptr takes the reference
    static Action* CreateActionFromString(const zString& cmd);
    // the actions of a ";"-separated list, in text order; empty when no command remains
    static zArray<Ptr<Action>> CreateActionListFromString(const zString& cmdList);
    // for a command text met while playing (a hot spot's, a trigger's, a narrator line's
    // closing action; the world database a save holds is outside data): the action, or
    // null when creating it would stop the program (an empty or malformed text, an unknown
    // class, a class that is no action). That is logged with where the text was met, and
    // the game goes on without the action.
    static Ptr<Action> CreatePlayedAction(const zString& cmd, const char* where);
    // the list's actions that CreatePlayedAction makes, in text order
    static zArray<Ptr<Action>> CreatePlayedActionList(const zString& cmdList, const char* where);

protected:
    // the value of an argument the action cannot do without: fatal "Missing argument:
    // '<name>'" when the text lacks it
    static const zString& GetRequiredStringArg(const Util::CmdLineArgs& args, const char* name);
    // makes each live entity whose "Name" is the name the action's entity in turn and sends
    // the action to it, in the entity manager's order; none of that name: nothing happens
    void SendToLiveEntitiesNamed(const zString& name);

    Ptr<Game::Entity> entity;   // null until SetEntity
    double duration;            // seconds, where the class knows it
};

//------------------------------------------------------------------------------
inline double Action::GetRemainingTime() const
{
    return this->GetDuration();
}

inline bool Action::HasEntity() const
{
    return this->entity.isvalid();
}
}
FOUNDATION_REGISTER_CLASS(Actions::Action);
