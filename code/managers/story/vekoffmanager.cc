#include "managers/story/vekoffmanager.h"

#include "actions/story/changetooltiptext.h"
#include "actions/story/printofftext.h"
#include "actions/story/printtooff.h"
#include "attr/frameworkattributes.h"
#include "db2/database.h"
#include "db2/reader.h"
#include "db2/server.h"
#include "kernel/zassert.h"
#include "managers/interaction/userinteraction.h"
#include "kernel/zlog.h"
#include "managers/dialogmanager.h"
#include "managers/entitymanager.h"

FOUNDATION_IMPLEMENT_CLASS(Managers::VekOffManager, "Managers::VekOffManager", Game::Manager);

namespace Attr
{
const StringAttributeDefinition TooltipText("TooltipText", ReadWrite, zString());
}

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
        this->ApplyTooltipText(action->GetTextId(), action->GetEntityToChange());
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
void VekOffManager::ShowTooltip(const zString& text)
{
    if ((this->textKind >= 1) && (Nothing != this->textKind))
    {
        return;
    }
    const int state = UserInteraction::HasInstance() ? UserInteraction::Instance()->GetGameState()
                                                     : int(UserInteraction::Normal);
    if ((UserInteraction::Normal != state) && (UserInteraction::CloseUp != state) &&
        (UserInteraction::SafeMinigameActive != state))
    {
        return;
    }
    this->ShowText(text, 0);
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
//  A world without a look-at text table for the category has no row either:
//  logged, nothing changes.
//------------------------------------------------------------------------------
void VekOffManager::ApplyTooltipText(const zString& textId, const zString& entityName)
{
    z_assert(entityName.IsValid());
    const zArray<Ptr<Game::Entity>> found = Managers::EntityManager::Instance()->GetEntitiesByAttr(
        Attr::Attribute(Attr::Name, entityName), true, true);
    if (found.IsEmpty())
    {
        FatalError("VekOffManager: no live entity named '%s' for a new tooltip text", entityName.Get());
    }
    Game::Entity* entity = found[0];
    zString table("_Template_LookAtTexts_");
    table.Append(entity->GetCategory());
    if (!Db2::Server::Instance()->GetDatabase()->HasTable(table))
    {
        LogPrintf("VekOffManager: no table '%s' for the tooltip text '%s' of '%s'\n", table.Get(), textId.Get(),
                  entityName.Get());
        return;
    }
    Ptr<Db2::Reader> reader = Db2::Reader::Create();
    reader->SetTableName(table);
    reader->AddFilterAttribute(Attr::Attribute(Attr::Id, textId));
    reader->Open();
    if ((reader->GetNumRows() > 0) && reader->HasAttr(Attr::TooltipText))
    {
        reader->SetToRow(0);
        if (entity->HasAttr(Attr::TooltipText))
        {
            entity->SetString(Attr::TooltipText, reader->GetString(Attr::TooltipText));
        }
        else
        {
            LogPrintf("VekOffManager: '%s' has no attribute \"TooltipText\" for the text '%s'\n", entityName.Get(),
                      textId.Get());
        }
    }
    reader->Close();
}
}
