/*
 * Implements a scene node that carries a local transform and turns it into the model matrix of the
 * current scene group. Attach opens a group for the node, runs the base class attach inside it and
 * closes it again. RenderTransform runs the transform animators, joins the local matrix with the
 * parent's and then applies at most one of five viewer or parent modes. SaveCmds writes the same
 * state as script commands, leaving out cleared modes and zero or unit values.
 */
#include "scene/ztransformnode.h"

#include "gfx2/zgfxserver2.h"
#include "kernel/zassert.h"
#include "kernel/zcmd.h"
#include "kernel/zmodule.h"
#include "mathlib/zmath.h"
#include "scene/zanimator.h"
#include "scene/zsceneserver.h"
#include "script/zpersistserver.h"
#include "zpersistcmds.h"

void ztransformnode_initcmds(zClass* cl);
z_implement_class(ztransformnode, zTransformNode, "zscenenode", ztransformnode_initcmds)

namespace
{
void PutVector3(zPersistServer* ps, zRoot* obj, uint32_t fourcc, const vector3& v)
{
    // In() moves on to the next argument with each call, so x, y and z have to be set in this
    // order.
    zCmd* cmd = ps->GetCmd(obj, fourcc);
    cmd->In()->SetF(v.x);
    cmd->In()->SetF(v.y);
    cmd->In()->SetF(v.z);
    ps->PutCmd(cmd);
}

const vector3 Zero(0.0f, 0.0f, 0.0f);
const vector3 One(1.0f, 1.0f, 1.0f);
}

zTransformNode::zTransformNode() :
    flags(Active)
{
}

zTransformNode::~zTransformNode() = default;

bool zTransformNode::HasTransform() const
{
    return true;
}

//------------------------------------------------------------------------------
void zTransformNode::Attach(zSceneServer* sceneServer, zRenderContext* renderContext)
{
    z_assert(sceneServer);
    // An inactive node leaves before BeginGroup, so group calls stay paired and the base attach is
    // skipped too.
    if (!this->IsActive())
    {
        return;
    }
    sceneServer->BeginGroup(this, renderContext);
    zSceneNode::Attach(sceneServer, renderContext);
    sceneServer->EndGroup();
}

bool zTransformNode::RenderTransform(zSceneServer* sceneServer, zRenderContext* renderContext,
                                     const matrix44& parentMatrix)
{
    z_assert(sceneServer);
    z_assert(renderContext);
    // The animators go first because they may change this->transform; the matrix built below has
    // to contain their result.
    this->InvokeAnimators(zAnimator::Transform, renderContext);
    // Without a local transform the parent matrix is passed on unmultiplied. Otherwise the local
    // matrix stands on the left, as translation lives in row 3.
    const bool hasTransform = 0 != (this->transform.getflags() & transform44::HasTransform);
    matrix44 m = hasTransform ? this->transform.getmatrix() * parentMatrix : parentMatrix;
    const matrix44& invView = zGfxServer2::Instance()->GetTransform(zGfxServer2::InvView);
    const vector3 camera(invView.m[3][0], invView.m[3][1], invView.m[3][2]);
    // The modes exclude one another in this order. A node with both the sprite and the
    // ignore-parent flag set is treated as a sprite, and its parent still counts.
    if (this->IsSprite())
    {
        const vector3 cameraUp(invView.m[1][0], invView.m[1][1], invView.m[1][2]);
        m.lookat(camera, cameraUp);
    }
    else if (this->IsBillboard())
    {
        // turns about the world's vertical only
        m.billboard(camera, vector3(0.0f, 1.0f, 0.0f));
    }
    else if (this->IsViewSpace())
    {
        // Reads m as relative to the camera: an identity m ends up with the camera's own place and
        // orientation.
        m = m * invView;
    }
    else if (this->IsLockViewer())
    {
        // Replaces just the translation, so rotation and scale stay while the node moves along
        // with the camera; its own position has no effect.
        m.m[3][0] = camera.x;
        m.m[3][1] = camera.y;
        m.m[3][2] = camera.z;
    }
    else if (this->IsParentIgnored())
    {
        // Drops the product with parentMatrix made above and starts again from the local matrix.
        m = this->transform.getmatrix();
    }
    sceneServer->GetCurrentGroup().modelTransform = m;
    return true;
}

//------------------------------------------------------------------------------
void zTransformNode::SetPosition(const vector3& v)
{
    this->transform.settranslation(v);
}

void zTransformNode::SetEuler(const vector3& v)
{
    this->transform.seteuler(v);
}

void zTransformNode::SetQuat(const quaternion& q)
{
    this->transform.setquat(q);
}

void zTransformNode::SetScale(const vector3& v)
{
    this->transform.setscale(v);
}

void zTransformNode::SetScalePivot(const vector3& p)
{
    this->transform.setscalepivot(p);
}

void zTransformNode::SetRotatePivot(const vector3& p)
{
    this->transform.setrotatepivot(p);
}

void zTransformNode::SetTransform(const matrix44& m)
{
    this->transform.setmatrix(m);
    // Setting a whole matrix also locks the transform; SetTransformLocked(false) releases it.
    this->transform.setlocked(true);
}

void zTransformNode::SetTransformLocked(bool b)
{
    this->transform.setlocked(b);
}

const matrix44& zTransformNode::GetTransform()
{
    return this->transform.getmatrix();
}

//------------------------------------------------------------------------------
bool zTransformNode::SaveCmds(zPersistServer* ps)
{
    if (!zSceneNode::SaveCmds(ps))
    {
        return false;
    }
    if (!this->IsActive())
    {
        zPersistCmds::PutBool(ps, this, FourCC("SACT"), false);
    }
    if (this->IsLockViewer())
    {
        zPersistCmds::PutBool(ps, this, FourCC("SLKV"), true);
    }
    if (this->IsParentIgnored())
    {
        zPersistCmds::PutBool(ps, this, FourCC("SIPS"), true);
    }
    if (this->IsSprite())
    {
        zPersistCmds::PutBool(ps, this, FourCC("SSPR"), true);
    }
    if (this->IsBillboard())
    {
        zPersistCmds::PutBool(ps, this, FourCC("SBLB"), true);
    }
    if (this->IsViewSpace())
    {
        zPersistCmds::PutBool(ps, this, FourCC("SVSP"), true);
    }
    if (!(this->GetPosition() == Zero))
    {
        PutVector3(ps, this, FourCC("SPOS"), this->GetPosition());
    }
    // The rotation is held either as euler angles or as a quaternion, so just the form in use is
    // written.
    if (this->transform.getflags() & transform44::UseEuler)
    {
        const vector3& e = this->GetEuler();
        if (!(e == Zero))
        {
            // The SEUL command takes degrees while the node keeps radians: pi/2 is written as 90.
            PutVector3(ps, this, FourCC("SEUL"),
                       vector3(radians_to_degrees(e.x), radians_to_degrees(e.y), radians_to_degrees(e.z)));
        }
    }
    else
    {
        const quaternion& q = this->GetQuat();
        // The identity rotation 0 0 0 1 is left out.
        if ((0.0f != q.x) || (0.0f != q.y) || (0.0f != q.z) || (1.0f != q.w))
        {
            zCmd* cmd = ps->GetCmd(this, FourCC("SQUT"));
            cmd->In()->SetF(q.x);
            cmd->In()->SetF(q.y);
            cmd->In()->SetF(q.z);
            cmd->In()->SetF(q.w);
            ps->PutCmd(cmd);
        }
    }
    if (!(this->GetScale() == One))
    {
        PutVector3(ps, this, FourCC("SSCL"), this->GetScale());
    }
    if (this->HasRotatePivot() && !(this->GetRotatePivot() == Zero))
    {
        PutVector3(ps, this, FourCC("SRTP"), this->GetRotatePivot());
    }
    if (this->HasScalePivot() && !(this->GetScalePivot() == Zero))
    {
        PutVector3(ps, this, FourCC("SSCP"), this->GetScalePivot());
    }
    return true;
}
