/*
 * Builds wave files in memory with the sound fixture's helpers, writes them to disk and opens them
 * by path, so the reader meets real files. Accepted files are judged by the format and size they
 * report and by reading their data back in pieces and comparing it with what was put in. Rejected
 * files and calls made in the wrong state end the program, so those checks run as death tests, and
 * the state of the parent process stays as it was.
 */
#include "audio3/zwavfile.h"

#include <gtest/gtest.h>

#include "corvane2/audio3/soundfixture.h"
#include "corvane2/kernel/kernelfixture.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

using namespace soundtest;

namespace
{
class WavFileTest : public kerneltest::KernelTest
{
protected:
    std::string Write(const std::string& bytes)
    {
        // The check below is an EXPECT because a fatal gtest assertion returns without a value and
        // compiles only in void functions.
        const std::string path = testenv::MakeTempDir("wav") + "/sound.wav";
        EXPECT_TRUE(testenv::WriteFile(path, bytes));
        return path;
    }

    // the whole data chunk read in pieces of the given size
    static std::string ReadAll(zWavFile& wav, int piece)
    {
        std::string out;
        std::vector<char> buffer(static_cast<size_t>(piece));
        int n = 0;
        // Only the n bytes a call reports are appended, since the last piece is mostly shorter
        // than the buffer. A result of zero or less ends the loop.
        while ((n = wav.Read(buffer.data(), piece)) > 0)
        {
            out.append(buffer.data(), size_t(n));
        }
        return out;
    }
};
}

TEST_F(WavFileTest, PcmFilesOfEachLayoutGiveTheirFormatAndData)
{
    struct Row
    {
        int channels, rate, bits;
    };
    const Row rows[] = {{1, 22050, 16}, {2, 44100, 16}, {1, 11025, 8}, {2, 8000, 8}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.channels << " channels, " << row.bits << " bits");
        // Fifty sample frames: stereo at 16 bits gives 2 * 16 / 8 * 50 = 200 bytes. Read in
        // sevens, that is 28 full pieces and one of 4, so the short last read is covered too.
        const std::string data = Ramp(row.channels * row.bits / 8 * 50);
        zWavFile wav;
        ASSERT_TRUE(wav.Open(this->Write(Wav(row.channels, row.rate, row.bits, data)).c_str()));
        EXPECT_TRUE(wav.IsOpen());
        const zWaveFormat* f = wav.GetFormat();
        EXPECT_EQ(1, f->formatTag);
        EXPECT_EQ(row.channels, f->channels);
        EXPECT_EQ(uint32_t(row.rate), f->samplesPerSec);
        EXPECT_EQ(row.bits, f->bitsPerSample);
        EXPECT_EQ(row.channels * row.bits / 8, f->blockAlign);
        EXPECT_EQ(0, f->extraSize);
        EXPECT_EQ(int(data.size()), wav.GetSize());
        EXPECT_EQ(data, ReadAll(wav, 7));
        wav.Close();
    }
}

TEST_F(WavFileTest, AReadBeyondTheDataGivesWhatIsLeftAndThenNothing)
{
    zWavFile wav;
    wav.Open(this->Write(Wav(1, 8000, 8, Ramp(10))).c_str());
    char buffer[64];
    // Of ten bytes, six go first and four are left for the request of 64; at the end Read returns
    // 0 rather than failing. buffer[0] then holds the seventh data byte, so the 0 found after
    // Reset shows that reading began again at the first one.
    EXPECT_EQ(6, wav.Read(buffer, 6));
    EXPECT_EQ(4, wav.Read(buffer, 64));
    EXPECT_EQ(0, wav.Read(buffer, 64));
    ASSERT_TRUE(wav.Reset());
    EXPECT_EQ(10, wav.Read(buffer, 64));
    EXPECT_EQ(0, buffer[0]);
}

TEST_F(WavFileTest, OddButValidHeadersAreRead)
{
    const std::string data = Ramp(20, 100);
    struct Row
    {
        const char* what;
        std::string file;
        int extraSize;
    };
    // RIFF chunks start at even offsets, so after the 3-byte and 5-byte chunks a pad byte must be
    // skipped to reach the next header. The non-PCM format is given its length, 21, because it
    // holds zero bytes, at which a string built from a plain literal would end.
    const Row rows[] = {
        {"fmt with the extra-size field", Riff({{"fmt ", PcmFormat(1, 8000, 16, true)}, {"data", data}}), 0},
        {"chunks of odd size before fmt and data",
         Riff({{"JUNK", "abc"}, {"fmt ", PcmFormat(1, 8000, 16)}, {"LIST", "INFOx"}, {"data", data}}), 0},
        {"data before fmt", Riff({{"data", data}, {"fmt ", PcmFormat(1, 8000, 16)}}), 0},
        {"a RIFF size beyond the file", Riff({{"fmt ", PcmFormat(1, 8000, 16)}, {"data", data}}, 100000), 0},
        {"a non-PCM format with its own bytes",
         Riff({{"fmt ", std::string("\x03\x00\x01\x00\x40\x1f\x00\x00\x00\x7d\x00\x00\x04\x00\x20\x00\x03\x00xyz", 21)},
               {"data", data}}),
         3},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        zWavFile wav;
        ASSERT_TRUE(wav.Open(this->Write(row.file).c_str()));
        EXPECT_EQ(row.extraSize, wav.GetFormat()->extraSize);
        if (row.extraSize)
        {
            EXPECT_EQ(std::string("xyz"), std::string(reinterpret_cast<const char*>(wav.GetFormatExtra()), 3));
        }
        EXPECT_EQ(data, ReadAll(wav, 64));
        wav.Close();
    }
}

TEST_F(WavFileTest, ADataChunkCutShortByTheEndOfTheFileIsReadAsFarAsItGoes)
{
    // The data chunk claims 1000 bytes but 100 follow. GetSize has to report what is there,
    // otherwise a caller would wait for 900 bytes that never come.
    std::string file = Riff({{"fmt ", PcmFormat(1, 8000, 8)}, {"data", Ramp(100), 1000}});
    zWavFile wav;
    ASSERT_TRUE(wav.Open(this->Write(file).c_str()));
    EXPECT_EQ(100, wav.GetSize());
    EXPECT_EQ(Ramp(100), ReadAll(wav, 33));
    wav.Close();
    // and the same file losing its last bytes
    zWavFile cut;
    // The data chunk is last in the file, so dropping 30 bytes takes them all from the sound: 100
    // - 30 = 70, read as 64 and 6.
    ASSERT_TRUE(cut.Open(this->Write(file.substr(0, file.size() - 30)).c_str()));
    EXPECT_EQ(70, cut.GetSize());
    EXPECT_EQ(Ramp(70), ReadAll(cut, 64));
}

TEST_F(WavFileTest, FilesThatAreNoWaveFilesStopTheProgram)
{
    const std::string good = Wav(1, 8000, 16, Ramp(40));
    struct Row
    {
        const char* what;
        std::string file;
    };
    // The edits rely on fixed RIFF offsets: the tag fills bytes 0 to 3 and the form type bytes 8
    // to 11. Ten bytes end inside the 12-byte file header.
    const Row rows[] = {
        {"a fmt chunk shorter than 16 bytes", Riff({{"fmt ", PcmFormat(1, 8000, 16).substr(0, 14)}, {"data", Ramp(4)}})},
        {"no RIFF", "RIFX" + good.substr(4)},
        {"no WAVE form", good.substr(0, 8) + "AVI " + good.substr(12)},
        {"no data chunk", Riff({{"fmt ", PcmFormat(1, 8000, 16)}})},
        {"no fmt chunk", Riff({{"data", Ramp(4)}})},
        {"cut inside the header", good.substr(0, 10)},
        {"cut inside the fmt chunk", good.substr(0, 30)},
        {"a non-PCM format whose own bytes run past its chunk",
         Riff({{"fmt ", std::string("\x03\x00\x01\x00\x40\x1f\x00\x00\x00\x7d\x00\x00\x04\x00\x20\x00\x09\x00xyz", 21)},
               {"data", Ramp(4)}})},
        {"an empty file", ""},
    };
    int n = 0;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        // a name that a death test's child, which runs this test alone, makes the same
        const std::string path = testenv::Root() + "/notwav_" + std::to_string(++n) + ".wav";
        ASSERT_TRUE(testenv::WriteFile(path, row.file));
        // The reader is created inside the statement, so it lives only in the child process. The
        // path is escaped because its dots would match any character in the pattern.
        EXPECT_ENGINE_DEATH(
            {
                zWavFile wav;
                wav.Open(path.c_str());
            },
            "zWavFile::Open\\(\\): not a wav file \\(" + testenv::EscapeRegex(path) + "\\)!");
    }
    EXPECT_ENGINE_DEATH(
        {
            zWavFile wav;
            wav.Open("/nonexistent/x.wav");
        },
        "zWavFile::Open\\(\\): failed to open file '/nonexistent/x.wav'!");
}

TEST_F(WavFileTest, TheReaderIsUsedOnlyWhileOpen)
{
    zWavFile wav;
    char buffer[4];
    EXPECT_ENGINE_DEATH(wav.Read(buffer, 4), testenv::EscapeRegex("this->IsOpen()"));
    wav.Open(this->Write(Wav(1, 8000, 8, Ramp(4))).c_str());
    EXPECT_ENGINE_DEATH(wav.Read(buffer, 0), testenv::EscapeRegex("bytesToRead > 0"));
    // The name need not exist: the open state is checked before the file is looked for, or the
    // message would be the one for a missing file.
    EXPECT_ENGINE_DEATH(wav.Open("x.wav"), testenv::EscapeRegex("!this->IsOpen()"));
}

TEST(AudioFileBase, AReaderWithoutAFormatStopsWhenAskedForOne)
{
    zAudioFile file;
    EXPECT_ENGINE_DEATH(file.GetFormat(), "zAudioFile::GetFormat\\(\\): not implemented!");
}
