#pragma once
//------------------------------------------------------------------------------
//  zGuid: a 16-byte universally unique identifier in the Windows GUID layout,
//  as the world database stores GUID columns (16-byte blobs) and the story's
//  script tables key their blocks.
//
//  Layout: Data1 (32-bit), Data2 and Data3 (16-bit), each little-endian, then
//  the 8 bytes of Data4. The text form has 36 characters: lower-case hex in
//  groups of 8-4-4-4-12 joined by hyphens, no braces. The all-zero value is
//  the nil UUID, which is not valid. Ordering compares Data1, Data2, Data3 as
//  numbers, then Data4 bytewise.
//
//  GUID objects made with new live on the guid-object heap (made on first use).
//------------------------------------------------------------------------------
#include <bit>
#include <cstddef>
#include <cstdint>

#include "kernel/zheap.h"
#include "util/zstring.h"

class zGuid
{
public:
    // the 16 bytes, field by field
    struct UUID
    {
        uint32_t Data1;
        uint16_t Data2;
        uint16_t Data3;
        uint8_t Data4[8];
    };

    //--- construction ---------------------------------------------------------
    // the nil UUID
    zGuid();
    // a copy of the 16 bytes at ptr; size must be 16
    zGuid(const void* ptr, size_t size);
    zGuid(const zGuid& rhs) = default;
    zGuid& operator=(const zGuid& rhs);

    // GUID objects made with new live on the guid-object heap
    static void* operator new(size_t size) noexcept;
    static void operator delete(void* ptr);

    //--- value ----------------------------------------------------------------
    // becomes a new random UUID
    void Generate();
    // true unless nil
    bool IsValid() const;
    bool operator==(const zGuid& rhs) const;
    bool operator!=(const zGuid& rhs) const;
    bool operator<(const zGuid& rhs) const;
    bool operator>(const zGuid& rhs) const;

    //--- text and bytes -------------------------------------------------------
    // the 36-character text form
    zString AsString() const;
    // parses the 36-character text form (hex digits in either case); other text is fatal
    static zGuid FromString(const zString& str);
    // true when FromString takes the text, so that text from outside can be checked first
    static bool IsGuidString(const zString& str);
    // points ptr at the 16 bytes (valid as long as this value) and returns 16
    size_t AsBinary(const unsigned char*& ptr) const;

    //--- storage diagnosis ----------------------------------------------------
    // the heap of GUID objects (null until first used)
    static zHeap* GetObjectHeap();

private:
    // -1, 0 or 1, field by field
    int Compare(const zGuid& rhs) const;

    static zLazyHeap ObjectHeap;   // zGuid objects made with new

    UUID uuid;
};

// the fields in memory are the Windows byte layout only on little-endian machines
static_assert(std::endian::native == std::endian::little, "zGuid keeps the fields in native order");
static_assert(sizeof(zGuid::UUID) == 16, "a GUID is 16 bytes");

//------------------------------------------------------------------------------
inline bool zGuid::operator==(const zGuid& rhs) const
{
    return 0 == this->Compare(rhs);
}

inline bool zGuid::operator!=(const zGuid& rhs) const
{
    return 0 != this->Compare(rhs);
}

inline bool zGuid::operator<(const zGuid& rhs) const
{
    return -1 == this->Compare(rhs);
}

inline bool zGuid::operator>(const zGuid& rhs) const
{
    return 1 == this->Compare(rhs);
}
