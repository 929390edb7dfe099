/*
 * Checks the three kinds of XACT file byte by byte and pulls out the few facts the audio layer
 * needs: category names, waves, cues and the waves they play. Global settings and sound banks are
 * read front to back, and each offset field in use must equal the position the reader has reached;
 * wave banks are read through their segment table instead. The reader remembers its first failure,
 * so the code can read several fields and ask once before it relies on them. On refusal a function
 * returns false with a reason in why, and info may then be partly filled.
 */
#include "platform/audio/xactbankcheck.h"

#include <cstring>

namespace platform
{
namespace
{
// The offset that marks a section of a sound bank as absent.
const uint32_t None = 0xFFFFFFFFu;

// A bounds-checked little-endian reader: any read past the end sets failed and yields 0.
class Reader
{
public:
    Reader(const uint8_t* d, size_t s) : data(d), size(s) {}

    size_t Pos() const { return this->pos; }
    bool Failed() const { return this->failed; }
    bool Seek(size_t p)
    {
        if (p > this->size)
        {
            this->failed = true;
            return false;
        }
        this->pos = p;
        return true;
    }
    // Compares with what is left instead of adding n to the position, so a huge n cannot overflow
    // the sum.
    bool Has(size_t n) const { return !this->failed && (n <= this->size - this->pos); }
    void Skip(size_t n)
    {
        if (!this->Has(n))
        {
            this->failed = true;
            return;
        }
        this->pos += n;
    }
    uint32_t U8()
    {
        if (!this->Has(1))
        {
            this->failed = true;
            return 0;
        }
        return this->data[this->pos++];
    }
    uint32_t U16()
    {
        // The low byte is read in a statement of its own, because C++ does not fix the order in
        // which the two sides of | are evaluated. Bytes 2B 00 give 43.
        const uint32_t lo = this->U8();
        return lo | (this->U8() << 8);
    }
    uint32_t U32()
    {
        const uint32_t lo = this->U16();
        // A value cut off by the end of the data can come back in part, so ask Failed() before
        // relying on it.
        return lo | (this->U16() << 16);
    }
    // a NUL-terminated string that ends inside the data
    bool CString(std::string& out)
    {
        if (this->failed)
        {
            return false;
        }
        const void* end = memchr(this->data + this->pos, 0, this->size - this->pos);
        if (!end)
        {
            this->failed = true;
            return false;
        }
        const size_t len = static_cast<const uint8_t*>(end) - (this->data + this->pos);
        out.assign(reinterpret_cast<const char*>(this->data + this->pos), len);
        // Steps over the terminator too: "Music" takes 6 bytes. The search covers just the rest of
        // the data, so a missing terminator is a failure.
        this->pos += len + 1;
        return true;
    }
    // a 64-byte name field, which must hold its terminator
    bool Name64(std::string& out)
    {
        if (!this->Has(64))
        {
            this->failed = true;
            return false;
        }
        const void* end = memchr(this->data + this->pos, 0, 64);
        if (!end)
        {
            this->failed = true;
            return false;
        }
        out.assign(reinterpret_cast<const char*>(this->data + this->pos),
                   static_cast<const uint8_t*>(end) - (this->data + this->pos));
        // Moves by the full field however short the name is; the bytes after the terminator are
        // ignored.
        this->pos += 64;
        return true;
    }
    bool Magic(const char* m)
    {
        if (!this->Has(4) || memcmp(this->data + this->pos, m, 4))
        {
            this->failed = true;
            return false;
        }
        this->pos += 4;
        return true;
    }

private:
    const uint8_t* data;
    size_t size;
    size_t pos = 0;
    bool failed = false;
};

// Returns false so that a check can give its reason and leave in one statement.
bool Fail(std::string& why, const char* reason)
{
    why = reason;
    return false;
}

// an offset field of a sequentially read file must name the place the section really starts
bool At(const Reader& r, uint32_t offset)
{
    return offset == r.Pos();
}
}

//------------------------------------------------------------------------------
bool CheckXactGlobalSettings(const uint8_t* data, size_t size, XactGlobalSettingsInfo& info, std::string& why)
{
    info = XactGlobalSettingsInfo();
    Reader r(data, size);
    if (!r.Magic("XGSF"))
    {
        return Fail(why, "not a global settings file (magic)");
    }
    const uint32_t version = r.U16();
    const uint32_t tool = r.U16();
    r.Skip(2 + 8);
    const uint32_t platformByte = r.U8();
    if (r.Failed())
    {
        return Fail(why, "global settings header truncated");
    }
    // The layout read below is the one for these versions. Others are turned away before any count
    // or offset is used.
    if (version < 43 || version > 46 || tool != 42 || (platformByte != 3 && platformByte != 7))
    {
        return Fail(why, "global settings version, tool version or platform not supported");
    }
    uint32_t counts[7];
    for (uint32_t& c : counts)
    {
        c = r.U16();
    }
    // All eleven are read to keep the position right, though the checks use just some of them.
    uint32_t offsets[11];
    for (uint32_t& o : offsets)
    {
        o = r.U32();
    }
    if (r.Failed())
    {
        return Fail(why, "global settings header truncated");
    }
    const uint32_t numCategories = counts[0], numVariables = counts[1], blob1 = counts[2], blob2 = counts[3];
    // Such data would add sections this function does not step over, and the positions after them
    // would be wrong.
    if (counts[4] || counts[5] || counts[6])
    {
        return Fail(why, "global settings with RPC or DSP data are not supported");
    }

    // categories
    if (numCategories && !At(r, offsets[0]))
    {
        return Fail(why, "category offset does not match the layout");
    }
    std::vector<uint32_t> parents;
    for (uint32_t i = 0; i < numCategories; i++)
    {
        // An entry is 6 + 2 + 2 = 10 bytes. With 3 categories the variables must start at 77 + 30
        // = 107.
        r.Skip(6);
        parents.push_back(r.U16());
        r.Skip(2);
    }
    if (r.Failed())
    {
        return Fail(why, "categories truncated");
    }
    // every parent chain must reach the root: stop and pause climb them
    for (uint32_t i = 0; i < numCategories; i++)
    {
        uint32_t cur = i;
        uint32_t steps = 0;
        while (parents[cur] != 0xFFFF)
        {
            // The range test comes first because the next round uses the parent as an index. A
            // valid chain has fewer steps than there are categories, so more steps mean a loop:
            // with 0 and 1 as each other's parents, the third step exceeds 2 and fails.
            if (parents[cur] >= numCategories || ++steps > numCategories)
            {
                return Fail(why, "category parents do not form a tree");
            }
            cur = parents[cur];
        }
    }
    // variables
    if (numVariables && !At(r, offsets[1]))
    {
        return Fail(why, "variable offset does not match the layout");
    }
    r.Skip(size_t(13) * numVariables);
    r.Skip(size_t(2) * blob1);
    if (numCategories && !At(r, offsets[3]))
    {
        return Fail(why, "category name index offset does not match the layout");
    }
    r.Skip(size_t(6) * numCategories);
    if (numCategories && !At(r, offsets[6]))
    {
        return Fail(why, "category names offset does not match the layout");
    }
    // A read past the end adds an empty name here; the Failed() test near the end of the function
    // then refuses the whole file.
    for (uint32_t i = 0; i < numCategories; i++)
    {
        std::string name;
        r.CString(name);
        info.categoryNames.push_back(name);
    }
    r.Skip(size_t(2) * blob2);
    if (numVariables && !At(r, offsets[5]))
    {
        return Fail(why, "variable name index offset does not match the layout");
    }
    r.Skip(size_t(6) * numVariables);
    if (numVariables && !At(r, offsets[7]))
    {
        return Fail(why, "variable names offset does not match the layout");
    }
    for (uint32_t i = 0; i < numVariables; i++)
    {
        std::string name;
        // Only the presence of this variable is noted, for Xact3DInitialize. The loop still reads
        // every name, so that a truncated table is noticed.
        if (r.CString(name) && name == "SpeedOfSound")
        {
            info.hasSpeedOfSound = true;
        }
    }
    if (r.Failed())
    {
        return Fail(why, "global settings truncated");
    }
    info.numCategories = int(numCategories);
    return true;
}

//------------------------------------------------------------------------------
bool CheckXactWaveBank(const uint8_t* data, size_t size, size_t fileSize, XactWaveBankInfo& info, std::string& why)
{
    info = XactWaveBankInfo();
    if (size > fileSize)
    {
        return Fail(why, "wave bank buffer larger than its file");
    }
    Reader r(data, size);
    if (!r.Magic("WBND"))
    {
        return Fail(why, "not a wave bank (magic)");
    }
    const uint32_t version = r.U32();
    const uint32_t headerVersion = r.U32();
    if (r.Failed())
    {
        return Fail(why, "wave bank header truncated");
    }
    if (version < 43 || version > 46 || headerVersion < 43 || headerVersion > 44)
    {
        return Fail(why, "wave bank version not supported");
    }
    uint32_t segOffset[5], segLength[5];
    for (int i = 0; i < 5; i++)
    {
        segOffset[i] = r.U32();
        segLength[i] = r.U32();
    }
    if (r.Failed())
    {
        return Fail(why, "wave bank header truncated");
    }
    // the first four segments must lie in the data at hand, the waves in the file
    for (int i = 0; i < 4; i++)
    {
        // The sum is made in 64 bits. In 32 bits, offset 0xFFFFFFF0 plus length 0x20 would wrap to
        // 0x10 and pass.
        if (uint64_t(segOffset[i]) + segLength[i] > size)
        {
            return Fail(why, "wave bank segment outside the file");
        }
    }
    if (uint64_t(segOffset[4]) + segLength[4] > fileSize)
    {
        return Fail(why, "wave data outside the file");
    }
    // The fields read next take 4 + 4 + 64 + 4 = 76 bytes, so they lie inside a segment of at
    // least 96.
    if (segLength[0] < 96 || !r.Seek(segOffset[0]))
    {
        return Fail(why, "wave bank data segment too short");
    }
    const uint32_t flags = r.U32();
    const uint32_t count = r.U32();
    r.Name64(info.name);
    const uint32_t metadataSize = r.U32();
    if (r.Failed())
    {
        return Fail(why, "wave bank data truncated");
    }
    if (flags & (0x00020000 | 0x00080000))
    {
        return Fail(why, "compact wave banks and seek tables are not supported");
    }
    // The entry loop reads six 4-byte fields, 24 bytes, and would drift out of step with entries
    // of another size.
    if (24 != metadataSize)
    {
        return Fail(why, "wave bank entries must be 24 bytes");
    }
    if (info.name.empty())
    {
        return Fail(why, "wave bank without a name");
    }
    // Also done in 64 bits: 178956971 entries need 4294967304 bytes, which would wrap to 8. This
    // test bounds the entry loop and the size of info.waves as well.
    if (uint64_t(24) * count > segLength[1])
    {
        return Fail(why, "wave bank entry table truncated");
    }
    if ((flags & 0x00010000) && (uint64_t(64) * count > segLength[3]))
    {
        return Fail(why, "wave bank name table truncated");
    }
    info.streaming = (0 != (flags & 0x1));
    // The offset of the wave data, which is also how many bytes XactCreateStreamingWaveBank loads
    // for this check.
    info.headerBytes = segOffset[4];

    // Cannot fail, as the segment was found to lie inside the data and to hold all the entries.
    r.Seek(segOffset[1]);
    for (uint32_t i = 0; i < count; i++)
    {
        const uint32_t frames = r.U32() >> 4;
        const uint32_t format = r.U32();
        const uint32_t playOffset = r.U32();
        const uint32_t playLength = r.U32();
        const uint32_t loopStart = r.U32();
        const uint32_t loopLength = r.U32();
        // The format packs four values: the tag in bits 0 and 1, channels in bits 2 to 4, rate in
        // bits 5 to 22, and the sample size in the top bit. 0x80158888 is PCM with 2 channels,
        // 44100 Hz and 2 bytes per sample.
        const uint32_t tag = format & 0x3;
        const uint32_t channels = (format >> 2) & 0x7;
        const uint32_t rate = (format >> 5) & 0x3FFFF;
        const uint32_t bytesPerSample = (format & 0x80000000u) ? 2 : 1;
        if (0 != tag)
        {
            return Fail(why, "only PCM waves are supported");
        }
        // A rate of 0 would make XactCueGetTrackInfo divide by zero.
        if (0 == channels || 0 == rate || 0 == frames)
        {
            return Fail(why, "wave without channels, rate or frames");
        }
        if (uint64_t(playOffset) + playLength > segLength[4])
        {
            return Fail(why, "wave outside the wave data");
        }
        // For example 44100 frames of 2 channels at 2 bytes need 176400 bytes. A longer playLength
        // is accepted.
        if (uint64_t(frames) * channels * bytesPerSample > playLength)
        {
            return Fail(why, "wave longer than its data");
        }
        // A start and length of 0 pass, so a wave need not have a loop region.
        if (uint64_t(loopStart) + loopLength > frames)
        {
            return Fail(why, "loop region outside the wave");
        }
        // Waves are stored in file order, because a cue's waveIndex is a position in this list.
        info.waves.push_back({frames, rate, channels});
    }
    if (r.Failed())
    {
        return Fail(why, "wave bank entries truncated");
    }
    return true;
}

//------------------------------------------------------------------------------
namespace
{
// one sound record at the reader's position; fills the cue's waves and loop count
bool ReadSound(Reader& r, uint32_t version, uint32_t numWaveBanks, int numCategories, XactCueInfo& cue,
               std::string& why)
{
    const uint32_t flags = r.U8();
    const uint32_t category = r.U16();
    r.Skip(1 + 2 + 1 + 2);  // volume, pitch, priority, entry length
    if (r.Failed())
    {
        return Fail(why, "sound truncated");
    }
    if (flags & ~0x01u)
    {
        return Fail(why, "sounds with RPC or DSP data are not supported");
    }
    if (category >= uint32_t(numCategories))
    {
        return Fail(why, "sound category not in the global settings");
    }
    if (0 == (flags & 0x01))
    {
        XactWaveRef ref;
        ref.waveIndex = int(r.U16());
        ref.waveBank = int(r.U8());
        // The wave index is not tested here, because wave banks are loaded separately;
        // XactPrepareCue does that.
        if (r.Failed() || uint32_t(ref.waveBank) >= numWaveBanks)
        {
            return Fail(why, "sound's wave bank index out of range");
        }
        cue.waves.push_back(ref);
        return true;
    }
    const uint32_t numTracks = r.U8();
    if (0 == numTracks)
    {
        return Fail(why, "sound without tracks");
    }
    std::vector<uint32_t> eventLists;
    for (uint32_t t = 0; t < numTracks; t++)
    {
        // A table entry is 1 + 4 = 5 bytes, or 9 in versions above 43.
        r.Skip(1);
        eventLists.push_back(r.U32());
        if (version > 43)
        {
            r.Skip(4);
        }
    }
    for (uint32_t t = 0; t < numTracks; t++)
    {
        // The lists must follow the table without gaps and in track order, with offsets counted
        // from the start of the bank.
        if (!At(r, eventLists[t]))
        {
            return Fail(why, "track event list offset does not match the layout");
        }
        const uint32_t numEvents = r.U8();
        if (0 == numEvents)
        {
            return Fail(why, "track without events");
        }
        for (uint32_t e = 0; e < numEvents; e++)
        {
            // The low five bits hold the type, so both 0x01 and 0x21 count as type 1. The fields
            // after it are read as those of a play-wave event, 16 bytes in all; any other type is
            // refused below, before they are stored.
            const uint32_t type = r.U32() & 0x1F;
            r.Skip(2 + 1 + 1);
            XactWaveRef ref;
            ref.waveIndex = int(r.U16());
            ref.waveBank = int(r.U8());
            const uint32_t loopCount = r.U8();
            r.Skip(4);
            if (r.Failed())
            {
                return Fail(why, "track events truncated");
            }
            if (1 != type)
            {
                return Fail(why, "only play-wave events are supported");
            }
            if (uint32_t(ref.waveBank) >= numWaveBanks)
            {
                return Fail(why, "event's wave bank index out of range");
            }
            // Must come before the push_back: the list is empty only for the very first event, so
            // the loop count belongs to waves[0], the wave that XactCueGetTrackInfo describes.
            if (cue.waves.empty())
            {
                cue.loopCount = int(loopCount);
            }
            cue.waves.push_back(ref);
        }
    }
    return !r.Failed() || Fail(why, "sound truncated");
}
}

// Sections are expected in the order wave bank names, sounds, cues, cue name index, cue names.
// Bytes after the last one are not looked at.
bool CheckXactSoundBank(const uint8_t* data, size_t size, int numCategories, XactSoundBankInfo& info,
                        std::string& why)
{
    info = XactSoundBankInfo();
    Reader r(data, size);
    if (!r.Magic("SDBK"))
    {
        return Fail(why, "not a sound bank (magic)");
    }
    const uint32_t version = r.U16();
    const uint32_t tool = r.U16();
    r.Skip(2 + 8);
    const uint32_t platformByte = r.U8();
    const uint32_t numSimpleCues = r.U16();
    const uint32_t numComplexCues = r.U16();
    r.Skip(2);
    const uint32_t hashBuckets = r.U16();
    const uint32_t numWaveBanks = r.U8();
    const uint32_t numSounds = r.U16();
    r.Skip(2 + 2);
    const uint32_t simpleCuesAt = r.U32();
    const uint32_t complexCuesAt = r.U32();
    const uint32_t cueNamesAt = r.U32();
    r.Skip(4);
    const uint32_t variationsAt = r.U32();
    const uint32_t transitionsAt = r.U32();
    const uint32_t waveBankNamesAt = r.U32();
    const uint32_t cueHashAt = r.U32();
    const uint32_t cueNameIndexAt = r.U32();
    const uint32_t soundsAt = r.U32();
    r.Skip(64);
    if (r.Failed())
    {
        return Fail(why, "sound bank header truncated");
    }
    if (version < 43 || version > 46 || tool != 43 || (platformByte != 0 && platformByte != 1 && platformByte != 3))
    {
        return Fail(why, "sound bank version, tool version or platform not supported");
    }
    // These features would bring sections that the steps below do not read, so their counts must
    // be 0 and their offsets absent.
    if (numComplexCues || complexCuesAt != None || variationsAt != None || transitionsAt != None ||
        cueHashAt != None || hashBuckets)
    {
        return Fail(why, "complex cues, variations, transitions and cue hashes are not supported");
    }
    if ((cueNamesAt == None) != (cueNameIndexAt == None))
    {
        return Fail(why, "cue names without their index, or the other way round");
    }

    // The header takes 138 bytes, so the names start there. With two wave banks the sounds follow
    // at 138 + 2 * 64 = 266.
    if (numWaveBanks && !At(r, waveBankNamesAt))
    {
        return Fail(why, "wave bank names offset does not match the layout");
    }
    for (uint32_t i = 0; i < numWaveBanks; i++)
    {
        std::string name;
        if (!r.Name64(name))
        {
            return Fail(why, "wave bank names truncated");
        }
        info.waveBankNames.push_back(name);
    }
    if (numSounds && !At(r, soundsAt))
    {
        return Fail(why, "sounds offset does not match the layout");
    }
    std::vector<uint32_t> soundOffsets;
    std::vector<XactCueInfo> sounds;
    for (uint32_t i = 0; i < numSounds; i++)
    {
        // Taken before ReadSound moves the reader. Entry i of soundOffsets and entry i of sounds
        // describe the same record, which is how a cue's offset is resolved below.
        soundOffsets.push_back(uint32_t(r.Pos()));
        XactCueInfo sound;
        if (!ReadSound(r, version, numWaveBanks, numCategories, sound, why))
        {
            return false;
        }
        sounds.push_back(sound);
    }
    if (numSimpleCues && !At(r, simpleCuesAt))
    {
        return Fail(why, "cues offset does not match the layout");
    }
    for (uint32_t i = 0; i < numSimpleCues; i++)
    {
        const uint32_t flags = r.U8();
        const uint32_t soundOffset = r.U32();
        if (r.Failed())
        {
            return Fail(why, "cues truncated");
        }
        if (0 == (flags & 0x04))
        {
            return Fail(why, "cue without a direct sound");
        }
        bool found = false;
        for (uint32_t s = 0; s < numSounds && !found; s++)
        {
            if (soundOffsets[s] == soundOffset)
            {
                // Stored as a copy, because several cues may share one sound and each gets its own
                // name later. A cue has to point at the very start of a record; an offset inside
                // one matches nothing.
                info.cues.push_back(sounds[s]);
                found = true;
            }
        }
        if (!found)
        {
            return Fail(why, "cue points at no sound");
        }
    }
    // Names are optional. Without them the cues keep their default names and can still be prepared
    // by index.
    if (cueNameIndexAt != None)
    {
        if (!At(r, cueNameIndexAt))
        {
            return Fail(why, "cue name index offset does not match the layout");
        }
        r.Skip(size_t(6) * numSimpleCues);
        if (!At(r, cueNamesAt))
        {
            return Fail(why, "cue names offset does not match the layout");
        }
        for (uint32_t i = 0; i < numSimpleCues; i++)
        {
            // Names are stored in cue order. cues[i] exists because the loop above either added
            // one entry per cue or left the function.
            if (!r.CString(info.cues[i].name))
            {
                return Fail(why, "cue names truncated");
            }
        }
    }
    if (r.Failed())
    {
        return Fail(why, "sound bank truncated");
    }
    return true;
}
}
