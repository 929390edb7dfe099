#pragma once
//------------------------------------------------------------------------------
//  UI::Canvas: the root element of a window.
//
//  The window loads its resource ("gfxlib:" + name + ".z2") into the GUI
//  resource pool before it makes the canvas; the canvas takes the first node
//  of that tree, depth first from the root, that is a "ysGui" node of type
//  "Canvas", and builds the whole element tree below it. A resource file
//  that does not exist is logged and leaves the canvas empty and invalid:
//  the window stays open without elements, the player loses one screen and
//  not the game.
//
//  The canvas draws the window's tree through a render context of its own,
//  rooted at the tree's root and timed by the GUI time, attached to the
//  scene server while a scene is open.
//------------------------------------------------------------------------------
#include "scene/zrendercontext.h"
#include "ui/element.h"
#include "variable/zvariable.h"

namespace UI
{
class Canvas : public Element
{
    FOUNDATION_DECLARE_CLASS(Canvas);

public:
    Canvas();
    ~Canvas() override;

    // fatal with a parent or without a resource name; loads nothing itself (the window did)
    void OnCreate(Element* parent) override;
    // lets go of the render context, then the element's destruction
    void OnDestroy() override;
    // while visible: the elements' render, then the tree to the scene server
    void OnRender() override;
    // the resource name too; fatal when the target is no canvas
    void CopyValuesTo(Element* target) override;

    void SetResourceName(const zString& name);
    const zString& GetResourceName() const;
    // the GUI time the tree's animators count from (0 by default): a window that plays once,
    // such as a fade, starts its keys at its opening
    void SetTimeOrigin(double t);
    double GetTimeOrigin() const;

private:
    // the tree's root to the render context, once
    void CreateRenderContext();
    void DestroyRenderContext();

    zString resourceName;
    zRef<zSceneNode> refRootNode;  // the window's tree, rendered from its root
    zRenderContext renderContext;
    bool renderContextCreated;
    zVariable::Handle timeVarHandle;
    double timeOrigin;
};

//------------------------------------------------------------------------------
inline void Canvas::SetResourceName(const zString& name)
{
    this->resourceName = name;
}

inline const zString& Canvas::GetResourceName() const
{
    return this->resourceName;
}

inline void Canvas::SetTimeOrigin(double t)
{
    this->timeOrigin = t;
}

inline double Canvas::GetTimeOrigin() const
{
    return this->timeOrigin;
}
}
FOUNDATION_REGISTER_CLASS(UI::Canvas);
