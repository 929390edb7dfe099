/*
 * Builds the kernel node trees that the tests put UI elements on. NewGuiNode and NewQuadShape do
 * the kernel work: they make the parent the current directory, create the node there and restore
 * the directory. NewSizedGuiNode adds a scale to a unit-sized node, and NewTextLabelGuiNode builds
 * on that with the text attributes and a "normal" child holding the quad. Attributes and children
 * are set on the nodes before any element is created from them.
 */
#include "guinodes.h"

#include "kernel/zkernelserver.h"
#include "mathlib/bbox3.h"

namespace uitest
{
zTransformNode* NewGuiNode(zRoot* parent, const std::string& name, const std::string& type, const vector3& pos,
                           const vector3& center, const vector3& extents)
{
    zKernelServer* ks = zKernelServer::Instance();
    // New makes the node in the current directory, so the PopCwd below must match this push, or
    // later nodes would land under this parent.
    ks->PushCwd(parent ? parent : ks->Lookup("/"));
    auto* node = static_cast<zTransformNode*>(ks->New("ztransformnode", name.c_str()));
    ks->PopCwd();
    // An empty type leaves both attributes off, which makes a plain transform node such as
    // "normal" in the text label.
    if (!type.empty())
    {
        node->SetStringAttr("ysGui", "true");
        node->SetStringAttr("ysGuiType", type.c_str());
    }
    node->SetPosition(pos);
    node->SetLocalBox(bbox3(center, extents));
    return node;
}

zShapeNode* NewQuadShape(zRoot* parent, const std::string& name, const std::string& texture, const vector4& diffuse)
{
    zKernelServer* ks = zKernelServer::Instance();
    // There is no fallback to the root here as in NewGuiNode, so parent should be a real node.
    ks->PushCwd(parent);
    auto* shape = static_cast<zShapeNode*>(ks->New("zshapenode", name.c_str()));
    ks->PopCwd();
    shape->SetLocalBox(bbox3(vector3(0.0f, 0.0f, 0.0f), vector3(0.5f, 0.5f, 0.01f)));
    if (!texture.empty())
    {
        shape->SetTexture(zShaderState::DiffMap0, texture.c_str());
    }
    shape->SetVector(zShaderState::MatDiffuse, diffuse);
    return shape;
}

zTransformNode* NewSizedGuiNode(zRoot* parent, const std::string& name, const std::string& type, const vector3& pos,
                                const vector2& size)
{
    zTransformNode* node =
        NewGuiNode(parent, name, type, pos, vector3(0.0f, 0.0f, 0.0f), vector3(0.5f, 0.5f, 0.01f));
    // The box is one unit wide, so the scale is the size itself: a size of 0.2 by 0.1 gives a node
    // 0.2 wide and 0.1 high.
    node->SetScale(vector3(size.x, size.y, 1.0f));
    return node;
}

zTransformNode* NewTextLabelGuiNode(zRoot* parent, const std::string& name, const std::string& text,
                                    const vector3& pos, const vector2& size)
{
    zTransformNode* node = NewSizedGuiNode(parent, name, "TextLabel", pos, size);
    node->SetStringAttr("ysGuiText", text.c_str());
    node->SetBoolAttr("ysGuiLocalize", false);
    node->SetBoolAttr("ysGuiWordBreak", false);
    node->SetBoolAttr("ysGuiShowBackground", false);
    node->SetStringAttr("ysGuiTypeFace", "DejaVu Sans");
    node->SetStringAttr("ysGuiFilePath", "");
    node->SetIntAttr("ysGuiHeight", 16);
    node->SetStringAttr("ysGuiWeight", "Normal");
    node->SetBoolAttr("ysGuiItalic", false);
    node->SetBoolAttr("ysGuiUnderline", false);
    node->SetBoolAttr("ysGuiAntiAliased", true);
    node->SetStringAttr("ysGuiHAlignment", "Left");
    node->SetStringAttr("ysGuiVAlignment", "VCenter");
    node->SetVector4Attr("ysGuiColor", vector4(1.0f, 1.0f, 1.0f, 1.0f));
    node->SetFloatAttr("ysGuiAlpha", 1.0f);
    // Sits at the parent's origin with the same unit box, so it fills the label and takes its size
    // from the parent's scale.
    zTransformNode* normal = NewGuiNode(node, "normal", "", vector3(0.0f, 0.0f, 0.0f), vector3(0.0f, 0.0f, 0.0f),
                                        vector3(0.5f, 0.5f, 0.01f));
    NewQuadShape(normal, "shape", "textures:system/white.dds");
    return node;
}
}
