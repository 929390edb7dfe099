/*
 * Animates skinned characters: it owns a prototype character with skeleton, clips and animation,
 * and gives each render context a copy of it. RenderContextCreated loads the resources if needed
 * and stores the copy in a context variable; Animate fetches it, evaluates its skeleton at the
 * context's time and passes the skeleton to the shape node. RenderContextDestroyed releases the
 * copy. When the animation is missing, the character stays usable in its bind pose and the lack is
 * reported once.
 */
#include "character/zskinanimator.h"

#include "anim2/zanimation.h"
#include "anim2/zanimationserver.h"
#include "kernel/zassert.h"
#include "kernel/zclass.h"
#include "kernel/zcmd.h"
#include "kernel/zkernelserver.h"
#include "kernel/zlog.h"
#include "kernel/zmodule.h"
#include "scene/zanimatoranimation.h"
#include "scene/zrendercontext.h"
#include "scene/zshadowskinshapenode.h"
#include "scene/zskinshapenode.h"
#include "script/zpersistserver.h"
#include "variable/zvariableserver.h"

void zskinanimator_initcmds(zClass* cl);
z_implement_class(zskinanimator, zSkinAnimator, "zanimator", zskinanimator_initcmds)

zSkinAnimator::zSkinAnimator() :
    animEnabled(true),
    missingAnimReported(false),
    skinShapeNodeClass(zKernelServer::Instance()->FindClass("zskinshapenode")),
    shadowSkinShapeNodeClass(zKernelServer::Instance()->FindClass("zshadowskinshapenode")),
    characterVarHandle(zVariableServer::Instance()->GetVariableHandleByName("charPointer"))
{
    // GiveSkeleton compares scene nodes with these two classes and could accept none without them.
    z_assert(this->skinShapeNodeClass);
    z_assert(this->shadowSkinShapeNodeClass);
}

zSkinAnimator::~zSkinAnimator()
{
    this->UnloadResources();
}

void zSkinAnimator::SetAnim(const char* name)
{
    z_assert(name);
    // The old animation is released under the old name. The new one is not read here but at the
    // next LoadAnim.
    this->UnloadAnim();
    this->animName = name;
}

bool zSkinAnimator::LoadAnim()
{
    // Nothing to do counts as success, whether the animation is already held or no name was given.
    if (this->refAnim.isvalid() || this->animName.IsEmpty())
    {
        return true;
    }
    // The server may hand back an animation already loaded under this name, in which case the file
    // is not read again.
    zAnimation* anim = zAnimationServer::Instance()->NewMemoryAnimation(this->animName.Get());
    z_assert(anim);
    if (!anim->IsLoaded())
    {
        // a character whose animation is missing is reported here and stands in its bind pose
        if (!LoadAnimFile(anim, this->animName))
        {
            LogPrintf("zSkinAnimator: Error loading anim file '%s'\n", this->animName.Get());
            // refAnim has not taken the animation yet, so UnloadAnim would not release it later.
            anim->Release();
            return false;
        }
    }
    this->refAnim.set(anim);
    this->character.SetAnimation(anim);
    return true;
}

bool zSkinAnimator::LoadAnimFile(zAnimation* anim, const zString& fileName)
{
    return zAnimatorAnimation::LoadFile(anim, fileName);
}

void zSkinAnimator::UnloadAnim()
{
    // Allows a new report, as another animation may be loaded next.
    this->missingAnimReported = false;
    if (this->refAnim.isvalid())
    {
        this->refAnim->Release();
        this->refAnim.set(nullptr);
    }
}

bool zSkinAnimator::LoadResources()
{
    zAnimator::LoadResources();
    // The result is not passed on: a character without its animation can still be used, so loading
    // counts as done.
    this->LoadAnim();
    return true;
}

void zSkinAnimator::UnloadResources()
{
    zAnimator::UnloadResources();
    this->UnloadAnim();
}

void zSkinAnimator::BeginClips(int num)
{
    this->clips.SetSize(num);
    // Names from an earlier set of clips would otherwise lead to indices that no longer belong to
    // them.
    this->clipIndexByName.Clear();
}

void zSkinAnimator::SetClip(int clipIndex, int groupIndex, const zString& name)
{
    // The joints must be complete before the first clip is set, because a clip's curve count comes
    // from them: 20 joints give 60 curves. Without joints the assertion below stops.
    const int numCurves = 3 * this->character.GetSkeleton().GetNumJoints();
    z_assert(numCurves > 0);
    this->clips[clipIndex] = zAnimClip(name, groupIndex, numCurves);
    this->clipIndexByName.Add(name, clipIndex);
}

float zSkinAnimator::GetClipDuration(int index) const
{
    const zAnimClip& clip = this->clips[index];
    // Fetched without a validity check, because a missing animation is an expected case here and
    // is handled below.
    const zAnimation* anim = this->refAnim.get_unsafe();
    if (!anim)
    {
        this->ReportMissingAnimation();
        return 0.0f;
    }
    // a clip naming a group the file lacks plays nothing (the character's set-up reports it)
    if ((clip.GetGroupIndex() < 0) || (clip.GetGroupIndex() >= anim->GetNumGroups()))
    {
        return 0.0f;
    }
    return anim->GetGroupAt(clip.GetGroupIndex()).GetDuration();
}

void zSkinAnimator::ReportMissingAnimation() const
{
    // Durations can be asked for again and again, so the message is written once until UnloadAnim
    // resets the flag.
    if (!this->missingAnimReported)
    {
        LogPrintf("zSkinAnimator '%s': no animation '%s' loaded, its %d clips have duration 0 and play nothing\n",
                  this->GetFullName().Get(), this->animName.Get(), this->clips.Size());
        this->missingAnimReported = true;
    }
}

int zSkinAnimator::FindClipIndex(const zString& name) const
{
    const int i = this->clipIndexByName.FindIndex(name);
    // As with the skins of a character set, the value stored in the entry is the clip index, not
    // the entry's place.
    return (-1 == i) ? -1 : this->clipIndexByName.ValueAtIndex(i);
}

void zSkinAnimator::RenderContextCreated(zRenderContext* renderContext)
{
    zAnimator::RenderContextCreated(renderContext);
    // Must happen before the copy below, which takes over the animation that the prototype has by
    // then.
    if (!this->AreResourcesValid())
    {
        this->LoadResources();
    }
    // A copy per context lets several instances of one character play different clips at different
    // times.
    zCharacter2* curCharacter = new zCharacter2(this->character);
    z_assert(0 != curCharacter);
    curCharacter->SetSkinAnimator(this);
    curCharacter->SetupClips();
    if (!curCharacter->GetAnimation())
    {
        // the load failure was logged; the character's clips play nothing and it stands in its
        // bind pose instead of stopping the program at its first evaluation. The pose is
        // written out, so that an evaluation for other reasons (body proportions) keeps it
        this->ReportMissingAnimation();
        curCharacter->SetAnimEnabled(false);
        curCharacter->GetSkeleton().ResetToBindPose();
        curCharacter->GetSkeleton().Evaluate();
    }
    renderContext->GetVariableContext().AddVariable(zVariable(this->characterVarHandle, curCharacter));
}

void zSkinAnimator::RenderContextDestroyed(zRenderContext* renderContext)
{
    zAnimator::RenderContextDestroyed(renderContext);
    zVariable* var = renderContext->GetVariableContext().GetVariable(this->characterVarHandle);
    z_assert(var);
    z_assert(zVariable::Object == var->GetType());
    zCharacter2* curCharacter = static_cast<zCharacter2*>(var->GetObj());
    z_assert(curCharacter);
    // Gives up the reference from new in RenderContextCreated.
    curCharacter->Release();
    // The variable outlives the character, so it must not keep the old pointer.
    var->SetObj(nullptr);
}

zCharacter2* zSkinAnimator::GetContextCharacter(zRenderContext* renderContext) const
{
    // Works only between RenderContextCreated and RenderContextDestroyed; outside that span one of
    // the assertions stops.
    zVariable* characterVar = renderContext->GetVariableContext().GetVariable(this->characterVarHandle);
    z_assert(0 != characterVar);
    z_assert(zVariable::Object == characterVar->GetType());
    zCharacter2* curCharacter = static_cast<zCharacter2*>(characterVar->GetObj());
    z_assert(curCharacter);
    return curCharacter;
}

float zSkinAnimator::GetTime(zRenderContext* renderContext) const
{
    const zVariable* var = renderContext->GetVariableContext().GetVariable(this->channelVarHandle);
    // A context that does not carry the time channel is shown at time 0.
    if (!var)
    {
        return 0.0f;
    }
    z_assert(zVariable::Float == var->GetType());
    return var->GetFloat();
}

void zSkinAnimator::GiveSkeleton(zSceneNode* sceneNode, zCharacter2* curCharacter)
{
    // Walks up the class chain, so nodes of derived classes are accepted too: a
    // zCharacter3SkinShapeNode matches at its superclass zskinshapenode. The match is also what
    // makes the static casts valid.
    for (zClass* cl = sceneNode->GetClass(); cl; cl = cl->GetSuperClass())
    {
        if (cl == this->skinShapeNodeClass)
        {
            // The node receives a pointer into the character, not a copy, so it sees later
            // evaluations as well.
            static_cast<zSkinShapeNode*>(sceneNode)->SetCharSkeleton(&curCharacter->GetSkeleton());
            return;
        }
        if (cl == this->shadowSkinShapeNodeClass)
        {
            static_cast<zShadowSkinShapeNode*>(sceneNode)->SetCharSkeleton(&curCharacter->GetSkeleton());
            return;
        }
    }
    FatalError("zSkinAnimator::Animate(): invalid scene node class\n");
}

void zSkinAnimator::Animate(zSceneNode* sceneNode, zRenderContext* renderContext)
{
    z_assert(sceneNode);
    z_assert(renderContext);
    z_assert(zVariable::InvalidHandle != this->channelVarHandle);
    zCharacter2* curCharacter = this->GetContextCharacter(renderContext);
    // Set anew at each call, so a change of animEnabled reaches existing characters. Without an
    // animation it stays off and the bind pose remains.
    curCharacter->SetAnimEnabled(this->animEnabled && curCharacter->GetAnimation());
    curCharacter->EvaluateSkeleton(this->GetTime(renderContext), renderContext->GetFrameId(), false);
    this->GiveSkeleton(sceneNode, curCharacter);
}

void zSkinAnimator::AnimateByPath(zAutoRef<zSkinAnimator>& ref, zSceneNode* node, zRenderContext* renderContext)
{
    zKernelServer* ks = zKernelServer::Instance();
    // A relative animator path is looked up from the current node of the kernel server, so the
    // scene node is made current for the lookup. PopCwd below has to run on every way out.
    ks->PushCwd(node);
    // Without a path, or if check finds nothing, or if the object is of another class, the node is
    // left as it is.
    zSkinAnimator* animator = ref.getname() ? ref.check() : nullptr;
    if (animator && animator->IsA("zskinanimator"))
    {
        animator->Animate(node, renderContext);
    }
    ks->PopCwd();
}

bool zSkinAnimator::SaveCmds(zPersistServer* ps)
{
    if (!zAnimator::SaveCmds(ps))
    {
        return false;
    }
    zCmd* cmd = ps->GetCmd(this, FourCC("SANM"));
    cmd->In()->SetS(this->animName.Get());
    ps->PutCmd(cmd);

    const zCharSkeleton& skeleton = this->character.GetSkeleton();
    const int numJoints = skeleton.GetNumJoints();
    // The joints are saved ahead of the clips, since SetClip needs the full joint count when the
    // commands are run again.
    cmd = ps->GetCmd(this, FourCC("BJNT"));
    cmd->In()->SetI(numJoints);
    ps->PutCmd(cmd);
    for (int i = 0; i < numJoints; i++)
    {
        int parentIndex;
        vector3 t, s;
        quaternion r;
        zString name;
        skeleton.GetJoint(i, parentIndex, t, r, s, name);
        cmd = ps->GetCmd(this, FourCC("SJNT"));
        cmd->In()->SetI(i);
        cmd->In()->SetI(parentIndex);
        // Ten numbers in fixed order: three for translation, four for rotation with w last, three
        // for scale. A reader of SJNT has to take them in this order, after the two indices and
        // before the name.
        for (float f : {t.x, t.y, t.z, r.x, r.y, r.z, r.w, s.x, s.y, s.z})
        {
            cmd->In()->SetF(f);
        }
        cmd->In()->SetS(name.Get());
        ps->PutCmd(cmd);
    }
    ps->PutCmd(ps->GetCmd(this, FourCC("EJNT")));

    // A skin animator without clips saves no clip block at all, while the joint block is written
    // even for zero joints.
    if (this->clips.Size() > 0)
    {
        cmd = ps->GetCmd(this, FourCC("BGCL"));
        cmd->In()->SetI(this->clips.Size());
        ps->PutCmd(cmd);
        for (int i = 0; i < this->clips.Size(); i++)
        {
            cmd = ps->GetCmd(this, FourCC("STCL"));
            cmd->In()->SetI(i);
            cmd->In()->SetI(this->clips[i].GetGroupIndex());
            cmd->In()->SetS(this->clips[i].GetName().Get());
            ps->PutCmd(cmd);
        }
        ps->PutCmd(ps->GetCmd(this, FourCC("EDCL")));
    }
    return true;
}
