#pragma once
//------------------------------------------------------------------------------
//  Managers::UserInteractionItem: one choice offered to the player for an
//  entity: the action that carries it out, the action's class name (by which
//  the user-interaction manager picks the default choice), a verb label
//  ("Talk", "Pickup", "Drop", "Look", ...), whether it belongs to the right
//  button (the look property's choice does) and whether it may run at all.
//  The interaction properties make them while they answer an
//  Actions::Interact; the user-interaction manager offers them. The first
//  flag (SetDropEntry) is set on the portable property's second, unnamed
//  pick-up choice.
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
    // v must not be null and the item must have none yet; the item holds it and keeps its class
    // name
    void SetAction(Actions::Action* v);
    // null until set
    Actions::Action* GetAction() const;
    bool HasAction() const;
    // the action's class name, as "Actions::Combine"; empty until set
    const zString& GetActionName() const;
    // false unless set: the left button's
    void SetRightClick(bool b);
    bool IsRightClick() const;
    // true unless cleared
    void SetExecutable(bool b);
    bool IsExecutable() const;
    void SetDropEntry(bool b);
    bool IsDropEntry() const;

private:
    Ptr<Actions::Action> action;
    zString actionName;
    zString label;
    bool dropEntry;
    bool rightClick;
    bool executable;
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

inline bool UserInteractionItem::HasAction() const
{
    return this->action.isvalid();
}

inline const zString& UserInteractionItem::GetActionName() const
{
    return this->actionName;
}

inline void UserInteractionItem::SetRightClick(bool b)
{
    this->rightClick = b;
}

inline bool UserInteractionItem::IsRightClick() const
{
    return this->rightClick;
}

inline void UserInteractionItem::SetExecutable(bool b)
{
    this->executable = b;
}

inline bool UserInteractionItem::IsExecutable() const
{
    return this->executable;
}

inline void UserInteractionItem::SetDropEntry(bool b)
{
    this->dropEntry = b;
}

inline bool UserInteractionItem::IsDropEntry() const
{
    return this->dropEntry;
}
}
