#pragma once
// The level world of the loader's fixture inside an application: a bare application object
// holding one game state "Game", and the save-game and layer managers attached to the game
// server. The game state is a stand-in of the framework's game state handler: it keeps the
// handler's class (so the layer manager recognises it) but, entering, only does what the
// handler does for the world in set-up mode 3 (the level inside the open game, behind the
// loading screen), and leaving it cleans the world up; the effects, managers and input the
// real handler adds need an engine this fixture does not open. It records what it is told.
#include <functional>
#include <string>
#include <vector>

#include "application/app.h"
#include "application/gamestatehandler.h"
#include "managers/layermanager.h"
#include "managers/savegamemanager.h"
#include "pelluvia/loader/levelworld.h"

namespace gamestatetest
{
// what leaving the game state does to a world: cleaned up (so saved into the open game), and
// the environment-entity manager replaced as the game state replaces it
void LeaveWorld();

class RecordingGameState : public Application::GameStateHandler
{
    FOUNDATION_DECLARE_CLASS(RecordingGameState);

public:
    void OnStateEnter(const zString& prevState) override;
    void OnStateLeave(const zString& nextState) override;
    // runs the next of the frame functions; "Exit" when none is left
    zString OnFrame() override;
    // record "OnLoadBefore <current level> <progress text>"
    void OnLoadBefore() override;
    // record "OnLoadAfter <started or stopped> <progress text>"
    void OnLoadAfter() override;

    // "enter <mode> <level name>", "leave <next state>" and the two above, in order
    std::vector<std::string> events;
    // what each frame does, in order; each returns the state to go to
    std::vector<std::function<zString()>> frames;
    int numFramesRun = 0;
};

class GameStateWorldTest : public loadertest::LevelWorldTest
{
protected:
    void SetUp() override;
    void TearDown() override;
    // the application the world runs in; a game's tests give their own
    virtual Application::App* CreateApp() { return new Application::App(); }

    // a global of the sample world that the tests change
    static int BellRings();
    static void SetBellRings(int n);
    // the native path of a save of the default profile
    std::string SavePath(const char* saveName) const;
    // the names of the files in the default profile's save folder, sorted
    std::vector<std::string> SaveFiles() const;

    Application::App* app = nullptr;
    Ptr<RecordingGameState> gameState;
    Ptr<Managers::SaveGameManager> saveGames;
    Ptr<Managers::LayerManager> layers;
};
}
