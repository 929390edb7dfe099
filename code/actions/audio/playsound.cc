/*
 * Carries a request to play a sound from script arguments or a save record to the audio manager.
 * The values arrive through ParseArgs, the setters or Read, and Execute checks both names, hands
 * the whole action over and then prints to the console. Write and Read mirror each other field by
 * field, so a change to one needs the same change in the other.
 */
#include "actions/audio/playsound.h"

#include "kernel/zassert.h"
#include "managers/audio/vekaudiomanager.h"
#include "story/actionreader.h"
#include "ui/console.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::PlaySound, "Actions::PlaySound", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::PlaySound);

namespace Actions
{
//------------------------------------------------------------------------------
PlaySound::PlaySound() :
    isSoundObject(false),
    delay(0.0f)
{
}

PlaySound::~PlaySound()
{
}

//------------------------------------------------------------------------------
void PlaySound::ParseArgs(const Util::CmdLineArgs& args)
{
    this->SetSoundName(args.GetStringArg("soundName"));
    this->SetSubsystem(args.GetStringArg("belongsToSubsystem"));
    // The two optional arguments are asked for only when present, so the constructor's false and 0
    // stand for a script line that leaves them out.
    if (args.HasArg("isSoundObject"))
    {
        this->isSoundObject = args.GetBoolArg("isSoundObject");
    }
    if (args.HasArg("delay"))
    {
        this->delay = args.GetFloatArg("delay");
    }
    VekAction::ParseArgs(args);
}

//------------------------------------------------------------------------------
void PlaySound::AssertValid()
{
    z_assert(this->soundName.IsValid());
    z_assert(this->subsystem.IsValid());
}

//------------------------------------------------------------------------------
void PlaySound::Execute()
{
    this->AssertValid();
    // held: a sound object the action is forwarded to may drop the last count of it
    Ptr<PlaySound> self(this);
    // a world without sound (a tool, a test of other things) hears nothing
    if (Managers::VekAudioManager::HasInstance())
    {
        // The console line below still reads both names from this object, which is why the hold
        // has to span this call.
        Managers::VekAudioManager::Instance()->HandleMessage(this);
    }
    // Printed with or without an audio manager, so it tells that the action ran, not that a sound
    // was heard.
    UI::Console::Instance()->Printf("Sound triggered =%s subsystem =%s", this->soundName.Get(),
                                    this->subsystem.Get());
}

//------------------------------------------------------------------------------
void PlaySound::Write(Story::ActionReader& reader)
{
    VekAction::Write(reader);
    reader.WriteString(this->soundName);
    reader.WriteString(this->subsystem);
    reader.WriteBool(this->isSoundObject);
    // New fields belong behind this mark, because Read takes the three values above without
    // asking.
    WriteLaterFieldsMark(reader);
    reader.WriteFloat(this->delay);
}

void PlaySound::Read(Story::ActionReader& reader)
{
    VekAction::Read(reader);
    // Assigned directly and not through the setter, so an empty name in a record passes here and
    // is first caught by AssertValid in Execute.
    this->soundName = reader.ReadString();
    this->subsystem = reader.ReadString();
    this->isSoundObject = reader.ReadBool();
    // Without the mark no float is read and delay keeps its value, 0 on a newly built action.
    if (ReadLaterFieldsMark(reader))
    {
        this->delay = reader.ReadFloat();
    }
}

//------------------------------------------------------------------------------
void PlaySound::SetSoundName(const zString& s)
{
    z_assert(s.IsValid());
    this->soundName = s;
}

const zString& PlaySound::GetSoundName() const
{
    z_assert(this->soundName.IsValid());
    return this->soundName;
}

void PlaySound::SetSubsystem(const zString& s)
{
    z_assert(s.IsValid());
    this->subsystem = s;
}

const zString& PlaySound::GetSubsystem() const
{
    z_assert(this->subsystem.IsValid());
    return this->subsystem;
}

void PlaySound::SetIsSoundObject(bool b)
{
    this->isSoundObject = b;
}

bool PlaySound::IsSoundObject() const
{
    return this->isSoundObject;
}

void PlaySound::SetDelay(float d)
{
    this->delay = d;
}

float PlaySound::GetDelay() const
{
    return this->delay;
}
}
