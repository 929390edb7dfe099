#pragma once
//------------------------------------------------------------------------------
//  zFile: the one way the engine reads and writes a file.
//
//  Rules of the module:
//  - All file access goes through the file server: nobody constructs a zFile;
//    zFileServer2::NewFileObject hands one out (a zZpkFile once the archive
//    server is in place), the caller opens, uses, closes and releases it.
//  - Names may begin with an assign ("textures:wall.dds"); they reach the
//    system only after zFileServer2::ManglePath.
//  - No buffering of its own: each call goes to the system, except GetS, which
//    reads lines in chunks.
//  - Sizes and positions are 32-bit; larger files are outside the model.
//  - A file object belongs to the thread that created it.
//------------------------------------------------------------------------------
#include <cstdint>

#include "kernel/zrefcounted.h"
#include "util/zstring.h"

class zFile : public zRefCounted
{
public:
    // seek origins
    enum
    {
        CURRENT = 0,
        START = 1,
        END = 2,
    };

    // closed
    zFile();
    // closes the file if it is still open
    ~zFile() override;

    //--- virtual operations (the archive file overrides them) ------------------
    // the name (assigns resolved) is an existing file; the object's own state is untouched
    virtual bool Exists(const zString& fileName) const;
    // mode letters: r/R reading, w/W writing (creates or truncates); others are ignored
    virtual bool Open(const zString& fileName, const zString& accessMode);
    virtual void Close();
    // bytes written
    virtual int Write(const void* buffer, int numBytes);
    // bytes read; 0 at the end of the file
    virtual int Read(void* buffer, int numBytes);
    virtual int Tell() const;
    // seekType CURRENT, START or END; false when the system refuses the move
    virtual bool Seek(int offset, int seekType);
    // the position is at or beyond the size
    virtual bool Eof() const;
    virtual int GetSize() const;
    // the Windows file time of the last write (100 ns since 1601-01-01 UTC); 0 on failure
    virtual uint64_t GetLastWriteTime() const;
    // copies the rest of other (from its position) to this file's position; bytes copied
    virtual int AppendFile(zFile* other);

    //--- non-virtual -------------------------------------------------------------
    bool IsOpen() const;
    // reads one line without its line feed into buf (bufSize > 1); a longer line comes in
    // pieces of bufSize - 1 bytes; false only when the file was already at its end
    bool GetS(char* buf, int bufSize);
    // writes the characters (no terminator, no line feed); false on a short write
    bool PutS(const zString& buffer);
    // reads at an absolute offset of a disk file without moving its position, so that
    // several threads may read one open file (mounted archives); bytes read. A file open on an
    // archived entry has no descriptor to read from (an assertion): Seek and Read serve it.
    int ReadAt(void* buffer, int numBytes, int64_t offset) const;

protected:
    // Open's disk part, on a name the file server has expanded already (ManglePath)
    bool OpenExpanded(const zString& path, const zString& accessMode);

    bool isOpen;  // while open: on a disk file, handle is its descriptor
    int handle;   // the system's descriptor; -1 while closed, and on an archived entry
};

//------------------------------------------------------------------------------
inline bool zFile::IsOpen() const
{
    return this->isOpen;
}
