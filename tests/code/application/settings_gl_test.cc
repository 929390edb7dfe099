// The settings screens in the game's program, on the built sample, driven by the UI's input events
// as a player drives them: "Options" from the main menu, the music slider and "Ok" (the volume,
// "profile.xml", a restart), the display size and its restart question, "Cancel" and Escape
// putting dragged volumes back; the in-game options and credits windows alone; the credits movie
// from the menu; the loading screen's footprints while the cottage loads.
#include <gtest/gtest.h>
#include <SDL.h>
#include <stdlib.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "application/playvideohandler.h"
#include "application/vekoptionsscreenstate.h"
#include "code/application/vekapptest.h"
#include "db2/reader.h"
#include "gfx2/zgfxserver2.h"
#include "loader/server.h"
#include "loader/userprofile.h"
#include "loader/vekserver.h"
#include "managers/audio/vekaudiomanager.h"
#include "managers/layermanager.h"
#include "ui/checkbutton.h"
#include "ui/ingame_menu/vekingamecredits.h"
#include "ui/ingame_menu/vekingameoptions.h"
#include "ui/loadingscreenwindow.h"
#include "ui/menu/okcancelwindow.h"
#include "ui/slider.h"

namespace
{
using apptest::PressEscape;
using apptest::TestVekApp;
using Managers::VekAudioManager;

class SettingsTest : public apptest::VekAppTest
{
protected:
    // a click on the slider's track near its left end: a step toward the quiet end
    static void ClickQuieter(UI::Element* e)
    {
        ASSERT_TRUE(e && e->IsA(UI::Slider::RTTI));
        const rectangle& r = static_cast<UI::Slider*>(e)->GetRange()->GetScreenSpaceRect();
        ClickAt(vector2(r.lo.x + 0.05f * r.width(), r.midpoint().y));
    }
    Application::VekOptionsScreenState* Options()
    {
        return static_cast<Application::VekOptionsScreenState*>(this->app->FindStateHandlerByName("OptionsScreen"));
    }
    UI::Element* OptionsPart(const char* name)
    {
        return Part(this->Options()->GetWindow(), name);
    }
    // the main menu's "Options", then the screen's first frame
    void OpenOptions()
    {
        ASSERT_TRUE(this->StepUntil("MainScreen"));
        Click(Part(this->Menu()->GetWindow(), "Options"));
        this->Step();
        ASSERT_STREQ("OptionsScreen", this->app->GetCurrentState().Get());
        this->Step();
    }
    // the button of the screen (a direct child, or one of a group's), clicked; one frame after
    void ClickOptions(const char* group, const char* name)
    {
        UI::Element* e = group ? this->OptionsPart(group) : nullptr;
        Click(group ? (e ? e->FindChildElement(name) : nullptr) : this->OptionsPart(name));
    }
    static float Volume(int channel)
    {
        return VekAudioManager::Instance()->GetVolume(channel);
    }
    static std::string ReadFile(const std::string& path)
    {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    bool QuestionOpen() const
    {
        return this->app->GetOkCancelWindow()->IsOpen();
    }
    // a window of the resource standing for the in-game menu: open and hidden, as the menu is
    // while one of its windows shows
    static Ptr<UI::Window> HiddenMenu(const char* resource)
    {
        Ptr<UI::Window> menu = UI::Window::Create();
        menu->SetResourceName(resource);
        menu->Open();
        menu->Hide();
        return menu;
    }
};

// The player's way: the menu's "Options", the music slider two steps quieter, "Ok": the music
// plays quieter at once, "profile.xml" has it after the program ends, and the next start plays
// the music at that volume.
TEST_F(SettingsTest, TheMusicSliderAndOkChangeTheMusicAndTheProfileWhichARestartKeeps)
{
    this->Open();
    this->OpenOptions();
    EXPECT_FLOAT_EQ(1.0f, static_cast<UI::Slider*>(this->OptionsPart("musicSlider"))->GetValue());
    ClickQuieter(this->OptionsPart("musicSlider"));
    this->Step();
    ClickQuieter(this->OptionsPart("musicSlider"));
    this->Step();
    EXPECT_NEAR(0.8f, static_cast<UI::Slider*>(this->OptionsPart("musicSlider"))->GetValue(), 1e-5f);
    this->ClickOptions(nullptr, "Ok");
    this->Step();
    ASSERT_STREQ("MainScreen", this->app->GetCurrentState().Get());
    EXPECT_NEAR(0.8f, Volume(VekAudioManager::MusicSubsystem), 1e-5f);
    EXPECT_FLOAT_EQ(1.0f, Volume(VekAudioManager::EffectSubsystem));
    EXPECT_FALSE(this->QuestionOpen()) << "the same size and level: no restart";

    this->Restart();
    EXPECT_NE(std::string::npos, ReadFile(this->ProfilePath()).find("MusicVolume=\"0.800000\""))
        << ReadFile(this->ProfilePath());
    this->Open();
    EXPECT_NEAR(0.8f, Volume(VekAudioManager::MusicSubsystem), 1e-5f);
    this->OpenOptions();
    EXPECT_NEAR(0.8f, static_cast<UI::Slider*>(this->OptionsPart("musicSlider"))->GetValue(), 1e-5f);
}

// A hand-edited profile: what cannot be read starts at its default, logged with the file and the
// key, and the damaged texts stay in the file until the player saves settings with "Ok"; a file
// that is no XML at all is set aside whole and the program starts on the defaults.
TEST_F(SettingsTest, ADamagedProfileStartsOnDefaultsAndIsKeptUntilThePlayerSavesSettings)
{
    const std::string folder = this->ProfilePath().substr(0, this->ProfilePath().rfind('/'));
    ASSERT_EQ(0, system(("mkdir -p '" + folder + "'").c_str()));
    {
        std::ofstream out(this->ProfilePath());
        out << "<Profile MusicVolume=\"loud\" ShowHotspots=\"maybe\" ScreenWidth=\"wide\" ScreenHeight=\"600\" "
               "ApplicationRestartCounter=\"4\"/>";
    }
    this->Open();
    ASSERT_TRUE(this->StepUntil("MainScreen"));
    EXPECT_FLOAT_EQ(1.0f, Volume(VekAudioManager::MusicSubsystem));
    EXPECT_TRUE(this->app->GetShowHotspots());
    EXPECT_EQ(1024, this->app->GetScreenWidth());
    EXPECT_EQ(600, this->app->GetScreenHeight());
    const std::string& log = this->app->log.text;
    for (const char* key : {"MusicVolume", "ShowHotspots", "ScreenWidth"})
    {
        // one line names the file and the key
        bool named = false;
        std::istringstream lines(log);
        for (std::string line; std::getline(lines, line);)
        {
            named = named || ((line.find("profiles/default/profile.xml") != std::string::npos) &&
                              (line.find(key) != std::string::npos));
        }
        EXPECT_TRUE(named) << key << "\n" << log;
    }
    this->Restart();
    std::string text = ReadFile(this->ProfilePath());
    EXPECT_NE(std::string::npos, text.find("MusicVolume=\"loud\"")) << text;
    EXPECT_NE(std::string::npos, text.find("ShowHotspots=\"maybe\"")) << text;
    EXPECT_NE(std::string::npos, text.find("ScreenWidth=\"wide\"")) << text;
    EXPECT_NE(std::string::npos, text.find("ApplicationRestartCounter=\"5\"")) << text;

    // the player confirms the options: every key is written
    this->Open();
    this->OpenOptions();
    this->ClickOptions(nullptr, "Ok");
    this->Step();
    this->Restart();
    text = ReadFile(this->ProfilePath());
    EXPECT_NE(std::string::npos, text.find("MusicVolume=\"1.000000\"")) << text;
    EXPECT_NE(std::string::npos, text.find("ShowHotspots=\"true\"")) << text;
    EXPECT_EQ(std::string::npos, text.find("wide")) << text;

    // no XML at all: set aside, and the program runs on the defaults
    {
        std::ofstream out(this->ProfilePath());
        out << "MusicVolume = 0.5, not a profile";
    }
    this->Open();
    ASSERT_TRUE(this->StepUntil("MainScreen"));
    EXPECT_FLOAT_EQ(1.0f, Volume(VekAudioManager::MusicSubsystem));
    EXPECT_EQ("MusicVolume = 0.5, not a profile", ReadFile(this->ProfilePath() + ".bad"));
}

// The display group shows the running size; a new size with "Ok" is stored and asks for a
// restart, the size that runs asks nothing.
TEST_F(SettingsTest, ANewDisplaySizeIsStoredAndAsksForARestartTheRunningOneDoesNot)
{
    this->Open();
    // the window of the test is small; the options compare against the mode the program runs in
    this->app->GetDisplayMode().SetWidth(1024);
    this->app->GetDisplayMode().SetHeight(768);
    this->OpenOptions();
    EXPECT_EQ(1, this->Options()->GetPressedDisplayButton()) << "1024 presses Display2";
    EXPECT_EQ(1, this->Options()->GetPressedGraphicsButton()) << "High";
    this->ClickOptions("display", "Display3");
    this->Step();
    EXPECT_EQ(2, this->Options()->GetPressedDisplayButton());
    this->ClickOptions(nullptr, "Ok");
    this->Step();
    EXPECT_EQ(1280, this->app->GetScreenWidth());
    EXPECT_EQ(1024, this->app->GetScreenHeight());
    ASSERT_TRUE(this->QuestionOpen());
    EXPECT_EQ(Application::VekApp::RestartGame, this->app->GetOkCancelKind());
    Click(Part(this->app->GetOkCancelWindow(), "Cancel"));
    this->Step();
    this->Step();
    this->Step();
    ASSERT_FALSE(this->QuestionOpen());

    this->OpenOptions();
    EXPECT_EQ(2, this->Options()->GetPressedDisplayButton()) << "the stored width shows";
    this->ClickOptions("display", "Display2");
    this->Step();
    this->ClickOptions(nullptr, "Ok");
    this->Step();
    EXPECT_EQ(1024, this->app->GetScreenWidth());
    EXPECT_EQ(768, this->app->GetScreenHeight());
    EXPECT_FALSE(this->QuestionOpen()) << "the size that runs needs no restart";
}

// "EndScreen" is the options screen with a resource of its own: its controls are there and "Ok"
// leads to the menu.
TEST_F(SettingsTest, TheEndScreenIsTheOptionsScreenWithItsOwnResource)
{
    this->Open();
    ASSERT_TRUE(this->StepUntil("MainScreen"));
    this->app->RequestState("EndScreen");
    this->Step();
    ASSERT_STREQ("EndScreen", this->app->GetCurrentState().Get());
    auto* end = static_cast<Application::VekOptionsScreenState*>(this->app->FindStateHandlerByName("EndScreen"));
    ASSERT_TRUE(end->IsA(Application::VekOptionsScreenState::RTTI));
    EXPECT_STREQ("gui/endscreen", end->GetResourceName().Get());
    this->Step();
    for (const char* name : {"display", "graphics", "hotspots", "musicSlider", "speechSlider", "effectSlider"})
    {
        EXPECT_NE(nullptr, Part(end->GetWindow(), name)) << name;
    }
    Click(Part(end->GetWindow(), "Ok"));
    this->Step();
    EXPECT_STREQ("MainScreen", this->app->GetCurrentState().Get());
}

// A width no button offers (a hand-edited profile) shows the nearest button instead of stopping.
TEST(OptionsScreenWidths, AWidthNoButtonOffersPressesTheNearest)
{
    const struct
    {
        int width;
        int index;
    } rows[] = {{800, 0}, {1024, 1}, {1280, 2}, {320, 0}, {900, 0}, {1000, 1}, {1200, 2}, {1920, 2}, {-5, 0}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.width);
        EXPECT_EQ(row.index, Application::VekOptionsScreenState::DisplayIndexOf(row.width));
    }
}

// "Cancel" and Escape leave the volumes as they were before the dragging, and nothing is asked.
TEST_F(SettingsTest, CancelAndEscapePutTheDraggedVolumesBack)
{
    this->Open();
    for (const char* way : {"Cancel", "Escape"})
    {
        SCOPED_TRACE(way);
        this->OpenOptions();
        ClickQuieter(this->OptionsPart("effectSlider"));
        this->Step();
        ClickQuieter(this->OptionsPart("speechSlider"));
        this->Step();
        EXPECT_NEAR(0.9f, VekAudioManager::Instance()->GetSubsystemVolume(VekAudioManager::EffectSubsystem), 1e-5f)
            << "dragging is heard at once";
        if (std::string(way) == "Cancel")
        {
            this->ClickOptions(nullptr, "Cancel");
        }
        else
        {
            PressEscape();
            this->Step();
        }
        this->Step();
        ASSERT_STREQ("MainScreen", this->app->GetCurrentState().Get());
        EXPECT_FLOAT_EQ(1.0f, Volume(VekAudioManager::EffectSubsystem));
        EXPECT_FLOAT_EQ(1.0f, Volume(VekAudioManager::DialogSubsystem));
        EXPECT_FALSE(this->QuestionOpen());
    }
}

// The in-game options alone: they show the hotspot setting and the volumes, apply them on "Ok"
// and never touch the display size or the graphics level; closing shows the menu again.
TEST_F(SettingsTest, TheInGameOptionsApplyHotspotsAndVolumesButNeverTheDisplay)
{
    this->Open();
    ASSERT_TRUE(this->StepUntil("MainScreen"));
    const int width = this->app->GetScreenWidth();
    const zString graphics = this->app->GetGraphicsSetting();
    Ptr<UI::Window> menu = HiddenMenu("gui/credits");
    Ptr<UI::VekIngameOptions> options = UI::VekIngameOptions::Create();
    options->SetMenuWindow(menu);
    options->Open();
    this->Step();
    auto* hotspots = static_cast<UI::CheckButton*>(Part(options.get(), "hotspots"));
    ASSERT_NE(nullptr, hotspots);
    EXPECT_EQ(this->app->GetShowHotspots(), hotspots->IsChecked());
    const bool before = this->app->GetShowHotspots();
    Click(hotspots);
    this->Step();
    ClickQuieter(Part(options.get(), "musicSlider"));
    this->Step();
    Click(Part(options.get(), "Ok"));
    this->Step();
    this->Step();
    this->Step();
    EXPECT_FALSE(options->IsOpen());
    EXPECT_TRUE(menu->IsShown()) << "the in-game menu shows again";
    EXPECT_EQ(!before, this->app->GetShowHotspots());
    EXPECT_NEAR(0.9f, Volume(VekAudioManager::MusicSubsystem), 1e-5f);
    EXPECT_EQ(width, this->app->GetScreenWidth());
    EXPECT_EQ(graphics, this->app->GetGraphicsSetting());
    EXPECT_FALSE(this->QuestionOpen());

    // cancelled, the dragged volume goes back
    menu->Hide();
    options->Open();
    this->Step();
    ClickQuieter(Part(options.get(), "musicSlider"));
    this->Step();
    Click(Part(options.get(), "Cancel"));
    this->Step();
    this->Step();
    this->Step();
    EXPECT_FALSE(options->IsOpen());
    EXPECT_NEAR(0.9f, Volume(VekAudioManager::MusicSubsystem), 1e-5f);
    EXPECT_TRUE(menu->IsShown());
    menu->Close();
}

// The in-game credits play "CreditsOk" on "Ok", close and show the menu again.
TEST_F(SettingsTest, TheInGameCreditsPlayTheirSoundOnOkCloseAndShowTheMenuAgain)
{
    this->Open();
    ASSERT_TRUE(this->StepUntil("MainScreen"));
    Ptr<UI::Window> menu = HiddenMenu("gui/ingameoptions");
    Ptr<UI::VekIngameCredits> credits = UI::VekIngameCredits::Create();
    credits->SetMenuWindow(menu);
    credits->Open();
    this->Step();
    ASSERT_TRUE(credits->IsOpen());
    ASSERT_EQ(0, apptest::LiveSounds("CreditsOk"));
    Click(Part(credits.get(), "Ok"));
    EXPECT_EQ(1, apptest::LiveSounds("CreditsOk")) << "\"Ok\" plays its sound";
    this->Step();
    this->Step();
    this->Step();
    EXPECT_FALSE(credits->IsOpen());
    EXPECT_TRUE(menu->IsShown());
    menu->Close();
}

// Every button of the options answers with its sound, counted among the sounds the engine holds
// as it is pressed: the menu's options screen "OK Button" on "Ok", "Back Button" on "Cancel" and
// on Escape; the in-game options "Allgemeiner Button" on the hotspot button, "OK Button" on "Ok"
// and "Back Button" on "Cancel". A cue still playing is not started twice, and without a sound
// device a cue never ends: each press of a cue heard before comes in a program of its own.
TEST_F(SettingsTest, TheOptionsButtonsPlayTheirSounds)
{
    struct Press
    {
        const char* way;
        const char* cue;
    };
    const Press screenPresses[] = {{"Ok", "OK Button"}, {"Cancel", "Back Button"}, {"Escape", "Back Button"}};
    for (const Press& press : screenPresses)
    {
        SCOPED_TRACE(press.way);
        if (this->app->IsOpen())
        {
            this->Restart();
        }
        this->Open();
        this->OpenOptions();
        ASSERT_EQ(0, apptest::LiveSounds(press.cue));
        if (std::string(press.way) == "Escape")
        {
            PressEscape();
            this->Step();
        }
        else
        {
            Click(this->OptionsPart(press.way));
        }
        EXPECT_EQ(1, apptest::LiveSounds(press.cue));
        this->Step();
        ASSERT_TRUE(this->StepUntil("MainScreen"));
    }

    this->Restart();
    this->Open();
    ASSERT_TRUE(this->StepUntil("MainScreen"));
    Ptr<UI::Window> menu = HiddenMenu("gui/credits");
    Ptr<UI::VekIngameOptions> options = UI::VekIngameOptions::Create();
    options->SetMenuWindow(menu);
    const Press ingamePresses[] = {{"hotspots", "Allgemeiner Button"}, {"Ok", "OK Button"}, {"Cancel", "Back Button"}};
    for (const Press& press : ingamePresses)
    {
        SCOPED_TRACE(press.way);
        if (!options->IsOpen())
        {
            menu->Hide();
            options->Open();
        }
        this->Step();
        ASSERT_EQ(0, apptest::LiveSounds(press.cue));
        Click(Part(options.get(), press.way));
        EXPECT_EQ(1, apptest::LiveSounds(press.cue));
        this->Step();
        this->Step();
        this->Step();
    }
    EXPECT_FALSE(options->IsOpen());
    menu->Close();
}

// The menu's "Credits", clicked with the window system's mouse, plays the credits movie to its end
// (the seconds it takes to roll the credits) and comes back to the menu; Escape or Space on the
// window system's keyboard skips it at once.
TEST_F(SettingsTest, TheCreditsPlayTheirMovieAndReturnToTheMenuOrAreSkipped)
{
    this->Open();
    ASSERT_TRUE(this->StepUntil("MainScreen"));
    auto* handler = static_cast<Application::PlayVideoHandler*>(this->app->FindStateHandlerByName("CreditsScreen"));
    ASSERT_TRUE(handler && handler->IsA(Application::PlayVideoHandler::RTTI));
    EXPECT_STREQ("movies:credit.avi", handler->GetVideoFileName().Get());
    const struct
    {
        const char* label;
        SDL_Keycode key;  // 0: none, the movie plays to its end
    } rows[] = {{"to the end", 0}, {"Escape", SDLK_ESCAPE}, {"Space", SDLK_SPACE}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.label);
        this->ClickOnScreen(Part(this->Menu()->GetWindow(), "Credits")->GetScreenSpaceRect().midpoint());
        ASSERT_STREQ("CreditsScreen", this->app->GetCurrentState().Get());
        const auto start = std::chrono::steady_clock::now();
        if (row.key)
        {
            this->Step();
            apptest::PushKeys({row.key}, true);
            apptest::PushKeys({row.key}, false);
        }
        ASSERT_TRUE(this->StepUntil([this] { return this->app->GetCurrentState() == "MainScreen"; }, 30.0));
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (row.key)
        {
            EXPECT_LT(seconds, 3.0) << "skipped";
        }
        else
        {
            EXPECT_GT(seconds, 8.0) << "the whole roll played";
        }
    }
}

// What the loading screen showed at each drawn frame of a load.
struct LoadingFrame
{
    int progress = 0;
    int maximum = 0;
    int footprints = 0;
    int shown = 0;
    bool drawn = false;
    bool jingle = false;
    bool titleTheme = false;
    bool otherMusic = false;
    bool pumped = false;  // the event pushed at the first frame was taken by a later one
};

class RecordingLoadingScreen : public UI::LoadingScreenWindow
{
public:
    bool Render() override
    {
        LoadingFrame f;
        f.drawn = UI::LoadingScreenWindow::Render();
        f.progress = this->GetProgress();
        f.maximum = this->GetMaxProgress();
        f.footprints = this->GetNumFootprints();
        for (int i = 0; i < f.footprints; i++)
        {
            f.shown += this->GetFootprint(i)->IsVisible() ? 1 : 0;
        }
        VekAudioManager* audio = VekAudioManager::Instance();
        f.jingle = audio->IsSoundPlaying(VekAudioManager::EffectSubsystem, VekAudioManager::ChapterJingle);
        f.titleTheme = audio->IsSoundPlaying(VekAudioManager::MusicSubsystem, "Title Theme");
        f.otherMusic = audio->IsSoundPlaying(VekAudioManager::MusicSubsystem, "theme_stream");
        if (Frames.empty())
        {
            SDL_Event ev;
            SDL_zero(ev);
            ev.type = SDL_USEREVENT;
            SDL_PushEvent(&ev);
        }
        else
        {
            f.pumped = 0 == SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_USEREVENT, SDL_USEREVENT);
        }
        Frames.push_back(f);
        return f.drawn;
    }
    static std::vector<LoadingFrame> Frames;
};
std::vector<LoadingFrame> RecordingLoadingScreen::Frames;

class RecordingLoaderServer : public Loader::VekServer
{
public:
    UI::ProgressBarWindow* CreateProgressWindow() const override
    {
        return new RecordingLoadingScreen;
    }
};

class LoadingApp : public TestVekApp
{
public:
    Loader::Server* CreateLoaderServer() const override
    {
        return new RecordingLoaderServer;
    }
};

// A new game's cottage loads behind the footprints: each step shows footprints × progress ÷
// maximum of the twenty and draws a frame when that number changed, the jingle plays instead of
// the title music (other music plays on), the program keeps taking its events at every step, and
// the jingle stops with the screen.
TEST_F(SettingsTest, TheCottageLoadsBehindFootprintsThatFollowTheProgressToTheJingle)
{
    delete this->app;
    this->app = new LoadingApp;
    this->Open();
    ASSERT_TRUE(this->StepUntil("MainScreen"));
    VekAudioManager* audio = VekAudioManager::Instance();
    ASSERT_TRUE(audio->IsSoundPlaying(VekAudioManager::MusicSubsystem, "Title Theme"));
    audio->PlaySound(VekAudioManager::MusicSubsystem, "theme_stream", 0.0f, 0);
    RecordingLoadingScreen::Frames.clear();
    Click(Part(this->Menu()->GetWindow(), "NewGame"));
    this->Step();
    ASSERT_STREQ("Game", this->app->GetCurrentState().Get());

    const std::vector<LoadingFrame>& frames = RecordingLoadingScreen::Frames;
    ASSERT_GE(frames.size(), 3u);
    std::vector<int> drawnProgress;
    int drawnShown = -1;
    for (size_t i = 0; i < frames.size(); i++)
    {
        const LoadingFrame& f = frames[i];
        SCOPED_TRACE(testing::Message() << "step " << i << ": " << f.progress << " of " << f.maximum);
        EXPECT_EQ(f.shown != drawnShown, f.drawn) << "a frame when the footprints shown change, only then";
        if (f.drawn)
        {
            drawnShown = f.shown;
        }
        EXPECT_EQ(20, f.footprints);
        EXPECT_EQ(UI::LoadingScreenWindow::FootprintsShown(20, f.progress, f.maximum), f.shown);
        EXPECT_TRUE(f.jingle);
        EXPECT_FALSE(f.titleTheme);
        EXPECT_TRUE(f.otherMusic) << "music that is not the title theme plays on";
        if (i > 0)
        {
            EXPECT_TRUE(f.pumped) << "the window's events are taken while the level loads";
        }
        if (f.drawn && (drawnProgress.empty() || (drawnProgress.back() != f.progress)))
        {
            drawnProgress.push_back(f.progress);
        }
    }
    EXPECT_GE(drawnProgress.size(), 3u) << "three progress values at least were drawn";
    EXPECT_LT(drawnProgress.size(), frames.size()) << "the cottage takes more steps than footprints";
    EXPECT_GT(frames.back().shown, 0);
    EXPECT_FALSE(audio->IsSoundPlaying(VekAudioManager::EffectSubsystem, VekAudioManager::ChapterJingle))
        << "the jingle ends with the screen";
    EXPECT_EQ(UI::LoadingScreenWindow::DefaultLoadingSteps, this->app->GetLoadingSteps());
}

// The steps a pre-scan counted are the first opening's maximum; a second opening without one
// expects 59.
TEST_F(SettingsTest, ASecondOpeningWithoutAPreScanExpectsFiftyNineSteps)
{
    this->Open();
    ASSERT_TRUE(this->StepUntil("MainScreen"));
    UI::ProgressBarWindow* screen = Loader::Server::Instance()->GetProgressWindow();
    ASSERT_TRUE(screen->IsA(UI::LoadingScreenWindow::RTTI));
    this->app->SetLoadingSteps(120);
    screen->Open();
    EXPECT_EQ(120, screen->GetMaxProgress());
    screen->Close();
    screen->Open();
    EXPECT_EQ(59, screen->GetMaxProgress());
    screen->Close();
}

// A full-screen frame is dear on the software rasteriser and most steps of a load show the same
// footprints as the step before: such a step draws nothing, yet takes the window's events. The
// first step after every opening draws, whatever it shows.
TEST_F(SettingsTest, AStepThatShowsNoNewFootprintDrawsNoFrameButTakesTheWindowsEvents)
{
    this->Open();
    ASSERT_TRUE(this->StepUntil("MainScreen"));
    auto* screen = static_cast<UI::LoadingScreenWindow*>(Loader::Server::Instance()->GetProgressWindow());
    ASSERT_TRUE(screen->IsA(UI::LoadingScreenWindow::RTTI));
    const struct
    {
        bool reopen;
        int progress;
        int shown;
        bool drawn;
    } steps[] = {{true, 0, 0, true},   {false, 0, 0, false},  {false, 2, 0, false}, {false, 3, 1, true},
                 {false, 5, 1, false}, {false, 6, 2, true},   {false, 59, 20, true}, {false, 59, 20, false},
                 {true, 0, 0, true},   {false, 1, 0, false},  {true, 1, 0, true}};
    for (size_t i = 0; i < sizeof(steps) / sizeof(steps[0]); i++)
    {
        const auto& step = steps[i];
        SCOPED_TRACE(testing::Message() << "step " << i << ": progress " << step.progress);
        if (step.reopen)
        {
            if (screen->IsOpen())
            {
                screen->Close();
            }
            screen->Open();
            ASSERT_EQ(20, screen->GetNumFootprints());
            screen->SetMaxProgress(59);
        }
        screen->SetProgress(step.progress);
        SDL_Event ev;
        SDL_zero(ev);
        ev.type = SDL_USEREVENT;
        ASSERT_EQ(1, SDL_PushEvent(&ev));
        const int frameId = zGfxServer2::Instance()->GetFrameId();
        EXPECT_EQ(step.drawn, screen->Render());
        EXPECT_EQ(step.drawn ? frameId + 1 : frameId, zGfxServer2::Instance()->GetFrameId());
        EXPECT_EQ(0, SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_USEREVENT, SDL_USEREVENT))
            << "the window's events are taken, drawn or not";
        int visible = 0;
        for (int f = 0; f < screen->GetNumFootprints(); f++)
        {
            visible += screen->GetFootprint(f)->IsVisible() ? 1 : 0;
        }
        EXPECT_EQ(step.shown, visible);
    }
    screen->Close();
}

// A loading screen whose root lacks footprint names shows the footprints it has; the lack is
// logged once per opening, not once per name.
TEST_F(SettingsTest, ALoadingScreenWithoutFootprintNamesSkipsThemLoggedOnce)
{
    this->Open();
    ASSERT_TRUE(this->StepUntil("MainScreen"));
    auto* screen = static_cast<UI::LoadingScreenWindow*>(Loader::Server::Instance()->GetProgressWindow());
    Loader::VekServer::Instance()->SetProgressResource("gui/credits");
    this->app->log.text.clear();
    screen->Open();
    EXPECT_EQ(0, screen->GetNumFootprints());
    EXPECT_TRUE(screen->Render());
    screen->Close();
    const std::string& log = this->app->log.text;
    const std::string line = "'gui/credits' has no element 'footprints'";
    ASSERT_NE(std::string::npos, log.find(line)) << log;
    EXPECT_EQ(log.find("has no element"), log.rfind("has no element")) << log;
    Loader::VekServer::Instance()->SetProgressResource(UI::LoadingScreenWindow::ResourceName);
}

TEST(LoadingScreenFootprints, TheTrailFollowsTheProgressAndItsNamesSkipTheEvenNumbers)
{
    const struct
    {
        int count;
        int progress;
        int maximum;
        int shown;
    } rows[] = {{20, 30, 59, 10}, {20, 59, 59, 20}, {20, 0, 59, 0}, {20, 1, 59, 0},
                {20, 100, 59, 20}, {0, 5, 59, 0}, {20, 5, 0, 0}, {20, 2000000000, 2000000000, 20}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.count << " " << row.progress << " " << row.maximum);
        EXPECT_EQ(row.shown, UI::LoadingScreenWindow::FootprintsShown(row.count, row.progress, row.maximum));
    }
    const struct
    {
        int index;
        const char* name;
    } names[] = {{0, "footprints"}, {1, "footprints1"}, {2, "footprints3"}, {3, "footprints5"}, {19, "footprints37"}};
    for (const auto& n : names)
    {
        EXPECT_STREQ(n.name, UI::LoadingScreenWindow::FootprintName(n.index).Get());
    }
}

// The player's graphics level, chosen with the options screen's buttons, is written into every
// level row of the game when a level is loaded (here the change of location to the garden): the
// sample's cottage and garden load with its layer. Each level keeps its one row.
TEST_F(SettingsTest, TheGraphicsLevelChosenInTheOptionsReachesEveryLevelOfTheGame)
{
    this->Open();
    // the window of the test is small; the options compare against the mode the program runs in
    this->app->GetDisplayMode().SetWidth(1024);
    this->app->GetDisplayMode().SetHeight(768);
    this->OpenOptions();
    this->ClickOptions("graphics", "GraphicsLow");
    this->Step();
    EXPECT_EQ(0, this->Options()->GetPressedGraphicsButton());
    this->ClickOptions(nullptr, "Ok");
    this->Step();
    // a new level asks for a restart, and the player restarts
    ASSERT_TRUE(this->QuestionOpen());
    Click(Part(this->app->GetOkCancelWindow(), "Ok"));
    this->Step();
    this->Restart();
    this->Open();
    ASSERT_STREQ("Low", this->app->GetGraphicsSetting().Get());

    ASSERT_TRUE(this->StepUntil("MainScreen"));
    Click(Part(this->Menu()->GetWindow(), "NewGame"));
    ASSERT_TRUE(this->ArriveIn("cottage"));
    ASSERT_TRUE(this->LoadLevel("garden"));
    ASSERT_TRUE(this->ArriveIn("garden"));
    const auto levelRows = [](const char* level) {
        std::vector<std::string> rows;
        Ptr<Db2::Reader> reader = Db2::Reader::Create();
        reader->SetTableName("_Instance_Levels");
        reader->AddFilterAttribute(Attr::Attribute(Attr::Id, level));
        if (reader->Open())
        {
            for (int i = 0; i < reader->GetNumRows(); i++)
            {
                reader->SetToRow(i);
                rows.push_back(reader->GetString(Attr::Layers_).Get());
            }
            reader->Close();
        }
        return rows;
    };
    for (const char* level : {"cottage", "garden", "orchard", "attic"})
    {
        EXPECT_EQ(std::vector<std::string>{"Low"}, levelRows(level)) << level;
    }
    EXPECT_TRUE(Managers::LayerManager::Instance()->IsLayerActive("Low")) << "the garden loaded with the level's layer";
    ASSERT_TRUE(this->LoadLevel("cottage"));
    ASSERT_TRUE(this->ArriveIn("cottage"));
    EXPECT_TRUE(Managers::LayerManager::Instance()->IsLayerActive("Low")) << "and the cottage";
}

// A level row whose "LoadingScreen" is empty: the level loads behind the game's own loading
// screen, and the lack is logged once for the level, however often it loads.
TEST_F(SettingsTest, ALevelWithoutALoadingScreenLoadsBehindTheGamesOwnLoggedOnce)
{
    this->Open();
    // the game left as the player left it, its level rows then given an empty loading screen
    ASSERT_TRUE(this->LeaveANewGameForTheMenu());
    ASSERT_TRUE(this->ChangeTheLeftGame("ALTER TABLE _Instance_Levels ADD COLUMN LoadingScreen TEXT;"
                                        "UPDATE _Instance_Levels SET LoadingScreen = '';"));

    // continued from the menu, then through the levels and back
    this->app->log.text.clear();
    ASSERT_TRUE(this->Menu()->GetContinueButton()->IsEnabled());
    Click(this->Menu()->GetContinueButton());
    this->Step();
    ASSERT_TRUE(this->ArriveIn("cottage"));
    UI::ProgressBarWindow* screen = Loader::Server::Instance()->GetProgressWindow();
    EXPECT_STREQ(UI::LoadingScreenWindow::ResourceName, screen->GetResourceName().Get());
    ASSERT_TRUE(this->LoadLevel("garden"));
    ASSERT_TRUE(this->ArriveIn("garden"));
    ASSERT_TRUE(this->LoadLevel("cottage"));
    ASSERT_TRUE(this->ArriveIn("cottage"));
    EXPECT_STREQ(UI::LoadingScreenWindow::ResourceName, screen->GetResourceName().Get());
    const std::string& log = this->app->log.text;
    const std::string line = "the level 'cottage' names no 'LoadingScreen'";
    ASSERT_NE(std::string::npos, log.find(line)) << log;
    EXPECT_EQ(log.find(line), log.rfind(line)) << "told once\n" << log;
    EXPECT_NE(std::string::npos, log.find("the level 'garden' names no 'LoadingScreen'")) << log;
}
}
