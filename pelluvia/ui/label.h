#pragma once
//------------------------------------------------------------------------------
//  UI::Label: a control that shows a textured rectangle.
//
//  A label changes the texture ("DiffMap0"), the diffuse colour
//  ("MatDiffuse") and the emissive colour ("MatEmissive") of the shader
//  nodes below its node; it starts with those of the first active shader
//  node, depth first from its own node. Every label shows a texture: a node
//  without one is broken content and stops the program. An empty name or a
//  single blank stands for plain white.
//
//  The base of buttons, icons, progress bars, text labels and dynamic labels.
//------------------------------------------------------------------------------
#include "mathlib/vector4.h"
#include "ui/control.h"
#include "util/zstring.h"

class zAbstractShaderNode;

namespace UI
{
class Label : public Control
{
    FOUNDATION_DECLARE_CLASS(Label);

public:
    Label();

    // the texture and the colours of the first active shader node; fatal without a texture
    void OnCreate(Element* parent) override;
    // the control's values and the texture (not the colours); fatal for no label
    void CopyValuesTo(Element* target) override;

    // on the node and every active shader node below it, when the name differs
    void SetTexture(const zString& name);
    const zString& GetTexture() const;
    // on the node and every shader node below it, active or not
    virtual void SetColor(const vector4& c);
    const vector4& GetColor() const;
    void SetEmissiveColor(const vector4& c);
    const vector4& GetEmissiveColor() const;

    // the texture that stands for an empty name
    static const char* const WhiteTexture;

protected:
    // the first active shader node, depth first from node itself; null when there is none
    zAbstractShaderNode* FindFirstShaderNode(zRoot* node) const;
    // sets the vector on node's shader nodes (active ones only when onlyActive), recursively
    void SetVectorBelow(zRoot* node, int param, const vector4& v, bool onlyActive);
    void SetTextureBelow(zRoot* node, const char* name);

    vector4 color;
    vector4 emissiveColor;
    zString textureName;
};

//------------------------------------------------------------------------------
inline const zString& Label::GetTexture() const
{
    return this->textureName;
}

inline const vector4& Label::GetColor() const
{
    return this->color;
}

inline const vector4& Label::GetEmissiveColor() const
{
    return this->emissiveColor;
}
}
FOUNDATION_REGISTER_CLASS(UI::Label);
