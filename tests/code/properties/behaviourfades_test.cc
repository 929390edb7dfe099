// The behaviour property's orders that wait for the screen: a quit leaves for the main screen
// once its fade-out has begun, a transfer is made once its fade-out is over and then fades in.
// Over the camera tests' world, whose camera manager runs real fades on a stepped GUI clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/character/dotransfer.h"
#include "actions/location/doquit.h"
#include "application/vekapp.h"
#include "attr/attributedefinitionbase.h"
#include "cameraworld.h"
#include "gamestateapp.h"
#include "msg/location/transfertolocation.h"
#include "properties/behaviour/behaviourproperty.h"

namespace behaviourfadestest
{
// the transfers an entity is told to make, as "<level>/<entry>"
class Transfers : public Message::Port
{
    FOUNDATION_DECLARE_CLASS(Transfers);

public:
    void SetupAcceptedMessages() override { this->RegisterMessage(Message::TransferToLocation::Id); }
    void HandleMessage(Message::Msg* msg) override
    {
        auto* t = static_cast<Message::TransferToLocation*>(msg);
        this->made.push_back(std::string(t->locationName.Get()) + "/" + t->entryName.Get());
    }
    std::vector<std::string> made;
};
}
FOUNDATION_IMPLEMENT_CLASS(behaviourfadestest::Transfers, "behaviourfadestest::Transfers", Message::Port);

namespace
{
class BehaviourFadesTest : public cameratest::CameraWorldTest
{
protected:
    void SetUp() override
    {
        cameratest::CameraWorldTest::SetUp();
        this->behaviour = Properties::BehaviourProperty::Create();
        // a character of his own besides the world's Tobin, who carries no properties
        this->walker = this->Make("Walker", "PC", {Attr::Attribute(Attr::AttrId("Behaviour"), zString())},
                                  {this->behaviour.get()});
        gametest::MakeGameApp(this->app);
    }
    void TearDown() override
    {
        this->walker = 0;
        this->behaviour = 0;
        delete this->app;
        this->app = nullptr;
        cameratest::CameraWorldTest::TearDown();
    }
    // a frame: the camera's fades, then the walker's begin-frame
    void Frame(double seconds)
    {
        this->Step(1, seconds);
        this->behaviour->OnBeginFrame();
    }

    Application::VekApp* app = nullptr;
    Ptr<Properties::BehaviourProperty> behaviour;
    Ptr<Game::Entity> walker;
};

TEST_F(BehaviourFadesTest, AQuitLeavesForTheMainScreenOnlyOnceItsFadeOutHasBegun)
{
    ASSERT_FALSE(this->camera->IsFading());
    // the order as the character is given it (the action run as a story line quits at once)
    Ptr<Actions::DoQuit> quit = Actions::DoQuit::Create();
    this->walker->HandleMessage(quit);
    EXPECT_TRUE(this->behaviour->IsQuitPending());
    EXPECT_FALSE(this->app->IsGameOver()) << "not while the order is given";
    ASSERT_TRUE(this->camera->IsFadingOut());
    ASSERT_FALSE(this->camera->made.empty());
    EXPECT_DOUBLE_EQ(0.3, this->camera->made.back().duration);
    this->Frame(0.02);
    EXPECT_TRUE(this->app->IsGameOver());
    EXPECT_STREQ("Exit", this->app->GetRequestedState().Get()) << "no main screen in this application";
    EXPECT_FALSE(this->behaviour->IsQuitPending());
}

TEST_F(BehaviourFadesTest, ATransferIsMadeOnceItsFadeOutIsOverThenTheScreenFadesIn)
{
    for (const char* name : {"TargetLevel", "TargetEntry"})
    {
        if (!Attr::AttrId::IsValidName(name))
        {
            Attr::AttributeDefinitionBase::RegisterDynamicAttribute(name, Attr::StringType, Attr::ReadWrite);
        }
    }
    Ptr<Game::Entity> door = this->Make("Door", "Dummy",
                                        {Attr::Attribute(Attr::AttrId("TargetLevel"), zString("garden")),
                                         Attr::Attribute(Attr::AttrId("TargetEntry"), zString("gate"))});
    Ptr<behaviourfadestest::Transfers> transfers = behaviourfadestest::Transfers::Create();
    this->walker->GetDispatcher()->AttachPort(transfers);
    MakeAction("DoTransfer who=Walker exit=Door")->Execute();
    ASSERT_TRUE(this->behaviour->IsTransferPending());
    EXPECT_FALSE(this->camera->IsFading()) << "the fade begins with the next frame";

    this->Frame(0.1);
    EXPECT_TRUE(this->camera->IsFadingOut());
    EXPECT_DOUBLE_EQ(2.0, this->camera->made.back().duration);
    int frames = 1;
    while (transfers->made.empty() && (frames < 100))
    {
        EXPECT_TRUE(this->camera->IsFadingOut()) << "no transfer while the screen darkens, frame " << frames;
        this->Frame(0.1);
        frames++;
    }
    EXPECT_EQ((std::vector<std::string>{"garden/gate"}), transfers->made);
    EXPECT_GE(frames, 20) << "the fade-out of 2 s ran out first";
    EXPECT_FALSE(this->camera->IsFadingOut());
    EXPECT_TRUE(this->camera->IsFading()) << "the fade-in has begun";
    EXPECT_DOUBLE_EQ(1.5, this->camera->made.back().duration);
    EXPECT_FALSE(this->behaviour->IsTransferPending());
    EXPECT_STREQ("notSet", this->behaviour->GetTargetEntry().Get());
    this->Frame(0.1);
    EXPECT_EQ(1u, transfers->made.size()) << "one transfer";
    this->walker->GetDispatcher()->RemovePort(transfers);
}
}
