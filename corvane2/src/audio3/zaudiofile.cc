/*
 * Implements a sound source without data: it keeps an open flag and asserts the call order. Open
 * comes first, Read, Reset and GetSize need the flag set, and Close must precede destruction; Read
 * and GetSize both answer 0.
 */
#include "audio3/zaudiofile.h"

#include "kernel/zassert.h"
#include "kernel/zlog.h"

//------------------------------------------------------------------------------
zAudioFile::zAudioFile() :
    isOpen(false)
{
}

zAudioFile::~zAudioFile()
{
    z_assert(!this->IsOpen());
}

bool zAudioFile::Open(const zString&)
{
    z_assert(!this->IsOpen());
    this->isOpen = true;
    return true;
}

void zAudioFile::Close()
{
    z_assert(this->IsOpen());
    this->isOpen = false;
}

int zAudioFile::Read(void*, int)
{
    z_assert(this->IsOpen());
    return 0;
}

bool zAudioFile::Reset()
{
    z_assert(this->IsOpen());
    return true;
}

int zAudioFile::GetSize()
{
    z_assert(this->IsOpen());
    return 0;
}

const zWaveFormat* zAudioFile::GetFormat()
{
    FatalError("zAudioFile::GetFormat(): not implemented!");
}
