#pragma once
//------------------------------------------------------------------------------
//  zCharacter3SkinShapeNode: a skin shape node that belongs to a skin
//  category ("face", "shirt"...). While an instance is drawn, the textures
//  its character set holds for that category replace the node's own, so
//  instances of one character can wear differently coloured clothes.
//------------------------------------------------------------------------------
#include "scene/zskinshapenode.h"
#include "util/zstring.h"
#include "variable/zvariable.h"

class zCharacter3SkinShapeNode : public zSkinShapeNode
{
public:
    // no category
    zCharacter3SkinShapeNode();
    ~zCharacter3SkinShapeNode() override;

    bool SaveCmds(zPersistServer* ps) override;
    // the material's per-instance parameters, then the set's textures for the category (the
    // render context must hold a character set)
    bool RenderShader(zSceneServer* sceneServer, zShader2* shader, zRenderContext* renderContext) override;

    void SetSkinCategory(const zString& name);
    const zString& GetSkinCategory() const;

private:
    zString skinCategory;
    zVariable::Handle charSetVarHandle;
};

//------------------------------------------------------------------------------
inline void zCharacter3SkinShapeNode::SetSkinCategory(const zString& name)
{
    this->skinCategory = name;
}

inline const zString& zCharacter3SkinShapeNode::GetSkinCategory() const
{
    return this->skinCategory;
}
