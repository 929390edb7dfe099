#include "scene/zanimatoranimation.h"

#include "anim2/zanimation.h"
#include "anim2/zanimationserver.h"
#include "kernel/zassert.h"

zAnimatorAnimation::zAnimatorAnimation() :
    animationGroup(0),
    refAnimServer("/sys/servers/anim"),
    skipReported(false)
{
}

zAnimatorAnimation::~zAnimatorAnimation()
{
    this->Unload();
}

void zAnimatorAnimation::SetName(const char* name)
{
    z_assert(name);
    this->Unload();
    this->animation = name;
}

bool zAnimatorAnimation::Load(const char* owner)
{
    if (this->refAnimation.isvalid() || this->animation.IsEmpty())
    {
        return true;
    }
    this->skipReported = false;
    zAnimation* animation = this->refAnimServer->NewMemoryAnimation(this->animation.Get());
    z_assert(animation);
    if (!animation->IsLoaded())
    {
        animation->SetFilename(this->animation);
        if (!animation->Load())
        {
            LogPrintf("%s: Error loading animation '%s'\n", owner, this->animation.Get());
            animation->Release();
            return false;
        }
    }
    this->refAnimation.set(animation);
    return true;
}

void zAnimatorAnimation::Unload()
{
    if (this->refAnimation.isvalid())
    {
        this->refAnimation->Release();
        this->refAnimation.set(nullptr);
    }
}

zAnimation* zAnimatorAnimation::Get()
{
    return this->refAnimation.isvalid() ? this->refAnimation.get() : nullptr;
}

void zAnimatorAnimation::ReportSkipped(const char* owner)
{
    if (!this->skipReported)
    {
        LogPrintf("%s: no animation '%s' loaded, nothing is animated\n", owner, this->animation.Get());
        this->skipReported = true;
    }
}
