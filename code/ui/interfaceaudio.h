#pragma once
//------------------------------------------------------------------------------
//  The sounds of the game's windows. The windows also show where no audio
//  manager runs (tools, tests without sound): then they are silent.
//------------------------------------------------------------------------------
#include "managers/audio/vekaudiomanager.h"

namespace UI::InterfaceAudio
{
// the sound category of the windows' cues
const int Category = 7;

// null where no audio manager runs
inline Managers::VekAudioManager* Manager()
{
    return Managers::VekAudioManager::HasInstance() ? Managers::VekAudioManager::Instance() : nullptr;
}

inline void Play(const char* cue)
{
    if (Managers::VekAudioManager* audio = Manager())
    {
        audio->PlaySound(Category, cue, 0.0f, 0);
    }
}

inline void StopSpeech()
{
    if (Managers::VekAudioManager* audio = Manager())
    {
        audio->StopSpeech();
    }
}
}
