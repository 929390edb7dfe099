// The behaviour property's orders that wait for the screen: a quit leaves for the main screen
// once its fade-out has begun, a transfer is made once its fade-out is over and then fades in.
// Over the camera tests' world, whose camera manager runs real fades on a stepped GUI clock.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "actions/character/dotransfer.h"
#include "actions/location/doquit.h"
#include "application/vekapp.h"
#include "attr/attributedefinitionbase.h"
#include "cameraworld.h"
#include "gamestateapp.h"
#include "managers/location/veklocationmanager.h"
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
        if (this->onTransfer)
        {
            this->onTransfer();
        }
    }
    std::vector<std::string> made;
    // what the being does as it is transferred (the player character saves itself)
    std::function<void()> onTransfer;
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
    // "Door", an exit to the entry "gate" of "garden" as the world's tables give it
    Ptr<Game::Entity> MakeDoor()
    {
        for (const char* name : {"TargetLevel", "TargetEntry"})
        {
            if (!Attr::AttrId::IsValidName(name))
            {
                Attr::AttributeDefinitionBase::RegisterDynamicAttribute(name, Attr::StringType, Attr::ReadWrite);
            }
        }
        return this->Make("Door", "Dummy",
                          {Attr::Attribute(Attr::AttrId("TargetLevel"), zString("garden")),
                           Attr::Attribute(Attr::AttrId("TargetEntry"), zString("gate"))});
    }
    // a frame: the camera's fades, then the walker's begin-frame
    void Frame(double seconds)
    {
        this->Step(1, seconds);
        this->behaviour->OnBeginFrame();
    }
    // frames of 0.1 s until done holds, 100 at the most; how many
    int FramesUntil(const std::function<bool()>& done)
    {
        int frames = 0;
        while (!done() && (frames < 100))
        {
            this->Frame(0.1);
            frames++;
        }
        return frames;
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
    Ptr<Game::Entity> door = this->MakeDoor();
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

// Through a door into another level the screen goes black and stays so: the game leaves the
// level at the end of the frame, and the next level fades itself in once it is loaded. Faded in
// here, the old room came back lit, without the being, while the game saved and loaded.
TEST_F(BehaviourFadesTest, ATransferIntoAnotherLevelLeavesTheScreenBlackForThatLevelToFadeIn)
{
    Ptr<VekLocationManager> locations = VekLocationManager::Create();
    Ptr<Game::Entity> door = this->MakeDoor();
    Ptr<behaviourfadestest::Transfers> transfers = behaviourfadestest::Transfers::Create();
    // the player character's transfer sends the game to the level
    transfers->onTransfer = [&] { locations->ChangeLocation("garden"); };
    this->walker->GetDispatcher()->AttachPort(transfers);
    MakeAction("DoTransfer who=Walker exit=Door")->Execute();
    EXPECT_GE(this->FramesUntil([&] { return !transfers->made.empty(); }), 20) << "the fade-out of 2 s ran out first";
    ASSERT_EQ((std::vector<std::string>{"garden/gate"}), transfers->made);
    EXPECT_STREQ("garden", locations->GetPendingLocation().Get());
    EXPECT_TRUE(this->camera->IsBlackScreenShown()) << "the screen stays black";
    ASSERT_FALSE(this->camera->made.empty());
    EXPECT_EQ("gui/black_screen", this->camera->made.back().resource) << "no fade-in in the level left";
    EXPECT_FALSE(this->behaviour->IsTransferPending());
    this->walker->GetDispatcher()->RemovePort(transfers);
}

// A door clicked while the screen still fades in (a level just entered) waits for the fade-in to
// end, then darkens the screen: a fade-out asked for meanwhile would be ignored, and the door cut
// to the next level at once.
TEST_F(BehaviourFadesTest, ATransferOrderedWhileTheScreenFadesInDarkensItOnceTheFadeInIsOver)
{
    this->camera->DoFadeIn(1.5);
    Ptr<Game::Entity> door = this->MakeDoor();
    Ptr<behaviourfadestest::Transfers> transfers = behaviourfadestest::Transfers::Create();
    this->walker->GetDispatcher()->AttachPort(transfers);
    MakeAction("DoTransfer who=Walker exit=Door")->Execute();
    int fadeInFrames = 0;
    while (!this->camera->IsFadingOut() && (fadeInFrames < 100))
    {
        EXPECT_TRUE(transfers->made.empty()) << "no transfer while the screen is lit, frame " << fadeInFrames;
        this->Frame(0.1);
        fadeInFrames++;
    }
    EXPECT_GE(fadeInFrames, 15) << "the fade-in of 1.5 s ran out first";
    EXPECT_DOUBLE_EQ(2.0, this->camera->made.back().duration) << "then the transfer's fade-out";
    EXPECT_GE(this->FramesUntil([&] { return !transfers->made.empty(); }), 20) << "made once the screen was dark";
    EXPECT_EQ((std::vector<std::string>{"garden/gate"}), transfers->made);
    this->walker->GetDispatcher()->RemovePort(transfers);
}

// A game saved while a transfer's fade-out runs (the window closed as he steps through a door)
// keeps the transfer with the being: loaded again it is made, its fade-out first; and the save
// the transfer itself makes of the being for the next level holds none, or the next level would
// send him through the door a second time.
TEST_F(BehaviourFadesTest, ATransferUnderWayWhenTheGameIsSavedIsMadeAfterTheLoadAndOnlyOnce)
{
    Ptr<Game::Entity> door = this->MakeDoor();
    const Attr::AttrId level("TransferLevel");
    const Attr::AttrId entry("TransferEntry");
    // a being on a row of its own that has the columns of a save
    const auto makeBeing = [&](const char* name, const zString& toLevel, const zString& toEntry,
                               Properties::BehaviourProperty* behaviour) {
        return this->Make(name, "PC",
                          {Attr::Attribute(Attr::AttrId("Behaviour"), zString()), Attr::Attribute(level, toLevel),
                           Attr::Attribute(entry, toEntry)},
                          {behaviour});
    };
    Ptr<Properties::BehaviourProperty> leaving = Properties::BehaviourProperty::Create();
    Ptr<Game::Entity> leaver = makeBeing("Leaver", zString(), zString(), leaving.get());
    leaver->OnSave();
    EXPECT_STREQ("", leaver->GetString(entry).Get()) << "no transfer, none saved";

    MakeAction("DoTransfer who=Leaver exit=Door")->Execute();
    this->Step(1, 0.1);
    leaving->OnBeginFrame();
    ASSERT_TRUE(this->camera->IsFadingOut());
    leaver->OnSave();
    EXPECT_STREQ("garden", leaver->GetString(level).Get());
    EXPECT_STREQ("gate", leaver->GetString(entry).Get());

    // the being as the load makes it anew from what was saved
    Ptr<Properties::BehaviourProperty> loaded = Properties::BehaviourProperty::Create();
    Ptr<Game::Entity> again = makeBeing("Arriver", leaver->GetString(level), leaver->GetString(entry), loaded.get());
    again->OnLoad();
    ASSERT_TRUE(loaded->IsTransferPending());
    EXPECT_STREQ("gate", loaded->GetTargetEntry().Get());

    // the transfer saves the being as it goes: what is saved then holds no transfer
    Ptr<behaviourfadestest::Transfers> transfers = behaviourfadestest::Transfers::Create();
    std::vector<std::string> savedWith;
    transfers->onTransfer = [&] {
        again->OnSave();
        savedWith.push_back(again->GetString(entry).Get());
    };
    again->GetDispatcher()->AttachPort(transfers);
    int frames = 0;
    while (transfers->made.empty() && (frames < 100))
    {
        this->Step(1, 0.1);
        loaded->OnBeginFrame();
        frames++;
    }
    EXPECT_EQ((std::vector<std::string>{"garden/gate"}), transfers->made);
    EXPECT_GE(frames, 20) << "its fade-out of 2 s ran again first";
    EXPECT_EQ((std::vector<std::string>{""}), savedWith) << "the next level sends him through no door";
    EXPECT_FALSE(loaded->IsTransferPending());
    again->GetDispatcher()->RemovePort(transfers);
    again->OnSave();
    EXPECT_STREQ("", again->GetString(level).Get());
}
}
