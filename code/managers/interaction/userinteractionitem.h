#pragma once
//------------------------------------------------------------------------------
//  Managers::UserInteractionItem: one choice offered to the player for an
//  entity, a label ("Talk", "Pickup", "Drop", "Look", ...) and the action
//  that carries it out. The interaction properties make them while they
//  answer an Actions::Interact; the user-interaction manager offers them.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "foundation/refcounted.h"
#include "story/action.h"
#include "util/zstring.h"

namespace Managers
{
class UserInteractionItem : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(UserInteractionItem);

public:
    UserInteractionItem();
    ~UserInteractionItem() override;

    void SetLabel(const zString& s);
    const zString& GetLabel() const;
    // v must not be null; the item holds it
    void SetAction(Actions::Action* v);
    // null until set
    Actions::Action* GetAction() const;

private:
    zString label;
    Ptr<Actions::Action> action;
};

//------------------------------------------------------------------------------
inline void UserInteractionItem::SetLabel(const zString& s)
{
    this->label = s;
}

inline const zString& UserInteractionItem::GetLabel() const
{
    return this->label;
}

inline Actions::Action* UserInteractionItem::GetAction() const
{
    return this->action.get_unsafe();
}
}
FOUNDATION_REGISTER_CLASS(Managers::UserInteractionItem);
