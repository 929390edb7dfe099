#pragma once
//------------------------------------------------------------------------------
//  Actions::PickUp: puts an item into the inventory. Executed from story
//  text it finds the live item of its "item" name (none is fatal in the
//  entity manager), starts the item's pick-up remark on the off-voice (text
//  kind 2, by the item's "Id") and hands itself to the item, whose portable
//  property adds it to the inventory when it may be taken and whose
//  graphics and physics properties hide it as the item says. Created in code
//  without a name and handed to an item directly, only the item's properties
//  act: no remark is spoken.
//
//  Saved: the framework part and the item's name. Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class PickUp : public VekAction
{
    FOUNDATION_DECLARE_CLASS(PickUp);
    MESSAGE_DECLARE_ID;

public:
    PickUp();
    ~PickUp() override;

    // without a name nothing happens
    void Execute() override;
    // "item" required; then the base's
    void ParseArgs(const Util::CmdLineArgs& args) override;
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    void SetItemName(const zString& s);
    const zString& GetItemName() const;

private:
    zString itemName;
};

//------------------------------------------------------------------------------
inline const zString& PickUp::GetItemName() const
{
    return this->itemName;
}
}
FOUNDATION_REGISTER_CLASS(Actions::PickUp);
