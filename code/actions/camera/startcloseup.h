#pragma once
//------------------------------------------------------------------------------
//  Actions::StartCloseUp: a close-up of an entity ("closeUpEntity", by its
//  "Name") from a marker ("markerName"): the entity becomes the action's and
//  is sent an Actions::Look with the marker and the goto flag ("goto",
//  default true), which its look property turns into the close-up. A name
//  that finds no live entity does nothing. Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class StartCloseUp : public VekAction
{
    FOUNDATION_DECLARE_CLASS(StartCloseUp);
    MESSAGE_DECLARE_ID;

public:
    StartCloseUp();

    void Execute() override;
    // both names are set
    void AssertValid() override;
    // "closeUpEntity" and "markerName" required, "goto" optional; then the base's
    void ParseArgs(const Util::CmdLineArgs& args) override;
    // the base's, then entity name, marker name, goto
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

private:
    zString focusEntityName;
    zString markerName;
    bool gotoFirst;
};
}
FOUNDATION_REGISTER_CLASS(Actions::StartCloseUp);
