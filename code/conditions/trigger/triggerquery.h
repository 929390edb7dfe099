#pragma once
//------------------------------------------------------------------------------
//  Conditions::TriggerQuery: what the two trigger conditions share: the
//  trigger's name, the trigger entity once found, and the last answer.
//
//  The first evaluation fetches the live trigger entity of the name: a name
//  no live entity has stops the program (the triggers are the level's own).
//  While the trigger is live the condition is sent to it and its trigger
//  property writes the answer; once it is not (its level unloaded) the
//  answer comes from the condition's own fallback. Saved: the name, or,
//  when only the entity is known, its "Name" (so a saved test never loses
//  its trigger); nothing when neither is known.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "game/entity.h"
#include "util/zstring.h"

namespace Story
{
class ActionReader;
}
namespace Conditions
{
class Condition;

class TriggerQuery
{
public:
    // not empty: "s.IsValid()"
    void SetTriggerName(const zString& s);
    const zString& GetTriggerName() const;
    // finds the trigger if needed; true when the condition was sent to a live trigger
    bool AskLive(Condition* condition);
    Game::Entity* GetTrigger() const;
    void SetAnswer(bool b);
    bool GetAnswer() const;
    void Write(Story::ActionReader& reader) const;
    void Read(Story::ActionReader& reader);

private:
    Ptr<Game::Entity> trigger;
    zString triggerName;
    bool answer = false;
};

//------------------------------------------------------------------------------
inline const zString& TriggerQuery::GetTriggerName() const
{
    return this->triggerName;
}

inline Game::Entity* TriggerQuery::GetTrigger() const
{
    return this->trigger.get_unsafe();
}

inline void TriggerQuery::SetAnswer(bool b)
{
    this->answer = b;
}

inline bool TriggerQuery::GetAnswer() const
{
    return this->answer;
}
}
