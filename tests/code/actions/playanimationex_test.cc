// The full animation action: loops of a scripted state with hot spots fired once per cycle, the
// overlay's play time, the game state on the player character, a state winning over the text,
// the slide to a target that a paused game clock holds, and what a saved run keeps.
#include <gtest/gtest.h>

#include "actions/anim/playanimationex.h"
#include "animationworld.h"
#include "graphics/entity.h"
#include "properties/graphicsproperty.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace
{
using Strings = std::vector<std::string>;

class PlayAnimationExTest : public gametest::AnimationWorldTest
{
protected:
    static vector3 PositionOf(Game::Entity* e) { return e->GetMatrix44(Attr::Transform).translation(); }
};

// The flower bed's pick-up: 3 loops of a 2-second clip, the key at frame 50, the dust at frame 0.
TEST_F(PlayAnimationExTest, AScriptedPickUpRunsThreeCyclesWithEachHotSpotOncePerCycle)
{
    Ptr<Game::Entity> tobin = this->Being("Tobin");
    // The text asks for another animation and for 7 loops on purpose. The state's own clip and its
    // 3 loops must win, which shows in the overlay's name and in its time, 3 x 2 = 6 seconds.
    Ptr<Actions::Action> action =
        MakeAction("PlayAnimationEx who=Tobin id=Kneel state=PickUp animation=Gehen duration=2 loopCount=7");
    ASSERT_FALSE(action->Trigger() == false) << "a looped state with hot spots is modal";
    EXPECT_EQ((Strings{"Message::StopStepSound state=Normal",
                       "GfxSetAnimation base= overlay=PickUp time=6.00 fade=0.30 pick=1 state=Normal",
                       "SetStopBaseBlending state=Normal"}),
              this->Drain(this->heard))
        << "the overlay plays three cycles; the state's loops win over the text's";
    // Each console line is stored with the time of the frame that drained it, so one comparison
    // checks both the order and the moment of the hot spots.
    std::vector<std::pair<double, std::string>> fired;
    double now = 0.0;
    int frames = 0;
    bool running = true;
    // The frame limit keeps an action that never ends from looping forever; the run should need 12
    // frames.
    while (running && frames < 100)
    {
        this->Advance(0.5);
        now += 0.5;
        frames++;
        running = action->Trigger();
        // Drained in every frame, since lines left until later would be given the wrong time.
        for (const std::string& line : this->Drain(this->console->lines))
        {
            fired.emplace_back(now, line);
        }
    }
    // Half seconds add up exactly in binary, so the sum can be compared without a tolerance.
    EXPECT_DOUBLE_EQ(6.0, now) << "three cycles of 2 seconds";
    // The key falls in the frame that completes a cycle and the dust in the frame after it. At 2.0
    // the first key comes, at 2.5 the second dust, and so on up to the last key at 6.0, which is
    // also the end of the run.
    const std::vector<std::pair<double, std::string>> expected = {
        {0.5, "dust"}, {2.0, "key"}, {2.5, "dust"}, {4.0, "key"}, {4.5, "dust"}, {6.0, "key"}};
    EXPECT_EQ(expected, fired) << "frame 0 in the first frame of each cycle, frame 50 two seconds in";
    // The earlier messages were drained after the start, so the restart of the blending is all
    // that the rest of the run sent.
    EXPECT_EQ((Strings{"SetStartBaseBlending state=Normal"}), this->Drain(this->heard));
}

TEST_F(PlayAnimationExTest, ANonModalRunOnThePlayerEntersAndLeavesAnimPlaysInOneStep)
{
    this->Being("Tobin", "PC");
    Ptr<Actions::Action> action = MakeAction("PlayAnimationEx who=Tobin animation=Idle fadein=0.4");
    EXPECT_FALSE(action->Trigger());
    // Each recorded message carries the game state at its sending. All three read AnimPlays, so
    // the state was entered before the first of them and left only after the last.
    EXPECT_EQ((Strings{"Message::StopStepSound state=AnimPlays",
                       "GfxSetAnimation base=Idle overlay= time=0.00 fade=0.40 pick=1 state=AnimPlays",
                       "SetStopBaseBlending state=AnimPlays"}),
              this->Drain(this->heard));
    EXPECT_EQ(Managers::UserInteraction::Normal, this->ui->GetGameState());
}

// Executed by itself there is no run whose end could leave AnimPlays: the game state stays.
TEST_F(PlayAnimationExTest, ExecutedOnItsOwnOnThePlayerItLeavesTheGameStateAlone)
{
    // Here the category PC makes Tobin the player character, whose runs change the game state.
    this->Being("Tobin", "PC");
    // Both a plain and a modal command are tried, as the modal one is what holds the state when it
    // is triggered.
    for (const char* cmd : {"PlayAnimationEx who=Tobin animation=Idle", "PlayAnimationEx who=Tobin animation=Idle modal=true duration=1"})
    {
        SCOPED_TRACE(cmd);
        MakeAction(cmd)->Execute();
        EXPECT_EQ(Managers::UserInteraction::Normal, this->ui->GetGameState());
        // The stack is checked as well, because a state pushed and left there could come back
        // later even while the current one reads Normal.
        EXPECT_TRUE(this->ui->GetGameStateStack().IsEmpty());
    }
}

TEST_F(PlayAnimationExTest, AModalRunOnThePlayerHoldsAnimPlaysUntilItsTimeIsOver)
{
    this->Being("Tobin", "PC");
    // The duration of 1 is reached in two half-second steps: still AnimPlays at 0.5, back to
    // Normal when the second step ends the run.
    Ptr<Actions::Action> action = MakeAction("PlayAnimationEx who=Tobin animation=Idle modal=true duration=1");
    EXPECT_TRUE(action->Trigger());
    EXPECT_EQ(Managers::UserInteraction::AnimPlays, this->ui->GetGameState());
    this->Advance(0.5);
    EXPECT_TRUE(action->Trigger());
    this->Advance(0.5);
    EXPECT_FALSE(action->Trigger());
    EXPECT_EQ(Managers::UserInteraction::Normal, this->ui->GetGameState());
}

TEST_F(PlayAnimationExTest, AStateThatKeepsTheBaseBlendingSendsNoBlendingMessages)
{
    this->Being("Mara");
    Ptr<Actions::Action> action = MakeAction("PlayAnimationEx who=Mara id=Kneel state=Look animation=Gehen duration=1");
    EXPECT_TRUE(action->Trigger()) << "a state always plays as an overlay, which is modal";
    this->Advance(1.0);
    EXPECT_FALSE(action->Trigger());
    // No SetStopBaseBlending and no SetStartBaseBlending, in contrast to the pick-up. The overlay
    // is Idle, the state's clip, and not the Gehen of the text.
    EXPECT_EQ((Strings{"Message::StopStepSound state=Normal",
                       "GfxSetAnimation base= overlay=Idle time=0.00 fade=-1.00 pick=1 state=Normal"}),
              this->Drain(this->heard));
}

TEST_F(PlayAnimationExTest, AnUnknownStateLeavesTheTextsAnimation)
{
    this->Being("Mara");
    Ptr<Actions::Action> action = MakeAction("PlayAnimationEx who=Mara id=Kneel state=Sit animation=Gehen");
    // With no state found nothing turns the run into an overlay, so it is not modal and is done in
    // one step.
    EXPECT_FALSE(action->Trigger());
    // Index 1, because the message that stops the step sound comes first. The fade of -1.00
    // appears when neither the state nor the text gives one.
    EXPECT_EQ("GfxSetAnimation base=Gehen overlay= time=0.00 fade=-1.00 pick=1 state=Normal", this->Drain(this->heard)[1]);
}

TEST_F(PlayAnimationExTest, WithoutABeingItStops)
{
    Ptr<Actions::Action> action = MakeAction("PlayAnimationEx who=Nobody animation=Idle");
    // The pattern is a regular expression, so the parentheses are escaped, with the backslashes
    // doubled for the string literal. The failure belongs to Trigger; creating the action for an
    // unknown name still works.
    EXPECT_ENGINE_DEATH(action->Trigger(), "this->GetEntity\\(\\) != 0");
}

// The slide goes by game time: a paused clock holds the being, the cycle's end puts it there.
TEST_F(PlayAnimationExTest, APausedGameClockStopsTheSlideAndTheCyclesEndSnapsToTheTarget)
{
    Ptr<Game::Entity> tobin = this->Being("Tobin");
    Ptr<Actions::PlayAnimationEx> action = Actions::PlayAnimationEx::Create();
    action->SetEntity(tobin);
    action->SetAnimation("PickUp");
    action->SetDuration(2.0);
    matrix44 target;
    target.set_translation(vector3(4.0f, 0.0f, 0.0f));
    action->SetTargetTransform(target);
    action->SetMoveToTarget(true);
    ASSERT_TRUE(action->Trigger()) << "a slide is modal";
    // 4 metres in a cycle of 2 seconds makes 2 metres a second, so each half second of game time
    // should add one metre.
    EXPECT_FLOAT_EQ(2.0f, action->GetMoveSpeed());
    this->Advance(0.5);
    action->Trigger();
    EXPECT_NEAR(1.0f, PositionOf(tobin).x, 1e-4f);
    this->clock->Pause();
    // One and a half seconds pass here. If they counted, they would complete the two-second cycle
    // and put the being on the target.
    for (int i = 0; i < 3; i++)
    {
        this->Advance(0.5);
        EXPECT_TRUE(action->Trigger());
    }
    EXPECT_NEAR(1.0f, PositionOf(tobin).x, 1e-4f) << "no step while the game clock is paused";
    this->clock->Continue();
    this->Advance(0.5);
    action->Trigger();
    EXPECT_NEAR(2.0f, PositionOf(tobin).x, 1e-4f);
    // Together with the two earlier half seconds this fills the 2 seconds, and the cycle ends in
    // this step.
    this->Advance(1.0);
    EXPECT_FALSE(action->Trigger());
    EXPECT_NEAR(4.0f, PositionOf(tobin).x, 1e-4f) << "put on the target when the cycle ends";
    const Strings heard = this->Drain(this->heard);
    // Guards the index below, which would wrap around on a list that is too short.
    ASSERT_GE(heard.size(), 3u);
    // The new place is announced after the slide and just before the very last message of the run.
    EXPECT_EQ("Message::UpdateTransform state=Normal", heard[heard.size() - 2]);
}

// A restored slide must go on towards its target, not towards the world's origin.
TEST_F(PlayAnimationExTest, ASavedRunKeepsItsTargetSpeedAndHotSpots)
{
    Ptr<Game::Entity> tobin = this->Being("Tobin");
    Ptr<Actions::PlayAnimationEx> action = Actions::PlayAnimationEx::Create();
    action->SetEntity(tobin);
    action->SetAnimation("PickUp");
    action->SetAnimScriptID("Kneel");
    action->SetScriptStateName("PickUp");
    action->SetDuration(2.0);
    // The target has a turn and all three coordinates set, so a loss of any part of the matrix in
    // the saved text would show in the comparison.
    matrix44 target;
    target.rotate_y(0.5f);
    target.set_translation(vector3(4.0f, 0.5f, -2.0f));
    action->SetTargetTransform(target);
    action->SetMoveToTarget(true);
    ASSERT_TRUE(action->Trigger());
    // The jump to 2.5 goes past the first cycle's end at 2.0, and the next half second leads
    // further into the second cycle, so the run is saved in the middle of its loops.
    this->Advance(2.5);
    action->Trigger();
    this->Advance(0.5);
    action->Trigger();

    Ptr<Actions::Action> read = RoundTrip(action);
    // This is a plain pointer into the action that read keeps alive, so read has to stay in scope
    // for as long as it is used.
    auto* back = static_cast<Actions::PlayAnimationEx*>(read.get());
    EXPECT_TRUE(back->GetTargetTransform().isequal(target, 1e-5f));
    EXPECT_FLOAT_EQ(action->GetMoveSpeed(), back->GetMoveSpeed());
    EXPECT_TRUE(back->IsRunning());
    EXPECT_EQ(1, back->GetLoopCount());
    ASSERT_EQ(2, back->GetHotSpots().Size());
    EXPECT_STREQ("KeyInHand", back->GetHotSpots()[0].hotSpotDataID.Get());
    EXPECT_DOUBLE_EQ(2.0, back->GetHotSpots()[0].time);
    // The marks start afresh with each cycle: the key fired in the first one, but its next turn
    // comes only at the end of the second.
    EXPECT_FALSE(back->GetHotSpots()[0].triggered);
    EXPECT_TRUE(back->GetHotSpots()[1].triggered) << "the dust of the second cycle has fallen";
    EXPECT_STREQ("PickUp", back->GetAnimation().Get());
    EXPECT_TRUE(back->GetOverlay());
}
}

namespace
{
// the rusty key, with graphics that show one graphics entity
class KeyGraphicsProperty : public Properties::GraphicsProperty
{
public:
    static KeyGraphicsProperty* Make()
    {
        // Made with plain new, so OnCreated has to be called by hand before the property is used.
        KeyGraphicsProperty* prop = new KeyGraphicsProperty;
        prop->OnCreated();
        return prop;
    }
    // Answers with the type information of the base, so that code asking an entity for its
    // GraphicsProperty takes this one.
    const Foundation::Rtti* GetRtti() const override { return &Properties::GraphicsProperty::RTTI; }
    // Replaces the loading of a graphics resource by a single new graphics entity, which is enough
    // to have something to plug.
    void SetupGraphicsEntity() override { this->graphicsEntities.Append(Graphics::Entity::Create()); }
};

class PlayAnimationExHardPointTest : public PlayAnimationExTest
{
protected:
    void SetUp() override
    {
        PlayAnimationExTest::SetUp();
        // graphics entities carry render variables; the tree releases the server with the kernel
        this->ks->New("zvariableserver", "/sys/servers/variable");
        this->key = this->Item("Rusty Key");
    }
    // an item of the name with graphics that show one graphics entity; its row holds the
    // graphics resource (none), as the graphics property wants it
    Ptr<Game::Entity> Item(const char* name)
    {
        zGuid guid;
        // A fresh Guid for each item, so that two items made by one test stay distinct.
        guid.Generate();
        zArray<Attr::Attribute> attrs;
        attrs.Append(Attr::Attribute(Attr::Guid, guid));
        attrs.Append(Attr::Attribute(Attr::Name, zString(name)));
        attrs.Append(Attr::Attribute(Attr::Graphics, zString()));
        // The table row is created first, because the entity is then built from the row's values
        // and its index.
        Managers::CategoryManager::Entry entry = this->categoryManager->CreateInstanceFromAttrs("Item", attrs);
        Ptr<Game::Entity> item =
            entityworld::CreateBareEntity("Item", entry.GetValues(), entry.GetRowIndex(), Game::Entity::LivePool);
        // Attached before the entity enters the manager, so the item comes into the world with its
        // graphics property already in place.
        item->AttachProperty(KeyGraphicsProperty::Make());
        this->entityManager->AttachEntity(item);
        return item;
    }
    Strings Plugged()
    {
        // Drains the whole list and keeps only the plug messages; everything else is dropped, so a
        // second call sees only what was sent after the first.
        Strings out;
        for (const std::string& line : this->Drain(this->heard))
        {
            // Searching backwards from position 0 can match only there, which makes this a test
            // for the beginning of the line.
            if (0 == line.rfind("DoPlugItem", 0))
            {
                out.push_back(line);
            }
        }
        return out;
    }

    Ptr<Game::Entity> key;
};

TEST_F(PlayAnimationExHardPointTest, TheHotSpotPutsTheKeyInTheHandOncePerCycle)
{
    this->Being("Tobin");
    // The animation x is a mere filler; the clip, the loops and the hot spots come from the state.
    Ptr<Actions::Action> action = MakeAction("PlayAnimationEx who=Tobin id=Kneel state=PickUp animation=x duration=2");
    ASSERT_TRUE(action->Trigger());
    int frames = 0;
    // The first call in the loop comes with no time passed since the start. The limit guards
    // against a run that never ends.
    while (action->Trigger() && frames++ < 100)
    {
        this->Advance(0.5);
    }
    // Three cycles give exactly three messages, so no cycle plugs the key twice although several
    // frames follow its hot spot.
    EXPECT_EQ((Strings{"DoPlugItem key=Rusty Key+Item+forearm_r state=Normal", "DoPlugItem key=Rusty Key+Item+forearm_r state=Normal",
                       "DoPlugItem key=Rusty Key+Item+forearm_r state=Normal"}),
              this->Plugged());
}

// Data without actions leaves the ladle alone.
TEST_F(PlayAnimationExHardPointTest, WithoutActionsTheLadleIsNotPlugged)
{
    this->Being("Mara");
    Ptr<Actions::Action> action = MakeAction("PlayAnimationEx who=Mara id=Well state=Scoop animation=x duration=1");
    ASSERT_TRUE(action->Trigger());
    this->Advance(1.0);
    EXPECT_FALSE(action->Trigger());
    // Just the key at the belt is plugged; a message for the ladle would make the list longer and
    // fail the comparison.
    EXPECT_EQ((Strings{"DoPlugItem key=Rusty Key+Item+belt state=Normal"}), this->Plugged());
}

// The unplugging action is built with the table's names as they stand, never from command text.
TEST_F(PlayAnimationExHardPointTest, AnUnplugTakesTheItemNameAsItStands)
{
    this->Being("Mara");
    // The name holds a quote and what reads like another argument. Pasted into command text, it
    // could end the item's value early and name a different hard point.
    this->Item("Lamp\" hardpoint=\"belt");
    Ptr<Actions::Action> action = MakeAction("PlayAnimationEx who=Mara id=Shelf state=Take animation=x duration=1");
    ASSERT_TRUE(action->Trigger());
    this->Advance(1.0);
    EXPECT_FALSE(action->Trigger());
    Strings unplugged;
    for (const std::string& line : this->Drain(this->heard))
    {
        // Only the unplug messages count here; the start of the line tells them apart from the
        // animation and blending messages.
        if (0 == line.rfind("DoUnplugItem", 0))
        {
            unplugged.push_back(line);
        }
    }
    // The hard point is still forearm_r and the name arrives whole, quotes included, as one value.
    EXPECT_EQ((Strings{"DoUnplugItem hardpoint=forearm_r item=Lamp\" hardpoint=\"belt state=Normal"}), unplugged);
}
}
