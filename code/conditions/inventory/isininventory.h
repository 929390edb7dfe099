#pragma once
//------------------------------------------------------------------------------
//  Conditions::IsInInventory: the player carries the item of the name and
//  the inventory bar shows it ("item", required, not empty). A carried item
//  that is hidden does not count; an unknown name is false.
//
//  Each evaluation keeps the carried item it found (or none), counted.
//  Saves its item name after the condition's own fields. Main thread only.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "game/entity.h"
#include "story/condition.h"
#include "util/zstring.h"

namespace Conditions
{
class IsInInventory : public Condition
{
    FOUNDATION_DECLARE_CLASS(IsInInventory);
    MESSAGE_DECLARE_ID;

public:
    IsInInventory();
    ~IsInInventory() override;

    // "item" required
    void ParseArgs(const Util::CmdLineArgs& args) override;
    // "this->itemName.IsValid() || this->item.isvalid()"
    void AssertValid() override;
    bool Evaluate() override;
    using Condition::Evaluate;
    // the condition's, then the item name
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    // not empty
    void SetItemName(const zString& s);
    const zString& GetItemName() const;
    // what the last evaluation found, or null
    Game::Entity* GetItem() const;

private:
    zString itemName;
    Ptr<Game::Entity> item;
};

//------------------------------------------------------------------------------
inline const zString& IsInInventory::GetItemName() const
{
    return this->itemName;
}

inline Game::Entity* IsInInventory::GetItem() const
{
    return this->item.get_unsafe();
}
}
FOUNDATION_REGISTER_CLASS(Conditions::IsInInventory);
