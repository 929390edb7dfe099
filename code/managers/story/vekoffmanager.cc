#include "managers/story/vekoffmanager.h"

#include "actions/story/changetooltiptext.h"
#include "actions/story/printofftext.h"
#include "actions/story/printtooff.h"
#include "attr/frameworkattributes.h"
#include "kernel/zassert.h"
#include "managers/dialogmanager.h"
#include "managers/entitymanager.h"

FOUNDATION_IMPLEMENT_CLASS(Managers::VekOffManager, "Managers::VekOffManager", Game::Manager);

namespace Managers
{
VekOffManager* VekOffManager::Singleton = 0;

//------------------------------------------------------------------------------
VekOffManager::VekOffManager() :
    textKind(Nothing),
    textShown(false)
{
    z_assert(0 == Singleton);
    Singleton = this;
}

//------------------------------------------------------------------------------
VekOffManager::~VekOffManager()
{
    z_assert(Singleton);
    Singleton = 0;
}

//------------------------------------------------------------------------------
VekOffManager* VekOffManager::Instance()
{
    z_assert(Singleton);
    return Singleton;
}

//------------------------------------------------------------------------------
bool VekOffManager::HasInstance()
{
    return 0 != Singleton;
}

//------------------------------------------------------------------------------
void VekOffManager::SetupAcceptedMessages()
{
    this->RegisterMessage(Actions::PrintToOff::Id);
    this->RegisterMessage(Actions::PrintOffText::Id);
    this->RegisterMessage(Actions::ChangeTooltipText::Id);
    Game::Manager::SetupAcceptedMessages();
}

//------------------------------------------------------------------------------
void VekOffManager::HandleMessage(Message::Msg* msg)
{
    z_assert(msg);
    if (msg->CheckId(Actions::PrintToOff::Id))
    {
        Actions::PrintToOff* action = static_cast<Actions::PrintToOff*>(msg);
        this->StartOffText(action->GetTextId(), KindOfCategory(action->GetOffCategory()));
    }
    else if (msg->CheckId(Actions::PrintOffText::Id))
    {
        Actions::PrintOffText* action = static_cast<Actions::PrintOffText*>(msg);
        this->textKind = LookAt;
        this->PlayOffText(action->GetTextId(), action->GetNpcName(), action->GetOnFinishAction());
    }
    else if (msg->CheckId(Actions::ChangeTooltipText::Id))
    {
        Actions::ChangeTooltipText* action = static_cast<Actions::ChangeTooltipText*>(msg);
        const zString& name = action->GetEntityToChange();
        const zArray<Ptr<Game::Entity>> found = Managers::EntityManager::Instance()->GetEntitiesByAttr(
            Attr::Attribute(Attr::Name, name), true, true);
        if (found.IsEmpty())
        {
            FatalError("VekOffManager: no live entity named '%s' for a new tooltip text", name.Get());
        }
        if (this->tooltipTextIds.Contains(name))
        {
            this->tooltipTextIds[name] = action->GetTextId();
        }
        else
        {
            this->tooltipTextIds.Add(name, action->GetTextId());
        }
    }
    else
    {
        Game::Manager::HandleMessage(msg);
    }
}

//------------------------------------------------------------------------------
int VekOffManager::KindOfCategory(const zString& offCategory)
{
    if (!offCategory.IsValid() || (offCategory == "LookAtText"))
    {
        return LookAt;
    }
    if (offCategory == "PickUpText")
    {
        return PickUp;
    }
    if (offCategory == "CombineText")
    {
        return Combine;
    }
    return Nothing;
}

//------------------------------------------------------------------------------
void VekOffManager::StartOffText(const zString& textId, int kind)
{
    if (Managers::DialogManager::HasInstance() && Managers::DialogManager::Instance()->IsDialogActive())
    {
        return;
    }
    this->currentTextId = textId;
    this->textKind = kind;
    this->textShown = (Nothing != kind);
}

//------------------------------------------------------------------------------
void VekOffManager::ShowText(const zString& text, int kind)
{
    if (text.IsEmpty())
    {
        return;
    }
    this->currentTextId = text;
    this->textKind = kind;
    this->textShown = true;
}

//------------------------------------------------------------------------------
void VekOffManager::PlayOffText(const zString& textId, const zString& speaker, const zString& onFinishAction)
{
    this->currentTextId = textId;
    this->currentSpeaker = speaker;
    this->textKind = Narrator;
    this->textShown = true;
    this->finishActions.Clear();
    if (onFinishAction.IsValid())
    {
        this->finishActions = Actions::Action::CreateActionListFromString(onFinishAction);
    }
}

//------------------------------------------------------------------------------
void VekOffManager::FinishOffText()
{
    // moved out first: a follow-up may play the next text with follow-ups of its own
    const zArray<Ptr<Actions::Action>> actions = this->finishActions;
    this->finishActions.Clear();
    this->textShown = false;
    for (int i = 0; i < actions.Size(); i++)
    {
        actions[i]->Execute();
    }
}

//------------------------------------------------------------------------------
void VekOffManager::ClearOff()
{
    this->finishActions.Clear();
    this->textShown = false;
    this->textKind = Nothing;
}

//------------------------------------------------------------------------------
zString VekOffManager::GetTooltipTextId(const zString& entityName) const
{
    const int index = this->tooltipTextIds.FindIndex(entityName);
    return (InvalidIndex == index) ? zString() : this->tooltipTextIds.ValueAtIndex(index);
}
}
