#include "anim2/zmemoryanimation.h"

#include <bit>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "file/zfile.h"
#include "file/zfileserver2.h"
#include "kernel/zassert.h"
#include "kernel/zmodule.h"
#include "mathlib/quaternion.h"

z_implement_class(zmemoryanimation, zMemoryAnimation, "zanimation", nullptr)

namespace
{
// sizes of the binary format's records, in bytes
const int Zax2HeaderSize = 12;
const int Zax2GroupSize = 284;
const int Zax2MetaDataSize = 256;
const int Zax2CurveSize = 28;
const int Zax2KeySize = 16;
// 'ZAX3' with its first character as the most significant byte
const int32_t Zax2Magic = ('Z' << 24) | ('A' << 16) | ('X' << 8) | '3';

int32_t ReadInt(const uint8_t* p)
{
    return static_cast<int32_t>(uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) |
                                (uint32_t(p[3]) << 24));
}

float ReadFloat(const uint8_t* p)
{
    const uint32_t bits = static_cast<uint32_t>(ReadInt(p));
    float f;
    std::memcpy(&f, &bits, sizeof(f));
    return f;
}

// reads exactly size bytes; false on a short read
bool ReadAll(zFile* file, void* buffer, int64_t size)
{
    return (0 == size) || (file->Read(buffer, static_cast<int>(size)) == size);
}

// The one log line of a refused file: which file, where in it (unit "line" or "byte") and why.
void LogRefusal(const zString& path, const char* unit, int64_t place, const char* fmt, ...)
    __attribute__((format(printf, 4, 5)));

void LogRefusal(const zString& path, const char* unit, int64_t place, const char* fmt, ...)
{
    char reason[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(reason, sizeof(reason), fmt, args);
    va_end(args);
    LogPrintf("zMemoryAnimation: file '%s' refused, %s %lld: %s\n", path.Get(), unit, static_cast<long long>(place),
              reason);
}
}

//------------------------------------------------------------------------------
zMemoryAnimation::zMemoryAnimation() = default;

zMemoryAnimation::~zMemoryAnimation()
{
    this->Unload();
}

int zMemoryAnimation::GetByteSize()
{
    return this->keys.Size() * static_cast<int>(sizeof(vector4));
}

bool zMemoryAnimation::LoadResource()
{
    z_assert(this->IsUnloaded());
    const zString filename = this->GetFilename();
    const zString ext = filename.GetExtension();
    bool success = false;
    if (ext == "zanim2")
    {
        success = this->LoadZanim2(filename);
    }
    else if (ext == "zax2")
    {
        success = this->LoadZax2(filename);
    }
    if (success)
    {
        this->SetState(Valid);
    }
    return success;
}

void zMemoryAnimation::UnloadResource()
{
    if (this->IsLoaded())
    {
        this->Clear();
        this->SetState(Unloaded);
    }
}

void zMemoryAnimation::Clear()
{
    zAnimation::UnloadResource();
    this->keys.Delete();
}

//------------------------------------------------------------------------------
void zMemoryAnimation::Places::AddGroup(int64_t place)
{
    this->groups.Append(place);
    this->firstCurves.Append(this->curves.Size());
}

void zMemoryAnimation::Places::AddCurve(int64_t place)
{
    this->curves.Append(place);
}

// A group or curve the file never filled keeps its defaults, which pass every check, so only
// places that were read are asked for; the file's start stands in for any other.
int64_t zMemoryAnimation::Places::GroupAt(int g) const
{
    return (g < this->groups.Size()) ? this->groups[g] : 0;
}

int64_t zMemoryAnimation::Places::CurveAt(int g, int c) const
{
    if (g >= this->firstCurves.Size())
    {
        return 0;
    }
    const int index = this->firstCurves[g] + c;
    return (index < this->curves.Size()) ? this->curves[index] : this->groups[g];
}

//------------------------------------------------------------------------------
void zMemoryAnimation::SampleCurves(float time, int groupIndex, int firstCurveIndex, int numCurves, vector4* out)
{
    static quaternion q;
    const Group& group = this->GetGroupAt(groupIndex);
    int keyIndex0 = 0;
    int keyIndex1 = 0;
    float inbetween = 0.0f;
    // The time is turned into key offsets at the first keyed curve: the loaders check the key
    // frames of groups with keyed curves only, and a group of constants has no keys to find.
    bool timed = false;
    for (int i = 0; i < numCurves; i++)
    {
        const Curve& curve = group.GetCurveAt(firstCurveIndex + i);
        if (-1 == curve.firstKeyIndex)
        {
            out[i] = curve.constValue;
            continue;
        }
        if (!timed)
        {
            group.TimeToIndex(time, keyIndex0, keyIndex1, inbetween);
            timed = true;
        }
        const vector4& k0 = this->keys[keyIndex0 + curve.firstKeyIndex];
        const vector4& k1 = this->keys[keyIndex1 + curve.firstKeyIndex];
        switch (curve.ipolType)
        {
        case Step:
            out[i] = k0;
            break;
        case Quat:
            q.slerp(quaternion(k0.x, k0.y, k0.z, k0.w), quaternion(k1.x, k1.y, k1.z, k1.w), inbetween);
            out[i].set(q.x, q.y, q.z, q.w);
            break;
        case Linear:
            out[i] = k0 + (k1 - k0) * inbetween;
            break;
        default:
            FatalError("zMemoryAnimation::SampleCurves(): invalid curveIpolType %d!", curve.ipolType);
        }
    }
}

//------------------------------------------------------------------------------
void zMemoryAnimation::ParseGroupMetaData(Group& group, const char* text, const zString& path)
{
    if (!group.ParseMetaData(text))
    {
        FatalError("MetaData error:\n String: %s\n Name: %s\n File: %s", text, this->GetName(), path.Get());
    }
    group.BuildHotspots();
}

//------------------------------------------------------------------------------
//  Sampling reads keys[k * keyStride + firstKeyIndex] for every key frame k of
//  a group, so the whole span of every group that has keyed curves must lie
//  inside the key array, from each keyed curve's first key on. A group of
//  constant curves reads no keys (sampling does not even time it), so its key
//  count and stride, often left at whatever the exporter wrote, are not held
//  against the file.
//------------------------------------------------------------------------------
bool zMemoryAnimation::CheckKeyRanges(const zString& path, const Places& places)
{
    const int64_t numKeysTotal = this->keys.Size();
    for (int g = 0; g < this->GetNumGroups(); g++)
    {
        const Group& group = this->GetGroupAt(g);
        bool keyed = false;
        for (int c = 0; c < group.GetNumCurves() && !keyed; c++)
        {
            keyed = (-1 != group.GetCurveAt(c).firstKeyIndex);
        }
        if (!keyed)
        {
            continue;
        }
        const int64_t groupPlace = places.GroupAt(g);
        if ((group.GetNumKeys() < 1) || !(group.GetKeyTime() > 0.0f) || !std::isfinite(group.GetKeyTime()))
        {
            LogRefusal(path, places.unit, groupPlace, "group %d has keyed curves but %d key frames of %g seconds", g,
                       group.GetNumKeys(), static_cast<double>(group.GetKeyTime()));
            return false;
        }
        // the offset of the group's last key frame from its first, in 64 bits: a stride and
        // key count whose product no int holds are refused here, not wrapped
        const int64_t span = int64_t(group.GetNumKeys() - 1) * int64_t(group.GetKeyStride());
        if (group.GetKeyStride() < 0)
        {
            LogRefusal(path, places.unit, groupPlace, "group %d has keyed curves %d keys apart", g,
                       group.GetKeyStride());
            return false;
        }
        if (span >= numKeysTotal)
        {
            LogRefusal(path, places.unit, groupPlace,
                       "group %d spans %lld keys (%d key frames %d keys apart), the file has %lld", g,
                       static_cast<long long>(span + 1), group.GetNumKeys(), group.GetKeyStride(),
                       static_cast<long long>(numKeysTotal));
            return false;
        }
        for (int c = 0; c < group.GetNumCurves(); c++)
        {
            const Curve& curve = group.GetCurveAt(c);
            if (-1 == curve.firstKeyIndex)
            {
                continue;
            }
            const int64_t last = int64_t(curve.firstKeyIndex) + span;
            if ((curve.firstKeyIndex < 0) || (last >= numKeysTotal))
            {
                LogRefusal(path, places.unit, places.CurveAt(g, c),
                           "curve %d of group %d reads keys %d .. %lld of %lld", c, g, curve.firstKeyIndex,
                           static_cast<long long>(last), static_cast<long long>(numKeysTotal));
                return false;
            }
        }
    }
    return true;
}

//------------------------------------------------------------------------------
bool zMemoryAnimation::LoadZax2(const zString& path)
{
    zFile* file = zFileServer2::Instance()->NewFileObject();
    if (!file->Open(path, "rb"))
    {
        FatalError("zMemoryAnimation::LoadZax2(): Could not open file %s!", path.Get());
    }
    const int64_t fileSize = file->GetSize();
    uint8_t header[Zax2HeaderSize];
    bool ok = ReadAll(file, header, Zax2HeaderSize);
    const int32_t magic = ok ? ReadInt(header) : 0;
    if (ok && (Zax2Magic != magic))
    {
        FatalError("zMemoryAnimation::LoadZax2(): File %s has obsolete file format!", path.Get());
    }
    const int32_t numGroups = ok ? ReadInt(header + 4) : 0;
    const int32_t numKeys = ok ? ReadInt(header + 8) : 0;
    if (ok && (0 == numGroups))
    {
        FatalError("zMemoryAnimation::LoadZax2(): File %s has no groups! Invalid Export ?", path.Get());
    }
    // every count is checked against the bytes that are left before anything is sized
    const int64_t groupsAt = Zax2HeaderSize;
    const int64_t curvesAt = groupsAt + int64_t(numGroups) * Zax2GroupSize;
    if (!ok)
    {
        LogRefusal(path, "byte", 0, "the file ends inside its %d-byte header", Zax2HeaderSize);
    }
    else if (numGroups < 0)
    {
        LogRefusal(path, "byte", 4, "a negative group count %d in the header", numGroups);
        ok = false;
    }
    else if (numKeys < 0)
    {
        LogRefusal(path, "byte", 8, "a negative key count %d in the header", numKeys);
        ok = false;
    }
    else if (curvesAt > fileSize)
    {
        LogRefusal(path, "byte", groupsAt, "the %d group headers the header counts run past the file's end (%lld bytes)",
                   numGroups, static_cast<long long>(fileSize));
        ok = false;
    }
    std::vector<uint8_t> groupData(ok ? size_t(numGroups) * Zax2GroupSize : 0);
    if (ok && !ReadAll(file, groupData.data(), int64_t(groupData.size())))
    {
        LogRefusal(path, "byte", groupsAt, "the group headers cannot be read");
        ok = false;
    }
    int64_t numCurvesTotal = 0;
    for (int g = 0; ok && (g < numGroups); g++)
    {
        const int32_t numCurves = ReadInt(&groupData[size_t(g) * Zax2GroupSize]);
        if (numCurves < 0)
        {
            LogRefusal(path, "byte", groupsAt + int64_t(g) * Zax2GroupSize, "group %d counts %d curves", g, numCurves);
            ok = false;
        }
        numCurvesTotal += numCurves;
    }
    const int64_t keysAt = curvesAt + numCurvesTotal * Zax2CurveSize;
    if (ok && (keysAt + int64_t(numKeys) * Zax2KeySize > fileSize))
    {
        LogRefusal(path, "byte", curvesAt,
                   "the %lld curves and %d keys the headers count run past the file's end (%lld bytes)",
                   static_cast<long long>(numCurvesTotal), numKeys, static_cast<long long>(fileSize));
        ok = false;
    }
    if (!ok)
    {
        file->Close();
        file->Release();
        return false;
    }

    Places places;
    this->SetNumGroups(numGroups);
    this->keys.SetSize(numKeys);
    for (int g = 0; g < numGroups; g++)
    {
        const uint8_t* p = &groupData[size_t(g) * Zax2GroupSize];
        Group& group = this->GetGroupAt(g);
        group.SetNumCurves(ReadInt(p));
        group.SetStartKey(ReadInt(p + 4));
        group.SetNumKeys(ReadInt(p + 8));
        group.SetKeyStride(ReadInt(p + 12));
        group.SetKeyTime(ReadFloat(p + 16));
        group.SetFadeInFrames(ReadFloat(p + 20));
        group.SetLoopType((Repeat == ReadInt(p + 24)) ? Repeat : Clamp);
        // the text need not end inside its field: it is read within its 256 bytes
        char metaData[Zax2MetaDataSize + 1];
        std::memcpy(metaData, p + 28, Zax2MetaDataSize);
        metaData[Zax2MetaDataSize] = 0;
        this->ParseGroupMetaData(group, metaData, path);
    }

    std::vector<uint8_t> curveData(size_t(numCurvesTotal) * Zax2CurveSize);
    ok = ReadAll(file, curveData.data(), int64_t(curveData.size()));
    if (!ok)
    {
        LogRefusal(path, "byte", curvesAt, "the curve headers cannot be read");
    }
    const uint8_t* p = curveData.data();
    for (int g = 0; ok && (g < numGroups); g++)
    {
        Group& group = this->GetGroupAt(g);
        places.AddGroup(groupsAt + int64_t(g) * Zax2GroupSize);
        for (int c = 0; c < group.GetNumCurves(); c++, p += Zax2CurveSize)
        {
            places.AddCurve(curvesAt + (p - curveData.data()));
            Curve& curve = group.GetCurveAt(c);
            const int t = ReadInt(p);
            z_assert(t != None);
            curve.ipolType = t;
            curve.firstKeyIndex = ReadInt(p + 4);
            curve.isAnimated = ReadInt(p + 8);
            curve.constValue.set(ReadFloat(p + 12), ReadFloat(p + 16), ReadFloat(p + 20), ReadFloat(p + 24));
        }
    }
    // the keys go straight into place: the file's floats are laid out as the key array's
    static_assert(sizeof(vector4) == Zax2KeySize, "a key is four floats");
    static_assert(std::endian::native == std::endian::little, "keys are little-endian floats");
    if (ok && (numKeys > 0) && !ReadAll(file, &this->keys[0], int64_t(numKeys) * Zax2KeySize))
    {
        LogRefusal(path, "byte", keysAt, "the keys cannot be read");
        ok = false;
    }
    file->Close();
    file->Release();
    if (!ok || !this->CheckKeyRanges(path, places))
    {
        this->Clear();
        return false;
    }
    return true;
}

//------------------------------------------------------------------------------
namespace
{
// The count of a "numgroups" or "numkeys" line (keyword): false (logged) for the keyword's
// second count line, or a count no file of maxCount bytes can fill; counted says whether the
// keyword came before and is set by an accepted count.
bool CheckCount(const zString& path, int lineNumber, const char* keyword, int count, int64_t maxCount,
                bool& counted)
{
    if (counted)
    {
        LogRefusal(path, "line", lineNumber, "a second \"%s\" line", keyword);
        return false;
    }
    if ((count < 0) || (count > maxCount))
    {
        LogRefusal(path, "line", lineNumber, "the \"%s\" count %d does not fit the file", keyword, count);
        return false;
    }
    counted = true;
    return true;
}
}

//------------------------------------------------------------------------------
//  Every array is sized by its count line before the lines that fill it, so a
//  second count line, or a group, curve or key line beyond its count, would
//  resize an array under the reader or write past it: such a file is refused.
//------------------------------------------------------------------------------
bool zMemoryAnimation::LoadZanim2(const zString& path)
{
    zFile* file = zFileServer2::Instance()->NewFileObject();
    if (!file->Open(path, "r"))
    {
        FatalError("zMemoryAnimation::LoadZanim2(): Could not open file %s\n", path.Get());
    }
    // Every group, curve and key takes a line of its own, so a count above the file's size
    // in bytes can never be filled: it is refused before anything that large is made.
    const int64_t maxCount = file->GetSize();
    Places places;
    places.unit = "line";
    Group* curGroup = nullptr;
    bool groupsCounted = false;
    bool keysCounted = false;
    int groupIndex = 0;
    int curveIndex = 0;
    int keyIndex = 0;
    int64_t numCurvesTotal = 0;
    int lineNumber = 0;
    bool atLineStart = true;
    bool ok = true;
    char line[1024];
    while (ok && file->GetS(line, sizeof(line)))
    {
        // GetS drops the line feed and hands a line longer than the buffer over in pieces that
        // fill it: only a piece after one that did not fill the buffer starts a line
        if (atLineStart)
        {
            lineNumber++;
        }
        atLineStart = std::strlen(line) < sizeof(line) - 1;
        const zArray<zString> tokens = zString(line).Tokenize(" \t\r\n");
        const int numTokens = tokens.Size();
        if (0 == numTokens)
        {
            continue;
        }
        const zString& keyword = tokens[0];
        if (keyword == "type")
        {
            z_assert(numTokens > 1);
            if (tokens[1] != "zanim2")
            {
                FatalError("zMemoryAnimation::LoadZanim2(): File %s has invalid type %s, must be 'zanim2'\n",
                           path.Get(), tokens[1].Get());
            }
        }
        else if (keyword == "numgroups")
        {
            z_assert(numTokens > 1);
            const int numGroups = std::atoi(tokens[1].Get());
            if (0 == numGroups)
            {
                FatalError("zMemoryAnimation::LoadZanim2(): File %s has no groups! Invalid Export ?", path.Get());
            }
            ok = CheckCount(path, lineNumber, "numgroups", numGroups, maxCount, groupsCounted);
            if (ok)
            {
                this->SetNumGroups(numGroups);
            }
        }
        else if (keyword == "numkeys")
        {
            z_assert(numTokens > 1);
            const int numKeys = std::atoi(tokens[1].Get());
            ok = CheckCount(path, lineNumber, "numkeys", numKeys, maxCount, keysCounted);
            if (ok)
            {
                this->keys.SetSize(numKeys);
            }
        }
        else if (keyword == "group")
        {
            z_assert(numTokens > 7);
            const int numCurves = std::atoi(tokens[1].Get());
            numCurvesTotal += numCurves;
            if (groupIndex >= this->GetNumGroups())
            {
                LogRefusal(path, "line", lineNumber, "group %d beyond the %d groups counted", groupIndex,
                           this->GetNumGroups());
                ok = false;
                break;
            }
            if ((numCurves < 0) || (numCurvesTotal > maxCount))
            {
                LogRefusal(path, "line", lineNumber, "curve count %d does not fit the file", numCurves);
                ok = false;
                break;
            }
            places.AddGroup(lineNumber);
            curGroup = &this->GetGroupAt(groupIndex++);
            curveIndex = 0;
            curGroup->SetNumCurves(numCurves);
            curGroup->SetStartKey(std::atoi(tokens[2].Get()));
            curGroup->SetNumKeys(std::atoi(tokens[3].Get()));
            curGroup->SetKeyStride(std::atoi(tokens[4].Get()));
            curGroup->SetKeyTime(static_cast<float>(std::atof(tokens[5].Get())));
            curGroup->SetFadeInFrames(static_cast<float>(std::atof(tokens[6].Get())));
            curGroup->SetLoopType(StringToLoopType(tokens[7].Get()));
            zString metaData;
            if (numTokens > 8)
            {
                metaData = tokens[8];
                metaData.TrimLeft("(");
                metaData.TrimRight(")");
            }
            this->ParseGroupMetaData(*curGroup, metaData.Get(), path);
        }
        else if (keyword == "curve")
        {
            z_assert(curGroup);
            z_assert(numTokens > 7);
            if (curveIndex >= curGroup->GetNumCurves())
            {
                LogRefusal(path, "line", lineNumber, "curve %d beyond the %d curves of group %d", curveIndex,
                           curGroup->GetNumCurves(), groupIndex - 1);
                ok = false;
                break;
            }
            Curve& curve = curGroup->GetCurveAt(curveIndex++);
            const IpolType t = StringToIpolType(tokens[1].Get());
            z_assert(t != None);
            curve.ipolType = t;
            curve.firstKeyIndex = std::atoi(tokens[2].Get());
            curve.isAnimated = std::atoi(tokens[3].Get());
            curve.constValue.set(static_cast<float>(std::atof(tokens[4].Get())),
                                 static_cast<float>(std::atof(tokens[5].Get())),
                                 static_cast<float>(std::atof(tokens[6].Get())),
                                 static_cast<float>(std::atof(tokens[7].Get())));
            places.AddCurve(lineNumber);
        }
        else if (keyword == "key")
        {
            z_assert(numTokens > 4);
            if (keyIndex >= this->keys.Size())
            {
                LogRefusal(path, "line", lineNumber, "key %d beyond the %d keys counted", keyIndex,
                           this->keys.Size());
                ok = false;
                break;
            }
            this->keys[keyIndex++].set(static_cast<float>(std::atof(tokens[1].Get())),
                                       static_cast<float>(std::atof(tokens[2].Get())),
                                       static_cast<float>(std::atof(tokens[3].Get())),
                                       static_cast<float>(std::atof(tokens[4].Get())));
        }
        else
        {
            FatalError("zMemoryAnimation::LoadZanim2(): Unknown keyword %s in zanim2 file %s\n", keyword.Get(),
                       path.Get());
        }
    }
    file->Close();
    file->Release();
    if (!ok || !this->CheckKeyRanges(path, places))
    {
        this->Clear();
        return false;
    }
    return true;
}
