#pragma once
//------------------------------------------------------------------------------
//  Actions::DoPickUp: a story action that makes a being ("who", or given)
//  pick an item up ("item", or given). The being's behaviour property plays
//  the pick-up from the item's "AnimSetObject", "ScriptState" and
//  "PickUpGraphics"; an item's portable property that gets the action hands
//  it on to the player character.
//
//  A name of nobody ends the action silently. Saved by the two entities,
//  not by their names: an action read back picks the same item up by the
//  same being without looking anybody up. "actions", "additive" and "forced"
//  are read and kept, nothing more. Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"
#include "kernel/zassert.h"

namespace Actions
{
class DoPickUp : public VekAction
{
    FOUNDATION_DECLARE_CLASS(DoPickUp);
    MESSAGE_DECLARE_ID;

public:
    DoPickUp();
    ~DoPickUp() override;

    void Execute() override;
    bool Validate(Ptr<Util::InfoLog> log) override;
    void AssertValid() override;
    // "who", "item", "actions", "additive", "forced", all optional; then the base's
    void ParseArgs(const Util::CmdLineArgs& args) override;
    // the item entity, the being
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    // not empty
    void SetWho(const zString& w);
    void SetItemName(const zString& s);
    const zString& GetItemName() const;
    void SetActionString(const zString& s);
    // the actions run once the item is in hand; empty for none
    const zString& GetActionString() const { return this->actionString; }
    // not null
    void SetWhoEntity(Game::Entity* w);
    void SetItemEntity(Game::Entity* t);
    // fatal while unresolved
    Game::Entity* GetWhoEntity() const;
    Game::Entity* GetItemEntity() const;

private:
    zString who;
    Ptr<Game::Entity> whoEntity;
    zString itemName;
    zString actionString;
    Ptr<Game::Entity> itemEntity;
    bool additive;
    bool forced;
};

//------------------------------------------------------------------------------
inline void DoPickUp::SetItemName(const zString& s)
{
    z_assert(!s.IsEmpty());
    this->itemName = s;
}

inline const zString& DoPickUp::GetItemName() const
{
    return this->itemName;
}
}
FOUNDATION_REGISTER_CLASS(Actions::DoPickUp);
