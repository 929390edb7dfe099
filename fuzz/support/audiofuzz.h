#pragma once
// The reading of a sound file as the sound classes do it, for the WAV and Ogg Vorbis harnesses.
#include <string>

#include "fuzzinput.h"

class zAudioFile;

namespace fuzz
{
// Opens the file, reads its PCM to the end in pieces of an odd size, rewinds, reads one piece
// again, and closes. At most a few seconds of sound are decoded per pass.
void ReadSound(zAudioFile& reader, const std::string& path);
}
