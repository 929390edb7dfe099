#include "managers/story/actionmanager.h"

#include "foundation/factory.h"
#include "kernel/zassert.h"
#include "managers/entitymanager.h"
#include "managers/factorymanager.h"
#include "managers/globalattrsmanager.h"
#include "story/actionreader.h"

FOUNDATION_IMPLEMENT_CLASS(Managers::ActionManager, "Managers::ActionManager", Game::Manager);

namespace Attr
{
const StringAttributeDefinition ActionManagerActions("ActionManagerActions", ReadOnly, zString());
}

namespace
{
// the class of the in-game cut-scenes' timed sequences, when the program has it
const char* const TimedSequenceClass = "Actions::TimedSequenceAction";
const char* const ActionDummyName = "ActionDummy";
}

namespace Managers
{
ActionManager* ActionManager::Singleton = 0;

//------------------------------------------------------------------------------
ActionManager::ActionManager()
{
    z_assert(0 == Singleton);
    Singleton = this;
}

ActionManager::~ActionManager()
{
    z_assert(Singleton);
    Singleton = 0;
}

ActionManager* ActionManager::Instance()
{
    z_assert(0 != Singleton);
    return Singleton;
}

bool ActionManager::HasInstance()
{
    return 0 != Singleton;
}

//------------------------------------------------------------------------------
bool ActionManager::StartAction(Actions::Action* action)
{
    z_assert(0 != action);
    Ptr<Actions::Action> held(action);
    if (this->actionDummy.isvalid())
    {
        action->SetEntity(this->actionDummy);
    }
    if (!action->Trigger())
    {
        return false;
    }
    this->actions.Append(action);
    return true;
}

void ActionManager::KeepAction(Actions::Action* action)
{
    z_assert(0 != action);
    if (this->actionDummy.isvalid())
    {
        action->SetEntity(this->actionDummy);
    }
    this->actions.Append(action);
}

void ActionManager::Remove(Actions::Action* action)
{
    for (int i = 0; i < this->actions.Size(); i++)
    {
        if (this->actions[i] == action)
        {
            this->actions[i] = this->actions.Back();
            this->actions.Erase(this->actions.Size() - 1);
            return;
        }
    }
}

//------------------------------------------------------------------------------
//  A finished action's place goes to the last one, which is stepped in this
//  same pass (the index does not advance).
//------------------------------------------------------------------------------
void ActionManager::OnFrame()
{
    Ptr<ActionManager> self(this);
    int i = 0;
    while (i < this->actions.Size())
    {
        Ptr<Actions::Action> stepped = this->actions[i];
        if (stepped->Trigger())
        {
            i++;
        }
        else if ((i < this->actions.Size()) && (this->actions[i] == stepped))
        {
            this->actions[i] = this->actions.Back();
            this->actions.Erase(this->actions.Size() - 1);
        }
        else
        {
            // the step changed the list: drop the action wherever it went
            this->Remove(stepped);
        }
    }
    Game::Manager::OnFrame();
}

//------------------------------------------------------------------------------
int ActionManager::FindTimedSequence() const
{
    const Foundation::Rtti* timed = Foundation::Factory::Instance()->FindClass(TimedSequenceClass);
    if (0 == timed)
    {
        return -1;
    }
    for (int i = 0; i < this->actions.Size(); i++)
    {
        if (this->actions[i]->IsA(*timed))
        {
            return i;
        }
    }
    return -1;
}

bool ActionManager::IsTimedSequenceRunning() const
{
    return this->FindTimedSequence() >= 0;
}

void ActionManager::FinishTimedSequence()
{
    const int index = this->FindTimedSequence();
    if (index < 0)
    {
        return;
    }
    Ptr<ActionManager> self(this);
    Ptr<Actions::Action> timed = this->actions[index];
    timed->Execute();
    this->Remove(timed);
}

void ActionManager::FlushActions()
{
    Ptr<ActionManager> self(this);
    while (!this->actions.IsEmpty())
    {
        Ptr<Actions::Action> first = this->actions[0];
        first->Execute();
        this->Remove(first);
    }
}

//------------------------------------------------------------------------------
//  The hidden entity is a row of the game: every start would add one, and a
//  level visited again would load those of every earlier visit. A live one
//  the level brought along is taken instead of making another.
//------------------------------------------------------------------------------
void ActionManager::OnStart()
{
    Game::Manager::OnStart();
    for (Game::Entity* loaded : EntityManager::Instance()->GetEntities())
    {
        if ((loaded->GetCategory() == ActionDummyName) && (loaded->GetEntityPool() == Game::Entity::LivePool))
        {
            this->actionDummy = loaded;
            return;
        }
    }
    Ptr<Game::Entity> dummy =
        FactoryManager::Instance()->CreateEntityByTemplate(ActionDummyName, ActionDummyName, Game::Entity::LivePool);
    EntityManager::Instance()->AttachEntity(dummy);
    this->actionDummy = dummy;
}

//------------------------------------------------------------------------------
void ActionManager::OnSave()
{
    Story::ActionReader writer;
    writer.WriteInt(this->actions.Size());
    for (int i = 0; i < this->actions.Size(); i++)
    {
        this->actions[i]->Write(writer);
    }
    GlobalAttrsManager::Instance()->SetAttr(Attr::Attribute(Attr::ActionManagerActions, writer.GetText()));
    Game::Manager::OnSave();
}

//------------------------------------------------------------------------------
//  The text comes from a saved game on disk. Records are read in turn; the
//  first that fails takes the rest with it, since where the next one begins
//  is no longer known. What was read before it runs.
//------------------------------------------------------------------------------
void ActionManager::OnLoad()
{
    Game::Manager::OnLoad();
    GlobalAttrsManager* globals = GlobalAttrsManager::Instance();
    if (!globals->HasAttr(Attr::ActionManagerActions))
    {
        return;
    }
    const zString saved = globals->GetAttr(Attr::ActionManagerActions).GetString();
    if (saved.IsEmpty())
    {
        return;
    }
    Story::ActionReader reader;
    reader.SetText(saved);
    const int count = reader.ReadInt();
    if (!reader.HasFailed() && (count < 0))
    {
        reader.Refuse("action manager: negative action count");
    }
    for (int i = 0; (i < count) && !reader.HasFailed(); i++)
    {
        Ptr<Actions::Action> action = reader.ReadAction();
        if (action.isvalid() && !reader.HasFailed())
        {
            this->actions.Append(action);
        }
    }
    if (reader.HasFailed())
    {
        reader.LogDropped(0, Attr::ActionManagerActions.GetName());
    }
}
}
