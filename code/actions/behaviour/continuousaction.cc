#include "actions/behaviour/continuousaction.h"

#include "game/gametimesource.h"
#include "msg/behaviour/actionstart.h"
#include "story/actionreader.h"

// Laid out as a state-machine action, typed as a plain game action.
FOUNDATION_IMPLEMENT_CLASS(Actions::ContinuousAction, "Actions::ContinuousAction", Actions::VekAction);

namespace Actions
{
//------------------------------------------------------------------------------
ContinuousAction::ContinuousAction() :
    running(false),
    startTime(0.0)
{
}

ContinuousAction::~ContinuousAction()
{
}

//------------------------------------------------------------------------------
//  Message and entity are held here: the action player may be the only other
//  holder of the action, and a handler may remove the entity.
//------------------------------------------------------------------------------
void ContinuousAction::Execute()
{
    z_assert(HasEntity());
    Ptr<Game::Entity> target = this->entity;
    Ptr<Message::ActionStart> msg = Message::ActionStart::Create();
    msg->SetAction(this);
    target->HandleMessage(msg);
}

bool ContinuousAction::Trigger()
{
    this->running = false;
    return false;
}

//------------------------------------------------------------------------------
bool ContinuousAction::Start()
{
    if (!this->HasEntity())
    {
        AssertFailed("this->GetEntity() != 0", __FILE__, __LINE__);
    }
    this->running = true;
    this->startTime = Game::GameTimeSource::Instance()->GetTime();
    return this->OnStart();
}

bool ContinuousAction::OnStart()
{
    return true;
}

void ContinuousAction::Finish()
{
    this->running = false;
}

void ContinuousAction::Reset()
{
    this->running = false;
    this->startTime = 0.0;
}

//------------------------------------------------------------------------------
void ContinuousAction::Write(Story::ActionReader& reader)
{
    VekAction::Write(reader);
    reader.WriteBool(this->running);
}

void ContinuousAction::Read(Story::ActionReader& reader)
{
    VekAction::Read(reader);
    this->running = reader.ReadBool();
}
}
