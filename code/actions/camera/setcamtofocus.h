#pragma once
//------------------------------------------------------------------------------
//  Actions::SetCamToFocus: the game camera looks at the entity of that
//  "Name" ("entity"). An unknown name, or the name the camera looks at
//  already, changes nothing. Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class SetCamToFocus : public VekAction
{
    FOUNDATION_DECLARE_CLASS(SetCamToFocus);
    MESSAGE_DECLARE_ID;

public:
    void Execute() override;
    // the name is set
    void AssertValid() override;
    // "entity" required; then the base's
    void ParseArgs(const Util::CmdLineArgs& args) override;
    // the base's, then the name
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    const zString& GetEntityName() const;

private:
    zString entityName;
};
}
FOUNDATION_REGISTER_CLASS(Actions::SetCamToFocus);
