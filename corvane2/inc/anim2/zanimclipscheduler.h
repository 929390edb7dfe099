#pragma once
//------------------------------------------------------------------------------
//  zAnimClipScheduler: the clips of one animated character with their
//  weights, running times, speeds and fades. Each evaluation of the
//  character updates the scheduler at the current time first (fades advance,
//  clips that reached their end fraction start fading out, the list of
//  active clips is rebuilt), then blends the active clips with their weights.
//
//  The game's character entity writes clip fields directly (GetClip) to
//  start a clip, then fades it in; whoever writes a weight that way sets
//  weightsChanged so that the per-curve weights are worked out again.
//------------------------------------------------------------------------------
#include "util/zarray.h"
#include "util/zfixedarray.h"
#include "util/zstring.h"

class zAnimClipScheduler
{
public:
    enum FadeState
    {
        NoFade = 0,
        FadeIn = 1,   // active even at weight 0
        FadeOut = 2,
    };

    class Clip
    {
    public:
        // weight 0, no fade, speed 1; SetClip sets the rest
        Clip();

        zString name;
        float weight;            // in [0, 1]
        // above 0: the clip has faded out when its running time reaches endFraction lengths;
        // a whole number n plays the clip n times (a loop count), 0 plays it endlessly
        float endFraction;
        float duration;          // seconds
        float fadeOutTime;
        float fadeInTime;
        float fadeStartTime;
        float fadeStartWeight;
        float fadeTargetWeight;
        float fixedTime;         // above 0: sampled at this clip time
        float startTime;         // scheduler time at which the running time is 0
        float speed;             // clip seconds per second
        float timeOffset;        // added to the clip time for sampling and events
        int groupIndex;
        int loopType;            // the group's loop type, the looping flag; Clamp (0) stops at the end
        int fadeState;
        int hasStaticCurves;     // 1: the group holds a curve that never changes
    };

    zAnimClipScheduler();

    // num clips with default values
    void SetNumClips(int num);
    int GetNumClips() const;
    void SetClip(int index, const zString& name, float weight, float endFraction, float duration, float fadeOutTime,
                 float fadeInTime, int groupIndex, int loopType, int hasStaticCurves);
    // writable; set weightsChanged when a weight is changed through it
    Clip& GetClip(int index) const;
    // weight above 0 or fading in
    bool IsClipActive(int index) const;
    // starts a fade from the current weight; the weight moves in the following updates
    void FadeClipWeight(int clipIndex, float time, int fadeState, float targetWeight);
    // the clip's time at scheduler time: fixedTime when set and runningTime is false; a Clamp
    // clip stops at duration / speed
    float GetClipTime(int index, float time, bool runningTime, bool applySpeed) const;
    // sum of the weights of the active clips of the last update
    float GetWeightSum() const;
    // advances fades and end fractions to time and rebuilds the active list
    void Update(float time);

    int GetNumActiveClips() const;
    // clip index of the active clip at position i
    int GetActiveClipAt(int i) const;

    bool weightsChangedBefore;  // weightsChanged as it stood before the last update
    bool weightsChanged;

private:
    // moves a running fade of clip to time
    void FadeStep(Clip& clip, float time);

    zFixedArray<Clip> clips;
    zArray<int> activeClips;
    int numActiveClips;
};

//------------------------------------------------------------------------------
inline int zAnimClipScheduler::GetNumClips() const
{
    return this->clips.Size();
}

inline zAnimClipScheduler::Clip& zAnimClipScheduler::GetClip(int index) const
{
    return this->clips[index];
}

inline bool zAnimClipScheduler::IsClipActive(int index) const
{
    const Clip& clip = this->clips[index];
    return (clip.weight > 0.0f) || (FadeIn == clip.fadeState);
}

inline int zAnimClipScheduler::GetNumActiveClips() const
{
    return this->numActiveClips;
}

inline int zAnimClipScheduler::GetActiveClipAt(int i) const
{
    return this->activeClips[i];
}
