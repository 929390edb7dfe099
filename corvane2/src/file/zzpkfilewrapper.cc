/*
 * Holds one archive open: its table of contents and two handles on the same file, one binary and
 * one ascii. Open checks the header, finds where the data begins and has the table parsed; entries
 * then lead readers back here for a handle. The object is reference counted, shared by the
 * server's list and by open files and directories, and deletes itself when the last reference is
 * released.
 */
#include "file/zzpkfilewrapper.h"

#include "file/zfile.h"
#include "file/zfileserver2.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "util/zlittleendian.h"

namespace
{
// Read as a little-endian number, so the bytes in the file run the other way round: '0', 'K', 'P',
// 'Z'.
const uint32_t Magic = 0x5A504B30;  // 'ZPK0'
}

//------------------------------------------------------------------------------
zZpkFileWrapper::zZpkFileWrapper() :
    dataStart(0),
    isOpen(false),
    binaryFile(nullptr),
    asciiFile(nullptr)
{
}

zZpkFileWrapper::~zZpkFileWrapper()
{
    // Deletion goes through Release, and the wrapper must have been taken out of the server's list
    // by then.
    z_assert(0 == this->refCount.load());
    z_assert(!this->IsLinked());
    if (this->isOpen)
    {
        this->Close();
    }
    this->ReleaseFiles();
}

void zZpkFileWrapper::Release()
{
    // fetch_sub returns the count before the subtraction, hence the extra minus one. The
    // acquire-release order lets the deleting thread see what other threads wrote before they let
    // go.
    const int left = this->refCount.fetch_sub(1, std::memory_order_acq_rel) - 1;
    z_assert(left >= 0);
    if (0 == left)
    {
        delete this;
    }
}

void zZpkFileWrapper::ReleaseFiles()
{
    // Copes with a half-finished Open, where a handle may be missing or not open, and with a
    // second call, since the pointers are set to null.
    for (zFile** file : {&this->binaryFile, &this->asciiFile})
    {
        if (*file)
        {
            if ((*file)->IsOpen())
            {
                (*file)->Close();
            }
            (*file)->Release();
            *file = nullptr;
        }
    }
}

bool zZpkFileWrapper::Open(zFileServer2* fs, const zString& rootPath, const zString& absFilename)
{
    z_assert(!this->isOpen);
    z_assert(fs);
    z_assert(rootPath.IsValid());
    z_assert(absFilename.IsValid());
    this->absFilename = absFilename;

    // plain disk files, whatever server is in place
    this->binaryFile = fs->zFileServer2::NewFileObject();
    z_assert(this->binaryFile);
    this->asciiFile = fs->zFileServer2::NewFileObject();
    z_assert(this->asciiFile);

    if (!this->binaryFile->Open(absFilename, "rb"))
    {
        LogPrintf("zZpkFileWrapper: could not open file '%s' in read binary mode!\n", absFilename.Get());
        this->ReleaseFiles();
        return false;
    }
    if (!this->asciiFile->Open(absFilename, "r"))
    {
        LogPrintf("zZpkFileWrapper: could not open file '%s' in ascii binary mode!\n", absFilename.Get());
        this->ReleaseFiles();
        return false;
    }

    // Set before parsing, because every entry is built with the root path.
    this->toc.SetRootPath(rootPath);
    uint8_t header[12];
    bool parsed = false;
    // These 12 bytes also move the handle to the first record, where Parse goes on reading.
    if (this->binaryFile->Read(header, 12) != 12 || zLittleEndian::U32(header) != Magic)
    {
        LogPrintf("Error reading header in zpk file '%s'\n", absFilename.Get());
    }
    else
    {
        // The length at byte 8 counts from byte 8 of the file: a value of 1000 puts the data at
        // 1008. Widening before the addition keeps large values from wrapping.
        this->dataStart = static_cast<int64_t>(zLittleEndian::U32(header + 8)) + 8;
        parsed = this->toc.Parse(this->binaryFile, this, this->dataStart, this->binaryFile->GetSize());
    }
    if (!parsed)
    {
        LogPrintf("zZpkFileWrapper: could not parse table of contents in file '%s'!\n", absFilename.Get());
        this->ReleaseFiles();
        return false;
    }
    // Set only once everything has succeeded; the failure paths above release the handles
    // themselves because Close asserts this flag.
    this->isOpen = true;
    return true;
}

void zZpkFileWrapper::Close()
{
    z_assert(this->isOpen);
    this->toc.Clear();
    this->ReleaseFiles();
    this->isOpen = false;
}

zFile* zZpkFileWrapper::GetBinaryFile() const
{
    z_assert(this->isOpen);
    z_assert(this->binaryFile && this->binaryFile->IsOpen());
    // The wrapper keeps ownership: callers read through the handle but must not close or release
    // it.
    return this->binaryFile;
}

zFile* zZpkFileWrapper::GetAsciiFile() const
{
    z_assert(this->isOpen);
    z_assert(this->asciiFile && this->asciiFile->IsOpen());
    return this->asciiFile;
}
