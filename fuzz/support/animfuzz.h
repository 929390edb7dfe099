#pragma once
// The reading of an animation file as its users do it, for the two animation harnesses.
#include <string>

#include "fuzzinput.h"

namespace fuzz
{
// Loads the animation file at path (its extension picks the reader) through the animation
// server, then samples every curve of every group at times before, inside and past the group,
// and emits the hotspots of a wrapping interval, folding every value into fuzz::Consume. Runs
// guarded (fuzz::Run) and returns its result; the animation resource is released even when
// the engine stopped the input, so that a Kept kernel holds nothing of it afterwards.
int ReadAnimation(zKernelServer* kernel, const std::string& path);
}
