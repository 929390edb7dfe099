#include "util/zstring.h"

#include <climits>
#include <cstdint>

#include "kernel/zassert.h"
#include "kernel/zmemory.h"

constinit zLazyHeap zString::StringTextHeap("string text");
constinit zLazyHeap zString::StringObjectHeap("string object");

namespace
{
// true when ptr points into the size bytes at block
bool PointsInto(const char* ptr, const char* block, int size)
{
    uintptr_t p = reinterpret_cast<uintptr_t>(ptr);
    uintptr_t b = reinterpret_cast<uintptr_t>(block);
    return (p >= b) && (p - b < static_cast<uintptr_t>(size));
}
}

//------------------------------------------------------------------------------
void zString::Delete()
{
    if (this->heapBuffer)
    {
        StringTextHeap.Get()->Free(this->heapBuffer);
        this->heapBuffer = nullptr;
    }
    this->localBuffer[0] = 0;
    this->strLen = 0;
    this->heapBufferSize = 0;
}

void* zString::operator new(size_t size) noexcept
{
    return StringObjectHeap.Get()->AllocBlock(size);
}

void zString::operator delete(void* ptr)
{
    if (!ptr)
    {
        return;
    }
    zHeap* ObjectHeap = StringObjectHeap.Peek();
    z_assert(0 != ObjectHeap);
    ObjectHeap->Free(ptr);
}

zHeap* zString::GetBufferHeap()
{
    return StringTextHeap.Peek();
}

zHeap* zString::GetObjectHeap()
{
    return StringObjectHeap.Peek();
}

//------------------------------------------------------------------------------
void zString::SetText(const char* str, int length)
{
    if (!str)
    {
        this->Delete();
        return;
    }
    z_assert(length >= 0);
    if (!this->heapBuffer && (length < LocalBufferSize))
    {
        zMemCopy(this->localBuffer, str, length);
        this->localBuffer[length] = 0;
    }
    else
    {
        if (length >= this->heapBufferSize)
        {
            this->Alloc(length + 1);
        }
        zMemCopy(this->heapBuffer, str, length);
        this->heapBuffer[length] = 0;
        this->localBuffer[0] = 0;
    }
    this->strLen = length;
}

zString& zString::operator=(const zString& rhs)
{
    if (&rhs != this)
    {
        this->Set(rhs.Get());
    }
    return *this;
}

//------------------------------------------------------------------------------
void zString::AppendText(const char* append, int count)
{
    z_assert(append);
    if (count <= 0)
    {
        return;
    }
    z_assert(count < INT_MAX - this->strLen);
    int newLen = this->strLen + count;
    char* text;
    if (!this->heapBuffer && (newLen < LocalBufferSize))
    {
        text = this->localBuffer;
    }
    else if (newLen < this->heapBufferSize)
    {
        text = this->heapBuffer;
    }
    else
    {
        // Appending the string's own text: Realloc gives the old buffer back.
        const char* oldText = this->Get();
        int oldSize = this->heapBuffer ? this->heapBufferSize : LocalBufferSize;
        bool ownText = PointsInto(append, oldText, oldSize);
        ptrdiff_t offset = append - oldText;
        int64_t newSize = static_cast<int64_t>(newLen) + newLen / 2;
        this->Realloc(newSize > INT_MAX ? INT_MAX : static_cast<int>(newSize));
        if (ownText)
        {
            append = this->heapBuffer + offset;
        }
        text = this->heapBuffer;
    }
    zMemCopy(text + this->strLen, append, count);
    text[newLen] = 0;
    this->strLen = newLen;
}

void zString::Reserve(int size)
{
    if (this->heapBufferSize < size)
    {
        this->Realloc(size);
    }
}

void zString::Alloc(int newSize)
{
    z_assert(newSize > (this->strLen + 1));
    z_assert(newSize > this->heapBufferSize);
    zHeap* heap = StringTextHeap.Get();
    if (this->heapBuffer)
    {
        heap->Free(this->heapBuffer);
    }
    this->heapBuffer = static_cast<char*>(heap->AllocBlock(newSize));
    this->heapBufferSize = newSize;
}

void zString::Realloc(int newSize)
{
    z_assert(newSize > (this->strLen + 1));
    z_assert(newSize > this->heapBufferSize);
    zHeap* heap = StringTextHeap.Get();
    char* block = static_cast<char*>(heap->AllocBlock(newSize));
    zMemCopy(block, this->Get(), this->strLen + 1);
    if (this->heapBuffer)
    {
        heap->Free(this->heapBuffer);
    }
    this->heapBuffer = block;
    this->heapBufferSize = newSize;
    this->localBuffer[0] = 0;
}

//------------------------------------------------------------------------------
void zString::TerminateAtIndex(int index)
{
    z_assert(index >= 0);
    z_assert(index < this->strLen);
    char* text = this->heapBuffer ? this->heapBuffer : this->localBuffer;
    text[index] = 0;
    this->strLen = static_cast<int>(std::strlen(text));
}

void zString::ToLower()
{
    char* text = this->heapBuffer ? this->heapBuffer : this->localBuffer;
    for (; *text; ++text)
    {
        if ((*text >= 'A') && (*text <= 'Z'))
        {
            *text = static_cast<char>(*text - 'A' + 'a');
        }
    }
}

//------------------------------------------------------------------------------
zString operator+(const zString& a, const zString& b)
{
    zString sum(a);
    sum.Append(b);
    return sum;
}
