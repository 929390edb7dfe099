/*
 * Draws a label from a graphics entity of its own instead of from the window's node tree. OnCreate
 * loads the resource through the entity and swaps the label's node for the one found in it, and
 * from then on the transforms combine that node's place in the resource with the entity's matrix.
 * Without an entity, the transform methods fall back to the plain element's, and OnRender draws
 * nothing.
 */
#include "ui/dynamiclabel.h"

#include "file/zfileserver2.h"
#include "game/guitimesource.h"
#include "graphics/resource.h"
#include "kernel/zlog.h"
#include "scene/zrendercontext.h"

FOUNDATION_IMPLEMENT_CLASS(UI::DynamicLabel, "UI::DynamicLabel", UI::Label);

namespace UI
{
//------------------------------------------------------------------------------
DynamicLabel::DynamicLabel() = default;

//------------------------------------------------------------------------------
//  The factory gives the label the node that names the resource; the
//  resource's own label node takes its place once loaded.
//------------------------------------------------------------------------------
void DynamicLabel::OnCreate(Element* parentElement)
{
    const Element* parent = parentElement;
    z_assert(0 != parent);
    // A name set by the owner wins; the node's attribute is read only when there is none.
    if (!this->resourceName.IsValid() && this->gfxNode.isvalid() && this->gfxNode->HasAttr("ysGuiResource"))
    {
        this->resourceName = this->gfxNode->GetStringAttr("ysGuiResource");
    }
    z_assert(this->resourceName.IsValid());
    zString path("gfxlib:");
    path.Append(this->resourceName);
    path.Append(".z2");
    if (!zFileServer2::Instance()->FileExists(path.Get()))
    {
        // still found by its name among its parent's children
        if (this->gfxNode.isvalid())
        {
            this->name = this->gfxNode->GetName();
        }
        LogPrintf("UI::DynamicLabel: the resource '%s' does not exist; the label stays empty\n", path.Get());
        // The base creation is skipped on this path, so isValid stays false, and OnRender tests
        // it.
        return;
    }
    this->graphicsEntity = Graphics::Entity::Create();
    if (Game::GuiTimeSource::HasInstance())
    {
        this->graphicsEntity->SetTimeSource(Game::GuiTimeSource::Instance());
    }
    this->graphicsEntity->SetResourceName(this->resourceName);
    this->graphicsEntity->SetRenderFlag(zRenderContext::DoOcclusionQuery, false);
    // The resource is asked for only after the activation, and the name has to be set before it.
    this->graphicsEntity->OnActivate();
    Graphics::Resource* resource = this->graphicsEntity->GetResource();
    zTransformNode* labelNode = this->FindGuiNode(resource ? resource->GetNode() : 0, "Label");
    if (!labelNode)
    {
        LogPrintf("*** UI ERROR: the resource '%s' of a dynamic label has no Label node\n", path.Get());
    }
    z_assert(labelNode);
    // The node is swapped before the base creation, which takes the label's name, rectangle and
    // children from whatever gfxNode points to.
    this->gfxNode.set(labelNode);
    Label::OnCreate(parentElement);
}

//------------------------------------------------------------------------------
void DynamicLabel::OnDestroy()
{
    // The focus goes while the entity still exists, so the handler of the loss finds the label
    // whole.
    this->GiveUpFocusWithin();
    if (this->graphicsEntity.isvalid())
    {
        if (this->graphicsEntity->IsActive())
        {
            this->graphicsEntity->OnDeactivate();
        }
        this->graphicsEntity = nullptr;
    }
    Control::OnDestroy();
}

//------------------------------------------------------------------------------
void DynamicLabel::OnRender()
{
    if (this->isValid && this->IsVisible())
    {
        // This comes before the entity's render because it sets the node's active flag and the
        // clip rectangle that the entity is then drawn with.
        Element::OnRender();
        // an event posted while the children rendered may have destroyed the label
        if (this->isValid && this->graphicsEntity.isvalid())
        {
            this->graphicsEntity->Render();
        }
    }
}

//------------------------------------------------------------------------------
matrix44 DynamicLabel::GetAncestorTransform() const
{
    matrix44 product;
    if (!this->gfxNode.isvalid())
    {
        return product;
    }
    // Unlike GetParentTransform, this walk does not stop at a node that ignores its parent; it
    // ends at the first parent that is no transform node.
    for (zRoot* node = this->gfxNode->GetParent(); node && node->IsA(this->transformNodeClass);
         node = node->GetParent())
    {
        product = product * static_cast<zTransformNode*>(node)->GetTransform();
    }
    return product;
}

//------------------------------------------------------------------------------
//  Row vectors: the label node's own matrix, its ancestors' in the resource
//  up to the root, then the entity's.
//------------------------------------------------------------------------------
matrix44 DynamicLabel::GetTransform()
{
    if (!this->graphicsEntity.isvalid())
    {
        return Element::GetTransform();
    }
    return this->gfxNode->GetTransform() * this->GetAncestorTransform() * this->graphicsEntity->GetTransform();
}

//------------------------------------------------------------------------------
//  Only the entity moves: the resource's nodes are shared by every label
//  showing it.
//------------------------------------------------------------------------------
void DynamicLabel::SetTransform(const matrix44& m)
{
    if (!this->graphicsEntity.isvalid())
    {
        Element::SetTransform(m);
        return;
    }
    // GetTransform gives inner * entity, so the entity needs inverse(inner) * m to bring the label
    // node to m. If inner shifts x by 2 and m lies at x = 5, the entity goes to 3. The product
    // must be invertible, so no scale in it may be zero.
    matrix44 inner = this->gfxNode->GetTransform() * this->GetAncestorTransform();
    inner.invert();
    this->graphicsEntity->SetTransform(inner * m);
    this->UpdateScreenSpaceRect();
}
}
