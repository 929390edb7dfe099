#include "game/vekuserprofile.h"

#include "application/vekapp.h"
#include "kernel/zassert.h"
#include "managers/audio/vekaudiomanager.h"
#include "managers/globalattrsmanager.h"
#include "managers/setupmanager.h"

FOUNDATION_IMPLEMENT_CLASS(Game::VekUserProfile, "Game::VekUserProfile", Loader::UserProfile);

namespace Game
{
namespace
{
// the volumes' keys and the audio manager's categories behind them
const struct
{
    const char* key;
    int category;
} Volumes[] = {
    {"MusicVolume", Managers::VekAudioManager::MusicSubsystem},
    {"EffectVolume", Managers::VekAudioManager::EffectSubsystem},
    {"SpeechVolume", Managers::VekAudioManager::DialogSubsystem},
};

// the level the game is in; empty without a game
zString CurrentLevel()
{
    if (!Managers::SetupManager::HasInstance() || !Managers::GlobalAttrsManager::HasInstance())
    {
        return zString();
    }
    return Managers::SetupManager::Instance()->GetCurrentLevel();
}
}

//------------------------------------------------------------------------------
VekUserProfile::VekUserProfile()
{
}

VekUserProfile::~VekUserProfile()
{
}

//------------------------------------------------------------------------------
void VekUserProfile::SetDefaults(Loader::UserProfile* profile)
{
    z_assert(profile);
    zStream& stream = profile->GetStream();
    for (const auto& volume : Volumes)
    {
        stream.SetFloat(volume.key, 1.0f);
    }
    stream.SetInt("ScreenWidth", 1024);
    stream.SetInt("ScreenHeight", 768);
    stream.SetBool("ShowHotspots", true);
    stream.SetString("GraphicsSetting", "High");
    stream.SetString("StartLevel", "wahlraum");
    stream.SetString("CurrentLevel", "wahlraum");
    stream.SetInt("ApplicationRestartCounter", 0);
    stream.SetBool("GameOver", false);
}

//------------------------------------------------------------------------------
void VekUserProfile::WriteSettings(Loader::UserProfile* profile, int screenWidth, int screenHeight,
                                   bool showHotspots, const zString& graphicsSetting, bool gameOver)
{
    z_assert(profile);
    z_assert2(0 != screenWidth, "screenSizeW");
    z_assert2(0 != screenHeight, "screenSizeH");
    zStream& stream = profile->GetStream();
    for (const auto& volume : Volumes)
    {
        // without an audio manager the stored volume stays
        if (Managers::VekAudioManager::HasInstance())
        {
            stream.SetFloat(volume.key, Managers::VekAudioManager::Instance()->GetVolume(volume.category));
        }
    }
    stream.SetInt("ScreenWidth", screenWidth);
    stream.SetInt("ScreenHeight", screenHeight);
    stream.SetBool("ShowHotspots", showHotspots);
    stream.SetString("GraphicsSetting", graphicsSetting);
    const zString level = CurrentLevel();
    if (level.IsValid())
    {
        stream.SetString("CurrentLevel", level);
    }
    if (Application::VekApp::HasInstance())
    {
        Application::VekApp* app = Application::VekApp::Instance();
        app->SetRestartCounter(app->GetRestartCounter() + 1);
        stream.SetInt("ApplicationRestartCounter", app->GetRestartCounter());
    }
    else
    {
        const int counter = stream.HasAttr("ApplicationRestartCounter") ? stream.GetInt("ApplicationRestartCounter") : 0;
        stream.SetInt("ApplicationRestartCounter", counter + 1);
    }
    stream.SetBool("GameOver", gameOver);
}
}
