#pragma once
//------------------------------------------------------------------------------
//  Actions::ChangeTooltipText: gives the live entity named entityName the
//  tooltip text of an id (the "TooltipText" of the id's row in the look-at
//  text table of the entity's category), through the off-voice manager.
//  Without entityName the action parses but stops when executed.
//  Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class ChangeTooltipText : public VekAction
{
    FOUNDATION_DECLARE_CLASS(ChangeTooltipText);
    MESSAGE_DECLARE_ID;

public:
    ChangeTooltipText();
    ~ChangeTooltipText() override;

    void Execute() override;
    void AssertValid() override;
    // "id" required; "entityName" optional; then the base's
    void ParseArgs(const Util::CmdLineArgs& args) override;
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    // not empty
    void SetTextId(const zString& s);
    // fatal while empty
    const zString& GetTextId() const;
    // not empty
    void SetEntityToChange(const zString& s);
    // fatal while empty
    const zString& GetEntityToChange() const;

private:
    zString id;
    zString entityToChange;
};
}
FOUNDATION_REGISTER_CLASS(Actions::ChangeTooltipText);
