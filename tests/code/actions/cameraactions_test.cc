// The camera actions on the entity tests' small world with the game's camera manager: which
// entity the camera looks at after them, and the tokens they are saved with.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "actions/camera/setcamtofocus.h"
#include "actions/camera/startcloseup.h"
#include "actions/camera/startintromovie.h"
#include "actions/interaction/look.h"
#include "application/app.h"
#include "application/statehandler.h"
#include "gameworld.h"
#include "managers/camera/vekcameramanager.h"
#include "story/actionreader.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace cameratest
{
// keeps the looks its entity is sent, as "<marker> goto" or "<marker> stay"
class LookLog : public Game::Property
{
    FOUNDATION_DECLARE_CLASS(LookLog);

public:
    void SetupAcceptedMessages() override
    {
        this->RegisterMessage(Actions::Look::Id);
        Game::Property::SetupAcceptedMessages();
    }
    // Only Look messages are kept; others are dropped here, and none is passed on to
    // Game::Property.
    void HandleMessage(Message::Msg* msg) override
    {
        if (msg->CheckId(Actions::Look::Id))
        {
            const Actions::Look* look = static_cast<Actions::Look*>(msg);
            // A Look at chest_view with goto set becomes "chest_view goto", the form the close-up
            // test compares against.
            this->looks.push_back(std::string(look->GetMarkerName().Get()) + (look->GetGoto() ? " goto" : " stay"));
        }
    }
    // One entry for each Look in order of arrival, repeats included, so both number and order can
    // be checked.
    std::vector<std::string> looks;
};
}
FOUNDATION_IMPLEMENT_CLASS(cameratest::LookLog, "cameratest::LookLog", Game::Property);

namespace
{
using Managers::VekCameraManager;

class CameraActionTest : public gametest::GameWorldTest
{
protected:
    void SetUp() override
    {
        gametest::GameWorldTest::SetUp();
        // Made once the base world is up; TearDown drops it before that world goes.
        this->camera = VekCameraManager::Create();
    }
    void TearDown() override
    {
        this->camera = 0;
        gametest::GameWorldTest::TearDown();
    }
    // EXPECT_TRUE rather than ASSERT_TRUE, because gtest's fatal assertions only compile in
    // functions returning void; the message names the command that failed to parse.
    Ptr<Actions::Action> Make(const char* cmd)
    {
        Ptr<Actions::Action> action = Actions::Action::CreateActionFromString(cmd);
        EXPECT_TRUE(action.isvalid()) << cmd;
        return action;
    }

    Ptr<VekCameraManager> camera;
};

TEST_F(CameraActionTest, SetCamToFocusLooksAtTheNamedEntityAndKeepsItsFocusOnBadNames)
{
    Ptr<Game::Entity> mara = this->Named("Mara");
    // Two entities share this name, which makes it ambiguous for the loop below.
    this->Named("Twin");
    this->Named("Twin");
    this->Make("SetCamToFocus entity=Mara")->Execute();
    EXPECT_EQ(mara.get(), this->camera->GetFocusEntity());
    EXPECT_EQ(std::string("Mara"), this->camera->GetFocusEntityName().Get());
    // Nobody fits no entity and Twin fits two. In both cases the focus set on Mara above has to
    // survive, so the loop relies on that first command having run.
    for (const char* cmd : {"SetCamToFocus entity=Nobody", "SetCamToFocus entity=Twin"})
    {
        SCOPED_TRACE(cmd);
        this->Make(cmd)->Execute();
        EXPECT_EQ(mara.get(), this->camera->GetFocusEntity());
        EXPECT_EQ(std::string("Mara"), this->camera->GetFocusEntityName().Get());
    }
    EXPECT_TRUE(this->engineLog.Contains("named 'Twin'")) << this->engineLog.text;
}

TEST_F(CameraActionTest, SetCamToFocusIsSavedWithTheName)
{
    Ptr<Actions::Action> action = this->Make("SetCamToFocus entity=Mara");
    Story::ActionReader writer;
    action->Write(writer);
    // After the class name come two tokens that the other saved actions here also start with, then
    // the action's own argument. Strings carry a '*' before the ';', numbers and flags do not.
    EXPECT_STREQ("Actions::SetCamToFocus;none*;0.000000;Mara*;", writer.GetText().Get());
    Story::ActionReader reader;
    reader.SetText(writer.GetText());
    Ptr<Actions::Action> back = reader.ReadAction();
    ASSERT_TRUE(back.isvalid()) << reader.GetFailure().Get();
    EXPECT_EQ(std::string("Mara"), static_cast<Actions::SetCamToFocus*>(back.get())->GetEntityName().Get());
}

TEST_F(CameraActionTest, TheManagersDirectFocusStartsNoTransition)
{
    Ptr<Game::Entity> mara = this->Named("Mara");
    // Goes past the action and calls the manager itself: the focus is Mara at once, with no change
    // left pending.
    this->camera->SetFocusEntity(mara);
    EXPECT_EQ(mara.get(), this->camera->GetFocusEntity());
    EXPECT_FALSE(this->camera->IsFocusChangePending());
}

TEST_F(CameraActionTest, StartCloseUpSendsTheEntityALookThatWalksThereUnlessTold)
{
    Ptr<cameratest::LookLog> log = cameratest::LookLog::Create();
    this->Named("Chest", {log});
    const struct
    {
        const char* cmd;
        // Text expected from Write, or null where only the run is checked.
        const char* saved;
    } cases[] = {
        {"StartCloseUp closeUpEntity=Chest markerName=chest_view",
         "Actions::StartCloseUp;none*;0.000000;Chest*;chest_view*;true;"},
        {"StartCloseUp closeUpEntity=Chest markerName=chest_view goto=false",
         "Actions::StartCloseUp;none*;0.000000;Chest*;chest_view*;false;"},
        {"StartCloseUp closeUpEntity=Nobody markerName=chest_view", nullptr},
    };
    for (const auto& c : cases)
    {
        Ptr<Actions::Action> action = this->Make(c.cmd);
        // saved before it runs: running gives it the entity
        if (c.saved)
        {
            Story::ActionReader writer;
            action->Write(writer);
            EXPECT_STREQ(c.saved, writer.GetText().Get());
        }
        action->Execute();
    }
    // Three commands run but two looks arrive: the entity Nobody does not exist, so its command
    // sends nothing. The first row gives no goto and counts as true.
    EXPECT_EQ((std::vector<std::string>{"chest_view goto", "chest_view stay"}), log->looks);
}

TEST_F(CameraActionTest, StartIntroMovieRequestsTheMovieStateOnlyWhenTheApplicationHasIt)
{
    // Starts without the movie's state handler, so the first run of the action finds no state to
    // request.
    Application::App* app = new Application::App();
    Ptr<Actions::Action> intro = this->Make("StartIntroMovie");
    intro->Execute();
    EXPECT_EQ(std::string(""), app->GetRequestedState().Get()) << "no movie state: the game goes on";
    EXPECT_TRUE(this->engineLog.Contains("no state 'IntroMovieVozedidov'")) << this->engineLog.text;

    Ptr<Application::StateHandler> movie = Application::StateHandler::Create();
    movie->SetName("IntroMovieVozedidov");
    app->AddStateHandler(movie);
    // The same action object runs again, so the state is looked up on each run and the earlier
    // miss is not remembered.
    intro->Execute();
    EXPECT_EQ(std::string("IntroMovieVozedidov"), app->GetRequestedState().Get());
    delete app;
}
}
