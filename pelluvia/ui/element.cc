/*
 * Ties a tree of UI elements to the scene nodes that draw it. OnCreate makes an element for each
 * marked node directly below its own, and each of these does the same in turn; OnDestroy takes the
 * tree apart again, and isValid marks the time between. Input and rendering go from parent to
 * children over a copy of the child list, because an event handler may destroy elements on the
 * way. Screen rectangles are computed from the node's box and the joined matrices when asked for,
 * and the setters work back from a wanted place to the node's own matrix.
 */
#include "ui/element.h"

#include "gfx2/zgfxserver2.h"
#include "kernel/zkernelserver.h"
#include "kernel/zlog.h"
#include "mathlib/bbox3.h"
#include "mathlib/vector4.h"
#include "scene/zabstractshadernode.h"
#include "scene/zshapenode.h"
#include "ui/canvas.h"
#include "ui/event.h"
#include "ui/factorymanager.h"
#include "ui/server.h"
#include "ui/window.h"
#include "util/zguid.h"

FOUNDATION_IMPLEMENT_CLASS(UI::Element, "UI::Element", Foundation::RefCounted);

namespace UI
{
//------------------------------------------------------------------------------
Element::Element() :
    visible(true),
    clipRectDirty(false),
    ownsNode(false),
    enabled(true),
    clickThrough(false),
    clipRect(vector2(0.0f, 0.0f), vector2(1.0f, 1.0f)),
    screenRect(vector2(0.0f, 0.0f), vector2(0.0f, 0.0f)),
    transformNodeClass(0),
    childElements(0, 4),
    isValid(false),
    abstractShaderNodeClass(0),
    shapeNodeClass(0)
{
    zKernelServer* kernel = zKernelServer::Instance();
    // These class pointers serve the NodeIsA tests before each downcast. NodeIsA takes a null
    // class as no match, and only the shader node class is demanded here.
    this->transformNodeClass = kernel->FindClass("ztransformnode");
    this->abstractShaderNodeClass = kernel->FindClass("zabstractshadernode");
    z_assert(0 != this->abstractShaderNodeClass);
    this->shapeNodeClass = kernel->FindClass("zshapenode");
}

//------------------------------------------------------------------------------
Element::~Element()
{
    // OnDestroy is what empties the child list, so an element with children must go through it
    // before its last reference is dropped.
    z_assert(this->childElements.Size() == 0);
}

//------------------------------------------------------------------------------
void Element::SetVisible(bool b)
{
    this->visible = b;
}

//------------------------------------------------------------------------------
Window* Element::GetWindow() const
{
    return this->window.get_unsafe();
}

//------------------------------------------------------------------------------
void Element::SetWindow(Window* w)
{
    this->window = w;
}

//------------------------------------------------------------------------------
bool Element::NodeIsA(zRoot* node, const zClass* cl) const
{
    // Null gives false for the node as well as for the class, so the walks can pass in the end of
    // a parent or child chain without a test of their own.
    return node && cl && node->IsA(cl);
}

//------------------------------------------------------------------------------
namespace
{
bool IsTypedGuiNode(const zTransformNode* node)
{
    return node->HasAttr("ysGui") && node->HasAttr("ysGuiType");
}
}

//------------------------------------------------------------------------------
zArray<Element::TypedChild> Element::GetTypedChildren() const
{
    zArray<TypedChild> found(0, 4);
    for (zRoot* child = this->gfxNode->GetHead(); child; child = child->GetSucc())
    {
        if (!this->NodeIsA(child, this->transformNodeClass))
        {
            continue;
        }
        zTransformNode* node = static_cast<zTransformNode*>(child);
        if (!IsTypedGuiNode(node))
        {
            continue;
        }
        // The node supplies the type, and the element is found by the node's name, so a marked
        // node without an element of that name is skipped. The result follows the order of the
        // nodes, not that of childElements.
        if (Element* element = this->FindChildElement(zString(node->GetName())))
        {
            found.Append(TypedChild{node->GetStringAttr("ysGuiType"), element});
        }
    }
    return found;
}

//------------------------------------------------------------------------------
Element* Element::FindChildElementOfType(const char* type) const
{
    const zArray<TypedChild> children = this->GetTypedChildren();
    for (int i = 0; i < children.Size(); i++)
    {
        if (children[i].type == type)
        {
            return children[i].element;
        }
    }
    return 0;
}

//------------------------------------------------------------------------------
zTransformNode* Element::FindGuiNode(zRoot* node, const char* type) const
{
    // The search is depth first and tests a node before its children, so the first match in tree
    // order wins. A node that is no transform node hides everything below it.
    if (!this->NodeIsA(node, this->transformNodeClass))
    {
        return 0;
    }
    zTransformNode* t = static_cast<zTransformNode*>(node);
    if (IsTypedGuiNode(t) && t->GetStringAttr("ysGuiType") == type)
    {
        return t;
    }
    for (zRoot* child = node->GetHead(); child; child = child->GetSucc())
    {
        if (zTransformNode* found = this->FindGuiNode(child, type))
        {
            return found;
        }
    }
    return 0;
}

//------------------------------------------------------------------------------
//  A node that says it is part of the UI but not what it is, or names a class
//  nobody registered, is broken content: the line names the resource and the
//  node before the stop, so the artist knows where to look.
//------------------------------------------------------------------------------
void Element::OnCreate(Element* parentElement)
{
    // The node has to be set beforehand, and a second creation needs an OnDestroy in between.
    z_assert(this->gfxNode.isvalid());
    z_assert(!this->IsValid());
    this->isValid = true;
    this->parent = parentElement;
    zTransformNode* node = this->gfxNode.get();
    this->name = node->GetName();
    this->UpdateScreenSpaceRect();

    // the window of the children: the parent's when it has one, our own for a root
    Window* childWindow = 0;
    if (this->parent.isvalid())
    {
        childWindow = this->parent->GetWindow();
    }
    else
    {
        childWindow = this->window.get_unsafe();
    }

    // a program without the UI server (a tool that only loads levels) still opens the loading
    // window: its resource is drawn as scenery, with no elements made from it
    const bool haveFactory = FactoryManager::HasInstance();
    for (zRoot* child = node->GetHead(); haveFactory && child; child = child->GetSucc())
    {
        if (!this->NodeIsA(child, this->transformNodeClass))
        {
            continue;
        }
        zTransformNode* childNode = static_cast<zTransformNode*>(child);
        // An unmarked node is passed over together with its whole subtree: marked nodes further
        // down are not looked for.
        if (!childNode->HasAttr("ysGui"))
        {
            continue;
        }
        const bool hasType = childNode->HasAttr("ysGuiType");
        if (!hasType || !FactoryManager::Instance()->HasElementType(childNode->GetStringAttr("ysGuiType")))
        {
            LogPrintf("*** UI ERROR: resource '%s', node '%s': %s\n",
                      childWindow ? childWindow->GetResourceName().Get() : "(no window)",
                      childNode->GetFullName().Get(),
                      hasType ? "unknown ysGuiType" : "ysGui without ysGuiType");
        }
        const zString& type = childNode->GetStringAttr("ysGuiType");
        Ptr<Element> guiElement = FactoryManager::Instance()->CreateElement(type);
        z_assert(guiElement.isvalid());
        // Node and window are set before AddChildElement, because that call runs the child's
        // OnCreate, which asserts the node and builds the child's own subtree with the window.
        guiElement->SetGfxNode(childNode);
        guiElement->SetWindow(childWindow);
        this->AddChildElement(guiElement.get());
    }

    this->SetTextureTransform(matrix44());
    // Only the first child node is asked for its scissor rectangle. If it is no shape, clipRect
    // keeps its value, which the constructor set to the whole screen.
    zRoot* first = node->GetHead();
    if (this->NodeIsA(first, this->shapeNodeClass))
    {
        this->clipRect = static_cast<zShapeNode*>(first)->GetScissorRect();
    }
    if (node->HasAttr("ysGuiClickThrough"))
    {
        this->clickThrough = node->GetBoolAttr("ysGuiClickThrough");
    }
}

//------------------------------------------------------------------------------
//  Held while it goes: giving up the focus or the parent's removal may drop
//  the last counts on this element.
//------------------------------------------------------------------------------
void Element::OnDestroy()
{
    // isValid is cleared at the very end, so a second call stops here, as does a call on an
    // element that was not created.
    if (!this->isValid)
    {
        return;
    }
    Ptr<Element> keep(this);
    this->GiveUpFocusWithin();
    for (int i = 0; i < this->childElements.Size(); i++)
    {
        Ptr<Element> child = this->childElements[i];
        child->OnDestroy();
    }
    this->childElements.Clear();
    // CopyValuesTo sets this mark on clones; other elements leave their node to the tree it came
    // from. The children were destroyed above, so a cloned child node is released before the node
    // it hangs below.
    if (this->ownsNode && this->gfxNode.isvalid())
    {
        this->gfxNode->Release();
    }
    this->gfxNode.set(0);
    this->parent = 0;
    this->window = 0;
    this->isValid = false;
}

//------------------------------------------------------------------------------
//  A subtree that goes lets its focus go first, whole: the focused element
//  hears of the loss before any ancestor has torn down what it uses.
//------------------------------------------------------------------------------
void Element::GiveUpFocusWithin()
{
    if (!Server::HasInstance())
    {
        return;
    }
    Element* focus = Server::Instance()->GetFocusElement();
    // Walking up from the focused element shows whether it lies in this subtree. The walk needs
    // the parent links, so it has to run before OnDestroy clears them.
    for (Element* e = focus; e; e = e->GetParent())
    {
        if (e == this)
        {
            Ptr<Element> keep(focus);
            focus->SetFocus(false);
            return;
        }
    }
}

//------------------------------------------------------------------------------
//  A child's frame or render may post an event whose handler removes
//  children, this element or the whole window: the children present now are
//  run, each held; one that went meanwhile is skipped, and the walk ends
//  when this element went.
//------------------------------------------------------------------------------
void Element::RunChildren(void (Element::*operation)())
{
    Ptr<Element> keep(this);
    const zArray<Ptr<Element>> children = this->childElements;
    for (int i = 0; i < children.Size() && this->isValid; i++)
    {
        if (children[i]->IsValid())
        {
            (children[i].get()->*operation)();
        }
    }
}

//------------------------------------------------------------------------------
void Element::OnFrame()
{
    // A hidden element stops the frame for its whole subtree, whereas OnRender below goes on to
    // the children even when hidden.
    if (this->IsVisible())
    {
        this->RunChildren(&Element::OnFrame);
    }
}

//------------------------------------------------------------------------------
void Element::OnRender()
{
    if (!this->gfxNode.isvalid())
    {
        return;
    }
    // The node has to hear of the hiding as well: returning early for a hidden element would leave
    // its node active.
    this->gfxNode->SetActive(this->visible);
    // SetClipRect writes the shapes at once if there is a node. The mark makes the next render
    // write them too, which covers a rectangle set before the node was.
    if (this->clipRectDirty)
    {
        for (zRoot* child = this->gfxNode->GetHead(); child; child = child->GetSucc())
        {
            if (this->NodeIsA(child, this->shapeNodeClass))
            {
                static_cast<zShapeNode*>(child)->SetScissorRect(this->clipRect);
            }
        }
        this->clipRectDirty = false;
    }
    this->RunChildren(&Element::OnRender);
}

//------------------------------------------------------------------------------
bool Element::InsideRects(const vector2& pos)
{
    // inclusive on every side
    auto contains = [&pos](const rectangle& r)
    { return pos.x >= r.lo.x && pos.x <= r.hi.x && pos.y >= r.lo.y && pos.y <= r.hi.y; };
    // Computed afresh for each test, since an ancestor that moves updates its own rectangle but
    // not those of its descendants.
    this->UpdateScreenSpaceRect();
    if (!contains(this->screenRect))
    {
        return false;
    }
    const rectangle& c = this->clipRect;
    // A clip rectangle without area does not clip: with lo and hi both at (0, 0), the screen
    // rectangle alone decides.
    const bool proper = c.hi.x > c.lo.x && c.hi.y > c.lo.y;
    return !proper || contains(c);
}

//------------------------------------------------------------------------------
bool Element::Inside(const vector2& pos)
{
    if (!this->IsVisible() || !this->isValid || this->clickThrough)
    {
        return false;
    }
    return this->InsideRects(pos);
}

//------------------------------------------------------------------------------
//  The walk goes up through transform nodes only, and stops after the first
//  ancestor whose matrix is its world matrix.
//------------------------------------------------------------------------------
matrix44 Element::GetParentTransform() const
{
    matrix44 product;
    for (zRoot* up = this->gfxNode->GetParent(); this->NodeIsA(up, this->transformNodeClass); up = up->GetParent())
    {
        zTransformNode* ancestor = static_cast<zTransformNode*>(up);
        // Matrices are joined from the nearest ancestor outward, as row vectors need: parent *
        // grandparent and so on. The ancestor that ends the walk is still multiplied in.
        product = product * ancestor->GetTransform();
        if (ancestor->IsParentIgnored())
        {
            break;
        }
    }
    return product;
}

//------------------------------------------------------------------------------
matrix44 Element::GetTransform()
{
    z_assert(this->gfxNode.isvalid());
    const matrix44 local = this->gfxNode->GetTransform();
    if (this->gfxNode->IsParentIgnored())
    {
        return local;
    }
    return local * this->GetParentTransform();
}

//------------------------------------------------------------------------------
void Element::SetTransform(const matrix44& m)
{
    z_assert(this->gfxNode.isvalid());
    if (this->gfxNode->IsParentIgnored())
    {
        // Such a node takes the full matrix as it is. The entries of a DropDownList are placed
        // this way.
        this->gfxNode->SetTransform(m);
    }
    else
    {
        // GetTransform gives local * parents, so the local matrix that leads to m is m *
        // inverse(parents). If the parents shift x by 2 and m lies at x = 5, the node gets 3. The
        // parents' product must be invertible.
        matrix44 inverse = this->GetParentTransform();
        inverse.invert();
        this->gfxNode->SetTransform(m * inverse);
    }
    this->UpdateScreenSpaceRect();
}

//------------------------------------------------------------------------------
void Element::RenderDebug()
{
    for (int i = 0; i < this->childElements.Size(); i++)
    {
        this->childElements[i]->RenderDebug();
    }
    // A canvas draws no box of its own, though its children have drawn theirs by now.
    if (!this->IsA(Canvas::RTTI) && this->gfxNode.isvalid())
    {
        zGfxServer2::Instance()->DrawShape(zGfxServer2::Box, this->GetTransform(), vector4(0.0f, 0.0f, 1.0f, 0.3f));
    }
}

//------------------------------------------------------------------------------
bool Element::OnMouseMove(const vector2&)
{
    // The default handlers from here on answer false, which makes HandleInput offer the event to
    // the children next. An override that answers true keeps it from them.
    return false;
}

//------------------------------------------------------------------------------
void Element::UpdateMouseOver(const vector2& pos, bool reachable)
{
    // The base method keeps no state and only passes both values down, so an override that does
    // not call it cuts its children off.
    for (int i = 0; i < this->childElements.Size(); i++)
    {
        this->childElements[i]->UpdateMouseOver(pos, reachable);
    }
}

bool Element::OnMouseWheel(bool)
{
    return false;
}

bool Element::OnLeftButtonDown(const vector2&)
{
    return false;
}

bool Element::OnLeftButtonPressed(const vector2&)
{
    return false;
}

bool Element::OnLeftButtonUp(const vector2&)
{
    return false;
}

bool Element::OnLeftButtonDoubleClick(const vector2&)
{
    return false;
}

bool Element::OnRightButtonDown(const vector2&)
{
    return false;
}

bool Element::OnRightButtonPressed(const vector2&)
{
    return false;
}

bool Element::OnRightButtonUp(const vector2&)
{
    return false;
}

bool Element::OnRightButtonDoubleClick(const vector2&)
{
    return false;
}

bool Element::OnChar(int)
{
    return false;
}

bool Element::OnKeyDown(int)
{
    return false;
}

bool Element::OnKeyUp(int)
{
    return false;
}

void Element::OnFocusGained()
{
}

void Element::OnFocusLost()
{
}

//------------------------------------------------------------------------------
void Element::CopyValuesTo(Element* target)
{
    z_assert(this->isValid);
    z_assert(target != 0);
    target->SetVisible(this->visible);
    target->clickThrough = this->clickThrough;
    target->window = this->window;
    // Marks the cloned node as the target's own, so that its OnDestroy releases it.
    target->ownsNode = true;
    // SetClipRect overwrites the rectangles of the target's children too; the loop below then
    // gives each paired child its own counterpart's.
    target->SetClipRect(this->clipRect);
    const int count = target->childElements.Size();
    // Children are paired by position, not by name. Lists of unequal length are copied up to the
    // shorter one: with three here and two in the target, two are paired.
    for (int i = 0; i < count && i < this->childElements.Size(); i++)
    {
        this->childElements[i]->CopyValuesTo(target->childElements[i].get());
    }
}

//------------------------------------------------------------------------------
Element* Element::FindChildElement(const zString& childName) const
{
    for (int i = 0; i < this->childElements.Size(); i++)
    {
        // Only direct children are compared, and the first of several with the same name wins.
        if (this->childElements[i]->GetName() == childName)
        {
            return this->childElements[i].get();
        }
    }
    return 0;
}

//------------------------------------------------------------------------------
void Element::AddChildElement(Element* elm)
{
    z_assert(elm);
    // The array takes its reference before OnCreate runs, so the element is already among the
    // children and held while it builds its own subtree.
    this->childElements.Append(elm);
    elm->OnCreate(this);
}

//------------------------------------------------------------------------------
void Element::AttachElement(Element* elem)
{
    z_assert(0 != elem);
    // Meant for an element that has been created already: OnCreate does not run, and its parent,
    // window and node are left as they are.
    this->childElements.Append(elem);
}

//------------------------------------------------------------------------------
void Element::RemoveChildElement(Element* elm)
{
    z_assert(elm);
    // The array may hold the last reference, and the pointer is still needed after OnDestroy to
    // find the entry to erase.
    Ptr<Element> keep(elm);
    elm->OnDestroy();
    this->DetachChildElement(elm);
}

//------------------------------------------------------------------------------
void Element::DetachChildElement(Element* elm)
{
    z_assert(elm);
    Ptr<Element>* iter = this->childElements.Find(elm);
    // Taking out an element that is no child of this one is fatal, so a caller has to know the
    // parent.
    z_assert(iter);
    this->childElements.Erase(iter);
}

//------------------------------------------------------------------------------
void Element::Reparent(Element* newParent, bool add)
{
    // With the same parent nothing happens, not even the append that add asks for: moving to the
    // end of the list is not possible this way.
    if (0 == newParent || newParent == this->parent.get_unsafe())
    {
        return;
    }
    // Leaving the old parent's array may drop a last reference while this method still works on
    // the element.
    Ptr<Element> keep(this);
    zTransformNode* node = this->gfxNode.get();
    // The node's local matrix is kept, so below a different parent the element may jump on the
    // screen, unless the node ignores its parent or is placed afterwards.
    node->Unlink();
    newParent->GetGfxNode()->AddTail(node);
    if (this->parent.isvalid())
    {
        this->parent->DetachChildElement(this);
    }
    this->parent = newParent;
    this->window = newParent->GetWindow();
    if (add)
    {
        newParent->AttachElement(this);
    }
}

//------------------------------------------------------------------------------
void Element::SetScale(const vector3& scale)
{
    z_assert(this->gfxNode.isvalid());
    this->gfxNode->SetScale(scale);
    this->UpdateScreenSpaceRect();
}

//------------------------------------------------------------------------------
const vector3& Element::GetScale() const
{
    z_assert(this->gfxNode.isvalid());
    return this->gfxNode->GetScale();
}

//------------------------------------------------------------------------------
void Element::SetTextureTransform(const matrix44& m)
{
    for (zRoot* child = this->gfxNode->GetHead(); child; child = child->GetSucc())
    {
        // The cast needs the shader class. Only nodes directly below this one are reached; shader
        // nodes deeper in the tree keep their matrix.
        if (this->NodeIsA(child, this->transformNodeClass) && this->NodeIsA(child, this->abstractShaderNodeClass))
        {
            static_cast<zAbstractShaderNode*>(child)->SetMatrix(zShaderState::TextureTransform0, m);
        }
    }
}

//------------------------------------------------------------------------------
//  The node's box through its view-space matrix and the UI projection gives
//  -1..1 on both axes, y up; the screen rectangle is 0..1, y down.
//------------------------------------------------------------------------------
rectangle Element::ProjectToScreen(const bbox3& localBox, const matrix44& viewTransform)
{
    bbox3 box = localBox;
    box.transform(viewTransform * Server::Instance()->GetProjection());
    // Turning y over swaps the ends, so vmax.y gives lo.y. A projected box from (-0.5, 0) to (0.5,
    // 0.5) becomes the rectangle from (0.25, 0.25) to (0.75, 0.5).
    return rectangle(vector2((box.vmin.x + 1.0f) * 0.5f, 1.0f - (box.vmax.y + 1.0f) * 0.5f),
                     vector2((box.vmax.x + 1.0f) * 0.5f, 1.0f - (box.vmin.y + 1.0f) * 0.5f));
}

//------------------------------------------------------------------------------
void Element::UpdateScreenSpaceRect()
{
    if (this->gfxNode.isvalid())
    {
        // GetTransform is virtual, so the rectangle of a DynamicLabel follows its entity without
        // further work here. An element without a node keeps its last rectangle.
        this->screenRect = ProjectToScreen(this->gfxNode->GetLocalBox(), this->GetTransform());
    }
}

//------------------------------------------------------------------------------
const rectangle& Element::GetScreenSpaceRect()
{
    this->UpdateScreenSpaceRect();
    // The reference leads to the member, which the next update overwrites; a caller that needs the
    // old values after a move has to copy them.
    return this->screenRect;
}

//------------------------------------------------------------------------------
vector2 Element::GetScreenPosition()
{
    return this->GetScreenSpaceRect().midpoint();
}

//------------------------------------------------------------------------------
void Element::SetScreenPosition(const vector2& pos)
{
    // Starting from the present matrix keeps rotation and scale; only the translation is replaced.
    matrix44 m = this->GetTransform();
    // a move on the screen keeps the element's depth: what lay in front stays in front
    vector3 target = Server::Instance()->ScreenToView(pos);
    target.z = m.translation().z;
    m.set_translation(target);
    this->SetTransform(m);
    // The components drive the matrix again, so later moves and scales add up; the position
    // component takes the new place first, or the next scale would rebuild the old one.
    zTransformNode* node = this->gfxNode.get();
    // Read back from the node rather than taken from target: below a parent that is not ignored,
    // SetTransform has turned the view-space place into a local one, and the position component is
    // local.
    const vector3 place = node->GetTransform().translation();
    node->SetTransformLocked(false);
    node->SetPosition(place);
    this->UpdateScreenSpaceRect();
}

//------------------------------------------------------------------------------
void Element::Move(const vector2& delta)
{
    // The delta is in parts of the screen with y down, so (0, 0.1) means a tenth of the screen
    // height lower.
    this->SetScreenPosition(this->GetScreenPosition() + delta);
}

//------------------------------------------------------------------------------
void Element::SetClipRect(const rectangle& r)
{
    this->clipRect = r;
    this->clipRectDirty = true;
    // The child elements get the rectangle before the node is tested, so an element without a node
    // still passes it on.
    for (int i = 0; i < this->childElements.Size(); i++)
    {
        this->childElements[i]->SetClipRect(r);
    }
    if (!this->gfxNode.isvalid())
    {
        return;
    }
    for (zRoot* child = this->gfxNode->GetHead(); child; child = child->GetSucc())
    {
        if (this->NodeIsA(child, this->shapeNodeClass))
        {
            static_cast<zShapeNode*>(child)->SetScissorRect(r);
        }
    }
}

//------------------------------------------------------------------------------
//  Mouse positions are those of the event, 0 to 1 of the screen. A handler
//  may close the window and destroy this element: the element is held, and
//  a destroyed element offers nothing to its (gone) children.
//------------------------------------------------------------------------------
bool Element::HandleInput(const Input2::InputEvent& inputEvent)
{
    using Input2::InputEvent;
    // A disabled element keeps the event from its whole subtree, as the children are offered it
    // further down. Visibility is not tested here; for mouse positions Inside does that.
    if (!this->IsEnabled())
    {
        return false;
    }
    Ptr<Element> keep(this);
    const vector2& pos = inputEvent.GetRelMousePos();
    const int button = inputEvent.GetButton();
    const bool left = (InputEvent::LeftButton == button);
    const bool right = (InputEvent::RightButton == button);
    bool handled = false;
    // This element is asked before its children. A mouse button that is neither left nor right
    // calls no handler here and goes on to them.
    switch (inputEvent.GetType())
    {
        case InputEvent::KeyDown:
            handled = this->OnKeyDown(inputEvent.GetKey());
            break;
        case InputEvent::KeyUp:
            handled = this->OnKeyUp(inputEvent.GetKey());
            break;
        case InputEvent::Character:
            handled = this->OnChar(inputEvent.GetChar());
            break;
        case InputEvent::MouseMove:
            handled = this->OnMouseMove(pos);
            break;
        case InputEvent::MouseButtonDown:
            handled = left ? this->OnLeftButtonDown(pos) : (right ? this->OnRightButtonDown(pos) : false);
            break;
        case InputEvent::MouseButtonUp:
            handled = left ? this->OnLeftButtonUp(pos) : (right ? this->OnRightButtonUp(pos) : false);
            break;
        case InputEvent::MouseButtonDoubleClick:
            handled = left ? this->OnLeftButtonDoubleClick(pos) : (right ? this->OnRightButtonDoubleClick(pos) : false);
            break;
        case InputEvent::MouseWheelForward:
            handled = this->OnMouseWheel(true);
            break;
        case InputEvent::MouseWheelBackward:
            handled = this->OnMouseWheel(false);
            break;
        default:
            break;
    }
    if (handled)
    {
        return true;
    }
    // A copy, because a handler may change the list during the walk; it also holds the children
    // until the end. They are asked in list order, and the first to answer true ends the walk.
    const zArray<Ptr<Element>> children = this->childElements;
    for (int i = 0; i < children.Size(); i++)
    {
        if (!this->isValid)
        {
            break;
        }
        if (children[i]->IsValid() && children[i]->HandleInput(inputEvent))
        {
            return true;
        }
    }
    return false;
}

//------------------------------------------------------------------------------
void Element::PutEvent(const zString& eventName)
{
    Ptr<Event> guiEvent = Event::Create();
    guiEvent->SetEventName(eventName);
    guiEvent->SetSender(this);
    // A handler may destroy the sender during this call, so a caller that goes on afterwards has
    // to hold itself and test isValid, as OnRender of DropDownList does.
    Server::Instance()->PutEvent(guiEvent.get());
}

//------------------------------------------------------------------------------
void Element::SetFocus(bool gain)
{
    Server::Instance()->SetFocus(this, gain);
}

//------------------------------------------------------------------------------
bool Element::HasFocus() const
{
    // Without a server no element has the focus, so this can be asked even then, unlike SetFocus,
    // which needs the server.
    return Server::HasInstance() && Server::Instance()->GetFocusElement() == this;
}

//------------------------------------------------------------------------------
//  The copy's node is cloned beside the original (the kernel clones into its
//  current object) and moved below the new parent's node when there is one.
//------------------------------------------------------------------------------
Ptr<Element> Element::Clone(const zString& cloneName, Element* newParent)
{
    z_assert(this->gfxNode.isvalid());
    zString nodeName = cloneName;
    if (nodeName.IsEmpty())
    {
        zGuid guid;
        guid.Generate();
        // The generated name keeps the clone apart from its siblings, since FindChildElement goes
        // by the name alone.
        nodeName = guid.AsString();
    }

    zKernelServer* kernel = zKernelServer::Instance();
    zRoot* cwd = this->parent.isvalid() ? static_cast<zRoot*>(this->parent->GetGfxNode()) : this->gfxNode->GetParent();
    // Push and pop have to stay paired around the clone, or later kernel calls would work in the
    // wrong current object.
    kernel->PushCwd(cwd);
    zRoot* cloned = this->gfxNode->Clone(nodeName.Get());
    kernel->PopCwd();
    z_assert(cloned);

    Element* parentElement = newParent;
    if (newParent)
    {
        cloned->Unlink();
        newParent->GetGfxNode()->AddTail(cloned);
    }
    else
    {
        parentElement = this->parent.get_unsafe();
    }

    // The factory is asked for the class name without its namespace: "UI::Label" splits into "UI"
    // and "Label", and the second part is used. A name with more or fewer parts is fatal.
    zArray<zString> tokens = this->GetRtti()->GetName().Tokenize(":");
    z_assert(tokens.Size() == 2);
    Ptr<Element> element = FactoryManager::Instance()->CreateElement(tokens[1]);
    element->SetGfxNode(static_cast<zTransformNode*>(cloned));
    z_assert(element->GetGfxNode());
    // Both branches run OnCreate, which builds the child elements from the cloned nodes;
    // CopyValuesTo below pairs these with the originals.
    if (parentElement)
    {
        parentElement->AddChildElement(element.get());
    }
    else
    {
        element->OnCreate(0);
    }
    // Done after the creation, because OnCreate reads the clip rectangle and the click-through
    // flag from the node and would overwrite copied values.
    this->CopyValuesTo(element.get());
    static_cast<zSceneNode*>(cloned)->PreloadResources();
    return element;
}
}
