// The application's state loop on the framework input (no other server): transitions run
// leave, input reset, enter in that order; a requested state wins over the returned name;
// "Exit" leaves without entering; handlers are found by name and by class.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "application/app.h"
#include "application/guieventhandler.h"
#include "application/guistatehandler.h"
#include "application/playvideohandler.h"
#include "application/statehandler.h"
#include "input2fixture.h"
#include "managers/timemanager.h"
#include "ui/event.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace
{
using input2test::Log;

// A state that logs its calls into the input recorders' log and returns its script of names,
// one per frame (its own name once the script has run out).
class ScriptedState : public Application::StateHandler
{
public:
    // The name goes into the log line, so Add() sets it before it hands the state to the app.
    // These attach lines, like the others here, share one list with the input recorder, and that
    // is what lets a test compare the order across both.
    void OnAttachToApplication() override { Log().push_back(this->GetName().Get() + std::string(" attach")); }
    void OnRemoveFromApplication() override { Log().push_back(this->GetName().Get() + std::string(" remove")); }
    void OnStateEnter(const zString& prev) override
    {
        Log().push_back(std::string(this->GetName().Get()) + " enter from '" + prev.Get() + "'");
    }
    void OnStateLeave(const zString& next) override
    {
        Log().push_back(std::string(this->GetName().Get()) + " leave to '" + next.Get() + "'");
    }
    zString OnFrame() override
    {
        Log().push_back(std::string(this->GetName().Get()) + " frame");
        // A request is made once and then forgotten. Were it kept, a state that requests itself
        // would be entered again after each frame, since the request beats the "Exit" its script
        // returns, and Run() would not come back.
        if (this->request)
        {
            Application::App::Instance()->RequestState(this->request);
            this->request = nullptr;
        }
        // The position in the script is not reset on entry, so a state entered a second time goes
        // on where it stopped: with {"Menu", "Exit"} the first frame returns "Menu" and the second
        // "Exit", even with a leave and an enter between them.
        if (this->frame < this->script.size())
        {
            return this->script[this->frame++];
        }
        return this->GetName();
    }

    std::vector<const char*> script;
    // Null means no request; otherwise the next OnFrame() passes it to the app before it returns a
    // name.
    const char* request = nullptr;
    size_t frame = 0;
};

class LoopApp : public Application::App
{
public:
    // Counts the passes of Run() in place of the app's own frame work.
    void OnFrame() override { this->passes++; }
    int passes = 0;
};

class StateLoopTest : public input2test::Input2Test
{
protected:
    // The recorder attached here writes the "input 3" lines that mark the input reset in the
    // expected lists. The log is cleared last, so that nothing from the set-up itself shows up in
    // a test.
    void SetUp() override
    {
        input2test::Input2Test::SetUp();
        this->OpenInput();
        this->Attach(1, "input");
        Log().clear();
    }
    // The states are removed while the input fixture is still up. The app is a member of the
    // fixture, so without this call they would stay in it until after the base TearDown() had run.
    void TearDown() override
    {
        this->app.CleanupStateHandlers();
        input2test::Input2Test::TearDown();
    }

    // The new state is handed to the app and no test deletes it; the returned pointer is for
    // setting a request or comparing lookups while the app holds the state. An empty script makes
    // a state that returns its own name each frame.
    ScriptedState* Add(const char* name, std::vector<const char*> script = {})
    {
        ScriptedState* state = new ScriptedState;
        state->SetName(name);
        state->script = script;
        this->app.AddStateHandler(state);
        return state;
    }

    LoopApp app;
};

TEST_F(StateLoopTest, TransitionsLeaveResetInputThenEnter)
{
    this->Add("Menu", {"Menu", "Game"});
    this->Add("Game", {"Exit"});
    Log().clear();
    // The log is cleared before this call, not after it as in the tests below, so the first entry
    // is recorded too: it comes from the empty name, and the input is reset even though no state
    // was left.
    this->app.SetState("Menu");
    this->app.Run();

    // Menu's first frame returns its own name, which causes no transition; its second returns
    // "Game". Game's only frame returns "Exit", which ends the loop after the leave and the input
    // reset.
    const std::vector<std::string> expected = {
        "input 3", "Menu enter from ''",
        "Menu frame", "Menu frame",
        "Menu leave to 'Game'", "input 3", "Game enter from 'Menu'",
        "Game frame",
        "Game leave to 'Exit'", "input 3",
    };
    EXPECT_EQ(expected, Log());
    EXPECT_STREQ("Exit", this->app.GetCurrentState().Get());
    // One pass for each state frame: two of Menu and one of Game.
    EXPECT_EQ(3, this->app.passes);
}

TEST_F(StateLoopTest, RequestedStateWinsOverTheReturnedName)
{
    // In the same frame Menu requests "Options" and returns "Game". Game has a handler, so only
    // the precedence of the request keeps it out of the log.
    ScriptedState* menu = this->Add("Menu", {"Game"});
    menu->request = "Options";
    this->Add("Game", {"Exit"});
    this->Add("Options", {"Exit"});
    this->app.SetState("Menu");
    Log().clear();
    this->app.Run();

    const std::vector<std::string> expected = {
        "Menu frame", "Menu leave to 'Options'", "input 3", "Options enter from 'Menu'",
        "Options frame", "Options leave to 'Exit'", "input 3",
    };
    EXPECT_EQ(expected, Log());
    // The request is used up by the transition; a leftover one would redirect the next frame as
    // well.
    EXPECT_TRUE(this->app.GetRequestedState().IsEmpty());
}

TEST_F(StateLoopTest, RequestingTheCurrentStateEntersItAgain)
{
    // Returning the current name just keeps the state running, so the leave and enter in the
    // middle of the list come from the request alone. The second frame has no request left and its
    // "Exit" counts.
    ScriptedState* menu = this->Add("Menu", {"Menu", "Exit"});
    menu->request = "Menu";
    this->app.SetState("Menu");
    Log().clear();
    this->app.Run();

    const std::vector<std::string> expected = {
        "Menu frame", "Menu leave to 'Menu'", "input 3", "Menu enter from 'Menu'",
        "Menu frame", "Menu leave to 'Exit'", "input 3",
    };
    EXPECT_EQ(expected, Log());
}

TEST_F(StateLoopTest, HandlersAreFoundByNameAndExactClass)
{
    // the scripted states have no type record of their own: theirs is the base class's
    Application::GuiStateHandler* gui = Application::GuiStateHandler::Create();
    gui->SetName("Options");
    this->app.AddStateHandler(gui);
    ScriptedState* first = this->Add("Menu");
    // A second state of the same name is accepted and counted, which gives three handlers with the
    // GUI state, but lookups by name and SetState() settle on the one added first.
    this->Add("Menu");

    EXPECT_EQ(first, this->app.FindStateHandlerByName("Menu"));
    EXPECT_EQ(nullptr, this->app.FindStateHandlerByName("menu"));
    EXPECT_EQ(gui, this->app.FindStateHandlerByRtti(Application::GuiStateHandler::RTTI));
    // the GUI state, though derived from the base class, is passed over: the match is exact
    EXPECT_EQ(first, this->app.FindStateHandlerByRtti(Application::StateHandler::RTTI));
    // A class with no handler in the app gives null, not an assertion.
    EXPECT_EQ(nullptr, this->app.FindStateHandlerByRtti(Application::PlayVideoHandler::RTTI));
    EXPECT_EQ(3, this->app.GetNumStateHandlers());

    this->app.SetState("Menu");
    EXPECT_EQ(first, this->app.GetCurrentStateHandler());
}

TEST_F(StateLoopTest, CleanupTellsEveryHandlerWithoutLeaving)
{
    this->Add("Menu");
    this->Add("Game");
    this->app.SetState("Menu");
    Log().clear();
    // Both states get the remove call in the order they were added, the current one without a
    // leave line. The current state's name is emptied along with the list.
    this->app.CleanupStateHandlers();

    const std::vector<std::string> expected = {"Menu remove", "Game remove"};
    EXPECT_EQ(expected, Log());
    EXPECT_EQ(0, this->app.GetNumStateHandlers());
    EXPECT_TRUE(this->app.GetCurrentState().IsEmpty());
}

TEST_F(StateLoopTest, AStateWithoutHandlerOtherThanExitStopsTheNextPass)
{
    // Only "Exit" may lack a handler. "Credits" is taken as the new state at first, and the
    // assertion comes when the loop needs its handler.
    this->Add("Menu", {"Credits"});
    this->app.SetState("Menu");
    EXPECT_ENGINE_DEATH(this->app.Run(), testenv::EscapeRegex("expression: curStateHandler"));
}

TEST_F(StateLoopTest, WrongUseIsFatal)
{
    // The three misuses are asking for the current handler before any SetState(), making a second
    // app while the fixture's one exists, and closing an app that was not opened.
    EXPECT_ENGINE_DEATH(this->app.GetCurrentStateHandler(), testenv::EscapeRegex("this->curState.IsValid()"));
    EXPECT_ENGINE_DEATH(LoopApp second, testenv::EscapeRegex("0 == Singleton"));
    EXPECT_ENGINE_DEATH(this->app.Close(), testenv::EscapeRegex("this->isOpen"));
}

TEST_F(StateLoopTest, GuiEventsWithoutTheirStateAndMoviesWithoutFileAreFatal)
{
    Ptr<Application::GuiEventHandler> handler = Application::GuiEventHandler::Create();
    Ptr<UI::Event> event = UI::Event::Create();
    // The handler was created on its own, so it has no GUI state to pass the event to.
    EXPECT_ENGINE_DEATH(handler->HandleEvent(event), testenv::EscapeRegex("0 != this->guiStateHandler"));

    Ptr<Managers::TimeManager> timeManager = Managers::TimeManager::Create();
    Ptr<Application::PlayVideoHandler> video = Application::PlayVideoHandler::Create();
    // No file name was set on this handler, which is a usage error, unlike a named file that is
    // missing.
    EXPECT_ENGINE_DEATH(video->OnStateEnter(""), testenv::EscapeRegex("!this->videoFileName.IsEmpty()"));
}
}
