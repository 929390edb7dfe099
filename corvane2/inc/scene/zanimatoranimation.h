#pragma once
//------------------------------------------------------------------------------
//  zAnimatorAnimation: what the animators that play a group of an animation
//  resource keep about it: the resource name, the group, and the shared
//  resource once loaded (through the animation server at "/sys/servers/anim").
//------------------------------------------------------------------------------
#include "kernel/zref.h"
#include "util/zstring.h"

class zAnimation;
class zAnimationServer;

class zAnimatorAnimation
{
public:
    // no name, group 0, nothing loaded
    zAnimatorAnimation();
    // releases the resource
    ~zAnimatorAnimation();
    zAnimatorAnimation(const zAnimatorAnimation&) = delete;
    zAnimatorAnimation& operator=(const zAnimatorAnimation&) = delete;

    // unloads the current animation, then keeps the name (not null) for the next Load
    void SetName(const char* name);
    const zString& GetName() const;
    void SetGroup(int group);
    int GetGroup() const;

    // true when loaded already or there is no name; on a failed load prints
    // "<owner>: Error loading animation '<name>'" and holds nothing
    bool Load(const char* owner);
    // releases the shared resource
    void Unload();
    // the loaded resource, or null after a failed or missing load
    zAnimation* Get();
    // whether the loaded resource has the group with at least numCurves curves; when it has
    // not, prints "<owner>: animation ... nothing is animated" once until the next load
    bool HasCurves(const char* owner, int numCurves);
    // the one line an animator logs when it has to skip its work for want of the resource;
    // printed once until the next load
    void ReportSkipped(const char* owner);

    // loads animation from fileName; a file that cannot be opened is logged and refused
    // (false) before the reader, which would stop the program, sees it
    static bool LoadFile(zAnimation* animation, const zString& fileName);

private:
    int animationGroup;
    zString animation;  // resource and file name
    zRef<zAnimation> refAnimation;
    zAutoRef<zAnimationServer> refAnimServer;  // "/sys/servers/anim"
    bool skipReported;
};

//------------------------------------------------------------------------------
inline const zString& zAnimatorAnimation::GetName() const
{
    return this->animation;
}

inline void zAnimatorAnimation::SetGroup(int group)
{
    this->animationGroup = group;
}

inline int zAnimatorAnimation::GetGroup() const
{
    return this->animationGroup;
}
