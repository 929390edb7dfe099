#pragma once
//------------------------------------------------------------------------------
//  Actions::FinishCloseUp: ends the close-up of the entity named
//  "closeUpEntity" (required): the first loaded entity of that "Name"
//  becomes the action's and is sent the action, which its look property
//  answers by ending the close-up it owns. No such entity: nothing happens.
//  Reads only its own key. Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class FinishCloseUp : public VekAction
{
    FOUNDATION_DECLARE_CLASS(FinishCloseUp);
    MESSAGE_DECLARE_ID;

public:
    void Execute() override;
    // "closeUpEntity" required; not the base's keys
    void ParseArgs(const Util::CmdLineArgs& args) override;
    // the base's, then the entity name
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    const zString& GetCloseUpEntityName() const { return this->closeUpEntityName; }

private:
    zString closeUpEntityName;
};
}
FOUNDATION_REGISTER_CLASS(Actions::FinishCloseUp);
