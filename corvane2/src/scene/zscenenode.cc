/*
 * Provides what the nodes of the scene tree have in common: passing calls on to children, tracking
 * whether resources are loaded, running animators, keeping named attributes and saving all this as
 * script commands. The drawing functions and the Has queries do nothing and answer false here, so
 * a derived node overrides just those it supports. Attach, PreloadResources and the render context
 * calls walk down the tree through the base versions, and an override that does not call up cuts
 * its children off. InvokeAnimators runs the attached animators of one type with this node as the
 * current directory.
 */
#include "scene/zscenenode.h"

#include <cmath>

#include "gfx2/zlight.h"
#include "kernel/zassert.h"
#include "kernel/zcmd.h"
#include "kernel/zkernelserver.h"
#include "kernel/zmodule.h"
#include "scene/zanimator.h"
#include "script/zpersistserver.h"

void zscenenode_initcmds(zClass* cl);
z_implement_class(zscenenode, zSceneNode, "zroot", zscenenode_initcmds)

namespace
{
// a box corner counts as set when it leaves the origin by more than this
const float BoxSaveTolerance = 1e-6f;

// One component is enough: (0, 0, 0.5) leaves the origin, (0, 0, 0.0000001) does not. The absolute
// value makes negative corners count as well.
bool LeavesOrigin(const vector3& v)
{
    return std::fabs(v.x) > BoxSaveTolerance || std::fabs(v.y) > BoxSaveTolerance ||
           std::fabs(v.z) > BoxSaveTolerance;
}

// every child of a scene node is a scene node; anything else a script put there is skipped
zSceneNode* SceneChild(zRoot* child)
{
    // The class check is what makes the static cast valid. Callers test for the null and go on to
    // the next child.
    return child->IsA("zscenenode") ? static_cast<zSceneNode*>(child) : nullptr;
}
}

// The zero box, priority and hints set here are the defaults that SaveCmds leaves out of the
// script.
zSceneNode::zSceneNode() :
    localBox(vector3(0.0f, 0.0f, 0.0f), vector3(0.0f, 0.0f, 0.0f)),
    animatorArray(0, 4),
    renderPri(0),
    resourcesValid(false),
    hints(0),
    useCount(0)
{
}

zSceneNode::~zSceneNode() = default;

//------------------------------------------------------------------------------
bool zSceneNode::Release()
{
    // With one reference left, the call below gives up the last one. Resources are unloaded here,
    // while the object is still whole, because a virtual call from this class's destructor would
    // no longer reach the UnloadResources of a derived class.
    if (1 == this->GetRefCount())
    {
        this->UnloadResources();
    }
    return zRoot::Release();
}

bool zSceneNode::SaveCmds(zPersistServer* ps)
{
    if (!zRoot::SaveCmds(ps))
    {
        return false;
    }
    zCmd* cmd = nullptr;
    // Values still at their default are not written, since a newly made node has them already.
    if (0 != this->renderPri)
    {
        cmd = ps->GetCmd(this, FourCC("SRPR"));
        cmd->In()->SetI(this->renderPri);
        ps->PutCmd(cmd);
    }
    // Either corner away from the origin is enough to save the box, which is written as centre and
    // extents and not as its two corners.
    if (LeavesOrigin(this->localBox.vmin) || LeavesOrigin(this->localBox.vmax))
    {
        const vector3 center = this->localBox.center();
        const vector3 extents = this->localBox.extents();
        cmd = ps->GetCmd(this, FourCC("SLCB"));
        cmd->In()->SetF(center.x);
        cmd->In()->SetF(center.y);
        cmd->In()->SetF(center.z);
        cmd->In()->SetF(extents.x);
        cmd->In()->SetF(extents.y);
        cmd->In()->SetF(extents.z);
        ps->PutCmd(cmd);
    }
    if (0 != this->hints)
    {
        cmd = ps->GetCmd(this, FourCC("ADDH"));
        cmd->In()->SetI(this->hints);
        ps->PutCmd(cmd);
    }
    // Written in array order, so that running the script adds the animators in the order in which
    // InvokeAnimators runs them.
    for (int i = 0; i < this->animatorArray.Size(); i++)
    {
        cmd = ps->GetCmd(this, FourCC("ADDA"));
        cmd->In()->SetS(this->animatorArray[i].getname());
        ps->PutCmd(cmd);
    }
    const int numAttrs = this->customAttributes.Size();
    for (int i = 0; i < numAttrs; i++)
    {
        const zString& name = this->customAttributes.KeyAtIndex(i);
        const zVariant& value = this->customAttributes.ValueAtIndex(i);
        // Each type has its own command. All of them take the attribute's name first and then the
        // value, vectors component by component, and the order must match what the command reads.
        switch (value.GetType())
        {
        case zVariant::Int:
            cmd = ps->GetCmd(this, FourCC("SINA"));
            cmd->In()->SetS(name.Get());
            cmd->In()->SetI(value.GetInt());
            break;
        case zVariant::Float:
            cmd = ps->GetCmd(this, FourCC("SFLA"));
            cmd->In()->SetS(name.Get());
            cmd->In()->SetF(value.GetFloat());
            break;
        case zVariant::Bool:
            cmd = ps->GetCmd(this, FourCC("SBOA"));
            cmd->In()->SetS(name.Get());
            cmd->In()->SetB(value.GetBool());
            break;
        case zVariant::Vector3:
            cmd = ps->GetCmd(this, FourCC("SV3A"));
            cmd->In()->SetS(name.Get());
            cmd->In()->SetF(value.GetVector3().x);
            cmd->In()->SetF(value.GetVector3().y);
            cmd->In()->SetF(value.GetVector3().z);
            break;
        case zVariant::Vector4:
            cmd = ps->GetCmd(this, FourCC("SV4A"));
            cmd->In()->SetS(name.Get());
            cmd->In()->SetF(value.GetVector4().x);
            cmd->In()->SetF(value.GetVector4().y);
            cmd->In()->SetF(value.GetVector4().z);
            cmd->In()->SetF(value.GetVector4().w);
            break;
        case zVariant::String:
            cmd = ps->GetCmd(this, FourCC("SSTA"));
            cmd->In()->SetS(name.Get());
            cmd->In()->SetS(value.GetString().Get());
            break;
        default:
            // At this point cmd may still hold the command of an earlier attribute or animator,
            // which has been put already. Clearing it keeps that one from being put a second time
            // and skips the attribute.
            cmd = nullptr;
            break;
        }
        if (cmd)
        {
            ps->PutCmd(cmd);
        }
    }
    return true;
}

//------------------------------------------------------------------------------
void zSceneNode::Attach(zSceneServer* sceneServer, zRenderContext* renderContext)
{
    z_assert(sceneServer);
    z_assert(renderContext);
    for (zRoot* child = this->GetHead(); child; child = child->GetSucc())
    {
        if (zSceneNode* node = SceneChild(child))
        {
            node->Attach(sceneServer, renderContext);
        }
    }
}

// The base has no transform to render and says so with false. The particle nodes override this and
// return true.
bool zSceneNode::RenderTransform(zSceneServer* /*sceneServer*/, zRenderContext* /*renderContext*/,
                                 const matrix44& /*parentMatrix*/)
{
    return false;
}

bool zSceneNode::ApplyGeometry(zSceneServer* /*sceneServer*/)
{
    return false;
}

bool zSceneNode::RenderGeometry(zSceneServer* /*sceneServer*/, zRenderContext* /*renderContext*/)
{
    return false;
}

void zSceneNode::RenderDebug(zSceneServer* /*sceneServer*/, zRenderContext* /*renderContext*/,
                             const matrix44& /*modelMatrix*/)
{
}

bool zSceneNode::ApplyShader(zSceneServer* /*sceneServer*/, zShader2* /*shader*/)
{
    return false;
}

bool zSceneNode::RenderShader(zSceneServer* /*sceneServer*/, zShader2* /*shader*/, zRenderContext* /*renderContext*/)
{
    return false;
}

namespace
{
// what a node that is no light hands back when asked for its light; made on first use
const zLight& DefaultLight()
{
    // A function's static object is built on the first call and lives until the program ends, so
    // the returned references stay valid. All nodes without a light share it, which is why it is
    // const.
    static const zLight light;
    return light;
}
}

const zLight& zSceneNode::ApplyLight(zSceneServer* /*sceneServer*/, zRenderContext* /*renderContext*/,
                                     const matrix44& /*lightMatrix*/, const vector4& /*shadowLightMask*/)
{
    return DefaultLight();
}

const zLight& zSceneNode::RenderLight(zSceneServer* /*sceneServer*/, zRenderContext* /*renderContext*/,
                                      const matrix44& /*lightMatrix*/)
{
    return DefaultLight();
}

bool zSceneNode::RenderShadow(zSceneServer* /*sceneServer*/, zRenderContext* /*renderContext*/,
                              const matrix44& /*modelMatrix*/)
{
    return false;
}

bool zSceneNode::ApplyScissorRect()
{
    return false;
}

void zSceneNode::InvokeAnimators(int type, zRenderContext* renderContext)
{
    // Leaving before the assertion means that a node without animators may be called without a
    // render context.
    if (0 == this->animatorArray.Size())
    {
        return;
    }
    z_assert(renderContext);
    zKernelServer* ks = zKernelServer::Instance();
    // relative animator paths name objects below or beside this node
    ks->PushCwd(this);
    for (int i = 0; i < this->animatorArray.Size(); i++)
    {
        // Fetched inside the loop, after the current directory was set, because the entry was made
        // from a path that may be relative to this node.
        zSceneNode* target = this->animatorArray[i].get();
        if (!target->IsA("zanimator"))
        {
            // a script may name any object; only animators can run
            continue;
        }
        zAnimator* animator = static_cast<zAnimator*>(target);
        // Animators of another type are passed over and stay in the list for a call with their
        // type.
        if (animator->GetAnimatorType() == type)
        {
            animator->Animate(this, renderContext);
        }
    }
    // Has to balance the push above. The loop therefore skips unsuitable entries with continue; a
    // return from inside it would leave this node as the current directory.
    ks->PopCwd();
}

//------------------------------------------------------------------------------
bool zSceneNode::LoadResources()
{
    // The base loads nothing and only records success. A derived class calls this as part of its
    // own loading, and the flag then keeps PreloadResources from loading again.
    this->resourcesValid = true;
    return true;
}

void zSceneNode::UnloadResources()
{
    // Clearing the flag makes the next PreloadResources load the node afresh.
    this->resourcesValid = false;
}

void zSceneNode::PreloadResources()
{
    // Only the node's own loading depends on the flag; the children are visited in either case, so
    // a new child below a loaded parent is still reached. A failed load does not stop the walk
    // either.
    if (!this->resourcesValid)
    {
        this->LoadResources();
    }
    for (zRoot* child = this->GetHead(); child; child = child->GetSucc())
    {
        if (zSceneNode* node = SceneChild(child))
        {
            node->PreloadResources();
        }
    }
}

//------------------------------------------------------------------------------
void zSceneNode::RenderContextCreated(zRenderContext* renderContext)
{
    // The base has nothing of its own to create per context and only tells the children. The
    // particle nodes call their base class first and then create their emitter.
    z_assert(renderContext);
    for (zRoot* child = this->GetHead(); child; child = child->GetSucc())
    {
        if (zSceneNode* node = SceneChild(child))
        {
            node->RenderContextCreated(renderContext);
        }
    }
}

void zSceneNode::RenderContextDestroyed(zRenderContext* renderContext)
{
    z_assert(renderContext);
    for (zRoot* child = this->GetHead(); child; child = child->GetSucc())
    {
        if (zSceneNode* node = SceneChild(child))
        {
            node->RenderContextDestroyed(renderContext);
        }
    }
}

//------------------------------------------------------------------------------
bool zSceneNode::HasTransform() const
{
    // The Has queries are constant per class: a derived node that implements the matching drawing
    // function overrides its query as well.
    return false;
}

bool zSceneNode::HasGeometry() const
{
    return false;
}

bool zSceneNode::HasShader() const
{
    return false;
}

bool zSceneNode::HasLight() const
{
    return false;
}

bool zSceneNode::HasShadow() const
{
    return false;
}

bool zSceneNode::HasScissorRect() const
{
    return false;
}

//------------------------------------------------------------------------------
void zSceneNode::AddAnimator(const char* relPath)
{
    z_assert(relPath);
    // The entry is made from the path alone, without checking what it names; InvokeAnimators sorts
    // out objects that are no animators. Adding the same path twice makes two entries, and the
    // animator would run twice.
    this->animatorArray.Append(zAutoRef<zSceneNode>(relPath));
}

//------------------------------------------------------------------------------
void zSceneNode::SetRenderPri(int pri)
{
    // Both ends are allowed: -127 and 127 pass, 128 trips the assertion.
    z_assert((pri >= -127) && (pri <= 127));
    this->renderPri = pri;
}

//------------------------------------------------------------------------------
zVariant& zSceneNode::AttrForWrite(const zString& name)
{
    // An unknown name gets an empty variant first, so the setters need not tell a new attribute
    // from an existing one. The reference points into the attribute table and is meant to be used
    // at once, before another attribute is added.
    const int keyValuePairIndex = this->customAttributes.FindIndex(name);
    if (InvalidIndex != keyValuePairIndex)
    {
        return this->customAttributes.ValueAtIndex(keyValuePairIndex);
    }
    this->customAttributes.Add(name, zVariant());
    return this->customAttributes[name];
}

const zVariant& zSceneNode::AttrForRead(const zString& name) const
{
    const int keyValuePairIndex = this->customAttributes.FindIndex(name);
    // Reading does not create anything, so the name must exist. Callers that are not sure ask
    // HasAttr first.
    z_assert(InvalidIndex != keyValuePairIndex);
    return this->customAttributes.ValueAtIndex(keyValuePairIndex);
}

bool zSceneNode::HasAttr(const zString& name) const
{
    return this->customAttributes.Contains(name);
}

// A name holds one value whatever its type: setting it again, even through the setter of another
// type, writes to the same entry.
void zSceneNode::SetIntAttr(const zString& name, int val)
{
    this->AttrForWrite(name).SetInt(val);
}

// The caller has to ask for the type that was last set under this name, and the name must be
// present. The same holds for the other getters.
int zSceneNode::GetIntAttr(const zString& name) const
{
    return this->AttrForRead(name).GetInt();
}

void zSceneNode::SetFloatAttr(const zString& name, float val)
{
    this->AttrForWrite(name).SetFloat(val);
}

float zSceneNode::GetFloatAttr(const zString& name) const
{
    return this->AttrForRead(name).GetFloat();
}

void zSceneNode::SetBoolAttr(const zString& name, bool val)
{
    this->AttrForWrite(name).SetBool(val);
}

bool zSceneNode::GetBoolAttr(const zString& name) const
{
    return this->AttrForRead(name).GetBool();
}

void zSceneNode::SetVector3Attr(const zString& name, const vector3& val)
{
    this->AttrForWrite(name).SetVector3(val);
}

// The result refers to the stored value, not to a copy, so a caller that needs it beyond the next
// change of the attributes should copy it.
const vector3& zSceneNode::GetVector3Attr(const zString& name) const
{
    return this->AttrForRead(name).GetVector3();
}

void zSceneNode::SetVector4Attr(const zString& name, const vector4& val)
{
    this->AttrForWrite(name).SetVector4(val);
}

const vector4& zSceneNode::GetVector4Attr(const zString& name) const
{
    return this->AttrForRead(name).GetVector4();
}

void zSceneNode::SetStringAttr(const zString& name, const zString& val)
{
    this->AttrForWrite(name).SetString(val);
}

// Like the vector getters, this hands out a reference into the attribute table.
const zString& zSceneNode::GetStringAttr(const zString& name) const
{
    return this->AttrForRead(name).GetString();
}
