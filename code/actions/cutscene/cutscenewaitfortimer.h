#pragma once
//------------------------------------------------------------------------------
//  Actions::CutsceneWaitForTimer: a mark on the time line of an in-game
//  cut-scene script. Actions::TimedSequenceAction closes a block of tracks
//  at each mark: the block runs until the cut-scene timer "globalCutscene"
//  reaches the mark's time, then the mark's action script runs at once. Run
//  on its own, the mark does nothing.
//
//  Command text: "timestamp" (seconds), or "time" when "timestamp" is absent
//  (one of them required); "script" (optional) names an action script of the
//  behaviour script manager; then the game action's "executeafter" and
//  "track".
//
//  Saves the script and the time after the framework part. Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class CutsceneWaitForTimer : public VekAction
{
    FOUNDATION_DECLARE_CLASS(CutsceneWaitForTimer);
    MESSAGE_DECLARE_ID;

public:
    CutsceneWaitForTimer();
    ~CutsceneWaitForTimer() override;

    void ParseArgs(const Util::CmdLineArgs& args) override;
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    //--- virtual operations after the game action's ------------------------------------
    // seconds of the cut-scene timer
    virtual void SetTime(float seconds);
    virtual double GetTime() const;
    // an action script name; empty: nothing runs at the mark
    virtual void SetScript(const zString& s);
    virtual const zString& GetScript() const;

private:
    double time;
    zString script;
};
}
FOUNDATION_REGISTER_CLASS(Actions::CutsceneWaitForTimer);
