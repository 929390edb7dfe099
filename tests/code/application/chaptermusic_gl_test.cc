// The chapter's music in the game's program, on the built sample: the menu's theme makes way for
// the chapter's theme in the cottage and in the garden, which loops on the music channel, takes
// the music volume of the in-game options, stops at the menu and plays again after a change of
// location, a load and "Continue" — always exactly one of it.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>

#include "audio/entity.h"
#include "audio3/zaudioserver3.h"
#include "audio3/zxactsound3.h"
#include "audio3/zxactsoundserver3.h"
#include "code/application/vekapptest.h"
#include "managers/audio/vekaudiomanager.h"
#include "managers/entitymanager.h"
#include "platform/audio/xact.h"
#include "properties/audio/soundobjectproperty.h"
#include "ui/ingame_menu/vekingameoptions.h"
#include "ui/slider.h"

namespace
{
using Managers::VekAudioManager;

const char* const ChapterTheme = "chapter_theme";

class ChapterMusicTest : public apptest::VekAppTest
{
protected:
    // the live music object of that id: its sound object property, null while there is none
    // (the world may be built anew between two frames, so it is looked up each time)
    static Properties::SoundObjectProperty* MusicObject(const char* id)
    {
        Game::Entity* entity =
            Managers::EntityManager::Instance()->GetEntityByAttr(Attr::Attribute(Attr::Id, zString(id)), true, false);
        return entity ? static_cast<Properties::SoundObjectProperty*>(
                            entity->FindProperty(Properties::SoundObjectProperty::RTTI))
                      : nullptr;
    }
    // the engine plays the cue of the music object's sound now
    static bool EnginePlays(const char* id)
    {
        Properties::SoundObjectProperty* prop = MusicObject(id);
        Audio::Entity* sound = prop ? prop->GetSound() : nullptr;
        zSound3* engineSound = sound ? sound->GetSound() : nullptr;
        return engineSound && (engineSound->GetFilename() == ChapterTheme) &&
               (0 != (static_cast<zXACTSound3*>(engineSound)->GetState() & zXACTSound3::StatePlaying));
    }
    // the volume the engine's "Music" category was last given
    static float EngineMusicVolume()
    {
        auto* server = static_cast<zXACTSoundServer3*>(zAudioServer3::Instance());
        platform::XactEngine* engine = server->GetXactEngine();
        float volume = -1.0f;
        EXPECT_TRUE(platform::XactGetVolume(engine, platform::XactGetCategory(engine, "Music"), volume));
        return volume;
    }
    // the engine plays the object's cue within a few frames (the object starts it in
    // a frame of the game, the engine in its next audio frame)
    bool StartsPlaying(const char* id)
    {
        return this->StepUntil([&] { return EnginePlays(id); }, 5.0);
    }
    // frames for the given real time (the engine plays in real time)
    void StepFor(int ms)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < until)
        {
            this->Step();
        }
    }
    // the level's music object plays the chapter's theme, once in the whole engine, on a music
    // channel that counts as busy, and the menu's theme is silent; it still plays after more
    // than one pass of its wave
    void ExpectChapterMusicIn(const char* level)
    {
        SCOPED_TRACE(level);
        ASSERT_STREQ(level, Level().Get());
        const std::string id = std::string(level) + "_music";
        ASSERT_TRUE(this->StartsPlaying(id.c_str()));
        EXPECT_STREQ("Music", MusicObject(id.c_str())->GetCategory().Get());
        EXPECT_EQ(1, apptest::LiveSounds(ChapterTheme)) << "one chapter theme, not one per level or load";
        EXPECT_EQ(0, apptest::LiveSounds("Title Theme"));
        EXPECT_TRUE(VekAudioManager::Instance()->IsSubsystemBusy(VekAudioManager::MusicSubsystem));
        this->StepFor(1500);
        EXPECT_TRUE(EnginePlays(id.c_str())) << "the theme loops past its 1.2 s";
        EXPECT_EQ(1, apptest::LiveSounds(ChapterTheme));
    }
};

// A new game from the menu: the cottage, then the garden through a change of location; the menu
// silences the chapter for its own theme, and "Continue" brings the chapter's music back; a save
// there loaded over the running game and into a new run plays it again.
TEST_F(ChapterMusicTest, TheChapterThemePlaysInTheCottageAndTheGardenAcrossALocationChangeTheMenuAndALoad)
{
    this->Open();
    ASSERT_TRUE(this->StepUntil("MainScreen"));
    EXPECT_TRUE(VekAudioManager::Instance()->IsSoundPlaying(VekAudioManager::MusicSubsystem, "Title Theme"));
    EXPECT_EQ(0, apptest::LiveSounds(ChapterTheme)) << "the menu has its own music";
    Click(Part(this->Menu()->GetWindow(), "NewGame"));
    this->Step();
    ASSERT_TRUE(this->ArriveIn("cottage"));
    this->ExpectChapterMusicIn("cottage");

    ASSERT_TRUE(this->LoadLevel("garden"));
    ASSERT_TRUE(this->ArriveIn("garden"));
    this->ExpectChapterMusicIn("garden");

    this->app->RequestState("MainScreen");
    this->Step();
    ASSERT_STREQ("MainScreen", this->app->GetCurrentState().Get());
    this->StepFor(100);
    EXPECT_EQ(0, apptest::LiveSounds(ChapterTheme)) << "the chapter's music ends with the chapter";
    EXPECT_TRUE(VekAudioManager::Instance()->IsSoundPlaying(VekAudioManager::MusicSubsystem, "Title Theme"));

    ASSERT_TRUE(this->Menu()->GetContinueButton()->IsEnabled());
    Click(this->Menu()->GetContinueButton());
    this->Step();
    ASSERT_TRUE(this->ArriveIn("garden"));
    this->ExpectChapterMusicIn("garden");

    // loaded over the running game, then in a new run
    ASSERT_TRUE(Managers::VekSaveGameManager::Instance()->SaveGame("music"));
    Application::VekGameStateHandler* game = Application::VekGameStateHandler::FindGameState();
    game->SetSetupMode(Application::GameStateHandler::LoadSaveGame);
    game->SetSaveGameName("music");
    this->app->RequestState("Game");
    this->Step();
    ASSERT_TRUE(this->ArriveIn("garden"));
    this->ExpectChapterMusicIn("garden");

    ASSERT_TRUE(this->SaveAndLoadInANewRun("music", "garden"));
    this->ExpectChapterMusicIn("garden");
}

// The in-game options' music slider in the chapter: each step sets the engine's music volume
// under the playing theme, which is the slider's example (no other music starts); "Cancel" puts
// the volume back; at volume 0 the music channel is off and a stopped theme stays silent until
// the music is turned up again.
TEST_F(ChapterMusicTest, TheMusicVolumeOfTheInGameOptionsAppliesToTheChapterTheme)
{
    this->Open();
    ASSERT_TRUE(this->StepUntil("MainScreen"));
    Click(Part(this->Menu()->GetWindow(), "NewGame"));
    this->Step();
    ASSERT_TRUE(this->ArriveIn("cottage"));
    const char* const music = "cottage_music";
    ASSERT_TRUE(this->StartsPlaying(music));
    EXPECT_FLOAT_EQ(1.0f, EngineMusicVolume());

    Ptr<UI::Window> menu = UI::Window::Create();
    menu->SetResourceName("gui/credits");
    menu->Open();
    menu->Hide();
    Ptr<UI::VekIngameOptions> options = UI::VekIngameOptions::Create();
    options->SetMenuWindow(menu);
    options->Open();
    this->Step();
    auto* slider = static_cast<UI::Slider*>(Part(options.get(), "musicSlider"));
    ASSERT_TRUE(slider && slider->IsA(UI::Slider::RTTI));
    const rectangle& track = slider->GetRange()->GetScreenSpaceRect();
    for (float expected : {0.9f, 0.8f})
    {
        SCOPED_TRACE(expected);
        ClickAt(vector2(track.lo.x + 0.05f * track.width(), track.midpoint().y));
        // the click is the window's at the next frame, the engine's volume at the one after: on a
        // busy machine some frames later
        EXPECT_TRUE(this->StepUntil([&] { return std::fabs(EngineMusicVolume() - expected) < 1e-5f; }, 30.0))
            << "volume " << EngineMusicVolume();
        EXPECT_TRUE(EnginePlays(music)) << "the chapter's theme is the example";
        EXPECT_EQ(0, apptest::LiveSounds("Title Theme")) << "no second music over the chapter's";
        EXPECT_EQ(1, apptest::LiveSounds(ChapterTheme));
    }
    Click(Part(options.get(), "Cancel"));
    EXPECT_TRUE(this->StepUntil([&] { return !options->IsOpen(); }, 30.0)) << "\"Cancel\" closes the options";
    EXPECT_FLOAT_EQ(1.0f, EngineMusicVolume()) << "a cancelled volume goes back";
    EXPECT_TRUE(EnginePlays(music));
    menu->Close();

    VekAudioManager* audio = VekAudioManager::Instance();
    audio->ActivateSubsystemWithVolume(VekAudioManager::MusicSubsystem, 0.0f);
    MusicObject(music)->GetSound()->Stop();
    EXPECT_TRUE(this->StepUntil([&] { return !EnginePlays(music) && (EngineMusicVolume() == 0.0f); }, 30.0))
        << "the music is off";
    this->StepFor(200);
    EXPECT_FALSE(EnginePlays(music)) << "a stopped theme stays silent while the channel is off";
    audio->ActivateSubsystemWithVolume(VekAudioManager::MusicSubsystem, 0.6f);
    EXPECT_TRUE(this->StartsPlaying(music)) << "turned up, the theme plays again";
    EXPECT_FLOAT_EQ(0.6f, EngineMusicVolume());
}
}
