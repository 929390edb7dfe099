#pragma once
//------------------------------------------------------------------------------
//  Actions::SetTriggerActive: switches a trigger on or off (timed, labyrinth,
//  camera, click and plain triggers). "trigger" (required) names it by its
//  "Name", "status" (required) says on or off. The name must belong to a
//  live entity: story data naming a missing trigger is a broken level and
//  stops the program in the entity manager.
//
//  A live trigger is handed the action, and its trigger properties switch
//  themselves. A sleeping one (set in code) gets the status in its
//  "TriggerActive" attribute, or, without that, in its "Active". The console
//  shows "SetTriggerActive trigger='<name>' status='<0|1>'".
//
//  Saves the trigger name and the status after the framework part.
//  Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"
#include "attr/attributedefinition.h"

namespace Actions
{
class SetTriggerActive : public VekAction
{
    FOUNDATION_DECLARE_CLASS(SetTriggerActive);
    MESSAGE_DECLARE_ID;

public:
    SetTriggerActive();
    ~SetTriggerActive() override;

    void Execute() override;
    // the trigger name non-empty
    void AssertValid() override;
    // "trigger" and "status", both required; then the base's
    void ParseArgs(const Util::CmdLineArgs& args) override;
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    void SetStatus(bool b);
    bool GetStatus() const;
    void SetTrigger(const zString& s);
    const zString& GetTriggerName() const;
    // the trigger entity, found by name when the action runs unless set here
    void SetTriggerEntity(Game::Entity* e);
    Game::Entity* GetTriggerEntity() const;

private:
    bool status;
    zString triggerName;
    Ptr<Game::Entity> trigger;
};

//------------------------------------------------------------------------------
inline void SetTriggerActive::SetStatus(bool b)
{
    this->status = b;
}

inline bool SetTriggerActive::GetStatus() const
{
    return this->status;
}

inline const zString& SetTriggerActive::GetTriggerName() const
{
    return this->triggerName;
}
}
FOUNDATION_REGISTER_CLASS(Actions::SetTriggerActive);

namespace Attr
{
// a sleeping trigger's switch, taken over by its trigger properties when it wakes
extern const BoolAttributeDefinition TriggerActive;
}
