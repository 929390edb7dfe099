#pragma once
//------------------------------------------------------------------------------
//  Actions::ChangeLookAtText: gives an entity a new look-at remark, the row
//  of the id in the look-at text table of the entity's category; handed as a
//  message to the off-voice manager. The entity is named by "entityName"; an
//  action without one stops the program when it is handled.
//  Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class ChangeLookAtText : public VekAction
{
    FOUNDATION_DECLARE_CLASS(ChangeLookAtText);
    MESSAGE_DECLARE_ID;

public:
    ChangeLookAtText();
    ~ChangeLookAtText() override;

    void Execute() override;
    void AssertValid() override;
    // "id" required, "entityName" optional; then the base's
    void ParseArgs(const Util::CmdLineArgs& args) override;
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    // not empty
    void SetTextId(const zString& s);
    const zString& GetTextId() const;
    void SetEntityToChange(const zString& s);
    const zString& GetEntityToChange() const;

private:
    zString id;
    zString entityToChange;
};
}
FOUNDATION_REGISTER_CLASS(Actions::ChangeLookAtText);
