// The end of the sample's story, in the game's program on the built sample, driven as a player
// drives it: a new game from the main menu, the garden, the oiled key used on the gate (the
// combination's own row) and its cut-scene; then Tobin's last journal entry and closing line, and
// the story's quit leaves the game for the main menu. The game is over: "Continue" is off although
// the left game is saved, the profile keeps "GameOver" for the next run, whose menu keeps it off.
// A game left while the closing line stands, and taken up again, still ends; a load from the menu
// that hands no save over does not take the end back.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "application/guistatehandler.h"
#include "code/application/vekapptest.h"
#include "corvane2/gfx2/d3d9resourcefixture.h"
#include "game/systemtimesource.h"
#include "loader/userprofile.h"
#include "managers/cutscene/vekcutscenemanager.h"
#include "managers/interaction/userinteraction.h"
#include "managers/inventory/vekcombinemanager.h"
#include "managers/location/veksavegamemanager.h"
#include "managers/story/vekjournalmanager.h"
#include "managers/story/vekoffmanager.h"
#include "ui/menu/okcancelwindow.h"
#include "ui/story/vekoffui.h"

namespace
{
using apptest::VekAppTest;
using Managers::UserInteraction;

const char* const ClosingLine =
    "The gate is open at last, and the way to the sea with it. Here my story of the cottage ends.";

// The closing line's letters are drawn in the frame: in the band across the top of the picture
// where lines are written, many pixels of the lines' light grey (211 each way), which a fade over
// the picture darkens.
bool LineDrawn(const std::vector<uint32_t>& picture, int width, int height)
{
    int letters = 0;
    for (int y = int(0.03 * height); y < int(0.2 * height); y++)
    {
        for (int x = int(0.02 * width); x < int(0.98 * width); x++)
        {
            const uint32_t p = picture[size_t(y) * size_t(width) + size_t(x)];
            const int r = int((p >> 16) & 0xff), g = int((p >> 8) & 0xff), b = int(p & 0xff);
            letters += ((std::abs(r - 211) <= 12) && (std::abs(g - 211) <= 12) && (std::abs(b - 211) <= 12)) ? 1 : 0;
        }
    }
    return letters > 300;
}

class StoryEndTest : public VekAppTest
{
protected:
    // a new game from the menu, moved on to the garden
    void NewGameInTheGarden()
    {
        this->Open();
        ASSERT_TRUE(this->StepUntil("MainScreen"));
        Click(Part(this->Menu()->GetWindow(), "NewGame"));
        this->Step();
        ASSERT_STREQ("Game", this->app->GetCurrentState().Get());
        ASSERT_TRUE(this->LoadLevel("garden"));
        ASSERT_TRUE(this->ArriveIn("garden"));
    }
    static int GameState()
    {
        return UserInteraction::HasInstance() ? UserInteraction::Instance()->GetGameState() : -1;
    }
    static bool InJournal(const char* id)
    {
        Managers::VekJournalManager* journal = Managers::VekJournalManager::Instance();
        for (int i = 0; i < journal->GetNumEntries(); i++)
        {
            if (journal->GetEntry(i).id == id)
            {
                return true;
            }
        }
        return false;
    }
    // the oiled key used on the gate, through the combination's row; then the cut-scene plays
    // and ends, and the game is back in its normal state with the closing line on the screen
    void OpenTheGate()
    {
        Managers::VekCombineManager::Instance()->Combine("Oiled Key", "GardenGate");
        ASSERT_TRUE(this->StepUntil([] { return UserInteraction::Cutscene == GameState(); }, 10.0));
        EXPECT_FALSE(InJournal("journal_story_end")) << "the story goes on while the scene plays";
        ASSERT_TRUE(this->StepUntil(
            [] { return !Managers::VekCutsceneManager::Instance()->IsCutscenePlaying(); }, 60.0));
        ASSERT_STREQ("Game", this->app->GetCurrentState().Get()) << "the closing line stands first";
        EXPECT_EQ(UserInteraction::Normal, GameState());
        EXPECT_STREQ(ClosingLine, Managers::VekOffManager::Instance()->GetText().Get());
        EXPECT_TRUE(InJournal("journal_story_end"));
    }
    // steps until the story's quit has left the game for the menu
    bool StoryEnds()
    {
        return this->StepUntil([&] { return this->app->GetCurrentState() == "MainScreen"; }, 30.0);
    }
    bool SavedGameExists() const
    {
        return zFileServer2::Instance()->FileExists(this->app->GetUserProfile()->GetDatabasePath());
    }
};

TEST_F(StoryEndTest, TheOpenGateEndsTheStoryInTheMenuWhoseContinueStaysOffIntoTheNextRun)
{
    this->NewGameInTheGarden();
    ASSERT_NO_FATAL_FAILURE(this->OpenTheGate());
    EXPECT_FALSE(this->app->IsGameOver());
    ASSERT_TRUE(this->StoryEnds());
    EXPECT_TRUE(this->app->IsGameOver());
    EXPECT_TRUE(SavedGameExists()) << "the left game is saved; only the story's end keeps it from going on";
    EXPECT_FALSE(this->Menu()->GetContinueButton()->IsEnabled());

    // the program ends and starts again: the profile keeps the end
    this->Restart();
    EXPECT_NE(std::string::npos, testenv::ReadFile(this->ProfilePath()).find("GameOver=\"true\""))
        << testenv::ReadFile(this->ProfilePath());
    this->Open();
    ASSERT_TRUE(this->StepUntil("MainScreen"));
    EXPECT_FALSE(this->app->IsGameOver()) << "the new run's own flag";
    EXPECT_FALSE(this->Menu()->GetContinueButton()->IsEnabled());
}

// The closing line comes as the picture brightens again after the gate's scene. By the frames that
// show it, at their own times (the clock the game's lines go by, which a loaded machine does not
// shorten), its letters are on the screen for its reading time: the second the fade covers them
// is not counted as read.
TEST_F(StoryEndTest, TheClosingLineIsSeenForItsReadingTimeByTheFramesThatShowIt)
{
    this->NewGameInTheGarden();
    ASSERT_NO_FATAL_FAILURE(this->OpenTheGate());
    const int width = zGfxServer2::Instance()->GetDisplayMode().GetWidth();
    const int height = zGfxServer2::Instance()->GetDisplayMode().GetHeight();
    double firstSeen = -1.0;
    double goneAt = -1.0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while ((goneAt < 0.0) && (std::chrono::steady_clock::now() < deadline))
    {
        this->Step([&] {
            const double frameTime = Game::SystemTimeSource::Instance()->GetTime();
            const bool drawn = LineDrawn(d3d9rsrc::ReadRenderTarget(nullptr, width, height), width, height);
            if (drawn && (firstSeen < 0.0))
            {
                firstSeen = frameTime;
            }
            else if (!drawn && (firstSeen >= 0.0))
            {
                goneAt = frameTime;
            }
        });
        ASSERT_FALSE(this->HasFatalFailure());
    }
    ASSERT_GE(firstSeen, 0.0) << "the closing line is seen";
    ASSERT_GE(goneAt, 0.0) << "and goes by itself";
    EXPECT_GE(goneAt - firstSeen, UI::VekOffUI::ReadingSeconds(ClosingLine) - 0.05)
        << "on the screen, drawn, for its reading time";
    EXPECT_LT(goneAt - firstSeen, UI::VekOffUI::ReadingSeconds(ClosingLine) + 1.0) << "and not much longer";
}

// Left for the menu while the closing line stands (the in-game menu's quit), the game is not over
// yet; taken up again, by "Continue" or by loading a save made then, it ends where it was left.
TEST_F(StoryEndTest, AGameLeftDuringTheClosingLineEndsWhenItIsTakenUpAgain)
{
    struct Row
    {
        const char* way;
        std::function<void()> takeUp;   // from the menu back into the game
    };
    const Row rows[] = {
        {"Continue", [this] { Click(this->Menu()->GetContinueButton()); }},
        {"a save loaded",
         [this] {
             Click(Part(this->Menu()->GetWindow(), "LoadGame"));
             this->Step();
             ASSERT_STREQ("LoadSaveScreen", this->app->GetCurrentState().Get());
             Managers::VekSaveGameManager::Instance()->LoadGame("Ending.bh");
         }},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.way);
        // each way from a first start of its own
        this->CloseApp();
        delete this->app;
        this->app = apptest::MakeAppInTemporaryHome<apptest::TestVekApp>("storyend", &this->home);
        this->NewGameInTheGarden();
        ASSERT_NO_FATAL_FAILURE(this->OpenTheGate());
        ASSERT_TRUE(Managers::VekSaveGameManager::Instance()->SaveGame("Ending.bh"));
        this->app->RequestState("MainScreen");
        this->Step();
        ASSERT_STREQ("MainScreen", this->app->GetCurrentState().Get());
        EXPECT_FALSE(this->app->IsGameOver());
        ASSERT_TRUE(this->Menu()->GetContinueButton()->IsEnabled());

        ASSERT_NO_FATAL_FAILURE(row.takeUp());
        this->Step();
        ASSERT_TRUE(this->ArriveIn("garden"));
        EXPECT_TRUE(InJournal("journal_story_end"));
        EXPECT_FALSE(this->app->IsGameOver()) << "the wait goes on with the time it had left";
        ASSERT_TRUE(this->StoryEnds());
        EXPECT_TRUE(this->app->IsGameOver());
        EXPECT_FALSE(this->Menu()->GetContinueButton()->IsEnabled());
    }
}

// After the end the main menu's load screen lists the saves; a "Load" that hands none over (nothing
// selected, or a damaged save selected, which the player is told cannot be read) leaves the ended
// game ended: "Continue" stays off, in this run and the next.
TEST_F(StoryEndTest, ALoadThatLoadsNothingLeavesTheEndedGameEnded)
{
    this->NewGameInTheGarden();
    const std::string folder =
        zFileServer2::Instance()->ManglePath(this->app->GetUserProfile()->GetSaveGameDirectory()).Get();
    std::filesystem::create_directories(folder);
    {
        std::ofstream damaged(folder + "/Handmade.bh");
        damaged << "not a database at all";
    }
    ASSERT_NO_FATAL_FAILURE(this->OpenTheGate());
    ASSERT_TRUE(this->StoryEnds());
    ASSERT_TRUE(this->app->IsGameOver());
    ASSERT_FALSE(this->Menu()->GetContinueButton()->IsEnabled());

    Click(Part(this->Menu()->GetWindow(), "LoadGame"));
    this->Step();
    ASSERT_STREQ("LoadSaveScreen", this->app->GetCurrentState().Get());
    this->Step();
    UI::Window* screen =
        static_cast<Application::GuiStateHandler*>(this->app->FindStateHandlerByName("LoadSaveScreen"))->GetWindow();
    for (bool selected : {false, true})
    {
        SCOPED_TRACE(selected ? "the damaged save selected" : "nothing selected");
        if (selected)
        {
            Click(Part(screen, "CheckButton"));
            this->Step();
        }
        Click(Part(screen, "LoadGame"));
        this->Step();
        EXPECT_STREQ("LoadSaveScreen", this->app->GetCurrentState().Get());
        EXPECT_TRUE(this->app->IsGameOver());
    }
    // the damaged save was told of: the message is answered first
    UI::OkCancelWindow* message = this->app->GetOkCancelWindow();
    ASSERT_TRUE(message->IsOpen());
    Click(Part(message, "Ok"));
    ASSERT_TRUE(this->StepUntil([&] { return !message->IsOpen(); }, 5.0));
    Click(Part(screen, "Cancel"));
    ASSERT_TRUE(this->StepUntil("MainScreen", 10));
    EXPECT_FALSE(this->Menu()->GetContinueButton()->IsEnabled()) << "the ended game is not offered again";

    this->Restart();
    EXPECT_NE(std::string::npos, testenv::ReadFile(this->ProfilePath()).find("GameOver=\"true\""))
        << testenv::ReadFile(this->ProfilePath());
}
}
