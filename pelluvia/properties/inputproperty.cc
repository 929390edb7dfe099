#include "properties/inputproperty.h"

#include "game/entity.h"
#include "managers/focusmanager.h"

FOUNDATION_IMPLEMENT_CLASS(Properties::InputProperty, "Properties::InputProperty", Game::Property);

namespace Attr
{
const BoolAttributeDefinition InputFocus("InputFocus", ReadWrite, false);
}

namespace Properties
{
//------------------------------------------------------------------------------
int InputProperty::GetActiveEntityPools() const
{
    return Game::Entity::LivePool;
}

//------------------------------------------------------------------------------
void InputProperty::SetupDefaultAttributes()
{
    Game::Property::SetupDefaultAttributes();
    this->GetEntity()->AddAttr(Attr::InputFocus);
}

//------------------------------------------------------------------------------
//  The input focus is claimed at activation, before the camera focus, which
//  camera properties claim at start.
//------------------------------------------------------------------------------
void InputProperty::OnActivate()
{
    Game::Property::OnActivate();
    if (this->GetEntity()->GetBool(Attr::InputFocus))
    {
        Managers::FocusManager::Instance()->SetInputFocusEntity(this->GetEntity());
    }
}

//------------------------------------------------------------------------------
//  The focus manager, not the attribute, says who holds the focus (a row may
//  be saved with it set). Only the entity the focus manager names gives the
//  focus up, so that removing another entity never takes it from its holder,
//  and the manager never keeps a removed entity.
//------------------------------------------------------------------------------
void InputProperty::OnDeactivate()
{
    if (Managers::FocusManager::HasInstance() &&
        (Managers::FocusManager::Instance()->GetInputFocusEntity() == this->GetEntity()))
    {
        Managers::FocusManager::Instance()->SetInputFocusEntity(0);
    }
    Game::Property::OnDeactivate();
}

//------------------------------------------------------------------------------
void InputProperty::OnObtainFocus()
{
    this->GetEntity()->SetBool(Attr::InputFocus, true);
}

//------------------------------------------------------------------------------
void InputProperty::OnLoseFocus()
{
    this->GetEntity()->SetBool(Attr::InputFocus, false);
}

//------------------------------------------------------------------------------
bool InputProperty::HasFocus() const
{
    return this->GetEntity()->GetBool(Attr::InputFocus);
}

//------------------------------------------------------------------------------
bool InputProperty::CanTakeInputFocus() const
{
    return true;
}
}
