#pragma once
//------------------------------------------------------------------------------
//  Actions::SetActiveDelta: chooses which of a character's talk positions
//  ("Delta1", "Delta2", "Delta3") the player character walks to before
//  talking to it. The action is delivered to the first live entity of the
//  name, whose talk property stores the value in its "ActiveDelta"; no
//  entity of the name: nothing happens.
//  Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class SetActiveDelta : public VekAction
{
    FOUNDATION_DECLARE_CLASS(SetActiveDelta);
    MESSAGE_DECLARE_ID;

public:
    SetActiveDelta();
    ~SetActiveDelta() override;

    void Execute() override;
    void AssertValid() override;
    // "who", "activeDelta" required; then the base's
    void ParseArgs(const Util::CmdLineArgs& args) override;
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    const zString& GetActiveDelta() const;

private:
    zString targetName;
    zString activeDelta;
};
}
FOUNDATION_REGISTER_CLASS(Actions::SetActiveDelta);
