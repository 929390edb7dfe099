/*
 * Moves the weights of a set of animation clips through their fades and keeps a list of the clips
 * that count. SetNumClips and SetClip prepare the clips; Update, given the current time, then
 * starts due fade-outs, advances running fades and rebuilds the active list. GetWeightSum reads
 * that list, so its choice of clips is as old as the last Update.
 */
#include "anim2/zanimclipscheduler.h"

#include <algorithm>

#include "kernel/zassert.h"

// a fade with less than this left ends at its target at once
static const float FadeEndTolerance = 0.02f;

// Speed starts at 1 because the played length is duration / speed.
zAnimClipScheduler::Clip::Clip() :
    weight(0.0f),
    endFraction(0.0f),
    duration(0.0f),
    fadeOutTime(0.0f),
    fadeInTime(0.0f),
    fadeStartTime(0.0f),
    fadeStartWeight(0.0f),
    fadeTargetWeight(1.0f),
    fixedTime(0.0f),
    startTime(0.0f),
    speed(1.0f),
    timeOffset(0.0f),
    groupIndex(0),
    loopType(0),
    fadeState(NoFade),
    hasStaticCurves(0)
{
}

zAnimClipScheduler::zAnimClipScheduler() :
    weightsChangedBefore(false),
    weightsChanged(false),
    activeClips(8, 8),
    numActiveClips(0)
{
}

// The active list holds indices into the old clip array, so it is emptied until the next Update.
void zAnimClipScheduler::SetNumClips(int num)
{
    this->clips.SetSize(num);
    this->activeClips.Reset();
    this->numActiveClips = 0;
}

// Resets fade, start time and speed as well, so those have to be set after this call.
void zAnimClipScheduler::SetClip(int index, const zString& name, float weight, float endFraction, float duration,
                                 float fadeOutTime, float fadeInTime, int groupIndex, int loopType,
                                 int hasStaticCurves)
{
    z_assert(index >= 0);
    z_assert(weight >= 0.0f && weight <= 1.0f);
    Clip& clip = this->clips[index];
    clip.name = name;
    clip.weight = weight;
    clip.endFraction = endFraction;
    clip.duration = duration;
    clip.fadeOutTime = fadeOutTime;
    clip.fadeInTime = fadeInTime;
    clip.groupIndex = groupIndex;
    clip.loopType = loopType;
    clip.hasStaticCurves = hasStaticCurves;
    clip.fadeStartTime = 0.0f;
    clip.fadeStartWeight = 0.0f;
    clip.fadeTargetWeight = 1.0f;
    clip.startTime = 0.0f;
    clip.fadeState = NoFade;
    clip.fixedTime = 0.0f;
    clip.speed = 1.0f;
    clip.timeOffset = 0.0f;
}

void zAnimClipScheduler::FadeClipWeight(int clipIndex, float time, int fadeState, float targetWeight)
{
    z_assert(clipIndex >= 0 && clipIndex < this->GetNumClips());
    Clip& clip = this->clips[clipIndex];
    clip.fadeStartTime = time;
    clip.fadeStartWeight = clip.weight;
    clip.fadeTargetWeight = targetWeight;
    clip.fadeState = fadeState;
}

float zAnimClipScheduler::GetClipTime(int index, float time, bool runningTime, bool applySpeed) const
{
    const Clip& clip = this->clips[index];
    // A fixed time of 0 counts as not set.
    if ((clip.fixedTime > 0.0f) && !runningTime)
    {
        return clip.fixedTime;
    }
    float t = time - clip.startTime;
    if (applySpeed)
    {
        t *= clip.speed;
    }
    // Other loop types let the time run on past the clip's length.
    if (0 == clip.loopType)
    {
        const float end = clip.duration / clip.speed;
        if (t >= end)
        {
            t = end;
        }
    }
    return t;
}

// Gives 0 when no clip is active, so check before dividing by it.
float zAnimClipScheduler::GetWeightSum() const
{
    float sum = 0.0f;
    for (int i = 0; i < this->numActiveClips; i++)
    {
        sum += this->clips[this->activeClips[i]].weight;
    }
    return sum;
}

void zAnimClipScheduler::FadeStep(Clip& clip, float time)
{
    const float elapsed = time - clip.fadeStartTime;
    const float fadeTime = (FadeOut == clip.fadeState) ? clip.fadeOutTime : clip.fadeInTime;
    // A fade also ends once it has run for the clip's whole played length, even if its own time is
    // longer.
    if (((fadeTime - elapsed) < FadeEndTolerance) || (elapsed >= (clip.duration / clip.speed)))
    {
        clip.weight = clip.fadeTargetWeight;
        clip.fadeState = NoFade;
        this->weightsChanged = true;
    }
    else if (elapsed > 0.0f)
    {
        // fadeTime is at least the tolerance here, so the division is safe
        clip.weight = clip.fadeStartWeight + (clip.fadeTargetWeight - clip.fadeStartWeight) / fadeTime * elapsed;
        this->weightsChanged = true;
    }
}

void zAnimClipScheduler::Update(float time)
{
    this->weightsChangedBefore = this->weightsChanged;
    this->weightsChanged = false;
    this->numActiveClips = 0;
    this->activeClips.Reset();
    for (int i = 0; i < this->clips.Size(); i++)
    {
        if (!this->IsClipActive(i))
        {
            continue;
        }
        Clip& clip = this->clips[i];
        // An end fraction of 0 means the clip never fades out by itself.
        if (clip.endFraction > 0.0f)
        {
            const float length = clip.duration / clip.speed;
            if (length > 0.0f)
            {
                // Adding the fade time starts the fade early enough to finish at endFraction. With
                // duration 4, speed 2, fade-out 0.5 and endFraction 1, the length is 2 and the
                // fade starts at 1.5.
                const float f = (this->GetClipTime(i, time, true, false) + std::min(clip.fadeOutTime, length)) / length;
                // Without the state test each Update would restart the fade at the current time,
                // and the weight would not move.
                if ((FadeOut != clip.fadeState) && (clip.endFraction <= f))
                {
                    this->FadeClipWeight(i, time, FadeOut, 0.0f);
                    this->weightsChanged = true;
                }
            }
        }
        if (NoFade != clip.fadeState)
        {
            this->FadeStep(clip, time);
        }
        // Asked again because the fade step may just have changed the weight.
        if (this->IsClipActive(i))
        {
            this->activeClips.Append(i);
            this->numActiveClips++;
        }
    }
}
