// The lighthouse bell's clock in the game's own program on the built data folder: Tobin's
// behaviour winds it as a new game begins, rings the bell whenever it runs out (the count goes
// up, the bell's cue plays, its flash shows over the rope by the gate, the clock is wound
// again), notes the second ring in the journal, and neither a change of location nor a saved and
// loaded game winds the clock anew or rings it. A ring while the picture fades flashes for its
// moment only, as any other, however long the player sat in the in-game menu before.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "code/application/vekapptest.h"
#include "code/properties/effectshows.h"
#include "corvane2/gfx2/d3d9resourcefixture.h"
#include "game/guitimesource.h"
#include "game/systemtimesource.h"
#include "managers/camera/vekcameramanager.h"
#include "managers/entitymanager.h"
#include "managers/location/veksavegamemanager.h"
#include "managers/story/vekjournalmanager.h"
#include "managers/variables/countermanager.h"
#include "managers/variables/vektimermanager.h"
#include "story/action.h"

namespace
{
class SampleBellGlTest : public apptest::VekAppTest
{
protected:
    static int Rings()
    {
        Managers::CounterManager* counters = Managers::CounterManager::Instance();
        return counters->HasCounterVariable("BellRings") ? counters->GetCounter("BellRings") : 0;
    }
    // the bell's clock: its run time and start, or null without one
    static const Managers::VekTimerManager::Timer* Clock()
    {
        const zArray<Managers::VekTimerManager::Timer>& timers = Managers::VekTimerManager::Instance()->GetTimers();
        for (int i = timers.Size() - 1; i >= 0; i--)
        {
            if (timers[i].name == "BellClock")
            {
                return &timers[i];
            }
        }
        return nullptr;
    }
    // how often the journal holds the entry
    static int JournalEntries(const char* id)
    {
        Managers::VekJournalManager* journal = Managers::VekJournalManager::Instance();
        int n = 0;
        for (int i = 0; i < journal->GetNumEntries(); i++)
        {
            n += (journal->GetEntry(i).id == id) ? 1 : 0;
        }
        return n;
    }
    // the clock set to run out in the seconds given, as three minutes of play would
    static void ClockRunsOutSoon(double seconds = 0.2)
    {
        zString set;
        set.Format("SetTimerTo seconds=%g timer=BellClock", seconds);
        Ptr<Actions::Action> soon = Actions::Action::CreateActionFromString(set);
        ASSERT_TRUE(soon.isvalid());
        soon->Execute();
    }
    // the picture's pixels round the point (0 to 1 each way), 3 % of its width and height each way
    static std::vector<uint32_t> Patch(const vector2& at)
    {
        const int w = zGfxServer2::Instance()->GetDisplayMode().GetWidth();
        const int h = zGfxServer2::Instance()->GetDisplayMode().GetHeight();
        const std::vector<uint32_t> picture = d3d9rsrc::ReadRenderTarget(nullptr, w, h);
        std::vector<uint32_t> patch;
        for (int y = int((at.y - 0.03f) * float(h)); y <= int((at.y + 0.03f) * float(h)); y++)
        {
            for (int x = int((at.x - 0.03f) * float(w)); x <= int((at.x + 0.03f) * float(w)); x++)
            {
                patch.push_back(picture[size_t(y * w + x)]);
            }
        }
        return patch;
    }
    // the pixels of the flash's pale yellow among them (the sky is paler blue, the sign and the
    // gate darker)
    static int PaleYellow(const std::vector<uint32_t>& pixels)
    {
        int n = 0;
        for (uint32_t c : pixels)
        {
            const int r = int((c >> 16) & 0xff);
            const int g = int((c >> 8) & 0xff);
            const int b = int(c & 0xff);
            n += ((r > 200) && (g > 180) && (r - b > 50)) ? 1 : 0;
        }
        return n;
    }
    // steps until the bell has rung once more; whether the bell's cue was heard and its flash
    // seen meanwhile
    bool RingsOnce(bool& heard, bool& flashed)
    {
        const int before = Rings();
        heard = false;
        flashed = false;
        const auto watch = [&] {
            heard = heard || (apptest::LiveSounds("bell") > 0);
            flashed = flashed || worldtest::EffectShows("bell_flash");
        };
        const bool rang = this->StepUntil(
            [&] {
                watch();
                return Rings() > before;
            },
            10.0);
        for (int i = 0; i < 3; i++)
        {
            this->Step();
            watch();
        }
        return rang && (Rings() == before + 1);
    }
};

TEST_F(SampleBellGlTest, TheBellRingsWheneverItsClockRunsOutAndTheSecondRingIsNotedInTheJournal)
{
    this->Open({"-level", "garden"});
    ASSERT_TRUE(this->ArriveIn("garden"));
    this->Step();
    const Managers::VekTimerManager::Timer* clock = Clock();
    ASSERT_NE(nullptr, clock) << "a new game winds the clock";
    EXPECT_FLOAT_EQ(180.0f, clock->secondsToRun) << "three minutes";
    EXPECT_EQ(0, Rings()) << "and does not ring it";

    for (int ring = 1; ring <= 3; ring++)
    {
        SCOPED_TRACE(ring);
        this->ClockRunsOutSoon();
        bool heard = false;
        bool flashed = false;
        ASSERT_TRUE(this->RingsOnce(heard, flashed)) << "the clock ran out";
        EXPECT_TRUE(heard) << "the bell is heard";
        EXPECT_TRUE(flashed) << "and flashes over its rope by the gate";
        EXPECT_EQ(ring, Rings());
        clock = Clock();
        ASSERT_NE(nullptr, clock) << "wound again";
        EXPECT_FLOAT_EQ(180.0f, clock->secondsToRun);
        EXPECT_EQ(ring >= 2 ? 1 : 0, JournalEntries("journal_bell_twice")) << "noted after the second ring, once";
    }
}

// The bell rung as the garden's picture brightens again (after a cut-scene has darkened it),
// after the player sat a while in the in-game menu: the menu stops the game's clock, not the
// GUI's, so the two lie seconds apart, as they do in the program after any stay in the menu. The
// effects follow the GUI's clock during a fade and the game's after it: the flash, begun on the
// one late in the fade, still goes after its moment (0.4 s) on the other, and the sky over the
// rope by the gate, where the sign's pole ends, shows nothing of it. (It hung there as a flat
// yellow square until the game's clock came round to the GUI's.)
TEST_F(SampleBellGlTest, AFlashRungAsThePictureBrightensGoesAfterItsMomentAlsoAfterAStayInTheMenu)
{
    this->Open({"-level", "garden"});
    ASSERT_TRUE(this->ArriveIn("garden"));
    this->Settle();
    Game::Entity* rope = Managers::EntityManager::Instance()->GetEntityByName("BellRope", true);
    ASSERT_NE(nullptr, rope);
    const vector2 flash = OnScreen(PositionOf(rope) + vector3(0.0f, 2.2f, 0.0f));
    ASSERT_TRUE((flash.x > 0.05f) && (flash.x < 0.95f) && (flash.y > 0.05f) && (flash.y < 0.95f))
        << "the place is in the picture, at " << flash.x << " " << flash.y;
    ASSERT_EQ(0, PaleYellow(Patch(flash))) << "the sky there before the ring";

    // Escape, five seconds in the in-game menu, Escape (in a "-level" run the first Escape after
    // the arrival may not be taken: the player presses again)
    for (int press = 0; (press < 2) && !(IngameMenu() && IngameMenu()->IsOpen()); press++)
    {
        apptest::PressEscape();
        this->Step();
        this->Step();
    }
    ASSERT_TRUE(IngameMenu() && IngameMenu()->IsOpen()) << "Escape opens the in-game menu";
    const auto menuUntil = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < menuUntil)
    {
        this->Step();
    }
    apptest::PressEscape();
    ASSERT_TRUE(this->StepUntil([] { return !IngameMenu()->IsOpen(); }, 5.0)) << "Escape closes it";
    Game::GuiTimeSource* gui = Game::GuiTimeSource::Instance();
    ASSERT_GT(gui->GetTime() - Game::SystemTimeSource::Instance()->GetTime(), 4.0)
        << "the game's clock stood while the menu was open";

    // the picture darkens and brightens again, as about a cut-scene; the bell rings in the last
    // part of the brightening, less than its flash's moment before the fade's end (a fade takes a
    // second of the GUI's clock, however long it lasts: this one two seconds)
    Managers::VekCameraManager* camera = Managers::VekCameraManager::Instance();
    camera->DoFadeOut(0.8, false);
    ASSERT_TRUE(this->StepUntil([camera] { return !camera->IsFading(); }, 10.0));
    camera->DoFadeIn(2.0);
    const double brightening = gui->GetTime();
    ASSERT_TRUE(this->StepUntil([&] { return gui->GetTime() - brightening > 0.65; }, 10.0));
    ASSERT_TRUE(camera->IsFading());
    this->ClockRunsOutSoon(0.0);
    ASSERT_TRUE(this->StepUntil([] { return worldtest::EffectShows("bell_flash"); }, 5.0)) << "the bell rang";
    ASSERT_TRUE(camera->IsFading()) << "while the picture brightened";
    ASSERT_TRUE(this->StepUntil([camera] { return !camera->IsFading(); }, 10.0));
    EXPECT_TRUE(this->StepUntil([] { return !worldtest::EffectShows("bell_flash"); }, 1.0))
        << "the flash goes after its moment";
    for (int i = 0; i < 3; i++)
    {
        this->Step();
    }
    // where the flash hung, 2.2 m over the rope's foot: no pale yellow of it in the sky
    EXPECT_EQ(0, PaleYellow(Patch(flash))) << "no flash over the rope at " << flash.x << " " << flash.y;
}

TEST_F(SampleBellGlTest, NeitherAnotherLocationNorALoadedGameWindsTheClockAnewOrRingsTheBell)
{
    this->Open({"-level", "garden"});
    ASSERT_TRUE(this->ArriveIn("garden"));
    this->Step();
    ASSERT_NE(nullptr, Clock());
    const double wound = Clock()->startTimerTime;

    ASSERT_TRUE(this->LoadLevel("cottage"));
    ASSERT_TRUE(this->ArriveIn("cottage"));
    this->Step();
    ASSERT_NE(nullptr, Clock());
    // the timers cross the level change in the game's database, their times as floats there
    EXPECT_NEAR(wound, Clock()->startTimerTime, 1e-3) << "the clock runs on in the cottage";
    EXPECT_EQ(0, Rings());

    ASSERT_TRUE(Managers::VekSaveGameManager::Instance()->SaveGame("bell.bh"));
    Managers::VekSaveGameManager::Instance()->LoadGame("bell.bh");
    this->Step();
    ASSERT_TRUE(this->ArriveIn("cottage"));
    this->Step();
    ASSERT_NE(nullptr, Clock()) << "the loaded game's clock";
    EXPECT_NEAR(wound, Clock()->startTimerTime, 1e-3) << "as it was saved";
    EXPECT_EQ(0, Rings());

    // and it still rings in the loaded game, in the cottage
    this->ClockRunsOutSoon();
    bool heard = false;
    bool flashed = false;
    EXPECT_TRUE(this->RingsOnce(heard, flashed));
    EXPECT_TRUE(heard);
    EXPECT_FALSE(flashed) << "no rope in the cottage to flash over";
}
}
