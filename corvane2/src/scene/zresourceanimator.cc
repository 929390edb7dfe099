/*
 * Gives animators that play an animation resource their common part: the resource's name and
 * group, loading on demand and saving. A derived animator asks AnimationToPlay for the animation,
 * which loads it if necessary, and can check its curves with HasCurves before using it.
 */
#include "scene/zresourceanimator.h"

#include "anim2/zanimation.h"
#include "kernel/zassert.h"
#include "kernel/zcmd.h"
#include "script/zpersistserver.h"

// The owner text is passed along whenever the animation loads or reports. The code names the
// command that sets the group, which lets SaveCmds write it without knowing the derived class.
zResourceAnimator::zResourceAnimator(const char* owner, uint32_t setGroupFourCC) :
    owner(owner),
    setGroupFourCC(setGroupFourCC)
{
}

zResourceAnimator::~zResourceAnimator() = default;

void zResourceAnimator::SetAnimation(const char* name)
{
    this->animation.SetName(name);
}

const char* zResourceAnimator::GetAnimation() const
{
    return this->animation.GetName().Get();
}

void zResourceAnimator::SetAnimationGroup(int group)
{
    this->animation.SetGroup(group);
}

int zResourceAnimator::GetAnimationGroup() const
{
    return this->animation.GetGroup();
}

bool zResourceAnimator::LoadAnimation()
{
    return this->animation.Load(this->owner);
}

void zResourceAnimator::UnloadResources()
{
    this->animation.Unload();
    zAnimator::UnloadResources();
}

// Null means there is nothing to play, so the caller has to test the result.
zAnimation* zResourceAnimator::AnimationToPlay()
{
    if (!this->AreResourcesValid())
    {
        this->LoadResources();
    }
    zAnimation* anim = this->animation.Get();
    if (!anim)
    {
        // the load failed and said why; drawing goes on with the node as it is
        this->animation.ReportSkipped(this->owner);
        return nullptr;
    }
    z_assert(anim->IsLoaded());
    return anim;
}

bool zResourceAnimator::HasCurves(int numCurves)
{
    return this->animation.HasCurves(this->owner, numCurves);
}

bool zResourceAnimator::SaveCmds(zPersistServer* ps)
{
    if (!zAnimator::SaveCmds(ps))
    {
        return false;
    }
    zCmd* cmd = ps->GetCmd(this, FourCC("SANI"));
    cmd->In()->SetS(this->GetAnimation());
    ps->PutCmd(cmd);
    // The group goes out under the code given to the constructor, while the name has a fixed one.
    cmd = ps->GetCmd(this, this->setGroupFourCC);
    cmd->In()->SetI(this->GetAnimationGroup());
    ps->PutCmd(cmd);
    return true;
}
