#pragma once
//------------------------------------------------------------------------------
//  Actions::StopSoundObject: stops the sound of a sound-object entity.
//  "soundObjectName" (required) names the entity by its "Name"; the first
//  live one is handed the action, and its sound-object property stops the
//  sound and marks itself inactive. No entity of the name: logged, nothing
//  more; more than one: the first, logged. The console shows
//  "Sound object stopped =<name>".
//
//  Saves the name after the framework part. Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class StopSoundObject : public VekAction
{
    FOUNDATION_DECLARE_CLASS(StopSoundObject);
    MESSAGE_DECLARE_ID;

public:
    StopSoundObject();
    ~StopSoundObject() override;

    void Execute() override;
    // the name non-empty
    void AssertValid() override;
    // "soundObjectName" required; then the base's
    void ParseArgs(const Util::CmdLineArgs& args) override;
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    void SetSoundObjectName(const zString& s);
    const zString& GetSoundObjectName() const;

    // the steps the two sound-object actions share: the first live entity of the name becomes
    // the action's entity and is handed the action; none or several are logged under the
    // class's short name. Answers whether an entity got it
    static bool SendToSoundObject(VekAction* action, const char* who, const zString& name);

private:
    zString soundObjectName;
};
}
FOUNDATION_REGISTER_CLASS(Actions::StopSoundObject);
