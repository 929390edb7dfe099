// The game state handler's part the state machines use: its two profilers, published as
// statistics variables, and the console it makes when there is none.
#include "application/vekgamestatehandler.h"

#include <gtest/gtest.h>

#include "fsm/state.h"
#include "gameworld.h"
#include "kernel/zkernelserver.h"
#include "support/testenv.h"
#include "ui/console.h"

namespace
{
class VekGameStateHandlerTest : public gametest::GameWorldTest
{
};

TEST_F(VekGameStateHandlerTest, ItPublishesTheStateProfilersAndMakesTheConsoleWhenThereIsNone)
{
    ASSERT_FALSE(UI::Console::HasInstance());
    {
        Ptr<Application::VekGameStateHandler> game = Application::VekGameStateHandler::Create();
        for (const char* name : {"/sys/var/profVEK.State.OnFrame", "/sys/var/profVEK.State.EvaluateTransitions"})
        {
            SCOPED_TRACE(name);
            EXPECT_NE(nullptr, zKernelServer::Instance()->Lookup(name));
        }
        EXPECT_TRUE(UI::Console::HasInstance());
        // without an application there is no handler "Game" to measure with: states run unmeasured
        EXPECT_EQ(nullptr, Application::VekGameStateHandler::FindGameState());
        EXPECT_EQ(nullptr,
                  Application::VekGameStateHandler::FindStateProfiler(Application::VekGameStateHandler::ProfStateOnFrame));
        Ptr<FSM::State> state = FSM::State::Create();
        state->OnFrame();
    }
    EXPECT_FALSE(UI::Console::HasInstance()) << "the console it made goes with it";
}
}
