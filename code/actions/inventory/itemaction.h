#pragma once
//------------------------------------------------------------------------------
//  Actions::ItemAction: the common part of the item actions that name one
//  item by "item" (required): the name, its check and its saving. The class
//  itself is no story action: its id is the game action's, which nothing
//  accepts.
//
//  The item is looked up among the live entities by the class that uses it.
//  Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class ItemAction : public VekAction
{
public:
    ItemAction();
    ~ItemAction() override;

    // "item" required; then the base's
    void ParseArgs(const Util::CmdLineArgs& args) override;
    // "this->item.IsValid()"
    void AssertValid() override;
    // the base's, then the item name
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    // not empty
    void SetItem(const zString& s);
    const zString& GetItem() const;

protected:
    // the live item of the name becomes the action's entity; no such item is fatal in the
    // entity manager
    void FindItemEntity();

    zString item;
};

//------------------------------------------------------------------------------
inline const zString& ItemAction::GetItem() const
{
    return this->item;
}
}
