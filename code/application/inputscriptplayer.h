#pragma once
//------------------------------------------------------------------------------
//  Application::InputScriptPlayer: plays an InputScript ("-inputscript
//  <file>") through the running program, one step after the other, a little
//  every pass of the main loop. Its hand is the window system's: mouse and
//  key events are posted to the program's window and reach the game through
//  the input server next frame, as a player's do. Entities are found on the
//  screen through the current camera, UI elements by their screen rectangle.
//
//  The run ends as a player's quit ends it (the current state is left, the
//  world saved): after the last step (or "end") with exit code 0, also when
//  that step quit the program itself, or when the program ends after a
//  "close" closed its window; when a step cannot be done or a wait times out
//  with 1, the step named in the log
//  by file, line and text; a script refused at start with 2. Main thread only.
//------------------------------------------------------------------------------
#include <chrono>
#include <string>
#include <vector>

#include "application/inputscript.h"
#include "mathlib/vector2.h"
#include "mathlib/vector3.h"

namespace Game
{
class Entity;
}

namespace Application
{
class InputScriptPlayer
{
public:
    enum ExitCode
    {
        Played = 0,
        StepFailed = 1,
        ScriptRefused = 2,
    };

    InputScriptPlayer();
    // reads the script; false (logged, with file and line) when it is refused
    bool Load(const std::string& path);
    // one pass of the main loop: the current step goes on; the quit is asked for once the
    // script ended
    void OnFrame();
    // the program ends: a script whose steps were all played (the last may have quit the
    // program) was played to its end; one that was not fails, naming the step it was at
    void OnProgramEnd();
    // played to its end, failed or refused
    bool IsFinished() const;
    // ExitCode: Played only for a script played to its end
    int GetExitCode() const;
    const InputScript& GetScript() const;

private:
    typedef InputScript::Step Step;
    // the step's work this frame; true when the step is done
    bool Advance(const Step& step);
    // where the point of the level is seen through the current camera (0 to 1 each way;
    // (-1, -1) behind it); false when that is not on the screen
    static bool OnScreen(const vector3& world, vector2& seen);
    // the condition holds now
    bool Holds(const Step& step);
    // true once the condition has held without a break for the seconds (a break starts again)
    bool HeldFor(bool holdsNow, double seconds);
    // the screen points (0 to 1) to try for the target, in order; false with the reason
    bool TargetPoints(const Step& step, std::vector<vector2>& points, std::string& why) const;
    // the points of the entity's bounding box on the screen, as seen through the current
    // camera; its middle and where that is seen ((-1, -1) behind the camera) for the reason
    static bool EntityPoints(Game::Entity* entity, std::vector<vector2>& points, vector3& middle, vector2& seen);
    // every step played: logged, the run ends with Played
    void PlayedToItsEnd();
    // the step ends the run with StepFailed
    void Fail(const Step& step, const std::string& why);
    // the run ends (the program quits) with the code
    void Finish(int code);
    // the quit a script's quit asks for
    static void RequestQuit();
    // the window system's events for the mouse and the keyboard
    static void PostMouseMove(const vector2& at);
    static void PostMouseButton(const vector2& at, bool right, bool down);
    static void PostKey(int key);
    static Game::Entity* FindEntity(const std::string& name);

    InputScript script;
    int current;
    bool finished;
    int exitCode;
    // the current step's progress
    bool started;
    int phase;
    int framesInPhase;
    size_t pointIndex;
    std::vector<vector2> points;
    std::chrono::steady_clock::time_point stepStart;
    std::chrono::steady_clock::time_point heldSince;
    // when the current step's button went down
    std::chrono::steady_clock::time_point pressedAt;
    bool holding;
};

//------------------------------------------------------------------------------
inline bool InputScriptPlayer::IsFinished() const
{
    return this->finished;
}

inline int InputScriptPlayer::GetExitCode() const
{
    return this->exitCode;
}

inline const InputScript& InputScriptPlayer::GetScript() const
{
    return this->script;
}
}
