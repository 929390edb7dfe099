#pragma once
//------------------------------------------------------------------------------
//  zCharacter2: one animated character instance: a skeleton, the scheduler
//  of its clips and the animation the clips play. An evaluation samples the
//  active clips, blends them per curve into joint poses and evaluates the
//  skeleton, at most once per frame; the animation events (hotspots) that
//  the active clips pass are handed out on request.
//
//  A skin animator keeps one character as a prototype and gives each render
//  context a copy; the game's character entity drives the same copies.
//
//  Curves of a character animation come three per joint in joint order:
//  translation, rotation (a quaternion curve) and scale. Sampling and
//  blending go through two process-wide buffers, so an evaluation
//  allocates nothing; the buffers bound a character to 1024 joints.
//------------------------------------------------------------------------------
#include "anim2/zanimation.h"
#include "anim2/zanimclipscheduler.h"
#include "anim2/zanimevent.h"
#include "character/zcharskeleton.h"
#include "kernel/zref.h"
#include "kernel/zrefcounted.h"
#include "mathlib/vector4.h"
#include "util/zarray.h"
#include "util/zfixedarray.h"

class zSkinAnimator;

class zCharacter2 : public zRefCounted
{
public:
    // the size of the process-wide key and sample buffers, in curves
    static const int MaxCurves = 3072;

    zCharacter2();
    // copies every field; the copy gets a new animation reference and counts its own
    // reference to the skin animator
    zCharacter2(const zCharacter2& src);
    zCharacter2& operator=(const zCharacter2& src);
    ~zCharacter2() override;

    // keeps animator (null allowed) with its count raised; the previous one is released
    void SetSkinAnimator(zSkinAnimator* animator);
    zSkinAnimator* GetSkinAnimator() const;
    // anim must not be null
    void SetAnimation(zAnimation* anim);
    zAnimation* GetAnimation() const;
    // one scheduled clip per clip of the skin animator, all at weight 0; without an animation
    // every clip has duration 0 and no group, and plays nothing
    void SetupClips();

    // samples the active clips at time and evaluates the skeleton, once per frameId unless
    // force; force leaves the remembered frame id alone. Without an animation the skeleton
    // keeps its pose
    void EvaluateSkeleton(float time, int frameId, bool force);
    // appends the events of the hotspots the active clips pass between the two times, each
    // weighted by its clip's share; returns the number of hotspots passed
    int EmitAnimEvents(double startTime, double endTime, zArray<zAnimEvent>& events);
    // blends the active clips at time into keys (keyArraySize entries); false when no clip
    // has weight or the animation does not fit the buffers
    bool Sample(float time, vector4* keys, vector4* samples, int keyArraySize);
    // writes the blended keys into the skeleton's current pose: the joints whose three curves
    // every clip of the last Sample held (a shorter clip is logged once by Sample)
    void ApplyKeys();

    zCharSkeleton& GetSkeleton();
    zAnimClipScheduler& GetClipScheduler();
    void SetAnimEnabled(bool b);
    bool IsAnimEnabled() const;
    // per-curve weights in every evaluation, not only when clips with static curves mix
    void SetForceCurveWeights(bool b);

    // process-wide switch: false freezes every character in its pose
    static bool AnimationEnabled;

private:
    // the weight of curve c of clip k among the active clips (see Sample)
    float CurveWeight(int clipIndex, int curveIndex) const;
    // blends sample v of curve c into d
    void Blend(const zAnimation::Curve& curve, int curveIndex, const vector4& v, vector4& d, float w, float lerp,
               int first) const;

    zCharSkeleton skeleton;
    zAnimClipScheduler clipScheduler;
    zRef<zAnimation> animation;
    zSkinAnimator* skinAnimator;  // counted reference; null for the prototype
    int curveWeightMode;          // 1: curves are blended with weights of their own
    zFixedArray<float> curveWeightSums;
    bool animEnabled;
    bool firstEvaluation;
    bool forceCurveWeights;
    int lastFrameId;
    int numSampledCurves;    // the curves the last Sample wrote into the key buffer
    bool shortClipReported;  // a clip with fewer curves than the joints need was logged

    static vector4 keyBuffer[MaxCurves];
    static vector4 sampleBuffer[MaxCurves];
};

//------------------------------------------------------------------------------
inline zSkinAnimator* zCharacter2::GetSkinAnimator() const
{
    return this->skinAnimator;
}

inline zAnimation* zCharacter2::GetAnimation() const
{
    return this->animation.get_unsafe();
}

inline zCharSkeleton& zCharacter2::GetSkeleton()
{
    return this->skeleton;
}

inline zAnimClipScheduler& zCharacter2::GetClipScheduler()
{
    return this->clipScheduler;
}

inline void zCharacter2::SetAnimEnabled(bool b)
{
    this->animEnabled = b;
}

inline bool zCharacter2::IsAnimEnabled() const
{
    return this->animEnabled;
}

inline void zCharacter2::SetForceCurveWeights(bool b)
{
    this->forceCurveWeights = b;
}
