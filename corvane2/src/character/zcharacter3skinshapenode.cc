/*
 * Draws a skin shape whose textures can be replaced per character. After the base class has set up
 * the shader, RenderShader fetches the character set from the render context and puts that set's
 * textures for the node's skin category over the node's own. The set must already be in the
 * context, where zCharacter3SkinAnimator places it under the same variable name.
 */
#include "character/zcharacter3skinshapenode.h"

#include "character/zcharacter3set.h"
#include "gfx2/zshader2.h"
#include "kernel/zassert.h"
#include "kernel/zcmd.h"
#include "kernel/zmodule.h"
#include "scene/zrendercontext.h"
#include "script/zpersistserver.h"
#include "variable/zvariableserver.h"

void zcharacter3skinshapenode_initcmds(zClass* cl);
z_implement_class(zcharacter3skinshapenode, zCharacter3SkinShapeNode, "zskinshapenode",
                  zcharacter3skinshapenode_initcmds)

zCharacter3SkinShapeNode::zCharacter3SkinShapeNode() :
    charSetVarHandle(zVariableServer::Instance()->GetVariableHandleByName("charSetPointer"))
{
}

zCharacter3SkinShapeNode::~zCharacter3SkinShapeNode() = default;

bool zCharacter3SkinShapeNode::RenderShader(zSceneServer* sceneServer, zShader2* shader,
                                            zRenderContext* renderContext)
{
    // The base class goes first, so that the overrides below are set last and win.
    if (!zSkinShapeNode::RenderShader(sceneServer, shader, renderContext))
    {
        return false;
    }
    const zVariable* var = renderContext->GetVariableContext().GetVariable(this->charSetVarHandle);
    z_assert(var && (zVariable::Object == var->GetType()) && var->GetObj());
    const zCharacter3Set* characterSet = static_cast<const zCharacter3Set*>(var->GetObj());
    // A node without a category takes no overrides; GetCategoryTextures also asserts that the name
    // is not empty.
    if (this->skinCategory.IsEmpty())
    {
        return true;
    }
    const zArray<zCharacter3Set::TextureOverride>* overrides = characterSet->GetCategoryTextures(this->skinCategory);
    if (overrides)
    {
        for (const zCharacter3Set::TextureOverride& entry : *overrides)
        {
            shader->SetTexture(entry.param, entry.refTexture.get());
        }
        // The shader now holds textures that are not the node's own, so its parameters are marked
        // dirty.
        this->SetParamsDirty();
    }
    return true;
}

bool zCharacter3SkinShapeNode::SaveCmds(zPersistServer* ps)
{
    if (!zSkinShapeNode::SaveCmds(ps))
    {
        return false;
    }
    if (!this->skinCategory.IsEmpty())
    {
        zCmd* cmd = ps->GetCmd(this, FourCC("SSCT"));
        cmd->In()->SetS(this->skinCategory.Get());
        ps->PutCmd(cmd);
    }
    return true;
}
