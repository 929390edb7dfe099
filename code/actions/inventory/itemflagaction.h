#pragma once
//------------------------------------------------------------------------------
//  Actions::ItemFlagAction: the common part of the actions that switch a bool
//  attribute of the items of one name ("item" and "value", both required):
//  the arguments, their check and their saving (item name, then value), and
//  finding the live entities of the name that carry the attribute. A name
//  that matches no entity, or only entities without the attribute, finds
//  nothing: no error. The class itself is no story action.
//  Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"
#include "attr/attrid.h"

namespace Actions
{
class ItemFlagAction : public VekAction
{
public:
    ItemFlagAction();
    ~ItemFlagAction() override;

    // "item" and "value" required; then the base's
    void ParseArgs(const Util::CmdLineArgs& args) override;
    // a name is needed: "this->itemName.IsValid()"
    void AssertValid() override;
    // the base's, then the item name and the value
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    // not empty
    void SetItemName(const zString& s);
    const zString& GetItemName() const;
    void SetValue(bool b);
    bool GetValue() const;

protected:
    // the live entities whose "Name" is the item name and that have the attribute, in the
    // entity manager's order
    zArray<Ptr<Game::Entity>> FindItemsWith(const Attr::AttrId& attr) const;
    // the first of them gets the bool attribute set to the value; false when there is none
    bool SetFirstItemWith(const Attr::AttrId& attr) const;

    bool value;
    zString itemName;
};

//------------------------------------------------------------------------------
inline const zString& ItemFlagAction::GetItemName() const
{
    return this->itemName;
}

inline void ItemFlagAction::SetValue(bool b)
{
    this->value = b;
}

inline bool ItemFlagAction::GetValue() const
{
    return this->value;
}
}
