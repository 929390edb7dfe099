/*
 * Runs the music manager on an open audio server and checks which category plays, which ones wait
 * and what happens to their sounds. The tests add the sample categories while the manager is
 * inactive, activate it, then play and stop by index and read back the playing index, the queue
 * and the category records. One category plays at a time; a request made meanwhile waits in the
 * queue, and stopping the playing one brings up the next. Two times are in use: the GUI clock
 * gives a category its start time, while the engine's scene time shows whether an audio frame was
 * committed. Adding and removing categories needs an inactive manager, playing and stopping an
 * active one, and the last test pins the fatal texts for breaking this.
 */
#include "managers/musicmanager.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "audio3/zsound3.h"
#include "audio3/zxactsoundserver3.h"
#include "foundation/ptr.h"
#include "game/guitimesource.h"
#include "pelluvia/audio/audiofixture.h"
#include "support/enginedeath.h"
#include "support/testenv.h"
#include "ui/server.h"

namespace
{
using Managers::MusicManager;

// The audio server open over the sample banks, a GUI clock, and a music manager with three
// categories on the sample's cues: "sea" (loops), "theme" (streamed), "bell".
class MusicManagerTest : public audiotest::AudioTest
{
protected:
    // Built from the bottom up: servers, then the clock that writes into them, then the manager.
    // TearDown lets go in the opposite order.
    void SetUp() override
    {
        audiotest::AudioTest::SetUp();
        this->OpenWithSampleBanks();
        // the GUI clock also writes its time into the two GUI servers
        this->gui = this->ks->New("zguiserver", "/sys/servers/gui");
        this->ui = UI::Server::Create();
        this->guiTime = Game::GuiTimeSource::Create();
        this->music = MusicManager::Create();
    }
    void TearDown() override
    {
        // A test may end with the manager active or not, so it is asked first. The pointer itself
        // is not checked: a test that drops the manager has to create a new one before it ends.
        if (this->music->IsActive())
        {
            this->music->OnDeactivate();
        }
        this->music = 0;
        this->guiTime = 0;
        this->ui = 0;
        // A plain pointer from New, so it is released by hand, and after the clock that writes its
        // time into this server.
        this->gui->Release();
        audiotest::AudioTest::TearDown();
    }
    // Indices are handed out in the order of adding, and the tests rely on sea being 0, theme 1
    // and bell 2. It needs an inactive manager without categories.
    void AddSampleCategories()
    {
        EXPECT_EQ(0, this->music->AddCategory("sea", "sea_loop"));
        EXPECT_EQ(1, this->music->AddCategory("theme", "theme_stream"));
        EXPECT_EQ(2, this->music->AddCategory("bell", "bell"));
    }
    // The pointer is borrowed: it dangles once the category is removed, gets a new cue or goes
    // with the manager. Tests that look past such a point hold a zRef instead.
    zSound3* SoundOf(int idx) { return this->music->GetCategoryAt(idx).sound.get(); }
    // Copies the queue so that it can be compared with a literal list. The playing category is not
    // part of it: with 0 playing and 1 waiting the result is {1}.
    std::vector<int> Queue()
    {
        const zArray<int>& q = this->music->GetQueue();
        return std::vector<int>(q.begin(), q.end());
    }

    zRoot* gui = nullptr;
    Ptr<UI::Server> ui;
    Ptr<Game::GuiTimeSource> guiTime;
    Ptr<MusicManager> music;
};

TEST_F(MusicManagerTest, ACategoryPlaysItsCueAsAnAmbientSoundAtOnce)
{
    this->AddSampleCategories();
    zSound3* sea = this->SoundOf(0);
    EXPECT_EQ(zString("sea_loop"), sea->GetFilename());
    EXPECT_TRUE(sea->GetAmbient());
    this->music->OnActivate();
    // The clock is moved off zero before the category starts, so a start time of 2.0 shows that it
    // was read from this clock at the moment of playing.
    this->guiTime->UpdateTime(2.0);
    EXPECT_TRUE(this->music->PlayCategory(0));
    EXPECT_TRUE(sea->IsPlaying()) << "the start is committed without waiting for the next frame";
    EXPECT_EQ(0, this->music->GetPlayingCategory());
    EXPECT_DOUBLE_EQ(2.0, this->music->GetCategoryAt(0).startTime);
}

TEST_F(MusicManagerTest, PlayingAPlayingOrWaitingCategoryAgainChangesNothing)
{
    this->AddSampleCategories();
    this->music->OnActivate();
    ASSERT_TRUE(this->music->PlayCategory(0));
    // The result does not simply mean "is playing": the first request that has to wait gets false,
    // while asking again for a category that already plays or waits gets true, as the two calls
    // below show.
    EXPECT_FALSE(this->music->PlayCategory(1));
    // With the clock moved on, a restart of category 0 would show as a start time of 1.0 instead
    // of 0.0.
    this->guiTime->UpdateTime(1.0);
    EXPECT_TRUE(this->music->PlayCategory(0));
    EXPECT_TRUE(this->music->PlayCategory(1));
    EXPECT_EQ(0, this->music->GetPlayingCategory());
    EXPECT_EQ(std::vector<int>{1}, this->Queue()) << "no second queue entry";
    EXPECT_DOUBLE_EQ(0.0, this->music->GetCategoryAt(0).startTime) << "no restart";
}

// Each case: categories requested in order while the first plays, then the playing one is
// stopped again and again; the categories must come in the order they were asked for.
TEST_F(MusicManagerTest, WaitingCategoriesPlayFirstComeFirstPlayed)
{
    const std::vector<std::vector<int>> requests = {{0, 1}, {0, 1, 2}, {2, 0, 1}};
    for (const std::vector<int>& order : requests)
    {
        SCOPED_TRACE(::testing::PrintToString(order));
        // The old manager has to go before the new one is made, as Create stops the program while
        // an instance exists. Assigning the new one directly would run Create first and release
        // the old one afterwards.
        this->music = 0;
        this->music = MusicManager::Create();
        this->AddSampleCategories();
        this->music->OnActivate();
        EXPECT_TRUE(this->music->PlayCategory(order[0]));
        for (size_t i = 1; i < order.size(); i++)
        {
            EXPECT_FALSE(this->music->PlayCategory(order[i]));
        }
        // For {2, 0, 1} the first round stops 2 and expects 0 to play, and the second stops 0 and
        // expects 1. Stopping 1 after the loop leaves nothing waiting, so the playing index
        // becomes -1.
        for (size_t i = 1; i < order.size(); i++)
        {
            this->music->StopCategory(order[i - 1]);
            EXPECT_EQ(order[i], this->music->GetPlayingCategory());
            EXPECT_FALSE(this->music->GetCategoryAt(order[i - 1]).active);
        }
        this->music->StopCategory(order.back());
        EXPECT_EQ(-1, this->music->GetPlayingCategory());
        EXPECT_TRUE(this->Queue().empty());
        this->music->OnDeactivate();
    }
}

TEST_F(MusicManagerTest, TheNextCategoryIsHeardWhenThePlayingOneStops)
{
    this->AddSampleCategories();
    this->music->OnActivate();
    this->music->PlayCategory(0);
    this->music->PlayCategory(1);
    // Category 1 was asked for at 0.0 but gets its turn at 3.0; its start time counts from the
    // turn, not from the request.
    this->guiTime->UpdateTime(3.0);
    this->music->StopCategory(0);
    EXPECT_TRUE(this->SoundOf(1)->IsPlaying()) << "the streamed cue starts within the committed frame";
    EXPECT_DOUBLE_EQ(3.0, this->music->GetCategoryAt(1).startTime);
    zSound3* sea = this->SoundOf(0);
    // A stopped cue may sound on for a while, so the test runs frames until it is silent, up to a
    // limit, instead of asking at once.
    EXPECT_TRUE(this->FramesUntil([sea] { return !sea->IsPlaying(); }, 2.0));
}

TEST_F(MusicManagerTest, StoppingAWaitingCategoryLeavesThePlayingOneAndCommitsNoAudioFrame)
{
    this->AddSampleCategories();
    this->music->OnActivate();
    this->music->PlayCategory(0);
    this->music->PlayCategory(1);
    this->music->PlayCategory(2);
    const double sceneTime = this->engine->GetSceneTime();
    // The server's time is put 42 ahead, but the engine's scene time follows only when an audio
    // frame is committed. That makes the scene time a detector: unchanged after stopping the
    // waiting category, 42 further after stopping the playing one.
    this->server->SetTime(sceneTime + 42.0);
    this->music->StopCategory(1);
    EXPECT_DOUBLE_EQ(sceneTime, this->engine->GetSceneTime()) << "no audio frame ran";
    EXPECT_EQ(0, this->music->GetPlayingCategory());
    // The queue was {1, 2}; taking 1 out of it leaves 2 next in line, and 2 is what plays once 0
    // is stopped below.
    EXPECT_EQ(std::vector<int>{2}, this->Queue());
    EXPECT_FALSE(this->music->IsCategoryActive(1));

    this->music->StopCategory(1);
    EXPECT_EQ(std::vector<int>{2}, this->Queue()) << "stopping an inactive category does nothing";

    this->music->StopCategory(0);
    EXPECT_DOUBLE_EQ(sceneTime + 42.0, this->engine->GetSceneTime()) << "stopping the playing one commits";
    EXPECT_EQ(2, this->music->GetPlayingCategory());
}

TEST_F(MusicManagerTest, ACommitInsideAnAudioFrameLeavesAFrameOpen)
{
    this->AddSampleCategories();
    this->music->OnActivate();
    this->server->BeginScene();
    this->music->PlayCategory(0);
    // Whoever opened the frame still has its own EndScene to call, so the commit must hand back an
    // open frame and not merely close the one it found.
    EXPECT_TRUE(this->server->IsInBeginScene());
    EXPECT_TRUE(this->SoundOf(0)->IsPlaying());
    this->server->EndScene();
    EXPECT_FALSE(this->server->IsInBeginScene());
}

TEST_F(MusicManagerTest, DeactivationStopsEveryCategoryAndEmptiesTheQueue)
{
    this->AddSampleCategories();
    this->music->OnActivate();
    this->music->PlayCategory(0);
    // One category plays and one waits, so deactivation has to clear both kinds.
    this->music->PlayCategory(2);
    this->music->OnDeactivate();
    EXPECT_EQ(-1, this->music->GetPlayingCategory());
    EXPECT_TRUE(this->Queue().empty());
    for (int i = 0; i < this->music->GetNumCategories(); i++)
    {
        EXPECT_FALSE(this->music->GetCategoryAt(i).active) << i;
    }
    zSound3* sea = this->SoundOf(0);
    EXPECT_TRUE(this->FramesUntil([sea] { return !sea->IsPlaying(); }, 2.0));
}

TEST_F(MusicManagerTest, RemovingACategoryShiftsTheLaterOnesAndTheirPrecedenceColumns)
{
    this->AddSampleCategories();
    for (int i = 0; i < 3; i++)
    {
        // A category holds one precedence entry for each category, itself included. Adding a
        // category therefore also widens the records of those added before it, and removing one
        // narrows them.
        EXPECT_EQ(3, this->music->GetCategoryAt(i).precedence.Size()) << i;
    }
    // A zRef does not keep the sound alive; it turns invalid when the object is destroyed, which
    // is how the test sees that the manager held the last reference.
    zRef<zSound3> theme(this->SoundOf(1));
    this->music->RemoveCategory(1);
    EXPECT_FALSE(theme.isvalid()) << "the removed category's sound is gone";
    // The index of "bell" falls from 2 to 1, so an index kept from before a removal may name
    // another category or none.
    EXPECT_EQ(1, this->music->FindCategoryIndex("bell"));
    EXPECT_EQ(-1, this->music->FindCategoryIndex("theme"));
    EXPECT_EQ(2, this->music->GetCategoryAt(0).precedence.Size());
    EXPECT_EQ(2, this->music->GetCategoryAt(1).precedence.Size());

    zRef<zSound3> bell(this->SoundOf(1));
    this->music->RemoveAllCategories();
    EXPECT_EQ(0, this->music->GetNumCategories());
    EXPECT_FALSE(bell.isvalid());
}

TEST_F(MusicManagerTest, ANewCueGivesTheCategoryANewSound)
{
    this->AddSampleCategories();
    zRef<zSound3> old(this->SoundOf(2));
    this->music->SetCategoryCue("bell", "theme_stream");
    EXPECT_FALSE(old.isvalid());
    EXPECT_EQ(zString("theme_stream"), this->music->GetCategoryAt(2).cueName);
    EXPECT_EQ(zString("theme_stream"), this->SoundOf(2)->GetFilename());
    EXPECT_TRUE(this->SoundOf(2)->GetAmbient());
    this->music->OnActivate();
    // An active manager does not forbid a new cue, but an active category does; the misuse test
    // below shows that with "sea".
    this->music->SetCategoryCue(1, "bell");
    EXPECT_EQ(zString("bell"), this->SoundOf(1)->GetFilename()) << "an inactive category may change while playing others";
}

TEST_F(MusicManagerTest, TheManagerReleasesItsSoundsAndTheSingletonWhenItGoes)
{
    this->AddSampleCategories();
    EXPECT_EQ(this->music.get(), MusicManager::Instance());
    zRef<zSound3> sea(this->SoundOf(0));
    this->music = 0;
    EXPECT_FALSE(sea.isvalid());
    EXPECT_FALSE(MusicManager::HasInstance());
    EXPECT_ENGINE_DEATH(MusicManager::Instance(), "expression: 0 != Singleton\n");
    // The new manager serves two ends: the second Create below needs a living instance to fail on,
    // and TearDown needs a manager to ask.
    this->music = MusicManager::Create();
    EXPECT_ENGINE_DEATH(MusicManager::Create(), "expression: 0 == Singleton\n");
}

// Misuse is fatal with the manager's own texts (one of them spelled as the game has always had it).
TEST_F(MusicManagerTest, MisuseStopsTheProgramWithItsText)
{
    // This has to come before the categories are added, since it is their absence that stops the
    // activation.
    EXPECT_ENGINE_DEATH(this->music->OnActivate(), "MusicManager: No category names assigned!");
    this->AddSampleCategories();
    struct Case
    {
        std::string text;
        std::function<void()> call;
    };
    // These calls are made on an inactive manager with categories 0 to 2, so 3 and -1 are the
    // nearest indices outside the range on either side.
    const std::vector<Case> inactive = {
        {"MusicManager: Category 'theme' with index '1' must not exist!", [this] { this->music->AddCategory("theme", "bell"); }},
        {"MusicManager: Category name is empty!", [this] { this->music->AddCategory("", "bell"); }},
        {"MusicManager: Cue name is empty!", [this] { this->music->AddCategory("drums", ""); }},
        {"MusicManager: Cue name is emtpy!", [this] { this->music->SetCategoryCue(0, ""); }},
        {"MusicManager: Category 'drums' does not exist!", [this] { this->music->SetCategoryCue("drums", "bell"); }},
        {"MusicManager: Category with index '3' does not exist!", [this] { this->music->RemoveCategory(3); }},
        {"MusicManager: Category with index '-1' does not exist!", [this] { this->music->SetCategoryCue(-1, "bell"); }},
        {"this->IsActive()", [this] { this->music->PlayCategory(0); }},
        {"this->IsActive()", [this] { this->music->StopAllCategories(); }},
    };
    for (const Case& c : inactive)
    {
        // The texts are matched as regular expressions, and some contain parentheses, so they are
        // escaped to be taken literally.
        EXPECT_ENGINE_DEATH(c.call(), testenv::EscapeRegex(c.text)) << c.text;
    }
    this->music->OnActivate();
    // Makes "sea" the active category, which the first case below depends on.
    this->music->PlayCategory(0);
    const std::vector<Case> active = {
        {"MusicManager: Category 'sea' with the index '0' must not be active!",
         [this] { this->music->SetCategoryCue("sea", "bell"); }},
        {"MusicManager: Category with index '5' does not exist!", [this] { this->music->PlayCategory(5); }},
        {"MusicManager: Category 'drums' does not exist!",
         [this] { this->music->StopCategory(this->music->FindCategoryIndex("drums")); }},
        {"!this->IsActive()", [this] { this->music->AddCategory("drums", "bell"); }},
        {"!this->IsActive()", [this] { this->music->RemoveAllCategories(); }},
    };
    for (const Case& c : active)
    {
        EXPECT_ENGINE_DEATH(c.call(), testenv::EscapeRegex(c.text)) << c.text;
    }
}
}
