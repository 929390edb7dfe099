#pragma once
//------------------------------------------------------------------------------
//  zGuiChildWalk: steps through the children of a widget (or the windows
//  under a root window) while each step may run handlers, commands and event
//  listeners that release the child, its siblings or the parent itself.
//
//  Before a child is handed out, the child after it is taken and both are
//  held by references, which their deaths clear: the walk goes on at the
//  taken successor while it is still a child of the parent, else after the
//  current child while that is, and ends when the parent died or both are
//  gone. A child added during the walk behind the current one is reached,
//  one added in front of it is not.
//
//      zGuiChildWalk walk(this);
//      while (zGuiWidget* c = walk.Next()) { c->OnKeyUp(key); }
//      if (!walk.ParentAlive()) { return; }   // this is gone: touch nothing
//------------------------------------------------------------------------------
#include "kernel/zref.h"

class zGuiWidget;

class zGuiChildWalk
{
public:
    enum Direction
    {
        FirstToLast,
        LastToFirst,
    };

    explicit zGuiChildWalk(zRoot* parent, Direction dir = FirstToLast);

    // the next child as a widget (the GUI builds its tree of widgets only), null at the end
    zGuiWidget* Next();
    // the same for callers that look at any child object
    zRoot* NextObject();
    // false once the parent has died; the caller must then leave it alone
    bool ParentAlive() const { return this->refParent.isvalid(); }

private:
    zRoot* Step(const zRoot* obj) const;
    bool IsChild(const zRoot* obj) const;

    zRef<zRoot> refParent;
    zRef<zRoot> refCurrent;
    zRef<zRoot> refFollowing;
    Direction direction;
    bool started;
};
