/*
 * Plays a character's animations by turning logical names into clips and driving the fades of the
 * engine's clip scheduler. The layer setters resolve names and record times at once, then raise a
 * dirty flag; OnRenderBefore picks up the flag and lets ApplyAnimations do the scheduling.
 * PlayClips and StopAllClips go straight to the same scheduler, so both routes act on the same set
 * of clips. The engine pointers are filled in OnActivate and nulled in OnDeactivate, and a null
 * character turns the animation calls into no-ops. Joint queries evaluate the skeleton on demand,
 * apart from GetJoint, which only hands out the pointer.
 */
#include "graphics/charentity.h"

#include "anim2/zanimclipscheduler.h"
#include "character/zcharacter2.h"
#include "character/zcharacter3node.h"
#include "character/zcharacter3set.h"
#include "character/zcharjoint.h"
#include "character/zskinanimator.h"
#include "graphics/resource.h"
#include "graphics/serverlink.h"
#include "kernel/zkernelserver.h"
#include "variable/zvariableserver.h"

FOUNDATION_IMPLEMENT_CLASS(Graphics::CharEntity, "Graphics::CharEntity", Graphics::Entity);

namespace Graphics
{
namespace
{
// character models are made facing the other way than the game's entities
const float HalfTurn = 3.1415927f;
}

//------------------------------------------------------------------------------
CharEntity::CharEntity() :
    firstBaseAnimation(true),
    baseAnimDirty(false),
    baseAnimStartTime(0.0),
    baseAnimDuration(0.0),
    baseAnimFadeTime(0.0),
    baseAnimTimeOffset(0.0),
    overlayEndOverlap(1.0),
    overlayAnimDirty(false),
    overlayAnimStartTime(0.0),
    overlayAnimDuration(0.0),
    overlayAnimFadeTime(0.0),
    overlayAnimTimeOffset(0.0),
    corvCharacter(0),
    characterSet(0),
    clipScheduler(0),
    character3NodePtr(0)
{
    // The names are resolved to handles once here; activation then finds its variables by handle.
    zVariableServer* varServer = zVariableServer::Instance();
    this->charPointerVarHandle = varServer->GetVariableHandleByName("charPointer");
    this->charSetPointerVarHandle = varServer->GetVariableHandleByName("charSetPointer");
    this->restartAnimVarHandle = varServer->GetVariableHandleByName("chnRestartAnim");
    this->renderContext.GetVariableContext().AddVariable(zVariable(this->restartAnimVarHandle, 0));
}

//------------------------------------------------------------------------------
CharEntity::~CharEntity()
{
    // the base deactivates an entity still active, through the base's OnDeactivate only
    if (this->IsActive())
    {
        this->OnDeactivate();
    }
}

//------------------------------------------------------------------------------
void CharEntity::OnActivate()
{
    // Both pointers are null after construction and after OnDeactivate, so this stops a second
    // activation without a deactivation in between.
    z_assert(0 == this->characterSet);
    z_assert(0 == this->corvCharacter);
    // The base has to run first: the lookup below expects the character in the render context, and
    // the node is later taken from the resource.
    Entity::OnActivate();

    // a resource without a skin animator has no character: it renders as a plain shape
    zVariable* var = this->renderContext.GetVariableContext().GetVariable(this->charPointerVarHandle);
    if (0 == var)
    {
        // The pointers stay null on this path, and that is what the other methods test for.
        return;
    }
    this->corvCharacter = static_cast<zCharacter2*>(var->GetObj());
    z_assert(this->corvCharacter);
    // The scheduler lives inside the character, so this pointer is good only as long as
    // corvCharacter is and is cleared together with it.
    this->clipScheduler = &this->corvCharacter->GetClipScheduler();

    // skins and variations come only with a character node's own skin animator
    zKernelServer* kernel = zKernelServer::Instance();
    const zClass* zCharacter3SkinAnimatorClass = kernel->FindClass("zcharacter3skinanimator");
    z_assert(0 != zCharacter3SkinAnimatorClass);
    zSkinAnimator* skinAnimator = this->corvCharacter->GetSkinAnimator();
    // On this path the character and its scheduler are already set, so animations work; only the
    // character set and the node stay null, and OnRenderBefore then leaves the box alone.
    if ((0 == skinAnimator) || !skinAnimator->IsA(zCharacter3SkinAnimatorClass))
    {
        return;
    }
    const zClass* zCharacter3NodeClass = kernel->FindClass("zcharacter3node");
    z_assert(0 != zCharacter3NodeClass);
    zSceneNode* charParentNode = this->resource->GetNode();
    z_assert(0 != charParentNode);
    // The character node is expected as the first child of the resource's node. The static_cast
    // below relies on the class check that follows.
    zRoot* charNode = charParentNode->GetHead();
    z_assert(charNode && charNode->IsInstanceOf("zcharacter3node"));
    this->character3NodePtr = static_cast<zCharacter3Node*>(charNode);

    var = this->renderContext.GetVariableContext().GetVariable(this->charSetPointerVarHandle);
    z_assert(0 != var);
    this->characterSet = static_cast<zCharacter3Set*>(var->GetObj());
    z_assert(0 != this->characterSet);
    this->characterSet->Clear();
    // The skin list name is read only here, so a name set on an active entity has no effect until
    // the next activation.
    if (this->skinListName.IsValid())
    {
        zString skinList;
        // Resource "a/b" with skin list "c" gives "gfxlib:a/b/skinlists/c.xml".
        skinList.Format("gfxlib:%s/skinlists/%s.xml", this->resourceName.Get(), this->skinListName.Get());
        this->characterSet->SetSkinListFileName(skinList);
    }
    this->characterSet->Init(this->character3NodePtr, this->corvCharacter);

    // Replaces the local box with the character node's own; the world box derived from it has to
    // be marked stale with it.
    this->localBox = this->character3NodePtr->GetLocalBox();
    this->globalBoxDirty = true;
}

//------------------------------------------------------------------------------
void CharEntity::OnDeactivate()
{
    // These pointers are not owned, so they are only dropped, and dropped before the base's
    // deactivation so that none outlives what it points to.
    this->corvCharacter = 0;
    this->characterSet = 0;
    this->clipScheduler = 0;
    this->character3NodePtr = 0;
    Entity::OnDeactivate();
}

//------------------------------------------------------------------------------
void CharEntity::OnRenderBefore()
{
    if (this->corvCharacter)
    {
        // At most one of the three steps runs per call. A new overlay goes first; a base request
        // made while an overlay plays keeps its dirty flag and waits until the overlay's names are
        // gone.
        if (this->overlayAnimDirty)
        {
            this->overlayAnimDirty = false;
            this->ApplyAnimations(true, this->overlayAnimFadeTime);
        }
        else if (this->baseAnimDirty && this->overlayAnimNames.IsEmpty())
        {
            // The flag is lowered before the work, so each request is applied from here once.
            this->baseAnimDirty = false;
            this->ApplyAnimations(false, this->baseAnimFadeTime);
        }
        else if (!this->overlayAnimNames.IsEmpty() &&
                 (this->GetTime() >= this->overlayAnimStartTime + this->overlayAnimDuration -
                                         this->baseAnimFadeTime * this->overlayEndOverlap))
        {
            // The base comes back early enough to blend over the overlay's end. An overlay started
            // at 10 with duration 2 and a base fade of 0.3 is handed back at 11.7 with overlap
            // 1.0, and at 12 with overlap 0.0.
            this->StopOverlayAnimation();
        }
    }
    // The character set is only ever set after the node, so the node is there too. The box is
    // fetched again on each call because the node's box can change with the skins shown.
    if (this->characterSet)
    {
        z_assert(this->character3NodePtr);
        this->localBox = this->character3NodePtr->GetLocalBox();
        this->globalBoxDirty = true;
    }
}

//------------------------------------------------------------------------------
void CharEntity::UpdateRenderContextVariables()
{
    Entity::UpdateRenderContextVariables();
    if (this->corvCharacter)
    {
        // Set after the base's update so that the turned matrix is the last one written to both
        // contexts.
        const matrix44 model = this->ModelMatrix();
        this->renderContext.SetTransform(model);
        this->shadowRenderContext.SetTransform(model);
    }
}

//------------------------------------------------------------------------------
matrix44 CharEntity::ModelMatrix() const
{
    matrix44 m;
    // The turn must come before the entity's transform, so that the model spins about its own
    // origin. With an unrotated entity at x = 10, a model point at x = 1 lands at x = 9; in the
    // other order it would swing round the world's y axis to x = -11.
    m.rotate_y(HalfTurn);
    m *= this->transform;
    return m;
}

//------------------------------------------------------------------------------
void CharEntity::SetBaseAnimation(const zString& name, double fadeTime, double timeOffset, bool onlyIfDifferent,
                                  float randomValue)
{
    if (0 == this->corvCharacter)
    {
        return;
    }
    if (onlyIfDifferent)
    {
        // The comparison is between resolved clip names, not logical ones: the same logical name
        // counts as different when the table gives another clip for this randomValue. Only the
        // layer's first clip is compared.
        const AnimTable::Entry entry = AnimTable::Instance()->GetRandomAnimInfo(this, this->animMapping, name, randomValue);
        if (!this->baseAnimNames.IsEmpty() && (this->baseAnimNames[0] == entry.name))
        {
            // The running base keeps its old fade time and time offset; the new ones are dropped.
            return;
        }
    }
    // A single name becomes a list of one with full weight, so that both forms of the call share
    // SetAnimations.
    zArray<zString> names;
    names.Append(name);
    zArray<float> weights;
    weights.Append(1.0f);
    this->SetAnimations(false, names, weights, fadeTime, timeOffset, randomValue);
}

//------------------------------------------------------------------------------
void CharEntity::SetBaseAnimations(const zArray<zString>& names, const zArray<float>& weights, double fadeTime,
                                   double timeOffset, float randomValue)
{
    this->SetAnimations(false, names, weights, fadeTime, timeOffset, randomValue);
}

//------------------------------------------------------------------------------
void CharEntity::SetOverlayAnimation(const zString& name, double fadeTime, double duration, bool onlyIfDifferent,
                                     float randomValue)
{
    if (0 == this->corvCharacter)
    {
        return;
    }
    if (onlyIfDifferent)
    {
        const AnimTable::Entry entry = AnimTable::Instance()->GetRandomAnimInfo(this, this->animMapping, name, randomValue);
        if (!this->overlayAnimNames.IsEmpty() && (this->overlayAnimNames[0] == entry.name))
        {
            // The overlay keeps its start time and duration, so asking again for the one that is
            // playing does not prolong it.
            return;
        }
    }
    zArray<zString> names;
    names.Append(name);
    zArray<float> weights;
    weights.Append(1.0f);
    // The duration travels in the argument that the base layer uses for its time offset.
    this->SetAnimations(true, names, weights, fadeTime, duration, randomValue);
}

//------------------------------------------------------------------------------
void CharEntity::SetOverlayAnimations(const zArray<zString>& names, const zArray<float>& weights, double fadeTime,
                                      double duration, float randomValue)
{
    this->SetAnimations(true, names, weights, fadeTime, duration, randomValue);
}

//------------------------------------------------------------------------------
//  For the base layer the duration argument is the time offset of its clips;
//  its own duration is always the clip's length.
//------------------------------------------------------------------------------
void CharEntity::SetAnimations(bool overlay, const zArray<zString>& animNames, const zArray<float>& animWeights,
                               double fadeTime, double duration, float randomValue)
{
    if (0 == this->corvCharacter)
    {
        return;
    }
    // Names and weights are parallel lists; the first entry is the leading one and must exist.
    z_assert(animNames.Size() >= 1);
    z_assert(animWeights.Size() >= 1);
    z_assert(animNames.Size() == animWeights.Size());
    zSkinAnimator* skinAnimator = this->GetSkinAnimator();
    z_assert(0 != skinAnimator);
    AnimTable* animTable = AnimTable::Instance();

    // The first name decides the layer's timing: its table entry gives the default fade time and
    // its clip the layer's own duration.
    const AnimTable::Entry entry = animTable->GetRandomAnimInfo(this, this->animMapping, animNames[0], randomValue);
    const int clipIndex = skinAnimator->FindClipIndex(entry.name);
    if (-1 == clipIndex)
    {
        // Nothing has been changed yet, so when the first name has no clip the whole request is
        // dropped and the layer goes on as it was.
        return;
    }
    if (fadeTime < 0.0)
    {
        fadeTime = entry.fadeInTime;
    }
    const double clipDuration = skinAnimator->GetClipDuration(clipIndex);
    // The length on the entity's clock: a clip of 2 seconds at a time factor of 0.5 lasts 4. A
    // factor of 0 would divide by zero, so the length is then taken as 0.
    const double ownDuration = (this->timeFactor > 0.0f) ? (clipDuration / this->timeFactor) : 0.0;

    zArray<zString>& names = overlay ? this->overlayAnimNames : this->baseAnimNames;
    zArray<float>& weights = overlay ? this->overlayAnimWeights : this->baseAnimWeights;
    if (overlay)
    {
        this->overlayAnimDirty = true;
        this->overlayAnimTimeOffset = 0.0;
        this->overlayAnimFadeTime = fadeTime;
        // The overlay's time runs from the request, not from the moment it is first seen. If it
        // runs out while off screen, the next OnRenderBefore still applies it, as it is dirty, and
        // the call after that hands back to the base.
        this->overlayAnimStartTime = this->GetTime();
        this->overlayAnimation = animNames[0];
        this->overlayAnimDuration = (duration > 0.0) ? duration : ownDuration;
    }
    else
    {
        this->baseAnimDirty = true;
        this->baseAnimTimeOffset = duration;
        this->baseAnimFadeTime = fadeTime;
        this->baseAnimStartTime = this->GetTime();
        // The logical name is kept beside the resolved clip names, because the getter reports what
        // was asked for and not the clip chosen.
        this->baseAnimation = animNames[0];
        this->baseAnimDuration = ownDuration;
    }

    // The old lists are emptied only now that the first clip is known to exist, so from here on
    // the layer holds at least one name.
    names.Clear();
    weights.Clear();
    names.Append(entry.name);
    weights.Append(animWeights[0]);
    for (int i = 1; i < animNames.Size(); i++)
    {
        const AnimTable::Entry entryI = animTable->GetRandomAnimInfo(this, this->animMapping, animNames[i], randomValue);
        // A further name without a clip is left out together with its weight, which keeps the two
        // lists parallel.
        if (-1 != skinAnimator->FindClipIndex(entryI.name))
        {
            names.Append(entryI.name);
            weights.Append(animWeights[i]);
        }
    }
}

//------------------------------------------------------------------------------
void CharEntity::ApplyAnimations(bool overlay, double fadeTime)
{
    const float now = static_cast<float>(this->GetTime());
    zSkinAnimator* skinAnimator = this->GetSkinAnimator();
    zAnimClipScheduler& scheduler = *this->clipScheduler;
    // The active clips are noted before anything is scheduled. The list tells whether the
    // character was playing at all, and which clips to fade out at the end, without picking up
    // those started below.
    zArray<int> activeBefore;
    for (int c = 0; c < scheduler.GetNumClips(); c++)
    {
        if (scheduler.IsClipActive(c))
        {
            activeBefore.Append(c);
        }
    }

    const zArray<zString>& names = overlay ? this->overlayAnimNames : this->baseAnimNames;
    zArray<int> handled;
    for (int i = 0; i < names.Size(); i++)
    {
        const int c = skinAnimator->FindClipIndex(names[i]);
        if (-1 == c)
        {
            continue;
        }
        // Noted even if the clip is not rescheduled below, so that the final loop does not fade
        // out a clip that belongs to this layer.
        handled.Append(c);
        zAnimClipScheduler::Clip& clip = scheduler.GetClip(c);
        clip.fadeInTime = static_cast<float>(fadeTime);
        clip.fadeOutTime = static_cast<float>(fadeTime);
        if (overlay)
        {
            // the character's first clip, before any base played, has nothing to blend from:
            // faded in, it would leave the character a frame posed by no clip
            if (this->firstBaseAnimation && activeBefore.IsEmpty())
            {
                clip.fadeInTime = 0.0f;
            }
            const float clipDuration = skinAnimator->GetClipDuration(c);
            clip.timeOffset = static_cast<float>(this->overlayAnimTimeOffset);
            // The end is counted in clip lengths: an overlay of 3 seconds on a clip of 2 gives
            // 1.5, so the clip plays one and a half times. A clip without length gets 0 instead of
            // a division by zero.
            clip.endFraction = (clipDuration > 0.0f) ? static_cast<float>(this->overlayAnimDuration / clipDuration) : 0.0f;
            clip.startTime = now;
            scheduler.FadeClipWeight(c, now, zAnimClipScheduler::FadeIn, 1.0f);
        }
        else if (this->overlayAnimNames.IsEmpty())
        {
            if (this->firstBaseAnimation)
            {
                clip.fadeInTime = 0.0f;
                // Only a base clip clears the flag. If an overlay was the first thing played, the
                // first base clip after it still comes in without a fade.
                this->firstBaseAnimation = false;
            }
            // A clip that is already playing is left alone, as a restart would make its loop jump.
            // One that is fading out, such as a base pushed aside by an overlay, is brought back.
            if (!scheduler.IsClipActive(c) || (zAnimClipScheduler::FadeOut == clip.fadeState))
            {
                clip.timeOffset = static_cast<float>(this->baseAnimTimeOffset);
                clip.endFraction = 0.0f;
                // Dated from the request, not from now: a base asked for at 5 that returns after
                // an overlay at 12 still counts its time from 5.
                clip.startTime = static_cast<float>(this->baseAnimStartTime);
                scheduler.FadeClipWeight(c, now, zAnimClipScheduler::FadeIn, 1.0f);
            }
        }
    }

    for (int i = 0; i < activeBefore.Size(); i++)
    {
        const int c = activeBefore[i];
        // Whatever else was playing makes room, including clips started through PlayClips. Clips
        // already on their way out are left to finish their fade.
        if ((-1 == handled.FindIndex(c)) && (zAnimClipScheduler::FadeOut != scheduler.GetClip(c).fadeState))
        {
            scheduler.FadeClipWeight(c, now, zAnimClipScheduler::FadeOut, 0.0f);
        }
    }
    scheduler.weightsChanged = true;
}

//------------------------------------------------------------------------------
void CharEntity::StopOverlayAnimation()
{
    if (0 == this->corvCharacter)
    {
        return;
    }
    const float now = static_cast<float>(this->GetTime());
    zSkinAnimator* skinAnimator = this->GetSkinAnimator();
    // The overlay's clips are set to fade out first. If the base uses the same clip,
    // ApplyAnimations then finds it fading out and fades it in again.
    for (int i = 0; i < this->overlayAnimNames.Size(); i++)
    {
        const int c = skinAnimator->FindClipIndex(this->overlayAnimNames[i]);
        if (-1 != c)
        {
            this->clipScheduler->FadeClipWeight(c, now, zAnimClipScheduler::FadeOut, 0.0f);
        }
    }
    // Must happen before ApplyAnimations, which schedules no base clip while the overlay still has
    // names.
    this->overlayAnimNames.Clear();
    this->overlayAnimWeights.Clear();
    // Applied directly, without waiting for OnRenderBefore, so the base starts to return in the
    // same call that ends the overlay.
    this->ApplyAnimations(false, this->baseAnimFadeTime);
}

//------------------------------------------------------------------------------
void CharEntity::PlayClips(const zArray<zString>& anims, const zArray<float>& weights, double fadeIn, double fadeOut,
                           float randomValue, float loopCount, float speed, float sampleTime, bool restart,
                           bool stopAll)
{
    // Works on the scheduler at once and leaves the layers' names and dirty flags alone. The next
    // time a layer is applied, it fades these clips out unless it names them itself.
    if (0 == this->corvCharacter)
    {
        return;
    }
    zSkinAnimator* skinAnimator = this->GetSkinAnimator();
    // The weights are read by the same index as the names, so that list must be at least as long
    // as this one.
    z_assert(anims.Size() >= 1);
    z_assert(0 != skinAnimator);
    if (stopAll)
    {
        // Has to come before the loop; afterwards it would fade out the very clips started here.
        this->StopAllClips();
    }
    const float now = static_cast<float>(this->GetTime());
    zAnimClipScheduler& scheduler = *this->clipScheduler;
    for (int i = 0; i < anims.Size(); i++)
    {
        const AnimTable::Entry entry = AnimTable::Instance()->GetRandomAnimInfo(this, this->animMapping, anims[i], randomValue);
        const int c = skinAnimator->FindClipIndex(entry.name);
        if (-1 == c)
        {
            // A name without a clip is skipped and the rest still play, unlike in SetAnimations,
            // where a missing first clip ends the request.
            continue;
        }
        zAnimClipScheduler::Clip& clip = scheduler.GetClip(c);
        // The loop count is in clip lengths, the same unit the overlay's end is worked out in; 2.5
        // means two and a half passes.
        clip.endFraction = loopCount;
        clip.speed = speed;
        clip.fixedTime = sampleTime;
        clip.fadeInTime = static_cast<float>(fadeIn);
        clip.fadeOutTime = static_cast<float>(fadeOut);
        // Without restart a clip that is already playing keeps its start time, so its motion goes
        // on unbroken while weight and speed change. An inactive clip needs a new start time in
        // any case, as its old one belongs to an earlier run.
        if (restart || !scheduler.IsClipActive(c))
        {
            clip.startTime = now;
        }
        // each clip moves toward its own target on its own
        const float target = weights[i];
        // The fade's direction follows from the current weight: toward 0.5, a clip at 0.2 fades in
        // and one at 0.8 fades out, but only down to 0.5. At equal weights no new fade is
        // scheduled.
        if (target > clip.weight)
        {
            scheduler.FadeClipWeight(c, now, zAnimClipScheduler::FadeIn, target);
        }
        else if (target < clip.weight)
        {
            scheduler.FadeClipWeight(c, now, zAnimClipScheduler::FadeOut, target);
        }
    }
    scheduler.weightsChanged = true;
}

//------------------------------------------------------------------------------
void CharEntity::PlayClips(const zString& name, float weight, double fadeIn, double fadeOut, float randomValue,
                           float loopCount, float speed, float sampleTime, bool restart, bool stopAll)
{
    zArray<zString> names;
    names.Append(name);
    // The float weight selects the overload that takes a list of names, which in turn builds the
    // list of weights.
    this->PlayClips(names, weight, fadeIn, fadeOut, randomValue, loopCount, speed, sampleTime, restart, stopAll);
}

//------------------------------------------------------------------------------
void CharEntity::PlayClips(const zArray<zString>& names, float weight, double fadeIn, double fadeOut,
                           float randomValue, float loopCount, float speed, float sampleTime, bool restart,
                           bool stopAll)
{
    zArray<float> weights;
    for (int i = 0; i < names.Size(); i++)
    {
        // One equal entry per name gives the parallel list the full version indexes.
        weights.Append(weight);
    }
    this->PlayClips(names, weights, fadeIn, fadeOut, randomValue, loopCount, speed, sampleTime, restart, stopAll);
}

//------------------------------------------------------------------------------
void CharEntity::StopAllClips()
{
    // The scheduler is set and cleared together with the character, so this is the same test as
    // the one on corvCharacter elsewhere.
    if (0 == this->clipScheduler)
    {
        return;
    }
    const float now = static_cast<float>(this->GetTime());
    // Goes through all clips of the character, whichever route started them. The layers keep their
    // names, so GetBaseAnimation still reports the base while its clips fade out.
    for (int c = 0; c < this->clipScheduler->GetNumClips(); c++)
    {
        if (this->clipScheduler->IsClipActive(c))
        {
            this->clipScheduler->FadeClipWeight(c, now, zAnimClipScheduler::FadeOut, 0.0f);
        }
    }
}

//------------------------------------------------------------------------------
zSkinAnimator* CharEntity::GetSkinAnimator() const
{
    return this->corvCharacter ? this->corvCharacter->GetSkinAnimator() : 0;
}

//------------------------------------------------------------------------------
int CharEntity::GetJointIndexByName(const zString& name) const
{
    // Checked before the test for a character, so an empty name is fatal even on an entity without
    // one.
    z_assert(name.IsValid());
    if (0 == this->corvCharacter)
    {
        return -1;
    }
    const zCharSkeleton& skeleton = this->corvCharacter->GetSkeleton();
    // A linear search by name on each call; if two joints shared a name, the lower index would be
    // returned. Callers that ask every frame do better to keep the index.
    for (int i = 0; i < skeleton.GetNumJoints(); i++)
    {
        if (skeleton.GetJoint(i).name == name)
        {
            return i;
        }
    }
    return -1;
}

//------------------------------------------------------------------------------
matrix44 CharEntity::GetJointMatrix(int jointIndex)
{
    z_assert2(InvalidIndex != jointIndex, "Invalid joint index");
    // Brings the skeleton up to the current frame before the matrix is read. Unforced, so that
    // asking for several joints in one frame does not evaluate it again each time.
    this->UpdateSkeleton(false);
    matrix44 m;
    if (this->corvCharacter)
    {
        m = this->corvCharacter->GetSkeleton().GetJoint(jointIndex).worldScaledMatrix;
    }
    // The joint's matrix is relative to the model, so the half turn and the entity's transform are
    // applied after it, just as for the rendered character.
    m *= this->ModelMatrix();
    return m;
}

//------------------------------------------------------------------------------
zCharJoint* CharEntity::GetJoint(int index) const
{
    // Does not evaluate the skeleton; for this frame's pose UpdateSkeleton has to be called first.
    return this->corvCharacter ? &this->corvCharacter->GetSkeleton().GetJoint(index) : 0;
}

//------------------------------------------------------------------------------
void CharEntity::UpdateSkeleton(bool force)
{
    if (0 == this->corvCharacter)
    {
        return;
    }
    // A pending variation is applied before the evaluation, so that the joints computed below
    // already reflect it.
    if (this->characterSet && this->characterSet->IsVariationDirty())
    {
        this->characterSet->ApplyVariation();
    }
    // The frame id lets the character recognise a repeated call within the same frame; force asks
    // for the evaluation regardless.
    this->corvCharacter->EvaluateSkeleton(static_cast<float>(this->GetTime()), ServerLink::GetFrameId(), force);
}
}
