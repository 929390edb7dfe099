/*
 * Reads RIFF/WAVE files as a format record plus a stream of sample bytes. Open parses the "fmt "
 * chunk and then uses Reset to place the file at the start of the "data" chunk; Read then hands
 * out bytes until dataLeft reaches zero, and Reset rewinds for another pass. The file position is
 * shared by all these steps, and riffEnd bounds every chunk search.
 */
#include "audio3/zwavfile.h"

#include <cstring>

#include "file/zfile.h"
#include "file/zfileserver2.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "kernel/zmemory.h"
#include "util/zlittleendian.h"

//------------------------------------------------------------------------------
zWavFile::zWavFile() :
    m_pwfx(nullptr),
    formatExtra(nullptr),
    file(nullptr),
    riffDataOffset(0),
    riffEnd(0),
    dataLeft(0),
    dataSize(0)
{
}

zWavFile::~zWavFile()
{
    if (this->IsOpen())
    {
        this->Close();
    }
}

bool zWavFile::Open(const zString& filename)
{
    z_assert(!this->IsOpen());
    z_assert(filename.IsValid());
    this->file = zFileServer2::Instance()->NewFileObject();
    if (!this->file->Open(filename, "rb"))
    {
        this->file->Release();
        this->file = nullptr;
        FatalError("zWavFile::Open(): failed to open file '%s'!", filename.Get());
    }
    // a file without a data chunk is no wave file either
    if (!this->ReadMMIO() || !this->Reset())
    {
        this->file->Close();
        this->file->Release();
        this->file = nullptr;
        FatalError("zWavFile::Open(): not a wav file (%s)!", filename.Get());
    }
    // Reset has just set dataLeft to the full length; dataSize keeps that figure while Read counts
    // dataLeft down.
    this->dataSize = this->dataLeft;
    this->isOpen = true;
    return true;
}

void zWavFile::Close()
{
    z_assert(this->IsOpen());
    z_assert(0 != this->file);
    delete this->m_pwfx;
    this->m_pwfx = nullptr;
    zMemFree(this->formatExtra);
    this->formatExtra = nullptr;
    this->file->Close();
    this->file->Release();
    this->file = nullptr;
    this->isOpen = false;
}

//------------------------------------------------------------------------------
bool zWavFile::NextChunk(char id[4], uint32_t& size)
{
    // A chunk header is a four-byte id and a little-endian 32-bit size. On success the file stands
    // on the first payload byte; a header that would cross riffEnd ends the search.
    uint8_t header[8];
    const int at = this->file->Tell();
    if (at + 8 > this->riffEnd || 8 != this->file->Read(header, 8))
    {
        return false;
    }
    memcpy(id, header, 4);
    size = zLittleEndian::U32(header + 4);
    return true;
}

// Moves from a chunk header at start to the next one. A chunk at 12 with size 17 leads to 12 + 8 +
// 17 + 1 = 38. The sum is 64-bit because a 32-bit size from the file could overflow an int.
bool zWavFile::SkipChunk(int start, uint32_t size)
{
    // chunks are padded to an even length
    const int64_t next = int64_t(start) + 8 + size + (size & 1);
    if (next > this->riffEnd)
    {
        return false;
    }
    return this->file->Seek(int(next), zFile::START);
}

// On success start is the offset of the chunk header, not of its payload, and the file stands on
// the payload. Each skip advances at least 8 bytes, so the loop ends.
bool zWavFile::FindChunk(const char* wanted, int& start, uint32_t& size)
{
    char id[4];
    for (;;)
    {
        start = this->file->Tell();
        if (!this->NextChunk(id, size))
        {
            return false;
        }
        if (0 == memcmp(id, wanted, 4))
        {
            return true;
        }
        if (!this->SkipChunk(start, size))
        {
            return false;
        }
    }
}

bool zWavFile::ReadMMIO()
{
    z_assert(this->file);
    uint8_t riff[12];
    if (12 != this->file->Read(riff, 12) || memcmp(riff, "RIFF", 4) || memcmp(riff + 8, "WAVE", 4))
    {
        return false;
    }
    this->riffDataOffset = 8;
    // The RIFF size field leaves out the first 8 bytes, hence the 8. The smaller of this end and
    // the file size counts: a claimed end of 1000 in a 500-byte file gives 500.
    const int64_t end = int64_t(8) + zLittleEndian::U32(riff + 4);
    const int fileSize = this->file->GetSize();
    this->riffEnd = int(end < fileSize ? end : fileSize);

    int start = 0;
    uint32_t size = 0;
    // the whole chunk lies within the RIFF chunk
    if (!this->FindChunk("fmt ", start, size) || int64_t(start) + 8 + size > this->riffEnd)
    {
        return false;
    }
    uint8_t fmt[16];
    if (size < 16 || 16 != this->file->Read(fmt, 16))
    {
        return false;
    }
    this->m_pwfx = new zWaveFormat;
    z_assert(this->m_pwfx);
    this->m_pwfx->formatTag = zLittleEndian::U16(fmt);
    this->m_pwfx->channels = zLittleEndian::U16(fmt + 2);
    this->m_pwfx->samplesPerSec = zLittleEndian::U32(fmt + 4);
    this->m_pwfx->avgBytesPerSec = zLittleEndian::U32(fmt + 8);
    this->m_pwfx->blockAlign = zLittleEndian::U16(fmt + 12);
    this->m_pwfx->bitsPerSample = zLittleEndian::U16(fmt + 14);
    this->m_pwfx->extraSize = 0;
    if (1 != this->m_pwfx->formatTag)
    {
        // other formats carry their own data after the record
        uint8_t extra[2];
        bool ok = (size >= 18) && (2 == this->file->Read(extra, 2));
        const uint16_t extraSize = ok ? zLittleEndian::U16(extra) : 0;
        // The 18 is the 16-byte record plus the 2-byte count, so a chunk of size 50 has room for
        // at most 32 extra bytes.
        ok = ok && (uint32_t(18) + extraSize <= size);
        if (ok && extraSize)
        {
            this->formatExtra = static_cast<uint8_t*>(zMemAlloc(extraSize));
            ok = this->formatExtra && (int(extraSize) == this->file->Read(this->formatExtra, extraSize));
        }
        if (!ok)
        {
            delete this->m_pwfx;
            this->m_pwfx = nullptr;
            zMemFree(this->formatExtra);
            this->formatExtra = nullptr;
            return false;
        }
        this->m_pwfx->extraSize = extraSize;
    }
    return true;
}

bool zWavFile::Reset()
{
    z_assert(this->file);
    // riffDataOffset points at the "WAVE" tag, so 4 more bytes reach the first chunk header at
    // offset 12.
    if (!this->file->Seek(this->riffDataOffset + 4, zFile::START))
    {
        return false;
    }
    int start = 0;
    uint32_t size = 0;
    if (!this->FindChunk("data", start, size))
    {
        return false;
    }
    // a data chunk cut short by the end of the file holds what is there
    const int available = this->riffEnd - this->file->Tell();
    // Compared in 64 bits, so a huge size field cannot turn negative; a size of 5000 with 1200
    // bytes available gives 1200.
    this->dataLeft = (int64_t(size) < available) ? int(size) : available;
    return true;
}

int zWavFile::Read(void* buffer, int bytesToRead)
{
    z_assert(this->IsOpen());
    z_assert(this->file);
    z_assert(buffer);
    z_assert(bytesToRead > 0);
    // With 100 bytes left, two reads of 64 return 64 and then 36, and the next returns 0.
    const int wanted = (bytesToRead < this->dataLeft) ? bytesToRead : this->dataLeft;
    if (wanted <= 0)
    {
        return 0;
    }
    const int got = this->file->Read(buffer, wanted);
    // A short or failed read ends the stream: dataLeft drops to 0 and later calls return 0 until
    // Reset.
    this->dataLeft = (got == wanted) ? (this->dataLeft - got) : 0;
    return got > 0 ? got : 0;
}

int zWavFile::GetSize()
{
    return this->dataSize;
}

// The record belongs to this object and Close deletes it, so the pointer must not be kept beyond
// that.
const zWaveFormat* zWavFile::GetFormat()
{
    return this->m_pwfx;
}
