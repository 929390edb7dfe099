/*
 * Implements the string class: text storage first, then parsing, path splitting, conversion to and
 * from numbers, formatting and 8-bit to UTF-8 conversion. A short text lives in a buffer inside
 * the object and a longer one in a block from the text heap; a null heapBuffer tells that the
 * local buffer is in use. SetText and AppendText choose the place, with Alloc and Realloc
 * providing larger blocks, and later methods go through them or edit the text in place. An edit
 * that shortens the text must update the terminator and strLen together. Floating-point numbers
 * are written and read independently of the process locale.
 */
#include "util/zstring.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <clocale>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

#include "kernel/zassert.h"
#include "kernel/zmemory.h"
#include "kernel/zstrutil.h"

constinit zLazyHeap zString::StringTextHeap("string text");
constinit zLazyHeap zString::StringObjectHeap("string object");

namespace
{
// true when ptr points into the size bytes at block
bool PointsInto(const char* ptr, const char* block, int size)
{
    // Compared as integers because ordering pointers into different objects is unspecified. The
    // lower bound is tested first, so the subtraction cannot wrap.
    uintptr_t p = reinterpret_cast<uintptr_t>(ptr);
    uintptr_t b = reinterpret_cast<uintptr_t>(block);
    return (p >= b) && (p - b < static_cast<uintptr_t>(size));
}
}

//------------------------------------------------------------------------------
// the block handling of SetText, AppendText and Reserve, kept before them so that they take it inline
inline void zString::Alloc(int newSize)
{
    // For replacing the text: the old block is released before the new one is taken, so its
    // content is lost. The caller must then copy the new text in and set strLen.
    z_assert(newSize > (this->strLen + 1));
    z_assert(newSize > this->heapBufferSize);
    zHeap* heap = StringTextHeap.Get();
    if (this->heapBuffer)
    {
        heap->Release(this->heapBuffer);
    }
    this->heapBuffer = static_cast<char*>(heap->AllocBlock(newSize));
    this->heapBufferSize = newSize;
}

// Unlike Alloc this keeps the text. The copy, terminator included, has to run before the old block
// is released, because Get still points at the old text. It also moves a text out of the local
// buffer when there was no block.
inline void zString::Realloc(int newSize)
{
    z_assert(newSize > (this->strLen + 1));
    z_assert(newSize > this->heapBufferSize);
    zHeap* heap = StringTextHeap.Get();
    char* block = static_cast<char*>(heap->AllocBlock(newSize));
    zMemCopy(block, this->Get(), this->strLen + 1);
    if (this->heapBuffer)
    {
        heap->Release(this->heapBuffer);
    }
    this->heapBuffer = block;
    this->heapBufferSize = newSize;
    this->localBuffer[0] = 0;
}

//------------------------------------------------------------------------------
void zString::Delete()
{
    if (this->heapBuffer)
    {
        StringTextHeap.Get()->Release(this->heapBuffer);
        this->heapBuffer = nullptr;
    }
    this->localBuffer[0] = 0;
    this->strLen = 0;
    this->heapBufferSize = 0;
}

// Being noexcept, a null result here makes the new expression yield null without running a
// constructor.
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
    ObjectHeap->Release(ptr);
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
void zString::SetFirstBlock(const char* str, int length)
{
    // For a string without a block and a text too long for the local buffer. The block holds
    // exactly the text and its terminator, so the next append of even one character takes a new
    // block.
    z_assert(!this->heapBuffer);
    z_assert(length >= LocalBufferSize);
    char* block = static_cast<char*>(StringTextHeap.Get()->AllocBlock(length + 1));
    zMemCopy(block, str, length);
    block[length] = 0;
    this->heapBuffer = block;
    this->heapBufferSize = length + 1;
    this->strLen = length;
    this->localBuffer[0] = 0;
}

// A null text empties the string and releases its block, while a length of zero keeps the block
// for later use. The source need not be terminated, as length alone decides what is copied.
void zString::SetText(const char* str, int length)
{
    if (!str)
    {
        this->Delete();
        return;
    }
    z_assert(length >= 0);
    // Once there is a block, even a short text goes into it; the string returns to local storage
    // only through Delete.
    if (!this->heapBuffer && (length < LocalBufferSize))
    {
        zMemCopy(this->localBuffer, str, length);
        this->localBuffer[length] = 0;
    }
    else
    {
        // The terminator needs one more byte: a block of 40 takes 39 characters, and a length of
        // 40 leads to a new block of 41.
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
        // Half as much again is taken so that repeated appends rarely reallocate: a newLen of 40
        // asks for 60. The sum is formed in 64 bits because it can exceed an int, and is then cut
        // to INT_MAX; the assertion above keeps newLen below that, which leaves room for the
        // terminator.
        int64_t newSize = static_cast<int64_t>(newLen) + newLen / 2;
        this->Realloc(newSize > INT_MAX ? INT_MAX : static_cast<int>(newSize));
        if (ownText)
        {
            // The offset was taken before the move, so it finds the same characters in the new
            // block. The local buffer needs this too, since Realloc clears its first character.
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

//==============================================================================
//  Text operations: parsing, paths, conversions and formatting
//==============================================================================
namespace
{
// a character set as a 256-bit table, so membership costs one lookup
class CharSet
{
public:
    explicit CharSet(const char* chars) : bits{0, 0, 0, 0}
    {
        for (const unsigned char* c = reinterpret_cast<const unsigned char*>(chars); *c; ++c)
        {
            // The upper two bits choose one of four words and the lower six the bit in it: 'a' is
            // 97, so word 1, bit 33. The loop stops at zero, so the terminator is never a member.
            this->bits[*c >> 6] |= uint64_t(1) << (*c & 63);
        }
    }
    bool Has(char c) const
    {
        // char may be signed; without the cast a byte above 127 could become a negative index.
        unsigned char u = static_cast<unsigned char>(c);
        return 0 != (this->bits[u >> 6] & (uint64_t(1) << (u & 63)));
    }

private:
    uint64_t bits[4];
};

// index of the last "/" in the first len characters, else of the last "\", else of the
// last ":"; -1 when there is none of them
int LastSeparator(const char* text, int len)
{
    // The kind of separator counts before its position: in "a/b\c" the slash at 1 is returned,
    // though the backslash stands further right.
    for (char separator : {'/', '\\', ':'})
    {
        for (int i = len - 1; i >= 0; i--)
        {
            if (text[i] == separator)
            {
                return i;
            }
        }
    }
    return -1;
}

// the C locale, made once, for number texts that must not follow the process locale
locale_t CLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    z_assert(static_cast<locale_t>(0) != locale);
    return locale;
}

// "%.6f" of f (no locale involved)
void AppendFloatText(zString& str, float f)
{
    // Wide enough for any finite float: the largest has 39 digits before the point, and sign,
    // point and six decimals bring it to 47 characters.
    char buffer[64];
    std::to_chars_result result =
        std::to_chars(buffer, buffer + sizeof(buffer), static_cast<double>(f), std::chars_format::fixed, 6);
    z_assert(std::errc() == result.ec);
    str.AppendRange(buffer, static_cast<int>(result.ptr - buffer));
}

void AppendFloatsText(zString& str, const float* values, int count, const char* separator)
{
    for (int i = 0; i < count; i++)
    {
        if (i > 0)
        {
            str.Append(separator);
        }
        AppendFloatText(str, values[i]);
    }
}

// equal texts when the letters A..Z are taken as a..z
bool EqualIgnoringCase(const char* a, const char* b)
{
    for (; *a && *b; ++a, ++b)
    {
        char ca = ((*a >= 'A') && (*a <= 'Z')) ? static_cast<char>(*a - 'A' + 'a') : *a;
        char cb = ((*b >= 'A') && (*b <= 'Z')) ? static_cast<char>(*b - 'A' + 'a') : *b;
        if (ca != cb)
        {
            return false;
        }
    }
    return *a == *b;
}
}

//------------------------------------------------------------------------------
zArray<zString> zString::Tokenize(const char* separators) const
{
    // A run of separators counts as one, and those at the ends produce nothing: "/a//b/" split at
    // "/" gives a and b. No token is ever empty.
    CharSet set(separators);
    zArray<zString> tokens;
    const char* text = this->Get();
    int i = 0;
    while (true)
    {
        while (text[i] && set.Has(text[i]))
        {
            i++;
        }
        if (!text[i])
        {
            return tokens;
        }
        int start = i;
        while (text[i] && !set.Has(text[i]))
        {
            i++;
        }
        tokens.Append(zString());
        tokens.Back().Set(text + start, i - start);
    }
}

// A token that begins with the fence character runs to the next fence, separators included, and
// may be empty. With blank as separator and '"' as fence, the text x "a b" "" gives x, then a b,
// then an empty token. A fence inside a token is an ordinary character: a"b c" gives a"b and c".
zArray<zString> zString::Tokenize(const char* separators, char fence) const
{
    CharSet set(separators);
    zArray<zString> tokens;
    const char* text = this->Get();
    int i = 0;
    while (text[i])
    {
        while (text[i] && set.Has(text[i]))
        {
            i++;
        }
        if (!text[i])
        {
            break;
        }
        if (text[i] == fence)
        {
            i++;
            const char* close = std::strchr(text + i, fence);
            if (close)
            {
                int end = static_cast<int>(close - text);
                tokens.Append(zString());
                tokens.Back().Set(text + i, end - i);
                i = end + 1;
                continue;
            }
            // no closing fence: the token starts behind the opening one and ends as any other
        }
        int start = i;
        while (text[i] && !set.Has(text[i]))
        {
            i++;
        }
        tokens.Append(zString());
        tokens.Back().Set(text + start, i - start);
        if (!text[i])
        {
            break;
        }
        i++;
    }
    return tokens;
}

// The equals sign is a separator like the blanks, so keys and values simply alternate: name="a b"
// size=3 gives name, a b, size and 3. One value left out makes the count odd, which the assertion
// catches; an empty value has to be written as two quotes.
zDictionary<zString, zString> zString::ParseKeyValuePairs(const zString& str)
{
    zArray<zString> tokens = str.Tokenize(" \t\n=", '"');
    z_assert(0 == (tokens.Size() & 1));
    zDictionary<zString, zString> pairs;
    for (int i = 0; i < tokens.Size(); i += 2)
    {
        pairs.Add(tokens[i], tokens[i + 1]);
    }
    return pairs;
}

//------------------------------------------------------------------------------
void zString::TrimLeft(const zString& charSet)
{
    z_assert(charSet.IsValid());
    if (this->IsEmpty())
    {
        return;
    }
    CharSet set(charSet.Get());
    char* text = this->heapBuffer ? this->heapBuffer : this->localBuffer;
    int skip = 0;
    while ((skip < this->strLen) && set.Has(text[skip]))
    {
        skip++;
    }
    if (skip > 0)
    {
        zMemCopy(text, text + skip, this->strLen - skip + 1);
        this->strLen -= skip;
    }
}

void zString::TrimRight(const zString& charSet)
{
    z_assert(charSet.IsValid());
    if (this->IsEmpty())
    {
        return;
    }
    CharSet set(charSet.Get());
    char* text = this->heapBuffer ? this->heapBuffer : this->localBuffer;
    int end = this->strLen;
    while ((end > 0) && set.Has(text[end - 1]))
    {
        end--;
    }
    text[end] = 0;
    this->strLen = end;
}

void zString::Trim(const zString& charSet)
{
    this->TrimLeft(charSet);
    this->TrimRight(charSet);
}

// Cuts at the first character of the set, wherever it stands, and drops the rest: "a=b;c" with ";"
// becomes "a=b".
void zString::Strip(const zString& charSet)
{
    char* text = this->heapBuffer ? this->heapBuffer : this->localBuffer;
    char* cut = std::strpbrk(text, charSet.Get());
    if (cut)
    {
        *cut = 0;
        this->strLen = static_cast<int>(cut - text);
    }
}

void zString::Substitute(const zString& matchStr, const zString& substStr)
{
    // An empty matchStr would match without moving text forward, so the loop would never end.
    z_assert(matchStr.IsValid());
    zString result;
    const char* text = this->Get();
    const char* match;
    while ((match = std::strstr(text, matchStr.Get())) != nullptr)
    {
        result.AppendRange(text, static_cast<int>(match - text));
        result.Append(substStr);
        // The search goes on behind the match in the source, so inserted text is not searched
        // again: replacing "a" by "aa" in "aa" gives "aaaa". The result is assigned only after the
        // loop, because text points into this string's buffer until then.
        text = match + matchStr.Length();
    }
    result.Append(text);
    *this = result;
}

void zString::ReplaceChars(char c, char subst)
{
    char* text = this->heapBuffer ? this->heapBuffer : this->localBuffer;
    for (char* p = text; *p; ++p)
    {
        if (*p == c)
        {
            *p = subst;
        }
    }
    // replacing by the terminator ends the text there
    this->strLen = static_cast<int>(std::strlen(text));
}

void zString::ReplaceCharsInSet(const zString& charSet, char subst)
{
    z_assert(charSet.IsValid());
    CharSet set(charSet.Get());
    char* text = this->heapBuffer ? this->heapBuffer : this->localBuffer;
    for (char* p = text; *p; ++p)
    {
        if (set.Has(*p))
        {
            *p = subst;
        }
    }
    this->strLen = static_cast<int>(std::strlen(text));
}

void zString::BackslashesToSlashes()
{
    this->ReplaceChars('\\', '/');
}

//------------------------------------------------------------------------------
int zString::FindStringIndex(const zString& str, int startIndex) const
{
    z_assert(startIndex >= 0);
    // A start at or behind the end is an ordinary miss here, whereas FindCharIndex asserts on it
    // for a string that is not empty.
    if (startIndex >= this->strLen)
    {
        return -1;
    }
    const char* text = this->Get();
    int length = str.Length();
    // The bound is negative when str is longer than this text, so the loop does not run. An empty
    // str matches at startIndex.
    for (int i = startIndex; i <= this->strLen - length; i++)
    {
        if (0 == std::strncmp(text + i, str.Get(), length))
        {
            return i;
        }
    }
    return -1;
}

int zString::FindCharIndex(char c, int startIndex) const
{
    if (this->IsEmpty())
    {
        return -1;
    }
    z_assert(startIndex >= 0);
    z_assert(startIndex < this->strLen);
    // strchr would find the terminator and report its position as a hit.
    if (0 == c)
    {
        return -1;
    }
    const char* text = this->Get();
    const char* found = std::strchr(text + startIndex, c);
    return found ? static_cast<int>(found - text) : -1;
}

zString zString::ExtractRange(int fromIndex, int count) const
{
    z_assert((fromIndex >= 0) && (count >= 0));
    // wide enough that the end of the range cannot overflow
    int64_t from = fromIndex;
    int64_t numChars = count;
    z_assert(from <= this->strLen);
    z_assert((from + numChars) <= this->strLen);
    zString range;
    range.Set(this->Get() + fromIndex, count);
    return range;
}

// True for an empty string, which is why IsValidFloat tests for that separately.
bool zString::UsesOnlyCharSet(const zString& charSet) const
{
    CharSet set(charSet.Get());
    const char* text = this->Get();
    for (int i = 0; i < this->strLen; i++)
    {
        if (!set.Has(text[i]))
        {
            return false;
        }
    }
    return true;
}

bool zString::MatchPattern(const zString& str, const zString& pattern)
{
    // The leading :: selects the free function; the plain name would find this member itself.
    return ::MatchPattern(str.Get(), pattern.Get());
}

//------------------------------------------------------------------------------
zString zString::ExtractFileName() const
{
    const char* text = this->Get();
    int separator = LastSeparator(text, this->strLen);
    return (separator < 0) ? *this : zString(text + separator + 1);
}

// One trailing separator is ignored, while the result keeps its own: "a/b/" and "a/b" both give
// "a/". If no separator is left the remaining text is returned, so "abc/" gives "abc".
zString zString::ExtractDirName() const
{
    const char* text = this->Get();
    int length = this->strLen;
    int separator = LastSeparator(text, length);
    if ((separator >= 0) && (separator == length - 1))
    {
        length = separator;
        separator = LastSeparator(text, length);
    }
    zString dir;
    dir.Set(text, (separator >= 0) ? separator + 1 : length);
    return dir;
}

// Unlike ExtractDirName this gives a trailing separator no special treatment: "a/b/" stays "a/b/".
// Without a separator the length is -1 + 1 = 0 and the result is empty, which is what
// zStream::Save gets for a bare file name.
zString zString::ExtractUpToLastSeparator() const
{
    const char* text = this->Get();
    int separator = LastSeparator(text, this->strLen);
    zString dir;
    dir.Set(text, separator + 1);
    return dir;
}

// Returns the name between the last two separators, after dropping a trailing one: "a/b/c" has
// them at 1 and 3, which yields "b". With fewer than two, as in "b/c", the result is empty.
zString zString::ExtractParentDirName() const
{
    const char* text = this->Get();
    int length = this->strLen;
    if ((length > 0) && (LastSeparator(text, length) == length - 1))
    {
        length--;
    }
    zString parent;
    int last = LastSeparator(text, length);
    int previous = (last >= 0) ? LastSeparator(text, last) : -1;
    if (previous >= 0)
    {
        parent.Set(text + previous + 1, last - previous - 1);
    }
    return parent;
}

void zString::StripExtension()
{
    char* text = this->heapBuffer ? this->heapBuffer : this->localBuffer;
    char* dot = std::strrchr(text, '.');
    if (dot)
    {
        *dot = 0;
        this->strLen = static_cast<int>(dot - text);
    }
}

zString zString::GetExtension() const
{
    const char* dot = std::strrchr(this->Get(), '.');
    return zString(dot ? dot + 1 : nullptr);
}

//------------------------------------------------------------------------------
int zString::AsInt() const
{
    long value = std::strtol(this->Get(), nullptr, 10);
    // long can be wider than int, and a plain cast would then change the value; "99999999999"
    // gives INT_MAX instead. Text that starts with no number gives 0, and characters after the
    // digits are ignored.
    return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}

float zString::AsFloat() const
{
    // The locale is passed in, so the decimal point is read as a point even where the process
    // locale uses a comma.
    return static_cast<float>(strtod_l(this->Get(), nullptr, CLocale()));
}

namespace
{
// the index of the text among the words, -1 for none; odd indices are true
int BoolWordIndex(const char* text)
{
    // New words must come in pairs, the false one first, with the loop bound raised to match. "on"
    // is index 3, and 3 & 1 is 1, so it is true.
    static const char* const words[] = {"no", "yes", "off", "on", "false", "true"};
    for (int i = 0; i < 6; i++)
    {
        if (EqualIgnoringCase(text, words[i]))
        {
            return i;
        }
    }
    return -1;
}
}

bool zString::AsBool() const
{
    const int index = BoolWordIndex(this->Get());
    if (index < 0)
    {
        z_assert2(false, "Invalid string value for bool!");
    }
    return 1 == (index & 1);
}

bool zString::IsValidBool() const
{
    return BoolWordIndex(this->Get()) >= 0;
}

vector3 zString::AsVector3() const
{
    // Comma, blank and tab form one separator set, so "1,2,3", "1, 2, 3" and "1 2 3" each give
    // three tokens.
    zArray<zString> tokens = this->Tokenize(", \t");
    z_assert(tokens.Size() == 3);
    return vector3(tokens[0].AsFloat(), tokens[1].AsFloat(), tokens[2].AsFloat());
}

vector4 zString::AsVector4() const
{
    zArray<zString> tokens = this->Tokenize(", \t");
    z_assert(tokens.Size() == 4);
    return vector4(tokens[0].AsFloat(), tokens[1].AsFloat(), tokens[2].AsFloat(), tokens[3].AsFloat());
}

matrix44 zString::AsMatrix44() const
{
    zArray<zString> tokens = this->Tokenize(", \t");
    z_assert(tokens.Size() == 16);
    matrix44 m;
    for (int i = 0; i < 16; i++)
    {
        // Filled row by row: token 6 goes to m[1][2]. SetMatrix44 writes in the same order, so its
        // text can be read back here.
        m.m[i / 4][i % 4] = tokens[i].AsFloat();
    }
    return m;
}

bool zString::IsValidFloat() const
{
    return !this->IsEmpty() && this->UsesOnlyCharSet(" \t-+.e1234567890");
}

//------------------------------------------------------------------------------
zString zString::FromInt(int i)
{
    zString str;
    str.AppendInt(i);
    return str;
}

zString zString::FromFloat(float f)
{
    zString str;
    str.AppendFloat(f);
    return str;
}

zString zString::FromBool(bool b)
{
    zString str;
    str.SetBool(b);
    return str;
}

zString zString::FromVector3(const vector3& v)
{
    const float values[3] = {v.x, v.y, v.z};
    zString str;
    AppendFloatsText(str, values, 3, ",");
    return str;
}

zString zString::FromVector4(const vector4& v)
{
    zString str;
    str.SetVector4(v);
    return str;
}

zString zString::FromMatrix44(const matrix44& m)
{
    zString str;
    str.SetMatrix44(m);
    return str;
}

void zString::SetBool(bool b)
{
    this->Set(b ? "true" : "false");
}

void zString::SetVector4(const vector4& v)
{
    const float values[4] = {v.x, v.y, v.z, v.w};
    this->Set("");
    AppendFloatsText(*this, values, 4, ",");
}

void zString::SetMatrix44(const matrix44& m)
{
    // Emptied first, because AppendFloatsText adds to what is there. The 16 values are read as one
    // run starting at m[0][0], which needs the rows to lie in memory without gaps.
    this->Set("");
    AppendFloatsText(*this, &m.m[0][0], 16, ", ");
}

void zString::AppendInt(int i)
{
    // The longest int text, -2147483648, has 11 characters, so the conversion cannot run out of
    // room.
    char buffer[16];
    std::to_chars_result result = std::to_chars(buffer, buffer + sizeof(buffer), i);
    this->AppendRange(buffer, static_cast<int>(result.ptr - buffer));
}

void zString::AppendFloat(float f)
{
    AppendFloatText(*this, f);
}

//------------------------------------------------------------------------------
void zString::Format(const char* fmt, ...)
{
    // vsnprintf always terminates, so an over-long result is cut to the buffer
    char buffer[32768];
    // uselocale switches only the calling thread, and the former locale is put back below so that
    // later code in this thread keeps its own.
    locale_t previous = uselocale(CLocale());
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(buffer, sizeof(buffer), fmt, args);
    va_end(args);
    uselocale(previous);
    // The string is changed only after formatting is complete, so an argument may point to its own
    // text.
    this->Set(buffer);
}

zString zString::Concatenate(const zArray<zString>& strArray, const zString& separator)
{
    zString result;
    result.Reserve(256);
    for (int i = 0; i < strArray.Size(); i++)
    {
        if (i > 0)
        {
            result.Append(separator);
        }
        result.Append(strArray[i]);
    }
    return result;
}

//------------------------------------------------------------------------------
void zString::Utf8ToAnsi()
{
    // Works in place because the write position never passes the read position: each step writes
    // one byte and consumes at least one.
    char* text = this->heapBuffer ? this->heapBuffer : this->localBuffer;
    const int length = this->strLen;
    int from = 0;
    int to = 0;
    while (from < length)
    {
        unsigned char c = static_cast<unsigned char>(text[from]);
        int sequence = 1;
        // The high bits of the first byte give the length of the sequence: 0xC3 is 110 followed by
        // 00011, so two bytes. Sequences of three or more are recognised so that each is skipped
        // as a unit and leaves a single '?'.
        if ((c & 0xE0) == 0xC0) sequence = 2;
        else if ((c & 0xF0) == 0xE0) sequence = 3;
        else if ((c & 0xF8) == 0xF0) sequence = 4;
        else if ((c & 0xFC) == 0xF8) sequence = 5;
        else if ((c & 0xFE) == 0xFC) sequence = 6;

        if (1 == sequence)
        {
            // plain ASCII, and stray bytes that start nothing, stay as they are
            text[to++] = static_cast<char>(c);
            from++;
        }
        else if (from + sequence > length)
        {
            // cut short by the end of the text
            text[to++] = '?';
            from = length;
        }
        else if (2 == sequence)
        {
            // The bytes C3 A9 give 3 * 64 + 0x29 = 233, which fits one byte. Code points above 255
            // do not fit and become '?'.
            int codePoint = (c & 0x1F) * 64 + (static_cast<unsigned char>(text[from + 1]) & 0x3F);
            text[to++] = (codePoint > 255) ? '?' : static_cast<char>(codePoint);
            from += 2;
        }
        else
        {
            text[to++] = '?';
            from += sequence;
        }
    }
    text[to] = 0;
    this->strLen = to;
}

void zString::AnsiToUtf8()
{
    z_assert(!this->IsEmpty());
    zHeap* heap = StringTextHeap.Get();
    // Each byte becomes at most two, and one more is needed for the terminator.
    size_t size = 2 * static_cast<size_t>(this->strLen) + 1;
    unsigned char* scratch = static_cast<unsigned char*>(heap->AllocBlock(size));
    z_assert(0 != scratch);
    const unsigned char* text = reinterpret_cast<const unsigned char*>(this->Get());
    int to = 0;
    for (int from = 0; from < this->strLen; from++)
    {
        unsigned char c = text[from];
        if (c < 0x80)
        {
            scratch[to++] = c;
        }
        else
        {
            // Bytes from 0x80 up are taken as code points 128 to 255: E9 becomes 0xC0 | 3 = C3 and
            // 0x80 | 0x29 = A9, which Utf8ToAnsi turns back into E9.
            scratch[to++] = static_cast<unsigned char>(0xC0 | (c >> 6));
            scratch[to++] = static_cast<unsigned char>(0x80 | (c & 0x3F));
        }
    }
    scratch[to] = 0;
    // The output went to a scratch block because, being longer, it would have overwritten bytes
    // not yet read. The block may be released only after Set has taken the text from it.
    this->Set(reinterpret_cast<const char*>(scratch), to);
    heap->Release(scratch);
}
