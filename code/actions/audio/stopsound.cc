/*
 * Passes a request to stop a cue to the audio manager and reports it on the console. The action
 * decides nothing itself: the cue and the sound-object flag travel with it, and the manager acts
 * on them. Execute needs a cue set beforehand by ParseArgs, SetSoundName or Read, and an audio
 * manager that exists.
 */
#include "actions/audio/stopsound.h"

#include "kernel/zassert.h"
#include "managers/audio/vekaudiomanager.h"
#include "story/actionreader.h"
#include "ui/console.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::StopSound, "Actions::StopSound", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::StopSound);

namespace Actions
{
//------------------------------------------------------------------------------
StopSound::StopSound() :
    isSoundObject(false)
{
}

StopSound::~StopSound()
{
}

//------------------------------------------------------------------------------
void StopSound::ParseArgs(const Util::CmdLineArgs& args)
{
    this->SetSoundName(args.GetStringArg("soundName"));
    // Read without asking whether it is there, unlike the flag of the same name in PlaySound, so
    // scripts have to give it.
    this->isSoundObject = args.GetBoolArg("isSoundObject");
    VekAction::ParseArgs(args);
}

//------------------------------------------------------------------------------
void StopSound::AssertValid()
{
    z_assert(this->soundName.IsValid());
}

//------------------------------------------------------------------------------
void StopSound::Execute()
{
    this->AssertValid();
    // held: a sound object the action is forwarded to may drop the last count of it
    Ptr<StopSound> self(this);
    Managers::VekAudioManager::Instance()->HandleMessage(this);
    // No result comes back from the manager, so the text names the cue asked for and does not
    // confirm that anything was playing. It reads soundName after the call and so relies on the
    // hold above.
    UI::Console::Instance()->Printf("Sound stopped =%s", this->soundName.Get());
}

//------------------------------------------------------------------------------
void StopSound::Write(Story::ActionReader& reader)
{
    VekAction::Write(reader);
    // The cue goes before the flag, and Read takes them in the same order. No mark for later
    // fields is written here.
    reader.WriteString(this->soundName);
    reader.WriteBool(this->isSoundObject);
}

void StopSound::Read(Story::ActionReader& reader)
{
    VekAction::Read(reader);
    // Bypasses the setter, so an empty cue is noticed at Execute and not while loading.
    this->soundName = reader.ReadString();
    this->isSoundObject = reader.ReadBool();
}

//------------------------------------------------------------------------------
void StopSound::SetSoundName(const zString& s)
{
    z_assert(s.IsValid());
    this->soundName = s;
}

const zString& StopSound::GetSoundName() const
{
    z_assert(this->soundName.IsValid());
    return this->soundName;
}

void StopSound::SetIsSoundObject(bool b)
{
    this->isSoundObject = b;
}

bool StopSound::IsSoundObject() const
{
    return this->isSoundObject;
}
}
