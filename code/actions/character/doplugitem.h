#pragma once
//------------------------------------------------------------------------------
//  Actions::DoPlugItem: a story action that hangs an item's graphics ("item")
//  or a graphics resource ("resource", which wins) on a hard point of a
//  being's skeleton ("hardpoint"), through the being's actor graphics, and
//  then hands itself to the being, whose attachment property records the
//  attachment under its key so that it can be restored.
//
//  The being is named by "who" (which wins over the action's entity) or is
//  the action's entity; the action needs one of the two, and a hard point
//  when executed, or it stops the program. A name of nobody ends the action
//  silently; an item without graphics entities attaches nothing, but the
//  being still records the action. Saved by the being and the item entity
//  (none with a resource), the resource and the hard point, then the names
//  of being and item (found again when the action saved had not run).
//  Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class DoPlugItem : public VekAction
{
    FOUNDATION_DECLARE_CLASS(DoPlugItem);
    MESSAGE_DECLARE_ID;

public:
    DoPlugItem();
    ~DoPlugItem() override;

    void Execute() override;
    bool Validate(Ptr<Util::InfoLog> log) override;
    void AssertValid() override;
    // "who", "item", "hardpoint", "resource", "additive", "forced", all optional; then the base's
    void ParseArgs(const Util::CmdLineArgs& args) override;
    // the being, the resource, the item entity (without resource only), the hard point
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    // not empty
    void SetWho(const zString& w);
    void SetItemName(const zString& t);
    const zString& GetItemName() const;
    void SetHardpointName(const zString& t);
    // fatal while empty
    const zString& GetHardpointName() const;
    void SetResource(const zString& t);
    const zString& GetResource() const;
    // not null
    void SetWhoEntity(Game::Entity* w);
    void SetItemEntity(Game::Entity* t);
    // null while unresolved
    Game::Entity* GetWhoEntity() const;
    Game::Entity* GetItemEntity() const;

    // what the being keeps the attachment under: item name, "Item" and hard point joined by
    // "+" when an item is named (even beside a resource), else resource, "Resource" and hard
    // point
    zString GetAttachmentKey() const;

private:
    zString who;
    Ptr<Game::Entity> whoEntity;
    zString itemName;
    Ptr<Game::Entity> itemEntity;
    zString hardpointName;
    zString resource;
    bool additive;
    bool forced;
};

//------------------------------------------------------------------------------
inline const zString& DoPlugItem::GetItemName() const
{
    return this->itemName;
}

inline const zString& DoPlugItem::GetResource() const
{
    return this->resource;
}

inline Game::Entity* DoPlugItem::GetWhoEntity() const
{
    return this->whoEntity.get_unsafe();
}

inline Game::Entity* DoPlugItem::GetItemEntity() const
{
    return this->itemEntity.get_unsafe();
}
}
FOUNDATION_REGISTER_CLASS(Actions::DoPlugItem);
