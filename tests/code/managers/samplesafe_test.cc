// The cottage's wall safe, read from the built data folder as the program reads it: a new game
// has the safe shut, its six number wheels in a row along +z at one height, each turning through
// its ten digits, the letter inside the safe below the lock, and the combination among the
// globals; the wheels' click and the door's sound are cues of the sample's banks; turning the
// wheels to the combination and pulling the handle opens the safe, a wrong digit does not; and
// the safe's quest sets it closing once the letter is taken out of the open safe, and the minigame
// then shuts it for good.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "actions/trigger/setactive.h"
#include "attr/frameworkattributes.h"
#include "actions/trigger/settriggeractive.h"
#include "db2/reader.h"
#include "game/gametimesource.h"
#include "input/zinputserver.h"
#include "input2/inputserver.h"
#include "itemtestclasses.h"
#include "managers/audio/vekaudiomanager.h"
#include "managers/camera/vekcameramanager.h"
#include "managers/globalattrsmanager.h"
#include "managers/input/vekinputmanager.h"
#include "managers/interaction/mousecursormanager.h"
#include "managers/interaction/userinteraction.h"
#include "managers/inventory/vekinventorymanager.h"
#include "managers/minigame/veksafeminigamemanager.h"
#include "managers/player/vekpcmanager.h"
#include "managers/story/vekjournalmanager.h"
#include "managers/story/vekquestmanager.h"
#include "pelluvia/managers/entityworld.h"
#include "pelluvia/managers/samplebanks.h"
#include "pelluvia/managers/samplegameworld.h"
#include "properties/interaction/hotspotproperty.h"
#include "message/settransform.h"
#include "properties/stateproperty.h"
#include "properties/transformableproperty.h"
#include "recordingconsole.h"
#include "story/action.h"
#include "story/storyattributes.h"

namespace
{
using Managers::VekSafeMinigameManager;

// the combination the world stores, one digit a wheel
const char* const Combination = "314159";

class SampleSafeTest : public sampletest::SampleGameWorldTest
{
protected:
    void SetUp() override
    {
        sampletest::SampleGameWorldTest::SetUp();
        this->console = new gametest::RecordingConsole;
        this->clock = Game::GameTimeSource::Create();
        this->globals = Managers::GlobalAttrsManager::Create();
        this->gameServer->AttachManager(this->globals);
        this->camera = Managers::VekCameraManager::Create();
        this->pcs = Managers::VekPcManager::Create();
        this->input = Managers::VekInputManager::Create();
        this->engineInput = static_cast<zInputServer*>(this->ks->New("zinputserver", "/sys/servers/input"));
        this->inputServer = Input2::InputServer::Create();
        this->cursor = Managers::MouseCursorManager::Create();
        this->interaction = Managers::UserInteraction::Create();
        this->inventory = Managers::VekInventoryManager::Create();
        // the sample's banks, played through the game's audio manager
        this->banks.Open();
        if (this->HasFatalFailure())
        {
            return;
        }
        this->sounds = Managers::VekAudioManager::Create();
        this->sounds->OnActivate();
        this->safe = VekSafeMinigameManager::Create();
        this->safe->OnLoad();

        // the cottage's safe, wheels, handle, trigger, letter and Tobin, live, with the
        // properties the safe's story needs of them
        this->categories->LoadInstances("cottage");
        for (const char* category : {"Safe", "SafeWheel", "SafeHandle", "CameraTrigger", "Item", "PC"})
        {
            Db2::ValueTable* rows = this->categories->GetInstanceTable(category);
            ASSERT_NE(nullptr, rows) << category;
            for (int row = 0; row < rows->GetNumRows(); row++)
            {
                Ptr<Game::Entity> e = entityworld::CreateBareEntity(category, rows, row, Game::Entity::LivePool);
                const std::string c = category;
                if (("Safe" == c) || ("SafeWheel" == c))
                {
                    e->AttachProperty(Properties::StateProperty::Create());
                }
                if ("Safe" == c)
                {
                    e->AttachProperty(Properties::HotspotProperty::Create());
                }
                if (("SafeWheel" == c) || ("SafeHandle" == c))
                {
                    e->AttachProperty(Properties::TransformableProperty::Create());
                }
                this->entities->AttachEntity(e);
                if (e->FindProperty(Properties::StateProperty::RTTI))
                {
                    // placed as a level's loading places it, so that its state machine keeps the place
                    Ptr<Message::SetTransform> place = Message::SetTransform::Create();
                    place->SetMatrix(e->GetMatrix44(Attr::Transform));
                    e->HandleMessage(place);
                }
            }
        }
        this->tresor = this->entities->GetEntityByName("Tresor", true);
        this->griff = this->entities->GetEntityByName("Griff", true);
        this->letter = this->entities->GetEntityByName("lagerliste", true);
        ASSERT_TRUE(this->tresor.isvalid());
        ASSERT_TRUE(this->griff.isvalid());
        ASSERT_TRUE(this->letter.isvalid());
        this->pcs->SetPcEntity(this->entities->GetEntityByName("Tobin", true));
    }
    void TearDown() override
    {
        this->tresor = this->griff = this->letter = 0;
        this->entities->RemoveAllEntities();
        this->safe = 0;
        this->sounds->OnDeactivate();
        this->sounds = 0;
        this->banks.Close();
        this->inventory = 0;
        this->interaction = 0;
        this->cursor = 0;
        this->inputServer = 0;
        this->engineInput->Release();
        this->input = 0;
        this->pcs = 0;
        this->camera = 0;
        this->gameServer->RemoveManager(this->globals);
        this->globals = 0;
        this->clock = 0;
        this->console = 0;
        sampletest::SampleGameWorldTest::TearDown();
    }
    // the wheels "Tresorrad1".."Tresorrad6", in name order
    std::vector<Ptr<Game::Entity>> Wheels() const
    {
        std::vector<Ptr<Game::Entity>> wheels;
        for (int i = 1; i <= 6; i++)
        {
            wheels.push_back(this->entities->GetEntityByName(zString("Tresorrad") + zString::FromInt(i), true));
        }
        return wheels;
    }
    static void Run(const std::string& cmd)
    {
        Ptr<Actions::Action> action = Actions::Action::CreateActionFromString(cmd.c_str());
        ASSERT_TRUE(action.isvalid()) << cmd;
        action->Execute();
    }
    // the minigame running, each wheel turned by the player to its digit
    void TurnWheelsTo(const std::string& digits)
    {
        const std::vector<Ptr<Game::Entity>> wheels = this->Wheels();
        const vector3 onLock = wheels[0]->GetMatrix44(Attr::Transform).translation();
        for (int i = 0; i < 6; i++)
        {
            for (int click = 0; click < digits[i] - '0'; click++)
            {
                this->safe->HandleLeftClick(wheels[i], this->tresor, onLock);
            }
        }
    }

    Ptr<gametest::RecordingConsole> console;
    Ptr<Game::GameTimeSource> clock;
    Ptr<Managers::GlobalAttrsManager> globals;
    Ptr<Managers::VekCameraManager> camera;
    Ptr<Managers::VekPcManager> pcs;
    Ptr<Managers::VekInputManager> input;
    zInputServer* engineInput = nullptr;
    Ptr<Input2::InputServer> inputServer;
    Ptr<Managers::MouseCursorManager> cursor;
    Ptr<Managers::UserInteraction> interaction;
    Ptr<Managers::VekInventoryManager> inventory;
    sampletest::SampleBanks banks;
    Ptr<Managers::VekAudioManager> sounds;
    Ptr<VekSafeMinigameManager> safe;
    Ptr<Game::Entity> tresor, griff, letter;
};

TEST_F(SampleSafeTest, ANewGameHasTheSafeShutWithItsSixWheelsInARowAlongZOnAWallOfConstantX)
{
    EXPECT_STREQ("Closed", this->tresor->GetString(Attr::State).Get());
    EXPECT_TRUE(this->tresor->GetBool(Attr::Active)) << "the player may enter it";
    Ptr<Game::Entity> trigger = this->entities->GetEntityByName("SafeCamTrigger", true);
    ASSERT_TRUE(trigger.isvalid());
    EXPECT_FALSE(trigger->GetBool(Attr::TriggerActive));
    EXPECT_NEAR(0.0f, trigger->GetMatrix44(Attr::Transform).translation().y, 1e-4f) << "on the floor";

    const zArray<Ptr<Game::Entity>> byId =
        this->entities->GetEntitiesByAttr(Attr::Attribute(Attr::Id, zString("tresorrad")), true, false);
    EXPECT_EQ(6, int(byId.Size()));
    const std::vector<Ptr<Game::Entity>> wheels = this->Wheels();
    const vector3 first = wheels[0]->GetMatrix44(Attr::Transform).translation();
    const vector3 safeAt = this->tresor->GetMatrix44(Attr::Transform).translation();
    for (int i = 0; i < 6; i++)
    {
        SCOPED_TRACE(i + 1);
        ASSERT_TRUE(wheels[i].isvalid());
        EXPECT_STREQ("tresorrad", wheels[i]->GetString(Attr::Id).Get());
        EXPECT_STREQ("State0", wheels[i]->GetString(Attr::State).Get());
        EXPECT_TRUE(wheels[i]->HasAttr(Attr::Active));
        const vector3 at = wheels[i]->GetMatrix44(Attr::Transform).translation();
        EXPECT_FLOAT_EQ(first.x, at.x) << "the door faces along x";
        EXPECT_FLOAT_EQ(first.y, at.y) << "one height";
        EXPECT_NEAR(safeAt.x, at.x, 0.1f) << "on the safe's door";
        if (i > 0)
        {
            EXPECT_GT(at.z, wheels[i - 1]->GetMatrix44(Attr::Transform).translation().z) << "along +z in name order";
        }
    }
    // the safe's front and the trigger before it, in the room
    EXPECT_LT(trigger->GetMatrix44(Attr::Transform).translation().x, safeAt.x);
}

TEST_F(SampleSafeTest, EachWheelTurnsThroughItsTenDigitsByChangeState)
{
    const std::vector<Ptr<Game::Entity>> wheels = this->Wheels();
    for (int i = 0; i < 6; i++)
    {
        // every digit, and back to 0 from 9
        for (int digit : {1, 2, 3, 4, 5, 6, 7, 8, 9, 0})
        {
            const std::string state = "State" + std::to_string(digit);
            SCOPED_TRACE("Tresorrad" + std::to_string(i + 1) + " to " + state);
            Run("ChangeState entity=Tresorrad" + std::to_string(i + 1) + " state=" + state);
            EXPECT_EQ(state, wheels[i]->GetString(Attr::State).Get());
        }
    }
}

TEST_F(SampleSafeTest, TheLetterLiesInsideTheSafeBelowTheLock)
{
    this->safe->CollectWheels();
    const vector3 at = this->letter->GetMatrix44(Attr::Transform).translation();
    const vector3 safeAt = this->tresor->GetMatrix44(Attr::Transform).translation();
    EXPECT_TRUE(this->safe->IsOutsideLockArea(at)) << "a click on it is no click on the lock";
    // behind the door (the safe's front), within the box of 0.6 by 0.6 on the wall
    EXPECT_GT(at.x, safeAt.x);
    EXPECT_LT(at.x, safeAt.x + 0.3f);
    EXPECT_LT(std::abs(at.y - safeAt.y), 0.3f);
    EXPECT_LT(std::abs(at.z - safeAt.z), 0.3f);
    EXPECT_STREQ("letter", this->letter->GetString(Attr::Id).Get());
}

TEST_F(SampleSafeTest, TheGlobalsHoldTheSixDigitCombinationMaraTells)
{
    ASSERT_TRUE(this->globals->HasAttr(Attr::SafeCombination));
    const zString stored = this->globals->GetAttr(Attr::SafeCombination).GetString();
    EXPECT_EQ(6, int(stored.Tokenize("-").Size())) << stored.Get();
    EXPECT_STREQ("3-1-4-1-5-9", stored.Get());
    EXPECT_STREQ("3-1-4-1-5-9", this->safe->GetCombination().Get());

    Ptr<Db2::Reader> reader = Db2::Reader::Create();
    reader->SetTableName("_Story_DialogTakes");
    reader->AddFilterAttribute(Attr::Attribute(Attr::TakeId, zString("combination")));
    ASSERT_TRUE(reader->Open());
    ASSERT_EQ(1, reader->GetNumRows());
    reader->SetToRow(0);
    EXPECT_NE(std::string::npos,
              std::string(reader->GetString(Attr::TakeText).Get()).find("three, one, four, one, five, nine"));
    reader->Close();
}

TEST_F(SampleSafeTest, TheWheelsClickAndTheDoorSoundAreEffectCuesOfTheSampleBanks)
{
    // in milliseconds: the click of a wheel is short, the door's sound longer
    const float click = this->sounds->GetCueDuration("zahlenschloss");
    const float door = this->sounds->GetCueDuration("tresor_oeffnen");
    EXPECT_NEAR(50.0f, click, 1.0f);
    EXPECT_NEAR(600.0f, door, 1.0f);
    this->safe->StartMinigame();
    this->TurnWheelsTo("300000");
    EXPECT_FLOAT_EQ(click, this->sounds->GetCurrentEffectDuration()) << "the wheel's click played";
    this->TurnWheelsTo("014159");
    this->safe->HandleLeftClick(this->griff, this->tresor, vector3());
    EXPECT_FLOAT_EQ(door, this->sounds->GetCurrentEffectDuration()) << "the door's sound played";
}

TEST_F(SampleSafeTest, TheStoredCombinationOnTheWheelsOpensTheSafeAndAWrongDigitDoesNot)
{
    this->safe->StartMinigame();
    ASSERT_TRUE(this->safe->IsMinigameActive());
    // one wheel a digit short: the handle does nothing
    this->TurnWheelsTo("314158");
    this->safe->HandleLeftClick(this->griff, this->tresor, vector3());
    EXPECT_FALSE(this->safe->IsOpened());
    EXPECT_STREQ("Closed", this->tresor->GetString(Attr::State).Get());

    this->TurnWheelsTo("000001");
    const std::vector<Ptr<Game::Entity>> wheels = this->Wheels();
    for (int i = 0; i < 6; i++)
    {
        EXPECT_EQ("State" + std::string(1, Combination[i]), wheels[i]->GetString(Attr::State).Get()) << i + 1;
    }
    this->safe->HandleLeftClick(this->griff, this->tresor, vector3());
    EXPECT_TRUE(this->safe->IsOpened());
    EXPECT_STREQ("Opening", this->tresor->GetString(Attr::State).Get());
}

TEST_F(SampleSafeTest, TakingTheLetterOutOfTheOpenSafeClosesTheSafesQuestWhichSetsItClosing)
{
    // the quest of the garden gate asks for the gate, which sleeps in the garden
    Ptr<itemtest::TemplateFactory> factory = itemtest::TemplateFactory::Create();
    Ptr<Managers::VekJournalManager> journal = Managers::VekJournalManager::Create();
    this->gameServer->AttachManager(journal);
    journal->OnLoad();
    Ptr<Managers::VekQuestManager> quests = Managers::VekQuestManager::Create();
    this->gameServer->AttachManager(quests);
    Story::Task* quest = quests->GetQuest("OpenWallSafe");
    ASSERT_NE(nullptr, quest);
    const auto frames = [&]()
    {
        for (int i = 0; i < 3; i++)
        {
            this->gameServer->OnFrame();
        }
    };
    frames();
    EXPECT_EQ(Story::Task::Locked, quest->GetState()) << "nobody has spoken of the safe yet";

    // the letter carried while the safe is shut: nothing
    this->inventory->AddItem(this->letter);
    frames();
    EXPECT_EQ(Story::Task::Locked, quest->GetState());
    EXPECT_STREQ("Closed", this->tresor->GetString(Attr::State).Get());
    this->inventory->RemoveItem(this->letter);

    // the safe opened by the minigame: nothing until the letter is taken
    const float handleY = this->griff->GetMatrix44(Attr::Transform).translation().y;
    this->safe->StartMinigame();
    this->TurnWheelsTo(Combination);
    this->safe->HandleLeftClick(this->griff, this->tresor, vector3());
    ASSERT_STREQ("Opening", this->tresor->GetString(Attr::State).Get());
    frames();
    EXPECT_EQ(Story::Task::Unlocked, quest->GetState()) << "the safe found open opens its quest";
    EXPECT_STREQ("Opening", this->tresor->GetString(Attr::State).Get());

    this->inventory->AddItem(this->letter);
    frames();
    EXPECT_EQ(Story::Task::Closed, quest->GetState());
    EXPECT_STREQ("Closing", this->tresor->GetString(Attr::State).Get());

    // the minigame's fifth frame of "Closing" shuts the safe for good, its lock back on its door
    // at the digits it was left at
    Game::Entity* tobin = this->pcs->GetPcEntity();
    EXPECT_FALSE(tobin->GetBool(Attr::MinigameClosed)) << "a new game's Tobin has not closed it";
    for (int frame = 0; frame < 5; frame++)
    {
        this->safe->OnBeginFrame();
    }
    EXPECT_STREQ("Closed", this->tresor->GetString(Attr::State).Get());
    EXPECT_FALSE(this->safe->IsMinigameActive());
    EXPECT_TRUE(tobin->GetBool(Attr::MinigameClosed));
    EXPECT_NEAR(handleY, this->griff->GetMatrix44(Attr::Transform).translation().y, 1e-4f);
    int i = 0;
    for (const Ptr<Game::Entity>& wheel : this->Wheels())
    {
        EXPECT_EQ(std::string("State") + Combination[i++], wheel->GetString(Attr::State).Get());
        EXPECT_NEAR(1.4f, wheel->GetMatrix44(Attr::Transform).translation().y, 1e-4f);
    }

    this->gameServer->RemoveManager(quests);
    this->gameServer->RemoveManager(journal);
}
}
