#pragma once
//------------------------------------------------------------------------------
//  Actions::DoTransfer: a story action that sends a being through an exit:
//  the being's behaviour property takes the exit's target level and entry as
//  the being's pending transfer, carried out in its own frame.
//
//  The being is named by "who", or given, or is the action's entity; the
//  exit is named by "exit" or given. A name of nobody, or no being at all,
//  ends the action silently. Saved by the being's name and the exit entity,
//  then the exit's name, "additive" and "forced", so that a transfer saved
//  before it ran finds its exit after a load. Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class DoTransfer : public VekAction
{
    FOUNDATION_DECLARE_CLASS(DoTransfer);
    MESSAGE_DECLARE_ID;

public:
    DoTransfer();
    ~DoTransfer() override;

    void Execute() override;
    bool Validate(Ptr<Util::InfoLog> log) override;
    void AssertValid() override;
    // "who", "exit", "additive", "forced", all optional; then the base's
    void ParseArgs(const Util::CmdLineArgs& args) override;
    // the being's name, the exit entity
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    // not empty
    void SetWho(const zString& w);
    const zString& GetWho() const;
    void SetExitName(const zString& t);
    // not null
    void SetWhoEntity(Game::Entity* w);
    // fatal while unresolved
    Game::Entity* GetWhoEntity() const;
    void SetExitEntity(Game::Entity* t);
    Game::Entity* GetExitEntity() const;

private:
    zString who;
    Ptr<Game::Entity> whoEntity;
    zString exitName;
    Ptr<Game::Entity> exitEntity;
    bool additive;
    bool forced;
};

//------------------------------------------------------------------------------
inline const zString& DoTransfer::GetWho() const
{
    return this->who;
}
}
FOUNDATION_REGISTER_CLASS(Actions::DoTransfer);
