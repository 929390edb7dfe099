#pragma once
//------------------------------------------------------------------------------
//  Application::GenerateNavigationMap: the developer state that builds the
//  navigation map of one level instead of playing it.
//
//  Entering starts a new game on the level with only the environment loader
//  attached, so the physics world holds the level's static geometry and no
//  game entity. Every frame then runs one slice of the generation tool under
//  a progress window; in the frame the tool completes, the map is saved as
//  "proj:work/navigation/<level>.map" and copied to
//  "export:navigation/<level>.map", where the level loader looks for it, and
//  the state leaves for its exit state. Closing the window leaves at once
//  and writes nothing.
//
//  Rules:
//  - The player's own game stays untouched: the new game is started under a
//    profile of its own (WorkProfileName), so the player's current game
//    database and saves are never replaced. The game that profile holds is
//    scratch; the next run replaces it.
//  - Tuning options from the command line that the tool would refuse are
//    reported by option name before anything is generated; the state then
//    leaves for its exit state without writing a map.
//  - A map that cannot be saved is logged with its file name and nothing is
//    copied, so an old exported map is never replaced by a broken one.
//
//  The application registers it as "GenerateNavMap" when the command line
//  holds "-genNavMap" and "-level"; main thread only.
//------------------------------------------------------------------------------
#include "application/statehandler.h"
#include "foundation/ptr.h"
#include "util/navmapsettings.h"
#include "util/zcmdlineargs.h"
#include "util/zstring.h"

namespace Managers
{
class EnvEntityManager;
}
namespace UI
{
class ProgressBarWindow;
}
namespace Util
{
class NavigationMapTool;
}

namespace Application
{
class GenerateNavigationMap : public StateHandler
{
    FOUNDATION_DECLARE_CLASS(GenerateNavigationMap);

public:
    GenerateNavigationMap();
    ~GenerateNavigationMap() override;

    // sets the level's world up (environment only) in a new game of the work profile
    void OnStateEnter(const zString& prevState) override;
    // takes the world, the progress window and the environment-entity manager down again
    // and attaches the usual entity and environment loaders
    void OnStateLeave(const zString& nextState) override;
    // one slice of generation; the exit state once the map is written or the window closed
    zString OnFrame() override;
    // the level is loaded: its no-go area joins the physics level and the tool is set up
    void OnLoadAfter() override;

    // the state returned when done; "Exit" at creation
    void SetExitState(const zString& s);
    const zString& GetExitState() const;
    // the level to process
    void SetLevelName(const zString& name);
    const zString& GetLevelName() const;
    // the tool has completed and its map was handled
    bool IsFinished() const;
    // this run's map was written and exported; false before, when the tuning options were
    // refused, when the window closed first and when the map was kept back (no nodes, a failed
    // check, a file that could not be written): the program's exit code tells a build so
    bool IsMapWritten() const;
    // the generator while the state runs; null before the level loaded, after leaving and
    // when the tuning options were refused
    Util::NavigationMapTool* GetTool() const;

    // the tool's settings from the command-line options (defaults for absent ones); false
    // when an option's value lies outside the tool's limits, each such option logged by name
    static bool ReadSettings(const zCmdLineArgs& args, Util::NavMapSettings& settings);
    // "proj:work/navigation/<level>.map"
    static zString WorkMapFileName(const zString& levelName);

    // the profile the generation's new game runs under, beside the player's profile
    static const char* const WorkProfileName;
    // the progress window's resource
    static const char* const ProgressResourceName;

private:
    // starts the new game of the level under the work profile, restoring the loader
    // server's profile name and the start-level override afterwards
    void StartWorkGame();
    // the level row's no-go mesh as a static shape of material "NoGoArea", when it has one
    void AttachNoGoArea();
    // saves the finished map and copies it to the export folder; false (logged, both files as
    // they were) for a map without nodes or one that fails its check, false (logged) when the
    // map could not be written
    bool WriteMap();
    // logs why this run writes no map, keeps the first such reason for the line the state
    // leaves with; false
    bool Refuse(const zString& why);
    // the progress window shows the tool's status and progress
    void UpdateProgressWindow();

    Ptr<Managers::EnvEntityManager> envEntityManager;
    Ptr<Util::NavigationMapTool> tool;
    bool finished;
    bool mapWritten;
    zString failure;
    zString exitState;
    zString levelName;
    Ptr<UI::ProgressBarWindow> progressWindow;
};

//------------------------------------------------------------------------------
inline void GenerateNavigationMap::SetExitState(const zString& s)
{
    this->exitState = s;
}

inline const zString& GenerateNavigationMap::GetExitState() const
{
    return this->exitState;
}

inline void GenerateNavigationMap::SetLevelName(const zString& name)
{
    this->levelName = name;
}

inline const zString& GenerateNavigationMap::GetLevelName() const
{
    return this->levelName;
}

inline bool GenerateNavigationMap::IsFinished() const
{
    return this->finished;
}

inline bool GenerateNavigationMap::IsMapWritten() const
{
    return this->mapWritten;
}
}
