/*
 * Turns the text and timing of animation groups into what playback needs: named metadata, hotspots
 * and key positions. ParseMetaData stores typed values by name, and BuildHotspots then reads the
 * Hotspot entry among them into a dictionary from key frame to names, so the parsing has to come
 * first. During playback TimeToIndex turns a time into two key offsets and a blend factor, while
 * EmitHotspots turns the hotspots passed in a time interval into events. Both count in key frames
 * of keyTime length.
 */
#include "anim2/zanimation.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "kernel/zassert.h"
#include "kernel/zmodule.h"

z_implement_class(zanimation, zAnimation, "zresource", nullptr)

zAnimation::Group::Group() :
    startKey(0),
    numKeys(0),
    keyStride(0),
    keyTime(0.0f),
    loopType(Repeat),
    fadeInFrames(0.0f)
{
}

//------------------------------------------------------------------------------
bool zAnimation::Group::ParseMetaData(const char* text)
{
    // Entries from an earlier call stay, so a second text is merged into them. The result judges
    // only the number of parts in an item: a number that does not parse is still stored and still
    // counts as well formed.
    z_assert(text);
    bool wellFormed = true;
    const zArray<zString> items = zString(text).Tokenize(";");
    for (int i = 0; i < items.Size(); i++)
    {
        // Two parts are a name and a string, three are a type, a name and a value: "Foot=left"
        // stores the string "left", "float=Speed=1.5" stores the number 1.5 under Speed.
        const zArray<zString> parts = items[i].Tokenize("=");
        zString name;
        zVariant value;
        if (2 == parts.Size())
        {
            name = parts[0];
            value.SetString(parts[1]);
        }
        else if (3 == parts.Size())
        {
            zString typeName = parts[0];
            typeName.ToLower();
            name = parts[1];
            const zString& valueText = parts[2];
            switch (zVariant::StringToType(typeName.Get()))
            {
            case zVariant::Int:
                value.SetInt(std::atoi(valueText.Get()));
                break;
            case zVariant::Float:
                value.SetFloat(static_cast<float>(std::atof(valueText.Get())));
                break;
            case zVariant::Bool:
                value.SetBool(valueText.AsBool());
                break;
            case zVariant::Vector3:
                value.SetVector3(valueText.AsVector3());
                break;
            case zVariant::Vector4:
                value.SetVector4(valueText.AsVector4());
                break;
            case zVariant::Matrix44:
                value.SetMatrix44(valueText.AsMatrix44());
                break;
            // A type name without a case of its own ends here, so its value is kept as plain text.
            default:
                value.SetString(valueText);
                break;
            }
        }
        else
        {
            // The remaining items are still read, so a false result can come with usable entries.
            wellFormed = false;
            continue;
        }
        // A repeated name takes over the stored value, so the last item wins.
        const int index = this->metaData.FindIndex(name);
        if (-1 != index)
        {
            zVariant& stored = this->metaData.ValueAtIndex(index);
            stored.Delete();
            stored.Copy(value);
        }
        else
        {
            this->metaData.Add(name, value);
        }
    }
    return wellFormed;
}

// A missing name is fatal, which is why BuildHotspots asks HasMetaData first.
const zVariant& zAnimation::Group::GetMetaData(const zString& name) const
{
    const int index = this->metaData.FindIndex(name);
    if (-1 == index)
    {
        FatalError("MetaData %s does not exist!", name.Get());
    }
    return this->metaData.ValueAtIndex(index);
}

// The text "step#12>30" gives the name "step" at key frame 12 and "default" at key frame 30. The
// dictionary is not cleared first, so a second call would add every name again.
void zAnimation::Group::BuildHotspots()
{
    static const zString hotspotKey("Hotspot");
    if (!this->HasMetaData(hotspotKey))
    {
        return;
    }
    const zArray<zString> items = this->GetMetaData(hotspotKey).ToString().Tokenize(">");
    for (int i = 0; i < items.Size(); i++)
    {
        const zArray<zString> parts = items[i].Tokenize("#");
        zString name;
        zString frameText;
        if ((1 == parts.Size()) && parts[0].IsValidFloat())
        {
            name = "default";
            frameText = parts[0];
        }
        else if ((2 == parts.Size()) && parts[1].IsValidFloat())
        {
            name = parts[0];
            frameText = parts[1];
        }
        else
        {
            FatalError("zAnimation::Group::BuildHotspots() Hotspot has wrong format!\n");
        }
        // frames are kept at single precision, so that "20" and "20.0" meet
        const double frame = static_cast<double>(frameText.AsFloat());
        // Names on the same frame share one entry: "a#20>b#20" becomes frame 20 with the names a
        // and b.
        const int index = this->hotspots.FindIndex(frame);
        if (-1 != index)
        {
            this->hotspots.ValueAtIndex(index).Append(name);
        }
        else
        {
            zArray<zString> names;
            names.Append(name);
            this->hotspots.Add(frame, names);
        }
    }
}

// The index follows ascending frame order. The value is a key frame number; multiplied by keyTime
// it gives a time.
double zAnimation::Group::GetHotspotFrameAt(int index)
{
    return this->hotspots.KeyAtIndex(index);
}

const zArray<zString>& zAnimation::Group::GetHotspotNamesAt(int index)
{
    return this->hotspots.ValueAtIndex(index);
}

//------------------------------------------------------------------------------
void zAnimation::Group::TimeToIndex(float time, int& keyIndex0, int& keyIndex1, float& inbetween) const
{
    // The wrap below divides by the number of keys and the clamp needs a last key, so an empty
    // group cannot be sampled.
    z_assert(this->numKeys > 0);
    float f = time / this->keyTime;
    // a time that no key frame number can hold would make the truncation undefined;
    // such a time lies far past either end, where the loop or the clamp decides alone
    const float limit = 1.0e9f;
    // The negated test also catches NaN, which fails every ordered comparison. Time 0 with a
    // keyTime of 0 is such a case and becomes frame 0.
    if (!(f > -limit))
    {
        f = std::isnan(f) ? 0.0f : -limit;
    }
    else if (f > limit)
    {
        f = limit;
    }
    const int i = static_cast<int>(f);  // toward zero
    // in 64 bits: a start key far from the time must not overflow
    int64_t k0 = static_cast<int64_t>(i) - this->startKey;
    int64_t k1 = k0 + 1;
    // For negative times this remainder is zero or negative and is raised to 0 below, so they take
    // k0 unblended.
    inbetween = f - static_cast<float>(i);
    if (inbetween < 0.0f)
    {
        inbetween = 0.0f;
    }
    else if (inbetween > 1.0f)
    {
        inbetween = 1.0f;
    }
    const int64_t n = this->numKeys;
    // With 10 keys, start key 0 and keyTime 0.5, time 4.75 gives f = 9.5, so k0 = 9, k1 = 10 and
    // inbetween = 0.5. Repeat wraps k1 to 0 and blends the last key into the first; the clamp puts
    // k1 back to 9, which holds the last key.
    if (Repeat == this->loopType)
    {
        k0 %= n;
        k1 %= n;
        // The remainder keeps the sign of its dividend: with 10 keys, k0 = -3 is still -3 here and
        // becomes 7.
        if (k0 < 0)
        {
            k0 += n;
        }
        if (k1 < 0)
        {
            k1 += n;
        }
    }
    else
    {
        k0 = (k0 < 0) ? 0 : ((k0 > n - 1) ? n - 1 : k0);
        k1 = (k1 < 0) ? 0 : ((k1 > n - 1) ? n - 1 : k1);
    }
    keyIndex0 = static_cast<int>(k0);
    keyIndex1 = static_cast<int>(k1);
    z_assert((keyIndex0 >= 0) && (keyIndex0 < this->numKeys));
    z_assert((keyIndex1 >= 0) && (keyIndex1 < this->numKeys));
    // The offsets are formed in 64 bits: the loaders refuse a group whose last key frame lies
    // outside the key array, so an offset that does not fit an int belongs to a group nobody
    // checked, and it stops here instead of wrapping around to some other key.
    const int64_t offset0 = k0 * this->keyStride;
    const int64_t offset1 = k1 * this->keyStride;
    z_assert((offset0 >= 0) && (offset0 <= INT32_MAX) && (offset1 >= 0) && (offset1 <= INT32_MAX));
    // The results change from key numbers to array offsets here: key 9 with a stride of 8 gives
    // 72.
    keyIndex0 = static_cast<int>(offset0);
    keyIndex1 = static_cast<int>(offset1);
}

//------------------------------------------------------------------------------
int zAnimation::Group::FirstHotspotAtOrAfter(double frame)
{
    // the dictionary sorts itself by frame on first access
    int lo = 0;
    // Starting at the size lets a frame past the last hotspot return the size, which works as a
    // loop end. With hotspots at 5, 10 and 20, frame 10 gives 1 and frame 21 gives 3.
    int hi = this->hotspots.Size();
    while (lo < hi)
    {
        const int mid = (lo + hi) / 2;
        if (this->hotspots.KeyAtIndex(mid) < frame)
        {
            lo = mid + 1;
        }
        else
        {
            hi = mid;
        }
    }
    return lo;
}

void zAnimation::Group::EmitHotspot(int index, zArray<zAnimEvent>& events)
{
    const zArray<zString>& names = this->hotspots.ValueAtIndex(index);
    for (int i = 0; i < names.Size(); i++)
    {
        events.Append(zAnimEvent(names[i], 0.0, 1.0f));
    }
}

// The start time is included and the end time is not, so a hotspot on the border of two successive
// intervals is reported once. The result counts hotspots, not events: one with two names adds two
// events.
int zAnimation::Group::EmitHotspots(double startTime, double endTime, zArray<zAnimEvent>& events)
{
    const double d = static_cast<double>(this->numKeys) * this->keyTime;
    // The divisor of fmod below must be above 0; a group without keys or with a zero key time has
    // no length to wrap at.
    if ((0 == this->hotspots.Size()) || !(d > 0.0))
    {
        return 0;
    }
    const double a = std::fmod(startTime, d);
    const double b = std::fmod(endTime, d);
    const int first = this->FirstHotspotAtOrAfter(a / this->keyTime);
    const int last = this->FirstHotspotAtOrAfter(b / this->keyTime);
    const int count = this->hotspots.Size();
    int emitted = 0;
    // Whether the interval wrapped past the group's end is read from the two times, not
    // from the two indices: a wrapped interval that holds hotspots both before its end and
    // after its start can give last >= first, and would then emit nothing.
    if (b >= a)
    {
        for (int i = first; i < last; i++, emitted++)
        {
            this->EmitHotspot(i, events);
        }
    }
    else
    {
        // With 20 keys and keyTime 0.5 the length is 10. The interval 9 to 11 becomes a = 9 and b
        // = 1, or frames 18 and 2; hotspots at 1 and 19 give first = 1 and last = 1, so this loop
        // emits 19 and the next one emits 1.
        for (int i = first; i < count; i++, emitted++)
        {
            this->EmitHotspot(i, events);
        }
        for (int i = 0; i < last; i++, emitted++)
        {
            this->EmitHotspot(i, events);
        }
    }
    return emitted;
}

//------------------------------------------------------------------------------
zAnimation::zAnimation() = default;

// Virtual calls made from a destructor stop at this class, so a subclass has to free its own data
// in its own destructor.
zAnimation::~zAnimation()
{
    this->Unload();
}

void zAnimation::UnloadResource()
{
    this->groups.Delete();
}

// Writes nothing: out keeps what the caller had in it.
void zAnimation::SampleCurves(float /*time*/, int /*groupIndex*/, int /*firstCurveIndex*/, int /*numCurves*/,
                              vector4* /*out*/)
{
}

zAnimation::IpolType zAnimation::StringToIpolType(const char* str)
{
    z_assert(str);
    if (0 == std::strcmp(str, "none"))
    {
        return None;
    }
    if (0 == std::strcmp(str, "step"))
    {
        return Step;
    }
    if (0 == std::strcmp(str, "quat"))
    {
        return Quat;
    }
    // Unknown text, including a known word in other case such as "Step", falls back to Linear.
    return Linear;
}

// Anything but the exact text "repeat" gives Clamp, although a new Group starts as Repeat.
zAnimation::LoopType zAnimation::StringToLoopType(const char* str)
{
    z_assert(str);
    return (0 == std::strcmp(str, "repeat")) ? Repeat : Clamp;
}
