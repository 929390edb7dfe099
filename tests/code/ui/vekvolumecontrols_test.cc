// The options' volumes on the stand-in XACT server (fakexactserver.h), whose sounds write what
// the engine is asked to do into one log: "Ok" sets the channels music, speech, effects in that
// order, each restarting the sounds it holds.
#include "ui/ingame_menu/vekvolumecontrols.h"

#include <gtest/gtest.h>

#include "code/managers/fakexactserver.h"

namespace
{
using Managers::VekAudioManager;
using Strings = std::vector<std::string>;
using VolumeControlsTest = audiomanagertest::AudioWorldTest;

TEST_F(VolumeControlsTest, OkSetsTheMusicThenTheSpeechThenTheEffects)
{
    ASSERT_EQ(VekAudioManager::MusicSubsystem, UI::VekVolumeControls::ApplyOrder[0]);
    // one held sound per channel: the speech's and the effects' loop, the music's theme
    this->sounds->PlaySound(1, "sea_loop", 0.0f, 0);
    this->sounds->PlaySound(0, "hum", 0.0f, 0);
    this->sounds->PlaySound(2, "theme", 0.0f, 0);
    this->Heard();

    const float volumes[3] = {0.25f, 0.5f, 0.75f};
    UI::VekVolumeControls::ApplyVolumes(volumes);
    EXPECT_EQ((Strings{"stop theme", "start theme", "stop hum", "start hum", "stop sea_loop", "start sea_loop"}),
              this->Heard());
    EXPECT_EQ(0.25f, this->sounds->GetVolume(VekAudioManager::DialogSubsystem));
    EXPECT_EQ(0.5f, this->sounds->GetVolume(VekAudioManager::EffectSubsystem));
    EXPECT_EQ(0.75f, this->sounds->GetVolume(VekAudioManager::MusicSubsystem));
    EXPECT_EQ(0.75f, this->engine->GetMasterVolume(zAudioServer3::Music));
}
}
