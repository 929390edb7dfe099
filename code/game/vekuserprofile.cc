/*
 * Reads, checks and writes the game's settings as texts in a profile's stream. The table of keys
 * gives each setting its type and default; the typed readers go through ReadTyped, which fetches
 * the text and has IsTextOfType judge it before it is converted. SaveSettings uses the same
 * judgement through MayOverwrite, so a damaged text is kept until the player has saved settings.
 * No state is kept here between calls: values come from the arguments, the stream, the audio
 * manager, the setup manager and the application.
 */
#include "game/vekuserprofile.h"

#include <stdlib.h>

#include <cerrno>
#include <climits>
#include <cmath>

#include "application/vekapp.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "managers/audio/vekaudiomanager.h"
#include "managers/globalattrsmanager.h"
#include "managers/setupmanager.h"

FOUNDATION_IMPLEMENT_CLASS(Game::VekUserProfile, "Game::VekUserProfile", Loader::UserProfile);

namespace Game
{
namespace
{
// the game's keys in the order SetDefaults writes them, with their types and defaults
const struct
{
    const char* key;
    VekUserProfile::KeyType type;
    // Stored as text whatever the type. It has to pass IsTextOfType for its own type, or a freshly
    // written default would be rejected by the reader.
    const char* defaultText;
} Keys[] = {
    {"MusicVolume", VekUserProfile::FloatKey, "1.000000"},
    {"EffectVolume", VekUserProfile::FloatKey, "1.000000"},
    {"SpeechVolume", VekUserProfile::FloatKey, "1.000000"},
    {"ScreenWidth", VekUserProfile::IntKey, "1024"},
    {"ScreenHeight", VekUserProfile::IntKey, "768"},
    {"ShowHotspots", VekUserProfile::BoolKey, "true"},
    {"GraphicsSetting", VekUserProfile::StringKey, "High"},
    {"StartLevel", VekUserProfile::StringKey, "wahlraum"},
    {"CurrentLevel", VekUserProfile::StringKey, "wahlraum"},
    {"ApplicationRestartCounter", VekUserProfile::IntKey, "0"},
    {"GameOver", VekUserProfile::BoolKey, "false"},
};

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

// The same size as the "ScreenWidth" and "ScreenHeight" texts in Keys; change both together.
const int DefaultWidth = 1024;
const int DefaultHeight = 768;

// the level the game is in; empty without a game
zString ProfileCurrentLevel()
{
    // An empty result makes SaveSettings leave the stored "CurrentLevel" as it is.
    if (!Managers::SetupManager::HasInstance() || !Managers::GlobalAttrsManager::HasInstance())
    {
        return zString();
    }
    return Managers::SetupManager::Instance()->GetCurrentLevel();
}

// the text of a key that is there, for the readers; false for a missing key or no profile
bool KeyText(Loader::UserProfile* profile, const char* key, zString& text)
{
    if (!profile || !profile->IsLoaded() || !profile->GetStream().HasAttr(key))
    {
        return false;
    }
    text = profile->GetStream().GetString(key);
    return true;
}

const char* TypeName(VekUserProfile::KeyType type)
{
    switch (type)
    {
        case VekUserProfile::FloatKey:
            return "a number";
        case VekUserProfile::IntKey:
            return "a whole number";
        case VekUserProfile::BoolKey:
            return "true or false";
        default:
            return "a text";
    }
}

// the key's text when it is of the type; logged with the file and the key when it is not
bool ReadTyped(Loader::UserProfile* profile, const char* key, VekUserProfile::KeyType type, zString& text)
{
    // A missing key returns false without a log line; only a text of the wrong type is reported.
    if (!KeyText(profile, key, text))
    {
        return false;
    }
    if (!VekUserProfile::IsTextOfType(text, type))
    {
        LogPrintf("VekUserProfile: %s: \"%s\" is '%s', not %s; the default is taken\n",
                  profile->GetProfileFilePath().Get(), key, text.Get(), TypeName(type));
        return false;
    }
    return true;
}

// whether SaveSettings may write the key: the player saved settings, or its text is not damaged
bool MayOverwrite(zStream& stream, const char* key, bool settingsSaved)
{
    // A key that is missing has no text to protect. With "ScreenWidth" at "10x4" and no settings
    // saved, all three tests fail and the text stays.
    return settingsSaved || !stream.HasAttr(key) ||
           VekUserProfile::IsTextOfType(stream.GetString(key), VekUserProfile::TypeOfKey(key));
}
}

// Must match the "GameOver" entry of Keys, through which TypeOfKey finds BoolKey.
const char* const VekUserProfile::GameOverKey = "GameOver";

//------------------------------------------------------------------------------
VekUserProfile::VekUserProfile()
{
}

VekUserProfile::~VekUserProfile()
{
}

//------------------------------------------------------------------------------
bool VekUserProfile::IsTextOfType(const zString& text, KeyType type)
{
    // Comes before the test for emptiness, since an empty text is a proper value for a string key.
    if (StringKey == type)
    {
        return true;
    }
    // strtol and strtof would stop at once on the terminator of an empty text, and the end test
    // below would take it for a 0.
    if (text.IsEmpty())
    {
        return false;
    }
    const char* begin = text.Get();
    char* end = 0;
    // strtol tells of overflow through errno but does not clear it on success, so an older error
    // would spoil the result.
    errno = 0;
    switch (type)
    {
        case IntKey:
        {
            const long value = strtol(begin, &end, 10);
            // The whole text must be used up: "12px" stops at the p and fails. The int limits
            // matter where long is wider: 3000000000 fits a 64-bit long but no int.
            return (0 == *end) && (0 == errno) && (value >= INT_MIN) && (value <= INT_MAX);
        }
        case FloatKey:
        {
            const float value = strtof(begin, &end);
            // Overflow gives infinity, and the words "inf" and "nan" parse too; isfinite turns all
            // of them away.
            return (0 == *end) && std::isfinite(value);
        }
        default:
            return (text == "0") || (text == "1") || text.IsValidBool();
    }
}

VekUserProfile::KeyType VekUserProfile::TypeOfKey(const char* key)
{
    for (const auto& k : Keys)
    {
        if (zString(key) == k.key)
        {
            return k.type;
        }
    }
    // An unknown key counts as text, so any content of it passes IsTextOfType.
    return StringKey;
}

//------------------------------------------------------------------------------
bool VekUserProfile::ReadInt(Loader::UserProfile* profile, const char* key, int& value)
{
    zString text;
    if (!ReadTyped(profile, key, IntKey, text))
    {
        return false;
    }
    // Assigned only after the check, so a caller can put its default into value beforehand and
    // ignore the result.
    value = text.AsInt();
    return true;
}

bool VekUserProfile::ReadBool(Loader::UserProfile* profile, const char* key, bool& value)
{
    zString text;
    if (!ReadTyped(profile, key, BoolKey, text))
    {
        return false;
    }
    // The digits are settled here, and AsBool is asked only for the words.
    value = (text != "0") && ((text == "1") || text.AsBool());
    return true;
}

bool VekUserProfile::ReadFloat(Loader::UserProfile* profile, const char* key, float& value)
{
    zString text;
    if (!ReadTyped(profile, key, FloatKey, text))
    {
        return false;
    }
    value = text.AsFloat();
    return true;
}

//------------------------------------------------------------------------------
void VekUserProfile::SetDefaults(Loader::UserProfile* profile)
{
    z_assert(profile);
    zStream& stream = profile->GetStream();
    for (const auto& k : Keys)
    {
        stream.SetString(k.key, k.defaultText);
    }
}

//------------------------------------------------------------------------------
//  A size of 0 would start the next run on no window at all: the default
//  size is the safe one.
//------------------------------------------------------------------------------
void VekUserProfile::SaveSettings(Loader::UserProfile* profile, int screenWidth, int screenHeight,
                                  bool showHotspots, const zString& graphicsSetting, bool gameOver)
{
    z_assert(profile);
    // One zero replaces both numbers, so that the pair stays a proper size: 0 x 600 is written as
    // 1024 x 768.
    if ((0 == screenWidth) || (0 == screenHeight))
    {
        LogPrintf("VekUserProfile: the screen size %d x %d cannot be saved; %d x %d is written\n", screenWidth,
                  screenHeight, DefaultWidth, DefaultHeight);
        screenWidth = DefaultWidth;
        screenHeight = DefaultHeight;
    }
    // Without an application this is false, and damaged texts are kept.
    const bool saved = Application::VekApp::HasInstance() && Application::VekApp::Instance()->AreSettingsSaved();
    zStream& stream = profile->GetStream();
    for (const auto& volume : Volumes)
    {
        // without an audio manager the stored volume stays
        if (Managers::VekAudioManager::HasInstance() && MayOverwrite(stream, volume.key, saved))
        {
            stream.SetFloat(volume.key, Managers::VekAudioManager::Instance()->GetVolume(volume.category));
        }
    }
    // Width and height are judged separately: a damaged width stays while a sound height beside it
    // is overwritten.
    if (MayOverwrite(stream, "ScreenWidth", saved))
    {
        stream.SetInt("ScreenWidth", screenWidth);
    }
    if (MayOverwrite(stream, "ScreenHeight", saved))
    {
        stream.SetInt("ScreenHeight", screenHeight);
    }
    if (MayOverwrite(stream, "ShowHotspots", saved))
    {
        stream.SetBool("ShowHotspots", showHotspots);
    }
    // Needs no MayOverwrite: a string key accepts every text, so the test could not fail.
    stream.SetString("GraphicsSetting", graphicsSetting);
    const zString level = ProfileCurrentLevel();
    if (level.IsValid())
    {
        stream.SetString("CurrentLevel", level);
    }
    // the counter and the game-over flag are the program's own record: always written
    if (Application::VekApp::HasInstance())
    {
        Application::VekApp* app = Application::VekApp::Instance();
        // Raised in the application first and then written, so both hold the same number. Each
        // call counts, so saving twice adds two.
        app->SetRestartCounter(app->GetRestartCounter() + 1);
        stream.SetInt("ApplicationRestartCounter", app->GetRestartCounter());
    }
    else
    {
        // The 0 stands when the key is missing or damaged: a stored "5" becomes 6, a stored "abc"
        // becomes 1.
        int counter = 0;
        ReadInt(profile, "ApplicationRestartCounter", counter);
        stream.SetInt("ApplicationRestartCounter", counter + 1);
    }
    stream.SetBool(VekUserProfile::GameOverKey, gameOver);
}
}
