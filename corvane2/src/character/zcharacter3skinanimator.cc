/*
 * Extends the skin animator with body variations, which are sets of joint scales taken from a
 * separate animation file. LoadResources poses the prototype character once per variation and
 * stores the resulting joints, so the file is not needed afterwards. Each render context gets its
 * own zCharacter3Set, kept in a context variable from RenderContextCreated to
 * RenderContextDestroyed. Animate evaluates the character, applies a pending variation from that
 * set and then hands the skeleton to the scene node.
 */
#include "character/zcharacter3skinanimator.h"

#include "anim2/zanimation.h"
#include "anim2/zanimationserver.h"
#include "character/zcharacter3set.h"
#include "kernel/zassert.h"
#include "kernel/zcmd.h"
#include "kernel/zlog.h"
#include "kernel/zmodule.h"
#include "scene/zrendercontext.h"
#include "script/zpersistserver.h"
#include "variable/zvariableserver.h"

void zcharacter3skinanimator_initcmds(zClass* cl);
z_implement_class(zcharacter3skinanimator, zCharacter3SkinAnimator, "zskinanimator", zcharacter3skinanimator_initcmds)

zCharacter3SkinAnimator::zCharacter3SkinAnimator() :
    characterSetVarHandle(zVariableServer::Instance()->GetVariableHandleByName("charSetPointer"))
{
}

zCharacter3SkinAnimator::~zCharacter3SkinAnimator() = default;

//------------------------------------------------------------------------------
void zCharacter3SkinAnimator::BeginVariations(int num)
{
    // Sets the number of slots, so it has to come before SetVariation, whose index runs from 0 to
    // num - 1.
    this->variations.SetSize(num);
}

void zCharacter3SkinAnimator::SetVariation(int index, int groupIndex, const zString& name)
{
    Variation& variation = this->variations[index];
    variation.name = name;
    variation.groupIndex = groupIndex;
    // Joints stored earlier belong to the old group. The list stays empty until LoadResources
    // fills it, and ApplyVariation recognises an empty list by its size.
    variation.joints.Clear();
}

//------------------------------------------------------------------------------
bool zCharacter3SkinAnimator::LoadResources()
{
    // Keeps the variations from being evaluated again while the resources are loaded.
    if (this->AreResourcesValid())
    {
        return true;
    }
    zSkinAnimator::LoadResources();
    // Having no variations or no file for them is a normal case, not a failure.
    if ((0 == this->variations.Size()) || this->variationsFile.IsEmpty())
    {
        return true;
    }
    zAnimation* varAnim = zAnimationServer::Instance()->NewMemoryAnimation(nullptr);
    z_assert(varAnim && !varAnim->IsLoaded());
    if (!LoadAnimFile(varAnim, this->variationsFile))
    {
        LogPrintf("zCharacter3SkinAnimator: Error loading variation anim file '%s'\n", this->variationsFile.Get());
        // The animation is needed only inside this method, so both ways out from here on release
        // it.
        varAnim->Release();
        return false;
    }
    // the variations are evaluated on the prototype; afterwards it is put back as it was, so
    // the characters copied from it start from the bind pose with their own animation (or
    // none, when that failed to load)
    const zCharacter2 prototype(this->character);
    for (int i = 0; i < this->variations.Size(); i++)
    {
        // A variation that cannot be built is logged and left without joints; the others are still
        // built and loading succeeds.
        this->BuildVariation(varAnim, this->variations[i]);
    }
    this->character = prototype;
    // Released after the prototype is restored, because until then this->character still uses this
    // animation.
    varAnim->Release();
    return true;
}

void zCharacter3SkinAnimator::BuildVariation(zAnimation* varAnim, Variation& variation)
{
    variation.joints.Clear();
    zCharSkeleton& skeleton = this->character.GetSkeleton();
    const int g = variation.groupIndex;
    // With two groups in the file only 0 and 1 are accepted. The joints were cleared above, so a
    // rejected variation ends up empty.
    if ((g < 0) || (g >= varAnim->GetNumGroups()))
    {
        LogPrintf("zCharacter3SkinAnimator: variation '%s' names group %d of '%s', which has %d\n",
                  variation.name.Get(), g, this->variationsFile.Get(), varAnim->GetNumGroups());
        return;
    }
    zAnimation::Group& group = varAnim->GetGroupAt(g);
    // Each joint takes three curves, so a skeleton of 20 joints needs a group of at least 60.
    if (group.GetNumCurves() < 3 * skeleton.GetNumJoints())
    {
        // a shorter group would leave the joints it misses with whatever was blended last
        LogPrintf("zCharacter3SkinAnimator: variation '%s' has %d curves, the skeleton needs %d\n",
                  variation.name.Get(), group.GetNumCurves(), 3 * skeleton.GetNumJoints());
        return;
    }
    group.SetLoopType(zAnimation::Clamp);
    zAnimClipScheduler& scheduler = this->character.GetClipScheduler();
    // One clip alone is scheduled, so nothing else is blended into the scales.
    scheduler.SetNumClips(1);
    scheduler.SetClip(0, "variationClip", 1.0f, 1.0f, group.GetDuration(), 0.0f, 0.0f, g, zAnimation::Clamp, 0);
    this->character.SetAnimation(varAnim);
    // The pose is taken at time 0, so a variation is a fixed shape and not a movement.
    this->character.EvaluateSkeleton(0.0f, -1, true);
    for (int j = 0; j < skeleton.GetNumJoints(); j++)
    {
        // Joints are appended in skeleton order, as ApplyVariation pairs them by index. It reads
        // their number and their scale.
        variation.joints.Append(skeleton.GetJoint(j));
    }
}

//------------------------------------------------------------------------------
void zCharacter3SkinAnimator::RenderContextCreated(zRenderContext* renderContext)
{
    zSkinAnimator::RenderContextCreated(renderContext);
    // The context variable carries this object as a plain pointer. The reference from new is the
    // one that RenderContextDestroyed releases.
    zCharacter3Set* characterSet = new zCharacter3Set;
    renderContext->GetVariableContext().AddVariable(
        zVariable(this->characterSetVarHandle, static_cast<void*>(characterSet)));
}

void zCharacter3SkinAnimator::RenderContextDestroyed(zRenderContext* renderContext)
{
    z_assert(0 != renderContext);
    zSkinAnimator::RenderContextDestroyed(renderContext);
    zVariable* var = renderContext->GetVariableContext().GetVariable(this->characterSetVarHandle);
    z_assert(var);
    z_assert(zVariable::Object == var->GetType());
    zCharacter3Set* characterSet = static_cast<zCharacter3Set*>(var->GetObj());
    z_assert(characterSet);
    characterSet->Release();
    // The variable itself stays in the context, so its pointer is cleared to keep it from leading
    // to the released set.
    var->SetObj(nullptr);
}

void zCharacter3SkinAnimator::Animate(zSceneNode* sceneNode, zRenderContext* renderContext)
{
    z_assert(sceneNode);
    z_assert(renderContext);
    z_assert(zVariable::InvalidHandle != this->channelVarHandle);
    zVariableContext& vars = renderContext->GetVariableContext();
    zVariable* charVar = vars.GetVariable(this->characterVarHandle);
    z_assert(charVar);
    z_assert(zVariable::Object == charVar->GetType());
    zCharacter2* curCharacter = static_cast<zCharacter2*>(charVar->GetObj());
    z_assert(curCharacter);
    zVariable* varCharacterSet = vars.GetVariable(this->characterSetVarHandle);
    z_assert(varCharacterSet);
    z_assert(zVariable::Object == varCharacterSet->GetType());
    zCharacter3Set* characterSet = static_cast<zCharacter3Set*>(varCharacterSet->GetObj());
    z_assert(characterSet);

    // Runs before the variation is applied: the animation sets the pose first, and ApplyVariation
    // then evaluates the same pose with the new scales.
    curCharacter->EvaluateSkeleton(this->GetTime(renderContext), renderContext->GetFrameId(), false);
    // a set that its character node has not set up yet knows no character to apply it to;
    // the variation stays pending until it has one
    if (characterSet->IsVariationDirty() && characterSet->IsValid())
    {
        characterSet->ApplyVariation();
    }
    this->GiveSkeleton(sceneNode, curCharacter);
}

//------------------------------------------------------------------------------
bool zCharacter3SkinAnimator::SaveCmds(zPersistServer* ps)
{
    if (!zSkinAnimator::SaveCmds(ps))
    {
        return false;
    }
    zCmd* cmd = ps->GetCmd(this, FourCC("SVRT"));
    cmd->In()->SetS(this->variationsFile.Get());
    ps->PutCmd(cmd);
    // BGVT must precede the STVT commands, since it sizes the array they index when the saved
    // commands are run. Without variations the whole block is left out.
    if (this->variations.Size() > 0)
    {
        cmd = ps->GetCmd(this, FourCC("BGVT"));
        cmd->In()->SetI(this->variations.Size());
        ps->PutCmd(cmd);
        for (int i = 0; i < this->variations.Size(); i++)
        {
            cmd = ps->GetCmd(this, FourCC("STVT"));
            // The order index, group, name is the order in which n_setvariation reads its
            // arguments.
            cmd->In()->SetI(i);
            cmd->In()->SetI(this->variations[i].groupIndex);
            cmd->In()->SetS(this->variations[i].name.Get());
            ps->PutCmd(cmd);
        }
        ps->PutCmd(ps->GetCmd(this, FourCC("EDVT")));
    }
    return true;
}
