#pragma once
//------------------------------------------------------------------------------
//  Actions::DoUnplugItem: takes an item's graphics ("item") or a graphics
//  resource ("resource", which wins: the item is then never looked up) off a
//  hard point of a being's skeleton ("hardpoint"), through the being's actor
//  graphics, and then hands itself to the being, whose attachment property
//  drops the attachment from its saved list (by the item's name when one is
//  given, else by the resource).
//
//  The being is named by "who" (which wins over the action's entity) or is
//  the action's entity; the action needs one of the two, and a hard point
//  when executed, or it stops the program. A name of nobody ends the action
//  silently; an item without graphics entities detaches nothing, but the
//  being still hears the action. Also built in code by the animations' hot
//  spots. Saved by the being and the item entity (none with a resource), the
//  resource and the hard point: a loaded action works on the stored
//  entities; the names, saved after them, serve one that had not run yet.
//  Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class DoUnplugItem : public VekAction
{
    FOUNDATION_DECLARE_CLASS(DoUnplugItem);
    MESSAGE_DECLARE_ID;

public:
    DoUnplugItem();
    ~DoUnplugItem() override;

    void Execute() override;
    // a being (entity or name) and an item (entity or name); a resource does not count
    bool Validate(Ptr<Util::InfoLog> log) override;
    void AssertValid() override;
    // "who", "item", "hardpoint", "resource", all optional; then the base's
    void ParseArgs(const Util::CmdLineArgs& args) override;
    // the being, the resource, the item entity (without resource only), the hard point
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    // not empty
    void SetWho(const zString& w);
    void SetItemName(const zString& t);
    const zString& GetItemName() const;
    void SetHardpointName(const zString& t);
    const zString& GetHardpointName() const;
    void SetResource(const zString& t);
    const zString& GetResource() const;
    // not null
    void SetWhoEntity(Game::Entity* w);
    // null while unresolved
    Game::Entity* GetWhoEntity() const;
    Game::Entity* GetItemEntity() const;

private:
    zString who;
    Ptr<Game::Entity> whoEntity;
    zString itemName;
    Ptr<Game::Entity> item;
    zString hardpointName;
    zString resource;
};

//------------------------------------------------------------------------------
inline const zString& DoUnplugItem::GetItemName() const
{
    return this->itemName;
}

inline const zString& DoUnplugItem::GetHardpointName() const
{
    return this->hardpointName;
}

inline const zString& DoUnplugItem::GetResource() const
{
    return this->resource;
}

inline Game::Entity* DoUnplugItem::GetWhoEntity() const
{
    return this->whoEntity.get_unsafe();
}

inline Game::Entity* DoUnplugItem::GetItemEntity() const
{
    return this->item.get_unsafe();
}
}
FOUNDATION_REGISTER_CLASS(Actions::DoUnplugItem);
