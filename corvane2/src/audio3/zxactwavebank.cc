/*
 * Owns one XACT wave bank, created either over a file read whole into memory or as a stream that
 * the engine reads from disk. Load begins with Unload, so one object can be loaded again and
 * again, and the destructor unloads a last time. Both ways of loading end in the same result test,
 * which decides whether Unload has a bank to destroy. The file memory belongs to this object and
 * has to outlive the bank built on it.
 */
#include "audio3/zxactwavebank.h"

#include "audio3/zxactsoundserver3.h"
#include "file/zfileserver2.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "kernel/zmemory.h"
#include "platform/audio/xact.h"
#include "platform/sys/fileio.h"

//------------------------------------------------------------------------------
zXACTWaveBank::zXACTWaveBank() :
    fileData(nullptr),
    fileDataSize(0),
    streaming(false),
    isInitialized(false),
    waveBank(nullptr),
    refSoundServer("/sys/servers/audio")
{
}

zXACTWaveBank::~zXACTWaveBank()
{
    this->Unload();
}

bool zXACTWaveBank::Load(const char* path, bool stream)
{
    this->Unload();
    this->streaming = stream;
    this->name = path;
    platform::XactEngine* engine = this->refSoundServer->GetXactEngine();
    int32_t hr = 0;
    if (stream)
    {
        // the engine reads a streamed bank itself, from the file on disk
        z_assert(0 == this->waveBank);
        const zString native = zFileServer2::Instance()->ManglePath(path);
        const std::string resolved = zFileServer2::IsNativePath(native) ? platform::ResolvePath(native.Get()) : "";
        if (resolved.empty() || !platform::IsFile(resolved))
        {
            LogPrintf("I/O Error: could not open file '%s'", path);
            return false;
        }
        hr = platform::XactCreateStreamingWaveBank(engine, resolved.c_str(), &this->waveBank);
        // An unreadable file is an ordinary failure: it is logged and returned here, before
        // CheckResult sees the code.
        if (platform::XactReadFile == hr)
        {
            LogPrintf("I/O Error: could not open file '%s'", path);
            return false;
        }
        zXACTSoundServer3::CheckResult("IXACTEngine::CreateStreamingWaveBank", hr, true);
    }
    else
    {
        const int sizeRead = zXACTSoundServer3::ReadWholeFile(path, this->fileData, this->fileDataSize);
        if (sizeRead < 0)
        {
            return false;
        }
        z_assert(this->fileData);
        z_assert(sizeRead == this->fileDataSize);
        hr = platform::XactCreateInMemoryWaveBank(engine, this->fileData, uint32_t(this->fileDataSize), &this->waveBank);
        zXACTSoundServer3::CheckResult("IXACTEngine::CreateInMemoryWaveBank", hr, true);
    }
    // Negative results are failures; success codes other than 0 count as loaded too.
    this->isInitialized = (hr >= 0);
    return this->isInitialized;
}

void zXACTWaveBank::Unload()
{
    if (this->isInitialized)
    {
        // a streamed bank closes its file with it
        zXACTSoundServer3::CheckResult("IXACTWaveBank::Destroy", platform::XactDestroyWaveBank(this->waveBank), true);
        this->waveBank = nullptr;
        this->isInitialized = false;
    }
    // Outside the test above, because the read can succeed and the creation fail, which leaves
    // memory without a bank. It comes after the destroy call, since an in-memory bank plays
    // straight from this buffer.
    zMemFree(this->fileData);
    this->fileData = nullptr;
    this->fileDataSize = 0;
}
