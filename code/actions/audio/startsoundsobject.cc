/*
 * Asks a named sound-object entity to start its sound. The class itself only keeps and saves the
 * two names, while the search for the entity and the delivery are done by
 * StopSoundObject::SendToSoundObject, so a change there affects starting and stopping alike.
 * Execute checks the names, sends the action and prints to the console only if an entity received
 * it.
 */
#include "actions/audio/startsoundobject.h"

#include "actions/audio/stopsoundobject.h"
#include "kernel/zassert.h"
#include "story/actionreader.h"
#include "ui/console.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::StartSoundObject, "Actions::StartSoundObject", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::StartSoundObject);

namespace Actions
{
//------------------------------------------------------------------------------
StartSoundObject::StartSoundObject()
{
}

StartSoundObject::~StartSoundObject()
{
}

//------------------------------------------------------------------------------
void StartSoundObject::ParseArgs(const Util::CmdLineArgs& args)
{
    // The setters assert on empty text, so an empty argument shows up at parsing and not first at
    // Execute.
    this->SetSoundObjectName(args.GetStringArg("soundObjectName"));
    this->SetSubsystem(args.GetStringArg("belongsToSubsystem"));
    VekAction::ParseArgs(args);
}

//------------------------------------------------------------------------------
void StartSoundObject::AssertValid()
{
    // Checked again before each run because the constructor leaves both names empty and Read fills
    // them without the setters' checks.
    z_assert(this->soundObjectName.IsValid());
    z_assert(this->subsystem.IsValid());
}

//------------------------------------------------------------------------------
void StartSoundObject::Execute()
{
    this->AssertValid();
    // The second argument is the label for the log. True means that an entity was handed the
    // action, not that its sound began.
    if (StopSoundObject::SendToSoundObject(this, "StartSoundObject", this->soundObjectName))
    {
        UI::Console::Instance()->Printf("Sound triggered =%s subsystem =%s", this->soundObjectName.Get(),
                                        this->subsystem.Get());
    }
}

//------------------------------------------------------------------------------
void StartSoundObject::Write(Story::ActionReader& reader)
{
    VekAction::Write(reader);
    // Both fields are strings, so a swapped order in Write or Read would load without a type
    // mismatch and exchange name and category.
    reader.WriteString(this->soundObjectName);
    reader.WriteString(this->subsystem);
}

void StartSoundObject::Read(Story::ActionReader& reader)
{
    VekAction::Read(reader);
    this->soundObjectName = reader.ReadString();
    this->subsystem = reader.ReadString();
}

//------------------------------------------------------------------------------
void StartSoundObject::SetSoundObjectName(const zString& s)
{
    z_assert(s.IsValid());
    this->soundObjectName = s;
}

const zString& StartSoundObject::GetSoundObjectName() const
{
    // Asserts on an unset name, so this getter cannot be used to ask whether one has been set.
    z_assert(this->soundObjectName.IsValid());
    return this->soundObjectName;
}

void StartSoundObject::SetSubsystem(const zString& s)
{
    z_assert(s.IsValid());
    this->subsystem = s;
}

const zString& StartSoundObject::GetSubsystem() const
{
    z_assert(this->subsystem.IsValid());
    return this->subsystem;
}
}
