/*
 * Reads and writes the texture and colours of the shader nodes below a label's gfxNode, and keeps
 * the current values in members that the getters return. OnCreate fills the members from the first
 * active shader node; after that the setters walk the whole subtree. A texture reaches active
 * nodes only, a colour reaches inactive ones too. Once gfxNode is gone the setters log a message
 * and leave the members as they were.
 */
#include "ui/label.h"

#include "kernel/zlog.h"
#include "scene/zabstractshadernode.h"

FOUNDATION_IMPLEMENT_CLASS(UI::Label, "UI::Label", UI::Control);

namespace UI
{
const char* const Label::WhiteTexture = "textures:system/white.dds";

//------------------------------------------------------------------------------
Label::Label() :
    color(-1.0f, -1.0f, -1.0f, -1.0f),
    emissiveColor(-1.0f, -1.0f, -1.0f, -1.0f)
{
}

//------------------------------------------------------------------------------
zAbstractShaderNode* Label::FindFirstShaderNode(zRoot* node) const
{
    // The node is tested before its children, and one child's whole subtree before the next
    // sibling. An inactive shader node is passed over, but the search still goes on below it.
    if (this->NodeIsA(node, this->abstractShaderNodeClass))
    {
        zAbstractShaderNode* shaderNode = static_cast<zAbstractShaderNode*>(node);
        if (shaderNode->IsActive())
        {
            return shaderNode;
        }
    }
    for (zRoot* child = node->GetHead(); child; child = child->GetSucc())
    {
        if (zAbstractShaderNode* found = this->FindFirstShaderNode(child))
        {
            return found;
        }
    }
    return 0;
}

//------------------------------------------------------------------------------
//  A shader node without a colour of its own draws with its effect's
//  default: white light, no emission.
//------------------------------------------------------------------------------
void Label::OnCreate(Element* parentElement)
{
    Control::OnCreate(parentElement);
    zAbstractShaderNode* shaderNode = this->FindFirstShaderNode(this->gfxNode.get());
    if (shaderNode)
    {
        // The texture may come back null; it is then kept as an empty name, which the check at the
        // end catches.
        const char* tex = shaderNode->GetTexture(zShaderState::DiffMap0);
        this->textureName = tex ? tex : "";
        this->color = shaderNode->HasParam(zShaderState::MatDiffuse) ? shaderNode->GetVector(zShaderState::MatDiffuse)
                                                                      : vector4(1.0f, 1.0f, 1.0f, 1.0f);
        this->emissiveColor = shaderNode->HasParam(zShaderState::MatEmissive)
                                  ? shaderNode->GetVector(zShaderState::MatEmissive)
                                  : vector4(0.0f, 0.0f, 0.0f, 0.0f);
    }
    else
    {
        this->textureName = "";
        // The -1 components mean that no shader node gave a colour, as in the constructor. The
        // texture name is empty in this case too, so the assertion below fails.
        this->color.set(-1.0f, -1.0f, -1.0f, -1.0f);
        this->emissiveColor.set(-1.0f, -1.0f, -1.0f, -1.0f);
    }
    // Logged ahead of the assertion, so that the log names the node with the broken content.
    if (!this->textureName.IsValid())
    {
        LogPrintf("*** UI ERROR: label '%s' shows no texture (no active shader node with DiffMap0)\n",
                  this->gfxNode->GetFullName().Get());
    }
    z_assert(this->textureName.IsValid());
}

//------------------------------------------------------------------------------
void Label::CopyValuesTo(Element* target)
{
    Control::CopyValuesTo(target);
    z_assert(target->IsA(Label::RTTI));
    // Going through SetTexture changes the target's shader nodes as well as its stored name, and
    // does nothing when the target shows that texture already.
    static_cast<Label*>(target)->SetTexture(this->textureName);
}

//------------------------------------------------------------------------------
void Label::SetTextureBelow(zRoot* node, const char* name)
{
    if (this->NodeIsA(node, this->abstractShaderNodeClass))
    {
        zAbstractShaderNode* shaderNode = static_cast<zAbstractShaderNode*>(node);
        if (shaderNode->IsActive())
        {
            shaderNode->SetTexture(zShaderState::DiffMap0, name);
        }
    }
    // The children are visited even below an inactive node, so active nodes deeper down still get
    // the texture.
    for (zRoot* child = node->GetHead(); child; child = child->GetSucc())
    {
        this->SetTextureBelow(child, name);
    }
}

//------------------------------------------------------------------------------
void Label::SetVectorBelow(zRoot* node, int param, const vector4& v, bool onlyActive)
{
    if (this->NodeIsA(node, this->abstractShaderNodeClass))
    {
        zAbstractShaderNode* shaderNode = static_cast<zAbstractShaderNode*>(node);
        // SetColor and SetEmissiveColor pass false, so a node that becomes active later already
        // carries the colour.
        if (!onlyActive || shaderNode->IsActive())
        {
            // The cast checks nothing: param must be a zShaderState::Param value that takes a
            // vector.
            shaderNode->SetVector(zShaderState::Param(param), v);
        }
    }
    for (zRoot* child = node->GetHead(); child; child = child->GetSucc())
    {
        this->SetVectorBelow(child, param, v, onlyActive);
    }
}

//------------------------------------------------------------------------------
void Label::SetTexture(const zString& texName)
{
    if (!this->gfxNode.isvalid())
    {
        LogPrintf("Texture could not be set, because gfxNode has already been released!\nThis might happen if the "
                  "gfxEntity has already been released (i.e. if this function is called during the OnDestroy "
                  "function)\n");
        return;
    }
    // Replaced before the comparison, so an empty name on a label that is already white returns
    // early. The stored name is then the white texture's, never the blank that was passed.
    const zString name = (texName.IsEmpty() || texName == " ") ? zString(WhiteTexture) : texName;
    if (name == this->textureName)
    {
        return;
    }
    this->SetTextureBelow(this->gfxNode.get(), name.Get());
    this->textureName = name;
}

//------------------------------------------------------------------------------
void Label::SetColor(const vector4& c)
{
    if (!this->gfxNode.isvalid())
    {
        LogPrintf("Color could not be set, because gfxNode has already been released!\nThis might happen if the "
                  "gfxEntity has already been released (i.e. if this function is called during the OnDestroy "
                  "function)\n");
        return;
    }
    // Unlike SetTexture this does not compare with the stored colour first. That colour was read
    // from one node only, and others below may differ until this walk gives them all the same.
    this->SetVectorBelow(this->gfxNode.get(), zShaderState::MatDiffuse, c, false);
    this->color = c;
}

//------------------------------------------------------------------------------
void Label::SetEmissiveColor(const vector4& c)
{
    if (!this->gfxNode.isvalid())
    {
        LogPrintf("EmissiveColor could not be set, because gfxNode has already been released!\nThis might happen if "
                  "the gfxEntity has already been released (i.e. if this function is called during the OnDestroy "
                  "function)\n");
        return;
    }
    // Walks all shader nodes as SetColor does, but touches only the emissive parameter; the
    // diffuse colour stays.
    this->SetVectorBelow(this->gfxNode.get(), zShaderState::MatEmissive, c, false);
    this->emissiveColor = c;
}
}
