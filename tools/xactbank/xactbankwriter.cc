/*
 * Builds XACT global settings, wave banks and sound banks as little-endian bytes, and writes the
 * set that a text description names. BuildFromDescription reads the whole description first,
 * making each wave with MakeTone and turning names into indices, and starts writing files once
 * every line has passed. Each bank writer reserves its offset table near the front, notes where
 * each section starts as it appends it, and patches the table at the end. Categories, waves and
 * wave banks are referred to by position, so the order of the lists is part of the output.
 */
#include "xactbank/xactbankwriter.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iomanip>
#include <sstream>

namespace xactbank
{
// A cue stores its category as a position in this list, and WriteGlobalSettings makes entry 0 the
// parent of the others, so Global has to stay first.
const char* const CategoryNames[6] = {"Global", "Default", "Music", "Effect", "Speech", "Ambient"};

namespace
{
const uint16_t ContentVersion = 46;
const uint8_t UnityVolume = 180;
// Stands in an offset table for a section the bank does not have.
const uint32_t None = 0xFFFFFFFFu;

// little-endian byte sink with patching of earlier fields
class Writer
{
public:
    // The offset of the next byte; read just before a section is written, it is that section's
    // start.
    uint32_t Pos() const { return uint32_t(this->bytes.size()); }
    void U8(uint32_t v) { this->bytes.push_back(uint8_t(v)); }
    // The low byte goes first: 0x1234 is stored as 34 12. U32 builds on this with its low half
    // first.
    void U16(uint32_t v)
    {
        this->U8(v & 0xFF);
        this->U8((v >> 8) & 0xFF);
    }
    void U32(uint32_t v)
    {
        this->U16(v & 0xFFFF);
        this->U16(v >> 16);
    }
    void F32(float f)
    {
        uint32_t v;
        // Copies the bit pattern and not the value: 1.0f is 0x3F800000, stored as 00 00 80 3F.
        std::memcpy(&v, &f, 4);
        this->U32(v);
    }
    void Zeros(uint32_t n) { this->bytes.insert(this->bytes.end(), n, 0); }
    void Chars(const char* s, uint32_t n) { this->bytes.insert(this->bytes.end(), s, s + n); }
    // NUL-padded to 64 bytes, at most 63 characters kept
    void Name64(const std::string& s)
    {
        // A three-letter name gets 61 zeros after it; a long one is cut to 63, so that a NUL
        // always ends the field.
        const uint32_t n = uint32_t(s.size() < 63 ? s.size() : 63);
        this->Chars(s.data(), n);
        this->Zeros(64 - n);
    }
    // The terminating NUL is included; the name indices count on this when they add the length
    // plus 1.
    void CString(const std::string& s) { this->Chars(s.c_str(), uint32_t(s.size() + 1)); }
    void Align(uint32_t alignment)
    {
        // Position 4094 is padded to 4096 for an alignment of 2048, and an aligned position gets
        // nothing. The alignment must not be 0.
        while (this->Pos() % alignment)
        {
            this->U8(0);
        }
    }
    // Overwrites bytes already there and never grows the buffer, so the field must have been
    // written as a placeholder before.
    void PatchU16(uint32_t at, uint32_t v)
    {
        this->bytes[at] = uint8_t(v & 0xFF);
        this->bytes[at + 1] = uint8_t((v >> 8) & 0xFF);
    }
    void PatchU32(uint32_t at, uint32_t v)
    {
        this->PatchU16(at, v & 0xFFFF);
        this->PatchU16(at + 2, v >> 16);
    }

    std::vector<uint8_t> bytes;
};

struct Variable
{
    const char* name;
    uint8_t flags;
    float initial, minimum, maximum;
};

// "NumCueInstances" must be first: per-cue variable 0 is read as the instance count
const Variable Variables[] = {
    {"NumCueInstances", 0x07, 0.0f, 0.0f, 1024.0f},
    {"SpeedOfSound", 0x01, 343.5f, 0.0f, 1000000.0f},
    {"Distance", 0x05, 0.0f, 0.0f, 1000000.0f},
    {"DopplerPitchScalar", 0x05, 1.0f, 0.0f, 4.0f},
    {"OrientationAngle", 0x05, 0.0f, -180.0f, 180.0f},
    {"MasterIntensity", 0x01, 0.5f, 0.0f, 1.0f},
};
// Has to equal the length of the table above: it is written as the count and sizes the index that
// comes before the names.
const int NumVariables = 6;
const int NumCategories = 6;

// One sample for each channel: 16-bit stereo gives 4. Below 8 bits the division gives 0, which
// FrameCount guards against.
uint32_t BytesPerFrame(const Wave& w)
{
    return uint32_t(w.channels * (w.bitsPerSample / 8));
}

// Packs the format into one word: channels from bit 2, sample rate from bit 5, frame size from bit
// 23 and the 16-bit mark in bit 31. Mono 16-bit at 22050 Hz gives 0x810AC444. Values too wide for
// their field are masked, so the parser limits them beforehand.
uint32_t PackFormat(const Wave& w)
{
    uint32_t format = 0;  // tag 0: PCM
    format |= uint32_t(w.channels & 0x7) << 2;
    format |= (uint32_t(w.sampleRate) & 0x3FFFF) << 5;
    format |= (BytesPerFrame(w) & 0xFF) << 23;
    if (16 == w.bitsPerSample)
    {
        format |= 0x80000000u;
    }
    return format;
}
}

uint32_t Wave::FrameCount() const
{
    const uint32_t frame = BytesPerFrame(*this);
    // A part of a frame at the end of the data is not counted.
    return frame ? uint32_t(this->data.size() / frame) : 0;
}

//------------------------------------------------------------------------------
std::vector<uint8_t> WriteGlobalSettings()
{
    Writer w;
    w.Chars("XGSF", 4);
    w.U16(ContentVersion);
    w.U16(42);  // tool version
    w.U16(0);   // crc
    w.Zeros(8); // last modified
    w.U8(3);    // platform: Windows
    w.U16(NumCategories);
    w.U16(NumVariables);
    w.U16(0);   // blob 1
    w.U16(0);   // blob 2
    w.U16(0);   // RPCs
    w.U16(0);   // DSP presets
    w.U16(0);   // DSP parameters
    const uint32_t offsets = w.Pos();
    // Room for the 11 offsets patched in at the end, when the places of the sections are known.
    w.Zeros(11 * 4);

    const uint32_t categoriesAt = w.Pos();
    for (int i = 0; i < NumCategories; i++)
    {
        w.U8(255);                      // instance limit: unlimited
        w.U16(0);                       // fade in
        w.U16(0);                       // fade out
        w.U8(0);                        // behaviour at limit: fail
        // 0xFFFF means no parent; the other categories name index 0.
        w.U16((0 == i) ? 0xFFFF : 0);   // parent: Global is the root
        w.U8(UnityVolume);
        w.U8(1);                        // visible
    }
    const uint32_t variablesAt = w.Pos();
    for (const Variable& v : Variables)
    {
        w.U8(v.flags);
        w.F32(v.initial);
        w.F32(v.minimum);
        w.F32(v.maximum);
    }
    // blob 1 has no bytes: it starts where the category-name index starts
    const uint32_t categoryIndexAt = w.Pos();
    // An index entry takes 6 bytes, a 4-byte name offset and a 2-byte field, so the six categories
    // put their names 36 bytes after the index starts.
    const uint32_t categoryNamesAt = categoryIndexAt + 6 * NumCategories;
    uint32_t nameAt = categoryNamesAt;
    for (const char* name : CategoryNames)
    {
        w.U32(nameAt);
        w.U16(0x00FF);
        // The offsets are worked out before the names exist: with Global at N, Default is at N +
        // 7. The names must then be written in the same order, each with its NUL.
        nameAt += uint32_t(strlen(name) + 1);
    }
    for (const char* name : CategoryNames)
    {
        w.CString(name);
    }
    const uint32_t variableIndexAt = w.Pos();
    const uint32_t variableNamesAt = variableIndexAt + 6 * NumVariables;
    nameAt = variableNamesAt;
    for (const Variable& v : Variables)
    {
        w.U32(nameAt);
        w.U16(0x00FF);
        nameAt += uint32_t(strlen(v.name) + 1);
    }
    for (const Variable& v : Variables)
    {
        w.CString(v.name);
    }

    // The entries stand in the order the header expects. The variable index appears twice in the
    // same manner as the category index, and the last three entries have no section.
    const uint32_t table[11] = {categoriesAt, variablesAt, categoryIndexAt, categoryIndexAt, variableIndexAt,
                                variableIndexAt, categoryNamesAt, variableNamesAt, None, None, None};
    for (int i = 0; i < 11; i++)
    {
        w.PatchU32(offsets + 4 * i, table[i]);
    }
    return w.bytes;
}

//------------------------------------------------------------------------------
std::vector<uint8_t> WriteWaveBank(const WaveBank& bank)
{
    const uint32_t count = uint32_t(bank.waves.size());
    // Both the play offsets and the padding of the wave data use this value, and it is stored in
    // the bank data as well.
    const uint32_t alignment = bank.streaming ? 2048 : 4;
    // The flag bit, the name element size and the names section all follow this one value and so
    // agree.
    const bool names = !bank.streaming;

    Writer w;
    w.Chars("WBND", 4);
    w.U32(ContentVersion);
    w.U32(44);  // header version
    const uint32_t segments = w.Pos();
    // Five segments, each an offset and a length of 4 bytes, patched below.
    w.Zeros(5 * 8);

    const uint32_t bankDataAt = w.Pos();
    w.U32((bank.streaming ? 0x1 : 0x0) | (names ? 0x00010000 : 0));
    w.U32(count);
    w.Name64(bank.name);
    w.U32(24);                // metadata element size
    w.U32(names ? 64 : 0);    // name element size
    w.U32(alignment);
    w.U32(0);                 // compact format
    w.U32(0);                 // build time
    w.U32(0);
    const uint32_t bankDataLength = w.Pos() - bankDataAt;

    // play offsets are relative to the wave-data segment
    std::vector<uint32_t> playOffsets;
    uint32_t waveBytes = 0;
    for (const Wave& wave : bank.waves)
    {
        playOffsets.push_back(waveBytes);
        waveBytes += uint32_t(wave.data.size());
        // Rounds up to the next multiple: a wave of 10 bytes at alignment 4 puts the next one at
        // 12. This has to match the Align call after each wave below, or the offsets would point
        // into the wrong data.
        waveBytes = (waveBytes + alignment - 1) / alignment * alignment;
    }

    const uint32_t metadataAt = w.Pos();
    for (uint32_t i = 0; i < count; i++)
    {
        const Wave& wave = bank.waves[i];
        // The frame count sits above four flag bits, which stay 0: 100 frames are stored as 1600.
        w.U32(wave.FrameCount() << 4);
        w.U32(PackFormat(wave));
        w.U32(playOffsets[i]);
        w.U32(uint32_t(wave.data.size()));
        w.U32(wave.loopStart);
        w.U32(wave.loopLength);
    }
    // No seek tables are written, so this segment has length 0 and shares its start with the
    // names.
    const uint32_t seekTablesAt = w.Pos();
    const uint32_t namesAt = w.Pos();
    if (names)
    {
        for (const Wave& wave : bank.waves)
        {
            w.Name64(wave.name);
        }
    }
    const uint32_t namesLength = w.Pos() - namesAt;
    // The names' length is taken before this padding and does not include it. Starting the wave
    // data on the alignment also lines up each wave in the file, as the play offsets are multiples
    // of it.
    w.Align(alignment);
    const uint32_t waveDataAt = w.Pos();
    for (const Wave& wave : bank.waves)
    {
        w.Chars(reinterpret_cast<const char*>(wave.data.data()), uint32_t(wave.data.size()));
        w.Align(alignment);
    }
    const uint32_t waveDataLength = w.Pos() - waveDataAt;

    // Offset and length pairs in segment order; 24 bytes is the size of the six words written for
    // each wave above.
    const uint32_t table[10] = {bankDataAt, bankDataLength, metadataAt, 24 * count, seekTablesAt, 0,
                                namesAt, namesLength, waveDataAt, waveDataLength};
    for (int i = 0; i < 10; i++)
    {
        w.PatchU32(segments + 4 * i, table[i]);
    }
    return w.bytes;
}

//------------------------------------------------------------------------------
std::vector<uint8_t> WriteSoundBank(const SoundBank& bank)
{
    // Each cue is written as a simple cue with a sound of its own, so this one number serves as
    // the count of simple cues and of sounds.
    const uint32_t numCues = uint32_t(bank.cues.size());
    Writer w;
    w.Chars("SDBK", 4);
    w.U16(ContentVersion);
    w.U16(43);   // tool version
    w.U16(0);    // crc
    w.Zeros(8);  // last modified
    w.U8(1);     // platform: Windows
    w.U16(numCues);                      // simple cues
    w.U16(0);                            // complex cues
    w.U16(0);
    w.U16(0);                            // cue hash buckets
    w.U8(uint32_t(bank.waveBankNames.size()));
    w.U16(numCues);                      // one sound per cue
    const uint32_t nameLengthAt = w.Pos();
    // A placeholder for the total length of the cue names, patched once they are written.
    w.U16(0);
    w.U16(0);
    const uint32_t offsets = w.Pos();
    w.Zeros(10 * 4);
    w.Name64(bank.name);

    const uint32_t waveBankNamesAt = w.Pos();
    // A cue's waveBank is a position in this list.
    for (const std::string& name : bank.waveBankNames)
    {
        w.Name64(name);
    }
    const uint32_t soundsAt = w.Pos();
    // Short and long sounds differ in size (12 and 36 bytes), so the cue table needs the start of
    // each one recorded.
    std::vector<uint32_t> soundOffsets;
    for (const Cue& cue : bank.cues)
    {
        const uint32_t start = w.Pos();
        soundOffsets.push_back(start);
        w.U8(cue.shortForm ? 0x00 : 0x01);
        w.U16(uint32_t(cue.category));
        w.U8(UnityVolume);
        w.U16(0);    // pitch
        w.U8(0);     // priority
        // The length is known once the sound is complete; it counts from the flags byte and
        // includes this field.
        const uint32_t lengthAt = w.Pos();
        w.U16(0);
        if (cue.shortForm)
        {
            w.U16(uint32_t(cue.waveIndex));
            w.U8(uint32_t(cue.waveBank));
        }
        else
        {
            w.U8(1);                  // one track
            w.U8(UnityVolume);
            // Points just past this offset and the two filter fields, at the byte with the event
            // count. Any field added between them has to be added to this sum.
            const uint32_t eventsAt = w.Pos() + 4 + 2 + 2;
            w.U32(eventsAt);
            w.U16(0);                 // filter flags
            w.U16(0);                 // filter frequency
            w.U8(1);                  // one event
            w.U32(1);                 // play wave at 0 ms
            w.U16(0);                 // random offset
            w.U8(0xFF);
            w.U8(0);                  // play flags
            w.U16(uint32_t(cue.waveIndex));
            w.U8(uint32_t(cue.waveBank));
            // The loop count exists in the long form alone; a short sound has no place for it.
            w.U8(uint32_t(cue.loopCount));
            w.U16(0);
            w.U16(0);
        }
        w.PatchU16(lengthAt, w.Pos() - start);
    }
    const uint32_t cuesAt = w.Pos();
    for (uint32_t i = 0; i < numCues; i++)
    {
        w.U8(0x04);  // points straight at a sound
        // Cue i leads to sound i, as the sounds were written in cue order.
        w.U32(soundOffsets[i]);
    }
    const uint32_t nameIndexAt = w.Pos();
    // Each index entry takes 6 bytes: with three cues the names start 18 bytes after the index.
    const uint32_t namesAt = nameIndexAt + 6 * numCues;
    uint32_t nameAt = namesAt;
    for (const Cue& cue : bank.cues)
    {
        w.U32(nameAt);
        w.U16(0x00FF);
        nameAt += uint32_t(cue.name.size() + 1);
    }
    for (const Cue& cue : bank.cues)
    {
        w.CString(cue.name);
    }
    w.PatchU16(nameLengthAt, w.Pos() - namesAt);

    // Sections this writer does not produce are marked None.
    const uint32_t table[10] = {cuesAt, None, namesAt, None, None, None, waveBankNamesAt, None, nameIndexAt, soundsAt};
    for (int i = 0; i < 10; i++)
    {
        w.PatchU32(offsets + 4 * i, table[i]);
    }
    return w.bytes;
}

//------------------------------------------------------------------------------
Wave MakeTone(const std::string& name, const std::vector<double>& frequencies, double seconds, int sampleRate,
              int channels, int bitsPerSample)
{
    Wave wave;
    wave.name = name;
    wave.channels = channels;
    wave.sampleRate = sampleRate;
    wave.bitsPerSample = bitsPerSample;
    // Adding 0.5 rounds to the nearest frame instead of cutting down.
    const int frames = int(seconds * sampleRate + 0.5);
    // A 5 ms ramp at each end, 220 frames at 44100 Hz, so that the tone does not start or stop
    // with a click.
    const int fade = sampleRate / 200;
    // The frequencies share half of full scale, so their sum cannot pass it: two of them get 0.25
    // each. An empty list gives silence without dividing by zero.
    const double amplitude = 0.5 / (frequencies.empty() ? 1.0 : double(frequencies.size()));
    for (int i = 0; i < frames; i++)
    {
        double v = 0.0;
        for (double f : frequencies)
        {
            v += amplitude * std::sin(2.0 * M_PI * f * i / sampleRate);
        }
        // The first frame is 0. With a rate below 200 the ramp has no frames, and the test keeps
        // the division from being reached.
        if (i < fade)
        {
            v *= double(i) / fade;
        }
        // The last frame keeps 1/fade of its level. In a tone shorter than two ramps both factors
        // apply to the frames in the middle.
        if (frames - i < fade)
        {
            v *= double(frames - i) / fade;
        }
        // Each channel gets the same value, interleaved frame by frame.
        for (int c = 0; c < channels; c++)
        {
            if (16 == bitsPerSample)
            {
                // Signed, low byte first: a value of 0.5 becomes 16384.
                const int16_t s = int16_t(std::lround(v * 32767.0));
                wave.data.push_back(uint8_t(s & 0xFF));
                wave.data.push_back(uint8_t((s >> 8) & 0xFF));
            }
            else
            {
                // 8-bit samples are unsigned around 128, so silence is 128 and the half-scale
                // peaks come to 192 and 65.
                wave.data.push_back(uint8_t(std::lround(128.0 + v * 127.0)));
            }
        }
    }
    return wave;
}

//------------------------------------------------------------------------------
namespace
{
// An existing file is replaced. When the open fails the stream is already in a failed state, the
// write does nothing and the result is false.
bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}

// A parsed bank with the file name it is written to once the whole description has been read.
struct PendingBank
{
    std::string file;
    WaveBank bank;
};

struct PendingSoundBank
{
    std::string file;
    SoundBank bank;
};

// The match is exact, including case; -1 tells the caller that the name is unknown.
int CategoryIndex(const std::string& name)
{
    for (int i = 0; i < NumCategories; i++)
    {
        if (name == CategoryNames[i])
        {
            return i;
        }
    }
    return -1;
}
}

// On failure error holds the reason, with the path and line number for a fault in the description.
// The folder is not created here and must exist.
bool BuildFromDescription(const std::string& descriptionPath, const std::string& outDir, std::string& error)
{
    std::ifstream in(descriptionPath);
    if (!in)
    {
        error = "cannot read " + descriptionPath;
        return false;
    }
    std::string globalSettingsFile;
    std::vector<PendingBank> waveBanks;
    std::vector<PendingSoundBank> soundBanks;
    // The kind of bank opened last; wave and cue lines are accepted inside their own kind and add
    // to the last bank of that list.
    enum { NoSection, InWaveBank, InSoundBank } section = NoSection;

    std::string line;
    int lineNumber = 0;
    // Returns false so that a caller can set the message and leave in one statement.
    auto fail = [&](const std::string& what) {
        error = descriptionPath + ":" + std::to_string(lineNumber) + ": " + what;
        return false;
    };
    while (std::getline(in, line))
    {
        lineNumber++;
        const size_t hash = line.find('#');
        if (hash != std::string::npos)
        {
            // The cut comes before the quotes are read, so a cue name cannot contain this
            // character even when quoted.
            line.erase(hash);
        }
        std::istringstream words(line);
        std::string keyword;
        if (!(words >> keyword))
        {
            continue;
        }
        if ("globalsettings" == keyword)
        {
            if (!(words >> globalSettingsFile))
            {
                return fail("globalsettings FILE");
            }
            // Closes the open bank: a wave or cue line after this needs a new wavebank or
            // soundbank line first.
            section = NoSection;
        }
        else if ("wavebank" == keyword)
        {
            PendingBank pending;
            std::string kind;
            if (!(words >> pending.file >> pending.bank.name >> kind) || (kind != "memory" && kind != "streaming"))
            {
                return fail("wavebank FILE NAME memory|streaming");
            }
            pending.bank.streaming = ("streaming" == kind);
            waveBanks.push_back(pending);
            section = InWaveBank;
        }
        else if ("wave" == keyword)
        {
            std::string name, freqs;
            double seconds = 0;
            int rate = 0, channels = 0, bits = 0;
            // Checking the section first guarantees that waveBanks has an entry for the back()
            // call below.
            if (InWaveBank != section || !(words >> name >> freqs >> seconds >> rate >> channels >> bits))
            {
                return fail("wave NAME HZ[,HZ...] SECONDS RATE CHANNELS BITS (inside a wavebank)");
            }
            // The upper limits come from the packed format: 18 bits hold a rate up to 262143 and 3
            // bits up to 7 channels.
            if (seconds <= 0 || rate <= 0 || rate >= 262144 || channels < 1 || channels > 7 || (bits != 8 && bits != 16))
            {
                return fail("wave parameters out of range");
            }
            std::vector<double> frequencies;
            std::istringstream list(freqs);
            std::string f;
            // "440,660" gives two frequencies that sound together.
            while (std::getline(list, f, ','))
            {
                frequencies.push_back(std::atof(f.c_str()));
            }
            waveBanks.back().bank.waves.push_back(MakeTone(name, frequencies, seconds, rate, channels, bits));
        }
        else if ("soundbank" == keyword)
        {
            PendingSoundBank pending;
            if (!(words >> pending.file >> pending.bank.name))
            {
                return fail("soundbank FILE NAME");
            }
            soundBanks.push_back(pending);
            section = InSoundBank;
        }
        else if ("cue" == keyword)
        {
            std::string name, category, bankName, waveName, loop;
            // a cue name with spaces is written in double quotes
            if (InSoundBank != section ||
                !(words >> std::quoted(name) >> category >> bankName >> waveName >> loop) || name.empty())
            {
                return fail("cue NAME|\"NAME\" CATEGORY WAVEBANK WAVE LOOPCOUNT|short (inside a soundbank)");
            }
            Cue cue;
            cue.name = name;
            cue.category = CategoryIndex(category);
            if (cue.category < 0)
            {
                return fail("unknown category " + category);
            }
            // The wave bank and its wave must stand above the cue in the description. When several
            // banks share the name, the last one is taken.
            const PendingBank* waveBank = nullptr;
            for (const PendingBank& b : waveBanks)
            {
                if (b.bank.name == bankName)
                {
                    waveBank = &b;
                }
            }
            if (!waveBank)
            {
                return fail("unknown wave bank " + bankName);
            }
            // The cue stores the wave's position in its bank; as with banks, the last wave of that
            // name counts.
            cue.waveIndex = -1;
            for (size_t i = 0; i < waveBank->bank.waves.size(); i++)
            {
                if (waveBank->bank.waves[i].name == waveName)
                {
                    cue.waveIndex = int(i);
                }
            }
            if (cue.waveIndex < 0)
            {
                return fail("unknown wave " + waveName);
            }
            if ("short" == loop)
            {
                cue.shortForm = true;
            }
            else
            {
                cue.loopCount = std::atoi(loop.c_str());
                // The count is written as a single byte.
                if (cue.loopCount < 0 || cue.loopCount > 255)
                {
                    return fail("loop count out of range");
                }
            }
            SoundBank& sb = soundBanks.back().bank;
            // The sound bank lists a wave bank the first time a cue uses it: cues on banks A, B
            // and A again get 0, 1 and 0, and the list holds A and B.
            cue.waveBank = -1;
            for (size_t i = 0; i < sb.waveBankNames.size(); i++)
            {
                if (sb.waveBankNames[i] == bankName)
                {
                    cue.waveBank = int(i);
                }
            }
            if (cue.waveBank < 0)
            {
                cue.waveBank = int(sb.waveBankNames.size());
                sb.waveBankNames.push_back(bankName);
            }
            sb.cues.push_back(cue);
        }
        else
        {
            return fail("unknown keyword " + keyword);
        }
    }

    // Without a globalsettings line no settings file is written.
    if (!globalSettingsFile.empty() && !WriteBytes(outDir + "/" + globalSettingsFile, WriteGlobalSettings()))
    {
        error = "cannot write " + outDir + "/" + globalSettingsFile;
        return false;
    }
    // The first file that cannot be written stops the run; those written before it stay in the
    // folder.
    for (const PendingBank& b : waveBanks)
    {
        if (!WriteBytes(outDir + "/" + b.file, WriteWaveBank(b.bank)))
        {
            error = "cannot write " + outDir + "/" + b.file;
            return false;
        }
    }
    for (const PendingSoundBank& b : soundBanks)
    {
        if (!WriteBytes(outDir + "/" + b.file, WriteSoundBank(b.bank)))
        {
            error = "cannot write " + outDir + "/" + b.file;
            return false;
        }
    }
    return true;
}
}
