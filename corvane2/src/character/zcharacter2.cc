/*
 * Blends the animation clips of one character and writes the result to the joints of its skeleton.
 * SetupClips fills the scheduler from the skin animator; after that, EvaluateSkeleton updates the
 * scheduler, has Sample blend the active clips into keyBuffer and ApplyKeys copy the keys to the
 * joints, and then evaluates the skeleton. The buffers are static and shared by all characters, so
 * keys are good only from a Sample to the ApplyKeys right after it, and two characters must not be
 * evaluated at the same time. EmitAnimEvents goes through the same active clips to collect their
 * events for a span of time.
 */
#include "character/zcharacter2.h"

#include <algorithm>

#include "character/zskinanimator.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"

// Switch for all characters at once: while it is false, EvaluateSkeleton returns early whatever a
// character's own animEnabled says.
bool zCharacter2::AnimationEnabled = true;
vector4 zCharacter2::keyBuffer[MaxCurves];
// Holds the raw samples of one clip at a time; each active clip overwrites those of the clip
// before it.
vector4 zCharacter2::sampleBuffer[MaxCurves];

zCharacter2::zCharacter2() :
    skinAnimator(nullptr),
    curveWeightMode(0),
    animEnabled(true),
    firstEvaluation(true),
    forceCurveWeights(false),
    lastFrameId(0),
    numSampledCurves(0),
    shortClipReported(false)
{
}

// The skin animator starts as null and is set in the body, so that the copy takes a reference of
// its own. Copying the pointer in the list would lead to one Release too many.
zCharacter2::zCharacter2(const zCharacter2& src) :
    zRefCounted(),
    skeleton(src.skeleton),
    clipScheduler(src.clipScheduler),
    skinAnimator(nullptr),
    curveWeightMode(src.curveWeightMode),
    curveWeightSums(src.curveWeightSums),
    animEnabled(src.animEnabled),
    firstEvaluation(src.firstEvaluation),
    forceCurveWeights(src.forceCurveWeights),
    lastFrameId(src.lastFrameId),
    numSampledCurves(src.numSampledCurves),
    shortClipReported(src.shortClipReported)
{
    this->animation.set(src.animation.get_unsafe());
    this->SetSkinAnimator(src.skinAnimator);
}

zCharacter2& zCharacter2::operator=(const zCharacter2& src)
{
    if (this != &src)
    {
        this->skeleton = src.skeleton;
        this->clipScheduler = src.clipScheduler;
        this->animation.set(src.animation.get_unsafe());
        this->SetSkinAnimator(src.skinAnimator);
        this->curveWeightMode = src.curveWeightMode;
        this->curveWeightSums = src.curveWeightSums;
        this->animEnabled = src.animEnabled;
        this->firstEvaluation = src.firstEvaluation;
        this->forceCurveWeights = src.forceCurveWeights;
        this->lastFrameId = src.lastFrameId;
        this->numSampledCurves = src.numSampledCurves;
        this->shortClipReported = src.shortClipReported;
    }
    return *this;
}

zCharacter2::~zCharacter2()
{
    this->SetSkinAnimator(nullptr);
}

// Holds one reference on the animator for as long as it is set. Passing null only gives back the
// current one, which is how the destructor uses it.
void zCharacter2::SetSkinAnimator(zSkinAnimator* animator)
{
    // raise first: animator may be the one held already
    if (animator)
    {
        animator->AddRef();
    }
    if (this->skinAnimator)
    {
        this->skinAnimator->Release();
    }
    this->skinAnimator = animator;
}

// Leaves the scheduler alone: its clips and the curve sums still describe the previous animation
// until SetupClips runs again.
void zCharacter2::SetAnimation(zAnimation* anim)
{
    z_assert(anim);
    this->animation.set(anim);
}

// Rebuilds the scheduler's clips from the skin animator, index for index, so a clip has the same
// number in both. The animation should be set before this, or no clip gets a group to play.
void zCharacter2::SetupClips()
{
    z_assert(0 != this->skinAnimator);
    // without its animation (a missing file, reported by the skin animator) the character still
    // gets every clip, so that the game can start and stop them by name: they play nothing
    zAnimation* anim = this->animation.get_unsafe();
    const int numGroups = anim ? anim->GetNumGroups() : 0;
    // One sum per curve of group 0. Sample refuses to weight a group curve by curve if it has more
    // curves than this.
    this->curveWeightSums.SetSize((numGroups > 0) ? anim->GetGroupAt(0).GetNumCurves() : 0);
    const int numClips = this->skinAnimator->GetNumClips();
    this->clipScheduler.SetNumClips(numClips);
    for (int i = 0; i < numClips; i++)
    {
        const zAnimClip& clip = this->skinAnimator->GetClipAt(i);
        // Without an animation numGroups is 0, so every clip takes this branch and nothing is
        // logged.
        if ((clip.GetGroupIndex() < 0) || (clip.GetGroupIndex() >= numGroups))
        {
            // left at weight 0 with an empty group: it never becomes part of a blend
            if (anim)
            {
                LogPrintf("zCharacter2: clip '%s' names group %d of an animation of %d groups\n",
                          clip.GetName().Get(), clip.GetGroupIndex(), numGroups);
            }
            this->clipScheduler.SetClip(i, clip.GetName(), 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -1, zAnimation::Clamp, 0);
            continue;
        }
        const zAnimation::Group& group = anim->GetGroupAt(clip.GetGroupIndex());
        // One curve that is not animated is enough to set this; Sample uses it to choose between
        // one weight per clip and one per curve.
        int hasStaticCurves = 0;
        for (int c = 0; c < group.GetNumCurves(); c++)
        {
            if (0 == group.GetCurveAt(c).isAnimated)
            {
                hasStaticCurves = 1;
                break;
            }
        }
        // Converts frames to seconds at 25 frames per second: 10 frames give 0.4 seconds.
        const float fadeTime = group.GetFadeInFrames() / 25.0f;
        this->clipScheduler.SetClip(i, clip.GetName(), 0.0f, 0.0f, group.GetDuration(), fadeTime, fadeTime,
                                    clip.GetGroupIndex(), group.GetLoopType(), hasStaticCurves);
    }
}

// Skips an unforced call that repeats the last recorded frameId. A forced call does not record its
// frame, so an unforced one for that frame can still evaluate afterwards.
void zCharacter2::EvaluateSkeleton(float time, int frameId, bool force)
{
    if (!this->animEnabled || !zCharacter2::AnimationEnabled || (!force && (frameId == this->lastFrameId)))
    {
        return;
    }
    if (!this->animation.isvalid())
    {
        // clips without their animation play nothing: the skeleton keeps its pose
        this->skeleton.Evaluate();
        return;
    }
    this->clipScheduler.Update(time);
    if (this->clipScheduler.GetNumActiveClips() > 0)
    {
        // When Sample refuses, the joints keep the values they had, and the skeleton is still
        // evaluated below.
        if (this->Sample(time, keyBuffer, sampleBuffer, MaxCurves))
        {
            this->ApplyKeys();
        }
    }
    else if (this->firstEvaluation && (this->clipScheduler.GetNumClips() > 0))
    {
        // a character nobody has started yet stands in the first frame of its first clip
        this->clipScheduler.GetClip(0).weight = 1.0f;
        // The weight was written straight into the clip, so the scheduler has to be told. Update
        // then runs again before Sample reads the active clips and their weight sum.
        this->clipScheduler.weightsChanged = true;
        this->clipScheduler.Update(time);
        this->firstEvaluation = false;
        if (this->Sample(0.0f, keyBuffer, sampleBuffer, MaxCurves))
        {
            this->ApplyKeys();
        }
        // Clip 0 gives its weight back so that it does not mix into whichever clip is started
        // next. A character with a single clip keeps it at weight 1.
        if (this->clipScheduler.GetNumClips() > 1)
        {
            this->clipScheduler.GetClip(0).weight = 0.0f;
            this->clipScheduler.weightsChanged = true;
        }
    }
    this->skeleton.Evaluate();
    if (!force)
    {
        this->lastFrameId = frameId;
    }
}

float zCharacter2::CurveWeight(int clipIndex, int curveIndex) const
{
    const zAnimation* anim = this->animation.get();
    const zAnimClipScheduler& sched = this->clipScheduler;
    float sum = 0.0f;
    int numWeighted = 0;
    for (int p = 0; p < sched.GetNumActiveClips(); p++)
    {
        const zAnimClipScheduler::Clip& other = sched.GetClip(sched.GetActiveClipAt(p));
        const zAnimation::Group& group = anim->GetGroupAt(other.groupIndex);
        // Groups can differ in length, so a group too short to have this curve is left out of the
        // sum.
        if ((curveIndex < group.GetNumCurves()) && group.GetCurveAt(curveIndex).isAnimated)
        {
            sum += other.weight;
            if (other.weight > 0.0f)
            {
                numWeighted++;
            }
        }
    }
    const zAnimClipScheduler::Clip& clip = sched.GetClip(clipIndex);
    const bool animated = 0 != anim->GetGroupAt(clip.groupIndex).GetCurveAt(curveIndex).isAnimated;
    if (animated && (clip.weight > 0.0f))
    {
        // A lone weighted clip takes the curve whole, even at weight 0.2. Otherwise sum already
        // contains this clip's own positive weight.
        return (numWeighted < 2) ? 1.0f : clip.weight / sum;
    }
    return (0 == numWeighted) ? 1.0f / static_cast<float>(sched.GetNumActiveClips()) : 0.0f;
}

// Adds one clip's sample v of a curve to the running result d. first is -1 for the first clip and
// the index of the first active clip for later ones. Translations and scales are summed with
// weight w. Rotations are turned from the result so far towards the new value by lerp, the new
// clip's part of the weight gathered up to now.
void zCharacter2::Blend(const zAnimation::Curve& curve, int curveIndex, const vector4& v, vector4& d, float w,
                        float lerp, int first) const
{
    const bool isQuat = zAnimation::Quat == curve.ipolType;
    if (-1 == first)
    {
        // Overwriting, not adding, discards what the last evaluation left in the shared buffer. A
        // rotation goes in unscaled, because the later slerps bring in the weights.
        d = isQuat ? v : v * w;
        return;
    }
    vector4 value = v;
    if (0 == curve.isAnimated)
    {
        // a curve this clip holds still takes what the first clip made of it, so it does not
        // pull the blend towards the clip's constant
        const zAnimation::Group& firstGroup =
            this->animation->GetGroupAt(this->clipScheduler.GetClip(first).groupIndex);
        if (curveIndex < firstGroup.GetNumCurves())
        {
            // Sample stores the first clip's samples in constValue before it blends a later clip,
            // so the order of the clips matters here.
            value = firstGroup.GetCurveAt(curveIndex).constValue;
        }
    }
    if (isQuat)
    {
        quaternion q;
        q.slerp(quaternion(d.x, d.y, d.z, d.w), quaternion(value.x, value.y, value.z, value.w), lerp);
        d.set(q.x, q.y, q.z, q.w);
    }
    else
    {
        d += value * w;
    }
}

// Blends the active clips into keyArray. All checks run before the first key is written, so a
// return of false never leaves half a blend behind: it means no weight, a group index out of
// range, or more curves than the buffers or the sums can take.
bool zCharacter2::Sample(float time, vector4* keyArray, vector4* samples, int keyArraySize)
{
    z_assert(keyArray);
    z_assert(this->animation.isvalid());
    if (this->skinAnimator)
    {
        z_assert(keyArraySize >= this->skinAnimator->GetClipAt(0).GetNumCurves());
    }
    zAnimClipScheduler& sched = this->clipScheduler;
    const float weightSum = sched.GetWeightSum();
    // Written as a negation so that a sum that is not a number is refused as well.
    if (!(weightSum > 0.0f))
    {
        return false;
    }
    zAnimation* anim = this->animation.get();

    // every group must fit the buffers (and the curve sums when curves are weighted one by one)
    const int numActive = sched.GetNumActiveClips();
    // Ends as the smallest curve count among the active clips: groups of 90 and 60 curves give 60,
    // which lets ApplyKeys move at most 20 joints.
    int numSampled = 0;
    for (int p = 0; p < numActive; p++)
    {
        const zAnimClipScheduler::Clip& clip = sched.GetClip(sched.GetActiveClipAt(p));
        if ((clip.groupIndex < 0) || (clip.groupIndex >= anim->GetNumGroups()))
        {
            LogPrintf("zCharacter2: clip '%s' plays group %d of an animation of %d groups, not sampled\n",
                      clip.name.Get(), clip.groupIndex, anim->GetNumGroups());
            return false;
        }
        const int numCurves = anim->GetGroupAt(clip.groupIndex).GetNumCurves();
        if (numCurves > keyArraySize)
        {
            LogPrintf("zCharacter2: clip '%s' has %d curves, more than the %d that can be blended\n",
                      clip.name.Get(), numCurves, keyArraySize);
            return false;
        }
        // the keys past the shortest group would be whatever the last evaluation left there,
        // another character's pose: only the joints every active clip animates take keys
        if (numCurves < 3 * this->skeleton.GetNumJoints())
        {
            // Logged once per character, and copies inherit the flag. The clip is sampled all the
            // same.
            if (!this->shortClipReported)
            {
                LogPrintf("zCharacter2: clip '%s' of '%s' has %d curves for a skeleton of %d joints, "
                          "the joints past %d keep their pose\n",
                          clip.name.Get(), anim->GetFilename().Get(), numCurves, this->skeleton.GetNumJoints(),
                          numCurves / 3);
                this->shortClipReported = true;
            }
        }
        numSampled = (0 == p) ? numCurves : std::min(numSampled, numCurves);
    }

    // The mode lasts from call to call and is otherwise chosen anew only when the weights have
    // changed. After forceCurveWeights is cleared, mode 1 therefore stays until the next such
    // change.
    if (this->forceCurveWeights)
    {
        this->curveWeightMode = 1;
    }
    else if (sched.weightsChangedBefore)
    {
        bool staticCurves = false;
        for (int p = 0; p < numActive; p++)
        {
            staticCurves |= (0 != sched.GetClip(sched.GetActiveClipAt(p)).hasStaticCurves);
        }
        // Weighting per curve matters only when several clips blend and one of them holds a curve
        // still. A single clip has nothing to share, and where all curves are animated one weight
        // per clip will do.
        if ((numActive > 1) && staticCurves)
        {
            this->curveWeightMode = 1;
        }
        else
        {
            this->curveWeightMode = 0;
        }
    }
    if (1 == this->curveWeightMode)
    {
        // The sums were sized from group 0, while an active clip may play a longer group; the loop
        // below would then write past their end.
        for (int p = 0; p < numActive; p++)
        {
            const int numCurves = anim->GetGroupAt(sched.GetClip(sched.GetActiveClipAt(p)).groupIndex).GetNumCurves();
            if (numCurves > this->curveWeightSums.Size())
            {
                LogPrintf("zCharacter2: a group of %d curves cannot be weighted per curve (%d sums), not sampled\n",
                          numCurves, this->curveWeightSums.Size());
                return false;
            }
        }
    }

    float acc = 0.0f;
    for (int p = 0; p < numActive; p++)
    {
        const int clipIndex = sched.GetActiveClipAt(p);
        const zAnimClipScheduler::Clip& clip = sched.GetClip(clipIndex);
        // Weights are scaled to add up to 1, so that summed translations and scales keep their
        // size: 0.6 and 0.2 become 0.75 and 0.25.
        float w = clip.weight / weightSum;
        float lerp = 0.0f;
        if ((acc + w) > 0.0f)
        {
            // The newest clip's part of the weight so far. Weights 0.5, 0.3 and 0.2 give 1, 0.375
            // and 0.2, so each slerp leaves the earlier clips their proper share.
            lerp = w / (acc + w);
        }
        else if (p > 0)
        {
            // only clips of weight 0 so far (fading in from nothing): this one turns nothing yet
            static bool reported = false;
            if (!reported)
            {
                LogPrintf("zCharacter2: clip '%s' blends with a running weight of 0, its rotations are skipped\n",
                          clip.name.Get());
                reported = true;
            }
        }
        const zAnimation::Group& group = anim->GetGroupAt(clip.groupIndex);
        const int numCurves = group.GetNumCurves();
        anim->SampleCurves(clip.timeOffset + sched.GetClipTime(clipIndex, time, false, true), clip.groupIndex, 0,
                           numCurves, samples);
        const int first = (0 == p) ? -1 : sched.GetActiveClipAt(0);
        for (int c = 0; c < numCurves; c++)
        {
            zAnimation::Curve& curve = group.GetCurveAt(c);
            // Kept for Blend, which gives the first clip's value to later clips that hold this
            // curve still.
            curve.constValue = samples[c];
            if (1 == this->curveWeightMode)
            {
                if (0 == p)
                {
                    this->curveWeightSums[c] = 0.0f;
                }
                // worked out for this character every time: the curves belong to the animation,
                // which every character of the rig shares, so a weight kept there would be the
                // one of whichever character blended last (and could shrink this one's scale)
                w = lerp = this->CurveWeight(clipIndex, c);
                // At w 0 lerp stays 0 as well, so the clip turns nothing and a sum of 0 is never a
                // divisor.
                if (w > 0.0f)
                {
                    lerp = w / (this->curveWeightSums[c] + w);
                }
                this->curveWeightSums[c] += w;
            }
            this->Blend(curve, c, samples[c], keyArray[c], w, lerp, first);
        }
        acc += w;
    }
    // Set only after a complete blend; ApplyKeys relies on it to know how many keys belong to this
    // character.
    this->numSampledCurves = numSampled;
    return true;
}

// Copies the blended keys to the joints, three to a joint in the order translation, rotation,
// scale: joint 2 takes keys 6, 7 and 8. Call it only right after a Sample that returned true.
void zCharacter2::ApplyKeys()
{
    int numJoints = this->skeleton.GetNumJoints();
    if (3 * numJoints > MaxCurves)
    {
        static bool reported = false;
        if (!reported)
        {
            LogPrintf("zCharacter2: %d joints, only the first %d are animated\n", numJoints, MaxCurves / 3);
            reported = true;
        }
        // The division rounds down, so no joint is read with part of its keys beyond the buffer.
        numJoints = MaxCurves / 3;
    }
    // only joints whose three curves the last Sample wrote (it said when they were fewer)
    numJoints = std::min(numJoints, this->numSampledCurves / 3);
    for (int j = 0; j < numJoints; j++)
    {
        zCharJoint& joint = this->skeleton.GetJoint(j);
        const vector4& t = keyBuffer[3 * j];
        const vector4& r = keyBuffer[3 * j + 1];
        const vector4& s = keyBuffer[3 * j + 2];
        joint.translate.set(t.x, t.y, t.z);
        joint.rotate.set(r.x, r.y, r.z, r.w);
        joint.scale.set(s.x, s.y, s.z);
        joint.matDirty = true;
    }
}

// Appends the events that the active clips pass between the two times and returns the total
// reported by EmitHotspots. It does not update the scheduler, so it works with the clips that were
// active at the last update. Without an animation the array stays as it is.
int zCharacter2::EmitAnimEvents(double startTime, double endTime, zArray<zAnimEvent>& events)
{
    if (!this->animation.isvalid())
    {
        return 0;
    }
    zAnimClipScheduler& sched = this->clipScheduler;
    const float weightSum = sched.GetWeightSum();
    zAnimation* anim = this->animation.get();
    int numHotspots = 0;
    for (int p = 0; p < sched.GetNumActiveClips(); p++)
    {
        const int clipIndex = sched.GetActiveClipAt(p);
        const zAnimClipScheduler::Clip& clip = sched.GetClip(clipIndex);
        if ((clip.groupIndex < 0) || (clip.groupIndex >= anim->GetNumGroups()))
        {
            continue;
        }
        // Converts both ends with the same call and flags that Sample uses, so events follow the
        // time the pose is taken from.
        const double t0 = sched.GetClipTime(clipIndex, static_cast<float>(startTime), false, true);
        const double t1 = sched.GetClipTime(clipIndex, static_cast<float>(endTime), false, true);
        // Events from this index on come from this clip; those already in the array keep their
        // weight.
        const int firstEvent = events.Size();
        numHotspots +=
            anim->GetGroupAt(clip.groupIndex).EmitHotspots(clip.timeOffset + t0, clip.timeOffset + t1, events);
        // only clips fading in from nothing: their events carry no weight yet
        const float weight = (weightSum > 0.0f) ? clip.weight / weightSum : 0.0f;
        if (!(weightSum > 0.0f) && (events.Size() > firstEvent))
        {
            LogPrintf("zCharacter2: events of clip '%s' passed while no clip has weight, given weight 0\n",
                      clip.name.Get());
        }
        for (int e = firstEvent; e < events.Size(); e++)
        {
            // The clip's share of the whole: weight 0.3 in a sum of 1.2 gives 0.25.
            events[e].weight = weight;
        }
    }
    return numHotspots;
}
