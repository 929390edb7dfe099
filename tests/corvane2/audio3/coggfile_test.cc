/*
 * Checks an Ogg Vorbis reader against streams that OggTone encodes in memory and Write puts into a
 * temporary directory. A test opens a COggFile on such a path, with the log caught by
 * CaptureOutput, and then pulls 16-bit PCM out of it with Read. ReadAll repeats Read up to the
 * first 0 and keeps the size of every call, so the tests can judge how a stream ends as well as
 * what it holds. The later tests feed the reader foreign, cut and damaged bytes, and one reader
 * that was never opened.
 */
#include "audio3/coggfile.h"

#include <cstring>

#include <gtest/gtest.h>

#include "corvane2/audio3/soundfixture.h"
#include "corvane2/kernel/kernelfixture.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

using namespace soundtest;

namespace
{
class OggFileTest : public kerneltest::KernelTest
{
protected:
    std::string Write(const std::string& bytes, const char* name = "sound.ogg")
    {
        const std::string path = testenv::MakeTempDir("ogg") + "/" + name;
        EXPECT_TRUE(testenv::WriteFile(path, bytes));
        return path;
    }

    // reads in pieces until a read returns 0; the bytes and the sizes of the reads
    static std::string ReadAll(COggFile& ogg, int piece, std::vector<int>& sizes)
    {
        std::string out;
        std::vector<char> buffer(static_cast<size_t>(piece));
        // The bound turns a reader that never returns 0 into a failed check on sizes.back()
        // instead of a test that hangs.
        for (int guard = 0; guard < 100000; guard++)
        {
            const int n = ogg.Read(buffer.data(), piece);
            // The size is stored before the test for 0, so a finished stream leaves 0 as the last
            // entry.
            sizes.push_back(n);
            if (0 == n)
            {
                break;
            }
            out.append(buffer.data(), size_t(n));
        }
        return out;
    }
};
}

TEST_F(OggFileTest, OpenReadsTheHeadersAndGivesA16BitFormat)
{
    COggFile ogg;
    // A failed ASSERT_TRUE returns from the lambda alone; the lines after CaptureOutput still run.
    std::string log = kerneltest::CaptureOutput(
        [&] { ASSERT_TRUE(ogg.Open(this->Write(OggTone(2, 22050, 4000)).c_str())); });
    EXPECT_NE(std::string::npos, log.find("COggFile::Open:TITLE=test tone\n"));
    EXPECT_NE(std::string::npos, log.find("COggFile::Open:\nBitstream is 2 channel, 22050Hz\n"));
    EXPECT_NE(std::string::npos, log.find("COggFile::Open:Encoded by: "));
    const zWaveFormat* f = ogg.GetFormat();
    EXPECT_EQ(1, f->formatTag);
    EXPECT_EQ(2, f->channels);
    EXPECT_EQ(22050u, f->samplesPerSec);
    EXPECT_EQ(16, f->bitsPerSample);
    // Two channels of 2 bytes make a 4-byte frame, and 22050 frames of 4 bytes make the 88200
    // bytes per second below.
    EXPECT_EQ(4, f->blockAlign);
    EXPECT_EQ(88200u, f->avgBytesPerSec);
    EXPECT_EQ(0, ogg.GetSize());
}

TEST_F(OggFileTest, TheStreamEndsWithAFullReadThenOneSilentBufferThenNothing)
{
    COggFile ogg;
    kerneltest::CaptureOutput([&] { ASSERT_TRUE(ogg.Open(this->Write(OggTone(1, 8000, 3000)).c_str())); });
    std::vector<int> sizes;
    const std::string pcm = ReadAll(ogg, 1000, sizes);
    // The least possible run is one read of sound, one of silence and the closing 0.
    ASSERT_GE(sizes.size(), 3u);
    EXPECT_EQ(0, sizes.back());
    for (size_t i = 0; i + 1 < sizes.size(); i++)
    {
        EXPECT_EQ(1000, sizes[i]) << i;
    }
    EXPECT_TRUE(ogg.IsEof());
    // the decoded samples cover the tone, and the last full buffer is silence
    EXPECT_GE(pcm.size(), 3000u * 2);
    // Every read before the closing 0 gave 1000 bytes, so the last 1000 bytes are exactly the last
    // such read.
    const std::string last = pcm.substr(pcm.size() - 1000);
    EXPECT_EQ(std::string(1000, '\0'), last);
    int16_t peak = 0;
    for (size_t i = 0; i + 1 < pcm.size(); i += 2)
    {
        int16_t s;
        memcpy(&s, pcm.data() + i, 2);
        peak = std::max<int16_t>(peak, s);
    }
    // OggTone uses an amplitude of 0.5, about 16383 of 32767. Vorbis is lossy, hence the wide
    // tolerance.
    EXPECT_NEAR(16383, peak, 2000);
}

TEST_F(OggFileTest, AStereoReadOfTenBytesGivesTwoWholeFramesAndZeroFill)
{
    COggFile ogg;
    kerneltest::CaptureOutput([&] { ASSERT_TRUE(ogg.Open(this->Write(OggTone(2, 8000, 2000, 100.0)).c_str())); });
    // skip the silent start of the stream
    char skip[400];
    ogg.Read(skip, sizeof(skip));
    char buffer[10];
    // The 0x55 pattern makes the zero fill visible: bytes that Read leaves alone would not compare
    // equal to 0.
    memset(buffer, 0x55, sizeof(buffer));
    // A stereo frame takes 4 bytes, so 10 bytes hold two frames. Read reports those 8 bytes and
    // clears the other 2.
    EXPECT_EQ(8, ogg.Read(buffer, 10));
    EXPECT_EQ(0, buffer[8]);
    EXPECT_EQ(0, buffer[9]);
    EXPECT_NE(0, memcmp(buffer, "\0\0\0\0\0\0\0\0", 8));
}

TEST_F(OggFileTest, ResetDecodesFromTheFirstSampleAgain)
{
    COggFile ogg;
    kerneltest::CaptureOutput([&] { ASSERT_TRUE(ogg.Open(this->Write(OggTone(1, 8000, 4000)).c_str())); });
    std::vector<char> first(2000), again(2000);
    ogg.Read(first.data(), 2000);
    // This moves the stream on and leaves later samples in the buffer. Both reads stay inside the
    // tone, which is 4000 frames or 8000 bytes long.
    ogg.Read(again.data(), 2000);
    kerneltest::CaptureOutput([&] { ASSERT_TRUE(ogg.Reset()); });
    ogg.Read(again.data(), 2000);
    EXPECT_EQ(first, again);
}

TEST_F(OggFileTest, FilesWithBadHeadersAreLoggedAndRefused)
{
    // The first Ogg page is 58 bytes: 27 of page header, 1 segment entry and the 30-byte
    // identification packet. A cut at 80 therefore keeps the first Vorbis header whole and breaks
    // off in the next page.
    const std::string good = OggTone(1, 8000, 2000);
    struct Row
    {
        const char* what;
        std::string file;
        // Looked up as a substring of the log, so a row need not list every line that Open writes.
        const char* message;
    };
    const Row rows[] = {
        {"a short file that is no Ogg stream", "just some text",
         "COggFile::Open:Done.\nCOggFile::Open:Input does not appear to be an Ogg bitstream.\n"},
        {"a long file that is no Ogg stream", std::string(10000, 'x'),
         "COggFile::Open:Input does not appear to be an Ogg bitstream.\n"},
        {"an empty file", "", "COggFile::Open:Input does not appear to be an Ogg bitstream.\n"},
        {"cut inside the second header", good.substr(0, 80),
         "COggFile::Open:End of file before finding all Vorbis headers!\n"},
        {"a wave file", Wav(1, 8000, 16, Ramp(100)), "COggFile::Open:Input does not appear to be an Ogg bitstream.\n"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        COggFile ogg;
        // Starts as true, so that a false afterwards must come from Open.
        bool opened = true;
        const std::string log = kerneltest::CaptureOutput([&] { opened = ogg.Open(this->Write(row.file).c_str()); });
        EXPECT_FALSE(opened);
        EXPECT_NE(std::string::npos, log.find(row.message)) << log;
        // a refused reader gives nothing and closes cleanly
        char buffer[16];
        EXPECT_EQ(0, ogg.Read(buffer, 16));
    }
    COggFile missing;
    EXPECT_FALSE(missing.Open("/nonexistent/x.ogg"));
}

// A file cut or damaged anywhere is read to its end without a crash or a read past its bytes.
TEST_F(OggFileTest, CutAndDamagedStreamsAreDecodedAsFarAsTheyGo)
{
    const std::string good = OggTone(2, 11025, 6000);
    std::vector<std::string> files;
    for (size_t cut = 200; cut < good.size(); cut += good.size() / 9)
    {
        files.push_back(good.substr(0, cut));
    }
    for (size_t at = 150; at < good.size(); at += good.size() / 7)
    {
        std::string damaged = good;
        // The second condition keeps the 40-byte patch inside the string when it starts near the
        // end.
        for (size_t i = at; i < at + 40 && i < damaged.size(); i++)
        {
            damaged[i] = char(damaged[i] ^ 0x5A);
        }
        files.push_back(damaged);
    }
    for (size_t i = 0; i < files.size(); i++)
    {
        SCOPED_TRACE(i);
        COggFile ogg;
        bool opened = false;
        kerneltest::CaptureOutput([&] {
            opened = ogg.Open(this->Write(files[i]).c_str());
            // Damage may also make Open refuse the file; then there is nothing to read and the
            // case passes.
            if (opened)
            {
                std::vector<int> sizes;
                const std::string pcm = ReadAll(ogg, 4096, sizes);
                EXPECT_EQ(0, sizes.back());
                // The limit is 6000 frames of tone, 8192 frames of slack and one 4096-byte silent
                // buffer, at 4 bytes a frame: 60864 bytes in all.
                EXPECT_LE(pcm.size(), 4u * 6000 + 4u * 8192 + 4096u);
            }
        });
    }
}

TEST_F(OggFileTest, AReaderThatWasNeverOpenedIsDestroyedQuietly)
{
    COggFile* ogg = new COggFile;
    delete ogg;
    COggFile unopened;
    char buffer[4];
    // Unlike a reader whose Open was refused, which returns 0 from Read, one that was never opened
    // fails an assertion.
    EXPECT_ENGINE_DEATH(unopened.Read(buffer, 4), testenv::EscapeRegex("0 != this->file"));
}
