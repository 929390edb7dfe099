#pragma once
//------------------------------------------------------------------------------
//  Actions::ChangeAnimState: a story action that gives a being another
//  animation for one of its movement states ("state", such as "Idle" or
//  "Gehen"; "new" names the animation). The being's animation property
//  keeps it from then on. A who of nobody ends the action silently; a
//  missing "state" stops the program when executed. Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class ChangeAnimState : public VekAction
{
    FOUNDATION_DECLARE_CLASS(ChangeAnimState);
    MESSAGE_DECLARE_ID;

public:
    ChangeAnimState();
    ~ChangeAnimState() override;

    void Execute() override;
    bool Validate(Ptr<Util::InfoLog> log) override;
    void AssertValid() override;
    // "new" required; "who", "state" optional; then the base's
    void ParseArgs(const Util::CmdLineArgs& args) override;
    // whether a who is given, the who when it is, the new animation, the state
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    // not empty
    void SetWho(const zString& w);
    void SetNewState(const zString& w);
    const zString& GetNewState() const;
    void SetState(const zString& w);
    const zString& GetState() const;

private:
    zString who;
    zString newState;
    zString state;
    bool hasWho;
};

//------------------------------------------------------------------------------
inline const zString& ChangeAnimState::GetNewState() const
{
    return this->newState;
}

inline const zString& ChangeAnimState::GetState() const
{
    return this->state;
}
}
FOUNDATION_REGISTER_CLASS(Actions::ChangeAnimState);
