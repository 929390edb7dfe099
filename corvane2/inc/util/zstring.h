#pragma once
//------------------------------------------------------------------------------
//  zString: the one text type of the engine, a value of 8-bit characters that
//  is always zero-terminated.
//
//  Texts of up to 13 characters live inside the object; longer texts live in a
//  block of the string text heap. Once a string has a block it keeps writing
//  into it (growing it when needed) until Delete gives it back. Copying copies
//  the characters; nothing is shared. Every character copy goes through the
//  guarded zMemCopy. A string is used by one thread at a time.
//------------------------------------------------------------------------------
#include <cstddef>
#include <cstring>

#include "kernel/zheap.h"
#include "kernel/zmemory.h"
#include "util/zhashbytes.h"

class zString
{
public:
    //--- construction and release ---------------------------------------------
    zString();
    // a null text gives the empty string
    zString(const char* str);
    // the other's characters up to its first terminator
    zString(const zString& rhs);
    ~zString();
    // gives the heap block back: the string is empty and local again
    void Delete();

    // string objects made with new live on the string object heap, without a header
    static void* operator new(size_t size) noexcept;
    static void operator delete(void* ptr);

    //--- setting and reading --------------------------------------------------
    // copies exactly length characters and terminates them; a null text empties the string
    void Set(const char* str, int length);
    // a null text empties the string
    void Set(const char* str);
    zString& operator=(const zString& rhs);
    zString& operator=(const char* str);
    // the text; never null, valid until the string next changes
    const char* Get() const;
    int Length() const;
    bool IsEmpty() const;
    bool IsValid() const;
    // the index may equal Length() (the terminator)
    char& operator[](int i);
    const char& operator[](int i) const;

    //--- growing --------------------------------------------------------------
    // appends count characters of str (which may lie inside this string); nothing for count <= 0
    void AppendRange(const char* append, int count);
    void Append(const zString& str);
    void Append(const char* str);
    zString& operator+=(const zString& rhs);
    zString& operator+=(const char* rhs);
    // makes the heap block at least size bytes; moves even a short text onto the heap
    void Reserve(int size);

    //--- cutting and case -----------------------------------------------------
    // ends the text at index, which must lie below the length
    void TerminateAtIndex(int index);
    // A..Z to a..z, every other byte unchanged (independent of the process locale)
    void ToLower();

    //--- hashing --------------------------------------------------------------
    // the hash code of the characters (never negative), for hash-table buckets
    int HashCode() const;

    //--- storage diagnosis ----------------------------------------------------
    // size of the heap block; 0 while the text lives inside the object
    int HeapBufferSize() const;
    // the heap of the heap blocks, and the heap of string objects (null until first used)
    static zHeap* GetBufferHeap();
    static zHeap* GetObjectHeap();

private:
    static constexpr int LocalBufferSize = 14;

    // the cases of Set and AppendRange that take or give back a block, or fail
    void SetText(const char* str, int length);
    void AppendText(const char* append, int count);
    // replaces the heap block by a fresh one of newSize bytes; the text is not kept
    void Alloc(int newSize);
    // moves the text into a fresh heap block of newSize bytes
    void Realloc(int newSize);

    static zLazyHeap StringTextHeap;     // heapBuffer blocks
    static zLazyHeap StringObjectHeap;   // zString objects made with new

    char* heapBuffer;                    // owned block of StringTextHeap, or null while the text is local
    char localBuffer[LocalBufferSize];   // the text while it has at most 13 characters
    int strLen;                          // characters before the terminator
    int heapBufferSize;                  // bytes in heapBuffer; 0 without one
};

//--- comparison: bytes exactly, so upper and lower case differ ----------------
bool operator==(const zString& a, const zString& b);
bool operator!=(const zString& a, const zString& b);
// by the first differing byte taken as unsigned, the terminator counting as 0
bool operator<(const zString& a, const zString& b);
bool operator>(const zString& a, const zString& b);
// a copy of a with b appended
zString operator+(const zString& a, const zString& b);

//------------------------------------------------------------------------------
inline zString::zString() : heapBuffer(nullptr), strLen(0), heapBufferSize(0)
{
    this->localBuffer[0] = 0;
}

inline zString::zString(const char* str) : zString()
{
    this->Set(str);
}

inline zString::zString(const zString& rhs) : zString()
{
    this->Set(rhs.Get());
}

inline zString::~zString()
{
    if (this->heapBuffer)
    {
        StringTextHeap.Get()->Free(this->heapBuffer);
    }
}

inline void zString::Set(const char* str, int length)
{
    // the common case inline: a short text into a string without a block
    if (str && !this->heapBuffer && (static_cast<unsigned>(length) < LocalBufferSize))
    {
        zMemCopy(this->localBuffer, str, length);
        this->localBuffer[length] = 0;
        this->strLen = length;
    }
    else
    {
        this->SetText(str, length);
    }
}

inline void zString::Set(const char* str)
{
    this->Set(str, str ? static_cast<int>(std::strlen(str)) : 0);
}

inline void zString::AppendRange(const char* append, int count)
{
    // the common case inline: the text fits the present buffer
    int room = (this->heapBuffer ? this->heapBufferSize : LocalBufferSize) - this->strLen;
    if (append && (count > 0) && (count < room))
    {
        char* text = this->heapBuffer ? this->heapBuffer : this->localBuffer;
        zMemCopy(text + this->strLen, append, count);
        this->strLen += count;
        text[this->strLen] = 0;
    }
    else
    {
        this->AppendText(append, count);
    }
}

inline void zString::Append(const char* str)
{
    this->AppendRange(str, str ? static_cast<int>(std::strlen(str)) : 0);
}

inline const char* zString::Get() const
{
    return this->heapBuffer ? this->heapBuffer : this->localBuffer;
}

inline int zString::Length() const
{
    return this->strLen;
}

inline bool zString::IsEmpty() const
{
    return 0 == this->strLen;
}

inline bool zString::IsValid() const
{
    return 0 != this->strLen;
}

inline int zString::HashCode() const
{
    return HashBytes(this->Get(), this->Length());
}

inline int zString::HeapBufferSize() const
{
    return this->heapBufferSize;
}

inline char& zString::operator[](int i)
{
    z_assert(i >= 0);
    z_assert(i <= this->strLen);
    return (this->heapBuffer ? this->heapBuffer : this->localBuffer)[i];
}

inline const char& zString::operator[](int i) const
{
    z_assert(i >= 0);
    z_assert(i <= this->strLen);
    return this->Get()[i];
}

inline zString& zString::operator=(const char* str)
{
    this->Set(str);
    return *this;
}

inline void zString::Append(const zString& str)
{
    this->AppendRange(str.Get(), str.Length());
}

inline zString& zString::operator+=(const zString& rhs)
{
    this->Append(rhs);
    return *this;
}

inline zString& zString::operator+=(const char* rhs)
{
    this->Append(rhs);
    return *this;
}

inline bool operator==(const zString& a, const zString& b)
{
    return (a.Length() == b.Length()) && (0 == std::memcmp(a.Get(), b.Get(), a.Length()));
}

inline bool operator!=(const zString& a, const zString& b)
{
    return !(a == b);
}

inline bool operator<(const zString& a, const zString& b)
{
    return std::strcmp(a.Get(), b.Get()) < 0;
}

inline bool operator>(const zString& a, const zString& b)
{
    return std::strcmp(a.Get(), b.Get()) > 0;
}
