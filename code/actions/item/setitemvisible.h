#pragma once
//------------------------------------------------------------------------------
//  Actions::SetItemVisible: shows or hides an item ("item", required, and
//  its visibility, required). The live item of the name (none is fatal in
//  the entity manager) is handed the action first, so that its graphics and
//  physics properties still see the old "Visible" while they show or hide
//  it; then its "Visible" takes the new value (an item without that
//  attribute keeps none). Prints "SetItemVisible item=<name> value=<0|1>".
//
//  The designers' key is "visiblity"; the correctly spelt "visibility" is
//  read as well, so a text written either way works. Saves the item and the
//  visibility after the framework part. Main thread only.
//------------------------------------------------------------------------------
#include "actions/inventory/itemaction.h"
#include "attr/attributedefinition.h"

namespace Actions
{
class SetItemVisible : public ItemAction
{
    FOUNDATION_DECLARE_CLASS(SetItemVisible);
    MESSAGE_DECLARE_ID;

public:
    SetItemVisible();
    ~SetItemVisible() override;

    void Execute() override;
    // "!this->item.IsEmpty()"
    void AssertValid() override;
    // "item" and "visiblity" (or "visibility") required; then the base's
    void ParseArgs(const Util::CmdLineArgs& args) override;
    // the item's, then the visibility
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    void SetVisibility(bool b);
    bool GetVisibility() const;

    // the key as the designers' texts spell it, and as it is spelt
    static const char* const VisibilityKey;
    static const char* const VisibilityKeySpelt;

private:
    bool visibility;
};

//------------------------------------------------------------------------------
inline void SetItemVisible::SetVisibility(bool b)
{
    this->visibility = b;
}

inline bool SetItemVisible::GetVisibility() const
{
    return this->visibility;
}
}
FOUNDATION_REGISTER_CLASS(Actions::SetItemVisible);

namespace Attr
{
// the item shows in the world
extern const BoolAttributeDefinition Visible;
}
