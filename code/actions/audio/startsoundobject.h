#pragma once
//------------------------------------------------------------------------------
//  Actions::StartSoundObject: starts the sound of a sound-object entity.
//  "soundObjectName" (required) names the entity by its "Name",
//  "belongsToSubsystem" (required) the sound's category ("Effect", "Music",
//  "Ambient", ...), whose switch decides whether it plays. The first live
//  entity of the name is handed the action, and its sound-object property
//  marks itself active and starts the sound unless it plays already or the
//  category is switched off. No entity of the name: logged, nothing more;
//  more than one: the first, logged. The console shows
//  "Sound triggered =<name> subsystem =<category>".
//
//  Saves the name and the category after the framework part.
//  Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class StartSoundObject : public VekAction
{
    FOUNDATION_DECLARE_CLASS(StartSoundObject);
    MESSAGE_DECLARE_ID;

public:
    StartSoundObject();
    ~StartSoundObject() override;

    void Execute() override;
    // both names non-empty
    void AssertValid() override;
    // "soundObjectName" and "belongsToSubsystem", both required; then the base's
    void ParseArgs(const Util::CmdLineArgs& args) override;
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    void SetSoundObjectName(const zString& s);
    const zString& GetSoundObjectName() const;
    void SetSubsystem(const zString& s);
    const zString& GetSubsystem() const;

private:
    zString soundObjectName;
    zString subsystem;
};
}
FOUNDATION_REGISTER_CLASS(Actions::StartSoundObject);
