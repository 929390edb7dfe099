/*
 * Stores a 16-byte GUID and converts it to and from its 36-character text and its raw bytes.
 * FromString and IsGuidString share one strict parser: the first asserts that the text is good,
 * the second only reports it. An all-zero value means "not set", and this is the state a
 * default-constructed GUID starts in.
 */
#include "util/zguid.h"

#include <cstring>

#include "kernel/zassert.h"
#include "kernel/zmemory.h"
#include "platform/sys/uuidgen.h"

constinit zLazyHeap zGuid::ObjectHeap("guid object");

namespace
{
// parse status codes, as the GUID text parsers of the system report them
enum
{
    RPC_S_OK = 0,
    RPC_S_INVALID_STRING_UUID = 1705,
};

// the value of a hex digit, or -1
int HexDigit(char c)
{
    if ((c >= '0') && (c <= '9')) return c - '0';
    if ((c >= 'a') && (c <= 'f')) return c - 'a' + 10;
    if ((c >= 'A') && (c <= 'F')) return c - 'A' + 10;
    return -1;
}

// reads count hex digits at text into value; false when one is no hex digit
bool ReadHex(const char* text, int count, uint32_t& value)
{
    value = 0;
    for (int i = 0; i < count; i++)
    {
        int digit = HexDigit(text[i]);
        if (digit < 0)
        {
            return false;
        }
        // Each digit shifts the earlier ones up by four bits: "1f" gives 1, then 16 + 15 = 31.
        // Eight digits exactly fill the 32-bit value.
        value = (value << 4) | static_cast<uint32_t>(digit);
    }
    return true;
}

// the text form into uuid; false for any text that is not exactly the 36-character form
bool ParseUuid(const zString& str, zGuid::UUID& uuid)
{
    if (str.Length() != 36)
    {
        return false;
    }
    const char* text = str.Get();
    if ((text[8] != '-') || (text[13] != '-') || (text[18] != '-') || (text[23] != '-'))
    {
        return false;
    }
    uint32_t data1, data2, data3;
    if (!ReadHex(text, 8, data1) || !ReadHex(text + 9, 4, data2) || !ReadHex(text + 14, 4, data3))
    {
        return false;
    }
    // Data4: two bytes before the last hyphen, six behind it
    static const int data4At[8] = {19, 21, 24, 26, 28, 30, 32, 34};
    for (int i = 0; i < 8; i++)
    {
        uint32_t byte;
        if (!ReadHex(text + data4At[i], 2, byte))
        {
            return false;
        }
        uuid.Data4[i] = static_cast<uint8_t>(byte);
    }
    // The three leading fields are stored as numbers, so the text reads the same on any byte
    // order, while their bytes in memory follow the machine.
    uuid.Data1 = data1;
    uuid.Data2 = static_cast<uint16_t>(data2);
    uuid.Data3 = static_cast<uint16_t>(data3);
    return true;
}
}

//------------------------------------------------------------------------------
zGuid::zGuid() : uuid{}
{
}

zGuid::zGuid(const void* ptr, size_t size) : uuid{}
{
    // Takes just the raw form that AsBinary hands out; any other size is a caller's error.
    z_assert((0 != ptr) && (size == sizeof(UUID)));
    zMemCopy(&this->uuid, ptr, sizeof(UUID));
}

zGuid& zGuid::operator=(const zGuid& rhs)
{
    if (&rhs != this)
    {
        zMemCopy(&this->uuid, &rhs.uuid, sizeof(UUID));
    }
    return *this;
}

void* zGuid::operator new(size_t size) noexcept
{
    return ObjectHeap.Get()->AllocBlock(size);
}

void zGuid::operator delete(void* ptr)
{
    if (!ptr)
    {
        return;
    }
    // A block being freed came from operator new, which went through the heap's Get, so the heap
    // must be there by now.
    zHeap* ObjectHeap = zGuid::ObjectHeap.Peek();
    z_assert(0 != ObjectHeap);
    ObjectHeap->Release(ptr);
}

zHeap* zGuid::GetObjectHeap()
{
    return ObjectHeap.Peek();
}

//------------------------------------------------------------------------------
void zGuid::Generate()
{
    uint8_t bytes[16];
    platform::CreateUuid(bytes);
    // The bytes are copied as they come, so on a little-endian machine the text shows the first
    // four in reverse order.
    zMemCopy(&this->uuid, bytes, sizeof(UUID));
}

// Checks only for a non-zero value. The all-zero text passes IsGuidString, yet the GUID made from
// it is not valid.
bool zGuid::IsValid() const
{
    static const UUID nil = {};
    return 0 != std::memcmp(&this->uuid, &nil, sizeof(UUID));
}

// Orders by the numeric fields first and then by the Data4 bytes, which matches the order of the
// text forms. A plain memcmp of the whole struct would differ on little-endian machines.
int zGuid::Compare(const zGuid& rhs) const
{
    const UUID& a = this->uuid;
    const UUID& b = rhs.uuid;
    if (a.Data1 != b.Data1) return (a.Data1 < b.Data1) ? -1 : 1;
    if (a.Data2 != b.Data2) return (a.Data2 < b.Data2) ? -1 : 1;
    if (a.Data3 != b.Data3) return (a.Data3 < b.Data3) ? -1 : 1;
    int bytes = std::memcmp(a.Data4, b.Data4, sizeof(a.Data4));
    return (bytes < 0) ? -1 : ((bytes > 0) ? 1 : 0);
}

//------------------------------------------------------------------------------
zString zGuid::AsString() const
{
    const UUID& u = this->uuid;
    zString str;
    // Writes lower-case digits, whereas the parser takes both cases, so text given in capitals
    // comes back in small letters.
    str.Format("%08x-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x", u.Data1, u.Data2, u.Data3, u.Data4[0],
               u.Data4[1], u.Data4[2], u.Data4[3], u.Data4[4], u.Data4[5], u.Data4[6], u.Data4[7]);
    return str;
}

zGuid zGuid::FromString(const zString& str)
{
    zGuid guid;
    int success = ParseUuid(str, guid.uuid) ? RPC_S_OK : RPC_S_INVALID_STRING_UUID;
    z_assert(RPC_S_OK == success);
    return guid;
}

bool zGuid::IsGuidString(const zString& str)
{
    UUID uuid;
    return ParseUuid(str, uuid);
}

// Hands out a pointer into this object, not a copy: it lasts only as long as the GUID and shows
// later changes to it.
size_t zGuid::AsBinary(const unsigned char*& ptr) const
{
    ptr = reinterpret_cast<const unsigned char*>(&this->uuid);
    return sizeof(UUID);
}
