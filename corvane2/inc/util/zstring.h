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
#include "mathlib/matrix44.h"
#include "mathlib/vector3.h"
#include "mathlib/vector4.h"
#include "util/zarray.h"
#include "util/zdictionary.h"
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
    // takes the other's text and block as they are; the other is left empty
    zString(zString&& rhs) noexcept;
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
    // takes the other's text and block as they are; the other is left empty
    zString& operator=(zString&& rhs) noexcept;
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

    //==========================================================================
    //  Text operations: parsing, paths, conversions and formatting. Character
    //  sets are strings whose every character counts, in any order. Results
    //  returned by value are new strings owned by the caller; operations in
    //  place keep the length in step with the text. Numbers are read and
    //  written in the C locale whatever the process locale is.
    //==========================================================================

    //--- splitting ------------------------------------------------------------
    // the tokens between runs of separators; no token is empty
    zArray<zString> Tokenize(const char* separators) const;
    // as above, but a token that begins with the fence runs to the next fence (separators
    // included, possibly empty); an unclosed fence starts a token behind it
    zArray<zString> Tokenize(const char* separators, char fence) const;
    // name-value pairs separated by blanks, tabs, newlines or "=", values may be quoted in
    // double quotes; an odd number of words is fatal
    static zDictionary<zString, zString> ParseKeyValuePairs(const zString& str);

    //--- trimming and replacing, in place -------------------------------------
    void TrimLeft(const zString& charSet);
    void TrimRight(const zString& charSet);
    void Trim(const zString& charSet);
    // cuts the text at the first character of the set
    void Strip(const zString& charSet);
    // replaces every occurrence of matchStr from left to right; replacements are not searched again
    void Substitute(const zString& matchStr, const zString& substStr);
    // the terminator is never replaced
    void ReplaceChars(char c, char subst);
    void ReplaceCharsInSet(const zString& charSet, char subst);
    void BackslashesToSlashes();

    //--- searching and extracting ---------------------------------------------
    // the first index at or after startIndex where str stands, or -1
    int FindStringIndex(const zString& str, int startIndex) const;
    // the first index at or after startIndex of c, or -1; -1 for an empty string
    int FindCharIndex(char c, int startIndex) const;
    // count characters from fromIndex; the range must lie inside the text
    zString ExtractRange(int fromIndex, int count) const;
    // true when every character belongs to the set (an empty string does)
    bool UsesOnlyCharSet(const zString& charSet) const;
    // glob match of the whole string: "*", "?", "[a-z]" sets and "\" escapes
    static bool MatchPattern(const zString& str, const zString& pattern);

    //--- paths: the separator is the last "/", else the last "\", else the last ":" ---
    zString ExtractFileName() const;
    // up to and including the last separator; a trailing separator is dropped first
    zString ExtractDirName() const;
    // up to and including the last separator; empty without one
    zString ExtractUpToLastSeparator() const;
    // the name between the last two separators (a trailing one dropped first)
    zString ExtractParentDirName() const;
    // cuts the text at its last dot
    void StripExtension();
    // the text behind the last dot, without the dot; empty without one
    zString GetExtension() const;

    //--- values from text -----------------------------------------------------
    // atoi rules; text beyond the int range gives INT_MIN or INT_MAX
    int AsInt() const;
    // atof rules; 0 when there are no digits
    float AsFloat() const;
    // "no", "yes", "off", "on", "false", "true" in any letter case; other text is fatal
    bool AsBool() const;
    // exactly 3, 4 or 16 numbers separated by commas, blanks or tabs, else fatal
    vector3 AsVector3() const;
    vector4 AsVector4() const;
    matrix44 AsMatrix44() const;
    // not empty and only characters of " \t-+.e1234567890" (their order is not examined)
    bool IsValidFloat() const;
    // one of the six words AsBool reads, so that text from outside can be checked first
    bool IsValidBool() const;

    //--- values as text -------------------------------------------------------
    static zString FromInt(int i);
    static zString FromFloat(float f);
    static zString FromBool(bool b);
    static zString FromVector3(const vector3& v);
    static zString FromVector4(const vector4& v);
    static zString FromMatrix44(const matrix44& m);
    void SetBool(bool b);
    void SetVector4(const vector4& v);
    void SetMatrix44(const matrix44& m);
    void AppendInt(int i);
    void AppendFloat(float f);

    //--- formatting and joining -----------------------------------------------
    // printf-style, C locale; a result of 32768 characters or more is cut to 32767
    void Format(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    // the strings with the separator between neighbours
    static zString Concatenate(const zArray<zString>& strArray, const zString& separator);

    //--- character encodings, in place ----------------------------------------
    // UTF-8 to ISO 8859-1: code points above 255 and sequences of three or more bytes
    // become "?"; a sequence cut short by the end of the text becomes "?"
    void Utf8ToAnsi();
    // ISO 8859-1 to UTF-8; fatal on an empty string
    void AnsiToUtf8();

private:
    static constexpr int LocalBufferSize = 14;

    // the cases of Set and AppendRange that take or give back a block, or fail
    void SetText(const char* str, int length);
    // a long text into a string without a block: the block is taken to fit. SetText
    // handles this too; every new long string comes here, so it skips SetText's other cases.
    void SetFirstBlock(const char* str, int length);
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

inline zString::zString(zString&& rhs) noexcept :
    heapBuffer(rhs.heapBuffer), strLen(rhs.strLen), heapBufferSize(rhs.heapBufferSize)
{
    // Arrays move their strings when they grow: no block is taken and no length counted again.
    zMemCopy(this->localBuffer, rhs.localBuffer, LocalBufferSize);
    rhs.heapBuffer = nullptr;
    rhs.localBuffer[0] = 0;
    rhs.strLen = 0;
    rhs.heapBufferSize = 0;
}

inline zString& zString::operator=(zString&& rhs) noexcept
{
    if (&rhs != this)
    {
        if (this->heapBuffer)
        {
            StringTextHeap.Get()->Release(this->heapBuffer);
        }
        this->heapBuffer = rhs.heapBuffer;
        this->strLen = rhs.strLen;
        this->heapBufferSize = rhs.heapBufferSize;
        zMemCopy(this->localBuffer, rhs.localBuffer, LocalBufferSize);
        rhs.heapBuffer = nullptr;
        rhs.localBuffer[0] = 0;
        rhs.strLen = 0;
        rhs.heapBufferSize = 0;
    }
    return *this;
}

inline zString& zString::operator=(const zString& rhs)
{
    // inline, so that a short text is copied without a call: arrays assign their strings
    if (&rhs != this)
    {
        this->Set(rhs.Get());
    }
    return *this;
}

inline zString::~zString()
{
    if (this->heapBuffer)
    {
        StringTextHeap.Get()->Release(this->heapBuffer);
    }
}

inline void zString::Set(const char* str, int length)
{
    // the common cases inline: a short text into a string without a block, and the
    // first block of a string made from a long text
    if (str && !this->heapBuffer)
    {
        if (static_cast<unsigned>(length) < LocalBufferSize)
        {
            zMemCopy(this->localBuffer, str, length);
            this->localBuffer[length] = 0;
            this->strLen = length;
            return;
        }
        if (length > 0)
        {
            this->SetFirstBlock(str, length);
            return;
        }
    }
    this->SetText(str, length);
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
