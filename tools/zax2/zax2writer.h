#pragma once
//------------------------------------------------------------------------------
//  Animation files written by our tools: the text format "zanim2" (which the
//  sample keeps as its source) turned into the binary "zax2" format the game
//  loads, and an animation built in code written in either format (tests make
//  the same animation in both with it).
//
//  zax2 layout, little-endian: a 12-byte header (the characters "3XAZ", the
//  group count, the key count), a 284-byte header per group (curve count,
//  start key, key count, key stride, key time, fade-in frames, loop type,
//  256 bytes of zero-padded metadata text), a 28-byte header per curve
//  (interpolation type, first key index, animated flag, constant value) and
//  16 bytes per key.
//------------------------------------------------------------------------------
#include <cstdint>
#include <string>
#include <vector>

namespace zax2
{
struct Curve
{
    int ipolType = 3;       // 1 step, 2 quat, 3 linear
    int firstKeyIndex = -1; // -1: constant
    int isAnimated = 1;
    float constValue[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};

struct Group
{
    int startKey = 0;
    int numKeys = 0;
    int keyStride = 0;
    float keyTime = 0.0f;
    float fadeInFrames = 0.0f;
    int loopType = 1;       // 0 clamp, 1 repeat
    std::string metaData;   // at most 255 characters; no blanks in the text format
    std::vector<Curve> curves;
};

struct Animation
{
    std::vector<Group> groups;
    std::vector<float> keys;  // four floats per key
};

// Reads zanim2 text; false with the line and reason in error when a line cannot be read.
bool ParseZanim2(const std::string& text, Animation& anim, std::string& error);
// The zanim2 text of anim.
std::string WriteZanim2(const Animation& anim);
// The zax2 bytes of anim; false with the reason when a metadata text is too long.
bool WriteZax2(const Animation& anim, std::vector<uint8_t>& bytes, std::string& error);
// Reads the zanim2 file at inPath and writes the zax2 file at outPath.
bool ConvertFile(const std::string& inPath, const std::string& outPath, std::string& error);
}
