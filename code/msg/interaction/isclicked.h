#pragma once
//------------------------------------------------------------------------------
//  Message::IsClicked: the player clicked on an entity. Sent by the input
//  manager to the clicked entity and handed to the user-interaction manager,
//  which picks the interaction of the current game state. The button flag is
//  true for the left button, false for the right one. The message names the
//  entity that was under the mouse when the button went down: the click acts
//  on it and on nothing that has come under the mouse since (a click is
//  confirmed only once the double-click window has passed, and by then the
//  world may have moved under a mouse left where it was).
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "game/entity.h"
#include "message/msg.h"

namespace Message
{
class IsClicked : public Msg
{
    FOUNDATION_DECLARE_CLASS(IsClicked);
    MESSAGE_DECLARE_ID;

public:
    void SetLeftButton(bool b);
    bool IsLeftButton() const;
    // the entity pressed on; null: none (the message alone acts on nothing)
    void SetEntity(Game::Entity* entity);
    Game::Entity* GetEntity() const;

private:
    bool leftButton = true;
    Ptr<Game::Entity> entity;
};

//------------------------------------------------------------------------------
inline void IsClicked::SetLeftButton(bool b)
{
    this->leftButton = b;
}

inline bool IsClicked::IsLeftButton() const
{
    return this->leftButton;
}

inline void IsClicked::SetEntity(Game::Entity* e)
{
    this->entity = e;
}

inline Game::Entity* IsClicked::GetEntity() const
{
    return this->entity.get_unsafe();
}
}
