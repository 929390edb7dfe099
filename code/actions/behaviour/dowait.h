#pragma once
//------------------------------------------------------------------------------
//  Actions::DoWait: tells a named being to wait, as a message, and notes it
//  on the game console.
//
//  Command text: "who" (optional; an empty value stops the program), "time"
//  (optional float seconds), "additive" (optional bool, not saved), then
//  "executeafter" and "track". Executed, the first live entity of that
//  "Name" becomes the entity (none of that name: nothing happens, nothing is
//  printed), the action is sent to it and "The being who=%s is waiting
//  seconds=%f" is printed. No property of the game
//  takes the message (the behaviour property waits through its own action
//  sequences), so the line on the console is all it does; it is kept for
//  the story rows that name it. Triggered,
//  it executes once and is done.
//
//  Saved: the game action's part, who, time.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class DoWait : public VekAction
{
    FOUNDATION_DECLARE_CLASS(DoWait);
    MESSAGE_DECLARE_ID;

public:
    DoWait();
    ~DoWait() override;

    void ParseArgs(const Util::CmdLineArgs& args) override;
    // without entity and name: "<Who>" / "No valid Who Name!"
    bool Validate(Ptr<Util::InfoLog> log) override;
    // an entity, or else "this->who.IsValid()"
    void AssertValid() override;
    void Execute() override;
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    // not empty: "w.IsValid()"
    void SetWho(const zString& w);
    const zString& GetWho() const;
    void SetTime(double seconds);
    double GetTime() const;
    bool IsAdditive() const;

private:
    zString who;
    double time;     // seconds
    bool additive;
};

//------------------------------------------------------------------------------
inline const zString& DoWait::GetWho() const
{
    return this->who;
}

inline void DoWait::SetTime(double seconds)
{
    this->time = seconds;
}

inline double DoWait::GetTime() const
{
    return this->time;
}

inline bool DoWait::IsAdditive() const
{
    return this->additive;
}
}
FOUNDATION_REGISTER_CLASS(Actions::DoWait);
