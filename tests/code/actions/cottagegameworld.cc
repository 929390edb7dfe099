/*
 * Builds a playable game in the sample cottage and lets tests drive it by hand. SetUp makes the
 * clocks and the input, starts a new game, attaches the managers, then leaves the world and
 * continues the game so that the level is entered with the managers in place. From there Frame
 * moves time: clocks and physics first, then the input events, then the game's own frame. The
 * mouse helpers share mousePos, which goes into the events they make, so a test points first and
 * clicks afterwards.
 */
#include "cottagegameworld.h"

#include <gtest/gtest.h>

namespace cottagetest
{
//------------------------------------------------------------------------------
void CottageGameTest::SetUp()
{
    GameStateWorldTest::SetUp();
    // A fatal assertion in the base SetUp returns from that function alone, so the failure has to
    // be asked for here before its world is used.
    if (this->HasFatalFailure())
    {
        return;
    }
    this->systemTime = new FrameClock;
    this->gameTime = Game::GameTimeSource::Create();
    this->inputTime = Game::InputTimeSource::Create();
    this->systemTime->UpdateTime(0.0);
    this->gameTime->UpdateTime(0.0);
    this->inputTime->UpdateTime(0.0);
    this->console = new gametest::RecordingConsole;
    this->input = Input2::InputServer::Create();
    this->input->Open();
    this->app->SetState("Game");

    // the focus gives the start camera the view, and Tobin the input
    this->focus = Managers::FocusManager::Create();
    this->game->AttachManager(this->focus);
    if (zString("cottage") != this->StartLevel())
    {
        this->saveGames->SetStartLevelOverride(this->StartLevel());
    }
    ASSERT_TRUE(this->saveGames->NewGame());
    this->game->AttachManager(this->envQuery);
    // the cursor, as the game's application holds it
    this->cursors = Managers::MouseCursorManager::Create();
    this->game->AttachManager(this->cursors);
    CottagePcManager* pcs = new CottagePcManager;
    pcs->level = this->StartLevel();
    this->pcs = pcs;
    this->clicks = Managers::VekInputManager::Create();
    this->ui = Managers::UserInteraction::Create();
    this->game->AttachManager(this->pcs);
    this->game->AttachManager(this->clicks);
    this->game->AttachManager(this->ui);
    this->AttachManagers();
    gamestatetest::LeaveWorld();
    ASSERT_TRUE(this->saveGames->ContinueGame());

    this->tobin = this->pcs->GetPcEntity();
    // Fetched after the level has been entered again, so that it is the entity of the present
    // world and not of the one just left.
    ASSERT_TRUE(this->tobin.isvalid());
}

void CottageGameTest::TearDown()
{
    // The references into the world go before the base tears it down; the clocks, the focus
    // manager and the console are kept until after.
    this->tobin = 0;
    this->ui = 0;
    this->cursors = 0;
    this->clicks = 0;
    this->pcs = 0;
    // before the window goes with the engine
    if (this->input.isvalid() && this->input->IsOpen())
    {
        this->input->Close();
    }
    this->input = 0;
    GameStateWorldTest::TearDown();
    this->focus = 0;
    this->console = 0;
    this->inputTime = 0;
    this->gameTime = 0;
    this->systemTime = 0;
}

//------------------------------------------------------------------------------
void CottageGameTest::Frame(double seconds, const std::vector<Input2::InputEvent>& events)
{
    this->systemTime->UpdateTime(seconds);
    this->gameTime->UpdateTime(seconds);
    this->inputTime->UpdateTime(seconds);
    // The physics takes an absolute time, so the seconds are added to its own, whereas the clocks
    // are handed the step.
    this->physics->SetTime(this->physics->GetTime() + seconds);
    // Events have to be put in between the input's BeginFrame and the game's frame that reads
    // them.
    this->input->BeginFrame();
    for (const Input2::InputEvent& e : events)
    {
        this->input->PutEvent(e);
    }
    this->game->OnFrame();
    this->input->EndFrame();
}

//------------------------------------------------------------------------------
Input2::InputEvent CottageGameTest::MouseEvent(Input2::InputEvent::Type type) const
{
    Input2::InputEvent e;
    e.SetType(type);
    e.SetRelMousePos(this->mousePos);
    // Relative positions are scaled to a 1024 by 768 window: 0.5, 0.5 becomes 512, 384.
    e.SetAbsMousePos(vector2(this->mousePos.x * 1024.0f, this->mousePos.y * 768.0f));
    return e;
}

void CottageGameTest::MoveMouse(float x, float y)
{
    this->mousePos = vector2(x, y);
    this->input->PutEvent(this->MouseEvent(Input2::InputEvent::MouseMove));
}

void CottageGameTest::Click(int button)
{
    Input2::InputEvent down = this->MouseEvent(Input2::InputEvent::MouseButtonDown);
    down.SetButton(button);
    Input2::InputEvent up = this->MouseEvent(Input2::InputEvent::MouseButtonUp);
    up.SetButton(button);
    this->Frame(0.02, {down});
    this->Frame(0.1, {up});
    this->Frame(0.15);
}

bool CottageGameTest::PointTheMouse(const std::function<bool()>& found)
{
    // The grid leaves out the screen's edges: 47 rows of 63 points, the first at 1/64, 1/48. On
    // success the mouse stays on the point found, ready for Click.
    for (int y = 1; y < 48; y++)
    {
        for (int x = 1; x < 64; x++)
        {
            this->MoveMouse(x / 64.0f, y / 48.0f);
            // Runs the query alone instead of a whole frame, so searching the screen lets no game
            // time pass.
            this->envQuery->OnFrame();
            if (found())
            {
                return true;
            }
        }
    }
    return false;
}

//------------------------------------------------------------------------------
bool CottageGameTest::PointAt(Game::Entity* entity)
{
    return this->PointTheMouse([this, entity] { return this->ui->GetEntityUnderMouse() == entity; });
}

void CottageGameTest::Render()
{
    ASSERT_TRUE(this->graphics->BeginRender());
    this->graphics->Render();
    this->graphics->EndRender();
}
}
