#pragma once
//------------------------------------------------------------------------------
//  Actions::Show3dInventory: shows a carried item in the examine view. The
//  first live entity of its "item" name becomes its entity (no match keeps
//  the entity it has, which must then be set); the inventory opens when it
//  is closed, and a carried item goes into the examine view, with
//  "closeActionScript" (optional) run when the view closes. An item that is
//  not carried leaves the inventory open and nothing more.
//
//  Saves the item and the script after the framework part.
//  Main thread only.
//------------------------------------------------------------------------------
#include "actions/inventory/itemaction.h"

namespace Actions
{
class Show3dInventory : public ItemAction
{
    FOUNDATION_DECLARE_CLASS(Show3dInventory);
    MESSAGE_DECLARE_ID;

public:
    Show3dInventory();
    ~Show3dInventory() override;

    void Execute() override;
    // nothing is required: the entity may be given instead
    void AssertValid() override;
    // "item" required, "closeActionScript" optional; then the base's
    void ParseArgs(const Util::CmdLineArgs& args) override;
    // the item's, then the script
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    void SetCloseActionScript(const zString& s);
    const zString& GetCloseActionScript() const;

private:
    zString closeActionScript;
};

//------------------------------------------------------------------------------
inline const zString& Show3dInventory::GetCloseActionScript() const
{
    return this->closeActionScript;
}
}
FOUNDATION_REGISTER_CLASS(Actions::Show3dInventory);
