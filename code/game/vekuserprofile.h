#pragma once
//------------------------------------------------------------------------------
//  Game::VekUserProfile: the user profile with the game's settings. The
//  settings are attributes of the profile's settings stream ("profile.xml"):
//
//    "MusicVolume", "EffectVolume", "SpeechVolume"   float, the audio manager's
//    "ScreenWidth", "ScreenHeight"                   int
//    "ShowHotspots"                                  bool
//    "GraphicsSetting", "StartLevel", "CurrentLevel" string
//    "ApplicationRestartCounter"                     int, one more at every close
//    "GameOver"                                      bool
//
//  The two operations work on whatever profile the loader holds (a plain
//  framework profile too), so they are static and take the profile.
//  Main thread only.
//------------------------------------------------------------------------------
#include "loader/userprofile.h"

namespace Game
{
class VekUserProfile : public Loader::UserProfile
{
    FOUNDATION_DECLARE_CLASS(VekUserProfile);

public:
    VekUserProfile();
    ~VekUserProfile() override;

    // writes the eleven keys with their defaults into the profile's stream
    static void SetDefaults(Loader::UserProfile* profile);
    // writes the settings (all keys but "StartLevel"): the audio manager's volumes, the given
    // values, the save-game manager's current level when there is one, and the application's
    // restart counter raised by one. Width and height must not be 0
    static void WriteSettings(Loader::UserProfile* profile, int screenWidth, int screenHeight, bool showHotspots,
                              const zString& graphicsSetting, bool gameOver);
};
}
FOUNDATION_REGISTER_CLASS(Game::VekUserProfile);
