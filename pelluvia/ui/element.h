#pragma once
//------------------------------------------------------------------------------
//  UI::Element: one node of a window's element tree.
//
//  A window's resource is a tree of scene nodes; every transform node that
//  carries the string attribute "ysGui" becomes one element, of the class its
//  attribute "ysGuiType" names (UI::FactoryManager). An element holds its
//  transform node, shows and hides it, places it in the UI's view space,
//  measures its rectangle on the screen (0 to 1, origin top left, y down),
//  clips its shapes, receives input and posts events to its window.
//
//  Only the direct "ysGui" children of an element's node become its child
//  elements: a "ysGui" node below a plain transform node stays scenery.
//  Visibility and the enabled state are inherited: an invisible or disabled
//  parent hides its children from input, Inside and the frame, though their
//  own flags stay as they are.
//
//  Life: made by the factory -> gfxNode set by its creator -> OnCreate (valid,
//  children built depth-first) -> OnDestroy (tree torn down bottom-up) ->
//  destroyed. An element is not created twice. Main thread only.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "foundation/refcounted.h"
#include "input2/inputevent.h"
#include "kernel/zref.h"
#include "mathlib/bbox3.h"
#include "mathlib/matrix44.h"
#include "mathlib/rectangle.h"
#include "mathlib/vector2.h"
#include "mathlib/vector3.h"
#include "scene/ztransformnode.h"
#include "util/zarray.h"
#include "util/zstring.h"

class zClass;

namespace UI
{
class Window;

class Element : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(Element);

public:
    // visible, enabled, clip rectangle (0, 0, 1, 1), no node
    Element();
    // fatal while it still has child elements (OnDestroy was not run)
    ~Element() override;

    //--- virtual operations after the root's, in this order ----------------------------
    // only stores the flag; the node follows in OnRender
    virtual void SetVisible(bool b);
    // fatal without a node or when valid already; builds the child elements
    virtual void OnCreate(Element* parent);
    // gives up the focus when it or an element below it holds it, destroys the children,
    // lets go of the node
    virtual void OnDestroy();
    // the children's frame, only while visible
    virtual void OnFrame();
    // the node's active flag follows the visible flag; a changed clip goes to the shapes
    virtual void OnRender();
    // the position lies in the screen rectangle (and a proper clip rectangle)
    virtual bool Inside(const vector2& pos);
    // the node's matrix in the UI's view space (its ancestors' matrices applied)
    virtual matrix44 GetTransform();
    // places the node so that its view-space matrix becomes m
    virtual void SetTransform(const matrix44& m);
    // the children's debug boxes, then the element's own
    virtual void RenderDebug();
    // input handlers: true when the element used the event; the base uses nothing
    virtual bool OnMouseMove(const vector2& pos);
    virtual bool OnMouseWheel(bool forward);
    virtual bool OnLeftButtonDown(const vector2& pos);
    virtual bool OnLeftButtonPressed(const vector2& pos);
    virtual bool OnLeftButtonUp(const vector2& pos);
    virtual bool OnLeftButtonDoubleClick(const vector2& pos);
    virtual bool OnRightButtonDown(const vector2& pos);
    virtual bool OnRightButtonPressed(const vector2& pos);
    virtual bool OnRightButtonUp(const vector2& pos);
    virtual bool OnRightButtonDoubleClick(const vector2& pos);
    virtual bool OnChar(int character);
    virtual bool OnKeyDown(int key);
    virtual bool OnKeyUp(int key);
    virtual void OnFocusGained();
    virtual void OnFocusLost();
    // the target (made from a clone of this node) takes this element's values
    virtual void CopyValuesTo(Element* target);
    // the mouse stands at the position, and this element's window takes it (reachable) or not:
    // what lights under the mouse follows at once; the base passes it to the children
    virtual void UpdateMouseOver(const vector2& pos, bool reachable);

    //--- state ---------------------------------------------------------------------------
    bool IsValid() const;
    // own flag and every ancestor's
    bool IsVisible() const;
    bool IsEnabled() const;
    void SetEnabled(bool b);
    bool IsClickThrough() const;
    // a click-through element lets clicks pass to its parent
    void SetClickThrough(bool b);

    //--- tree ------------------------------------------------------------------------------
    const zString& GetName() const;
    Element* GetParent() const;
    Window* GetWindow() const;
    void SetWindow(Window* w);
    // the first direct child of that name, or null
    Element* FindChildElement(const zString& name) const;
    int GetNumChildElements() const;
    Element* GetChildElementAt(int index) const;
    // appends and runs the child's OnCreate with this element as parent
    void AddChildElement(Element* elm);
    // appends only
    void AttachElement(Element* elem);
    // runs the child's OnDestroy, then removes it; fatal when it is no child
    void RemoveChildElement(Element* elm);
    // removes only
    void DetachChildElement(Element* elm);
    // moves the element and its node below another element (appended when add is set)
    void Reparent(Element* newParent, bool add);

    //--- node ------------------------------------------------------------------------------
    void SetGfxNode(zTransformNode* node);
    zTransformNode* GetGfxNode() const;
    void SetScale(const vector3& scale);
    const vector3& GetScale() const;
    void SetTextureTransform(const matrix44& m);

    //--- screen ----------------------------------------------------------------------------
    void UpdateScreenSpaceRect();
    const rectangle& GetScreenSpaceRect();
    // the centre of the screen rectangle
    vector2 GetScreenPosition();
    // puts the node's origin at the screen position, at its depth in the view space
    void SetScreenPosition(const vector2& pos);
    // moves the centre of the screen rectangle by delta
    void Move(const vector2& delta);
    // this element's and every descendant's clip rectangle, written to the shapes at once
    void SetClipRect(const rectangle& r);
    const rectangle& GetClipRect() const;

    //--- input and events ------------------------------------------------------------------
    // one input event for the element, then its children until one uses it
    bool HandleInput(const Input2::InputEvent& inputEvent);
    // a UI::Event of that name from this element to its window
    void PutEvent(const zString& eventName);
    void SetFocus(bool gain);
    bool HasFocus() const;

    // a copy of the element on a clone of its node, named name (a new GUID when empty),
    // below newParent (this element's parent when null)
    Ptr<Element> Clone(const zString& name, Element* newParent);

protected:
    // when this element or one below it holds the focus, it gives it up now: an element
    // hears of the loss while its parts are still there, so a control that releases parts
    // in OnDestroy calls this first
    void GiveUpFocusWithin();
    // the operation on every child present now, each held through it: a child that went
    // meanwhile is skipped, and the walk ends when this element went
    void RunChildren(void (Element::*operation)());
    // the screen rectangle (0 to 1, y down) of a local box placed by a view-space matrix,
    // through the UI projection
    static rectangle ProjectToScreen(const bbox3& localBox, const matrix44& viewTransform);
    // the product of the ancestors' matrices up to the first that ignores its parent
    matrix44 GetParentTransform() const;
    // the position lies in the screen rectangle and, when proper, in the clip rectangle
    bool InsideRects(const vector2& pos);
    // the node is of the engine class or derived from it
    bool NodeIsA(zRoot* node, const zClass* cl) const;
    // a child element with the "ysGuiType" of the node it was made from
    struct TypedChild
    {
        zString type;
        Element* element;
    };
    // the child elements made from the direct child transform nodes with "ysGui" and a type,
    // in node order: controls find their parts among them
    zArray<TypedChild> GetTypedChildren() const;
    // the first of them of the type, or null
    Element* FindChildElementOfType(const char* type) const;
    // the first transform node with "ysGui" of the type, depth first from node (the node itself
    // first, then its children in order), or null
    zTransformNode* FindGuiNode(zRoot* node, const char* type) const;

    zString name;
    bool visible;
    bool clipRectDirty;
    bool ownsNode;
    bool enabled;
    bool clickThrough;
    rectangle clipRect;
    rectangle screenRect;
    zClass* transformNodeClass;
    Ptr<Element> parent;
    Ptr<Window> window;
    zRef<zTransformNode> gfxNode;
    zArray<Ptr<Element>> childElements;
    bool isValid;
    zClass* abstractShaderNodeClass;
    zClass* shapeNodeClass;
};

//------------------------------------------------------------------------------
inline bool Element::IsValid() const
{
    return this->isValid;
}

inline bool Element::IsVisible() const
{
    return this->visible && (!this->parent.isvalid() || this->parent->IsVisible());
}

inline bool Element::IsEnabled() const
{
    return this->enabled && (!this->parent.isvalid() || this->parent->IsEnabled());
}

inline void Element::SetEnabled(bool b)
{
    this->enabled = b;
}

inline bool Element::IsClickThrough() const
{
    return this->clickThrough;
}

inline void Element::SetClickThrough(bool b)
{
    this->clickThrough = b;
}

inline const zString& Element::GetName() const
{
    return this->name;
}

inline Element* Element::GetParent() const
{
    return this->parent.get_unsafe();
}

inline int Element::GetNumChildElements() const
{
    return this->childElements.Size();
}

inline Element* Element::GetChildElementAt(int index) const
{
    return this->childElements[index].get();
}

inline void Element::SetGfxNode(zTransformNode* node)
{
    this->gfxNode.set(node);
}

inline zTransformNode* Element::GetGfxNode() const
{
    return this->gfxNode.get_unsafe();
}

inline const rectangle& Element::GetClipRect() const
{
    return this->clipRect;
}
}
