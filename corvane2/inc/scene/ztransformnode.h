#pragma once
//------------------------------------------------------------------------------
//  zTransformNode: the scene node with a place in the world, the base of
//  every drawn node. It keeps a local transform (position, rotation as euler
//  angles or a quaternion, scale, pivots) and a word of flags that switch
//  the node off or make it face or follow the viewer.
//
//  Angles are radians here; the script commands take and give degrees. The
//  matrix is rebuilt lazily: component setters mark the transform dirty.
//------------------------------------------------------------------------------
#include <cstdint>

#include "mathlib/matrix44.h"
#include "mathlib/quaternion.h"
#include "mathlib/transform44.h"
#include "mathlib/vector3.h"
#include "scene/zscenenode.h"

class zTransformNode : public zSceneNode
{
public:
    // node flags
    enum Flag
    {
        Active = (1 << 0),        // an inactive node attaches neither itself nor its subtree
        LockViewer = (1 << 1),    // the world position is the viewer's
        Sprite = (1 << 2),        // turns fully towards the viewer
        Billboard = (1 << 3),     // turns towards the viewer about the vertical axis
        ViewSpace = (1 << 4),     // the matrix is relative to the camera
        IgnoreParent = (1 << 5),  // the world matrix is the local matrix alone
    };

    // identity transform, Active
    zTransformNode();
    ~zTransformNode() override;

    bool SaveCmds(zPersistServer* ps) override;
    bool HasTransform() const override;
    // an active node opens a group for itself and its subtree; an inactive one attaches
    // nothing below it
    void Attach(zSceneServer* sceneServer, zRenderContext* renderContext) override;
    // runs the transform animators, then writes the world matrix into the scene server's
    // current group; of the viewer flags the first set one of Sprite, Billboard, ViewSpace,
    // LockViewer, IgnoreParent applies
    bool RenderTransform(zSceneServer* sceneServer, zRenderContext* renderContext,
                         const matrix44& parentMatrix) override;

    //--- flags ------------------------------------------------------------------------
    void SetActive(bool b);
    bool IsActive() const;
    void SetLockViewer(bool b);
    bool IsLockViewer() const;
    void SetSprite(bool b);
    bool IsSprite() const;
    void SetBillboard(bool b);
    bool IsBillboard() const;
    void SetViewSpace(bool b);
    bool IsViewSpace() const;
    void SetIgnoreParent(bool b);
    bool IsParentIgnored() const;

    //--- transform (radians) -------------------------------------------------------------
    void SetPosition(const vector3& v);
    const vector3& GetPosition() const;
    void SetEuler(const vector3& v);
    const vector3& GetEuler() const;
    // switches the rotation to the quaternion
    void SetQuat(const quaternion& q);
    const quaternion& GetQuat() const;
    void SetScale(const vector3& v);
    const vector3& GetScale() const;
    void SetScalePivot(const vector3& p);
    const vector3& GetScalePivot() const;
    bool HasScalePivot() const;
    void SetRotatePivot(const vector3& p);
    const vector3& GetRotatePivot() const;
    bool HasRotatePivot() const;
    // installs a finished local matrix and locks it against the component setters
    void SetTransform(const matrix44& m);
    void SetTransformLocked(bool b);
    // true once a finished matrix was installed (SetTransform) and not unlocked since
    bool IsTransformLocked() const;
    // the local matrix, rebuilt first when dirty and not locked
    const matrix44& GetTransform();

private:
    void SetFlag(Flag f, bool b);
    bool GetFlag(Flag f) const;

    transform44 transform;
    uint16_t flags;
};

//------------------------------------------------------------------------------
inline bool zTransformNode::IsTransformLocked() const
{
    return this->transform.islocked();
}

inline void zTransformNode::SetFlag(Flag f, bool b)
{
    if (b)
    {
        this->flags |= uint16_t(f);
    }
    else
    {
        this->flags &= uint16_t(~f);
    }
}

inline bool zTransformNode::GetFlag(Flag f) const
{
    return 0 != (this->flags & f);
}

inline void zTransformNode::SetActive(bool b)
{
    this->SetFlag(Active, b);
}

inline bool zTransformNode::IsActive() const
{
    return this->GetFlag(Active);
}

inline void zTransformNode::SetLockViewer(bool b)
{
    this->SetFlag(LockViewer, b);
}

inline bool zTransformNode::IsLockViewer() const
{
    return this->GetFlag(LockViewer);
}

inline void zTransformNode::SetSprite(bool b)
{
    this->SetFlag(Sprite, b);
}

inline bool zTransformNode::IsSprite() const
{
    return this->GetFlag(Sprite);
}

inline void zTransformNode::SetBillboard(bool b)
{
    this->SetFlag(Billboard, b);
}

inline bool zTransformNode::IsBillboard() const
{
    return this->GetFlag(Billboard);
}

inline void zTransformNode::SetViewSpace(bool b)
{
    this->SetFlag(ViewSpace, b);
}

inline bool zTransformNode::IsViewSpace() const
{
    return this->GetFlag(ViewSpace);
}

inline void zTransformNode::SetIgnoreParent(bool b)
{
    this->SetFlag(IgnoreParent, b);
}

inline bool zTransformNode::IsParentIgnored() const
{
    return this->GetFlag(IgnoreParent);
}

inline const vector3& zTransformNode::GetPosition() const
{
    return this->transform.gettranslation();
}

inline const vector3& zTransformNode::GetEuler() const
{
    return this->transform.geteuler();
}

inline const quaternion& zTransformNode::GetQuat() const
{
    return this->transform.getquat();
}

inline const vector3& zTransformNode::GetScale() const
{
    return this->transform.getscale();
}

inline const vector3& zTransformNode::GetScalePivot() const
{
    return this->transform.getscalepivot();
}

inline const vector3& zTransformNode::GetRotatePivot() const
{
    return this->transform.getrotatepivot();
}

inline bool zTransformNode::HasScalePivot() const
{
    return 0 != (this->transform.getflags() & transform44::HasScalePivot);
}

inline bool zTransformNode::HasRotatePivot() const
{
    return 0 != (this->transform.getflags() & transform44::HasRotatePivot);
}
