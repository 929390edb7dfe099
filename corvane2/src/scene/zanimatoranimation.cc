/*
 * Holds one animation on behalf of an animator: its file name, the group to play and a reference
 * to the loaded data. SetName only drops the old animation and stores the name; Load then fetches
 * the data from the animation server. Before sampling, the owner uses Get and HasCurves to learn
 * whether there is something to play. HasCurves and ReportSkipped share one flag, so a problem met
 * every frame is logged once until a new load is attempted.
 */
#include "scene/zanimatoranimation.h"

#include "anim2/zanimation.h"
#include "anim2/zanimationserver.h"
#include "file/zfile.h"
#include "file/zfileserver2.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"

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
    // Load returns early while a reference is held, so without this the old animation would go on
    // playing under the new name.
    this->Unload();
    this->animation = name;
}

bool zAnimatorAnimation::Load(const char* owner)
{
    // An empty name counts as success: there is nothing to load, and Get keeps answering null.
    if (this->refAnimation.isvalid() || this->animation.IsEmpty())
    {
        return true;
    }
    this->skipReported = false;
    zAnimation* animation = this->refAnimServer->NewMemoryAnimation(this->animation.Get());
    z_assert(animation);
    // The server may hand back an animation that is already loaded; the file is then not read
    // again.
    if (!animation->IsLoaded())
    {
        if (!LoadFile(animation, this->animation))
        {
            LogPrintf("%s: Error loading animation '%s'\n", owner, this->animation.Get());
            // Gives back the reference from NewMemoryAnimation. refAnimation stays unset, so a
            // later Load tries again.
            animation->Release();
            return false;
        }
    }
    this->refAnimation.set(animation);
    return true;
}

bool zAnimatorAnimation::LoadFile(zAnimation* animation, const zString& fileName)
{
    z_assert(animation);
    animation->SetFilename(fileName);
    // The readers stop the program on a file they cannot open; a missing or unreadable file
    // is content gone astray, so it is refused here before they see it
    zFile* file = zFileServer2::Instance()->NewFileObject();
    const bool readable = file->Open(fileName, "rb");
    if (readable)
    {
        file->Close();
    }
    file->Release();
    if (!readable)
    {
        LogPrintf("zAnimation: could not open file '%s'\n", fileName.Get());
        return false;
    }
    return animation->Load();
}

// Needs a loaded animation, as Get must not be null. With one group in the animation and
// animationGroup 1, the test 1 < 1 fails and the animation is refused.
bool zAnimatorAnimation::HasCurves(const char* owner, int numCurves)
{
    zAnimation* anim = this->Get();
    z_assert(anim);
    const int g = this->animationGroup;
    if ((g >= 0) && (g < anim->GetNumGroups()) && (anim->GetGroupAt(g).GetNumCurves() >= numCurves))
    {
        return true;
    }
    if (!this->skipReported)
    {
        LogPrintf("%s: animation '%s' has no group %d of %d curves, nothing is animated\n", owner,
                  this->animation.Get(), g, numCurves);
        this->skipReported = true;
    }
    return false;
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
