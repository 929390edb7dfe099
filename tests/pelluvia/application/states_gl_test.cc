// The GUI and movie states in the opened application: a GUI state's window exists exactly
// while it is current and its events reach the state once; a movie state moves on when the
// movie ends (also in its first frame) and at once for a file that cannot be played.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "appfixture.h"
#include "application/guieventhandler.h"
#include "application/guistatehandler.h"
#include "application/playvideohandler.h"
#include "foundation/server.h"
#include "kernel/ztimeserver.h"
#include "misc/zconserver.h"
#include "script/zscriptserver.h"
#include "support/testenv.h"
#include "ui/event.h"
#include "ui/server.h"
#include "ui/window.h"
#include "video/zvideoserver.h"

namespace
{
using apptest::AppTest;
using apptest::ExitState;

class CountingGuiState : public Application::GuiStateHandler
{
public:
    void OnEvent(UI::Event* event) override { this->events.push_back(event->GetEventName().Get()); }
    std::vector<std::string> events;
};

class StatesTest : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        ASSERT_TRUE(this->OpenApp());
        this->menu = new CountingGuiState;
        this->menu->SetName("Menu");
        this->menu->SetResourceName("gui/progressbar");
        this->app->AddStateHandler(this->menu);
        ExitState* done = new ExitState;
        done->SetName("Done");
        this->app->AddStateHandler(done);
    }

    Application::PlayVideoHandler* AddVideo(const char* file)
    {
        Application::PlayVideoHandler* video = Application::PlayVideoHandler::Create();
        video->SetName("Logo");
        video->SetNextState("Done");
        video->SetVideoFileName(file);
        this->app->AddStateHandler(video);
        return video;
    }

    // the windows the UI server still holds (a closed one leaves at its next trigger)
    static int OpenWindows()
    {
        UI::Server::Instance()->Trigger();
        return UI::Server::Instance()->GetNumWindowEntries();
    }

    CountingGuiState* menu = nullptr;
};

TEST_F(StatesTest, AGuiStatesWindowLivesExactlyWhileItIsCurrent)
{
    for (int round = 0; round < 2; round++)
    {
        SCOPED_TRACE(round);
        this->app->SetState("Menu");
        UI::Window* window = this->menu->GetWindow();
        ASSERT_NE(nullptr, window);
        EXPECT_TRUE(window->IsOpen());
        EXPECT_STREQ("gui/progressbar", window->GetResourceName().Get());
        EXPECT_EQ(1, OpenWindows());
        EXPECT_STREQ("Menu", this->menu->OnFrame().Get());

        this->app->SetState("Done");
        EXPECT_EQ(nullptr, this->menu->GetWindow());
        EXPECT_EQ(nullptr, this->menu->GetEventHandler());
        EXPECT_EQ(0, OpenWindows());
    }
}

TEST_F(StatesTest, EnteredAgainWithoutLeavingKeepsOneWindow)
{
    this->menu->OnStateEnter("");
    this->menu->OnStateEnter("");
    EXPECT_EQ(1, OpenWindows());
    this->menu->OnStateLeave("Done");
    EXPECT_EQ(0, OpenWindows());
}

TEST_F(StatesTest, AWindowEventReachesTheStateOnce)
{
    this->app->SetState("Menu");
    // the window's progress bar announced its start while the window was built
    this->menu->events.clear();
    Ptr<UI::Event> event = UI::Event::Create();
    event->SetEventName("NewGame");
    this->menu->GetWindow()->OnEvent(event);
    EXPECT_EQ(std::vector<std::string>{"NewGame"}, this->menu->events);

    // the handler of a left state forwards nothing any more
    Ptr<Application::GuiEventHandler> handler = this->menu->GetEventHandler();
    this->app->SetState("Done");
    EXPECT_EQ(nullptr, handler->GetGuiStateHandler());
}

TEST_F(StatesTest, TheMenuFrameEndsTheProgramOnAScriptsQuit)
{
    this->app->SetState("Menu");
    Foundation::Server::Instance()->GetScriptServer()->SetQuitRequested(true);
    EXPECT_STREQ("Exit", this->menu->OnFrame().Get());
    this->app->SetState("Exit");
}

// Closing the window ends the program from a menu and from a movie, whatever the movie does.
// One state per test: a window once closed stays closed.
class ClosedWindowTest : public StatesTest, public testing::WithParamInterface<const char*>
{
};

TEST_P(ClosedWindowTest, EndsTheState)
{
    this->AddVideo("movies:quorrel.mpg");
    this->app->SetState(GetParam());
    EXPECT_STREQ(GetParam(), this->app->GetCurrentStateHandler()->OnFrame().Get());
    SDL_Event ev;
    SDL_zero(ev);
    ev.type = SDL_WINDOWEVENT;
    ev.window.event = SDL_WINDOWEVENT_CLOSE;
    ASSERT_EQ(1, SDL_PushEvent(&ev));
    EXPECT_STREQ("Exit", this->app->GetCurrentStateHandler()->OnFrame().Get());
    this->app->SetState("Done");
}

INSTANTIATE_TEST_SUITE_P(MenuAndMovie, ClosedWindowTest, testing::Values("Menu", "Logo"));

TEST_F(StatesTest, AMovieStaysUntilItEnds)
{
    this->AddVideo("movies:quorrel.mpg");
    this->app->SetState("Logo");
    EXPECT_TRUE(zVideoServer::Instance()->IsPlaying());
    EXPECT_STREQ("Logo", this->app->GetCurrentStateHandler()->OnFrame().Get());
}

TEST_F(StatesTest, AMovieEndingInItsFirstFrameMovesOnAfterIt)
{
    this->AddVideo("movies:quorrel.mpg");
    // a frame before this state has run the video server's clock
    zVideoServer::Instance()->Trigger();
    this->app->SetState("Logo");
    // the movie is 1.5 s long: its first frame comes after its end
    zTimeServer* timeServer = zTimeServer::Instance();
    timeServer->SetTime(timeServer->GetTime() + 10.0);
    EXPECT_STREQ("Done", this->app->GetCurrentStateHandler()->OnFrame().Get());
    EXPECT_FALSE(zVideoServer::Instance()->IsPlaying());
}

TEST_F(StatesTest, AnUnplayableMovieIsSkipped)
{
    const std::string junk = testenv::MakeTempDir("movies") + "/junk.mpg";
    ASSERT_TRUE(testenv::WriteFile(junk, "this is no movie"));
    struct Case
    {
        std::string file;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"movies:missing.mpg", "the movie 'movies:missing.mpg' does not exist, skipped"},
        {junk, "cannot be played"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        Application::PlayVideoHandler* video = this->AddVideo(c.file.c_str());
        video->SetName(c.file.c_str());
        this->app->SetState(c.file.c_str());
        EXPECT_FALSE(zVideoServer::Instance()->IsPlaying());
        EXPECT_STREQ("Done", video->OnFrame().Get());
        EXPECT_TRUE(this->app->log.Contains(c.logged)) << this->app->log.text;
        this->app->SetState("Done");
    }
}

TEST_F(StatesTest, TheShippedStartupBindsNoKeyToTheConsole)
{
    this->app->SetState("Menu");
    auto pressTilde = [this] {
        for (bool down : {true, false})
        {
            SDL_Event ev;
            SDL_zero(ev);
            ev.type = down ? SDL_KEYDOWN : SDL_KEYUP;
            ev.key.keysym.sym = SDLK_BACKQUOTE;
            ev.key.keysym.scancode = SDL_SCANCODE_GRAVE;
            ASSERT_EQ(1, SDL_PushEvent(&ev));
            this->menu->OnFrame();
        }
    };
    pressTilde();
    EXPECT_FALSE(zConServer::Instance()->IsOpen());

    // the same key bound by a developer's own script opens it: the key did reach the bindings
    zString result;
    ASSERT_TRUE(Foundation::Server::Instance()->GetScriptServer()->Run(
        "/sys/servers/input.beginmap; /sys/servers/input.map keyb0:tilde.down script:/sys/servers/console.toggle; "
        "/sys/servers/input.endmap",
        result))
        << result.Get();
    pressTilde();
    EXPECT_TRUE(zConServer::Instance()->IsOpen());
    this->app->SetState("Done");
}
}
