#pragma once
//------------------------------------------------------------------------------
//  zLineBuffer: the newest 256 lines of a text stream, 80 bytes each, in one
//  block allocated once. Text is put in as a character stream (newlines end a
//  line, a carriage return restarts it, a line is cut after 79 characters) and
//  read back newest first. The default log handler keeps its recent output in
//  one; the console keeps its command history in another.
//
//  One caller at a time; no lock.
//------------------------------------------------------------------------------
#include <cstring>

#include "kernel/zassert.h"
#include "kernel/zmemory.h"

class zLineBuffer
{
public:
    enum
    {
        Z_NUM_LINES = 256,  // lines in the ring
        Z_LINE_SIZE = 80,   // bytes of a line, terminator included
    };

    // one line of the ring: a window of Z_LINE_SIZE bytes into the shared block
    struct Line
    {
        // empties the line
        void Reset();
        // copies characters of s into the line; returns the unconsumed rest of s (pointing
        // into s), or null when s was used up
        const char* Append(const char* s);

        int size;    // bytes of the line, always Z_LINE_SIZE
        int pos;     // write position
        char* line;  // points into the buffer's block
    };

    zLineBuffer();
    ~zLineBuffer();
    zLineBuffer(const zLineBuffer&) = delete;
    zLineBuffer& operator=(const zLineBuffer&) = delete;

    // writes a character stream, starting new lines (and dropping the oldest) as needed
    void Put(const char* str);
    // the text of line l (0 to Z_NUM_LINES - 1); valid while the buffer lives
    const char* GetLine(int l) const;
    // stores up to maxCount non-empty lines, newest first; the pointers stay valid until the
    // next Put. Returns how many were stored.
    int GetLines(const char** array, int maxCount) const;
    // index of the oldest line
    int GetTailLine() const;
    // index of the current (newest) line, which receives text
    int GetHeadLine() const;

private:
    char* c_buf;  // Z_NUM_LINES * Z_LINE_SIZE bytes, owned
    Line lines[Z_NUM_LINES];
    int tailLine;
    int headLine;
};

//------------------------------------------------------------------------------
inline void zLineBuffer::Line::Reset()
{
    z_assert(this->line);
    this->line[0] = 0;
    this->pos = 0;
}

//------------------------------------------------------------------------------
inline const char* zLineBuffer::Line::Append(const char* s)
{
    z_assert(s);
    while (true)
    {
        if (this->pos >= (this->size - 1))
        {
            this->line[this->size - 1] = 0;
            return s;
        }
        char ch = *s;
        if (ch == '\n')
        {
            this->line[this->pos] = 0;
            return s + 1;
        }
        if (ch == '\r')
        {
            this->pos = 0;
            this->line[0] = 0;
        }
        else if (ch == 0)
        {
            this->line[this->pos] = 0;
            return nullptr;
        }
        else
        {
            this->line[this->pos++] = ch;
        }
        s++;
    }
}

//------------------------------------------------------------------------------
inline zLineBuffer::zLineBuffer() : c_buf(nullptr), tailLine(0), headLine(0)
{
    // The block comes straight from the process heap, without the header word of operator new.
    char* ptr = static_cast<char*>(zMemAlloc(Z_NUM_LINES * Z_LINE_SIZE));
    z_assert(0 != ptr);
    memset(ptr, 0, Z_NUM_LINES * Z_LINE_SIZE);
    this->c_buf = ptr;
    z_assert(this->c_buf);
    for (int i = 0; i < Z_NUM_LINES; i++)
    {
        char* p = this->c_buf + i * Z_LINE_SIZE;
        z_assert(p);
        this->lines[i].line = p;
        this->lines[i].line[0] = 0;
        this->lines[i].size = Z_LINE_SIZE;
        this->lines[i].pos = 0;
    }
}

//------------------------------------------------------------------------------
inline zLineBuffer::~zLineBuffer()
{
    if (this->c_buf)
    {
        zMemFree(this->c_buf);
        this->c_buf = nullptr;
    }
}

//------------------------------------------------------------------------------
inline void zLineBuffer::Put(const char* str)
{
    while (str && *str)
    {
        const char* rest = this->lines[this->headLine].Append(str);
        if (!rest)
        {
            return;
        }
        this->headLine = (this->headLine + 1) % Z_NUM_LINES;
        if (this->headLine == this->tailLine)
        {
            this->tailLine = (this->tailLine + 1) % Z_NUM_LINES;
        }
        this->lines[this->headLine].Reset();
        str = rest;
    }
}

//------------------------------------------------------------------------------
inline const char* zLineBuffer::GetLine(int l) const
{
    z_assert(l >= 0);
    z_assert(l < Z_NUM_LINES);
    return this->lines[l].line;
}

//------------------------------------------------------------------------------
inline int zLineBuffer::GetLines(const char** array, int maxCount) const
{
    int count = 0;
    int k = this->headLine;
    while ((k != -1) && (count < maxCount))
    {
        const char* text = this->GetLine(k);
        if (!text)
        {
            break;
        }
        if (text[0] != 0)
        {
            array[count++] = text;
        }
        if (k == this->tailLine)
        {
            k = -1;
        }
        else
        {
            k = (k == 0) ? (Z_NUM_LINES - 1) : (k - 1);
        }
    }
    return count;
}

//------------------------------------------------------------------------------
inline int zLineBuffer::GetTailLine() const
{
    return this->tailLine;
}

//------------------------------------------------------------------------------
inline int zLineBuffer::GetHeadLine() const
{
    return this->headLine;
}
