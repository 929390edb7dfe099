#pragma once
//------------------------------------------------------------------------------
//  zXACTWaveBank: one XACT wave bank, held in memory (the file's bytes, which
//  the engine plays from and which must outlive the bank) or streamed from
//  its file. A plain class owned by the XACT server's bank list.
//------------------------------------------------------------------------------
#include <cstdint>

#include "kernel/zref.h"
#include "util/zstring.h"

namespace platform
{
struct XactWaveBank;
}
class zXACTSoundServer3;

class zXACTWaveBank
{
public:
    zXACTWaveBank();
    // unloads
    ~zXACTWaveBank();

    // unloads first; false when the file cannot be opened (logged); a bank the engine
    // refuses stops the program
    bool Load(const char* path, bool streaming);
    void Unload();
    bool IsInitialized() const { return this->isInitialized; }
    bool IsStreaming() const { return this->streaming; }
    platform::XactWaveBank* GetWaveBank() const { return this->waveBank; }

private:
    zString name;
    uint8_t* fileData;  // in-memory banks: zMemAlloc block, owned, alive as long as the bank
    int fileDataSize;
    bool streaming;
    bool isInitialized;
    platform::XactWaveBank* waveBank;  // owned while initialised; a streamed bank owns its file
    zAutoRef<zXACTSoundServer3> refSoundServer;  // "/sys/servers/audio"
};
