#pragma once
// "ysGui" scene nodes made in the kernel for element trees built by the tests, with or without
// a device: transform nodes of an element type, unit-quad shapes, and text labels with every
// text setting; a root element built on such a tree and taken down with it.
#include <string>

#include "kernel/zkernelserver.h"
#include "mathlib/bbox3.h"
#include "mathlib/vector2.h"
#include "mathlib/vector3.h"
#include "mathlib/vector4.h"
#include "scene/zshapenode.h"
#include "scene/ztransformnode.h"
#include "ui/element.h"
#include "ui/factorymanager.h"

namespace uitest
{
// a transform node made below parent (the kernel's root for null), a "ysGui" node of that type
// unless type is empty, placed at pos with a local box of that centre and half size
inline zTransformNode* NewGuiNode(zRoot* parent, const std::string& name, const std::string& type,
                                  const vector3& pos, const vector3& center, const vector3& extents)
{
    zKernelServer* ks = zKernelServer::Instance();
    ks->PushCwd(parent ? parent : ks->Lookup("/"));
    auto* node = static_cast<zTransformNode*>(ks->New("ztransformnode", name.c_str()));
    ks->PopCwd();
    if (!type.empty())
    {
        node->SetStringAttr("ysGui", "true");
        node->SetStringAttr("ysGuiType", type.c_str());
    }
    node->SetPosition(pos);
    node->SetLocalBox(bbox3(center, extents));
    return node;
}

// a shape node below parent: the unit quad's box (half size 0.5), the texture as "DiffMap0"
// unless it is empty, and the diffuse colour
inline zShapeNode* NewQuadShape(zRoot* parent, const std::string& name, const std::string& texture,
                                const vector4& diffuse = vector4(1.0f, 1.0f, 1.0f, 1.0f))
{
    zKernelServer* ks = zKernelServer::Instance();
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

// a "ysGui" node of the type below parent at pos, scaled by size, with a box of half size 0.5
inline zTransformNode* NewSizedGuiNode(zRoot* parent, const std::string& name, const std::string& type,
                                       const vector3& pos, const vector2& size)
{
    zTransformNode* node = NewGuiNode(parent, name, type, pos, vector3(0.0f, 0.0f, 0.0f), vector3(0.5f, 0.5f, 0.01f));
    node->SetScale(vector3(size.x, size.y, 1.0f));
    return node;
}

// a "TextLabel" node below parent at pos, scaled by size, with every text setting (the text,
// not localised, on one line, left and centred, white) and its text shape below "normal"
inline zTransformNode* NewTextLabelGuiNode(zRoot* parent, const std::string& name, const std::string& text,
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
    zTransformNode* normal = NewGuiNode(node, "normal", "", vector3(0.0f, 0.0f, 0.0f), vector3(0.0f, 0.0f, 0.0f),
                                        vector3(0.5f, 0.5f, 0.01f));
    NewQuadShape(normal, "shape", "textures:system/white.dds");
    return node;
}

// A root element of the tests' own, without a window, on a node tree made for it: Destroy (in
// the fixture's TearDown, while the servers are up) destroys the element and lets the nodes go.
class GuiRoot
{
public:
    // the element of the type on the node, created without a parent; the one before goes first
    UI::Element* Build(zTransformNode* root, const char* type)
    {
        this->Destroy();
        this->node = root;
        this->element = UI::FactoryManager::Instance()->CreateElement(type);
        this->element->SetGfxNode(root);
        this->element->OnCreate(nullptr);
        return this->element.get();
    }
    void Destroy()
    {
        if (this->element.isvalid())
        {
            this->element->OnDestroy();
            this->element = nullptr;
        }
        if (this->node)
        {
            this->node->Release();
            this->node = nullptr;
        }
    }

private:
    zTransformNode* node = nullptr;
    Ptr<UI::Element> element;
};
}
