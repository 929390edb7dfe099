#pragma once
//------------------------------------------------------------------------------
//  Actions::StopSound: stops a sound cue. "soundName" (required) is the
//  cue; "isSoundObject" (required) hands the action to the sound-object
//  entity whose "CueName" is the cue. Otherwise the audio manager stops the
//  first tracked sound of the cue, looked for in the dialog, effect and
//  music subsystems in this order; a cue nobody tracks changes nothing. The
//  console shows "Sound stopped =<cue>" in either case.
//
//  Saves the cue and the sound-object flag after the framework part.
//  Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class StopSound : public VekAction
{
    FOUNDATION_DECLARE_CLASS(StopSound);
    MESSAGE_DECLARE_ID;

public:
    StopSound();
    ~StopSound() override;

    void Execute() override;
    // the cue non-empty
    void AssertValid() override;
    // "soundName" and "isSoundObject", both required; then the base's
    void ParseArgs(const Util::CmdLineArgs& args) override;
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    // refuses an empty text
    void SetSoundName(const zString& s);
    const zString& GetSoundName() const;
    void SetIsSoundObject(bool b);
    bool IsSoundObject() const;

private:
    zString soundName;
    bool isSoundObject;
};
}
FOUNDATION_REGISTER_CLASS(Actions::StopSound);
