#pragma once
//------------------------------------------------------------------------------
//  Actions::SendAction: hands another action to a receiving entity's action
//  player, which replaces its running action with it at its next frame and
//  steps it there. The receiving entity is the action's entity, else the
//  receiver given in code, else the live entity named by "receiver": an
//  unset receiver is null, so that the name can take effect. With none of
//  them, or a name of nobody, nothing is sent (logged).
//
//  Saved: the receiver by "Guid" ("none" when unset), the handed action's
//  own record, then the receiver's name. Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class SendAction : public VekAction
{
    FOUNDATION_DECLARE_CLASS(SendAction);
    MESSAGE_DECLARE_ID;

public:
    SendAction();
    ~SendAction() override;

    // sends a Message::ActionStart with the action to the receiving entity
    void Execute() override;
    // "receiver"; then the base's
    void ParseArgs(const Util::CmdLineArgs& args) override;
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;
    // the handed action's information
    void ShowInfo() override;

    // not null
    void SetReceiver(Game::Entity* receiver);
    Game::Entity* GetReceiver() const;
    void SetAction(Action* a);
    Action* GetAction() const;

private:
    Ptr<Game::Entity> receiver;
    Ptr<Action> action;
    zString receiverName;
};

//------------------------------------------------------------------------------
inline Game::Entity* SendAction::GetReceiver() const
{
    return this->receiver.get_unsafe();
}

inline void SendAction::SetAction(Action* a)
{
    this->action = a;
}

inline Action* SendAction::GetAction() const
{
    return this->action.get_unsafe();
}
}
FOUNDATION_REGISTER_CLASS(Actions::SendAction);
