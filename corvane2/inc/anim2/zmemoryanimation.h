#pragma once
//------------------------------------------------------------------------------
//  zMemoryAnimation: an animation read whole into memory, from the binary
//  "zax2" format or the text "zanim2" format (chosen by the file extension).
//  All keys of all groups sit in one array; the key of a curve for key frame
//  k of its group is keys[k * keyStride + firstKeyIndex].
//
//  The formats are trusted for the conditions that stop the program (an
//  obsolete magic, a file without groups, an unknown keyword ...). Counts and
//  key indices are not: a count the file cannot hold, or a curve whose keys
//  run outside the key array, is refused with a logged reason, so sampling
//  never reads outside the keys.
//------------------------------------------------------------------------------
#include <cstdint>

#include "anim2/zanimation.h"

class zFile;

class zMemoryAnimation : public zAnimation
{
public:
    zMemoryAnimation();
    ~zMemoryAnimation() override;

    // number of keys * 16
    int GetByteSize() override;
    // the resource must be unloaded; "zanim2" and "zax2" files load, any other extension
    // gives false without a message
    bool LoadResource() override;
    void UnloadResource() override;
    // no allocation: runs every frame for every playing clip
    void SampleCurves(float time, int groupIndex, int firstCurveIndex, int numCurves, vector4* out) override;

    // the readers; on false the resource holds nothing
    bool LoadZax2(const zString& path);
    bool LoadZanim2(const zString& path);

    int GetNumKeys() const;
    const vector4& GetKeyAt(int index) const;

private:
    // Where the groups and curves of the file being read stand, for the log line of a refused
    // file: line numbers of the text file, byte offsets of the binary one.
    struct Places
    {
        // a group line or header; groups are added in file order
        void AddGroup(int64_t place);
        // a curve line or header of the group added last
        void AddCurve(int64_t place);
        // where group g, or curve c of it, was read
        int64_t GroupAt(int g) const;
        int64_t CurveAt(int g, int c) const;

        const char* unit = "byte";      // "line" or "byte"
        zArray<int64_t> groups;
        zArray<int> firstCurves;        // per group: its first curve's index in curves
        zArray<int64_t> curves;
    };

    // false (with the file, the place and the reason logged) when the key frames of a group
    // with keyed curves reach outside the key array from any of its curves, or the group
    // cannot be timed
    bool CheckKeyRanges(const zString& path, const Places& places);
    // parses a group's metadata text; a malformed text is fatal
    void ParseGroupMetaData(Group& group, const char* text, const zString& path);
    // empties groups and keys after a refused file
    void Clear();

    zFixedArray<vector4> keys;
};

//------------------------------------------------------------------------------
inline int zMemoryAnimation::GetNumKeys() const
{
    return this->keys.Size();
}

inline const vector4& zMemoryAnimation::GetKeyAt(int index) const
{
    return this->keys[index];
}
