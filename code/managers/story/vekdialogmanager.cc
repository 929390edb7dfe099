#include "managers/story/vekdialogmanager.h"

#include "actions/behaviour/continuousaction.h"
#include "actions/vekaction.h"
#include "application/vekapp.h"
#include "kernel/zassert.h"
#include "managers/interaction/mousecursormanager.h"
#include "managers/inventory/vekcombinemanager.h"
#include "managers/inventory/vekinventorymanager.h"
#include "managers/story/vekoffmanager.h"
#include "ui/console.h"
#include "ui/story/vekdialogui.h"

FOUNDATION_IMPLEMENT_CLASS(Managers::VekDialogManager, "Managers::VekDialogManager", Managers::DialogManager);

namespace Managers
{
VekDialogManager* VekDialogManager::Singleton = 0;

//------------------------------------------------------------------------------
VekDialogManager::VekDialogManager() :
    dialogStarting(false),
    dialogStartCancelled(false)
{
    z_assert(0 == Singleton);
    Singleton = this;
}

//------------------------------------------------------------------------------
VekDialogManager::~VekDialogManager()
{
    z_assert(0 != Singleton);
    Singleton = 0;
}

//------------------------------------------------------------------------------
VekDialogManager* VekDialogManager::Instance()
{
    z_assert(0 != Singleton);
    return Singleton;
}

//------------------------------------------------------------------------------
bool VekDialogManager::HasInstance()
{
    return 0 != Singleton;
}

//------------------------------------------------------------------------------
//  The in-game menu pauses the game: a choice or a start that arrives then
//  is lost rather than acted on behind the menu.
//------------------------------------------------------------------------------
void VekDialogManager::HandleMessage(Message::Msg* msg)
{
    if (Application::VekApp::HasInstance() && Application::VekApp::Instance()->IsIngameMenuOpen())
    {
        return;
    }
    DialogManager::HandleMessage(msg);
}

//------------------------------------------------------------------------------
//  A manager started again keeps its window: the bar is a singleton.
//------------------------------------------------------------------------------
void VekDialogManager::OnStart()
{
    DialogManager::OnStart();
    if (this->GetDialogUserInterface())
    {
        return;
    }
    Ptr<UI::VekDialogUI> ui = UI::VekDialogUI::Create();
    ui->SetReceiver(this);
    this->SetDialogUserInterface(ui);
}

//------------------------------------------------------------------------------
bool VekDialogManager::StartSpeakerDialog(const zString& speaker)
{
    z_assert2(speaker.IsValid(), "Invalid speaker name");
    if (!this->HasDialogs(speaker, false) || this->dialogStartCancelled)
    {
        // a cancelled talk drops this one request; the walk's flag stays as it is
        this->dialogStartCancelled = false;
        return false;
    }
    // an item hung at the cursor goes back with the bar: left there through the talk, it would
    // hold the player's clicks and the in-game menu afterwards. The walk to the talk is over, so
    // it is let go, not given up with a use under way
    if (MouseCursorManager::HasInstance() && MouseCursorManager::Instance()->IsItemCursorActive())
    {
        VekCombineManager::LetGoHeldItem();
    }
    // a talk, as a cut-scene, puts away what lies over play: the journal or the quest log opened
    // on the walk to it would lie over the talk
    VekInventoryManager::PutAwayWhatLiesOverPlay();
    if (VekOffManager::HasInstance() && VekOffManager::Instance()->IsOffTextShown())
    {
        VekOffManager::Instance()->ClearOff();
    }
    const bool started = this->StartDialog(speaker);
    this->SetDialogStarting(false);
    return started;
}

//------------------------------------------------------------------------------
//  The deferred actions are moved out first: those they gather belong to the
//  next dialog, and one of them may even start it.
//------------------------------------------------------------------------------
void VekDialogManager::EndDialog()
{
    const zArray<Ptr<Actions::Action>> deferred = this->currentExecutedActions;
    this->currentExecutedActions.Clear();
    for (int i = 0; i < deferred.Size(); i++)
    {
        z_assert(deferred[i].isvalid());
        deferred[i]->AssertValid();
        deferred[i]->Execute();
    }
    DialogManager::EndDialog();
}

//------------------------------------------------------------------------------
void VekDialogManager::ExecuteTakeActions(Story::DialogTake* take)
{
    z_assert(this->IsDialogActive());
    z_assert(0 != take);
    // a copy: a triggered action may end the dialog, which reads the take's list anew later
    const zArray<Ptr<Actions::Action>> actions = take->GetActions();
    for (int i = 0; i < actions.Size(); i++)
    {
        Actions::Action* action = actions[i];
        if (action->IsA(Actions::VekAction::RTTI) && static_cast<Actions::VekAction*>(action)->GetExecuteAfter())
        {
            this->currentExecutedActions.Append(actions[i]);
            continue;
        }
        action->AssertValid();
        if (action->IsA(Actions::ContinuousAction::RTTI) && action->HasEntity())
        {
            // its player steps it from the next frame on, to its end
            action->Execute();
            continue;
        }
        action->Trigger();
    }
}

//------------------------------------------------------------------------------
void VekDialogManager::SetDialogStarting(bool b)
{
    UI::Console::Instance()->Printf("%s", b ? "Dialog start initialized !!" : "Dialog start resetted !!");
    this->dialogStarting = b;
}

//------------------------------------------------------------------------------
void VekDialogManager::SetDialogStartCancelled(bool b)
{
    UI::Console::Instance()->Printf("%s", b ? "Dialog start cancelled !!!" : "Cancel of dialog start resetted!!");
    this->dialogStartCancelled = b;
}

//------------------------------------------------------------------------------
void VekDialogManager::UnlockDialogExclusive(const zString& dialogId)
{
    z_assert(dialogId.IsValid());
    const zDictionary<zString, Ptr<Story::DialogDesc>>& descs = this->GetDialogDescs();
    if (!descs.Contains(dialogId))
    {
        FatalError("VekDialogManager::UnlockDialogExclusive(): Dialog '%s' not found!", dialogId.Get());
    }
    const zString speaker = descs[dialogId]->GetSpeaker();
    for (int i = 0; i < descs.Size(); i++)
    {
        if (descs.ValueAtIndex(i)->GetSpeaker() == speaker)
        {
            descs.ValueAtIndex(i)->SetLocked(true);
        }
    }
    descs[dialogId]->SetLocked(false);
}
}
