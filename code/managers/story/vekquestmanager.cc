/*
 * Puts the game's quest log and its task messages on top of the framework's QuestManager.
 * Activation makes sure a log is assigned, the frame tick opens or closes it by key and game
 * state, and deactivation closes it. A changed quest takes another path: the framework's hook
 * hands it to OnQuestStateChanged, which walks the task tree and messages the target entities, and
 * then the base handles the change. The log itself is held by the base class and may be absent, so
 * the methods that use it test for null first.
 */
#include "managers/story/vekquestmanager.h"

#include "attr/frameworkattributes.h"
#include "input2/inputserver.h"
#include "input2/key.h"
#include "input2/keyboard.h"
#include "kernel/zassert.h"
#include "managers/entitymanager.h"
#include "managers/interaction/userinteraction.h"
#include "msg/story/notifyontaskstatechanged.h"
#include "ui/vekquestlogui.h"

FOUNDATION_IMPLEMENT_CLASS(Managers::VekQuestManager, "Managers::VekQuestManager", Managers::QuestManager);

namespace Managers
{
VekQuestManager* VekQuestManager::Singleton = 0;

//------------------------------------------------------------------------------
VekQuestManager::VekQuestManager()
{
    // Checked before the assignment, since a second manager would otherwise replace the pointer
    // that Instance() hands out.
    z_assert(0 == Singleton);
    Singleton = this;
}

//------------------------------------------------------------------------------
VekQuestManager::~VekQuestManager()
{
    z_assert(0 != Singleton);
    Singleton = 0;
}

//------------------------------------------------------------------------------
VekQuestManager* VekQuestManager::Instance()
{
    z_assert(0 != Singleton);
    return Singleton;
}

//------------------------------------------------------------------------------
bool VekQuestManager::HasInstance()
{
    return 0 != Singleton;
}

//------------------------------------------------------------------------------
void VekQuestManager::OnActivate()
{
    QuestManager::OnActivate();
    // A log that is already assigned is kept, so a second activation does not replace it either.
    if (0 == this->GetQuestLogUserInterface())
    {
        Ptr<UI::VekQuestLogUI> questLog = UI::VekQuestLogUI::Create();
        this->SetQuestLogUserInterface(questLog);
    }
}

//------------------------------------------------------------------------------
void VekQuestManager::OnDeactivate()
{
    // The null test comes first because IsOpen() is called on the same pointer.
    if ((0 != this->GetQuestLogUserInterface()) && this->GetQuestLogUserInterface()->IsOpen())
    {
        this->GetQuestLogUserInterface()->Close();
    }
    QuestManager::OnDeactivate();
}

//------------------------------------------------------------------------------
//  The quest tick first: a log opened in this frame lists the quests as they
//  stand after it. Leaving Normal closes the log in the frame it happens, so
//  that a dialog bar or the journal never opens under it.
//------------------------------------------------------------------------------
void VekQuestManager::OnFrame()
{
    QuestManager::OnFrame();
    // Both are needed below: without a log there is nothing to toggle, and without UserInteraction
    // the game state cannot be asked. The base's tick has run by then in either case.
    if ((0 == this->GetQuestLogUserInterface()) || !UserInteraction::HasInstance())
    {
        return;
    }
    if (this->IsQuestLogOpen() && (UserInteraction::Normal != UserInteraction::Instance()->GetGameState()))
    {
        this->CloseQuestLog();
        return;
    }
    // With no input server the keyboard is null, and the key test below is skipped.
    Input2::Keyboard* keyboard = Input2::InputServer::HasInstance() ? Input2::InputServer::Instance()->GetKeyboard() : 0;
    if (keyboard && keyboard->KeyDown(Input2::L_Key))
    {
        this->ToggleQuestLog();
    }
}

//------------------------------------------------------------------------------
void VekQuestManager::ToggleQuestLog()
{
    UI::QuestLogUserInterface* questLog = this->GetQuestLogUserInterface();
    if (0 == questLog)
    {
        return;
    }
    // Closing is tested before the game state, so an open log can be closed in whatever state the
    // game is; the state matters just for opening.
    if (questLog->IsOpen())
    {
        questLog->Close();
        return;
    }
    if (UserInteraction::HasInstance() && (UserInteraction::Normal == UserInteraction::Instance()->GetGameState()))
    {
        questLog->Open();
    }
}

//------------------------------------------------------------------------------
void VekQuestManager::OnTaskChanged(Story::Task* quest)
{
    // Passes through the virtual method, so a subclass that overrides OnQuestStateChanged also
    // gets the changes the framework reports.
    this->OnQuestStateChanged(quest);
}

//------------------------------------------------------------------------------
void VekQuestManager::OnQuestStateChanged(Story::Task* quest)
{
    z_assert(0 != quest);
    // The reference keeps the quest alive through the handlers' work: one of them may drop another
    // reference to it, and the base still needs it afterwards.
    Ptr<Story::Task> held = quest;
    this->NotifyTargets(quest);
    QuestManager::OnTaskChanged(quest);
}

//------------------------------------------------------------------------------
//  A target's handler may change tasks: the children are held while they are
//  walked.
//------------------------------------------------------------------------------
void VekQuestManager::NotifyTargets(Story::Task* task)
{
    // The loop runs over its own array, so its size and indices hold even when a handler adds or
    // removes sub-tasks.
    const zArray<Ptr<Story::Task>> children = task->GetSubTasks();
    for (int i = 0; i < children.Size(); i++)
    {
        // Depth first: for a quest with the tasks A (holding A1) and B, the messages go out for
        // A1, A, B and then the quest.
        this->NotifyTargets(children[i]);
    }
    const zString& target = task->GetTargetEntity();
    // Tested after the children, so a task without a target still has its sub-tasks reported.
    if (!target.IsValid() || !Managers::EntityManager::HasInstance())
    {
        return;
    }
    const zArray<Ptr<Game::Entity>> found =
        Managers::EntityManager::Instance()->GetEntitiesByAttr(Attr::Attribute(Attr::Name, target), false, true);
    if (found.IsEmpty())
    {
        return;
    }
    Ptr<Message::NotifyOnTaskStateChanged> msg = Message::NotifyOnTaskStateChanged::Create();
    msg->SetTask(task);
    // When several entities carry the name, the first one found gets the message and the others do
    // not. The message holds the task of this level, not the quest at the root.
    found[0]->HandleMessage(msg);
}
}
