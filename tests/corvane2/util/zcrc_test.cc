/*
 * Pins the 32-bit checksum that zCrc computes, first over memory buffers and then over whole
 * files. The Crc helper makes a new object for each buffer, so only the lookup table, shared by
 * all objects, outlives a call. The file tests write their input into a temp folder and compare
 * ChecksumFile with the buffer result or a known value, so both paths have to agree.
 */
#include "util/zcrc.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>

#include "support/testenv.h"

namespace
{
uint32_t Crc(const std::string& bytes)
{
    zCrc crc;
    return crc.Checksum(reinterpret_cast<const unsigned char*>(bytes.data()),
                        static_cast<uint32_t>(bytes.size()));
}
}

TEST(zCrcTest, KnownBuffersGiveTheirChecksums)
{
    struct Row
    {
        std::string bytes;
        uint32_t crc;
    };
    // From a start value of 0, one byte gives its table entry unchanged, so the one-byte rows read
    // the table directly. If 0xff were sign-extended it would index entry -1 instead of 255.
    const Row rows[] = {
        {"", 0u},
        {"a", 0xA864DB20u},
        {"abc", 0x2C17398Cu},
        {std::string(1, '\x01'), 0x04C11DB7u},  // table entry 1: the polynomial
        {std::string(1, '\xff'), 0xB1F740B4u},  // table entry 255: bytes enter unsigned
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE("bytes: '" + row.bytes + "'");
        EXPECT_EQ(row.crc, Crc(row.bytes));
    }
}

TEST(zCrcTest, LeadingZeroBytesDoNotChangeTheChecksum)
{
    // Table entry 0 is 0, so zero bytes leave a checksum of 0 where it is, however many come
    // first.
    EXPECT_EQ(0u, Crc(std::string(1000, '\0')));
    EXPECT_EQ(Crc("abc"), Crc(std::string(7, '\0') + "abc"));
    // trailing zeros do change it
    EXPECT_NE(Crc("abc"), Crc(std::string("abc") + std::string(1, '\0')));
}

TEST(zCrcTest, ASingleChangedBitChangesTheChecksum)
{
    std::string data(4096, 'x');
    const uint32_t before = Crc(data);
    // Flips the lowest bit of one 'x', 0x78 to 0x79. A CRC detects every single-bit change, so the
    // inequality is not left to chance.
    data[2000] ^= 0x01;
    EXPECT_NE(before, Crc(data));
}

TEST(zCrcTest, TheTableIsBuiltByTheFirstObjectAndKeptForAll)
{
    zCrc first;
    // The table is static and may exist already from an earlier test in the same process, so this
    // holds only that it is there once an object is.
    EXPECT_TRUE(zCrc::IsTableBuilt());
    const unsigned char one = 1;
    const uint32_t entry1 = first.Checksum(&one, 1);
    for (int i = 0; i < 100; i++)
    {
        zCrc another;
        ASSERT_EQ(entry1, another.Checksum(&one, 1));
    }
}

TEST(zCrcTest, ObjectsMadeOnSeveralThreadsAtOnceAgree)
{
    // Sized before the threads start and not resized while they run, so each thread writes its own
    // element without a lock.
    std::vector<uint32_t> results(8, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; t++)
    {
        // t is captured by value because the loop goes on changing it while the threads run.
        threads.emplace_back([&results, t] { results[t] = Crc("abc"); });
    }
    for (std::thread& th : threads)
    {
        // Joining comes before the results are read, and a std::thread destroyed while still
        // joinable would end the program.
        th.join();
    }
    for (uint32_t r : results)
    {
        EXPECT_EQ(0x2C17398Cu, r);
    }
}

TEST(zCrcTest, AWholeFileHasTheChecksumOfItsBytes)
{
    const std::string dir = testenv::MakeTempDir("crc");
    std::string bytes;
    // 131 is odd, so the low byte runs through all 256 values before the pattern repeats.
    for (int i = 0; i < 70000; i++)
    {
        bytes.push_back(static_cast<char>((i * 131) & 0xff));
    }
    ASSERT_TRUE(testenv::WriteFile(dir + "/data.bin", bytes));
    ASSERT_TRUE(testenv::WriteFile(dir + "/zeros.bin", std::string(5, '\0') + "abc"));
    ASSERT_TRUE(testenv::WriteFile(dir + "/empty.bin", ""));

    uint32_t checksum = 1;
    EXPECT_TRUE(zCrc::ChecksumFile((dir + "/data.bin").c_str(), checksum));
    EXPECT_EQ(Crc(bytes), checksum);
    EXPECT_TRUE(zCrc::ChecksumFile((dir + "/zeros.bin").c_str(), checksum));
    EXPECT_EQ(0x2C17398Cu, checksum) << "leading zero bytes keep the checksum of the rest";
    // The expected result is 0, so the variable is set to 1 first to show that the call stores it.
    checksum = 1;
    EXPECT_TRUE(zCrc::ChecksumFile((dir + "/empty.bin").c_str(), checksum));
    EXPECT_EQ(0u, checksum);
}

TEST(zCrcTest, AFileThatCannotBeOpenedGivesFalseAndZero)
{
    const std::string dir = testenv::MakeTempDir("crc-missing");
    // A nonzero start value shows that a failed call writes 0 and does not leave the caller's old
    // value.
    uint32_t checksum = 12345;
    EXPECT_FALSE(zCrc::ChecksumFile((dir + "/missing.bin").c_str(), checksum));
    EXPECT_EQ(0u, checksum);
    // a folder opens on Linux but cannot be read as a file
    checksum = 12345;
    EXPECT_FALSE(zCrc::ChecksumFile(dir.c_str(), checksum));
    EXPECT_EQ(0u, checksum);
}

TEST(zCrcTest, AFileBeyondThe32BitCountOrAPipeGetsNoChecksum)
{
    const std::string dir = testenv::MakeTempDir("crc-large");
    // sparse: nothing is written, and nothing may be read
    const std::string large = dir + "/large.bin";
    ASSERT_TRUE(testenv::WriteFile(large, "x"));
    // 5 GiB is 5368709120 bytes, more than the 4294967295 a uint32_t can count. The ull suffix
    // matters, as 5 << 30 does not fit a 32-bit int.
    std::filesystem::resize_file(large, (5ull << 30));
    uint32_t checksum = 12345;
    EXPECT_FALSE(zCrc::ChecksumFile(large.c_str(), checksum));
    EXPECT_EQ(0u, checksum);
    // a pipe has no size, and opening it would wait for a writer
    const std::string fifo = dir + "/pipe";
    ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
    checksum = 12345;
    EXPECT_FALSE(zCrc::ChecksumFile(fifo.c_str(), checksum));
    EXPECT_EQ(0u, checksum);
}
