/*
 * Runs the bank validators on bytes from the bank writer, first intact and then damaged. Intact
 * banks must pass and have their contents described in an info structure; truncated or altered
 * ones must be refused. Small builders supply the same banks to all tests, so expected counts,
 * names and byte offsets depend on them. A sound bank is checked against a category count passed
 * in by the caller, and a wave bank against a file size that may exceed the bytes at hand.
 */
#include "platform/audio/xactbankcheck.h"

#include <gtest/gtest.h>

#include "xactbank/xactbankwriter.h"

namespace
{
// The two waves differ in rate, channels and sample width, so a mix-up between their entries shows
// in the described values.
xactbank::WaveBank MakeWaveBank(bool streaming)
{
    xactbank::WaveBank bank;
    bank.name = streaming ? "Streamed" : "InMemory";
    bank.streaming = streaming;
    bank.waves.push_back(xactbank::MakeTone("a", {440.0}, 0.05, 22050, 1, 16));
    bank.waves.push_back(xactbank::MakeTone("b", {660.0}, 0.02, 11025, 2, 8));
    return bank;
}

// The categories 3, 5 and 4 make this bank valid only with at least six categories. Wave bank
// numbers index waveBankNames, so "loop" uses wave 1 of Streamed.
xactbank::SoundBank MakeSoundBank()
{
    xactbank::SoundBank bank;
    bank.name = "Sounds";
    bank.waveBankNames = {"InMemory", "Streamed"};
    xactbank::Cue once{"once", 3, 0, 0, 0, false};
    xactbank::Cue loop{"loop", 5, 1, 1, 255, false};
    xactbank::Cue plain{"plain", 4, 0, 1, 0, true};
    bank.cues = {once, loop, plain};
    return bank;
}

// Overwrites four bytes in little-endian order without growing the vector; at + 4 must not exceed
// its size.
void PutU32(std::vector<uint8_t>& b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; i++)
    {
        b[at + size_t(i)] = uint8_t(v >> (8 * i));
    }
}
}

TEST(XactBankCheck, BanksOfTheWriterPassAndDescribeTheirContents)
{
    const std::vector<uint8_t> gs = xactbank::WriteGlobalSettings();
    platform::XactGlobalSettingsInfo gsInfo;
    std::string why;
    ASSERT_TRUE(platform::CheckXactGlobalSettings(gs.data(), gs.size(), gsInfo, why)) << why;
    EXPECT_EQ(6, gsInfo.numCategories);
    EXPECT_TRUE(gsInfo.hasSpeedOfSound);
    EXPECT_EQ("Ambient", gsInfo.categoryNames[5]);
    EXPECT_EQ(420u, gs.size());

    const std::vector<uint8_t> wb = xactbank::WriteWaveBank(MakeWaveBank(false));
    platform::XactWaveBankInfo wbInfo;
    // The first size is how many bytes are present, the second how long the whole file is; for an
    // in-memory bank they are the same.
    ASSERT_TRUE(platform::CheckXactWaveBank(wb.data(), wb.size(), wb.size(), wbInfo, why)) << why;
    EXPECT_EQ("InMemory", wbInfo.name);
    EXPECT_FALSE(wbInfo.streaming);
    ASSERT_EQ(2u, wbInfo.waves.size());
    // 0.05 s at 22050 Hz is 1102.5 frames, which the writer rounds up to 1103.
    EXPECT_EQ(1103u, wbInfo.waves[0].frames);
    EXPECT_EQ(22050u, wbInfo.waves[0].sampleRate);
    EXPECT_EQ(2u, wbInfo.waves[1].channels);

    const std::vector<uint8_t> sb = xactbank::WriteSoundBank(MakeSoundBank());
    platform::XactSoundBankInfo sbInfo;
    ASSERT_TRUE(platform::CheckXactSoundBank(sb.data(), sb.size(), 6, sbInfo, why)) << why;
    ASSERT_EQ(3u, sbInfo.cues.size());
    EXPECT_EQ("loop", sbInfo.cues[1].name);
    EXPECT_EQ(255, sbInfo.cues[1].loopCount);
    EXPECT_EQ(1, sbInfo.cues[1].waves[0].waveBank);
    EXPECT_EQ(1, sbInfo.cues[2].waves[0].waveIndex);
    EXPECT_EQ(0, sbInfo.cues[2].loopCount);
    EXPECT_EQ("Streamed", sbInfo.waveBankNames[1]);
}

TEST(XactBankCheck, AStreamedBankIsCheckedFromItsHeaderPartAndItsFileSize)
{
    const std::vector<uint8_t> wb = xactbank::WriteWaveBank(MakeWaveBank(true));
    platform::XactWaveBankInfo info;
    std::string why;
    ASSERT_TRUE(platform::CheckXactWaveBank(wb.data(), wb.size(), wb.size(), info, why)) << why;
    EXPECT_TRUE(info.streaming);
    EXPECT_EQ(2048u, info.headerBytes);
    // Only the first 2048 bytes are offered here, but with the full file size, so the waves can be
    // checked against the file without being in memory.
    EXPECT_TRUE(platform::CheckXactWaveBank(wb.data(), info.headerBytes, wb.size(), info, why)) << why;
    // the same header over a file that lost its last wave
    EXPECT_FALSE(platform::CheckXactWaveBank(wb.data(), 2048, wb.size() - 1, info, why));
}

// Every prefix of a valid bank is a truncated file: none may pass, and none may read past its end
// (the address sanitiser and valgrind runs would catch that).
TEST(XactBankCheck, EveryTruncationOfEveryKindOfBankIsRefused)
{
    const std::vector<uint8_t> gs = xactbank::WriteGlobalSettings();
    const std::vector<uint8_t> wb = xactbank::WriteWaveBank(MakeWaveBank(false));
    const std::vector<uint8_t> sb = xactbank::WriteSoundBank(MakeSoundBank());
    std::string why;
    for (size_t n = 0; n < gs.size(); n++)
    {
        // Each prefix gets a vector of exactly its own length, so that a read past the end leaves
        // the allocation. At n = 0 the data pointer may be null, so the size has to be checked
        // before any byte is read.
        std::vector<uint8_t> part(gs.begin(), gs.begin() + long(n));
        platform::XactGlobalSettingsInfo info;
        EXPECT_FALSE(platform::CheckXactGlobalSettings(part.data(), part.size(), info, why)) << n;
    }
    for (size_t n = 0; n < wb.size(); n++)
    {
        std::vector<uint8_t> part(wb.begin(), wb.begin() + long(n));
        platform::XactWaveBankInfo info;
        EXPECT_FALSE(platform::CheckXactWaveBank(part.data(), part.size(), part.size(), info, why)) << n;
    }
    for (size_t n = 0; n < sb.size(); n++)
    {
        std::vector<uint8_t> part(sb.begin(), sb.begin() + long(n));
        platform::XactSoundBankInfo info;
        EXPECT_FALSE(platform::CheckXactSoundBank(part.data(), part.size(), 6, info, why)) << n;
    }
}

TEST(XactBankCheck, DamagedFieldsThatWouldMisleadTheEngineAreRefused)
{
    std::string why;
    struct Row
    {
        const char* what;
        int kind;       // 0 global settings, 1 wave bank, 2 sound bank
        size_t offset;  // where the damage goes
        uint32_t value;
        int width;      // bytes written
    };
    // Each row breaks one field of a valid bank. The offsets are fixed numbers tied to the layout
    // the writer produces for the builders above, so a change to names, waves or cues there can
    // move them. Sums show base and field: 77 + 10 + 6 is the parent field of category 1, which
    // makes the value 1 a reference to itself. Many values sit just past a limit: the sounds begin
    // at 266 and the row says 267, and wave bank 2 is one beyond the two names.
    const Row rows[] = {
        {"global settings magic", 0, 0, 'x', 1},
        {"global settings tool version", 0, 6, 41, 2},
        {"category parent pointing at itself", 0, 77 + 10 + 6, 1, 2},
        {"category parent out of range", 0, 77 + 10 + 6, 40, 2},
        {"an RPC count", 0, 19 + 8, 1, 2},
        {"the variables offset", 0, 33 + 4, 138, 4},
        {"wave bank content version", 1, 4, 47, 4},
        {"wave bank metadata element size", 1, 52 + 72, 20, 4},
        {"compact wave bank flag", 1, 52, 0x00020000, 4},
        {"wave bank without a name", 1, 60, 0, 1},
        {"first wave's duration beyond its data", 1, 148, 0xFFFFFFF0u, 4},
        {"first wave's play offset beyond the data", 1, 148 + 8, 0x00100000, 4},
        {"first wave's loop beyond its frames", 1, 148 + 16, 5000, 4},
        {"ADPCM format tag", 1, 148 + 4, 0x81158886u, 4},
        {"sound bank tool version", 2, 6, 42, 2},
        {"a complex cue", 2, 21, 1, 2},
        {"the sounds offset", 2, 70, 267, 4},
        {"first sound's category beyond the settings", 2, 266 + 1, 6, 2},
        {"first sound with RPC data", 2, 266, 0x03, 1},
        {"first sound's event list offset", 2, 266 + 11, 999, 4},
        {"first event's type", 2, 266 + 20, 2, 1},
        {"first event's wave bank index", 2, 266 + 30, 2, 1},
        {"first cue without the direct-sound flag", 2, 266 + 36 + 36 + 12, 0x00, 1},
        {"first cue's sound offset", 2, 266 + 36 + 36 + 12 + 1, 300, 4},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        // The bank is written afresh for each row, so earlier damage cannot be the cause of a
        // later refusal.
        std::vector<uint8_t> bytes = (0 == row.kind)   ? xactbank::WriteGlobalSettings()
                                     : (1 == row.kind) ? xactbank::WriteWaveBank(MakeWaveBank(false))
                                                       : xactbank::WriteSoundBank(MakeSoundBank());
        if (4 == row.width)
        {
            PutU32(bytes, row.offset, row.value);
        }
        else
        {
            // Writes just the low bytes of the value, low byte first, so the fields next to a one-
            // or two-byte field stay intact.
            for (int i = 0; i < row.width; i++)
            {
                bytes[row.offset + size_t(i)] = uint8_t(row.value >> (8 * i));
            }
        }
        // Starts as true so that a row passes only if a checker really returned false.
        bool ok = true;
        if (0 == row.kind)
        {
            platform::XactGlobalSettingsInfo info;
            ok = platform::CheckXactGlobalSettings(bytes.data(), bytes.size(), info, why);
        }
        else if (1 == row.kind)
        {
            platform::XactWaveBankInfo info;
            ok = platform::CheckXactWaveBank(bytes.data(), bytes.size(), bytes.size(), info, why);
        }
        else
        {
            platform::XactSoundBankInfo info;
            ok = platform::CheckXactSoundBank(bytes.data(), bytes.size(), 6, info, why);
        }
        EXPECT_FALSE(ok);
    }
}

TEST(XactBankCheck, SoundCategoriesAreCheckedAgainstTheEnginesCategoryCount)
{
    const std::vector<uint8_t> sb = xactbank::WriteSoundBank(MakeSoundBank());
    platform::XactSoundBankInfo info;
    std::string why;
    // without global settings the engine has only Global, Default and Music
    EXPECT_FALSE(platform::CheckXactSoundBank(sb.data(), sb.size(), 3, info, why));
    EXPECT_TRUE(platform::CheckXactSoundBank(sb.data(), sb.size(), 6, info, why)) << why;
}
