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
//  The file is the player's to edit: a key whose text is not of its type
//  reads as its default, logged with the file and the key, and keeps its
//  text in the file until the player saves settings (the options' "Ok"),
//  so that a slip of the pen is not silently replaced at exit.
//
//  The operations work on whatever profile the loader holds (a plain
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
    // the value types of the keys
    enum KeyType
    {
        FloatKey,
        IntKey,
        BoolKey,
        StringKey,
    };

    VekUserProfile();
    ~VekUserProfile() override;

    // the key of the flag the end of the adventure sets: the main menu then starts over
    static const char* const GameOverKey;

    // writes the eleven keys with their defaults into the profile's stream
    static void SetDefaults(Loader::UserProfile* profile);
    // writes the settings (all keys but "StartLevel"): the audio manager's volumes, the given
    // values, the save-game manager's current level when there is one, and the application's
    // restart counter raised by one. A width or height of 0 writes the default size, logged.
    // Unless the player saved settings (VekApp::SetSettingsSaved), a key whose text in the
    // file is not of its type keeps that text
    static void SaveSettings(Loader::UserProfile* profile, int screenWidth, int screenHeight, bool showHotspots,
                             const zString& graphicsSetting, bool gameOver);
    // the same operation under its older name
    static void WriteSettings(Loader::UserProfile* profile, int screenWidth, int screenHeight, bool showHotspots,
                              const zString& graphicsSetting, bool gameOver);

    //--- reading --------------------------------------------------------------------------
    // true with the value when the key is there and its text is of the type; a key that is
    // there with other text is logged with the file and the key. value is left alone on false
    static bool ReadInt(Loader::UserProfile* profile, const char* key, int& value);
    static bool ReadBool(Loader::UserProfile* profile, const char* key, bool& value);
    static bool ReadFloat(Loader::UserProfile* profile, const char* key, float& value);
    // the text reads as the type (bools: "0", "1" and the words zString::AsBool reads)
    static bool IsTextOfType(const zString& text, KeyType type);
    // the game's type of a key; StringKey for a key the game does not know
    static KeyType TypeOfKey(const char* key);
};

//------------------------------------------------------------------------------
inline void VekUserProfile::WriteSettings(Loader::UserProfile* profile, int screenWidth, int screenHeight,
                                          bool showHotspots, const zString& graphicsSetting, bool gameOver)
{
    SaveSettings(profile, screenWidth, screenHeight, showHotspots, graphicsSetting, gameOver);
}
}
FOUNDATION_REGISTER_CLASS(Game::VekUserProfile);
