#include "managers/story/vekquestmanager.h"

#include "attr/frameworkattributes.h"
#include "kernel/zassert.h"
#include "managers/entitymanager.h"
#include "msg/story/notifyontaskstatechanged.h"
#include "ui/vekquestlogui.h"

FOUNDATION_IMPLEMENT_CLASS(Managers::VekQuestManager, "Managers::VekQuestManager", Managers::QuestManager);

namespace Managers
{
VekQuestManager* VekQuestManager::Singleton = 0;

//------------------------------------------------------------------------------
VekQuestManager::VekQuestManager()
{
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
    if (0 == this->GetQuestLogUserInterface())
    {
        Ptr<UI::VekQuestLogUI> questLog = UI::VekQuestLogUI::Create();
        this->SetQuestLogUserInterface(questLog);
    }
}

//------------------------------------------------------------------------------
void VekQuestManager::OnDeactivate()
{
    if ((0 != this->GetQuestLogUserInterface()) && this->GetQuestLogUserInterface()->IsOpen())
    {
        this->GetQuestLogUserInterface()->Close();
    }
    QuestManager::OnDeactivate();
}

//------------------------------------------------------------------------------
void VekQuestManager::OnTaskChanged(Story::Task* quest)
{
    this->OnQuestStateChanged(quest);
}

//------------------------------------------------------------------------------
void VekQuestManager::OnQuestStateChanged(Story::Task* quest)
{
    z_assert(0 != quest);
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
    const zArray<Ptr<Story::Task>> children = task->GetSubTasks();
    for (int i = 0; i < children.Size(); i++)
    {
        this->NotifyTargets(children[i]);
    }
    const zString& target = task->GetTargetEntity();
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
    found[0]->HandleMessage(msg);
}
}
