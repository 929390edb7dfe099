#pragma once
//------------------------------------------------------------------------------
//  zAnimation: a shared animation resource of one or more groups. A group is
//  one clip: curves that all advance at the group's key rate, each giving a
//  four-component value (position, quaternion, scale, blend weight ...) at any
//  time. Groups carry a metadata dictionary read from a "type=name=value;..."
//  text, and hotspots (named frames) built from its "Hotspot" entry.
//
//  The base class holds the groups and samples nothing; zMemoryAnimation
//  holds the keys and reads the files. Times are seconds, hotspot frames are
//  key frames of their group.
//------------------------------------------------------------------------------
#include "anim2/zanimevent.h"
#include "mathlib/vector4.h"
#include "resource/zresource.h"
#include "util/zarray.h"
#include "util/zdictionary.h"
#include "util/zfixedarray.h"
#include "util/zstring.h"
#include "util/zvariant.h"

class zAnimation : public zResource
{
public:
    // how a curve moves from one key frame to the next
    enum IpolType
    {
        None = 0,
        Step = 1,
        Quat = 2,
        Linear = 3,
    };
    // what a group does past its end; not the animator loop type
    enum LoopType
    {
        Clamp = 0,
        Repeat = 1,
    };

    // one value track of a group
    class Curve
    {
    public:
        // None, constant (0, 0, 0, 0) without keys, animated, weight 0
        Curve();

        int ipolType;
        vector4 constValue;  // the value of a curve without keys; scratch of the character blending
        int firstKeyIndex;   // this curve's key of the group's first key frame; -1: constant
        int isAnimated;      // 0 when the curve never changes over the group
        float weight;        // scratch of the character blending
    };

    class Group
    {
    public:
        // no keys, no curves, Repeat
        Group();

        // fills the metadata from text ("name=value" or "type=name=value" items separated by
        // ";"); a malformed item adds nothing and makes the result false, the others are still
        // stored (text not null)
        bool ParseMetaData(const char* text);
        // the hotspots from the "Hotspot" metadata entry ("12>left_feet_1#20": frame 12 named
        // "default", frame 20 named "left_feet_1"); a malformed entry is fatal
        void BuildHotspots();
        bool HasMetaData(const zString& name) const;
        // the entry must exist
        const zVariant& GetMetaData(const zString& name) const;
        // every entry, for callers that hand the whole metadata on (the animation table)
        const zDictionary<zString, zVariant>& GetMetaDataDict() const;

        // the key frames around time, as offsets into the key array (multiplied by the key
        // stride), and the fraction between them; the group needs at least one key frame
        void TimeToIndex(float time, int& keyIndex0, int& keyIndex1, float& inbetween) const;
        // appends one event per hotspot name passed in [startTime, endTime), the times taken
        // modulo the group's length; returns the number of hotspots passed
        int EmitHotspots(double startTime, double endTime, zArray<zAnimEvent>& events);
        // numKeys * keyTime, in seconds
        float GetDuration() const;

        void SetStartKey(int k);
        int GetStartKey() const;
        void SetNumKeys(int n);
        int GetNumKeys() const;
        void SetKeyStride(int s);
        int GetKeyStride() const;
        void SetKeyTime(float t);
        float GetKeyTime() const;
        void SetLoopType(LoopType t);
        LoopType GetLoopType() const;
        void SetFadeInFrames(float f);
        float GetFadeInFrames() const;
        // sizes the curve array (the curves become defaults)
        void SetNumCurves(int n);
        int GetNumCurves() const;
        Curve& GetCurveAt(int i) const;
        int GetNumHotspots() const;
        // frame of the hotspot at index (frame order)
        double GetHotspotFrameAt(int index);
        const zArray<zString>& GetHotspotNamesAt(int index);

    private:
        // index of the first hotspot whose frame is not below frame; the count when none
        int FirstHotspotAtOrAfter(double frame);
        void EmitHotspot(int index, zArray<zAnimEvent>& events);

        int startKey;
        int numKeys;
        int keyStride;
        float keyTime;
        LoopType loopType;
        float fadeInFrames;
        zFixedArray<Curve> curves;
        zDictionary<double, zArray<zString>> hotspots;
        zDictionary<zString, zVariant> metaData;
    };

    zAnimation();
    // unloads first
    ~zAnimation() override;

    // empties the group array
    void UnloadResource() override;
    // writes numCurves values of the curves firstCurveIndex .. into out; nothing here
    virtual void SampleCurves(float time, int groupIndex, int firstCurveIndex, int numCurves, vector4* out);

    void SetNumGroups(int n);
    int GetNumGroups() const;
    Group& GetGroupAt(int index) const;

    // "none", "step", "quat"; any other text is Linear (str not null)
    static IpolType StringToIpolType(const char* str);
    // "repeat"; any other text is Clamp (str not null)
    static LoopType StringToLoopType(const char* str);

protected:
    zFixedArray<Group> groups;
};

//------------------------------------------------------------------------------
inline zAnimation::Curve::Curve() :
    ipolType(None),
    constValue(0.0f, 0.0f, 0.0f, 0.0f),
    firstKeyIndex(-1),
    isAnimated(1),
    weight(0.0f)
{
}

inline float zAnimation::Group::GetDuration() const
{
    return static_cast<float>(this->numKeys) * this->keyTime;
}

inline void zAnimation::Group::SetStartKey(int k)
{
    this->startKey = k;
}

inline int zAnimation::Group::GetStartKey() const
{
    return this->startKey;
}

inline void zAnimation::Group::SetNumKeys(int n)
{
    this->numKeys = n;
}

inline int zAnimation::Group::GetNumKeys() const
{
    return this->numKeys;
}

inline void zAnimation::Group::SetKeyStride(int s)
{
    this->keyStride = s;
}

inline int zAnimation::Group::GetKeyStride() const
{
    return this->keyStride;
}

inline void zAnimation::Group::SetKeyTime(float t)
{
    this->keyTime = t;
}

inline float zAnimation::Group::GetKeyTime() const
{
    return this->keyTime;
}

inline void zAnimation::Group::SetLoopType(LoopType t)
{
    this->loopType = t;
}

inline zAnimation::LoopType zAnimation::Group::GetLoopType() const
{
    return this->loopType;
}

inline void zAnimation::Group::SetFadeInFrames(float f)
{
    this->fadeInFrames = f;
}

inline float zAnimation::Group::GetFadeInFrames() const
{
    return this->fadeInFrames;
}

inline void zAnimation::Group::SetNumCurves(int n)
{
    this->curves.SetSize(n);
}

inline int zAnimation::Group::GetNumCurves() const
{
    return this->curves.Size();
}

inline zAnimation::Curve& zAnimation::Group::GetCurveAt(int i) const
{
    return this->curves[i];
}

inline int zAnimation::Group::GetNumHotspots() const
{
    return this->hotspots.Size();
}

inline bool zAnimation::Group::HasMetaData(const zString& name) const
{
    return this->metaData.Contains(name);
}

inline const zDictionary<zString, zVariant>& zAnimation::Group::GetMetaDataDict() const
{
    return this->metaData;
}

inline void zAnimation::SetNumGroups(int n)
{
    this->groups.SetSize(n);
}

inline int zAnimation::GetNumGroups() const
{
    return this->groups.Size();
}

inline zAnimation::Group& zAnimation::GetGroupAt(int index) const
{
    return this->groups[index];
}
