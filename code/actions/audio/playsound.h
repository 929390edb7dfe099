#pragma once
//------------------------------------------------------------------------------
//  Actions::PlaySound: starts a sound cue. "soundName" (required) is the
//  cue, "belongsToSubsystem" (required) its category name ("Dialog",
//  "Effect", "Music", ...), "isSoundObject" (false) hands it to the
//  sound-object entity whose "CueName" is the cue, "delay" (0) waits that
//  many seconds of input time first. The action plays nothing itself: it
//  hands itself to the audio manager, which plays, queues or forwards it.
//  The console shows "Sound triggered =<cue> subsystem =<category>".
//
//  Saves the cue, the category and the sound-object flag after the
//  framework part, then the delay (a sound that waits to be played keeps its
//  delay across a save).
//  Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class PlaySound : public VekAction
{
    FOUNDATION_DECLARE_CLASS(PlaySound);
    MESSAGE_DECLARE_ID;

public:
    PlaySound();
    ~PlaySound() override;

    void Execute() override;
    // both names non-empty
    void AssertValid() override;
    // "soundName", "belongsToSubsystem", "isSoundObject", "delay"; then the base's
    void ParseArgs(const Util::CmdLineArgs& args) override;
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    // the setters refuse an empty text
    void SetSoundName(const zString& s);
    const zString& GetSoundName() const;
    void SetSubsystem(const zString& s);
    const zString& GetSubsystem() const;
    void SetIsSoundObject(bool b);
    bool IsSoundObject() const;
    // seconds
    void SetDelay(float d);
    float GetDelay() const;

private:
    zString soundName;
    bool isSoundObject;
    float delay;
    zString subsystem;
};
}
FOUNDATION_REGISTER_CLASS(Actions::PlaySound);
