/*
 * Finds a sound-object entity by name and hands it an action, here the request to stop its sound.
 * The delivery is a static method that takes any VekAction, which lets StartSoundObject use it
 * too. Execute checks the name, sends itself and prints to the console only when an entity was
 * found.
 */
#include "actions/audio/stopsoundobject.h"

#include "kernel/zassert.h"
#include "story/actionreader.h"
#include "ui/console.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::StopSoundObject, "Actions::StopSoundObject", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::StopSoundObject);

namespace Actions
{
//------------------------------------------------------------------------------
StopSoundObject::StopSoundObject()
{
}

StopSoundObject::~StopSoundObject()
{
}

//------------------------------------------------------------------------------
void StopSoundObject::ParseArgs(const Util::CmdLineArgs& args)
{
    this->SetSoundObjectName(args.GetStringArg("soundObjectName"));
    VekAction::ParseArgs(args);
}

//------------------------------------------------------------------------------
void StopSoundObject::AssertValid()
{
    z_assert(this->soundObjectName.IsValid());
}

//------------------------------------------------------------------------------
bool StopSoundObject::SendToSoundObject(VekAction* action, const char* who, const zString& name)
{
    // held: the sound object may delete itself
    Ptr<Game::Entity> entity = FindLiveEntityByName(name, who);
    // On a miss the action keeps the entity it had and no message is sent.
    if (!entity.isvalid())
    {
        return false;
    }
    // Set before the message goes out, so that a handler asking the action for its entity finds
    // the receiver. It replaces any entity set earlier.
    action->SetEntity(entity);
    // What the handler answers is not looked at, so the true below stands for delivery alone.
    entity->HandleMessage(action);
    return true;
}

void StopSoundObject::Execute()
{
    this->AssertValid();
    if (SendToSoundObject(this, "StopSoundObject", this->soundObjectName))
    {
        // Uses the name kept in the action and not the entity, which may have removed itself while
        // handling the message.
        UI::Console::Instance()->Printf("Sound object stopped =%s", this->soundObjectName.Get());
    }
}

//------------------------------------------------------------------------------
void StopSoundObject::Write(Story::ActionReader& reader)
{
    VekAction::Write(reader);
    reader.WriteString(this->soundObjectName);
}

void StopSoundObject::Read(Story::ActionReader& reader)
{
    VekAction::Read(reader);
    // Loaded without the setter's check, which leaves an empty name to AssertValid.
    this->soundObjectName = reader.ReadString();
}

//------------------------------------------------------------------------------
void StopSoundObject::SetSoundObjectName(const zString& s)
{
    z_assert(s.IsValid());
    this->soundObjectName = s;
}

const zString& StopSoundObject::GetSoundObjectName() const
{
    z_assert(this->soundObjectName.IsValid());
    return this->soundObjectName;
}
}
