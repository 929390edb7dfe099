#include "platform/sys/uuidgen.h"

#include <cstring>
#include <set>
#include <string>

#include <gtest/gtest.h>

TEST(UuidGenTest, ANewUuidIsARandomVersionFourUuidInTheGuidLayout)
{
    uint8_t bytes[16];
    platform::CreateUuid(bytes);
    // Data3 is little-endian: its top nibble, the version, is in byte 7
    EXPECT_EQ(0x40, bytes[7] & 0xF0);
    // the variant bits 10 lead Data4
    EXPECT_EQ(0x80, bytes[8] & 0xC0);
}

TEST(UuidGenTest, NewUuidsDiffer)
{
    std::set<std::string> seen;
    for (int i = 0; i < 1000; i++)
    {
        uint8_t bytes[16];
        platform::CreateUuid(bytes);
        seen.insert(std::string(reinterpret_cast<const char*>(bytes), 16));
    }
    EXPECT_EQ(1000u, seen.size());
}
