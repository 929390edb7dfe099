#pragma once
//------------------------------------------------------------------------------
//  Actions::PrintToOff: an off-voice text of an id, of the kind its
//  offCategory names ("PickUpText", "LookAtText" or none, "CombineText";
//  anything else shows nothing). Handed as a message to the off-voice
//  manager.
//  Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class PrintToOff : public VekAction
{
    FOUNDATION_DECLARE_CLASS(PrintToOff);
    MESSAGE_DECLARE_ID;

public:
    PrintToOff();
    ~PrintToOff() override;

    void Execute() override;
    void AssertValid() override;
    // "id" required; "offCategory" optional; then the base's
    void ParseArgs(const Util::CmdLineArgs& args) override;
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    // not empty
    void SetText(const zString& s);
    // fatal while empty
    const zString& GetTextId() const;
    // not empty
    void SetOffCategory(const zString& s);
    const zString& GetOffCategory() const;

private:
    zString id;
    zString offCategory;
};
}
FOUNDATION_REGISTER_CLASS(Actions::PrintToOff);
