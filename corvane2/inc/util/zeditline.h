#pragma once
//------------------------------------------------------------------------------
//  zEditLine: a one-line text editor over a fixed character buffer, with a
//  cursor, insert and overstrike modes, word moves and a file-name character
//  filter. Its owner maps keys onto the operations. The text holds at most
//  bufferSize - 1 characters: what does not fit is dropped silently, as are
//  characters the current mode does not accept. Works in place; the buffer
//  is allocated once and owned.
//------------------------------------------------------------------------------
#include <cstring>

#include "kernel/zassert.h"
#include "util/zstring.h"

class zEditLine
{
public:
    // bufferSize: the buffer's bytes, terminator included (at least 1)
    explicit zEditLine(int bufferSize);
    ~zEditLine();

    zEditLine(const zEditLine&) = delete;
    zEditLine& operator=(const zEditLine&) = delete;

    //--- content --------------------------------------------------------------
    // copies what fits of str; the cursor goes to 0
    void Set(const char* str);
    const char* GetContent() const;
    // the text length
    int GetMaxValidCursorPos() const;

    //--- cursor ---------------------------------------------------------------
    void SetCursorPos(int pos);
    int GetCursorPos() const;
    void CursorLeft();
    void CursorRight();
    void CursorHome();
    void CursorEnd();
    // to the start of the word left of the cursor (or of the word it is in)
    void CursorWordLeft();
    // to the start of the next word
    void CursorWordRight();

    //--- editing --------------------------------------------------------------
    // removes the character under the cursor
    void Delete();
    // removes the character left of the cursor
    void Backspace();
    // printable (code 32 and up, 8-bit codes included), and in file-name mode
    // none of \ / : * ? " < > | and the full stop
    bool IsValidChar(char ch) const;
    void InsertChar(char ch);
    void InsertString(const char* str);
    // removes the part of the word left of the cursor back to the nearest separator
    void DeleteToSeparator(const char* separators);
    // the text from the start of the current word up to the cursor
    zString GetWordToCursor() const;

    //--- modes ----------------------------------------------------------------
    void SetOverstrike(bool b);
    void ToggleOverstrike();
    bool GetOverstrike() const;
    void SetFileNameMode(bool b);
    bool GetFileNameMode() const;

private:
    int bufferSize;
    char* buffer;  // owned, bufferSize bytes
    int cursor;
    bool overstrike;
    bool fileNameMode;
};

//------------------------------------------------------------------------------
inline zEditLine::zEditLine(int bufferSize) :
    bufferSize(bufferSize),
    buffer(nullptr),
    cursor(0),
    overstrike(false),
    fileNameMode(false)
{
    z_assert(bufferSize > 0);
    this->buffer = new char[bufferSize];
    std::memset(this->buffer, 0, bufferSize);
}

inline zEditLine::~zEditLine()
{
    delete[] this->buffer;
    this->buffer = nullptr;
}

inline void zEditLine::Set(const char* str)
{
    z_assert(str);
    std::strncpy(this->buffer, str, this->bufferSize - 1);
    this->buffer[this->bufferSize - 1] = 0;
    this->cursor = 0;
}

inline const char* zEditLine::GetContent() const
{
    return this->buffer;
}

inline int zEditLine::GetMaxValidCursorPos() const
{
    return static_cast<int>(std::strlen(this->buffer));
}

inline void zEditLine::SetCursorPos(int pos)
{
    z_assert((pos >= 0) && (pos <= this->GetMaxValidCursorPos()));
    this->cursor = pos;
}

inline int zEditLine::GetCursorPos() const
{
    return this->cursor;
}

inline void zEditLine::CursorLeft()
{
    if (this->cursor > 0)
    {
        this->cursor--;
    }
}

inline void zEditLine::CursorRight()
{
    if (this->cursor < this->GetMaxValidCursorPos())
    {
        this->cursor++;
    }
}

inline void zEditLine::CursorHome()
{
    this->cursor = 0;
}

inline void zEditLine::CursorEnd()
{
    this->cursor = this->GetMaxValidCursorPos();
}

inline void zEditLine::CursorWordLeft()
{
    int c = this->cursor - 1;
    while ((c >= 0) && (' ' == this->buffer[c]))
    {
        c--;
    }
    c--;
    while ((c >= 0) && (' ' != this->buffer[c]))
    {
        c--;
    }
    c++;
    this->cursor = (c < 0) ? 0 : c;
}

inline void zEditLine::CursorWordRight()
{
    const int len = this->GetMaxValidCursorPos();
    int c = this->cursor + 1;
    while ((c < len) && (' ' == this->buffer[c]))
    {
        c++;
    }
    c++;
    while ((c < len) && (' ' != this->buffer[c]))
    {
        c++;
    }
    c++;
    while ((c < len) && (' ' == this->buffer[c]))
    {
        c++;
    }
    this->cursor = (c > len) ? len : c;
}

inline void zEditLine::Delete()
{
    if (this->cursor < this->GetMaxValidCursorPos())
    {
        std::memmove(this->buffer + this->cursor, this->buffer + this->cursor + 1,
                     this->bufferSize - this->cursor - 1);
    }
}

inline void zEditLine::Backspace()
{
    if (this->cursor > 0)
    {
        this->cursor--;
        this->Delete();
    }
}

inline bool zEditLine::IsValidChar(char ch) const
{
    if (static_cast<unsigned char>(ch) < 32)
    {
        return false;
    }
    if (this->fileNameMode && std::strchr("\\/:*?\"<>|.", ch))
    {
        return false;
    }
    return true;
}

inline void zEditLine::InsertChar(char ch)
{
    if (!this->IsValidChar(ch))
    {
        return;
    }
    if (this->fileNameMode && (' ' == ch) && (0 == this->cursor))
    {
        return;
    }
    if (!this->overstrike)
    {
        // the last byte of the buffer falls off: a full text loses its last character
        std::memmove(this->buffer + this->cursor + 1, this->buffer + this->cursor,
                     this->bufferSize - this->cursor - 1);
    }
    else if ((0 == this->buffer[this->cursor]) && (this->cursor < this->bufferSize - 1))
    {
        this->buffer[this->cursor + 1] = 0;
    }
    this->buffer[this->cursor] = ch;
    if (this->cursor < this->bufferSize - 1)
    {
        this->cursor++;
    }
    this->buffer[this->bufferSize - 1] = 0;
}

inline void zEditLine::InsertString(const char* str)
{
    z_assert(str);
    for (const char* p = str; *p; p++)
    {
        this->InsertChar(*p);
    }
}

inline void zEditLine::DeleteToSeparator(const char* separators)
{
    z_assert(separators);
    while ((this->cursor > 0) && !std::strchr(separators, this->buffer[this->cursor - 1]))
    {
        this->cursor--;
        this->Delete();
    }
}

inline zString zEditLine::GetWordToCursor() const
{
    int start = this->cursor;
    while ((start > 0) && (' ' != this->buffer[start - 1]))
    {
        start--;
    }
    zString word;
    word.Set(this->buffer + start, this->cursor - start);
    return word;
}

inline void zEditLine::SetOverstrike(bool b)
{
    this->overstrike = b;
}

inline void zEditLine::ToggleOverstrike()
{
    this->overstrike = !this->overstrike;
}

inline bool zEditLine::GetOverstrike() const
{
    return this->overstrike;
}

inline void zEditLine::SetFileNameMode(bool b)
{
    this->fileNameMode = b;
}

inline bool zEditLine::GetFileNameMode() const
{
    return this->fileNameMode;
}
