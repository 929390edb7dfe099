#pragma once
// A new game in the sample cottage over the whole engine and the built data folder (the loader's
// level-world fixture inside an application): the game state "Game" entered, the focus manager
// giving the start camera the view and Tobin the input, and the game's managers of the click
// road (environment queries, cursors, the player character, input and user interaction) attached
// as the game state attaches them; the level is then entered again with them. Tests attach their
// own managers besides (AttachManagers). The frames are the test's: each one advances the three
// time sources and the physics by its seconds.
#include <functional>
#include <vector>

#include "game/gametimesource.h"
#include "game/inputtimesource.h"
#include "game/systemtimesource.h"
#include "gamestateworld.h"
#include "input2/inputevent.h"
#include "input2/inputserver.h"
#include "managers/focusmanager.h"
#include "managers/input/vekinputmanager.h"
#include "managers/interaction/mousecursormanager.h"
#include "managers/interaction/userinteraction.h"
#include "managers/player/vekpcmanager.h"
#include "recordingconsole.h"

namespace cottagetest
{
// the player-character manager of a game in the cottage; the game state that names the level is
// the fixture's stand-in
class CottagePcManager : public Managers::VekPcManager
{
public:
    zString level = "cottage";

protected:
    zString GetGameLevelName() const override { return this->level; }
};

// the system clock driven by the test's frames alone; the servers it would write besides the
// physics are not part of this world
class FrameClock : public Game::SystemTimeSource
{
public:
    void UpdateTime(double frameTime) override { Game::TimeSource::UpdateTime(frameTime); }
};

class CottageGameTest : public gamestatetest::GameStateWorldTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // the test's own managers, attached after the click road's, before the level is entered again
    virtual void AttachManagers() {}
    // the level the new game starts in
    virtual const char* StartLevel() const { return "cottage"; }
    // a frame seconds after the last one, with the input events of the frame
    void Frame(double seconds, const std::vector<Input2::InputEvent>& events = {});
    // a mouse event of the type where the mouse is, as the window gives it
    Input2::InputEvent MouseEvent(Input2::InputEvent::Type type) const;
    // the mouse to the screen point (0..1 each), at once
    void MoveMouse(float x, float y);
    // the press, the release a tenth later, and a frame once the double-click window has passed
    void Click(int button);
    // the first point of a grid over the screen that satisfies found, given the mouse there
    bool PointTheMouse(const std::function<bool()>& found);
    // the mouse somewhere over the entity, as the user interaction finds it
    bool PointAt(Game::Entity* entity);
    // the scene drawn, as the display shows it
    void Render();
    // frames of 0.05 s, each drawn, until done says so or the count runs out
    template <class Pred> bool FramesUntil(int count, Pred done)
    {
        for (int i = 0; i < count; i++)
        {
            this->Frame(0.05);
            this->Render();
            if (done())
            {
                return true;
            }
        }
        return false;
    }

    vector2 mousePos;

    Ptr<Game::SystemTimeSource> systemTime;
    Ptr<Game::GameTimeSource> gameTime;
    Ptr<Game::InputTimeSource> inputTime;
    Ptr<gametest::RecordingConsole> console;
    Ptr<Input2::InputServer> input;
    Ptr<Managers::FocusManager> focus;
    Ptr<Managers::VekPcManager> pcs;
    Ptr<Managers::VekInputManager> clicks;
    Ptr<Managers::UserInteraction> ui;
    Ptr<Managers::MouseCursorManager> cursors;
    // the cottage's player character
    Ptr<Game::Entity> tobin;
};
}
