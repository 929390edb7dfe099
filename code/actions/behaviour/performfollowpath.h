#pragma once
//------------------------------------------------------------------------------
//  Actions::PerformFollowPath: walks (or, "fast", runs) a being from waypoint
//  to waypoint along a path of the waypoint manager ("path", the waypoints'
//  "WaypointPathName"), from "startPoint" in "direction" ("Forward",
//  "Backwards"), optionally running the action script "<script>_<index>" at
//  each waypoint reached. At an end of the path "mode" says what follows:
//  "Stop" finishes there, "Circle" wraps round, "Bounce" turns back.
//
//  It does not move the being: it sends Message::MoveGoto to the waypoint at
//  once and then every gotoInterval seconds of system time until the being
//  is within arrivalRadius of it horizontally (a slowed game clock must not
//  flood the being with commands).
//
//  Unknown modes and directions in the text are fatal, as is a waypoint the
//  path does not have when it is looked up: they are the designers' data. A
//  negative "startPoint" starts at waypoint 0, logged.
//
//  Saved: the continuous part, start point, direction, current waypoint and
//  direction, mode, path, fast, the running waypoint script (a flag, then
//  the script), the script stem. Main thread only.
//------------------------------------------------------------------------------
#include "actions/behaviour/continuousaction.h"

namespace Actions
{
class PerformFollowPath : public ContinuousAction
{
    FOUNDATION_DECLARE_CLASS(PerformFollowPath);

public:
    enum Mode
    {
        Stop = 0,
        Circle = 1,
        Bounce = 2,
    };
    enum Direction
    {
        Forward = 0,
        Backward = 1,
        Stopped = 2,   // the end of the path in mode Stop
    };

    PerformFollowPath();
    ~PerformFollowPath() override;

    // the whole walk at once: the being stands on the last waypoint; then it is posted
    void Execute() override;
    // one step; false when the path is done
    bool Trigger() override;
    // from the start point in the start direction; always true
    bool Start() override;
    // "script", "startPoint", "path", "mode", "direction", "fast"; then the base's
    void ParseArgs(const Util::CmdLineArgs& args) override;
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    void SetPathName(const zString& s);
    void SetScriptName(const zString& s);
    void SetStartPoint(int i);
    void SetMode(int m);
    void SetDirection(int d);
    void SetFast(bool b);
    int GetCurrentWaypoint() const;
    int GetCurrentDirection() const;
    int GetMode() const;
    const zString& GetPathName() const;

private:
    // the next waypoint in the current direction; false when the path ends here (mode Stop)
    bool Advance();
    // steps the waypoint script; when it is done, advances: false when the path is done
    bool StepWaypointScript();
    // the waypoint's script "<script>_<index>", when there is one
    bool TakeWaypointScript();
    // the being's command towards the waypoint, at most every gotoInterval
    void SendGoto(Game::Entity* waypoint);

    int startPoint;
    int direction;
    int currentWaypoint;
    int currentDirection;
    zString pathName;
    zString scriptName;
    int mode;
    Ptr<Action> waypointScript;
    float arrivalRadius;
    double lastGotoTime;
    double gotoInterval;
    bool fast;
};

//------------------------------------------------------------------------------
inline int PerformFollowPath::GetCurrentWaypoint() const
{
    return this->currentWaypoint;
}

inline int PerformFollowPath::GetCurrentDirection() const
{
    return this->currentDirection;
}

inline int PerformFollowPath::GetMode() const
{
    return this->mode;
}

inline const zString& PerformFollowPath::GetPathName() const
{
    return this->pathName;
}
}
FOUNDATION_REGISTER_CLASS(Actions::PerformFollowPath);
