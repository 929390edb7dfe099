/*
 * Turns zanim2 text into an Animation in memory and that Animation into either zanim2 text or zax2
 * bytes. ConvertFile chains the steps: it reads the whole input, parses it, encodes it into a byte
 * buffer and only then opens the output. The parser checks the declared group, curve and key
 * counts against the lines it found, and the encoder takes its counts from the vectors themselves.
 * Failures come back as false plus a text in error, to which ConvertFile adds the path.
 */
#include "zax2/zax2writer.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace zax2
{
namespace
{
// Values other than 1 and 2 come out as "linear", so such a curve reads back from the text as type
// 3.
const char* IpolName(int t)
{
    switch (t)
    {
    case 1:
        return "step";
    case 2:
        return "quat";
    default:
        return "linear";
    }
}

// An unknown word is not an error here; it becomes 3, linear.
int IpolType(const std::string& s)
{
    if ("step" == s)
    {
        return 1;
    }
    if ("quat" == s)
    {
        return 2;
    }
    return 3;
}

// Shifting instead of copying memory gives little-endian bytes on any host: 284 (0x11C) becomes 1C
// 01 00 00. The unsigned copy keeps negative values simple: -1 becomes four FF bytes.
void PutInt(std::vector<uint8_t>& out, int32_t v)
{
    const uint32_t u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; i++)
    {
        out.push_back(static_cast<uint8_t>(u >> (8 * i)));
    }
}

// Stores the bit pattern, not a converted number: 1.0f is 0x3F800000 and gives 00 00 80 3F. memcpy
// is the legal way to read those bits, where a pointer cast would break the aliasing rules.
void PutFloat(std::vector<uint8_t>& out, float f)
{
    uint32_t u;
    std::memcpy(&u, &f, sizeof(u));
    PutInt(out, static_cast<int32_t>(u));
}

std::string Float(float f)
{
    char buf[32];
    std::snprintf(buf, sizeof(buf), "%.9g", static_cast<double>(f));
    return buf;
}
}

bool ParseZanim2(const std::string& text, Animation& anim, std::string& error)
{
    // Drops whatever the caller's object held. After a failure anim keeps the part parsed so far,
    // so use it only when the result is true.
    anim = Animation();
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    // Counts floats, not keys: after two key lines it is 8.
    size_t keyIndex = 0;
    size_t declaredGroups = 0;
    std::vector<size_t> declaredCurves;
    while (std::getline(in, line))
    {
        lineNo++;
        // Splitting at whitespace also swallows the carriage return of CRLF files, which are read
        // in binary mode.
        std::istringstream words(line);
        std::vector<std::string> t;
        for (std::string w; words >> w;)
        {
            t.push_back(w);
        }
        if (t.empty())
        {
            continue;
        }
        const std::string& kw = t[0];
        // Returns false so that a caller can set the message and leave in one statement.
        auto fail = [&](const char* why) {
            error = "line " + std::to_string(lineNo) + ": " + why;
            return false;
        };
        if ("type" == kw)
        {
            if ((t.size() < 2) || ("zanim2" != t[1]))
            {
                return fail("the type must be zanim2");
            }
        }
        else if ("numgroups" == kw)
        {
            // atoi gives 0 for a word that is not a number, so this test rejects those too.
            if ((t.size() < 2) || (std::atoi(t[1].c_str()) < 1))
            {
                return fail("numgroups needs a count above 0");
            }
            declaredGroups = size_t(std::atoi(t[1].c_str()));
        }
        else if ("numkeys" == kw)
        {
            if (t.size() < 2)
            {
                return fail("numkeys without a count");
            }
            const int n = std::atoi(t[1].c_str());
            if (n < 0)
            {
                return fail("a negative key count");
            }
            // The array gets its full size here, which is why numkeys must come before the first
            // key line.
            anim.keys.assign(size_t(n) * 4, 0.0f);
        }
        else if ("group" == kw)
        {
            // The keyword counts as a word, so seven values make eight words; a ninth is the
            // optional metadata.
            if (t.size() < 8)
            {
                return fail("a group needs seven values");
            }
            Group g;
            if (std::atoi(t[1].c_str()) < 0)
            {
                return fail("a negative curve count");
            }
            // Pushed once per group line, together with the group itself, so both vectors share
            // their indices in the check at the end.
            declaredCurves.push_back(size_t(std::atoi(t[1].c_str())));
            g.startKey = std::atoi(t[2].c_str());
            g.numKeys = std::atoi(t[3].c_str());
            g.keyStride = std::atoi(t[4].c_str());
            g.keyTime = std::strtof(t[5].c_str(), nullptr);
            g.fadeInFrames = std::strtof(t[6].c_str(), nullptr);
            g.loopType = ("repeat" == t[7]) ? 1 : 0;
            if (t.size() > 8)
            {
                std::string m = t[8];
                // Strips the brackets WriteZanim2 puts around the text: "(walk)" becomes "walk".
                // For "()" the second search finds nothing and returns npos, npos + 1 wraps to 0,
                // and the erase leaves an empty string.
                m.erase(0, m.find_first_not_of('('));
                m.erase(m.find_last_not_of(')') + 1);
                g.metaData = m;
            }
            anim.groups.push_back(g);
        }
        else if ("curve" == kw)
        {
            if (anim.groups.empty() || (t.size() < 8))
            {
                return fail("a curve needs a group and seven values");
            }
            Curve c;
            c.ipolType = IpolType(t[1]);
            c.firstKeyIndex = std::atoi(t[2].c_str());
            c.isAnimated = std::atoi(t[3].c_str());
            for (int i = 0; i < 4; i++)
            {
                c.constValue[i] = std::strtof(t[4 + i].c_str(), nullptr);
            }
            // A curve belongs to the latest group line above it, so the order of lines carries the
            // structure.
            anim.groups.back().curves.push_back(c);
        }
        else if ("key" == kw)
        {
            // With numkeys 2 the array holds 8 floats; a third key line would need 8 + 4 and is
            // refused before it writes past the end.
            if ((t.size() < 5) || (keyIndex + 4 > anim.keys.size()))
            {
                return fail("a key needs four values and a place below numkeys");
            }
            for (int i = 0; i < 4; i++)
            {
                anim.keys[keyIndex++] = std::strtof(t[1 + i].c_str(), nullptr);
            }
        }
        else
        {
            return fail("unknown keyword");
        }
    }
    // the binary format has no room for the defaults a short text file leaves to the reader
    if (anim.groups.size() != declaredGroups)
    {
        error = "numgroups differs from the number of group lines";
        return false;
    }
    for (size_t g = 0; g < anim.groups.size(); g++)
    {
        if (anim.groups[g].curves.size() != declaredCurves[g])
        {
            error = "group " + std::to_string(g) + " has another number of curve lines than it declares";
            return false;
        }
    }
    // Too many key lines already failed above, so this catches too few.
    if (keyIndex != anim.keys.size())
    {
        error = "numkeys differs from the number of key lines";
        return false;
    }
    return true;
}

std::string WriteZanim2(const Animation& anim)
{
    std::string s = "type zanim2\n";
    s += "numgroups " + std::to_string(anim.groups.size()) + "\n";
    s += "numkeys " + std::to_string(anim.keys.size() / 4) + "\n";
    for (const Group& g : anim.groups)
    {
        s += "group " + std::to_string(g.curves.size()) + " " + std::to_string(g.startKey) + " " +
             std::to_string(g.numKeys) + " " + std::to_string(g.keyStride) + " " + Float(g.keyTime) + " " +
             Float(g.fadeInFrames) + " " + (g.loopType ? "repeat" : "clamp");
        if (!g.metaData.empty())
        {
            s += " (" + g.metaData + ")";
        }
        s += "\n";
        for (const Curve& c : g.curves)
        {
            // The explicit std::string makes the + a concatenation; two char pointers cannot be
            // added.
            s += std::string("curve ") + IpolName(c.ipolType) + " " + std::to_string(c.firstKeyIndex) + " " +
                 std::to_string(c.isAnimated);
            for (float v : c.constValue)
            {
                // appended piece by piece: GCC 12 warns falsely on " " + a temporary at -O3
                s += ' ';
                s += Float(v);
            }
            s += "\n";
        }
    }
    // Written as k + 3 < size because size - 3 would wrap around for an empty vector. Floats left
    // over after the last full key are skipped, which matches the size / 4 in the count: 6 floats
    // give one key.
    for (size_t k = 0; k + 3 < anim.keys.size(); k += 4)
    {
        s += "key " + Float(anim.keys[k]) + " " + Float(anim.keys[k + 1]) + " " + Float(anim.keys[k + 2]) + " " +
             Float(anim.keys[k + 3]) + "\n";
    }
    return s;
}

bool WriteZax2(const Animation& anim, std::vector<uint8_t>& bytes, std::string& error)
{
    bytes.clear();
    for (char c : std::string("3XAZ"))
    {
        bytes.push_back(static_cast<uint8_t>(c));
    }
    PutInt(bytes, static_cast<int32_t>(anim.groups.size()));
    PutInt(bytes, static_cast<int32_t>(anim.keys.size() / 4));
    for (const Group& g : anim.groups)
    {
        // The limit of 255 leaves at least one zero byte in the 256-byte field. On this failure
        // bytes already holds the start of the file and must not be used.
        if (g.metaData.size() > 255)
        {
            error = "a metadata text longer than 255 characters";
            return false;
        }
        PutInt(bytes, static_cast<int32_t>(g.curves.size()));
        PutInt(bytes, g.startKey);
        PutInt(bytes, g.numKeys);
        PutInt(bytes, g.keyStride);
        PutFloat(bytes, g.keyTime);
        PutFloat(bytes, g.fadeInFrames);
        PutInt(bytes, g.loopType);
        char meta[256] = {};
        std::memcpy(meta, g.metaData.data(), g.metaData.size());
        bytes.insert(bytes.end(), meta, meta + sizeof(meta));
    }
    // The curves follow only after all group headers, in group order and without a group index, so
    // the curve counts in those headers are what tells which curve belongs where. One group with
    // one curve and two keys takes 12 + 284 + 28 + 32 = 356 bytes.
    for (const Group& g : anim.groups)
    {
        for (const Curve& c : g.curves)
        {
            PutInt(bytes, c.ipolType);
            PutInt(bytes, c.firstKeyIndex);
            PutInt(bytes, c.isAnimated);
            for (float v : c.constValue)
            {
                PutFloat(bytes, v);
            }
        }
    }
    for (size_t k = 0; k + 3 < anim.keys.size(); k += 4)
    {
        for (int i = 0; i < 4; i++)
        {
            PutFloat(bytes, anim.keys[k + i]);
        }
    }
    return true;
}

bool ConvertFile(const std::string& inPath, const std::string& outPath, std::string& error)
{
    std::ifstream in(inPath, std::ios::binary);
    if (!in)
    {
        error = "cannot read " + inPath;
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    Animation anim;
    std::vector<uint8_t> bytes;
    // The || stops at the first failure, so WriteZax2 sees only a fully checked animation, and
    // error holds the reason of the step that failed.
    if (!ParseZanim2(text.str(), anim, error) || !WriteZax2(anim, bytes, error))
    {
        error = inPath + ": " + error;
        return false;
    }
    // Opening truncates the file, so it waits until the bytes are complete; bad input leaves an
    // existing output untouched.
    std::ofstream out(outPath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Covers a failed open as well, since writing to a stream that did not open leaves it in the
    // failed state.
    if (!out)
    {
        error = "cannot write " + outPath;
        return false;
    }
    return true;
}
}
