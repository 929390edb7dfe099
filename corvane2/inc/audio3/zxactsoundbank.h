#pragma once
//------------------------------------------------------------------------------
//  zXACTSoundBank: one XACT sound bank with the file bytes behind it. A plain
//  class owned by the XACT server's bank list (not a kernel object).
//------------------------------------------------------------------------------
#include <cstdint>

#include "kernel/zref.h"
#include "util/zstring.h"

namespace platform
{
struct XactSoundBank;
}
class zXACTSoundServer3;

class zXACTSoundBank
{
public:
    zXACTSoundBank();
    // unloads
    ~zXACTSoundBank();

    // reads the file through the file server and hands it to the engine; false when the file
    // cannot be opened (logged); a bank the engine refuses stops the program
    bool Load(const char* path);
    void Unload();
    bool IsInitialized() const { return this->isInitialized; }
    // the cue's index, or 0xFFFF when the bank has none of exactly that name
    uint16_t GetCueIndex(const char* name);
    // the engine's bank; null while not initialised
    platform::XactSoundBank* GetSoundBank() const { return this->soundBank; }

private:
    platform::XactSoundBank* soundBank;  // owned while initialised
    zAutoRef<zXACTSoundServer3> refSoundServer;  // "/sys/servers/audio"
    zString name;
    uint8_t* fileData;  // zMemAlloc block, owned
    int fileDataSize;
    bool isInitialized;
};
