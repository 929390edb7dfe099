/*
 * Loads an XACT sound bank file into memory, creates the engine's bank from that buffer and looks
 * up cues in it by name. The buffer is owned here and kept for as long as the engine's bank
 * exists. Load needs a server whose engine has been created.
 */
#include "audio3/zxactsoundbank.h"

#include "audio3/zxactsoundserver3.h"
#include "kernel/zassert.h"
#include "kernel/zmemory.h"
#include "platform/audio/xact.h"

//------------------------------------------------------------------------------
zXACTSoundBank::zXACTSoundBank() :
    soundBank(nullptr),
    refSoundServer("/sys/servers/audio"),
    fileData(nullptr),
    fileDataSize(0),
    isInitialized(false)
{
}

zXACTSoundBank::~zXACTSoundBank()
{
    this->Unload();
}

bool zXACTSoundBank::Load(const char* path)
{
    z_assert(!this->IsInitialized());
    const int sizeRead = zXACTSoundServer3::ReadWholeFile(path, this->fileData, this->fileDataSize);
    if (sizeRead < 0)
    {
        return false;
    }
    z_assert(this->fileData);
    z_assert(sizeRead == this->fileDataSize);
    this->name = path;
    const int32_t hr = platform::XactCreateSoundBank(this->refSoundServer->GetXactEngine(), this->fileData,
                                                     uint32_t(this->fileDataSize), &this->soundBank);
    zXACTSoundServer3::CheckResult("IXACTEngine::CreateSoundBank", hr, true);
    this->isInitialized = (hr >= 0);
    return this->isInitialized;
}

void zXACTSoundBank::Unload()
{
    // The flag keeps the engine's bank from being destroyed twice, as Unload also runs from the
    // destructor. The bank goes before the buffer it was made from.
    if (this->isInitialized)
    {
        zXACTSoundServer3::CheckResult("IXACTSoundBank::Destroy", platform::XactDestroySoundBank(this->soundBank), true);
        this->soundBank = nullptr;
        this->isInitialized = false;
    }
    zMemFree(this->fileData);
    this->fileData = nullptr;
    this->fileDataSize = 0;
}

// An unknown cue name yields XactInvalidIndex, which the server's FindCue uses to move on to the
// next bank.
uint16_t zXACTSoundBank::GetCueIndex(const char* cueName)
{
    z_assert(this->IsInitialized());
    return platform::XactGetCueIndex(this->soundBank, cueName);
}
