#include "properties/inputproperty.h"

#include "game/entity.h"
#include "game/inputtimesource.h"
#include "input2/inputserver.h"
#include "input2/key.h"
#include "managers/focusmanager.h"

FOUNDATION_IMPLEMENT_CLASS(Properties::InputProperty, "Properties::InputProperty", Game::Property);

namespace Attr
{
const BoolAttributeDefinition InputFocus("InputFocus", ReadWrite, false);
}

namespace Properties
{
namespace
{
// the input frame whose Tab moved the focus: its frame id and input time (a
// world without rendering keeps one frame id), -1 before any
int focusCycledFrameId = -1;
double focusCycledTime = -1.0;
}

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
void InputProperty::SetupCallbacks()
{
    this->GetEntity()->RegisterPropertyCallback(this, Game::Property::BeginFrame);
}

//------------------------------------------------------------------------------
//  The input focus is claimed at activation, before the camera focus, which
//  camera properties claim at start.
//------------------------------------------------------------------------------
void InputProperty::OnActivate()
{
    Game::Property::OnActivate();
    // a world without a focus manager (a tool's, a test's) has no focus to claim
    if (Managers::FocusManager::HasInstance() && this->GetEntity()->GetBool(Attr::InputFocus))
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
    if (this->IsInputFocusEntity())
    {
        Managers::FocusManager::Instance()->SetInputFocusEntity(0);
    }
    Game::Property::OnDeactivate();
}

//------------------------------------------------------------------------------
//  The focus manager, not the attribute, decides, so that a row saved with
//  the focus set never makes two entities cycle in one frame. The new holder
//  may come later in the same begin-frame pass and see the same Tab: one Tab
//  moves the focus once, so the frame that moved it is kept.
//------------------------------------------------------------------------------
void InputProperty::OnBeginFrame()
{
    if (!this->IsInputFocusEntity() || !Input2::InputServer::HasInstance())
    {
        return;
    }
    const Input2::Keyboard* keyboard = Input2::InputServer::Instance()->GetKeyboard();
    if ((0 == keyboard) || !keyboard->KeyDown(Input2::Tab))
    {
        return;
    }
    if (Game::InputTimeSource::HasInstance())
    {
        const Game::InputTimeSource* inputTime = Game::InputTimeSource::Instance();
        if ((inputTime->GetFrameId() == focusCycledFrameId) && (inputTime->GetTime() == focusCycledTime))
        {
            return;
        }
        focusCycledFrameId = inputTime->GetFrameId();
        focusCycledTime = inputTime->GetTime();
    }
    if (keyboard->KeyDown(Input2::LeftControl))
    {
        Managers::FocusManager::Instance()->SetCameraFocusToNextEntity();
    }
    else
    {
        Managers::FocusManager::Instance()->SetFocusToNextEntity();
    }
}

//------------------------------------------------------------------------------
bool InputProperty::IsInputFocusEntity() const
{
    return Managers::FocusManager::HasInstance() &&
           (Managers::FocusManager::Instance()->GetInputFocusEntity() == this->GetEntity());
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
